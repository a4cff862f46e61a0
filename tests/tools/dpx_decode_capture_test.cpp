// dpx-decode on capture files built in memory with the capture writer:
// where each message came from, standard input, captures
// without CAMEL traffic, and damaged captures
// (every frame before the damage decoded, then exit status 3 with the
// frame number).

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/capture_frames.h"
#include "support/dpx_decode_run.h"

namespace {

namespace cw = capwrite;
using cw::Bytes;
using nlohmann::json;
using Lines = std::vector<std::string>;

const Bytes kBegin{0x62, 0x06, 0x48, 0x04, 0x01, 0x02, 0x03, 0x04};
const Bytes kEnd{0x64, 0x06, 0x49, 0x04, 0x01, 0x02, 0x03, 0x04};

using dpxtest::Outcome;
using dpxtest::quote;

std::string tempFile(const std::string &name, const Bytes &content) {
    return dpxtest::tempFile(name, std::string(content.begin(), content.end()));
}

Outcome run(const std::string &args, const Bytes &input = {}) {
    return dpxtest::run(args, std::string(input.begin(), input.end()));
}

// Frame i carries `messages[i]` (empty: an ARP frame) over
// Ethernet/IPv4/SCTP/M3UA/SCCP UDT, one millisecond apart.
Bytes capture(const std::vector<Bytes> &messages, cw::FileFormat format = cw::FileFormat::Pcap) {
    std::vector<std::pair<uint64_t, Bytes>> frames;
    for (size_t i = 0; i < messages.size(); ++i) {
        const Bytes frame = messages[i].empty() ? cw::ethernet(captest::kMacB, captest::kMacA, 0x0806, Bytes(28, 0))
                                                : captest::m3uaFrame(messages[i], {100, 200, 0, 2, false}, {146, false, 0},
                                                                     {147, false, 0}, uint32_t(i + 1), uint16_t(i));
        frames.emplace_back(captest::kStart + i * 1000000, frame);
    }
    cw::FileOptions options;
    options.format = format;
    return cw::captureBytes(options, frames);
}

class DpxDecodeCapture : public ::testing::Test {};

// The pcap capture from a file, the pcapng one from standard input.
TEST_F(DpxDecodeCapture, JsonSaysWhereEachMessageCameFrom) {
    for (const cw::FileFormat format : {cw::FileFormat::Pcap, cw::FileFormat::Pcapng}) {
        const Bytes two = capture({{}, kBegin, kEnd}, format);
        const Outcome j = format == cw::FileFormat::Pcap ? run("--format json --pass view " + quote(tempFile("two", two)))
                                                         : run("--format json --pass view -", two);
        ASSERT_EQ(j.status, 0) << j.err;
        const Lines lines = j.lines();
        ASSERT_EQ(lines.size(), 2u);
        const auto first = nlohmann::ordered_json::parse(lines[0]);
        Lines members;
        for (const auto &item : first.items())
            members.push_back(item.key());
        EXPECT_EQ(members, (Lines{"index", "hex", "file", "frame", "time", "opc", "dpc", "called_ssn", "calling_ssn",
                                  "called_gt", "calling_gt", "view"}));
        EXPECT_EQ(first["frame"], 2);
        EXPECT_EQ(first["time"], "2026-01-01T00:00:00.001000Z");
        EXPECT_EQ(first["opc"], 100);
        EXPECT_EQ(first["dpc"], 200);
        EXPECT_EQ(first["called_ssn"], 146);
        EXPECT_EQ(first["calling_ssn"], 147);
        EXPECT_EQ(first["hex"], "6206480401020304");
        EXPECT_EQ(json::parse(lines[1])["index"], 1);
    }
}

// Capture times in each form at the edges of their digits: fractions of
// one nanosecond and of all nines, a frame earlier than the first (a
// negative relative time) and one past what the calendar formatter takes
// (shown in epoch seconds), in the text and in the summary.
TEST_F(DpxDecodeCapture, TimesInEveryFormAtTheEdgesOfTheirDigits) {
    const std::vector<uint64_t> times{captest::kStart + 1, captest::kStart + 999999999, captest::kStart - 1500000,
                                      5000000000ull * 1000000000ull + 120000789};
    std::vector<std::pair<uint64_t, Bytes>> frames;
    for (size_t i = 0; i < times.size(); ++i)
        frames.emplace_back(times[i], captest::m3uaFrame(kBegin, {100, 200, 0, 2, false}, {146, false, 0},
                                                         {147, false, 0}, uint32_t(i + 1), uint16_t(i)));
    cw::FileOptions options;
    options.format = cw::FileFormat::Pcapng;
    options.nanoseconds = true;
    const std::string file = quote(tempFile("times", cw::captureBytes(options, frames)));
    const std::vector<std::pair<std::string, Lines>> cases{
        {"utc", {"2026-01-01T00:00:00.000000Z", "2026-01-01T00:00:00.999999Z", "2025-12-31T23:59:59.998500Z",
                 "5000000000.120000789"}},
        {"epoch", {"1767225600.000000001", "1767225600.999999999", "1767225599.998500000", "5000000000.120000789"}},
        {"relative", {"0.000000", "0.999999", "-0.001500", "3232774400.120000"}},
    };
    for (const auto &[form, want] : cases) {
        const Outcome text = run("--pass view --time " + form + " " + file);
        const Outcome summary = run("--summary --time " + form + " " + file);
        ASSERT_EQ(text.status, 0) << text.err;
        ASSERT_EQ(summary.status, 0) << summary.err;
        Lines fromText, fromSummary;
        for (const std::string &l : text.lines())
            if (l.rfind("frame ", 0) == 0)
                fromText.push_back(l.substr(l.find(" at ") + 4, l.find(": opc") - l.find(" at ") - 4));
        for (const std::string &l : summary.lines()) {
            const size_t at = l.find(' ', 6) + 1;
            fromSummary.push_back(l.substr(at, l.find(" pc ") - at));
        }
        EXPECT_EQ(fromText, want) << form;
        EXPECT_EQ(fromSummary, want) << form;
    }
}

// A dialogue whose End was captured 1.5 ms before its Begin lasts -1.5 ms,
// in the text (sign and magnitude, not a wrapped fraction) and in JSON.
TEST_F(DpxDecodeCapture, DialogueCapturedOutOfTimeOrderLastsANegativeTime) {
    std::vector<std::pair<uint64_t, Bytes>> frames;
    frames.emplace_back(captest::kStart + 2500000, captest::m3uaFrame(kBegin, {100, 200, 0, 2, false}, {146, false, 0},
                                                                      {146, false, 0}, 1, 0));
    frames.emplace_back(captest::kStart + 1000000, captest::m3uaFrame(kEnd, {200, 100, 0, 2, false}, {146, false, 0},
                                                                      {146, false, 0}, 2, 1, false));
    const std::string file = quote(tempFile("backwards", cw::captureBytes(cw::FileOptions{}, frames)));
    const Outcome text = run("--dialogues " + file);
    ASSERT_EQ(text.status, 0) << text.err;
    EXPECT_NE(text.out.find(", frames 1-2, "), std::string::npos) << text.out;
    EXPECT_NE(text.out.find(" (-0.001500000 s)"), std::string::npos) << text.out;
    const Outcome j = run("--dialogues --format json " + file);
    ASSERT_EQ(j.status, 0) << j.err;
    EXPECT_DOUBLE_EQ(json::parse(j.lines().at(0))["duration"].get<double>(), -0.0015) << j.out;
}

TEST_F(DpxDecodeCapture, CaptureWithoutCamelSaysWhatItHoldsAndExitsWithFour) {
    const std::string arp = tempFile("arp", capture({{}, {}}));
    const Outcome r = run(quote(arp));
    EXPECT_EQ(r.status, 4) << r.err;
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "dpx-decode: " + arp + ": no CAMEL message in 2 frames\n" + "dpx-decode: " + arp +
                         ":   skipped: link: neither IP nor SS7: 2\n");
    // SCCP messages to SSN 146, but --ssn takes only 7.
    const std::string flow = tempFile("flow", capture({kBegin, kEnd}));
    const Outcome s = run("--ssn 7 " + quote(flow));
    EXPECT_EQ(s.status, 4) << s.err;
    EXPECT_NE(s.err.find(":   2 SCCP messages: 2 to SSN 146; taken: SSN 7 only\n"), std::string::npos) << s.err;
    // One capture with CAMEL and one without: the status still says so.
    EXPECT_EQ(run(quote(flow) + " " + quote(arp)).status, 4);
    // A range or a list takes a message to or from one of its SSNs.
    EXPECT_EQ(run("--ssn 6-8,146 " + quote(flow)).status, 0);
    EXPECT_EQ(run("--ssn 147 " + quote(flow)).status, 0);
}

