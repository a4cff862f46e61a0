#include <charconv>
#include <cstring>
#include <string>

#include "output.h"

namespace dpxdecode {
namespace {

// "00" to "99".
struct DigitPairs {
    char pair[100][2];
    constexpr DigitPairs() : pair() {
        for (int v = 0; v < 100; ++v) {
            pair[v][0] = char('0' + v / 10);
            pair[v][1] = char('0' + v % 10);
        }
    }
};
constexpr DigitPairs kPairs;

char *twoDigits(char *p, uint32_t v) {
    std::memcpy(p, kPairs.pair[v], 2);
    return p + 2;
}

// `v` (below a million) in six digits, leading zeros kept.
char *sixDigits(char *p, uint32_t v) {
    p = twoDigits(p, v / 10000);
    p = twoDigits(p, v / 100 % 100);
    return twoDigits(p, v % 100);
}

// `v` in at least nine digits, leading zeros kept.
char *nineDigits(char *p, uint32_t v) {
    if (v >= 1000000000)
        return std::to_chars(p, p + 10, v).ptr;
    *p++ = char('0' + v / 100000000);
    v %= 100000000;
    p = twoDigits(p, v / 1000000);
    return sixDigits(p, v % 1000000);
}

} // namespace

size_t writeTime(char *p, int64_t seconds, uint32_t nanoseconds) {
    char *at = std::to_chars(p, p + 20, seconds).ptr;
    *at++ = '.';
    return size_t(nineDigits(at, nanoseconds) - p);
}

std::string formatTime(int64_t seconds, uint32_t nanoseconds) {
    char buf[TimeFormatter::kRoom];
    return std::string(buf, writeTime(buf, seconds, nanoseconds));
}

// The calendar date and time of day come from the module's own time-stamp
// formatter, which a host hands the 32-bit seconds in a record.
size_t TimeFormatter::writeUtc(char *p, int64_t seconds, uint32_t nanoseconds) const {
    if (dateConv_ == nullptr || seconds < 0 || seconds > int64_t(UINT32_MAX))
        return writeTime(p, seconds, nanoseconds);
    if (seconds != cachedSecond_) {
        unsigned char record[216] = {};
        const auto s = uint32_t(seconds);
        std::memcpy(record + 212, &s, sizeof s);
        char date[sizeof cachedDate_] = {};
        dateConv_(date, 0, record);
        date[10] = 'T'; // "YYYY-MM-DD hh:mm:ss"
        cachedDateSize_ = strnlen(date, sizeof date - 1);
        std::memcpy(cachedDate_, date, cachedDateSize_);
        cachedSecond_ = seconds;
    }
    std::memcpy(p, cachedDate_, sizeof cachedDate_); // all of it, a move of known size
    char *at = p + cachedDateSize_;
    // ".uuuuuuZ": microseconds, truncated.
    *at++ = '.';
    at = sixDigits(at, nanoseconds / 1000 % 1000000);
    *at++ = 'Z';
    return size_t(at - p);
}

void TimeFormatter::appendUtc(std::string &out, int64_t seconds, uint32_t nanoseconds) const {
    char buf[kRoom];
    out.append(buf, writeUtc(buf, seconds, nanoseconds));
}

size_t TimeFormatter::write(char *p, int64_t seconds, uint32_t nanoseconds) {
    switch (format_) {
    case TimeFormat::Utc:
        return writeUtc(p, seconds, nanoseconds);
    case TimeFormat::Epoch:
        return writeTime(p, seconds, nanoseconds);
    case TimeFormat::Relative:
        break;
    }
    if (!based_) {
        based_ = true;
        baseSeconds_ = seconds;
        baseNanoseconds_ = nanoseconds;
    }
    // Microseconds since the first time; earlier frames come out negative.
    const int64_t micros = (seconds - baseSeconds_) * 1000000 +
                           (int64_t(nanoseconds / 1000) - int64_t(baseNanoseconds_ / 1000));
    const uint64_t magnitude = micros < 0 ? uint64_t(0) - uint64_t(micros) : uint64_t(micros);
    char *at = p;
    if (micros < 0)
        *at++ = '-';
    at = std::to_chars(at, at + 20, magnitude / 1000000).ptr;
    *at++ = '.';
    return size_t(sixDigits(at, uint32_t(magnitude % 1000000)) - p);
}

void TimeFormatter::append(std::string &out, int64_t seconds, uint32_t nanoseconds) {
    char buf[kRoom];
    out.append(buf, write(buf, seconds, nanoseconds));
}

} // namespace dpxdecode
