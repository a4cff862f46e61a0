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

// The walk from the message unit meets every field, and first in
// catalogue order: the catalogue is declared in the grammar's order, and a
// unit's field list names what the unit reports.
TEST(Catalogue, DeclaredInTheOrderTheGrammarsWalkMeetsFields) {
    CatalogueWalk walk;
    walk.list(camel::decodeMessageFields);
    EXPECT_EQ(walk.unitsWithoutList, 0u);
    for (size_t at = 0; at < walk.order.size(); ++at)
        ASSERT_EQ(walk.order[at], at) << "the walk meets field " << camel::kFields[walk.order[at]].id
                                      << " where the catalogue declares field " << camel::kFields[at].id;
    EXPECT_EQ(walk.order.size(), camel::kFieldCount) << "fields the walk never meets";
}

// Every display id that is stated outright, by field id.  Each is evidence
// of the catalogue order: the display id is the first field with the label
// (the cases name their fields, so every one is declared).  (The time and
// timezone tag 2231 is also said to be shown under 2230, whose label
// differs: no catalogue order gives that.)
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
        {fid::kSmsMscAddressTag, fid::kIsdnAddressStringSmsMscAddressTag},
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
    for (const auto &c : cases)
        EXPECT_EQ(camel::kDisplayIds.id[camel::fieldIndex(c.field)], c.displayId) << "field " << c.field;
}

} // namespace
