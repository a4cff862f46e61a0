#include "sctp.h"

#include <cstring>

namespace dpxdecode::capture {

size_t SctpFlowKeyHash::operator()(const SctpFlowKey &k) const {
    // Eight octets at a time over both whole address arrays (equal keys
    // have equal arrays), then the ports, the tag and the address length.
    uint64_t words[4];
    static_assert(sizeof k.source + sizeof k.destination == sizeof words);
    std::memcpy(words, k.source, sizeof k.source);
    std::memcpy(words + 2, k.destination, sizeof k.destination);
    uint64_t h = uint64_t(k.sourcePort) << 48 ^ uint64_t(k.destinationPort) << 32 ^ k.verificationTag ^
                 uint64_t(k.addressLength) << 40;
    for (const uint64_t w : words)
        h = (h ^ w) * 0x9E3779B97F4A7C15ull;
    return size_t(h ^ (h >> 31));
}

uint32_t chunkFingerprint(const SctpData &c) {
    uint64_t h = (uint64_t(c.stream) << 48 | uint64_t(c.streamSequence) << 32 | c.protocolId) ^
                 (uint64_t(c.first) << 1 | uint64_t(c.last) | uint64_t(c.unordered) << 2) << 60 ^ c.data.size;
    // The first and the last 64 octets (all of a shorter chunk): with the
    // length they tell a chunk sent again from another one under a reused
    // TSN (other transaction ids, other components) without hashing every
    // octet of every chunk.
    const auto mix = [&h](const uint8_t *p, size_t n) {
        for (; n >= 8; n -= 8, p += 8) {
            uint64_t w;
            std::memcpy(&w, p, 8);
            h = (h ^ w) * 0x9E3779B97F4A7C15ull;
            h ^= h >> 29;
        }
        uint64_t tail = 0;
        std::memcpy(&tail, p, n);
        h = (h ^ tail) * 0x9E3779B97F4A7C15ull;
    };
    constexpr size_t kEnd = 64;
    const size_t n = c.data.size;
    if (n <= 2 * kEnd) {
        mix(c.data.data, n);
    } else {
        mix(c.data.data, kEnd);
        mix(c.data.data + n - kEnd, kEnd);
    }
    const auto f = uint32_t(h >> 32 ^ h);
    return f != 0 ? f : 1;
}

SctpReassembler::Seen SctpReassembler::seenBefore(Flow &f, uint32_t tsn, uint32_t fingerprint) {
    const uint32_t window = limits_.tsnWindow;
    if (f.seen.empty())
        f.seen.assign(window, 0);
    const auto slot = [&](uint32_t t) -> uint32_t & { return f.seen[t % window]; };
    if (!f.started) {
        f.started = true;
        f.highest = tsn;
        slot(tsn) = fingerprint;
        return Seen::New;
    }
    const auto ahead = int32_t(tsn - f.highest); // serial-number arithmetic
    if (ahead > 0) {
        if (uint32_t(ahead) >= window) {
            std::fill(f.seen.begin(), f.seen.end(), 0);
        } else {
            for (uint32_t t = f.highest + 1; t != tsn; ++t)
                slot(t) = 0;
        }
        f.highest = tsn;
        slot(tsn) = fingerprint;
        return Seen::New;
    }
    // Too far behind to remember: taken for a retransmission.
    if (uint32_t(-int64_t(ahead)) >= window)
        return Seen::Same;
    uint32_t &seen = slot(tsn);
    if (seen == fingerprint)
        return Seen::Same;
    const Seen verdict = seen == 0 ? Seen::New : Seen::Other;
    seen = fingerprint;
    return verdict;
}

void SctpReassembler::dropFragments(Flow &f) {
    for (const auto &[tsn, frag] : f.fragments)
        pendingBytes_ -= frag.bytes.size();
    f.fragments.clear();
}

SctpReassembler::Flow &SctpReassembler::flowFor(const SctpFlowKey &key) {
    // Chunks come in runs on one association: the flows found last are
    // tried first.
    for (Recent &r : recent_)
        if (r.flow != nullptr && r.key == key) {
            r.flow->lastUse = ++clock_;
            return *r.flow;
        }
    return tableFlow(key);
}

SctpReassembler::Flow &SctpReassembler::tableFlow(const SctpFlowKey &key) {
    auto it = flows_.find(key);
    if (it == flows_.end()) {
        if (flows_.size() >= limits_.flows) {
            auto oldest = flows_.begin();
            for (auto i = flows_.begin(); i != flows_.end(); ++i)
                if (i->second.lastUse < oldest->second.lastUse)
                    oldest = i;
            dropFragments(oldest->second);
            for (Recent &r : recent_)
                if (r.flow == &oldest->second)
                    r.flow = nullptr;
            flows_.erase(oldest);
        }
        it = flows_.emplace(key, Flow{}).first;
    }
    it->second.lastUse = ++clock_;
    Recent &r = recent_[older_];
    older_ ^= 1;
    r.key = key;
    r.flow = &it->second;
    return it->second;
}

size_t SctpReassembler::pendingFragments() const {
    size_t n = 0;
    for (const auto &[key, flow] : flows_)
        n += flow.fragments.size();
    return n;
}

SctpReassembler::Verdict SctpReassembler::add(const SctpFlowKey &key, const SctpData &chunk, Bytes &message,
                                              uint64_t frame) {
    parts_.clear();
    Flow &f = flowFor(key);
    const Seen seen = seenBefore(f, chunk.tsn, chunkFingerprint(chunk));
    if (seen == Seen::Same)
        return Verdict::Duplicate;
    const bool reused = seen == Seen::Other;
    if (chunk.first && chunk.last) {
        message = chunk.data;
        return reused ? Verdict::Reused : Verdict::Message;
    }
    if (chunk.data.size > limits_.messageBytes)
        return Verdict::Dropped;
    if (pendingBytes_ + chunk.data.size > limits_.pendingBytes) {
        for (auto &[k, other] : flows_)
            dropFragments(other);
        return Verdict::Dropped;
    }
    Fragment &frag = f.fragments[chunk.tsn];
    pendingBytes_ -= frag.bytes.size(); // a reused TSN replaces the fragment held under it
    frag.first = chunk.first;
    frag.last = chunk.last;
    frag.frame = frame;
    frag.bytes.assign(chunk.data.data, chunk.data.data + chunk.data.size);
    pendingBytes_ += frag.bytes.size();

    // The fragments of one user message carry consecutive TSNs.
    uint32_t begin = chunk.tsn;
    size_t total = frag.bytes.size();
    for (auto it = f.fragments.find(begin); !it->second.first;) {
        it = f.fragments.find(begin - 1);
        if (it == f.fragments.end() || it->second.last)
            return reused ? Verdict::ReusedPending : Verdict::Pending;
        --begin;
        total += it->second.bytes.size();
    }
    uint32_t end = chunk.tsn;
    for (auto it = f.fragments.find(end); !it->second.last;) {
        it = f.fragments.find(end + 1);
        if (it == f.fragments.end() || it->second.first)
            return reused ? Verdict::ReusedPending : Verdict::Pending;
        ++end;
        total += it->second.bytes.size();
    }
    if (total > limits_.messageBytes) {
        for (uint32_t t = begin;; ++t) {
            auto it = f.fragments.find(t);
            pendingBytes_ -= it->second.bytes.size();
            f.fragments.erase(it);
            if (t == end)
                break;
        }
        return Verdict::Dropped;
    }
    assembled_.clear();
    for (uint32_t t = begin;; ++t) {
        auto it = f.fragments.find(t);
        assembled_.insert(assembled_.end(), it->second.bytes.begin(), it->second.bytes.end());
        if (it->second.frame != frame && (parts_.empty() || parts_.back() != it->second.frame))
            parts_.push_back(it->second.frame);
        pendingBytes_ -= it->second.bytes.size();
        f.fragments.erase(it);
        if (t == end)
            break;
    }
    message = Bytes{assembled_.data(), assembled_.size()};
    return reused ? Verdict::Reused : Verdict::Message;
}

} // namespace dpxdecode::capture
