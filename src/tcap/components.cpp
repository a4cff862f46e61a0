// The component portion: the list of components (Invoke, Return Result
// (Last), Return Error, Reject, Return Result (Not Last)), their invoke and
// linked ids and the Reject's problems; what follows the invoke id is
// CAMEL's (cap/dispatch.h).
#include <cstdint>

#include "cap/dispatch.h"
#include "engine/ber.h"
#include "engine/members.h"
#include "tcap/units.h"

namespace camel {

namespace {

// A component's encoded size (identifier, length octets, contents) as the
// budget of the component list counts it, from its definite length.
// Saturates rather than wrapping for a length far beyond any window.
inline uint32_t componentSizeOf(const Scratch &s) {
    const uint64_t size = uint64_t{s.lengthValue} + s.lengthOctetCount + 1;
    return size > UINT32_MAX ? UINT32_MAX : static_cast<uint32_t>(size);
}

inline int32_t budgetAfter(int32_t budget, uint32_t size) {
    const int64_t left = int64_t{budget} - int64_t{size};
    return left < INT32_MIN ? INT32_MIN : static_cast<int32_t>(left);
}

// Invoke Id (tag 02, mandatory) and Linked Id (tag 80, optional): tag,
// length octet and value octet, each a fixed one-octet field.  The length
// octet opens no window; an id of more octets leaves the rest for the next
// element.
template <Pass P, uint32_t Tag, bool Mandatory, uint32_t TagId, uint32_t LengthId,
          uint32_t ValueId>
int decodeIdElement(DecodeState *st, ElementContext *ctx, uint32_t inEoc, const char *name,
                    Request<P> *rq) {
    if (ctx->present == 0 || (inEoc != 0 && ctx->eocSeen != 0))
        return 1;
    if (Mandatory ? !mandatoryTag<P>(st, rq, Tag) : !tagTest(st, Tag))
        return 1;
    return octetFieldsElement<P, TagId, LengthId, ValueId>(st, ctx, rq, name);
}

template <Pass P>
int decodeInvokeId(DecodeState *st, ElementContext *ctx, uint32_t inEoc, Request<P> *rq) {
    return decodeIdElement<P, 0x02, true, fid::kInvokeIdTag, fid::kInvokeIdLength,
                           fid::kInvokeId>(st, ctx, inEoc, "Invoke Id", rq);
}

// A Reject's invoke id may be NULL (05 00) when the rejected component's
// id could not be derived: the NULL is shown as the invoke id, its tag and
// its length, and the problem follows.
template <Pass P>
int decodeRejectInvokeId(DecodeState *st, ElementContext *ctx, uint32_t inEoc, Request<P> *rq) {
    if (ctx->present != 0 && room(st, 16) && peekOctet(st) == 0x05 && octetAt(st, 8) == 0)
        return octetFieldsElement<P, fid::kInvokeIdTag, fid::kInvokeIdLength>(st, ctx, rq, "Invoke Id");
    return decodeInvokeId<P>(st, ctx, inEoc, rq);
}

template <Pass P>
int decodeLinkedId(DecodeState *st, ElementContext *ctx, uint32_t inEoc, Request<P> *rq) {
    return decodeIdElement<P, 0x80, false, fid::kLinkedIdTag, fid::kLinkedIdLength,
                           fid::kLinkedId>(st, ctx, inEoc, "Linked Id", rq);
}

// The Reject's problem identifier (80 to 83), kept in `choiceTag` for the
// problem that follows.
template <Pass P>
int decodeProblemIdentifier(DecodeState *st, ElementContext *ctx, uint32_t inEoc,
                            Request<P> *rq) {
    if (ctx->present == 0 || (inEoc != 0 && ctx->eocSeen != 0))
        return 1;
    if (!octetField<P, fid::kProblemIdentifierProblemCode>(st, ctx, rq))
        return 0;
    if (ctx->present != 0)
        g_scratch<P>.choiceTag = st->field.value;
    return 1;
}

// The problem the identifier selected: its length octet and its code, each
// one octet.  An identifier outside 80 to 83 selects nothing.
template <Pass P>
int decodeProblem(DecodeState *st, ElementContext *ctx, uint32_t inEoc, Request<P> *rq) {
    if (ctx->present == 0 || (inEoc != 0 && ctx->eocSeen != 0))
        return 1;
    switch (g_scratch<P>.choiceTag) {
    case 0x80:
        return octetFieldsElement<P, fid::kGeneralProblemLength,
                                  fid::kGeneralProblemCode>(st, ctx, rq, "General Problem");
    case 0x81:
        return octetFieldsElement<P, fid::kInvokeProblemLength,
                                  fid::kInvokeProblemCode>(st, ctx, rq, "Invoke Problem");
    case 0x82:
        return octetFieldsElement<P, fid::kReturnResultProblemLength,
                                  fid::kReturnResultProblemCode>(st, ctx, rq, "Return Result Problem");
    case 0x83:
        return octetFieldsElement<P, fid::kReturnErrorProblemLength,
                                  fid::kReturnErrorProblemCode>(st, ctx, rq, "Return Error Problem");
    default:
        return 1;
    }
}

// A component whose tag test has succeeded: tag and length fields, its
// encoded size for the list's budget, then its members in the window of its
// contents.  An indefinite component's size is the octets it took, up to
// and including its end-of-contents.
template <Pass P, uint32_t TagId, uint32_t LengthId, class... Members>
int decodeComponentBody(DecodeState *st, ElementContext *ctx, const char *name, Request<P> *rq,
                        Members &&...members) {
    const uint32_t start = st->bitCursor;
    if (!elementStart<P>(st, name))
        return 0;
    if (!octetField<P, TagId>(st, ctx, rq) || !lengthField<P, LengthId>(st, ctx, rq))
        return 0;
    Scratch &s = g_scratch<P>;
    const bool indefinite = ctx->present != 0 && s.lengthOctetCount == 0;
    if (ctx->present != 0)
        s.componentSize = componentSizeOf(s);
    if (!contentBlock<P>(st, ctx, rq, "INLINE BLOCK", members...))
        return 0;
    if (indefinite && ctx->present != 0)
        s.componentSize = (st->bitCursor - start) / 8;
    return elementEnd<P>(st, rq);
}

// The four components.  Each is optional where it stands: a failed tag
// test returns at once with nothing reported.

template <Pass P>
int decodeInvoke(DecodeState *st, ElementContext *ctx, uint32_t inEoc, Request<P> *rq) {
    if (ctx->present == 0 || (inEoc != 0 && ctx->eocSeen != 0) || !tagTest(st, 0xA1))
        return 1;
    return decodeComponentBody<P, fid::kInvoke, fid::kInvokeLength>(
        st, ctx, "Invoke Component", rq,
        [&](ElementContext *c, uint32_t e) { return decodeInvokeId<P>(st, c, e, rq); },
        [&](ElementContext *c, uint32_t e) { return decodeLinkedId<P>(st, c, e, rq); },
        [&](ElementContext *c, uint32_t e) { return decodeOperation<P>(st, c, e, rq); });
}

// Return Result (Last) and Return Result (Not Last), one part of a result
// sent in several: the same members under their own labels.
template <Pass P, uint32_t Tag, uint32_t TagId, uint32_t LengthId>
int decodeReturnResultOf(DecodeState *st, ElementContext *ctx, uint32_t inEoc, const char *name,
                         Request<P> *rq) {
    if (ctx->present == 0 || (inEoc != 0 && ctx->eocSeen != 0) || !tagTest(st, Tag))
        return 1;
    return decodeComponentBody<P, TagId, LengthId>(
        st, ctx, name, rq,
        [&](ElementContext *c, uint32_t e) { return decodeInvokeId<P>(st, c, e, rq); },
        [&](ElementContext *c, uint32_t e) { return decodeResult<P>(st, c, e, rq); });
}

template <Pass P>
int decodeReturnResultLast(DecodeState *st, ElementContext *ctx, uint32_t inEoc,
                           Request<P> *rq) {
    return decodeReturnResultOf<P, 0xA2, fid::kReturnResultLast,
                                fid::kReturnResultLastLength>(st, ctx, inEoc, "Return Result (Last)", rq);
}

template <Pass P>
int decodeReturnResultNotLast(DecodeState *st, ElementContext *ctx, uint32_t inEoc,
                              Request<P> *rq) {
    return decodeReturnResultOf<P, 0xA7, fid::kReturnResultNotLast,
                                fid::kReturnResultNotLastLength>(st, ctx, inEoc, "Return Result (Not Last)",
                                                                 rq);
}

template <Pass P>
int decodeReturnError(DecodeState *st, ElementContext *ctx, uint32_t inEoc, Request<P> *rq) {
    if (ctx->present == 0 || (inEoc != 0 && ctx->eocSeen != 0) || !tagTest(st, 0xA3))
        return 1;
    return decodeComponentBody<P, fid::kReturnError, fid::kReturnErrorLength>(
        st, ctx, "Return Error Component", rq,
        [&](ElementContext *c, uint32_t e) { return decodeInvokeId<P>(st, c, e, rq); },
        [&](ElementContext *c, uint32_t e) { return decodeError<P>(st, c, e, rq); });
}

template <Pass P>
int decodeReject(DecodeState *st, ElementContext *ctx, uint32_t inEoc, Request<P> *rq) {
    if (ctx->present == 0 || (inEoc != 0 && ctx->eocSeen != 0) || !tagTest(st, 0xA4))
        return 1;
    return decodeComponentBody<P, fid::kReject, fid::kRejectLength>(
        st, ctx, "Reject", rq,
        [&](ElementContext *c, uint32_t e) { return decodeRejectInvokeId<P>(st, c, e, rq); },
        [&](ElementContext *c, uint32_t e) { return decodeProblemIdentifier<P>(st, c, e, rq); },
        [&](ElementContext *c, uint32_t e) { return decodeProblem<P>(st, c, e, rq); });
}

// The components of a portion, one after the other while the portion's
// octet budget lasts, in any number and order.  Each round is one
// "Component Portion Data" element holding the first of the five components
// whose tag is next.  The list ends when the budget is used up, when a
// component clears the present flag (truncated or too long), or at the
// first round that recognises no component (an unknown identifier, or
// nothing left): the bits from there on are left-over bits of the portion's
// window.
// Written as a loop so that a long list does not grow the host's stack.
template <Pass P>
int decodeComponentList(DecodeState *st, ElementContext *ctx, Request<P> *rq) {
    Scratch &s = g_scratch<P>;
    while (ctx->present != 0) {
        if (!elementStart<P>(st, "Component Portion Data"))
            return 0;
        s.componentSize = 0;
        bool ok = true;
        auto tryAlternative = [&](auto decode) {
            if (ok && ctx->present != 0 && s.componentSize == 0)
                ok = decode(st, ctx, 0u, rq) != 0;
        };
        tryAlternative(decodeInvoke<P>);
        tryAlternative(decodeReturnResultLast<P>);
        tryAlternative(decodeReturnError<P>);
        tryAlternative(decodeReject<P>);
        tryAlternative(decodeReturnResultNotLast<P>);
        if (!ok)
            return 0;
        const bool recognised = s.componentSize != 0;
        if (ctx->present != 0)
            s.componentBudget = budgetAfter(s.componentBudget, s.componentSize);
        popPos(st);
        noteStatus<P>(st, rq);
        if (!recognised || s.componentBudget < 1)
            break;
    }
    return 1;
}

} // namespace

// Component portion (tag 6C): a list of components counted against the
// portion's length, or in the indefinite form against the octets up to the
// portion's end-of-contents.
template <Pass P>
int decodeComponentPortion(DecodeState *st, ElementContext *ctx, Request<P> *rq) {
    if (ctx->present == 0 || !tagTest(st, 0x6C))
        return 1;
    if (!elementStart<P>(st, "Component Portion"))
        return 0;
    if (!octetField<P, fid::kComponentPortionTag>(st, ctx, rq) ||
        !lengthField<P, fid::kComponentPortionLength>(st, ctx, rq))
        return 0;
    Scratch &s = g_scratch<P>;
    if (ctx->present != 0)
        s.componentBudget = s.lengthValue > INT32_MAX ? INT32_MAX
                                                      : static_cast<int32_t>(s.lengthValue);
    const bool indefinite = s.lengthOctetCount == 0;
    if (!contentBlock<P>(st, ctx, rq, "INLINE BLOCK", [&](ElementContext *c, uint32_t) {
            if (indefinite)
                s.componentBudget = static_cast<int32_t>(st->remainingBits / 8);
            return decodeComponentList<P>(st, c, rq);
        }))
        return 0;
    return elementEnd<P>(st, rq);
}

// The components in the order the list tries them: Invoke (invoke id,
// linked id, operation), Return Result (Last), Return Error, Reject
// (invoke id, problem identifier, the four problems), Return Result (Not
// Last), whose members the Last one has shown.
CAMEL_UNIT_FIELDS(decodeComponentPortion, fid::kComponentPortionTag, fid::kComponentPortionLength,
                  fid::kInvoke, fid::kInvokeLength, fid::kInvokeIdTag, fid::kInvokeIdLength,
                  fid::kInvokeId, fid::kLinkedIdTag, fid::kLinkedIdLength, fid::kLinkedId,
                  decodeOperationFields,
                  fid::kReturnResultLast, fid::kReturnResultLastLength, decodeResultFields,
                  fid::kReturnError, fid::kReturnErrorLength, decodeErrorFields,
                  fid::kReject, fid::kRejectLength, fid::kProblemIdentifierProblemCode,
                  fid::kGeneralProblemLength, fid::kGeneralProblemCode, fid::kInvokeProblemLength,
                  fid::kInvokeProblemCode, fid::kReturnResultProblemLength,
                  fid::kReturnResultProblemCode, fid::kReturnErrorProblemLength,
                  fid::kReturnErrorProblemCode,
                  fid::kReturnResultNotLast, fid::kReturnResultNotLastLength);

CAMEL_INSTANTIATE_UNIT(decodeComponentPortion, DecodeState *, ElementContext *);

} // namespace camel
