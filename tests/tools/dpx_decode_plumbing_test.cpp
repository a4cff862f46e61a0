// dpx-decode as an analyst meets it: input that is no input (binary,
// empty, cut, a directory, missing, nothing on a terminal), output watched
// live through a pipe, several files, and -w writing the frames found.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <iterator>
#include <cstdlib>
#include <string>
#include <vector>

#include "support/capture_frames.h"
#include "support/dpx_decode_run.h"

namespace {

namespace cw = capwrite;
using cw::Bytes;
using dpxtest::Outcome;
using dpxtest::quote;
using Lines = std::vector<std::string>;

// A Begin (otid 01020304) whose dialogue portion names CAP v2
// (0.4.0.0.1.0.50.1), its End, and a Begin of another dialogue.
const Bytes kBeginCap2{0x62, 0x22, 0x48, 0x04, 0x01, 0x02, 0x03, 0x04, 0x6B, 0x1A, 0x28, 0x18,
                       0x06, 0x07, 0x00, 0x11, 0x86, 0x05, 0x01, 0x01, 0x01, 0xA0, 0x0D, 0x60,
                       0x0B, 0xA1, 0x09, 0x06, 0x07, 0x04, 0x00, 0x00, 0x01, 0x00, 0x32, 0x01};
const Bytes kEnd{0x64, 0x06, 0x49, 0x04, 0x01, 0x02, 0x03, 0x04};
const Bytes kBegin2{0x62, 0x06, 0x48, 0x04, 0x0A, 0x0B, 0x0C, 0x0D};

// Writes the octets to a temporary file through dpxtest::tempFile and returns that file's path, so
// each case can hand dpx-decode a real file name.
std::string file(const std::string &name, const Bytes &content) {
    return dpxtest::tempFile(name, std::string(content.begin(), content.end()));
}

// Frames over Ethernet/IPv4/SCTP/M3UA/SCCP UDT to SSN 146, a millisecond
// apart; an empty message makes an ARP frame.
Bytes capture(const std::vector<Bytes> &messages, cw::FileFormat format = cw::FileFormat::Pcap) {
    // Frame i gets the timestamp kStart + i * 1000000, so three messages are stamped kStart,
    // kStart + 1000000 and kStart + 2000000. The order of `messages` is the order of the frames.
    std::vector<std::pair<uint64_t, Bytes>> frames;
    for (size_t i = 0; i < messages.size(); ++i)
        frames.emplace_back(captest::kStart + i * 1000000,
                            messages[i].empty()
                                ? cw::ethernet(captest::kMacB, captest::kMacA, 0x0806, Bytes(28, 0))
                                : captest::m3uaFrame(messages[i], {100, 200, 0, 2, false}, {146, false, 0},
                                                     {146, false, 0}, uint32_t(i + 1), uint16_t(i)));
    // Only the file format is chosen here, and every other option keeps its default. captureBytes
    // returns the whole file, header included.
    cw::FileOptions o;
    o.format = format;
    return cw::captureBytes(o, frames);
}

// Writes two uppercase digits per octet, high nibble first: 0x6B gives "6B". This is the form in
// which the json output's hex member is compared.
std::string toHexUpper(const Bytes &b) {
    static const char digits[] = "0123456789ABCDEF";
    std::string s;
    for (const uint8_t v : b) {
        s += digits[v >> 4];
        s += digits[v & 0xF];
    }
    return s;
}

// The messages' hex, in output order, of a --format json run.
Lines hexOf(const Outcome &o) {
    Lines hex;
    for (const auto &j : o.objects())
        hex.push_back(j.at("hex").get<std::string>());
    return hex;
}

TEST(DpxDecodeBadInput, EachSaysWhatInOneLineWithItsStatus) {
    const Bytes elf{0x7F, 'E', 'L', 'F', 2, 1, 1, 0, 0, 0, 0, 0, '\n', 'x', '\n'};
    Bytes prose;
    for (int i = 0; i < 30; ++i)
        for (const char c : std::string("This is not hex at all.\n"))
            prose.push_back(uint8_t(c));
    // The two-message capture loses its last 5 octets, which fall inside the second record. The
    // tool must therefore name frame 2 and exit with 3 rather than 1.
    Bytes cut = capture({kBeginCap2, kEnd});
    cut.resize(cut.size() - 5);
    // The directory is made under the test's temp directory and removed at the end. The missing
    // case reuses it as a parent that holds no none.pcap.
    const std::string dir = ::testing::TempDir() + "dpx_decode_plumbing_dir";
    mkdir(dir.c_str(), 0700);
    const struct {
        const char *name;
        std::string path;
        int status;
        std::string says;
    } cases[] = {
        {"binary", file("elf", elf), 1,
         ": neither a capture nor hex text; it starts 7f 45 4c 46 02 01 01 00 (\".ELF....\"): an executable (ELF)"},
        {"prose", file("prose", prose), 1, ": neither a capture nor hex text; it starts 54 68 69 73 20 69 73 20"},
        {"empty", file("empty", {}), 1, ": empty"},
        {"truncated", file("cut", cut), 3, ": frame 2: the capture is cut short"},
        {"directory", dir, 1, ": is a directory"},
        {"missing", dir + "/none.pcap", 1, ": No such file or directory"},
    };
    // Each case runs with --summary and is checked three ways: its exit status, stderr beginning
    // with "dpx-decode: " plus the path plus the expected text (find returning 0), and exactly one
    // newline in all of stderr.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome o = dpxtest::run("--summary " + quote(c.path));
        EXPECT_EQ(o.status, c.status);
        EXPECT_EQ(o.err.find("dpx-decode: " + c.path + c.says), 0u) << o.err;
        EXPECT_EQ(std::count(o.err.begin(), o.err.end(), '\n'), 1) << o.err;
    }
    // A hex file with a few bad lines still has each one told.
    const Outcome some = dpxtest::run("--pass none " + quote(file("some", Bytes{'z', '\n', '6', '2', '\n'})));
    EXPECT_EQ(some.status, 1);
    EXPECT_NE(some.err.find(":1: bad character 'z'"), std::string::npos) << some.err;
    rmdir(dir.c_str());
}

