// -w FILE: the frames of the selected messages written to a pcap or pcapng
// file, as they were captured, so that the calls found can be opened in
// any capture tool.
//
// A frame is copied when its first message is read and held until every
// message it carries has been decided (selected or not); frames are then
// written in the order they were read, each once, when any of its messages
// was selected.  Without --dialogues a message is decided as it is written
// out (in input order, so only the batches in flight are held); with
// --dialogues, when its dialogue is written out, which selects every
// message of a selected dialogue (frames wait for the dialogues open
// before them, at most the dialogue time-out of capture time).
#pragma once

#include <cstdint>
#include <cstdio>
#include <deque>
#include <map>
#include <unordered_set>
#include <string>
#include <utility>
#include <vector>

#include "input/input.h"

namespace dpxdecode {

class FrameWriter {
public:
    enum class Format : uint8_t { Pcap, Pcapng };

    // The format a file name asks for: ".pcap" pcap, anything else pcapng
    // (as tshark -w).
    static Format formatFor(const std::string &path);

    FrameWriter() = default;
    ~FrameWriter();
    FrameWriter(const FrameWriter &) = delete;
    FrameWriter &operator=(const FrameWriter &) = delete;

    // Creates the file; false with `error` set when it cannot be.
    bool open(const std::string &path, Format format, std::string &error);

    // Message `index` as read: its frame is held (once per frame).  Messages
    // not read from a capture have no frame and are not written.
    void add(const InputMessage &msg, uint64_t index);
    // A frame that holds a fragment of a message still to come: kept (a
    // bounded number of them) until that message names it.
    void keepFragmentFrame(const Frame &frame, uint32_t file, uint64_t walked);
    // The fate of message `index` (any order).
    void decide(uint64_t index, bool selected);
    // The fate of the next message in input order (without --dialogues).
    void decideNext(bool selected) { decide(nextInOrder_++, selected); }

    // Writes what is decided and puts it in the file (live input).
    void flush();
    // Writes every frame with a selected message, decided or not, and
    // closes the file; false when writing failed (`error` says why).
    bool close(std::string &error);

    uint64_t framesWritten() const { return framesWritten_; }
    // Frames not written to a pcap file because their link type differs
    // from the file's (a pcapng file takes them all).
    uint64_t framesOfOtherLinkTypes() const { return otherLinkType_; }
    // Selected messages that came from hex input: they have no frame.
    uint64_t messagesWithoutFrame() const { return withoutFrame_; }

private:
    struct Held {
        uint64_t walked = 0;
        uint32_t file = 0;
        uint64_t frame = 0;
        uint64_t firstIndex = 0; // its messages' indexes: firstIndex ...
        uint32_t messages = 0;   // ... firstIndex + messages - 1
        uint32_t undecided = 0;
        bool selected = false;
        int64_t seconds = 0;
        uint32_t nanoseconds = 0;
        uint32_t linkType = 0;
        uint32_t interface = 0;
        uint32_t wireSize = 0;
        std::vector<uint8_t> data;
        std::vector<Held> parts; // earlier frames the message was put together from
    };
    void copyFrame(Held &h, const Frame &f, uint32_t file, uint64_t walked);
    void writeReady();
    void writeHeader(uint32_t linkType);
    void writeFrame(const Held &h);
    void put(const void *p, size_t n);
    uint32_t interfaceFor(const Held &h);

    std::FILE *out_ = nullptr;
    Format format_ = Format::Pcapng;
    bool headerWritten_ = false;
    uint32_t pcapLinkType_ = 0;
    bool anyFrame_ = false;
    uint32_t firstLinkType_ = 1; // of the first frame held (Ethernet before any)
    std::map<std::pair<uint32_t, uint64_t>, uint32_t> interfaces_; // (file, interface) -> pcapng interface
    std::deque<Held> held_;
    std::map<uint64_t, Held> fragments_; // frames with fragments, by walked number
    // Frames written lately, by walked number: a frame with a message of
    // its own and a fragment of a later one is written once.
    std::unordered_set<uint64_t> written_;
    std::deque<uint64_t> writtenOrder_;
    std::vector<std::vector<uint8_t>> spare_; // frame buffers kept for reuse
    std::vector<uint8_t> block_;
    uint64_t nextInOrder_ = 0;
    uint64_t framesWritten_ = 0;
    uint64_t otherLinkType_ = 0;
    uint64_t withoutFrame_ = 0;
    bool failed_ = false;
};

} // namespace dpxdecode
