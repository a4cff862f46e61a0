// Party numbers and ISUP / Q.931 parameters through the real entry points:
// each case puts one element into an operation argument and checks the
// texts from the element's tag on, the key entries the numbers mark and the
// names the display pass shows.  The bytes are asymmetric so that a swapped
// half-octet or bit field shows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scratch.h"
#include "support/harness.h"

using namespace camel::test;
using Texts = std::vector<std::string>;

namespace {

constexpr uint8_t kInitialDp = 0x00, kConnect = 0x14;

// A number whose element ends before its digits: the indicator octets as
// far as they go, no digits.  (Well-formed numbers are compared with
// tshark by the reference comparison.)
TEST(PartyNumbers, NumbersWithoutDigits) {
    const MemberCase cases[] = {
        {"called, odd, no digit octets", kInitialDp, "82 02 83 10", camel::fid::kCalledPartyNumberTag,
         {"Called Party Number Tag=82", "  LENGTH=2 octet(s)",
          "  Nature Of Address Ind=National (significant) Num", "  Odd/even Indicator=Odd", "Spare=0",
          "  Numbering Plan Indicator=ISDN/telephony", "Internal Network Num Ind=Routing to Innallowed"}},
        {"called, one octet", kInitialDp, "82 01 83", camel::fid::kCalledPartyNumberTag,
         {"Called Party Number Tag=82", "  LENGTH=1 octet(s)",
          "  Nature Of Address Ind=National (significant) Num", "  Odd/even Indicator=Odd"}},
    };
    for (const auto &c : cases)
        checkMembers(c);
}

TEST(PartyNumbers, DigitSpansKeysAndDisplay) {
    // Called party number 1bc + filler, then a charge number 1234.
    const auto called = decode(invokeSequence(kInitialDp, "82 04 83 10 B1 5C"));
    const auto *digits = called.find(camel::fid::kCalledPartyNumOdd);
    ASSERT_NE(digits, nullptr);
    const uint32_t p = digits->spans[0].first;
    EXPECT_EQ(digits->spans, (std::vector<Span>{{p, p + 3, 1}, {p + 4, p + 7, 0xB}, {p + 8, p + 11, 0xC}}));
    EXPECT_EQ(digits->selector, 1u);
    EXPECT_EQ(called.find(camel::fid::kCalledPartyDigitsFiller)->spans,
              (std::vector<Span>{{p + 12, p + 15, 5}}));
    ASSERT_NE(called.key(10), nullptr);
    EXPECT_EQ(called.key(10)->value, (Bytes{0x01, 0xBC}));
    EXPECT_EQ(called.key(10)->bits, 12u);
    EXPECT_EQ(called.key(12), nullptr);
    EXPECT_EQ(shownOf(called, camel::fid::kCalledOddEvenIndicator), "Odd Number Of Address signals");
    EXPECT_EQ(shownOf(called, camel::fid::kCalledPartyNumOdd), "1bc");

    const auto charge = decode(invokeSequence(kConnect, "93 04 01 D0 21 43"));
    ASSERT_NE(charge.key(12), nullptr);
    EXPECT_EQ(charge.key(12)->value, (Bytes{0x12, 0x34}));
    EXPECT_EQ(charge.key(10), nullptr);
    EXPECT_EQ(shownOf(charge, camel::fid::kChargeOddEvenIndicator), "Even Num Of Addresssignals");
    // The number layouts are restored after each number.
    EXPECT_EQ(camel::g_scratch<camel::Pass::Decoded>.tagContext, 0u);
    EXPECT_EQ(camel::g_scratch<camel::Pass::KeyField>.tagContext, 0u);

    const auto calling = decode(invokeSequence(kInitialDp, "83 05 84 2B 21 43 F5"));
    ASSERT_NE(calling.key(15), nullptr);
    EXPECT_EQ(calling.key(15)->value, (Bytes{0x01, 0x23, 0x45}));

    EXPECT_EQ(shownOf(decode(invokeSequence(kInitialDp, "82 04 7F F5 B1 5C")),
                      camel::fid::kCalledNumberingPlanIndicator), "Spare (7)");
}

// Numbers whose digit count the odd/even indicator gives: an odd count
// ends before the filler half-octet, which is not shown.
TEST(PartyNumbers, OddCountEndsBeforeTheFiller) {
    const struct {
        const char *name;
        uint8_t op;
        std::string members;
        uint32_t digitsId;
        const char *digits;
    } cases[] = {
        {"location number, odd", kInitialDp, "8A 06 83 13 94 98 21 03", camel::fid::kAddressSignalInGeneric,
         "4989123"},
        {"location number, even", kInitialDp, "8A 06 03 13 94 98 21 03", camel::fid::kAddressSignalInGeneric,
         "49891230"},
        {"original called, odd", kInitialDp, "8C 06 83 13 94 98 21 03", camel::fid::kAddressSignalInCalled,
         "4989123"},
        {"redirecting, odd", kInitialDp, "9D 06 83 13 94 98 21 03", camel::fid::kAddressSignalInRedir,
         "4989123"},
        {"additional calling, odd", kInitialDp, "99 07 06 83 13 94 98 21 03",
         camel::fid::kAddressSignalInAnon, "4989123"},
        {"generic number, odd", kConnect, "AE 09 04 07 06 83 13 94 98 21 03",
         camel::fid::kAddressSignalInGeneric, "4989123"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const auto d = decode(invokeSequence(c.op, c.members));
        ASSERT_NE(d.find(c.digitsId), nullptr);
        EXPECT_EQ(d.find(c.digitsId)->spans.size(), std::string(c.digits).size());
        EXPECT_EQ(d.find(c.digitsId)->text.substr(d.find(c.digitsId)->text.find('=') + 1), c.digits);
        EXPECT_EQ(shownOf(d, c.digitsId), c.digits);
        EXPECT_EQ(d.md.errorFlags, 0u);
        EXPECT_EQ(d.md.remainingBits, 0u);
    }
}

// The location number's own name for nature of address 127; the redirection
// numbers show 16 digits at most.
TEST(PartyNumbers, GenericLocationAndRedirectionNumbers) {
    // Generic Address nature of address 127 is shown "Spare (127)".
    const auto location = decode(invokeSequence(kInitialDp, "8A 03 7F 7C 21"));
    EXPECT_EQ(location.find(camel::fid::kLocationNumberNatureOfAddressInd)->text,
              "  Nature Of Address Ind=Spare(127)");
    EXPECT_EQ(shownOf(location, camel::fid::kLocationNumberNatureOfAddressInd), "Spare (127)");

    // 16 digits at most: the rest of the element is left over.
    const auto redirecting = decode(invokeSequence(kInitialDp, "9D 0C 83 13 21 43 65 87 09 21 43 65 87 09"));
    EXPECT_EQ(redirecting.find(camel::fid::kAddressSignalInRedir)->text,
              "  Address Signal In Redir=1234567890123456");
    EXPECT_EQ(redirecting.md.errorFlags, uint32_t(DPX_ERR_LEFTOVER));
}

TEST(PartyNumbers, IsupParameters) {
    const MemberCase cases[] = {
        // NA carrier id digits: low half of each octet first, one number.
        {"carrier", kConnect, "8B 03 01 12 34", camel::fid::kConnectCarrierTag,
         {"Carrier Tag=8b", "  LENGTH=3 octet(s)",
          "  Carrier Selection=Pre Subscribed And Not Input By Calling Party", "  NA Carrier Id=2143"}},
        {"carrier, leading zero", kConnect, "8B 03 00 10 00", camel::fid::kConnectCarrierTag,
         {"Carrier Tag=8b", "  LENGTH=3 octet(s)", "  Carrier Selection=No Indication", "  NA Carrier Id=100"}},
    };
    for (const auto &c : cases)
        checkMembers(c);

    const auto carrier = decode(invokeSequence(kConnect, "8B 03 01 12 34"));
    EXPECT_EQ(shownOf(carrier, camel::fid::kCarrierSelection), "Pre Subs And Not Input");
    const auto cause = decode(invoke(0x16, "84 02 85 81"));
    EXPECT_EQ(shownOf(cause, camel::fid::kLocation), "Private Ntwk / Remote User");
    EXPECT_EQ(shownOf(cause, camel::fid::kCauseValue), "Unallocated Number (1)");
    ASSERT_NE(cause.key(8), nullptr);
    EXPECT_EQ(cause.key(8)->value, Bytes{0x01});
}

TEST(PartyNumbers, BearerCapability) {
    // An invalid layer id: the rest of the octets shown raw.
    checkMembers({"invalid layer, raw data", kInitialDp, "BB 07 80 05 90 90 01 77 08",
                  camel::fid::kBearerCapabilityTag,
           {"Bearer Capability Tag=bb", "  LENGTH=7 octet(s)", "Choice=Bearer Cap TAG", "  LENGTH=5 octet(s)",
            "  Information Transfer Capability=3.1 Khz Audio", "  Coding Standard=CCITT Standardised Coding",
            "  Extension Bit=No extension", "  Information Transfer Rate=64 Kbit/s",
            "  Transfer Mode=Circuit Mode", "  Extension Bit=No extension", "  Extension Bit=Extension",
            "  Layer Id=Invalid", "  Invalid Data=1", " Raw Data=7708"}});

    // Layer 1 with V.110 octets 5a to 5d, layer 2, layer 3 with 7a and 7b.
    const auto d = decode(invokeSequence(kInitialDp, "BB 0D 80 0B 88 90 21 4F 3B 55 91 C2 6B 0C 8C"));
    EXPECT_EQ(d.md.errorFlags, 0u);
    const Texts texts = textsFrom(d, camel::fid::kUserInformationLayer1Protocol);
    EXPECT_EQ(texts.size(), 30u);
    EXPECT_EQ(Texts(texts.begin() + 1, texts.begin() + 5),
              (Texts{"  Extension Bit=Extension", "  Synchronous/Asynchronous=Asynchronous data",
                     "  In-band negotiation=Not possible", "  User rate=56 kbit/s"}));
    EXPECT_EQ(d.find(camel::fid::kIntermediateRate)->text, "  Intermediate rate=8 kbit/s");
    EXPECT_EQ(d.find(camel::fid::kOctet5bV110Spare)->text, "  Spare=1");
    EXPECT_EQ(d.find(camel::fid::kParityInformation)->text, "  Parity information=Forced to 1");
    EXPECT_EQ(d.find(camel::fid::kNumberOfDataBitsExcludingParityBit)->text,
              "  Number of data bits excluding parity Bit=7 bits");
    EXPECT_EQ(d.find(camel::fid::kNumberOfStopBits)->text, "  Number of stop bits=1.5 bits");
    EXPECT_EQ(d.find(camel::fid::kModemType)->text, "  Modem type=Recommendation V.21");
    EXPECT_EQ(d.find(camel::fid::kUserInformationLayer2Protocol)->text,
              "  User information layer 2 protocol=Recommendation Q.921/I.441");
    EXPECT_EQ(d.find(camel::fid::kUserInformationLayer3Protocol)->text,
              " User information layer 3 protocol=ISO/IEC TR 9577 (Protocol identification in the network layer)");
    const auto *info = d.find(camel::fid::kAdditionalLayer3ProtocolInfo);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->text, "  Additional layer 3 protocol info.=Internet Protocol (RFC 791) (ISO/IEC TR 9577)");
    const uint32_t p = info->spans[0].first;
    EXPECT_EQ(info->spans, (std::vector<Span>{{p, p + 3, 0xC}, {p + 8, p + 11, 0xC}}));
    EXPECT_EQ(texts.back(), "  Extension Bit=No extension");

    EXPECT_EQ(shownOf(d, camel::fid::kBearerCapabilityChoice), "Bearer Cap");
    EXPECT_EQ(shownOf(d, camel::fid::kBearerCodingStandard), "ITU-T standardized coding");
    // A modem type in a code-point range.
    const auto modem = decode(invokeSequence(kInitialDp, "BB 09 80 07 88 90 21 4F 55 31 B3"));
    EXPECT_EQ(modem.find(camel::fid::kModemType)->text, "  Modem type=User specified");
    EXPECT_EQ(modem.find(camel::fid::kNumberOfDataBitsExcludingParityBit)->text,
              "  Number of data bits excluding parity Bit=7 bits");
}

} // namespace
