// The stand-in host libraries: what they record and how they render access
// point names.  Their failure injection and key table layout are used by
// every end-to-end test.

#include "dpx_standin_host.h"

#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <string>
#include <tuple>
#include <vector>

namespace {

// The recorder copies each field before the call returns (the module
// reuses its buffers at once), cuts texts and labels at 255 characters and
// appends into pools that grow while a message is recorded: every field
// must read back as recorded however far the pools moved, and each kind of
// record is cleared on its own.
TEST(HostRecorder, ViewsAndCopiesReadBackEveryFieldWhileThePoolsGrow) {
    host_ClearRecords();
    constexpr uint32_t kFields = 700;
    const auto textOf = [](uint32_t i) { return std::string(i % 256, char('a' + i % 26)) + std::to_string(i); };
    const auto labelOf = [](uint32_t i) { return "L" + std::to_string(i) + std::string(i % 100 == 7 ? 300 : 0, 'b'); };
    const auto spansOf = [](uint32_t i) { return i % 7 * 10; }; // about 21,000 spans
    for (uint32_t i = 0; i < kFields; ++i) {
        std::string text = textOf(i);
        std::string label = labelOf(i);
        std::vector<ValueSpan> spans(spansOf(i));
        for (uint32_t k = 0; k < spans.size(); ++k)
            spans[k] = ValueSpan{i * 10 + k, i + k, i + k + 3, 0, {0, 0}};
        pu_AddDecodedFieldsData(nullptr, uint32_t(spans.size()), spans.empty() ? nullptr : spans.data(),
                                text.data(), i, label.data(), 1000 + i, 0, i);
        pu_AddFieldsToDisplayData(nullptr, text.data(), i);
        text.assign(text.size(), '?');
        label.assign(label.size(), '?');
        for (ValueSpan &v : spans)
            v.value = 0xFFFF;
    }
    ASSERT_EQ(host_DecodedCount(), kFields);
    const HostDecodedField *first = host_Decoded(0);
    for (uint32_t i = 0; i < kFields; ++i) {
        SCOPED_TRACE(i);
        const std::string want = textOf(i).substr(0, 255);
        HostFieldView v{};
        ASSERT_EQ(host_DecodedView(i, &v), 1);
        EXPECT_EQ(std::string(v.text, v.textLength), want);
        EXPECT_EQ(v.text[v.textLength], '\0');
        EXPECT_EQ(std::string(v.label, v.labelLength), labelOf(i).substr(0, 255));
        EXPECT_EQ(std::tuple(v.fieldId, v.selector, v.spanCount), std::tuple(1000 + i, i, spansOf(i)));
        for (uint32_t k = 0; k < v.spanCount; ++k)
            EXPECT_EQ(std::tuple(v.spans[k].value, v.spans[k].firstBit, v.spans[k].lastBit),
                      std::tuple(i * 10 + k, i + k, i + k + 3));
        const HostDecodedField *copy = host_Decoded(i);
        EXPECT_EQ(copy->text, want);
        EXPECT_EQ(copy->arg9, i);
        EXPECT_EQ(copy->spanCount, v.spanCount);
        HostDisplayView d{};
        ASSERT_EQ(host_DisplayView(i, &d), 1);
        EXPECT_EQ(std::string(d.text, d.textLength), want);
        EXPECT_EQ(host_Display(i)->displayId, i);
    }
    EXPECT_EQ(host_Decoded(0), first) << "a copy handed out stays where it is";
    HostFieldView none{};
    EXPECT_EQ(host_DecodedView(kFields, &none), 0);

    host_ClearDecodedRecords();
    EXPECT_EQ(host_DecodedCount(), 0u);
    ASSERT_EQ(host_DisplayCount(), kFields) << "the display records are kept";
    EXPECT_EQ(host_Display(kFields - 1)->text, textOf(kFields - 1).substr(0, 255));
    char again[] = "again";
    pu_AddDecodedFieldsData(nullptr, 0, nullptr, again, 0, nullptr, 7, 0, 0);
    EXPECT_STREQ(host_Decoded(0)->text, "again");
    EXPECT_STREQ(host_Decoded(0)->label, "");
    host_ClearRecords();
}

// Told which ids to keep, the recorder drops the others as they come (ids
// at and past the table's end included) and keeps every field again once
// told null.
TEST(HostRecorder, KeepsOnlyTheFieldIdsItIsToldTo) {
    const uint8_t wanted[] = {0, 1, 0, 1}; // ids 1 and 3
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
    host_RecordDecodedFields(nullptr, 0);
    EXPECT_EQ(recordIds({0, 4, 1000}), (std::vector<uint32_t>{0, 4, 1000}));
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
