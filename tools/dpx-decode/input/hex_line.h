// One line of hex message input: the message it holds, or why it holds
// none.  Shared by dpx-decode and the benchmarks so both read sample files
// the same way.
//
// A line carries at most one message.  Blanks (space, tab, carriage return)
// and colons may separate the digits anywhere; '#' starts a comment that
// runs to the end of the line.  A line with no digits left is skipped.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace dpxdecode {

enum class LineKind {
    Message, // bytes holds the message
    Empty,   // blank or comment only: nothing to decode
    Bad,     // error says what is wrong
};

struct HexLine {
    LineKind kind = LineKind::Empty;
    std::vector<uint8_t> bytes;
    std::string error;
};

namespace detail {

// What each input character is to a hex line: a digit's value, a blank
// (skipped), the comment start or anything else.
enum : uint8_t { kHexBlank = 16, kHexComment = 17, kHexOther = 18 };

struct HexInTable {
    uint8_t of[256];
    constexpr HexInTable() : of() {
        for (int c = 0; c < 256; ++c)
            of[c] = kHexOther;
        for (int c = 0; c < 10; ++c)
            of['0' + c] = uint8_t(c);
        for (int c = 0; c < 6; ++c) {
            of['a' + c] = uint8_t(10 + c);
            of['A' + c] = uint8_t(10 + c);
        }
        of[' '] = of['\t'] = of['\r'] = of[':'] = kHexBlank;
        of['#'] = kHexComment;
    }
};
inline constexpr HexInTable kHexIn;

// The two upper-case digits of every octet.
struct HexOutTable {
    char pair[256][2];
    constexpr HexOutTable() : pair() {
        constexpr char digits[] = "0123456789ABCDEF";
        for (int b = 0; b < 256; ++b) {
            pair[b][0] = digits[b >> 4];
            pair[b][1] = digits[b & 0xF];
        }
    }
};
inline constexpr HexOutTable kHexOut;

} // namespace detail

inline int hexDigitValue(char c) {
    const uint8_t v = detail::kHexIn.of[static_cast<unsigned char>(c)];
    return v < 16 ? v : -1;
}

inline std::string describeChar(char c) {
    const auto u = static_cast<unsigned char>(c);
    if (u >= 0x21 && u <= 0x7E)
        return std::string("'") + c + "'";
    return std::string("byte 0x") + detail::kHexOut.pair[u][0] + detail::kHexOut.pair[u][1];
}

// Parses `line` into `out`, whose byte vector keeps its capacity from line
// to line.
inline void parseHexLine(std::string_view line, HexLine &out) {
    out.kind = LineKind::Empty;
    out.error.clear();
    out.bytes.resize(line.size() / 2); // at most one octet per two characters
    uint8_t *bytes = out.bytes.data();
    size_t count = 0;
    int pending = -1; // high nibble waiting for its low nibble
    size_t digits = 0;
    for (size_t i = 0; i < line.size(); ++i) {
        const uint8_t v = detail::kHexIn.of[static_cast<unsigned char>(line[i])];
        if (v < 16) {
            ++digits;
            if (pending < 0) {
                pending = v;
            } else {
                bytes[count++] = static_cast<uint8_t>(pending << 4 | v);
                pending = -1;
            }
        } else if (v == detail::kHexComment) {
            break;
        } else if (v == detail::kHexOther) {
            out.kind = LineKind::Bad;
            out.bytes.clear();
            out.error = "bad character " + describeChar(line[i]) + " at column " + std::to_string(i + 1);
            return;
        }
    }
    out.bytes.resize(count);
    if (pending >= 0) {
        out.kind = LineKind::Bad;
        out.bytes.clear();
        out.error = "odd number of hex digits (" + std::to_string(digits) + ")";
        return;
    }
    out.kind = count == 0 ? LineKind::Empty : LineKind::Message;
}

inline HexLine parseHexLine(std::string_view line) {
    HexLine out;
    parseHexLine(line, out);
    return out;
}

