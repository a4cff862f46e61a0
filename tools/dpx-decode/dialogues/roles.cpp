/*
 * Decides which end of a CAMEL dialogue is the SCF from its first Invoke that carries an operation
 * code, checked against a fixed list of codes the switching side sends. The SCF's address and the
 * switching side's role come from the same scan.
 */
#include "dialogues/roles.h"

#include <algorithm>

namespace dpxdecode::dialogues {
namespace {

// Operations the switching side invokes towards the SCF.
constexpr int64_t kSwitchingSideOperations[] = {0,  16, 24, 36, 44, 49, 60, 64,
                                                72, 76, 78, 80, 96};

// Scans messages and their components in order; *in is set only when an Invoke is found.
const facts::Component *firstInvoke(const Dialogue &d, const DialogueMessage **in) {
    for (const DialogueMessage &m : d.messages)
        for (const facts::Component &c : m.facts.components())
            if (c.kind == facts::ComponentKind::Invoke && c.operation.present()) {
                *in = &m;
                return &c;
            }
    return nullptr;
}

} // namespace

bool scfInitiated(const Dialogue &d) {
    const DialogueMessage *m = nullptr;
    const facts::Component *c = firstInvoke(d, &m);
    if (c == nullptr)
        return false;
    const bool fromSwitch = std::find(std::begin(kSwitchingSideOperations), std::end(kSwitchingSideOperations),
                                      c->operation.code) != std::end(kSwitchingSideOperations);
    // forward means sent by the initiator. A switching-side operation sent forward makes the
    // initiator the switch (false), and the same operation sent backward makes the initiator the
    // SCF (true).
    return m->forward != fromSwitch;
}

const char *switchingRole(const Dialogue &d) {
    const DialogueMessage *m = nullptr;
    const facts::Component *c = firstInvoke(d, &m);
    // Only the first Invoke's code decides: 60 to 67 gives smsSSF, 70 to 83 gives gprsSSF, and any
    // other code, or no Invoke, gives gsmSSF.
    const int64_t op = c != nullptr ? c->operation.code : -1;
    if (op >= 60 && op <= 67)
        return "smsSSF";
    if (op >= 70 && op <= 83)
        return "gprsSSF";
    return "gsmSSF";
}

ScfAddress scfAddress(const Dialogue &d) {
    const bool initiated = scfInitiated(d);
    ScfAddress a;
    a.end = initiated ? d.initiator : d.responder;
    for (const DialogueMessage &m : d.messages) {
        // A message from the SCF carries its title as the calling party, and one towards it as the
        // called party; the first non-empty title wins.
        const bool fromScf = m.forward == initiated;
        const std::string &gt = fromScf ? m.facts.callingGt : m.facts.calledGt;
        if (!gt.empty()) {
            a.gt = gt;
            break;
        }
    }
    return a;
}

} // namespace dpxdecode::dialogues
