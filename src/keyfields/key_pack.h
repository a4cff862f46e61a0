// Conversion of a variable key value (digits, octets, transaction ids) from
// the spans of its field record into the packed byte string stored in the
// key buffer's data area.
//
// Packed form: the spans' bit strings one after another, the first span
// most significant, right-aligned in ceil(bits / 8) bytes with zero fill on
// top.  Digits 1 2 3 4 5 give 01 23 45; octets 61 62 give 61 62.
#pragma once

#include <cstdint>

#include "dpx_camel.h"

namespace camel {

// Total bits of the field's reported spans.  A span whose last bit lies
// before its first counts 0 bits; the sum saturates at INT32_MAX.
int32_t ValueBitLength(const FieldRecord &field);

// Bytes a value of `bits` packed bits takes: ceil(bits / 8).
inline uint32_t BytesOfBits(int32_t bits) {
    const auto b = static_cast<uint32_t>(bits);
    return b / 8 + (b % 8 != 0 ? 1 : 0);
}

// Packs the field's value into dst[0 .. BytesOfBits(ValueBitLength) - 1].  Returns -1
// when the value was packed; any result >= 0 means it did not fit:
// a capacity of 0 (nothing is written), a packed length above the capacity
// or too large to measure (nothing is written) or a span value that is
// negative as a signed 32-bit number (the result is that span's index; the
// spans after it are left in dst least significant byte first, never
// beyond the packed length).
int32_t PackKeyValue(const FieldRecord &field, uint8_t *dst, uint32_t capacity);

// The same, for a field whose ValueBitLength the caller has already taken.
int32_t PackMeasuredKeyValue(const FieldRecord &field, int32_t bits, uint8_t *dst,
                             uint32_t capacity);

// Reverses the order of n bytes in place.
void ReverseBytes(uint8_t *buffer, uint32_t n);

} // namespace camel
