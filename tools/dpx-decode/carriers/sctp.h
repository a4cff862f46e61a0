// SCTP: the DATA chunks of a packet, duplicate TSNs, and user messages
// sent in fragments put back together.
#pragma once

#include <cstdint>
#include <cstring>
#include <map>
#include <unordered_map>
#include <vector>

#include "bytes.h"

namespace dpxdecode::capture {

struct SctpHeader {
    Skip skip = Skip::None;
    uint16_t sourcePort = 0;
    uint16_t destinationPort = 0;
    uint32_t verificationTag = 0;
    Bytes chunks; // everything after the common header
};

inline SctpHeader parseSctpHeader(Bytes p) {
    SctpHeader h;
    if (!p.has(0, 12)) {
        h.skip = Skip::SctpTruncated;
        return h;
    }
    h.sourcePort = p.be16(0);
    h.destinationPort = p.be16(2);
    h.verificationTag = p.be32(4);
    h.chunks = p.from(12);
    return h;
}

struct SctpChunk {
    uint8_t type = 0;
    uint8_t flags = 0;
    Bytes value; // after type, flags and length; without padding
};

// Walks the chunks of a packet.  next() returns false at the end, or with
// skip() set when a chunk runs past the packet (the rest is not read).
class SctpChunkWalker {
public:
    explicit SctpChunkWalker(Bytes chunks) : rest_(chunks) {}
    bool next(SctpChunk &chunk);
    Skip skip() const { return skip_; }

private:
    Bytes rest_;
    Skip skip_ = Skip::None;
};

inline bool SctpChunkWalker::next(SctpChunk &chunk) {
    if (skip_ != Skip::None || rest_.size == 0)
        return false;
    if (!rest_.has(0, 4)) {
        skip_ = Skip::SctpChunkTruncated;
        return false;
    }
    const size_t length = rest_.be16(2);
    if (length < 4 || !rest_.has(0, length)) {
        skip_ = Skip::SctpChunkTruncated;
        return false;
    }
    chunk.type = rest_.u8(0);
    chunk.flags = rest_.u8(1);
    chunk.value = rest_.sub(4, length - 4);
    // Chunks are padded to four octets; the last one may lack its padding.
    const size_t padded = (length + 3) & ~size_t(3);
    rest_ = padded >= rest_.size ? Bytes{rest_.data + rest_.size, 0} : rest_.from(padded);
    return true;
}

inline constexpr uint8_t kChunkData = 0;

struct SctpData {
    Skip skip = Skip::None;
    bool unordered = false;
    bool first = false; // B: first fragment
    bool last = false;  // E: last fragment
    uint32_t tsn = 0;
    uint16_t stream = 0;
    uint16_t streamSequence = 0;
    uint32_t protocolId = 0;
    Bytes data;
};

// The fields of a DATA chunk's value (as SctpChunkWalker returns it).
// The parsers of a packet's parts are inline: each runs for every packet.
inline SctpData parseSctpData(uint8_t flags, Bytes v) {
    SctpData d;
    // TSN, stream identifier, stream sequence number, payload protocol.
    if (!v.has(0, 12)) {
        d.skip = Skip::SctpChunkTruncated;
        return d;
    }
    d.unordered = flags & 0x04;
    d.first = flags & 0x02;
    d.last = flags & 0x01;
    d.tsn = v.be32(0);
    d.stream = v.be16(4);
    d.streamSequence = v.be16(6);
    d.protocolId = v.be32(8);
    d.data = v.from(12);
    return d;
}

// One direction of one association: addresses, ports and verification tag.
struct SctpFlowKey {
    uint8_t addressLength = 0;
    uint8_t source[16] = {};
    uint8_t destination[16] = {};
    uint16_t sourcePort = 0;
    uint16_t destinationPort = 0;
    uint32_t verificationTag = 0;
    // The arrays compared whole, not octet by octet.
    bool operator==(const SctpFlowKey &o) const {
        return addressLength == o.addressLength && sourcePort == o.sourcePort &&
               destinationPort == o.destinationPort && verificationTag == o.verificationTag &&
               std::memcmp(source, o.source, sizeof source) == 0 &&
               std::memcmp(destination, o.destination, sizeof destination) == 0;
    }
};

struct SctpFlowKeyHash {
    size_t operator()(const SctpFlowKey &k) const;
};

struct SctpLimits {
    size_t flows = 4096;             // directions tracked at once
    size_t messageBytes = 1u << 20;  // largest reassembled user message
    size_t pendingBytes = 16u << 20; // fragments held, all flows together
    uint32_t tsnWindow = 4096;       // TSNs remembered per flow for duplicates
};

// A fingerprint of a DATA chunk (everything but the TSN; of a long
// chunk's contents, the length and the first and last 64 octets): a chunk
// sent again carries the same; never 0.
uint32_t chunkFingerprint(const SctpData &chunk);

// Remembers the TSNs seen per flow and holds fragments until their user
// message is whole.  Memory is bounded by SctpLimits: when a limit is
// reached, held fragments (or whole flows) are dropped and counted.
class SctpReassembler {
public:
    explicit SctpReassembler(SctpLimits limits = {}) : limits_(limits) {}
    // Moving keeps the flows where they are; a copy would point into the
    // original's.
    SctpReassembler(SctpReassembler &&) = default;
    SctpReassembler &operator=(SctpReassembler &&) = default;
    SctpReassembler(const SctpReassembler &) = delete;
    SctpReassembler &operator=(const SctpReassembler &) = delete;

