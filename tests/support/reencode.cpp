/*
 * Rewrites a definite-length BER message so that chosen constructed elements use the indefinite
 * form, and checks that decoding the rewrite matches decoding the original. parseRun builds a tree
 * of Nodes holding offsets into the original; Writer walks it in pre-order, copying primitive
 * elements as they are, rebuilding each container's length, and recording for every output octet
 * the original octet it came from. pick is asked once per container, numbered from 0 in pre-order.
 * expectSameDecode uses that origin map to translate bit positions back and compares only fields
 * whose octets survive unchanged.
 */
#include "support/reencode.h"
#include "fields/field_ids.h"

#include <gtest/gtest.h>

namespace camel::test {

namespace {

struct Node {
    // Offsets into the original message; end is one past the last content octet.
    size_t tagBegin = 0, lengthBegin = 0, contentBegin = 0, end = 0;
    bool container = false; // constructed, contents parsed as elements
    std::vector<Node> kids;
};

// Parses the elements of [at, end) with definite lengths; false when they
// are not a run of BER elements.
bool parseRun(const Bytes &m, size_t at, size_t end, std::vector<Node> &out, int depth) {
    while (at < end) {
        Node n;
        n.tagBegin = at;
        const bool constructed = (m[at] & 0x20) != 0;
        // High-tag-number form: the identifier continues while the top bit of each following octet
        // is set.
        if ((m[at++] & 0x1F) == 0x1F) {
            do {
                if (at >= end)
                    return false;
            } while ((m[at++] & 0x80) != 0);
        }
        if (at >= end)
            return false;
        n.lengthBegin = at;
        size_t length = m[at++];
        // The indefinite form 80 is rejected, so the input must use definite lengths throughout.
        if (length == 0x80)
            return false;
        if (length > 0x80) {
            const size_t count = length & 0x7F;
            // More than four length octets, or length octets running past end, are rejected.
            // Example: 82 01 2C gives length 300.
            if (count > 4 || at + count > end)
                return false;
            length = 0;
            for (size_t i = 0; i < count; ++i)
                length = length * 256 + m[at++];
        }
        n.contentBegin = at;
        if (length > end - at)
            return false;
        n.end = at + length;
        // A constructed element counts as a container only when its non-empty contents parse as
        // elements at depth below 64; otherwise it is copied as opaque bytes and any partly parsed
        // kids are discarded.
        n.container = constructed && depth < 64 && length > 0 &&
                      parseRun(m, n.contentBegin, n.end, n.kids, depth + 1);
        if (!n.container)
            n.kids.clear();
        out.push_back(std::move(n));
        at = n.end;
    }
    return true;
}

// Accumulates the re-encoding; origin holds each output octet's original offset, or -1 for an
// octet it made up, and next numbers the containers for pick.
struct Writer {
    const Bytes &m;
    const std::function<bool(uint32_t)> &pick;
    Reencoded r;
    uint32_t next = 0;

