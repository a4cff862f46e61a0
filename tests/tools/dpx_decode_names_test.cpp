// The readable tree in the standards' names: exact trees of a call, an SMS
// and a GPRS initial DP and of a dialogue portion whose user information
// the module walks without knowing its type; the ASN.1 name table against
// every tag field the module's catalogue lists; object identifiers.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <regex>
#include <set>
#include <string>
#include <vector>

#include "../../tools/dpx-decode/names/asn1_codes.h"
#include "../../tools/dpx-decode/names/asn1_names.h"
#include "fields/field_index.h"
#include "support/dpx_decode_run.h"

namespace {

using nlohmann::json;
using dpxtest::Outcome;
using dpxtest::run;
namespace names = dpxdecode::names;

// The tree without the "message N: HEX" line.
std::string tree(const std::string &hex) {
    const Outcome r = run("--hex " + hex);
    EXPECT_EQ(r.status, 0) << r.err;
    return r.out.substr(std::min(r.out.find('\n') + 1, r.out.size()));
}

struct Case {
    const char *what;
    const char *hex;
    std::string expected;
};

// A Begin's transaction id and a dialogue request naming context `ac`.
std::string dialogueRequest(const std::string &ac) {
    return R"(MT: Begin
Originating Transaction Id (otid): 01020304
Dialogue Portion
  External
    Object Identifier (direct-reference): 0.0.17.773.1.1.1 (id-as-dialogue)
    Single ASN.1 Type
      Dialogue PDU: DialogueRequest
      Protocol Version: 780
      Application Context Name
        Object Identifier: )" + ac;
}

// Labels keep the module's texts; the standard's names stand beside them
// where they differ; a filler, the object identifiers' arcs, lengths and
// tags are folded; units follow the values the standard gives them for.
const Case kTrees[] = {
    {"call: initial DP", "62484804010203046B1E281C060700118605010101A011600F80020780A10906070400000100"
                         "32016C20A11E020101020100301680010782068410942143059F320862021132547698F0",
     dialogueRequest("0.4.0.0.1.0.50.1 (CAP v2 gsmSSF-to-gsmSCF)") + R"(
Component Portion (components)
  Invoke
    Invoke Id: 1
    Operation Code Tag: Local Operation Code
    Operation ID(Invoke): Initial DP
    Sequence (InitialDPArg)
      Service Key: 7
      Called Party Number
        Nature Of Address Ind: International Number
        Odd/even Indicator: Odd
        Numbering Plan Indicator: ISDN/telephony
        Internal Network Num Ind: Routing to Innallowed
        Called Party Num: 4912345
      IMSI Digits (iMSI): 262011234567890

)"},
    {"SMS: initial DP's calling party", "621E4804010203046C16A11402010102013C300C80010A8207919471097856F4",
     R"(MT: Begin
Originating Transaction Id (otid): 01020304
Component Portion (components)
  Invoke
    Invoke Id: 1
    Operation Code Tag: Local Operation Code
    Operation ID(Invoke): SMS Initial DP (initialDPSMS)
    Sequence (InitialDPSMSArg)
      Service Key: 10
      ISDN Address String (callingPartyNumber)
        Numbering Plan Ind: ISDN/telephony Number Plan
        Nature Of Address: International Number
        Extension Indicator: No Extension
        ISDN Address Digits: 49179087654

)"},
    {"GPRS: initial DP's MSISDN", "626D4804010203046B1E281C060700118605010101A011600F80020780A1090607040000"
                                  "011503326C45A14302010102014E303B80040E7A269F81010182069125443909F98308"
                                  "05056286858704F084080211801121727580880908696E7465726E6574890632F4513B"
                                  "095A8D0100",
     dialogueRequest("0.4.0.0.1.21.3.50 (CAP v3 cap3-gprssf-scfAC)") + R"(
Component Portion (components)
  Invoke
    Invoke Id: 1
    Operation Code Tag: Local Operation Code
    Operation ID(Invoke): GPRS Initial DP (initialDPGPRS)
    Sequence (InitialDPGPRSArg)
      Service Key: 242886303
      Event Type Value (gPRSEventType): Attach
      SMS MSC Address (mSISDN)
        Numbering Plan Ind: ISDN/telephony Number Plan
        Nature Of Address: International Number
        Extension Indicator: No Extension
        ISDN Address Digits: 524493909
      IMSI Digits (iMSI): 505026685878400
      Time And Timezone
        Year: 2011
        Month: 8
        Day: 11
        Hour: 12
        Minute: 27
        Second: 57
        Time Zone Algebraic Sign:  + 
        Time Zone : 8 quarter hours
      Access Point Name Value (accessPointName): internet
      Routing Area Identity (routeingAreaIdentity)
        MCC: 234
        MNC: 15
        Location Area Code: 15113
        RAC: 90
      PDP Initiation Type: MS Initiated

)"},
    {"dialogue portion with user information of an abstract syntax the module does not decode",
     "623A4804010203046B322830060700118605010101A025602380020780A109060704000001003201BE1228100607040000"
     "01010502A0053003020105",
     dialogueRequest("0.4.0.0.1.0.50.1 (CAP v2 gsmSSF-to-gsmSCF)") + R"(
      User Information
        External
          Object Identifier (direct-reference): 0.4.0.0.1.1.5.2 (id-CAP-GPRS-ReferenceNumber)
          Single ASN.1 Type
            1
            ASN.1 Tag CLASS: Universal
            ASN.1 Tag FORM: Constructed
            ASN.1 Tag Number (CAP-GPRS-ReferenceNumber): Sequence(OF)
            0
            ASN.1 Tag CLASS: Universal
            ASN.1 Tag FORM: Primitive
            ASN.1 Tag Number: Integer
            ASN Type VALUE: 5

)"},
};

