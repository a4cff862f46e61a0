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

// ",\"name\":" then the value or null.
void optionalNumber(JsonWriter &w, const char *name, int64_t v); // null for kNone
void optionalText(JsonWriter &w, const char *name, std::string_view v); // null when empty
// ",\"name\":\"Name\",\"name_code\":N" (nulls when absent).
void codeJson(JsonWriter &w, const char *name, const char *codeName, const facts::Code &c);

} // namespace dpxdecode
