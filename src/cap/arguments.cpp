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
    return el(0x81, fid::kAlertingPatternTag, 0, CAMEL_UNIT(decodeAlertingPattern));
}
consteval Member serviceInteraction(uint32_t tag, uint32_t tagId = fid::kServiceInteractionIndTwoTag) {
    return el(tag, "Service Interaction Ind Two", tagId, 0,
              CAMEL_UNIT(decodeServiceInteractionIndicatorsTwo));
}
consteval Member callingPartysCategory(uint32_t tag) {
    return el(tag, fid::kCallingPartysCategoryTag, 0, CAMEL_UNIT(decodeCallingPartysCategory));
}
consteval Member genericNumbers(uint32_t tag) {
    return el(tag, fid::kGenericNumbersTag, 0, CAMEL_UNIT(decodeGenericNumbers));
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
    return el(0x9F37, fid::kSuppressionOfAnnouncementTag, 0, CAMEL_UNIT(decodeNoneNull));
}
consteval Member naOliInfo(uint32_t tag) {
    return el(tag, fid::kNaOliInfoTag, 0, CAMEL_UNIT(decodeNaOliInfo));
}
consteval Member borInterrogationRequested(uint32_t tag) {
    return el(tag, fid::kBorInterrogationRequestedTag, fid::kBorInterrogationRequestedLength, none());
}
consteval Member redirectingPartyId() {
    return el(0x9D, fid::kRedirectingPartyIdTag, 0, CAMEL_UNIT(decodeRedirectingPartyId));
}
consteval Member redirectionInformation() {
    return el(0x9E, fid::kRedirectionInformationTag, 0, CAMEL_UNIT(decodeRedirectionInformation));
}
consteval Member originalCalledPartyId(uint32_t tag) {
    return el(tag, fid::kOriginalCalledPartyIdTag, 0, CAMEL_UNIT(decodeOriginalCalledPartyId));
}
consteval Member eventTypeBcsm(uint32_t tag) {
    return el(tag, fid::kEventTypeBcsmTag, 0, CAMEL_UNIT(decodeEventTypeBcsm));
}
consteval Member callingPartyNumber(uint32_t tag) {
    return el(tag, fid::kCallingPartyNumberTag, 0, CAMEL_UNIT(decodeCallingPartyNumber));
}

// Destination Routing Address: called party numbers while the next
// identifier is 04.
constexpr Member kCalledPartyNumberItem[] = {
    el(0x04, fid::kCalledPartyNumberTag, 0, CAMEL_UNIT(decodeCalledPartyNumber))};
constexpr MemberTable kCalledPartyNumbers = members(Walk::Repeat, kCalledPartyNumberItem);
consteval Member destinationRoutingAddress() {
    return el(0xA0, fid::kDestinationRoutingAddressTag, fid::kDestinationRoutingAddressLength,
              table(kCalledPartyNumbers));
}

} // namespace

// ---- Assist Request Instructions (16) -----------------------------------------------

CAMEL_SEQUENCE_ARGUMENT(kAssistRequestInstructions, "Assist Request Instructions",
                        fid::kAssistRequestInstructionsSequenceTag,
                        fid::kAssistRequestInstructionsSequenceLength,
    el(0x80, "Correlation Id ", fid::kAssistRequestInstructionsCorrelationIdTag,
       fid::kAssistRequestInstructionsCorrelationIdLength, CAMEL_UNIT(decodeGenericNumber)),
    el(0x82, "Ipssp Capabilities", fid::kIpSspCapabilitiesTag, 0, CAMEL_UNIT(decodeIpSspCapabilities)),
    extensions(0xA3));

// ---- Call Information Report (44) and Request (45) -------------------------------------

CAMEL_SEQUENCE_ARGUMENT(kCallInformationReport, "Call Information Report",
                        fid::kCallInformationReportSequenceTag, fid::kCallInformationReportSequenceLength,
    el(0xA0, fid::kRequestedInformationListTag, fid::kRequestedInformationListLength,
       CAMEL_UNIT(decodeRequestedInformationList)),
    extensions(0xA2),
    receivingSideId(0xA3));

CAMEL_SEQUENCE_ARGUMENT(kCallInformationRequest, "Call Information Request",
                        fid::kCallInformationRequestSequenceTag, fid::kCallInformationRequestSequenceLength,
    el(0xA0, "Req. Info Type List", fid::kRequestInfoTypeListTag, fid::kRequestInfoTypeListLength,
       CAMEL_UNIT(decodeRequestedInfoTypeList)),
    extensions(0xA2),
    sendingSideId(0xA3));

