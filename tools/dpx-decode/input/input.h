// Where dpx-decode's messages come from: --hex arguments, files of hex
// lines, pcap and pcapng captures, standard input.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "carriers/walker.h"

namespace dpxdecode {

struct Frame;

// Where a message of a capture was found.
struct CaptureOrigin {
    uint64_t frame = 0;       // 1-based frame number in its file
    int64_t seconds = 0;      // time stamp, seconds since the epoch
    uint32_t nanoseconds = 0; // and the fraction
    uint64_t walked = 0;      // frames walked before and with this one, all files: tells frames apart
    capture::TcapMessage carrier; // point codes and SSNs (its tcap is the message; its partFrames
                                  // name earlier frames by `walked`)
    // The whole frame as read, during the call that hands the message over
    // only (null once the message has been copied elsewhere).
    const Frame *captured = nullptr;
};

// A message as it is handed on: views of its source name and its bytes,
// valid during the call that hands it over (whoever keeps it copies them).
struct InputMessage {
    std::string_view source; // file name, "<stdin>" or "--hex #N"
    size_t line = 0;         // 1-based line in the source (0 for captures)
    std::span<const uint8_t> bytes;
    const CaptureOrigin *capture = nullptr; // set for messages of a capture
    // Which input the message came from: 1 for the first file (or standard
    // input), 2 for the next, ...; 0 for --hex arguments.  Frame numbers
    // start again at 1 in every capture file, so file and frame together
    // name a frame.
    uint32_t file = 0;
};

struct InputOptions {
    capture::WalkOptions walk;
    bool progress = false; // a progress line on standard error for long captures
    // Live input: before a read would wait for more input, and at least
    // once a second while input keeps coming, `idle` is called (it writes
    // out what has been decoded).  `liveStdin` for standard input,
    // `liveFiles` for every file too (a named pipe, a file still growing).
    bool liveStdin = false;
    bool liveFiles = false;
    std::function<void()> idle;
    // Called with each frame that left an IP or SCTP fragment waiting for the
    // rest of its message, and its `walked` number (for -w, which writes
    // every frame of a message).
    std::function<void(const Frame &, uint32_t file, uint64_t walked)> keepFragmentFrame;
};


// What reading found besides the messages.
struct InputReport {
    bool badInput = false;        // a line was not hex, or a file could not be read
    bool damagedCapture = false;  // a capture ended in a damaged or cut frame
    bool captureWithoutCamel = false; // a capture held no message taken (said on `errors`)
    uint64_t frames = 0;          // frames read from captures
    std::array<uint64_t, capture::kSkipCount> skips{}; // by reason, all captures
    std::array<uint64_t, capture::kNoteCount> notes{};  // by kind, all captures
};

// Reads the --hex arguments (one message each), then the files in order;
// "-" is standard input, and with neither --hex arguments nor files only
// standard input is read.  A file (or standard input) that starts with a
// pcap or pcapng magic number is read as a capture, frame by frame; any
// other as hex lines.  Files compressed with gzip, zstd or lz4 are
// decompressed first.  A capture that holds no message taken is said so
// on `errors`, with the counts that tell why.  Every message goes to
// onMessage as soon as it is read (what it views lives during that call
// only).  Lines that are not hex, files that cannot be read and damaged
// captures are reported on `errors` ("source:line: what", "source: frame
// N: what"); the rest is still read.
InputReport readMessages(const std::vector<std::string> &hexArgs, const std::vector<std::string> &files,
                         const InputOptions &options, const std::function<void(const InputMessage &)> &onMessage,
                         std::ostream &errors);

} // namespace dpxdecode