    void copy(size_t from, size_t to) {
        for (size_t i = from; i < to; ++i) {
            r.bytes.push_back(m[i]);
            r.origin.push_back(static_cast<int32_t>(i));
        }
    }
    void fresh(std::initializer_list<uint8_t> octets) {
        for (uint8_t o : octets) {
            r.bytes.push_back(o);
            r.origin.push_back(-1);
        }
    }
    void element(const Node &n) {
        copy(n.tagBegin, n.lengthBegin);
        if (!n.container) {
            copy(n.lengthBegin, n.end);
            return;
        }
        // A placeholder 80 is written before the contents so their size is known afterwards; for
        // the indefinite form it stays as the length octet and 00 00 follows the contents.
        const bool indefinite = pick(next++);
        const size_t lengthAt = r.bytes.size();
        fresh({0x80});
        const size_t contentAt = r.bytes.size();
        for (const Node &k : n.kids)
            element(k);
        if (indefinite) {
            ++r.indefinite;
            fresh({0x00, 0x00});
        } else {
            // The definite length of the new contents, in the original's
            // octets when it is unchanged.
            const size_t length = r.bytes.size() - contentAt;
            Bytes octets;
            // Big-endian length bytes, e.g. 300 gives 01 2C and then the 82 prefix; below 0x80 the
            // single short-form byte replaces them.
            for (size_t v = length; v > 0; v >>= 8)
                octets.insert(octets.begin(), static_cast<uint8_t>(v));
            if (length < 0x80)
                octets = {static_cast<uint8_t>(length)};
            else
                octets.insert(octets.begin(), static_cast<uint8_t>(0x80 | octets.size()));
            // When both the content length and the number of length octets match the original, the
            // new length octets map back to the original ones and the element's length is not
            // marked changed.
            const bool same = length == n.end - n.contentBegin &&
                              octets.size() == n.contentBegin - n.lengthBegin;
            r.bytes.erase(r.bytes.begin() + static_cast<std::ptrdiff_t>(lengthAt));
            r.origin.erase(r.origin.begin() + static_cast<std::ptrdiff_t>(lengthAt));
            for (size_t i = 0; i < octets.size(); ++i) {
                r.bytes.insert(r.bytes.begin() + static_cast<std::ptrdiff_t>(lengthAt + i), octets[i]);
                r.origin.insert(r.origin.begin() + static_cast<std::ptrdiff_t>(lengthAt + i),
                                same ? static_cast<int32_t>(n.lengthBegin + i) : -1);
            }
            if (same)
                return;
        }
        // Otherwise, every indefinite container included, the original length octets are marked
        // changed, so fields decoded from them are left out of the comparison.
        for (size_t i = n.lengthBegin; i < n.contentBegin; ++i)
            r.lengthChanged[i] = true;
    }
};

// The bit position in the original of bit position `p` of the re-encoding,
// 0 when its octet is new.
uint32_t oldBit(const Reencoded &map, uint32_t p) {
    // Bit positions are 1-based. Example: p = 10 lies in output octet 1; if that octet came from
    // original offset 4, the result is 4 * 8 + 1 + 1 = 34.
    const size_t octet = (p - 1) / 8;
    if (octet >= map.origin.size() || map.origin[octet] < 0)
        return 0;
    return static_cast<uint32_t>(map.origin[octet]) * 8 + (p - 1) % 8 + 1;
}

} // namespace

std::optional<Reencoded> reencodeIndefinite(const Bytes &message,
                                            const std::function<bool(uint32_t)> &pick) {
    std::vector<Node> top;
    // Only a message that is exactly one well-formed definite-length element is rewritten.
    if (message.empty() || !parseRun(message, 0, message.size(), top, 0) || top.size() != 1)
        return std::nullopt;
    Writer w{message, pick, {}};
    w.r.lengthChanged.assign(message.size(), false);
    w.element(top[0]);
    // Also nullopt when pick chose no container, so a returned value always holds at least one
    // indefinite element.
    if (w.r.indefinite == 0)
        return std::nullopt;
    return std::move(w.r);
}

void expectSameDecode(const Decoded &definite, const Decoded &indefinite, const Reencoded &map) {
    // Pass endings, status and key values must match outright; cursors are not compared, since
    // positions differ between the two encodings.
    for (const auto &[a, b] : {std::pair{definite.md, indefinite.md}, {definite.view, indefinite.view},
                               {definite.display, indefinite.display}, {definite.keys, indefinite.keys}}) {
        EXPECT_EQ(a.result, b.result);
        EXPECT_EQ(a.errorFlags, b.errorFlags);
        EXPECT_EQ(a.remainingBits, b.remainingBits);
    }
    EXPECT_EQ(definite.status, indefinite.status);
    EXPECT_EQ(definite.keyValues(), indefinite.keyValues());
    std::vector<const Field *> before, after;
    // A field starting in a length octet the rewrite changed is dropped from the definite side,
    // and a field whose first octet is new is dropped from the indefinite side; fields without
    // spans are kept on both.
    for (const Field &f : definite.fields)
        if (f.spans.empty() || !map.lengthChanged[(f.spans[0].first - 1) / 8])
            before.push_back(&f);
    for (const Field &f : indefinite.fields)
        if (f.spans.empty() || oldBit(map, f.spans[0].first) != 0)
            after.push_back(&f);
    ASSERT_EQ(before.size(), after.size());
    for (size_t i = 0; i < before.size(); ++i) {
        const Field &a = *before[i], &b = *after[i];
        SCOPED_TRACE(a.text);
        EXPECT_EQ(a.id, b.id);
        EXPECT_EQ(a.text, b.text);
        ASSERT_EQ(a.spans.size(), b.spans.size());
        for (size_t s = 0; s < a.spans.size(); ++s) {
            EXPECT_EQ(a.spans[s].value, b.spans[s].value);
            // Span bounds of the rewrite are mapped back to original positions before being
            // compared.
            EXPECT_EQ(a.spans[s].first, oldBit(map, b.spans[s].first));
            EXPECT_EQ(a.spans[s].last, oldBit(map, b.spans[s].last));
        }
    }
    // Every field dropped from the re-encoding is a length or an
    // end-of-contents.
    for (const Field &f : indefinite.fields)
        if (!f.spans.empty() && oldBit(map, f.spans[0].first) == 0) {
            EXPECT_TRUE(f.id == fid::kEndOfContents || f.text.find("ength") != std::string::npos ||
                        f.text.find("LENGTH") != std::string::npos)
                << f.text;
        }
}

} // namespace camel::test