// ---- Cancel (53): a choice without an outer SEQUENCE ---------------------------------------

constexpr Member kCallSegmentToCancel[] = {
    el(0x80, fid::kCallSegmentToCancelInvokeIdTag, fid::kCallSegmentToCancelInvokeIdLength,
       octet(fid::kCallSegmentToCancelInvokeId)),
    callSegmentId(0x81),
};
constexpr MemberTable kCallSegmentToCancelMembers = members(Walk::InOrder, kCallSegmentToCancel);
CAMEL_CHOICE_ARGUMENT(kCancel, fid::kCancelChoice,
    alt(0x80, "Invoke Id", fid::kCallSegmentToCancelInvokeIdLength, octet(fid::kCallSegmentToCancelInvokeId)),
    alt(0x81, "All Requests", fid::kAllRequestsLength, none()),
    alt(0xA2, "Call Segment To Cancel", fid::kCallSegmentToCancelLength, table(kCallSegmentToCancelMembers)));

// ---- Connect (20) -----------------------------------------------------------------------

CAMEL_SEQUENCE_ARGUMENT(kConnect, "Connect", fid::kConnectSequenceTag, fid::kConnectSequenceLength,
    destinationRoutingAddress(),
    alertingPattern(),
    originalCalledPartyId(0x86),
    extensions(0xAA),
    carrier(0x8B, fid::kConnectCarrierTag),
    callingPartysCategory(0x9C),
    redirectingPartyId(),
    redirectionInformation(),
    genericNumbers(0xAE),
    serviceInteraction(0xAF),
    chargeNumber(0x93, fid::kConnectChargeNumberTag),
    cugInterlock(0x9F1F, fid::kConnectCugInterlockTag),
    cugOutgoingAccess(0x9F20, fid::kConnectCugOutgoingAccessTag),
    suppressionOfAnnouncement(),
    el(0x9F38, "OCSI Applicable", fid::kOcsiApplicable, 0, CAMEL_UNIT(decodeNoneNull)),
    naOliInfo(0x9F39),
    borInterrogationRequested(0x9F3A));

// ---- Connect to Resource (19) --------------------------------------------------------------

// The resource address is an untagged CHOICE: its identifier is shown as
// the choice field in place of a tag.
CAMEL_SEQUENCE_ARGUMENT(kConnectToResource, "Connect to Resource", fid::kConnectToResourceSequenceTag,
                        fid::kConnectToResourceSequenceLength,
    el(0x80, "Resource Address", fid::kResourceAddressChoice, fid::kResourceAddressLength,
       CAMEL_UNIT(decodeIsupAddress)),
    el(0x83, "Resource Address", fid::kResourceAddressChoice, 0, CAMEL_UNIT(decodeNoneNull)),
    extensions(0xA4),
    serviceInteraction(0xA7),
    callSegmentId(0x9F32, fid::kConnectToResourceCallSegmentIdTag));

// ---- Continue With Argument (56 and 88) -----------------------------------------------------

CAMEL_SEQUENCE_ARGUMENT(kContinueWithArgument, "Continue With Argument",
                        fid::kContinueWithArgumentSequenceTag, fid::kContinueWithArgumentSequenceLength,
    alertingPattern(),
    extensions(0xA6),
    serviceInteraction(0xA7),
    callingPartysCategory(0x8C),
    genericNumbers(0xB0),
    cugInterlock(0x91, fid::kContinueWithArgumentCugInterlockTag),
    cugOutgoingAccess(0x92, fid::kContinueWithArgumentCugOutgoingAccessTag),
    chargeNumber(0x9F32, fid::kContinueWithArgumentChargeNumberTag),
    carrier(0x9F34, fid::kContinueWithArgumentCarrierTag),
    suppressionOfAnnouncement(),
    naOliInfo(0x9F38),
    borInterrogationRequested(0x9F39),
    el(0x9F3A, fid::kSuppressOCsiTag, fid::kSuppressOCsiLength, none()),
    el(0xBF3B, "Continue With Argument Arg Extension", fid::kContinueWithArgumentArgExtensionTag,
       fid::kContinueWithArgumentArgExtensionLength,
        CAMEL_UNIT(decodeContinueWithArgumentArgExtension)));

