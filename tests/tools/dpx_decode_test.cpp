// dpx-decode end to end: the built executable is run on the bundled samples
// and on hand-made input, and its text and JSON output, diagnostics and exit
// status are checked.  The key-buffer reader it is built from is checked on
// hand-made buffers first.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "../../tools/dpx-decode/input/hex_line.h"
#include "../../tools/dpx-decode/key_layout.h"
#include "support/dpx_decode_run.h"

namespace {

using nlohmann::json;
using Lines = std::vector<std::string>;

// Sets the presence bit of a key entry and writes its slot.
void mark(std::vector<uint8_t> &buf, uint32_t entry, std::vector<uint8_t> slot) {
    buf[entry / 8] |= uint8_t(1u << (entry % 8));
    std::copy(slot.begin(), slot.end(), buf.begin() + HOST_KEY_SLOT_BASE + 4 * entry);
}

Lines show(const std::vector<dpxdecode::KeyEntryOut> &entries) {
    Lines got;
    for (const auto &e : entries)
        got.push_back(std::to_string(e.index) + ":" + e.hex() + "/" + std::to_string(e.bits) +
                      (e.overflow ? " overflow" : ""));
    return got;
}

TEST(DpxDecodeKeys, PresentEntriesAreReadInTheirStoredFormWithinTheBuffer) {
    std::vector<uint8_t> buf(256, 0);
    mark(buf, 0, {0x62, 0xEE});         // octet: one byte
    mark(buf, 20, {0x10, 0x00});        // word: both bytes
    mark(buf, 26, {12, 0, 200, 0});     // variable: 12 bits at 200
    mark(buf, 21, {0, 0, 0x2C, 0x81});  // variable that did not fit
    mark(buf, 29, {64, 0, 252, 0});     // 8 bytes wanted, 4 there
    mark(buf, 17, {16, 0, 0xA0, 0x0F}); // wholly outside
    mark(buf, 30, {0x99});              // an entry the module never sets
    buf[HOST_KEY_SLOT_BASE + 4] = 0x77; // entry 1 without its presence bit
    buf[200] = 0xAB;
    buf[201] = 0xC0;
    buf[252] = 0x01;
    buf[255] = 0x04;
    EXPECT_EQ(show(dpxdecode::readKeyEntries(buf.data(), uint32_t(buf.size()))), (Lines{"0:62/8", "17:/16", "20:1000/16", "21:/0 overflow", "26:ABC0/12", "29:01000004/64",
                          "30:/0"}));
}

// Hex out at every length up to several vector pieces, from every start
// in a block holding every octet value once: the digits as printf gives
// them, and nothing written past them.
TEST(DpxDecodeKeys, HexOfEveryLengthAndOctet) {
    std::vector<uint8_t> block(256);
    for (size_t i = 0; i < block.size(); ++i)
        block[i] = uint8_t(i * 167 + 0x5A); // odd step: every value, in no order
    for (size_t start = 0; start < 20; ++start) {
        for (size_t n = 0; start + n <= block.size() && n <= 72; ++n) {
            std::string want;
            char pair[3];
            for (size_t i = 0; i < n; ++i) {
                std::snprintf(pair, sizeof pair, "%02X", block[start + i]);
                want += pair;
            }
            std::string got(2 * n + 8, '~');
            EXPECT_EQ(dpxdecode::writeHex(got.data(), block.data() + start, n), 2 * n);
            EXPECT_EQ(got, want + "~~~~~~~~") << "start " << start << ", " << n << " octets";
        }
    }
    std::string whole;
    dpxdecode::appendHex(whole, block.data(), block.size());
    for (size_t i = 0; i < block.size(); ++i)
        ASSERT_EQ(dpxdecode::hexDigitValue(whole[2 * i]) * 16 + dpxdecode::hexDigitValue(whole[2 * i + 1]),
                  block[i]);
}

using dpxtest::Outcome;
using dpxtest::quote;
using dpxtest::run;
using dpxtest::tempFile;

TEST(DpxDecodeRun, JsonOfTheSamplesFollowsTheSchema) {
    const std::string samples = DPX_SOURCE_DIR "/samples/messages.txt";
    std::vector<std::string> hex;
    std::ifstream in(samples);
    for (std::string line; std::getline(in, line);)
        if (const auto l = dpxdecode::parseHexLine(line); l.kind == dpxdecode::LineKind::Message)
            hex.push_back(dpxdecode::toHex(l.bytes));
    ASSERT_GE(hex.size(), 5u);
    const Outcome r = run("--format json " + quote(samples));
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    const std::vector<json> objects = r.objects();
    ASSERT_EQ(objects.size(), hex.size());

    // Every message with the member of each pass (the passes' agreement over
    // the samples is checked by the samples test).
    for (size_t i = 0; i < objects.size(); ++i) {
        const json &o = objects[i];
        SCOPED_TRACE(hex[i]);
        EXPECT_EQ(o["index"], i);
        EXPECT_EQ(o["hex"], hex[i]);
        for (const char *pass : {"md", "display", "view", "keys"}) {
            EXPECT_EQ(o[pass]["result"], 1) << pass;
            EXPECT_EQ(o[pass]["errorFlags"], o["md"]["errorFlags"]) << pass;
        }
        EXPECT_EQ(o["view"]["status"], o["md"]["errorFlags"] == 0 ? 0 : DPX_STATUS_INVALID);
    }

    // Each field's label as the module reports it is its catalogue label
    // after its indent (the readable tree takes labels from the catalogue),
    // over a corpus of every operation.
    const Outcome tables = run("--tables");
    ASSERT_EQ(tables.status, 0) << tables.err;
    std::map<uint32_t, std::string> labels;
    const json catalogue = json::parse(tables.out)["catalogue"];
    for (const json &e : catalogue)
        labels[e["id"].get<uint32_t>()] = e["label"].get<std::string>();
    const Outcome corpus = run("--pass md --format json " DPX_SOURCE_DIR "/tests/data/generated_definite.txt");
    ASSERT_EQ(corpus.status, 0) << corpus.err;
    size_t seen = 0;
    for (const json &m : corpus.objects())
        for (const json &f : m["md"]["fields"]) {
            ++seen;
            const std::string label = f["label"];
            ASSERT_EQ(label.substr(label.find_first_not_of(' ')), labels[f["id"].get<uint32_t>()]) << f["text"];
        }
    EXPECT_GT(seen, 1000u);

    ASSERT_EQ(hex[0], "6206480401020304"); // the first sample in full
    const json &o = objects[0];
    EXPECT_EQ(o["md"]["layer"], json::parse(R"({"first":1,"last":64})"));
    EXPECT_EQ(o["md"]["fields"][0],
              json::parse(R"({"id":3604,"label":"MT","text":"MT=Begin","value":"Begin","selector":0,"spans":[[1,8,98]]})"));
    EXPECT_EQ(o["display"]["fields"][0], json::parse(R"({"displayId":3604,"text":"Begin","label":"MT"})"));
    EXPECT_EQ(o["keys"]["entries"][1],
              json::parse(
                  R"({"index":26,"name":"Originating Transaction Id","value":"01020304","bits":32,"text":"01020304"})"));
}

TEST(DpxDecodeRun, TextShowsFieldLinesVerdictAndKeys) {
    const Outcome r =
        run("--fields list --pass md,display,view,keys --hex 6206480401020304 --hex '62 06 49 04 01 02 03 04'");
    ASSERT_EQ(r.status, 0) << r.err;
    const Lines lines = r.lines();
    ASSERT_GE(lines.size(), 14u);
    EXPECT_EQ(Lines(lines.begin(), lines.begin() + 14),
              (Lines{"message 0: 6206480401020304", "MT=Begin", "LENGTH=6 octet(s)", "Originating Trans Id Tag=48",
                     "LENGTH=4 octet(s)", "  Originating Transaction Id=01020304", "display: 5 values",
                     "view: valid", "key 0 MT: 62", "key 26 Originating Transaction Id: 01020304 (32 bits)", "",
                     "message 1: 6206490401020304", "MT=Begin", "LENGTH=6 octet(s)"}));
    // The destination id where the originating id belongs.
    EXPECT_NE(r.out.find("view: invalid: mandatory element missing, left-over bits skipped\n"),
              std::string::npos) << r.out;

    const Lines spans = run("--spans --pass md --fields list --hex 6206480401020304").lines();
    ASSERT_GE(spans.size(), 6u);
    EXPECT_EQ(spans[1], "MT=Begin  [1-8]=98");
    EXPECT_EQ(spans[2], "LENGTH=6 octet(s)  [9-16]=6");
    EXPECT_EQ(spans[5].rfind("  Originating Transaction Id=01020304  [37-40]=0 [33-36]=1 ", 0), 0u) << spans[5];
}

TEST(DpxDecodeRun, OnlySelectedPassesRunAndShow) {
    for (const auto &[passes, members] : std::vector<std::pair<std::string, Lines>>{
             {"md", {"md"}}, {"view,keys", {"view", "keys"}}, {"keys,display", {"display", "keys"}}}) {
        const Outcome r = run("--format json --pass " + passes + " --hex 6206480401020304");
        ASSERT_EQ(r.status, 0) << r.err;
        const auto o = nlohmann::ordered_json::parse(r.out);
        Lines keys;
        for (const auto &item : o.items())
            keys.push_back(item.key());
        Lines want{"index", "hex", "file"};
        want.insert(want.end(), members.begin(), members.end());
        EXPECT_EQ(keys, want) << passes;
    }
    const std::string module = quote(DPX_BUILD_DIR "/3gpp_camel_400_DLL.so");
    EXPECT_EQ(run("--pass view --module " + module + " --hex 6206480401020304").out,
              "message 0: 6206480401020304\nview: valid\n\n");
}

TEST(DpxDecodeRun, BadLinesAreReportedAndTheRestIsDecoded) {
    const std::string file = tempFile("input.txt", "# first a comment\n"
                                                   "62 06 48:04\t01 02 03 04\r\n"
                                                   "62 06 48 04 01 02 03 0\n"
                                                   "\r\n"
                                                   "62 06 48 04 01 02 03 0G\n"
                                                   "67:09:49:04:aa:bb:cc:dd:4a:01:01  # abort\n"
                                                   "62\x01\n");
    const Outcome r = run("--format json " + quote(file));
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "dpx-decode: " + file + ":3: odd number of hex digits (15)\n" +
                         "dpx-decode: " + file + ":5: bad character 'G' at column 23\n" +
                         "dpx-decode: " + file + ":7: bad character byte 0x01 at column 3\n");
    const std::vector<json> o = r.objects();
    ASSERT_EQ(o.size(), 2u);
    EXPECT_EQ(o[0]["hex"], "6206480401020304");
    EXPECT_EQ(o[1]["index"], 1);
    EXPECT_EQ(o[1]["hex"], "67094904AABBCCDD4A0101");

