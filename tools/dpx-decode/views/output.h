// Printing one decoded message: the readable field tree or the flat list,
// one JSON object a line, or a bulk-index action and document.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <span>
#include <string>
#include <string_view>

#include "facts/catalogue.h"
#include "input/input.h"
#include "session/session.h"

namespace dpxdecode {

// How the decoded fields are shown in text.
enum class FieldsMode : uint8_t {
    Values, // nested under their elements, tag and length lines folded away
    All,    // nested, every field including tags, lengths and end-of-contents
    List,   // flat, each field's text as the module reported it
};

enum class TimeFormat : uint8_t { Utc, Epoch, Relative };

// Capture times as text.  Relative times count from the first time
// formatted.  UTC times need the module's date_conv; without it, and for
// times it cannot take (before 1970, after 2106), epoch seconds are shown.
class TimeFormatter {
public:
    // Room a time written at a pointer may take (the date is copied whole,
    // then the fraction goes where its text ends).
    static constexpr size_t kRoom = 64;

    TimeFormatter(TimeFormat format, decltype(&date_conv) dateConv) : format_(format), dateConv_(dateConv) {}
    void append(std::string &out, int64_t seconds, uint32_t nanoseconds);
    // Writes the time at `p` (room for kRoom characters); returns its length.
    size_t write(char *p, int64_t seconds, uint32_t nanoseconds);
    // "2026-01-01T00:00:00.011000Z": ISO 8601 UTC, microseconds (truncated).
    void appendUtc(std::string &out, int64_t seconds, uint32_t nanoseconds) const;
    // Relative times count from this time, unless they already count from one.
    void baseOnce(int64_t seconds, uint32_t nanoseconds) {
        if (based_)
            return;
        based_ = true;
        baseSeconds_ = seconds;
        baseNanoseconds_ = nanoseconds;
    }
    size_t writeUtc(char *p, int64_t seconds, uint32_t nanoseconds) const;

private:
    TimeFormat format_;
    decltype(&date_conv) dateConv_;
    // The last second the module formatted and its text: frames come many
    // to a second, and the module's formatter is the costly part.
    mutable int64_t cachedSecond_ = -1;
    mutable char cachedDate_[48] = {};
    mutable size_t cachedDateSize_ = 0;
    bool based_ = false;
    int64_t baseSeconds_ = 0;
    uint32_t baseNanoseconds_ = 0;
};

struct TextOptions {
    bool spans = false; // append each field's bit ranges
    FieldsMode fields = FieldsMode::Values;
    TimeFormatter *time = nullptr; // capture times; epoch seconds when null
};

// Header line with the message in hex, decoded fields, then the other
// passes' results (display count, message-view verdict, key fields) for
// those that ran, and a blank line, appended to `out`.  A message of a
// capture is headed by a line saying where it was found.
void writeText(std::string &out, uint64_t index, std::span<const uint8_t> message, const MessageResult &r,
               const TextOptions &options, const CaptureOrigin *origin = nullptr);

// One JSON object on one line: index, hex, file, and for a message of a
// capture frame, time (in the --time form), opc, dpc, called_ssn,
// calling_ssn, called_gt and calling_gt; then the passes.
void writeJson(std::ostream &os, uint64_t index, const std::string &hex, const MessageResult &r,
               const CaptureOrigin *origin, std::string_view source, TimeFormatter &time);

// "SECONDS.NANOSECONDS", nine digits after the point (more for a count of
// nanoseconds past a second).
std::string formatTime(int64_t seconds, uint32_t nanoseconds);
// The same at `p` (room for TimeFormatter::kRoom); returns its length.
size_t writeTime(char *p, int64_t seconds, uint32_t nanoseconds);

// Names of the error flags set in `flags`, comma-separated; unknown bits
// as hexadecimal.
std::string describeErrorFlags(uint32_t flags);

// The value part of a decoded field's text: everything after the first
// '=', the whole text when there is none.
std::string_view fieldValueAfterEquals(const DecodedOut &f);
// The readable tree shows the module's text of a field without its label:
// what follows the first '=' (no catalogue label holds one).  A field's
// texts all start with the same indent and label, so where the value
// starts is learnt from its first text and checked on the others.
inline std::string_view fieldValue(const DecodedOut &f) {
    const size_t at = fieldInfo(f.fieldId).valueAt;
    if (at != 0 && at <= f.textLength && f.text[at - 1] == '=')
        return std::string_view(f.text + at, f.textLength - at);
    const std::string_view v = fieldValueAfterEquals(f);
    if (v.size() < f.textLength)
        learnValueAt(f.fieldId, f.textLength - v.size());
    return v;
}

// The field's label without its leading blanks; the catalogue's when the
// field was recorded without one.
inline std::string_view fieldName(const DecodedOut &f) {
    if (f.labelLength == 0)
        return catalogueName(f.fieldId);
    size_t blanks = 0;
    while (blanks < f.labelLength && f.label[blanks] == ' ')
        ++blanks;
    return std::string_view(f.label + blanks, f.labelLength - blanks);
}

} // namespace dpxdecode
