// Return Result (Last) and Return Error contents through the entry points:
// the result SEQUENCE in both length forms, the results that are decoded,
// the error codes with their parameters, where they are malformed or
// unknown.  (Well-formed results and errors of every code are compared
// with tshark by the reference comparison; their key entries are checked
// with the components'.)
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/harness.h"
#include "fields/field_ids.h"

using namespace camel::test;
using Texts = std::vector<std::string>;

namespace {

// An End carrying one component `tag` (A2 or A3) for invoke id 3 with the
// octets that follow the invoke id.
Bytes component(uint8_t tag, const std::string &after) {
    return endMessage(tlv(0x6C, tlv(tag, cat({"02 01 03", after}))));
}


struct Case {
    const char *name;
    uint8_t component;
    std::string after;
    Texts texts;
    uint32_t flags;
};

void check(const Case &c) {
    SCOPED_TRACE(c.name);
    const auto d = decode(component(c.component, c.after));
    EXPECT_EQ(camel::test::textsAfter(d, camel::fid::kInvokeId), c.texts);
    EXPECT_EQ(d.md.errorFlags, c.flags);
    EXPECT_EQ(d.md.remainingBits, 0u);
}

TEST(Results, ResultSequence) {
    const Case cases[] = {
        {"invoke id only", 0xA2, "", {}, 0},
        // The indefinite form: its end-of-contents closes it.
        {"indefinite", 0xA2, "30 80 02 01 46 00 00",
         {"Sequence Tag=30", "LENGTH=Indefinite Length", "Operation Code Tag=Local Operation Code",
          "  Length=1 octet(s)", "Operation ID(RetRes)=GPRS Activity Test", "End of contents=0"},
         0},
        {"unknown operation: rest skipped", 0xA2, "30 05 02 01 14 04 00",
         {"Sequence Tag=30", "LENGTH=5 Octet(s)", "Operation Code Tag=Local Operation Code",
          "  Length=1 octet(s)", "Operation ID(RetRes)="},
         DPX_ERR_LEFTOVER},
        // The digits response: type of digits (nothing consumed), then the
        // encoding scheme of the same octet and IA5 characters.
        {"Prompt And Collect, IA5 digits", 0xA2, "30 0A 02 01 30 80 05 41 31 32 7E 07",
         {"Sequence Tag=30", "LENGTH=10 Octet(s)", "Operation Code Tag=Local Operation Code",
          "  Length=1 octet(s)", "Operation ID(RetRes)=Prompt And Collect User Info.",
          "  Choice=Digits Response Tag", "LENGTH=5 octet(s)", "  Type Of Digits=Res Authorisation Code",
          "  Encoding Scheme=Ia5character", "IA5 Characters=12~."},
         0},
        {"Prompt And Collect, another alternative", 0xA2, "30 07 02 01 30 81 02 01 02",
         {"Sequence Tag=30", "LENGTH=7 Octet(s)", "Operation Code Tag=Local Operation Code",
          "  Length=1 octet(s)", "Operation ID(RetRes)=Prompt And Collect User Info.", "  Choice="},
         DPX_ERR_LEFTOVER},
    };
    for (const auto &c : cases)
        check(c);
}

TEST(Results, ErrorsAndTheirParameters) {
    const Case cases[] = {
        {"cancel failed without its problem", 0xA3, "02 01 01 30 03 81 01 05",
         {"Error Code Tag=Local Error Code", "  Length=1 octet(s)", "Error Code=Cancel Failed",
          "  Sequence Tag=30", "  LENGTH=3 octet(s)", "  Operation Tag=81", "  LENGTH=1 octet(s)",
          "  Invoke Id=5"},
         DPX_ERR_MANDATORY_MISSING},
        // A parameter that is not the expected ENUMERATED: flagged, and its
        // octets left over in the component.
        {"system failure, wrong parameter", 0xA3, "02 01 0B 30 01 02",
         {"Error Code Tag=Local Error Code", "  Length=1 octet(s)", "Error Code=Systemfailure"},
         DPX_ERR_MANDATORY_MISSING | DPX_ERR_LEFTOVER},
        {"unknown code", 0xA3, "02 01 09 0A 01 02",
         {"Error Code Tag=Local Error Code", "  Length=1 octet(s)", "Error Code="}, DPX_ERR_LEFTOVER},
        {"global code: only its first octet", 0xA3, "06 02 01 05",
         {"Error Code Tag=Global Error Code", "  Length=2 octet(s)", "Error Code=Cancel Failed"},
         DPX_ERR_MANDATORY_MISSING | DPX_ERR_LEFTOVER},
        {"code cut short", 0xA3, "02 01", {"Error Code Tag=Local Error Code", "  Length=1 octet(s)"}, 0},
    };
    for (const auto &c : cases)
        check(c);
}

} // namespace