TEST(DpxDecodeNames, ReadableTreeNamesWhatTheStandardNames) {
    for (const Case &c : kTrees) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(tree(c.hex), c.expected);
    }
}

// The module's texts, letter for letter, under --fields all and list: no
// name, unit or dotted identifier is added, nothing is folded.
TEST(DpxDecodeNames, FieldsAllAndListKeepTheModulesTexts) {
    const std::string hex = kTrees[1].hex;
    for (const char *mode : {"all", "list"}) {
        const Outcome r = run(std::string("--fields ") + mode + " --hex " + hex);
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.out.find("(callingPartyNumber)"), std::string::npos) << mode;
        EXPECT_EQ(r.out.find("(initialDPSMS)"), std::string::npos) << mode;
        EXPECT_NE(r.out.find("Sequence Tag"), std::string::npos) << mode;
    }
}

json catalogue() {
    const Outcome r = run("--tables");
    EXPECT_EQ(r.status, 0) << r.err;
    return json::parse(r.out)["catalogue"];
}

std::string trimmed(const std::string &s) { return s.substr(std::min(s.find_first_not_of(' '), s.size())); }

// Every tag field the module can report has an ASN.1 name: those its
// catalogue labels "... Tag" and those it renders as a tag.  A name for an
// id the catalogue does not list is a slip in the table.
TEST(DpxDecodeNames, EveryTagFieldOfTheCatalogueHasAnAsn1Name) {
    std::set<uint32_t> listed, tags;
    for (const json &e : catalogue()) {
        const uint32_t id = e["id"];
        const std::string label = trimmed(e["label"]);
        listed.insert(id);
        const size_t i = camel::fieldIndex(id);
        const bool rendersTag = i < camel::kFieldCount && camel::kFields[i].render == camel::Render::Tag;
        if (rendersTag || (label.size() > 4 && label.substr(label.size() - 4) == " Tag"))
            tags.insert(id);
    }
    ASSERT_GT(tags.size(), 300u);
    for (uint32_t id : tags)
        EXPECT_NE(names::elementName(id, {}), nullptr) << "tag field " << id << " has no ASN.1 name";
    for (const names::ElementName &e : names::elementNames())
        EXPECT_TRUE(tags.count(e.tagField)) << "named field " << e.tagField << " is no tag field of the catalogue";
    for (const names::PlacedName &p : names::placedNames())
        EXPECT_TRUE(tags.count(p.tagField)) << "placed name of " << p.tagField;
}

