// The call-control operations' arguments, each declared once
// (CAMEL_SEQUENCE_ARGUMENT and its kin, cap/rows.h): its rows, its loop and
// the table the operation table names.  Each row names the element's
// identifier, its tag and length field ids and how its value is decoded
// (see engine/members.h), and its element name where that is not its tag
// field's label without " Tag"; the type units the rows call are in the
// other files of this folder.
#include "cap/charging.h"
#include "cap/mobile.h"
#include "cap/gprs.h"
#include "cap/rows.h"
#include "cap/units.h"

namespace camel {

namespace {

// ---- Rows shared by several arguments ------------------------------------------

consteval Member alertingPattern() {
    return el(0x81, 1125, 0, CAMEL_UNIT(decodeAlertingPattern));
}
consteval Member serviceInteraction(uint32_t tag, uint32_t tagId = 1957) {
    return el(tag, "Service Interaction Ind Two", tagId, 0,
              CAMEL_UNIT(decodeServiceInteractionIndicatorsTwo));
}
consteval Member callingPartysCategory(uint32_t tag) {
    return el(tag, 1632, 0, CAMEL_UNIT(decodeCallingPartysCategory));
}
consteval Member genericNumbers(uint32_t tag) {
    return el(tag, 2008, 0, CAMEL_UNIT(decodeGenericNumbers));
}
consteval Member cugInterlock(uint32_t tag, uint32_t tagId) {
    return el(tag, "CUG Interlock", tagId, 0, CAMEL_UNIT(decodeCugInterlock));
}
consteval Member cugOutgoingAccess(uint32_t tag, uint32_t tagId) {
    return el(tag, "CUG Outgoing Access", tagId, 0, CAMEL_UNIT(decodeCugOutgoingAccess));
}
consteval Member chargeNumber(uint32_t tag, uint32_t tagId) {
    return el(tag, "Charge Number", tagId, 0, CAMEL_UNIT(decodeChargeNumber));
}
consteval Member carrier(uint32_t tag, uint32_t tagId) {
    return el(tag, "Carrier", tagId, 0, CAMEL_UNIT(decodeCarrier));
}
consteval Member suppressionOfAnnouncement() {
    return el(0x9F37, 2013, 0, CAMEL_UNIT(decodeNoneNull));
}
consteval Member naOliInfo(uint32_t tag) {
    return el(tag, 2015, 0, CAMEL_UNIT(decodeNaOliInfo));
}
consteval Member borInterrogationRequested(uint32_t tag) {
    return el(tag, 4326, 4327, none());
}
consteval Member redirectingPartyId() {
    return el(0x9D, 1812, 0, CAMEL_UNIT(decodeRedirectingPartyId));
}
consteval Member redirectionInformation() {
    return el(0x9E, 1824, 0, CAMEL_UNIT(decodeRedirectionInformation));
}
consteval Member originalCalledPartyId(uint32_t tag) {
    return el(tag, 1640, 0, CAMEL_UNIT(decodeOriginalCalledPartyId));
}
consteval Member eventTypeBcsm(uint32_t tag) {
    return el(tag, 1555, 0, CAMEL_UNIT(decodeEventTypeBcsm));
}
consteval Member callingPartyNumber(uint32_t tag) {
    return el(tag, 1612, 0, CAMEL_UNIT(decodeCallingPartyNumber));
}

// Destination Routing Address: called party numbers while the next
// identifier is 04.
constexpr Member kCalledPartyNumberItem[] = {
    el(0x04, 1614, 0, CAMEL_UNIT(decodeCalledPartyNumber))};
constexpr MemberTable kCalledPartyNumbers = members(Walk::Repeat, kCalledPartyNumberItem);
consteval Member destinationRoutingAddress() {
    return el(0xA0, 1830, 1831, table(kCalledPartyNumbers));
}

} // namespace

// ---- Assist Request Instructions (16) -----------------------------------------------

CAMEL_SEQUENCE_ARGUMENT(kAssistRequestInstructions, "Assist Request Instructions", 1079, 1080,
    el(0x80, "Correlation Id ", 1429, 1430, CAMEL_UNIT(decodeGenericNumber)),
    el(0x82, "Ipssp Capabilities", 1431, 0, CAMEL_UNIT(decodeIpSspCapabilities)),
    extensions(0xA3));

// ---- Call Information Report (44) and Request (45) -------------------------------------

CAMEL_SEQUENCE_ARGUMENT(kCallInformationReport, "Call Information Report", 1092, 1093,
    el(0xA0, 1497, 1498, CAMEL_UNIT(decodeRequestedInformationList)),
    extensions(0xA2),
    receivingSideId(0xA3));

CAMEL_SEQUENCE_ARGUMENT(kCallInformationRequest, "Call Information Request", 1098, 1099,
    el(0xA0, "Req. Info Type List", 1522, 1523, CAMEL_UNIT(decodeRequestedInfoTypeList)),
    extensions(0xA2),
    sendingSideId(0xA3));

// ---- Cancel (53): a choice without an outer SEQUENCE ---------------------------------------

constexpr Member kCallSegmentToCancel[] = {
    el(0x80, 1529, 1530, octet(1531)),
    callSegmentId(0x81),
};
constexpr MemberTable kCallSegmentToCancelMembers = members(Walk::InOrder, kCallSegmentToCancel);
CAMEL_CHOICE_ARGUMENT(kCancel, 1103,
    alt(0x80, "Invoke Id", 1530, octet(1531)),
    alt(0x81, "All Requests", 1528, none()),
    alt(0xA2, "Call Segment To Cancel", 4206, table(kCallSegmentToCancelMembers)));

// ---- Connect (20) -----------------------------------------------------------------------

CAMEL_SEQUENCE_ARGUMENT(kConnect, "Connect", 1105, 1106,
    destinationRoutingAddress(),
    alertingPattern(),
    originalCalledPartyId(0x86),
    extensions(0xAA),
    carrier(0x8B, 1952),
    callingPartysCategory(0x9C),
    redirectingPartyId(),
    redirectionInformation(),
    genericNumbers(0xAE),
    serviceInteraction(0xAF),
    chargeNumber(0x93, 1939),
    cugInterlock(0x9F1F, 1946),
    cugOutgoingAccess(0x9F20, 1950),
    suppressionOfAnnouncement(),
    el(0x9F38, "OCSI Applicable", 2014, 0, CAMEL_UNIT(decodeNoneNull)),
    naOliInfo(0x9F39),
    borInterrogationRequested(0x9F3A));

// ---- Connect to Resource (19) --------------------------------------------------------------

// The resource address is an untagged CHOICE: its identifier is shown as
// the choice field in place of a tag.
CAMEL_SEQUENCE_ARGUMENT(kConnectToResource, "Connect to Resource", 1129, 1130,
    el(0x80, "Resource Address", 1532, 1534, CAMEL_UNIT(decodeIsupAddress)),
    el(0x83, "Resource Address", 1532, 0, CAMEL_UNIT(decodeNoneNull)),
    extensions(0xA4),
    serviceInteraction(0xA7),
    callSegmentId(0x9F32, 4179));

// ---- Continue With Argument (56 and 88) -----------------------------------------------------

CAMEL_SEQUENCE_ARGUMENT(kContinueWithArgument, "Continue With Argument", 1241, 1242,
    alertingPattern(),
    extensions(0xA6),
    serviceInteraction(0xA7),
    callingPartysCategory(0x8C),
    genericNumbers(0xB0),
    cugInterlock(0x91, 1945),
    cugOutgoingAccess(0x92, 1949),
    chargeNumber(0x9F32, 1940),
    carrier(0x9F34, 1953),
    suppressionOfAnnouncement(),
    naOliInfo(0x9F38),
    borInterrogationRequested(0x9F39),
    el(0x9F3A, 4329, 4330, none()),
    el(0xBF3B, "Continue With Argument Arg Extension", 4209, 4210,
        CAMEL_UNIT(decodeContinueWithArgumentArgExtension)));

// ---- Establish Temporary Connection (17) ---------------------------------------------------

CAMEL_SEQUENCE_ARGUMENT(kEstablishTemporaryConnection, "Establish Temporary Connection", 1134, 1135,
    el(0x80, 1536, 1537, CAMEL_UNIT(decodeGenericNumber)),
    el(0x81, "Correlation Id ", 1427, 1428, CAMEL_UNIT(decodeGenericNumber)),
    el(0x83, "SCF Id", 1538, 0, CAMEL_UNIT(decodeScfId)),
    extensions(0xA4),
    carrier(0x85, 1952),
    serviceInteraction(0xA6),
    naOliInfo(0x9F32),
    chargeNumber(0x9F33, 1940));

// ---- Event Report BCSM (24) ---------------------------------------------------------------

CAMEL_SEQUENCE_ARGUMENT(kEventReportBcsm, "Event Report BCSM", 1144, 1145,
    eventTypeBcsm(0x80),
    el(0xA2, 1558, 0, CAMEL_UNIT(decodeEventSpecificInfoBcsm)),
    receivingSideId(0xA3),
    miscCallInfo(0xA4),
    extensions(0xA5));

// ---- Initial DP (0) -------------------------------------------------------------------------

CAMEL_SEQUENCE_ARGUMENT(kInitialDp, "Initial DP", 1159, 1160,
    serviceKey(0x80),
    el(0x82, 1614, 0, CAMEL_UNIT(decodeCalledPartyNumber)),
    callingPartyNumber(0x83),
    callingPartysCategory(0x85),
    el(0x87, 1635, 0, CAMEL_UNIT(decodeCgEncountered)),
    el(0x88, "Ipssp Capabilities", 1431, 0, CAMEL_UNIT(decodeIpSspCapabilities)),
    el(0x8A, 1638, 0, CAMEL_UNIT(decodeLocationNumber)),
    originalCalledPartyId(0x8C),
    extensions(0xAF),
    el(0x97, 1671, 0, CAMEL_UNIT(decodeHighLayerCompatibility)),
    el(0x99, 1686, 1687, CAMEL_UNIT(decodeAdditionalCallingPartyNumber)),
    el(0xBB, 1698, 0, CAMEL_UNIT(decodeBearerCapability)),
    eventTypeBcsm(0x9C),
    redirectingPartyId(),
    redirectionInformation(),
    cause(0x91),
    serviceInteraction(0xBF20, 1958),
    carrier(0x9F25, 1953),
    el(0x9F2D, 1191, 0, CAMEL_UNIT(decodeCugIndex)),
    cugInterlock(0x9F2E, 1946),
    cugOutgoingAccess(0x9F2F, 1950),
    imsi(0x9F32, 2018),
    el(0xBF33, 2110, 2111, CAMEL_UNIT(decodeSubscriberState)),
    locationInformation(0xBF34, 2031),
    el(0xBF35, 2125, 2126, CAMEL_UNIT(decodeExtBasicServiceCode)),
    callReferenceNumber(0x9F36, 2133, 2134, 2135),
    isdnAddressString(0x9F37),
    calledPartyBcdNumber(0x9F38, 2137),
    timeAndTimezone(0x9F39, 2230),
    el(0x9F3A, 1194, 1195, none()),
    el(0xBF3B, 1196, 1197, table(kInitialDpArgExtensionTable)));

// ---- Release Call (22): a Cause whose identifier is not checked ---------------------------------

CAMEL_ARGUMENT(kReleaseCall, cause(kAnyTag));

// ---- Request Report BCSM Event (23) ------------------------------------------------------------

CAMEL_SEQUENCE_ARGUMENT(kRequestReportBcsmEvent, "Request Report BCSM Event", 1224, 1225,
    el(0xA0, 1897, 1898, CAMEL_UNIT(decodeBcsmEvents)),
    extensions(0xA2));

// ---- Reset Timer (33) -------------------------------------------------------------------------

CAMEL_SEQUENCE_ARGUMENT(kResetTimer, "Reset Timer", 1228, 1229,
    timerId(0x80),
    timerValue(0x81),
    extensions(0xA2),
    callSegmentId(0x83));

// ---- Call-party handling (32, 86, 90, 93, 95, 96) ------------------------------------------------

CAMEL_SEQUENCE_ARGUMENT(kDisconnectForwardConnectionWithArgument,
                        "Disconnect Forward Connection With Argument Arg", 4140, 4141,
    callSegmentId(0x81),
    extensions(0xA2));

CAMEL_SEQUENCE_ARGUMENT(kInitiateCallAttempt, "Initiate Call Attempt Arg", 4144, 4145,
    destinationRoutingAddress(),
    extensions(0xA4),
    legId(0xA5),
    callSegmentId(0x86),
    callingPartyNumber(0x9E),
    callReferenceNumber(0x9F33, 4175),
    isdnAddressString(0x9F34),
    el(0x9F35, 4333, 4334, none()));

CAMEL_SEQUENCE_ARGUMENT(kDisconnectLeg, "Disconnect Leg Arg", 4153, 4154,
    legId(0xA0),
    cause(0x81),
    extensions(0xA2));

CAMEL_SEQUENCE_ARGUMENT(kMoveLeg, "Move Leg Arg", 4158, 4159, legId(0xA0), extensions(0xA2));

CAMEL_SEQUENCE_ARGUMENT(kSplitLeg, "Split Leg Arg", 4161, 4162,
    legId(0xA0),
    callSegmentId(0x81),
    extensions(0xA2));

constexpr Member kCallSegmentFailure[] = {callSegmentId(0x80), cause(0x82)};
constexpr MemberTable kCallSegmentFailureMembers = members(Walk::Loop, kCallSegmentFailure);
constexpr Member kBcsmFailure[] = {legId(0xA0), cause(0x82)};
constexpr MemberTable kBcsmFailureMembers = members(Walk::Loop, kBcsmFailure);
CAMEL_CHOICE_ARGUMENT(kEntityReleased, 4164,
    alt(0xA0, "Call Segment Failure", 4165, table(kCallSegmentFailureMembers)),
    alt(0xA1, "BCSM Failure", 4165, table(kBcsmFailureMembers)));

} // namespace camel
