// The generic member-table walker, one instance per pass.
#include "engine/members.h"

#include "engine/opaque.h"

namespace camel {

bool memberTagNext(DecodeState *st, const Member &m) {
    switch (m.tagBits) {
    case 0:
        return room(st, 8);
    case 1:
        return tagTestClassNumber(st, m.tag);
    case 16:
        return tagTest16(st, m.tag);
    default:
        return tagTest(st, m.tag);
    }
}

namespace {

template <Pass P>
int decodeValue(DecodeState *st, ElementContext *ctx, Request<P> *rq, const Value &v) {
    switch (v.kind) {
    case ValueKind::None:
        return 1;
    case ValueKind::Octet:
        return octetField<P>(st, ctx, rq, v.field);
    case ValueKind::Integer:
        return octetsField<P>(st, ctx, rq, v.field, v.limit);
    case ValueKind::HalfOctets:
        return halfOctetField<P>(st, ctx, rq, v.field, v.limit);
    case ValueKind::Bcd:
        return bcdDigitsField<P>(st, ctx, rq, v.field, v.limit);
    case ValueKind::Table:
        return walkTable<P>(st, ctx, rq, *v.table);
    case ValueKind::Unit:
        return v.unit.call<P>(st, ctx, rq);
    case ValueKind::Bits:
        return readBits<P>(st, ctx, rq, *v.bits);
    }
    return 1;
}

// The element loop: sweeps over the rows; after N consecutive misses the
// element at the cursor, which no row names, is shown as an element of its
// own when it is whole and well formed (a member of a later release in an
// extensible SEQUENCE or SET), and the members after it are still found.
// Ends when the window is used up, at a malformed or overrunning element
// no row names, or after a sweep without progress.
template <Pass P>
int loop(DecodeState *st, ElementContext *ctx, Request<P> *rq, const MemberTable &t) {
    const uint32_t n = t.count;
    st->occurrenceCounter = 0;
    bool firstSweep = true;
    uint32_t sweepStart = 0;
    while (st->remainingBits != 0 && ctx->present != 0 && st->occurrenceCounter < n &&
           (firstSweep || st->bitCursor != sweepStart)) {
        firstSweep = false;
        sweepStart = st->bitCursor;
        for (uint32_t i = 0; i < n && ctx->present != 0 && st->occurrenceCounter < n; ++i) {
            const Member &m = t.rows[i];
            if (!memberTagNext(st, m)) {
                ++st->occurrenceCounter;
                continue;
            }
            st->occurrenceCounter = 0;
            if (!decodeMember<P>(st, ctx, rq, m, m.tagBits == 16 ? 16 : 8))
                return 0;
            st->occurrenceCounter = 0;
            // A window used up ends the loop: the rows after this one
            // would each fail the room test, which is all they would leave.
            if (st->remainingBits == 0) {
                if (i + 1 < n && ctx->present != 0)
                    st->testFlag = 0;
                break;
            }
        }
        if (st->occurrenceCounter >= n && ctx->present != 0) {
            if (wholeElementBits(st) == 0)
                break;
            if (!unknownElement<P>(st, rq))
                return 0;
            st->occurrenceCounter = 0;
        }
    }
    st->occurrenceCounter = 0;
    noteStatus<P>(st, rq);
    return 1;
}

// Whether the contents after the length at the cursor are a run of whole,
// well-formed elements that fills them exactly.
bool contentsAreElements(DecodeState *st) {
    const LengthPeek len = peekLength(st, 0);
    if (!len.fits || len.value == 0 || len.bits + len.value * 8 > st->remainingBits)
        return false;
    const uint32_t cursor = st->bitCursor, remaining = st->remainingBits;
    st->bitCursor += len.bits;
    st->remainingBits = static_cast<uint32_t>(len.value * 8);
    bool elements = true;
    while (elements && st->remainingBits != 0) {
        const uint64_t bits = wholeElementBits(st);
        elements = bits != 0;
        st->bitCursor += static_cast<uint32_t>(bits);
        st->remainingBits -= static_cast<uint32_t>(bits);
    }
    st->bitCursor = cursor;
    st->remainingBits = remaining;
    return elements;
}

// The alternative of choice `t` that the choice field's identifier
// `chosen` names.  A context-specific [n] in the primitive form whose
// contents are BER elements names the constructed alternative [n]: some
// encoders send an explicit tag so (a charging roll-over as 80 03 80 01 19).
const Member *chosenAlternative(DecodeState *st, const MemberTable &t, uint32_t chosen) {
    for (uint32_t i = 0; i < t.count; ++i)
        if (t.rows[i].tag == chosen)
            return &t.rows[i];
    if ((chosen & 0xE0u) != 0x80u || (chosen & 0x1Fu) == 0x1Fu)
        return nullptr;
    for (uint32_t i = 0; i < t.count; ++i)
        if (t.rows[i].tag == (chosen | 0x20u))
            return contentsAreElements(st) ? &t.rows[i] : nullptr;
    return nullptr;
}

} // namespace

template <Pass P>
int readBits(DecodeState *st, ElementContext *ctx, Request<P> *rq, const BitLayout &b) {
    for (uint32_t i = 0; i < b.count && ctx->present != 0; ++i) {
        const BitField &r = b.rows[i];
        if (!spansField<P>(st, ctx, rq, r.field, r.offset, r.width, r.spans, r.consumed))
            return 0;
    }
    return 1;
}

template <Pass P>
int decodeMember(DecodeState *st, ElementContext *ctx, Request<P> *rq, const Member &m,
                 uint32_t idBits) {
    return preBoundedElement<P>(st, ctx, rq, m.name, idBits, [&](ElementContext *own) {
        if (idBits != 0 && m.tagField != kNoField &&
            !fittedBitsField<P>(st, own, rq, m.tagField, 0, idBits, idBits))
            return 0;
        if (m.lengthField != kNoField && !lengthField<P>(st, own, rq, m.lengthField))
            return 0;
        if (own->present == 0)
            return 1;
        return decodeValue<P>(st, own, rq, m.value);
    });
}

template <Pass P>
int decodeRow(DecodeState *st, ElementContext *ctx, Request<P> *rq, const Member &m,
              bool mandatory) {
    if (ctx->present == 0)
        return 1;
    if (!memberTagNext(st, m)) {
        if (mandatory)
            mandatoryMissing(st);
        noteStatus<P>(st, rq);
        return 1;
    }
    return decodeMember<P>(st, ctx, rq, m, m.tagBits == 16 ? 16 : 8);
}

template <Pass P>
int walkTable(DecodeState *st, ElementContext *ctx, Request<P> *rq, const MemberTable &t) {
    if (ctx->present == 0)
        return 1;
    switch (t.walk) {
    case Walk::Loop:
        return loop<P>(st, ctx, rq, t);
    case Walk::InOrder:
    case Walk::Mandatory:
        for (uint32_t i = 0; i < t.count && ctx->present != 0; ++i)
            if (!decodeRow<P>(st, ctx, rq, t.rows[i], t.walk == Walk::Mandatory))
                return 0;
        return 1;
    case Walk::Repeat: {
        uint32_t count = 0;
        while (ctx->present != 0 && count < 255 && memberTagNext(st, t.rows[0])) {
            ++count;
            ++ctx->occurrenceCount;
            if (!decodeMember<P>(st, ctx, rq, t.rows[0], t.rows[0].tagBits == 16 ? 16 : 8))
                return 0;
        }
        noteStatus<P>(st, rq);
        return 1;
    }
    case Walk::FirstMatch:
        for (uint32_t i = 0; i < t.count; ++i)
            if (memberTagNext(st, t.rows[i]))
                return decodeMember<P>(st, ctx, rq, t.rows[i], t.rows[i].tagBits == 16 ? 16 : 8);
        return 1;
    case Walk::Choice: {
        if (!choiceField<P>(st, ctx, rq, t.choiceField))
            return 0;
        if (ctx->present == 0)
            return 1;
        const Member *m = chosenAlternative(st, t, g_scratch<P>.choiceTag);
        return m != nullptr ? decodeMember<P>(st, ctx, rq, *m, 0) : 1;
    }
    }
    return 1;
}

#define CAMEL_INSTANTIATE_WALKER(P)                                                          \
    template int readBits<P>(DecodeState *, ElementContext *, Request<P> *, const BitLayout &);   \
    template int walkTable<P>(DecodeState *, ElementContext *, Request<P> *,                  \
                              const MemberTable &);                                           \
    template int decodeMember<P>(DecodeState *, ElementContext *, Request<P> *, const Member &, \
                                 uint32_t);                                                   \
    template int decodeRow<P>(DecodeState *, ElementContext *, Request<P> *, const Member &,    \
                              bool)
CAMEL_INSTANTIATE_WALKER(Pass::Decoded);
CAMEL_INSTANTIATE_WALKER(Pass::Display);
CAMEL_INSTANTIATE_WALKER(Pass::MessageView);
CAMEL_INSTANTIATE_WALKER(Pass::KeyField);

} // namespace camel