#if defined(__SSE2__)
namespace detail {

// The digits of the half-octets in `v` (one to a byte): '0' + v, and seven
// more past '9' to reach 'A'.
inline __m128i hexDigits(__m128i v) {
    const __m128i letters = _mm_and_si128(_mm_cmpgt_epi8(v, _mm_set1_epi8(9)), _mm_set1_epi8('A' - '9' - 1));
    return _mm_add_epi8(_mm_add_epi8(v, _mm_set1_epi8('0')), letters);
}

// The digits of the octets in `v`, high half-octet first: those of its
// first eight octets, then those of the rest.
inline __m128i hexLow(__m128i v) {
    const __m128i mask = _mm_set1_epi8(0x0F);
    return hexDigits(_mm_unpacklo_epi8(_mm_and_si128(_mm_srli_epi16(v, 4), mask), _mm_and_si128(v, mask)));
}
inline __m128i hexHigh(__m128i v) {
    const __m128i mask = _mm_set1_epi8(0x0F);
    return hexDigits(_mm_unpackhi_epi8(_mm_and_si128(_mm_srli_epi16(v, 4), mask), _mm_and_si128(v, mask)));
}

inline void hex16(char *p, const uint8_t *bytes) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(bytes));
    _mm_storeu_si128(reinterpret_cast<__m128i *>(p), hexLow(v));
    _mm_storeu_si128(reinterpret_cast<__m128i *>(p + 16), hexHigh(v));
}
inline void hex8(char *p, const uint8_t *bytes) {
    _mm_storeu_si128(reinterpret_cast<__m128i *>(p),
                     hexLow(_mm_loadl_epi64(reinterpret_cast<const __m128i *>(bytes))));
}
inline void hex4(char *p, const uint8_t *bytes) {
    int32_t word;
    std::memcpy(&word, bytes, 4);
    _mm_storel_epi64(reinterpret_cast<__m128i *>(p), hexLow(_mm_cvtsi32_si128(word)));
}

} // namespace detail
#endif

#if defined(__SSE2__)
namespace detail {

// Four octets or more: sixteen, eight or four at a time, the last piece
// overlapping the one before (its digits are written twice, the same).
inline void writeHexWide(char *p, const uint8_t *bytes, size_t n) {
    if (n >= 16) {
        size_t i = 0;
        for (; n - i >= 16; i += 16)
            hex16(p + 2 * i, bytes + i);
        if (i < n)
            hex16(p + 2 * (n - 16), bytes + n - 16);
    } else if (n >= 8) {
        hex8(p, bytes);
        hex8(p + 2 * (n - 8), bytes + n - 8);
    } else {
        hex4(p, bytes);
        hex4(p + 2 * (n - 4), bytes + n - 4);
    }
}

} // namespace detail
#endif

// Writes the upper-case hex digits of `bytes` at `p` (room for 2 * n), no
// separators; returns 2 * n.  From four octets on with the vector
// instructions where the processor has them; otherwise, and for the short
// values key fields mostly are, from the pair table.
inline size_t writeHex(char *p, const uint8_t *bytes, size_t n) {
#if defined(__SSE2__)
    if (n >= 4) {
        detail::writeHexWide(p, bytes, n);
        return 2 * n;
    }
#endif
    for (size_t i = 0; i < n; ++i)
        std::memcpy(p + 2 * i, detail::kHexOut.pair[bytes[i]], 2); // one two-byte move
    return 2 * n;
}

// Appends the upper-case hex digits of `bytes` to `out`, no separators.
inline void appendHex(std::string &out, const uint8_t *bytes, size_t n) {
    const size_t at = out.size();
    out.resize(at + 2 * n);
    writeHex(out.data() + at, bytes, n);
}

// Upper-case hex digits of `bytes`, no separators.
inline std::string toHex(const uint8_t *bytes, size_t n) {
    std::string s;
    appendHex(s, bytes, n);
    return s;
}

inline std::string toHex(const std::vector<uint8_t> &bytes) { return toHex(bytes.data(), bytes.size()); }

} // namespace dpxdecode
