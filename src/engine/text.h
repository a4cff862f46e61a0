// Bounded text building for the pass text buffers.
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

// The text handed to the host: at most kTextLimit characters and a
// terminator.  The buffer holds kTextRoom bytes more than that, so a piece
// begun while the text is under the limit is written without a bound check
// (a padded copy, a number, one character); the text is cut at the limit
// once, when it is finished.  Cutting the whole text gives what cutting
// every piece at the space left would give.
inline constexpr size_t kTextLimit = 255;
inline constexpr size_t kTextRoom = kPaddedRead;
inline constexpr size_t kTextBufferBytes = kTextLimit + kTextRoom + 1;

struct TextBuf {
    char *data; // kTextBufferBytes
    size_t len = 0;

    // Whether a piece appended now still shows.
    bool open() const { return len < kTextLimit; }
    // `n` characters at `s`, cut at the limit.
    void append(const char *s, size_t n) {
        if (!open())
            return;
        if (n > kTextLimit - len)
            n = kTextLimit - len;
        std::memcpy(data + len, s, n);
        len += n;
    }
    // A literal's length is known at compile time.
    void append(std::string_view s) { append(s.data(), s.size()); }
    // `n` characters at `s`, which has kPaddedRead readable bytes.
    void appendPadded(const char *s, size_t n) {
        if (n > kPaddedRead) {
            append(s, n);
            return;
        }
        if (!open())
            return;
        std::memcpy(data + len, s, kPaddedRead);
        len += n;
    }
    void put(char c) {
        if (open())
            data[len++] = c;
    }
    void decimal(uint32_t v) {
        if (!open())
            return;
        if (v < kSmallDecimals) {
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
                                           : 4;
        char *at = data + len + n;
        do {
            *--at = static_cast<char>('0' + v % 10);
            v /= 10;
        } while (v != 0);
        len += n;
    }
    void hex(uint32_t v) {
        if (!open())
            return;
        if (v < kSmallHex) {
            placeSmall(kHexDigits.n[v]);
            return;
        }
        static constexpr char kDigits[] = "0123456789abcdef";
        const size_t n = (static_cast<size_t>(std::bit_width(v)) + 3) / 4;
        char *at = data + len + n;
        do {
            *--at = kDigits[v & 15u];
            v >>= 4;
        } while (v != 0);
        len += n;
    }
    // Cuts the text at the limit and terminates it.
    const char *finish() {
        if (len > kTextLimit)
            len = kTextLimit;
        data[len] = '\0';
        return data;
    }

private:
    // A table entry: its four characters copied in one move, the count kept.
    void placeSmall(const SmallNumber &number) {
        std::memcpy(data + len, number.digits, sizeof number.digits);
        len += number.count;
    }
};

static_assert(kTextRoom >= kPaddedRead && kTextRoom >= 10,
              "every unchecked piece fits in the room past the limit");

} // namespace camel
