// The description tables as a host reads them through dp_DLLGetTable and
// dp_DLLGetPtr: the protocol description record, the field catalogue and
// its value, code and string tables, the attribute table and the layout
// prototypes.  Entries are checked where the host relies on them, and the
// tables' cross-indexes everywhere.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "dpx_camel.h"
#include "fields/field_index.h"
#include "support/dpx_decode_run.h"

namespace {

template <typename T>
const T *table(int32_t index, uint32_t (*get)(int32_t, const void **) = dp_DLLGetTable) {
    const void *out = nullptr;
    EXPECT_EQ(get(index, &out), 0u) << index;
    return static_cast<const T *>(out);
}

struct Tables {
    const CatalogueEntry *catalogue = table<CatalogueEntry>(DPX_TABLE_CATALOGUE);
    const ValueEntry *values = table<ValueEntry>(DPX_TABLE_VALUES);
    const uint32_t *codes = table<uint32_t>(DPX_TABLE_CODES);
    const char *const *strings = table<const char *>(DPX_TABLE_STRINGS);
    size_t fields = 0, valueCount = 0, stringCount = 0;

    Tables() {
        while (catalogue[fields].packed != DPX_CATALOGUE_END)
            ++fields;
        const ValueEntry zero{};
        while (std::memcmp(&values[valueCount], &zero, sizeof zero) != 0)
            ++valueCount;
        while (std::strcmp(strings[stringCount], DPX_FINAL_STRING) != 0)
            ++stringCount;
        ++stringCount;
    }
    const CatalogueEntry *byId(uint32_t id) const {
        for (size_t i = 0; i < fields; ++i)
            if (catalogue[i].fieldId == id)
                return &catalogue[i];
        return nullptr;
    }
    std::string format(const CatalogueEntry &e) const { return strings[e.formatIndex]; }
    // The field's value entries as "kind code text".
    std::vector<std::string> valuesOf(const CatalogueEntry &e) const {
        std::vector<std::string> out;
        for (uint32_t k = 0; k < e.valueCount; ++k) {
            const ValueEntry &v = values[e.firstValue + k];
            out.push_back(std::to_string(v.kind) + " " + std::to_string(codes[v.codeIndex]) + " " +
                          strings[v.stringIndex]);
        }
        return out;
    }
};

TEST(DescriptionTables, ProtocolRecordFollowsItsHeader) {
    const auto *header = table<uint32_t>(DPX_TABLE_DESCRIPTION, dp_DLLGetPtr);
    const auto *record = table<ProtocolDescription>(DPX_TABLE_DESCRIPTION);
    EXPECT_EQ(std::vector<uint32_t>(header, header + 4), (std::vector<uint32_t>{7, 0, 0, 0}));
    EXPECT_EQ(static_cast<const void *>(header + 4), static_cast<const void *>(record));
    EXPECT_STREQ(record->longName, "3GPP R5 09-2004 CAP");
    EXPECT_STREQ(record->selectorValue, "146");
    EXPECT_STREQ(record->selectorKind, "SSN");
    EXPECT_STREQ(record->fileNameCopy, "3gpp_v400_cap");
    for (char *text : {record->text7, record->text9, record->text15, record->text16})
        EXPECT_STREQ(text, "");
    EXPECT_EQ(record->number18, 5u);
    EXPECT_EQ(record->number23, 255u);
}

// The entries the host relies on, as stated.
TEST(DescriptionTables, TellingEntries) {
    const Tables t;
    const struct {
        uint32_t id;
        const char *label;
        uint32_t cls, key, values, width;
        const char *format;
    } cases[] = {
        {camel::fid::kTcapMessageType, "MT", 1, 1, 5, 0xFFFF0008, "MT=%-S"},
        {camel::fid::kUnidirectionalMessageLength, "LENGTH", 4, 0, 0, 0xFFFFFFFF, "LENGTH=%u octet(s)"},
        {camel::fid::kUnstructDialoguePortionLength, "LENGTH", 4, 0, 2, 0xFFFFFFFF, "LENGTH=%-S"},
        {camel::fid::kEndOfContents, "End of contents", 2, 0, 0, 0xFFFF0010, "End of contents=%x"},
        {camel::fid::kPAbortCause, "P-Abort Cause", 1, 26, 5, 0xFFFF0008, "  P-Abort Cause=%-S"},
        {camel::fid::kOriginatingTransactionId, "Originating Transaction Id", 4, 24, 0, 0xFFFFFFFF,
         "  Originating Transaction Id=%-[\"%x\"]"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.id);
        const CatalogueEntry *e = t.byId(c.id);
        ASSERT_NE(e, nullptr);
        EXPECT_STREQ(e->label, c.label);
        EXPECT_EQ(e->labelCopy, e->label);
        EXPECT_EQ(DPX_CATALOGUE_CLASS(e->packed), c.cls);
        EXPECT_EQ(DPX_CATALOGUE_KEY_FLAG(e->packed), c.key != 0 ? 1u : 0u);
        EXPECT_EQ(DPX_CATALOGUE_GROUP(e->packed), 5u);
        EXPECT_EQ(e->keyNumber, c.key);
        EXPECT_EQ(e->valueCount, c.values);
        EXPECT_EQ(e->width, c.width);
        EXPECT_EQ(t.format(*e), c.format);
        EXPECT_EQ(e->firstValue == 0xFFFFFFFF, c.values == 0);
    }
    EXPECT_EQ(t.valuesOf(*t.byId(camel::fid::kTcapMessageType)),
              (std::vector<std::string>{"1 97 Unidirectional", "1 98 Begin", "1 100 End",
                                        "1 101 Continue", "1 103 Abort"}));
    EXPECT_EQ(t.byId(camel::fid::kTcapMessageType)->firstValue, 0u);
    // "Any other value an empty text": an every-other-value entry with the
    // one empty text of the string table.
    EXPECT_EQ(t.valuesOf(*t.byId(camel::fid::kActiveValue)),
              (std::vector<std::string>{"1 0 False", "65536 50 "}));
    EXPECT_EQ(t.valuesOf(*t.byId(camel::fid::kRpCauseValue)).back(), "65536 50 ");
    EXPECT_EQ(t.byId(camel::fid::kUnstructDialoguePortionLength)->firstValue, 5u);
    // Every block-form length: the number rendered, 0 named.
    for (size_t i = 0; i < t.fields; ++i) {
        if (t.format(t.catalogue[i]) == "LENGTH=%-S") {
            EXPECT_EQ(t.valuesOf(t.catalogue[i]),
                      (std::vector<std::string>{"65536 50 %u Octet(s)", "1 0 Indefinite Length"}))
                << t.catalogue[i].fieldId;
        }
    }
}

// Terminators, and every cross-index inside its table: a host that follows
// them never reads outside the tables.  The totals are printed on every run:
// one catalogue entry per field row (tools/catalogue/stated_ids.py names the
// ids behind them), one empty string, the value, code and string totals.
TEST(DescriptionTables, TerminatedAndCrossIndexed) {
    const Tables t;
    size_t codeCount = 0, empty = 0;
    for (size_t v = 0; v < t.valueCount; ++v)
        codeCount = std::max<size_t>(codeCount, t.values[v].codeIndex + 1);
    for (size_t s = 0; s < t.stringCount; ++s)
        empty += t.strings[s][0] == '\0';
    std::printf("description tables: %zu fields, %zu values, %zu codes, %zu strings\n", t.fields, t.valueCount,
                codeCount, t.stringCount);
    EXPECT_EQ(t.fields, camel::kFieldCount);
    EXPECT_EQ(empty, 1u);
    const CatalogueEntry &last = t.catalogue[t.fields];
    EXPECT_EQ(last.fieldId, 0xFFFFu);
    EXPECT_STREQ(last.label, DPX_LAST_FIELD);

    std::set<uint32_t> ids;
    size_t nextValue = 0;
    for (size_t i = 0; i < t.fields; ++i) {
        const CatalogueEntry &e = t.catalogue[i];
        SCOPED_TRACE(e.fieldId);
        EXPECT_TRUE(ids.insert(e.fieldId).second);
        EXPECT_LT(e.formatIndex, t.stringCount - 1);
        EXPECT_LT(e.attributeOffset, DPX_ATTRIBUTE_TABLE_SIZE);
        if (e.valueCount == 0)
            continue;
        // Value entries are consecutive, in catalogue order, and cover the table.
        EXPECT_EQ(e.firstValue, nextValue);
        nextValue = e.firstValue + e.valueCount;
        for (uint32_t k = 0; k < e.valueCount; ++k) {
            const ValueEntry &v = t.values[e.firstValue + k];
            EXPECT_TRUE(v.kind == DPX_VALUE_NAMED || v.kind == DPX_VALUE_OTHERWISE);
            EXPECT_LT(v.stringIndex, t.stringCount - 1);
        }
    }
    EXPECT_EQ(nextValue, t.valueCount);
    // P-Abort Cause closes the value table: its five names are the last entries.
    EXPECT_EQ(t.byId(camel::fid::kPAbortCause)->firstValue + t.byId(camel::fid::kPAbortCause)->valueCount,
              t.valueCount);
}

// The key fields carry their key numbers 1 to 26 in the stated order.
TEST(DescriptionTables, KeyFieldsNumberedInOrder) {
    const uint32_t keyIds[26] = {camel::fid::kTcapMessageType, camel::fid::kInvokeId,
                                 camel::fid::kOperationIdInvoke, camel::fid::kCauseValue,
                                 camel::fid::kCalledPartyNumOdd, camel::fid::kCalledPartyNumEven,
                                 camel::fid::kChargeNumberAddressSignalOdd,
                                 camel::fid::kChargeNumberAddressSignalEven, camel::fid::kEventTypeBcsmValue,
                                 camel::fid::kCallingPartyNumOdd, camel::fid::kCallingPartyNumEven,
                                 camel::fid::kImsiDigitsOfEightOctets, camel::fid::kImsiDigitsOfOtherLength,
                                 camel::fid::kFailureCauseValue, camel::fid::kRoutingAreaMcc,
                                 camel::fid::kRoutingAreaThreeDigitMnc, camel::fid::kRoutingAreaTwoDigitMnc,
                                 camel::fid::kRpCauseValue, camel::fid::kAccessPointNameValue,
                                 camel::fid::kReturnResultLast, camel::fid::kOperationIdRetRes,
                                 camel::fid::kReturnError, camel::fid::kErrorCode,
                                 camel::fid::kOriginatingTransactionId, camel::fid::kDestinationTransactionId,
                                 camel::fid::kPAbortCause};
    const Tables t;
    std::vector<uint32_t> declared(std::begin(keyIds), std::end(keyIds)), flagged;
    for (size_t i = 0; i < t.fields; ++i)
        if (DPX_CATALOGUE_KEY_FLAG(t.catalogue[i].packed) == 1)
            flagged.push_back(t.catalogue[i].fieldId);
        else
            EXPECT_EQ(t.catalogue[i].keyNumber, 0u);
    for (uint32_t k = 0; k < 26; ++k) {
        ASSERT_NE(t.byId(keyIds[k]), nullptr) << keyIds[k];
        EXPECT_EQ(t.byId(keyIds[k])->keyNumber, k + 1) << keyIds[k];
    }
    std::sort(flagged.begin(), flagged.end());
    std::sort(declared.begin(), declared.end());
    EXPECT_EQ(flagged, declared);
}

TEST(DescriptionTables, AttributesAndPrototypes) {
    const Tables t;
    for (size_t i = 0; i < t.fields; ++i) {
        const CatalogueEntry &e = t.catalogue[i];
        const std::string f = t.format(e);
        if (f.ends_with("octet(s)") || f.ends_with("LENGTH=%-S")) { // length fields
            EXPECT_EQ(e.attributeOffset, 32u) << e.fieldId;
        }
        if (e.fieldId == camel::fid::kEndOfContents || (f.ends_with("Tag=%x") && e.width == 0xFFFF0010)) {
            EXPECT_EQ(e.attributeOffset, 37u) << e.fieldId;
        }
    }

    const struct {
        int32_t index;
        uint32_t size, list;
        std::vector<std::pair<uint32_t, uint32_t>> fixups;
        const char *text;
    } blocks[] = {
        {DPX_TABLE_PROTOTYPE_A, 124, 92, {{16, 36}, {20, 32}, {24, 32}, {44, 56}},
         "DPX Protocol Prototype dummy field"},
        {DPX_TABLE_PROTOTYPE_B, 220, 172,
         {{16, 88}, {20, 104}, {24, 120}, {28, 156}, {32, 164}, {44, 112}},
         "test_dpx_protocol_DLL.dll"},
    };
    for (const auto &b : blocks) {
        SCOPED_TRACE(b.index);
        const auto *block = table<uint8_t>(b.index, dp_DLLGetPtr);
        PrototypeHeader h;
        std::memcpy(&h, block, sizeof h);
        EXPECT_EQ(h.blockType, static_cast<uint32_t>(b.index));
        EXPECT_EQ(h.blockSize, b.size);
        EXPECT_EQ(h.fixupOffset, b.list);
        EXPECT_EQ(h.recordSize, 60u);
        std::vector<std::pair<uint32_t, uint32_t>> fixups;
        for (uint32_t at = h.fixupOffset; at < h.blockSize; at += 8) {
            uint32_t pair[2];
            std::memcpy(pair, block + at, sizeof pair);
            fixups.emplace_back(pair[0], pair[1]);
            uint32_t stored; // the pointer member holds its target's block offset
            std::memcpy(&stored, block + pair[0], sizeof stored);
            EXPECT_EQ(stored, pair[1]);
        }
        EXPECT_EQ(fixups, b.fixups);
        EXPECT_NE(std::search(block, block + b.size, b.text, b.text + std::strlen(b.text) + 1),
                  block + b.size);
    }
    const auto *blockB = table<uint8_t>(DPX_TABLE_PROTOTYPE_B, dp_DLLGetPtr);
    EXPECT_EQ(table<uint8_t>(DPX_TABLE_PROTOTYPE_B), blockB + 16);
}

} // namespace

