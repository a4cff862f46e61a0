// Component portion through the real entry points: the component list in
// its definite and indefinite forms, invoke and linked ids, the operation
// code, Reject problems, key entries, and long lists that must not grow the
// stack.  Every sample also goes through all passes with realloc failures
// (samples_test), so growth points are not repeated here.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scratch.h"
#include "support/harness.h"

using namespace camel::test;
using Texts = std::vector<std::string>;

namespace {


// The texts from the portion's tag on.
Texts portionTexts(const camel::test::Decoded &d) {
    const Texts all = d.texts();
    for (size_t i = 0; i < d.fields.size(); ++i)
        if (d.fields[i].id == camel::fid::kComponentPortionTag)
            return Texts(all.begin() + long(i), all.end());
    return {};
}

int32_t componentBudget() { return camel::g_scratch<camel::Pass::Decoded>.componentBudget; }

// Invoke 1 of Activity Test (no linked id, no argument); Invoke 2 of
// Continue linked to 1; Return Result (Last) for invoke 3, id only.
const std::string kInvoke1 = "A1 06 02 01 01 02 01 37 ";
const std::string kInvoke2 = "A1 09 02 01 02 80 01 01 02 01 1F ";
const std::string kResult3 = "A2 03 02 01 03 ";

TEST(Components, DefiniteListDecodesEveryComponentInOrder) {
    const auto d = decode(beginMessage(tlv(0x6C, kInvoke1 + kInvoke2 + kResult3)));
    // A missing linked id or result is no error.
    EXPECT_EQ(d.md.errorFlags, 0u);
    EXPECT_EQ(d.md.remainingBits, 0u);
    EXPECT_EQ(componentBudget(), 0); // 24 octets less 8 + 11 + 5

    std::vector<uint32_t> ids;
    for (const auto &f : d.fields)
        ids.push_back(f.id);
    EXPECT_EQ(ids, (std::vector<uint32_t>{camel::fid::kTcapMessageType, camel::fid::kBeginMessageLength,
                                          camel::fid::kOriginatingTransIdTag,
                                          camel::fid::kOriginatingTransIdLength,
                                          camel::fid::kOriginatingTransactionId,
                                          camel::fid::kComponentPortionTag,
                                          camel::fid::kComponentPortionLength, camel::fid::kInvoke,
                                          camel::fid::kInvokeLength, camel::fid::kInvokeIdTag,
                                          camel::fid::kInvokeIdLength, camel::fid::kInvokeId,
                                          camel::fid::kOperationCodeTag, camel::fid::kOperationCodeLength,
                                          camel::fid::kOperationIdInvoke, camel::fid::kInvoke,
                                          camel::fid::kInvokeLength, camel::fid::kInvokeIdTag,
                                          camel::fid::kInvokeIdLength, camel::fid::kInvokeId,
                                          camel::fid::kLinkedIdTag, camel::fid::kLinkedIdLength,
                                          camel::fid::kLinkedId, camel::fid::kOperationCodeTag,
                                          camel::fid::kOperationCodeLength, camel::fid::kOperationIdInvoke,
                                          camel::fid::kReturnResultLast, camel::fid::kReturnResultLastLength,
                                          camel::fid::kInvokeIdTag, camel::fid::kInvokeIdLength,
                                          camel::fid::kInvokeId}));
    EXPECT_EQ(d.find(camel::fid::kComponentPortionTag)->spans, (std::vector<Span>{{41, 48, 0x6C}})); // octet 6
    EXPECT_EQ(d.find(camel::fid::kComponentPortionLength)->spans, (std::vector<Span>{{49, 56, 24}}));

    // Display: the values alone.
    EXPECT_EQ(shownOf(d, camel::fid::kOperationIdInvoke), "Activity Test");
    EXPECT_EQ(shownOf(d, camel::fid::kOperationCodeTag), "Local Operation Code");
    EXPECT_EQ(shownOf(d, camel::fid::kInvokeLength), "6 Octet(s)");
}

// Invoke Id (4) holds the last invoke id met; Operation ID (5), the result's
// operation (22) and the error code (23) their codes.
TEST(Components, KeyEntriesOfInvokeResultAndError) {
    using Keys = std::vector<std::pair<uint32_t, Bytes>>;
    const struct {
        Bytes message;
        Keys keys;
    } cases[] = {
        {beginMessage(tlv(0x6C, "A1 06 02 01 09 02 01 37  A2 03 02 01 0A  A3 03 02 01 0B")),
         {{0, {0x62}}, {4, {0x0B}}, {5, {0x37}}, {26, {0x01}}, {27, {0xA2}}, {28, {0xA3}}}},
        {beginMessage(tlv(0x6C, kInvoke1)), {{0, {0x62}}, {4, {0x01}}, {5, {0x37}}, {26, {0x01}}}},
        {endMessage(tlv(0x6C, "A2 08 02 01 03 30 03 02 01 37")),
         {{0, {0x64}}, {4, {0x03}}, {22, {0x37}}, {27, {0xA2}}, {29, {0x01}}}},
        {endMessage(tlv(0x6C, "A3 09 02 01 03 02 01 0C 0A 01 02")),
         {{0, {0x64}}, {4, {0x03}}, {23, {0x0C}}, {28, {0xA3}}, {29, {0x01}}}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(decode(c.message).keyValues(), c.keys);
}

// How a portion's components are found: which are decoded, what ends the
// portion, what is left over.
TEST(Components, PortionShapes) {
    const struct {
        const char *name;
        std::string portion; // after the transaction id
        Texts components;    // the component tag fields
        size_t count;        // fields from the portion's tag on
        std::string last;
        uint32_t flags;
        int budget = -1; // left of a definite portion's length; -1: not checked
    } cases[] = {
        // The indefinite form holds any number of components, of any kind,
        // in any order, up to the portion's end-of-contents.
        {"two Invokes", "6C 80" + kInvoke1 + "A1 06 02 01 02 02 01 37 00 00", {"Invoke=a1", "Invoke=a1"}, 19,
         "End of contents=0", 0},
        {"Invoke after Return Result", "6C 80" + kResult3 + kInvoke1 + "00 00",
         {"Return Result (Last)=a2", "Invoke=a1"}, 16, "End of contents=0", 0},
        {"three kinds", "6C 80" + kInvoke1 + kResult3 + "A3 03 02 01 04 00 00",
         {"Invoke=a1", "Return Result (Last)=a2", "Return Error=a3"}, 21, "End of contents=0", 0},
        {"all four kinds", "6C 80" + kInvoke1 + kResult3 + "A3 03 02 01 04 A4 06 02 01 05 80 01 00 00 00",
         {"Invoke=a1", "Return Result (Last)=a2", "Return Error=a3", "Reject=a4"}, 29, "End of contents=0", 0},
        {"empty", "6C 80 00 00", {}, 3, "End of contents=0", 0},
        // Every indefinite element consumes its own end-of-contents.
        {"indefinite Invoke", "6C 80 A1 80 02 01 01 02 01 37 00 00 00 00", {"Invoke=a1"}, 12,
         "End of contents=0", 0},
        // In a definite portion an indefinite component costs the budget
        // the octets it takes, end-of-contents included.
        {"indefinite Reject, no problem", "6C 07 A4 80 02 01 05 00 00", {"Reject=a4"}, 8,
         "End of contents=0", 0},
        {"indefinite Reject", "6C 0A A4 80 02 01 05 81 01 03 00 00", {"Reject=a4"}, 11, "End of contents=0", 0,
         0},
        // A Return Result Not Last is one more component of the list.
        {"A7 goes on", "6C 12" + kInvoke1 + "A7 03 02 01 02" + kResult3,
         {"Invoke=a1", "Return Result (Not Last)=a7", "Return Result (Last)=a2"}, 20, "  Invoke Id=3", 0},
        {"nothing known", "6C 05 30 03 02 01 02", {}, 2, "LENGTH=5 Octet(s)", DPX_ERR_LEFTOVER},
        // Lengths beyond their window are flagged and cut to it.
        {"component beyond the portion", "6C 05 A1 09 02 01 01 02 01 37", {"Invoke=a1"}, 7, "  Invoke Id=1",
         DPX_ERR_LENGTH_BEYOND | DPX_ERR_LEFTOVER},
        {"portion beyond the message", "6C 20" + kInvoke1, {"Invoke=a1"}, 10,
         "Operation ID(Invoke)=Activity Test", DPX_ERR_LENGTH_BEYOND},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const auto d = decode(beginMessage(c.portion));
        Texts components;
        for (const auto &f : d.fields)
            if (f.id == camel::fid::kInvoke || f.id == camel::fid::kReturnResultLast ||
                f.id == camel::fid::kReturnResultNotLast || f.id == camel::fid::kReturnError ||
                f.id == camel::fid::kReject)
                components.push_back(f.text);
        EXPECT_EQ(components, c.components);
        EXPECT_EQ(portionTexts(d).size(), c.count);
        ASSERT_FALSE(d.fields.empty());
        EXPECT_EQ(d.fields.back().text, c.last);
        EXPECT_EQ(d.md.errorFlags, c.flags);
        EXPECT_EQ(d.md.remainingBits, 0u);
        if (c.budget >= 0) {
            EXPECT_EQ(componentBudget(), c.budget);
        }
    }
}

// The elements of a component after its invoke id, or after its length
// when it has none; the Operation ID key (5) and the Invoke Id key (4).
// (Well-formed problem codes are compared with tshark by the reference
// comparison.)
TEST(Components, ComponentElements) {
    const struct {
        const char *component;
        Texts texts;
        int key5; // -1: not set
        uint32_t flags;
    } cases[] = {
        // Only the first octet of a longer id is the id; the next is read as
        // the operation code's tag.
        {"A1 07 02 02 01 00 02 01 37", {"Operation Code Tag=", "  Length=2 octet(s)", "Operation ID(Invoke)="},
         0x01, DPX_ERR_LEFTOVER},
        {"A1 03 80 01 01", {"Linked Id Tag=80", "  Length=1 octet(s)", "  Linked Id=1"}, -1,
         DPX_ERR_MANDATORY_MISSING},
        {"A1 02 02 01", {"Invoke Id Tag=2", "  Length=1 octet(s)"}, -1, 0},
        {"A1 06 02 01 01 06 01 37",
         {"Operation Code Tag=Global Operation Code", "  Length=1 octet(s)", "Operation ID(Invoke)=Activity Test"},
         0x37, 0},
        {"A1 06 02 01 01 02 01 63",
         {"Operation Code Tag=Local Operation Code", "  Length=1 octet(s)", "Operation ID(Invoke)="}, 0x63, 0},
        // A length octet bounds neither an operation code nor a problem code.
        {"A1 07 02 01 01 02 02 37 00",
         {"Operation Code Tag=Local Operation Code", "  Length=2 octet(s)", "Operation ID(Invoke)=Activity Test"},
         0x37, DPX_ERR_LEFTOVER},
        {"A1 05 02 01 01 02 01", {"Operation Code Tag=Local Operation Code", "  Length=1 octet(s)"}, -1, 0},
        {"A1 04 02 01 01 02", {"Operation Code Tag=Local Operation Code"}, -1, 0},
        {"A4 06 02 01 05 81 01 09", {"  Problem Code=Invoke", "  Length=1 octet(s)", "  Problem Code="}, -1, 0},
        {"A4 07 02 01 05 80 02 00 00",
         {"  Problem Code=General Problem", "  Length=2 octet(s)", "  Problem Code=UnrecognizedComponent"}, -1,
         DPX_ERR_LEFTOVER},
        {"A4 06 02 01 05 84 01 00", {"  Problem Code="}, -1, DPX_ERR_LEFTOVER},
        {"A4 05 02 01 05 81 01", {"  Problem Code=Invoke", "  Length=1 octet(s)"}, -1, 0},
        // A NULL invoke id (derivable from nothing) is shown as the id.
        {"A4 07 05 00 80 01 00 00 00",
         {"Invoke Id Tag=5", "  Length=0 octet(s)", "  Problem Code=General Problem", "  Length=1 octet(s)",
          "  Problem Code=UnrecognizedComponent"},
         -1, DPX_ERR_LEFTOVER},
        {"A4 05 05 01 80 01 00", {"  Problem Code="}, -1, DPX_ERR_MANDATORY_MISSING | DPX_ERR_LEFTOVER},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.component);
        const auto d = decode(beginMessage(tlv(0x6C, c.component)));
        size_t from = 0;
        for (size_t i = 0; i < d.fields.size(); ++i)
            if (d.fields[i].id == camel::fid::kInvokeId || d.fields[i].id == camel::fid::kInvokeLength ||
                d.fields[i].id == camel::fid::kRejectLength)
                from = i + 1;
        Texts texts;
        for (size_t i = from; i < d.fields.size(); ++i) {
            texts.push_back(d.fields[i].text);
            if (i < d.shown.size() && d.fields[i].label == "  Problem Code") {
                EXPECT_EQ(d.shown[i].displayId, 3701u);
            }
        }
        EXPECT_EQ(texts, c.texts);
        EXPECT_EQ(d.md.errorFlags, c.flags);
        EXPECT_EQ(d.key(5) ? d.key(5)->value : Bytes{}, c.key5 < 0 ? Bytes{} : Bytes{uint8_t(c.key5)});
        EXPECT_EQ(d.key(4) != nullptr, d.find(camel::fid::kInvokeId) != nullptr);
    }
}

// One round per component, so the host's stack stays flat (the tests run
// under ASan with the default stack).
TEST(Components, LongListsDecodeWithoutGrowingTheStack) {
    Bytes list;
    for (int i = 0; i < 5000; ++i)
        list.insert(list.end(), {0xA1, 0x06, 0x02, 0x01, uint8_t(i), 0x02, 0x01, 0x37});
    const Bytes message = beginMessage(tlv(0x6C, list));
    const auto d = decode(message);
    EXPECT_EQ(d.md.errorFlags, 0u);
    EXPECT_EQ(d.md.cursor, 8 * message.size() + 1);
    EXPECT_EQ(d.fields.size(), 7 + 8 * 5000u); // 8 fields for every Invoke
    EXPECT_EQ(d.fields.back().text, "Operation ID(Invoke)=Activity Test");
    EXPECT_EQ(d.find(camel::fid::kComponentPortionLength)->text, "LENGTH=40000 Octet(s)");
    EXPECT_EQ(d.key(4)->value, Bytes{uint8_t(4999)});

    // 200000 Return Results in the passes that keep no per-field records.
    list.clear();
    for (uint32_t i = 0; i < 200000; ++i)
        list.insert(list.end(), {0xA2, 0x03, 0x02, 0x01, uint8_t(i)});
    const Bytes huge = beginMessage(tlv(0x6C, list));
    const auto end = uint32_t(8 * huge.size() + 1);
    DecodeState *st = host_NewState(huge.data(), uint32_t(huge.size()));
    PreDecodeRequest rq{};
    host_InitRequest(&rq, st, 1, 1);
    EXPECT_EQ(dpx_PreDecodeMV(&rq), 1);
    EXPECT_EQ(st->errorFlags, 0u);
    EXPECT_EQ(st->bitCursor, end);
    host_FreeRequest(&rq);
    host_FreeState(st);
    const auto keys = camel::test::runKeys(huge, 64);
    EXPECT_EQ(keys.result, 1);
    EXPECT_EQ(keys.end.cursor, end);
    ASSERT_EQ(keys.entries.size(), 4u); // 0, 4, 26, 27
    EXPECT_EQ(keys.entries[1].value, Bytes{uint8_t(199999)});
}

} // namespace
