// dpx-decode --jobs N: messages decoded by worker processes come out in
// input order, byte for byte as with --jobs 1, in every view: the samples
// and sample captures together, a generated capture of many batches, and
// input with a message too large for a batch.  Statistics, dialogues,
// response times, the flow picture and relative times depend on the
// messages before, so they are in the table too.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <thread>
#include <sstream>
#include <string>
#include <vector>

#include "input/hex_line.h"
#include "parallel/records.h"
#include "views/fd_output.h"
#include "support/capture_frames.h"
#include "support/dpx_decode_run.h"

namespace {

namespace cw = capwrite;
using dpxtest::quote;

std::string slurp(const std::string &path) {
    std::ostringstream s;
    s << std::ifstream(path, std::ios::binary).rdbuf();
    return s.str();
}

std::vector<cw::Bytes> sampleMessages() {
    std::vector<cw::Bytes> messages;
    std::ifstream in(DPX_SOURCE_DIR "/samples/callflow.hex");
    for (std::string line; std::getline(in, line);)
        if (auto l = dpxdecode::parseHexLine(line); l.kind == dpxdecode::LineKind::Message)
            messages.push_back(std::move(l.bytes));
    return messages;
}

// The sample call flow 40 times over (many batches), each message in its
// own frame, both directions, a millisecond apart.
std::string generatedCapture() {
    const std::vector<cw::Bytes> flow = sampleMessages();
    std::vector<std::pair<uint64_t, cw::Bytes>> frames;
    for (size_t i = 0; i < flow.size() * 40; ++i) {
        const bool forward = i % 2 == 0;
        const cw::RoutingLabel label{forward ? 100u : 200u, forward ? 200u : 100u, 0, 2, false};
        frames.emplace_back(captest::kStart + i * 1000000,
                            captest::m3uaFrame(flow[i % flow.size()], label, {146, false, 0}, {146, false, 0},
                                               uint32_t(i + 1), uint16_t(i), forward));
    }
    const cw::Bytes bytes = cw::captureBytes(cw::FileOptions{}, frames);
    return dpxtest::tempFile("generated.pcap", std::string(bytes.begin(), bytes.end()));
}

TEST(DpxDecodeJobs, OutputIsTheSameWithAnyNumberOfWorkers) {
    std::string samples;
    for (const char *f : {"messages.txt", "call_control.txt", "charging.txt", "components.txt", "dialogue.txt",
                          "gprs.txt", "malformed.txt", "results.txt", "sms.txt", "callflow-m3ua.pcap",
                          "callflow-mtp2.pcapng"})
        samples += quote(std::string(DPX_SOURCE_DIR "/samples/") + f) + ' ';
    // Messages larger than a batch holds: first, among small ones, and two
    // in a row at the end.
    const std::string huge = "62" + std::string(2 * (1 << 20) + 2, '4') + "\n";
    std::string large = huge;
    for (int i = 0; i < 300; ++i)
        large += "6206480401020304\n";
    large += huge;
    for (int i = 0; i < 300; ++i)
        large += "640649040102030" + std::to_string(i % 10) + "\n";
    large += huge + huge;
    std::string alike;
    for (const char *name : {"one.txt", "two.txt", "one.txt"})
        alike += quote(dpxtest::tempFile(name, "6206480401020304\n640649040102030\n")) + ' ';
    const struct {
        const char *name;
        std::string files;
        std::vector<std::string> modes;
    } inputs[] = {
        {"samples and captures, three times", samples + samples + samples,
         {"", "--fields all --spans --time relative", "--format json", "--format ek", "--summary --time epoch",
          "--summary --format json --match type=Begin", "--stats --format json", "--stats srt",
          "--dialogues --pass md,keys", "--match imsi~2 --time relative --summary --pass view"}},
        {"generated capture", quote(generatedCapture()),
         {"--fields list", "--format json --pass md,display,view,keys", "--format ek", "--summary --time relative",
          "--stats", "--stats srt --format json", "--dialogues --format json", "--match imsi~2620 --dialogues",
          "--match operation=InitialDP --time relative --summary --stats"}},
        {"messages beyond a batch", quote(dpxtest::tempFile("large.txt", large)),
         {"--pass md,keys", "--summary --stats"}},
        // A batch names each source once: names of one length that differ
        // follow each other in a batch.
        {"sources named alike", alike, {"--format ek"}},
    };
    const std::string flow = dpxtest::tempFile("flow.svg", "");
    dpxtest::madeTemporary(flow + "4");
    for (const auto &input : inputs) {
        for (const std::string &mode : input.modes) {
            const dpxtest::Outcome one = dpxtest::run("--jobs 1 " + mode + ' ' + input.files);
            ASSERT_FALSE(one.out.empty()) << input.name << ": " << mode;
            for (const char *jobs : {"--jobs 2 ", "--jobs 4 "}) {
                const dpxtest::Outcome many = dpxtest::run(jobs + mode + ' ' + input.files);
                EXPECT_EQ(many.status, one.status) << input.name << ": " << jobs << mode;
                EXPECT_EQ(many.err, one.err) << input.name << ": " << jobs << mode;
                EXPECT_TRUE(many.out == one.out) << input.name << ": " << jobs << mode;
            }
        }
        // The call-flow picture is drawn from the dialogues in order.
        ASSERT_EQ(dpxtest::run("--jobs 1 --flow " + quote(flow) + ' ' + input.files).status,
                  dpxtest::run("--jobs 4 --flow " + quote(flow + "4") + ' ' + input.files).status);
        EXPECT_TRUE(slurp(flow) == slurp(flow + "4")) << input.name;
    }
}

// Workers killed while dpx-decode runs: their batches, claimed or not yet,
// are decoded by dpx-decode itself, and nothing waits on a worker that has
// gone.  The input comes through a pipe in two parts, the workers being
// killed between them; the outcome is the same whatever they were doing.
// The processes whose parent is `parent`, from every /proc/N/stat (the
// parent's own children list is not on every kernel).
std::vector<pid_t> childrenOf(pid_t parent) {
    std::vector<pid_t> children;
    for (const auto &entry : std::filesystem::directory_iterator("/proc")) {
        const std::string name = entry.path().filename();
        if (name.find_first_not_of("0123456789") != std::string::npos)
            continue;
        std::ifstream in(entry.path() / "stat");
        std::string stat;
        std::getline(in, stat);
        // pid (command) state ppid ...: the command may hold blanks and ')'.
        const size_t close = stat.rfind(')');
        if (close == std::string::npos)
            continue;
        std::istringstream rest(stat.substr(close + 1));
        std::string state;
        pid_t ppid = 0;
        if (rest >> state >> ppid && ppid == parent)
            children.push_back(pid_t(std::stol(name)));
    }
    std::sort(children.begin(), children.end());
    return children;
}

TEST(DpxDecodeJobs, MessagesOfAKilledWorkerAreNotLost) {
    std::string input;
    for (int i = 0; i < 30; ++i)
        input += slurp(DPX_SOURCE_DIR "/samples/callflow.hex");
    const size_t half = input.find('\n', input.size() / 2) + 1;
    const char *const mode[] = {"--pass", "md,keys", "--stats"};
    const dpxtest::Outcome one = dpxtest::run("--jobs 1 --pass md,keys --stats", input);
    ASSERT_EQ(one.status, 0);
    for (const int killed : {1, 3}) {
        const std::string out = dpxtest::tempFile("out" + std::to_string(killed), "");
        const std::string err = dpxtest::tempFile("err" + std::to_string(killed), "");
        int feed[2];
        ASSERT_EQ(pipe(feed), 0);
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            dup2(feed[0], 0);
            dup2(open(out.c_str(), O_WRONLY | O_TRUNC), 1);
            dup2(open(err.c_str(), O_WRONLY | O_TRUNC), 2);
            close(feed[1]);
            const std::string emulator = DPX_TEST_EMULATOR;
            std::vector<const char *> args;
            if (!emulator.empty())
                args.push_back(emulator.c_str());
            for (const char *a : {DPX_BUILD_DIR "/dpx-decode", "--jobs", "4", mode[0], mode[1], mode[2]})
                args.push_back(a);
            args.push_back(nullptr);
            execv(args[0], const_cast<char *const *>(args.data()));
            _exit(127);
        }
        close(feed[0]);
        ASSERT_EQ(write(feed[1], input.data(), half), ssize_t(half));
        // The workers start with the first batch.
        std::vector<pid_t> workers;
        for (int tries = 0; tries < 500 && workers.size() < 3; ++tries) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            workers = childrenOf(pid);
        }
        ASSERT_EQ(workers.size(), 3u) << "no workers of process " << pid << " seen in /proc";
        for (int k = 0; k < killed; ++k)
            kill(workers[size_t(k)], SIGKILL);
        ASSERT_EQ(write(feed[1], input.data() + half, input.size() - half), ssize_t(input.size() - half));
        close(feed[1]);
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << killed;
        EXPECT_TRUE(slurp(out) == one.out) << killed << " killed";
        const std::string said = slurp(err);
        for (int k = 0; k < killed; ++k)
            EXPECT_NE(said.find("worker process " + std::to_string(workers[size_t(k)]) + " ended (signal 9)"),
                      std::string::npos)
                << said;
    }
}

