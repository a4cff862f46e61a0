// Encodings met in live traffic that the grammar's tables do not spell out:
// the nested GPRS cell or location area identity, an explicit tag sent in
// the primitive form, capabilities and validity periods of other lengths,
// members of later releases in extensible SEQUENCEs, and the phase 2
// layout of the Initial DP argument extension.  Each vector is a whole
// message that must decode in all four passes with no flag, the element
// after an unknown one decoded.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/harness.h"

using namespace camel::test;
using Texts = std::vector<std::string>;

namespace {

// Whether `run` stands in `texts` as consecutive texts.
bool holdsRun(const Texts &texts, const Texts &run) {
    return std::search(texts.begin(), texts.end(), run.begin(), run.end()) != texts.end();
}

TEST(RealEncodings, DecodeWithoutFlags) {
    const struct {
        const char *name;
        const char *hex;
        Texts run; // decoded-field texts that follow one another
    } cases[] = {
        // GPRS Initial DP: location information GPRS [12] holding its [0]
        // nested (A0) with the cell global id [0] or the location area id
        // [1]; the routing area identity after it still found.
        {"nested cell global id", "621F4804010203046C17A11502010102014E300DAC0BA009800732F45112345678",
         {"Cell Id Or Sai Or LAI Tag=a0", "  LENGTH=9 octet(s)",
          "CellGlobalIdOrServiceAreaIdFixedLength Tag=80", "  LENGTH=7 octet(s)"}},
        {"nested location area id", "62254804010203046C1DA11B02010102014E3013AC11A007810532F4511234810632F451123456",
         {"laiFixedLength Tag=81", "  LENGTH=5 octet(s)"}},
        // GPRS Event Report, attach change of position: the bare octets.
        {"cell global id as octets",
         "62244804010203046C1CA11A0201010201503012800102A20DA00BA009800732F45112345678",
         {"Cell Id Or Sai Or LAI Tag=80", "  LENGTH=7 octet(s)"}},
        // GPRS Apply Charging Report: the roll-over's transferred volume [0]
        // sent as 80 03 holding its choice; the PDP ID after it.
        {"charging roll-over, explicit tag primitive", "621C4804010203046C14A112020101020148300AA4058003800119830105",
         {"Choice=", "  LENGTH=3 octet(s)", "Choice=RO-volume If No Tariff Switch", "  LENGTH=1 octet(s)",
          "  RO-volume If No Tariff Switch=25", "PDP ID Tag=83"}},
        {"charging result, explicit tag primitive", "62194804010203046C11A10F0201010201483007A0058103800107",
         {"  LENGTH=3 octet(s)", "Choice=Time GPRS If No Tariff Switch", "  LENGTH=1 octet(s)",
          "  Time GPRS IF No Tariff Switch(second)=7"}},
        // Gprsms Class: MS network capability of one, three and eight octets.
        {"MS network capability, 1 octet", "62174804010203046C0FA10D02010102014E3005A5038001E5",
         {"  Solsa Capability=Support", "  Revision LEVEL Indicator=Used By MS Sup This Verpro"}},
        {"MS network capability, 3 octets", "62194804010203046C11A10F02010102014E3007A5058003E5A31C",
         {"  GEA/7=Not Available", "  Spare Bits=1", "  ASN Type VALUE=1c"}},
        {"MS network capability, 8 octets",
         "62244804010203046C1CA11A02010102014E3012A50A8008E5A31C40020081078A0401020304",
         {"  Spare Bits=1", "  ASN Type VALUE=1c", "  ASN Type VALUE=40", "  ASN Type VALUE=2",
          "  ASN Type VALUE=0", "  ASN Type VALUE=81", "  ASN Type VALUE=7", "  Charging Id=8a", "  LENGTH=4 octet(s)",
          "  Charging Id=1020304"}},
        // SMS Initial DP: validity periods of three and of no octets; the
        // IMSI after them.
        {"TP validity period, 3 octets", "62214804010203046C19A11702010102013C300F8001058C03017E20840521436587F9",
         {"  LENGTH=3 octet(s)", "  ASN Type VALUE=1", "  ASN Type VALUE=7e", "  ASN Type VALUE=20",
          "IMSI Tag=84"}},
        {"TP validity period, 0 octets", "621E4804010203046C16A11402010102013C300C8001058C00840521436587F9",
         {"  LENGTH=0 octet(s)", "IMSI Tag=84"}},
        // Connect: legToBeConnected [21] (constructed, its inner element
        // shown too) and suppress-N-CSI [59] before CUG Interlock.
        {"Connect, later members", "62214804010203046C19A117020101020114300FB5038001029F3B009F1F0401020304",
         {"  ASN.1 Tag CLASS=Context Specific", "  ASN.1 Tag FORM=Constructed", "  ASN.1 Tag Number=VideotexStrinig",
          "  Single-ASN.1 Length=3 octet(s)", "  ASN.1 Tag CLASS=Context Specific", "  ASN.1 Tag FORM=Primitive",
          "  ASN.1 Tag Number=Reserved", "  Single-ASN.1 Length=1 octet(s)", "  ASN Type VALUE=2",
          "  ASN.1 Tag CLASS=Context Specific", "  ASN.1 Tag FORM=Primitive", "  ASN.1 Tag Number=",
          "  Single-ASN.1 Length=0 octet(s)", "CUG Interlock Tag=1f9f"}},
        // Establish Temporary Connection: [7], [52] and [53] before NA Oli
        // Info [50].
        {"Establish Temporary Connection, later members",
         "62244804010203046C1CA11A02010102011130128701019F34038410329F350203139F32013D",
         {"  ASN Type VALUE=1", "  ASN.1 Tag CLASS=Context Specific", "  ASN.1 Tag FORM=Primitive",
          "  ASN.1 Tag Number=", "  Single-ASN.1 Length=3 octet(s)", "  ASN Type VALUE=84",
          "  ASN Type VALUE=10", "  ASN Type VALUE=32", "  ASN.1 Tag CLASS=Context Specific",
          "  ASN.1 Tag FORM=Primitive", "  ASN.1 Tag Number=", "  Single-ASN.1 Length=2 octet(s)",
          "  ASN Type VALUE=3", "  ASN Type VALUE=13", "NA Oli Info Tag=329f"}},
        // Initiate Call Attempt result: releaseCallArgExtensionAllowed [3]
        // between the supported phases and the offered functionalities.
        {"Initiate Call Attempt result [3]", "641D4904010203046C15A213020101300E020120300980010C8301FF810140",
         {"  Single-ASN.1 Length=1 octet(s)", "  ASN Type VALUE=ff", "  OfferedCamel4Functionalities Tag=81"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const auto r = decode(c.hex);
        EXPECT_EQ(r.md.result, 1);
        EXPECT_EQ(r.md.errorFlags, 0u);
        EXPECT_EQ(r.md.remainingBits, 0u);
        EXPECT_EQ(r.status, 0);
        EXPECT_TRUE(holdsRun(r.texts(), c.run)) << textDump(r);
    }
}

// A tag number of several octets is shown from the 7-bit groups after the
// first identifier octet, one span each: BF 81 00 is [128].
TEST(RealEncodings, MultiOctetTagNumber) {
    const auto r = decode(invoke(33, "30 08 BF 81 00 01 05 80 01 00"));
    EXPECT_EQ(r.md.errorFlags, 0u);
    const camel::test::Field *number = r.find(3850);
    ASSERT_NE(number, nullptr);
    ASSERT_EQ(number->spans.size(), 2u);
    EXPECT_EQ(number->spans[0].value, 1u);
    EXPECT_EQ(number->spans[1].value, 0u);
    EXPECT_EQ(number->spans[1].last - number->spans[0].first, 14u);
    EXPECT_TRUE(holdsRun(r.texts(), {"  ASN.1 Tag FORM=Constructed", "  ASN.1 Tag Number=",
                                     "  Single-ASN.1 Length=1 octet(s)", "  ASN Type VALUE=5", "  Timer Id Tag=80"}))
        << textDump(r);
}

// Key 10 (the called party number) of an Initial DP whose argument
// extension carries [1] "91 83 75 00 10 F2": in a CAP v2 dialogue [1] is
// the GMSC address, so the key stays the Initial DP's own called number
// (3538557092138); in a CAP v1 or v3 dialogue and without a dialogue
// portion the later phases' layout holds and [1] is a called party number.
TEST(RealEncodings, InitialDpExtensionByPhase) {
    const std::string called = "80 01 05 82 09 84 10 53 83 55 07 29 31 08";
    const std::string extension = "BF 3B 08 81 06 91 83 75 00 10 F2";
    const auto message = [&](const char *ac, bool withExtension) {
        const Bytes component =
            tlv(0x6C, tlv(0xA1, cat({"02 01 01 02 01 00", tlv(0x30, called + (withExtension ? extension : ""))})));
        if (ac == nullptr)
            return beginMessage(component);
        const Bytes aarq = tlv(0x60, cat({"80 02 07 80", tlv(0xA1, tlv(0x06, ac))}));
        return beginMessage(cat({tlv(0x6B, tlv(0x28, cat({"06 07 00 11 86 05 01 01 01", tlv(0xA0, aarq)}))), component}));
    };
    const struct {
        const char *name;
        const char *ac; // null: no dialogue portion
        Texts run;
        bool ownCalledNumber;
    } cases[] = {
        {"CAP v2 gsmSSF", "04 00 00 01 00 32 01", {"GSMC Address Tag=81", "  LENGTH=6 octet(s)",
                                                   "  Numbering Plan Ind=ISDN/telephony Number Plan"}, true},
        {"CAP v2 gsmSRF", "04 00 00 01 00 34 01", {"GSMC Address Tag=81"}, true},
        {"CAP v1", "04 00 00 01 00 32 00", {"Called Party Number Tag=81"}, false},
        {"CAP v3", "04 00 00 01 15 03 04", {"Called Party Number Tag=81"}, false},
        {"no dialogue portion", nullptr, {"Called Party Number Tag=81"}, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const auto r = decode(message(c.ac, true));
        const auto plain = decode(message(c.ac, false));
        EXPECT_EQ(r.md.errorFlags, 0u);
        EXPECT_TRUE(holdsRun(r.texts(), c.run)) << textDump(r);
        ASSERT_NE(r.key(10), nullptr);
        ASSERT_NE(plain.key(10), nullptr);
        EXPECT_EQ(r.key(10)->value == plain.key(10)->value, c.ownCalledNumber);
    }
}

} // namespace
