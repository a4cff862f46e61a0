// The facts layer through every view: a capture of calls, an SMS, a GPRS
// session and aborts whose values are known, decoded by dpx-decode and read
// back from the summary, the dialogues, the bulk-index documents and the
// filters; the bulk-index documents as a cluster takes them.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "support/dpx_decode_run.h"

namespace {

using dpxtest::Outcome;
using dpxtest::quote;
using dpxtest::run;
using nlohmann::json;

// Side a (point code 1) begins every dialogue; the messages were built with
// the reference message builder from the values the truth below lists.
const std::pair<char, const char *> kFlow[] = {
    {'a', "626548040A0000016B1E281C060700118605010101A011600F80020780A1090607040000010032016C3DA13B0201010201003033800204E8820704109403214365830804139471101122229C01029F320862029178563412F0BF340BA309800762F21012345678"},
    {'b', "656948040B00000149040A0000016B2A2828060700118605010101A01D611B80020780A109060704000001003201A203020100A305A1030201006C2FA117020102020123300F8008A00680020258A100A203800101A114020103020114300CA00A04080410947190999999"},
    {'a', "652848040A00000149040B0000016C1AA1180201040201240410A00EA003810101A104800212688201FF"},
    {'b', "641449040A0000016C0CA10A02010502011604028091"},
    {'a', "624348040C0000026B1E281C060700118605010101A011600F80020780A10906070400000115033D6C1BA11902010102013C30118001078105919471214382059194718967"},
    {'b', "641049040C0000026C08A306020101020107"},
    {'a', "625548040D0000036B1E281C060700118605010101A011600F80020780A1090607040000011503326C2DA12B02010102014E302380010981010B820791947102000010830862021132547698F084080242507101030080"},
    {'b', "670949040D0000034A0102"},
    {'a', "625048040E0000046B1E281C060700118605010101A011600F80020780A1090607040000010032016C28A126020101020100301E800105820684109403550583068413947150059F320862020100000000F5"},
    {'b', "671A49040E0000046B122810060700118605010101A0056403800101"}};

// What each frame says: the facts a reader must find in every view.
struct Truth {
    // Frame number counted from 1; it is matched against the "frame" member of the summary objects
    // and of the bulk-index documents.
    uint64_t frame;
    // A null pointer here becomes a JSON null through orNull, so a Begin must show a null dtid and
    // an End a null otid, not just leave the member out.
    const char *type, *otid, *dtid;
    // Held as json so that nullptr can demand an explicit null cap_version; in this table only the
    // Begin frames carry a number.
    json capVersion;
    // Compared member by member against the first component only; members the summary shows but
    // this object omits are not checked.
    json component; // the first component's facts (null: none)
    // Only the Abort frames set these: frame 8 has a cause and a null source, frame 10 a source
    // and a null cause.
    json abortCause, abortSource;
};
// Entry i must describe frame i + 1, because the test pairs it with summary[i] and builds the
// expected time from i.
const Truth kTruth[] = {
    {1, "Begin", "0a000001", nullptr, 2,
     {{"operation", "initialDP"}, {"operation_code", 0}, {"service_key", 1256}, {"imsi", "262019876543210"},
      {"calling", "491701112222"}, {"called", "4930123456"}, {"event_codes", {2}}, {"mcc", "262"}, {"lac", 0x1234},
      {"cell_id", 0x5678}}, nullptr, nullptr},
    {2, "Continue", "0b000001", "0a000001", 2, {{"operation", "applyCharging"}, {"max_duration_ms", 60000}}, nullptr,
     nullptr},
    {3, "Continue", "0a000001", "0b000001", nullptr, {{"operation", "applyChargingReport"}, {"charged_time_ms", 471200}},
     nullptr, nullptr},
    {4, "End", nullptr, "0a000001", nullptr, {{"operation", "releaseCall"}, {"cause_code", 17}, {"cause", "User Busy (17)"}},
     nullptr, nullptr},
    {5, "Begin", "0c000002", nullptr, 3,
     {{"operation", "initialDPSMS"}, {"service_key", 7}, {"calling", "49179876"}, {"called", "49171234"}}, nullptr,
     nullptr},
    {6, "End", nullptr, "0c000002", nullptr, {{"kind", "error"}, {"error", "missingParameter"}, {"error_code", 7}},
     nullptr, nullptr},
    {7, "Begin", "0d000003", nullptr, 3,
     {{"operation", "initialDPGPRS"}, {"service_key", 9}, {"imsi", "262011234567890"}, {"calling", "491720000001"},
      {"called", nullptr}, {"event_codes", {11}}}, nullptr, nullptr},
    {8, "Abort", nullptr, "0d000003", nullptr, nullptr, "Badly Formatted Trans Part", nullptr},
    {9, "Begin", "0e000004", nullptr, 2,
     {{"service_key", 5}, {"imsi", "262010000000005"}, {"calling", "4917055"}, {"called", "4930555"}}, nullptr,
     nullptr},
    {10, "Abort", nullptr, "0e000004", nullptr, nullptr, nullptr, "Dialogue Service Provider"},
};

// The flow as a capture, written once by capwrite.
const std::string &flowCapture() {
    static const std::string path = dpxtest::captureOf("facts-flow", kFlow);
    return path;
}

// A null pointer becomes JSON null rather than an absent member, so expectMembers demands that the
// view write the member as null.
json orNull(const char *s) { return s != nullptr ? json(s) : json(nullptr); }

// Every member `want` names, as `have` holds it.
void expectMembers(const json &have, const json &want, const std::string &where) {
    // Members of `have` that `want` does not name are ignored; an absent member reads as the
    // string "(missing)", so it never equals an expected null.
    for (const auto &[name, value] : want.items())
        EXPECT_EQ(have.value(name, json("(missing)")), value) << where << ' ' << name;
}

// Decodes the same capture twice with --time epoch: once as one summary object per message, once
// as bulk-index action and document pairs.
TEST(DpxDecodeFacts, EveryViewShowsTheCaptureTruth) {
    const std::string &cap = flowCapture();
    const std::vector<json> summary = run("--summary --format json --time epoch " + quote(cap)).objects();
    const std::vector<json> docs = run("--format ek --time epoch " + quote(cap)).objects();
    ASSERT_EQ(summary.size(), std::size(kTruth));
    std::map<uint64_t, json> docByFrame; // the first component's document
    std::map<std::string, std::set<uint64_t>> framesByKey;
    // Starts at 1 and steps by 2 to skip each action line and read only its document.
    for (size_t i = 1; i < docs.size(); i += 2) {
        const json &d = docs[i];
        // Only a document whose component is null (a message with no components) or 0 is kept, so
        // each frame maps to one document that stands for the whole message.
        if (d["component"].is_null() || d["component"] == 0)
            docByFrame[d["frame"]] = d;
        // Every document is filed here whatever its component; the set keeps a frame once even
        // when it has several documents.
        framesByKey[d["dialogue_key"]].insert(d["frame"].get<uint64_t>());
    }
    for (size_t i = 0; i < std::size(kTruth); ++i) {
        const Truth &t = kTruth[i];
        const json &s = summary[i];
        const std::string where = "frame " + std::to_string(t.frame);
        // Frames are 1 ms apart, so for i = 3 the time is "1767225600." + "00" + "3" + "000000" =
        // "1767225600.003000000"; this works only while i stays a single digit, as it does for ten
        // frames.
        const json message{{"frame", t.frame}, {"type", t.type}, {"otid", orNull(t.otid)}, {"dtid", orNull(t.dtid)},
                           {"cap_version", t.capVersion}, {"abort_cause", t.abortCause}, {"abort_source", t.abortSource},
                           {"time", "1767225600.00" + std::to_string(i) + "000000"}};
        expectMembers(s, message, "summary " + where);
        ASSERT_EQ(docByFrame.count(t.frame), 1u) << where;
        const json &doc = docByFrame[t.frame];
        expectMembers(doc, message, "ek " + where);
        // Frames 8 and 10, the two aborts, take this path: they carry no components in either
        // view.
        if (t.component.is_null()) {
            EXPECT_TRUE(s["components"].empty()) << where;
            EXPECT_EQ(doc["component"], nullptr) << where;
            continue;
        }
        ASSERT_FALSE(s["components"].empty()) << where;
        expectMembers(s["components"][0], t.component, "summary " + where);
        // The document carries the component's facts under the same names.
        for (const auto &[name, value] : s["components"][0].items())
            EXPECT_EQ(doc.value(name, json("(missing)")), value) << "ek " << where << ' ' << name;
    }
    // Four dialogues, each message under its dialogue's key.
    ASSERT_EQ(framesByKey.size(), 4u);
    // Every frame has at least one document, so a total of ten across the four keys means no frame
    // is filed under two dialogues.
    EXPECT_EQ(framesByKey.begin()->second.size() + std::next(framesByKey.begin())->second.size() +
                  std::next(framesByKey.begin(), 2)->second.size() + std::next(framesByKey.begin(), 3)->second.size(),
              10u);

    // The dialogues: as JSON and as documents, with the same members.
    const std::vector<json> dialogues = run("--dialogues --format json --time epoch " + quote(cap)).objects();
    // The bulk-index form pairs an action line with each dialogue document, so four dialogues give
    // eight lines.
    const std::vector<json> dialogueDocs = run("--dialogues --format ek --time epoch " + quote(cap)).objects();
    ASSERT_EQ(dialogues.size(), 4u);
    ASSERT_EQ(dialogueDocs.size(), 8u);
    // Listed in order of each dialogue's first message: the call, the SMS, the GPRS session and
    // the last aborted call. The call's duration of 0.003 s runs from frame 1 to frame 4, and its
    // response time of 0.001 s matches the 1 ms between frames 1 and 2.
    const json want[] = {
        {{"outcome", "ended"}, {"imsi", "262019876543210"}, {"calling", "491701112222"}, {"called", "4930123456"},
         {"service_key", 1256}, {"cap_version", 2}, {"max_duration_ms", 60000}, {"charged_time_ms", 471200},
         {"operations", {"initialDP", "applyCharging", "connect", "applyChargingReport", "releaseCall"}},
         {"start", "1767225600.000000000"}, {"end", "1767225600.003000000"}, {"duration", 0.003},
         {"response_time", 0.001}, {"frames", {1, 2, 3, 4}}},
        {{"calling", "49179876"}, {"called", "49171234"}, {"service_key", 7}, {"errors", {"error missingParameter"}}},
        {{"outcome", "aborted"}, {"calling", "491720000001"}, {"imsi", "262011234567890"},
         {"abort_cause", "Badly Formatted Trans Part"}, {"abort_cause_code", 2}, {"abort_source", nullptr}},
        {{"outcome", "aborted"}, {"abort_cause", nullptr}, {"abort_source", "Dialogue Service Provider"},
         {"abort_source_code", 1}},
    };
    for (size_t d = 0; d < 4; ++d) {
        expectMembers(dialogues[d], want[d], "dialogue " + std::to_string(d + 1));
        // Even lines are actions and odd lines are documents; the action's _id must equal the
        // dialogue_key that the JSON view gives.
        const json &doc = dialogueDocs[2 * d + 1];
        EXPECT_EQ(dialogueDocs[2 * d]["index"]["_id"], dialogues[d]["dialogue_key"]);
        for (const auto &[name, value] : dialogues[d].items()) {
            // The per-message lists are left out of the document comparison; every other member of
            // the JSON dialogue must appear in the document with the same value.
            if (name != "messages" && name != "dropped_messages") {
                EXPECT_EQ(doc.value(name, json("(missing)")), value) << "dialogue document " << d << ' ' << name;
            }
        }
        // Its messages' documents carry its key.
        EXPECT_EQ(framesByKey[dialogues[d]["dialogue_key"]].size(), dialogues[d]["frames"].size());
    }

    // The text views name the same parties.
    const Outcome text = run("--summary " + quote(cap));
    // The text summary lists called before calling for the SMS, the reverse of the order used in
    // the flow's truth.
    EXPECT_NE(text.out.find("initialDPSMS sk=7 called=49171234 calling=49179876"), std::string::npos) << text.out;
    EXPECT_NE(text.out.find("initialDPGPRS sk=9 imsi=262011234567890 calling=491720000001"), std::string::npos);
    EXPECT_NE(text.out.find("abort-source=Dialogue Service Provider"), std::string::npos);
    // Relative times count from the first message shown, in every view.
    const std::vector<json> relative = run("--dialogues --format json --time relative --match type=end " + quote(cap)).objects();
    // Only frames 4 and 6 are Ends, and a filter takes the whole dialogue, so the call and the SMS
    // remain.
    ASSERT_EQ(relative.size(), 2u);
    // The origin is frame 4, the first message matched, at 3 ms. So the call's Begin at 0 ms reads
    // as -0.003000 and its End as 0.000000.
    EXPECT_EQ(relative[0]["start"], "-0.003000");
    EXPECT_EQ(relative[0]["end"], "0.000000");
}

TEST(DpxDecodeFacts, FiltersFindEveryPartyAndError) {
    const std::string &cap = flowCapture();
    // Runs the summary with the given filter and returns the matched frame numbers in output
    // order. It expects exit status 0 even when nothing matches.
    const auto frames = [&](const std::string &match) {
        const Outcome r = run("--summary --format json " + match + " " + quote(cap));
        EXPECT_EQ(r.status, 0) << match << ": " << r.err;
        std::vector<uint64_t> out;
        for (const json &o : r.objects())
            out.push_back(o["frame"]);
        return out;
    };
    using F = std::vector<uint64_t>;
    EXPECT_EQ(frames("--match calling=49179876"), F{5});     // an SMS originator
    EXPECT_EQ(frames("--match msisdn=491720000001"), F{7}); // a GPRS subscriber
    EXPECT_EQ(frames("--match called=4930123456"), F{1});   // the Initial DP's own, not the Connect's
    EXPECT_EQ(frames("--match called=491709999999"), F{});
    // A bare "error" matches the error frame 6 and both Abort frames, 8 and 10.
    EXPECT_EQ(frames("--match error"), (F{6, 8, 10}));
    // Repeated --match terms combine as and. Of Begins 1, 5, 7 and 9, the list excludes 1 and 9,
    // and frame 5 stays although it has no IMSI.
    EXPECT_EQ(frames("--match type=begin --match imsi!=262019876543210,262010000000005"), (F{5, 7}));
    // An explicit "or" term joins cause 17 (frame 4) with the GPRS session's event (frame 7).
    EXPECT_EQ(frames("--match cause=17 --match or --match 'event=PDP Context Establishment'"), (F{4, 7}));
    // "User Busy" matches the cause by name, where frame 4 shows "User Busy (17)". The service key
    // list 5,7 adds frames 9 and 5, and the output comes in frame order.
    EXPECT_EQ(frames("--match 'cause=User Busy' --match or --match 'serviceKey=5,7'"), (F{4, 5, 9}));
    // A filter on a dialogue's message selects the whole dialogue.
    const std::vector<json> d = run("--dialogues --format json --match msisdn=491720000001 " + quote(cap)).objects();
    ASSERT_EQ(d.size(), 1u);
    // The abort in frame 8 has no MSISDN, but it comes along with the dialogue that frame 7
    // selected.
    EXPECT_EQ(d[0]["frames"], json({7, 8}));

    const Outcome bad = run("--match colour=blue " + quote(cap));
    // An unknown filter name exits with 64 and writes exactly one error line, which lists the
    // names that are accepted.
    EXPECT_EQ(bad.status, 64);
    EXPECT_EQ(bad.err.find('\n'), bad.err.size() - 1) << bad.err;
    EXPECT_NE(bad.err.find("imsi, msisdn"), std::string::npos) << bad.err;
}

// Every document of every sample as a cluster takes them: action and
// document pairs, an _id unique in the run and the same in the next (and
// with workers), snake_case names, one type per name, and every member
// mapped by the shipped index template with its type.
TEST(DpxDecodeFacts, BulkIndexDocumentsIndexCleanly) {
    std::string inputs = quote(flowCapture());
    // (callflow-mtp2.pcapng holds the dialogues of callflow-m3ua.pcap again: the same keys.)
    for (const char *f : {"callflow-m3ua.pcap", "messages.txt", "sms.txt", "gprs.txt",
                          "malformed.txt", "components.txt"})
        inputs += " " + quote(std::string(DPX_SOURCE_DIR "/samples/") + f);
    // The whole output must be identical on a second run and with two jobs, so _id values and
    // document order depend on neither.
    const Outcome first = run("--format ek " + inputs);
    ASSERT_EQ(first.status, 0) << first.err;
    EXPECT_EQ(run("--format ek " + inputs).out, first.out);
    EXPECT_EQ(run("--format ek --jobs 2 " + inputs).out, first.out);

    // Reads the properties map of a shipped index template from the source tree.
    const auto mapped = [](const char *file) {
        std::ifstream in(std::string(DPX_SOURCE_DIR "/share/dpx-decode/") + file);
        return json::parse(in)["template"]["mappings"]["properties"];
    };
    const struct {
        std::string args;
        json properties;
    } runs[] = {{"--format ek " + inputs, mapped("index-template-messages.json")},
                {"--dialogues --format ek " + inputs, mapped("index-template-dialogues.json")}};
    // "@timestamp" is the only member name allowed outside lower snake_case.
    const std::regex snake("@timestamp|[a-z][a-z0-9_]*");
    for (const auto &[args, properties] : runs) {
        const std::vector<json> lines = run(args).objects();
        // Lines must come in action and document pairs, and more than 100 of them shows the
        // samples were really decoded.
        ASSERT_EQ(lines.size() % 2, 0u);
        ASSERT_GT(lines.size(), 100u);
        std::set<std::string> ids;
        std::map<std::string, json::value_t> types;
        for (size_t i = 0; i < lines.size(); i += 2) {
            const json &action = lines[i], &doc = lines[i + 1];
            ASSERT_TRUE(action.contains("index")) << action;
            // The _id must be unique across every document of the run, the sample files included.
            EXPECT_TRUE(ids.insert(action["index"]["_id"].get<std::string>()).second) << action;
            EXPECT_FALSE(doc.contains("message"));
            EXPECT_TRUE(doc.contains("dialogue_key")) << doc;
            for (const auto &[name, value] : doc.items()) {
                EXPECT_TRUE(std::regex_match(name, snake)) << name;
                ASSERT_TRUE(properties.contains(name)) << name << " is not in the index template";
                // A template property without a "type" is taken to be an object.
                const std::string type = properties[name].value("type", "object");
                // One JSON type per name (null aside), and the one the template maps.
                json::value_t t = value.type();
                // An array is judged by the type of its first element.
                if (t == json::value_t::array && !value.empty())
                    t = value[0].type();
                // Unsigned numbers are folded into integers, so 5 and -5 count as one type.
                if (t == json::value_t::number_unsigned)
                    t = json::value_t::number_integer;
                // Null values and empty arrays carry no type to check, so they are skipped.
                if (t == json::value_t::null || (value.is_array() && value.empty()))
                    continue;
                // The first type seen for a name is recorded, and every later value of that name
                // must have the same type.
                const auto [at, fresh] = types.emplace(name, t);
                EXPECT_TRUE(fresh || at->second == t) << name;
                // Strings may be mapped as keyword or date, integers as long, floats as double and
                // booleans as boolean; anything else must be an object.
                const bool fits = t == json::value_t::string           ? (type == "keyword" || type == "date")
                                  : t == json::value_t::number_integer ? type == "long"
                                  : t == json::value_t::number_float   ? type == "double"
                                  : t == json::value_t::boolean        ? type == "boolean"
                                                                       : type == "object";
                EXPECT_TRUE(fits) << name << " is mapped as " << type;
            }
        }
    }
}

} // namespace
