// A message's facts as JSON members, under the one name each fact has in
// every JSON and bulk-index output (--summary, --dialogues, --format json
// and ek): snake_case, numbers as numbers, names as strings, a code's name
// under the fact's name and its number under NAME_code, null when absent.
// Each function appends ",\"name\":value" pairs: the caller opens the
// object with a first member.
#pragma once

#include <string_view>

#include "facts/facts.h"
#include "views/json_writer.h"
#include "views/output.h"

namespace dpxdecode {

// file, frame, time (in the --time form), opc, dpc, called_ssn,
// calling_ssn, called_gt, calling_gt; only file for a message without a
// capture.
void writeOriginJson(JsonWriter &w, const facts::Message &m, TimeFormatter &time);

// type, otid, dtid, cap_version, application_context, context_name,
// abort_cause, abort_cause_code, abort_source, abort_source_code,
// error_flags, flags.
void writeMessageJson(JsonWriter &w, const facts::Message &m);

// kind, invoke_id, operation, operation_code, error, error_code, problem,
// problem_code, service_key, imsi, calling, called, charge, events,
// event_codes, cause, cause_code, failure_cause, failure_cause_code,
// rp_cause, rp_cause_code, max_duration_ms, charged_time_ms,
// call_duration_ms, volume, mcc, mnc, lac, cell_id.
void writeComponentJson(JsonWriter &w, const facts::Component &c);

// ",\"components\":[...]": each component of the message, its index under
// component, then writeComponentJson's members.
void writeComponentsJson(JsonWriter &w, const facts::Message &m);

// The members of writeMessageJson, in that order and under those names, for
// every writer of messages; `text` as for writeComponentMembers below.
template <class Text>
void writeMessageMembers(JsonWriter &w, const facts::Message &m, Text text);

// The members of writeComponentJson after kind, in that order and under
// those names, for every writer of components: `text(w, name, value)`
// writes a text member (the writers differ in what an absent text is);
// numbers and codes' numbers are null when absent.
template <class Text>
void writeComponentMembers(JsonWriter &w, const facts::Component &c, Text text);

// ",\"name\":" then the value or null.
void optionalNumber(JsonWriter &w, const char *name, int64_t v); // null for kNone
void optionalText(JsonWriter &w, const char *name, std::string_view v); // null when empty
// ",\"name\":\"Name\",\"name_code\":N" (nulls when absent).
void codeJson(JsonWriter &w, const char *name, const char *codeName, const facts::Code &c);

template <class Text>
void writeMessageMembers(JsonWriter &w, const facts::Message &m, Text text) {
    const auto code = [&](const char *name, const char *codeName, const facts::Code &k) {
        text(w, name, facts::shownName(k));
        optionalNumber(w, codeName, k.code);
    };
    text(w, "type", m.type == facts::MessageType::Unknown ? std::string_view() : facts::typeName(m.type));
    text(w, "otid", m.otid);
    text(w, "dtid", m.dtid);
    optionalNumber(w, "cap_version", m.capVersion != 0 ? m.capVersion : facts::kNone);
    text(w, "application_context", m.applicationContext);
    text(w, "context_name", facts::name(m.contextName));
    code("abort_cause", "abort_cause_code", m.abortCause);
    code("abort_source", "abort_source_code", m.abortSource);
    w.raw(",").key("error_flags").number(m.errorFlags);
    w.raw(",").key("flags").raw("[");
    bool first = true;
    for (uint32_t bit = 1; bit != 0; bit <<= 1)
        if ((m.errorFlags & bit) != 0) {
            w.raw(first ? "" : ",").string(describeErrorFlags(bit));
            first = false;
        }
    w.raw("]");
}

template <class Text>
void writeComponentMembers(JsonWriter &w, const facts::Component &c, Text text) {
    const auto code = [&](const char *name, const char *codeName, const facts::Code &k) {
        text(w, name, facts::shownName(k));
        optionalNumber(w, codeName, k.code);
    };
    optionalNumber(w, "invoke_id", c.invokeId);
    code("operation", "operation_code", c.operation);
    code("error", "error_code", c.error);
    code("problem", "problem_code", c.problem);
    optionalNumber(w, "service_key", c.serviceKey);
    text(w, "imsi", c.imsi);
    text(w, "calling", c.calling);
    text(w, "called", c.called);
    text(w, "charge", c.charge);
    w.raw(",").key("events").raw("[");
    for (size_t i = 0; i < c.events.size(); ++i)
        w.raw(i == 0 ? "" : ",").string(facts::name(c.events[i]));
    w.raw("],").key("event_codes").raw("[");
    for (size_t i = 0; i < c.events.size(); ++i)
        w.raw(i == 0 ? "" : ",").number(c.events[i].code);
    w.raw("]");
    code("cause", "cause_code", c.cause);
    code("failure_cause", "failure_cause_code", c.failureCause);
    code("rp_cause", "rp_cause_code", c.rpCause);
    optionalNumber(w, "max_duration_ms", c.maxDurationMs);
    optionalNumber(w, "charged_time_ms", c.chargedTimeMs);
    optionalNumber(w, "call_duration_ms", c.callDurationMs);
    optionalNumber(w, "volume", c.volume);
    text(w, "mcc", c.mcc);
    text(w, "mnc", c.mnc);
    optionalNumber(w, "lac", c.lac);
    optionalNumber(w, "cell_id", c.cellId);
}

} // namespace dpxdecode
