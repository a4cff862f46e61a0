// Rows and table shapes that several argument files share: the elements
// that many arguments carry under identifiers of their own, and the outer
// element of an argument.
#pragma once

#include <cstddef>
#include <cstdint>

#include "cap/units.h"
#include "engine/members.h"

namespace camel {

// Extensions under the identifier each argument gives them.
consteval Member extensions(uint32_t tag) {
    return el(tag, fid::kExtensionsTag, 0, CAMEL_UNIT(decodeExtensions));
}
consteval Member callSegmentId(uint32_t tag, uint32_t tagId = fid::kCallSegmentIdTag) {
    return el(tag, "Call Segment ID", tagId, 0, CAMEL_UNIT(decodeCallSegmentId));
}
consteval Member legId(uint32_t tag) { return el(tag, "Leg Id", fid::kLegIdTag, 0, CAMEL_UNIT(decodeLegId)); }
consteval Member cause(uint32_t tag) { return el(tag, fid::kCauseTag, 0, CAMEL_UNIT(decodeCause)); }
consteval Member receivingSideId(uint32_t tag) {
    return el(tag, fid::kReceivingSideIdTag, 0, CAMEL_UNIT(decodeReceivingSideId));
}
consteval Member sendingSideId(uint32_t tag) {
    return el(tag, "Sending Side Id", fid::kPartyToChargeTag, 0, CAMEL_UNIT(decodeSendingSideId));
}

consteval Member serviceKey(uint32_t tag) {
    return el(tag, fid::kServiceKeyTag, 0, CAMEL_UNIT(decodeServiceKey));
}
consteval Member imsi(uint32_t tag, uint32_t tagId) {
    return el(tag, "IMSI", tagId, 0, CAMEL_UNIT(decodeImsi));
}
consteval Member locationInformation(uint32_t tag, uint32_t tagId) {
    return el(tag, "Location Information", tagId, 0, CAMEL_UNIT(decodeLocationInformation));
}
consteval Member timeAndTimezone(uint32_t tag, uint32_t tagId) {
    return el(tag, "Timeand Timezone", tagId, 0, CAMEL_UNIT(decodeTimeAndTimezone));
}
// An ISDN address string under the tag field each argument gives it.
consteval Member isdnAddressString(uint32_t tag, uint32_t tagId = fid::kIsdnAddressStringSmsMscAddressTag) {
    return el(tag, "ISDN Address String", tagId, 0, CAMEL_UNIT(decodeIsdnAddressString));
}
consteval Member calledPartyBcdNumber(uint32_t tag, uint32_t tagId) {
    return el(tag, "Called Party Bcd Number", tagId, 0, CAMEL_UNIT(decodeCalledPartyBcdNumber));
}
consteval Member callReferenceNumber(uint32_t tag, uint32_t tagId,
                                     uint32_t lengthId = fid::kCallReferenceNumberLength,
                                     uint32_t valueId = fid::kCallReferenceNumberValue) {
    return el(tag, "Call Reference Number", tagId, lengthId, halfOctets(valueId, 8));
}
consteval Member miscCallInfo(uint32_t tag) {
    return el(tag, fid::kMiscCallInfoTag, 0, CAMEL_UNIT(decodeMiscCallInfo));
}
consteval Member monitorMode(uint32_t tag) {
    return el(tag, fid::kMonitorModeTag, fid::kMonitorModeLength, octet(fid::kMonitorModeData));
}
consteval Member tariffSwitchInterval(uint32_t tag) {
    return el(tag, fid::kTariffSwitchIntervalTag, fid::kTariffSwitchIntervalLength,
              integer(fid::kTariffSwitchIntervalSecond, 3));
}
consteval Member timerId(uint32_t tag) {
    return el(tag, fid::kTimerIdTag, 0, CAMEL_UNIT(decodeTimerId));
}
consteval Member timerValue(uint32_t tag) {
    return el(tag, fid::kTimerValueTag, 0, CAMEL_UNIT(decodeTimerValue));
}
// Free format data: the billing data of 1 to 160 octets, all of them.
consteval Member freeFormatData(uint32_t tag) {
    return el(tag, fid::kFreeFormatDataTag, fid::kFreeFormatDataLength,
              halfOctets(fid::kFreeFormatData, 160));
}
consteval Member appendFreeFormatData(uint32_t tag) {
    return el(tag, "Append freee FORMAT data", fid::kAppendFreeFormatDataTag,
              fid::kAppendFreeFormatDataLength, CAMEL_UNIT(decodeAppendFreeFormatData));
}
// An octet string member: its tag, length and value fields; its value
// takes all content octets.
consteval Member octetString(uint32_t tag, const char *name, uint32_t tagId, uint32_t lengthId,
                             uint32_t valueId) {
    return el(tag, name, tagId, lengthId, halfOctets(valueId, 255));
}

// The outer SEQUENCE of an argument, a mandatory element walked as an
// element loop.
consteval Member sequence(const char *name, uint32_t tagId, uint32_t lengthId,
                          const MemberTable &loop) {
    return el(0x30, name, tagId, lengthId, table(loop));
}

// An argument with an outer element: that element is mandatory.
template <size_t N>
consteval MemberTable argument(const Member (&outer)[N]) {
    return members(Walk::Mandatory, outer);
}

// ---- Declaring an argument ------------------------------------------------------------
// Each declares one operation's argument, everything the operation table
// (include/camel_operations.h) needs: its rows and the argument's table
// name##Table, declared extern here and by the operation table's rows, so
// no header lists it.  Used in namespace camel, outside an unnamed
// namespace.

// A SEQUENCE whose members are walked as an element loop: the outer
// element (name, tag and length field ids), then its rows.
#define CAMEL_SEQUENCE_ARGUMENT(name, label, tagId, lengthId, ...)                               \
    extern const MemberTable name##Table;                                                       \
    constexpr Member name##Members[] = {__VA_ARGS__};                                           \
    constexpr MemberTable name##Loop = members(Walk::Loop, name##Members);                      \
    constexpr Member name##Arg[] = {sequence(label, tagId, lengthId, name##Loop)};              \
    constexpr MemberTable name##Table = argument(name##Arg)

// An argument of one outer element (or several in order) of its own shape.
#define CAMEL_ARGUMENT(name, ...)                                                                \
    extern const MemberTable name##Table;                                                       \
    constexpr Member name##Arg[] = {__VA_ARGS__};                                               \
    constexpr MemberTable name##Table = argument(name##Arg)

// A CHOICE without an outer element: the choice field's id, then the
// alternatives.
#define CAMEL_CHOICE_ARGUMENT(name, choiceId, ...)                                               \
    extern const MemberTable name##Table;                                                       \
    constexpr Member name##Alternatives[] = {__VA_ARGS__};                                      \
    constexpr MemberTable name##Table = members(Walk::Choice, name##Alternatives, choiceId)

} // namespace camel
