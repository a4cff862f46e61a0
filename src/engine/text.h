// Bounded text building for the pass text buffers: every append stops at
// the buffer's end and leaves it terminated.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace camel {

// Texts read with appendPadded come from tables with this many readable
// bytes after every entry, so that an entry is copied in one fixed-size
// move whatever its length.
inline constexpr size_t kPaddedRead = 64;

// The digits of the small values most fields carry, ready to copy: four
// characters (padded) and how many of them count.
struct SmallNumber {
    char digits[4];
    uint32_t count;
};
template <uint32_t Base, uint32_t N>
constexpr auto makeSmallNumbers() {
    struct Table {
        SmallNumber n[N];
    } t{};
    for (uint32_t v = 0; v < N; ++v) {
        char tmp[4] = {};
        uint32_t k = 0;
        uint32_t x = v;
        do {
            tmp[k++] = "0123456789abcdef"[x % Base];
            x /= Base;
        } while (x != 0);
        for (uint32_t i = 0; i < k; ++i)
            t.n[v].digits[i] = tmp[k - 1 - i];
        t.n[v].count = k;
    }
    return t;
}
inline constexpr uint32_t kSmallDecimals = 1000;
inline constexpr uint32_t kSmallHex = 256;
inline constexpr auto kDecimalDigits = makeSmallNumbers<10, kSmallDecimals>();
inline constexpr auto kHexDigits = makeSmallNumbers<16, kSmallHex>();

struct TextBuf {
    char *data;
    size_t size; // bytes including the terminator
    size_t len;

    void clear() {
        len = 0;
        data[0] = '\0';
    }
    void append(const char *s, size_t n) {
        const size_t space = size - 1 - len;
        if (n > space)
            n = space;
        std::memcpy(data + len, s, n);
        len += n;
        data[len] = '\0';
    }
    // A literal's length is known at compile time.
    void append(std::string_view s) { append(s.data(), s.size()); }
    // `n` characters at `s`, which has kPaddedRead readable bytes.
    void appendPadded(const char *s, size_t n) {
        if (n > kPaddedRead || size - len <= kPaddedRead) {
            append(s, n);
            return;
        }
        std::memcpy(data + len, s, kPaddedRead);
        len += n;
        data[len] = '\0';
    }
    void decimal(uint32_t v) {
        if (v < kSmallDecimals && size - len > sizeof(SmallNumber::digits)) {
            placeSmall(kDecimalDigits.n[v]);
            return;
        }
        // Up to ten digits, written in place from the last.
        const size_t n = v >= 1000000000u ? 10
                         : v >= 100000000u ? 9
                         : v >= 10000000u  ? 8
                         : v >= 1000000u   ? 7
                         : v >= 100000u    ? 6
                         : v >= 10000u     ? 5
                         : v >= 1000u      ? 4
                         : v >= 100u       ? 3
                         : v >= 10u        ? 2
                                           : 1;
        char tmp[10];
        char *end = size - len > n ? data + len + n : tmp + n;
        char *at = end;
        do {
            *--at = static_cast<char>('0' + v % 10);
            v /= 10;
        } while (v != 0);
        place(at, n);
    }
    void hex(uint32_t v) {
        if (v < kSmallHex && size - len > sizeof(SmallNumber::digits)) {
            placeSmall(kHexDigits.n[v]);
            return;
        }
        static constexpr char kDigits[] = "0123456789abcdef";
        const size_t n = (static_cast<size_t>(std::bit_width(v | 1u)) + 3) / 4;
        char tmp[8];
        char *end = size - len > n ? data + len + n : tmp + n;
        char *at = end;
        do {
            *--at = kDigits[v & 15u];
            v >>= 4;
        } while (v != 0);
        place(at, n);
    }

private:
    // A table entry: its four characters copied in one move, the count kept.
    void placeSmall(const SmallNumber &number) {
        std::memcpy(data + len, number.digits, sizeof number.digits);
        len += number.count;
        data[len] = '\0';
    }
    // `n` characters written at `at`: in place when they fit, else from a
    // scratch copy, cut at the buffer's end.
    void place(const char *at, size_t n) {
        if (at == data + len) {
            len += n;
            data[len] = '\0';
        } else {
            append(at, n);
        }
    }
};

} // namespace camel
