#include "views/flow_svg.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ostream>

#include "dialogues/roles.h"
#include "views/dialogue_view.h"

namespace dpxdecode::views {
namespace {

using dialogues::Dialogue;
using dialogues::DialogueMessage;
using dialogues::MessageFacts;

// The page, whatever the number of lanes: 1400 px less a scroll bar.
constexpr int kWidth = 1380;
constexpr int kTimeColumn = 170;  // left column: time of day and frame
constexpr int kLine = 14;         // a line of 11 px text
constexpr int kTitleLine = 18;    // a line of 12-14 px text
constexpr int kGap = 26;          // height of a compressed silence
constexpr int64_t kGapNs = 1000000000; // silences longer than this are compressed
// Widest average glyph of DejaVu Sans and Arial at the sizes used (11 px
// labels, plain and bold; 13 px bold titles), rounded up: wrapping with these never lets a
// line out of the room it was wrapped for.
constexpr double kCharWidth = 7.0;
constexpr double kBoldCharWidth = 8.0;
constexpr double kTitleCharWidth = 9.0;
constexpr const char *kSwitchColour = "#1f5fa8", *kScfColour = "#b4401a";

std::string escape(const std::string &s) {
    std::string out;
    for (char c : s) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default:
            // Control characters are not allowed in XML 1.0 text.
            if (static_cast<unsigned char>(c) >= 0x20 || c == '\t')
                out += c;
        }
    }
    return out;
}

