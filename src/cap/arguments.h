// The arguments of the call-control operations (cap/arguments.cpp), each a
// member table: the argument's outer element (SEQUENCE or OCTET STRING
// wrapper, mandatory) or, for the arguments without one, their choice.
// The operation table (include/camel_operations.h) names them.
#pragma once

#include "engine/members.h"

namespace camel {

extern const MemberTable kAssistRequestInstructionsTable;                 // 16
extern const MemberTable kCallInformationReportTable;                     // 44
extern const MemberTable kCallInformationRequestTable;                    // 45
extern const MemberTable kCancelTable;                                    // 53
extern const MemberTable kConnectTable;                                   // 20
extern const MemberTable kConnectToResourceTable;                         // 19
extern const MemberTable kContinueWithArgumentTable;                      // 56, 88
extern const MemberTable kEstablishTemporaryConnectionTable;              // 17
extern const MemberTable kEventReportBcsmTable;                           // 24
extern const MemberTable kInitialDpTable;                                 // 0
extern const MemberTable kReleaseCallTable;                               // 22
extern const MemberTable kRequestReportBcsmEventTable;                    // 23
extern const MemberTable kResetTimerTable;                                // 33
extern const MemberTable kDisconnectForwardConnectionWithArgumentTable;   // 86
extern const MemberTable kInitiateCallAttemptTable;                       // 32
extern const MemberTable kDisconnectLegTable;                             // 90
extern const MemberTable kMoveLegTable;                                   // 93
extern const MemberTable kSplitLegTable;                                  // 95
extern const MemberTable kEntityReleasedTable;                            // 96

} // namespace camel
