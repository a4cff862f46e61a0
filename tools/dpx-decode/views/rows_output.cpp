#include "views/rows_output.h"

#include <cstdio>
#include <utility>
#include <vector>

#include "dialogues/cap_codes.h"
#include "views/json_writer.h"
#include "views/srt_stats.h"

namespace dpxdecode::views {
namespace {

using dialogues::Component;
using dialogues::Dialogue;
using dialogues::DialogueMessage;
using dialogues::End;
using dialogues::MessageFacts;

constexpr int32_t kReleaseCall = 22;
const char *const kKinds[] = {"invoke", "result", "error", "reject"};

struct Fnv {
    uint64_t h = 14695981039346656037ULL;
    void bytes(const void *p, size_t n) {
        for (size_t i = 0; i < n; ++i) {
            h ^= static_cast<const uint8_t *>(p)[i];
            h *= 1099511628211ULL;
        }
    }
    void u64(uint64_t v) {
        for (int i = 0; i < 8; ++i, v >>= 8) {
            const uint8_t b = uint8_t(v);
            bytes(&b, 1);
        }
    }
    void end(const End &e) {
        u64(e.hasPc ? e.pc : ~uint64_t(0));
        u64(e.hasSsn ? e.ssn : ~uint64_t(0));
    }
};

void hex16(std::string &out, uint64_t v) {
    char buf[17];
    std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(v));
    out.append(buf, 16);
}

// "name":value or "name":null.
template <class T>
void optional(JsonWriter &w, const char *name, bool present, T value) {
    w.raw(",").key(name);
    if (present)
        w.number(value);
    else
        w.raw("null");
}

void time(JsonWriter &w, const char *seconds, const char *micros, const MessageFacts &f) {
    w.raw(",").key(seconds).number(f.hasOrigin && f.seconds > 0 ? uint64_t(f.seconds) : uint64_t(0));
    w.raw(",").key(micros).number(f.hasOrigin ? f.nanoseconds / 1000 : 0u);
}

void end(JsonWriter &w, const char *pc, const char *ssn, const End &e) {
    optional(w, pc, e.hasPc, e.pc);
    optional(w, ssn, e.hasSsn, uint32_t(e.ssn));
}

int64_t microseconds(int64_t ns) { return ns / 1000; }

// The operation an answer or a reject refers to: that of the Invoke with
// its invoke id that the other end sent before it in the dialogue.
int32_t answeredOperation(const Dialogue &d, size_t message, const Component &c) {
    if (!c.hasInvokeId)
        return -1;
    const bool forward = d.messages[message].forward;
    for (size_t i = message + 1; i-- > 0;) {
        const DialogueMessage &m = d.messages[i];
        if (m.forward == forward)
            continue;
        for (const Component &o : m.facts.components)
            if (o.kind == Component::Kind::Invoke && o.hasInvokeId && o.invokeId == c.invokeId)
                return o.code;
    }
    return -1;
}

std::string operationName(int32_t code) {
    return code < 0 ? std::string() : dialogues::codeName(dialogues::kOperations, code);
}

// The values of `list` found in an Invoke of `operation`, as codes and names.
template <class List>
void valuesOf(JsonWriter &w, const char *codes, const char *names, const List &list, int32_t operation) {
    w.raw(",").key(codes).raw("[");
    bool first = true;
    for (const auto &v : list)
        if (v.operation == operation) {
            w.raw(first ? "" : ",").number(v.value);
            first = false;
        }
    w.raw("],").key(names).raw("[");
    first = true;
    for (const auto &v : list)
        if (v.operation == operation) {
            w.raw(first ? "" : ",").string(v.name);
            first = false;
        }
    w.raw("]");
}

void componentRow(std::string &out, const Dialogue &d, const std::string &key, size_t message,
                  const Component *c, size_t index) {
    const DialogueMessage &m = d.messages[message];
    const MessageFacts &f = m.facts;
    JsonWriter w(out);
    w.raw("{").key("id");
    out += '"';
    out += key;
    char suffix[48];
    std::snprintf(suffix, sizeof suffix, "-%zu-%zu\"", message, index);
    out += suffix;
    w.raw(",").key("dialogue_key").string(key);
    time(w, "time", "time_us", f);
    w.raw(",").key("frame").number(f.hasOrigin ? f.frame : 0);
    w.raw(",").key("message").number(uint64_t(message));
    w.raw(",").key("component").number(uint64_t(index));
    w.raw(",").key("direction").string(m.forward ? "forward" : "backward");
    end(w, "opc", "calling_ssn", f.from);
    end(w, "dpc", "called_ssn", f.to);
    w.raw(",").key("type").string(dialogues::messageTypeName(f.type));
    w.raw(",").key("otid").string(f.otid);
    w.raw(",").key("dtid").string(f.dtid);
    w.raw(",").key("cap_version").number(uint32_t(f.capVersion));
    w.raw(",").key("application_context").string(f.applicationContext);
    int32_t operation = -1;
    if (c != nullptr)
        operation = c->kind == Component::Kind::Invoke ? c->code : answeredOperation(d, message, *c);
    w.raw(",").key("kind").string(c != nullptr ? kKinds[size_t(c->kind)] : "");
    optional(w, "invoke_id", c != nullptr && c->hasInvokeId, c != nullptr ? c->invokeId : 0);
    optional(w, "operation_code", operation >= 0, operation);
    w.raw(",").key("operation").string(operationName(operation));
    const bool error = c != nullptr && c->kind == Component::Kind::Error;
    optional(w, "error_code", error && c->code >= 0, error ? c->code : 0);
    w.raw(",").key("error").string(error && c->code >= 0 ? dialogues::codeName(dialogues::kErrors, c->code) : "");
    w.raw(",").key("problem").string(c != nullptr && c->kind == Component::Kind::Reject ? c->name : "");
    optional(w, "service_key", f.hasServiceKey, f.serviceKey);
    w.raw(",").key("imsi").string(f.imsi);
    w.raw(",").key("calling").string(f.calling);
    w.raw(",").key("called").string(f.called);
    const int32_t in = c != nullptr && c->kind == Component::Kind::Invoke ? c->code : -1;
    valuesOf(w, "causes", "cause_names", f.causes, in);
    valuesOf(w, "event_codes", "events", f.eventTypes, in);
    w.raw(",").key("abort_cause").string(f.abortCause);
    out += "}\n";
}

} // namespace

