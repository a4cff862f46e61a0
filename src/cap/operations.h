// The operation table and the error table as the decoder uses them: per
// operation code the member tables of its argument and result, per error
// code its parameter.  Both are made from the rows of
// include/camel_operations.h, as are the value names of the operation and
// error code fields (fields/names_cap.h, fields/names_results.h) and
// dpx-decode's ASN.1 names: a code is declared there once.
#pragma once

#include <cstdint>

#include "engine/members.h"

namespace camel {

struct Operation {
    uint32_t code;
    const MemberTable *argument;   // null: no argument decoded
    const MemberTable *result;     // null: the result ends after its code
};

struct Error {
    uint32_t code;
    const Member *parameter;       // null: no parameter decoded
};

// In the rows' order (the order the operation codes are compared in).
extern const Operation kOperations[];
extern const uint32_t kOperationCount;
extern const Error kErrors[];
extern const uint32_t kErrorCount;

// The row of a code; null for a code no row has.
const Operation *operationOf(uint32_t code);
const Error *errorOf(uint32_t code);

} // namespace camel
