// The results and error parameters the module decodes (cap/results.cpp);
// the operation and error tables (include/camel_operations.h) name them.
#pragma once

#include "engine/members.h"

namespace camel {

extern const MemberTable kReceivedInformationTable;        // 48: the digits collected
extern const MemberTable kInitiateCallAttemptResultTable;  // 32

// Error parameters: one mandatory element each.
extern const Member kCancelFailedParameter;                // 1
extern const Member kRequestedInfoErrorParameter;          // 10
extern const Member kSystemFailureParameter;               // 11
extern const Member kTaskRefusedParameter;                 // 12

} // namespace camel
