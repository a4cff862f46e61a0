/*
 * Turns one decoded TCAP message's field list into a facts::Message. A table built at compile time
 * maps each module field id to a role, and `read` makes one pass over the fields. That pass fills
 * the message-level facts: type, transaction ids, abort codes, application context and CAP
 * version. Once an Invoke, Result, Error or Reject field opens a component, the fields that follow
 * fill that component. Component slots are recycled between messages through Message::add. Codes
 * are named from the catalogue's value tables or, in the Asn1 style, from compile-time tables of
 * operation and error names.
 */
#include "facts/facts.h"

#include <array>

#include "facts/catalogue.h"
#include "names/asn1_codes.h"
#include "names/asn1_names.h"

namespace dpxdecode::facts {
namespace {

// What a decoded field is to the facts, by field id.
enum class Role : uint8_t {
    // Fields with this role are skipped by read without looking at their value.
    None,
    Type,
    Otid,
    Dtid,
    AbortCause,
    AbortSource,
    ContextTag,    // the dialogue's application context name follows
    ContextLength, // its object identifier's length: the octets follow it
    ContextCap,    // the context's arc after 0.4.0.0.1: 0, or 20 to 23
    ContextVersion, // its last arc after 0.4.0.0.1.0.5x
    ContextName,
    Invoke,
    Result,
    Error,
    Reject,
    InvokeId,
    Operation,
    ResultOperation,
    ErrorCode,
    Problem,
    ServiceKey,
    Imsi,
    CallingNumber, // a call's calling party number
    CalledNumber,  // the Initial DP's called party number
    SmsDestination,
    ChargeNumber,
    AddressTag,    // an SMS or GPRS Initial DP's address element's tag
    AddressDigits, // the digits of the address after it
    Event,
    Cause,
    FailureCause,
    RpCause,
    MaxDuration,    // 100 ms
    ChargedTime,    // 100 ms
    ChargedSeconds, // GPRS: seconds
    CallDuration,   // 100 ms
    Volume,
    Mcc,
    Mnc,
    Lac,
    Cell,
};

// Several ids may share one role, for example the odd and even digit-count forms of one number.
struct IdRole {
    uint32_t id;
    Role role;
};

// The module's field ids the facts are read from.
constexpr IdRole kRoles[] = {
    {3604, Role::Type},
    {3653, Role::Otid},
    {3656, Role::Dtid},
    {3659, Role::AbortCause},
    {3785, Role::AbortSource},
    {3789, Role::ContextTag},
    {3792, Role::ContextLength},
    {3797, Role::ContextCap},
    {3800, Role::ContextVersion},
    {3878, Role::ContextName},
    {3880, Role::ContextName},
    {3660, Role::Invoke},
    {3669, Role::Result},
    {3671, Role::Result}, // Return Result (Not Last)
    {3685, Role::Error},
    {3694, Role::Reject},
    {3705, Role::InvokeId},
    {1066, Role::Operation},
    {1068, Role::ResultOperation},
    {1070, Role::ErrorCode},
    {3701, Role::Problem}, // the problem type, then the problem itself
    {3710, Role::Problem},
    {3712, Role::Problem},
    {3714, Role::Problem},
    {3716, Role::Problem},
    {1611, Role::ServiceKey},
    {2025, Role::Imsi},
    {2029, Role::Imsi},
    {1628, Role::CallingNumber},
    {1631, Role::CallingNumber},
    {3589, Role::CalledNumber}, // odd and even counts of digits
    {3592, Role::CalledNumber},
    {2141, Role::SmsDestination},
    {3600, Role::ChargeNumber},
    {3603, Role::ChargeNumber},
    {2150, Role::AddressTag},
    {2154, Role::AddressTag},
    {2058, Role::AddressDigits},
    {1557, Role::Event},
    {2169, Role::Event},
    {2433, Role::Event},
    {1480, Role::Cause},
    {2179, Role::FailureCause},
    {2290, Role::RpCause},
    {1389, Role::MaxDuration},
    {1415, Role::ChargedTime},
    {1420, Role::ChargedTime},
    {2350, Role::ChargedSeconds},
    {2358, Role::ChargedSeconds},
    {1519, Role::CallDuration},
    {2335, Role::Volume},
    {2343, Role::Volume},
    {2079, Role::Mcc},
    {2442, Role::Mcc},
    {2083, Role::Mnc},
    {2086, Role::Mnc},
    {2446, Role::Mnc},
    {2449, Role::Mnc},
    {2087, Role::Lac},
    {2450, Role::Lac},
    {2088, Role::Cell},
};

// Operation codes whose arguments the facts read in context.
constexpr int64_t kInitialDp = 0, kInitialDpSms = 60, kInitialDpGprs = 78;
// The tag of the calling party [2] (SMS) and the MSISDN [2] (GPRS).
constexpr uint32_t kPartyTwoTag = 0x82;

// One more than the highest id in kRoles (3880 gives 3881), so the role arrays can be indexed
// directly by field id.
constexpr uint32_t kRoleIdLimit = [] {
    uint32_t m = 0;
    for (const IdRole &r : kRoles)
        m = r.id >= m ? r.id + 1 : m;
    return m;
}();

// Both arrays are value-initialised, so every id not listed gets Role::None (the first enumerator)
// and wanted 0.
struct RoleTable {
    Role of[kRoleIdLimit];
    uint8_t wanted[kRoleIdLimit];
    constexpr RoleTable() : of(), wanted() {
        for (const IdRole &r : kRoles) {
            of[r.id] = r.role;
            wanted[r.id] = 1;
        }
    }
};
constexpr RoleTable kTable;

// Ids at or above the limit have no role, so fields unknown to the table are ignored rather than
// read out of bounds.
constexpr Role roleOf(uint32_t id) { return id < kRoleIdLimit ? kTable.of[id] : Role::None; }

// A digit string's spans, one half-octet each, as lower-case hexadecimal.
void digits(const DecodedOut &f, std::string &out) {
    // Only the low four bits of each span are used, so spans 4, 9, 15 give "49f". The output is
    // resized, which replaces whatever it held before.
    static constexpr char hex[] = "0123456789abcdef";
    out.resize(f.spanCount);
    for (size_t i = 0; i < f.spanCount; ++i)
        out[i] = hex[f.spans[i].value & 15];
}

// Any octet other than these five gives Unknown.
MessageType typeOf(uint32_t octet) {
    switch (octet) {
    case 0x61: return MessageType::Unidirectional;
    case 0x62: return MessageType::Begin;
    case 0x64: return MessageType::End;
    case 0x65: return MessageType::Continue;
    case 0x67: return MessageType::Abort;
    default: return MessageType::Unknown;
    }
}

// Object identifier octets as dotted numbers (the first octet holds two).
void dottedOid(const uint8_t *p, size_t n, std::string &out) {
    // Each subidentifier is base 128, and a set 0x80 bit means more octets follow. Octets 04 00 00
    // 01 00 32 01 give "0.4.0.0.1.0.50.1". A final octet that still has 0x80 set is dropped.
    out.clear();
    uint64_t v = 0;
    bool first = true;
    char buf[24];
    // Writes the decimal digits backwards from the end of buf; 24 chars hold any uint64_t.
    const auto number = [&](uint64_t x) {
        size_t k = sizeof buf;
        do
            buf[--k] = char('0' + x % 10);
        while ((x /= 10) != 0);
        out.append(buf + k, sizeof buf - k);
    };
    for (size_t i = 0; i < n; ++i) {
        v = (v << 7) | (p[i] & 0x7F);
        if (p[i] & 0x80)
            continue;
        if (first) {
            // The first subidentifier packs two arcs as 40*a + b, with a capped at 2: 4 gives 0.4,
            // and 81 gives 2.1.
            const uint64_t a = v < 40 ? 0 : v < 80 ? 1 : 2;
            number(a);
            out += '.';
            number(v - 40 * a);
            first = false;
        } else {
            out += '.';
            number(v);
        }
        v = 0;
    }
}

// Every field is cleared so that a recycled slot carries nothing over from an earlier message; a
// field added to Component must be cleared here too.
void resetComponent(Component &c, ComponentKind kind) {
    c.kind = kind;
    c.invokeId = kNone;
    c.operation = Code{};
    c.error = Code{};
    c.problem = Code{};
    c.serviceKey = kNone;
    c.imsi.clear();
    c.calling.clear();
    c.called.clear();
    c.charge.clear();
    c.events.clear();
    c.cause = Code{};
    c.failureCause = Code{};
    c.rpCause = Code{};
    c.maxDurationMs = kNone;
    c.chargedTimeMs = kNone;
    c.callDurationMs = kNone;
    c.volume = kNone;
    c.mcc.clear();
    c.mnc.clear();
    c.lac = kNone;
    c.cellId = kNone;
}

} // namespace

const char *typeName(MessageType t) {
    // Indexed by the enum's value, so this array must stay in the enum's order.
    static const char *const names[] = {"?", "Unidirectional", "Begin", "End", "Continue", "Abort"};
    return names[size_t(t)];
}

const char *kindName(ComponentKind k) {
    static const char *const names[] = {"invoke", "result", "error", "reject"};
    return names[size_t(k)];
}

// An absent code gives an empty name; otherwise the catalogue gives the code's own name, else the
// field's every-other-value name.
std::string_view name(const Code &c) { return c.present() ? valueName(c.field, uint32_t(c.code)) : std::string_view(); }

namespace {

// The ASN.1 names by code, made when compiled: one look-up per name shown.
constexpr size_t kCodeLimit = 128;
// Only codes 0 to 127 are kept, and the first name listed for a code wins; other codes fall back
// to the catalogue name in shownName.
template <size_t N>
constexpr std::array<const char *, kCodeLimit> byCode(const names::CodeName (&table)[N]) {
    std::array<const char *, kCodeLimit> out{};
    for (const names::CodeName &c : table)
        if (c.code >= 0 && size_t(c.code) < kCodeLimit && out[size_t(c.code)] == nullptr)
            out[size_t(c.code)] = c.name;
    return out;
}
constexpr std::array<const char *, kCodeLimit> kOperationNames = byCode(names::kOperations);
constexpr std::array<const char *, kCodeLimit> kErrorNames = byCode(names::kErrors);

NameStyle g_nameStyle = NameStyle::Asn1;

} // namespace

void setNameStyle(NameStyle style) { g_nameStyle = style; }

std::string_view shownName(const Code &c) {
    // names::fieldRoles says whether the field holds an operation or an error code, and that picks
    // the table. A code with no ASN.1 name, or the other name style, gets the module's own name.
    if (g_nameStyle == NameStyle::Asn1 && c.present() && size_t(c.code) < kCodeLimit) {
        const uint16_t roles = names::fieldRoles(c.field);
        const char *asn1 = (roles & names::kOperationCode) != 0 ? kOperationNames[size_t(c.code)]
                           : (roles & names::kErrorCode) != 0   ? kErrorNames[size_t(c.code)]
                                                                : nullptr;
        if (asn1 != nullptr)
            return asn1;
    }
    return name(c);
}

Component &Message::add(ComponentKind kind) {
    // Slots from earlier messages stay in items and count marks how many are in use, so a slot is
    // reused and reset instead of allocated anew.
    if (count == items.size())
        items.emplace_back();
    Component &c = items[count++];
    resetComponent(c, kind);
    return c;
}

int64_t Message::serviceKey() const {
    // The first component, in message order, that carries a service key supplies it; imsi, calling
    // and called below follow the same rule.
    for (const Component &c : components())
        if (c.serviceKey != kNone)
            return c.serviceKey;
    return kNone;
}

std::string_view Message::imsi() const {
    for (const Component &c : components())
        if (!c.imsi.empty())
            return c.imsi;
    return {};
}

std::string_view Message::calling() const {
    for (const Component &c : components())
        if (!c.calling.empty())
            return c.calling;
    return {};
}

std::string_view Message::called() const {
    for (const Component &c : components())
        if (!c.called.empty())
            return c.called;
    return {};
}

bool Message::hasError() const {
    // Any Abort, abort cause or abort source counts, as does any Error or Reject component.
    if (type == MessageType::Abort || abortCause.present() || abortSource.present())
        return true;
    for (const Component &c : components())
        if (c.kind == ComponentKind::Error || c.kind == ComponentKind::Reject)
            return true;
    return false;
}

// 04 00 00 01 00 32 01 gives 2 (arc 0, 50, version 1), and 04 00 00 01 15 ... gives 3 (arc 21).
// Seven octets are required even for arcs 20 to 23, which do not read past oid[4].
int capVersionOf(const uint8_t *oid, size_t size) {
    // 0.4.0.0.1 is encoded 04 00 00 01.
    if (size < 7 || oid[0] != 0x04 || oid[1] != 0x00 || oid[2] != 0x00 || oid[3] != 0x01)
        return 0;
    switch (oid[4]) {
    case 0: // 50, 51, 52: phase 1 with version 0, phase 2 with version 1
        if (oid[5] < 50 || oid[5] > 52)
            return 0;
        return oid[6] == 0 ? 1 : 2;
    case 20: case 21: return 3;
    case 22: case 23: return 4;
    default: return 0;
    }
}

// One byte per id below kRoleIdLimit, 1 for ids read gives a role to, so a caller can skip the
// fields read ignores.
std::span<const uint8_t> wantedFieldIds() { return {kTable.wanted, kRoleIdLimit}; }

void read(const MdOut &md, const uint8_t *bytes, size_t size, Message &out) {
    // Every message-level fact is reset first, so facts from the previous message never survive
    // into this one.
    out.type = MessageType::Unknown;
    out.otid.clear();
    out.dtid.clear();
    out.capVersion = 0;
    out.applicationContext.clear();
    out.contextName = Code{};
    out.abortCause = Code{};
    out.abortSource = Code{};
    out.errorFlags = md.errorFlags;
    out.clearComponents();

    // Stays null until the first component field, so component-level fields before it are ignored.
    Component *current = nullptr;
    bool inContextName = false;
    int64_t capArc = kNone;
    bool partyTwoNext = false; // the next address digits are an SMS or GPRS Initial DP's [2]
    for (const DecodedOut &f : md.fields) {
        const Role role = roleOf(f.fieldId);
        if (role == Role::None)
            continue;
        const Code code{f.fieldId, f.value};
        switch (role) {
        case Role::Type: out.type = typeOf(f.value); continue;
        case Role::Otid: digits(f, out.otid); continue;
        case Role::Dtid: digits(f, out.dtid); continue;
        case Role::AbortCause: out.abortCause = code; continue;
        case Role::AbortSource: out.abortSource = code; continue;
        case Role::ContextTag: inContextName = true; continue;
        // Only the first context with a preceding context tag is read, and inContextName is
        // cleared after any length field.
        case Role::ContextLength:
            // The context name's octets follow its length octet.
            if (inContextName && f.spanCount != 0 && out.applicationContext.empty()) {
                // The octets' offset comes from the end of the length field's last span. The check
                // keeps all n of them inside the message bytes before they are parsed.
                const size_t at = f.spans[f.spanCount - 1].lastBit / 8;
                const size_t n = f.value;
                if (at <= size && n <= size - at) {
                    dottedOid(bytes + at, n, out.applicationContext);
                    out.capVersion = capVersionOf(bytes + at, n);
                }
            }
            inContextName = false;
            continue;
        case Role::ContextCap:
            // The arc is kept for ContextVersion, but it sets the version only when the identifier
            // octets did not: arc 0 then version 1 gives 2, and arc 22 gives 4.
            capArc = f.value;
            if (out.capVersion == 0)
                out.capVersion = capArc == 20 || capArc == 21 ? 3 : capArc == 22 || capArc == 23 ? 4 : 0;
            continue;
        case Role::ContextVersion:
            if (capArc == 0 && out.capVersion == 0)
                out.capVersion = f.value == 0 ? 1 : f.value == 1 ? 2 : 0;
            continue;
        case Role::ContextName: out.contextName = code; continue;
        // A new component clears partyTwoNext, so a tag seen in one component cannot claim address
        // digits in the next.
        case Role::Invoke: current = &out.add(ComponentKind::Invoke); partyTwoNext = false; continue;
        case Role::Result: current = &out.add(ComponentKind::Result); partyTwoNext = false; continue;
        case Role::Error: current = &out.add(ComponentKind::Error); partyTwoNext = false; continue;
        case Role::Reject: current = &out.add(ComponentKind::Reject); partyTwoNext = false; continue;
        default: break;
        }
        if (current == nullptr)
            continue;
        Component &c = *current;
        // The component's operation as read so far. Called numbers are kept only under Initial DP
        // (0), and SMS destinations only under the SMS Initial DP (60).
        const int64_t op = c.operation.code;
        switch (role) {
        case Role::InvokeId:
            if (c.invokeId == kNone)
                c.invokeId = f.value;
            break;
        case Role::Operation:
        case Role::ResultOperation:
            if (!c.operation.present())
                c.operation = code;
            break;
        case Role::ErrorCode:
            if (!c.error.present())
                c.error = code;
            break;
        // A later problem field overwrites an earlier one, so the problem itself replaces the
        // problem type read before it.
        case Role::Problem: c.problem = code; break;
        case Role::ServiceKey:
            if (c.serviceKey == kNone)
                c.serviceKey = f.value;
            break;
        case Role::Imsi:
            if (c.imsi.empty())
                digits(f, c.imsi);
            break;
        case Role::CallingNumber:
            if (c.calling.empty())
                digits(f, c.calling);
            break;
        case Role::CalledNumber:
            if (op == kInitialDp && c.called.empty())
                digits(f, c.called);
            break;
        case Role::SmsDestination:
            if (op == kInitialDpSms && c.called.empty())
                digits(f, c.called);
            break;
        case Role::ChargeNumber:
            if (c.charge.empty())
                digits(f, c.charge);
            break;
        case Role::AddressTag:
            // Armed only by a 0x82 tag under an SMS or GPRS Initial DP. The next address digits
            // then become the calling number, and the flag is cleared whether or not they are
            // taken.
            partyTwoNext = (op == kInitialDpSms || op == kInitialDpGprs) && f.value == kPartyTwoTag;
            break;
        case Role::AddressDigits:
            if (partyTwoNext && c.calling.empty())
                digits(f, c.calling);
            partyTwoNext = false;
            break;
        // Every event is kept, in field order, unlike most roles where the first value wins.
        case Role::Event: c.events.push_back(code); break;
        case Role::Cause:
            if (!c.cause.present())
                c.cause = code;
            break;
        case Role::FailureCause: c.failureCause = code; break;
        case Role::RpCause: c.rpCause = code; break;
        // Counts in 100 ms steps become milliseconds: 36000 gives 3600000. GPRS charged seconds
        // are multiplied by 1000 into the same chargedTimeMs.
        case Role::MaxDuration: c.maxDurationMs = int64_t(f.value) * 100; break;
        case Role::ChargedTime: c.chargedTimeMs = int64_t(f.value) * 100; break;
        case Role::ChargedSeconds: c.chargedTimeMs = int64_t(f.value) * 1000; break;
        case Role::CallDuration: c.callDurationMs = int64_t(f.value) * 100; break;
        case Role::Volume: c.volume = f.value; break;
        case Role::Mcc:
            if (c.mcc.empty())
                digits(f, c.mcc);
            break;
        case Role::Mnc:
            if (c.mnc.empty())
                digits(f, c.mnc);
            break;
        case Role::Lac:
            if (c.lac == kNone)
                c.lac = f.value;
            break;
        case Role::Cell:
            if (c.cellId == kNone)
                c.cellId = f.value;
            break;
        default: break;
        }
    }
}

} // namespace dpxdecode::facts
