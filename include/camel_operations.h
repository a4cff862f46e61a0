/*
 * camel_operations.h - the CAMEL operations and errors, one list each.
 *
 * Every fact about an operation code is in one row here: the module's name
 * for it (the value name of the operation code field), its ASN.1 name
 * (initialDP, eventReportBCSM, ... as other analyzers and dpx-decode show
 * it), the name a Return Result's operation code field gives it where it
 * has one, and the member tables the module decodes its argument and its
 * result with.  Rows are in the order the module compares operation codes:
 * the operation code field's value names and the field catalogue follow it.
 *
 * The lists are macros that expand a row macro X over every row, so each
 * reader takes the columns it needs: the module (src/cap/operations.h)
 * builds its dispatch and value names, dpx-decode (names/asn1_codes.h) its
 * ASN.1 names.  The table columns name the module's member tables (or
 * nullptr): only the module refers to them.  Nothing here has storage.
 *
 * Adding an operation: its row here (where it goes sets its place in the
 * catalogue) and its argument's declaration in src/cap.
 */
#ifndef CAMEL_OPERATIONS_H
#define CAMEL_OPERATIONS_H

/* X(code, module name, ASN.1 name, result name or nullptr,
 *   argument table or nullptr, result table or nullptr) */
#define CAMEL_OPERATIONS(X)                                                                              \
    X(55, "Activity Test", "activityTest", "Activity Test", nullptr, nullptr)                               \
    X(35, "Apply Charging", "applyCharging", nullptr, kApplyChargingTable, nullptr)                         \
    X(36, "Apply Charging Report", "applyChargingReport", nullptr, kApplyChargingReportTable, nullptr)      \
    X(16, "Assist Request Instructions", "assistRequestInstructions", nullptr,                              \
      kAssistRequestInstructionsTable, nullptr)                                                             \
    X(41, "Call Gap", "callGap", nullptr, kCallGapTable, nullptr)                                           \
    X(44, "Call Information Report", "callInformationReport", nullptr, kCallInformationReportTable,         \
      nullptr)                                                                                              \
    X(45, "Call Informationrequest", "callInformationRequest", nullptr, kCallInformationRequestTable,       \
      nullptr)                                                                                              \
    X(53, "Cancel", "cancel", nullptr, kCancelTable, nullptr)                                               \
    X(20, "Connect", "connect", nullptr, kConnectTable, nullptr)                                            \
    X(19, "Connect TO Resource", "connectToResource", nullptr, kConnectToResourceTable, nullptr)            \
    X(31, "Continue", "continue", nullptr, nullptr, nullptr)                                                \
    X(56, "Continue With Argument", "continueWithArgument", nullptr, kContinueWithArgumentTable, nullptr)   \
    X(18, "Disconnect Forward Connection", "disconnectForwardConnection", nullptr, nullptr, nullptr)        \
    X(17, "Establish Temporary Connection", "establishTemporaryConnection", nullptr,                        \
      kEstablishTemporaryConnectionTable, nullptr)                                                          \
    X(24, "Event Report BCSM", "eventReportBCSM", nullptr, kEventReportBcsmTable, nullptr)                  \
    X(34, "Furnish Charging Info", "furnishChargingInformation", nullptr,                                   \
      kFurnishChargingInformationTable, nullptr)                                                            \
    X(0, "Initial DP", "initialDP", nullptr, kInitialDpTable, nullptr)                                      \
    X(47, "Play Announcement", "playAnnouncement", nullptr, kPlayAnnouncementTable, nullptr)                \
    X(48, "Prompt And Collect User Info.", "promptAndCollectUserInformation",                               \
      "Prompt And Collect User Info.", kPromptAndCollectUserInformationTable, kReceivedInformationTable)    \
    X(22, "Release Call", "releaseCall", nullptr, kReleaseCallTable, nullptr)                               \
    X(23, "Request Report BCSM Event", "requestReportBCSMEvent", nullptr, kRequestReportBcsmEventTable,     \
      nullptr)                                                                                              \
    X(33, "Reset Timer", "resetTimer", nullptr, kResetTimerTable, nullptr)                                  \
    X(46, "Send Charging Information", "sendChargingInformation", nullptr,                                  \
      kSendChargingInformationTable, nullptr)                                                               \
    X(49, "Specialized Resource Report", "specializedResourceReport", nullptr,                              \
      kSpecializedResourceReportTable, nullptr)                                                             \
    X(62, "SMSconnect", "connectSMS", nullptr, kConnectSmsTable, nullptr)                                   \
    X(65, "SMS Continue", "continueSMS", nullptr, nullptr, nullptr)                                         \
    X(64, "Event Report SMS", "eventReportSMS", nullptr, kEventReportSmsTable, nullptr)                     \
    X(61, "SMS Furnish Charging Info", "furnishChargingInformationSMS", nullptr,                            \
      kFurnishChargingInformationSmsTable, nullptr)                                                         \
    X(60, "SMS Initial DP", "initialDPSMS", nullptr, kInitialDpSmsTable, nullptr)                           \
    X(66, "SMS Release", "releaseSMS", nullptr, kReleaseSmsTable, nullptr)                                  \
    X(63, "SMS Request Report Event", "requestReportSMSEvent", nullptr, kRequestReportSmsEventTable,        \
      nullptr)                                                                                              \
    X(67, "SMS Reset Timer", "resetTimerSMS", nullptr, kResetTimerSmsTable, nullptr)                        \
    X(70, "GPRS Activity Test", "activityTestGPRS", "GPRS Activity Test", nullptr, nullptr)                 \
    X(71, "GPRS Apply Charging", "applyChargingGPRS", nullptr, kGprsApplyChargingTable, nullptr)            \
    X(72, "GPRS Apply Charging Report", "applyChargingReportGPRS", "GPRS Apply Charging Report",            \
      kGprsApplyChargingReportTable, nullptr)                                                               \
    X(73, "GPRS Cancel", "cancelGPRS", nullptr, kGprsCancelTable, nullptr)                                  \
    X(74, "GPRS Connect", "connectGPRS", nullptr, kGprsConnectTable, nullptr)                               \
    X(75, "GPRS Continue", "continueGPRS", nullptr, kGprsContinueTable, nullptr)                            \
    X(76, "GPRS Entity Released", "entityReleasedGPRS", "GPRS Entityrelease", kGprsEntityReleasedTable,     \
      nullptr)                                                                                              \
    X(80, "Event Report GPRS", "eventReportGPRS", "GPRS Event Report", kGprsEventReportTable, nullptr)      \
    X(77, "Furnish Charging Info GPRS", "furnishChargingInformationGPRS", nullptr,                          \
      kFurnishChargingInfoGprsTable, nullptr)                                                               \
    X(78, "GPRS Initial DP", "initialDPGPRS", nullptr, kGprsInitialDpTable, nullptr)                        \
    X(79, "GPRS Release", "releaseGPRS", nullptr, kGprsReleaseTable, nullptr)                               \
    X(81, "Request Report GPRS Event", "requestReportGPRSEvent", nullptr, kRequestReportGprsEventTable,     \
      nullptr)                                                                                              \
    X(82, "GPRS Reset Timer", "resetTimerGPRS", nullptr, kGprsResetTimerTable, nullptr)                     \
    X(83, "GPRS Send Charging Information", "sendChargingInformationGPRS", nullptr,                         \
      kGprsSendChargingInformationTable, nullptr)                                                           \
    X(86, "DFC With Argument", "dFCWithArgument", nullptr, kDisconnectForwardConnectionWithArgumentTable,   \
      nullptr)                                                                                              \
    X(32, "Initiate Call Attempt", "initiateCallAttempt", "Initiate Call Attempt", kInitiateCallAttemptTable, \
      kInitiateCallAttemptResultTable)                                                                      \
    X(88, "Continue With Argument", "continueWithArgument", nullptr, kContinueWithArgumentTable, nullptr)   \
    X(90, "Disconnect Leg", "disconnectLeg", nullptr, kDisconnectLegTable, nullptr)                         \
    X(93, "Move Leg", "moveLeg", nullptr, kMoveLegTable, nullptr)                                           \
    X(95, "Split Leg", "splitLeg", nullptr, kSplitLegTable, nullptr)                                        \
    X(96, "Entity Released", "entityReleased", nullptr, kEntityReleasedTable, nullptr)                      \
    X(97, "Play Tone", "playTone", nullptr, kPlayToneTable, nullptr)