    const Outcome hexArg = run("--pass view --hex 620 --hex '62064804010203 04'");
    EXPECT_EQ(hexArg.status, 1);
    EXPECT_EQ(hexArg.err, "dpx-decode: --hex #1: odd number of hex digits (3)\n");
    EXPECT_EQ(hexArg.out, "message 0: 6206480401020304\nview: valid\n\n");

    // A missing file does not stop the next one; '-' reads standard input.
    const Outcome missing = run("--pass view " + quote(file + ".absent") + " " + quote(file) + " -", "zz\n6104\n");
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.err.find(file + ".absent: "), std::string::npos) << missing.err;
    EXPECT_NE(missing.err.find("<stdin>:1: bad character 'z'"), std::string::npos) << missing.err;
    EXPECT_NE(missing.out.find("message 2: 6104\n"), std::string::npos) << missing.out;

    const Outcome implicit = run("--format json --pass view", "6206480401020304\n# c\n6104\n");
    EXPECT_EQ(implicit.status, 0) << implicit.err;
    EXPECT_EQ(implicit.objects().size(), 2u);
}

// Bad command lines exit with 64, modules that cannot be loaded (once,
// before any worker starts) with 2; nothing is decoded.
TEST(DpxDecodeRun, BadArgumentsAndModulesExitWithTheirStatus) {
    const std::string missing = quote(::testing::TempDir() + "no-such-module.so");
    const std::string notModule = quote(DPX_BUILD_DIR "/libkf_OptSupport.so");
    const struct {
        std::string args;
        int status;
        const char *error;
    } cases[] = {
        {"--pass md,nonsense", 64, "--pass"},
        {"--ssn x", 64, "--ssn"},
        {"--ssn 300", 64, "--ssn"},
        {"--ssn 5-2", 64, "--ssn"},
        {"--ssn 1,", 64, "--ssn"},
        {"--ssn -3", 64, "--ssn"},
        {"--jobs 0", 64, "--jobs"},
        {"--jobs 33", 64, "--jobs"},
        {"--jobs many", 64, "--jobs"},
        {"--format ek --stats", 64, "--stats"},
        {"--jobs 1 --module " + missing, 2, "cannot load module"},
        {"--jobs 4 --module " + missing, 2, "cannot load module"},
        {"--jobs 1 --module " + notModule, 2, "dpx_PreDecodeMD"},
        {"--jobs 4 --module " + notModule, 2, "dpx_PreDecodeMD"},
    };
    for (const auto &c : cases) {
        const Outcome r = run(c.args + " --hex 6206480401020304");
        EXPECT_EQ(r.status, c.status) << c.args;
        EXPECT_EQ(r.out, "") << c.args;
        EXPECT_NE(r.err.find(c.error), std::string::npos) << c.args << ": " << r.err;
    }
}

} // namespace
