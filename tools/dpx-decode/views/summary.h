// --summary: one line (or JSON object) per message, made from the
// message's facts (the counts of --stats are in views/statistics.h).
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string_view>

#include "facts/facts.h"

namespace dpxdecode {

class TimeFormatter;
struct Text;

// A component's name: its operation, error or reject problem, operations
// and errors named as facts::setNameStyle chose.
std::string_view componentName(const facts::Component &c);

// What the summary shows of one component, appended to `t`: kind, invoke
// id, name, then what its argument carries ("invoke 2 eventReportBCSM
// cause=User Busy (17) event=O. Called Party Busy"): sk=, imsi=, called=,
// calling=, cause=, failure-cause=, rp-cause=, event= and the charging
// facts max-duration=, charged-time=, call-duration= (seconds) and volume=
// (octets).
void appendComponent(Text &t, const facts::Component &c);

// Text: "frame 12 2026-01-01T00:00:00.011000Z pc 100>200 ssn 146>146 gt
// 4912345>- Begin otid=01020304 dtid=- CAP v2 | invoke 1 initialDP sk=7
// imsi=262011234567890 called=4912345", each component as appendComponent
// writes it.  Without a capture the message index stands in for the frame,
// time and addresses.  JSON: one object a line with the facts under their
// names (views/facts_json.h).
void writeSummary(std::ostream &os, const facts::Message &m, TimeFormatter &time, bool json);

} // namespace dpxdecode
