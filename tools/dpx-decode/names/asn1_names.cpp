/*
 * Names the fields of a decoded CAMEL/TCAP tree by their ASN.1 names, and answers which role each
 * tag field id plays. The tables are sorted and indexed when compiled, and static_asserts reject a
 * doubled element id, a doubled choice alternative or a placed name with no general name.
 * elementName looks up the dense kElementIndex; where the top bit marks refinements, it first
 * tries the kPlaced entries that match the element's operation, parent and tag. Object identifiers
 * are first rendered as dotted text by writeObjectIdentifier, and only then named through
 * objectIdentifierName; that name can in turn select user-information element names. The role
 * predicates each test one bit of the compile-time kRoles table.
 */
#include "names/asn1_names.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>
#include <utility>

namespace dpxdecode::names {
namespace {

// ---- Elements by tag field id -----------------------------------------------------------------
// An argument's outer SEQUENCE (the module's "Sequence" and "... Arg"
// elements) is named by its type, as the standard has no member name for
// it; so are the items of a SEQUENCE OF.

constexpr ElementName kElementList[] = {
    // TCAP (Q.773): transaction and dialogue portions
    {3651, "otid"},
    {3654, "dtid"},
    {3657, "p-abortCause"},
    {3615, "dialoguePortion"},
    {3737, "dialoguePortion"},
    {3622, "EXTERNAL"},
    {3743, "EXTERNAL"},
    {3808, "EXTERNAL"},
    {3717, "direct-reference"},
    {3749, "direct-reference"},
    {3819, "direct-reference"},
    {3726, "single-ASN1-type"},
    {3758, "single-ASN1-type"},
    {3831, "single-ASN1-type"},
    {3728, "unidialoguePDU"},
    {3786, "protocol-version"},
    {3789, "application-context-name"},
    {3791, "OBJECT IDENTIFIER"},
    {3801, "user-information"},
    {3828, "indirect-reference"},
    {3851, "octet-aligned"},
    {3854, "arbitrary"},
    {3766, "result"},
    {3772, "result"},
    {3775, "result-source-diagnostic"},
    {3858, "dialogue-service-user"},
    {3864, "dialogue-service-user"},
    {3867, "dialogue-service-provider"},
    {3873, "dialogue-service-provider"},
    {3783, "abort-source"},
    // TCAP (Q.773): components
    {3629, "components"},
    {3660, "invoke"},
    {3669, "returnResultLast"},
    {3671, "returnResultNotLast"},
    {3685, "returnError"},
    {3694, "reject"},
    {3703, "invokeID"},
    {3706, "linkedID"},
    {3876, "operationCode"},
    {3677, "resultretres"},
    {3692, "errorCode"},
    // Error parameters (29.078 CAP-errortypes)
    {1920, "parameter"},
    {1922, "problem"},
    {1925, "operation"},
    {1928, "parameter"},
    {1931, "parameter"},
    {1935, "parameter"},
    // Arguments and results, by their types (29.078)
    {1072, "ApplyChargingArg"},
    {1079, "AssistRequestInstructionsArg"},
    {1084, "CallGapArg"},
    {1092, "CallInformationReportArg"},
    {1098, "CallInformationRequestArg"},
    {1105, "ConnectArg"},
    {1129, "ConnectToResourceArg"},
    {1134, "EstablishTemporaryConnectionArg"},
    {1144, "EventReportBCSMArg"},
    {1151, "FurnishChargingInformationArg"},
    {1159, "InitialDPArg"},
    {1209, "PlayAnnouncementArg"},
    {1217, "PromptAndCollectUserInformationArg"},
    {1224, "RequestReportBCSMEventArg"},
    {1228, "ResetTimerArg"},
    {1234, "SendChargingInformationArg"},
    {1241, "ContinueWithArgumentArg"},
    {1401, "ApplyChargingReportArg"},
    {4140, "DisconnectForwardConnectionWithArgumentArg"},
    {4144, "InitiateCallAttemptArg"},
    {4153, "DisconnectLegArg"},
    {4158, "MoveLegArg"},
    {4161, "SplitLegArg"},
    {4167, "PlayToneArg"},
    {4169, "InitiateCallAttemptRes"},
    {2142, "ConnectSMSArg"},
    {2161, "EventReportSMSArg"},
    {2180, "FurnishChargingInformationSMSArg"},
    {2192, "InitialDPSMSArg"},
    {2288, "ReleaseSMSArg"},
    {2291, "RequestReportSMSEventArg"},
    {2301, "ResetTimerSMSArg"},
    {2307, "ApplyChargingGPRSArg"},
    {2320, "ApplyChargingReportGPRSArg"},
    {2403, "CancelGPRSArg"},
    {2407, "ConnectGPRSArg"},
    {2414, "ContinueGPRSArg"},
    {2417, "EntityReleasedGPRSArg"},
    {2425, "EventReportGPRSArg"},
    {2500, "FurnishChargingInformationGPRSArg"},
    {2502, "CAMEL-FCIGPRSBillingChargingCharacteristics"},
    {2509, "InitialDPGPRSArg"},
    {2555, "ReleaseGPRSArg"},
    {2558, "RequestReportGPRSEventArg"},
    {2566, "ResetTimerGPRSArg"},
    {2569, "SendChargingInformationGPRSArg"},
    {2576, "CAMEL-SCIGPRSBillingChargingCharacteristics"},
    // Call control
    {1609, "serviceKey"},
    {1612, "callingPartyNumber"},
    {1614, "calledPartyNumber"},
    {1615, "destinationAddress"},
    {1125, "alertingPattern"},
    {1191, "cug-Index"},
    {1194, "callForwardingSS-Pending"},
    {1196, "initialDPArgExtension"},
    {1474, "cause"},
    {1481, "extensions"},
    {1484, "ExtensionField"},
    {1487, "type"},
    {1490, "criticality"},
    {1493, "value"},
    {1429, "correlationID"},
    {1427, "correlationID"},
    {1431, "iPSSPCapabilities"},
    {1529, "invokeID"},
    {1536, "assistingSSPIPRoutingAddress"},
    {1538, "scfID"},
    {1541, "legID"},
    {1545, "legID"},
    {1549, "partyToCharge"},
    {1555, "eventTypeBCSM"},
    {1558, "eventSpecificInformationBCSM"},
    {1575, "or-Call"},
    {1577, "forwardedCall"},
    {1579, "releaseCause"},
    {1580, "routeNotPermitted"},
    {1581, "locationInformation"},
    {1584, "routeNotPermitted"},
    {1600, "callForwarded"},
    {1602, "miscCallInfo"},
    {1606, "messageType"},
    {1632, "callingPartysCategory"},
    {1635, "cGEncountered"},
    {1638, "locationNumber"},
    {1640, "originalCalledPartyID"},
    {1671, "highLayerCompatibility"},
    {1686, "additionalCallingPartyNumber"},
    {1698, "bearerCapability"},
    {1812, "redirectingPartyID"},
    {1824, "redirectionInformation"},
    {1830, "destinationRoutingAddress"},
    {1897, "bcsmEvents"},
    {1900, "BCSMEvent"},
    {1907, "monitorMode"},
    {1910, "dpSpecificCriteria"},
    {1939, "chargeNumber"},
    {1940, "chargeNumber"},
    {1945, "cug-Interlock"},
    {1946, "cug-Interlock"},
    {1949, "cug-OutgoingAccess"},
    {1950, "cug-OutgoingAccess"},
    {1952, "carrier"},
    {1953, "carrier"},
    {1957, "serviceInteractionIndicatorsTwo"},
    {1958, "serviceInteractionIndicatorsTwo"},
    {1969, "forwardServiceInteractionInd"},
    {1975, "conferenceTreatmentIndicator"},
    {1978, "callDiversionTreatmentIndicator"},
    {1981, "callingPartyRestrictionIndicator"},
    {1984, "backwardServiceInteractionInd"},
    {1988, "callCompletionTreatmentIndicator"},
    {1991, "bothwayThroughConnectionInd"},
    {1994, "connectedNumberTreatmentInd"},
    {1997, "nonCUGCall"},
    {1999, "holdTreatmentIndicator"},
    {2002, "cwTreatmentIndicator"},
    {2005, "ectTreatmentIndicator"},
    {2008, "genericNumbers"},
    {2011, "GenericNumber"},
    {2013, "suppressionOfAnnouncement"},
    {2014, "oCSIApplicable"},
    {2015, "naOliInfo"},
    {2133, "callReferenceNumber"},
    {2137, "calledPartyBCDNumber"},
    {2149, "gmscAddress"},
    {2159, "mscAddress"},
    {2230, "timeAndTimezone"},
    {2304, "timerID"},
    {1374, "timervalue"},
    {4175, "callReferenceNumber"},
    {4178, "callSegmentID"},
    {4179, "callSegmentID"},
    {4182, "suppress-D-CSI"},
    {4184, "suppress-N-CSI"},
    {4186, "legOrCallSegment"},
    {4190, "supportedCamelPhases"},
    {4193, "offeredCamel4Functionalities"},
    {4209, "continueWithArgumentArgExtension"},
    {4211, "suppressOutgoingCallBarring"},
    {4216, "ms-Classmark2"},
    {4219, "iMEI"},
    {4222, "ext-basicServiceCode2"},
    {4226, "lowLayerCompatibility"},
    {4229, "highLayerCompatibility2"},
    {4280, "chargeIndicator"},
    {4292, "minimumNumberOfDigits"},
    {4295, "maximumNumberOfDigits"},
    {4298, "interDigitTimeout"},
    {4301, "endOfReplyDigit"},
    {4304, "cancelDigit"},
    {4307, "startDigit"},
    {4326, "bor-InterrogationRequested"},
    {4329, "suppress-O-CSI"},
    {4331, "automaticRearm"},
    {4333, "suppress-T-CSI"},
    {1497, "requestedInformationList"},
    {1500, "RequestedInformation"},
    {1502, "requestedInformationType"},
    {1505, "requestedInformationValue"},
    {1522, "requestedInformationTypeList"},
    {1525, "RequestedInformationType"},
    // Subscriber, location and bearer (29.078 with 29.002 types)
    {2018, "iMSI"},
    {2019, "iMSI"},
    {2031, "locationInformation"},
    {2030, "locationInformationMSC"},
    {2044, "ageOfLocationInformation"},
    {2047, "geographicalInformation"},
    {2059, "vlr-number"},
    {2061, "locationNumber"},
    {2070, "cellGlobalIdOrServiceAreaIdOrLAI"},
    {2074, "laiFixedLength"},
    {2077, "cellGlobalIdOrServiceAreaIdFixedLength"},
    {2090, "extensionContainer"},
    {2094, "privateExtensionList"},
    {2097, "PrivateExtension"},
    {2100, "extId"},
    {2103, "pcs-Extensions"},
    {2105, "currentLocationRetrieved"},
    {2107, "geodeticInformation"},
    {2110, "subscriberState"},
    {2116, "assumedIdle"},
    {2118, "camelBusy"},
    {2120, "netDetNotReachable"},
    {2123, "notProvidedFromVLR"},
    {2125, "ext-basicServiceCode"},
    {2153, "msc-Number"},
    {2215, "selectedLSA-Id"},
    // Charging
    {1377, "aChBillingChargingCharacteristics"},
    {1380, "timeDurationCharging"},
    {1387, "maxCallPeriodDuration"},
    {1390, "releaseIfdurationExceeded"},
    {1394, "tariffSwitchInterval"},
    {1404, "timeDurationChargingResult"},
    {1410, "timeInformation"},
    {1418, "timeSinceTariffSwitch"},
    {1421, "legActive"},
    {1425, "callLegReleasedAtTcpExpiry"},
    {1153, "fCIBCCCAMELsequence1"},
    {2186, "freeFormatData"},
    {2189, "appendFreeFormatData"},
    {1255, "sCIBillingChargingCharacteristics"},
    {1259, "aOCGPRS"},
    {1264, "aOCSubsequent"},
    {1271, "aOCInitial"},
    {1281, "e1"},
    {1284, "e2"},
    {1287, "e3"},
    {1290, "e4"},
    {1293, "e5"},
    {1296, "e6"},
    {1299, "e7"},
    {4196, "aChChargingAddress"},
    {4198, "aChChargingAddress"},
    {4203, "legID"},
    {4205, "srfConnection"},
    {4232, "audibleIndicator"},
    {4241, "warningPeriod"},
    {4244, "bursts"},
    {4252, "numberOfBursts"},
    {4255, "burstInterval"},
    {4258, "numberOfTonesInBurst"},
    {4261, "toneDuration"},
    {4264, "toneInterval"},
    // Call gapping
    {1440, "gapCriteria"},
    {1444, "basicGapCriteria"},
    {1454, "callingAddressValue"},
    {1456, "gapIndicators"},
    {1461, "gapInterval"},
    {1464, "duration"},
    {1467, "controlType"},
    {1470, "gapTreatment"},
    {1520, "calledAddressValue"},
    // Announcements and user interaction
    {1302, "informationToSend"},
    {1309, "toneID"},
    {1312, "duration"},
    {1320, "numberOfRepetitions"},
    {1323, "duration"},
    {1326, "interval"},
    {1329, "messageID"},
    {1333, "elementaryMessageID"},
    {1339, "messageContent"},
    {1342, "attributes"},
    {1347, "Integer4"},
    {1354, "variableParts"},
    {1357, "integer"},
    {1360, "time"},
    {1364, "date"},
    {1369, "price"},
    {1372, "number"},
    {1833, "disconnectFromIPForbidden"},
    {1837, "requestAnnouncementCompleteNotification"},
    {4328, "requestAnnouncementStartedNotification"},
    {1841, "collectedInfo"},
    {1861, "minimumNbOfDigits"},
    {1864, "maximumNbOfDigits"},
    {1867, "endOfReplyDigit"},
    {1870, "cancelDigit"},
    {1873, "startDigit"},
    {1876, "firstDigitTimeOut"},
    {1879, "interDigitTimeOut"},
    {1882, "errorTreatment"},
    {1885, "interruptableAnnInd"},
    {1889, "voiceInformation"},
    {1893, "voiceBack"},
    // SMS
    {2136, "destinationSubscriberNumber"},
    {2150, "callingPartyNumber"},
    {2152, "sMSCAddress"},
    {2154, "sMSCAddress"},
    {2155, "mscAddress"},
    {2156, "sgsn-Number"},
    {2157, "calledPartyNumber"},
    {2158, "callingPartysNumber"},
    {2167, "eventTypeSMS"},
    {2170, "eventSpecificInformationSMS"},
    {2177, "failureCause"},
    {4313, "failureCause"},
    {2182, "fCIBCCCAMELsequence1"},
    {2231, "timeAndTimezone"},
    {2241, "tPShortMessageSpecificInfo"},
    {2249, "tPProtocolIdentifier"},
    {2256, "tPValidityPeriod"},
    {2272, "tPDataCodingScheme"},
    {2295, "sMSEvents"},
    {2298, "SMSEvent"},
    {4174, "smsReferenceNumber"},
    // GPRS
    {1268, "pDPID"},
    {2151, "sgsn-Number"},
    {2218, "locationInformationGPRS"},
    {2312, "chargingCharacteristics"},
    {2328, "chargingResult"},
    {2341, "volumeSinceLastTariffSwitch"},
    {2344, "volumeTariffSwitchInterval"},
    {2356, "timeGPRSSinceLastTariffSwitch"},
    {2359, "timeGPRSTariffSwitchInterval"},
    {2362, "active"},
    {2366, "qualityOfService"},
    {2375, "requested-QoS"},
    {2410, "accessPointName"},
    {2422, "gPRSCause"},
    {2431, "gPRSEventType"},
    {2434, "gPRSEventSpecificInformation"},
    {2440, "routeingAreaIdentity"},
    {2461, "chargingID"},
    {2468, "endUserAddress"},
    {2470, "pDPTypeOrganization"},
    {2473, "pDPTypeNumber"},
    {2476, "pDPAddress"},
    {2482, "initiatingEntity"},
    {2504, "fCIBCCCAMELsequence1"},
    {2528, "gPRSMSClass"},
    {2533, "mSNetworkCapability"},
    {2550, "mSRadioAccessCapability"},
    {2552, "sGSNCapabilities"},
    {2561, "gPRSEvent"},
    {2564, "GPRSEvent"},
    {2573, "sCIGPRSBillingChargingCharacteristics"},
    {2581, "pDPInitiationType"},
    {2584, "gGSNAddress"},
    {2595, "selectedLSAIdentity"},
    {2601, "sai-Present"},
    {2602, "secondaryPDP-context"},
    {2603, "routeingAreaUpdate"},
    {3881, "chargingRollOver"},
    {3894, "rO-VolumeSinceLastTariffSwitch"},
    {3897, "rO-VolumeTariffSwitchInterval"},
    {3909, "rO-TimeGPRSSinceLastTariffSwitch"},
    {3912, "rO-TimeGPRSTariffSwitchInterval"},
    {4316, "requested-QoS-Extension"},
    {4317, "subscribed-QoS-Extension"},
    {4318, "negotiated-QoS-Extension"},
    {4320, "supplementaryQoS"},
};

// Operations by code where a tag field id is named by its operation.
constexpr int32_t kConnect = 20, kReleaseCall = 22, kInitiateCallAttempt = 32, kCallInformationRequest = 45,
                  kResetTimerSms = 67, kConnectGprs = 74, kContinueGprs = 75, kInitialDpGprs = 78,
                  kReleaseGprs = 79, kEventReportGprs = 80, kCancelGprs = 73, kDisconnectLeg = 90,
                  kMoveLeg = 93, kSplitLeg = 95;

// Each entry gives a tag field id, an operation code or kAnyOperation, a parent tag field id, a
// tag and a name; a parent or tag of 0 matches any value (see matches). Each id here must also
// appear in kElementList, which placedIdsNamed checks, so the general name remains as the
// fallback.
constexpr PlacedName kPlacedList[] = {
    // The same leg, call segment or party under the member name of each
    // argument that carries it.
    {1541, kConnect, 0, 0, "legToBeConnected"},
    {1541, kInitiateCallAttempt, 0, 0, "legToBeCreated"},
    {1541, kDisconnectLeg, 0, 0, "legToBeReleased"},
    {1541, kMoveLeg, 0, 0, "legIDToMove"},
    {1541, kSplitLeg, 0, 0, "legToBeSplit"},
    {4178, kInitiateCallAttempt, 0, 0, "newCallSegment"},
    {1549, kCallInformationRequest, 0, 0, "legID"},
    {1545, kAnyOperation, 1404, 0, "partyToCharge"},
    {1474, kReleaseCall, 0, 0, "allCallSegments"},
    {1474, kDisconnectLeg, 0, 0, "releaseCause"},
    {2159, kInitiateCallAttempt, 0, 0, "gsmSCFAddress"},
    {1374, kResetTimerSms, 0, 0, "timerValue"},
    // The called party number of a routing address is an item of a
    // SEQUENCE OF; the initial DP's extension carries a forwarding number.
    {1614, kAnyOperation, 1830, 0, "CalledPartyNumber"},
    {1614, kAnyOperation, 1196, 0, "forwardingDestinationNumber"},
    {1615, kAnyOperation, 0, 0x9F34, "forwardingDestinationNumber"},
    {1698, kAnyOperation, 1196, 0, "bearerCapability2"},
    {2125, kAnyOperation, 0, 0xBF37, "ext-basicServiceCode2"},
    {4226, kAnyOperation, 0, 0x8A, "lowLayerCompatibility2"},
    {1271, kAnyOperation, 1264, 0, "cAI-GSM0224"},
    // SMS and GPRS arguments sharing an address's tag field.
    {2154, kInitialDpGprs, 0, 0, "mSISDN"},
    {2231, kInitialDpGprs, 0, 0, "timeAndTimeZone"},
    {2231, kEventReportGprs, 0, 0, "timeAndTimeZone"},
    {1602, kEventReportGprs, 0, 0, "miscGPRSInfo"},
    {2431, kAnyOperation, 2564, 0, "gPRS-EventType"},
    {2422, kReleaseGprs, 0, 0, "gprsCause"},
    {1268, kConnectGprs, 0, 0, "pdpID"},
    {1268, kContinueGprs, 0, 0, "pDPID"},
    {1268, kCancelGprs, 0, 0, "pDPID"},
    {2375, kAnyOperation, 0, 0xA1, "subscribed-QoS"},
    {2375, kAnyOperation, 0, 0xA2, "negotiated-QoS"},
};

// Copies a name list into a std::array and sorts it by tagField when compiled, so that lower_bound
// and binary_search work on it. std::sort is not stable, so entries sharing one tagField keep no
// promised relative order.
template <typename T, size_t N>
constexpr std::array<T, N> sortedById(const T (&list)[N]) {
    // The copy is needed because a sort, even when compiled, must work on a mutable array and
    // cannot reorder the const source list.
    std::array<T, N> a{};
    // Only the copy is sorted; the source list stays in the order it was written in, grouped by
    // topic.
    std::copy(list, list + N, a.begin());
    // Sorting only on tagField is enough for the lookups, which search by id alone.
    std::sort(a.begin(), a.end(), [](const T &x, const T &y) { return x.tagField < y.tagField; });
    return a;
}
// Sorted element names: the order that kElementIndex, elementNames and placedIdsNamed's binary
// search all depend on.
constexpr auto kElements = sortedById(kElementList);
// Sorted placed names; elementName scans the run of entries sharing one tagField, which
// lower_bound finds.
constexpr auto kPlaced = sortedById(kPlacedList);

// After sorting, equal ids sit next to each other, so comparing neighbours finds any id listed
// twice in kElementList.
constexpr bool uniqueIds() {
    // Starts at 1 because each step compares an entry with the one before it; an empty or
    // one-entry table passes.
    for (size_t i = 1; i < kElements.size(); ++i)
        if (kElements[i - 1].tagField == kElements[i].tagField)
            return false;
    // No neighbours share an id, so every tag field id in kElements has exactly one general name.
    return true;
}
// Compile-time guard: a doubled id would make kElementIndex silently keep only the later index.
static_assert(uniqueIds(), "a tag field id is named twice");

// Checks that every placed tagField also has a general name in kElements. That way an element
// whose placement matches no refinement still gets its general name from elementName.
constexpr bool placedIdsNamed() {
    // Binary search is valid because kElements is sorted by tagField; the probe key carries a null
    // name, which the comparison never reads.
    for (const PlacedName &p : kPlaced)
        if (!std::binary_search(kElements.begin(), kElements.end(), ElementName{p.tagField, nullptr},
                                [](const ElementName &x, const ElementName &y) { return x.tagField < y.tagField; }))
            return false;
    // Every placed id was found in kElements.
    return true;
}
// Compile-time guard for the rule that placedIdsNamed checks.
static_assert(placedIdsNamed(), "a placed name's tag field has no name of its own");

// ---- Object identifiers ---------------------------------------------------------------------

struct OidName {
    // The identifier as dotted decimal arcs, in the same form writeObjectIdentifier produces,
    // compared as exact text.
    std::string_view dotted;
    // Display name; the user-information lookup also uses it as the syntax key in kSyntaxElements.
    const char *name;
};
// The dialogue abstract syntaxes of Q.773 and the application contexts and
// abstract syntaxes of 29.078, each CAP version's under its own version.
constexpr OidName kObjectIdentifiers[] = {
    {"0.0.17.773.1.1.1", "id-as-dialogue"},
    {"0.0.17.773.1.2.1", "id-as-uniDialogue"},
    {"0.4.0.0.1.0.50.0", "CAP v1 gsmSSF-to-gsmSCF"},
    {"0.4.0.0.1.0.50.1", "CAP v2 gsmSSF-to-gsmSCF"},
    {"0.4.0.0.1.0.51.1", "CAP v2 assist-gsmSSF-to-gsmSCF"},
    {"0.4.0.0.1.0.52.1", "CAP v2 gsmSRF-to-gsmSCF"},
    {"0.4.0.0.1.21.3.4", "CAP v3 capssf-scfGenericAC"},
    {"0.4.0.0.1.21.3.6", "CAP v3 capssf-scfAssistHandoffAC"},
    {"0.4.0.0.1.20.3.14", "CAP v3 gsmSRF-gsmSCF-ac"},
    {"0.4.0.0.1.21.3.50", "CAP v3 cap3-gprssf-scfAC"},
    {"0.4.0.0.1.21.3.51", "CAP v3 cap3-gsmscf-gprsssfAC"},
    {"0.4.0.0.1.21.3.61", "CAP v3 cap3-sms-AC"},
    {"0.4.0.0.1.23.3.4", "CAP v4 capssf-scfGenericAC"},
    {"0.4.0.0.1.23.3.6", "CAP v4 capssf-scfAssistHandoffAC"},
    {"0.4.0.0.1.23.3.8", "CAP v4 capscf-ssfGenericAC"},
    {"0.4.0.0.1.22.3.14", "CAP v4 gsmSRF-gsmSCF-ac"},
    {"0.4.0.0.1.23.3.61", "CAP v4 cap4-sms-AC"},
    {"0.4.0.0.1.1.5.2", "id-CAP-GPRS-ReferenceNumber"},
    {"0.4.0.0.1.1.2.2", "id-CAP-U-ABORT-Reason"},
};

// Tag field ids whose contents are object identifier octets: the three direct-reference ids and
// 3791, which kElements names OBJECT IDENTIFIER; kRoles marks them with kObjectIdentifier.
constexpr uint32_t kObjectIdentifierTags[] = {3717, 3749, 3791, 3819};

// The types of the abstract syntaxes user information may name (29.078
// CAP-GPRS-ReferenceNumber and CAP-U-ABORT-Data), by identifier class
// (0 universal, 2 context-specific) and number.
struct SyntaxElement {
    // Must equal a name from kObjectIdentifiers exactly, since userInformationElementName compares
    // the text.
    const char *syntax;
    // Identifier class as listed above: 0 for universal, 2 for context-specific.
    uint32_t tagClass;
    // Tag number within that class; the element is named only when syntax, class and number all
    // match.
    uint32_t tagNumber;
    // Name shown for the matching element of the user information.
    const char *name;
};
// Linear table; userInformationElementName returns the first row whose three keys all match.
constexpr SyntaxElement kSyntaxElements[] = {
    {"id-CAP-GPRS-ReferenceNumber", 0, 16, "CAP-GPRS-ReferenceNumber"},
    {"id-CAP-GPRS-ReferenceNumber", 2, 0, "destinationReference"},
    {"id-CAP-GPRS-ReferenceNumber", 2, 1, "originationReference"},
    {"id-CAP-U-ABORT-Reason", 0, 10, "CAP-U-ABORT-REASON"},
};

// ---- Alternatives of a CHOICE, by the choice field and its value -------------------------------

struct ChoiceName {
    // Tag field id of the CHOICE; kRoles marks each id listed here with kChoice.
    uint32_t field;
    // Value of the choice field that selects this alternative; (field, value) pairs must be
    // unique, which the static_assert on kChoicesByKey checks.
    uint32_t value;
    // Name of the selected alternative.
    const char *name;
};
// Written in grouped order; lookups use the copy sorted by (field, value), kChoicesByKey.
constexpr ChoiceName kChoices[] = {
    {1103, 0x80, "invokeID"},
    {1103, 0x81, "allRequests"},
    {1103, 0xA2, "callSegmentToCancel"},
    {1238, 0x329F, "allAnnouncementsComplete"},
    {1238, 0x339F, "firstAnnouncementStarted"},
    {1257, 0xA0, "aOCBeforeAnswer"},
    {1257, 0xA1, "aOCAfterAnswer"},
    {1257, 0xA2, "aOC-extension"},
    {1304, 0xA0, "inbandInfo"},
    {1304, 0xA1, "tone"},
    {1331, 0x80, "elementaryMessageID"},
    {1331, 0xA1, "text"},
    {1331, 0xBD, "elementaryMessageIDs"},
    {1331, 0xBE, "variableMessage"},
    {1412, 0x80, "timeIfNoTariffSwitch"},
    {1412, 0xA1, "timeIfTariffSwitch"},
    {1442, 0x80, "calledAddressValue"},
    {1442, 0xA2, "gapOnService"},
    {1442, 0xBD, "calledAddressAndService"},
    {1442, 0xBE, "callingAddressAndService"},
    {1442, 0x30, "compoundGapCriteria"},
    {1446, 0x80, "calledAddressValue"},
    {1446, 0xA2, "gapOnService"},
    {1446, 0xBD, "calledAddressAndService"},
    {1446, 0xBE, "callingAddressAndService"},
    {1472, 0xA0, "informationToSend"},
    {1472, 0x81, "releaseCause"},
    {1507, 0x80, "callAttemptElapsedTimeValue"},
    {1507, 0x81, "callStopTimeValue"},
    {1507, 0x82, "callConnectedElapsedTimeValue"},
    {1507, 0x9E, "releaseCauseValue"},
    {1532, 0x80, "ipRoutingAddress"},
    {1532, 0x83, "none"},
    {1543, 0x80, "sendingSideID"},
    {1543, 0x81, "receivingSideID"},
    {1547, 0x81, "receivingSideID"},
    {1551, 0x80, "sendingSideID"},
    {1563, 0xA2, "routeSelectFailureSpecificInfo"},
    {1563, 0xA3, "oCalledPartyBusySpecificInfo"},
    {1563, 0xA4, "oNoAnswerSpecificInfo"},
    {1563, 0xA5, "oAnswerSpecificInfo"},
    {1563, 0xA7, "oDisconnectSpecificInfo"},
    {1563, 0xA8, "tBusySpecificInfo"},
    {1563, 0xA9, "tNoAnswerSpecificInfo"},
    {1563, 0xAA, "tAnswerSpecificInfo"},
    {1563, 0xAC, "tDisconnectSpecificInfo"},
    {1563, 0xAD, "oTermSeizedSpecificInfo"},
    {1563, 0xB4, "callAcceptedSpecificInfo"},
    {1563, 0xB5, "oAbandonSpecificInfo"},
    {1565, 0x32BF, "oChangeOfPositionSpecificInfo"},
    {1565, 0x33BF, "tChangeOfPositionSpecificInfo"},
    {1565, 0x35BF, "dpSpecificInfoAlt"},
    {1700, 0x80, "bearerCap"},
    {1843, 0xA0, "collectedDigits"},
    {1912, 0x81, "applicationTimer"},
    {1912, 0xA2, "midCallControlInfo"},
    {1912, 0xA3, "dpSpecificCriteriaAlt"},
    {1918, 0x80, "digitsResponse"},
    {2127, 0x82, "ext-BearerService"},
    {2127, 0x83, "ext-Teleservice"},
    {2172, 0xA0, "o-smsFailureSpecificInfo"},
    {2172, 0xA1, "o-smsSubmissionSpecificInfo"},
    {2172, 0xA2, "t-smsFailureSpecificInfo"},
    {2172, 0xA3, "t-smsDeliverySpecificInfo"},
    {2314, 0x80, "maxTransferredVolume"},
    {2314, 0x81, "maxElapsedTime"},
    {2330, 0xA0, "transferredVolume"},
    {2330, 0xA1, "elapsedTime"},
    {2333, 0x80, "volumeIfNoTariffSwitch"},
    {2333, 0xA1, "volumeIfTariffSwitch"},
    {2348, 0x80, "timeGPRSIfNoTariffSwitch"},
    {2348, 0xA1, "timeGPRSIfTariffSwitch"},
    {2377, 0x80, "short-QoS-format"},
    {2377, 0x81, "long-QoS-format"},
    {2436, 0xA0, "attachChangeOfPositionSpecificInformation"},
    {2436, 0xA1, "pdp-ContextchangeOfPositionSpecificInformation"},
    {2436, 0xA2, "detachSpecificInformation"},
    {2436, 0xA3, "disconnectSpecificInformation"},
    {2436, 0xA4, "pDPContextEstablishmentSpecificInformation"},
    {2436, 0xA5, "pDPContextEstablishmentAcknowledgementSpecificInformation"},
    {3883, 0xA0, "transferredVolumeRollOver"},
    {3883, 0xA1, "elapsedTimeRollOver"},
    {3886, 0x80, "rO-VolumeIfNoTariffSwitch"},
    {3886, 0xA1, "rO-VolumeIfTariffSwitch"},
    {3901, 0x80, "rO-TimeGPRSIfNoTariffSwitch"},
    {3901, 0xA1, "rO-TimeGPRSIfTariffSwitch"},
};

// ---- Folded fields and units ----------------------------------------------------------------

// "NAS Filler Don't Show", "Filler", "filler", "Spare", "Spare Bits" and
// the spare bits of the alerting pattern.
constexpr uint32_t kFoldedFields[] = {1127, 1629, 1739, 1748, 1764, 1766, 1821, 2026, 2080, 2085, 2443, 2448, 2549,
                                3590, 3601, 3928, 3963, 3996, 4022, 4048, 4074, 4100, 4126, 4128, 4283};

// A unit shown after the value of one tag field id; kRoles marks each such id with kHasUnit.
struct Unit {
    // Tag field id whose value carries the unit; it must be below kRoleLimit to be marked in
    // kRoles.
    uint32_t id;
    // Unit text returned by valueUnit.
    const char *unit;
};
// Searched linearly by valueUnit; an id listed twice would return its first unit.
constexpr Unit kUnits[] = {
    {1314, "seconds"},       // Tone: duration
    {1325, "seconds"},       // InbandInfo: duration
    {1328, "seconds"},       // InbandInfo: interval
    {1510, "seconds"},       // callAttemptElapsedTimeValue
    {1878, "seconds"},       // firstDigitTimeOut
    {1881, "seconds"},       // interDigitTimeOut
    {2046, "minutes"},       // ageOfLocationInformation
    {2240, "quarter hours"}, // the time zone of TimeAndTimezone
};

// Tag field ids that hold an operation code, marked kOperationCode for isOperationField.
constexpr uint32_t kOperationFields[] = {1066, 1068};
// Tag field id that holds an error code, marked kErrorCode for isErrorField.
constexpr uint32_t kErrorFields[] = {1070};
// The invoke, returnResultLast, returnResultNotLast, returnError and reject ids from kElements,
// marked kComponent.
constexpr uint32_t kComponentFields[] = {3660, 3669, 3671, 3685, 3694};

// Every field's roles by id, made when compiled.
constexpr std::array<uint16_t, kRoleLimit> kRoles = [] {
    // Starts as all zeros, so an id not listed anywhere has no roles.
    std::array<uint16_t, kRoleLimit> r{};
    // ORs one role bit into each listed id, so an id can carry several roles at once. Every id
    // must be below kRoleLimit to index r.
    const auto mark = [&r](const auto &ids, uint16_t role) {
        for (uint32_t id : ids)
            r[id] |= role;
    };
    // Filler and spare fields get the kFolded bit that foldedField tests.
    mark(kFoldedFields, kFolded);
    mark(kOperationFields, kOperationCode);
    mark(kErrorFields, kErrorCode);
    mark(kComponentFields, kComponent);
    // Single ids are wrapped in a std::array so mark can iterate them like the lists.
    mark(std::array<uint32_t, 1>{3848}, kOpaqueClass);
    mark(std::array<uint32_t, 1>{3850}, kOpaqueNumber);
    mark(kObjectIdentifierTags, kObjectIdentifier);
    // Units and choices are marked from their own tables, so a new row there gets its role bit
    // without a separate list.
    for (const Unit &u : kUnits)
        r[u.id] |= kHasUnit;
    // A field with several alternatives is marked several times; the OR leaves one kChoice bit.
    for (const ChoiceName &c : kChoices)
        r[c.field] |= kChoice;
    return r;
}();

// Tag field id to 1 + its place in kElements, 0 for none; the top bit set
// where placed names refine it.
constexpr uint16_t kPlacedBit = 0x8000;
// Turns an id into its place in kElements in one array step instead of a search; 0 means the id
// has no name. Example: an id sorted to kElements[0] gets 1. kElements therefore must hold fewer
// than 0x8000 entries, so that i + 1 never reaches kPlacedBit.
constexpr std::array<uint16_t, kRoleLimit> kElementIndex = [] {
    // All zeros: ids absent from kElements have neither an index nor the placed bit.
    std::array<uint16_t, kRoleLimit> index{};
    // Runs after sortedById, so each stored index refers to the sorted kElements.
    for (size_t i = 0; i < kElements.size(); ++i)
        index[kElements[i].tagField] = uint16_t(i + 1);
    // Sets the top bit without touching the index bits; placedIdsNamed guarantees those bits are
    // non-zero for every placed id.
    for (const PlacedName &p : kPlaced)
        index[p.tagField] |= kPlacedBit;
    // An id with several placed entries has its bit set once, since the OR repeats harmlessly.
    return index;
}();

// A placed entry applies when each of its keys is a wildcard or equals the element's place.
// Example: tag field 1541 inside operation 20 (kConnect) matches the entry named legToBeConnected;
// inside any operation without an entry for 1541, none matches and elementName falls back to
// legID.
bool matches(const PlacedName &p, const ElementPlace &place) {
    // The operation is checked first; a parent of 0 and a tag of 0 are wildcards, so real parent
    // ids and tags of 0 cannot be singled out.
    return (p.operation == kAnyOperation || p.operation == place.operation) &&
           (p.parent == 0 || p.parent == place.parent) && (p.tag == 0 || p.tag == place.tag);
}

} // namespace

// The element names in ascending tagField order, not in the order written in kElementList.
std::span<const ElementName> elementNames() { return kElements; }
// The placed names in ascending tagField order; entries sharing an id have no promised relative
// order.
std::span<const PlacedName> placedNames() { return kPlaced; }

// Gets the name for a tag field id at a given place in the tree, or null when the id has no name.
const char *elementName(uint32_t tagField, const ElementPlace &place) {
    // Ids at or past kRoleLimit are outside kElementIndex and have no name.
    if (tagField >= kRoleLimit)
        return nullptr;
    // Low bits give 1 + the place in kElements; the top bit says placed names exist for this id.
    const uint16_t index = kElementIndex[tagField];
    // Placed names take priority over the general name when one of them matches.
    if ((index & kPlacedBit) != 0) {
        // Compares an entry with a bare id, so lower_bound finds the first kPlaced entry for
        // tagField.
        const auto byId = [](const PlacedName &x, uint32_t id) { return x.tagField < id; };
        // Walks only the run of entries with this tagField and returns the first whose keys match
        // the place.
        for (auto p = std::lower_bound(kPlaced.begin(), kPlaced.end(), tagField, byId);
             p != kPlaced.end() && p->tagField == tagField; ++p)
            if (matches(*p, place))
                return p->name;
    }
    // Clears the placed bit to recover the stored index; 0 still means the id is unnamed.
    const uint16_t at = index & ~kPlacedBit;
    // Subtracts the 1 that kElementIndex adds, so that 0 can mean no name.
    return at != 0 ? kElements[at - 1].name : nullptr;
}

// Tells whether a label and an ASN.1 name differ once case and everything other than ASCII letters
// and digits are ignored. Example: "Service Key" and "serviceKey" compare equal and return false;
// "cug-Index" and "cugIndexes" return true, because "es" is left over.
bool namesDiffer(std::string_view label, std::string_view asn1Name) {
    // Moves i forward to the next ASCII letter or digit, or to the end of s; OR-ing 0x20 lowers an
    // ASCII capital for the letter range test.
    const auto skip = [](std::string_view s, size_t i) {
        while (i < s.size() && !((s[i] >= '0' && s[i] <= '9') || ((s[i] | 0x20) >= 'a' && (s[i] | 0x20) <= 'z')))
            ++i;
        return i;
    };
    // Leading separators on either side are skipped before the first comparison.
    size_t i = skip(label, 0), j = skip(asn1Name, 0);
    // Compares one significant character from each string at a time, folded to lower case.
    while (i < label.size() && j < asn1Name.size()) {
        // OR-ing 0x20 leaves digits and lower-case letters unchanged and lowers capitals, so the
        // comparison ignores ASCII case.
        if ((label[i] | 0x20) != (asn1Name[j] | 0x20))
            return true;
        // Both positions move past the compared character and any separators after it.
        i = skip(label, i + 1);
        j = skip(asn1Name, j + 1);
    }
    // Equal only when both strings run out together; any significant character left on one side
    // counts as a difference.
    return i < label.size() || j < asn1Name.size();
}

// The role table, made when compiled, exposed as a plain pointer.
const uint16_t *const kFieldRoles = kRoles.data();

// Only the ids in kObjectIdentifierTags carry this bit.
bool isObjectIdentifier(uint32_t tagField) { return (fieldRoles(tagField) & kObjectIdentifier) != 0; }

// Turns object identifier contents into dotted decimal text in out and returns its length, with no
// terminating character. It returns 0 for an empty input, for contents ending inside an arc, or
// for an arc too large. Each arc is base-128, high bit set on every octet but its last. Example:
// octets 0x2B 0x06 give arc 43, which splits into 1 and 3, then arc 6: "1.3.6", length 5.
size_t writeObjectIdentifier(char *out, const uint8_t *octets, size_t count) {
    char *at = out;
    // Output stops once this point is reached, leaving 24 chars of the kObjectIdentifierRoom
    // buffer. That is enough for one more 64-bit arc of up to 20 digits, its dot, and the first
    // arc's digit.
    char *const end = out + kObjectIdentifierRoom - 24; // room for one more arc and its dot
    // Collects the octets of the arc being read; it is reset to 0 after each arc is written.
    uint64_t arc = 0;
    // first: no arc written yet, so the next one holds two arcs. open: the last octet read had its
    // high bit set, so an arc is still unfinished.
    bool first = true, open = false;
    for (size_t i = 0; i < count && at < end; ++i) {
        // Each octet adds its low seven bits below the bits already collected.
        arc = (arc << 7) | (octets[i] & 0x7F);
        open = (octets[i] & 0x80) != 0;
        if (open) {
            // Stopping while the top 8 bits are still clear keeps the next 7-bit shift within 64
            // bits.
            if (arc >> 56 != 0)
                return 0; // more than fits an arc
            continue;
        }
        // The first encoded value holds the first two arcs.
        if (first) {
            // The first octets hold two arcs: 40 * X + Y, X at most 2.
            const uint64_t x = arc < 80 ? arc / 40 : 2;
            // The first arc is a single digit, so it always fits before end.
            at = std::to_chars(at, end, x).ptr;
            *at++ = '.';
            // Leaves Y in arc so that the shared code below writes it as the second arc.
            arc -= x * 40;
            first = false;
        } else {
            *at++ = '.';
        }
        // Writes the arc in decimal, bounded by end.
        at = std::to_chars(at, end, arc).ptr;
        // Starts the next arc from nothing.
        arc = 0;
    }
    // Nothing is returned for contents cut off mid-arc or containing no complete arc.
    return open || first ? 0 : size_t(at - out);
}

// Exact text match against kObjectIdentifiers, so the input must have the dotted form
// writeObjectIdentifier produces; null for an identifier not listed.
const char *objectIdentifierName(std::string_view dotted) {
    // Linear search; the table is small and in no particular order.
    for (const OidName &o : kObjectIdentifiers)
        if (dotted == o.dotted)
            return o.name;
    // Unknown identifier: the caller keeps the dotted text.
    return nullptr;
}

// Gets the name of an element of user information, given the name of the syntax it is under and
// its identifier class and number; null for any other combination.
const char *userInformationElementName(std::string_view syntax, uint32_t tagClass, uint32_t tagNumber) {
    // All three keys must match; syntax is compared as text against the names in kSyntaxElements.
    for (const SyntaxElement &e : kSyntaxElements)
        if (syntax == e.syntax && tagClass == e.tagClass && tagNumber == e.tagNumber)
            return e.name;
    // No row for this syntax, class and number.
    return nullptr;
}
// True only for tag field id 3848, the one id marked kOpaqueClass.
bool isOpaqueClassField(uint32_t id) { return (fieldRoles(id) & kOpaqueClass) != 0; }
// True only for tag field id 3850, the one id marked kOpaqueNumber.
bool isOpaqueNumberField(uint32_t id) { return (fieldRoles(id) & kOpaqueNumber) != 0; }
// True only for 3819, one of the ids kElements names direct-reference; this is tested directly
// rather than through the role table.
bool isUserInformationSyntax(uint32_t tagField) { return tagField == 3819; }

// The alternatives ordered by field and value, for a binary search.
constexpr auto kChoicesByKey = [] {
    // A mutable copy, so the table can be sorted when compiled.
    std::array<ChoiceName, std::size(kChoices)> a{};
    // Copies every row of kChoices before the sort.
    std::copy(std::begin(kChoices), std::end(kChoices), a.begin());
    // Orders first by choice field, then by value, the same key order that choiceName's
    // lower_bound uses.
    std::sort(a.begin(), a.end(), [](const ChoiceName &x, const ChoiceName &y) {
        // The value decides only between rows of the same field.
        return x.field != y.field ? x.field < y.field : x.value < y.value;
    });
    // The table is sorted and ready for binary search.
    return a;
}();
// After sorting, a doubled (field, value) pair would be adjacent, so adjacent_find catches it when
// compiled.
static_assert(std::adjacent_find(kChoicesByKey.begin(), kChoicesByKey.end(),
                                 [](const ChoiceName &x, const ChoiceName &y) {
                                     // Adjacent rows are equal only if both field and value match;
                                     // the same value under different fields is allowed.
                                     return x.field == y.field && x.value == y.value;
                                 }) == kChoicesByKey.end(),
              "one name per alternative");

// Gets the name of the CHOICE alternative that value selects under choiceField, or null. Example:
// choiceName(1331, 0xA1) gives "text"; choiceName(1331, 0x81) finds no row and gives null.
const char *choiceName(uint32_t choiceField, uint32_t value) {
    // Finds the first row not ordered before (choiceField, value), by the key order of
    // kChoicesByKey.
    const auto p = std::lower_bound(kChoicesByKey.begin(), kChoicesByKey.end(), std::pair(choiceField, value),
                                    [](const ChoiceName &c, const std::pair<uint32_t, uint32_t> &k) {
                                        // Must order rows exactly as the sort above does, or
                                        // lower_bound would search a wrongly sorted range.
                                        return c.field != k.first ? c.field < k.first : c.value < k.second;
                                    });
    // lower_bound may land on the next key or at the end, so both parts of the key are checked
    // again.
    return p != kChoicesByKey.end() && p->field == choiceField && p->value == value ? p->name : nullptr;
}

// True for the filler and spare ids in kFoldedFields.
bool foldedField(uint32_t id) { return (fieldRoles(id) & kFolded) != 0; }

// Gets the unit text for a tag field id, or null when it has none; searched linearly, so the first
// row for an id wins.
const char *valueUnit(uint32_t id) {
    // kUnits has few rows, so a linear scan is used here while kHasUnit gives a quick test.
    for (const Unit &u : kUnits)
        if (u.id == id)
            return u.unit;
    // The id has no unit.
    return nullptr;
}

// True for the two ids in kOperationFields.
bool isOperationField(uint32_t id) { return (fieldRoles(id) & kOperationCode) != 0; }
// True only for 1070, the single id in kErrorFields.
bool isErrorField(uint32_t id) { return (fieldRoles(id) & kErrorCode) != 0; }
// True for the five component ids in kComponentFields.
bool isComponentField(uint32_t id) { return (fieldRoles(id) & kComponent) != 0; }

} // namespace dpxdecode::names
