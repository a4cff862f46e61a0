// Building a field in the field record and reporting it in each pass's way.
//
// A unit builds a field in four steps through the helpers below: reset and
// label (beginField), spans (setSpan, setSpanAt, spanValue), finish
// (finishField: the value and its text) and report (report).  The field
// helpers further down (bitsField, octetField, lengthField, ...) run all
// four.  Only `report` differs per pass, and it is the one place where a
// pass shows.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "dpx_camel.h"
#include "engine/cursor.h"
#include "engine/pass.h"
#include "engine/scratch.h"
#include "engine/text.h"
#include "fields/field_index.h"
#include "keyfields/key_marks.h"

namespace camel {

// Message-view pass: any error flag makes the message invalid.
template <Pass P>
inline void noteStatus(const DecodeState *st, Request<P> *rq) {
    if constexpr (P == Pass::MessageView) {
        if (st->errorFlags != 0)
            rq->status = DPX_STATUS_INVALID;
    } else {
        (void)st;
        (void)rq;
    }
}

// Reset the field record and copy the field's label into it.
constexpr bool labelsFitTheHostBuffer() {
    for (size_t i = 0; i < kFieldCount; ++i)
        if (kLabelLengths.n[i] >= DPX_TEXT_BUFFER_SIZE)
            return false;
    return true;
}
static_assert(labelsFitTheHostBuffer(), "a label is longer than the host's label buffer");

static_assert(kTextPrefixPadding >= kPaddedRead && kPaddedRead <= DPX_TEXT_BUFFER_SIZE,
              "labels are copied in fixed-size moves");

// Whether the host sees the field record while the pass reports a field:
// the text passes call the host with every field, the message-view and
// key-field passes report nothing to it.
template <Pass P>
inline constexpr bool kHostSeesFields = P == Pass::Decoded || P == Pass::Display;

// Resets the field record and copies the field's label into it in the text
// passes.  The other passes report no text, so they leave the label and the
// value text alone and reset only the value.
template <Pass P>
inline void beginField(DecodeState *st, FieldIndex f) {
    if constexpr (kHostSeesFields<P>) {
        ResetFieldRecord(&st->field);
        char *label = st->field.label;
        if (label == nullptr)
            return;
        // The label as it stands in the field's text prefix, after the indent.
        const char *from = kTextPrefixes.chars + kTextPrefixes.labelAt[f];
        const size_t n = kLabelLengths.n[f];
        if (n < kPaddedRead)
            std::memcpy(label, from, kPaddedRead);
        else
            std::memcpy(label, from, n);
        label[n] = '\0';
    } else {
        (void)f;
        ResetFieldValue(&st->field);
    }
}

// Whether anything reads the spans of field `f` back once it is built: the
// text passes render them and hand them to the host, the key-field pass
// packs those of a variable key.  The other fields of the message-view and
// key-field passes get their value straight from the message bits.
template <Pass P>
inline bool keepsSpans(FieldIndex f) {
    if constexpr (kHostSeesFields<P>) {
        (void)f;
        return true;
    } else if constexpr (P == Pass::KeyField) {
        return kKeyForms.of[f] == KeyForm::Variable;
    } else {
        (void)f;
        return false;
    }
}

// The growth of ensureSpans, out of line: the array nearly always has room.
[[gnu::noinline, gnu::cold]] inline int growSpans(DecodeState *st, uint32_t highest) {
    void *spans = st->field.spans;
    if (!EnsureSlotGrow(&spans, highest, &st->field.spanCapacity, sizeof(ValueSpan))) {
        st->field.spans = nullptr;
        st->errorFlags |= DPX_ERR_SPAN_GROWTH;
        return 0;
    }
    st->field.spans = static_cast<ValueSpan *>(spans);
    return 1;
}

// Makes span `highest` writable (EnsureSlot); flags and fails when the
// array cannot grow.  Every pass makes the same calls, whether it stores
// the spans or not, so the span array grows (or fails to) alike in all of
// them.
inline int ensureSpans(DecodeState *st, uint32_t highest) {
    if (static_cast<uint64_t>(highest) + 1 < st->field.spanCapacity)
        return 1;
    return growSpans(st, highest);
}

// Fills span `index` over the message bits [first, last] (positions, last
// >= first, at most 32 bits) and returns its value.
inline uint32_t setSpanAt(DecodeState *st, uint32_t index, uint32_t first, uint32_t last) {
    ValueSpan &s = st->field.spans[index];
    s.firstBit = first;
    s.lastBit = last;
    s.value = ExtractBits(st->buffer, first, last);
    s.flags = 0;
    st->field.spansFilled = index + 1;
    return s.value;
}

// Fills span `index` over the bits [cursor + from, cursor + to] (offsets
// from the cursor) and returns its value.
inline uint32_t setSpan(DecodeState *st, uint32_t index, uint32_t from, uint32_t to) {
    return setSpanAt(st, index, st->bitCursor + from, st->bitCursor + to);
}

// The value of the bits [cursor + from, cursor + to], filled in as span
// `index` when the spans are kept (see keepsSpans).
inline uint32_t spanValue(DecodeState *st, bool keep, uint32_t index, uint32_t from, uint32_t to) {
    if (keep)
        return setSpan(st, index, from, to);
    return ExtractBits(st->buffer, st->bitCursor + from, st->bitCursor + to);
}

namespace detail {

// The first name listed for `value`, or null.  Most tables list their
// codes from 0 in order, so the code's own row is tried first.
inline const char *findName(const ValueName *names, uint16_t count, uint32_t value) {
    if (value < count && names[value].code == value)
        return names[value].name;
    for (uint16_t i = 0; i < count; ++i)
        if (names[i].code == value)
            return names[i].name;
    return nullptr;
}

// The row findName tries first is the first row listing its code.
constexpr bool ownRowComesFirst(const ValueName *names, uint16_t count) {
    for (uint32_t k = 0; k < count; ++k)
        if (names[k].code == k)
            for (uint32_t i = 0; i < k; ++i)
                if (names[i].code == k)
                    return false;
    return true;
}
constexpr bool namesLookedUpInOrder() {
    for (const FieldDef &f : kFields)
        if (!ownRowComesFirst(f.names, f.nameCount) || !ownRowComesFirst(f.displayNames, f.displayNameCount))
            return false;
    return true;
}
static_assert(namesLookedUpInOrder(), "a value table lists a code twice, once in the code's own row");

inline const char *nameOf(const FieldDef &f, uint32_t value, bool display) {
    if (display)
        if (const char *name = findName(f.displayNames, f.displayNameCount, value))
            return name;
    const char *name = findName(f.names, f.nameCount, value);
    return name != nullptr ? name : f.otherName;
}

// The fixed texts of the length renderings, padded for appendPadded.
struct PaddedText {
    char text[kPaddedRead];
    size_t length;
};
constexpr PaddedText padded(std::string_view s) {
    PaddedText t{};
    for (size_t i = 0; i < s.size(); ++i)
        t.text[i] = s[i];
    t.length = s.size();
    return t;
}
inline constexpr PaddedText kOctetsHeader = padded(" octet(s)");
inline constexpr PaddedText kOctetsBlock = padded(" Octet(s)");
inline constexpr PaddedText kIndefinite = padded("Indefinite Length");

// Inlined in the two reporting passes, so that the text stays in registers.
[[gnu::always_inline]] inline void renderValue(Render render, FieldIndex index, const FieldRecord &field,
                                               TextBuf &out, bool display) {
    switch (render) {
    case Render::Tag:
    case Render::Hex:
        out.hex(field.value);
        break;
    case Render::Unsigned:
        out.decimal(field.value);
        break;
    case Render::LenHeader:
        out.decimal(field.value);
        out.appendPadded(kOctetsHeader.text, kOctetsHeader.length);
        break;
    case Render::LenBlock:
        if (field.value == 0) {
            out.appendPadded(kIndefinite.text, kIndefinite.length);
        } else {
            out.decimal(field.value);
            out.appendPadded(kOctetsBlock.text, kOctetsBlock.length);
        }
        break;
    case Render::Digits:
        for (uint32_t i = 0; i < field.spansReported && out.open(); ++i)
            out.hex(field.spans[i].value);
        break;
    case Render::Enum:
        out.append(nameOf(kFields[index], field.value, display));
        break;
    case Render::Chars:
        for (uint32_t i = 0; i < field.spansReported && out.open(); ++i) {
            const uint32_t c = field.spans[i].value;
            out.put(c >= 0x20 && c < 0x7F ? static_cast<char>(c) : '.');
        }
        break;
    case Render::Dotted:
        for (uint32_t i = 0; i < field.spansReported && out.open(); ++i) {
            if (i != 0)
                out.put('.');
            out.decimal(field.spans[i].value);
        }
        break;
    case Render::AccessPointName:
        break; // the host appends the name (see report)
    }
}

// 0 for a field of one span; for several: the field's own selector, 1 for
// values shown span by span, else spans - 1 (integers built octet by octet).
inline uint32_t spanSelector(Render render, FieldIndex index, uint32_t spans) {
    if (spans <= 1)
        return 0;
    if (kSelectors.of[index] != 0xFF)
        return kSelectors.of[index];
    if (render == Render::Digits)
        return 1;
    return spans - 1;
}

} // namespace detail

// The last step of every field (report): hand the finished field to the host in the pass's
// way.  Returns 0 only when the pass must end (a key value that does not fit).
template <Pass P>
int report(DecodeState *st, Request<P> *rq, FieldIndex index) {
    if constexpr (P == Pass::Decoded || P == Pass::Display) {
        const Render render = kRenderings.of[index];
        TextBuf text{g_text<P>.text};
        if constexpr (P == Pass::Decoded) {
            if (rq->outputLines != nullptr) {
                char *line = rq->outputLines +
                             static_cast<size_t>(rq->currentLineIndex) * DPX_OUTPUT_LINE_SIZE;
                line[0] = static_cast<char>(rq->layerCode);
                line[1] = 0;
                line[2] = 0;
            }
            // Indent, label and '=' in one copy, then the value and its suffix.
            text.appendPadded(kTextPrefixes.chars + kTextPrefixes.at[index], kTextPrefixes.length[index]);
        }
        detail::renderValue(render, index, st->field, text, P == Pass::Display);
        if constexpr (P == Pass::Decoded)
            if (kTextPrefixes.suffixLength[index] != 0)
                text.append(kFields[index].suffix, kTextPrefixes.suffixLength[index]);
        text.finish();
        // An access point name is rendered by the host; its failure ends the pass.
        if (render == Render::AccessPointName &&
            pu_access_point_name(text.data, st->field.value, st) == 0)
            return 0;
        if constexpr (P == Pass::Decoded)
            pu_AddDecodedFieldsData(rq, st->field.spansReported, st->field.spans, text.data,
                                    detail::spanSelector(render, index, st->field.spansReported),
                                    st->field.label, kFieldIds.of[index], 0, 0);
        else
            pu_AddFieldsToDisplayData(rq, text.data, kDisplayIds.id[index]);
    } else if constexpr (P == Pass::MessageView) {
        noteStatus<P>(st, rq);
    } else {
        const auto entry = static_cast<uint32_t>(kKeyEntries.of[index]);
        switch (kKeyForms.of[index]) {
        case KeyForm::Octet:
            return markOctetKey(rq, entry, st->field.value);
        case KeyForm::Word:
            return markWordKey(rq, entry, st->field.value);
        case KeyForm::Variable:
            return markVariableKey(rq, entry, &st->field);
        case KeyForm::None:
            break;
        }
    }
    return 1;
}

template <Pass P, uint32_t Id>
inline int report(DecodeState *st, Request<P> *rq) {
    return report<P>(st, rq, Field<Id>::index);
}

// The finish and report steps: spans reported, field id, consume `width`
// bits, report.
template <Pass P>
inline int finishField(DecodeState *st, Request<P> *rq, FieldIndex f, uint32_t width) {
    st->field.spansReported = st->field.spansFilled;
    st->field.fieldId = kFieldIds.of[f];
    consume(st, width);
    return report<P>(st, rq, f);
}

// ---- Common field shapes ---------------------------------------------------
//
// Each shape takes the field's catalogue position at run time, so one
// instance per pass serves every field; the wrappers taking the field id as
// a template argument check at compile time that the id is declared.

// A field of `width` bits (1..32) at `offset` bits after the cursor, one
// span, consuming `consumed` bits.  The caller has made sure the bits are
// in the window.
template <Pass P>
int bitsField(DecodeState *st, Request<P> *rq, FieldIndex f, uint32_t offset, uint32_t width,
              uint32_t consumed) {
    beginField<P>(st, f);
    if (!ensureSpans(st, 0))
        return 0;
    st->field.value = spanValue(st, keepsSpans<P>(f), 0, offset, offset + width - 1);
    return finishField<P>(st, rq, f, consumed);
}

// A field of `spans` runs of `width` bits each from `offset` bits after the
// cursor, the first run most significant (value = value << width | run),
// consuming `consumed` bits (0: the field only shows bits a later field of
// the octet consumes).  It must fit in the window: when the bits are not
// there the element is marked absent and nothing is shown.
template <Pass P>
int spansField(DecodeState *st, ElementContext *ctx, Request<P> *rq, FieldIndex f,
               uint32_t offset, uint32_t width, uint32_t spans, uint32_t consumed) {
    if (ctx->present == 0)
        return 1;
    const uint32_t end = offset + width * spans;
    if (!room(st, end > consumed ? end : consumed)) {
        ctx->present = 0;
        return 1;
    }
    beginField<P>(st, f);
    if (!ensureSpans(st, spans - 1))
        return 0;
    const bool keep = keepsSpans<P>(f);
    uint32_t value = 0;
    for (uint32_t i = 0; i < spans; ++i) {
        const uint32_t run = spanValue(st, keep, i, offset + width * i, offset + width * (i + 1) - 1);
        value = width >= 32 ? run : (value << width) | run;
    }
    st->field.value = value;
    return finishField<P>(st, rq, f, consumed);
}

// A field of `width` bits at `offset` that must fit in the window (one run
// of spansField).
template <Pass P>
int fittedBitsField(DecodeState *st, ElementContext *ctx, Request<P> *rq, FieldIndex f,
                    uint32_t offset, uint32_t width, uint32_t consumed) {
    return spansField<P>(st, ctx, rq, f, offset, width, 1, consumed);
}

// A one-octet field (tag, fixed length octet, one-octet value).  Emitted
// only while the element is present and the octet is in the window;
// otherwise the element is marked absent.
template <Pass P>
int octetField(DecodeState *st, ElementContext *ctx, Request<P> *rq, FieldIndex f) {
    return fittedBitsField<P>(st, ctx, rq, f, 0, 8, 8);
}

// A tag field of the class-and-number form: two spans (bits 8-7 and bits
// 5-1), value class * 32 + number, so [0] shows as 40 in either form.
template <Pass P>
int classNumberTagField(DecodeState *st, ElementContext *ctx, Request<P> *rq, FieldIndex f) {
    if (ctx->present == 0)
        return 1;
    if (!room(st, 8)) {
        ctx->present = 0;
        return 1;
    }
    beginField<P>(st, f);
    if (!ensureSpans(st, 1))
        return 0;
    const bool keep = keepsSpans<P>(f);
    const uint32_t cls = spanValue(st, keep, 0, 6, 7);
    const uint32_t number = spanValue(st, keep, 1, 0, 4);
    st->field.value = cls * 32 + number;
    return finishField<P>(st, rq, f, 8);
}

// The general BER length field (short, long or indefinite form): one span
// over all length octets, value to `lengthValue`.  A length whose octets
// are not all in the window is treated like any field that does not fit,
// and flagged like any length that runs past its window: the element it
// belongs to is cut short.
template <Pass P>
int lengthField(DecodeState *st, ElementContext *ctx, Request<P> *rq, FieldIndex f) {
    if (ctx->present == 0)
        return 1;
    const LengthPeek len = peekLength(st, 0);
    if (!len.fits) {
        st->testFlag = 0;
        st->errorFlags |= DPX_ERR_LENGTH_BEYOND;
        ctx->present = 0;
        noteStatus<P>(st, rq);
        return 1;
    }
    beginField<P>(st, f);
    if (!ensureSpans(st, 0))
        return 0;
    if (keepsSpans<P>(f)) {
        setSpan(st, 0, 0, (len.bits > 32 ? 32 : len.bits) - 1);
        st->field.spans[0].lastBit = st->bitCursor + len.bits - 1;
    }
    st->field.value = static_cast<uint32_t>(len.value);
    st->field.lengthFieldStart = 0;
    st->field.lengthFieldBits = len.bits;
    Scratch &s = g_scratch<P>;
    s.lengthValue = static_cast<uint32_t>(len.value);
    s.lengthOctetCount = len.octetCount;
    return finishField<P>(st, rq, f, len.bits);
}

// A value of up to `maxOctets` octets (at most what the window holds) as
// half-octet spans, high half first: value = value * 16 + half.
template <Pass P>
int halfOctetField(DecodeState *st, ElementContext *ctx, Request<P> *rq, FieldIndex f,
                   uint32_t maxOctets) {
    if (ctx->present == 0 || maxOctets == 0)
        return 1;
    if (!room(st, 8)) {
        ctx->present = 0;
        return 1;
    }
    uint32_t n = st->remainingBits / 8;
    if (n > maxOctets)
        n = maxOctets;
    beginField<P>(st, f);
    if (!ensureSpans(st, 2 * n - 1))
        return 0;
    const bool keep = keepsSpans<P>(f);
    uint32_t value = 0;
    for (uint32_t i = 0; i < n; ++i) {
        value = value * 16 + spanValue(st, keep, 2 * i, 8 * i + 4, 8 * i + 7);
        value = value * 16 + spanValue(st, keep, 2 * i + 1, 8 * i, 8 * i + 3);
    }
    st->field.value = value;
    return finishField<P>(st, rq, f, 8 * n);
}

// Up to `maxDigits` half-octet digits (at most what the window holds), LOW
// half of each octet first (BCD telephony digits): one span per digit,
// value = value * 16 + digit.  A field of no digits is not shown.
template <Pass P>
int bcdDigitsField(DecodeState *st, ElementContext *ctx, Request<P> *rq, FieldIndex f,
                   uint32_t maxDigits) {
    if (ctx->present == 0)
        return 1;
    uint32_t n = st->remainingBits / 4;
    if (n > maxDigits)
        n = maxDigits;
    if (n == 0)
        return 1;
    beginField<P>(st, f);
    if (!ensureSpans(st, n - 1))
        return 0;
    const bool keep = keepsSpans<P>(f);
    uint32_t value = 0;
    for (uint32_t i = 0; i < n; ++i) {
        const uint32_t low = 8 * (i / 2) + ((i & 1u) != 0 ? 4 : 0);
        value = value * 16 + spanValue(st, keep, i, low, low + 3);
    }
    st->field.value = value;
    return finishField<P>(st, rq, f, 4 * n);
}

// Whether the window ends with a TBCD filler: a whole number of octets, at
// least one, whose last half-octet (the high half of the last octet) is
// 0xF.
inline bool endsWithFiller(const DecodeState *st) {
    const uint32_t halves = st->remainingBits / 4;
    if (halves < 2 || (halves & 1u) != 0)
        return false;
    const uint32_t last = st->bitCursor + 4 * halves - 4;
    return ExtractBits(st->buffer, last, last + 3) == 0xF;
}

// BCD digits, low half of each octet first, that end before a filler
// half-octet when `filler` says the window's last half-octet is one (an odd
// count of an ISUP number, a TBCD filler): up to `maxDigits` digits, and a
// filler the digits reach is stepped over without being shown.
template <Pass P>
int digitsBeforeFiller(DecodeState *st, ElementContext *ctx, Request<P> *rq, FieldIndex f,
                       uint32_t maxDigits, bool filler) {
    if (ctx->present == 0)
        return 1;
    const uint32_t halves = st->remainingBits / 4;
    const bool skip = filler && halves != 0;
    const uint32_t available = skip ? halves - 1 : halves;
    const uint32_t n = available < maxDigits ? available : maxDigits;
    if (!bcdDigitsField<P>(st, ctx, rq, f, n))
        return 0;
    if (skip && n == available) {
        st->bitCursor += 4;
        st->remainingBits -= 4;
    }
    return 1;
}

// One 4-bit or shorter run of a digit field: its offset from the cursor and
// its width.
struct DigitRun {
    uint8_t offset;
    uint8_t width;
};

// Digits taken from runs in the order given (one span each), value = value
// * `base` + digit; the field needs `bits` bits of the window and consumes
// `consumed`.  For digits that are not laid out low half first: the MNC's,
// a time zone's.
template <Pass P, size_t N>
int digitRunsField(DecodeState *st, ElementContext *ctx, Request<P> *rq, FieldIndex f,
                   const DigitRun (&runs)[N], uint32_t base, uint32_t bits, uint32_t consumed) {
    if (ctx->present == 0)
        return 1;
    if (!room(st, bits)) {
        ctx->present = 0;
        return 1;
    }
    beginField<P>(st, f);
    if (!ensureSpans(st, N - 1))
        return 0;
    const bool keep = keepsSpans<P>(f);
    uint32_t value = 0;
    for (uint32_t i = 0; i < N; ++i)
        value = value * base +
                spanValue(st, keep, i, runs[i].offset, runs[i].offset + runs[i].width - 1u);
    st->field.value = value;
    return finishField<P>(st, rq, f, consumed);
}

// A value of up to `maxOctets` octets, one span per octet, value = value *
// 256 + octet.
template <Pass P>
int octetsField(DecodeState *st, ElementContext *ctx, Request<P> *rq, FieldIndex f,
                uint32_t maxOctets) {
    if (ctx->present == 0 || maxOctets == 0)
        return 1;
    if (!room(st, 8)) {
        ctx->present = 0;
        return 1;
    }
    uint32_t n = st->remainingBits / 8;
    if (n > maxOctets)
        n = maxOctets;
    beginField<P>(st, f);
    if (!ensureSpans(st, n - 1))
        return 0;
    const bool keep = keepsSpans<P>(f);
    uint32_t value = 0;
    for (uint32_t i = 0; i < n; ++i)
        value = value * 256 + spanValue(st, keep, i, 8 * i, 8 * i + 7);
    st->field.value = value;
    return finishField<P>(st, rq, f, 8 * n);
}

// ---- Compile-time-checked wrappers -------------------------------------------

template <Pass P, uint32_t Id>
inline int finishField(DecodeState *st, Request<P> *rq, uint32_t width) {
    return finishField<P>(st, rq, Field<Id>::index, width);
}
template <Pass P, uint32_t Id>
inline int bitsField(DecodeState *st, Request<P> *rq, uint32_t offset, uint32_t width,
                     uint32_t consumed) {
    return bitsField<P>(st, rq, Field<Id>::index, offset, width, consumed);
}
template <Pass P, uint32_t Id>
inline int octetField(DecodeState *st, ElementContext *ctx, Request<P> *rq) {
    return octetField<P>(st, ctx, rq, Field<Id>::index);
}
template <Pass P, uint32_t Id>
inline int classNumberTagField(DecodeState *st, ElementContext *ctx, Request<P> *rq) {
    return classNumberTagField<P>(st, ctx, rq, Field<Id>::index);
}
template <Pass P, uint32_t Id>
inline int lengthField(DecodeState *st, ElementContext *ctx, Request<P> *rq) {
    return lengthField<P>(st, ctx, rq, Field<Id>::index);
}
template <Pass P, uint32_t Id>
inline int halfOctetField(DecodeState *st, ElementContext *ctx, Request<P> *rq,
                          uint32_t maxOctets) {
    return halfOctetField<P>(st, ctx, rq, Field<Id>::index, maxOctets);
}
template <Pass P, uint32_t Id>
inline int octetsField(DecodeState *st, ElementContext *ctx, Request<P> *rq, uint32_t maxOctets) {
    return octetsField<P>(st, ctx, rq, Field<Id>::index, maxOctets);
}

} // namespace camel
