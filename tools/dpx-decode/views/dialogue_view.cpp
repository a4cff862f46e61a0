#include "views/dialogue_view.h"

#include <ostream>

#include "views/facts_json.h"
#include "views/json_writer.h"
#include "views/summary.h"
#include "views/text_buffer.h"

namespace dpxdecode::views {
namespace {

using dialogues::Dialogue;
using dialogues::DialogueMessage;
using dialogues::MessageFacts;

std::string timeText(const MessageFacts &m, TimeFormatter &time) {
    std::string s;
    time.append(s, m.seconds, m.nanoseconds);
    return s;
}

// Seconds with nine decimals; a dialogue whose messages came out of time
// order lasts a negative time, shown with its sign.
std::string durationText(int64_t ns) {
    const uint64_t magnitude = ns < 0 ? uint64_t(0) - uint64_t(ns) : uint64_t(ns);
    return (ns < 0 ? "-" : "") + formatTime(int64_t(magnitude / 1000000000), uint32_t(magnitude % 1000000000)) + " s";
}

int64_t durationNs(const Dialogue &d) {
    return d.messages.empty() ? 0 : d.messages.back().facts.timeNs() - d.messages.front().facts.timeNs();
}

bool timed(const Dialogue &d) { return !d.messages.empty() && d.messages.front().facts.hasOrigin; }

// Seconds as a JSON number, nanoseconds exact; null when not known.
void secondsNumber(JsonWriter &w, const char *name, bool present, int64_t ns) {
    w.raw(",").key(name);
    if (!present) {
        w.raw("null");
        return;
    }
    const uint64_t magnitude = ns < 0 ? uint64_t(0) - uint64_t(ns) : uint64_t(ns);
    char buf[TimeFormatter::kRoom];
    const size_t n = writeTime(buf, int64_t(magnitude / 1000000000), uint32_t(magnitude % 1000000000));
    if (ns < 0)
        w.raw("-");
    w.raw(std::string(buf, n).c_str());
}

void endJson(JsonWriter &w, const char *name, const dialogues::End &e, const std::string &tid) {
    w.raw(",").key(name).raw("{").key("pc");
    if (e.hasPc)
        w.number(e.pc);
    else
        w.raw("null");
    w.raw(",").key("ssn");
    if (e.hasSsn)
        w.number(uint32_t(e.ssn));
    else
        w.raw("null");
    optionalText(w, "tid", tid);
    w.raw("}");
}

// From the first message to the first one the other end sent.
int64_t responseNs(const Dialogue &d, bool &found) {
    found = false;
    for (const DialogueMessage &m : d.messages)
        if (m.forward != d.messages.front().forward) {
            found = true;
            return m.facts.timeNs() - d.messages.front().facts.timeNs();
        }
    return 0;
}

// The members the JSON object and the bulk-index document share.
void dialogueMembers(JsonWriter &w, const Dialogue &d, TimeFormatter &time) {
    w.key("dialogue").number(d.id);
    optionalText(w, "dialogue_key", d.key);
    w.raw(",").key("outcome").string(dialogues::outcomeName(d.outcome));
    w.raw(",").key("closed_by").string(dialogues::closedByName(d.closedBy));
    w.raw(",").key("begin_seen").raw(d.beginSeen ? "true" : "false");
    const bool t = timed(d);
    optionalText(w, "start", t ? timeText(d.messages.front().facts, time) : std::string());
    optionalText(w, "end", t ? timeText(d.messages.back().facts, time) : std::string());
    secondsNumber(w, "duration", t, durationNs(d));
    bool answered = false;
    const int64_t response = responseNs(d, answered);
    secondsNumber(w, "response_time", t && answered, response);
    endJson(w, "initiator", d.initiator, d.initiatorTid);
    endJson(w, "responder", d.responder, d.responderTid);
    optionalNumber(w, "cap_version", d.capVersion != 0 ? d.capVersion : facts::kNone);
    optionalText(w, "application_context", d.applicationContext);
    optionalText(w, "context_name", facts::name(d.contextName));
    optionalText(w, "imsi", d.imsi);
    optionalText(w, "calling", d.calling);
    optionalText(w, "called", d.called);
    optionalNumber(w, "service_key", d.serviceKey);
    codeJson(w, "abort_cause", "abort_cause_code", d.abortCause);
    codeJson(w, "abort_source", "abort_source_code", d.abortSource);
    // Operations and errors in order, then the charging facts.
    w.raw(",").key("operations").raw("[");
    bool first = true;
    for (const DialogueMessage &m : d.messages)
        for (const facts::Component &c : m.facts.components()) {
            if (c.kind != facts::ComponentKind::Invoke || !c.operation.present())
                continue;
            w.raw(first ? "" : ",").string(facts::shownName(c.operation));
            first = false;
        }
    w.raw("],").key("errors").raw("[");
    first = true;
    for (const DialogueMessage &m : d.messages)
        for (const facts::Component &c : m.facts.components()) {
            if (c.kind != facts::ComponentKind::Error && c.kind != facts::ComponentKind::Reject)
                continue;
            w.raw(first ? "" : ",").string(componentLabel(c));
            first = false;
        }
    w.raw("]");
    const DialogueCharging charging = dialogueCharging(d);
    optionalNumber(w, "max_duration_ms", charging.maxDurationMs);
    optionalNumber(w, "charged_time_ms", charging.chargedTimeMs);
    optionalNumber(w, "call_duration_ms", charging.callDurationMs);
    optionalNumber(w, "volume", charging.volume);
    w.raw(",").key("frames").raw("[");
    first = true;
    for (const DialogueMessage &m : d.messages)
        if (m.facts.hasOrigin) {
            w.raw(first ? "" : ",").number(m.facts.frame);
            first = false;
        }
    w.raw("]");
    w.raw(",").key("message_count").number(d.messages.size() + d.droppedMessages);
}

} // namespace

std::string componentLabel(const facts::Component &c) {
    static const char *const prefixes[] = {"", "result ", "error ", "reject "};
    const std::string_view name = componentName(c);
    const std::string what = !name.empty()                ? std::string(name)
                             : c.invokeId != facts::kNone ? "invoke id " + std::to_string(c.invokeId)
                                                          : std::string("?");
    return prefixes[size_t(c.kind)] + what;
}

DialogueCharging dialogueCharging(const Dialogue &d) {
    DialogueCharging charging;
    for (const DialogueMessage &m : d.messages)
        for (const facts::Component &c : m.facts.components()) {
            if (charging.maxDurationMs == facts::kNone)
                charging.maxDurationMs = c.maxDurationMs;
            for (auto [to, from] : {std::pair{&charging.chargedTimeMs, c.chargedTimeMs},
                                    std::pair{&charging.callDurationMs, c.callDurationMs},
                                    std::pair{&charging.volume, c.volume}})
                if (from != facts::kNone)
                    *to = from;
        }
    return charging;
}

std::string endName(const dialogues::End &e) {
    std::string s;
    if (e.hasPc)
        s = "pc " + std::to_string(e.pc);
    if (e.hasSsn)
        s += (s.empty() ? "ssn " : " ssn ") + std::to_string(e.ssn);
    return s.empty() ? "-" : s;
}

void writeDialogueText(std::ostream &os, const Dialogue &d, TimeFormatter &time) {
    os << "dialogue " << d.id << ": " << outcomeName(d.outcome) << " (" << closedByName(d.closedBy) << ')';
    for (const facts::Code *c : {&d.abortCause, &d.abortSource})
        if (c->present())
            os << ", " << facts::name(*c);
    os << ", " << d.messages.size() + d.droppedMessages << " messages";
    if (timed(d)) {
        const MessageFacts &a = d.messages.front().facts, &b = d.messages.back().facts;
        os << ", frames " << a.frame << '-' << b.frame << ", " << timeText(a, time) << " to " << timeText(b, time)
           << " (" << durationText(durationNs(d)) << ')';
    }
    if (!d.beginSeen)
        os << ", Begin not seen";
    os << '\n';
    os << "  initiator " << endName(d.initiator) << " tid " << (d.initiatorTid.empty() ? "-" : d.initiatorTid)
       << ", responder " << endName(d.responder) << " tid " << (d.responderTid.empty() ? "-" : d.responderTid)
       << '\n';
    if (!d.applicationContext.empty()) {
        os << "  ";
        if (d.capVersion != 0)
            os << "CAP v" << d.capVersion << ", ";
        os << d.applicationContext;
        if (const std::string_view name = facts::name(d.contextName); !name.empty())
            os << " (" << name << ')';
        os << '\n';
    }
    if (!d.imsi.empty() || !d.called.empty() || !d.calling.empty() || d.serviceKey != facts::kNone) {
        os << "  imsi " << (d.imsi.empty() ? "-" : d.imsi) << ", called " << (d.called.empty() ? "-" : d.called)
           << ", calling " << (d.calling.empty() ? "-" : d.calling) << ", service key ";
        if (d.serviceKey != facts::kNone)
            os << d.serviceKey;
        else
            os << '-';
        os << '\n';
    }
    for (const DialogueMessage &m : d.messages) {
        const MessageFacts &f = m.facts;
        os << (m.matched ? "* " : "  ");
        if (f.hasOrigin)
            os << "frame " << f.frame << ' ' << timeText(f, time);
        else
            os << "message " << f.index;
        os << (m.forward ? " -> " : " <- ") << facts::typeName(f.type);
        if (!f.otid.empty())
            os << " otid=" << f.otid;
        if (!f.dtid.empty())
            os << " dtid=" << f.dtid;
        static thread_local Text line;
        line.n = 0;
        for (const facts::Component &c : f.components()) {
            line << " | ";
            appendComponent(line, c);
        }
        os.write(line.data, std::streamsize(line.n)) << '\n';
    }
    if (d.droppedMessages != 0)
        os << "  (" << d.droppedMessages << " more messages not kept)\n";
    os << '\n';
}

void writeDialogueJson(std::ostream &os, const Dialogue &d, TimeFormatter &time) {
    std::string out;
    JsonWriter w(out);
    w.raw("{");
    dialogueMembers(w, d, time);
    w.raw(",").key("messages").raw("[");
    bool first = true;
    for (const DialogueMessage &m : d.messages) {
        const MessageFacts &f = m.facts;
        w.raw(first ? "{" : ",{").key("index").number(f.index);
        first = false;
        optionalNumber(w, "frame", f.hasOrigin ? int64_t(f.frame) : facts::kNone);
        optionalText(w, "time", f.hasOrigin ? timeText(f, time) : std::string());
        w.raw(",").key("direction").string(m.forward ? "forward" : "backward");
        w.raw(",").key("type").string(facts::typeName(f.type));
        optionalText(w, "otid", f.otid);
        optionalText(w, "dtid", f.dtid);
        w.raw(",").key("operations").raw("[");
        for (const facts::Component &c : f.components())
            w.raw(&c == f.components().data() ? "" : ",").string(componentLabel(c));
        w.raw("],").key("matched").raw(m.matched ? "true" : "false");
        writeComponentsJson(w, f);
        w.raw("}");
    }
    w.raw("],").key("dropped_messages").number(d.droppedMessages).raw("}\n");
    os << out;
}

void writeDialogueEk(std::ostream &os, const Dialogue &d, TimeFormatter &time) {
    std::string out, stamp;
    JsonWriter w(out);
    if (timed(d))
        time.appendUtc(stamp, d.messages.front().facts.seconds, d.messages.front().facts.nanoseconds);
    const bool dated = stamp.size() > 10 && stamp[10] == 'T';
    w.raw("{\"index\":{\"_index\":");
    w.string(dated ? "dpx-camel-dialogues-" + stamp.substr(0, 10) : std::string("dpx-camel-dialogues"));
    w.raw(",\"_id\":").string(d.key).raw("}}\n{");
    if (dated)
        w.key("@timestamp").string(stamp).raw(",");
    dialogueMembers(w, d, time);
    w.raw("}\n");
    os << out;
}

} // namespace dpxdecode::views
