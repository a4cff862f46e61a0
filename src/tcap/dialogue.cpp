// The dialogue portion: the structured dialogue of Begin, Continue, End and
// Abort (dialogue request, response and abort inside an EXTERNAL), and the
// EXTERNAL of the Unidirectional message's unidirectional dialogue.
#include "engine/members.h"
#include "tcap/dialogue_units.h"
#include "tcap/units.h"

namespace camel {

namespace {

// Identifiers of the dialogue PDUs that the choiceTag switch in decodeStructuredDialogue
// recognises. Any other identifier takes the switch's default branch, so no PDU members are
// decoded for it.
enum : uint32_t {
    kDialogueRequest = 0x60,
    kDialogueResponse = 0x61,
    kDialogueAbort = 0x64,
};

// ---- Result and its diagnostic (dialogue response) ------------------------

// The result INTEGER (tag 02, mandatory) as fixed one-octet fields.
template <Pass P>
int decodeResultInteger(DecodeState *st, ElementContext *ctx, Request<P> *rq) {
    // A context whose present flag is already cleared decodes nothing and still reports success,
    // so the caller goes on with its next member.
    if (ctx->present == 0)
        return 1;
    // When the next identifier is not 02, the integer is skipped and 1 is still returned. Unlike
    // the optional members, which call tagTest without the request, mandatoryTag is given the
    // request.
    if (!mandatoryTag<P>(st, rq, 0x02))
        return 1;
    return octetFieldsElement<P, fid::kResultIntegerTag, fid::kResultIntegerLength,
                              fid::kResult>(st, ctx, rq, "Integer");
}

// Result [2] (tag A2) of the dialogue response. A failed tag test returns 1 with nothing shown,
// and the construct's window holds only the result INTEGER.
template <Pass P>
int decodeResult(DecodeState *st, ElementContext *ctx, Request<P> *rq) {
    if (ctx->present == 0 || !tagTest(st, 0xA2))
        return 1;
    // The member lambda ignores its second argument, the end-of-contents flag, because the INTEGER
    // is its only member.
    return delimitedConstruct<P, fid::kResultTag, fid::kResultLength>(
        st, ctx, rq, "Result", "INLINE BLOCK",
        [&](ElementContext *c, uint32_t) { return decodeResultInteger<P>(st, c, rq); });
}

// A diagnostic alternative: a delimited construct holding an INTEGER whose
// tag, length and value octets are taken without a tag test (in the
// end-of-contents form each after an end-of-contents check).
template <Pass P, uint32_t TagId, uint32_t LengthId, uint32_t IntTagId, uint32_t IntLengthId,
          uint32_t ValueId>
int decodeDiagnosticAlternative(DecodeState *st, ElementContext *ctx, const char *name,
                                Request<P> *rq) {
    // The three members run in order with the construct's inner context. Because no tag test is
    // made, whatever octet comes first in the window is shown as the INTEGER's tag.
    return delimitedConstruct<P, TagId, LengthId>(
        st, ctx, rq, name, "INLINE BLOCK",
        [&](ElementContext *c, uint32_t) { return octetField<P, IntTagId>(st, c, rq); },
        [&](ElementContext *c, uint32_t) { return octetField<P, IntLengthId>(st, c, rq); },
        [&](ElementContext *c, uint32_t) { return octetField<P, ValueId>(st, c, rq); });
}

// Dialogue service diagnostic: service user (A1) or, when that does not
// match, service provider (A2); neither is no error.
template <Pass P>
int decodeDiagnostic(DecodeState *st, ElementContext *ctx, Request<P> *rq) {
    if (ctx->present == 0)
        return 1;
    // Opens an "INLINE BLOCK" element around the choice, so the chosen alternative is shown nested
    // inside it.
    if (!elementStart<P>(st, "INLINE BLOCK"))
        return 0;
    // ok starts at 1 so that, when neither A1 nor A2 matches, the block is still closed and the
    // call succeeds with no alternative shown.
    int ok = 1;
    // A1 is tested first, and A2 only when A1 does not match, so at most one alternative is
    // decoded.
    if (tagTest(st, 0xA1))
        ok = decodeDiagnosticAlternative<P, fid::kServiceUserTag, fid::kServiceUserLength,
                                         fid::kServiceUserIntegerTag, fid::kServiceUserIntegerLength,
                                         fid::kServiceUserValue>(st, ctx, "Service User", rq);
    else if (tagTest(st, 0xA2))
        ok = decodeDiagnosticAlternative<P, fid::kServiceProviderTag, fid::kServiceProviderLength,
                                         fid::kServiceProviderIntegerTag, fid::kServiceProviderIntegerLength,
                                         fid::kServiceProviderValue>(
            st, ctx, "Service Provider", rq);
    // On failure the block opened above is not closed by elementEnd; the 0 is passed up to the
    // caller.
    if (!ok)
        return 0;
    return elementEnd<P>(st, rq);
}

template <Pass P>
int decodeResultSourceDiagnostic(DecodeState *st, ElementContext *ctx, Request<P> *rq) {
    // Result source diagnostic [3] (tag A3): optional, and its one member is the service user or
    // provider choice.
    if (ctx->present == 0 || !tagTest(st, 0xA3))
        return 1;
    return delimitedConstruct<P, fid::kResultSourceDiagnosticTag, fid::kResultSourceDiagnosticLength>(
        st, ctx, rq, "Result Source Diagnostic", "INLINE BLOCK",
        [&](ElementContext *c, uint32_t) { return decodeDiagnostic<P>(st, c, rq); });
}

// Abort source (tag 80, optional) as fixed one-octet fields.
template <Pass P>
int decodeAbortSource(DecodeState *st, ElementContext *ctx, Request<P> *rq) {
    if (ctx->present == 0 || !tagTest(st, 0x80))
        return 1;
    return octetFieldsElement<P, fid::kAbortSourceTag, fid::kAbortSourceLength,
                              fid::kAbortSourceValue>(st, ctx, rq, "Abort Source");
}

// ---- Structured dialogue -------------------------------------------------------

// A dialogue PDU whose identifier the "Dialogue PDU" field has consumed:
// its window comes from its length octets (definite lengths only), then its
// members in order with the PDU's own context.
template <Pass P, uint32_t LengthId, class... Members>
int decodeDialoguePdu(DecodeState *st, ElementContext *ctx, const char *name, Request<P> *rq,
                      Members &&...members) {
    // The identifier octet was already consumed by the "Dialogue PDU" choice field, so this
    // element begins at the length octets. The members receive `own`, the element's own context,
    // rather than the caller's.
    return preBoundedElement<P>(st, ctx, rq, name, 0, [&](ElementContext *own) {
        if (!lengthField<P, LengthId>(st, own, rq))
            return 0;
        // The fold runs the members left to right, and && stops calling them once one returns 0.
        // For example, if a response's protocol version fails, the context name, result,
        // diagnostic and user information decoders are never called.
        bool ok = true;
        ((ok = ok && members(own) != 0), ...);
        return ok ? 1 : 0;
    });
}

// The contents of the [0] wrapper: the "Dialogue PDU" identifier, kept in
// choiceTag, selects the PDU.  Other identifiers are shown by value only.
template <Pass P>
int decodeStructuredDialogue(DecodeState *st, ElementContext *ctx, Request<P> *rq) {
    if (ctx->present == 0)
        return 1;
    // elementStart comes before choiceField so the PDU identifier is shown inside the "Structured
    // Dialogue" element.
    if (!elementStart<P>(st, "Structured Dialogue") ||
        !choiceField<P, fid::kStructuredDialoguePdu>(st, ctx, rq))
        return 0;
    // These lambdas adapt the shared member decoders, which take an end-of-contents flag, to the
    // one-argument form decodeDialoguePdu calls. They pass 0, so those members do not test eocSeen
    // here.
    auto protocolVersion = [&](ElementContext *c) { return decodeProtocolVersion<P>(st, c, 0, rq); };
    auto contextName = [&](ElementContext *c) {
        return decodeApplicationContextName<P>(st, c, 0, rq);
    };
    auto userInformation = [&](ElementContext *c) { return decodeUserInformation<P>(st, c, 0, rq); };
    int ok = 1;
    // choiceTag is read only while present is still set. If choiceField cleared the flag, the
    // switch is skipped and the element is still closed below.
    if (ctx->present != 0) {
        switch (g_scratch<P>.choiceTag) {
        case kDialogueRequest:
            ok = decodeDialoguePdu<P, fid::kDialogueRequestLength>(st, ctx, "DialogueRequest", rq,
                                                                   protocolVersion, contextName,
                                                                   userInformation);
            break;
        case kDialogueResponse:
            // A response places the result and its source diagnostic between the context name and
            // the user information, in that order.
            ok = decodeDialoguePdu<P, fid::kDialogueResponseLength>(
                st, ctx, "DialogueResponse", rq, protocolVersion, contextName,
                [&](ElementContext *c) { return decodeResult<P>(st, c, rq); },
                [&](ElementContext *c) { return decodeResultSourceDiagnostic<P>(st, c, rq); },
                userInformation);
            break;
        case kDialogueAbort:
            // An abort has only the abort source and user information, with no protocol version or
            // context name.
            ok = decodeDialoguePdu<P, fid::kDialogueAbortLength>(
                st, ctx, "Dialogue Abort", rq,
                [&](ElementContext *c) { return decodeAbortSource<P>(st, c, rq); },
                userInformation);
            break;
        // An unrecognised identifier selects no PDU: the element is closed holding only the
        // identifier field.
        default:
            break;
        }
    }
    if (!ok)
        return 0;
    return elementEnd<P>(st, rq);
}

// An External of a dialogue portion (tag 28, mandatory): the dialogue-as
// identifier as fixed arcs, then the [0] wrapper whose contents `pdu`
// decodes.
template <Pass P, uint32_t TagId, uint32_t LengthId, uint32_t WrapperTagId,
          uint32_t WrapperLengthId, uint32_t... OidIds, class Pdu>
int decodeDialogueExternal(DecodeState *st, ElementContext *ctx, Request<P> *rq, Pdu &&pdu) {
    // Both a cleared present flag and a mismatching 28 identifier return 1, so a missing External
    // does not fail the portion.
    if (ctx->present == 0 || !mandatoryTag<P>(st, rq, 0x28))
        return 1;
    return delimitedConstruct<P, TagId, LengthId>(
        st, ctx, rq, "External", "INLINE BLOCK",
        [&](ElementContext *c, uint32_t) {
            // The object identifier is decoded as the fixed arc fields named by OidIds, starting
            // with its tag and length ids, in the order the caller lists them.
            return fixedObjectIdentifier<P, true, OidIds...>(st, c, rq);
        },
        [&](ElementContext *c, uint32_t) {
            // The [0] wrapper, shown as "Single ASN.1 Type", is given the `pdu` callable, which
            // decodes its contents with the wrapper's own context.
            return wrapperElement<P, WrapperTagId, WrapperLengthId>(st, c, rq, "Single ASN.1 Type",
                                                                   0, true, pdu);
        });
}

// ---- Unidirectional dialogue -----------------------------------------------------

// The unidirectional dialogue PDU (tag 60, mandatory): a delimited
// construct of the shared PDU members.
template <Pass P>
int decodeUnidirectionalDialogue(DecodeState *st, ElementContext *ctx, Request<P> *rq) {
    if (ctx->present == 0)
        return 1;
    // A mismatching 60 identifier returns 1, leaving the External's wrapper with no dialogue
    // shown.
    if (!mandatoryTag<P>(st, rq, 0x60))
        return 1;
    // The members receive inEoc, so in the end-of-contents form each one returns at once after
    // eocSeen is set.
    return delimitedConstruct<P, fid::kUnidirectionalDialogueTag, fid::kUnidirectionalDialogueLength>(
        st, ctx, rq, "Unidirectional Dialogue", "INLINE BLOCK",
        [&](ElementContext *c, uint32_t inEoc) { return decodeProtocolVersion<P>(st, c, inEoc, rq); },
        [&](ElementContext *c, uint32_t inEoc) {
            return decodeApplicationContextName<P>(st, c, inEoc, rq);
        },
        [&](ElementContext *c, uint32_t inEoc) { return decodeUserInformation<P>(st, c, inEoc, rq); });
}

// The dialogue PDUs in the order request, response, abort.
CAMEL_UNIT_FIELDS(decodeStructuredDialogue, fid::kStructuredDialoguePdu,
                  fid::kDialogueRequestLength, decodeProtocolVersionFields,
                  decodeApplicationContextNameFields,
                  decodeUserInformationFields,
                  fid::kDialogueResponseLength, fid::kResultTag, fid::kResultLength,
                  fid::kResultIntegerTag, fid::kResultIntegerLength, fid::kResult,
                  fid::kResultSourceDiagnosticTag, fid::kResultSourceDiagnosticLength,
                  fid::kServiceUserTag, fid::kServiceUserLength, fid::kServiceUserIntegerTag,
                  fid::kServiceUserIntegerLength, fid::kServiceUserValue, fid::kServiceProviderTag,
                  fid::kServiceProviderLength, fid::kServiceProviderIntegerTag,
                  fid::kServiceProviderIntegerLength, fid::kServiceProviderValue,
                  fid::kDialogueAbortLength, fid::kAbortSourceTag, fid::kAbortSourceLength,
                  fid::kAbortSourceValue);
// Field list of the unidirectional dialogue: its tag and length, then the fields of the three
// shared members, in the order the construct decodes them.
CAMEL_UNIT_FIELDS(decodeUnidirectionalDialogue, fid::kUnidirectionalDialogueTag,
                  fid::kUnidirectionalDialogueLength, decodeProtocolVersionFields,
                  decodeApplicationContextNameFields, decodeUserInformationFields);

} // namespace

// Field list of the dialogue portion: portion tag and length, the External, the object
// identifier's tag, length and arcs in the order decodeDialoguePortion passes them, the wrapper's
// tag and length, then the structured dialogue's fields.
CAMEL_UNIT_FIELDS(decodeDialoguePortion, fid::kDialoguePortionTag, fid::kDialoguePortionLength,
                  fid::kDialoguePortionExternalTag, fid::kDialoguePortionExternalLength,
                  fid::kDialoguePortionObjectIdentifierTag,
                  fid::kDialoguePortionObjectIdentifierLength, fid::kCcittRecommendation,
                  fid::kDialoguePortionQ, fid::kDialoguePortion773,
                  fid::kDialoguePortionSpaceCharacter, fid::kDialoguePortionAs1,
                  fid::kDialoguePortionDialoguePdu, fid::kDialoguePortionVersion1_1,
                  fid::kDialoguePortionSingleAsn1TypeTag, fid::kDialoguePortionSingleAsn1TypeLength,
                  decodeStructuredDialogueFields);
// Same layout as the dialogue portion's list but with the unidirectional field ids, ending with
// the unidirectional dialogue's fields.
CAMEL_UNIT_FIELDS(decodeUniExternal, fid::kUniExternalTag, fid::kUniExternalLength,
                  fid::kUniExternalObjectIdentifierTag, fid::kUniExternalObjectIdentifierLength,
                  fid::kDialogueAsIdCcittRecommendation, fid::kUniExternalQ, fid::kUniExternal773,
                  fid::kUniExternalSpaceCharacter, fid::kUniExternalAs1, fid::kUnidialoguePdu,
                  fid::kUniExternalVersion1_1, fid::kUniExternalSingleAsn1TypeTag,
                  fid::kUniExternalSingleAsn1TypeLength,
                  decodeUnidirectionalDialogueFields);

template <Pass P>
int decodeDialoguePortion(DecodeState *st, ElementContext *ctx, Request<P> *rq) {
    // Optional: without a 6B identifier the portion is absent and 1 is returned.
    if (ctx->present == 0 || !tagTest(st, 0x6B))
        return 1;
    // The portion's single member is the External, whose [0] wrapper contents are decoded as a
    // structured dialogue.
    return delimitedConstruct<P, fid::kDialoguePortionTag, fid::kDialoguePortionLength>(
        st, ctx, rq, "Dialogue Portion", "INLINE BLOCK", [&](ElementContext *c, uint32_t) {
            // The template arguments are the External's tag and length, then the wrapper's tag and
            // length, then the OidIds pack. The pack's first two ids are the object identifier's
            // tag and length.
            return decodeDialogueExternal<P, fid::kDialoguePortionExternalTag,
                                          fid::kDialoguePortionExternalLength,
                                          fid::kDialoguePortionSingleAsn1TypeTag,
                                          fid::kDialoguePortionSingleAsn1TypeLength,
                                          fid::kDialoguePortionObjectIdentifierTag,
                                          fid::kDialoguePortionObjectIdentifierLength,
                                          fid::kCcittRecommendation, fid::kDialoguePortionQ,
                                          fid::kDialoguePortion773, fid::kDialoguePortionSpaceCharacter,
                                          fid::kDialoguePortionAs1, fid::kDialoguePortionDialoguePdu,
                                          fid::kDialoguePortionVersion1_1>(
                st, c, rq,
                [&](ElementContext *own) { return decodeStructuredDialogue<P>(st, own, rq); });
        });
}

template <Pass P>
int decodeUniExternal(DecodeState *st, ElementContext *ctx, uint32_t inEoc, Request<P> *rq) {
    // In the end-of-contents form of the enclosing construct, nothing is read once its
    // end-of-contents has been seen. This unit makes no tag test of its own; the 28 identifier is
    // checked by mandatoryTag in decodeDialogueExternal.
    if (inEoc != 0 && ctx->eocSeen != 0)
        return 1;
    return decodeDialogueExternal<P, fid::kUniExternalTag, fid::kUniExternalLength,
                                  fid::kUniExternalSingleAsn1TypeTag, fid::kUniExternalSingleAsn1TypeLength,
                                  fid::kUniExternalObjectIdentifierTag,
                                  fid::kUniExternalObjectIdentifierLength,
                                  fid::kDialogueAsIdCcittRecommendation, fid::kUniExternalQ,
                                  fid::kUniExternal773, fid::kUniExternalSpaceCharacter, fid::kUniExternalAs1,
                                  fid::kUnidialoguePdu, fid::kUniExternalVersion1_1>(
        st, ctx, rq,
        [&](ElementContext *own) { return decodeUnidirectionalDialogue<P>(st, own, rq); });
}

// The types after the unit's name match its parameters after the pass: state and context.
CAMEL_INSTANTIATE_UNIT(decodeDialoguePortion, DecodeState *, ElementContext *);
// decodeUniExternal adds a uint32_t, its inEoc parameter, after the context.
CAMEL_INSTANTIATE_UNIT(decodeUniExternal, DecodeState *, ElementContext *, uint32_t);

} // namespace camel
