// Dialogue portion through the real entry points: the structured dialogue
// PDUs, the application context name, the unidirectional dialogue, the
// indefinite forms and the failure rules.
#include <gtest/gtest.h>

#include "tcap/dialogue_support.h"

using namespace camel::test;
using namespace camel::test::dlg;
using Texts = std::vector<std::string>;

namespace {

TEST(DialoguePdu, ApplicationContextNames) {
    struct Case {
        const char *arcs;
        Texts tail; // texts from the cap arc on
        uint32_t flags;
    } cases[] = {
        {"04 00 00 01 15 03 04", {"  cap=cap3OE", "  ac=3", "Context=CAP gsmSSF scfGenericAC"}, 0},
        {"04 00 00 01 15 03 3d", {"  cap=cap3OE", "  ac=3", "Context=Cap3 SMS AC"}, 0},
        {"04 00 00 01 14 03 0e", {"  cap=cap3", "  ac=3", "Context=gsmSRF gsmSCF"}, 0},
        {"04 00 00 01 00 34 00", {"  cap=ac_id", "  dialoguePDU=cap gsmSRF to gsmscf", "  version=1"}, 0},
        {"04 00 00 01 00 40 07", {"  cap=ac_id", "  dialoguePDU=", "  version="}, 0},
        // Not 03 after cap3OE: flagged, nothing more read; the two arcs
        // left over are skipped at the end of the PDU.
        {"04 00 00 01 15 04 04", {"  cap=cap3OE"}, DPX_ERR_MANDATORY_MISSING | DPX_ERR_LEFTOVER},
        // The CAP v4 classes (no name of their own) read as cap3's and
        // cap3OE's; a context value without a name shows empty.
        {"04 00 00 01 16 03 0e", {"  cap=", "  ac=3", "Context=gsmSRF gsmSCF"}, 0},
        {"04 00 00 01 17 03 04", {"  cap=", "  ac=3", "Context=CAP gsmSSF scfGenericAC"}, 0},
        {"04 00 00 01 17 03 08", {"  cap=", "  ac=3", "Context="}, 0},
        {"04 00 00 01 17 04 04", {"  cap="}, DPX_ERR_MANDATORY_MISSING | DPX_ERR_LEFTOVER},
        // An unknown class ends the identifier after the cap arc.
        {"04 00 00 01 18 03 04", {"  cap="}, DPX_ERR_LEFTOVER},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.arcs);
        const auto d = decode(beginMessage(structured(tlv(0x60, acn(c.arcs)))));
        EXPECT_EQ(textsFrom(d, camel::fid::kCap), c.tail) << textDump(d);
        EXPECT_EQ(d.md.errorFlags, c.flags);
    }
    const auto oe = decode(beginMessage(structured(tlv(0x60, acn("04 00 00 01 15 03 04")))));
    ASSERT_NE(oe.find(camel::fid::kCAP3OEContext), nullptr);
    EXPECT_EQ(oe.find(camel::fid::kCAP3OEAc)->text, "  ac=3");
    EXPECT_EQ(oe.find(camel::fid::kCAP3Ac), nullptr);
    const auto srf4 = decode(beginMessage(structured(tlv(0x60, acn("04 00 00 01 16 03 0e")))));
    EXPECT_NE(srf4.find(camel::fid::kCAP3Context), nullptr);
    EXPECT_EQ(srf4.find(camel::fid::kCAP3OEAc), nullptr);
}

TEST(DialoguePdu, ResponseResultAndDiagnostic) {
    struct Case {
        uint8_t result, alternative, value;
        const char *resultText, *tag, *valueText;
        uint32_t valueId;
    } cases[] = {
        {1, 0xA1, 2, "  Result=Reject-permanent", "Service User Tag=a1",
         "  Service User Value=Applic Cont Name Not Supp", camel::fid::kServiceUserValue},
        {0, 0xA2, 2, "  Result=Accepted", "Service Provider Tag=a2",
         "  Service Provider Value=No Common Dialogue Portion", camel::fid::kServiceProviderValue},
        {7, 0xA1, 9, "  Result=", "Service User Tag=a1", "  Service User Value=",
         camel::fid::kServiceUserValue},
    };
    for (const Case &c : cases) {
        const Bytes pdu = tlv(0x61, cat({kProtocolVersion, cap2(), tlv(0xA2, Bytes{2, 1, c.result}),
                                         tlv(0xA3, tlv(c.alternative, Bytes{2, 1, c.value}))}));
        const auto d = decode(tlv(0x64, cat({hexBytes("49 01 07"), structured(pdu)})));
        SCOPED_TRACE(textDump(d));
        EXPECT_EQ(textsFrom(d, camel::fid::kResultTag),
                  (Texts{"Result Tag=a2", "LENGTH=3 Octet(s)", "Integer Tag=2", "  Length=1 octet(s)",
                         c.resultText, "Result Source Diagnostic Tag=a3", "LENGTH=5 Octet(s)", c.tag,
                         "LENGTH=3 Octet(s)", "Integer Tag=2", "  Length=1 octet(s)", c.valueText}));
        EXPECT_EQ(d.fields.back().id, c.valueId);
        EXPECT_EQ(d.find(camel::fid::kDialogueResponseLength)->text, "LENGTH=27 octet(s)");
        EXPECT_EQ(d.md.errorFlags, 0u);
    }
}

