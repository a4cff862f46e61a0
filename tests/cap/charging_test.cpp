// Charging, call gap and announcement arguments through the real entry
// points: the time duration charging and its audible indicator, the
// charging report, Furnish and Send Charging Information, gap indicators
// and treatment, Information To Send with its message ids and variable
// parts, bursts and the Specialized Resource Report; then the bit layouts
// (charging address, append indicator), the display names of the choices,
// and what a cap or an unknown alternative leaves over.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/harness.h"
#include "fields/field_ids.h"

using namespace camel::test;
using Texts = std::vector<std::string>;

namespace {

// What caps and unknown alternatives leave over; the values of well-formed
// elements (the variable parts' time, date and price too) are compared with
// tshark by the reference comparison.
TEST(Charging, ArgumentsFieldByField) {
    const ArgumentCase cases[] = {
        // Faults: a value longer than its cap keeps its first octets and
        // leaves the rest over; an alternative no choice names is shown
        // with no name and its octets are left over.
        // The gap interval goes up to 60000 (00 EA 60): three octets.
        {"Gap interval of three octets", 41, "30 07 A1 05 81 03 00 EA 60",
         {"Sequence Tag=30", "  LENGTH=7 octet(s)", "Gap Indicator Tag=a1", "  LENGTH=5 octet(s)",
          "Gap Interval Tag=81", "  LENGTH=3 octet(s)", "  Gap Interval Data=ea60"},
         0},
        {"Gap interval beyond its three octets", 41, "30 08 A1 06 81 04 00 01 EA 60",
         {"Sequence Tag=30", "  LENGTH=8 octet(s)", "Gap Indicator Tag=a1", "  LENGTH=6 octet(s)",
          "Gap Interval Tag=81", "  LENGTH=4 octet(s)", "  Gap Interval Data=1ea"},
         DPX_ERR_LEFTOVER},
        {"Information To Send, unknown alternative", 47, "30 06 A0 04 A2 02 80 00",
         {"Sequence Tag=30", "  LENGTH=6 octet(s)", "Information To Send Tag=a0", "  LENGTH=4 octet(s)", "Choice="},
         DPX_ERR_LEFTOVER},
        // A basic gap criterion names only the four basic alternatives.
        {"Compound criteria nested in a basic criterion", 41, "30 08 A0 06 30 04 A0 02 30 00",
         {"Sequence Tag=30", "  LENGTH=8 octet(s)", "Gap Criteria Tag=a0", "  LENGTH=6 octet(s)",
          "Choice=Compound Gap Criteria Tag", "  LENGTH=4 octet(s)", "Basic Gap Criteria Tag=a0",
          "  LENGTH=2 octet(s)", "Choice="},
         DPX_ERR_LEFTOVER},
        // The choice field takes two octets: the plain NULL of the earlier
        // phases is shown whole with no name.
        {"Specialized Resource Report, phase 2 and 3 NULL", 49, "05 00", {"SpecializedResourceReportArg Choice="}, 0},
        {"Specialized Resource Report, unknown identifier", 49, "9F 34 00", {"SpecializedResourceReportArg Choice="},
         DPX_ERR_LEFTOVER},
        {"Apply Charging Report without its wrapper", 36, "30 02 A0 00", {}, DPX_ERR_MANDATORY_MISSING | DPX_ERR_LEFTOVER},
    };
    for (const auto &c : cases)
        checkArgument(c);
}

// Free format data of the largest size, 160 octets, is read whole in the
// call-control, SMS and GPRS forms (the text is cut at the host's 255
// characters, the spans hold every octet).
TEST(Charging, FreeFormatDataOf160Octets) {
    Bytes data(160);
    for (size_t i = 0; i < data.size(); ++i)
        data[i] = uint8_t(0xA0 + i);
    const Bytes ffd = tlv(0x80, data);
    for (const Bytes &message : {invoke(34, tlv(0x04, tlv(0xA0, ffd))), invoke(61, tlv(0x04, tlv(0xA0, ffd))),
                                 invoke(77, tlv(0x04, tlv(0x30, tlv(0xA0, ffd))))}) {
        const Decoded d = decode(message);
        EXPECT_EQ(d.md.errorFlags, 0u);
        EXPECT_EQ(d.md.remainingBits, 0u);
        const Field *f = d.find(camel::fid::kFreeFormatData);
        ASSERT_NE(f, nullptr);
        ASSERT_EQ(f->spans.size(), 320u);
        const uint32_t p = f->spans[1].first; // octet 1, bits 4-1
        EXPECT_EQ(f->spans[0], (Span{p + 4, p + 7, 0xA}));
        EXPECT_EQ(f->spans[319], (Span{p + 8 * 159, p + 8 * 159 + 3, 0xF})) << "octet 160 is 0x3F";
        EXPECT_EQ(f->text.rfind("  Free Format Data=a0a1a2", 0), 0u);
    }
}

// The charging report's own fields around the party to charge (decoded by
// the side-id unit); the charging address's alternative chosen by the tag
// number of its identifier, which is shown without being consumed.
TEST(Charging, ReportAndChargingAddress) {
    const auto r = decode(invoke(
        36, "04 1D A0 1B A0 00 A1 0A A1 08 80 02 01 2C 81 02 0E 10 82 01 FF 83 00 84 00 A5 04 9F 32 01 05"));
    const struct {
        uint32_t id;
        const char *text;
    } shown[] = {
        {camel::fid::kTimeInformationChoice, "Choice=Time If Tariff Switch"},
        {camel::fid::kTimeSinceTariffSwitchValue100Millisecond,
         "  Time Since Tariff Switch Value(100 millisecond)=300"},
        {camel::fid::kTariffSwitchIntervalSecond, "  Tariff Switch Interval(second)=3600"},
        {camel::fid::kCallActive, "  Call Active=True"},
        {camel::fid::kCallReleasedAtTcpExpiryLength, "  LENGTH(null)=0 octet(s)"},
        {camel::fid::kExtensionsTag, "Extensions Tag=84"},
        {camel::fid::kTimeDurationChargingResultAChChargingAddressTag, "AChChargingAddress Tag=a5"},
        {camel::fid::kAChChargingAddressType, "AChChargingAddress Type=1f"},
        {camel::fid::kAChChargingAddressTagSrfConnection, "AChChargingAddress Tag (srfConnection)=329f"},
    };
    for (const auto &s : shown) {
        const auto *f = r.find(s.id);
        ASSERT_NE(f, nullptr) << s.id;
        EXPECT_EQ(f->text, s.text);
    }
    // Type: bits 1-5 of the identifier octet, nothing consumed; the tag
    // that follows starts on the same octet.
    const auto *type = r.find(camel::fid::kAChChargingAddressType);
    const auto *tag = r.find(camel::fid::kAChChargingAddressTagSrfConnection);
    ASSERT_EQ(type->spans.size(), 1u);
    EXPECT_EQ(type->spans[0].last - type->spans[0].first, 4u);
    EXPECT_EQ(type->spans[0].first, tag->spans[0].first);
    EXPECT_EQ(tag->spans[0].last - tag->spans[0].first, 15u);

    // Tag number 2 selects the leg alternative, whatever the class bits.
    for (const char *leg : {"A2", "82"}) {
        SCOPED_TRACE(leg);
        const auto a = decode(invoke(35, std::string("30 04 BF 32 01 ") + leg));
        ASSERT_NE(a.find(camel::fid::kAChChargingAddressTagLegId), nullptr);
        EXPECT_EQ(a.find(camel::fid::kAChChargingAddressType)->text, "AChChargingAddress Type=2");
        EXPECT_EQ(a.find(camel::fid::kAChChargingAddressTagSrfConnection), nullptr);
    }
}

// A field narrower than an octet: its span; the display pass's own names
// of the choices.  (Generic digits and their type are compared with tshark
// by the reference comparison, display ids by the catalogue check.)
TEST(Charging, BitLayoutAndDisplayNames) {
    // Append Free Format Data: bits 1-2 of an octet whose other bits are set.
    const auto fci = decode(invoke(34, "04 05 A0 03 82 01 FD"));
    const auto *append = fci.find(camel::fid::kAppendFreeFormatData);
    ASSERT_NE(append, nullptr);
    EXPECT_EQ(append->text, "  Append Free Format Data=Append");
    ASSERT_EQ(append->spans.size(), 1u);
    EXPECT_EQ(append->spans[0].last - append->spans[0].first, 1u);
    EXPECT_EQ(fci.md.errorFlags, 0u);

    const auto cg = decode(invoke(41, "30 10 A0 02 A2 00 A3 0A A0 08 A0 06 A0 04 80 02 00 07"));
    const struct {
        uint32_t id;
        const char *md;
        const char *shown;
    } names[] = {
        {camel::fid::kGapCriteriaChoice, "Choice=Gap On Service Tag", "Gap Onservice"},
        {camel::fid::kGapTreatmentChoice, "Choice=Information To Send Tag", "InformationTO Send"},
        {camel::fid::kInformationToSendChoice, "Choice=Inband Info Tag", "Inband Info"},
        {camel::fid::kMessageIdChoice, "Choice=Elementary Message Id Tag", "Elementary Message Id"},
    };
    for (const auto &n : names) {
        ASSERT_NE(cg.find(n.id), nullptr) << n.id;
        EXPECT_EQ(cg.find(n.id)->text, n.md);
        EXPECT_EQ(shownOf(cg, n.id), n.shown);
    }
    EXPECT_EQ(cg.md.errorFlags, 0u);
}

} // namespace
