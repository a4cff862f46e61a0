// The SMS operations' arguments as member tables (see cap/arguments.cpp for
// the call-control ones), and the TP fields of the short message that SMS
// Initial DP carries: octets of bit fields whose layout some of their own
// bits choose.

#include "cap/bit_fields.h"
#include "cap/gprs.h"
#include "cap/mobile.h"
#include "cap/ms_capability.h"
#include "cap/rows.h"
#include "cap/units.h"
#include "engine/opaque.h"

namespace camel {

namespace {

// ---- TP Short Message Submission Info: the first octet of the TPDU -------------------------

// Reply path bit 8, user data header indicator bit 7, status report
// request bit 6, validity period format bits 5-4, reject duplicates bit 3,
// message type indicator bits 2-1 (the SMS-SUBMIT first octet).
constexpr BitField kSubmissionInfo[] = {
    {fx(fid::kTpReplyPath), 7, 1}, {fx(fid::kTpUserDataHeaderIndicator), 6, 1},
    {fx(fid::kTpStatusReportRequest), 5, 1},
    {fx(fid::kTpValidityPeriodFormat), 3, 2}, {fx(fid::kTpRejectDuplicates), 2, 1},
    {fx(fid::kTpMessageTypeIndicator), 0, 2},
};

template <Pass P>
int submissionInfo(DecodeState *st, ElementContext *ctx, Request<P> *rq) {
    return octetFields<P>(st, ctx, rq, kSubmissionInfo);
}
CAMEL_UNIT_FIELDS(submissionInfo, fid::kTpReplyPath, fid::kTpUserDataHeaderIndicator,
                  fid::kTpStatusReportRequest, fid::kTpValidityPeriodFormat,
                  fid::kTpRejectDuplicates, fid::kTpMessageTypeIndicator);

// ---- TP Protocol Identifier: bits 8-7 choose the meaning of bits 6-1 ------------------------

constexpr BitField kPidUse[] = {{fx(fid::kBit7_8), 6, 2}};
constexpr BitField kTelematic[] = {{fx(fid::kTelematicTypesOfTelematicDevices), 0, 5},
                                   {fx(fid::kIndicateTelematicInterworking), 5, 1}};
constexpr BitField kShortMessageType[] = {{fx(fid::kShortMessageTypeTypesOfTelematicDevices), 0, 6}};
constexpr BitField kPidOther[] = {{fx(fid::kBits0_5Value), 0, 6}};

template <Pass P>
int protocolIdentifier(DecodeState *st, ElementContext *ctx, Request<P> *rq) {
    uint32_t use = 0;
    if (!bitFields<P>(st, ctx, rq, kPidUse, false, &use))
        return 0;
    if (ctx->present == 0)
        return 1;
    switch (use) {
    case 0:
        return octetFields<P>(st, ctx, rq, kTelematic);
    case 1:
        return octetFields<P>(st, ctx, rq, kShortMessageType);
    default:
        return octetFields<P>(st, ctx, rq, kPidOther);
    }
}
CAMEL_UNIT_FIELDS(protocolIdentifier, fid::kBit7_8, fid::kTelematicTypesOfTelematicDevices,
                  fid::kIndicateTelematicInterworking,
                  fid::kShortMessageTypeTypesOfTelematicDevices, fid::kBits0_5Value);

// ---- TP Data Coding Scheme: the coding group (bits 8-5) chooses the rest ----------------------

constexpr BitField kCodingGroup[] = {{fx(fid::kCodingGroup), 4, 4}};
// General data coding (groups 0-3) and automatic deletion (4-7): compressed
// bit 6, class meaning bit 5, alphabet bits 4-3, message class bits 2-1.
constexpr BitField kGeneralCoding[] = {
    {fx(fid::kGeneralCodingCompressIndicator), 5, 1}, {fx(fid::kBit1_2Indicator), 4, 1},
    {fx(fid::kGeneralCodingAlphabet), 2, 2}, {fx(fid::kGeneralCodingMessageClass), 0, 2}};
constexpr BitField kAutomaticDeletion[] = {
    {fx(fid::kAutomaticDeletionCompressIndicator), 5, 1}, {fx(fid::kBit1_2Indicator), 4, 1},
    {fx(fid::kAutomaticDeletionAlphabet), 2, 2}, {fx(fid::kGeneralCodingMessageClass), 0, 2}};
// Message waiting (groups 12-14): indication sense bit 4, type bits 2-1.
constexpr BitField kMessageWaiting[] = {{fx(fid::kIndicationSense), 3, 1}, {fx(fid::kIndicationType), 0, 2}};
// Data coding and message class (group 15): coding bit 3, class bits 2-1.
constexpr BitField kDataCodingClass[] = {{fx(fid::kMessageCoding), 2, 1},
                                         {fx(fid::kDataCodingClassMessageClass), 0, 2}};

// The reserved groups (8-11) carry nothing more: their coding group
// consumes the octet.
template <Pass P>
int dataCodingScheme(DecodeState *st, ElementContext *ctx, Request<P> *rq) {
    const uint32_t next = ctx->present != 0 && room(st, 8) ? peekOctet(st) >> 4 : 0;
    if (next >= 8 && next <= 11)
        return octetFields<P>(st, ctx, rq, kCodingGroup);
    uint32_t group = 0;
    if (!bitFields<P>(st, ctx, rq, kCodingGroup, false, &group))
        return 0;
    if (ctx->present == 0)
        return 1;
    if (group < 4)
        return octetFields<P>(st, ctx, rq, kGeneralCoding);
    if (group < 8)
        return octetFields<P>(st, ctx, rq, kAutomaticDeletion);
    if (group < 15)
        return octetFields<P>(st, ctx, rq, kMessageWaiting);
    return octetFields<P>(st, ctx, rq, kDataCodingClass);
}
CAMEL_UNIT_FIELDS(dataCodingScheme, fid::kCodingGroup, fid::kAutomaticDeletionCompressIndicator,
                  fid::kAutomaticDeletionAlphabet, fid::kIndicationSense, fid::kIndicationType,
                  fid::kGeneralCodingCompressIndicator, fid::kBit1_2Indicator,
                  fid::kGeneralCodingAlphabet, fid::kGeneralCodingMessageClass, fid::kMessageCoding,
                  fid::kDataCodingClassMessageClass);

// ---- TP Validity Period: its form follows from its length ---------------------------------

// Year to second as swapped BCD digits (0x21 shows as 12), then the time
// zone, shown in hexadecimal as its two digits.
template <Pass P>
int absoluteValidity(DecodeState *st, ElementContext *ctx, Request<P> *rq) {
    constexpr FieldIndex kParts[] = {fx(fid::kAbsoluteValidityYear), fx(fid::kAbsoluteValidityMonth),
                                     fx(fid::kAbsoluteValidityDay), fx(fid::kAbsoluteValidityHour),
                                     fx(fid::kAbsoluteValidityMinute), fx(fid::kAbsoluteValiditySecond)};
    for (FieldIndex f : kParts)
        if (!fixedBcd<P>(st, ctx, rq, f, 2))
            return 0;
    return timeZone<P>(st, ctx, rq, fx(fid::kAbsoluteValidityTimeZoneAlgebraicSign),
                       fx(fid::kAbsoluteValidityTimeZone), 16);
}

// The length octet is shown twice: in place, then as the length.  One octet
// is a relative period, seven an absolute one (an enhanced period, also
// seven octets, is shown as absolute); a period of any other length is
// shown as its octets.
template <Pass P>
int validityPeriod(DecodeState *st, ElementContext *ctx, Request<P> *rq) {
    if (!fittedBitsField<P>(st, ctx, rq, fx(fid::kValidityPeriodTpValidityPeriod), 0, 8, 0) ||
        !lengthField<P>(st, ctx, rq, fx(fid::kValidityPeriodLength)))
        return 0;
    const uint32_t length = g_scratch<P>.lengthValue;
    if (ctx->present == 0)
        return 1;
    if (length != 1 && length != 7)
        return valueOctets<P>(st, rq);
    if (!elementStart<P>(st, length == 1 ? "Relative FORMAT validity period"
                                      : "Absolute Validity Period"))
        return 0;
    if (!(length == 1 ? octetField<P>(st, ctx, rq,
                                      fx(fid::kValidityPeriodValue)) : absoluteValidity<P>(st, ctx, rq)))
        return 0;
    return elementEnd<P>(st, rq);
}
CAMEL_UNIT_FIELDS(validityPeriod, fid::kValidityPeriodTpValidityPeriod, fid::kValidityPeriodLength,
                  valueOctetsFields, fid::kValidityPeriodValue, fid::kAbsoluteValidityYear,
                  fid::kAbsoluteValidityMonth, fid::kAbsoluteValidityDay,
                  fid::kAbsoluteValidityHour, fid::kAbsoluteValidityMinute,
                  fid::kAbsoluteValiditySecond, fid::kAbsoluteValidityTimeZoneAlgebraicSign,
                  fid::kAbsoluteValidityTimeZone);

// ---- RP causes: the cause value is bits 7-1, bit 8 the extension bit --------------------------

template <Pass P>
int rpCause(DecodeState *st, ElementContext *ctx, Request<P> *rq) {
    return fittedBitsField<P>(st, ctx, rq, fx(fid::kRpCauseValue), 0, 7, 8);
}
CAMEL_UNIT_FIELDS(rpCause, fid::kRpCauseValue);
template <Pass P>
int mtSmsCause(DecodeState *st, ElementContext *ctx, Request<P> *rq) {
    return fittedBitsField<P>(st, ctx, rq, fx(fid::kMtSmsCauseValue), 0, 7, 8);
}
CAMEL_UNIT_FIELDS(mtSmsCause, fid::kMtSmsCauseValue);

// ---- Rows shared by the SMS arguments -------------------------------------------------------

consteval Member eventTypeSms(uint32_t tag) {
    return el(tag, "Event Type SMS", fid::kEventTypeTag, fid::kEventTypeLength,
              octet(fid::kEventTypeSmsEventTypeValue));
}
consteval Member destinationSubscriberNumber() {
    return calledPartyBcdNumber(0x81, fid::kDestinationSubscriberNumber);
}
consteval Member smsMscAddress(uint32_t tag) { return isdnAddressString(tag, fid::kSmsMscAddressTag); }

} // namespace

// ---- SMS Connect (62) -------------------------------------------------------------------------

CAMEL_SEQUENCE_ARGUMENT(kConnectSms, "SMS Connect", fid::kSmsConnectSequenceTag,
                        fid::kSmsConnectSequenceLength,
    isdnAddressString(0x80, fid::kSmsConnectIsdnAddressStringTag),
    destinationSubscriberNumber(),
    smsMscAddress(0x82),
    extensions(0xAA));

// ---- Event Report SMS (64) ----------------------------------------------------------------------

// The failure alternatives carry a cause: a mobile-originated one, or a
// mobile-terminated one that is an RP cause.
constexpr Member kOSmsFailure[] = {el(0x80, fid::kFailureCauseTag, fid::kFailureCauseLength,
                                      octet(fid::kFailureCauseValue))};
constexpr MemberTable kOSmsFailureMembers = members(Walk::InOrder, kOSmsFailure);
constexpr Member kTSmsFailure[] = {el(0x80, fid::kMtSmsCauseTag, fid::kMtSmsCauseLength,
                                      CAMEL_UNIT(mtSmsCause))};
constexpr MemberTable kTSmsFailureMembers = members(Walk::InOrder, kTSmsFailure);
constexpr Member kEventSpecificInfoSms[] = {
    alt(0xA0, "O. SMS Failure Specific Info", fid::kEventSpecificInfoSmsLength, table(kOSmsFailureMembers)),
    alt(0xA1, "O. SMS Submitted Specific Info", fid::kEventSpecificInfoSmsLength, none()),
    alt(0xA2, "T. SMS Failure Specific Info", fid::kEventSpecificInfoSmsLength, table(kTSmsFailureMembers)),
    alt(0xA3, "T. SMS Delivery Specific Info", fid::kEventSpecificInfoSmsLength, none()),
};
constexpr MemberTable kEventSpecificInfoSmsChoice =
    members(Walk::Choice, kEventSpecificInfoSms, fid::kEventSpecificInfoSmsChoice);

CAMEL_SEQUENCE_ARGUMENT(kEventReportSms, "Event Report SMS", fid::kEventReportSmsSequenceTag,
                        fid::kEventReportSmsSequenceLength,
    eventTypeSms(0x80),
    el(0xA1, fid::kEventSpecificInfoSmsTag, fid::kEventSpecificInfoSmsLength,
       table(kEventSpecificInfoSmsChoice)),
    miscCallInfo(0xA2),
    extensions(0xAA));

// ---- SMS Furnish Charging Information (61): an OCTET STRING holding the billing data ----------

constexpr Member kFciSmsBillingCharging[] = {freeFormatData(0x80), appendFreeFormatData(0x81)};
constexpr MemberTable kFciSmsBillingChargingLoop = members(Walk::Loop, kFciSmsBillingCharging);
constexpr Member kFciSmsBillingChargingCharacteristics[] = {
    el(0xA0, fid::kCamelFciSmsBillChaCharTag, fid::kCamelFciSmsBillChaCharLength,
       table(kFciSmsBillingChargingLoop))};
constexpr MemberTable kFciSmsBillingChargingCharacteristicsLoop =
    members(Walk::Loop, kFciSmsBillingChargingCharacteristics);
CAMEL_ARGUMENT(kFurnishChargingInformationSms,
    el(0x04, fid::kSmsFurnishChargingInformationTag, fid::kSmsFurnishChargingInformationLength,
       table(kFciSmsBillingChargingCharacteristicsLoop)));

// ---- SMS Initial DP (60) --------------------------------------------------------------------------

CAMEL_SEQUENCE_ARGUMENT(kInitialDpSms, "SMS Initial DP", fid::kSmsInitialDpSequenceTag,
                        fid::kSmsInitialDpSequenceLength,
    serviceKey(0x80),
    destinationSubscriberNumber(),
    isdnAddressString(0x82, fid::kSmsInitialDpCallingPartyNumberTag),
    eventTypeSms(0x83),
    imsi(0x84, fid::kGprsInitialDpImsiTag),
    locationInformation(0xA5, fid::kSmsInitialDpLocationInformationTag),
    locationInformationGprs(0xA6),
    isdnAddressString(0x87, fid::kSmsInitialDpSmscAddressTag),
    timeAndTimezone(0x88, fid::kTimeAndTimezone),
    el(0x89, "TP Short Messagesubscriber Info", fid::kTpShortMessageSubscriberInfo,
       fid::kTpShortMessageSubscriberInfoLength, CAMEL_UNIT(submissionInfo)),
    el(0x8A, "TP Protocol Identifier", fid::kTpProtocolIdentifier, fid::kTpProtocolIdentifierLength,
       CAMEL_UNIT(protocolIdentifier)),
    el(0x8B, "TP Data Coding Scheme ", fid::kTpDataCodingScheme, fid::kTpDataCodingSchemeLength,
       CAMEL_UNIT(dataCodingScheme)),
    el(0x8C, "TP Validity Period", fid::kTpValidityPeriod, 0, CAMEL_UNIT(validityPeriod)),
    extensions(0xAD),
    callReferenceNumber(0x8E, fid::kSmsInitialDpCallReferenceNumberTag),
    isdnAddressString(0x8F, fid::kSmsInitialDpMscAddressTag),
    isdnAddressString(0x90, fid::kSmsInitialDpSgsnNumberTag),
    octetString(0x91, "MS_Classmark2", fid::kMsClassmark2Tag, fid::kMsClassmark2Length,
                fid::kMsClassmark2Info),
    gprsmsClass(0xB2),
    octetString(0x93, "IMEI", fid::kImeiTag, fid::kImeiLength, fid::kImeiInfo),
    isdnAddressString(0x94, fid::kSmsInitialDpCalledPartyNumberTag));

// ---- SMS Release (66): an OCTET STRING holding the RP cause -----------------------------------

CAMEL_ARGUMENT(kReleaseSms, el(0x04, fid::kRpCauseTag, fid::kRpCauseLength, CAMEL_UNIT(rpCause)));

// ---- SMS Request Report Event (63) ------------------------------------------------------------------

constexpr Member kSmsEvent[] = {eventTypeSms(0x80), monitorMode(0x81)};
constexpr MemberTable kSmsEventMembers = members(Walk::InOrder, kSmsEvent);
constexpr Member kSmsEventItem[] = {el(0x30, fid::kSmsEventTag, fid::kSmsEventLength,
                                       table(kSmsEventMembers))};
constexpr MemberTable kSmsEvents = members(Walk::Repeat, kSmsEventItem);
CAMEL_SEQUENCE_ARGUMENT(kRequestReportSmsEvent, "SMS Request Report Event",
                        fid::kSmsRequestReportEventSequenceTag, fid::kSmsRequestReportEventSequenceLength,
    el(0xA0, fid::kSmsEventsTag, fid::kSmsEventsLength, table(kSmsEvents)),
    extensions(0xAA));

// ---- SMS Reset Timer (67) -----------------------------------------------------------------------------

CAMEL_SEQUENCE_ARGUMENT(kResetTimerSms, "SMS Reset Timer", fid::kSmsResetTimerSequenceTag,
                        fid::kSmsResetTimerSequenceLength,
    timerId(0x80),
    timerValue(0x81),
    extensions(0xA2));

} // namespace camel
