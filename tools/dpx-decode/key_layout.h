// Reading key fields back out of a key buffer laid out by the stand-in
// key-field library (see dpx_standin_host.h): presence bits in bytes 0..3,
// a 4-byte slot per entry from byte 4, packed variable values from byte 128.
// Header-only so the tests can check it on hand-made buffers.
#pragma once

#include <bit>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "dpx_camel.h"
#include "dpx_standin_host.h"
#include "input/hex_line.h"

namespace dpxdecode {

struct KeyEntryOut {
    uint32_t index = 0;
    // The value's bytes as stored, viewed in the key buffer: valid while
    // the buffer holds this message's entries.
    std::span<const uint8_t> bytes;
    uint32_t bits = 0;
    bool overflow = false;

    // The stored bytes as upper-case hexadecimal; into `out`, which keeps
    // its capacity from call to call.
    std::string hex() const { return toHex(bytes.data(), bytes.size()); }
    void hexInto(std::string &out) const {
        out.resize(2 * bytes.size());
        writeHex(out.data(), bytes.data(), bytes.size());
    }
};

// A digit string's entry as its digits, into `out`: the stored bytes as
// lower-case hex, right-aligned to the entry's count of half-octets (an
// odd count leaves the first half-octet over).
inline void keyDigits(const KeyEntryOut &e, std::string &out) {
    e.hexInto(out);
    for (char &c : out)
        c = char(c | 0x20); // 'A'-'F' to 'a'-'f'; digits already have the bit
    const size_t count = e.bits / 4;
    if (out.size() > count)
        out.erase(0, out.size() - count);
}

// Size of the key buffer dpx-decode hands to the key-field pass.
inline constexpr uint32_t kKeyBufferSize = 4096;

// How the module stores each key entry's value.
enum class KeyForm { None, Octet, Word, Variable };

constexpr KeyForm keyEntryFormOf(uint32_t index) {
    switch (index) {
    case 0: case 3: case 4: case 5: case 6: case 7: case 8:
    case 13: case 22: case 23: case 27: case 28:
        return KeyForm::Octet;
    case 18: case 20:
        return KeyForm::Word; // a two-digit MNC fills only the first byte
    case 10: case 12: case 15: case 17: case 21: case 26: case 29:
        return KeyForm::Variable;
    default:
        return KeyForm::None;
    }
}

// The same looked up in a table made when compiled.
struct KeyEntryForms {
    KeyForm of[DPX_KEY_ENTRY_COUNT];
    constexpr KeyEntryForms() : of() {
        for (uint32_t i = 0; i < DPX_KEY_ENTRY_COUNT; ++i)
            of[i] = keyEntryFormOf(i);
    }
};
inline constexpr KeyEntryForms kKeyEntryForms;

inline KeyForm keyEntryForm(uint32_t index) {
    return index < DPX_KEY_ENTRY_COUNT ? kKeyEntryForms.of[index] : KeyForm::None;
}

// The host cannot read names out of the module's key table, so dpx-decode
// keeps its own.
inline constexpr const char *kKeyEntryNames[DPX_KEY_ENTRY_COUNT] = {
    "MT",
    "Return Result (Last)",
    "Return Error",
    "P-Abort Cause",
    "Invoke Id",
    "Operation ID(Invoke)",
    "Failure Cause Value",
    "RP Cause Value",
    "Cause Value",
    "Called Party Num",
    "Called Party Num",
    "Address Signal",
    "Address Signal",
    "Event Type BCSM Value",
    "Calling Party Num",
    "Calling Party Num",
    "IMSI Digits",
    "IMSI Digits",
    "MCC",
    "MNC",
    "MNC",
    "Access Point Name Value",
    "Operation ID(RetRes)",
    "Error Code",
    "Return Result (Last)",
    "Return Error",
    "Originating Transaction Id",
    "Return Result (Last)",
    "Return Error",
    "Destination Transaction Id",
    "",
};

constexpr const char *keyEntryName(uint32_t index) {
    return index < DPX_KEY_ENTRY_COUNT ? kKeyEntryNames[index] : "";
}

inline uint16_t readLe16(const uint8_t *p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }

// Entries whose presence bit is set, in entry order, into `out`, their
// values viewed where they lie in `buffer`.  Nothing outside
// buffer[0, size) is read: a value reaching past the buffer is cut at its
// end.
inline void readKeyEntries(const uint8_t *buffer, uint32_t size, std::vector<KeyEntryOut> &out) {
    // The presence bits of all entries in one word: entry i is bit i % 8 of
    // byte i / 8.  Only the set ones are visited.
    static_assert(DPX_KEY_ENTRY_COUNT <= 32);
    constexpr uint32_t kPresenceBytes = (DPX_KEY_ENTRY_COUNT + 7) / 8;
    uint32_t present = 0;
    const uint32_t presenceBytes = size < kPresenceBytes ? size : kPresenceBytes;
    if (presenceBytes == kPresenceBytes) // a fixed count: one load
        for (uint32_t b = 0; b < kPresenceBytes; ++b)
            present |= uint32_t{buffer[b]} << (8 * b);
    else
        for (uint32_t b = 0; b < presenceBytes; ++b)
            present |= uint32_t{buffer[b]} << (8 * b);
    present &= uint32_t(uint64_t{1} << DPX_KEY_ENTRY_COUNT) - 1;
    out.resize(size_t(std::popcount(present)));
    KeyEntryOut *next = out.data();
    for (; present != 0; present &= present - 1) {
        const auto i = static_cast<uint32_t>(std::countr_zero(present));
        KeyEntryOut &e = *next++;
        e.index = i;
        e.bytes = {};
        e.bits = 0;
        e.overflow = false;
        const uint32_t slot = HOST_KEY_SLOT_BASE + HOST_KEY_SLOT_SIZE * i;
        if (slot + HOST_KEY_SLOT_SIZE > size)
            continue;
        switch (keyEntryForm(i)) {
        case KeyForm::Octet:
            e.bytes = {buffer + slot, 1};
            e.bits = 8;
            break;
        case KeyForm::Word:
            e.bytes = {buffer + slot, 2};
            e.bits = 16;
            break;
        case KeyForm::Variable: {
            const uint16_t bits = readLe16(buffer + slot);
            const uint16_t offset = readLe16(buffer + slot + 2);
            e.bits = bits;
            if (offset & DPX_KEY_OVERFLOW_BIT) {
                e.overflow = true;
                break;
            }
            if (offset >= size)
                break;
            const uint32_t want = (uint32_t{bits} + 7) / 8;
            const uint32_t have = size - offset;
            e.bytes = {buffer + offset, want < have ? want : have};
            break;
        }
        case KeyForm::None:
            break;
        }
    }
}

inline std::vector<KeyEntryOut> readKeyEntries(const uint8_t *buffer, uint32_t size) {
    std::vector<KeyEntryOut> out;
    readKeyEntries(buffer, size, out);
    return out;
}

} // namespace dpxdecode
