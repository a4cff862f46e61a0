/*
 * Holds each captured frame from the moment its first message is read until every message it
 * carries has a verdict, then writes the frames with a selected message to a pcap or pcapng file.
 * `add` queues frames in `held_` in message-index order and attaches any earlier fragment frames
 * kept by `keepFragmentFrame`. `decide` and `close` release frames from the front of that queue
 * through `writeReady`. `writeFrame` emits the file header lazily on the first frame and skips any
 * frame already written, so a frame shared as fragment and carrier goes out once. `open` must
 * succeed before anything is kept or written.
 */
#include "frame_writer.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <iterator>

#include "input/capture_file.h"

namespace dpxdecode {
namespace {

constexpr uint32_t kPcapNanoMagic = 0xA1B23C4D;
constexpr uint32_t kSnapLength = 262144;

void le16(std::vector<uint8_t> &b, uint16_t v) {
    b.push_back(uint8_t(v));
    b.push_back(uint8_t(v >> 8));
}
void le32(std::vector<uint8_t> &b, uint32_t v) {
    le16(b, uint16_t(v));
    le16(b, uint16_t(v >> 16));
}

} // namespace

FrameWriter::Format FrameWriter::formatFor(const std::string &path) {
    const std::string ext = ".pcap";
    // The match is case-sensitive on the exact suffix: "a.pcap" gives pcap, while "a.pcapng" and
    // "a.PCAP" give pcapng.
    const bool pcap = path.size() >= ext.size() && path.compare(path.size() - ext.size(), ext.size(), ext) == 0;
    return pcap ? Format::Pcap : Format::Pcapng;
}

FrameWriter::~FrameWriter() {
    if (out_ != nullptr)
        std::fclose(out_);
}

bool FrameWriter::open(const std::string &path, Format format, std::string &error) {
    out_ = std::fopen(path.c_str(), "wb");
    if (out_ == nullptr) {
        error = std::strerror(errno);
        return false;
    }
    // Full buffering with a 64 KiB buffer; `flush` pushes it out for live input.
    std::setvbuf(out_, nullptr, _IOFBF, 1 << 16);
    format_ = format;
    return true;
}

void FrameWriter::add(const InputMessage &msg, uint64_t index) {
    if (out_ == nullptr || msg.capture == nullptr || msg.capture->captured == nullptr)
        return;
    const CaptureOrigin &o = *msg.capture;
    if (!held_.empty()) {
        Held &last = held_.back();
        // Messages of the same frame arrive with consecutive indexes, so a frame already at the
        // back with index firstIndex + messages is extended instead of copied again. For example,
        // firstIndex 7 with messages 2 takes index 9.
        if (last.file == msg.file && last.frame == o.frame && last.firstIndex + last.messages == index) {
            ++last.messages;
            ++last.undecided;
            return;
        }
    }
    Held &h = held_.emplace_back();
    copyFrame(h, *o.captured, msg.file, o.walked);
    h.firstIndex = index;
    h.messages = h.undecided = 1;
    // The frames before with fragments of this message go with it.
    for (uint32_t i = 0; i < o.carrier.partFrameCount; ++i) {
        const auto part = fragments_.find(o.carrier.partFrames[i]);
        if (part != fragments_.end()) {
            // The fragment frame moves out of `fragments_` into this frame, so it is written, just
            // before it, only if this message's frame is selected.
            h.parts.push_back(std::move(part->second));
            fragments_.erase(part);
        }
    }
}

void FrameWriter::copyFrame(Held &h, const Frame &f, uint32_t file, uint64_t walked) {
    if (!anyFrame_) {
        anyFrame_ = true;
        firstLinkType_ = f.linkType;
    }
    h.walked = walked;
    h.file = file;
    h.frame = f.number;
    h.seconds = f.seconds;
    h.nanoseconds = f.nanoseconds;
    h.linkType = f.linkType;
    h.interface = f.interface;
    h.wireSize = f.originalSize;
    // A buffer released by `writeReady` is reused so its capacity saves an allocation; `assign`
    // then overwrites its old contents.
    if (!spare_.empty()) {
        h.data.swap(spare_.back());
        spare_.pop_back();
    }
    h.data.assign(f.data, f.data + f.size);
}

void FrameWriter::keepFragmentFrame(const Frame &frame, uint32_t file, uint64_t walked) {
    if (out_ == nullptr)
        return;
    // Fragments whose message never came are forgotten, oldest first.
    constexpr size_t kKept = 4096;
    // `fragments_` is ordered by walked number, so `begin()` is the oldest kept frame.
    if (fragments_.size() >= kKept)
        fragments_.erase(fragments_.begin());
    copyFrame(fragments_[walked], frame, file, walked);
}

void FrameWriter::decide(uint64_t index, bool selected) {
    // The frame whose messages include `index`: held in index order.
    auto it = std::upper_bound(held_.begin(), held_.end(), index,
                               [](uint64_t i, const Held &h) { return i < h.firstIndex; });
    // With held frames at firstIndex 0 (2 messages), 2 (1) and 5 (1), index 3 finds firstIndex 5;
    // its predecessor covers only 2, so index 3 has no frame and only counts if selected.
    if (it == held_.begin() || index >= std::prev(it)->firstIndex + std::prev(it)->messages) {
        withoutFrame_ += selected;
        return;
    }
    Held &h = *std::prev(it);
    if (h.undecided != 0)
        --h.undecided;
    h.selected |= selected;
    writeReady();
}

void FrameWriter::writeReady() {
    // Only the front is released, so a decided frame waits behind an older undecided one and
    // output stays in read order.
    while (!held_.empty() && held_.front().undecided == 0) {
        Held &h = held_.front();
        if (h.selected) {
            for (const Held &part : h.parts)
                writeFrame(part);
            writeFrame(h);
        }
        h.parts.clear();
        spare_.push_back(std::move(h.data));
        // At most 64 spare buffers are kept.
        if (spare_.size() > 64)
            spare_.pop_back();
        held_.pop_front();
    }
}

uint32_t FrameWriter::interfaceFor(const Held &h) {
    // Each (file, interface, link type) gets its own pcapng interface, numbered 0, 1, ... in order
    // of first use, and its description block is written before the first packet that names it.
    const auto key = std::make_pair(h.file, uint64_t(h.interface) << 32 | h.linkType);
    const auto found = interfaces_.find(key);
    if (found != interfaces_.end())
        return found->second;
    // Interface description: link type, snap length, time stamps in
    // nanoseconds (if_tsresol 9).
    block_.clear();
    le32(block_, 1);
    le32(block_, 32);
    le16(block_, uint16_t(h.linkType));
    le16(block_, 0);
    le32(block_, 0);
    le16(block_, 9);
    le16(block_, 1);
    le32(block_, 9);
    le32(block_, 0);
    le32(block_, 32);
    put(block_.data(), block_.size());
    const auto number = uint32_t(interfaces_.size());
    interfaces_.emplace(key, number);
    return number;
}

void FrameWriter::writeHeader(uint32_t linkType) {
    block_.clear();
    if (!headerWritten_) {
        headerWritten_ = true;
        if (format_ == Format::Pcap) {
            // The first frame written fixes the pcap file's single link type; later frames of
            // another type are counted and dropped in `writeFrame`.
            pcapLinkType_ = linkType;
            le32(block_, kPcapNanoMagic);
            le16(block_, 2);
            le16(block_, 4);
            le32(block_, 0);
            le32(block_, 0);
            le32(block_, kSnapLength);
            le32(block_, pcapLinkType_);
        } else {
            le32(block_, 0x0A0D0D0A);
            le32(block_, 28);
            le32(block_, 0x1A2B3C4D);
            le16(block_, 1);
            le16(block_, 0);
            le32(block_, 0xFFFFFFFF); // section length not given
            le32(block_, 0xFFFFFFFF);
            le32(block_, 28);
        }
        put(block_.data(), block_.size());
        block_.clear();
    }
}

void FrameWriter::writeFrame(const Held &h) {
    // `written_` remembers only the latest 4096 walked numbers, trimmed oldest first through
    // `writtenOrder_`.
    if (!written_.insert(h.walked).second)
        return;
    writtenOrder_.push_back(h.walked);
    if (writtenOrder_.size() > 4096) {
        written_.erase(writtenOrder_.front());
        writtenOrder_.pop_front();
    }
    writeHeader(h.linkType);
    const auto size = uint32_t(h.data.size());
    // The original length is never less than the captured length.
    const uint32_t wire = std::max(h.wireSize, size);
    if (format_ == Format::Pcap) {
        if (h.linkType != pcapLinkType_) {
            ++otherLinkType_;
            return;
        }
        le32(block_, uint32_t(h.seconds));
        le32(block_, h.nanoseconds);
        le32(block_, size);
        le32(block_, wire);
        put(block_.data(), block_.size());
        put(h.data.data(), size);
    } else {
        const uint32_t interface = interfaceFor(h);
        block_.clear();
        const uint64_t time = uint64_t(h.seconds) * 1000000000u + h.nanoseconds;
        // The data is padded to a multiple of four bytes: 61 bytes gives 64, and the block length
        // is 32 + 64 = 96, the 28-byte header plus the trailing length word.
        const uint32_t padded = (size + 3) & ~3u;
        le32(block_, 6);
        le32(block_, 32 + padded);
        le32(block_, interface);
        le32(block_, uint32_t(time >> 32));
        le32(block_, uint32_t(time));
        le32(block_, size);
        le32(block_, wire);
        put(block_.data(), block_.size());
        put(h.data.data(), size);
        block_.assign(padded - size, 0);
        le32(block_, 32 + padded);
        put(block_.data(), block_.size());
    }
    ++framesWritten_;
}

void FrameWriter::put(const void *p, size_t n) {
    if (n != 0 && std::fwrite(p, 1, n, out_) != n)
        failed_ = true;
}

void FrameWriter::flush() {
    if (out_ != nullptr && std::fflush(out_) != 0)
        failed_ = true;
}

bool FrameWriter::close(std::string &error) {
    if (out_ == nullptr)
        return true;
    // Messages never decided (a dialogue past its message limit): their
    // frames go out when another message of theirs was selected.
    for (Held &h : held_)
        h.undecided = 0;
    writeReady();
    // This only writes when no frame was written, using the first held frame's link type, or 1
    // when none was held.
    writeHeader(firstLinkType_); // a file with no frame still has its header
    const bool closed = std::fclose(out_) == 0;
    out_ = nullptr;
    if (failed_ || !closed) {
        error = std::strerror(errno);
        return false;
    }
    return true;
}

} // namespace dpxdecode
