// Mobile identities, location and time: IMSI digit counts and key, the
// MCC-MNC forms, time and time zone, the order and digit limit of location
// information.  (The values of the mobile elements are compared with tshark
// by the reference comparison.)
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/harness.h"
#include "fields/field_ids.h"

namespace camel::test {
namespace {

using Texts = std::vector<std::string>;

Bytes initialDp(const Octets &members) { return invokeSequence(0, members); }

// An element's contents, the texts expected from one field on, the flags.
struct TextCase {
    std::string content;
    Texts texts;
    uint32_t flags;
};

TEST(MobileImsi, DigitCountFollowsTheLengthAndFillsKeyEntry17) {
    const struct {
        std::string content;
        Texts texts;
        uint32_t keyBits;
        Bytes keyValue;
    } cases[] = {
        {"32 54 76 98 10 32 54 F6",
         {"IMSI Tag=329f", "  LENGTH=8 octet(s)", "  IMSI Digits=234567890123456", "filler=f"},
         60,
         hexBytes("02 34 56 78 90 12 34 56")},
        {"21 43 65 87 A9",
         {"IMSI Tag=329f", "  LENGTH=5 octet(s)", "  IMSI Digits=123456789a"},
         40,
         hexBytes("12 34 56 78 9A")},
        {"21 43 65 87 A9 CB ED",
         {"IMSI Tag=329f", "  LENGTH=7 octet(s)", "  IMSI Digits=123456789abcde"},
         56,
         hexBytes("12 34 56 78 9A BC DE")},
        // An odd count of any other length: the filler is not a digit, nor
        // part of the key.
        {"14 87 57 25 86 F9",
         {"IMSI Tag=329f", "  LENGTH=6 octet(s)", "  IMSI Digits=41787552689"},
         44,
         hexBytes("04 17 87 55 26 89")},
        // A filler in the low half is a digit like any other.
        {"21 3F",
         {"IMSI Tag=329f", "  LENGTH=2 octet(s)", "  IMSI Digits=12f3"},
         16,
         hexBytes("12 F3")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.content);
        const Decoded d = decode(initialDp(tlv("9F 32", c.content)));
        EXPECT_EQ(textsFrom(d, fid::kInitialDpImsiTag), c.texts);
        EXPECT_EQ(d.md.errorFlags, 0u);
        const Key *k = d.key(17);
        ASSERT_NE(k, nullptr);
        EXPECT_EQ(k->bits, c.keyBits);
        EXPECT_EQ(k->value, c.keyValue);
    }
    // Digits low half first; the filler is the high half of octet 8.
    const Decoded d = decode(initialDp(tlv("9F 32", "32 54 76 98 10 32 54 F6")));
    const auto &digits = d.find(fid::kImsiDigitsOfEightOctets)->spans;
    ASSERT_EQ(digits.size(), 15u);
    const uint32_t p = digits[0].first;
    EXPECT_EQ(digits[0], (Span{p, p + 3, 2}));
    EXPECT_EQ(digits[1], (Span{p + 4, p + 7, 3}));
    EXPECT_EQ(digits[14], (Span{p + 56, p + 59, 6}));
    EXPECT_EQ(d.find(fid::kImsiDigitsFiller)->spans, (std::vector<Span>{{p + 60, p + 63, 0xF}}));
    EXPECT_EQ(d.find(fid::kImsiDigitsOfEightOctets)->selector, 1u);
}

// The location area identity of a cell or location area: MCC, filler test,
// then the two-digit MNC (after a filler) or the three-digit MNC, in a
// window that ends inside it.
TEST(MobileLocationArea, MncFormsAndShortWindows) {
    const TextCase cases[] = { // texts from the MCC on
        // A window that ends inside the identity: what does not fit is absent.
        {"81 02 32 F4", {"  MCC=234", "NAS Filler Don't Show=f", "  Filler=f"}, 0},
        {"81 03 13 00 62", {"  MCC=310", "NAS Filler Don't Show=0", "  MNC=260"}, 0},
        {"81 01 32", {}, DPX_ERR_LEFTOVER},
        // An alternative that is neither a cell nor a location area.
        {"82 01 32", {}, DPX_ERR_LEFTOVER},
    };
    for (const auto &c : cases)
        checkMembers({c.content.c_str(), 0, tlv("BF 34", tlv("A3", c.content)), fid::kLocationAreaMcc,
                      c.texts, c.flags});
}

// The MNC's digits in their TS 24.008 order: digit 1 in bits 4-1 of octet 3,
// digit 2 in bits 8-5, a third digit in bits 8-5 of octet 2; one span per
// digit in that order, in a cell global id and in a location area id.
TEST(MobileLocationArea, MncDigitsInTheirOrder) {
    const struct {
        const char *identity;
        const char *mcc;
        uint32_t mncId;
        const char *mnc;
        std::vector<uint32_t> mncBits; // the first bit of each digit, from the MCC's first
    } cases[] = {
        {"81 05 32 F4 51 12 34", "234", fid::kLocationAreaTwoDigitMnc, "15", {16, 20}},
        {"81 05 62 F2 10 12 34", "262", fid::kLocationAreaTwoDigitMnc, "01", {16, 20}},
        {"81 05 13 00 62 12 34", "310", fid::kLocationAreaThreeDigitMnc, "260", {16, 20, 12}},
        {"80 07 13 00 62 12 34 56 78", "310", fid::kLocationAreaThreeDigitMnc, "260", {16, 20, 12}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.identity);
        const Decoded d = decode(initialDp(tlv("BF 34", tlv("A3", c.identity))));
        EXPECT_EQ(d.md.errorFlags, 0u);
        ASSERT_NE(d.find(fid::kLocationAreaMcc), nullptr);
        EXPECT_EQ(d.find(fid::kLocationAreaMcc)->text, std::string("  MCC=") + c.mcc);
        const Field *mnc = d.find(c.mncId);
        ASSERT_NE(mnc, nullptr);
        EXPECT_EQ(mnc->text, std::string("  MNC=") + c.mnc);
        EXPECT_EQ(shownOf(d, c.mncId), c.mnc);
        const uint32_t p = d.find(fid::kLocationAreaMcc)->spans[0].first;
        ASSERT_EQ(mnc->spans.size(), c.mncBits.size());
        for (size_t i = 0; i < c.mncBits.size(); ++i)
            EXPECT_EQ(mnc->spans[i], (Span{p + c.mncBits[i], p + c.mncBits[i] + 3,
                                           uint32_t(c.mnc[i] - '0')}));
        EXPECT_EQ(d.find(fid::kLocationAreaCode)->text, "  Location Area Code=4660");
    }
}

// Time zone of TS 23.040: the sign in bit 4, the quarter hours as two BCD
// digits, the tens in bits 3-1 and the units in bits 8-5.
TEST(MobileTime, SwappedHalfOctetsAndTimeZone) {
    const TextCase cases[] = { // texts from the year on
        {"02 50 30 21 90 45 00 88",
         {"  Year=2005", "  Month=3", "  Day=12", "  Hour=9", "  Minute=54", "  Second=0",
          "  Time Zone Algebraic Sign= - ", "  Time Zone =8"},
         0},
        {"02 42 50 71 01 03 70 80",
         {"  Year=2024", "  Month=5", "  Day=17", "  Hour=10", "  Minute=30", "  Second=7",
          "  Time Zone Algebraic Sign= + ", "  Time Zone =8"},
         0},
        {"02 42 50 71 01 03 70 8A",
         {"  Year=2024", "  Month=5", "  Day=17", "  Hour=10", "  Minute=30", "  Second=7",
          "  Time Zone Algebraic Sign= - ", "  Time Zone =28"},
         0},
        // One octet cannot hold the year: nothing is shown and the octet is skipped.
        {"02", {}, DPX_ERR_LEFTOVER},
        {"02 50 30", {"  Year=2005", "  Month=3"}, 0},
    };
    for (const auto &c : cases)
        checkMembers({c.content.c_str(), 0, tlv("9F 39", c.content), fid::kTimeAndTimezoneYear, c.texts,
                      c.flags});
    const Decoded d = decode(initialDp(tlv("9F 39", "02 50 30 21 90 45 00 8A")));
    EXPECT_EQ(d.find(fid::kTimeAndTimezoneTimeZone)->label, "Time Zone ");
    EXPECT_EQ(shownOf(d, fid::kTimeAndTimezoneTimeZoneAlgebraicSign), " - ");
    EXPECT_EQ(shownOf(d, fid::kTimeAndTimezoneTimeZone), "28");
    const uint32_t p = d.find(fid::kTimeAndTimezoneYear)->spans[0].first;
    EXPECT_EQ(d.find(fid::kTimeAndTimezoneTimeZoneAlgebraicSign)->spans,
              (std::vector<Span>{{p + 59, p + 59, 1}}));
    EXPECT_EQ(d.find(fid::kTimeAndTimezoneTimeZone)->spans,
              (std::vector<Span>{{p + 56, p + 58, 2}, {p + 60, p + 63, 8}}));
}

// Digits of a known odd count end before the filler half-octet, which is
// not shown: TBCD digits of ISDN addresses and called BCD numbers (a 0xF
// high half ending the element), location numbers (the odd/even
// indicator).
TEST(MobileDigits, FillerIsNotADigit) {
    const struct {
        const char *member;
        uint32_t digitsId;
        const char *text;
    } cases[] = {
        // VLR number: ISDN address digits 4917201 and a filler, then 49172010.
        {"81 05 91 94 71 02 F1", fid::kIsdnAddressDigits, "  ISDN Address Digits=4917201"},
        {"81 05 91 94 71 02 01", fid::kIsdnAddressDigits, "  ISDN Address Digits=49172010"},
        // A low-half f is a digit.
        {"81 03 91 94 1F", fid::kIsdnAddressDigits, "  ISDN Address Digits=49f1"},
        // Location number 4989123, odd: the filler half-octet 0 is not shown.
        {"82 06 84 13 94 98 21 03", fid::kAddressSignals, "  Address Signals=4989123"},
        {"82 06 04 13 94 98 21 03", fid::kAddressSignals, "  Address Signals=49891230"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.member);
        const Decoded d = decode(initialDp(tlv("BF 34", c.member)));
        EXPECT_EQ(textsFrom(d, c.digitsId), (Texts{c.text}));
        EXPECT_EQ(shownOf(d, c.digitsId), std::string(c.text).substr(std::string(c.text).find('=') + 1));
        EXPECT_EQ(d.md.errorFlags, 0u);
        EXPECT_EQ(d.md.remainingBits, 0u);
    }
    // Called BCD number (SMS destination subscriber number) 4917201 and a filler.
    const Decoded bcd = decode(invokeSequence(60, cat({"80 01 01", tlv(0x81, "91 94 71 02 F1")})));
    EXPECT_EQ(bcd.find(fid::kNumberDigits)->text, "  Number Digits=4917201");
    EXPECT_EQ(shownOf(bcd, fid::kNumberDigits), "4917201");
    EXPECT_EQ(bcd.md.errorFlags, 0u);
    EXPECT_EQ(bcd.find(fid::kNumberDigits)->spans.size(), 7u);
}

// Location information members come in their order only: an age after the
// VLR number is left over, as are octets of an ISDN address beyond its 16
// digits.  (The member values are compared with tshark.)
TEST(MobileLocationInformation, MembersInOrderAndDigitLimit) {
    const Decoded late = decode(initialDp(tlv("BF 34", "81 02 91 21 02 01 05")));
    EXPECT_EQ(textsFrom(late, fid::kVlrNumber).back(), "  ISDN Address Digits=12");
    EXPECT_EQ(late.find(fid::kAgeOfLocationInformation), nullptr);
    EXPECT_EQ(late.md.errorFlags, DPX_ERR_LEFTOVER);
    const Decoded longVlr = decode(initialDp(tlv("BF 34", "81 0B 91 21 43 65 87 A9 21 43 65 87 A9")));
    EXPECT_EQ(textsFrom(longVlr, fid::kIsdnAddressDigits), (Texts{"  ISDN Address Digits=123456789a123456"}));
    EXPECT_EQ(longVlr.md.errorFlags, DPX_ERR_LEFTOVER);
}

} // namespace
} // namespace camel::test
