// The three places where the TCAP components hand over to CAMEL: an
// Invoke's operation and argument, a Return Result (Last)'s result and a
// Return Error's error.  The only CAMEL units the TCAP grammar calls.
#pragma once

#include <cstdint>

#include "engine/pass.h"

namespace camel {

struct FieldList;

// The fields of each hand-over (CAMEL_UNIT_FIELDS, engine/members.h): the
// operations' argument tables, results and errors in the order of their
// lists' rows.
extern const FieldList decodeOperationFields;
extern const FieldList decodeResultFields;
extern const FieldList decodeErrorFields;

// The operation of an Invoke: operation code tag, length and code, then the
// argument of that operation.  Called by the Invoke's content block with
// the cursor at the operation code's identifier octet; inEoc is 1 when the
// Invoke has the indefinite form.
template <Pass P>
int decodeOperation(DecodeState *st, ElementContext *ctx, uint32_t inEoc, Request<P> *rq);

// The optional result SEQUENCE of a Return Result (Last), after its invoke
// id; inEoc is 1 when the component has the indefinite form.
template <Pass P>
int decodeResult(DecodeState *st, ElementContext *ctx, uint32_t inEoc, Request<P> *rq);

// The error code and parameter of a Return Error, after its invoke id.
template <Pass P>
int decodeError(DecodeState *st, ElementContext *ctx, uint32_t inEoc, Request<P> *rq);

} // namespace camel
