// Which end of a CAMEL dialogue is the gsmSCF and what the other end is,
// read from the dialogue's operations: the response times grouped by SCF
// and the call-flow picture's lanes (service-switching sides left, SCF
// right) both ask.
#pragma once

#include <string>

#include "dialogues/tracker.h"

namespace dpxdecode::dialogues {

// True when the initiator is the SCF.  The first Invoke of the dialogue
// tells: an operation the switching side (MSC, SGSN, SMSC) sends (Initial
// DPs, event reports, charging reports, ...) marks its sender as that side,
// any other (Initiate Call Attempt, Request Report BCSM Event, ...) as the
// SCF.  Without an Invoke the responder is taken as the SCF.  A message m
// of the dialogue was sent by the SCF when m.forward == scfInitiated(d).
bool scfInitiated(const Dialogue &d);

// "gsmSSF" (calls), "smsSSF" (short messages), "gprsSSF" (GPRS sessions):
// the switching side's role, from the dialogue's first Initial DP of a
// kind or its application context; "gsmSSF" when neither tells.
const char *switchingRole(const Dialogue &d);

// The SCF's address: the global title of the first message that gives
// one, and its point code and SSN.
struct ScfAddress {
    std::string gt; // digits; empty when no message gives one
    End end;
};
ScfAddress scfAddress(const Dialogue &d);

} // namespace dpxdecode::dialogues
