// Encodings met in live traffic that the grammar's tables do not spell out
// (the vectors of real_encodings.txt), the fields of an unknown element,
// and the phase 2 layout of the Initial DP argument extension.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "support/harness.h"
#include "fields/field_ids.h"

using namespace camel::test;
using Texts = std::vector<std::string>;

namespace {

// Whether `run` stands in `texts` as consecutive texts.
bool holdsRun(const Texts &texts, const Texts &run) {
    return std::search(texts.begin(), texts.end(), run.begin(), run.end()) != texts.end();
}

// The vectors of real_encodings.txt: no flag, and the text after " | "
// shown.
TEST(RealEncodings, VectorsDecodeWithoutFlags) {
    std::ifstream in(DPX_SOURCE_DIR "/tests/cap/real_encodings.txt");
    ASSERT_TRUE(in.good());
    uint32_t vectors = 0;
    for (std::string line; std::getline(in, line);) {
        const size_t bar = line.find(" | ");
        if (line.empty() || line[0] == '#' || bar == std::string::npos)
            continue;
        SCOPED_TRACE(line);
        ++vectors;
        const auto r = decode(line.substr(0, bar));
        EXPECT_EQ(r.md.result, 1);
        EXPECT_EQ(r.md.errorFlags, 0u);
        EXPECT_EQ(r.md.remainingBits, 0u);
        EXPECT_TRUE(holdsRun(r.texts(), {line.substr(bar + 3)})) << textDump(r);
    }
    EXPECT_EQ(vectors, 14u);
}

// An unknown element as the opaque walker's fields: class, form, number
// (from the 7-bit groups after the first octet for a multi-octet
// identifier, one span each), length, value octets; a constructed one's
// inner element the same way.
TEST(RealEncodings, UnknownElementFields) {
    const auto connect = decode(invoke(20, "30 0C B5 03 80 01 02 9F 3B 00 9F 1F 01 07"));
    EXPECT_TRUE(holdsRun(connect.texts(),
                         {"  ASN.1 Tag CLASS=Context Specific", "  ASN.1 Tag FORM=Constructed",
                          "  ASN.1 Tag Number=VideotexStrinig", "  Single-ASN.1 Length=3 octet(s)",
                          "  ASN.1 Tag CLASS=Context Specific", "  ASN.1 Tag FORM=Primitive",
                          "  ASN.1 Tag Number=Reserved", "  Single-ASN.1 Length=1 octet(s)", "  ASN Type VALUE=2",
                          "  ASN.1 Tag CLASS=Context Specific", "  ASN.1 Tag FORM=Primitive", "  ASN.1 Tag Number=",
                          "  Single-ASN.1 Length=0 octet(s)", "CUG Interlock Tag=1f9f"}))
        << textDump(connect);
    // BF 81 00 is [128]; its contents 05 are no element: a value octet.
    const auto r = decode(invoke(33, "30 08 BF 81 00 01 05 80 01 00"));
    EXPECT_EQ(r.md.errorFlags, 0u);
    const camel::test::Field *number = r.find(camel::fid::kAsn1TagNumber);
    ASSERT_NE(number, nullptr);
    EXPECT_EQ(number->spans, (std::vector<Span>{{145, 151, 1}, {153, 159, 0}}));
    EXPECT_TRUE(holdsRun(r.texts(), {"  Single-ASN.1 Length=1 octet(s)", "  ASN Type VALUE=5", "  Timer Id Tag=80"}));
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
