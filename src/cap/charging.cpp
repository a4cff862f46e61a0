// Charging and call gap types: Apply Charging's time duration charging with
// its audible indicator and bursts, the charging report's time information,
// the charging address, Furnish Charging Information's append indicator,
// the advice-of-charge parameters of Send Charging Information, and the
// call gap criteria, indicators and treatment.
#include "cap/charging.h"

#include "cap/rows.h"
#include "cap/units.h"

namespace camel {

namespace {

// ---- Bursts and the audible indicator ------------------------------------------------

// Every member of a burst is a small integer counted in its own unit (a
// burst interval of 128 to 1200 takes two octets).
constexpr Member kBurst[] = {
    el(0x80, fid::kNumberOfBurstsTag, fid::kNumberOfBurstsLength, integer(fid::kNumberOfBursts, 2)),
    el(0x81, "Burst Interval", fid::kBurstIntervalTag, fid::kBurstIntervalLength,
       integer(fid::kBurstIntervalIn100MsecUnits, 2)),
    el(0x82, fid::kNumberOfTonesInBurstTag, fid::kNumberOfTonesInBurstLength,
       integer(fid::kNumberOfTonesInBurst, 2)),
    el(0x83, fid::kBurstToneDurationTag, fid::kBurstToneDurationLength,
       integer(fid::kToneDurationIn100MsecUnits, 2)),
    el(0x84, fid::kToneIntervalTag, fid::kToneIntervalLength, integer(fid::kToneIntervalIn100MsecUnits, 2)),
};

constexpr Member kBurstList[] = {
    el(0x80, "Warning Period", fid::kWarningPeriodTag, fid::kWarningPeriodLength,
       integer(fid::kWarningPeriodInSeconds, 2)),
    burst(0xA1),
};
constexpr MemberTable kBurstListMembers = members(Walk::Loop, kBurstList);

// The audible indicator is an untagged CHOICE of a BOOLEAN (universal tag
// 01) and the burst list; the choice field names the identifier.
constexpr Member kAudibleIndicator[] = {
    alt(0x01, "tone", fid::kAudibleIndicatorToneLength, octet(fid::kBooleanValue)),
    alt(0xA1, "Burst List", fid::kBurstListLength, table(kBurstListMembers)),
};
constexpr MemberTable kAudibleIndicatorChoice = members(Walk::Choice, kAudibleIndicator,
                                                        fid::kAudibleIndicatorType);

// ---- Time duration charging -------------------------------------------------------------

// The tariff switch interval and the extensions stand under tag overrides;
// their identifiers are compared by class and number (either form), so
// that an element that is not there is not read in place of another.
constexpr Member kTimeDurationCharging[] = {
    el(0x80, fid::kMaxCallPeriodDurationTag, fid::kMaxCallPeriodDurationLength,
       integer(fid::kMaxCallPeriodDuration100Milliseconds, 3)),
    el(0x81, fid::kReleaseIfDurationExceededTag, fid::kReleaseIfDurationExceededLength,
       octet(fid::kReleaseIfDurationExceededValue)),
    tariffSwitchInterval(anyForm(0x82)),
    el(0xA3, "Audible Indicator", fid::kAudibleIndicatorTag, fid::kAudibleIndicatorLength,
       table(kAudibleIndicatorChoice)),
    el(anyForm(0x84), "Extensions", fid::kExtensionsTag, 0, CAMEL_UNIT(decodeExtensions)),
};
constexpr MemberTable kTimeDurationChargingMembers = members(Walk::Loop, kTimeDurationCharging);

constexpr Member kAChBillingChargingCharacteristics[] = {
    el(0xA0, fid::kTimeDurationChargingTag, fid::kTimeDurationChargingLength,
       table(kTimeDurationChargingMembers)),
};

// ---- Charging report: time information ---------------------------------------------------

constexpr Member kTimeIfTariffSwitch[] = {
    el(0x80, fid::kTimeSinceTariffSwitchTag, fid::kTimeSinceTariffSwitchLength,
       integer(fid::kTimeSinceTariffSwitchValue100Millisecond, 3)),
    tariffSwitchInterval(0x81),
};
constexpr MemberTable kTimeIfTariffSwitchMembers = members(Walk::Loop, kTimeIfTariffSwitch);

constexpr Member kTimeInformation[] = {
    alt(0x80, "Time IF No Tariff Switch", fid::kTimeIfNoTariffSwitchLength,
        integer(fid::kTimeIfNoTariffSwitch100Millisecond, 3)),
    alt(0xA1, "Time IF Tariff Switch", fid::kTimeIfTariffSwitchLength, table(kTimeIfTariffSwitchMembers)),
};

// ---- Charging address ---------------------------------------------------------------------

// The two alternatives of the charging address, chosen by the tag number.
constexpr Member kChargingAddressLeg =
    el(0xA2, "AChChargingAddress", fid::kAChChargingAddressTagLegId, 0, CAMEL_UNIT(decodeLegId));
constexpr Member kChargingAddressSrf =
    el(0x9F32, "AChChargingAddress", fid::kAChChargingAddressTagSrfConnection, 0,
       CAMEL_UNIT(decodeCallSegmentId));

// ---- Send Charging Information: advice of charge ---------------------------------------------

// CAI GSM 02.24: E1 to E7, each an integer of at most two octets.
consteval Member eParameter(uint32_t n, uint32_t tagId, uint32_t lengthId, uint32_t valueId) {
    constexpr const char *kNames[] = {"E1", "E2", "E3", "E4", "E5", "E6", "E7"};
    return el(0x80 + n - 1, kNames[n - 1], tagId, lengthId, integer(valueId, 2));
}
constexpr Member kCaiGsm0224[] = {
    eParameter(1, fid::kE1Tag, fid::kE1Length, fid::kE1),
    eParameter(2, fid::kE2Tag, fid::kE2Length, fid::kE2),
    eParameter(3, fid::kE3Tag, fid::kE3Length, fid::kE3),
    eParameter(4, fid::kE4Tag, fid::kE4Length, fid::kE4),
    eParameter(5, fid::kE5Tag, fid::kE5Length, fid::kE5),
    eParameter(6, fid::kE6Tag, fid::kE6Length, fid::kE6),
    eParameter(7, fid::kE7Tag, fid::kE7Length, fid::kE7)};
constexpr MemberTable kCaiGsm0224Members = members(Walk::Loop, kCaiGsm0224);
consteval Member caiGsm0224() {
    return el(0xA0, fid::kCaiGsm0224Tag, fid::kCaiGsm0224Length, table(kCaiGsm0224Members));
}

constexpr Member kAocSubsequent[] = {
    caiGsm0224(),
    tariffSwitchInterval(0x81),
};
constexpr MemberTable kAocSubsequentMembers = members(Walk::Loop, kAocSubsequent);

constexpr Member kAocBeforeAnswer[] = {
    caiGsm0224(),
    el(0xA1, fid::kAocSubsequentTag, fid::kAocSubsequentLength, table(kAocSubsequentMembers)),
};
constexpr Member kSciBillingCharging[] = {
    alt(0xA0, "AOC Before Answer", fid::kAocGprsLength, table(kAocBeforeAnswerMembers)),
    alt(0xA1, "AOC After Answer", fid::kAocSubsequentLength, table(kAocSubsequentMembers)),
    alt(0xA2, "AOC Extension", 0, CAMEL_UNIT(decodeSendingSideId)),
};

// ---- Call gap --------------------------------------------------------------------------------

constexpr Member kGapOnService[] = {serviceKey(0x80)};
constexpr MemberTable kGapOnServiceMembers = members(Walk::Loop, kGapOnService);
constexpr Member kCalledAddressAndService[] = {
    el(0x80, fid::kCalledAddressValueTag, fid::kCalledAddressValueLength, CAMEL_UNIT(decodeGenericNumber)),
    serviceKey(0x81),
};
constexpr MemberTable kCalledAddressAndServiceMembers =
    members(Walk::Loop, kCalledAddressAndService);
constexpr Member kCallingAddressAndService[] = {
    el(0x80, fid::kCallingAddressTag, fid::kCallingAddressLength, CAMEL_UNIT(decodeGenericNumber)),
    serviceKey(0x81),
};
constexpr MemberTable kCallingAddressAndServiceMembers =
    members(Walk::Loop, kCallingAddressAndService);

// The four basic criteria, alternatives of both the gap criteria and the
// basic gap criteria of a compound criterion.
consteval Member basicCriterion(uint32_t i) {
    switch (i) {
    case 0:
        return alt(0x80, "Called Address Value", fid::kCalledAddressValueLength,
                   CAMEL_UNIT(decodeGenericNumber));
    case 1:
        return alt(0xA2, "Gap On Service", fid::kGapOnServiceLength, table(kGapOnServiceMembers));
    case 2:
        return alt(0xBD, "Called Address And Service", fid::kCalledAddressAndServiceLength,
                   table(kCalledAddressAndServiceMembers));
    default:
        return alt(0xBE, "Calling Address And Service", fid::kCallingAddressAndServiceLength,
                   table(kCallingAddressAndServiceMembers));
    }
}
constexpr Member kBasicGapCriteria[] = {basicCriterion(0), basicCriterion(1), basicCriterion(2),
                                        basicCriterion(3)};
constexpr MemberTable kBasicGapCriteriaChoice = members(Walk::Choice, kBasicGapCriteria,
                                                        fid::kBasicGapCriteriaChoice);

constexpr Member kCompoundGapCriteria[] = {
    el(0xA0, fid::kBasicGapCriteriaTag, fid::kBasicGapCriteriaLength, table(kBasicGapCriteriaChoice)),
    el(0x81, "SCF Id", fid::kScfIdTag, 0, CAMEL_UNIT(decodeScfId)),
};
constexpr MemberTable kCompoundGapCriteriaMembers = members(Walk::Loop, kCompoundGapCriteria);

constexpr Member kGapCriteria[] = {
    basicCriterion(0),
    basicCriterion(1),
    basicCriterion(2),
    basicCriterion(3),
    alt(0x30, "Compound Gap Criteria", fid::kCompoundGapCriteriaLength, table(kCompoundGapCriteriaMembers)),
};

// Duration and interval are shown as hexadecimal values of their octets,
// three at most: the duration goes up to 86400 s, the interval to 60000 ms.
constexpr Member kGapIndicators[] = {
    el(0x80, fid::kGapIndicatorsDurationTag, fid::kGapIndicatorsDurationLength,
       halfOctets(fid::kGapIndicatorsDurationValue, 3)),
    el(0x81, fid::kGapIntervalTag, fid::kGapIntervalLength, halfOctets(fid::kGapIntervalData, 3)),
};

constexpr Member kGapTreatment[] = {
    alt(0xA0, "Information To Send", fid::kInformationToSendLength, table(kInformationToSendTable)),
    alt(0x81, "Release Cause", 0, CAMEL_UNIT(decodeCause)),
};

} // namespace

constexpr MemberTable kBurstTable = members(Walk::Loop, kBurst);
constexpr MemberTable kAChBillingChargingCharacteristicsTable =
    members(Walk::Loop, kAChBillingChargingCharacteristics);
constexpr MemberTable kTimeInformationTable = members(Walk::Choice, kTimeInformation,
                                                      fid::kTimeInformationChoice);
constexpr MemberTable kAocBeforeAnswerMembers = members(Walk::Loop, kAocBeforeAnswer);
constexpr MemberTable kSciBillingChargingTable =
    members(Walk::Choice, kSciBillingCharging, fid::kSciBillingChargingChoice);
constexpr MemberTable kGapCriteriaTable = members(Walk::Choice, kGapCriteria, fid::kGapCriteriaChoice);
constexpr MemberTable kGapIndicatorsTable = members(Walk::Loop, kGapIndicators);
constexpr MemberTable kGapTreatmentTable = members(Walk::Choice, kGapTreatment, fid::kGapTreatmentChoice);

// The charging address: the tag number of the next identifier (shown, not
// consumed) chooses the alternative: [2] is the leg, anything else the SRF
// connection, whose identifier takes two octets.
template <Pass P>
int decodeAChChargingAddress(DecodeState *st, ElementContext *ctx, Request<P> *rq) {
    if (!fittedBitsField<P>(st, ctx, rq, fx(fid::kAChChargingAddressType), 0, 5, 0))
        return 0;
    if (ctx->present == 0)
        return 1;
    if (st->field.value == 2)
        return decodeMember<P>(st, ctx, rq, kChargingAddressLeg, 8);
    return decodeMember<P>(st, ctx, rq, kChargingAddressSrf, 16);
}
CAMEL_INSTANTIATE_UNIT(decodeAChChargingAddress, DecodeState *, ElementContext *);
CAMEL_UNIT_FIELDS(decodeAChChargingAddress, fid::kAChChargingAddressType, kChargingAddressLeg,
                  kChargingAddressSrf);

// Append Free Format Data: bits 1-2 of its one octet.
template <Pass P>
int decodeAppendFreeFormatData(DecodeState *st, ElementContext *ctx, Request<P> *rq) {
    return fittedBitsField<P>(st, ctx, rq, fx(fid::kAppendFreeFormatData), 0, 2, 8);
}
CAMEL_INSTANTIATE_UNIT(decodeAppendFreeFormatData, DecodeState *, ElementContext *);
CAMEL_UNIT_FIELDS(decodeAppendFreeFormatData, fid::kAppendFreeFormatData);

} // namespace camel
