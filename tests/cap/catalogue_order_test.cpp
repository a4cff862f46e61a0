// The catalogue lists fields in the order a depth-first walk of the grammar
// first meets them, and display ids follow from that order.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "engine/members.h"
#include "fields/field_index.h"
#include "tcap/units.h"

namespace {

namespace fid = camel::fid;

// A depth-first walk from the message unit's field list over the lists,
// member tables and rows they lead to (engine/members.h, "What a unit
// reports"), keeping the fields in the order it first meets them.
class CatalogueWalk {
public:
    std::vector<camel::FieldIndex> order;
    size_t unitsWithoutList = 0;

    void list(const camel::FieldList &l) {
        if (!seen_.insert(&l).second)
            return;
        for (uint32_t i = 0; i < l.count; ++i) {
            const camel::FieldItem &item = l.items[i];
            switch (item.kind) {
            case camel::FieldItem::Kind::Field: meet(item.field); break;
            case camel::FieldItem::Kind::Table: table(*item.table); break;
            case camel::FieldItem::Kind::Row: row(*item.row); break;
            case camel::FieldItem::Kind::List: list(*item.list); break;
            case camel::FieldItem::Kind::None:
                ADD_FAILURE() << "an empty item in a field list";
                break;
            }
        }
    }

private:
    std::set<const void *> seen_;
    std::vector<bool> met_ = std::vector<bool>(camel::kFieldCount);

