// Cursor, window and stack operations over the decoding state.
//
// The cursor is the 1-based position of the next bit; the remaining bits
// count from the cursor to the last bit of the current window.  Every read
// is preceded by a room test against the remaining bits, and the outermost
// window is the message itself, so no read leaves the message.
#pragma once

#include <cstdint>
#include <cstring>
#include <string_view>

#include "dpx_camel.h"
#include "engine/pass.h"
#include "engine/runtime.h"

namespace camel {

// Room test: records the answer in the state's test flag as units do.
inline bool room(DecodeState *st, uint32_t bits) {
    const bool ok = st->remainingBits >= bits;
    st->testFlag = ok ? 1 : 0;
    return ok;
}

// The octet starting `offsetBits` after the cursor; the caller made sure it
// lies in the window.
inline uint32_t octetAt(const DecodeState *st, uint32_t offsetBits) {
    const uint32_t p = st->bitCursor + offsetBits;
    if (((p - 1) & 7u) == 0)
        return st->buffer[(p - 1) >> 3];
    return ExtractBits(st->buffer, p, p + 7);
}

inline uint32_t peekOctet(const DecodeState *st) { return octetAt(st, 0); }

inline void consume(DecodeState *st, uint32_t bits) {
    st->fieldWidth = bits;
    st->bitCursor += bits;
    st->remainingBits -= bits;
}

// Names the element being decoded in the host's element-name buffer.  Only
// the text passes name elements: the host reads the name while they report
// a field, and the message-view and key-field passes report nothing to it.
template <Pass P>
inline void setElementName(DecodeState *st, std::string_view name) {
    if constexpr (P == Pass::Decoded || P == Pass::Display) {
        char *dst = st->elementName;
        if (dst == nullptr)
            return;
        size_t n = name.size();
        if (n > DPX_TEXT_BUFFER_SIZE - 1)
            n = DPX_TEXT_BUFFER_SIZE - 1;
        std::memcpy(dst, name.data(), n);
        dst[n] = '\0';
    } else {
        (void)st;
        (void)name;
    }
}

// The growth of a stack push, out of line: the stacks nearly always have
// room.  Flags and fails when the stack cannot grow.
[[gnu::noinline, gnu::cold]] inline int growStack(DecodeState *st, uint32_t **stack, uint32_t index,
                                                 uint32_t *capacity) {
    void *grown = *stack;
    if (!EnsureCapacityDoublingGrow(&grown, index, capacity, sizeof(uint32_t))) {
        *stack = nullptr;
        st->errorFlags |= DPX_ERR_STACK_GROWTH;
        return 0;
    }
    *stack = static_cast<uint32_t *>(grown);
    return 1;
}

// Pushes the cursor on the position stack (start of an element, block or
// group).  0 when the stack cannot grow.
inline int pushPos(DecodeState *st) {
    const uint32_t index = static_cast<uint32_t>(st->posTop - st->posStack) + 1;
    st->posIndex = index;
    if (index >= st->posCapacity && !growStack(st, &st->posStack, index, &st->posCapacity))
        return 0;
    st->posTop = st->posStack + index;
    *st->posTop = st->bitCursor;
    return 1;
}

inline void popPos(DecodeState *st) { --st->posTop; }

// Element start: name the element and push its start position.
template <Pass P>
inline int elementStart(DecodeState *st, std::string_view name) {
    setElementName<P>(st, name);
    return pushPos(st);
}

// Pushes the last bit of the current window (cursor + remaining - 1).
inline int pushEnd(DecodeState *st) {
    const uint32_t index = static_cast<uint32_t>(st->endTop - st->endStack) + 1;
    st->endIndex = index;
    if (index >= st->endCapacity && !growStack(st, &st->endStack, index, &st->endCapacity))
        return 0;
    st->endTop = st->endStack + index;
    *st->endTop = st->bitCursor + st->remainingBits - 1;
    return 1;
}

// Closes the current window and restores the enclosing one as seen from
// the cursor.  The cursor never stands past the enclosing window's end, but
// the subtraction is guarded so the remaining bits can never wrap.
inline void popEnd(DecodeState *st) {
    --st->endTop;
    const uint32_t last = *st->endTop;
    st->remainingBits = last + 1 >= st->bitCursor ? last + 1 - st->bitCursor : 0;
}

// Narrows the window to `bits` when they fit.  Otherwise sets the
// length-beyond flag, keeps the enclosing window and returns false.
inline bool narrowWindow(DecodeState *st, uint64_t bits) {
    if (bits > st->remainingBits) {
        st->errorFlags |= DPX_ERR_LENGTH_BEYOND;
        return false;
    }
    st->remainingBits = static_cast<uint32_t>(bits);
    return true;
}

// Bits left at the end of a window are skipped and flagged.
inline void skipLeftover(DecodeState *st) {
    if (st->remainingBits != 0) {
        st->errorFlags |= DPX_ERR_LEFTOVER;
        st->bitCursor += st->remainingBits;
        st->remainingBits = 0;
    }
}

// A BER length read without consuming it.
struct LengthPeek {
    bool fits = false;        // all length octets lie in the window
    uint64_t value = 0;       // saturated to 0xFFFFFFFF when wider than 32 bits
    uint32_t bits = 0;        // bits of the length octets
    uint32_t octetCount = 0;  // 1 short form, N+1 long form, 0 indefinite
};

// The long form of peekLength below, whose first octet `first` (0x81 and
// up) gives the number of octets after it.  Kept out of line: nearly every
// length is one octet.
[[gnu::noinline]] inline LengthPeek peekLongLength(const DecodeState *st, uint32_t offsetBits,
                                                   uint32_t first, uint32_t limit) {
    LengthPeek len;
    const uint32_t n = first & 0x7Fu;
    const uint64_t bits = 8ull * (n + 1);
    if (bits > static_cast<uint64_t>(limit) - offsetBits)
        return len;
    uint64_t value = 0;
    for (uint32_t i = 1; i <= n; ++i) {
        value = value * 256u + octetAt(st, offsetBits + 8 * i);
        if (value > 0xFFFFFFFFull)
            value = 0x100000000ull; // keeps growing past any window; never wraps
    }
    len.fits = true;
    len.value = value > 0xFFFFFFFFull ? 0xFFFFFFFFull : value;
    len.bits = static_cast<uint32_t>(bits);
    len.octetCount = n + 1;
    return len;
}

// Reads the BER length that starts `offsetBits` after the cursor, looking
// only at octets inside the window (or inside the first `limit` bits from
// the cursor).
inline LengthPeek peekLength(const DecodeState *st, uint32_t offsetBits, uint32_t limit) {
    LengthPeek len;
    if (limit < offsetBits + 8)
        return len;
    const uint32_t first = octetAt(st, offsetBits);
    if ((first & 0x80u) == 0) {
        len.fits = true;
        len.value = first;
        len.bits = 8;
        len.octetCount = 1;
        return len;
    }
    if (first == 0x80) {
        len.fits = true;
        len.bits = 8;
        return len;
    }
    return peekLongLength(st, offsetBits, first, limit);
}
inline LengthPeek peekLength(const DecodeState *st, uint32_t offsetBits) {
    return peekLength(st, offsetBits, st->remainingBits);
}

// Indefinite lengths nest at most this deep inside the element whose
// end-of-contents is looked for (the element itself is level 1).  Deeper
// nesting is treated like an element that runs past its window.
inline constexpr uint32_t kMaxIndefiniteDepth = 32;

// What `indefiniteContentBits` returns when the end-of-contents is not found.
inline constexpr uint64_t kNoEndOfContents = ~0ull;

namespace detail {
// The bits of the identifier that starts `offsetBits` after the cursor (one
// octet, or a tag number over at most four further octets without a
// leading zero), or 0 when it is malformed or runs past the first `limit`
// bits from the cursor.
inline uint32_t identifierBits(const DecodeState *st, uint64_t offsetBits, uint64_t limit) {
    if (offsetBits + 8 > limit)
        return 0;
    const uint32_t at = static_cast<uint32_t>(offsetBits);
    if ((octetAt(st, at) & 0x1Fu) != 0x1Fu)
        return 8;
    uint32_t bits = 8;
    uint32_t next = 0x80;
    while ((next & 0x80u) != 0) {
        if (bits > 32 || offsetBits + bits + 8 > limit)
            return 0;
        next = octetAt(st, at + bits);
        if (bits == 8 && (next & 0x7Fu) == 0)
            return 0;
        bits += 8;
    }
    return bits;
}
} // namespace detail

// The bits from the cursor to the end of the message (the outermost
// window, at the bottom of the end stack).
inline uint32_t bitsToMessageEnd(const DecodeState *st) {
    const uint32_t last = st->endStack[0];
    return last + 1 >= st->bitCursor ? last + 1 - st->bitCursor : 0;
}

// The contents of an indefinite-length element, which start `offsetBits`
// after the cursor: the bits up to the end-of-contents (00 00) that closes
// them, found by walking the nested elements without decoding them (a
// definite one is stepped over by its length, an indefinite one up to its
// own end-of-contents).  kNoEndOfContents when the walk meets a malformed
// identifier or length, an element running past the message, no closing
// end-of-contents in the message, or nesting deeper than
// kMaxIndefiniteDepth.  The walk may pass the end of the current window:
// the end-of-contents of an element whose window a unit narrowed to its
// contents lies just past it (the caller checks that the contents fit the
// window).  Nothing outside the message is read.  Kept out of line: nearly
// every element has a definite length.
[[gnu::noinline]] inline uint64_t indefiniteContentBits(const DecodeState *st, uint32_t offsetBits) {
    const uint32_t limit = bitsToMessageEnd(st);
    uint64_t at = offsetBits;
    uint32_t depth = 1;
    for (;;) {
        if (at + 16 > limit)
            return kNoEndOfContents;
        if (octetAt(st, static_cast<uint32_t>(at)) == 0) {
            if (octetAt(st, static_cast<uint32_t>(at) + 8) != 0)
                return kNoEndOfContents; // identifier 00 is only an end-of-contents
            if (--depth == 0)
                return at - offsetBits;
            at += 16;
            continue;
        }
        const uint32_t idBits = detail::identifierBits(st, at, limit);
        if (idBits == 0)
            return kNoEndOfContents;
        const LengthPeek len = peekLength(st, static_cast<uint32_t>(at) + idBits, limit);
        if (!len.fits)
            return kNoEndOfContents;
        if (len.octetCount == 0) {
            if (++depth > kMaxIndefiniteDepth)
                return kNoEndOfContents;
            at += idBits + 8;
            continue;
        }
        at += idBits + len.bits + len.value * 8;
    }
}

// The window of an element whose identifier takes `idBits` after the
// cursor (0 when it has been consumed): identifier, length octets and
// contents.  In the indefinite form the contents end at their matching
// end-of-contents, which the window leaves out.  `bits` is kNoEndOfContents
// when the length octets do not fit or the end-of-contents is not found.
struct ElementExtent {
    uint64_t bits = kNoEndOfContents;
    bool indefinite = false;
};

inline ElementExtent elementExtent(const DecodeState *st, uint32_t idBits) {
    ElementExtent e;
    const LengthPeek len = peekLength(st, idBits);
    if (!len.fits)
        return e;
    if (len.octetCount != 0) {
        e.bits = idBits + len.bits + len.value * 8;
        return e;
    }
    const uint64_t contents = indefiniteContentBits(st, idBits + 8);
    if (contents != kNoEndOfContents) {
        e.bits = idBits + 8 + contents;
        e.indefinite = true;
    }
    return e;
}

// The bits of the whole element at the cursor (identifier, length,
// contents and, in the indefinite form, the end-of-contents) when it is
// well formed and lies in the window, else 0: an identifier 00
// (end-of-contents), a tag number over more than four octets or with a
// leading zero octet, a length that does not fit, contents past the window,
// an indefinite form whose end-of-contents is not found.
inline uint64_t wholeElementBits(const DecodeState *st) {
    if (st->remainingBits < 8 || octetAt(st, 0) == 0)
        return 0;
    const uint32_t idBits = detail::identifierBits(st, 0, st->remainingBits);
    if (idBits == 0)
        return 0;
    const ElementExtent e = elementExtent(st, idBits);
    const uint64_t bits = e.bits + (e.indefinite ? 16 : 0);
    return e.bits != kNoEndOfContents && bits <= st->remainingBits ? bits : 0;
}

} // namespace camel
