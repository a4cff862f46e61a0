// --dialogues against a generated call flow whose values are known: each
// message's components read as the summary reads them, with the values the
// flow was built with; dialogues in the order of their first message or as
// they close; operations and errors by their ASN.1 names or the module's.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "dialogues/first_order.h"
#include "support/dpx_decode_run.h"

namespace {

using dpxtest::quote;
using dpxtest::run;
using nlohmann::json;

// Three dialogues between a gsmSSF (a, point code 1) and a gsmSCF (b), built
// with tools/camelgen: a call (tids 0a000001/0b000001: service key 100,
// Apply Charging 600, Event Reports answer and disconnect with cause 16,
// Apply Charging Report 4712, Release Call cause 31), an SMS refused with
// missingParameter (0a000002) and a call whose Connect is rejected
// (mistypedParameter, 0a000003).  They begin in that order and close in the
// order SMS, rejected call, call.  One frame a message, 1 ms apart.
const std::pair<char, const char *> kFlow[] = {
    {'a', "625348040A0000016B1E281C060700118605010101A011600F80020780A1090607040000010032016C2BA1290201010201003021800164820684109403110183068413947111019C01029F320862020100000011F1"},
    {'b', "657F48040B00000149040A0000016B2A2828060700118605010101A01D611B80020780A109060704000001003201A203020100A305A1030201006C45A11F0201010201173017A0153006800107810101300B800109810101A203800102A11A0201020201233012800BA00980020258A1030101FFA203800101A10602010302011F"},
    {'a', "624648040A0000026B1E281C060700118605010101A011600F80020780A10906070400000115033D6C1EA11C02010102013C3014800107810591947122F2820591947133F3830101"},
    {'b', "641049040A0000026C08A306020101020107"},
    {'a', "624148040A0000036B1E281C060700118605010101A011600F80020780A1090607040000010032016C19A117020101020100300F8002012C82068410940344049C0102"},
    {'b', "654E48040B00000349040A0000036B2A2828060700118605010101A01D611B80020780A109060704000001003201A203020100A305A1030201006C14A112020102020114300AA0080406841094715505"},
    {'a', "641049040B0000036C08A406020102810102"},
    {'a', "652048040A00000149040B0000016C12A1100201040201183008800107A403800101"},
    {'a', "654748040A00000149040B0000016C39A11D0201050201183015800109A206A70480028090A303810101A403800100A1180201060201240410A00EA003810102A104800212688201FF"},
    {'b', "641449040A0000016C0CA10A0201070201160402839F"},
};

// What each frame's line shows after its transaction ids, under each naming.
struct Line {
    const char *asn1, *module;
};
const Line kLines[] = {
    {"invoke 1 initialDP sk=100 imsi=262010000000111 called=4930111 calling=4917111 event=Collected Info.",
     "invoke 1 Initial DP sk=100 imsi=262010000000111 called=4930111 calling=4917111 event=Collected Info."},
    {"invoke 1 requestReportBCSMEvent event=O. Answer, O. Disconnect | invoke 2 applyCharging max-duration=60s | "
     "invoke 3 continue",
     "invoke 1 Request Report BCSM Event event=O. Answer, O. Disconnect | invoke 2 Apply Charging max-duration=60s | "
     "invoke 3 Continue"},
    {"invoke 1 initialDPSMS sk=7 called=4917222 calling=4917333 event=SMS Collected Info",
     "invoke 1 SMS Initial DP sk=7 called=4917222 calling=4917333 event=SMS Collected Info"},
    {"error 1 missingParameter", "error 1 Missing Parameter"},
    {"invoke 1 initialDP sk=300 called=4930444 event=Collected Info.",
     "invoke 1 Initial DP sk=300 called=4930444 event=Collected Info."},
    {"invoke 2 connect", "invoke 2 Connect"},
    {"reject 2 MistypedParameter", "reject 2 MistypedParameter"},
    {"invoke 4 eventReportBCSM event=O. Answer", "invoke 4 Event Report BCSM event=O. Answer"},
    {"invoke 5 eventReportBCSM cause=Normal Call Clearing (16) event=O. Disconnect | invoke 6 applyChargingReport "
     "charged-time=471.2s",
     "invoke 5 Event Report BCSM cause=Normal Call Clearing (16) event=O. Disconnect | invoke 6 Apply Charging "
     "Report charged-time=471.2s"},
    {"invoke 7 releaseCall cause=Normal, Unspecified (31)", "invoke 7 Release Call cause=Normal, Unspecified (31)"},
};

const std::string &flowCapture() {
    static const std::string path = dpxtest::captureOf("dialogue-flow", kFlow);
    return path;
}

TEST(DpxDecodeDialogues, ComponentLinesOrderAndNamesAgainstTheFlow) {
    const struct {
        std::string args;
        bool asn1;
        std::vector<uint64_t> firstFrames; // of the dialogues, in the order written
        const char *time;                  // frame 9's time as --time writes it
        std::vector<std::string> stats;    // --stats lines that must be there
    } cases[] = {
        {"", true, {1, 3, 5}, "2026-01-01T00:00:00.008000Z",
         {"operation eventReportBCSM: 2", "operation initialDPSMS: 1", "error missingParameter: 1"}},
        {"--order close --names module --time epoch", false, {3, 5, 1}, "1767225600.008000000",
         {"operation Event Report BCSM: 2", "operation SMS Initial DP: 1", "error Missing Parameter: 1"}},
        {"--order first --names module --time relative", false, {1, 3, 5}, "0.008000", {}},
    };
    const std::string &cap = flowCapture();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.args);
        const dpxtest::Outcome r = run("--dialogues " + c.args + " " + quote(cap));
        ASSERT_EQ(r.status, 0) << r.err;
        std::vector<uint64_t> firstFrames;
        std::map<uint64_t, std::string> lines; // by frame
        bool head = false;
        for (const std::string &l : r.lines()) {
            if (l.rfind("dialogue ", 0) == 0)
                head = true;
            const size_t at = l.find("frame ");
            if (at != 2)
                continue;
            const uint64_t frame = std::stoull(l.substr(8));
            if (head)
                firstFrames.push_back(frame);
            head = false;
            lines[frame] = l;
        }
        EXPECT_EQ(firstFrames, c.firstFrames);
        ASSERT_EQ(lines.size(), std::size(kLines));
        for (size_t i = 0; i < std::size(kLines); ++i) {
            const std::string &l = lines[i + 1];
            const std::string want = c.asn1 ? kLines[i].asn1 : kLines[i].module;
            EXPECT_EQ(l.substr(l.find(" | ") + 3), want) << l;
        }
        EXPECT_EQ(lines[9].rfind(std::string("  frame 9 ") + c.time + " -> Continue", 0), 0u) << lines[9];
        const dpxtest::Outcome stats = run("--stats --pass none " + c.args + " " + quote(cap));
        for (const std::string &want : c.stats)
            EXPECT_NE(stats.out.find("\n" + want + "\n"), std::string::npos) << want << '\n' << stats.out;
    }

    // JSON: dialogues in the same orders, each message with its components' facts.
    for (const auto &[args, first] : {std::pair{"", 1}, {"--order close", 3}}) {
        const std::vector<json> d = run(std::string("--dialogues --format json ") + args + " " + quote(cap)).objects();
        ASSERT_EQ(d.size(), 3u) << args;
        EXPECT_EQ(d[0]["frames"][0], first) << args;
    }
    const std::vector<json> d = run("--dialogues --format json " + quote(cap)).objects();
    const json &frame9 = d[0]["messages"][3];
    ASSERT_EQ(frame9["components"].size(), 2u);
    EXPECT_EQ(frame9["components"][0]["cause_code"], 16);
    EXPECT_EQ(frame9["components"][0]["event_codes"], json({9}));
    EXPECT_EQ(frame9["components"][1]["charged_time_ms"], 471200);
    EXPECT_EQ(frame9["operations"], json({"eventReportBCSM", "applyChargingReport"}));
    EXPECT_EQ(d[1]["errors"], json({"error missingParameter"}));
}

// Dialogues closing out of order are written in order; when too much waits,
// the earliest waiting goes ahead and the ones it passed follow as they close.
TEST(DpxDecodeDialogues, FirstMessageOrderIsBounded) {
    const struct {
        size_t maxHeld;
        std::vector<uint64_t> closing, written;
    } cases[] = {
        {1 << 20, {3, 2, 5, 1, 4}, {1, 2, 3, 4, 5}},
        // Room for about two waiting: 3 and 4 wait for 1, then 5 pushes 3 out
        // (and 4 after it); 2 and 1 are written as they come.
        {150, {3, 4, 5, 2, 1}, {3, 4, 5, 2, 1}},
        {150, {2, 3, 1, 5, 4}, {1, 2, 3, 4, 5}},
    };
    for (const auto &c : cases) {
        std::vector<uint64_t> written;
        dpxdecode::dialogues::FirstMessageOrder order(c.maxHeld, [&](std::string_view text) {
            written.push_back(std::stoull(std::string(text)));
        });
        for (uint64_t id : c.closing)
            order.put(id, std::to_string(id));
        order.flush();
        EXPECT_EQ(written, c.written) << c.maxHeld;
        EXPECT_EQ(order.heldCount(), 0u);
    }
}

} // namespace
