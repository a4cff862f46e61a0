// The stand-in host libraries: what they record and how they render access
// point names.  Their failure injection and key table layout are used by
// every end-to-end test.

#include "dpx_standin_host.h"

#include <gtest/gtest.h>

#include <cstring>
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
    constexpr uint32_t kFields = 700; // 700 texts of up to 255 characters: past the pools' first size
    const auto textOf = [](uint32_t i) { return std::string(i % 256, char('a' + i % 26)) + std::to_string(i); };
    const auto labelOf = [](uint32_t i) { return "L" + std::to_string(i) + std::string(i % 100 == 7 ? 300 : 0, 'b'); };
    for (uint32_t i = 0; i < kFields; ++i) {
        std::string text = textOf(i);
        std::string label = labelOf(i);
        std::vector<ValueSpan> spans(i % 7);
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
        EXPECT_EQ(std::tuple(v.fieldId, v.selector, v.spanCount), std::tuple(1000 + i, i, i % 7));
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
