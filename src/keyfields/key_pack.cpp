// Key value conversion: measure a field's spans and pack their bits into
// the key buffer's data area.

#include "keyfields/key_pack.h"

namespace camel {
namespace {

uint32_t spanBits(const ValueSpan &span) {
    return span.lastBit >= span.firstBit ? span.lastBit - span.firstBit + 1 : 0;
}

// Spans that take part in the value: the reported ones, and never more
// than were filled, so the packing loop cannot write more bits than the
// measured length reserved.
uint32_t packedSpanCount(const FieldRecord &field) {
    if (field.spans == nullptr)
        return 0;
    return field.spansReported < field.spansFilled ? field.spansReported : field.spansFilled;
}

// Whether every packed span is a half-octet (4 bits, a value below 16):
// digits and transaction ids, nearly every variable key.
bool allHalfOctets(const FieldRecord &field, uint32_t count) {
    for (uint32_t i = 0; i < count; ++i)
        if (spanBits(field.spans[i]) != 4 || field.spans[i].value > 0xF)
            return false;
    return true;
}

// Packs `count` half-octet spans two to an octet into dst[0 .. n - 1],
// right-aligned: the last span is the low half of the last octet.
void packHalfOctets(const ValueSpan *spans, uint32_t count, uint8_t *dst, uint32_t n) {
    uint8_t *front = dst + n;
    uint32_t i = count;
    for (; i >= 2; i -= 2)
        *--front = static_cast<uint8_t>(spans[i - 2].value << 4 | spans[i - 1].value);
    if (i == 1)
        *--front = static_cast<uint8_t>(spans[0].value);
    while (front != dst)
        *--front = 0;
}

} // namespace

int32_t ValueBitLength(const FieldRecord &field) {
    if (field.spans == nullptr)
        return 0;
    uint64_t bits = 0;
    for (uint32_t i = 0; i < field.spansReported; ++i) {
        bits += spanBits(field.spans[i]);
        if (bits >= static_cast<uint64_t>(INT32_MAX))
            return INT32_MAX;
    }
    return static_cast<int32_t>(bits);
}

void ReverseBytes(uint8_t *buffer, uint32_t n) {
    for (uint32_t i = 0; i < n / 2; ++i) {
        const uint8_t t = buffer[i];
        buffer[i] = buffer[n - 1 - i];
        buffer[n - 1 - i] = t;
    }
}

int32_t PackKeyValue(const FieldRecord &field, uint8_t *dst, uint32_t capacity) {
    return PackMeasuredKeyValue(field, ValueBitLength(field), dst, capacity);
}

int32_t PackMeasuredKeyValue(const FieldRecord &field, int32_t bits, uint8_t *dst,
                             uint32_t capacity) {
    if (capacity == 0)
        return static_cast<int32_t>(field.spansFilled & 0x7FFFFFFFu);
    // A saturated length is not the true length: never pack such a value.
    if (bits == INT32_MAX)
        return 0;
    const uint32_t n = BytesOfBits(bits);
    if (n > capacity)
        return 0;
    const uint32_t count = packedSpanCount(field);
    if (allHalfOctets(field, count)) {
        packHalfOctets(field.spans, count, dst, n);
        return -1;
    }
    // The value is built from its least significant end, the last span's
    // bits first and each earlier span's above them; byte k from the bottom
    // goes to dst[n - 1 - k], so the first span ends up in front.  `pending`
    // holds the `held` bits (fewer than 8 + 32) not yet stored.
    uint8_t *front = dst + n;
    uint64_t pending = 0;
    uint32_t held = 0;
    int32_t result = -1;
    for (uint32_t i = count; i-- > 0;) {
        const ValueSpan &span = field.spans[i];
        // A span value above 31 bits cannot be packed (signed on the host's
        // side): the value overflows at that span.
        if (static_cast<int32_t>(span.value) < 0) {
            result = static_cast<int32_t>(i);
            break;
        }
        // The span's own bits of its value; a span wider than 32 bits reads
        // zeros above them.
        const uint32_t len = spanBits(span);
        const uint32_t valueBits = len < 32 ? len : 32;
        pending |= (span.value & ((uint64_t{1} << valueBits) - 1)) << held;
        held += len;
        for (; held >= 8; held -= 8) {
            *--front = static_cast<uint8_t>(pending);
            pending >>= 8;
        }
    }
    if (held != 0)
        *--front = static_cast<uint8_t>(pending);
    while (front != dst)
        *--front = 0;
    // An overflowing value is left as far as it got, least significant
    // byte first.
    if (result >= 0)
        ReverseBytes(dst, n);
    return result;
}

} // namespace camel