// ---- Establish Temporary Connection (17) ---------------------------------------------------

CAMEL_SEQUENCE_ARGUMENT(kEstablishTemporaryConnection, "Establish Temporary Connection",
                        fid::kEstablishTemporaryConnectionSequenceTag,
                        fid::kEstablishTemporaryConnectionSequenceLength,
    el(0x80, fid::kAssistingSspIpRoutingAddressTag, fid::kAssistingSspIpRoutingAddressLength,
       CAMEL_UNIT(decodeGenericNumber)),
    el(0x81, "Correlation Id ", fid::kEstablishTemporaryConnectionCorrelationIdTag,
       fid::kEstablishTemporaryConnectionCorrelationIdLength, CAMEL_UNIT(decodeGenericNumber)),
    el(0x83, "SCF Id", fid::kScfIdTag, 0, CAMEL_UNIT(decodeScfId)),
    extensions(0xA4),
    carrier(0x85, fid::kConnectCarrierTag),
    serviceInteraction(0xA6),
    naOliInfo(0x9F32),
    chargeNumber(0x9F33, fid::kContinueWithArgumentChargeNumberTag));

// ---- Event Report BCSM (24) ---------------------------------------------------------------

CAMEL_SEQUENCE_ARGUMENT(kEventReportBcsm, "Event Report BCSM", fid::kEventReportBcsmSequenceTag,
                        fid::kEventReportBcsmSequenceLength,
    eventTypeBcsm(0x80),
    el(0xA2, fid::kEventSpecificInfoBcsmTag, 0, CAMEL_UNIT(decodeEventSpecificInfoBcsm)),
    receivingSideId(0xA3),
    miscCallInfo(0xA4),
    extensions(0xA5));

// ---- Initial DP (0) -------------------------------------------------------------------------

CAMEL_SEQUENCE_ARGUMENT(kInitialDp, "Initial DP", fid::kInitialDpSequenceTag, fid::kInitialDpSequenceLength,
    serviceKey(0x80),
    el(0x82, fid::kCalledPartyNumberTag, 0, CAMEL_UNIT(decodeCalledPartyNumber)),
    callingPartyNumber(0x83),
    callingPartysCategory(0x85),
    el(0x87, fid::kCgEncounteredTag, 0, CAMEL_UNIT(decodeCgEncountered)),
    el(0x88, "Ipssp Capabilities", fid::kIpSspCapabilitiesTag, 0, CAMEL_UNIT(decodeIpSspCapabilities)),
    el(0x8A, fid::kLocationNumberTag, 0, CAMEL_UNIT(decodeLocationNumber)),
    originalCalledPartyId(0x8C),
    extensions(0xAF),
    el(0x97, fid::kInitialDpHighLayerCompatibilityTag, 0, CAMEL_UNIT(decodeHighLayerCompatibility)),
    el(0x99, fid::kAddCallingPartyNoTag, fid::kAddCallingPartyNoLength,
       CAMEL_UNIT(decodeAdditionalCallingPartyNumber)),
    el(0xBB, fid::kBearerCapabilityTag, 0, CAMEL_UNIT(decodeBearerCapability)),
    eventTypeBcsm(0x9C),
    redirectingPartyId(),
    redirectionInformation(),
    cause(0x91),
    serviceInteraction(0xBF20, fid::kInitialDpServiceInteractionIndTwoTag),
    carrier(0x9F25, fid::kContinueWithArgumentCarrierTag),
    el(0x9F2D, fid::kCugIndexTag, 0, CAMEL_UNIT(decodeCugIndex)),
    cugInterlock(0x9F2E, fid::kConnectCugInterlockTag),
    cugOutgoingAccess(0x9F2F, fid::kConnectCugOutgoingAccessTag),
    imsi(0x9F32, fid::kInitialDpImsiTag),
    el(0xBF33, fid::kSubscriberStateTag, fid::kSubscriberStateLength, CAMEL_UNIT(decodeSubscriberState)),
    locationInformation(0xBF34, fid::kInitialDpLocationInformationTag),
    el(0xBF35, fid::kInitialDpExtBasicServiceCodeTag, fid::kInitialDpExtBasicServiceCodeLength,
       CAMEL_UNIT(decodeExtBasicServiceCode)),
    callReferenceNumber(0x9F36, fid::kInitialDpCallReferenceNumberTag,
                        fid::kInitialDpCallReferenceNumberLength, fid::kInitialDpCallReferenceNumberValue),
    isdnAddressString(0x9F37),
    calledPartyBcdNumber(0x9F38, fid::kCalledPartyBcdNumberTag),
    timeAndTimezone(0x9F39, fid::kTimeAndTimezoneTag),
    el(0x9F3A, fid::kGsmForwardingPendingTag, fid::kGsmForwardingPendingLength, none()),
    el(0xBF3B, fid::kInitialDpArgExtensionTag, fid::kInitialDpArgExtensionLength,
       table(kInitialDpArgExtensionTable)));

