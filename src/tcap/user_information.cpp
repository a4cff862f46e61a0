// User information of the dialogue PDUs: a list of EXTERNALs, each with an
// optional direct reference, indirect reference and any of the three
// encodings (single ASN.1 type, octet-aligned, arbitrary).
#include "engine/members.h"
#include "engine/opaque.h"
#include "tcap/dialogue_units.h"

namespace camel {

namespace {

// The list stops after this many EXTERNALs; the rest is left to the
// enclosing window.
constexpr uint32_t kMaxUserInfoItems = 100;

// Indirect reference: an INTEGER (tag 02) with a one-octet length field,
// shown as the digits of up to four octets.
template <Pass P>
int decodeIndirectReference(DecodeState *st, ElementContext *ctx, Request<P> *rq) {
    if (ctx->present == 0 || !tagTest(st, 0x02))
        return 1;
    return preBoundedElement<P>(st, ctx, rq, "Integer", 8, [&](ElementContext *own) {
        return octetFields<P, fid::kIndirectReferenceIntegerTag,
                           fid::kIndirectReferenceIntegerLength>(st, own, rq) &&
                           halfOctetField<P, fid::kIndirectReference>(st, own, rq, 4);
    });
}

// Single-ASN.1-type encoding ([0]): its contents are walked by the opaque
// walker with the length as budget (in the indefinite form, the octets up
// to its end-of-contents).
template <Pass P>
int decodeUserSingleAsn1Type(DecodeState *st, ElementContext *ctx, Request<P> *rq) {
    return wrapperElement<P, fid::kSingleAsn1TypeTag, fid::kSingleAsn1TypeLength>(
        st, ctx, rq, "Single ASN.1 Type", 0, false, [&](ElementContext *own) {
            const Scratch &s = g_scratch<P>;
            const uint32_t length = s.lengthOctetCount == 0 ? st->remainingBits / 8 : s.lengthValue;
            g_scratch<P>.opaqueBudget =
                length > 0x7FFFFFFFu ? 0x7FFFFFFF : static_cast<int32_t>(length);
            return opaqueHead<P>(st, own, rq);
        });
}

// Octet-aligned ([1]) and arbitrary ([2]) encodings: digits of up to four
// octets, the rest of the element skipped.
template <Pass P>
int decodeOctetAligned(DecodeState *st, ElementContext *ctx, Request<P> *rq) {
    return wrapperElement<P, fid::kOctetAlignedTag,
                          fid::kOctetAlignedLength>(st, ctx, rq, "Octet-Aligned", 1, false,
                                                    [&](ElementContext *own) {
                                             return halfOctetField<P,
                                                                   fid::kOctetAlignedValue>(st, own, rq, 4);
                                         });
}

template <Pass P>
int decodeArbitrary(DecodeState *st, ElementContext *ctx, Request<P> *rq) {
    return wrapperElement<P, fid::kArbitraryTag,
                          fid::kArbitraryLength>(st, ctx, rq, "Arbitrary", 2, false,
                                                 [&](ElementContext *own) {
                                             return halfOctetField<P, fid::kArbitraryValue>(st, own, rq, 4);
                                         });
}

// One EXTERNAL of the list (tag 28, tested by the caller).  Every member is
// optional, so more than one encoding may be shown.
template <Pass P>
int decodeUserInfoItem(DecodeState *st, ElementContext *ctx, Request<P> *rq) {
    return delimitedConstruct<P, fid::kExternalTag, fid::kExternalLength>(
        st, ctx, rq, "External", "INLINE BLOCK",
        [&](ElementContext *c, uint32_t) {
            return fixedObjectIdentifier<P, false, fid::kExternalObjectIdentifierTag,
                                         fid::kExternalObjectIdentifierLength,
                                         fid::kCcittIdentifiedOrganisation, fid::kExternalEtsi,
                                         fid::kExternalMobileDomain, fid::kGsmUmtsNetwork, fid::kAsId,
                                         fid::kCapDatatypes, fid::kVersion3_2>(st, c, rq);
        },
        [&](ElementContext *c, uint32_t) { return decodeIndirectReference<P>(st, c, rq); },
        [&](ElementContext *c, uint32_t) { return decodeUserSingleAsn1Type<P>(st, c, rq); },
        [&](ElementContext *c, uint32_t) { return decodeOctetAligned<P>(st, c, rq); },
        [&](ElementContext *c, uint32_t) { return decodeArbitrary<P>(st, c, rq); });
}

// The EXTERNALs of the user information, one after another while the next
// identifier is 28, at most kMaxUserInfoItems; an empty list is no error.
// Items are counted in the block's occurrence count.  Like every last
// member of an end-of-contents block, the list leaves the octets 00 00 that
// follow it to the enclosing block.
template <Pass P>
int decodeUserInfoElements(DecodeState *st, ElementContext *ctx, uint32_t inEoc,
                           Request<P> *rq) {
    if (!elementStart<P>(st, "User Info Elements"))
        return 0;
    while (ctx->present != 0 && ctx->occurrenceCount < kMaxUserInfoItems &&
           (inEoc == 0 || ctx->eocSeen == 0)) {
        if (!tagTest(st, 0x28))
            break;
        ++ctx->occurrenceCount;
        if (!decodeUserInfoItem<P>(st, ctx, rq))
            return 0;
    }
    return elementEnd<P>(st, rq);
}

} // namespace

template <Pass P>
int decodeUserInformation(DecodeState *st, ElementContext *ctx, uint32_t, Request<P> *rq) {
    if (ctx->present == 0 || !tagTest(st, 0xBE))
        return 1;
    return delimitedConstruct<P, fid::kUserInformationTag, fid::kUserInformationLength>(
        st, ctx, rq, "User Information", "INLINE BLOCK",
        [&](ElementContext *c, uint32_t inEoc) { return decodeUserInfoElements<P>(st, c, inEoc, rq); });
}

// Each EXTERNAL: its identifier, then the indirect reference and the three
// encodings.
CAMEL_UNIT_FIELDS(decodeUserInformation, fid::kUserInformationTag, fid::kUserInformationLength,
                  fid::kExternalTag, fid::kExternalLength,
                  fid::kExternalObjectIdentifierTag, fid::kExternalObjectIdentifierLength,
                  fid::kCcittIdentifiedOrganisation, fid::kExternalEtsi,
                  fid::kExternalMobileDomain, fid::kGsmUmtsNetwork, fid::kAsId, fid::kCapDatatypes,
                  fid::kVersion3_2, fid::kIndirectReferenceIntegerTag,
                  fid::kIndirectReferenceIntegerLength, fid::kIndirectReference,
                  fid::kSingleAsn1TypeTag, fid::kSingleAsn1TypeLength, opaqueHeadFields,
                  fid::kOctetAlignedTag, fid::kOctetAlignedLength, fid::kOctetAlignedValue,
                  fid::kArbitraryTag, fid::kArbitraryLength, fid::kArbitraryValue);

CAMEL_INSTANTIATE_UNIT(decodeUserInformation, DecodeState *, ElementContext *, uint32_t);

} // namespace camel