/* Operations that have an ASN.1 name but that the module does not know:
 * X(code, ASN.1 name). */
#define CAMEL_OTHER_OPERATIONS(X) X(27, "collectInformation")

/* X(code, module name, ASN.1 name, parameter row or nullptr), in the order
 * of their codes. */
#define CAMEL_ERRORS(X)                                                                                  \
    X(0, "Cancelled", "canceled", nullptr)                                                                  \
    X(1, "Cancel Failed", "cancelFailed", kCancelFailedParameter)                                           \
    X(3, "Etc Failed", "eTCFailed", nullptr)                                                                \
    X(4, "Improper Caller Response", "improperCallerResponse", nullptr)                                     \
    X(6, "Missing Customer Record", "missingCustomerRecord", nullptr)                                       \
    X(7, "Missing Parameter", "missingParameter", nullptr)                                                  \
    X(8, "Parameter Out Of Range", "parameterOutOfRange", nullptr)                                          \
    X(10, "Requested Info", "requestedInfoError", kRequestedInfoErrorParameter)                             \
    X(11, "Systemfailure", "systemFailure", kSystemFailureParameter)                                        \
    X(12, "Taskrefused", "taskRefused", kTaskRefusedParameter)                                              \
    X(13, "Unavailable Resource", "unavailableResource", nullptr)                                           \
    X(14, "Unexpected Component Sequence", "unexpectedComponentSequence", nullptr)                          \
    X(15, "Unexpected Data Value", "unexpectedDataValue", nullptr)                                          \
    X(16, "Unexpected Parameter", "unexpectedParameter", nullptr)                                           \
    X(17, "Unknown Leg Id", "unknownLegID", nullptr)                                                        \
    X(50, "Unknown PDP ID", "unknownPDPID", nullptr)                                                        \
    X(51, "Unknown CSID", "unknownCSID", nullptr)

#endif /* CAMEL_OPERATIONS_H */
