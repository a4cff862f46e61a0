// GPRS arguments through the real entry points: the hand-written and bit
// layout units (routing area and LSA identities, GSN address, QoS formats
// with their generated value tables, PDP ID, GPRS cause, event type), the
// access point name and its host rendering, the key entries of the routing
// area and the access point name.  The values tshark also shows are
// compared over generated messages by the reference comparison.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/harness.h"
#include "fields/field_ids.h"

using namespace camel::test;
using Texts = std::vector<std::string>;

namespace {

constexpr uint8_t kInitialDp = 78, kEventReport = 80, kContinue = 75, kApplyChargingReport = 72, kConnect = 74;

TEST(Gprs, ParametersFieldByField) {
    const MemberCase cases[] = {
        {"routing area identity cut short", kInitialDp, "89 05 32 F4 51 12 34",
         camel::fid::kRoutingAreaLocationAreaCode, {"Location Area Code=4660"}, 0},
        {"event type GPRS 4 has no name", kEventReport, "80 01 04", camel::fid::kEventTypeGprsTag,
         {"  Event Type GPRS Tag=80", "  LENGTH=1 octet(s)", "  Event Type Value="}, 0},
        {"GSN address, IPv4 body cut short", kInitialDp, "8F 04 10 0A 00 00", camel::fid::kIPv4AddressLength,
         {"IPv4 Address LENGTH=4"}, DPX_ERR_LEFTOVER},
        {"LSA identity: type bit, five half-octets from bit 2, three bits", kInitialDp, "AC 05 84 03 A5 3C 96",
         camel::fid::kLsaIdentity,
         {"LSA Identity=84", "  LENGTH=3 octet(s)", "  LSA Identity Type=Universallsa",
          "  LSA Identity(First part)=25e1b", "  LSA Identity(Cont.)=4"},
         0},
        // The long format: the three short-format octets, then octets 4 to 11.
        {"QoS long format, asymmetric octets", kApplyChargingReport,
         "A0 05 A1 03 80 01 00 A1 0F A0 0D 81 0B 23 72 1F 73 96 48 80 45 4A 40 FF",
         camel::fid::kLongQosFormatLength,
         {"  LENGTH=11 octet(s)", "Reliability Class=Unack GTP ,LLC,ack RLC,protected Data",
          "  Coding Standard=Delay Class 4(besteffort)", "  Precedence Class=Normal Priority",
          "Peak Throughput=Up to 64000 octet/s", "Mean Throughput=Best Effort",
          "Delivery Of Erroneous SDUs=Err SDUs Not Delivered('no')", "  Delivery Order=Without Delivery Order('no')",
          "  Traffic Class=Interactive Class", "  Maximum SDU Size=1500 Octets",
          "  Maximum Bit Rate For Uplink=128kbps", "  Maximum Bit Rate For Downlink=576kbps",
          "  SDU Error Ration=1e-5", "  Residual Bit Error Rate(ber)=4e-3",
          "Traffic Handling Priority=Priority Level 2", "  Transfer Delay=300 ms",
          "  Guaranteed Bit Rate For Uplink=64kbps", "  Guaranteed Bit Rate For Downlink=0kbps"},
         0},
        {"QoS long format, reserved and subscribed values", kApplyChargingReport,
         "A0 05 A1 03 80 01 00 A1 0F A2 0D 81 0B 06 00 00 00 9A 81 00 00 FF 00 3F",
         camel::fid::kLongQosFormatLength,
         {"  LENGTH=11 octet(s)", "Reliability Class=Unack GTP;ack LLC,RLC,protected Data",
          "  Coding Standard=Subscibed Delay Class/reserved", "  Precedence Class=Subscibed Precedence/reserved",
          "Peak Throughput=Sub Peak Throughput/res", "Mean Throughput=Sub Mean Throughput/res",
          "Delivery Of Erroneous SDUs=Sub Delivery Of Err SDUs/res", "  Delivery Order=Reserved",
          "  Traffic Class=Subscibed Traffic Class/reserved", "  Maximum SDU Size=Reserved",
          "  Maximum Bit Rate For Uplink=Reserved", "  Maximum Bit Rate For Downlink=Sub Max Bit Rate(downlink/res)",
          "  SDU Error Ration=Sub SDU Error Ration/res", "  Residual Bit Error Rate(ber)=Sub Residual Ber/reserved",
          "Traffic Handling Priority=Priority Level 3", "  Transfer Delay=", "  Guaranteed Bit Rate For Uplink=Sub Guarant Bit Rat(uplink/res)",
          "  Guaranteed Bit Rate For Downlink=63kbps"},
         0},
        {"QoS long format of four octets: the fields end with the element", kApplyChargingReport,
         "A0 05 A1 03 80 01 00 A1 08 A1 06 81 04 23 72 1F 73", camel::fid::kDeliveryOfErroneousSdUs,
         {"Delivery Of Erroneous SDUs=Err SDUs Not Delivered('no')", "  Delivery Order=Without Delivery Order('no')",
          "  Traffic Class=Interactive Class"},
         0},
        {"access point name longer than the argument", kConnect, "80 05 08 69 6E",
         camel::fid::kAccessPointNameTag, {"  Access Point Name Tag=80"},
         DPX_ERR_LENGTH_BEYOND | DPX_ERR_LEFTOVER},
    };
    for (const auto &c : cases)
        checkMembers(c);
}

TEST(Gprs, BitLayoutSpansAndDisplayNames) {
    // LSA identity A5 3C 96 at octet 26 (bits 201-224): the first part is
    // five half-octets from bit 2, its continuation the top three bits.
    const auto lsa = decode(invokeSequence(kInitialDp, "AC 05 84 03 A5 3C 96"));
    const auto *first = lsa.find(camel::fid::kLsaIdentityFirstPart);
    ASSERT_NE(first, nullptr);
    const uint32_t base = first->spans.at(0).first - 1;
    EXPECT_EQ(first->spans, (std::vector<Span>{{base + 1, base + 4, 2},
                                               {base + 5, base + 8, 5},
                                               {base + 9, base + 12, 14},
                                               {base + 13, base + 16, 1},
                                               {base + 17, base + 20, 11}}));
    EXPECT_EQ(lsa.find(camel::fid::kLsaIdentityCont)->spans, (std::vector<Span>{{base + 21, base + 23, 4}}));
    EXPECT_EQ(shownOf(lsa, camel::fid::kLsaIdentityType), "Universal LSA");

    // QoS octet 4 (0x73) shown as three fields over its bits; only the last
    // consumes it.
    const auto qos = decode(invokeSequence(kApplyChargingReport, "A0 05 A1 03 80 01 00 A1 08 A1 06 81 04 23 72 1F 73"));
    const uint32_t o4 = qos.find(camel::fid::kDeliveryOfErroneousSdUs)->spans.at(0).first;
    EXPECT_EQ(qos.find(camel::fid::kDeliveryOrder)->spans, (std::vector<Span>{{o4 + 3, o4 + 4, 2}}));
    EXPECT_EQ(qos.find(camel::fid::kTrafficClass)->spans, (std::vector<Span>{{o4 + 5, o4 + 7, 3}}));
    EXPECT_EQ(shownOf(qos, camel::fid::kGprsQosChoice), "Long qos format");

    const auto gsn = decode(invokeSequence(kInitialDp, "8F 11 41 20 01 0D B8 00 00 00 00 00 00 00 00 00 00 00 01"));
    EXPECT_EQ(shownOf(gsn, camel::fid::kGsnAddressType), "IPv6address");
    const auto pdp = decode(invokeSequence(kContinue, "80 01 05"));
    EXPECT_EQ(shownOf(pdp, camel::fid::kPdpId),
              "5") << "the h follows the value in the decoded-field text only";
}

// Key entries 18 (MCC), 20 (MNC) and 21 (access point name octets).  The
// MNC's digits in their TS 24.008 order; its key follows the shown digits:
// two digits as one octet, three as a word.
TEST(Gprs, RoutingAreaAndAccessPointNameKeys) {
    const auto two = decode(invokeSequence(kInitialDp, "88 09 08 69 6E 74 65 72 6E 65 74 89 06 32 F4 51 12 34 56"));
    ASSERT_NE(two.key(21), nullptr);
    EXPECT_EQ(two.key(21)->bits, 72u);
    EXPECT_EQ(two.key(21)->value, camel::test::hexBytes("08 69 6E 74 65 72 6E 65 74"));

    const struct {
        const char *rai;
        uint32_t mncId;
        const char *mnc;
        Bytes mccKey, mncKey;
    } cases[] = {
        {"89 06 32 F4 51 12 34 56", camel::fid::kRoutingAreaTwoDigitMnc, "15", {0x34, 0x02}, {0x15}},
        {"89 06 62 F2 10 12 34 56", camel::fid::kRoutingAreaTwoDigitMnc, "01", {0x62, 0x02}, {0x01}},
        {"89 06 13 00 62 12 34 56", camel::fid::kRoutingAreaThreeDigitMnc, "260", {0x10, 0x03}, {0x60, 0x02}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.rai);
        const auto d = decode(invokeSequence(kInitialDp, c.rai));
        EXPECT_EQ(d.md.errorFlags, 0u);
        ASSERT_NE(d.find(c.mncId), nullptr);
        EXPECT_EQ(d.find(c.mncId)->text, std::string("  MNC=") + c.mnc);
        EXPECT_EQ(shownOf(d, c.mncId), c.mnc);
        EXPECT_EQ(d.find(camel::fid::kRac)->text, "RAC=86");
        ASSERT_NE(d.key(18), nullptr);
        EXPECT_EQ(d.key(18)->value, c.mccKey) << "the MCC's digits as a little-endian word";
        ASSERT_NE(d.key(20), nullptr);
        EXPECT_EQ(Bytes(d.key(20)->value.begin(), d.key(20)->value.begin() + long(c.mncKey.size())), c.mncKey);
        EXPECT_EQ(d.key(21), nullptr);
    }
}

TEST(Gprs, AccessPointNameRenderingFailureEndsTheTextPasses) {
    for (const auto &message : {invokeSequence(kConnect, "80 09 08 69 6E 74 65 72 6E 65 74"),
                                invokeSequence(kEventReport, "80 01 0B A2 0D A4 0B 80 09 08 69 6E 74 65 72 6E 65 74")}) {
        EXPECT_EQ(camel::test::checkAccessPointNameFailure(message), 2u);
        // Once the host renders again, so does the module.
        EXPECT_EQ(decode(message).md.result, 1);
    }
}

} // namespace
