/*
 * Turns key-field entries into text, or into a number for numeric codes, choosing the rendering
 * from the entry's form: Word entries as three or two hex digits, digit-string entries as digits,
 * the access point name as dotted labels, other variable entries as lower-case hex. Octet and None
 * entries and short Word values are read as big-endian numbers. `keyValueName` finds the name the
 * decoded-field pass gave an entry.
 */
#include "key_text.h"

#include <span>

#include "facts/catalogue.h"
#include "input/hex_line.h"
#include "output.h"

namespace dpxdecode {
namespace {

// Entries whose value is a digit string packed two to an octet.
bool isDigits(uint32_t entry) { return entry == 10 || entry == 12 || entry == 15 || entry == 17; }
constexpr uint32_t kEntryMnc = 20;
constexpr uint32_t kEntryApn = 21;

// Access point name labels (length octet, then the label) joined by dots;
// false when the octets are not such labels.
bool apnText(std::span<const uint8_t> octets, std::string &out) {
    out.clear();
    size_t at = 0;
    while (at < octets.size()) {
        const size_t n = octets[at++];
        // A zero-length label, or one that runs past the end, fails the whole name. For example,
        // 03 'a' 'b' 'c' 02 'x' 'y' gives "abc.xy".
        if (n == 0 || at + n > octets.size())
            return false;
        if (!out.empty())
            out += '.';
        for (size_t i = 0; i < n; ++i) {
            const uint8_t c = octets[at + i];
            if (c < 0x20 || c >= 0x7F)
                return false;
            out += char(c);
        }
        at += n;
    }
    return true;
}

} // namespace

bool keyText(const KeyEntryOut &e, KeyText &out) {
    out.isNumber = false;
    out.number = 0;
    out.text.clear();
    if (e.overflow)
        return false;
    const std::span<const uint8_t> v = e.bytes;
    switch (keyEntryForm(e.index)) {
    case KeyForm::Octet:
    case KeyForm::None:
        break;
    case KeyForm::Word: {
        if (v.size() < 2)
            break;
        // Little-endian; a two-digit MNC fills the first byte only.
        const uint32_t low = v[0];
        const uint32_t high = v[1];
        static const char digits[] = "0123456789abcdef";
        if (e.index == kEntryMnc && high == 0) {
            // Bytes 0x15 0x00 for the MNC give "15".
            out.text = {digits[low >> 4], digits[low & 0xF]};
        } else {
            const uint32_t w = high << 8 | low;
            // Only the low three nibbles are shown: 0x34 0x12 gives w = 0x1234, which gives "234".
            out.text = {digits[w >> 8 & 0xF], digits[w >> 4 & 0xF], digits[w & 0xF]};
        }
        return true;
    }
    case KeyForm::Variable:
        if (isDigits(e.index)) {
            keyDigits(e, out.text);
        } else if (e.index != kEntryApn || !apnText(v, out.text)) {
            // Lower-case hex.
            out.text.resize(2 * v.size());
            writeHex(out.text.data(), v.data(), v.size());
            for (char &c : out.text)
                c = char(c | 0x20);
        }
        return true;
    }
    out.isNumber = true;
    // Big-endian: bytes 01 02 give 258. This path also takes a Word entry of fewer than two bytes.
    for (const uint8_t b : v)
        out.number = out.number << 8 | b;
    out.text = std::to_string(out.number);
    return true;
}

std::string_view keyValueName(const MdOut *md, uint32_t entry) {
    if (md == nullptr)
        return {};
    // The search runs from the last field, so the latest setter wins. If that field shows no name,
    // the result is empty even when an earlier field had one.
    for (size_t i = md->fields.size(); i-- > 0;) {
        const DecodedOut &f = md->fields[i];
        if (fieldKeyEntry(f.fieldId) == int(entry))
            return fieldShowsName(f.fieldId) ? fieldValue(f) : std::string_view();
    }
    return {};
}

} // namespace dpxdecode
