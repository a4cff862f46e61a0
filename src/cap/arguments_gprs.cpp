// The arguments of the GPRS operations as member tables (see
// cap/arguments.cpp for the call-control ones); the GPRS types they carry
// are in cap/gprs.cpp.
#include "cap/charging.h"
#include "cap/gprs.h"
#include "cap/ms_capability.h"
#include "cap/rows.h"
#include "cap/units.h"

namespace camel {

namespace {

consteval Member gprsCause() {
    return el(0x80, "GPRS Cause", fid::kGprsCauseTag, fid::kGprsCauseLength, octet(fid::kGprsCauseValue));
}

} // namespace

// ---- GPRS Apply Charging (71) and its report (72) ------------------------------------------

CAMEL_SEQUENCE_ARGUMENT(kGprsApplyCharging, "GPRS Apply Charging", fid::kGprsApplyChargingSequenceTag,
                        fid::kGprsApplyChargingSequenceLength,
    el(0xA0, fid::kChargingCharacteristicsTag, fid::kChargingCharacteristicsLength,
       table(kChargingCharacteristicsTable)),
    tariffSwitchInterval(0x81),
    pdpId(0x82));

CAMEL_SEQUENCE_ARGUMENT(kGprsApplyChargingReport, "GPRS Apply Charging Report",
                        fid::kGprsApplyChargingReportSequenceTag, fid::kGprsApplyChargingReportSequenceLength,
    el(0xA0, fid::kChargingResultTag, fid::kChargingResultLength, table(kChargingResultTable)),
    qualityOfService(0xA1),
    el(0x82, fid::kActiveTag, fid::kActiveLength, octet(fid::kActiveValue)),
    pdpId(0x83),
    el(0xA4, fid::kChargingRollOverTag, fid::kChargingRollOverLength, table(kChargingRollOverTable)));

// ---- GPRS Cancel (73), Continue (75), Entity Released (76), Release (79) --------------------

CAMEL_SEQUENCE_ARGUMENT(kGprsCancel, "GPRS Cancel", fid::kGprsCancelSequenceTag,
                        fid::kGprsCancelSequenceLength, pdpId(0x80));
CAMEL_SEQUENCE_ARGUMENT(kGprsContinue, "GPRS Continue", fid::kGprsContinueSequenceTag,
                        fid::kGprsContinueSequenceLength, pdpId(0x80));
CAMEL_SEQUENCE_ARGUMENT(kGprsEntityReleased, "GPRS Entity Released", fid::kGprsEntityReleasedSequenceTag,
                        fid::kGprsEntityReleasedSequenceLength,
    gprsCause(),
    pdpId(0x81));
CAMEL_SEQUENCE_ARGUMENT(kGprsRelease, "GPRS Release", fid::kGprsReleaseSequenceTag,
                        fid::kGprsReleaseSequenceLength, gprsCause(), pdpId(0x81));

// ---- GPRS Connect (74): two members in order, their identifiers not checked ------------------

constexpr Member kGprsConnectMembers[] = {
    accessPointName(kAnyTag),
    pdpId(kAnyTag),
};
constexpr MemberTable kGprsConnectInOrder = members(Walk::InOrder, kGprsConnectMembers);
CAMEL_ARGUMENT(kGprsConnect, sequence("GPRS Connect", fid::kGprsConnectSequenceTag,
                                      fid::kGprsConnectSequenceLength, kGprsConnectInOrder));

// ---- GPRS Event Report (80) ----------------------------------------------------------------

CAMEL_SEQUENCE_ARGUMENT(kGprsEventReport, "GPRS Event Report", fid::kGprsEventReportSequenceTag,
                        fid::kGprsEventReportSequenceLength,
    eventTypeGprs(0x80),
    el(0xA1, fid::kMiscCallInfoTag, 0, CAMEL_UNIT(decodeMiscCallInfo)),
    el(0xA2, fid::kEventSpecificInfoGprsTag, fid::kEventSpecificInfoGprsLength,
       table(kEventSpecificInfoGprsTable)),
    pdpId(0x83));

// ---- Furnish Charging Info GPRS (77): an OCTET STRING holding the billing data ------------------

constexpr Member kFciGprsSequence1[] = {
    freeFormatData(0x80),
    pdpId(0x81),
    appendFreeFormatData(0x82),
};
constexpr MemberTable kFciGprsSequence1Loop = members(Walk::Loop, kFciGprsSequence1);
constexpr Member kFciGprsBillingCharging[] = {
    el(0xA0, fid::kFciGprsBillChaCharSequenceTag, fid::kFciGprsBillChaCharSequenceLength,
       table(kFciGprsSequence1Loop))};
constexpr MemberTable kFciGprsBillingChargingLoop = members(Walk::Loop, kFciGprsBillingCharging);
constexpr Member kFciGprsCharacteristics[] = {
    el(0x30, fid::kCamelFciGprsBillChaCharTag, fid::kCamelFciGprsBillChaCharLength,
       table(kFciGprsBillingChargingLoop))};
constexpr MemberTable kFciGprsCharacteristicsLoop = members(Walk::Loop, kFciGprsCharacteristics);
CAMEL_ARGUMENT(kFurnishChargingInfoGprs, el(0x04, fid::kFurnishChargInfoGprsTag,
                                            fid::kFurnishChargInfoGprsLength,
                                            table(kFciGprsCharacteristicsLoop)));

// ---- GPRS Initial DP (78) --------------------------------------------------------------------

CAMEL_SEQUENCE_ARGUMENT(kGprsInitialDp, "GPRS Initial DP", fid::kGprsInitialDpSequenceTag,
                        fid::kGprsInitialDpSequenceLength,
    serviceKey(0x80),
    eventTypeGprs(0x81),
    isdnAddressString(0x82, fid::kSmsMscAddressTag),
    imsi(0x83, fid::kGprsInitialDpImsiTag),
    timeAndTimezone(0x84, fid::kTimeAndTimezone),
    gprsmsClass(0xA5),
    endUserAddress(0xA6),
    qualityOfService(0xA7),
    accessPointName(0x88),
    routingAreaIdentity(0x89),
    chargingId(0x8A),
    el(0x8B, fid::kSgsnCapabilitiesTag, fid::kSgsnCapabilitiesLength, bits(kSgsnCapabilitiesLayout)),
    locationInformationGprs(0xAC),
    pdpInitiationType(0x8D),
    extensions(0xAE),
    gsnAddress(0x8F),
    nullWindow(0x90),
    octetString(0x91, "IMEI", fid::kImeiTag, fid::kImeiLength, fid::kImeiInfo));

// ---- Request Report GPRS Event (81) --------------------------------------------------------

constexpr Member kGprsEvent[] = {
    eventTypeGprs(0x80),
    monitorMode(0x81),
};
constexpr MemberTable kGprsEventLoop = members(Walk::Loop, kGprsEvent);
constexpr Member kGprsEventItem[] = {el(0x30, fid::kGprsEventsTag, fid::kGprsEventsLength,
                                        table(kGprsEventLoop))};
constexpr MemberTable kGprsEvents = members(Walk::Repeat, kGprsEventItem);
CAMEL_SEQUENCE_ARGUMENT(kRequestReportGprsEvent, "Request Report GPRS Event",
                        fid::kRequestReportGprsEventSequenceTag, fid::kRequestReportGprsEventSequenceLength,
    el(0xA0, fid::kGprsEventTag, fid::kGprsEventLength, table(kGprsEvents)),
    pdpId(0x81));

// ---- GPRS Reset Timer (82) and Send Charging Information (83) ---------------------------------

CAMEL_SEQUENCE_ARGUMENT(kGprsResetTimer, "GPRS Reset Timer", fid::kGprsResetTimerSequenceTag,
                        fid::kGprsResetTimerSequenceLength,
    timerId(0x80),
    timerValue(0x81));
CAMEL_SEQUENCE_ARGUMENT(kGprsSendChargingInformation, "GPRS Send Charging Information",
                        fid::kGprsSendChargingInformationSequenceTag,
                        fid::kGprsSendChargingInformationSequenceLength,
    el(0x80, fid::kCamelScigprsBillingChargCharTag, fid::kCamelScigprsBillingChargCharLength,
       table(kSciGprsBillingChargingTable)));

} // namespace camel