TEST_F(DpxDecodeCapture, DamagedCaptureDecodesTheFramesBeforeAndExitsWithThree) {
    const Bytes whole = capture({kBegin, kEnd, kBegin});
    const Bytes oneFrame = capture({kBegin});
    // (The kinds of damage the reader tells apart are the capture file test's.)
    const struct {
        const char *name;
        Bytes file;
        size_t messages;
        const char *frame;
    } cases[] = {
        {"cut in the third frame", Bytes(whole.begin(), whole.end() - 7), 2, "frame 3: "},
        {"cut in the file header", Bytes(whole.begin(), whole.begin() + 10), 0, "frame 1: "},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = tempFile("damaged", c.file);
        const Outcome r = run("--pass view " + quote(file));
        EXPECT_EQ(r.status, 3) << r.err;
        EXPECT_EQ(r.lines().size(), 4 * c.messages); // frame, message, verdict, blank
        EXPECT_NE(r.err.find("dpx-decode: " + file + ": " + c.frame), std::string::npos) << r.err;
    }
    // The next file is still read, as a capture of its own (same TSNs); the
    // exit status stays 3.
    const std::string good = tempFile("good", oneFrame);
    const Outcome r = run("--pass view " + quote(tempFile("cut", Bytes(whole.begin(), whole.end() - 1))) + " " +
                          quote(good));
    EXPECT_EQ(r.status, 3);
    // A line names each file as its messages begin.
    ASSERT_EQ(r.lines().size(), 4u * 3 + 2);
    EXPECT_EQ(r.lines()[0].rfind("file ", 0), 0u);
    EXPECT_EQ(r.lines()[9], "file " + good);
}

} // namespace