// dpx-decode --tables: one JSON object with the tables as the entry points
// serve them, under the member names scripts rely on.
TEST(DescriptionTables, PrintedByDpxDecode) {
    const dpxtest::Outcome r = dpxtest::run("--tables");
    ASSERT_EQ(r.status, 0) << r.err;
    const std::vector<nlohmann::json> objects = r.objects();
    ASSERT_EQ(objects.size(), 1u);
    const nlohmann::json &o = objects[0];
    std::vector<std::string> members;
    for (const auto &[name, value] : o.items())
        members.push_back(name);
    std::sort(members.begin(), members.end());
    EXPECT_EQ(members, (std::vector<std::string>{"attributes", "catalogue", "codes", "description",
                                                 "header", "prototypeA", "prototypeB", "strings",
                                                 "values", "version"}));
    const Tables t;
    ASSERT_EQ(o["catalogue"].size(), t.fields);
    EXPECT_EQ(o["values"].size(), t.valueCount);
    EXPECT_EQ(o["strings"].size(), t.stringCount);
    EXPECT_EQ(o["description"].size(), 25u);
    EXPECT_EQ(o["description"][2], "3GPP R5 09-2004 CAP");
    EXPECT_EQ(o["description"][22], 255);
    EXPECT_EQ(o["attributes"].get<std::string>().size(), 2u * DPX_ATTRIBUTE_TABLE_SIZE);
    EXPECT_EQ(o["prototypeA"].get<std::string>().size(), 2u * 124);
    nlohmann::json mt = nlohmann::json::parse(R"({"id":3604,"label":"MT","class":1,"variant":0,
        "keyFlag":1,"group":5,"key":1,"valueCount":5,"firstValue":0,"width":8,"format":"MT=%-S"})");
    mt["attributes"] = t.catalogue[0].attributeOffset;
    EXPECT_EQ(o["catalogue"][0], mt);
    EXPECT_EQ(o["catalogue"][1]["firstValue"], nullptr);
    EXPECT_EQ(o["catalogue"][1]["width"], nullptr);
    EXPECT_EQ(o["values"][1], nlohmann::json::parse(
                                  R"({"kind":1,"codeIndex":1,"stringIndex":2,"code":98,"text":"Begin"})"));
}
