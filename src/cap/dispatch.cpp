// The operation and error tables, made from include/camel_operations.h's
// rows, and the three hand-overs from the TCAP components to CAMEL: an
// Invoke's operation code and argument, a Return Result (Last)'s operation
// code and result, a Return Error's error code and parameter.
#include "cap/dispatch.h"

#include <array>
#include <cstddef>
#include <cstdint>

#include "camel_operations.h"
#include "cap/operations.h"
#include "cap/units.h"
#include "engine/ber.h"
#include "engine/members.h"

namespace camel {

// The tables and rows the lists name (defined with their arguments in
// cap/arguments*.cpp, and in cap/results.cpp), and the two that stand for
// none.
#define CAMEL_DECLARE_OPERATION_(code, name, asn1Name, resultName, argument, result)              \
    extern const MemberTable argument;                                                          \
    extern const MemberTable result;
#define CAMEL_DECLARE_ERROR_(code, name, asn1Name, parameter) extern const Member parameter;
CAMEL_OPERATIONS(CAMEL_DECLARE_OPERATION_)
CAMEL_ERRORS(CAMEL_DECLARE_ERROR_)
#undef CAMEL_DECLARE_OPERATION_
#undef CAMEL_DECLARE_ERROR_
constexpr MemberTable kNoTable{};
constexpr Member kNoParameter{};

namespace {

constexpr const MemberTable *tableOf(const MemberTable &t) { return &t == &kNoTable ? nullptr : &t; }
constexpr const Member *rowOf(const Member &m) { return &m == &kNoParameter ? nullptr : &m; }

} // namespace

#define CAMEL_OPERATION_ROW_(code, name, asn1Name, resultName, argument, result)                   \
    {code, tableOf(argument), tableOf(result)},
constexpr Operation kOperations[] = {CAMEL_OPERATIONS(CAMEL_OPERATION_ROW_)};
#undef CAMEL_OPERATION_ROW_
constexpr uint32_t kOperationCount = std::size(kOperations);

#define CAMEL_ERROR_ROW_(code, name, asn1Name, parameter) {code, rowOf(parameter)},
constexpr Error kErrors[] = {CAMEL_ERRORS(CAMEL_ERROR_ROW_)};
#undef CAMEL_ERROR_ROW_
constexpr uint32_t kErrorCount = std::size(kErrors);

namespace {

// Per one-octet code, its row's index plus one (0: no row).  Every code is
// one octet and has one row.
template <typename Row, size_t N>
consteval std::array<uint8_t, 256> indexByCode(const Row (&rows)[N]) {
    static_assert(N < 255);
    std::array<uint8_t, 256> byCode{};
    for (size_t i = 0; i < N; ++i) {
        if (rows[i].code >= byCode.size() || byCode[rows[i].code] != 0)
            throw "a code is not one octet or has two rows";
        byCode[rows[i].code] = static_cast<uint8_t>(i + 1);
    }
    return byCode;
}
constexpr auto kOperationByCode = indexByCode(kOperations);
constexpr auto kErrorByCode = indexByCode(kErrors);

// The identifier octet of an operation code: no value is compared, the
// octet is shown ("Local Operation Code", "Global Operation Code" or an
// empty name) and consumed.
template <Pass P>
int decodeOperationCodeTag(DecodeState *st, ElementContext *ctx, Request<P> *rq) {
    if (ctx->present == 0)
        return 1;
    return octetFieldsElement<P, fid::kOperationCodeTag>(st, ctx, rq, "Operation Code Tag");
}

// The operation code group of a Return Result (Last): tag, "  Length"
// (which does not bound the code), the code, then the result of the
// operation where its row has one; otherwise the result ends there.
template <Pass P>
int decodeResultOperation(DecodeState *st, ElementContext *ctx, uint32_t inEoc, Request<P> *rq) {
    if (ctx->present == 0 || (inEoc != 0 && ctx->eocSeen != 0))
        return 1;
    if (!decodeOperationCodeTag<P>(st, ctx, rq))
        return 0;
    if (!elementStart<P>(st, "Operation Code (ret Result)"))
        return 0;
    if (!octetField<P>(st, ctx, rq, fx(fid::kResultOperationLength)) ||
        !octetField<P>(st, ctx, rq, fx(fid::kOperationIdRetRes)))
        return 0;
    if (ctx->present != 0) {
        g_scratch<P>.choiceTag = st->field.value;
        const Operation *op = operationOf(st->field.value);
        if (op != nullptr && op->result != nullptr && !walkTable<P>(st, ctx, rq, *op->result))
            return 0;
    }
    return elementEnd<P>(st, rq);
}

} // namespace

const Operation *operationOf(uint32_t code) {
    const uint32_t row = code < kOperationByCode.size() ? kOperationByCode[code] : 0;
    return row != 0 ? &kOperations[row - 1] : nullptr;
}
const Error *errorOf(uint32_t code) {
    const uint32_t row = code < kErrorByCode.size() ? kErrorByCode[code] : 0;
    return row != 0 ? &kErrors[row - 1] : nullptr;
}

// Operation code tag, then the "Operation Codes" element: a one-octet
// length that does not bound the code, and the one-octet code, kept in
// `choiceTag`.  When either octet is missing the element is absent and no
// argument is decoded.  A code whose row has no argument table leaves its
// argument octets where they are (in a definite-length Invoke they are
// skipped as left-over bits of its window).
template <Pass P>
int decodeOperation(DecodeState *st, ElementContext *ctx, uint32_t inEoc, Request<P> *rq) {
    if (ctx->present == 0 || (inEoc != 0 && ctx->eocSeen != 0))
        return 1;
    if (!decodeOperationCodeTag<P>(st, ctx, rq))
        return 0;
    if (!elementStart<P>(st, "Operation Codes"))
        return 0;
    if (!octetField<P, fid::kOperationCodeLength>(st, ctx, rq) ||
        !octetField<P, fid::kOperationIdInvoke>(st, ctx, rq))
        return 0;
    if (ctx->present != 0) {
        const uint32_t code = st->field.value;
        g_scratch<P>.choiceTag = code;
        const Operation *op = operationOf(code);
        if (op != nullptr && op->argument != nullptr && !walkTable<P>(st, ctx, rq, *op->argument))
            return 0;
    }
    return elementEnd<P>(st, rq);
}

// The optional result SEQUENCE of a Return Result (Last).
template <Pass P>
int decodeResult(DecodeState *st, ElementContext *ctx, uint32_t inEoc, Request<P> *rq) {
    if (ctx->present == 0 || (inEoc != 0 && ctx->eocSeen != 0) || !tagTest(st, 0x30))
        return 1;
    return delimitedConstruct<P, fid::kResultSequenceTag, fid::kResultSequenceLength>(
        st, ctx, rq, "Sequence", "INLINE BLOCK",
        [&](ElementContext *c, uint32_t e) { return decodeResultOperation<P>(st, c, e, rq); });
}

// The error code of a Return Error, taken whatever its identifier, and the
// error's parameter, mandatory where its row has one.
template <Pass P>
int decodeError(DecodeState *st, ElementContext *ctx, uint32_t inEoc, Request<P> *rq) {
    if (ctx->present == 0 || (inEoc != 0 && ctx->eocSeen != 0))
        return 1;
    if (!elementStart<P>(st, "Error Code"))
        return 0;
    if (!octetField<P>(st, ctx, rq, fx(fid::kErrorCodeTag)) ||
        !octetField<P>(st, ctx, rq, fx(fid::kErrorLength)))
        return 0;
    if (!elementStart<P>(st, "Error Code") || !elementStart<P>(st, "Error Code"))
        return 0;
    if (!octetField<P>(st, ctx, rq, fx(fid::kErrorCode)))
        return 0;
    if (ctx->present != 0) {
        g_scratch<P>.choiceTag = st->field.value;
        const Error *error = errorOf(st->field.value);
        if (error != nullptr && error->parameter != nullptr &&
            !decodeRow<P>(st, ctx, rq, *error->parameter, true))
            return 0;
    }
    popPos(st);
    popPos(st);
    return elementEnd<P>(st, rq);
}

// The code fields, then every operation's argument table, result table or
// error parameter in the order of the lists' rows.
#define CAMEL_ARGUMENT_ITEM_(code, name, asn1Name, resultName, argument, result) argument,
#define CAMEL_RESULT_ITEM_(code, name, asn1Name, resultName, argument, result) result,
#define CAMEL_PARAMETER_ITEM_(code, name, asn1Name, parameter) parameter,
CAMEL_UNIT_FIELDS(decodeOperation, fid::kOperationCodeTag, fid::kOperationCodeLength,
                  fid::kOperationIdInvoke, CAMEL_OPERATIONS(CAMEL_ARGUMENT_ITEM_));
CAMEL_UNIT_FIELDS(decodeResult, fid::kResultSequenceTag, fid::kResultSequenceLength,
                  fid::kOperationCodeTag, fid::kResultOperationLength, fid::kOperationIdRetRes,
                  CAMEL_OPERATIONS(CAMEL_RESULT_ITEM_));
CAMEL_UNIT_FIELDS(decodeError, fid::kErrorCodeTag, fid::kErrorLength, fid::kErrorCode,
                  CAMEL_ERRORS(CAMEL_PARAMETER_ITEM_));
#undef CAMEL_ARGUMENT_ITEM_
#undef CAMEL_RESULT_ITEM_
#undef CAMEL_PARAMETER_ITEM_

CAMEL_INSTANTIATE_UNIT(decodeOperation, DecodeState *, ElementContext *, uint32_t);
CAMEL_INSTANTIATE_UNIT(decodeResult, DecodeState *, ElementContext *, uint32_t);
CAMEL_INSTANTIATE_UNIT(decodeError, DecodeState *, ElementContext *, uint32_t);

} // namespace camel
