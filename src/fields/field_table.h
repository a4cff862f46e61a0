// Every field the grammar reports, declared once, in catalogue order: the
// order in which a depth-first walk of the grammar first meets each field
// (message types 0x61, 0x62, 0x64, 0x65, 0x67; each unit's fields and child
// units in decoding order).  Display ids are derived from this order, so a
// new unit's fields go where the walk first meets them, not at the end.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "fields/field_def.h"
#include "fields/names_call_control.h"
#include "fields/names_cap.h"
#include "fields/names_results.h"
#include "fields/names_party.h"
#include "fields/names_mobile.h"
#include "fields/names_ms_capability.h"
#include "fields/names_charging.h"
#include "fields/names_sms.h"
#include "fields/names_gprs.h"
#include "fields/names_tcap.h"

namespace camel {

namespace fid {
// Field ids the engine itself reports.
inline constexpr uint32_t kEndOfContents = 1065;
} // namespace fid

// Row order is the catalogue. A row's position becomes its FieldIndex, and kFieldIds maps the
// position back to the id. computeDisplayIds gives each label the id of the first row carrying it,
// with leading blanks ignored, so moving a row can change display ids. Ids need not rise: 3604 is
// row 0 and 1065 is row 4. Each id may appear only once. For example, unless a row sets
// shownUnder, the rows 1079 and 1084 and every later "Sequence Tag" row are shown under 1072, and
// "Invoke Id" (1531) is shown under "  Invoke Id" (3705).
inline constexpr FieldDef kFields[] = {
    // ---- Message level: message type, then the Unidirectional message ----
    enumField(3604, "MT", names::kMessageType).key(0, KeyForm::Octet),
    headerLength(3606),
    // Unidirectional dialogue portion, decoded inline by the message
    tagField(3615, "Dialogue Portion Tag"),
    blockLength(3616),
    hexField(fid::kEndOfContents, "End of contents", 16),
    // Unidirectional External
    tagField(3622, "External Tag"),
    blockLength(3623),
    tagField(3717, "Object Identifier Tag"),
    octetLength(3718),
    hexField(3719, "  Dialogue-as-ID ccitt recommendation"),
    hexField(3720, "  q"),
    hexField(3721, "  773"),
    hexField(3722, "  Space Character"),
    hexField(3723, "  as(1)"),
    hexField(3724, "  UnidialoguePDU"),
    hexField(3725, "  version1(1)"),
    tagField(3726, "Single ASN.1 Type Tag"),
    headerLength(3727),
    tagField(3728, "Unidirectional Dialogue Tag"),
    blockLength(3729),
    // PDU members shared by the request, response and unidirectional PDUs
    tagField(3786, "Protocol Version Tag"),
    octetLength(3787),
    digitsField(3788, "  Protocol Version").indented(),
    tagField(3789, "Application Context Name Tag"),
    octetLength(3790, "  Application Context Name Length"),
    tagField(3791, "Object Identifier Tag"),
    octetLength(3792),
    hexField(3793, "  Application Context Name CCITT recommendation"),
    hexField(3794, "  etsi"),
    hexField(3795, "  mobile Domain"),
    hexField(3796, "  umts/gsm Network"),
    enumField(3797, "cap", names::kAcCap).indented(),
    enumField(3799, "dialoguePDU", names::kAcDialoguePdu).indented(),
    enumField(3800, "version", names::kAcVersion).indented(),
    hexField(3877, "ac").indented(),
    enumField(3878, "Context", names::kCap3Context),
    hexField(3879, "ac").indented(),
    enumField(3880, "Context", names::kCap3OeContext),
    tagField(3801, "User Information Tag"),
    blockLength(3802),
    tagField(3808, "External Tag"),
    blockLength(3809),
    tagField(3819, "Object Identifier Tag"),
    octetLength(3820),
    hexField(3821, "CCITT Identified Organisation"),
    hexField(3822, "ETSI"),
    hexField(3823, "Mobile Domain"),
    hexField(3824, "GSM/UMTS_Network"),
    hexField(3825, "As_id"),
    enumField(3826, "Cap-datatypes", names::kCapDatatypes),
    hexField(3827, "Version3(2)"),
    tagField(3828, "Integer Tag"),
    octetLength(3829),
    digitsField(3830, "  Indirect Reference").indented(),
    tagField(3831, "Single ASN.1 Type Tag"),
    headerLength(3832),
    // Opaque walker over a Single ASN.1 Type of the user information
    hexField(3835, "", 1),
    enumField(3848, "ASN.1 Tag CLASS", names::kAsn1TagClass, 2).indented(),
    enumField(3849, "ASN.1 Tag FORM", names::kAsn1TagForm, 1).indented(),
    enumField(3850, "ASN.1 Tag Number", names::kAsn1TagNumber, 5).indented(),
    octetLength(3842, "Single-ASN.1 Length").indented(),
    hexField(3844, "ASN Type VALUE").indented(),
    octetLength(3841, "Single-ASN.1 Length").indented(),
    tagField(3851, "Octet Aligned Tag"),
    headerLength(3852),
    digitsField(3853, "Octet-Aligned Value").indented(),
    tagField(3854, "Arbitrary Tag"),
    headerLength(3855),
    digitsField(3856, "  Arbitrary Value").indented(),
    // Component portion (the Unidirectional message's, then every message's)
    tagField(3629, "Component Portion Tag"),
    blockLength(3630),
    tagField(3660, "Invoke"),
    blockLength(3661),
    tagField(3703, "Invoke Id Tag"),
    octetLength(3704),
    unsignedField(3705, "  Invoke Id").key(4, KeyForm::Octet),
    tagField(3706, "Linked Id Tag"),
    octetLength(3707),
    unsignedField(3708, "  Linked Id"),
    // Operation dispatch
    enumField(3876, "Operation Code Tag", names::kOperationCodeTag),
    octetLength(3668),
    enumField(1066, "Operation ID(Invoke)", names::kOperation).key(5, KeyForm::Octet),

    // ---- CAMEL operation arguments, in the order the dispatcher's walk first
    // ---- meets them (tools/catalogue/order_fields.py keeps this order)
    tagField(1072, "Sequence Tag"),
    argLength(1073),
    tagField(1377, "Ach Bill Charging Chars Tag"),
    argLength(1378),
    tagField(1380, "Time Duration Charging Tag"),
    argLength(1382),
    tagField(1387, "Max Call Period Duration Tag"),
    argLength(1388),
    unsignedField(1389, "Max Call Period Duration(100 milliseconds)", 0).indented(),
    tagField(1390, "Release IF Duration Exceeded Tag"),
    argLength(1391),
    enumField(1392, "Release If Duration Exceeded Value", names::kFalse).otherwise("True").indented(),
    tagField(1394, "Tariff Switch Interval Tag"),
    argLength(1395),
    unsignedField(1396, "Tariff Switch Interval(second)", 0).indented(),
    tagField(4232, "AudibleIndicator Tag"),
    argLength(4233),
    enumField(4234, "AudibleIndicator Type", names::kAudibleIndicator),
    argLength(4236),
    enumField(4237, "Boolean Value", names::kFalse).otherwise("True").indented(),
    argLength(4239),
    tagField(4241, "WarningPeriod Tag"),
    argLength(4242),
    unsignedField(4243, "Warning Period (in seconds)", 0).indented(),
    tagField(4244, "Burst Tag"),
    argLength(4245),
    tagField(4252, "numberOfBursts Tag"),
    argLength(4253),
    unsignedField(4254, "Number Of Bursts").indented(),
    tagField(4255, "burstInterval Tag"),
    argLength(4256),
    unsignedField(4257, "Burst Interval (in 100 msec units)").indented(),
    tagField(4258, "numberOfTonesInBurst Tag"),
    argLength(4259),
    unsignedField(4260, "Number Of Tones In Burst").indented(),
    tagField(4261, "toneDuration Tag"),
    argLength(4262),
    unsignedField(4263, "Tone Duration (in 100 msec units)").indented(),
    tagField(4264, "toneInterval Tag"),
    argLength(4265),
    unsignedField(4266, "Tone Interval (in 100 msec units)").indented(),
    tagField(1481, "Extensions Tag"),
    tagField(1549, "Party to Charge Tag"),
    tagField(4198, "AChChargingAddress Tag", 16),
    argLength(4199),
    argLength(1550),
    enumField(1551, "Choice", names::kSendingSideChoice),
    argLength(1553),
    enumField(1554, "Side Id Value", names::kLegType).indented(),
    hexField(4200, "AChChargingAddress Type", 5),
    tagField(4203, "AChChargingAddress Tag (legID)"),
    tagField(4205, "AChChargingAddress Tag (srfConnection)", 16),
    tagField(1401, "Call Result Tag"),
    argLength(1402),
    tagField(1404, "Time Duration Charging Result"),
    argLength(1405),
    tagField(1545, "Receiving Side ID Tag"),
    argLength(1546),
    enumField(1547, "Choice", names::kReceivingSideChoice),
    tagField(1410, "Time Information").indented(),
    argLength(1411),
    enumField(1412, "Choice", names::kTimeInformation),
    argLength(1414),
    unsignedField(1415, "Time If No Tariff Switch(100 millisecond)", 0).indented(),
    argLength(1416),
    tagField(1418, "Time Since Tariff Switch Tag"),
    argLength(1419),
    unsignedField(1420, "Time Since Tariff Switch Value(100 millisecond)", 0).indented(),
    tagField(1421, "Call Active Tag"),
    argLength(1422),
    enumField(1423, "Call Active", names::kFalse).otherwise("True").indented(),
    tagField(1425, "Call Released At Tcp Expiry"),
    argLength(1426, "LENGTH(null)"),
    tagField(4196, "AChChargingAddress Tag"),
    argLength(4197),
    tagField(1079, "Sequence Tag"),
    argLength(1080),
    tagField(1429, "Correlation Id Tag"),
    argLength(1430),
    argLength(2009),
    tagField(2011, "Generic Number Tag"),
    argLength(2012),
    enumField(1657, "Number Qualifier Indicator", names::kNumberQualifier)
        .indented()
        .otherwise("Reserved"),
    enumField(3554, "Nature Of Address Ind", names::kGenericNatureOfAddress, 7)
        .indented()
        .display(names::kSpare127Shown),
    enumField(1661, "Odd/even Indicator", names::kOddEven, 1).indented().display(names::kOddEvenShown),
    enumField(3563, "Screening Indicator", names::kGenericScreening, 2).indented(),
    enumField(3566, "Numbering Plan Indicator", names::kGenericNumberingPlan, 3).indented(),
    enumField(3572, "Ni Indicator", names::kNiIndicator, 1).indented(),
    enumField(1662, "Pres. Restric. Indicator", names::kPresentation, 2).indented(),
    digitsField(1663, "Address Signal In Generic").indented(),
    tagField(1431, "IP Ssp Capabilities Tag"),
    argLength(1432),
    enumField(1433, "IP Routing Address Support", names::kSupported, 1).indented(),
    enumField(1434, "Voiceback", names::kSupported, 1).indented(),
    enumField(1435, "Voiceinformation Via Speech", names::kVoiceViaSpeech, 1).indented(),
    enumField(1436, "Voiceinformation Via Voice", names::kVoiceViaVoice, 1).indented(),
    enumField(1437, "Generation Of Voice Announ", names::kSupported, 1).indented(),
    enumField(1438, "End Of Standard Part", names::kEndOfStandardPart, 1).indented(),
    tagField(1084, "Sequence Tag"),
    argLength(1085),
    tagField(1440, "Gap Criteria Tag"),
    argLength(1441),
    enumField(1442, "Choice", names::kGapCriteria).display(names::kGapCriteriaShown),
    argLength(1521),
    argLength(1451),
    tagField(1609, "Service Key Tag"),
    argLength(1452),
    tagField(1520, "Called Address Value Tag"),
    argLength(1453),
    tagField(1454, "Calling Address Tag"),
    argLength(1455),
    argLength(1448),
    tagField(1444, "Basic Gap Criteria Tag"),
    argLength(1445),
    names::firstNames(enumField(1446, "Choice", names::kGapCriteria).display(names::kGapCriteriaShown),
                      names::kBasicGapCriteriaCount),
    tagField(1538, "SCF ID Tag"),
    argLength(1610),
    unsignedField(1611, "Service Key", 0).indented(),
    tagField(1456, "Gap Indicator Tag"),
    argLength(1457),
    tagField(1464, "Duration Tag"),
    argLength(1465),
    hexField(1466, "Duration Value", 0).indented(),
    tagField(1461, "Gap Interval Tag"),
    argLength(1462),
    hexField(1463, "Gap Interval Data", 0).indented(),
    tagField(1467, "Control Type Tag"),
    argLength(1468),
    enumField(1469, "Control Type", names::kControlType).indented(),
    tagField(1470, "Gap Treatment Tag"),
    argLength(1471),
    enumField(1472, "Choice", names::kGapTreatment).display(names::kGapTreatmentShown),
    argLength(1303),
    enumField(1304, "Choice", names::kInformationToSend).display(names::kInformationToSendShown),
    argLength(1315),
    tagField(1329, "Message Id Tag"),
    argLength(1330),
    enumField(1331, "Choice", names::kMessageId).display(names::kMessageIdShown),
    argLength(1334),
    unsignedField(1335, "Elementary ID Value", 0).indented(),
    argLength(1336),
    tagField(1339, "Message Content Tag"),
    argLength(1340),
    digitsField(1341, "Message Content Info").indented(),
    tagField(1342, "Attributes Tag"),
    argLength(1343),
    digitsField(1344, "Attributes Info").indented(),
    argLength(1345),
    tagField(1347, "Elementary Id Tag"),
    argLength(1348),
    unsignedField(1349, "Elementary Id Value", 0).indented(),
    argLength(1350),
    tagField(1333, "Elementary Message Tag"),
    tagField(1354, "Variable Parts Tag"),
    argLength(1355),
    tagField(1357, "Integer Tag").indented(),
    argLength(1358),
    unsignedField(1359, "Integer Value", 0).indented(),
    tagField(1372, "Number Tag").indented(),
    argLength(1373),
    charsField(3542, "IA5 Characters"),
    charsField(3545, "IA5 Characters").indented(),
    digitsField(3548, "Binary Digits").indented(),
    digitsField(3551, "Binary Digits").indented(),
    tagField(1360, "Time Tag"),
    argLength(1361),
    tagField(1364, "Date Tag"),
    argLength(1365),
    tagField(1369, "Price Tag"),
    argLength(1370),
    hexField(1371, "Price Value", 0).indented().followedBy("h"),
    tagField(1320, "Number Of Repetitions Tag"),
    argLength(1321),
    unsignedField(1322, "Number Of Rep. Value").indented(),
    tagField(1323, "Duration Tag"),
    argLength(1324),
    unsignedField(1325, "Duration Value", 0).indented(),
    tagField(1326, "Interval Tag"),
    argLength(1327),
    unsignedField(1328, "Interval Data", 0).indented(),
    argLength(1306),
    tagField(1309, "Tone Id Tag"),
    argLength(1310),
    hexField(1311, "Tone Id Info", 0).indented(),
    tagField(1312, "Duration Tag"),
    argLength(1313),
    unsignedField(1314, "Duration Info", 0).indented(),
    argLength(1954),
    enumField(1955, "Carrier Selection", names::kCarrierSelection)
        .indented()
        .display(names::kCarrierSelectionShown),
    hexField(1956, "NA Carrier Id", 0).indented().spanSelector(1),
    argLength(1126),
    hexField(1127, "Alerting Pattern(spare)", 16).indented(),
    enumField(1128, "Type Of Alerting", names::kTypeOfAlerting).indented().otherwise("Reserved"),
    argLength(1475),
    enumField(1476, "Location", names::kCauseLocation, 4)
        .indented()
        .display(names::kCauseLocationShown),
    enumField(1477, "Coding Standard", names::kCauseCodingStandard, 2)
        .indented()
        .display(names::kCauseCodingStandardShown),
    enumField(1480, "Cause Value", names::kCauseValue, 7)
        .indented()
        .display(names::kCauseValueShown)
        .key(8, KeyForm::Octet),
    enumField(1478, "Extension Indicator", names::kExtensionIndicator, 1).indented(),
    tagField(1092, "Sequence Tag"),
    argLength(1093),
    tagField(1497, "Requested Information List Tag"),
    argLength(1498),
    hexField(1439, "Bilateral Part", 0).indented(),
    argLength(1482),
    tagField(1484, "Extension Field Tag"),
    argLength(1485),
    tagField(1487, "Extension Type Tag"),
    argLength(1488),
    digitsField(1489, "Extension Type Info").indented(),
    tagField(1490, "Extension Criticality Tag"),
    argLength(1491),
    enumField(1492, "Extension Criticality Value", names::kExtensionCriticality).indented(),
    enumField(1493, "Extension Val Tag", names::kExtensionValueTag),
    argLength(1495),
    digitsField(1496, "Extension Val Info").indented(),
    tagField(1500, "Requested Information Tag"),
    argLength(1501),
    tagField(1502, "Request Info Type Tag"),
    argLength(1503),
    enumField(1504, "Request Info Type Data", names::kRequestedInfoType).indented(),
    tagField(1505, "Requested Information Value Tag"),
    argLength(1506),
    enumField(1507, "Choice", names::kRequestedInfoValueChoice)
        .display(names::kRequestedInfoValueChoiceShown),
    argLength(1509),
    unsignedField(1510, "Call Att Elaps Time Value Data").indented(),
    argLength(1511),
    hexField(1512, "Year", 16).indented(),
    hexField(1513, "Month"),
    hexField(1514, "Day"),
    hexField(1515, "Hour"),
    hexField(1516, "Minute"),
    hexField(1517, "Second"),
    argLength(1518),
    unsignedField(1519, "Call Connect Elapsed Time Value Data(100 milliseconds)", 0).indented(),
    tagField(1098, "Sequence Tag"),
    argLength(1099),
    tagField(1522, "Request Info. Type List Tag"),
    argLength(1523),
    tagField(1525, "Requested Information Type Tag"),
    argLength(1526),
    enumField(1527, "Requested Information Type ", names::kRequestedInfoType).indented(),
    enumField(1103, "Choice", names::kCancelChoice).display(names::kCancelChoiceShown),
    argLength(1530),
    unsignedField(1531, "Invoke Id").indented(),
    argLength(1528),
    argLength(4206),
    tagField(1529, "Invoke Id Tag"),
    tagField(4178, "CallSegmentID Tag"),
    tagField(1105, "Sequence Tag"),
    argLength(1106),
    tagField(1830, "Destination Routing Address Tag"),
    argLength(1831),
    tagField(1614, "Called Party Number Tag"),
    tagField(1125, "Alerting Pattern Tag"),
    tagField(1910, "DP Specific Criteria Tag"),
    argLength(1911),
    enumField(1912, "Choice", names::kDpSpecificCriteriaChoice)
        .display(names::kDpSpecificCriteriaChoiceShown),
    argLength(1915),
    unsignedField(1916, "Application Timer Value(second)", 0).indented(),
    argLength(4284),
    tagField(4292, "minimumNumberOfDigits Tag"),
    argLength(4293),
    unsignedField(4294, "minimumNumberOfDigits").indented(),
    tagField(4295, "maximumNumberOfDigits Tag"),
    argLength(4296),
    unsignedField(4297, "maximumNumberOfDigits").indented(),
    tagField(4301, "endOfReplyDigit Tag"),
    argLength(4302),
    digitsField(4303, "endOfReplyDigit").indented(),
    tagField(4304, "cancelDigit Tag"),
    argLength(4305),
    digitsField(4306, "cancelDigit").indented(),
    tagField(4307, "startDigit Tag"),
    argLength(4308),
    digitsField(4309, "startDigit").indented(),
    tagField(4298, "interDigitTimeout Tag"),
    argLength(4299),
    unsignedField(4300, "interDigitTimeout (in seconds)").indented(),
    argLength(4310),
    tagField(4331, "automaticRearm Tag", 16),
    argLength(4332, "LENGTH(null)"),
    argLength(1616),
    enumField(1819, "Nature Of Address Ind", names::kCalledNatureOfAddress, 7).indented(),
    enumField(1820, "Odd/even Indicator", names::kOddEven, 1)
        .indented()
        .display(names::kCalledOddEvenShown),
    unsignedField(1821, "Spare", 4),
    enumField(1822, "Numbering Plan Indicator", names::kNumberingPlan, 3)
        .indented()
        .display(names::kSpare7Shown),
    enumField(1823, "Internal Network Num Ind", names::kCalledInn, 1),
    digitsField(3589, "Called Party Num").indented().key(10, KeyForm::Variable),
    hexField(3590, "Filler", 4),
    digitsField(3592, "Called Party Num").indented().key(10, KeyForm::Variable),
    tagField(1640, "Original Called Party Id Tag"),
    tagField(1952, "Carrier Tag"),
    argLength(1641),
    enumField(1642, "Nature Of Address Ind", names::kNatureOfAddress, 7).indented(),
    enumField(1643, "Odd/even Indicator", names::kOddEven, 1).indented().display(names::kOddEvenShown),
    enumField(1644, "Numbering Plan Indicator", names::kNumberingPlan, 3)
        .indented()
        .display(names::kSpare7Shown),
    enumField(1645, "Pres. Restric. Indicator", names::kOriginalPresentation, 2).indented(),
    digitsField(1646, "Address Signal In Called").indented(),
    tagField(1632, "Calling Partys Category Tag"),
    tagField(1812, "Redirecting Party Id Tag"),
    tagField(1824, "Redirection Information Tag"),
    tagField(2008, "Generic Numbers Tag"),
    tagField(1957, "Service Interaction Ind Two Tag"),
    tagField(1939, "Charge Number Tag"),
    argLength(1941),
    enumField(1942, "Nature Of Address Ind", names::kChargeNatureOfAddress, 7).indented(),
    enumField(1943, "Odd/even Indicator", names::kOddEven, 1).indented().display(names::kOddEvenShown),
    enumField(1944, "Numbering Plan Indicator", names::kPrivateNumberingPlan, 3)
        .indented()
        .display(names::kSpare7Shown),
    digitsField(3600, "Address Signal").indented().key(12, KeyForm::Variable),
    hexField(3601, "Filler", 4),
    digitsField(3603, "Address Signal").indented().key(12, KeyForm::Variable),
    tagField(1946, "CUG Interlock Tag", 16),
    tagField(1950, "CUG Outgoing Access Tag", 16),
    enumField(1659, "Number Qualifier Indicator", names::kNumberQualifier)
        .indented()
        .otherwise("Reserved"),
    enumField(1664, "Nature Of Address Ind", names::kAdditionalNatureOfAddress, 7).indented(),
    enumField(1665, "Odd/even Indicator", names::kOddEven, 1).indented().display(names::kOddEvenShown),
    enumField(1666, "Screening Indicator", names::kGenericScreening, 2).indented(),
    enumField(1667, "Numbering Plan Indicator", names::kPrivateNumberingPlan, 3)
        .indented()
        .display(names::kSpare7Shown),
    enumField(1668, "Ni Indicator", names::kNiIndicator, 1).indented(),
    enumField(1669, "Pres. Restric. Indicator", names::kPresentation, 2).indented(),
    digitsField(1670, "Address Signal In Anon").indented(),
    argLength(1633),
    enumField(1634, "Calling Partys Category", names::kCallingPartysCategory).indented(),
    tagField(2013, "Suppression Of Announcement Tag", 16),
    tagField(2014, "OCSI applicable", 16),
    tagField(2015, "NA Oli Info Tag", 16),
    tagField(4326, " bor_InterrogationRequested Tag", 16),
    argLength(4327),
    argLength(1959),
    tagField(1969, "Forward service interaction ind"),
    argLength(1970),
    tagField(1975, "Conference Treatment Indicator Tag"),
    argLength(1976),
    enumField(1977, "Conference Treatment Indicator", names::kConferenceTreatment)
        .display(names::kConferenceTreatmentShown)
        .indented(),
    tagField(1978, "Call Diversion Treatment Ind Tag"),
    argLength(1979),
    enumField(1980, "Call Diversion Treatment Ind", names::kCallDiversionTreatment)
        .display(names::kCallDiversionTreatmentShown)
        .indented(),
    tagField(1981, "Calling Party Restriction Ind Tag"),
    argLength(1982),
    enumField(1983, "Calling Party Restriction Ind", names::kCallingPartyRestriction).indented(),
    tagField(1984, "Backward service interaction ind"),
    argLength(1985),
    tagField(1988, "Call Completion Treatment Ind Tag"),
    argLength(1989),
    enumField(1990, "Call Completion Treatment Ind", names::kCallCompletionTreatment)
        .display(names::kCallCompletionTreatmentShown)
        .indented(),
    tagField(1991, "Bothway through connection Ind"),
    argLength(1992),
    enumField(1993, "Bothway Through Connection Ind", names::kBothwayThroughConnection).indented(),
    tagField(1994, "Connected number treatment ind"),
    argLength(1995),
    enumField(1996, "Connected Number Treatment Ind", names::kConnectedNumberTreatment, 2)
        .indented(),
    tagField(1997, "Non CUG Call Tag"),
    argLength(1998, "LENGTH(null)"),
    tagField(1999, "Hold Treatment Indicator Tag", 16),
    argLength(2000),
    enumField(2001, "Hold Treatment Indicator", names::kHoldTreatment, 2)
        .display(names::kHoldTreatmentShown)
        .indented(),
    tagField(2002, "Cw Treatment Indicator Tag", 16),
    argLength(2003),
    enumField(2004, "Cw Treatment Indicator", names::kCwTreatment, 2).indented(),
    tagField(2005, "Ect Treatment Indicator Tag", 16),
    argLength(2006),
    enumField(2007, "Ect Treatment Indicator", names::kEctTreatment, 2).indented(),
    argLength(1947),
    hexField(1948, "CUG Interlock", 0).indented(),
    argLength(1951, "LENGTH(null)"),
    argLength(1535),
    tagField(1129, "Sequence Tag"),
    argLength(1130),
    enumField(1532, "Resource Address(choice)", names::kResourceAddress)
        .display(names::kResourceAddressShown),
    argLength(1534),
    tagField(4179, "CallSegmentID Tag", 16),
    tagField(1241, "Sequence Tag"),
    argLength(1242),
    tagField(1945, "CUG Interlock Tag"),
    tagField(1949, "CUG Outgoing Access Tag"),
    tagField(1940, "Charge Number Tag", 16),
    tagField(1953, "Carrier Tag", 16),
    tagField(4329, "suppress_O_CSI Tag", 16),
    argLength(4330),
    tagField(4209, "ContinueWithArgumentArgExtension Tag", 16),
    argLength(4210),
    tagField(1134, "Sequence Tag"),
    argLength(1135),
    tagField(1536, "Assisting Ssp IP Routing Address Tag"),
    argLength(1537),
    tagField(1427, "Correlation Id Tag"),
    argLength(1428),
    tagField(1144, "Sequence Tag"),
    argLength(1145),
    tagField(1555, "Event Type BCSM Tag"),
    argLength(1539),
    digitsField(1540, "SCF ID Value"),
    argLength(1556),
    enumField(1557, "Event Type BCSM Value", names::kEventTypeBcsm)
        .indented()
        .key(13, KeyForm::Octet),
    tagField(1558, "Event Specific Info BCSM Tag"),
    argLength(1559),
    enumField(1563, "Choice", names::kEventSpecificInfoChoice)
        .display(names::kEventSpecificInfoChoiceShown),
    enumField(1565, "Choice", names::kEventSpecificInfoChoice16, 16)
        .display(names::kEventSpecificInfoChoice16Shown),
    argLength(1560),
    tagField(1474, "Cause Tag"),
    digitsField(2131, "Reserved Ts Code").indented(),
    tagField(1579, "Release Cause Tag"),
    tagField(1602, "Misc Call Info Tag"),
    tagField(1581, "LocationInformation Tag", 16),
    digitsField(1583, "LocationInformation Info").indented(),
    tagField(1584, "routeNotPermitted Tag", 16),
    argLength(1603),
    tagField(1606, "Message Type Tag"),
    argLength(1607),
    enumField(1608, "Message Type", names::kMiscMessageType).indented(),
    tagField(1151, "Furnish Charging Information Tag"),
    argLength(1152),
    tagField(1153, "Camel Fci Bill Cha Char Tag"),
    argLength(1154),
    tagField(2186, "Free Format Data Tag"),
    argLength(2187),
    digitsField(2188, "Free Format Data").indented(),
    tagField(2189, "Append Free FORMAT Data").indented(),
    argLength(2190),
    enumField(2191, "Append Free Format Data", names::kAppendFreeFormatData, 2).indented(),
    tagField(1159, "Sequence Tag"),
    argLength(1160),
    tagField(1612, "Calling Party Number Tag"),
    tagField(1635, "Cg Encountered Tag"),
    argLength(1613),
    enumField(1617, "Nature Of Address Ind", names::kNatureOfAddress, 7).indented(),
    enumField(1618, "Odd/even Indicator", names::kOddEven, 1).indented().display(names::kOddEvenShown),
    enumField(1619, "Screening Indicator", names::kCallingScreening, 2).indented(),
    enumField(1620, "Pres. Restric. Indicator", names::kPresentation, 2).indented(),
    enumField(1621, "Numbering Plan Ind", names::kCallingNumberingPlan, 3)
        .indented()
        .display(names::kSpare7Shown),
    enumField(1622, "Ni Ind", names::kNiIndicator, 1).indented(),
    digitsField(1628, "Calling Party Num").indented().key(15, KeyForm::Variable),
    digitsField(1631, "Calling Party Num").indented().key(15, KeyForm::Variable),
    hexField(1629, "Filler", 4),
    tagField(1638, "Location Number Tag"),
    tagField(1671, "High Layer Compatibility Tag"),
    tagField(1686, "Add. Calling Party No. Tag"),
    argLength(1687),
    tagField(1698, "Bearer Capability Tag"),
    tagField(1958, "Service Interaction Ind Two Tag", 16),
    tagField(1191, "CUG Index Tag", 16),
    argLength(1813),
    enumField(1814, "Nature Of Address Ind", names::kNatureOfAddress, 7).indented(),
    enumField(1815, "Odd/even Indicator", names::kOddEven, 1).indented().display(names::kOddEvenShown),
    enumField(1816, "Numbering Plan Indicator", names::kPrivateNumberingPlan, 3)
        .indented()
        .display(names::kSpare7Shown),
    enumField(1817, "Pres. Restric. Indicator", names::kPresentation, 2).indented(),
    digitsField(1818, "Address Signal In Redir").indented(),
    argLength(1825),
    enumField(1826, "Redirecting Indicator", names::kRedirectingIndicator, 3).indented(),
    enumField(1827, "Original Redirection Reasons", names::kOriginalRedirectionReason, 4).indented(),
    unsignedField(1828, "Redirection Counter", 3).indented(),
    enumField(1829, "Redirecting Reason", names::kRedirectingReason, 4).indented(),
    argLength(1639),
    enumField(3557, "Nature Of Address Ind", names::kLocationNatureOfAddress, 7)
        .indented()
        .display(names::kSpare127Shown),
    enumField(3560, "Screening Indicator", names::kLocationScreening, 2).indented(),
    enumField(3569, "Numbering Plan Indicator", names::kLocationNumberingPlan, 3).indented(),
    enumField(3575, "Internal Network Num Ind", names::kLocationInn, 1),
    tagField(2018, "IMSI Tag", 16),
    tagField(2110, "Subscriber State Tag", 16),
    argLength(2111),
    hexField(1479, "Diagnostics", 0).indented(),
    argLength(1672),
    enumField(1673, "Coding Standard", names::kHlcCodingStandard, 2).indented(),
    enumField(1675, "Interpretation", names::kHlcInterpretation, 3).indented(),
    enumField(1676, "Presentation Method", names::kHlcPresentation, 2)
        .indented()
        .display(names::kHlcPresentationShown),
    enumField(1677, "High Layer Charac Identification", names::kHighLayerCharacteristics, 7)
        .indented()
        .otherwise("Reserved"),
    enumField(1678, "Extension Indicator", names::kExtensionIndicator, 1).indented(),
    enumField(1680, "Interpretation", names::kHlcInterpretation, 3).indented(),
    enumField(1681, "Presentation Method", names::kHlcPresentation, 2)
        .indented()
        .display(names::kHlcPresentationShown),
    enumField(1682, "Etsi High Layer Char Identi", names::kEtsiHighLayer, 7)
        .indented()
        .otherwise("Reserved"),
    enumField(1683, "Extension Indicator", names::kExtensionIndicator, 1).indented(),
    enumField(1685, "Extended High Layer", names::kExtendedHighLayer, 7)
        .indented()
        .otherwise("Reserved"),
    argLength(1699),
    enumField(1700, "Choice", names::kBearerChoice).display(names::kBearerChoiceShown),
    argLength(1702),
    enumField(1704, "Information Transfer Capability", names::kTransferCapability, 5)
        .indented()
        .otherwise("Reserved"),
    enumField(1705, "Coding Standard", names::kBearerCodingStandard, 2)
        .indented()
        .display(names::kBearerCodingStandardShown),
    enumField(1706, "  Extension Bit", names::kBearerExtension, 1),
    enumField(1707, "Information Transfer Rate", names::kTransferRate, 5)
        .indented()
        .otherwise("Reserved"),
    enumField(1708, "Transfer Mode", names::kTransferMode, 2).indented(),
    unsignedField(1712, "  Rate multiplier", 7),
    enumField(1714, "  Extension Bit", names::kBearerExtension, 1),
    enumField(1715, "  Layer Id", names::kLayerId, 2).otherwise("Invalid"),
    hexField(1719, "  Invalid Data", 5),
    enumField(1725, "  User information layer 1 protocol", names::kLayer1Protocol, 5)
        .otherwise("Reserved"),
    enumField(1730, "  Synchronous/Asynchronous", names::kSynchronous, 1),
    enumField(1729, "  In-band negotiation", names::kInBandNegotiation, 1),
    enumField(1728, "  User rate", names::kUserRate, 5).otherwise("Reserved"),
    enumField(1734, "  Intermediate rate", names::kIntermediateRate, 2),
    enumField(1735, "  Network independent clock on transmission (Tx)", names::kRequired, 1),
    enumField(1736, "  Network independent clock on reception (Rx)", names::kAccepted, 1),
    enumField(1737, "  Flow control on transmission (Tx)", names::kRequired, 1),
    enumField(1738, "  Flow control on reception (Rx)", names::kAccepted, 1),
    unsignedField(1739, "  Spare", 1),
    enumField(1742, "  Rate adaption header", names::kRateAdaptionHeader, 1),
    enumField(1743, "  Multiple frame establishment support in data link", names::kFrameSupport, 1),
    enumField(1744, "  Mode of operation", names::kModeOfOperation, 1),
    enumField(1745, "  Logical link identifier negotiation", names::kLliNegotiation, 1),
    enumField(1746, "  Assignor/assignee", names::kAssignor, 1),
    enumField(1747, "  In-band/out-band negotiation", names::kNegotiationBand, 1),
    unsignedField(1748, "  Spare", 1),
    enumField(1750, "  Parity information", names::kParity, 3).otherwise("Reserved"),
    enumField(1751, "  Number of data bits excluding parity Bit", names::kDataBits, 2),
    enumField(1752, "  Number of stop bits", names::kStopBits, 2),
    enumField(1755, "  Modem type", names::kModemType, 6).otherwise("Reserved"),
    enumField(1756, "  Mode duplex", names::kDuplex, 1),
    enumField(1758, "  User information layer 2 protocol", names::kLayer2Protocol, 5)
        .otherwise("Reserved"),
    enumField(1760, " User information layer 3 protocol", names::kLayer3Protocol, 5)
        .otherwise("Reserved"),
    unsignedField(1764, "  Spare", 3),
    enumField(1763, "  Additional layer 3 protocol info.", names::kAdditionalLayer3, 8),
    unsignedField(1766, "  Spare", 3),
    enumField(1765, "  Extension Bit", names::kBearerExtension, 1),
    hexField(1723, " Raw Data", 0),
    argLength(1192),
    unsignedField(1193, "CUG Index", 0).indented(),
    argLength(2020),
    digitsField(2025, "IMSI Digits").indented().key(17, KeyForm::Variable),
    hexField(2026, "filler", 4),
    tagField(2031, "Location Information Tag", 16),
    digitsField(2029, "IMSI Digits").indented().key(17, KeyForm::Variable),
    tagField(2116, "Assumed Idle").indented(),
    argLength(2117),
    tagField(2118, "Camel Busy").indented(),
    argLength(2119),
    tagField(2120, "Net Det Not Reachable").indented(),
    argLength(2121),
    enumField(2122, "Not Reachable Reason", names::mobile::kNotReachableReason).indented(),
    tagField(2123, "Not Provided From VLR").indented(),
    argLength(2124),
    argLength(2032),
    tagField(2044, "Age Of Location Information").indented(),
    argLength(2045),
    unsignedField(2046, "Age Of Location Information", 0).indented(),
    enumField(2049, "Type Of Shape", names::mobile::kTypeOfShape, 4)
        .display(names::mobile::kTypeOfShapeShown)
        .indented(),
    hexField(2050, "Latitude", 24).indented(),
    hexField(2051, "Degrees Of Longitude", 24),
    unsignedField(2052, "Uncertainty Code", 7),
    tagField(2059, "VLR Number"),
    argLength(2060),
    tagField(2125, "Ext Basic Service Code Tag", 16),
    argLength(2126),
    tagField(1615, "Called Party Number Tag", 16),
    tagField(1575, "Or Call Tag", 16),
    argLength(1576, "LENGTH(null)"),
    tagField(1577, "Forwarded call", 16),
    tagField(4280, "ChargeIndicator Tag", 16),
    argLength(4281),
    enumField(4282, "Charge Indicator", names::kChargeIndicator, 2).indented(),
    hexField(4283, "Spare", 6).indented(),
    enumField(2127, "Choice", names::kExtBasicServiceChoice)
        .display(names::kExtBasicServiceChoiceShown),
    argLength(2128),
    enumField(2053, "Bs Code", names::kBearerService).indented(),
    digitsField(2129, "Reserved Bs Code").indented(),
    argLength(2130),
    enumField(2057, "Ts Code", names::kTeleService).display(names::kTeleServiceShown).indented(),
    tagField(2133, "Call Reference Number Tag", 16),
    argLength(2134),
    digitsField(2135, "Call Reference Number Value").indented(),
    tagField(2159, "SMS MSC Address Tag", 16),
    argLength(2091),
    tagField(2094, "Private Extension List").indented(),
    argLength(2095),
    tagField(2097, "Private Extension").indented(),
    argLength(2098),
    tagField(2100, "Ext Id Tag"),
    argLength(2101),
    digitsField(2102, "Extension Id").indented(),
    digitsField(2099, "Ext Type").indented(),
    tagField(2103, "PCS-Extensions").indented(),
    argLength(2104),
    tagField(2215, "Selected LSA-id").indented(),
    argLength(2216),
    hexField(2217, "Selected LSA-Id Value", 24).indented(),
    tagField(2153, "SMS MSC Number Tag"),
    argLength(2160),
    enumField(2054, "Numbering Plan Ind", names::mobile::kAddressNumberingPlan, 4).indented(),
    enumField(2055, "Nature Of Address", names::mobile::kAddressNature, 3).indented(),
    enumField(2056, "Extension Indicator", names::mobile::kAddressExtension, 1).indented(),
    digitsField(2058, "ISDN Address Digits").indented(),
    tagField(2061, "Location Number").indented(),
    argLength(2062),
    enumField(2063, "Odd/even Indicator", names::mobile::kOddEven, 1)
        .display(names::mobile::kOddEvenShown)
        .indented(),
    enumField(2064, "Nature Of Address Indicator", names::mobile::kLocationNature, 7).indented(),
    enumField(2065, "Internal Network Number Ind", names::mobile::kInternalNetworkNumber, 1)
        .display(names::mobile::kInternalNetworkNumberShown)
        .indented(),
    enumField(2066, "Numbering Plan Indicator", names::mobile::kLocationNumberingPlan, 3)
        .indented(),
    enumField(2067, "Presentation Indicator", names::mobile::kPresentation, 2).indented(),
    enumField(2068, "Screening Indicator", names::mobile::kScreening, 2).indented(),
    digitsField(2069, "Address Signals").indented(),
    tagField(2070, "Cell Id Or Sai Or LAI Tag"),
    argLength(2071),
    tagField(2074, "laiFixedLength Tag"),
    argLength(2075),
    tagField(2077, "CellGlobalIdOrServiceAreaIdFixedLength Tag"),
    argLength(2078),
    digitsField(2079, "  MCC"),
    hexField(2080, "NAS Filler Don't Show", 4),
    hexField(2085, "  Filler", 4),
    // The three-digit MNC comes first: every "MNC" is shown under 2083.
    digitsField(2083, "MNC").indented().spanSelector(2),
    digitsField(2086, "MNC").indented(),
    unsignedField(2087, "Location Area Code", 16).indented(),
    hexField(2088, "Cell Identity", 16).indented(),
    tagField(2137, "Called Party Bcd Number Tag", 16),
    tagField(2107, "Geodetic Information").indented(),
    argLength(2108),
    digitsField(2109, "Geodetic Information").indented(),
    tagField(2105, "Current Location Retrieved").indented(),
    argLength(2106, "LENGTH(null)"),
    argLength(2138),
    enumField(2139, "Number Plan Identification", names::mobile::kBcdNumberingPlan, 4)
        .otherwise("Reserved")
        .indented(),
    enumField(2140, "Type Of Number", names::mobile::kBcdTypeOfNumber, 3).indented(),
    digitsField(2141, "Number Digits").indented(),
    tagField(2230, "Timeand Timezone Tag", 16),
    argLength(2232),
    hexField(2233, "Year", 16).indented(),
    hexField(2234, "Month").indented(),
    hexField(2235, "Day").indented(),
    hexField(2236, "Hour").indented(),
    hexField(2237, "Minute").indented(),
    hexField(2238, "Second").indented(),
    enumField(2239, "Time Zone Algebraic Sign", names::mobile::kTimeZoneSign, 1).indented(),
    unsignedField(2240, "Time Zone ", 7).indented(),
    tagField(1194, "Gsm Forwarding Pending Tag", 16),
    argLength(1195),
    tagField(1196, "Initial DP Arg Extension Tag", 16),
    argLength(1197),
    tagField(2149, "GSMC Address Tag"),
    tagField(4216, "MS_Classmark2 Tag").indented(),
    argLength(4217),
    digitsField(4218, "MS_Classmark2 Info").indented(),
    tagField(4219, "IMEI Tag").indented(),
    argLength(4220),
    digitsField(4221, "IMEI Info").indented(),
    tagField(4190, "SupportedCamelPhases Tag").indented(),
    argLength(4191),
    digitsField(4192, "SupportedCamelPhases Info").indented(),
    tagField(4193, "OfferedCamel4Functionalities Tag").indented(),
    argLength(4194),
    digitsField(4195, "OfferedCamel4Functionalities Info").indented(),
    tagField(4222, "Ext_BasicServiceCode Tag").indented(),
    argLength(4223),
    digitsField(4224, "Ext_BasicServiceCode Info").indented(),
    tagField(4229, "HighLayerCompatibility Tag").indented(),
    argLength(4230),
    digitsField(4231, "HighLayerCompatibility Info").indented(),
    tagField(4226, "LowLayerCompatibility Tag").indented(),
    argLength(4227),
    digitsField(4228, "LowLayerCompatibility Info").indented(),
    tagField(1209, "Sequence Tag"),
    argLength(1210),
    tagField(1302, "Information To Send Tag"),
    enumField(1649, "Type Of Digits", names::kTypeOfDigits, 5).otherwise("Spare").indented(),
    enumField(3530, "Encoding Scheme", names::kEncodingScheme, 3).indented(),
    enumField(3533, "Encoding Scheme", names::kEncodingScheme, 3).indented(),
    digitsField(3536, "Bcd Digits"),
    digitsField(3539, "Bcd Digits").indented(),
    hexField(1362, "Hour").indented(),
    hexField(1363, "Minute").indented(),
    hexField(1366, "Year", 16).indented(),
    hexField(1367, "Month").indented(),
    hexField(1368, "Day").indented(),
    tagField(1833, "Disconnect From IP Forbidden Tag"),
    argLength(1834),
    names::mobile::boolean(1835, "Disconnect Forbidden Value"),
    tagField(1837, "Request Announce Complete Tag"),
    tagField(4328, "requestAnnouncementStartedNotification Tag", 16).indented(),
    argLength(1838),
    names::mobile::boolean(1839, "Request Announce Value"),
    tagField(1217, "Sequence Tag"),
    argLength(1218),
    tagField(1841, "Collect Info Tag"),
    argLength(1842),
    enumField(1843, "Choice", names::mobile::kCollectInfoChoice).indented(),
    argLength(1848),
    tagField(1861, "Minimum Number Of Digits Tag").indented(),
    argLength(1862),
    unsignedField(1863, "Number Of Digits").indented(),
    tagField(1864, "Maximum Number Of Digits Tag"),
    argLength(1865),
    unsignedField(1866, "Number Of Digits").indented(),
    tagField(1867, "End Of Reply Digit Tag"),
    argLength(1868),
    hexField(1869, "End Of Reply Digit Value", 0).indented(),
    tagField(1870, "Cancel Digit Tag"),
    argLength(1871),
    hexField(1872, "Cancel Digit Value", 0).indented(),
    tagField(1873, "Start Digit Tag"),
    argLength(1874),
    hexField(1875, "Start Digit Value", 0).indented(),
    tagField(1876, "First Digit Time Out Tag"),
    argLength(1877),
    unsignedField(1878, "First Digit Time Out Value").indented(),
    tagField(1879, "Inter Digit Time Out Tag"),
    argLength(1880),
    unsignedField(1881, "Inter Digit Time Out Value").indented(),
    tagField(1224, "Sequence Tag"),
    argLength(1225),
    tagField(1897, "BCSM Events Tag"),
    argLength(1898),
    argLength(1636),
    enumField(1637, "Type of CG (Call Gapping) encountered", names::kCgEncountered).indented(),
    tagField(1900, "BCSM Event Tag"),
    argLength(1901),
    tagField(1907, "Monitor Mode Tag"),
    argLength(1908),
    enumField(1909, "Monitor Mode Data", names::kMonitorMode).indented(),
    tagField(1541, "Leg ID Tag"),
    argLength(2016),
    hexField(2017, "NA Oli Info Value").indented(),
    tagField(4182, "suppress_D_CSI Tag"),
    tagField(4184, "suppress_N_CSI Tag"),
    tagField(4211, "suppressOutgoingCallBarring Tag"),
    argLength(1542),
    enumField(1543, "Choice", names::kLegIdChoice).display(names::kLegIdChoiceShown).indented(),
    tagField(1228, "Sequence Tag"),
    argLength(1229),
    tagField(2304, "Timer Id Tag").indented(),
    tagField(1882, "Error Treatment Tag"),
    argLength(1883),
    enumField(1884, "Error Treatment Value", names::mobile::kErrorTreatment).indented(),
    tagField(1885, "Interruptable Ann Ind Tag").indented(),
    argLength(1886),
    names::mobile::boolean(1887, "Interruptable Ann Ind Value"),
    tagField(1889, "Voice Information Tag").indented(),
    argLength(1890),
    names::mobile::boolean(1891, "Voice Information Value"),
    tagField(1893, "Voice Back Tag").indented(),
    argLength(1894),
    names::mobile::boolean(1895, "Voice Back Value"),
    argLength(2305),
    enumField(2306, "Timer Id Value", names::mobile::kTimerId).indented(),
    tagField(1374, "Timer Value Tag").indented(),
    argLength(1375),
    unsignedField(1376, "Timer Value Info(second)", 0).indented(),
    tagField(1234, "Sequence Tag"),
    argLength(1235),
    tagField(1255, "SCI Bill & Charg Char Tag"),
    argLength(1256),
    enumField(1257, "Choice", names::kSciBillingCharging).display(names::kSciBillingChargingShown),
    argLength(1260),
    tagField(1271, "CAI GSM0224 Tag").indented(),
    argLength(1272),
    tagField(1281, "E1 Tag").indented(),
    argLength(1282),
    unsignedField(1283, "E1", 0).indented(),
    tagField(1284, "E2 Tag"),
    argLength(1285),
    unsignedField(1286, "E2", 0).indented(),
    tagField(1287, "E3 Tag"),
    argLength(1288),
    unsignedField(1289, "E3", 0).indented(),
    tagField(1290, "E4 Tag"),
    argLength(1291),
    unsignedField(1292, "E4", 0).indented(),
    tagField(1293, "E5 Tag"),
    argLength(1294),
    unsignedField(1295, "E5", 0).indented(),
    tagField(1296, "E6 Tag"),
    argLength(1297),
    unsignedField(1298, "E6", 0).indented(),
    tagField(1299, "E7 Tag"),
    argLength(1300),
    unsignedField(1301, "E7", 0).indented(),
    tagField(1264, "AOC Subsequent Tag"),
    argLength(1265),
    enumField(1238, "SpecializedResourceReportArg Choice", names::kSpecializedResourceReport, 16),
    argLength(1240),
    tagField(2142, "Sequence Tag"),
    argLength(2143),
    tagField(2158, "ISDN Address String Tag"),
    tagField(2136, "Destination Subscriber Number"),
    tagField(2154, "SMS MSC Address Tag"),
    tagField(2161, "Sequence Tag"),
    argLength(2162),
    tagField(2167, "Event Type Tag").indented(),
    argLength(2168),
    enumField(2169, "Event Type Value", names::sms::kEventTypeSms).indented(),
    tagField(2170, "Event Specific Info SMS Tag"),
    argLength(2171),
    enumField(2172, "Choice", names::sms::kEventSpecificInfoChoice)
        .display(names::sms::kEventSpecificInfoChoiceShown),
    tagField(2177, "Failure Cause Tag").indented(),
    argLength(2178),
    enumField(2179, "Failure Cause Value", names::sms::kMoSmsCause)
        .indented()
        .key(6, KeyForm::Octet),
    tagField(4313, "MT SMS Cause Tag").indented(),
    argLength(4314),
    enumField(4315, "MT SMS Cause Value", names::sms::kRpCause, 7).indented(),
    tagField(2180, "SMS Furnish Charging Information Tag"),
    argLength(2181),
    tagField(2182, "Camel Fci SMS Bill Cha Char Tag"),
    argLength(2183),
    tagField(2192, "Sequence Tag"),
    argLength(2193),
    tagField(2150, "ISDN Address String Tag"),
    tagField(2019, "IMSI Tag"),
    tagField(2030, "Location Information Tag"),
    tagField(2218, "Location Infomation GPRS Tag"),
    argLength(2219),
    tagField(2440, "Routing Area Identity").indented(),
    argLength(2441),
    digitsField(2442, "  MCC").key(18, KeyForm::Word),
    hexField(2443, "NAS Filler Don't Show", 4),
    hexField(2448, "  Filler", 4),
    digitsField(2449, "MNC").indented().key(20, KeyForm::Octet),
    unsignedField(2450, "Location Area Code", 16),
    unsignedField(2451, "RAC"),
    tagField(2047, "Geographical Information Tag"),
    argLength(2048),
    tagField(2151, "SMS MSC Address Tag"),
    tagField(2595, "LSA Identity"),
    argLength(2596),
    enumField(2597, "LSA Identity Type", names::gprs::kLsaIdentityType, 1)
        .display(names::gprs::kLsaIdentityTypeShown)
        .indented(),
    hexField(2598, "LSA Identity(First part)", 20).indented(),
    hexField(2599, "LSA Identity(Cont.)", 3).indented(),
    tagField(2090, "Extension Container Tag"),
    tagField(2601, "SAI Present Tag"),
    tagField(1600, "Call forwarded", 16),
    argLength(1601, "LENGTH(null)"),
    tagField(1580, "Route Not Permitted Tag", 16),
    argLength(2606, "LENGTH(null)"),
    tagField(2152, "ISDN Address String Tag"),
    tagField(2231, "Time And Timezone").displayId(2230),
    tagField(2241, "TP Short Messagesubscriber Info").indented(),
    argLength(2242),
    enumField(2243, "TP Reply Path", names::sms::kReplyPath, 1).indented(),
    enumField(2244, "TP User Data Header Indicator", names::sms::kUserDataHeader, 1).indented(),
    enumField(2245, "TP Status Report Request", names::sms::kStatusReportRequest, 1).indented(),
    enumField(2246, "TP Validity Period FORMAT", names::sms::kValidityPeriodFormat, 2).indented(),
    enumField(2247, "TP Reject Duplicates", names::sms::kRejectDuplicates, 1).indented(),
    enumField(2248, "TP Message Type Indicator", names::sms::kMessageTypeIndicator, 2).indented(),
    tagField(2249, "TP Protocol Identifier").indented(),
    argLength(2250),
    enumField(2251, "Bit 7,8", names::sms::kProtocolIdentifierUse, 2).indented(),
    enumField(2253, "Types Of Telematic Devices", names::sms::kTelematicDevice, 5).indented(),
    enumField(2254, "Indicate Telematic Interworking", names::sms::kTelematicInterworking, 1)
        .indented(),
    enumField(2255, "Types Of Telematic Devices", names::sms::kShortMessageType, 6).indented(),
    hexField(2252, "Bits 0-5 Value", 6).indented(),
    tagField(2272, "TP Data Coding Scheme").indented(),
    argLength(2273),
    enumField(2274, "Coding Group", names::sms::kCodingGroup, 4).indented(),
    enumField(2282, "Compress Indicator", names::sms::kCompressed, 1).indented(),
    enumField(2281, "Alphabet", names::sms::kAlphabet, 2).indented(),
    enumField(2284, "Indication Sense", names::sms::kIndicationSense, 1).indented(),
    enumField(2283, "Indication Type", names::sms::kIndicationType, 2).indented(),
    enumField(2279, "Compress Indicator", names::sms::kCompressed, 1).indented(),
    enumField(2276, "Bit 1,2 Indicator", names::sms::kClassMeaning, 1).indented(),
    enumField(2278, "Alphabet", names::sms::kAlphabet, 2).indented(),
    enumField(2280, "Message Class", names::sms::kMessageClass, 2).indented(),
    enumField(2286, "Message Coding", names::sms::kMessageCoding, 1).indented(),
    enumField(2285, "Message Class", names::sms::kDataClass, 2).indented(),
    tagField(2256, "TP validity period").indented(),
    unsignedField(2257, "TP Validity Period"),
    argLength(2258),
    enumField(2271, "Validity Period Value", names::sms::kRelativeValidity).indented(),
    hexField(2263, "Year").indented(),
    hexField(2264, "Month").indented(),
    hexField(2265, "Day").indented(),
    hexField(2266, "Hour").indented(),
    hexField(2267, "Minute").indented(),
    hexField(2268, "Second").indented(),
    enumField(2269, "Time Zone Algebraic Sign", names::mobile::kTimeZoneSign, 1).indented(),
    hexField(2270, "Time Zone ", 7).indented(),
    tagField(4174, "Call Reference Number Tag"),
    argLength(4176),
    digitsField(4177, "Call Reference Number Value").indented(),
    tagField(2155, "ISDN Address String Tag"),
    tagField(2156, "ISDN Address String Tag"),
    tagField(2528, "Gprsms Class Tag"),
    argLength(2529),
    tagField(2533, "MS Network Capability").indented(),
    argLength(2534),
    enumField(2535, "GPRS Encryption Algorithm(gea/1)", mscap::kAvailable, 1).indented(),
    enumField(2536, "Sm Capa Via Dedicated Chann", mscap::kSupported, 1).indented(),
    enumField(2537, "Sm Capa Via GPRS Channels", mscap::kSupported, 1).indented(),
    enumField(2538, "Ucs2 Support", mscap::kUcs2, 1).indented(),
    enumField(2539, "Ss Screening Indicator", mscap::kSsScreening, 2).indented(),
    enumField(2540, "Solsa Capability", mscap::kSolsa, 1).indented(),
    enumField(2541, "Revision LEVEL Indicator", mscap::kRevisionLevel, 1)
        .display(mscap::kRevisionLevelShown)
        .indented(),
    enumField(2542, "Pfc Ffeature Mode", mscap::kSupported, 1).indented(),
    enumField(2543, "GEA/2", mscap::kAvailable, 1).indented(),
    enumField(2544, "GEA/3", mscap::kAvailable, 1).indented(),
    enumField(2545, "GEA/4", mscap::kAvailable, 1).indented(),
    enumField(2546, "GEA/5", mscap::kAvailable, 1).indented(),
    enumField(2547, "GEA/6", mscap::kAvailable, 1).indented(),
    enumField(2548, "GEA/7", mscap::kAvailable, 1).indented(),
    hexField(2549, "Spare Bits", 1).indented(),
    tagField(2550, "MS Radio Access Capability"),
    argLength(2551),
    mscap::accessCapabilities(3920),
    mscap::accessTechnologyType(3919),
    mscap::capabilitiesLength(3921),
    mscap::rfPowerCapability(3926),
    mscap::selector(3927),
    mscap::a5_1(3972),
    mscap::a5_2(3973),
    mscap::a5_3(3974),
    mscap::a5_4(3975),
    mscap::a5_5(3976),
    mscap::a5_6(3977),
    mscap::a5_7(3978),
    mscap::esInd(3929),
    mscap::ps(3930),
    mscap::vgcs(3931),
    mscap::vbs(3932),
    mscap::selector(3922),
    mscap::selector(3923),
    mscap::hscsdClass(3955),
    mscap::selector(3924),
    mscap::gprsClass(3947),
    mscap::gprsDynamicAllocation(3948),
    mscap::selector(3925),
    mscap::smsValue(3944),
    mscap::smValue(3945),
    mscap::spare(3928),
    mscap::selector(3933),
    mscap::accessTechnologyType(3934),
    mscap::capabilitiesLength(3935),
    mscap::rfPowerCapability(3936),
    mscap::selector(3937),
    mscap::a5_1(3938),
    mscap::a5_2(3939),
    mscap::a5_3(3940),
    mscap::a5_4(3941),
    mscap::a5_5(3942),
    mscap::a5_6(3943),
    mscap::a5_7(3946),
    mscap::esInd(3949),
    mscap::ps(3950),
    mscap::vgcs(3951),
    mscap::vbs(3952),
    mscap::selector(3953),
    mscap::selector(3954),
    mscap::hscsdClass(3956),
    mscap::selector(3957),
    mscap::gprsClass(3958),
    mscap::gprsDynamicAllocation(3959),
    mscap::selector(3960),
    mscap::smsValue(3961),
    mscap::smValue(3962),
    mscap::spare(3963),
    mscap::selector(3964),
    mscap::accessTechnologyType(3965),
    mscap::capabilitiesLength(3966),
    mscap::rfPowerCapability(3967),
    mscap::selector(3968),
    mscap::a5_1(3969),
    mscap::a5_2(3970),
    mscap::a5_3(3971),
    mscap::a5_4(3979),
    mscap::a5_5(3980),
    mscap::a5_6(3981),
    mscap::a5_7(3982),
    mscap::esInd(3983),
    mscap::ps(3984),
    mscap::vgcs(3985),
    mscap::vbs(3986),
    mscap::selector(3987),
    mscap::selector(3988),
    mscap::hscsdClass(3989),
    mscap::selector(3990),
    mscap::gprsClass(3991),
    mscap::gprsDynamicAllocation(3992),
    mscap::selector(3993),
    mscap::smsValue(3994),
    mscap::smValue(3995),
    mscap::spare(3996),
    mscap::selector(3997),
    mscap::accessTechnologyType(3998),
    mscap::capabilitiesLength(3999),
    mscap::rfPowerCapability(4000),
    mscap::selector(4001),
    mscap::a5_1(4002),
    mscap::a5_2(4003),
    mscap::a5_3(4004),
    mscap::a5_4(4005),
    mscap::a5_5(4006),
    mscap::a5_6(4007),
    mscap::a5_7(4008),
    mscap::esInd(4009),
    mscap::ps(4010),
    mscap::vgcs(4011),
    mscap::vbs(4012),
    mscap::selector(4013),
    mscap::selector(4014),
    mscap::hscsdClass(4015),
    mscap::selector(4016),
    mscap::gprsClass(4017),
    mscap::gprsDynamicAllocation(4018),
    mscap::selector(4019),
    mscap::smsValue(4020),
    mscap::smValue(4021),
    mscap::spare(4022),
    mscap::selector(4023),
    mscap::accessTechnologyType(4024),
    mscap::capabilitiesLength(4025),
    mscap::rfPowerCapability(4026),
    mscap::selector(4027),
    mscap::a5_1(4028),
    mscap::a5_2(4029),
    mscap::a5_3(4030),
    mscap::a5_4(4031),
    mscap::a5_5(4032),
    mscap::a5_6(4033),
    mscap::a5_7(4034),
    mscap::esInd(4035),
    mscap::ps(4036),
    mscap::vgcs(4037),
    mscap::vbs(4038),
    mscap::selector(4039),
    mscap::selector(4040),
    mscap::hscsdClass(4041),
    mscap::selector(4042),
    mscap::gprsClass(4043),
    mscap::gprsDynamicAllocation(4044),
    mscap::selector(4045),
    mscap::smsValue(4046),
    mscap::smValue(4047),
    mscap::spare(4048),
    mscap::selector(4049),
    mscap::accessTechnologyType(4050),
    mscap::capabilitiesLength(4051),
    mscap::rfPowerCapability(4052),
    mscap::selector(4053),
    mscap::a5_1(4054),
    mscap::a5_2(4055),
    mscap::a5_3(4056),
    mscap::a5_4(4057),
    mscap::a5_5(4058),
    mscap::a5_6(4059),
    mscap::a5_7(4060),
    mscap::esInd(4061),
    mscap::ps(4062),
    mscap::vgcs(4063),
    mscap::vbs(4064),
    mscap::selector(4065),
    mscap::selector(4066),
    mscap::hscsdClass(4067),
    mscap::selector(4068),
    mscap::gprsClass(4069),
    mscap::gprsDynamicAllocation(4070),
    mscap::selector(4071),
    mscap::smsValue(4072),
    mscap::smValue(4073),
    mscap::spare(4074),
    mscap::selector(4075),
    mscap::accessTechnologyType(4076),
    mscap::capabilitiesLength(4077),
    mscap::rfPowerCapability(4078),
    mscap::selector(4079),
    mscap::a5_1(4080),
    mscap::a5_2(4081),
    mscap::a5_3(4082),
    mscap::a5_4(4083),
    mscap::a5_5(4084),
    mscap::a5_6(4085),
    mscap::a5_7(4086),
    mscap::esInd(4087),
    mscap::ps(4088),
    mscap::vgcs(4089),
    mscap::vbs(4090),
    mscap::selector(4091),
    mscap::selector(4092),
    mscap::hscsdClass(4093),
    mscap::selector(4094),
    mscap::gprsClass(4095),
    mscap::gprsDynamicAllocation(4096),
    mscap::selector(4097),
    mscap::smsValue(4098),
    mscap::smValue(4099),
    mscap::spare(4100),
    mscap::selector(4101),
    mscap::accessTechnologyType(4102),
    mscap::capabilitiesLength(4103),
    mscap::rfPowerCapability(4104),
    mscap::selector(4105),
    mscap::a5_1(4106),
    mscap::a5_2(4107),
    mscap::a5_3(4108),
    mscap::a5_4(4109),
    mscap::a5_5(4110),
    mscap::a5_6(4111),
    mscap::a5_7(4112),
    mscap::esInd(4113),
    mscap::ps(4114),
    mscap::vgcs(4115),
    mscap::vbs(4116),
    mscap::selector(4117),
    mscap::selector(4118),
    mscap::hscsdClass(4119),
    mscap::selector(4120),
    mscap::gprsClass(4121),
    mscap::gprsDynamicAllocation(4122),
    mscap::selector(4123),
    mscap::smsValue(4124),
    mscap::smValue(4125),
    mscap::spare(4126),
    mscap::selector(4127),
    mscap::spare(4128),
    tagField(2157, "ISDN Address String Tag"),
    tagField(2288, "RP Cause Tag"),
    argLength(2289),
    enumField(2290, "RP Cause Value", names::sms::kRpCause, 7)
        .otherwise("")
        .indented()
        .key(7, KeyForm::Octet),
    tagField(2291, "Sequence Tag"),
    argLength(2292),
    tagField(2295, "SMS Events Tag"),
    argLength(2296),
    tagField(2298, "SMS Event Tag"),
    argLength(2299),
    tagField(2301, "Sequence Tag"),
    argLength(2302),
    tagField(2307, "Sequence Tag"),
    argLength(2308),
    tagField(2312, "Charging Characteristics Tag"),
    argLength(2313),
    enumField(2314, "Choice", names::gprs::kChargingCharacteristics)
        .display(names::gprs::kChargingCharacteristicsShown),
    argLength(2315),
    unsignedField(2317, "Max Transferred Volume(byte)", 0).indented(),
    argLength(2316),
    unsignedField(2318, "Max Elapsed Time(second)", 0).indented(),
    tagField(1268, "PDP ID Tag"),
    argLength(1269),
    hexField(1270, "PDP ID").indented().followedBy("h"),
    tagField(2320, "Sequence Tag"),
    argLength(2321),
    tagField(2328, "Charging Result Tag"),
    argLength(2329),
    enumField(2330, "Choice", names::gprs::kChargingResult)
        .display(names::gprs::kChargingResultShown),
    argLength(2331),
    enumField(2333, "Choice", names::gprs::kTransferredVolume),
    argLength(2334),
    unsignedField(2335, "Volume If No Tariff Switch(byte)", 0).indented(),
    argLength(2336),
    tagField(2341, "Volume Since Last Tariff Switch Tag"),
    argLength(2342),
    unsignedField(2343, "Volume Since Last Tariff Switch(byte)", 0).indented(),
    tagField(2344, "Volume Tariff Switch Interval Tag"),
    argLength(2345),
    unsignedField(2346, "Volume Tariff Switch Interval(byte)", 0).indented(),
    argLength(2332),
    enumField(2348, "Choice", names::gprs::kElapsedTime),
    argLength(2349),
    unsignedField(2350, "Time GPRS IF No Tariff Switch(second)", 0).indented(),
    argLength(2351),
    tagField(2356, "Time GPRS Since Last Tariff Switch Tag"),
    argLength(2357),
    unsignedField(2358, "  Time GPRS Since LastTariff Switch(second)", 0).indented(),
    tagField(2359, "Time GPRS Tariff Switch Interval Tag"),
    argLength(2360),
    unsignedField(2361, "Time GPRS Tariff Switch Interval(second)", 0).indented(),
    tagField(2366, "Quality Of Service Tag"),
    argLength(2367),
    tagField(2375, "Requested QoS Tag").indented(),
    argLength(2376),
    enumField(2377, "Choice", names::gprs::kQosFormat).display(names::gprs::kQosFormatShown),
    argLength(2379),
    enumField(2380, "Reliability Class", names::gprs::kReliabilityClass, 3),
    enumField(2381, "Coding Standard", names::gprs::kDelayClass, 3)
        .display(names::gprs::kDelayClassShown)
        .indented(),
    enumField(2382, "Precedence Class", names::gprs::kPrecedenceClass, 3)
        .otherwise("Unspecified Subscibed Precedence")
        .indented(),
    enumField(2383, "Peak Throughput", names::gprs::kPeakThroughput, 4),
    enumField(2384, "Mean Throughput", names::gprs::kMeanThroughput, 5),
    argLength(2385),
    enumField(2386, "Reliability Class", names::gprs::kLongReliabilityClass, 3)
        .otherwise("Unack GTP;ack LLC,RLC,protected Data"),
    enumField(2387, "Coding Standard", names::gprs::kLongDelayClass, 3).indented(),
    enumField(2388, "Precedence Class", names::gprs::kLongPrecedenceClass, 3).indented(),
    enumField(2389, "Peak Throughput", names::gprs::kLongPeakThroughput, 4),
    enumField(2390, "Mean Throughput", names::gprs::kLongMeanThroughput, 5),
    enumField(2391, "Delivery Of Erroneous SDUs", names::gprs::kErroneousSdus, 3)
        .otherwise("Reserved"),
    enumField(2392, "Delivery Order", names::gprs::kDeliveryOrder, 2)
        .otherwise("Reserved")
        .indented(),
    enumField(2393, "Traffic Class", names::gprs::kTrafficClass, 3)
        .otherwise("Reserved")
        .indented(),
    enumField(2394, "Maximum SDU Size", names::gprs::kMaxSduSize.v)
        .otherwise("Reserved")
        .indented(),
    enumField(2395, "Maximum Bit Rate For Uplink", names::gprs::kMaxBitRateUplink.v)
        .otherwise("Reserved")
        .indented(),
    enumField(2396, "Maximum Bit Rate For Downlink", names::gprs::kMaxBitRateDownlink.v)
        .otherwise("Reserved")
        .indented(),
    enumField(2397, "SDU Error Ration", names::gprs::kSduErrorRatio, 4).indented(),
    enumField(2398, "Residual Bit Error Rate(ber)", names::gprs::kResidualBer, 4).indented(),
    enumField(2399, "Traffic Handling Priority", names::gprs::kTrafficHandlingPriority, 2),
    enumField(2400, "Transfer Delay", names::gprs::kTransferDelay.v, 6).indented(),
    enumField(2401, "Guaranteed Bit Rate For Uplink", names::gprs::kGuaranteedBitRateUplink.v)
        .otherwise("Reserved")
        .indented(),
    enumField(2402, "Guaranteed Bit Rate For Downlink",
              names::gprs::kGuaranteedBitRateDownlink.v)
        .otherwise("Reserved")
        .indented(),
    tagField(4316, "Requested_QoS_Extension Tag").indented(),
    argLength(4319),
    tagField(4320, "Ext2_QoS_Subscribed Tag").indented(),
    argLength(4321),
    digitsField(4322, "Ext2_QoS_Subscribed Info").indented(),
    tagField(4317, "Subscribed_QoS_Extension Tag").indented(),
    tagField(4318, "Negotiated_QoS_Extension Tag").indented(),
    tagField(2362, "Active Tag"),
    argLength(2363),
    enumField(2364, "Active Value", names::kFalse).otherwise("").indented(),
    tagField(3881, "Charging Roll Over Tag"),
    argLength(3882),
    enumField(3883, "Choice", names::gprs::kChargingRollOver),
    argLength(3884),
    enumField(3886, "Choice", names::gprs::kVolumeRollOver),
    argLength(3887),
    unsignedField(3888, "RO-volume If No Tariff Switch", 0).indented(),
    argLength(3889),
    tagField(3894, "RO-volume Since Last Tariff Switch Tag"),
    argLength(3895),
    unsignedField(3896, "RO-volume Since Last Tariff Switch", 0).indented(),
    tagField(3897, "RO-volume Tariff Switch Interval Tag"),
    argLength(3898),
    unsignedField(3899, "RO-volume Tariff Switch Interval", 0).indented(),
    argLength(3885),
    enumField(3901, "Choice", names::gprs::kTimeRollOver),
    argLength(3902),
    unsignedField(3903, "RO-time GPRS If No Tariff Switch", 0).indented(),
    argLength(3904),
    tagField(3909, "RO-time GPRS Since Last Tariff Switch Tag"),
    argLength(3910),
    unsignedField(3911, "RO-time GPRS Since Last Tariff Switch", 0).indented(),
    tagField(3912, "RO-time GPRS Tariff Switch Interval Tag"),
    argLength(3913),
    unsignedField(3914, "RO-time GPRS Tariff Switch Interval", 0).indented(),
    tagField(2403, "Sequence Tag"),
    argLength(2404),
    tagField(2407, "Sequence Tag"),
    argLength(2408),
    tagField(2410, "Access Point Name Tag").indented(),
    octetLength(2412, "Length"),
    accessPointNameField(2413, "Access Point Name Value").key(21, KeyForm::Variable),
    tagField(2414, "Sequence Tag"),
    argLength(2415),
    tagField(2417, "Sequence Tag"),
    argLength(2418),
    tagField(2422, "GPRS Cause Tag ").indented(),
    argLength(2423),
    enumField(2424, "GPRS Cause Value").otherwise("Unspecified").indented(),
    tagField(2425, "Sequence Tag"),
    argLength(2426),
    tagField(2431, "Event Type GPRS Tag").indented(),
    argLength(2432),
    enumField(2433, "Event Type Value", names::gprs::kEventTypeGprs).indented(),
    tagField(2434, "Event Specific Info GPRS Tag"),
    argLength(2435),
    enumField(2436, "Choice", names::gprs::kEventSpecificInfo)
        .display(names::gprs::kEventSpecificInfoShown),
    argLength(2437),
    tagField(2461, "Charging Id").indented(),
    argLength(2462),
    hexField(2463, "Charging Id", 0).indented(),
    tagField(2468, "Enduser Address Tag"),
    argLength(2469),
    tagField(2470, "PDP Type Origination").indented(),
    argLength(2471),
    hexField(2472, "PDP Type Origination"),
    tagField(2473, "PDP Type Number"),
    argLength(2474),
    hexField(2475, "PDP Type Number"),
    tagField(2476, "PDP Type Address"),
    argLength(2477),
    digitsField(2478, "  PDP Type Address"),
    tagField(2584, "Gsn Address").indented(),
    argLength(2585),
    tagField(2482, "Initiating Entity Tag").indented(),
    argLength(2483),
    enumField(2484, "Event Type Value", names::gprs::kInitiatingEntity).indented(),
    tagField(2603, "Routing Area Update Tag"),
    tagField(2581, "PDP Initiation Type Tag"),
    argLength(2582),
    enumField(2583, "PDP Initiation Type", names::gprs::kPdpInitiationType).indented(),
    tagField(2602, "Null Window Tag"),
    tagField(2500, "Furnish Charg Info GPRS Tag"),
    argLength(2501),
    tagField(2502, "Camel Fci GPRS Bill Cha Char Tag"),
    argLength(2503),
    tagField(2504, "Fci GPRS Bill Cha Char Sequence Tag"),
    argLength(2505),
    tagField(2509, "Sequence Tag"),
    argLength(2510),
    digitsField(2446, "MNC").indented().spanSelector(2).key(20, KeyForm::Word),
    tagField(2552, "Sgsn Capabilities Tag"),
    argLength(2553),
    enumField(2554, "AOC Support", names::gprs::kAocSupport, 1).indented(),
    enumField(2586, "Gsn Address Type", names::gprs::kGsnAddressType, 2)
        .display(names::gprs::kGsnAddressTypeShown),
    hexField(2589, "Ipv6 Address LENGTH", 6).indented(),
    digitsField(2590, "Ipv6 Address Body").indented(),
    hexField(2593, "IPv4 Address LENGTH", 6),
    dottedField(2594, "IPv4 Address Body"),
    tagField(2555, "Sequence Tag"),
    argLength(2556),
    tagField(2558, "Sequence Tag"),
    argLength(2559),
    tagField(2561, "GPRS Event Tag"),
    argLength(2562),
    tagField(2564, "GPRS Events Tag"),
    argLength(2565),
    tagField(2566, "Sequence Tag"),
    argLength(2567),
    tagField(2569, "Sequence Tag"),
    argLength(2570),
    tagField(2573, "Camel Scigprs Billing Charg Char Tag"),
    argLength(2575),
    tagField(2576, "Sequence Tag").indented(),
    argLength(2578),
    tagField(1259, "AOC GPRS Tag"),
    tagField(4140, "DisconnectForwardConnectionWithArgumentArg Tag"),
    argLength(4141),
    argLength(4180),
    digitsField(4181, "Call Segment ID").indented(),
    tagField(4144, "InitiateCallAttemptArg Tag"),
    argLength(4145),
    tagField(4175, "CallReferenceNumber Tag", 16),
    tagField(4333, "suppress_T_CSI Tag", 16),
    argLength(4334),
    tagField(4153, "Disconnect Leg Arg Tag"),
    argLength(4154),
    tagField(4158, "Move Leg Arg Tag"),
    argLength(4159),
    tagField(4161, "SplitLegArg Tag"),
    argLength(4162),
    enumField(4164, "EntityReleased Type", names::kEntityReleasedType),
    argLength(4165),
    tagField(4167, "PlayToneArg Tag"),
    argLength(4168),
    tagField(4186, "LegOrCallSegment Tag"),
    argLength(4187),
    enumField(4188, "LegOrCallSegment Type", names::kLegOrCallSegment),

    // Return Result (Last), Return Error, Reject
    tagField(3669, "Return Result (Last)").key(27, KeyForm::Octet),
    blockLength(3670),
    // The result of a Return Result (Last)
    tagField(3677, "Sequence Tag"),
    blockLength(3678),
    octetLength(3684),
    enumField(1068, "Operation ID(RetRes)", names::kResultOperation).key(22, KeyForm::Octet),
    enumField(1918, "Choice", names::kReceivedInformation).indented(),
    headerLength(1917),
    enumField(1647, "Type Of Digits", names::kTypeOfDigits, 5).indented().otherwise("Spare"),
    tagField(4169, "initiateCallAttemptRes Tag").indented(),
    argLength(4170),
    tagField(3685, "Return Error").key(28, KeyForm::Octet),
    blockLength(3686),
    // The error code and parameter of a Return Error
    enumField(3692, "Error Code Tag", names::kErrorCodeTag),
    octetLength(3693),
    enumField(1070, "Error Code", names::kErrorCode).key(23, KeyForm::Octet),
    tagField(1920, "Sequence Tag").indented(),
    argLength(1921),
    tagField(1922, "Problem Tag").indented(),
    argLength(1923),
    enumField(1924, "Problem", names::kCancelProblem).indented(),
    tagField(1925, "Operation Tag").indented(),
    argLength(1926),
    unsignedField(1927, "Invoke Id").indented(),
    tagField(1928, "Requested Parameter Tag"),
    argLength(1929),
    enumField(1930, "Value", names::kRequestedInfoError).indented(),
    tagField(1931, "Parameter Tag").indented(),
    argLength(1933),
    enumField(1934, "Unavailable Network Resource", names::kUnavailableNetworkResource).indented(),
    tagField(1935, "Parameter Tag").indented(),
    argLength(1936),
    enumField(1937, "Parameter Value", names::kTaskRefused).indented(),
    tagField(3694, "Reject"),
    blockLength(3695),
    enumField(3701, "  Problem Code", names::kProblemType),
    octetLength(3709),
    enumField(3710, "  Problem Code", names::kGeneralProblem),
    octetLength(3711),
    enumField(3712, "  Problem Code", names::kInvokeProblem),
    octetLength(3713),
    enumField(3714, "  Problem Code", names::kReturnResultProblem),
    octetLength(3715),
    enumField(3716, "  Problem Code", names::kReturnErrorProblem),
    tagField(3671, "Return Result (Not Last)"),
    blockLength(3672),

    // ---- Begin ----
    headerLength(3608),
    tagField(3651, "Originating Trans Id Tag"),
    headerLength(3652),
    digitsField(3653, "Originating Transaction Id").indented().key(26, KeyForm::Variable),
    // Structured dialogue portion
    tagField(3737, "Dialogue Portion Tag"),
    blockLength(3738),
    tagField(3743, "External Tag"),
    blockLength(3744),
    tagField(3749, "Object Identifier Tag"),
    octetLength(3750),
    hexField(3751, "  CCITT recommendation"),
    hexField(3752, "  q"),
    hexField(3753, "  773"),
    hexField(3754, "  Space Character"),
    hexField(3755, "  as(1)"),
    hexField(3756, "  DialoguePDU"),
    hexField(3757, "  version1(1)"),
    tagField(3758, "Single ASN.1 Type Tag"),
    headerLength(3759),
    enumField(3760, "  Dialogue PDU", names::kDialoguePdu),
    headerLength(3762),
    headerLength(3763),
    tagField(3766, "Result Tag"),
    blockLength(3767),
    tagField(3772, "Integer Tag"),
    octetLength(3773),
    enumField(3774, "  Result", names::kResult),
    tagField(3775, "Result Source Diagnostic Tag"),
    blockLength(3776),
    tagField(3858, "Service User Tag"),
    blockLength(3859),
    tagField(3864, "Integer Tag"),
    octetLength(3865),
    enumField(3866, "  Service User Value", names::kServiceUser),
    tagField(3867, "Service Provider Tag"),
    blockLength(3868),
    tagField(3873, "Integer Tag"),
    octetLength(3874),
    enumField(3875, "  Service Provider Value", names::kServiceProvider),
    headerLength(3781),
    tagField(3783, "Abort Source Tag"),
    octetLength(3784),
    enumField(3785, "  Abort Source Value", names::kAbortSource),

    // ---- End ----
    headerLength(3611),
    tagField(3654, "Destination Trans Id Tag"),
    headerLength(3655),
    digitsField(3656, "Destination Transaction Id").indented().key(29, KeyForm::Variable),

    // ---- Continue ----
    headerLength(3612),

    // ---- Abort ----
    headerLength(3613),
    tagField(3657, "P-Abort Cause Tag"),
    octetLength(3658),
    enumField(3659, "  P-Abort Cause", names::kPAbortCause).key(3, KeyForm::Octet),
};

// Counts the rows of kFields from the array's own size, so adding or removing a row needs no other
// edit. Every per-field array below has this many entries, indexed by catalogue position 0 to
// kFieldCount - 1. fieldIndex also returns kFieldCount itself for an unknown id, because it is one
// past the last valid position and can never be mistaken for a row.
inline constexpr size_t kFieldCount = sizeof(kFields) / sizeof(kFields[0]);

// A field's position in the catalogue, as units and member tables hold it.
using FieldIndex = uint16_t;
// The bound is strict, so the last position, kFieldCount - 1, is at most 0xFFFD and kFieldCount
// itself is at most 0xFFFE. Neither can equal kNoField, and every static_cast<FieldIndex> of a
// position below keeps its value. Adding rows past that count stops compilation here instead of
// letting positions wrap.
static_assert(kFieldCount < 0xFFFF, "field positions are 16-bit");
// The one 16-bit value no row can have, reserved for an empty slot. It fills the unused entries of
// IdIndex::at and the free slots of the label table in computeDisplayIds. Zero cannot serve,
// because it is the position of the first row.
inline constexpr FieldIndex kNoField = 0xFFFF;

// The derivations below run at compile time over the whole table.  Each is
// linear in the number of fields (a lookup array by id, a hash over the
// labels), so that they stay inside the compilers' default constexpr limits
// however many fields are declared.

namespace detail {
// Scans every row, not just the last one, because ids are declared in catalogue order, not in
// ascending order (row 0 holds 3604, row 4 holds 1065). The result sizes IdIndex::at, so the
// lookup's memory grows with the largest id, not with the row count.
constexpr uint32_t idLimit() {
    uint32_t limit = 0;
    // A range-for over the array itself, so new rows are covered without touching this loop.
    for (const FieldDef &f : kFields)
        limit = f.id >= limit ? f.id + 1 : limit;
    // The result is the largest id plus one, because the conditional only raises limit when an id
    // reaches or passes it. Traced over 3604, 3606 and 1065 alone: 0 becomes 3605, then 3607, and
    // 1065 leaves it at 3607.
    return limit;
}
} // namespace detail

// One past the largest declared field id.
inline constexpr uint32_t kIdLimit = detail::idLimit();

// Catalogue position by field id (kNoField for an id not declared), and the
// first id declared twice (0 when every id is declared once).
struct IdIndex {
    // A dense table indexed directly by id, so a lookup is one array read instead of a search over
    // the rows. Entries for ids that no row declares hold kNoField, and every other entry is below
    // kFieldCount.
    FieldIndex at[kIdLimit];
    // Holds only the first repeated id met in catalogue order, and later repeats are not recorded.
    // Any nonzero value stops compilation through the static_assert after kIdIndex.
    uint32_t duplicate;
};
// Builds the table in two passes. First every entry is set to kNoField, then each row writes its
// position under its id. The first pass is needed because value-initialisation leaves entries at
// 0, which would read as row 0 for every undeclared id.
constexpr IdIndex computeIdIndex() {
    // The braces also set duplicate to 0, the value that means no repeat has been found.
    IdIndex out{};
    for (uint32_t id = 0; id < kIdLimit; ++id)
        out.at[id] = kNoField;
    // Walks the rows in catalogue order. A repeated id is therefore reported when its second row
    // is reached, and its slot ends up holding the later row's position.
    for (size_t i = 0; i < kFieldCount; ++i) {
        // The index is in range for every row, because kIdLimit was computed as one past the
        // largest id in this same table. A reference is taken so that the check and the write
        // below touch the same entry.
        FieldIndex &slot = out.at[kFields[i].id];
        // A slot that already holds a position means an earlier row declared the same id. The
        // duplicate == 0 test keeps the first such id once one has been found.
        if (slot != kNoField && out.duplicate == 0)
            out.duplicate = kFields[i].id;
        // Written even for a repeated id. The table is only accepted when duplicate stays 0, and
        // then each slot is written at most once.
        slot = static_cast<FieldIndex>(i);
    }
    return out;
}
// Evaluated once at compile time. fieldIndex, fx and Field<Id> all read this object, so no lookup
// by id scans the rows.
inline constexpr IdIndex kIdIndex = computeIdIndex();
// Stops compilation when any id is declared twice. The message cannot print the id; its value is
// held in kIdIndex.duplicate.
static_assert(kIdIndex.duplicate == 0, "a field id is declared twice (kIdIndex.duplicate names it)");

// Position of a field id in the catalogue; kFieldCount when it is unknown.
constexpr size_t fieldIndex(uint32_t id) {
    // The range test comes first, so an id at or past kIdLimit never indexes at[]; the ||
    // short-circuits before the read. An id beyond the table and a hole inside it both give
    // kFieldCount. For example, fieldIndex(3604) is 0 and fieldIndex(3606) is 1, the first two
    // rows, while fieldIndex(kIdLimit) is kFieldCount.
    if (id >= kIdLimit || kIdIndex.at[id] == kNoField)
        return kFieldCount;
    // Widened from FieldIndex to size_t, so callers compare the result with kFieldCount without
    // casts. Any result below kFieldCount is a row of kFields.
    return kIdIndex.at[id];
}

namespace detail {
// Skips only the space character, not tabs, so a label such as "  q" compares and hashes as "q".
// On an empty or all-space label it stops at the terminator and returns an empty text.
constexpr const char *skipBlanks(const char *s) {
    // Relies on a terminated string. Every label in kFields is a string literal, which always ends
    // in one.
    while (*s == ' ')
        ++s;
    return s;
}
// Compares byte by byte and is case-sensitive. "Filler" (3590) and "filler" (2026) are therefore
// different labels and get different display ids. Both arguments must be nul-terminated.
constexpr bool sameText(const char *a, const char *b) {
    // Advances while a still has characters and the two texts agree. Reaching a's end or a
    // mismatch stops it, so b's end is also caught, because b's terminator differs from any
    // character of a.
    while (*a != '\0' && *a == *b) {
        ++a;
        ++b;
    }
    // After the loop the texts are equal only if both ended together. Comparing "Day" with "Day "
    // stops at a's terminator facing a blank, which gives false. Trailing blanks therefore matter,
    // even though leading ones are skipped by the callers.
    return *a == *b;
}
// FNV-1a of a text.
constexpr uint32_t textHash(const char *s) {
    // 2166136261 and 16777619 are the standard 32-bit FNV offset basis and prime, and the xor
    // before the multiply is the 1a order. The product wraps modulo 2^32, which unsigned
    // arithmetic allows in a constant expression.
    uint32_t h = 2166136261u;
    // Each byte is cast to uint8_t before the xor, so a char above 127 where char is signed does
    // not sign-extend into the upper bits. A label's hash is then the same whichever way char is
    // signed.
    for (; *s != '\0'; ++s)
        h = (h ^ static_cast<uint8_t>(*s)) * 16777619u;
    return h;
}
// Returns the smallest power of two that is at least 64 and at least twice the row count. A power
// of two lets computeDisplayIds reduce a hash with a mask instead of %. At most kFieldCount labels
// are inserted, so twice that keeps the table at most half full, and linear probing always finds
// an empty slot. For example, 1500 rows need 3000 slots, so n doubles from 64 up to 4096.
constexpr size_t labelSlots() {
    // 64 is the floor, so a catalogue with few rows still gets 64 slots.
    size_t n = 64;
    while (n < 2 * kFieldCount)
        n *= 2;
    return n;
}
} // namespace detail

// The display id of every field, by catalogue position: the id of the first
// catalogue entry whose label equals the field's label with leading blanks
// ignored.  One pass in catalogue order over an open-addressing table of the
// labels met so far: the first field with a label claims its slot.
struct DisplayIds {
    // Indexed by catalogue position, like every per-field array here. It is read through
    // displayIdOf and Field<Id>::displayId.
    uint32_t id[kFieldCount];
};
// Each row either takes its shownUnder, or looks up its label, leading spaces skipped, among the
// labels seen so far. If the label is new, the row claims an empty slot and keeps its own id.
// Otherwise it takes the id of the row that claimed the slot. The cost is linear in the rows plus
// the probe lengths, with no pairwise comparison of labels.
constexpr DisplayIds computeDisplayIds() {
    // constexpr, because it sizes the local array below.
    constexpr size_t kSlots = detail::labelSlots();
    // A local array that exists only during constant evaluation. It stores the positions of the
    // claiming rows, not their ids, so a claimant's label can be re-read from kFields while
    // probing.
    FieldIndex first[kSlots]{};
    // Every slot starts empty, because 0 would read as a claim by row 0. A slot is filled at most
    // once and never cleared, so a claim lasts for the rest of the pass.
    for (size_t s = 0; s < kSlots; ++s)
        first[s] = kNoField;
    // The braces zero every id, but the loop writes every entry, either from shownUnder or from a
    // claimant.
    DisplayIds out{};
    // Catalogue order is what makes "first" meaningful. The earliest row with a label claims its
    // slot, so moving a row earlier can change the display id of every row that shares its label.
    for (size_t i = 0; i < kFieldCount; ++i) {
        // Leading spaces are skipped once here, and the claimant's stored label is skipped again
        // in the probe. "  Invoke Id" and "Invoke Id" therefore hash and compare alike.
        const char *label = detail::skipBlanks(kFields[i].label);
        // A nonzero shownUnder overrides the label lookup, and the row never enters the table, so
        // it cannot claim a slot. A later row with the same label takes the id of the first row
        // that did enter. Zero means no override, so 0 cannot be used as a shownUnder target.
        if (kFields[i].shownUnder != 0) {
            out.id[i] = kFields[i].shownUnder;
            // Skipping the table also keeps overridden rows out of its load.
            continue;
        }
        // The low bits of the FNV hash pick the starting slot. kSlots is a power of two, so the
        // mask equals the hash modulo kSlots.
        size_t s = detail::textHash(label) & (kSlots - 1);
        // Linear probing: while the slot is taken by a different label, move to the next slot,
        // wrapping to 0 past the end. The loop stops at an empty slot or at the slot whose
        // claimant has the same label once leading spaces are skipped. The table is never full, so
        // one of the two is always reached.
        while (first[s] != kNoField && !detail::sameText(detail::skipBlanks(kFields[first[s]].label), label))
            s = (s + 1) & (kSlots - 1);
        // An empty slot means no earlier row had this label, so row i claims it. Each distinct
        // label is claimed at most once.
        if (first[s] == kNoField)
            first[s] = static_cast<FieldIndex>(i);
        // Reads the claimant's id in both cases: for a new label that is row i's own id, and for a
        // repeated label it is the first row's. For example, the "Sequence Tag" row 1072 claims
        // its slot, and the later row 1079 probes to that slot, finds an equal label and gets
        // 1072.
        out.id[i] = kFields[first[s]].id;
    }
    return out;
}
// Computed once at compile time. Field<Id>::displayId and displayIdOf read from it.
inline constexpr DisplayIds kDisplayIds = computeDisplayIds();

// The length of every label (the emission copies it once per field).
struct LabelLengths {
    // Holds counts up to 65535, which is far beyond any label in the table. Each count includes
    // the leading spaces, unlike the display-id comparison.
    uint16_t n[kFieldCount];
};
// The braces zero every count, and the inner loop uses that count as its starting index, stepping
// n[i] up to the label's terminator. For example, "  q" gives 3 and an empty label gives 0.
constexpr LabelLengths computeLabelLengths() {
    LabelLengths out{};
    // One linear walk per label, so the whole pass costs the sum of the label lengths.
    for (size_t i = 0; i < kFieldCount; ++i)
        while (kFields[i].label[out.n[i]] != '\0')
            ++out.n[i];
    return out;
}
// Shared by textPrefixBytes and computeTextPrefixes, so both agree on every label's length and the
// chars array is sized to exactly what gets written.
inline constexpr LabelLengths kLabelLengths = computeLabelLengths();

// The start of every field's decoded-field text, ready to copy in one
// piece: the text indent's blanks, the label and '='; and the length of the
// text that follows the value.  The characters are followed by
// kTextPrefixPadding readable bytes, so that a prefix (or the label within
// it) can be copied in one fixed-size move whatever its length.
inline constexpr size_t kTextPrefixPadding = 64;
// Sums each row's indent, its label length and one byte for '=', which are exactly the bytes
// computeTextPrefixes writes. For example, a row with textIndent 2 and label "q" adds 2 + 1 + 1 =
// 4 bytes. The suffix is not counted, because only its length is kept.
constexpr size_t textPrefixBytes() {
    size_t n = 0;
    for (size_t i = 0; i < kFieldCount; ++i)
        n += kFields[i].textIndent + kLabelLengths.n[i] + 1u;
    return n;
}
// All prefixes share one character block instead of one array per row. at[], labelAt[] and
// length[] locate each row's piece in it by catalogue position.
struct TextPrefixes {
    // Prefixes are packed back to back with no terminators between them. The loop never reaches
    // the trailing padding bytes, so they keep the zeros from value-initialisation.
    char chars[textPrefixBytes() + kTextPrefixPadding];
    // Offset of row i's first byte: its first indent blank, or the label itself when textIndent is
    // 0. Because prefixes are contiguous, at[i + 1] equals at[i] + length[i].
    uint32_t at[kFieldCount];
    // labelAt[i] - at[i] equals the row's textIndent, so starting at labelAt[i] emits the label
    // without its indent.
    uint32_t labelAt[kFieldCount]; // the label within the prefix, after the indent
    // The full prefix length, textIndent + label length + 1 for the '='.
    uint16_t length[kFieldCount];
    // Only the length of the row's suffix is kept here. The text itself stays in the FieldDef as
    // f.suffix, and uint8_t limits the stored length to 255.
    uint8_t suffixLength[kFieldCount];
};
// One cursor runs through chars in catalogue order. For each row it records the start, writes the
// indent blanks, records where the label starts, then writes the label and '=' and records the
// total. For example, a row starting at 100 with indent 2 and label "Invoke Id" writes blanks at
// 100 and 101, sets labelAt to 102, puts the label at 102 to 110 and '=' at 111, and sets length
// to 112 - 100 = 12.
constexpr TextPrefixes computeTextPrefixes() {
    // The braces leave chars zero, including the padding that the loop never reaches.
    TextPrefixes out{};
    // Running write position in chars. It ends at textPrefixBytes(), because it advances by the
    // same three terms that function adds.
    size_t at = 0;
    for (size_t i = 0; i < kFieldCount; ++i) {
        // A reference to the row, so indent, label and suffix are read from the declaration
        // itself.
        const FieldDef &f = kFields[i];
        // Recorded before the indent is written, so at[i] marks the prefix's first byte.
        out.at[i] = static_cast<uint32_t>(at);
        for (size_t k = 0; k < f.textIndent; ++k)
            out.chars[at++] = ' ';
        // Recorded after the indent, so for a textIndent of 0 it equals at[i].
        out.labelAt[i] = static_cast<uint32_t>(at);
        // Copies kLabelLengths.n[i] characters rather than copying up to the terminator. The copy
        // therefore matches the byte count that textPrefixBytes reserved.
        for (size_t k = 0; k < kLabelLengths.n[i]; ++k)
            out.chars[at++] = f.label[k];
        // Every prefix ends with '='. The value text that follows it is not stored in chars.
        out.chars[at++] = '=';
        // Measured from the cursor rather than summed from parts, so it always equals the bytes
        // just written for this row.
        out.length[i] = static_cast<uint16_t>(at - out.at[i]);
        size_t suffix = 0;
        // Counted up to the suffix's terminator, so an empty suffix gives 0.
        while (f.suffix[suffix] != '\0')
            ++suffix;
        out.suffixLength[i] = static_cast<uint8_t>(suffix);
    }
    return out;
}
// Built once at compile time and indexed by catalogue position wherever a field's text is emitted.
inline constexpr TextPrefixes kTextPrefixes = computeTextPrefixes();

// One member of every field's declaration, packed in catalogue order: the
// passes look these up for every field they build, and one small array
// stays in cache where the whole declarations would not.
template <auto Member>
struct FieldColumn {
    // kFields is constexpr, so kFields[0].*Member is a const lvalue. Stripping the reference first
    // and then the const gives the member's plain type, so the elements are assignable in
    // fieldColumn. The order matters: remove_cv applied to a reference type would change nothing.
    std::remove_cv_t<std::remove_reference_t<decltype(kFields[0].*Member)>> of[kFieldCount];
};
// Each member pointer instantiates its own FieldColumn type. The member type is deduced through
// auto, so a new column needs only one declaration line below.
template <auto Member>
constexpr FieldColumn<Member> fieldColumn() {
    FieldColumn<Member> out{};
    // Row i's member goes to entry i, so the column is indexed by the same catalogue position as
    // kFields.
    for (size_t i = 0; i < kFieldCount; ++i)
        out.of[i] = kFields[i].*Member;
    return out;
}
// The inverse of fieldIndex for declared ids: kFieldIds.of[fieldIndex(id)] equals id, because the
// duplicate check leaves each id exactly one row.
inline constexpr auto kFieldIds = fieldColumn<&FieldDef::id>();
// Like kFieldIds, each column is read with a catalogue position. Code that holds a FieldIndex
// reaches one member through a small array, without touching the full FieldDef.
inline constexpr auto kKeyEntries = fieldColumn<&FieldDef::keyEntry>();
inline constexpr auto kKeyForms = fieldColumn<&FieldDef::keyForm>();
inline constexpr auto kRenderings = fieldColumn<&FieldDef::render>();
inline constexpr auto kSelectors = fieldColumn<&FieldDef::selector>();

// Chains two lookups: from id to catalogue position, then from position to display id. The id must
// be declared, because fieldIndex's result is used as an index without comparing it with
// kFieldCount. For example, if neither row sets shownUnder, displayIdOf(1079) finds row 1079 and
// returns 1072, the first "Sequence Tag" row's id.
constexpr uint32_t displayIdOf(uint32_t id) { return kDisplayIds.id[fieldIndex(id)]; }

namespace detail {
// Being an ordinary function, a call to it cannot be part of a constant evaluation. fx calls it
// only on the undeclared-id branch, so reaching that branch makes the consteval call fail to
// compile at its call site. The empty body never runs.
inline void fieldIdNotDeclared() {} // not constexpr: using it stops compilation
} // namespace detail

// The catalogue position of a declared field id, for tables built at
// compile time; an undeclared id does not compile.  (Inside a template,
// where some compilers reject a consteval call on a template parameter,
// use Field<Id>::index.)
consteval FieldIndex fx(uint32_t id) {
    // consteval makes the compiler evaluate every call, so this lookup costs nothing at run time
    // and the check below applies to each use.
    const size_t i = fieldIndex(id);
    // Only an undeclared id reaches the call. For a declared id the evaluation never touches the
    // non-constexpr function, and the call succeeds.
    if (i >= kFieldCount)
        detail::fieldIdNotDeclared();
    // The cast keeps the value, because i is below kFieldCount and kFieldCount is below 0xFFFF.
    return static_cast<FieldIndex>(i);
}

// The declaration of a field known at compile time.
template <uint32_t Id>
struct Field {
    // Checked when Field<Id> is instantiated, giving a readable message before index and def are
    // used. Without it, an undeclared id would reach kFields[kFieldCount] and fail with a less
    // direct error.
    static_assert(fieldIndex(Id) < kFieldCount, "field id is not declared in kFields");
    // The same position fx would return, reached through a constexpr call rather than a consteval
    // one, so it works with a template parameter.
    static constexpr FieldIndex index = static_cast<FieldIndex>(fieldIndex(Id));
    // A reference into kFields, so def names the row itself, and its members are read as
    // Field<Id>::def.label and so on.
    static constexpr const FieldDef &def = kFields[index];
    // Precomputed from kDisplayIds, so templates get the display id as a constant without calling
    // displayIdOf.
    static constexpr uint32_t displayId = kDisplayIds.id[index];
};

} // namespace camel
