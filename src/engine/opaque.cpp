// The opaque walker (see opaque.h).
#include "engine/opaque.h"

#include "engine/ber.h"
#include "engine/members.h"

namespace camel {

namespace {

enum : uint32_t {
    kFormBit = fid::kOpaqueFormBit, // the identifier's form bit, unlabelled
    kTagClass = fid::kAsn1TagClass,
    kTagForm = fid::kAsn1TagForm,
    kTagNumber = fid::kAsn1TagNumber,
    kConstructedLength = fid::kConstructedLength,
    kPrimitiveLength = fid::kPrimitiveLength,
    kValueOctet = fid::kAsnTypeValue,
};

// A primitive element: its length octet bounds a window of its own.  A
// length past the enclosing window is flagged and the element is shown
// against what is there; the walk then ends.
template <Pass P>
int opaquePrimitive(DecodeState *st, ElementContext *ctx, Request<P> *rq) {
    Scratch &s = g_scratch<P>;
    if (!room(st, 8)) { // even the length octet runs past the window
        st->errorFlags |= DPX_ERR_LENGTH_BEYOND;
        ctx->present = 0;
        return 1;
    }
    const bool overflow = !narrowWindow(st, 8 + 8ull * peekOctet(st));
    if (!pushPos(st) || !pushEnd(st))
        return 0;
    ElementContext element{0, 1, 0, 0};
    if (!octetField<P, kPrimitiveLength>(st, &element, rq))
        return 0;
    if (element.present != 0) {
        s.opaqueLength = st->field.value;
        s.opaqueBudget -= static_cast<int32_t>(s.opaqueLength);
        if (!opaqueValue<P>(st, &element, rq))
            return 0;
    }
    closeElementWindow<P>(st, rq);
    if (overflow)
        ctx->present = 0;
    return 1;
}

// The identifier octets of the whole element at the cursor.
uint32_t identifierBits(const DecodeState *st) {
    uint32_t bits = 8;
    if ((peekOctet(st) & 0x1Fu) == 0x1Fu) {
        uint32_t next = 0;
        do {
            next = octetAt(st, bits);
            bits += 8;
        } while ((next & 0x80u) != 0);
    }
    return bits;
}

// Class and form, shown in place, then the tag number, which consumes the
// `idBits` of the identifier: bits 5-1 of a one-octet identifier, else the
// 7-bit groups of the octets after the first (one span each).  The form bit
// is left in `constructed`.
template <Pass P>
int identifierFields(DecodeState *st, Request<P> *rq, uint32_t idBits, uint32_t *constructed) {
    if (!bitsField<P, kTagClass>(st, rq, 6, 2, 0) || !bitsField<P, kTagForm>(st, rq, 5, 1, 0))
        return 0;
    *constructed = st->field.value;
    if (idBits == 8)
        return bitsField<P, kTagNumber>(st, rq, 0, 5, 8);
    const FieldIndex f = Field<kTagNumber>::index;
    const uint32_t groups = idBits / 8 - 1;
    beginField<P>(st, f);
    if (!ensureSpans(st, groups - 1))
        return 0;
    const bool keep = keepsSpans<P>(f);
    uint32_t number = 0;
    for (uint32_t i = 0; i < groups; ++i)
        number = number * 128 + spanValue(st, keep, i, 8 * i + 8, 8 * i + 14);
    st->field.value = number;
    return finishField<P>(st, rq, f, idBits);
}

} // namespace

template <Pass P>
int valueOctets(DecodeState *st, Request<P> *rq) {
    while (room(st, 8))
        if (!bitsField<P, kValueOctet>(st, rq, 0, 8, 8))
            return 0;
    return 1;
}

template <Pass P>
int unknownElement(DecodeState *st, Request<P> *rq) {
    const uint64_t whole = wholeElementBits(st);
    if (!elementStart<P>(st, "Unknown Element"))
        return 0;
    narrowWindow(st, whole);
    if (!pushEnd(st))
        return 0;
    // Each constructed element met narrows the window to its contents and
    // pushes it; a window used up is popped, back to the element's own.
    uint32_t depth = 0;
    for (;;) {
        while (st->remainingBits == 0 && depth != 0) {
            popEnd(st);
            --depth;
        }
        if (st->remainingBits == 0)
            break;
        const uint64_t bits = wholeElementBits(st);
        if (bits == 0) { // contents that are no run of elements
            if (!valueOctets<P>(st, rq))
                return 0;
            skipLeftover(st);
            continue;
        }
        const uint32_t idBits = identifierBits(st);
        uint32_t constructed = 0;
        if (!identifierFields<P>(st, rq, idBits, &constructed))
            return 0;
        const uint32_t contents =
            static_cast<uint32_t>(bits) - idBits - peekLength(st, 0).bits;
        ElementContext element{0, 1, 0, 0};
        if (!lengthField<P>(st, &element, rq,
                            constructed != 0 ? Field<kConstructedLength>::index
                                             : Field<kPrimitiveLength>::index))
            return 0;
        if (constructed != 0) {
            narrowWindow(st, contents);
            if (!pushEnd(st))
                return 0;
            ++depth;
        } else {
            for (uint32_t done = 0; done < contents; done += 8)
                if (!bitsField<P, kValueOctet>(st, rq, 0, 8, 8))
                    return 0;
        }
    }
    closeElementWindow<P>(st, rq);
    return 1;
}

template <Pass P>
int opaqueValue(DecodeState *st, ElementContext *ctx, Request<P> *rq) {
    Scratch &s = g_scratch<P>;
    while (ctx->present != 0 && s.opaqueLength >= 1 && room(st, 8)) {
        if (!bitsField<P, kValueOctet>(st, rq, 0, 8, 8))
            return 0;
        --s.opaqueLength;
    }
    return 1;
}

template <Pass P>
int opaqueHead(DecodeState *st, ElementContext *ctx, Request<P> *rq) {
    Scratch &s = g_scratch<P>;
    // Every round consumes at least the identifier octet or ends the walk.
    while (s.opaqueBudget >= 1 && ctx->present != 0) {
        if (!room(st, 8)) {
            ctx->present = 0;
            break;
        }
        // 00 00 closes a constructed element of the indefinite form (whose
        // length octet 80 was shown as its length).
        if (room(st, 16) && peekOctet(st) == 0 && octetAt(st, 8) == 0) {
            if (!endOfContents<P>(st, rq))
                return 0;
            s.opaqueBudget -= 2;
            continue;
        }
        if (!bitsField<P, kFormBit>(st, rq, 5, 1, 0))
            return 0;
        s.opaqueForm = st->field.value;
        if (!elementStart<P>(st, "ASN.1 Tag"))
            return 0;
        if (!bitsField<P, kTagClass>(st, rq, 6, 2, 0) || !bitsField<P, kTagForm>(st, rq, 5, 1, 0))
            return 0;
        s.opaqueForm = st->field.value;
        if (!bitsField<P, kTagNumber>(st, rq, 0, 5, 8))
            return 0;
        popPos(st);
        s.opaqueBudget -= 2;
        if (s.opaqueForm == 0) {
            if (!opaquePrimitive<P>(st, ctx, rq))
                return 0;
        } else if (!octetField<P, kConstructedLength>(st, ctx, rq)) {
            return 0;
        }
        noteStatus<P>(st, rq);
    }
    return 1;
}

CAMEL_INSTANTIATE_UNIT(opaqueHead, DecodeState *, ElementContext *);
CAMEL_INSTANTIATE_UNIT(opaqueValue, DecodeState *, ElementContext *);
CAMEL_INSTANTIATE_UNIT(unknownElement, DecodeState *);
CAMEL_INSTANTIATE_UNIT(valueOctets, DecodeState *);

CAMEL_UNIT_FIELDS(opaqueHead, fid::kOpaqueFormBit, fid::kAsn1TagClass, fid::kAsn1TagForm,
                  fid::kAsn1TagNumber, fid::kPrimitiveLength, fid::kAsnTypeValue,
                  fid::kConstructedLength);
CAMEL_UNIT_FIELDS(valueOctets, fid::kAsnTypeValue);

} // namespace camel
