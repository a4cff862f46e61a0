// The opaque walker: shows the contents of an element whose ASN.1 type the
// grammar does not name (the single-ASN.1-type encoding of user
// information) as a flat run of identifier, length and value fields.
//
// The caller sets `opaqueBudget` to the number of content octets and calls
// the head part.  Each element's identifier costs two octets of the budget
// (identifier and length); a primitive element also costs its value octets
// and is walked inside a window of its own, while a constructed element
// only shows its length and the walk goes on with its first inner element.
// Nested elements are thus walked flat in one loop, whatever their depth;
// the end-of-contents of a constructed element of the indefinite form is
// shown as "End of contents" and costs its two octets.  Only one-octet
// identifiers and short-form (or indefinite) lengths are understood.
#pragma once

#include <cstdint>

#include "engine/pass.h"

namespace camel {

struct FieldList;

// The fields the walker shows (CAMEL_UNIT_FIELDS, engine/members.h): all of
// them for the head part and an unknown element, the value octets' field
// for the value part and valueOctets.
extern const FieldList opaqueHeadFields;
extern const FieldList valueOctetsFields;

// Head part: walks elements while budget remains and `ctx` is present.
template <Pass P>
int opaqueHead(DecodeState *st, ElementContext *ctx, Request<P> *rq);

// Value part: one "ASN Type VALUE" field per octet of the primitive element
// whose length is in `opaqueLength`, as far as its window goes.
template <Pass P>
int opaqueValue(DecodeState *st, ElementContext *ctx, Request<P> *rq);

// An element the grammar has no row for, whole and well formed at the
// cursor (wholeElementBits is not 0): shown with the walker's fields as
// identifier class, form and number, length, and one "ASN Type VALUE" per
// content octet.  The inner elements of a constructed one are shown the
// same way, flat, as long as they are well formed; contents that are no
// elements are shown as octets.  Consumes the element exactly.
template <Pass P>
int unknownElement(DecodeState *st, Request<P> *rq);

// Octets the grammar has no layout for, up to the end of the window: one
// "ASN Type VALUE" field per octet.
template <Pass P>
int valueOctets(DecodeState *st, Request<P> *rq);

} // namespace camel
