// The stand-in host libraries: what they record and how they render access
// point names.  Their failure injection and key table layout are used by
// every end-to-end test.

#include "dpx_standin_host.h"

#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

namespace {

// Told which ids to keep, the recorder drops the others as they come (ids
// at and past the table's end included) and keeps every field again once
// told null.
TEST(HostRecorder, KeepsOnlyTheFieldIdsItIsToldTo) {
    const uint8_t wanted[] = {0, 1, 0, HOST_RECORD_VALUE_ONLY}; // ids 1 and 3, 3 without its texts
    char text[] = "x=1";
    char label[] = "x";
    ValueSpan span{1, 1, 8, 0, {0, 0}};
    const auto recordIds = [&](std::initializer_list<uint32_t> ids) {
        host_ClearRecords();
        for (uint32_t id : ids)
            pu_AddDecodedFieldsData(nullptr, 1, &span, text, 0, label, id, 0, 0);
        std::vector<uint32_t> kept;
        for (uint32_t i = 0; i < host_DecodedCount(); ++i)
            kept.push_back(host_Decoded(i)->fieldId);
        return kept;
    };
    host_RecordDecodedFields(wanted, sizeof wanted);
    EXPECT_EQ(recordIds({0, 1, 2, 3, 4, 3, 1000, 1}), (std::vector<uint32_t>{1, 3, 3, 1}));
    EXPECT_EQ(host_DecodedViews()[1].spans[0].value, 1u);
    EXPECT_STREQ(host_Decoded(0)->text, "x=1");
    EXPECT_STREQ(host_Decoded(0)->label, "x");
    EXPECT_STREQ(host_Decoded(1)->text, "");
    EXPECT_STREQ(host_Decoded(1)->label, "");
    EXPECT_EQ(host_DecodedViews()[1].textLength + host_DecodedViews()[1].labelLength, 0u);
    host_RecordDecodedFields(nullptr, 0);
    EXPECT_EQ(recordIds({0, 4, 1000}), (std::vector<uint32_t>{0, 4, 1000}));
    host_RecordDecodedLabels(0);
    recordIds({5});
    EXPECT_STREQ(host_Decoded(0)->text, "x=1");
    EXPECT_STREQ(host_Decoded(0)->label, "");
    host_RecordDecodedLabels(1);
    host_ClearRecords();
}

// Appends the name held in `octets` (one a span, as the module reports
// them) to `prefix` in a 256-byte host text buffer.
std::string accessPointName(const std::string &prefix, const std::vector<uint8_t> &octets,
                            uint8_t result = 1) {
    DecodeState *s = host_NewState(nullptr, 0);
    for (size_t i = 0; i < octets.size(); ++i)
        s->field.spans[i] = ValueSpan{octets[i], 0, 0, 0, {0, 0}};
    s->field.spansReported = static_cast<uint32_t>(octets.size());
    char text[256];
    std::memset(text, 0x55, sizeof text);
    std::strcpy(text, prefix.c_str());
    host_SetAccessPointNameResult(result);
    EXPECT_EQ(pu_access_point_name(text, 0, s), result);
    host_SetAccessPointNameResult(1);
    host_FreeState(s);
    return text;
}

TEST(HostAccessPointName, LabelsJoinedWithDotsWithinTheTextBuffer) {
    EXPECT_EQ(accessPointName("APN=", {3, 'a', 'b', 'c', 2, 'd', 'e'}), "APN=abc.de");
    EXPECT_EQ(accessPointName("x", {}), "x");
    EXPECT_EQ(accessPointName("", {5, 'a', 'b'}), "ab") << "a label past the end takes what is there";
    EXPECT_EQ(accessPointName("", {2, 0x01, 'z', 1, 0xC8}), "?z.?");
    EXPECT_EQ(accessPointName("", {1, 'a', 0, 1, 'b'}), "a..b");
    EXPECT_EQ(accessPointName("APN=", {1, 'a'}, 0), "APN=") << "injected failure";

    std::vector<uint8_t> labels;
    for (int i = 0; i < 3; ++i) {
        labels.push_back(60);
        labels.insert(labels.end(), 60, 'q');
    }
    EXPECT_EQ(accessPointName(std::string(200, 'p'), labels), std::string(200, 'p') + std::string(55, 'q'));
    EXPECT_EQ(accessPointName(std::string(255, 'f'), {1, 'a'}), std::string(255, 'f'));
}

} // namespace
