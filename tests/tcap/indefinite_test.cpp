// Indefinite lengths at every level: every sample and generated message
// re-encoded with indefinite lengths decodes to the fields of its definite
// form; components of every kind in any order; Return Result (Not Last);
// a Reject's NULL invoke id; malformed indefinite forms.
#include <gtest/gtest.h>

#include <fstream>

#include "support/harness.h"
#include "support/reencode.h"
#include "fields/field_ids.h"

namespace {

using camel::test::Bytes;
using camel::test::cat;
using camel::test::decode;
using camel::test::hexBytes;
using camel::test::indef;
using camel::test::tlv;
using Texts = std::vector<std::string>;

std::vector<Bytes> corpus() {
    std::vector<Bytes> out = camel::test::sampleMessages();
    std::ifstream in(DPX_SOURCE_DIR "/tests/data/generated_definite.txt");
    std::string line;
    while (std::getline(in, line))
        if (Bytes m = hexBytes(line); !m.empty())
            out.push_back(std::move(m));
    return out;
}

// Which constructed elements take the indefinite form: all of them, every
// other one (two ways), one in three.
const std::function<bool(uint32_t)> kLevels[] = {
    [](uint32_t) { return true; },
    [](uint32_t n) { return n % 2 == 0; },
    [](uint32_t n) { return n % 2 == 1; },
    [](uint32_t n) { return (n * 2654435761u >> 7) % 3 == 0; },
};

TEST(Indefinite, EveryMessageDecodesAsItsDefiniteForm) {
    const auto messages = corpus();
    ASSERT_GE(messages.size(), 500u);
    size_t compared = 0, elements = 0;
    for (size_t i = 0; i < messages.size() && !HasFailure(); ++i) {
        const auto definite = decode(messages[i]);
        // Malformed samples whose fixed fields read across element
        // boundaries see other octets there once the lengths change.
        if (definite.md.errorFlags != 0)
            continue;
        for (size_t l = 0; l < std::size(kLevels) && !HasFailure(); ++l) {
            const auto map = camel::test::reencodeIndefinite(messages[i], kLevels[l]);
            if (!map)
                continue;
            SCOPED_TRACE(testing::Message() << "message " << i << " levels " << l);
            camel::test::expectSameDecode(definite, decode(map->bytes), *map);
            ++compared;
            elements += map->indefinite;
        }
    }
    EXPECT_GT(compared, 2000u);
    EXPECT_GT(elements, 10000u);
}

// True when `want` appears in `texts` in order (not necessarily together).
bool inOrder(const Texts &texts, const Texts &want) {
    size_t at = 0;
    for (const auto &t : texts)
        if (at < want.size() && t == want[at])
            ++at;
    return at == want.size();
}

const std::string kAarq = "6B 80 28 80 06 07 00 11 86 05 01 01 01 A0 80 60 80 80 02 07 80"
                          " A1 80 06 07 04 00 00 01 00 32 01 00 00 00 00 00 00 00 00 00 00";

TEST(Indefinite, HandMadeMessages) {
    const std::string invoke = "A1 80 02 01 01 02 01 37 00 00";
    const std::string result = "A2 80 02 01 02 30 80 02 01 37 00 00 00 00";
    const std::string notLast = "A7 80 02 01 03 30 80 02 01 37 00 00 00 00";
    const std::string error = "A3 80 02 01 04 02 01 0C 0A 01 02 00 00";
    const std::string reject = "A4 80 02 01 05 81 01 03 00 00";
    const struct {
        const char *name;
        Bytes message;
        Texts texts;      // in this order
        Texts components; // the component tag fields, in order
        size_t eocs;
    } cases[] = {
        {"every level",
         cat({"62 80 48 01 01", kAarq, "6C 80", invoke, "00 00 00 00"}),
         {"MT=Begin", "  Dialogue PDU=DialogueRequest", "    Protocol Version=780",
          "  dialoguePDU=cap gsmssf to gsmscf", "  version=2", "Operation ID(Invoke)=Activity Test"},
         {"Invoke=a1"},
         8},
        {"every kind in any order",
         cat({"65 80 48 01 01 49 01 02 6C 80", reject, notLast, error, invoke, result, invoke, reject,
              "00 00 00 00"}),
         {"Return Result (Not Last)=a7", "Operation ID(RetRes)=Activity Test", "Error Code=Taskrefused",
          "  Parameter Value=Congestion", "  Problem Code=Resource Limitation"},
         {"Reject=a4", "Return Result (Not Last)=a7", "Return Error=a3", "Invoke=a1", "Return Result (Last)=a2",
          "Invoke=a1", "Reject=a4"},
         11},
        {"Not Last goes on in a definite portion",
         tlv(0x64, cat({"49 01 01", tlv(0x6C, hexBytes("A7 03 02 01 01 A7 03 02 01 02 A2 03 02 01 03"))})),
         {"  Invoke Id=1", "  Invoke Id=2", "  Invoke Id=3"},
         {"Return Result (Not Last)=a7", "Return Result (Not Last)=a7", "Return Result (Last)=a2"},
         0},
        {"Reject with a NULL invoke id",
         tlv(0x64, cat({"49 01 01", tlv(0x6C, hexBytes("A4 05 05 00 81 01 03 A4 80 05 00 80 01 02 00 00"))})),
         {"Invoke Id Tag=5", "  Length=0 octet(s)", "  Problem Code=Invoke", "  Problem Code=Resource Limitation",
          "Invoke Id Tag=5", "  Problem Code=General Problem", "  Problem Code=Badly StructuredComponent"},
         {"Reject=a4", "Reject=a4"},
         1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const auto d = decode(c.message);
        EXPECT_EQ(d.md.errorFlags, 0u);
        EXPECT_EQ(d.md.remainingBits, 0u);
        EXPECT_TRUE(inOrder(d.texts(), c.texts)) << camel::test::textDump(d);
        Texts components, eocs;
        for (const auto &f : d.fields) {
            if (f.id == camel::fid::kInvoke || f.id == camel::fid::kReturnResultLast ||
                f.id == camel::fid::kReturnResultNotLast || f.id == camel::fid::kReturnError ||
                f.id == camel::fid::kReject)
                components.push_back(f.text);
            if (f.id == camel::fid::kEndOfContents)
                eocs.push_back(f.text);
        }
        EXPECT_EQ(components, c.components);
        EXPECT_EQ(eocs.size(), c.eocs);
        EXPECT_GT(camel::test::checkReallocFailures(c.message), 20u);
    }
}

// Nesting `depth` SEQUENCEs of the indefinite form inside an Invoke's
// argument position.
Bytes nested(size_t depth) {
    Bytes inner = hexBytes("02 01 05");
    for (size_t i = 0; i < depth; ++i)
        inner = indef(0x30, inner);
    return cat({"62 80 48 01 01 6C 80 A1 80 02 01 01 02 01 00", inner, "00 00 00 00 00 00"});
}

// Malformed indefinite forms: flagged, read inside the message only (the
// harness checks every span and the cursor), the message-view pass flags
// them; the window stack grows through pu_Realloc at every depth.
TEST(Indefinite, MalformedStaysSafe) {
    const struct {
        const char *name;
        Bytes message;
        uint32_t flags;
    } cases[] = {
        {"message without its end-of-contents", hexBytes("62 80 48 01 01"), DPX_ERR_LENGTH_BEYOND},
        {"one end-of-contents for two elements", hexBytes("62 80 48 01 01 6C 80 A1 03 02 01 01 00 00"),
         DPX_ERR_LENGTH_BEYOND},
        {"end-of-contents with a second octet", hexBytes("62 80 48 01 01 6C 80 A1 03 02 01 01 00 01 00 00"),
         DPX_ERR_LENGTH_BEYOND | DPX_ERR_LEFTOVER},
        // The Invoke then reads the end-of-contents octets as its operation
        // code (0, Initial DP), whose argument is missing.
        {"element overrunning the indefinite window",
         hexBytes("62 80 48 01 01 6C 80 A1 10 02 01 01 00 00 00 00"),
         DPX_ERR_LENGTH_BEYOND | DPX_ERR_MANDATORY_MISSING | DPX_ERR_LEFTOVER},
        // The nested SEQUENCEs are no Initial DP members: within the bound
        // they are shown whole as an unknown element, without a flag.  Past
        // the bound the message's window is not found, and its
        // end-of-contents is left over.
        {"32 levels: the bound", nested(29), 0},
        {"33 levels: too deep", nested(30), DPX_ERR_LENGTH_BEYOND | DPX_ERR_LEFTOVER},
        {"far too deep", nested(200), DPX_ERR_LENGTH_BEYOND | DPX_ERR_LEFTOVER},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const auto d = decode(c.message);
        EXPECT_EQ(d.md.result, 1);
        EXPECT_EQ(d.md.errorFlags, c.flags) << camel::test::textDump(d);
        EXPECT_EQ(d.status, c.flags != 0 ? -52 : 0);
        EXPECT_GT(camel::test::checkReallocFailures(c.message), 5u);
    }
}

} // namespace
