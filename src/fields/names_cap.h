// Value names of the CAMEL operation level.
#pragma once

#include "camel_operations.h"
#include "fields/field_def.h"

namespace camel::names {

// The operation code field names each code the operation table's row
// names, in the rows' order.
#define CAMEL_OPERATION_NAME_(code, name, ...) {code, name},
inline constexpr ValueName kOperation[] = {CAMEL_OPERATIONS(CAMEL_OPERATION_NAME_)};
#undef CAMEL_OPERATION_NAME_

} // namespace camel::names

namespace camel::names {

// Cancel: the alternative's identifier.
inline constexpr ValueName kCancelChoice[] = {
    {0x80, "Invoke Tag"}, {0x81, "All RequestsTAG"}, {0xA2, "Call Segment To Cancel"}};
inline constexpr ValueName kCancelChoiceShown[] = {{0x80, "Invoke Id"}, {0x81, "All Requests"}};

// Connect to Resource: the resource address alternative.
inline constexpr ValueName kResourceAddress[] = {{0x80, "IP Routing Address Tag"},
                                                 {0x83, "None (null Tag)"}};
inline constexpr ValueName kResourceAddressShown[] = {{0x80, "IP Routingaddress"}, {0x83, "None"}};

// Entity Released: the alternative's identifier.
inline constexpr ValueName kEntityReleasedType[] = {{0xA0, "callSegmentFailure"},
                                                    {0xA1, "bCSM_Failure"}};

} // namespace camel::names
