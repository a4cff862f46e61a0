/*
 * Turns one closed dialogue into ClickHouse JSONEachRow text appended to a caller's string.
 * appendComponentRows writes one line per component of each message, and one line with a null
 * component for a message that has none; appendDialogueRow writes one summary line for the whole
 * dialogue. Every line is built by a JsonWriter over the same output string. The small helpers
 * here put a comma before each key, so every row opens with a key written without one. Absent
 * numbers (kNone) become null. The dialogue row also takes its charging columns from
 * dialogueCharging and its response times from dialogueResponseTimes.
 */
#include "views/rows_output.h"

#include <utility>
#include <vector>

#include "views/dialogue_view.h"
#include "views/ek_output.h"
#include "views/facts_json.h"
#include "views/json_writer.h"
#include "views/output.h"
#include "views/srt_stats.h"

namespace dpxdecode::views {
namespace {

using dialogues::Dialogue;
using dialogues::DialogueMessage;
using dialogues::End;
using facts::Code;
using facts::ComponentKind;
using facts::kNone;
using Message = dialogues::MessageFacts;

// Operation code matched against Invoke components to fill the release_causes column of the
// dialogue row.
constexpr int64_t kReleaseCall = 22;

void text(JsonWriter &w, const char *name, std::string_view v) { w.raw(",").key(name).string(v); }

// Writes null instead of the number when v is kNone, so a missing value never reaches a column as
// the sentinel itself.
void number(JsonWriter &w, const char *name, int64_t v) {
    w.raw(",").key(name);
    if (v == kNone)
        w.raw("null");
    else
        w.number(v);
}

// The name ('' when absent) and the number (null) of a code.
void code(JsonWriter &w, const char *name, const char *codeName, const Code &c) {
    text(w, name, facts::shownName(c));
    number(w, codeName, c.code);
}

// Seconds are 0 when the message has no origin or a non-positive time. Microseconds are truncated
// from the nanoseconds: 123456789 ns gives 123456.
void time(JsonWriter &w, const char *seconds, const char *micros, const Message &m) {
    w.raw(",").key(seconds).number(m.hasOrigin && m.seconds > 0 ? uint64_t(m.seconds) : uint64_t(0));
    w.raw(",").key(micros).number(m.hasOrigin ? m.nanoseconds / 1000 : 0u);
}

// A point code or SSN that was not seen becomes null; each is widened to int64_t so it can share
// the kNone sentinel.
void end(JsonWriter &w, const char *pc, const char *ssn, const End &e) {
    number(w, pc, e.hasPc ? int64_t(e.pc) : kNone);
    number(w, ssn, e.hasSsn ? int64_t(e.ssn) : kNone);
}

int64_t microseconds(int64_t ns) { return ns / 1000; }

// The operation a Return Error or a Reject answers: that of the Invoke with
// its invoke id that the other end sent before it in the dialogue.
Code answeredOperation(const Dialogue &d, size_t message, const facts::Component &c) {
    // Without an invoke id nothing can be matched, so the answered operation is an empty Code.
    if (c.invokeId == kNone)
        return {};
    const bool forward = d.messages[message].forward;
    // Counts down from `message` itself to 0 without size_t underflow: message 2 visits 2, 1, 0.
    // Messages in the same direction are skipped, so only earlier messages from the other end are
    // searched, nearest first.
    for (size_t i = message + 1; i-- > 0;) {
        const DialogueMessage &m = d.messages[i];
        if (m.forward == forward)
            continue;
        for (const facts::Component &o : m.facts.components())
            if (o.kind == ComponentKind::Invoke && o.invokeId == c.invokeId)
                return o.operation;
    }
    return {};
}

// The names of one kind of component of a message, in order.
void names(JsonWriter &w, const char *member, const Message &m, ComponentKind kind) {
    w.raw(",").key(member).raw("[");
    bool first = true;
    for (const facts::Component &c : m.components()) {
        if (c.kind != kind)
            continue;
        // Errors show their error code, Rejects their problem, and Invokes and Results their
        // operation.
        const Code &k = kind == ComponentKind::Error ? c.error : kind == ComponentKind::Reject ? c.problem : c.operation;
        // Each name but the first gets a leading comma, so the array stays valid JSON and prints
        // [] when nothing matches.
        w.raw(first ? "" : ",").string(facts::shownName(k));
        first = false;
    }
    w.raw("]");
}

// One row holds the message's facts repeated in full, then the columns of component c at index k.
// A null c stands for a message without components and gives component null and kind ''.
void componentRow(std::string &out, const std::string &fileId, const DialogueMessage &dm,
                  const facts::Component *c, size_t k) {
    const Message &m = dm.facts;
    JsonWriter w(out);
    w.raw("{").key("id").raw("\"");
    // The id is appended straight into out, between quotes written through w; both write to one
    // buffer, so the order of these three calls matters.
    appendDocumentId(out, fileId, m, k);
    w.raw("\"");
    text(w, "dialogue_key", m.dialogueKey);
    w.raw(",").key("index").number(m.index);
    // k only means something when a component exists; rows for a componentless message pass 0 but
    // show null.
    number(w, "component", c != nullptr ? int64_t(k) : kNone);
    text(w, "file", m.file);
    w.raw(",").key("frame").number(m.hasOrigin ? m.frame : 0);
    time(w, "time", "time_us", m);
    w.raw(",").key("direction").string(dm.forward ? "forward" : "backward");
    end(w, "opc", "calling_ssn", m.from);
    end(w, "dpc", "called_ssn", m.to);
    text(w, "called_gt", m.calledGt);
    text(w, "calling_gt", m.callingGt);
    writeMessageMembers(w, m, text);
    names(w, "operations", m, ComponentKind::Invoke);
    names(w, "results", m, ComponentKind::Result);
    names(w, "errors", m, ComponentKind::Error);
    names(w, "rejects", m, ComponentKind::Reject);

    // A default-built Component is shared by every row without one, so writeComponentMembers still
    // emits its columns and each row keeps the same set of keys.
    static const facts::Component none;
    const facts::Component &x = c != nullptr ? *c : none;
    text(w, "kind", c != nullptr ? facts::kindName(x.kind) : "");
    writeComponentMembers(w, x, text);
    // Closes the object and ends the line: JSONEachRow takes one row per line.
    out += "}\n";
}

} // namespace

void appendComponentRows(std::string &out, const Dialogue &d) {
    // Per-thread cache of the last file and its identity, kept across calls so fileIdentity runs
    // only when the file changes; an empty fileId forces the first computation.
    static thread_local std::string file, fileId;
    for (const DialogueMessage &dm : d.messages) {
        if (file != dm.facts.file || fileId.empty()) {
            file = dm.facts.file;
            fileId = fileIdentity(file);
        }
        const auto components = dm.facts.components();
        // A message with no components still yields one row, with a null component, so it is not
        // lost from the table.
        if (components.empty())
            componentRow(out, fileId, dm, nullptr, 0);
        for (size_t k = 0; k < components.size(); ++k)
            componentRow(out, fileId, dm, &components[k], k);
    }
}

void appendDialogueRow(std::string &out, const Dialogue &d) {
    static const Message none;
    // An empty dialogue reads every message column from a default-built Message instead of
    // touching front() or back().
    const Message &first = d.messages.empty() ? none : d.messages.front().facts;
    const Message &last = d.messages.empty() ? none : d.messages.back().facts;
    JsonWriter w(out);
    w.raw("{").key("dialogue_key").string(d.key);
    text(w, "file", first.file);
    w.raw(",").key("outcome").string(dialogues::outcomeName(d.outcome));
    w.raw(",").key("closed_by").string(dialogues::closedByName(d.closedBy));
    w.raw(",").key("begin_seen").number(uint32_t(d.beginSeen));
    time(w, "start", "start_us", first);
    time(w, "end", "end_us", last);
    // Last message time minus first, so a one-message dialogue gives 0.
    w.raw(",").key("duration_us").number(microseconds(last.timeNs() - first.timeNs()));
    // From the first message to the first one the other end sent.
    int64_t response = kNone;
    // Measured to the first message whose direction differs from the opening one. If the other end
    // never sent, response stays kNone and prints null. For an empty dialogue the loop body never
    // runs, so front() is not called.
    for (const DialogueMessage &m : d.messages)
        if (m.forward != d.messages.front().forward) {
            response = microseconds(m.facts.timeNs() - first.timeNs());
            break;
        }
    number(w, "response_time_us", response);
    end(w, "initiator_pc", "initiator_ssn", d.initiator);
    text(w, "initiator_tid", d.initiatorTid);
    end(w, "responder_pc", "responder_ssn", d.responder);
    text(w, "responder_tid", d.responderTid);
    // A CAP version of 0 is taken as unknown and printed as null.
    number(w, "cap_version", d.capVersion != 0 ? d.capVersion : kNone);
    text(w, "application_context", d.applicationContext);
    text(w, "context_name", facts::name(d.contextName));
    text(w, "imsi", d.imsi);
    text(w, "calling", d.calling);
    text(w, "called", d.called);
    number(w, "service_key", d.serviceKey);
    code(w, "abort_cause", "abort_cause_code", d.abortCause);
    code(w, "abort_source", "abort_source_code", d.abortSource);
    // abort_by is set only when the last message is an Abort. A forward sender is the initiator
    // and a backward one the responder.
    const bool aborted = !d.messages.empty() && last.type == facts::MessageType::Abort;
    text(w, "abort_by", !aborted ? "" : d.messages.back().forward ? "initiator" : "responder");

    // Invokes; Return Errors and Rejects (as the documents label them),
    // with their codes and the operation each answers; the charging facts
    // (the first maximum granted, the last time, duration and volume
    // reported); Release Call causes.
    static thread_local std::vector<std::pair<const facts::Component *, Code>> failed;
    // The per-thread list is reused across rows, so it is cleared first. It holds pointers into d
    // and is only read within this call.
    failed.clear();
    w.raw(",").key("operations").raw("[");
    bool firstName = true;
    for (size_t i = 0; i < d.messages.size(); ++i)
        for (const facts::Component &c : d.messages[i].facts.components()) {
            // Errors and Rejects are gathered in the same pass that writes operations, each paired
            // with its answered operation. So index i of errors, error_codes, error_operations and
            // error_operation_codes always describes the same component.
            if (c.kind == ComponentKind::Error || c.kind == ComponentKind::Reject)
                failed.emplace_back(&c, answeredOperation(d, i, c));
            // Invokes whose operation was not decoded are left out of operations.
            if (c.kind != ComponentKind::Invoke || !c.operation.present())
                continue;
            w.raw(firstName ? "" : ",").string(facts::shownName(c.operation));
            firstName = false;
        }
    w.raw("],").key("errors").raw("[");
    for (size_t i = 0; i < failed.size(); ++i)
        w.raw(i == 0 ? "" : ",").string(componentLabel(*failed[i].first));
    w.raw("],").key("error_codes").raw("[");
    for (size_t i = 0; i < failed.size(); ++i) {
        const facts::Component &c = *failed[i].first;
        // A Reject contributes its problem code where an Error gives its error code.
        w.raw(i == 0 ? "" : ",").number(c.kind == ComponentKind::Error ? c.error.code : c.problem.code);
    }
    w.raw("],").key("error_operations").raw("[");
    for (size_t i = 0; i < failed.size(); ++i)
        w.raw(i == 0 ? "" : ",").string(facts::shownName(failed[i].second));
    w.raw("],").key("error_operation_codes").raw("[");
    for (size_t i = 0; i < failed.size(); ++i)
        w.raw(i == 0 ? "" : ",").number(failed[i].second.code);
    w.raw("]");
    const DialogueCharging charging = dialogueCharging(d);
    number(w, "max_duration_ms", charging.maxDurationMs);
    number(w, "charged_time_ms", charging.chargedTimeMs);
    number(w, "call_duration_ms", charging.callDurationMs);
    number(w, "volume", charging.volume);
    w.raw(",").key("release_causes").raw("[");
    firstName = true;
    for (const DialogueMessage &m : d.messages)
        for (const facts::Component &c : m.facts.components())
            if (c.kind == ComponentKind::Invoke && c.operation.code == kReleaseCall && c.cause.present()) {
                w.raw(firstName ? "" : ",").number(c.cause.code);
                firstName = false;
            }
    w.raw("],").key("frames").raw("[");
    firstName = true;
    // Messages without an origin are left out, so this array can be shorter than message_count.
    for (const DialogueMessage &m : d.messages)
        if (m.facts.hasOrigin) {
            w.raw(firstName ? "" : ",").number(m.facts.frame);
            firstName = false;
        }
    w.raw("]");
    // Dropped messages are added in, so the count can exceed the messages listed above.
    w.raw(",").key("message_count").number(uint64_t(d.messages.size() + d.droppedMessages));

    static thread_local std::vector<std::pair<const char *, int64_t>> times;
    // Fills times with (category, ns) pairs for this dialogue. srt_category and srt_us are
    // parallel arrays of equal length, and a category repeats once for each pair measured.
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
