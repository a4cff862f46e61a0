#include "views/srt_stats.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <ostream>
#include <unordered_map>

#include "dialogues/roles.h"
#include "views/dialogue_view.h"

namespace dpxdecode::views {
namespace {

using dialogues::ClosedBy;
using facts::Component;
using facts::ComponentKind;
using dialogues::Dialogue;
using dialogues::DialogueMessage;
using nlohmann::ordered_json;

// How a category measures.
enum class Rule : uint8_t {
    Session,   // Begin to the End, Abort or pre-arranged end that closes the dialogue
    Pair,      // an Invoke of `start` to the next Invoke of an `ends` operation from the other end
    AnyAnswer, // the first Invoke of `start` to the next message from the other end, whatever it is
    ResultOf,  // an Invoke of `start` to the Return Result or Return Error with its invoke id
};

struct Category {
    const char *name;
    Rule rule;
    int32_t start = -1;
    int32_t ends[2] = {-1, -1};
    bool restart = false; // Pair: a new `start` while one waits starts the time again
    uint8_t slice = 0;    // Pair: only the n-th pair of the dialogue counts (0: every pair)
};

// The first nine under the names and with the meaning other analyzers give
// them; then the pairs an IN engineer asks about.
constexpr Category kCategories[] = {
    {"TCAP_Session", Rule::Session},
    {"InitialDP/Continue", Rule::Pair, 0, {31, -1}},
    {"Slice1_ACR/ACH", Rule::Pair, 36, {35, -1}, false, 1},
    {"Slice2_ACR/ACH", Rule::Pair, 36, {35, -1}, false, 2},
    {"Slice3_ACR/ACH", Rule::Pair, 36, {35, -1}, false, 3},
    {"EvtRepBSCM/Release", Rule::Pair, 24, {22, -1}, true},
    {"InitialDP/ContinueGPRS", Rule::Pair, 78, {75, -1}},
    {"EvtRepGPRS/ContinueGPRS", Rule::Pair, 80, {75, -1}, true},
    {"InitialDP/ContinueSMS", Rule::Pair, 60, {65, -1}},
    {"InitialDP/FirstAnswer", Rule::AnyAnswer, 0},
    {"InitialDPSMS/FirstAnswer", Rule::AnyAnswer, 60},
    {"InitialDPGPRS/FirstAnswer", Rule::AnyAnswer, 78},
    {"RRBE/EvtRepBSCM", Rule::Pair, 23, {24, -1}},
    {"PromptAndCollect/Result", Rule::ResultOf, 48},
    {"ActivityTest/Result", Rule::ResultOf, 55},
    {"ActivityTestGPRS/Result", Rule::ResultOf, 70},
};

constexpr const char *kOutcomes[] = {"open", "ended", "aborted"};

bool isInvokeOf(const Component &c, int32_t code) { return c.kind == ComponentKind::Invoke && c.operation.code == code; }

// A response time and the frame of the message that ended it (0 without a
// capture), as other analyzers give the frames of the min and max.
struct Sample {
    int64_t ns;
    uint64_t frame;
};

Sample between(const DialogueMessage &from, const DialogueMessage &to) {
    return {to.facts.timeNs() - from.facts.timeNs(), to.facts.hasOrigin ? to.facts.frame : 0};
}

void measure(const Category &cat, const Dialogue &d, std::vector<Sample> &out) {
    const auto &msgs = d.messages;
    switch (cat.rule) {
    case Rule::Session:
        if (d.beginSeen && !msgs.empty() &&
            (d.closedBy == ClosedBy::End || d.closedBy == ClosedBy::Abort || d.closedBy == ClosedBy::Prearranged))
            out.push_back(between(msgs.front(), msgs.back()));
        return;
    case Rule::Pair: {
        const DialogueMessage *waiting = nullptr;
        unsigned done = 0;
        for (const DialogueMessage &m : msgs)
            for (const Component &c : m.facts.components()) {
                if (isInvokeOf(c, cat.start)) {
                    if (waiting == nullptr || cat.restart)
                        waiting = &m;
                } else if (waiting != nullptr && m.forward != waiting->forward &&
                           (isInvokeOf(c, cat.ends[0]) || isInvokeOf(c, cat.ends[1]))) {
                    ++done;
                    if (cat.slice == 0 || done == cat.slice)
                        out.push_back(between(*waiting, m));
                    waiting = nullptr;
                }
            }
        return;
    }
    case Rule::AnyAnswer:
        for (size_t i = 0; i < msgs.size(); ++i) {
            const auto cs = msgs[i].facts.components();
            if (std::none_of(cs.begin(), cs.end(), [&](const Component &c) { return isInvokeOf(c, cat.start); }))
                continue;
            for (size_t k = i + 1; k < msgs.size(); ++k)
                if (msgs[k].forward != msgs[i].forward) {
                    out.push_back(between(msgs[i], msgs[k]));
                    break;
                }
            return;
        }
        return;
    case Rule::ResultOf: {
        std::unordered_map<int64_t, const DialogueMessage *> waiting; // by invoke id
        for (const DialogueMessage &m : msgs)
            for (const Component &c : m.facts.components()) {
                if (c.invokeId == facts::kNone)
                    continue;
                if (isInvokeOf(c, cat.start)) {
                    waiting[c.invokeId] = &m;
                } else if (c.kind == ComponentKind::Result || c.kind == ComponentKind::Error) {
                    const auto it = waiting.find(c.invokeId);
                    if (it != waiting.end() && it->second->forward != m.forward) {
                        out.push_back(between(*it->second, m));
                        waiting.erase(it);
                    }
                }
            }
        return;
    }
    }
}

void count(std::map<int64_t, std::pair<std::string, uint64_t>> &counts, int64_t value, const std::string &name) {
    auto &slot = counts[value];
    if (slot.first.empty())
        slot.first = name;
    ++slot.second;
}

ordered_json summaryJson(const char *category, const TimeSummary &s) {
    const auto frame = [](uint64_t f) { return f != 0 ? ordered_json(f) : ordered_json(nullptr); };
    return ordered_json{{"category", category}, {"count", s.count},     {"min", s.min},
                        {"max", s.max},         {"mean", s.mean},       {"p50", s.p50},
                        {"p90", s.p90},         {"p95", s.p95},         {"p99", s.p99},
                        {"min_frame", frame(s.minFrame)}, {"max_frame", frame(s.maxFrame)}};
}

void summaryText(std::ostream &os, const char *category, const TimeSummary &s) {
    const auto frame = [](uint64_t f) { return f != 0 ? std::to_string(f) : std::string("-"); };
    char line[240];
    std::snprintf(line, sizeof line, "%-26s %8llu %11.6f %11.6f %11.6f %11.6f %11.6f %10s %10s\n", category,
                  static_cast<unsigned long long>(s.count), s.min, s.max, s.mean, s.p50, s.p95,
                  frame(s.minFrame).c_str(), frame(s.maxFrame).c_str());
    os << line;
}

// The rows of the categories measured at least once.
template <typename Names>
void timesJson(ordered_json &list, const Names &names, const std::vector<TimeSet> &times) {
    for (size_t i = 0; i < times.size(); ++i)
        if (times[i].count() != 0)
            list.push_back(summaryJson(names(i), times[i].summary()));
}

template <typename Names>
void timesText(std::ostream &os, const Names &names, const std::vector<TimeSet> &times) {
    for (size_t i = 0; i < times.size(); ++i)
        if (times[i].count() != 0)
            summaryText(os, names(i), times[i].summary());
}

const char *categoryName(size_t i) { return kCategories[i].name; }
const char *outcomeLabel(size_t i) { return kOutcomes[i]; }

} // namespace

void TimeSet::keep(int64_t minNs, uint64_t minFrame, int64_t maxNs, uint64_t maxFrame) {
    // The earliest frame among equal times (frames, unlike dialogues, come in order).
    const auto earlier = [](uint64_t a, uint64_t b) { return a != 0 && (b == 0 || a < b); };
    const bool first = ns_.empty();
    if (first || minNs < min_ || (minNs == min_ && earlier(minFrame, minFrame_))) {
        min_ = minNs;
        minFrame_ = minFrame;
    }
    if (first || maxNs > max_ || (maxNs == max_ && earlier(maxFrame, maxFrame_))) {
        max_ = maxNs;
        maxFrame_ = maxFrame;
    }
}

void TimeSet::add(int64_t ns, uint64_t frame) {
    keep(ns, frame, ns, frame);
    ns_.push_back(ns);
}

void TimeSet::add(const TimeSet &other) {
    if (other.ns_.empty())
        return;
    keep(other.min_, other.minFrame_, other.max_, other.maxFrame_);
    ns_.insert(ns_.end(), other.ns_.begin(), other.ns_.end());
}

TimeSummary TimeSet::summary() const {
    TimeSummary s;
    if (ns_.empty())
        return s;
    std::vector<int64_t> ns = ns_;
    std::sort(ns.begin(), ns.end());
    s.count = ns.size();
    long double sum = 0;
    for (int64_t v : ns)
        sum += v;
    // Nearest rank: the smallest value with at least p% of the values at or below it.
    const auto rank = [&](unsigned p) {
        const size_t r = (size_t(p) * ns.size() + 99) / 100;
        return double(ns[r == 0 ? 0 : r - 1]) / 1e9;
    };
    s.min = double(min_) / 1e9;
    s.max = double(max_) / 1e9;
    s.mean = double(sum / ns.size() / 1e9);
    s.p50 = rank(50);
    s.p90 = rank(90);
    s.p95 = rank(95);
    s.p99 = rank(99);
    s.minFrame = minFrame_;
    s.maxFrame = maxFrame_;
    return s;
}

void dialogueResponseTimes(const Dialogue &d, std::vector<std::pair<const char *, int64_t>> &out) {
    out.clear();
    static thread_local std::vector<Sample> times;
    for (const Category &cat : kCategories) {
        times.clear();
        measure(cat, d, times);
        for (const Sample &t : times)
            out.emplace_back(cat.name, t.ns);
    }
}

ResponseTimes::ResponseTimes(SrtGrouping by) : by_(by), durations_(std::size(kOutcomes)) {}

void ResponseTimes::add(const Dialogue &d) {
    ++dialogues_;
    std::pair<int64_t, std::string> key{0, ""};
    if (by_ == SrtGrouping::ServiceKey) {
        key.first = d.serviceKey;
    } else if (by_ == SrtGrouping::Scf) {
        const dialogues::ScfAddress scf = dialogues::scfAddress(d);
        key.second = scf.gt.empty() ? endName(scf.end) : "gt " + scf.gt;
    }
    auto [slot, fresh] = groups_.try_emplace(key);
    Group &g = slot->second;
    if (fresh) {
        g.times.resize(std::size(kCategories));
        const auto orNull = [](bool has, auto v) { return has ? ordered_json(v) : ordered_json(nullptr); };
        if (by_ == SrtGrouping::ServiceKey) {
            g.title = "service key " + (d.serviceKey != facts::kNone ? std::to_string(d.serviceKey) : "-");
            g.names = {{"service_key", orNull(d.serviceKey != facts::kNone, d.serviceKey)}};
        } else if (by_ == SrtGrouping::Scf) {
            const dialogues::ScfAddress scf = dialogues::scfAddress(d);
            g.title = "SCF " + key.second;
            g.names = {{"scf", key.second},
                       {"scf_gt", orNull(!scf.gt.empty(), scf.gt)},
                       {"scf_pc", orNull(scf.gt.empty() && scf.end.hasPc, scf.end.pc)},
                       {"scf_ssn", orNull(scf.gt.empty() && scf.end.hasSsn, scf.end.ssn)}};
        }
    }
    ++g.dialogues;
    static thread_local std::vector<Sample> samples;
    for (size_t i = 0; i < std::size(kCategories); ++i) {
        samples.clear();
        measure(kCategories[i], d, samples);
        for (const Sample &t : samples)
            g.times[i].add(t.ns, t.frame);
    }
    if (!d.messages.empty())
        durations_[size_t(d.outcome)].add(d.messages.back().facts.timeNs() - d.messages.front().facts.timeNs(),
                                          d.messages.back().facts.hasOrigin ? d.messages.back().facts.frame : 0);
    for (const DialogueMessage &m : d.messages) {
        const dialogues::MessageFacts &f = m.facts;
        for (const Component &c : f.components()) {
            if (c.kind == ComponentKind::Invoke && c.operation.present())
                count(operations_, c.operation.code, std::string(facts::shownName(c.operation)));
            else if (c.kind == ComponentKind::Error && c.error.present())
                count(errors_, c.error.code, std::string(facts::shownName(c.error)));
            // Release causes of ReleaseCall, the event types of EventReportBCSM.
            if (c.operation.code == 22 && c.cause.present())
                count(releaseCauses_, c.cause.code, std::string(facts::name(c.cause)));
            if (c.operation.code == 24)
                for (const facts::Code &e : c.events)
                    count(eventTypes_, e.code, std::string(facts::name(e)));
            if (c.serviceKey != facts::kNone)
                count(serviceKeys_, c.serviceKey, "");
        }
    }
}

void ResponseTimes::write(std::ostream &os, bool json) const {
    // The total of every group.
    std::vector<TimeSet> total(std::size(kCategories));
    for (const auto &[key, g] : groups_)
        for (size_t i = 0; i < total.size(); ++i)
            total[i].add(g.times[i]);
    const bool grouped = by_ != SrtGrouping::None;
    const std::pair<const char *, const Counts *> counts[] = {{"operations", &operations_},
                                                               {"errors", &errors_},
                                                               {"release_causes", &releaseCauses_},
                                                               {"event_types", &eventTypes_},
                                                               {"service_keys", &serviceKeys_}};
    if (json) {
        ordered_json srt = ordered_json::array(), durations = ordered_json::array();
        timesJson(srt, categoryName, total);
        timesJson(durations, outcomeLabel, durations_);
        ordered_json j{{"srt", std::move(srt)}};
        if (grouped) {
            ordered_json groups = ordered_json::array();
            for (const auto &[key, g] : groups_) {
                ordered_json entry = g.names;
                entry["dialogues"] = g.dialogues;
                entry["srt"] = ordered_json::array();
                timesJson(entry["srt"], categoryName, g.times);
                groups.push_back(std::move(entry));
            }
            j["by"] = by_ == SrtGrouping::Scf ? "scf" : "service_key";
            j["groups"] = std::move(groups);
        }
        j["dialogues"] = dialogues_;
        j["durations"] = std::move(durations);
        for (const auto &[name, list] : counts) {
            ordered_json items = ordered_json::array();
            for (const auto &[value, entry] : *list)
                items.push_back(ordered_json{{"code", value},
                                             {"name", entry.first.empty() ? ordered_json(nullptr) : ordered_json(entry.first)},
                                             {"count", entry.second}});
            j[name] = std::move(items);
        }
        os << j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
        return;
    }
    char head[240];
    std::snprintf(head, sizeof head, "%-26s %8s %11s %11s %11s %11s %11s %10s %10s\n", "response times (s)", "count",
                  "min", "max", "mean", "median", "p95", "min frame", "max frame");
    os << head;
    timesText(os, categoryName, total);
    if (grouped)
        for (const auto &[key, g] : groups_) {
            os << '\n' << g.title << ", " << g.dialogues << (g.dialogues == 1 ? " dialogue\n" : " dialogues\n");
            if (std::all_of(g.times.begin(), g.times.end(), [](const TimeSet &t) { return t.count() == 0; }))
                os << "  (no response times)\n";
            timesText(os, categoryName, g.times);
        }
    os << "\ndialogue durations (s), " << dialogues_ << " dialogues\n";
    timesText(os, outcomeLabel, durations_);
    static const char *const titles[] = {"operations", "errors", "release causes", "event types", "service keys"};
    for (size_t g = 0; g < std::size(counts); ++g) {
        os << '\n' << titles[g] << ":\n";
        for (const auto &[value, entry] : *counts[g].second) {
            os << "  " << value;
            if (!entry.first.empty())
                os << ' ' << entry.first;
            os << ": " << entry.second << '\n';
        }
    }
}

} // namespace dpxdecode::views