// Every alternative the module's choice fields name has its ASN.1 name.
TEST(DpxDecodeNames, EveryAlternativeOfTheCataloguesChoicesHasAnAsn1Name) {
    const Outcome r = run("--tables");
    ASSERT_EQ(r.status, 0) << r.err;
    const json tables = json::parse(r.out);
    size_t alternatives = 0;
    for (const json &e : tables["catalogue"]) {
        const std::string label = e["label"];
        if (label.find("hoice") == std::string::npos || e["firstValue"].is_null())
            continue;
        const size_t first = e["firstValue"], n = e["valueCount"];
        for (size_t v = first; v < first + n; ++v) {
            const uint32_t code = tables["values"][v]["code"];
            EXPECT_NE(names::choiceName(e["id"], code), nullptr)
                << "choice " << e["id"] << " value " << std::hex << code << ": " << tables["values"][v]["text"];
            ++alternatives;
        }
    }
    EXPECT_GT(alternatives, 70u);
}

// Where one tag field serves several members, the place decides.
TEST(DpxDecodeNames, OneTagFieldNamedByOperationParentOrIdentifier) {
    const struct {
        uint32_t tagField;
        names::ElementPlace place;
        const char *name;
    } cases[] = {
        {camel::fid::kSmsMscAddressTag, {62, camel::fid::kSmsConnectSequenceTag, 0x82},
         "sMSCAddress"},
        {camel::fid::kSmsMscAddressTag, {78, camel::fid::kGprsInitialDpSequenceTag, 0x82},
         "mSISDN"},
        {camel::fid::kLegIdTag, {20, camel::fid::kConnectSequenceTag, 0xB5}, "legToBeConnected"},
        {camel::fid::kLegIdTag, {23, camel::fid::kBcsmEventTag, 0xA2}, "legID"},
        {camel::fid::kCalledPartyNumberTag, {0, camel::fid::kInitialDpSequenceTag, 0x82},
         "calledPartyNumber"},
        {camel::fid::kCalledPartyNumberTag, {0, camel::fid::kInitialDpArgExtensionTag, 0x81},
         "forwardingDestinationNumber"},
        {camel::fid::kCalledPartyNumberTag, {20, camel::fid::kDestinationRoutingAddressTag, 0x04},
         "CalledPartyNumber"},
        {camel::fid::kRequestedQosTag, {78, camel::fid::kQualityOfServiceTag, 0xA0}, "requested-QoS"},
        {camel::fid::kRequestedQosTag, {78, camel::fid::kQualityOfServiceTag, 0xA2}, "negotiated-QoS"},
        {camel::fid::kReturnResultNotLast, {-1, camel::fid::kComponentPortionTag, 0xA7},
         "returnResultNotLast"},
        {9999, {}, nullptr},
    };
    for (const auto &c : cases) {
        const char *name = names::elementName(c.tagField, c.place);
        EXPECT_STREQ(name == nullptr ? "(none)" : name, c.name == nullptr ? "(none)" : c.name) << c.tagField;
    }
}

// The fields the module labels as not to be shown, its fillers and spare
// bits, are the ones folded.
TEST(DpxDecodeNames, FoldedFieldsAreThoseLabelledFillerSpareOrNotShown) {
    const std::regex hidden("filler|spare|don't show", std::regex::icase);
    size_t folded = 0;
    for (const json &e : catalogue()) {
        const std::string label = e["label"];
        const bool expected = std::regex_search(label, hidden);
        EXPECT_EQ(names::foldedField(e["id"]), expected) << label;
        folded += expected;
    }
    EXPECT_GT(folded, 20u);
}

