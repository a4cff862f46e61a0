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
 * ASN.1 names.  The table columns name the module's member tables
 * (kNoTable, kNoParameter: none): only the module refers to them, and it
 * declares them from here.  Nothing here has storage.
 *
 * Adding an operation: its row here (where it goes sets its place in the
 * catalogue) and its argument's declaration in src/cap.
 */
#ifndef CAMEL_OPERATIONS_H
#define CAMEL_OPERATIONS_H

/* X(code, module name, ASN.1 name, result name or nullptr,
 *   argument table or kNoTable, result table or kNoTable) */
#define CAMEL_OPERATIONS(X)                                                                                   \
    X(55, "Activity Test", "activityTest", "Activity Test", kNoTable, kNoTable)                               \
    X(35, "Apply Charging", "applyCharging", nullptr, kApplyChargingTable, kNoTable)                          \
    X(36, "Apply Charging Report", "applyChargingReport", nullptr, kApplyChargingReportTable, kNoTable)       \
    X(16, "Assist Request Instructions", "assistRequestInstructions", nullptr,                                \
      kAssistRequestInstructionsTable, kNoTable)                                                              \
    X(41, "Call Gap", "callGap", nullptr, kCallGapTable, kNoTable)                                            \
    X(44, "Call Information Report", "callInformationReport", nullptr, kCallInformationReportTable,           \
      kNoTable)                                                                                               \
    X(45, "Call Informationrequest", "callInformationRequest", nullptr, kCallInformationRequestTable,         \
      kNoTable)                                                                                               \
    X(53, "Cancel", "cancel", nullptr, kCancelTable, kNoTable)                                                \
    X(20, "Connect", "connect", nullptr, kConnectTable, kNoTable)                                             \
    X(19, "Connect TO Resource", "connectToResource", nullptr, kConnectToResourceTable, kNoTable)             \
    X(31, "Continue", "continue", nullptr, kNoTable, kNoTable)                                                \
    X(56, "Continue With Argument", "continueWithArgument", nullptr, kContinueWithArgumentTable, kNoTable)    \
    X(18, "Disconnect Forward Connection", "disconnectForwardConnection", nullptr, kNoTable, kNoTable)        \
    X(17, "Establish Temporary Connection", "establishTemporaryConnection", nullptr,                          \
      kEstablishTemporaryConnectionTable, kNoTable)                                                           \
    X(24, "Event Report BCSM", "eventReportBCSM", nullptr, kEventReportBcsmTable, kNoTable)                   \
    X(34, "Furnish Charging Info", "furnishChargingInformation", nullptr,                                     \
      kFurnishChargingInformationTable, kNoTable)                                                             \
    X(0, "Initial DP", "initialDP", nullptr, kInitialDpTable, kNoTable)                                       \
    X(47, "Play Announcement", "playAnnouncement", nullptr, kPlayAnnouncementTable, kNoTable)                 \
    X(48, "Prompt And Collect User Info.", "promptAndCollectUserInformation",                                 \
      "Prompt And Collect User Info.", kPromptAndCollectUserInformationTable, kReceivedInformationTable)      \
    X(22, "Release Call", "releaseCall", nullptr, kReleaseCallTable, kNoTable)                                \
    X(23, "Request Report BCSM Event", "requestReportBCSMEvent", nullptr, kRequestReportBcsmEventTable,       \
      kNoTable)                                                                                               \
    X(33, "Reset Timer", "resetTimer", nullptr, kResetTimerTable, kNoTable)                                   \
    X(46, "Send Charging Information", "sendChargingInformation", nullptr,                                    \
      kSendChargingInformationTable, kNoTable)                                                                \
    X(49, "Specialized Resource Report", "specializedResourceReport", nullptr,                                \
      kSpecializedResourceReportTable, kNoTable)                                                              \
    X(62, "SMSconnect", "connectSMS", nullptr, kConnectSmsTable, kNoTable)                                    \
    X(65, "SMS Continue", "continueSMS", nullptr, kNoTable, kNoTable)                                         \
    X(64, "Event Report SMS", "eventReportSMS", nullptr, kEventReportSmsTable, kNoTable)                      \
    X(61, "SMS Furnish Charging Info", "furnishChargingInformationSMS", nullptr,                              \
      kFurnishChargingInformationSmsTable, kNoTable)                                                          \
    X(60, "SMS Initial DP", "initialDPSMS", nullptr, kInitialDpSmsTable, kNoTable)                            \
    X(66, "SMS Release", "releaseSMS", nullptr, kReleaseSmsTable, kNoTable)                                   \
    X(63, "SMS Request Report Event", "requestReportSMSEvent", nullptr, kRequestReportSmsEventTable,          \
      kNoTable)                                                                                               \
    X(67, "SMS Reset Timer", "resetTimerSMS", nullptr, kResetTimerSmsTable, kNoTable)                         \
    X(70, "GPRS Activity Test", "activityTestGPRS", "GPRS Activity Test", kNoTable, kNoTable)                 \
    X(71, "GPRS Apply Charging", "applyChargingGPRS", nullptr, kGprsApplyChargingTable, kNoTable)             \
    X(72, "GPRS Apply Charging Report", "applyChargingReportGPRS", "GPRS Apply Charging Report",              \
      kGprsApplyChargingReportTable, kNoTable)                                                                \
    X(73, "GPRS Cancel", "cancelGPRS", nullptr, kGprsCancelTable, kNoTable)                                   \
    X(74, "GPRS Connect", "connectGPRS", nullptr, kGprsConnectTable, kNoTable)                                \
    X(75, "GPRS Continue", "continueGPRS", nullptr, kGprsContinueTable, kNoTable)                             \
    X(76, "GPRS Entity Released", "entityReleasedGPRS", "GPRS Entityrelease", kGprsEntityReleasedTable,       \
      kNoTable)                                                                                               \
    X(80, "Event Report GPRS", "eventReportGPRS", "GPRS Event Report", kGprsEventReportTable, kNoTable)       \
    X(77, "Furnish Charging Info GPRS", "furnishChargingInformationGPRS", nullptr,                            \
      kFurnishChargingInfoGprsTable, kNoTable)                                                                \
    X(78, "GPRS Initial DP", "initialDPGPRS", nullptr, kGprsInitialDpTable, kNoTable)                         \
    X(79, "GPRS Release", "releaseGPRS", nullptr, kGprsReleaseTable, kNoTable)                                \
    X(81, "Request Report GPRS Event", "requestReportGPRSEvent", nullptr, kRequestReportGprsEventTable,       \
      kNoTable)                                                                                               \
    X(82, "GPRS Reset Timer", "resetTimerGPRS", nullptr, kGprsResetTimerTable, kNoTable)                      \
    X(83, "GPRS Send Charging Information", "sendChargingInformationGPRS", nullptr,                           \
      kGprsSendChargingInformationTable, kNoTable)                                                            \
    X(86, "DFC With Argument", "dFCWithArgument", nullptr, kDisconnectForwardConnectionWithArgumentTable,     \
      kNoTable)                                                                                               \
    X(32, "Initiate Call Attempt", "initiateCallAttempt", "Initiate Call Attempt", kInitiateCallAttemptTable, \
      kInitiateCallAttemptResultTable)                                                                        \
    X(88, "Continue With Argument", "continueWithArgument", nullptr, kContinueWithArgumentTable, kNoTable)    \
    X(90, "Disconnect Leg", "disconnectLeg", nullptr, kDisconnectLegTable, kNoTable)                          \
    X(93, "Move Leg", "moveLeg", nullptr, kMoveLegTable, kNoTable)                                            \
    X(95, "Split Leg", "splitLeg", nullptr, kSplitLegTable, kNoTable)                                         \
    X(96, "Entity Released", "entityReleased", nullptr, kEntityReleasedTable, kNoTable)                       \
    X(97, "Play Tone", "playTone", nullptr, kPlayToneTable, kNoTable)