    enum class Verdict : uint8_t {
        Message,   // `message` holds a whole user message
        Pending,   // a fragment was kept; its message is not whole yet
        Duplicate, // this chunk was seen before on this flow (same TSN, same contents)
        Dropped,   // a fragment that broke a limit, or its message did
        Reused,    // as Message, but the TSN was seen before with other contents
        ReusedPending, // as Pending, the TSN seen before with other contents
    };

    // Takes one DATA chunk of frame `frame` (any number that tells frames
    // apart).  `message` stays valid until the next call.
    Verdict add(const SctpFlowKey &flow, const SctpData &chunk, Bytes &message, uint64_t frame = 0);
    // The frames other than its own that the last message put together
    // from fragments came from, in order; empty for a message in one chunk.
    const std::vector<uint64_t> &parts() const { return parts_; }

    // Fragments and bytes held now.
    size_t pendingFragments() const;
    size_t pendingBytes() const { return pendingBytes_; }

private:
    struct Fragment {
        bool first = false;
        bool last = false;
        uint64_t frame = 0;
        std::vector<uint8_t> bytes;
    };
    // Whether a TSN was seen on a flow, and with what contents.
    enum class Seen : uint8_t { New, Same, Other };
    struct Flow {
        bool started = false;
        uint32_t highest = 0;           // highest TSN seen
        // Per TSN of the window below and at `highest`: the fingerprint of
        // the chunk seen with it, 0 when none was.  Some monitors and test
        // tools send every chunk with one TSN: only the same contents make
        // a duplicate.
        std::vector<uint32_t> seen;
        std::map<uint32_t, Fragment> fragments; // by TSN
        uint64_t lastUse = 0;
    };

    Seen seenBefore(Flow &flow, uint32_t tsn, uint32_t fingerprint);
    void dropFragments(Flow &flow);
    Flow &flowFor(const SctpFlowKey &key);
    [[gnu::noinline]] Flow &tableFlow(const SctpFlowKey &key); // not among the last found

    SctpLimits limits_;
    std::unordered_map<SctpFlowKey, Flow, SctpFlowKeyHash> flows_;
    // The flows flowFor found last: the two directions of an association
    // take turns.  Flows stay where they are when the table grows.
    struct Recent {
        SctpFlowKey key;
        Flow *flow = nullptr;
    };
    Recent recent_[2];
    uint8_t older_ = 0; // the entry of recent_ the next flow found replaces
    size_t pendingBytes_ = 0;
    uint64_t clock_ = 0;
    std::vector<uint8_t> assembled_;
    std::vector<uint64_t> parts_;
};

} // namespace dpxdecode::capture
