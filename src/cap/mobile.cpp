// Mobile identities and time (CUG index, IMSI, subscriber state, called
// party BCD number, time and time zone), the mobile members of the Initial
// DP argument extension, the announcement flags, the collected-information
// request and the timers.  Location information is in location.cpp.
#include "cap/mobile.h"
#include "cap/rows.h"
#include "cap/units.h"

namespace camel {

namespace {

// IMSI digits, low half of each octet first.  Eight octets hold fifteen
// digits and a filler half-octet shown as a field of its own; any other
// length holds two digits an octet, less a filler that ends an odd count.
template <Pass P>
int imsiDigits(DecodeState *st, ElementContext *ctx, Request<P> *rq) {
    const uint32_t octets = g_scratch<P>.lengthValue;
    if (octets != 8) {
        const uint32_t digits = octets > 0x7FFFFFFFu ? 0xFFFFFFFFu : 2 * octets;
        return digitsBeforeFiller<P>(st, ctx, rq, fx(fid::kImsiDigitsOfOtherLength), digits,
                                     endsWithFiller(st));
    }
    return bcdDigitsField<P>(st, ctx, rq, fx(fid::kImsiDigitsOfEightOctets), 15) &&
           fittedBitsField<P>(st, ctx, rq, fx(fid::kImsiDigitsFiller), 0, 4, 4);
}
CAMEL_UNIT_FIELDS(imsiDigits, fid::kImsiDigitsOfEightOctets, fid::kImsiDigitsFiller,
                  fid::kImsiDigitsOfOtherLength);

// Numbering plan (bits 4-1), type of number (bits 7-5), up to 24 TBCD
// digits (a filler ending an odd count is not one of them).
template <Pass P>
int calledPartyBcdNumber(DecodeState *st, ElementContext *ctx, Request<P> *rq) {
    return fittedBitsField<P>(st, ctx, rq, fx(fid::kNumberPlanIdentification), 0, 4, 0) &&
           fittedBitsField<P>(st, ctx, rq, fx(fid::kTypeOfNumber), 4, 3, 8) &&
           digitsBeforeFiller<P>(st, ctx, rq, fx(fid::kNumberDigits), 24, endsWithFiller(st));
}
CAMEL_UNIT_FIELDS(calledPartyBcdNumber, fid::kNumberPlanIdentification, fid::kTypeOfNumber,
                  fid::kNumberDigits);

// The date and time (0x02 0x50 shows as 2005), then the time zone, shown
// in decimal (0x8A: " - " 28 quarter hours).
template <Pass P>
int timeAndTimezone(DecodeState *st, ElementContext *ctx, Request<P> *rq) {
    constexpr FieldIndex kParts[] = {fx(fid::kTimeAndTimezoneYear), fx(fid::kTimeAndTimezoneMonth),
                                     fx(fid::kTimeAndTimezoneDay), fx(fid::kTimeAndTimezoneHour),
                                     fx(fid::kTimeAndTimezoneMinute), fx(fid::kTimeAndTimezoneSecond)};
    return dateAndTime<P>(st, ctx, rq, kParts) &&
    timeZone<P>(st, ctx, rq, fx(fid::kTimeAndTimezoneTimeZoneAlgebraicSign),
                fx(fid::kTimeAndTimezoneTimeZone), 10);
}
CAMEL_UNIT_FIELDS(timeAndTimezone, fid::kTimeAndTimezoneYear, fid::kTimeAndTimezoneMonth,
                  fid::kTimeAndTimezoneDay, fid::kTimeAndTimezoneHour, fid::kTimeAndTimezoneMinute,
                  fid::kTimeAndTimezoneSecond, fid::kTimeAndTimezoneTimeZoneAlgebraicSign,
                  fid::kTimeAndTimezoneTimeZone);

constexpr Member kCugIndex = body("CUG Index", fid::kCugIndexLength, integer(fid::kCugIndex, 2));
constexpr Member kImsi = body("IMSI", fid::kIMSILength, CAMEL_UNIT(imsiDigits));
constexpr Member kCalledPartyBcdNumber =
    body("Called Party Bcd Number", fid::kCalledPartyBcdNumberLength, CAMEL_UNIT(calledPartyBcdNumber));
constexpr Member kTimeAndTimezone = body("Timeand Timezone", fid::kTimeAndTimezoneLength,
                                         CAMEL_UNIT(timeAndTimezone));

// ---- Subscriber State: the alternative whose identifier comes first ----------------------

constexpr Member kSubscriberState[] = {
    el(0x80, "Assumed Idle", fid::kAssumedIdle, fid::kAssumedIdleLength, none()),
    el(0x81, "Camel Busy", fid::kCamelBusy, fid::kCamelBusyLength, none()),
    el(0x0A, "Net Det Not Reachable", fid::kNetDetNotReachable, fid::kNetDetNotReachableLength,
       octet(fid::kNotReachableReason)),
    el(0x82, "Not Provided From VLR", fid::kNotProvidedFromVlr, fid::kNotProvidedFromVlrLength, none()),
};
constexpr MemberTable kSubscriberStateChoice = members(Walk::FirstMatch, kSubscriberState);

// ---- Initial DP Arg Extension -----------------------------------------------------------

// [1]: the forwarding destination number (a called party number) from
// phase 3 on; in a CAP v2 dialogue phase 2's GMSC address, an ISDN address
// string under the GMSC address's fields.  Phase 2's naCarrierInformation
// [0] is a SEQUENCE (A0), which no row names.  A message without a
// dialogue portion (most Continue and End messages) has no known context
// and takes the later layout.  Starts at the identifier.
template <Pass P>
int gmscAddressOrForwardingNumber(DecodeState *st, ElementContext *ctx, Request<P> *rq) {
    if (g_scratch<P>.phase2Context == 0)
        return octetField<P, fid::kCalledPartyNumberTag>(st, ctx, rq) &&
        decodeCalledPartyNumber<P>(st, ctx, rq);
    setElementName<P>(st, "ISDN Address String");
    return octetField<P, fid::kGsmcAddressTag>(st, ctx, rq) && decodeIsdnAddressString<P>(st, ctx, rq);
}
CAMEL_UNIT_FIELDS(gmscAddressOrForwardingNumber, fid::kCalledPartyNumberTag,
                  decodeCalledPartyNumberFields, fid::kGsmcAddressTag,
                  decodeIsdnAddressStringFields);

constexpr Member kInitialDpArgExtension[] = {
    el(0x80, "ISDN Address String", fid::kGsmcAddressTag, 0, CAMEL_UNIT(decodeIsdnAddressString)),
    el(0x81, "Called Party Number", 0, 0, CAMEL_UNIT(gmscAddressOrForwardingNumber)),
    octetString(0x82, "MS_Classmark2", fid::kMsClassmark2Tag, fid::kMsClassmark2Length,
                fid::kMsClassmark2Info),
    octetString(0x83, "IMEI", fid::kImeiTag, fid::kImeiLength, fid::kImeiInfo),
    octetString(0x84, "Supported Camel Phases", fid::kSupportedCamelPhasesTag,
                fid::kSupportedCamelPhasesLength, fid::kSupportedCamelPhasesInfo),
    octetString(0x85, "Offered Camel4 Functionalities", fid::kOfferedCamel4FunctionalitiesTag,
                fid::kOfferedCamel4FunctionalitiesLength, fid::kOfferedCamel4FunctionalitiesInfo),
    el(0xA6, fid::kBearerCapabilityTag, 0, CAMEL_UNIT(decodeBearerCapability)),
    octetString(0xA7, "Ext_BasicServiceCode", fid::kInitialDpArgExtensionExtBasicServiceCodeTag,
                fid::kInitialDpArgExtensionExtBasicServiceCodeLength, fid::kExtBasicServiceCodeInfo),
    octetString(0xA8, "High Layer Compatibility", fid::kInitialDpArgExtensionHighLayerCompatibilityTag,
                fid::kInitialDpArgExtensionHighLayerCompatibilityLength, fid::kHighLayerCompatibilityInfo),
    octetString(0x89, "Low Layer Compatibility", fid::kLowLayerCompatibilityTag,
                fid::kLowLayerCompatibilityLength, fid::kLowLayerCompatibilityInfo),
    octetString(0x8A, "Low Layer Compatibility", fid::kLowLayerCompatibilityTag,
                fid::kLowLayerCompatibilityLength, fid::kLowLayerCompatibilityInfo),
};

// ---- Announcement flags and timers -----------------------------------------------------------

constexpr Member kDisconnectFromIpForbidden =
    body("Disconnect From IP Forbidden", fid::kDisconnectFromIpForbiddenLength,
         octet(fid::kDisconnectForbiddenValue));
constexpr Member kRequestAnnounceComplete = body("Request Announce Complete",
                                                 fid::kRequestAnnounceCompleteLength,
                                                 octet(fid::kRequestAnnounceValue));
constexpr Member kRequestAnnouncementStartedNotification =
    body("requestAnnouncementStartedNotification", fid::kAudibleIndicatorToneLength,
         octet(fid::kBooleanValue));
constexpr Member kTimerId = body("Timer Id", fid::kTimerIdLength, octet(fid::kTimerIdValue));
constexpr Member kTimerValue = body("Timer Value", fid::kTimerValueLength,
                                    integer(fid::kTimerValueInfoSecond, 4));

// ---- Collect Info: a choice whose only alternative is the collected digits ------------------

constexpr Member kCollectedDigits[] = {
    el(0x80, fid::kCollectedDigitsMinimumNumberOfDigitsTag, fid::kCollectedDigitsMinimumNumberOfDigitsLength,
       octet(fid::kCollectedDigitsMinimumNumberOfDigits)),
    el(0x81, fid::kCollectedDigitsMaximumNumberOfDigitsTag, fid::kCollectedDigitsMaximumNumberOfDigitsLength,
       octet(fid::kCollectedDigitsMaximumNumberOfDigits)),
    el(0x82, fid::kCollectedDigitsEndOfReplyDigitTag, fid::kCollectedDigitsEndOfReplyDigitLength,
       integer(fid::kEndOfReplyDigitValue, 2)),
    el(0x83, fid::kCollectedDigitsCancelDigitTag, fid::kCollectedDigitsCancelDigitLength,
       integer(fid::kCancelDigitValue, 2)),
    el(0x84, fid::kCollectedDigitsStartDigitTag, fid::kCollectedDigitsStartDigitLength,
       integer(fid::kStartDigitValue, 2)),
    el(0x85, fid::kFirstDigitTimeOutTag, fid::kFirstDigitTimeOutLength, octet(fid::kFirstDigitTimeOutValue)),
    el(0x86, fid::kInterDigitTimeOutTag, fid::kInterDigitTimeOutLength, octet(fid::kInterDigitTimeOutValue)),
    el(0x87, fid::kErrorTreatmentTag, fid::kErrorTreatmentLength, octet(fid::kErrorTreatmentValue)),
    el(0x88, fid::kInterruptableAnnIndTag, fid::kInterruptableAnnIndLength,
       octet(fid::kInterruptableAnnIndValue)),
    el(0x89, fid::kVoiceInformationTag, fid::kVoiceInformationLength, octet(fid::kVoiceInformationValue)),
    el(0x8A, fid::kVoiceBackTag, fid::kVoiceBackLength, octet(fid::kVoiceBackValue)),
};
constexpr MemberTable kCollectedDigitsMembers = members(Walk::InOrder, kCollectedDigits);
constexpr Member kCollectedInfo[] = {
    alt(0xA0, "Collected Digits", fid::kCollectedDigitsLength, table(kCollectedDigitsMembers))};
constexpr MemberTable kCollectedInfoChoice = members(Walk::Choice, kCollectedInfo, fid::kCollectedInfoChoice);
constexpr Member kCollectInfo = body("Collect Info", fid::kCollectInfoLength, table(kCollectedInfoChoice));

} // namespace

CAMEL_BODY_UNIT(decodeCugIndex, kCugIndex);
CAMEL_BODY_UNIT(decodeImsi, kImsi);
CAMEL_BODY_UNIT(decodeCalledPartyBcdNumber, kCalledPartyBcdNumber);
CAMEL_BODY_UNIT(decodeTimeAndTimezone, kTimeAndTimezone);
CAMEL_BODY_UNIT(decodeDisconnectFromIpForbidden, kDisconnectFromIpForbidden);
CAMEL_BODY_UNIT(decodeRequestAnnounceComplete, kRequestAnnounceComplete);
CAMEL_BODY_UNIT(decodeRequestAnnouncementStartedNotification,
                kRequestAnnouncementStartedNotification);
CAMEL_BODY_UNIT(decodeTimerId, kTimerId);
CAMEL_BODY_UNIT(decodeTimerValue, kTimerValue);
CAMEL_BODY_UNIT(decodeCollectInfo, kCollectInfo);

// Units called right after their element's length field.
CAMEL_TABLE_UNIT(decodeSubscriberState, kSubscriberStateChoice);

constexpr MemberTable kInitialDpArgExtensionTable = members(Walk::Loop, kInitialDpArgExtension);

} // namespace camel