/* Operations that have an ASN.1 name but that the module does not know:
 * X(code, ASN.1 name). */
#define CAMEL_OTHER_OPERATIONS(X) X(27, "collectInformation")

/* X(code, module name, ASN.1 name, parameter row or kNoParameter), in the order
 * of their codes. */
#define CAMEL_ERRORS(X)                                                                                       \
    X(0, "Cancelled", "canceled", kNoParameter)                                                               \
    X(1, "Cancel Failed", "cancelFailed", kCancelFailedParameter)                                             \
    X(3, "Etc Failed", "eTCFailed", kNoParameter)                                                             \
    X(4, "Improper Caller Response", "improperCallerResponse", kNoParameter)                                  \
    X(6, "Missing Customer Record", "missingCustomerRecord", kNoParameter)                                    \
    X(7, "Missing Parameter", "missingParameter", kNoParameter)                                               \
    X(8, "Parameter Out Of Range", "parameterOutOfRange", kNoParameter)                                       \
    X(10, "Requested Info", "requestedInfoError", kRequestedInfoErrorParameter)                               \
    X(11, "Systemfailure", "systemFailure", kSystemFailureParameter)                                          \
    X(12, "Taskrefused", "taskRefused", kTaskRefusedParameter)                                                \
    X(13, "Unavailable Resource", "unavailableResource", kNoParameter)                                        \
    X(14, "Unexpected Component Sequence", "unexpectedComponentSequence", kNoParameter)                       \
    X(15, "Unexpected Data Value", "unexpectedDataValue", kNoParameter)                                       \
    X(16, "Unexpected Parameter", "unexpectedParameter", kNoParameter)                                        \
    X(17, "Unknown Leg Id", "unknownLegID", kNoParameter)                                                     \
    X(50, "Unknown PDP ID", "unknownPDPID", kNoParameter)                                                     \
    X(51, "Unknown CSID", "unknownCSID", kNoParameter)

#endif /* CAMEL_OPERATIONS_H */
