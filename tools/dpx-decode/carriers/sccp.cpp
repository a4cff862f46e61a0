#include "sccp.h"

namespace dpxdecode::capture {
namespace {

constexpr uint8_t kParamEnd = 0x00;
constexpr uint8_t kParamSegmentation = 0x10;

// The global title after the point code and SSN: its indicator says which
// of translation type, numbering plan with encoding scheme and nature of
// address come before the digits, and how their count is known.
void readGlobalTitle(Bytes a, size_t at, uint8_t indicator, bool ansi, GlobalTitle &gt) {
    const unsigned gti = (indicator >> 2) & 0x0F;
    if (gti == 0)
        return; // no global title
    size_t header = 0;
    int odd = -1; // -1: not said, every half-octet is a digit
    if (ansi) {
        header = gti == 1 ? 2 : gti == 2 ? 1 : 0;
        if (gti == 1 && a.has(at + 1, 1))
            odd = (a.u8(at + 1) & 0x0F) == 1;
    } else if (gti == 1) {
        header = 1;
        if (a.has(at, 1))
            odd = (a.u8(at) & 0x80) != 0;
    } else if (gti == 2) {
        header = 1;
    } else if (gti == 3 || gti == 4) {
        header = gti == 3 ? 2 : 3;
        if (a.has(at + 1, 1))
            odd = (a.u8(at + 1) & 0x0F) == 1;
    }
    if (header == 0 || !a.has(at, header))
        return;
    const Bytes digits = a.from(at + header);
    gt.read(digits, digits.size * 2 - (odd == 1 && digits.size > 0 ? 1 : 0));
}

[[gnu::always_inline]] inline bool parseAddress(Bytes a, bool ansi, SccpAddress &out) {
    out.raw = a;
    if (!a.has(0, 1))
        return false;
    const uint8_t indicator = a.u8(0);
    size_t at = 1;
    if (ansi) {
        out.hasSsn = indicator & 0x01;
        out.hasPointCode = indicator & 0x02;
        if (out.hasSsn) {
            if (!a.has(at, 1))
                return false;
            out.ssn = a.u8(at++);
        }
        if (out.hasPointCode) {
            if (!a.has(at, 3))
                return false;
            out.pointCode = a.le24(at);
            at += 3;
        }
        readGlobalTitle(a, at, indicator, true, out.gt);
        return true;
    }
    out.hasPointCode = indicator & 0x01;
    out.hasSsn = indicator & 0x02;
    if (out.hasPointCode) {
        if (!a.has(at, 2))
            return false;
        out.pointCode = a.le16(at) & 0x3FFF;
        at += 2;
    }
    if (out.hasSsn) {
        if (!a.has(at, 1))
            return false;
        out.ssn = a.u8(at++);
    }
    readGlobalTitle(a, at, indicator, false, out.gt);
    return true;
}

// The pointers of a message: one octet each, or two (least significant
// first) in LUDT and LUDTS.  A pointer counts from itself (a two-octet one
// from its second octet, as tshark reads them) to what it points at.
// Callers have checked that the pointer's octets are there.
template <bool Wide>
size_t pointedAt(Bytes m, size_t at) {
    const size_t pointer = Wide ? m.le16(at) : m.u8(at);
    return pointer == 0 ? 0 : at + (Wide ? 1 : 0) + pointer;
}

// A mandatory variable part: a length octet (two for long data) and the
// value, where the pointer at `at` points.
template <bool Wide, bool WideLength>
[[gnu::always_inline]] inline bool variablePart(Bytes m, size_t at, Bytes &value) {
    const size_t start = pointedAt<Wide>(m, at);
    constexpr size_t lengthSize = WideLength ? 2 : 1;
    if (start == 0 || !m.has(start, lengthSize))
        return false;
    const size_t length = WideLength ? m.le16(start) : m.u8(start);
    if (!m.has(start + lengthSize, length))
        return false;
    value = m.sub(start + lengthSize, length);
    return true;
}

// The optional part: name, length, value until the end-of-parameters name.
template <bool Wide>
bool optionalPart(Bytes m, size_t at, SccpSegmentation &seg) {
    size_t pos = pointedAt<Wide>(m, at);
    if (pos == 0)
        return true; // no optional part
    for (;;) {
        if (!m.has(pos, 1))
            return false;
        const uint8_t name = m.u8(pos);
        if (name == kParamEnd)
            return true;
        if (!m.has(pos + 1, 1))
            return false;
        const size_t length = m.u8(pos + 1);
        if (!m.has(pos + 2, length))
            return false;
        if (name == kParamSegmentation && length >= 4) {
            const uint8_t first = m.u8(pos + 2);
            seg.present = true;
            seg.first = first & 0x80;
            seg.remaining = first & 0x0F;
            seg.localReference = m.le24(pos + 3);
        }
        pos += 2 + length;
    }
}

// The pointers from `pointers` on, and what they point at: the called and
// calling addresses, the data and, with `Optional`, the optional part.
template <bool Wide, bool Optional>
Skip messageParts(Bytes m, size_t pointers, bool ansi, SccpOut &o) {
    constexpr size_t step = Wide ? 2 : 1;
    if (!m.has(0, pointers + (Optional ? 4 : 3) * step))
        return Skip::SccpTruncated;
    Bytes called, calling;
    if (!variablePart<Wide, false>(m, pointers, called) || !variablePart<Wide, false>(m, pointers + step, calling) ||
        !variablePart<Wide, Wide>(m, pointers + 2 * step, o.data) ||
        (Optional && !optionalPart<Wide>(m, pointers + 3 * step, o.segmentation)))
        return Skip::SccpBadPointer;
    if (!parseAddress(called, ansi, o.called) || !parseAddress(calling, ansi, o.calling))
        return Skip::SccpBadPointer;
    return Skip::None;
}

} // namespace

SccpOut parseSccp(Bytes m, bool ansi) {
    SccpOut o;
    if (!m.has(0, 1)) {
        o.skip = Skip::SccpTruncated;
        return o;
    }
    o.type = m.u8(0);
    // The pointers follow the protocol class or return cause, and in XUDT
    // and LUDT (which have an optional part) the hop counter.
    switch (o.type) {
    case sccptype::kUdt:
    case sccptype::kUdts:
        o.skip = messageParts<false, false>(m, 2, ansi, o);
        break;
    case sccptype::kXudt:
    case sccptype::kXudts:
        o.skip = messageParts<false, true>(m, 3, ansi, o);
        break;
    case sccptype::kLudt:
    case sccptype::kLudts:
        o.skip = messageParts<true, true>(m, 3, ansi, o);
        break;
    default:
        o.skip = Skip::SccpUnsupportedType;
        break;
    }
    return o;
}

SccpReassembler::Verdict SccpReassembler::add(uint32_t opc, const SccpOut &s, Bytes &message) {
    const SccpSegmentation &seg = s.segmentation;
    if (!seg.present || (seg.first && seg.remaining == 0)) {
        message = s.data;
        return Verdict::Message;
    }
    std::string key(reinterpret_cast<const char *>(&opc), sizeof opc);
    key.append(reinterpret_cast<const char *>(&seg.localReference), sizeof seg.localReference);
    key.append(reinterpret_cast<const char *>(s.calling.raw.data), s.calling.raw.size);
    ++clock_;
    if (seg.first) {
        if (s.data.size > limits_.messageBytes)
            return Verdict::Dropped;
        const auto known = inProgress_.find(key);
        if (known != inProgress_.end()) {
            // Begun again: the message before never got its other segments.
            abandoned_ += known->second.segments;
        } else if (inProgress_.size() >= limits_.messages) {
            auto oldest = inProgress_.begin();
            for (auto i = inProgress_.begin(); i != inProgress_.end(); ++i)
                if (i->second.lastUse < oldest->second.lastUse)
                    oldest = i;
            dropped_ += oldest->second.segments;
            inProgress_.erase(oldest);
        }
        Partial &p = inProgress_[key];
        p.remaining = seg.remaining;
        p.segments = 1;
        p.lastUse = clock_;
        p.bytes.assign(s.data.data, s.data.data + s.data.size);
        return Verdict::Pending;
    }
    auto it = inProgress_.find(key);
    if (it == inProgress_.end())
        return Verdict::Dropped;
    Partial &p = it->second;
    if (seg.remaining + 1 != p.remaining || p.bytes.size() + s.data.size > limits_.messageBytes) {
        dropped_ += p.segments;
        inProgress_.erase(it);
        return Verdict::Dropped;
    }
    p.bytes.insert(p.bytes.end(), s.data.data, s.data.data + s.data.size);
    p.remaining = seg.remaining;
    ++p.segments;
    p.lastUse = clock_;
    if (p.remaining != 0)
        return Verdict::Pending;
    assembled_.swap(p.bytes);
    inProgress_.erase(it);
    message = Bytes{assembled_.data(), assembled_.size()};
    return Verdict::Message;
}

uint64_t SccpReassembler::abandon() {
    uint64_t n = abandoned_;
    for (const auto &[key, partial] : inProgress_)
        n += partial.segments;
    inProgress_.clear();
    abandoned_ = 0;
    return n;
}

} // namespace dpxdecode::capture
