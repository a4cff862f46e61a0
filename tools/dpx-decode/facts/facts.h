// The facts of one decoded message, read once out of the decoded-field
// pass by field id and the number the module built for each field (never
// by parsing a text), and read by every view, filter and store: the
// summary, --match, --dialogues, --stats, --flow, JSON, bulk-index
// documents and column-store rows.
//
//   facts::Message m;
//   facts::read(md, bytes, size, m);           // once per message
//   for (const facts::Component &c : m.components()) ... c.serviceKey ...
//   facts::name(c.operation)                   // "Initial DP", from the catalogue
//
// Numbers absent from the message are kNone (-1); digit strings absent are
// empty.  Codes are kept with the field they came from, so their names are
// looked up in the loaded module's catalogue only when a view shows them.
// A Message is reused from message to message: its strings and vectors keep
// their capacity, so reading allocates nothing in steady state.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "session/session.h"

namespace dpxdecode::facts {

inline constexpr int64_t kNone = -1;

enum class MessageType : uint8_t { Unknown, Unidirectional, Begin, End, Continue, Abort };
// "Begin", "End", ...; "?" for Unknown.
const char *typeName(MessageType t);

enum class ComponentKind : uint8_t { Invoke, Result, Error, Reject };
// "invoke", "result", "error", "reject".
const char *kindName(ComponentKind k);

// A code and the field that carried it: the name is the module's, from the
// catalogue.  code is kNone when absent.
struct Code {
    uint32_t field = 0;
    int64_t code = kNone;
    bool present() const { return code >= 0; }
};
// The module's name for the code; empty when absent or unnamed.
std::string_view name(const Code &c);

// How the views name operations and errors: by their ASN.1 names
// (initialDP, eventReportBCSM, missingParameter: the names analysts search
// for and other analyzers show) or by the module's texts ("Initial DP").
// Chosen once, before any worker process starts.
enum class NameStyle : uint8_t { Asn1, Module };
void setNameStyle(NameStyle style);
// The name a view shows for a code: an operation or error code under the
// chosen style (the module's name for a code the ASN.1 table lacks), any
// other code the module's name; empty when absent or unnamed.
std::string_view shownName(const Code &c);

// One end of a message: an SCCP user at a point code.
struct End {
    bool hasPc = false;
    uint32_t pc = 0;
    bool hasSsn = false;
    uint8_t ssn = 0;
    bool operator==(const End &o) const {
        return hasPc == o.hasPc && pc == o.pc && hasSsn == o.hasSsn && ssn == o.ssn;
    }
};

struct Component {
    ComponentKind kind = ComponentKind::Invoke;
    int64_t invokeId = kNone;
    Code operation; // the Invoke's or the Return Result's operation
    Code error;     // a Return Error's error code
    Code problem;   // a Reject's problem (the last problem field: the problem itself)

    int64_t serviceKey = kNone;
    std::string imsi;
    // The calling party: an Initial DP's calling party number, an SMS Initial
    // DP's calling party [2], a GPRS Initial DP's MSISDN [2].
    std::string calling;
    // The Initial DP's own called party number (BCD or not), an SMS Initial
    // DP's destination subscriber number; never a later element's number.
    std::string called;
    std::string charge;       // the charge number's address signal
    std::vector<Code> events; // BCSM, SMS and GPRS event types, in order
    Code cause;               // release or event cause value (Q.850)
    Code failureCause;        // SMS failure cause
    Code rpCause;             // SMS RP cause

    // Charging, in milliseconds and octets.
    int64_t maxDurationMs = kNone; // Apply Charging: maximum call period duration
    int64_t chargedTimeMs = kNone; // Apply Charging Report: time (with or since a tariff switch)
    int64_t callDurationMs = kNone; // call connected elapsed time reported
    int64_t volume = kNone;         // GPRS volume reported (octets)

    // Location: MCC and MNC digits, location area code and cell identity.
    std::string mcc, mnc;
    int64_t lac = kNone;
    int64_t cellId = kNone;
};

struct Message {
    MessageType type = MessageType::Unknown;
    std::string otid, dtid; // lower-case hexadecimal; empty when absent
    int capVersion = 0;     // 1-4 from the application context, 0 when not known
    std::string applicationContext; // dotted object identifier; empty without one
    Code contextName;               // the module's name for the context
    Code abortCause;                // P-Abort cause
    Code abortSource;               // dialogue-level abort source (ABRT)
    uint32_t errorFlags = 0;        // the decoded-field pass's error flags

    // Where the message was found (set by the session, not by read).
    uint64_t index = 0;     // among the messages decoded, from 0
    std::string file;       // the input it came from
    bool hasOrigin = false; // from a capture: the members below are set
    uint64_t frame = 0;
    uint32_t inFrame = 0; // messages of the same frame before this one
    int64_t seconds = 0;
    uint32_t nanoseconds = 0;
    End from, to; // sender (calling address, OPC) and receiver (called address, DPC)
    std::string callingGt, calledGt;
    // The dialogue the message belongs to (set on the ordered side by the
    // dialogue tracker when one runs; empty otherwise).
    std::string dialogueKey;
    std::string hex; // the message in hex, for the bulk-index documents (set when they are written)

    std::span<const Component> components() const { return {items.data(), count}; }
    std::span<Component> components() { return {items.data(), count}; }
    Component &add(ComponentKind kind);
    void clearComponents() { count = 0; }

    // The first of the components' values, for views that show one per
    // message or dialogue.
    int64_t serviceKey() const;
    std::string_view imsi() const;
    std::string_view calling() const;
    std::string_view called() const;
    bool hasError() const; // a Return Error, a Reject or an abort

    int64_t timeNs() const { return seconds * 1000000000LL + nanoseconds; }

    // The vector keeps components beyond `count` for their capacity.
    std::vector<Component> items;
    size_t count = 0;
};

// Reads the facts of the decoded-field pass's output into `out` (the
// origin members are left as they are).  `bytes` is the message, for the
// application context's octets.
void read(const MdOut &md, const uint8_t *bytes, size_t size, Message &out);

// The field ids read reads, marked in a table indexed by id: the pass's
// other fields may be dropped by the host (Session::recordOnly) with the
// same facts.
std::span<const uint8_t> wantedFieldIds();

// CAP phase of an application-context object identifier's octets
// (04 00 00 01 x y z): 1-4, or 0 when it is not a CAP context.
int capVersionOf(const uint8_t *oid, size_t size);

} // namespace dpxdecode::facts
