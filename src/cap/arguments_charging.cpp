// The arguments of the charging, call gap and announcement operations as
// member tables (see cap/arguments.cpp for the call-control ones).
#include "cap/charging.h"
#include "cap/rows.h"
#include "cap/units.h"

namespace camel {

namespace {

consteval Member informationToSend(uint32_t tag) {
    return el(tag, 1302, 1303, table(kInformationToSendTable));
}
consteval Member disconnectFromIpForbidden() {
    return el(0x81, 1833, 0,
              CAMEL_UNIT(decodeDisconnectFromIpForbidden));
}
consteval Member requestAnnouncementStartedNotification() {
    return el(0x9F33, 4328, 0,
              CAMEL_UNIT(decodeRequestAnnouncementStartedNotification));
}

} // namespace

// ---- Apply Charging (35) ------------------------------------------------------------------

CAMEL_SEQUENCE_ARGUMENT(kApplyCharging, "Apply Charging", 1072, 1073,
    el(0x80, "Ach Bill Charging Char", 1377, 1378, table(kAChBillingChargingCharacteristicsTable)),
    sendingSideId(0xA2),
    extensions(0xA3),
    el(0xBF32, "ACh Charging Address", 4198, 4199, CAMEL_UNIT(decodeAChChargingAddress)));

// ---- Apply Charging Report (36): an OCTET STRING holding the call result -----------------------

// In order.  The party to charge and the extensions stand under tag
// overrides; their identifiers are compared by class and number (either form),
// so that an element that is not there is not read in place of another.
constexpr Member kTimeDurationChargingResult[] = {
    receivingSideId(anyForm(0xA0)),
    el(0xA1, "Time Information", 1410, 1411, table(kTimeInformationTable)),
    el(0x82, 1421, 1422, octet(1423)),
    el(0x83, "Call Released At Tcp Expiry", 1425, 1426, none()),
    extensions(anyForm(0x84)),
    el(0xA5, "ACh Charging Address", 4196, 4197, CAMEL_UNIT(decodeAChChargingAddress)),
};
constexpr MemberTable kTimeDurationChargingResultMembers =
    members(Walk::InOrder, kTimeDurationChargingResult);
constexpr Member kCallResult[] = {
    el(0xA0, "Camel Call Result", 1404, 1405, table(kTimeDurationChargingResultMembers)),
};
constexpr MemberTable kCallResultLoop = members(Walk::Loop, kCallResult);
CAMEL_ARGUMENT(kApplyChargingReport, el(0x04, 1401, 1402, table(kCallResultLoop)));

// ---- Call Gap (41) -------------------------------------------------------------------------

CAMEL_SEQUENCE_ARGUMENT(kCallGap, "Call Gap", 1084, 1085,
    el(0xA0, 1440, 1441, table(kGapCriteriaTable)),
    el(0xA1, "Gap Indicators", 1456, 1457, table(kGapIndicatorsTable)),
    el(0x82, 1467, 1468, octet(1469)),
    el(0xA3, 1470, 1471, table(kGapTreatmentTable)),
    extensions(anyForm(0x84)));

// ---- Furnish Charging Information (34): an OCTET STRING holding the billing data ----------------

constexpr Member kFciBillingCharging[] = {
    freeFormatData(0x80),
    sendingSideId(0xA1),
    appendFreeFormatData(0x82),
};
constexpr MemberTable kFciBillingChargingLoop = members(Walk::Loop, kFciBillingCharging);
constexpr Member kFciBillingChargingCharacteristics[] = {
    el(0xA0, 1153, 1154, table(kFciBillingChargingLoop)),
};
constexpr MemberTable kFciBillingChargingCharacteristicsLoop =
    members(Walk::Loop, kFciBillingChargingCharacteristics);
CAMEL_ARGUMENT(kFurnishChargingInformation,
    el(0x04, 1151, 1152, table(kFciBillingChargingCharacteristicsLoop)));

// ---- Play Announcement (47) ------------------------------------------------------------------

CAMEL_SEQUENCE_ARGUMENT(kPlayAnnouncement, "Play Announcement", 1209, 1210,
    informationToSend(0xA0),
    disconnectFromIpForbidden(),
    el(0x82, 1837, 0, CAMEL_UNIT(decodeRequestAnnounceComplete)),
    extensions(0xA3),
    callSegmentId(0x85),
    requestAnnouncementStartedNotification());

// ---- Prompt And Collect User Information (48) --------------------------------------------------

CAMEL_SEQUENCE_ARGUMENT(kPromptAndCollectUserInformation, "Prompt And Collect User Info",
                        1217, 1218,
    el(0xA0, 1841, 0, CAMEL_UNIT(decodeCollectInfo)),
    disconnectFromIpForbidden(),
    informationToSend(0xA2),
    extensions(0xA3),
    callSegmentId(0x84),
    requestAnnouncementStartedNotification());

// ---- Send Charging Information (46) ------------------------------------------------------------

CAMEL_SEQUENCE_ARGUMENT(kSendChargingInformation, "Send Charging Information", 1234, 1235,
    el(0x80, 1255, 1256, table(kSciBillingChargingTable)),
    sendingSideId(0xA1),
    extensions(0xA2));

// ---- Specialized Resource Report (49) ---------------------------------------------------------
// A choice field over the first two octets: one of the two NULLs of the
// CAP v4 choice, whose length follows, or the whole plain NULL (05 00) of
// the earlier phases, shown with no name.

CAMEL_CHOICE_ARGUMENT(kSpecializedResourceReport, 1238,
    alt(0x9F32, "allAnnouncementsComplete", 1240, none()),
    alt(0x9F33, "firstAnnouncementStarted", 1240, none()));

// ---- Play Tone (97) ---------------------------------------------------------------------------

constexpr Member kLegOrCallSegment[] = {
    alt(0x80, "callSegmentID", 0, CAMEL_UNIT(decodeCallSegmentId)),
    alt(0xA1, "legID", 0, CAMEL_UNIT(decodeLegId)),
};
constexpr MemberTable kLegOrCallSegmentChoice = members(Walk::Choice, kLegOrCallSegment, 4188);
CAMEL_SEQUENCE_ARGUMENT(kPlayTone, "Play Tone Arg", 4167, 4168,
    el(0xA0, "Leg Or Call Segment", 4186, 4187, table(kLegOrCallSegmentChoice)),
    burst(0xA1),
    extensions(0xA2));

} // namespace camel