// Standard output's buffer: pieces smaller than its room, filling it
// exactly, and larger than all of it (written straight through) come out
// whole and in order; a failed write fails the stream.
TEST(DpxDecodeJobs, OutputBufferKeepsEveryPieceInOrder) {
    const std::string path = dpxtest::tempFile("buffered", "");
    const int fd = open(path.c_str(), O_WRONLY | O_TRUNC);
    ASSERT_GE(fd, 0);
    std::string expected;
    {
        std::ostream os(nullptr);
        dpxdecode::FdOutput buffer(os, fd, 16);
        char c = 'a';
        for (const size_t size : {0u, 1u, 5u, 10u, 16u, 3u, 40u, 15u, 1u, 16u, 17u, 2u}) {
            const std::string piece(size, c);
            c = c == 'z' ? 'a' : char(c + 1);
            os << piece;
            os.put('|');
            expected += piece + '|';
        }
        os << 12345;
        expected += "12345";
        EXPECT_TRUE(os.good());
    } // written out when it goes
    close(fd);
    EXPECT_EQ(slurp(path), expected);
    // A file that takes nothing is a failed stream, not lost text.
    std::ostream full(nullptr);
    const int none = open("/dev/full", O_WRONLY);
    if (none >= 0) {
        dpxdecode::FdOutput buffer(full, none, 16);
        full << std::string(40, 'x');
        EXPECT_FALSE(full.good());
        close(none);
    }
}