// Runs dpx-decode with `args` on file descriptors of the test's choosing;
// returns its pid.
pid_t spawn(const std::vector<std::string> &args, int in, int out, int err) {
    // Only the child, where fork returned 0, moves the given descriptors onto 0, 1 and 2. dup2
    // gives the new descriptors no close-on-exec flag, so they survive execvp even though the test
    // opens its own ends with O_CLOEXEC.
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(in, 0);
        dup2(out, 1);
        dup2(err, 2);
        std::vector<char *> argv;
        std::string emulator = DPX_TEST_EMULATOR;
        std::string program = DPX_BUILD_DIR "/dpx-decode";
        // When DPX_TEST_EMULATOR is non-empty, it becomes argv[0] and the program path its first
        // argument, so the emulator runs dpx-decode. Otherwise dpx-decode itself is argv[0].
        if (!emulator.empty())
            argv.push_back(emulator.data());
        argv.push_back(program.data());
        // The arguments are copied into the child's own strings because argv needs writable char
        // pointers, and these strings outlive the execvp call that reads them.
        std::vector<std::string> copy(args);
        for (std::string &a : copy)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        execvp(argv[0], argv.data());
        // _exit with 127 ends a child whose exec failed without running the test process's exit
        // handlers.
        _exit(127);
    }
    return pid;
}

int waitFor(pid_t pid) {
    int st = 0;
    waitpid(pid, &st, 0);
    // Returns the exit code of a normal exit and -1 for a child ended any other way, such as by a
    // signal, so a crash never matches an expected status.
    return WIFEXITED(st) ? WEXITSTATUS(st) : -1;
}

TEST(DpxDecodeBadInput, NoInputOnATerminalPrintsUsage) {
    // A pseudo-terminal gives the child a terminal as standard input. With no file arguments and
    // such an input, the tool is expected to print usage and exit with 64.
    const int master = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    ASSERT_GE(master, 0);
    ASSERT_EQ(grantpt(master), 0);
    ASSERT_EQ(unlockpt(master), 0);
    const int terminal = open(ptsname(master), O_RDWR | O_NOCTTY | O_CLOEXEC);
    ASSERT_GE(terminal, 0);
    const std::string errPath = dpxtest::tempFile("err", "");
    const int err = open(errPath.c_str(), O_WRONLY | O_CLOEXEC);
    const pid_t pid = spawn({}, terminal, err, err);
    // The parent drops its copies of the terminal and the error file right after spawning. master
    // stays open until the child has been waited for.
    close(terminal);
    close(err);
    EXPECT_EQ(waitFor(pid), 64);
    close(master);
    std::ifstream in(errPath);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("--line-buffered"), std::string::npos) << text;
    EXPECT_NE(text.find("no input"), std::string::npos) << text;
}

