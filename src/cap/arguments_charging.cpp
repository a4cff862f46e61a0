// The arguments of the charging, call gap and announcement operations as
// member tables (see cap/arguments.cpp for the call-control ones).
#include "cap/charging.h"
#include "cap/rows.h"
#include "cap/units.h"

namespace camel {

namespace {

consteval Member informationToSend(uint32_t tag) {
    return el(tag, fid::kInformationToSendTag, fid::kInformationToSendLength, table(kInformationToSendTable));
}
consteval Member disconnectFromIpForbidden() {
    return el(0x81, fid::kDisconnectFromIpForbiddenTag, 0,
              CAMEL_UNIT(decodeDisconnectFromIpForbidden));
}
consteval Member requestAnnouncementStartedNotification() {
    return el(0x9F33, fid::kRequestAnnouncementStartedNotificationTag, 0,
              CAMEL_UNIT(decodeRequestAnnouncementStartedNotification));
}

} // namespace

// ---- Apply Charging (35) ------------------------------------------------------------------

CAMEL_SEQUENCE_ARGUMENT(kApplyCharging, "Apply Charging", fid::kApplyChargingSequenceTag,
                        fid::kApplyChargingSequenceLength,
    el(0x80, "Ach Bill Charging Char", fid::kAchBillChargingCharsTag, fid::kAchBillChargingCharsLength,
       table(kAChBillingChargingCharacteristicsTable)),
    sendingSideId(0xA2),
    extensions(0xA3),
    el(0xBF32, "ACh Charging Address", fid::kApplyChargingAChChargingAddressTag,
       fid::kApplyChargingAChChargingAddressLength, CAMEL_UNIT(decodeAChChargingAddress)));

// ---- Apply Charging Report (36): an OCTET STRING holding the call result -----------------------

// In order.  The party to charge and the extensions stand under tag
// overrides; their identifiers are compared by class and number (either form),
// so that an element that is not there is not read in place of another.
constexpr Member kTimeDurationChargingResult[] = {
    receivingSideId(anyForm(0xA0)),
    el(0xA1, "Time Information", fid::kTimeInformation, fid::kTimeInformationLength,
       table(kTimeInformationTable)),
    el(0x82, fid::kCallActiveTag, fid::kCallActiveLength, octet(fid::kCallActive)),
    el(0x83, "Call Released At Tcp Expiry", fid::kCallReleasedAtTcpExpiry,
       fid::kCallReleasedAtTcpExpiryLength, none()),
    extensions(anyForm(0x84)),
    el(0xA5, "ACh Charging Address", fid::kTimeDurationChargingResultAChChargingAddressTag,
       fid::kTimeDurationChargingResultAChChargingAddressLength, CAMEL_UNIT(decodeAChChargingAddress)),
};
constexpr MemberTable kTimeDurationChargingResultMembers =
    members(Walk::InOrder, kTimeDurationChargingResult);
constexpr Member kCallResult[] = {
    el(0xA0, "Camel Call Result", fid::kTimeDurationChargingResult, fid::kTimeDurationChargingResultLength,
       table(kTimeDurationChargingResultMembers)),
};
constexpr MemberTable kCallResultLoop = members(Walk::Loop, kCallResult);
CAMEL_ARGUMENT(kApplyChargingReport, el(0x04, fid::kCallResultTag, fid::kCallResultLength,
                                        table(kCallResultLoop)));

// ---- Call Gap (41) -------------------------------------------------------------------------

CAMEL_SEQUENCE_ARGUMENT(kCallGap, "Call Gap", fid::kCallGapSequenceTag, fid::kCallGapSequenceLength,
    el(0xA0, fid::kGapCriteriaTag, fid::kGapCriteriaLength, table(kGapCriteriaTable)),
    el(0xA1, "Gap Indicators", fid::kGapIndicatorTag, fid::kGapIndicatorLength, table(kGapIndicatorsTable)),
    el(0x82, fid::kControlTypeTag, fid::kControlTypeLength, octet(fid::kControlType)),
    el(0xA3, fid::kGapTreatmentTag, fid::kGapTreatmentLength, table(kGapTreatmentTable)),
    extensions(anyForm(0x84)));

// ---- Furnish Charging Information (34): an OCTET STRING holding the billing data ----------------

constexpr Member kFciBillingCharging[] = {
    freeFormatData(0x80),
    sendingSideId(0xA1),
    appendFreeFormatData(0x82),
};
constexpr MemberTable kFciBillingChargingLoop = members(Walk::Loop, kFciBillingCharging);
constexpr Member kFciBillingChargingCharacteristics[] = {
    el(0xA0, fid::kCamelFciBillChaCharTag, fid::kCamelFciBillChaCharLength, table(kFciBillingChargingLoop)),
};
constexpr MemberTable kFciBillingChargingCharacteristicsLoop =
    members(Walk::Loop, kFciBillingChargingCharacteristics);
CAMEL_ARGUMENT(kFurnishChargingInformation,
    el(0x04, fid::kFurnishChargingInformationTag, fid::kFurnishChargingInformationLength,
       table(kFciBillingChargingCharacteristicsLoop)));

// ---- Play Announcement (47) ------------------------------------------------------------------

CAMEL_SEQUENCE_ARGUMENT(kPlayAnnouncement, "Play Announcement", fid::kPlayAnnouncementSequenceTag,
                        fid::kPlayAnnouncementSequenceLength,
    informationToSend(0xA0),
    disconnectFromIpForbidden(),
    el(0x82, fid::kRequestAnnounceCompleteTag, 0, CAMEL_UNIT(decodeRequestAnnounceComplete)),
    extensions(0xA3),
    callSegmentId(0x85),
    requestAnnouncementStartedNotification());

// ---- Prompt And Collect User Information (48) --------------------------------------------------

CAMEL_SEQUENCE_ARGUMENT(kPromptAndCollectUserInformation, "Prompt And Collect User Info",
                        fid::kPromptAndCollectUserInfoSequenceTag,
                        fid::kPromptAndCollectUserInfoSequenceLength,
    el(0xA0, fid::kCollectInfoTag, 0, CAMEL_UNIT(decodeCollectInfo)),
    disconnectFromIpForbidden(),
    informationToSend(0xA2),
    extensions(0xA3),
    callSegmentId(0x84),
    requestAnnouncementStartedNotification());

// ---- Send Charging Information (46) ------------------------------------------------------------

CAMEL_SEQUENCE_ARGUMENT(kSendChargingInformation, "Send Charging Information",
                        fid::kSendChargingInformationSequenceTag, fid::kSendChargingInformationSequenceLength,
    el(0x80, fid::kSciBillAndChargCharTag, fid::kSciBillAndChargCharLength, table(kSciBillingChargingTable)),
    sendingSideId(0xA1),
    extensions(0xA2));

// ---- Specialized Resource Report (49) ---------------------------------------------------------
// A choice field over the first two octets: one of the two NULLs of the
// CAP v4 choice, whose length follows, or the whole plain NULL (05 00) of
// the earlier phases, shown with no name.

CAMEL_CHOICE_ARGUMENT(kSpecializedResourceReport, fid::kSpecializedResourceReportArgChoice,
    alt(0x9F32, "allAnnouncementsComplete", fid::kAllAnnouncementsCompleteLength, none()),
    alt(0x9F33, "firstAnnouncementStarted", fid::kAllAnnouncementsCompleteLength, none()));

// ---- Play Tone (97) ---------------------------------------------------------------------------

constexpr Member kLegOrCallSegment[] = {
    alt(0x80, "callSegmentID", 0, CAMEL_UNIT(decodeCallSegmentId)),
    alt(0xA1, "legID", 0, CAMEL_UNIT(decodeLegId)),
};
constexpr MemberTable kLegOrCallSegmentChoice = members(Walk::Choice, kLegOrCallSegment,
                                                        fid::kLegOrCallSegmentType);
CAMEL_SEQUENCE_ARGUMENT(kPlayTone, "Play Tone Arg", fid::kPlayToneArgTag, fid::kPlayToneArgLength,
    el(0xA0, "Leg Or Call Segment", fid::kLegOrCallSegmentTag, fid::kLegOrCallSegmentLength,
       table(kLegOrCallSegmentChoice)),
    burst(0xA1),
    extensions(0xA2));

} // namespace camel