    void meet(camel::FieldIndex f) {
        if (f != camel::kNoField && !met_[f]) {
            met_[f] = true;
            order.push_back(f);
        }
    }
    void table(const camel::MemberTable &t) {
        if (!seen_.insert(&t).second)
            return;
        meet(t.choiceField);
        for (uint32_t i = 0; i < t.count; ++i)
            row(t.rows[i]);
    }
    void row(const camel::Member &m) {
        meet(m.tagField);
        meet(m.lengthField);
        const camel::Value &v = m.value;
        meet(v.field);
        if (v.bits != nullptr)
            for (uint32_t b = 0; b < v.bits->count; ++b)
                meet(v.bits->rows[b].field);
        if (v.table != nullptr)
            table(*v.table);
        if (v.kind == camel::ValueKind::Unit) {
            if (v.unit.fields != nullptr)
                list(*v.unit.fields);
            else
                ++unitsWithoutList;
        }
    }
};

// Fields the catalogue places later than the walk first meets them: the
// catalogue took their places from the fields that reference messages
// first showed, and display ids follow from those places, so they stay
// (putting them where the walk meets them changes display ids).  Every
// other field is declared in the walk's order; a new field is declared
// where the walk first meets it and does not go here.
constexpr uint32_t kLateFields[] = {
    fid::kExtensionsLength, fid::kExtensionFieldTag, fid::kExtensionFieldLength,
    fid::kExtensionTypeTag, fid::kExtensionTypeLength, fid::kExtensionTypeInfo,
    fid::kExtensionCriticalityTag, fid::kExtensionCriticalityLength,
    fid::kExtensionCriticalityValue, fid::kExtensionValTag, fid::kExtensionValueLength,
    fid::kExtensionValInfo, fid::kApplyChargingAChChargingAddressTag,
    fid::kApplyChargingAChChargingAddressLength, fid::kLegIdLength, fid::kLegSideChoice,
    fid::kCallSegmentIdLength, fid::kCallSegmentId, fid::kBilateralPart, fid::kServiceKeyLength,
    fid::kServiceKey, fid::kScfIdLength, fid::kScfIdValue, fid::kDigitsVariablePartTypeOfDigits,
    fid::kDigitsInGenericContextEncodingScheme, fid::kDigitsElsewhereEncodingScheme,
    fid::kDigitsInGenericContextBcdDigits, fid::kDigitsElsewhereBcdDigits, fid::kTimeHour,
    fid::kTimeMinute, fid::kDateYear, fid::kDateMonth, fid::kDateDay, fid::kDiagnostics,
    fid::kAlertingPatternTag, fid::kAlertingPatternLength, fid::kAlertingPatternSpare,
    fid::kTypeOfAlerting, fid::kConnectCarrierTag, fid::kCarrierLength, fid::kCarrierSelection,
    fid::kNaCarrierId, fid::kCallingPartysCategoryLength, fid::kCallingPartysCategory,
    fid::kRedirectingPartyIdLength, fid::kRedirectingPartyIdNatureOfAddressInd,
    fid::kRedirectingPartyIdOddEvenIndicator, fid::kRedirectingPartyIdNumberingPlanIndicator,
    fid::kRedirectingPartyIdPresRestricIndicator, fid::kAddressSignalInRedir,
    fid::kRedirectionInformationLength, fid::kRedirectingIndicator,
    fid::kOriginalRedirectionReasons, fid::kRedirectionCounter, fid::kRedirectingReason,
    fid::kGenericNumbersLength, fid::kGenericNumberTag, fid::kGenericNumberLength,
    fid::kConnectChargeNumberTag, fid::kChargeNumberLength, fid::kChargeNatureOfAddressInd,
    fid::kChargeOddEvenIndicator, fid::kChargeNumberingPlanIndicator,
    fid::kChargeNumberAddressSignalOdd, fid::kChargeNumberDigitsFiller,
    fid::kChargeNumberAddressSignalEven, fid::kConnectCugInterlockTag,
    fid::kConnectCugOutgoingAccessTag, fid::kSuppressionOfAnnouncementTag, fid::kOcsiApplicable,
    fid::kNaOliInfoTag, fid::kNaOliInfoLength, fid::kNaOliInfoValue,
    fid::kBorInterrogationRequestedTag, fid::kBorInterrogationRequestedLength,
    fid::kSuppressDCsiTag, fid::kSuppressNCsiTag, fid::kSuppressOutgoingCallBarringTag,
    fid::kLegOrCallSegmentTag, fid::kLegOrCallSegmentLength, fid::kLegOrCallSegmentType,
    fid::kEventSpecificInfoTwoOctetChoice, fid::kEventSpecificCalledPartyNumberTag, fid::kOrCallTag,
    fid::kOrCallLength, fid::kForwardedCall, fid::kForwardedCallLength, fid::kChargeIndicatorTag,
    fid::kChargeIndicatorLength, fid::kChargeIndicator, fid::kChargeIndicatorSpare,
    fid::kInitialDpExtBasicServiceCodeTag, fid::kInitialDpExtBasicServiceCodeLength,
    fid::kExtBasicServiceCodeChoice, fid::kBsCodeLength, fid::kBsCode, fid::kReservedBsCode,
    fid::kTeleServiceCodeLength, fid::kTsCode, fid::kCallForwarded, fid::kCallForwardedLength,
    fid::kRouteNotPermittedTag, fid::kLocationInformationLength, fid::kMiscCallInfoTag,
    fid::kCgEncounteredTag, fid::kCgEncounteredLength, fid::kTypeOfCgCallGappingEncountered,
    fid::kInitialDpHighLayerCompatibilityTag, fid::kAddCallingPartyNoTag,
    fid::kAddCallingPartyNoLength, fid::kAdditionalCallingPartyNumberQualifierIndicator,
    fid::kAdditionalCallingNatureOfAddressInd, fid::kAdditionalCallingOddEvenIndicator,
    fid::kAdditionalCallingScreeningIndicator, fid::kAdditionalCallingNumberingPlanIndicator,
    fid::kAdditionalCallingNiIndicator, fid::kAdditionalCallingPresRestricIndicator,
    fid::kAddressSignalInAnon, fid::kBearerCapabilityTag,
    fid::kInitialDpServiceInteractionIndTwoTag, fid::kCugIndexTag, fid::kInitialDpImsiTag,
    fid::kSubscriberStateTag, fid::kSubscriberStateLength, fid::kInitialDpLocationInformationTag,
    fid::kGeographicalInformationTag, fid::kGeographicalInformationLength, fid::kLaiFixedLengthTag,
    fid::kLaiFixedLengthLength, fid::kExtensionContainerTag, fid::kExtensionContainerLength,
    fid::kPrivateExtensionList, fid::kPrivateExtensionListLength, fid::kPrivateExtension,
    fid::kPrivateExtensionLength, fid::kExtIdTag, fid::kExtIdLength, fid::kExtensionId,
    fid::kExtType, fid::kPcsExtensions, fid::kPcsExtensionsLength, fid::kSelectedLsaId,
    fid::kSelectedLsaIdLength, fid::kSelectedLsaIdValue, fid::kSmsMscNumberTag,
    fid::kIsdnAddressStringLength, fid::kInitialDpCallReferenceNumberTag,
    fid::kInitialDpCallReferenceNumberLength, fid::kInitialDpCallReferenceNumberValue,
    fid::kIsdnAddressStringSmsMscAddressTag, fid::kCalledPartyBcdNumberTag,
    fid::kRequestAnnouncementStartedNotificationTag, fid::kErrorTreatmentTag,
    fid::kErrorTreatmentLength, fid::kErrorTreatmentValue, fid::kInterruptableAnnIndTag,
    fid::kInterruptableAnnIndLength, fid::kInterruptableAnnIndValue, fid::kVoiceInformationTag,
    fid::kVoiceInformationLength, fid::kVoiceInformationValue, fid::kVoiceBackTag,
    fid::kVoiceBackLength, fid::kVoiceBackValue, fid::kDpSpecificCriteriaTag,
    fid::kDpSpecificCriteriaLength, fid::kDpSpecificCriteriaChoice, fid::kApplicationTimerLength,
    fid::kApplicationTimerValueSecond, fid::kMidCallControlInfoLength,
    fid::kMidCallControlInfoMinimumNumberOfDigitsTag,
    fid::kMidCallControlInfoMinimumNumberOfDigitsLength,
    fid::kMidCallControlInfoMinimumNumberOfDigits, fid::kMidCallControlInfoMaximumNumberOfDigitsTag,
    fid::kMidCallControlInfoMaximumNumberOfDigitsLength,
    fid::kMidCallControlInfoMaximumNumberOfDigits, fid::kMidCallControlInfoEndOfReplyDigitTag,
    fid::kMidCallControlInfoEndOfReplyDigitLength, fid::kEndOfReplyDigit,
    fid::kMidCallControlInfoCancelDigitTag, fid::kMidCallControlInfoCancelDigitLength,
    fid::kCancelDigit, fid::kMidCallControlInfoStartDigitTag,
    fid::kMidCallControlInfoStartDigitLength, fid::kStartDigit, fid::kInterDigitTimeoutTag,
    fid::kInterDigitTimeoutLength, fid::kInterDigitTimeoutInSeconds,
    fid::kDpSpecificCriteriaAltLength, fid::kAutomaticRearmTag, fid::kAutomaticRearmLength,
    fid::kRoutingAreaThreeDigitMnc, fid::kGsnAddressType, fid::kIpv6AddressLength,
    fid::kIpv6AddressBody, fid::kIPv4AddressLength, fid::kIPv4AddressBody,
};

// The walk from the message unit meets every field, and, apart from the
// late fields, first in catalogue order: the catalogue is declared in the
// grammar's order, and a unit's field list names what the unit reports.
TEST(Catalogue, DeclaredInTheOrderTheGrammarsWalkMeetsFields) {
    CatalogueWalk walk;
    walk.list(camel::decodeMessageFields);
    EXPECT_EQ(walk.unitsWithoutList, 0u);
    std::vector<bool> late(camel::kFieldCount);
    for (const uint32_t id : kLateFields)
        late[camel::fieldIndex(id)] = true;
    std::vector<bool> met(camel::kFieldCount);
    size_t next = 0; // the next catalogue position that is not late
    const auto skipLate = [&] {
        while (next < camel::kFieldCount && late[next])
            ++next;
    };
    skipLate();
    for (const camel::FieldIndex f : walk.order) {
        met[f] = true;
        if (late[f])
            continue;
        ASSERT_EQ(f, next) << "the walk meets field " << camel::kFields[f].id
                           << " where the catalogue declares field " << camel::kFields[next].id;
        ++next;
        skipLate();
    }
    for (size_t i = 0; i < camel::kFieldCount; ++i)
        EXPECT_TRUE(met[i]) << "the walk never meets field " << camel::kFields[i].id;
}

// Every display id that is stated outright, by field id.  Each is evidence
// of the catalogue order: the display id is the first field with the label.
// Fields not declared yet are counted and must all exist once the catalogue
// is complete.  (The time and timezone tag 2231 is also said to be shown
// under 2230, whose label differs: no catalogue order gives that.)
TEST(Catalogue, StatedDisplayIdsHold) {
    const struct {
        uint32_t field, displayId;
    } cases[] = {
        // message level
        {fid::kTcapMessageType, fid::kTcapMessageType},
        {fid::kUnidirectionalMessageLength, fid::kUnidirectionalMessageLength},
        {fid::kBeginMessageLength, fid::kUnidirectionalMessageLength},
        {fid::kEndMessageLength, fid::kUnidirectionalMessageLength},
        {fid::kContinueMessageLength, fid::kUnidirectionalMessageLength},
        {fid::kAbortMessageLength, fid::kUnidirectionalMessageLength},
        {fid::kUnstructDialoguePortionTag, fid::kUnstructDialoguePortionTag},
        {fid::kUnstructDialoguePortionLength, fid::kUnidirectionalMessageLength},
        {fid::kOriginatingTransIdTag, fid::kOriginatingTransIdTag},
        {fid::kOriginatingTransIdLength, fid::kUnidirectionalMessageLength},
        {fid::kOriginatingTransactionId, fid::kOriginatingTransactionId},
        {fid::kDestinationTransIdTag, fid::kDestinationTransIdTag},
        {fid::kDestinationTransIdLength, fid::kUnidirectionalMessageLength},
        {fid::kDestinationTransactionId, fid::kDestinationTransactionId},
        {fid::kPAbortCauseTag, fid::kPAbortCauseTag},
        {fid::kPAbortCauseLength, fid::kUniExternalObjectIdentifierLength},
        {fid::kPAbortCause, fid::kPAbortCause},
        {fid::kEndOfContents, fid::kEndOfContents},
        // shared labels: "  Length"/"Length", problem codes, invoke ids, spare, filler
        {fid::kUniExternalObjectIdentifierLength, fid::kUniExternalObjectIdentifierLength},
        {fid::kInvokeIdLength, fid::kUniExternalObjectIdentifierLength},
        {fid::kProblemIdentifierProblemCode, fid::kProblemIdentifierProblemCode},
        {fid::kGeneralProblemCode, fid::kProblemIdentifierProblemCode},
        {fid::kInvokeProblemCode, fid::kProblemIdentifierProblemCode},
        {fid::kReturnResultProblemCode, fid::kProblemIdentifierProblemCode},
        {fid::kReturnErrorProblemCode, fid::kProblemIdentifierProblemCode},
        {fid::kInvokeId, fid::kInvokeId},
        {fid::kCallSegmentToCancelInvokeId, fid::kInvokeId},
        {fid::kOperationInvokeId, fid::kInvokeId},
        {fid::kCalledSpare, fid::kCalledSpare},
        {fid::kCalledPartyDigitsFiller, fid::kCalledPartyDigitsFiller},
        {fid::kLocationAreaFiller, fid::kCalledPartyDigitsFiller},
        {fid::kApplyChargingSequenceTag, fid::kApplyChargingSequenceTag},
        // MCC-MNC blocks: every "MNC" under 2083, the first in the catalogue
        {fid::kLocationAreaMcc, fid::kLocationAreaMcc},
        {fid::kLocationAreaNasFillerDonTShow, fid::kLocationAreaNasFillerDonTShow},
        {fid::kLocationAreaThreeDigitMnc, fid::kLocationAreaThreeDigitMnc},
        {fid::kLocationAreaTwoDigitMnc, fid::kLocationAreaThreeDigitMnc},
        {fid::kLocationAreaCode, fid::kLocationAreaCode},
        // SMS and GPRS parameters
        {fid::kSciGprsBillingChargingSequenceTag, fid::kApplyChargingSequenceTag},
        {fid::kGprsInitialDpSmsMscAddressTag, fid::kIsdnAddressStringSmsMscAddressTag},
        {fid::kSgsnNumberSmsMscAddressTag, fid::kIsdnAddressStringSmsMscAddressTag},
        {fid::kRoutingAreaMcc, fid::kLocationAreaMcc},
        {fid::kRoutingAreaNasFillerDonTShow, fid::kLocationAreaNasFillerDonTShow},
        {fid::kRoutingAreaFiller, fid::kCalledPartyDigitsFiller},
        {fid::kRoutingAreaTwoDigitMnc, fid::kLocationAreaThreeDigitMnc},
        {fid::kRoutingAreaThreeDigitMnc, fid::kLocationAreaThreeDigitMnc},
        {fid::kRoutingAreaLocationAreaCode, fid::kLocationAreaCode},
        {fid::kRac, fid::kRac}, {fid::kGprsQosChoice, fid::kSendingSideChoice},
        {fid::kShortQosCodingStandard, fid::kCauseCodingStandard},
        {fid::kAccessPointNameLength, fid::kUniExternalObjectIdentifierLength},
        {fid::kChargingId, fid::kChargingIdTag},
        {fid::kPdpTypeOrigination, fid::kPdpTypeOriginationTag},
        {fid::kPdpTypeNumber, fid::kPdpTypeNumberTag},
        {fid::kPdpTypeAddress, fid::kPdpTypeAddressTag},
        {fid::kInitiatingEntityEventTypeValue, fid::kEventTypeSmsEventTypeValue},
        {fid::kEventTypeGprsEventTypeValue, fid::kEventTypeSmsEventTypeValue},
    };
    size_t undeclared = 0;
    for (const auto &c : cases) {
        const size_t at = camel::fieldIndex(c.field);
        if (at == camel::kFieldCount) {
            ++undeclared;
            continue;
        }
        EXPECT_EQ(camel::kDisplayIds.id[at], c.displayId) << "field " << c.field;
    }
    if (camel::kFieldCount >= 1492) {
        EXPECT_EQ(undeclared, 0u);
    }
}

} // namespace