// Reads what the pipe has within `ms` milliseconds.
std::string readFor(int fd, int ms) {
    // Loops until the deadline, each poll waiting only for the time left. A timeout, a poll error,
    // end of file or a read error returns whatever has been gathered so far.
    std::string got;
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
        pollfd p{fd, POLLIN, 0};
        if (left.count() <= 0 || poll(&p, 1, int(left.count())) <= 0)
            return got;
        char buf[4096];
        const ssize_t n = read(fd, buf, sizeof buf);
        if (n <= 0)
            return got;
        got.append(buf, size_t(n));
    }
}

void writeAll(int fd, const Bytes &b) { ASSERT_EQ(write(fd, b.data(), b.size()), ssize_t(b.size())); }

// A frame written into the pipe shows on the output within a second, while
// the input is still open: by default on standard input, and with -l.
TEST(DpxDecodeLive, AFrameShowsBeforeTheInputEnds) {
    const Bytes whole = capture({kBeginCap2, kEnd, kBegin2});
    // The pcap header and each record, as a capturing program writes them.
    const size_t header = 24;
    // The first 24 octets are the pcap file header, sent alone before any record.
    std::vector<Bytes> pieces{Bytes(whole.begin(), whole.begin() + header)};
    for (size_t at = header; at < whole.size();) {
        // Each record is its 16-octet header plus the captured length, read little-endian from the
        // two octets at offsets 8 and 9. Octets 0x5A 0x00 there give 16 + 90 = 106.
        const size_t size = 16 + (whole[at + 8] | whole[at + 9] << 8);
        pieces.emplace_back(whole.begin() + long(at), whole.begin() + long(at + size));
        at += size;
    }
    for (const std::vector<std::string> &args :
         {std::vector<std::string>{"--summary", "-"}, std::vector<std::string>{"-l", "--summary", "--jobs", "2", "-"}}) {
        SCOPED_TRACE(args[0]);
        int in[2], out[2];
        // Close-on-exec, so that dpx-decode holds no end but its own.
        ASSERT_EQ(pipe2(in, O_CLOEXEC), 0);
        ASSERT_EQ(pipe2(out, O_CLOEXEC), 0);
        const int devnull = open("/dev/null", O_WRONLY | O_CLOEXEC);
        const pid_t pid = spawn(args, in[0], out[1], devnull);
        close(in[0]);
        close(out[1]);
        close(devnull);
        writeAll(in[1], pieces[0]);
        // Piece i is record i, so after it is written the first output line must start with "frame
        // i ". Output is read in 100 ms slices until a newline arrives or one second has passed
        // since the write.
        for (size_t i = 1; i < pieces.size(); ++i) {
            const auto start = std::chrono::steady_clock::now();
            writeAll(in[1], pieces[i]);
            std::string line;
            while (line.find('\n') == std::string::npos &&
                   std::chrono::steady_clock::now() - start < std::chrono::seconds(1))
                line += readFor(out[0], 100);
            EXPECT_EQ(line.rfind("frame " + std::to_string(i) + " ", 0), 0u) << "frame " << i << ": " << line;
        }
        // Closing the input lets the tool reach end of file and exit, and readFor then returns at
        // the pipe's end. An empty result means nothing was printed after the three frame lines.
        close(in[1]);
        EXPECT_EQ(readFor(out[0], 5000), "");
        close(out[0]);
        EXPECT_EQ(waitFor(pid), 0);
    }
}

// Frame numbers count from 1 in every file, as each file's own numbering.
TEST(DpxDecodeFiles, FrameNumbersArePerFile) {
    // File a holds Begin, an ARP frame and End as frames 1 to 3; file b holds an ARP frame and a
    // Begin as frames 1 and 2. Only frames with messages are output, so the numbers read 1, 3, 2.
    const std::string a = file("a.pcap", capture({kBeginCap2, {}, kEnd}));
    const std::string b = file("b.pcapng", capture({{}, kBegin2}, cw::FileFormat::Pcapng));
    const Outcome o = dpxtest::run("--format json --pass view " + quote(a) + " " + quote(b));
    ASSERT_EQ(o.status, 0) << o.err;
    std::vector<int> frames;
    for (const auto &j : o.objects())
        frames.push_back(j.at("frame").get<int>());
    EXPECT_EQ(frames, (std::vector<int>{1, 3, 2}));
}