// What a worker sends back reads as it was written, into objects that held
// more before; cut short anywhere, it is refused without reading beyond.
TEST(DpxDecodeJobs, FactsSurviveTheTripBack) {
    namespace fx = dpxdecode::facts;
    fx::Message f;
    f.index = 41;
    f.file = "a.pcap";
    f.hasOrigin = true;
    f.frame = 7;
    f.seconds = -3;
    f.nanoseconds = 999999999;
    f.from = fx::End{true, 0x3FFF, true, 146};
    f.type = fx::MessageType::Continue;
    f.otid = "0a0b";
    f.errorFlags = 0x81;
    f.abortCause = {3659, 2};
    fx::Component &e = f.add(fx::ComponentKind::Error);
    e.invokeId = -128;
    e.error = {1070, 7};
    fx::Component &i = f.add(fx::ComponentKind::Invoke);
    i.imsi = "262011234567890";
    i.cause = {1480, 31};
    i.events = {{1557, 4}, {1557, 7}};
    i.serviceKey = 0xFFFFFFFF;
    i.maxDurationMs = 120000;
    f.applicationContext = "0.4.0.0.1.21.3.4";
    f.capVersion = 3;
    f.dialogueKey = "00112233aabbccdd";
    std::string bytes;
    dpxdecode::parallel::putFacts(bytes, f);

    fx::Message f2;
    for (int k = 0; k < 5; ++k)
        f2.add(fx::ComponentKind::Reject).events.resize(3);
    size_t pos = 0;
    ASSERT_TRUE(dpxdecode::parallel::getFacts(bytes.data(), bytes.size(), pos, f2));
    EXPECT_EQ(pos, bytes.size());
    std::string again;
    dpxdecode::parallel::putFacts(again, f2);
    EXPECT_TRUE(again == bytes);
    EXPECT_EQ(f2.components().size(), 2u);

    for (size_t cut = 0; cut < bytes.size(); ++cut) {
        // A copy of exactly `cut` bytes, so a read beyond is caught.
        const std::vector<char> part(bytes.begin(), bytes.begin() + long(cut));
        size_t at = 0;
        EXPECT_FALSE(dpxdecode::parallel::getFacts(part.data(), cut, at, f2)) << cut;
        EXPECT_LE(at, cut);
    }
}

} // namespace
