// The TCAP grammar units other units call across files.
#pragma once

#include <cstdint>

#include "engine/pass.h"

namespace camel {

struct FieldList;

// Each unit's fields in decoding order (CAMEL_UNIT_FIELDS, engine/members.h):
// the message unit's list is where the catalogue order's walk starts.
extern const FieldList decodeMessageFields;
extern const FieldList decodeDialoguePortionFields;
extern const FieldList decodeUniExternalFields;
extern const FieldList decodeComponentPortionFields;

// The TCAP message: the top unit of every pass.
template <Pass P>
int decodeMessage(DecodeState *st, ElementContext *ctx, Request<P> *rq);

// Structured dialogue portion (tag 6B) of Begin, End, Continue and Abort;
// optional: returns at once when the tag is not next.
template <Pass P>
int decodeDialoguePortion(DecodeState *st, ElementContext *ctx, Request<P> *rq);

// External of the Unidirectional message's dialogue portion (tag 28,
// mandatory), in an EOC-delimited block when inEoc is 1.
template <Pass P>
int decodeUniExternal(DecodeState *st, ElementContext *ctx, uint32_t inEoc, Request<P> *rq);

// Component portion (tag 6C); optional: returns at once when the tag is
// not next.
template <Pass P>
int decodeComponentPortion(DecodeState *st, ElementContext *ctx, Request<P> *rq);

} // namespace camel