// ---- Release Call (22): a Cause whose identifier is not checked ---------------------------------

CAMEL_ARGUMENT(kReleaseCall, cause(kAnyTag));

// ---- Request Report BCSM Event (23) ------------------------------------------------------------

CAMEL_SEQUENCE_ARGUMENT(kRequestReportBcsmEvent, "Request Report BCSM Event",
                        fid::kRequestReportBcsmEventSequenceTag, fid::kRequestReportBcsmEventSequenceLength,
    el(0xA0, fid::kBcsmEventsTag, fid::kBcsmEventsLength, CAMEL_UNIT(decodeBcsmEvents)),
    extensions(0xA2));

// ---- Reset Timer (33) -------------------------------------------------------------------------

CAMEL_SEQUENCE_ARGUMENT(kResetTimer, "Reset Timer", fid::kResetTimerSequenceTag,
                        fid::kResetTimerSequenceLength,
    timerId(0x80),
    timerValue(0x81),
    extensions(0xA2),
    callSegmentId(0x83));

// ---- Call-party handling (32, 86, 90, 93, 95, 96) ------------------------------------------------

CAMEL_SEQUENCE_ARGUMENT(kDisconnectForwardConnectionWithArgument,
                        "Disconnect Forward Connection With Argument Arg",
                        fid::kDisconnectForwardConnectionWithArgumentArgTag,
                        fid::kDisconnectForwardConnectionWithArgumentArgLength,
    callSegmentId(0x81),
    extensions(0xA2));

CAMEL_SEQUENCE_ARGUMENT(kInitiateCallAttempt, "Initiate Call Attempt Arg", fid::kInitiateCallAttemptArgTag,
                        fid::kInitiateCallAttemptArgLength,
    destinationRoutingAddress(),
    extensions(0xA4),
    legId(0xA5),
    callSegmentId(0x86),
    callingPartyNumber(0x9E),
    callReferenceNumber(0x9F33, fid::kInitiateCallAttemptArgCallReferenceNumberTag),
    isdnAddressString(0x9F34),
    el(0x9F35, fid::kSuppressTCsiTag, fid::kSuppressTCsiLength, none()));

CAMEL_SEQUENCE_ARGUMENT(kDisconnectLeg, "Disconnect Leg Arg", fid::kDisconnectLegArgTag,
                        fid::kDisconnectLegArgLength,
    legId(0xA0),
    cause(0x81),
    extensions(0xA2));

CAMEL_SEQUENCE_ARGUMENT(kMoveLeg, "Move Leg Arg", fid::kMoveLegArgTag, fid::kMoveLegArgLength, legId(0xA0),
                        extensions(0xA2));

CAMEL_SEQUENCE_ARGUMENT(kSplitLeg, "Split Leg Arg", fid::kSplitLegArgTag, fid::kSplitLegArgLength,
    legId(0xA0),
    callSegmentId(0x81),
    extensions(0xA2));

constexpr Member kCallSegmentFailure[] = {callSegmentId(0x80), cause(0x82)};
constexpr MemberTable kCallSegmentFailureMembers = members(Walk::Loop, kCallSegmentFailure);
constexpr Member kBcsmFailure[] = {legId(0xA0), cause(0x82)};
constexpr MemberTable kBcsmFailureMembers = members(Walk::Loop, kBcsmFailure);
CAMEL_CHOICE_ARGUMENT(kEntityReleased, fid::kEntityReleasedType,
    alt(0xA0, "Call Segment Failure", fid::kCallSegmentFailureLength, table(kCallSegmentFailureMembers)),
    alt(0xA1, "BCSM Failure", fid::kCallSegmentFailureLength, table(kBcsmFailureMembers)));

} // namespace camel
