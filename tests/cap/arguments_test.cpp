// Operation arguments through the real entry points: the argument skeleton
// (outer element, element loop, left-over bits), unknown members and
// choices without an outer SEQUENCE.  The element loop's order and
// repetition rules are the engine test's; the type units have suites of
// their own; well-formed arguments of every operation (the ones that share
// a layout and the inline values among them) are decoded and compared with
// tshark by the reference comparison.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/harness.h"
#include "fields/field_ids.h"

using namespace camel::test;
using Texts = std::vector<std::string>;

namespace {

// What ends an argument early, and what is flagged.
TEST(Arguments, SkeletonFaults) {
    const ArgumentCase cases[] = {
        {"outer tag not a SEQUENCE", 0x00, "31 03 9F 3A 00", {}, DPX_ERR_MANDATORY_MISSING | DPX_ERR_LEFTOVER},
        // 9F 3B is no member of Initial DP, though 9F 3A and BF 3B are: an
        // unknown element.
        {"second identifier octet compared", 0x00, "30 03 9F 3B 00",
         {"Sequence Tag=30", "  LENGTH=3 octet(s)", "  ASN.1 Tag CLASS=Context Specific",
          "  ASN.1 Tag FORM=Primitive", "  ASN.1 Tag Number=", "  Single-ASN.1 Length=0 octet(s)"}},
        // A member longer than the argument: flagged, shown against what is
        // there, the later members skipped.
        {"member beyond the window", 0x00, "30 08 9F 36 09 01 02 9F 3A 00",
         {"Sequence Tag=30", "  LENGTH=8 octet(s)", "Call Reference Number Tag=369f", "  LENGTH=9 octet(s)",
          "  Call Reference Number Value=01029f3a00"},
         DPX_ERR_LENGTH_BEYOND},
        {"argument beyond the Invoke", 0x00, "30 09 9F 3A 00", {"Sequence Tag=30", "  LENGTH=9 octet(s)",
                                                               "Gsm Forwarding Pending Tag=3a9f",
                                                               "  LENGTH=0 octet(s)"},
         DPX_ERR_LENGTH_BEYOND},
        {"no argument octets", 0x00, "", {}, DPX_ERR_MANDATORY_MISSING},
        {"operation without argument", 0x1F, "30 00", {}, DPX_ERR_LEFTOVER},
        {"unknown operation", 0x63, "30 00", {}, DPX_ERR_LEFTOVER},
    };
    for (const auto &c : cases)
        checkArgument(c);
}

// An element no member names that is malformed or overruns its window
// ends the loop, and the window's rest is skipped and flagged (well-formed
// ones are shown as unknown elements: real_encodings_test).
TEST(Arguments, MalformedUnknownMembers) {
    const struct {
        const char *name;
        uint8_t opcode;
        std::string argument;
    } cases[] = {
        {"past the window", 33, "30 06 9F 3A 05 00 80 01"},
        {"indefinite length", 33, "30 06 BF 3B 80 80 01 05"},
        {"end-of-contents", 33, "30 05 00 00 80 01 05"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const auto r = decode(invoke(c.opcode, c.argument));
        EXPECT_EQ(argumentTexts(r).size(), 2u); // the argument's tag and length only
        EXPECT_EQ(r.md.errorFlags, DPX_ERR_LEFTOVER);
        EXPECT_EQ(r.md.remainingBits, 0u);
    }
}

// Choices without an outer SEQUENCE: the choice field names the next
// identifier and the alternative follows from its length field.
TEST(Arguments, Choices) {
    const struct {
        const char *name;
        uint8_t opcode;
        std::string argument;
        Texts texts;
        std::vector<std::string> shown; // display texts of the choice fields
        uint32_t flags;
    } cases[] = {
        {"Cancel an invoke", 0x35, "80 01 05", {"Choice=Invoke Tag", "  LENGTH=1 octet(s)", "  Invoke Id=5"},
         {"Invoke Id"}, 0},
        {"Cancel all", 0x35, "81 00", {"Choice=All RequestsTAG", "  LENGTH=0 octet(s)"}, {"All Requests"}, 0},
        {"Cancel a call segment", 0x35, "A2 03 80 01 07",
         {"Choice=Call Segment To Cancel", "  LENGTH=3 octet(s)", "Invoke Id Tag=80", "  LENGTH=1 octet(s)",
          "  Invoke Id=7"},
         {"Call Segment To Cancel"}, 0},
        // An identifier the choice does not name: shown with no name, its
        // octets left over.
        {"Cancel, unknown alternative", 0x35, "83 00", {"Choice="}, {""}, DPX_ERR_LEFTOVER},
        // No resource address: the elements no member names are shown as
        // unknown elements.
        {"Connect to Resource, no resource", 0x13, "30 03 9F 3A 00",
         {"Sequence Tag=30", "  LENGTH=3 octet(s)", "  ASN.1 Tag CLASS=Context Specific",
          "  ASN.1 Tag FORM=Primitive", "  ASN.1 Tag Number=", "  Single-ASN.1 Length=0 octet(s)"}, {}, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const auto r = decode(invoke(c.opcode, c.argument));
        EXPECT_EQ(argumentTexts(r), c.texts);
        EXPECT_EQ(r.md.errorFlags, c.flags);
        std::vector<std::string> shown;
        for (size_t i = 0; i < r.fields.size(); ++i)
            if (r.fields[i].id == camel::fid::kCancelChoice ||
                r.fields[i].id == camel::fid::kResourceAddressChoice)
                shown.push_back(r.shown[i].text);
        EXPECT_EQ(shown, c.shown);
    }
}

} // namespace