size_t characters(const std::string &s) {
    return size_t(std::count_if(s.begin(), s.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// Characters that fit in `pixels`; at least 8, however narrow the room.
size_t room(double pixels, double charWidth) { return pixels > 8 * charWidth ? size_t(pixels / charWidth) : 8; }

std::string secondsText(double s) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.3f s", s);
    return buf;
}

std::string seconds(int64_t ns) { return secondsText(double(ns) * 1e-9); }

std::string codeText(const facts::Code &c) {
    const std::string_view name = facts::name(c);
    return name.empty() ? std::to_string(c.code) : std::string(name);
}

// A component and its key parameters: "Event Report BCSM: event O. Answer",
// "Apply Charging: max 60 s".
std::string componentText(const facts::Component &c) {
    std::vector<std::string> parts;
    if (c.serviceKey != facts::kNone)
        parts.push_back("service key " + std::to_string(c.serviceKey));
    if (!c.called.empty())
        parts.push_back("called " + c.called);
    if (!c.events.empty()) {
        std::string e = "event ";
        for (size_t i = 0; i < c.events.size(); ++i)
            e += (i == 0 ? "" : ", ") + codeText(c.events[i]);
        parts.push_back(e);
    }
    const std::pair<const char *, const facts::Code *> causes[] = {
        {"cause ", &c.cause}, {"failure cause ", &c.failureCause}, {"RP cause ", &c.rpCause}};
    for (const auto &[what, code] : causes)
        if (code->present())
            parts.push_back(what + codeText(*code));
    const std::pair<const char *, int64_t> charging[] = {
        {"max ", c.maxDurationMs}, {"time ", c.chargedTimeMs}, {"duration ", c.callDurationMs}};
    for (const auto &[what, ms] : charging)
        if (ms != facts::kNone)
            parts.push_back(what + secondsText(double(ms) * 1e-3));
    if (c.volume != facts::kNone)
        parts.push_back("volume " + std::to_string(c.volume) + " octets");
    std::string text = componentLabel(c);
    for (size_t i = 0; i < parts.size(); ++i)
        text += (i == 0 ? ": " : ", ") + parts[i];
    return text;
}

std::string timeOfDay(TimeFormatter &time, const MessageFacts &f) {
    std::string when;
    time.append(when, f.seconds, f.nanoseconds);
    if (when.size() > 11 && when[10] == 'T')
        when.erase(0, 11);
    return when;
}

} // namespace

std::vector<std::string> wrapText(const std::string &text, size_t chars) {
    std::vector<std::string> out;
    std::string line;
    size_t lineChars = 0;
    size_t i = 0;
    while (i < text.size()) {
        const size_t space = text.find(' ', i);
        std::string word = text.substr(i, space == std::string::npos ? std::string::npos : space - i);
        i = space == std::string::npos ? text.size() : space + 1;
        size_t wordChars = characters(word);
        if (wordChars == 0)
            continue;
        if (lineChars != 0 && lineChars + 1 + wordChars > chars) {
            out.push_back(std::move(line));
            line.clear();
            lineChars = 0;
        }
        // A word longer than a line: whole lines of it, UTF-8 sequences kept whole.
        while (wordChars > chars) {
            size_t cut = 0, n = 0;
            while (n < chars) {
                ++cut;
                while (cut < word.size() && (static_cast<unsigned char>(word[cut]) & 0xC0) == 0x80)
                    ++cut;
                ++n;
            }
            if (lineChars != 0) {
                out.push_back(std::move(line));
                line.clear();
                lineChars = 0;
            }
            out.push_back(word.substr(0, cut));
            word.erase(0, cut);
            wordChars -= chars;
        }
        line += (lineChars == 0 ? "" : " ") + word;
        lineChars += (lineChars == 0 ? 0 : 1) + wordChars;
    }
    if (lineChars != 0 || out.empty())
        out.push_back(std::move(line));
    return out;
}

void FlowPicture::add(const Dialogue &d) {
    omitted_ += d.droppedMessages;
    if (messages_ >= maxMessages_) {
        omitted_ += d.messages.size();
        return;
    }
    Page page;
    page.dialogue = d.id;
    const bool scfFirst = dialogues::scfInitiated(d);
    const char *role = dialogues::switchingRole(d);
    // One lane per node: the sender and receiver of each message, by point
    // code and SSN, or by their role where the input carries no addresses.
    const auto node = [&](const MessageFacts &f, bool sender) {
        const dialogues::End &e = sender ? f.from : f.to;
        return f.hasOrigin && (e.hasPc || e.hasSsn) ? endName(e) : std::string();
    };
    const auto lane = [&](bool scf, const std::string &name, const std::string &gt) {
        for (size_t i = 0; i < page.lanes.size(); ++i)
            if (page.lanes[i].scf == scf && page.lanes[i].node == name)
                return i;
        page.lanes.push_back(Lane{scf, scf ? "gsmSCF" : role, name, gt});
        return page.lanes.size() - 1;
    };
    for (const DialogueMessage &m : d.messages) {
        const bool fromScf = m.forward == scfFirst;
        lane(fromScf, node(m.facts, true), m.facts.callingGt);
        lane(!fromScf, node(m.facts, false), m.facts.calledGt);
    }
    // The switching side left, the SCF right, each in order of appearance.
    std::stable_sort(page.lanes.begin(), page.lanes.end(), [](const Lane &a, const Lane &b) { return !a.scf && b.scf; });

    const auto first = d.messages.empty() ? nullptr : &d.messages.front().facts;
    const auto last = d.messages.empty() ? nullptr : &d.messages.back().facts;
    const bool timed = first != nullptr && first->hasOrigin;
    std::string when;
    if (timed) {
        time_.append(when, first->seconds, first->nanoseconds);
        std::string end;
        time_.append(end, last->seconds, last->nanoseconds);
        when += " to " + end + " (" + seconds(last->timeNs() - first->timeNs()) + ")";
    }
    const size_t count = d.messages.size() + d.droppedMessages;
    page.title = "dialogue " + std::to_string(d.id) + ": " + outcomeName(d.outcome) + " (" + closedByName(d.closedBy) +
                 "), " + std::to_string(count) + (count == 1 ? " message" : " messages") +
                 (timed ? ", " + when : std::string()) + (d.beginSeen ? "" : ", Begin not seen");
    std::string parties = d.capVersion != 0 ? "CAP v" + std::to_string(d.capVersion) : std::string("CAP version -");
    for (const auto &[what, value] : {std::pair{"imsi ", &d.imsi}, std::pair{"calling ", &d.calling},
                                      std::pair{"called ", &d.called}})
        if (!value->empty())
            parties += std::string(", ") + what + *value;
    if (d.serviceKey != facts::kNone)
        parties += ", service key " + std::to_string(d.serviceKey);
    for (const facts::Code *c : {&d.abortCause, &d.abortSource})
        if (c->present())
            parties += ", abort: " + codeText(*c);
    page.parties = parties;
    std::string ends;
    for (const Lane &l : page.lanes)
        ends += (ends.empty() ? "" : l.scf ? " > " : ", ") + l.role + (l.node.empty() ? "" : " " + l.node);
    page.index = "dialogue " + std::to_string(d.id) + ": " + (timed ? timeOfDay(time_, *first) : std::string("-")) +
                 ", " + ends + ", " + outcomeName(d.outcome) + ", " + std::to_string(count) +
                 (count == 1 ? " message" : " messages") +
                 (d.serviceKey != facts::kNone ? ", service key " + std::to_string(d.serviceKey) : "");

    for (const DialogueMessage &m : d.messages) {
        if (messages_ >= maxMessages_) {
            ++omitted_;
            continue;
        }
        ++messages_;
        const MessageFacts &f = m.facts;
        const bool fromScf = m.forward == scfFirst;
        Arrow a{f.timeNs(), f.hasOrigin, fromScf, lane(fromScf, node(f, true), {}), lane(!fromScf, node(f, false), {}),
                f.hasOrigin ? timeOfDay(time_, f) : std::string(),
                f.hasOrigin ? "frame " + std::to_string(f.frame) : "message " + std::to_string(f.index),
                {facts::typeName(f.type)}, {}};
        const char *separator = ": ";
        for (const facts::Code *c : {&f.abortCause, &f.abortSource})
            if (c->present()) {
                a.label[0] += separator + codeText(*c);
                separator = ", ";
            }
        for (const facts::Component &c : f.components())
            a.label.push_back(componentText(c));
        a.detail = a.where + (f.otid.empty() ? "" : ", otid " + f.otid) + (f.dtid.empty() ? "" : ", dtid " + f.dtid);
        page.arrows.push_back(std::move(a));
    }
    pages_.push_back(std::move(page));
}

void FlowPicture::write(std::ostream &os) const {
    std::vector<const Page *> pages;
    for (const Page &p : pages_)
        pages.push_back(&p);
    // In the order of their first messages, as the dialogues are numbered.
    std::sort(pages.begin(), pages.end(), [](const Page *a, const Page *b) { return a->dialogue < b->dialogue; });
    const bool index = pages.size() > 1;

    // Everything is laid out first: the SVG's height and views come before it.
    std::string body, under; // under: drawn first (the lanes' lines)
    struct View {
        std::string id;
        int top, height;
    };
    std::vector<View> views;
    int y = 10;
    char buf[400];
    // Lines of text from a baseline, `step` apart (their height returned).
    const auto text = [&](int x, int baseline, const std::vector<std::string> &l, const char *attributes,
                          int step = kLine) {
        std::string s;
        for (size_t i = 0; i < l.size(); ++i) {
            std::snprintf(buf, sizeof buf, "<text x=\"%d\" y=\"%d\" %s>", x, baseline + int(i) * step, attributes);
            s += buf + escape(l[i]) + "</text>\n";
        }
        body += s;
        return int(l.size()) * step;
    };
    size_t arrows = 0;
    for (const Page *p : pages)
        arrows += p->arrows.size();
    if (index) {
        y += text(10, y + 14, {"call flow: " + std::to_string(pages.size()) + " dialogues, " + std::to_string(arrows) +
                                   " messages, a page each below"},
                  "font-size=\"14\" font-weight=\"bold\"", kTitleLine) + 8;
        y += text(10, y + 11,
                  wrapText("Each line opens its dialogue's page (FILE.svg#dialogue-N in a browser); each page "
                           "links back to this index (FILE.svg#index).",
                           room(kWidth - 20, kCharWidth)),
                  "font-size=\"11\" fill=\"#555\"") + 6;
        for (const Page *p : pages) {
            const std::string target = "#dialogue-" + std::to_string(p->dialogue);
            body += "<a href=\"" + target + "\" xlink:href=\"" + target + "\">";
            y += text(10, y + 11, wrapText(p->index, room(kWidth - 20, kCharWidth)), "font-size=\"11\" fill=\"#1f5fa8\"");
            body += "</a>\n";
        }
        y += 10;
        views.push_back({"index", 0, y});
    }
    for (const Page *p : pages) {
        const int top = y;
        if (index) {
            std::snprintf(buf, sizeof buf, "<line class=\"page\" x1=\"0\" y1=\"%d\" x2=\"%d\" y2=\"%d\" stroke=\"#888\"/>\n",
                          y, kWidth, y);
            body += buf;
            y += 8;
        }
        y += text(10, y + 14, wrapText(p->title, room(kWidth - 20, kTitleCharWidth)),
                  "font-size=\"13\" font-weight=\"bold\"", kTitleLine);
        y += text(10, y + 11, wrapText(p->parties, room(kWidth - 20, kCharWidth)), "font-size=\"11\" fill=\"#333\"");
        if (index) {
            body += "<a href=\"#index\" xlink:href=\"#index\">";
            y += text(10, y + 11, {"back to the index"}, "font-size=\"11\" fill=\"#1f5fa8\"");
            body += "</a>\n";
        }
        y += 8;

        // Lanes: boxes naming role, node and global title, evenly across the page.
        const int n = std::max<int>(1, int(p->lanes.size()));
        const int spacing = (kWidth - kTimeColumn - 10) / n;
        const auto laneX = [&](size_t i) { return kTimeColumn + spacing * int(i) + spacing / 2; };
        const int boxWidth = std::clamp(spacing - 20, 40, 300);
        std::vector<std::vector<std::string>> boxes;
        size_t boxLines = 1;
        for (const Lane &l : p->lanes) {
            std::vector<std::string> b;
            for (const std::string *part : {&l.role, &l.node, &l.gt})
                if (!part->empty())
                    for (std::string &w : wrapText(part == &l.gt ? "gt " + *part : *part, room(boxWidth - 10, kCharWidth)))
                        b.push_back(std::move(w));
            boxLines = std::max(boxLines, b.size());
            boxes.push_back(std::move(b));
        }
        const int boxTop = y, boxHeight = int(boxLines) * kLine + 8;
        for (size_t i = 0; i < p->lanes.size(); ++i) {
            std::snprintf(buf, sizeof buf,
                          "<rect class=\"lane %s\" x=\"%d\" y=\"%d\" width=\"%d\" height=\"%d\" rx=\"4\" "
                          "fill=\"%s\" stroke=\"#6b7b8f\"/>\n",
                          p->lanes[i].scf ? "scf" : "switch", laneX(i) - boxWidth / 2, boxTop, boxWidth, boxHeight,
                          p->lanes[i].scf ? "#f7eee9" : "#eef2f7");
            body += buf;
            text(laneX(i), boxTop + 4 + 11, boxes[i], "font-size=\"11\" text-anchor=\"middle\"");
        }
        y = boxTop + boxHeight + 10;
        const int lanesFrom = y - 10;

        // Rows: the label's lines above the arrow, time and frame at the left.
        std::vector<const Arrow *> rows;
        for (const Arrow &a : p->arrows)
            rows.push_back(&a);
        std::stable_sort(rows.begin(), rows.end(), [](const Arrow *a, const Arrow *b) { return a->timeNs < b->timeNs; });
        for (size_t r = 0; r < rows.size(); ++r) {
            const Arrow &a = *rows[r];
            if (r > 0 && a.hasTime && a.timeNs - rows[r - 1]->timeNs > kGapNs) {
                std::snprintf(buf, sizeof buf,
                              "<line x1=\"0\" y1=\"%d\" x2=\"%d\" y2=\"%d\" stroke=\"#c0c0c0\" "
                              "stroke-dasharray=\"2 6\"/>\n",
                              y + kGap / 2, kWidth, y + kGap / 2);
                body += buf;
                text(10, y + kGap / 2 - 3, {seconds(a.timeNs - rows[r - 1]->timeNs) + " later"},
                     "font-size=\"10\" fill=\"#777\"");
                y += kGap;
            }
            const int x1 = laneX(a.from), x2 = laneX(a.to);
            const bool self = x1 == x2;
            // Room for the label: between the two lanes, or right of a lane to itself.
            const int width = self ? std::min(spacing - 50, kWidth - x1 - 50) : std::abs(x2 - x1) - 24;
            // The message type (and abort cause) in bold, then the components.
            const std::vector<std::string> type = wrapText(a.label[0], room(width, kBoldCharWidth));
            std::vector<std::string> label;
            for (size_t i = 1; i < a.label.size(); ++i)
                for (std::string &l : wrapText(a.label[i], room(width, kCharWidth)))
                    label.push_back(std::move(l));
            const std::string colour = a.fromScf ? kScfColour : kSwitchColour;
            body += "<g class=\"arrow\"><title>" + escape(a.label[0] + " (" + a.detail + ")") + "</title>\n";
            std::vector<std::string> left{a.when.empty() ? a.where : a.when};
            if (!a.when.empty())
                left.push_back(a.where);
            text(10, y + 11, left, "font-size=\"11\" fill=\"#333\"");
            const std::string attributes = "font-size=\"11\" fill=\"" + colour + "\"" +
                                           (self ? "" : " text-anchor=\"middle\"");
            const int labelX = self ? x1 + 36 : (x1 + x2) / 2;
            const int typeHeight = text(labelX, y + 11, type, (attributes + " font-weight=\"bold\"").c_str());
            const int labelHeight = typeHeight + text(labelX, y + 11 + typeHeight, label, attributes.c_str());
            const int arrowY = y + std::max(labelHeight, kLine) + 6;
            const char *head = a.fromScf ? "url(#scf)" : "url(#switch)";
            if (self)
                std::snprintf(buf, sizeof buf,
                              "<path d=\"M%d,%d h30 v12 h-30\" fill=\"none\" stroke=\"%s\" stroke-width=\"1.5\" "
                              "marker-end=\"%s\"/>\n",
                              x1, arrowY - 6, colour.c_str(), head);
            else
                std::snprintf(buf, sizeof buf,
                              "<line x1=\"%d\" y1=\"%d\" x2=\"%d\" y2=\"%d\" stroke=\"%s\" stroke-width=\"1.5\" "
                              "marker-end=\"%s\"/>\n",
                              x1, arrowY, x2, arrowY, colour.c_str(), head);
            body += buf;
            body += "</g>\n";
            y = std::max(arrowY + (self ? 12 : 6), y + int(left.size()) * kLine + 4) + 10;
        }
        for (size_t i = 0; i < p->lanes.size(); ++i) {
            std::snprintf(buf, sizeof buf,
                          "<line x1=\"%d\" y1=\"%d\" x2=\"%d\" y2=\"%d\" stroke=\"#9aa5b1\" stroke-dasharray=\"4 4\"/>\n",
                          laneX(i), lanesFrom, laneX(i), y);
            under += buf;
        }
        y += 10;
        views.push_back({"dialogue-" + std::to_string(p->dialogue), top, y - top});
    }
    if (pages.empty())
        y += text(10, y + 14, {"call flow: no dialogues"}, "font-size=\"14\" font-weight=\"bold\"", kTitleLine);
    if (omitted_ != 0)
        y += text(10, y + 14, {std::to_string(omitted_) + " more messages not drawn"},
                  "font-size=\"12\" fill=\"#a8283c\"", kTitleLine);
    const int height = y + 10;

    os << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
       << "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" width=\"" << kWidth << "\" height=\"" << height
       << "\" viewBox=\"0 0 " << kWidth << ' ' << height << "\" font-family=\"DejaVu Sans, Arial, sans-serif\">\n"
       << "<defs>\n";
    for (const auto &[id, colour] : {std::pair{"switch", kSwitchColour}, std::pair{"scf", kScfColour}})
        os << "<marker id=\"" << id << "\" viewBox=\"0 0 10 10\" refX=\"10\" refY=\"5\" markerWidth=\"8\" "
           << "markerHeight=\"8\" orient=\"auto\"><path d=\"M0,0 L10,5 L0,10 z\" fill=\"" << colour << "\"/></marker>\n";
    os << "</defs>\n";
    for (const View &v : views)
        // At the picture's own scale, at the top of the window: the page
        // opens where the view starts, and the next pages follow below.
        os << "<view id=\"" << v.id << "\" viewBox=\"0 " << v.top << ' ' << kWidth << ' ' << v.height
           << "\" preserveAspectRatio=\"xMinYMin meet\"/>\n";
    os << "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n" << under << body << "</svg>\n";
}

} // namespace dpxdecode::views
