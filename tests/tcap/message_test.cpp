// Message level through the real entry points: types, windows, transaction
// ids, P-Abort cause, and the flags of malformed messages.
#include <gtest/gtest.h>

#include <algorithm>

#include "support/harness.h"
#include "fields/field_ids.h"

using namespace camel::test;
using Texts = std::vector<std::string>;

namespace {

// Field ids, and the transaction id's half-octet spans, high half first
// (its texts, layer entry and keys are checked through dpx-decode; display
// ids by the catalogue check).
TEST(Message, BeginWithFourOctetTransactionId) {
    const auto d = decode("62 06 48 04 01 02 03 04");
    std::vector<uint32_t> ids;
    for (const Field &f : d.fields)
        ids.push_back(f.id);
    EXPECT_EQ(ids, (std::vector<uint32_t>{camel::fid::kTcapMessageType, camel::fid::kBeginMessageLength,
                                          camel::fid::kOriginatingTransIdTag,
                                          camel::fid::kOriginatingTransIdLength,
                                          camel::fid::kOriginatingTransactionId}));
    ASSERT_EQ(d.fields.size(), 5u);
    EXPECT_EQ(d.fields[4].selector, 1u);
    EXPECT_EQ(d.fields[4].spans, (std::vector<Span>{{37, 40, 0}, {33, 36, 1}, {45, 48, 0}, {41, 44, 2},
                                                    {53, 56, 0}, {49, 52, 3}, {61, 64, 0}, {57, 60, 4}}));
    EXPECT_EQ(d.md.errorFlags, 0u);
}

// Short messages: the texts, flags and key entries each leaves.
TEST(Message, TypesTransactionIdsAndAbortCause) {
    using Keys = std::vector<std::pair<uint32_t, Bytes>>;
    const struct {
        const char *hex;
        Texts texts; // from the last field of the header on (all when short)
        uint32_t flags;
        Keys keys;
    } cases[] = {
        {"62 06 48 04 0A 1B 2C 3D", {"  Originating Transaction Id=0a1b2c3d"}, 0,
         {{0, {0x62}}, {26, {0x0A, 0x1B, 0x2C, 0x3D}}}},
        // Four octets at most; the fifth is left over.
        {"62 07 48 05 01 02 03 04 05", {"  Originating Transaction Id=01020304"}, DPX_ERR_LEFTOVER,
         {{0, {0x62}}, {26, {1, 2, 3, 4}}}},
        // A Continue without its originating id still shows the destination.
        {"65 03 49 01 07",
         {"MT=Continue", "LENGTH=3 octet(s)", "Destination Trans Id Tag=49", "LENGTH=1 octet(s)",
          "  Destination Transaction Id=07"},
         DPX_ERR_MANDATORY_MISSING, {{0, {0x65}}, {29, {0x07}}}},
        {"67 09 49 04 aa bb cc dd 4a 01 01",
         {"P-Abort Cause Tag=4a", "  Length=1 octet(s)", "  P-Abort Cause=Unrecognized Transaction ID"}, 0,
         {{0, {0x67}}, {3, {0x01}}, {29, {0xAA, 0xBB, 0xCC, 0xDD}}}},
        {"63", {"MT="}, 0, {{0, {0x63}}}},
        {"", {}, 0, {}},
        {"61 00", {"MT=Unidirectional", "LENGTH=0 octet(s)"}, DPX_ERR_MANDATORY_MISSING, {{0, {0x61}}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.hex);
        const auto d = decode(c.hex);
        const Texts all = d.texts();
        EXPECT_EQ(Texts(all.end() - long(std::min(all.size(), c.texts.size())), all.end()), c.texts);
        EXPECT_EQ(d.md.errorFlags, c.flags);
        EXPECT_EQ(d.keyValues(), c.keys);
    }
    EXPECT_EQ(decode("67 09 49 04 aa bb cc dd 4a 01 01").shown[7].text, "Unrecognized Transaction ID");
}

// Malformed lengths: flags, and nothing read beyond the message (the
// harness's state holds an exact copy of the bytes, so ASan would see it).
TEST(Message, MalformedLengths) {
    struct Case {
        const char *hex;
        uint32_t flags;
        size_t fields;
    } cases[] = {
        {"62", DPX_ERR_LENGTH_BEYOND, 1},                 // type octet only
        {"62 81", DPX_ERR_LENGTH_BEYOND | DPX_ERR_LEFTOVER, 1}, // long form cut
        {"62 84 ff ff ff f0 48", DPX_ERR_LENGTH_BEYOND, 3},
        {"62 10 48 04 01 02 03 04", DPX_ERR_LENGTH_BEYOND, 5},  // message longer than data
        {"62 06 48 09 01 02 03 04", DPX_ERR_LENGTH_BEYOND, 5},  // tid longer than window
        {"62 02 48 85", DPX_ERR_LENGTH_BEYOND | DPX_ERR_LEFTOVER, 3}, // tid length cut
        {"62 89 00 00 00 00 00 00 00 00 06 48 04 01 02 03 04", 0, 5}, // non-minimal length
        {"67 06 49 01 01 4a 05 01", DPX_ERR_LENGTH_BEYOND, 8},
        {"62 08 48 04 01 02 03 04 00 00", DPX_ERR_LEFTOVER, 5},
        // a portion's long-form length cut by the message window
        {"62 08 48 04 01 02 03 04 6b 81", DPX_ERR_LENGTH_BEYOND | DPX_ERR_LEFTOVER, 6},
        {"62 07 48 04 01 02 03 04 6c", DPX_ERR_LENGTH_BEYOND, 6},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.hex);
        const auto d = decode(c.hex);
        EXPECT_EQ(d.md.errorFlags, c.flags) << camel::test::textDump(d);
        EXPECT_EQ(d.fields.size(), c.fields) << camel::test::textDump(d);
        EXPECT_EQ(d.md.remainingBits, 0u);
    }
}

} // namespace