TEST(DpxDecodeNames, ObjectIdentifiersDottedAndNamed) {
    const struct {
        std::vector<uint8_t> octets;
        const char *dotted; // empty: not readable
        const char *name;
    } cases[] = {
        {{0x00, 0x11, 0x86, 0x05, 0x01, 0x01, 0x01}, "0.0.17.773.1.1.1", "id-as-dialogue"},
        {{0x04, 0x00, 0x00, 0x01, 0x00, 0x32, 0x01}, "0.4.0.0.1.0.50.1", "CAP v2 gsmSSF-to-gsmSCF"},
        {{0x04, 0x00, 0x00, 0x01, 0x15, 0x03, 0x3D}, "0.4.0.0.1.21.3.61", "CAP v3 cap3-sms-AC"},
        {{0x04, 0x00, 0x00, 0x01, 0x17, 0x03, 0x3D}, "0.4.0.0.1.23.3.61", "CAP v4 cap4-sms-AC"},
        {{0x04, 0x00, 0x00, 0x01, 0x16, 0x03, 0x0E}, "0.4.0.0.1.22.3.14", "CAP v4 gsmSRF-gsmSCF-ac"},
        {{0x2B, 0x06, 0x01}, "1.3.6.1", nullptr},
        {{0x88, 0x37, 0x05}, "2.999.5", nullptr}, // first arcs past 2.39
        {{0x04, 0x86}, "", nullptr},              // ends inside an arc
        {{}, "", nullptr},
    };
    for (const auto &c : cases) {
        char out[names::kObjectIdentifierRoom];
        const size_t n = names::writeObjectIdentifier(out, c.octets.data(), c.octets.size());
        const std::string dotted(out, n);
        EXPECT_EQ(dotted, c.dotted);
        const char *name = names::objectIdentifierName(dotted);
        EXPECT_STREQ(name == nullptr ? "(none)" : name, c.name == nullptr ? "(none)" : c.name) << dotted;
    }
    // Every CAP application context has a name of its version.
    const struct {
        const char *version;
        std::vector<const char *> contexts;
    } versions[] = {
        {"CAP v2 ", {"0.4.0.0.1.0.50.1", "0.4.0.0.1.0.51.1", "0.4.0.0.1.0.52.1"}},
        {"CAP v3 ", {"0.4.0.0.1.21.3.4", "0.4.0.0.1.21.3.6", "0.4.0.0.1.20.3.14", "0.4.0.0.1.21.3.50",
                     "0.4.0.0.1.21.3.51", "0.4.0.0.1.21.3.61"}},
        {"CAP v4 ", {"0.4.0.0.1.23.3.4", "0.4.0.0.1.23.3.6", "0.4.0.0.1.23.3.8", "0.4.0.0.1.22.3.14",
                     "0.4.0.0.1.23.3.61"}},
    };
    for (const auto &v : versions)
        for (const char *ac : v.contexts) {
            const char *name = names::objectIdentifierName(ac);
            ASSERT_NE(name, nullptr) << ac;
            EXPECT_EQ(std::string(name).rfind(v.version, 0), 0u) << ac << ": " << name;
        }
}

TEST(DpxDecodeNames, NamesDifferOnlyInMoreThanCaseAndPunctuation) {
    EXPECT_FALSE(names::namesDiffer("Service Key", "serviceKey"));
    EXPECT_FALSE(names::namesDiffer("IMSI", "iMSI"));
    EXPECT_FALSE(names::namesDiffer("Requested QoS", "requested-QoS"));
    EXPECT_TRUE(names::namesDiffer("ISDN Address String", "callingPartyNumber"));
    EXPECT_TRUE(names::namesDiffer("IMSI", "iMSIs"));
    EXPECT_TRUE(names::namesDiffer("", "x"));
    EXPECT_STREQ(names::operationName(78), "initialDPGPRS");
    EXPECT_STREQ(names::errorName(7), "missingParameter");
    EXPECT_EQ(names::operationName(99), nullptr);
}

} // namespace

// Whether a code's ASN.1 name goes beside the module's text is decided per
// code field: a Return Result of Move Leg (whose code the module leaves
// unnamed) seen first must not change how the Invoke's code is shown.
TEST(DpxDecodeNames, CodeNamesDecidedPerCodeField) {
    const std::string result = "64124904010203046C0AA208020101300302015D";
    const std::string invoke = "62174804010203046C0FA10D02010102015D3005A003810102";
    const Outcome alone = run("--hex " + invoke);
    const Outcome after = run("--hex " + result + " --hex " + invoke);
    ASSERT_EQ(alone.status, 0) << alone.err;
    ASSERT_EQ(after.status, 0) << after.err;
    const auto line = [](const std::string &out) {
        const size_t at = out.rfind("Operation ID(Invoke):");
        return at == std::string::npos ? std::string() : out.substr(at, out.find('\n', at) - at);
    };
    EXPECT_EQ(line(alone.out), "Operation ID(Invoke): Move Leg");
    EXPECT_EQ(line(after.out), line(alone.out));
}