// -w: the frames of the selected messages, re-read, are those messages;
// with --dialogues every frame of a selected dialogue.
TEST(DpxDecodeWrite, TheFramesWrittenHoldExactlyTheSelectedMessages) {
    const std::string sample = DPX_SOURCE_DIR "/samples/callflow-m3ua.pcap";
    // Two dialogues, the first answered by its End from the other side.
    std::vector<std::pair<uint64_t, Bytes>> frames;
    // The End travels from 200 to 100, the reverse of the two Begins, so the capture has traffic
    // in both directions.
    const cw::RoutingLabel there{100, 200, 0, 2, false}, back{200, 100, 0, 2, false};
    frames.emplace_back(captest::kStart, captest::m3uaFrame(kBeginCap2, there, {146, false, 0}, {146, false, 0}, 1, 1));
    frames.emplace_back(captest::kStart + 1000, cw::ethernet(captest::kMacB, captest::kMacA, 0x0806, Bytes(28, 0)));
    frames.emplace_back(captest::kStart + 2000, captest::m3uaFrame(kBegin2, there, {146, false, 0}, {146, false, 0}, 2, 2));
    frames.emplace_back(captest::kStart + 3000,
                        captest::m3uaFrame(kEnd, back, {146, false, 0}, {146, false, 0}, 1, 3, false));
    const std::string mine = file("in.pcap", cw::captureBytes({}, frames));
    // Messages in SCTP fragments and in IP fragments, in several frames each.
    const std::string fragmented = dpxtest::tempFile("fragmented.pcap", "");
    {
        std::FILE *f = std::fopen(fragmented.c_str(), "wb");
        cw::CaptureFile capture(f, {});
        cw::FlowWriter flow(capture, captest::kStart);
        cw::Carrier sctp;
        sctp.fragment = 12;
        flow.message(kBeginCap2, sctp);
        cw::Carrier ip;
        ip.ipFragment = 48;
        ip.reverse = true;
        flow.message(kEnd, ip);
        flow.message(kBegin2, sctp);
        flow.flush();
        std::fclose(f);
    }
    const struct {
        const char *name;
        std::string in;
        std::string options;
        std::string out;
        std::vector<Bytes> want; // empty: what the same selection gives without -w
    } cases[] = {
        {"match, pcap", sample, "--match imsi=262012301289161", "m.pcap", {}},
        {"match, pcapng by -F", sample, "--match imsi=262012301289161 -F pcapng", "m.cap", {}},
        {"every message, jobs", sample, "--jobs 3", "all.pcapng", {}},
        {"message", mine, "--match type=end", "e.pcap", {kEnd}},
        {"dialogue", mine, "--dialogues --match type=end", "d.pcapng", {kBeginCap2, kEnd}},
        {"nothing", mine, "--match type=abort", "n.pcap", {}},
        {"fragments", fragmented, "", "f.pcapng", {kBeginCap2, kEnd, kBegin2}},
    };
    // Each case writes with -w, then decodes the written file again with the view pass and
    // compares the hex of its messages, in order, with the expected list.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const std::string out = dpxtest::tempFile(c.out, "");
        const Outcome w = dpxtest::run(c.options + " -w " + quote(out) + " " + quote(c.in));
        ASSERT_EQ(w.status, 0) << w.err;
        const Outcome again = dpxtest::run("--format json --pass view " + quote(out));
        Lines want;
        for (const Bytes &m : c.want)
            want.push_back(toHexUpper(m));
        // With no listed messages, the expected list comes from the same selection run on the
        // input without -w. The options are cut before " -F", so "--match imsi=262012301289161 -F
        // pcapng" becomes "--match imsi=262012301289161"; options without -F are kept whole
        // because find gives npos.
        if (c.want.empty()) {
            const std::string select = c.options.substr(0, c.options.find(" -F"));
            want = hexOf(dpxtest::run("--format json --pass view " + select + " " + quote(c.in)));
        }
        // A written file from which no message is decoded must make the re-reading run exit with
        // 4; any other file must give 0.
        EXPECT_EQ(again.status, want.empty() ? 4 : 0) << again.err;
        EXPECT_EQ(hexOf(again), want);
    }
    // A -w path whose directory does not exist is refused with the command-line status 64.
    const Outcome bad = dpxtest::run("-w /nonexistent/dir/x.pcap " + quote(mine));
    EXPECT_EQ(bad.status, 64);
}

} // namespace
