// --dialogues: each dialogue once it is closed, as text, as one JSON object
// a line, or as a bulk-index action and document (--format ek).  Times are
// in the --time form; the members are the facts' names (views/facts_json.h)
// and the dialogue's own.
#pragma once

#include <iosfwd>
#include <string>

#include "dialogues/tracker.h"
#include "views/output.h"

namespace dpxdecode::views {

// "initialDP", "result initialDP", "error missingParameter", "reject
// ..." (componentName: with the module's names, "Initial DP" ...), or
// "invoke id N" when no name was decoded.
std::string componentLabel(const facts::Component &c);

std::string endName(const dialogues::End &e);

// A dialogue's charging facts: the first maximum duration granted, the
// last charged time, call duration and volume reported (kNone when none).
struct DialogueCharging {
    int64_t maxDurationMs = facts::kNone, chargedTimeMs = facts::kNone, callDurationMs = facts::kNone,
            volume = facts::kNone;
};
DialogueCharging dialogueCharging(const dialogues::Dialogue &d);

// A head of what the dialogue is, then a line per message whose components
// read as the summary's do (appendComponent).
void writeDialogueText(std::ostream &os, const dialogues::Dialogue &d, TimeFormatter &time);
// dialogue, dialogue_key, outcome, closed_by, begin_seen, start, end,
// duration (seconds), response_time (seconds from the first message to the
// first answer), initiator and responder ({pc, ssn, tid}), cap_version,
// application_context, context_name, imsi, calling, called, service_key,
// abort_cause(_code), abort_source(_code), operations, errors,
// max_duration_ms, charged_time_ms, call_duration_ms, volume, frames,
// message_count; JSON adds messages (each with its components' facts, as
// the summary's JSON has them) and dropped_messages.
void writeDialogueJson(std::ostream &os, const dialogues::Dialogue &d, TimeFormatter &time);
void writeDialogueEk(std::ostream &os, const dialogues::Dialogue &d, TimeFormatter &time);

} // namespace dpxdecode::views