// Indefinite lengths at every level of the dialogue portion: each element's
// window ends at its own end-of-contents, reported after its members.
TEST(DialoguePdu, IndefiniteForms) {
    const Bytes request = tlv(0x60, cat({kProtocolVersion, cap2()}));
    const Bytes uni = tlv(0x6B, tlv(0x28, cat({kUniDialogueAs, tlv(0xA0, indef(0x60, kProtocolVersion))})));
    const Texts eoc = {"End of contents=0"};
    const struct {
        const char *name;
        Bytes message;
        uint32_t from; // the texts are compared from the first field with this id on
        Texts texts;
        uint32_t flags;
    } cases[] = {
        {"6B 80 28 80 with a definite [0]",
         beginMessage(indef(0x6B, indef(0x28, cat({kDialogueAs, tlv(0xA0, request)})))), camel::fid::kVersion,
         {"  version=2", eoc[0], eoc[0]}, 0},
        {"indefinite [0]", beginMessage(indef(0x6B, indef(0x28, cat({kDialogueAs, indef(0xA0, request)})))),
         camel::fid::kVersion, {"  version=2", eoc[0], eoc[0], eoc[0]}, 0},
        {"indefinite PDU inside a definite [0]", beginMessage(structured(indef(0x60, cat({kProtocolVersion, cap2()})))),
         camel::fid::kVersion, {"  version=2", eoc[0]}, 0},
        {"empty indefinite portion: its External is missing", beginMessage("6b 80 00 00 6c 00"),
         camel::fid::kDialoguePortionTag, {"Dialogue Portion Tag=6b", "LENGTH=Indefinite Length",
                                           "End of contents=0", "Component Portion Tag=6c",
                                           "LENGTH=Indefinite Length"}, DPX_ERR_MANDATORY_MISSING},
        {"service user in the indefinite form",
         beginMessage(structured(tlv(0x61, tlv(0xA3, "a1 80 02 01 00 00 00")))), camel::fid::kServiceUserTag,
         {"Service User Tag=a1", "LENGTH=Indefinite Length", "Integer Tag=2", "  Length=1 octet(s)",
          "  Service User Value=Null", "End of contents=0"},
         0},
        {"unidirectional dialogue in EOC form", tlv(0x61, cat({uni, "6c 00"})), camel::fid::kProtocolVersion,
         {"    Protocol Version=780", "End of contents=0", "Component Portion Tag=6c", "LENGTH=Indefinite Length"}, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const auto d = decode(c.message);
        EXPECT_EQ(textsFrom(d, c.from), c.texts);
        EXPECT_EQ(d.md.errorFlags, c.flags);
    }
}

TEST(DialoguePdu, FailureRules) {
    struct Case {
        const char *what;
        Bytes message;
        uint32_t flags;
    } cases[] = {
        {"External missing", beginMessage(hexBytes("6b 02 05 00")),
         DPX_ERR_MANDATORY_MISSING | DPX_ERR_LEFTOVER},
        {"dialogue-as missing", beginMessage(tlv(0x6B, tlv(0x28, tlv(0xA0, tlv(0x60, {}))))),
         DPX_ERR_MANDATORY_MISSING},
        {"[0] missing", beginMessage(tlv(0x6B, tlv(0x28, kDialogueAs))), DPX_ERR_MANDATORY_MISSING},
        {"result INTEGER missing", beginMessage(structured(tlv(0x61, hexBytes("a2 03 0a 01 01")))),
         DPX_ERR_MANDATORY_MISSING | DPX_ERR_LEFTOVER},
        {"ACN identifier missing", beginMessage(structured(tlv(0x60, hexBytes("a1 00")))),
         DPX_ERR_MANDATORY_MISSING},
        {"PDU longer than [0]", beginMessage(structured(hexBytes("60 05 80 02 07 80"))),
         DPX_ERR_LENGTH_BEYOND},
        {"unidirectional dialogue missing",
         tlv(0x61, cat({tlv(0x6B, tlv(0x28, cat({kUniDialogueAs, tlv(0xA0, hexBytes("61 00"))}))),
                        hexBytes("6c 00")})),
         DPX_ERR_MANDATORY_MISSING | DPX_ERR_LEFTOVER},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const auto d = decode(c.message);
        EXPECT_EQ(d.md.errorFlags, c.flags) << textDump(d);
        EXPECT_EQ(d.status, DPX_STATUS_INVALID);
        EXPECT_EQ(d.md.remainingBits, 0u);
    }
}

// A short OBJECT IDENTIFIER: the fixed arcs take the following octets.
TEST(DialoguePdu, FixedArcsIgnoreTheLengthOctet) {
    const auto d = decode(beginMessage(tlv(0x6B, tlv(0x28, cat({hexBytes("06 05 00 11 86 05 01"),
                                                          tlv(0xA0, tlv(0x60, {}))})))));
    EXPECT_EQ(d.find(camel::fid::kDialoguePortionDialoguePdu)->text, "  DialoguePDU=a0");
    EXPECT_EQ(d.find(camel::fid::kDialoguePortionVersion1_1)->text, "  version1(1)=2");
    EXPECT_EQ(d.md.errorFlags, DPX_ERR_MANDATORY_MISSING | DPX_ERR_LEFTOVER);
}

TEST(DialoguePdu, TruncatedPortionsReadNothingPastTheMessage) {
    const Bytes full = beginMessage(structured(tlv(0x61, cat({kProtocolVersion, cap2(),
                                                        hexBytes("a2 03 02 01 00 a3 05 a1 03 02 01 01")}))));
    for (size_t n = 5; n < full.size(); ++n) {
        SCOPED_TRACE(n);
        const auto d = decode(Bytes(full.begin(), full.begin() + n));
        EXPECT_NE(d.md.errorFlags & DPX_ERR_LENGTH_BEYOND, 0u);
        EXPECT_EQ(d.md.remainingBits, 0u);
    }
}

} // namespace