std::string dialogueKey(const Dialogue &d) {
    Fnv h;
    h.end(d.initiator);
    h.end(d.responder);
    h.bytes(d.initiatorTid.data(), d.initiatorTid.size());
    h.u64(d.messages.empty() ? 0 : uint64_t(d.messages.front().facts.timeNs()));
    h.u64(d.beginSeen ? 1 : 0);
    std::string key;
    hex16(key, h.h);
    return key;
}

void appendComponentRows(std::string &out, const Dialogue &d) {
    const std::string key = dialogueKey(d);
    for (size_t i = 0; i < d.messages.size(); ++i) {
        const auto &components = d.messages[i].facts.components;
        if (components.empty())
            componentRow(out, d, key, i, nullptr, 0);
        for (size_t k = 0; k < components.size(); ++k)
            componentRow(out, d, key, i, &components[k], k + 1);
    }
}

void appendDialogueRow(std::string &out, const Dialogue &d) {
    static const MessageFacts none;
    const MessageFacts &first = d.messages.empty() ? none : d.messages.front().facts;
    const MessageFacts &last = d.messages.empty() ? none : d.messages.back().facts;
    JsonWriter w(out);
    w.raw("{").key("dialogue_key").string(dialogueKey(d));
    time(w, "start", "start_us", first);
    time(w, "end", "end_us", last);
    w.raw(",").key("duration_us").number(microseconds(last.timeNs() - first.timeNs()));
    w.raw(",").key("first_frame").number(first.hasOrigin ? first.frame : 0);
    w.raw(",").key("last_frame").number(last.hasOrigin ? last.frame : 0);
    w.raw(",").key("messages").number(uint64_t(d.messages.size() + d.droppedMessages));
    end(w, "initiator_pc", "initiator_ssn", d.initiator);
    w.raw(",").key("initiator_tid").string(d.initiatorTid);
    end(w, "responder_pc", "responder_ssn", d.responder);
    w.raw(",").key("responder_tid").string(d.responderTid);
    w.raw(",").key("begin_seen").number(uint32_t(d.beginSeen));
    w.raw(",").key("outcome").string(dialogues::outcomeName(d.outcome));
    w.raw(",").key("closed_by").string(dialogues::closedByName(d.closedBy));
    w.raw(",").key("abort_cause").string(d.abortCause);
    const bool abortLast = !d.messages.empty() && last.type == dialogues::MessageType::Abort;
    w.raw(",").key("abort_by").string(!abortLast ? "" : d.messages.back().forward ? "initiator" : "responder");
    w.raw(",").key("cap_version").number(uint32_t(d.capVersion));
    w.raw(",").key("application_context").string(d.applicationContext);
    optional(w, "service_key", d.hasServiceKey, d.serviceKey);
    w.raw(",").key("imsi").string(d.imsi);
    w.raw(",").key("calling").string(d.calling);
    w.raw(",").key("called").string(d.called);

    // Components by kind, each with the operation it belongs to.
    static thread_local std::vector<std::pair<std::string, std::string>> named;
    for (const auto kind : {Component::Kind::Invoke, Component::Kind::Error, Component::Kind::Reject}) {
        named.clear();
        for (size_t i = 0; i < d.messages.size(); ++i)
            for (const Component &c : d.messages[i].facts.components) {
                if (c.kind != kind)
                    continue;
                const int32_t op = kind == Component::Kind::Invoke ? c.code : answeredOperation(d, i, c);
                named.emplace_back(kind == Component::Kind::Error ? dialogues::codeName(dialogues::kErrors, c.code)
                                                                  : c.name,
                                   operationName(op));
            }
        const char *names = kind == Component::Kind::Invoke  ? "operations"
                            : kind == Component::Kind::Error ? "errors"
                                                             : "rejects";
        w.raw(",").key(names).raw("[");
        for (size_t i = 0; i < named.size(); ++i) {
            w.raw(i == 0 ? "" : ",");
            w.string(kind == Component::Kind::Invoke ? named[i].second : named[i].first);
        }
        w.raw("]");
        if (kind == Component::Kind::Invoke)
            continue;
        w.raw(",").key(kind == Component::Kind::Error ? "error_operations" : "reject_operations").raw("[");
        for (size_t i = 0; i < named.size(); ++i)
            w.raw(i == 0 ? "" : ",").string(named[i].second);
        w.raw("]");
    }
    w.raw(",").key("release_causes").raw("[");
    bool firstCause = true;
    for (const DialogueMessage &m : d.messages)
        for (const auto &v : m.facts.causes)
            if (v.operation == kReleaseCall) {
                w.raw(firstCause ? "" : ",").number(v.value);
                firstCause = false;
            }
    w.raw("]");

    static thread_local std::vector<std::pair<const char *, int64_t>> times;
    dialogueResponseTimes(d, times);
    w.raw(",").key("srt_category").raw("[");
    for (size_t i = 0; i < times.size(); ++i)
        w.raw(i == 0 ? "" : ",").string(times[i].first);
    w.raw("],").key("srt_us").raw("[");
    for (size_t i = 0; i < times.size(); ++i)
        w.raw(i == 0 ? "" : ",").number(microseconds(times[i].second));
    w.raw("]}\n");
}

} // namespace dpxdecode::views
