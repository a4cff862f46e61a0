"""The CAP (CAMEL phases 2-4) operation arguments, results and error
parameters as data: a compact ASN.1 read by camelgen.Schema.

    Type    := SEQ { Member, ... } | SET { Member, ... } | CHOICE { Member, ... }
             | SEQOF lo..hi Type | INT lo..hi | ENUM v|v|lo-hi... | OCT lo..hi
             | NULL | BOOL | @generator | TypeName
    Member  := name [n] Type ?        [n]: context tag (absent: the type's
                                      own); ?: OPTIONAL or DEFAULT
Tags are IMPLICIT (the CAP modules' default), except around a CHOICE, which
a tagged member wraps explicitly.  A @generator is an OCTET STRING whose
contents follow the layout of its parameter (ISUP, Q.931, 24.008, 23.040,
MAP): camelgen.GENERATORS.
"""

TYPES = {
    # ---- common -----------------------------------------------------------
    'ServiceKey': 'INT 0..2147483647',
    'Extensions': 'SEQOF 1..2 SEQ { type INT 0..127, criticality ENUM 0|1 ?, value [1] ExtValue }',
    'ExtValue': 'CHOICE { octets OCT 1..4 }',
    'LegID': 'CHOICE { sendingSideID [0] @legtype, receivingSideID [1] @legtype }',
    'SendingSideID': 'CHOICE { sendingSideID [0] @legtype }',
    'ReceivingSideID': 'CHOICE { receivingSideID [1] @legtype }',
    'CallSegmentID': 'INT 1..127',
    'BearerCapability': 'CHOICE { bearerCap [0] @bearer }',
    'ExtBasicServiceCode': 'CHOICE { ext-BearerService [2] @basicservice, '
                           'ext-Teleservice [3] @basicservice }',
    'CalledPartyNumbers': 'SEQOF 1..3 @called',
    'GenericNumbers': 'SEQOF 1..3 @generic',
    'Carrier': '@carrier',
    'CUG-Interlock': 'OCT 4..4',
    'ISDN-AddressString': '@isdn',
    'SubscriberState': 'CHOICE { assumedIdle [0] NULL, camelBusy [1] NULL, '
                       'netDetNotReachable ENUM 0-3, notProvidedFromVLR [2] NULL }',
    'CellIdOrLAI': 'CHOICE { cellGlobalIdOrServiceAreaIdFixedLength [0] @cell, '
                   'laiFixedLength [1] @lai }',
    'LocationInformation': 'SEQ { ageOfLocationInformation INT 0..32767 ?, '
                           'vlr-number [1] @isdn ?, locationNumber [2] @calling ?, '
                           'cellGlobalIdOrServiceAreaIdOrLAI [3] CellIdOrLAI ?, '
                           'msc-Number [6] @isdn ? }',
    'ServiceInteractionIndicatorsTwo': (
        'SEQ { forwardServiceInteractionInd [0] SEQ { conferenceTreatmentIndicator [1] @side ?, '
        'callDiversionTreatmentIndicator [2] @side ?, callingPartyRestrictionIndicator [4] @side ? } ?, '
        'backwardServiceInteractionInd [1] SEQ { conferenceTreatmentIndicator [1] @side ?, '
        'callCompletionTreatmentIndicator [2] @side ? } ?, '
        'bothwayThroughConnectionInd [2] ENUM 0|1 ?, connectedNumberTreatmentInd [4] ENUM 0-3 ?, '
        'nonCUGCall [13] NULL ?, holdTreatmentIndicator [50] @side ?, '
        'cwTreatmentIndicator [51] @side ?, ectTreatmentIndicator [52] @side ? }'),
    'InitialDPArgExtension': (
        'SEQ { gmscAddress [0] @isdn ?, forwardingDestinationNumber [1] @called ?, '
        'ms-Classmark2 [2] @classmark2 ?, iMEI [3] OCT 8..8 ?, supportedCamelPhases [4] @phases ?, '
        'offeredCamel4Functionalities [5] @offered ?, bearerCapability2 [6] BearerCapability ?, '
        'ext-basicServiceCode2 [7] ExtBasicServiceCode ?, '
        'enhancedDialledServicesAllowed [11] NULL ? }'),
    'TimeValue': 'INT 0..864000',
    # ---- call control -----------------------------------------------------
    'InitialDPArg': (
        'SEQ { serviceKey [0] ServiceKey, calledPartyNumber [2] @called ?, '
        'callingPartyNumber [3] @calling ?, callingPartysCategory [5] @category ?, '
        'cGEncountered [7] ENUM 0-7 ?, iPSSPCapabilities [8] OCT 1..1 ?, '
        'locationNumber [10] @calling ?, originalCalledPartyID [12] @original ?, '
        'extensions [15] Extensions ?, highLayerCompatibility [23] @hlc ?, '
        'additionalCallingPartyNumber [25] @generic ?, bearerCapability [27] BearerCapability ?, '
        'eventTypeBCSM [28] EventTypeBCSM ?, redirectingPartyID [29] @original ?, '
        'redirectionInformation [30] @redirection ?, cause [17] @cause ?, '
        'serviceInteractionIndicatorsTwo [32] ServiceInteractionIndicatorsTwo ?, '
        'carrier [37] Carrier ?, cug-Index [45] INT 0..32767 ?, cug-Interlock [46] CUG-Interlock ?, '
        'cug-OutgoingAccess [47] NULL ?, iMSI [50] @imsi ?, subscriberState [51] SubscriberState ?, '
        'locationInformation [52] LocationInformation ?, '
        'ext-basicServiceCode [53] ExtBasicServiceCode ?, callReferenceNumber [54] OCT 1..8 ?, '
        'mscAddress [55] @isdn ?, calledPartyBCDNumber [56] @bcdnumber ?, '
        'timeAndTimezone [57] @time ?, callForwardingSS-Pending [58] NULL ?, '
        'initialDPArgExtension [59] InitialDPArgExtension ? }'),
    'EventTypeBCSM': 'ENUM 2-7|9|10|12-15|17|18',
    'AssistRequestInstructionsArg': 'SEQ { correlationID [0] @generic, '
                                    'iPSSPCapabilities [2] OCT 1..1, extensions [3] Extensions ? }',
    'EstablishTemporaryConnectionArg': (
        'SEQ { assistingSSPIPRoutingAddress [0] @generic, correlationID [1] @generic ?, '
        'scfID [3] OCT 1..4 ?, extensions [4] Extensions ?, carrier [5] Carrier ?, '
        'serviceInteractionIndicatorsTwo [6] ServiceInteractionIndicatorsTwo ?, '
        'callSegmentID [7] CallSegmentID ?, naOliInfo [50] OCT 1..1 ?, '
        'chargeNumber [51] @calling ? }'),
    'ConnectToResourceArg': (
        'SEQ { resourceAddress ResourceAddress, extensions [4] Extensions ?, '
        'serviceInteractionIndicatorsTwo [7] ServiceInteractionIndicatorsTwo ?, '
        'callSegmentID [50] CallSegmentID ? }'),
    'ResourceAddress': 'CHOICE { ipRoutingAddress [0] @called, none [3] NULL }',
    'ConnectArg': (
        'SEQ { destinationRoutingAddress [0] CalledPartyNumbers, alertingPattern [1] @alerting ?, '
        'originalCalledPartyID [6] @original ?, extensions [10] Extensions ?, '
        'carrier [11] Carrier ?, callingPartysCategory [28] @category ?, '
        'redirectingPartyID [29] @original ?, redirectionInformation [30] @redirection ?, '
        'genericNumbers [14] GenericNumbers ?, '
        'serviceInteractionIndicatorsTwo [15] ServiceInteractionIndicatorsTwo ?, '
        'chargeNumber [19] @calling ?, cug-Interlock [31] CUG-Interlock ?, '
        'cug-OutgoingAccess [32] NULL ?, suppressionOfAnnouncement [55] NULL ?, '
        'oCSIApplicable [56] NULL ?, naOliInfo [57] OCT 1..1 ?, bor-InterrogationRequested [58] NULL ? }'),
    'ReleaseCallArg': 'CHOICE { allCallSegments @cause, allCallSegmentsWithExtension [2] '
                      'SEQ { allCallSegments [0] @cause, extensions [1] Extensions ? } }',
    'RequestReportBCSMEventArg': (
        'SEQ { bcsmEvents [0] SEQOF 1..4 BCSMEvent, extensions [2] Extensions ? }'),
    'BCSMEvent': ('SEQ { eventTypeBCSM [0] EventTypeBCSM, monitorMode [1] ENUM 0|1|2, '
                  'legID [2] SendingSideID ?, dpSpecificCriteria [30] DpSpecificCriteria ?, '
                  'automaticRearm [50] NULL ? }'),
    'DpSpecificCriteria': 'CHOICE { applicationTimer [1] INT 0..2047 }',
    'EventReportBCSMArg': (
        'SEQ { eventTypeBCSM [0] EventTypeBCSM, '
        'eventSpecificInformationBCSM [2] EventSpecificInformationBCSM ?, '
        'legID [3] ReceivingSideID ?, miscCallInfo [4] SEQ { messageType [0] ENUM 0|1 } ?, '
        'extensions [5] Extensions ? }'),
    'EventSpecificInformationBCSM': (
        'CHOICE { routeSelectFailureSpecificInfo [2] SEQ { failureCause [0] @cause ? }, '
        'oCalledPartyBusySpecificInfo [3] SEQ { busyCause [0] @cause ? }, '
        'oNoAnswerSpecificInfo [4] SEQ { }, '
        'oAnswerSpecificInfo [5] SEQ { destinationAddress [50] @called ? }, '
        'oDisconnectSpecificInfo [7] SEQ { releaseCause [0] @cause ? }, '
        'tBusySpecificInfo [8] SEQ { busyCause [0] @cause ?, callForwarded [50] NULL ? }, '
        'tNoAnswerSpecificInfo [9] SEQ { callForwarded [50] NULL ? }, '
        'tAnswerSpecificInfo [10] SEQ { destinationAddress [50] @called ? }, '
        'tDisconnectSpecificInfo [12] SEQ { releaseCause [0] @cause ? } }'),
    'InitiateCallAttemptArg': (
        'SEQ { destinationRoutingAddress [0] CalledPartyNumbers, extensions [4] Extensions ?, '
        'legToBeCreated [5] SendingSideID ?, newCallSegment [6] CallSegmentID ?, '
        'callingPartyNumber [30] @calling ?, callReferenceNumber [51] OCT 1..8 ?, '
        'gsmSCFAddress [52] @isdn ?, suppress-T-CSI [53] NULL ? }'),
    'InitiateCallAttemptRes': (
        'SEQ { supportedCamelPhases [0] @phases ?, offeredCamel4Functionalities [1] @offered ?, '
        'extensions [2] Extensions ?, releaseCallArgExtensionAllowed [3] NULL ? }'),
    'ResetTimerArg': ('SEQ { timerID [0] ENUM 0, timervalue [1] INT 0..2147483647, '
                      'extensions [2] Extensions ?, callSegmentID [3] CallSegmentID ? }'),
    'FCIBillingChargingCharacteristics': (
        '@wrap(FCIChargingChoice)'),
    'FCIChargingChoice': ('CHOICE { fCIBCCCAMELsequence1 [0] SEQ { freeFormatData [0] OCT 1..40, '
                          'partyToCharge [1] SendingSideID ?, appendFreeFormatData [2] ENUM 0|1 ? } }'),
    'ApplyChargingArg': (
        'SEQ { aChBillingChargingCharacteristics [0] @wrap(AChChoice), '
        'partyToCharge [2] SendingSideID ?, extensions [3] Extensions ?, '
        'aChChargingAddress [50] AChChargingAddress ? }'),
    'AChChoice': 'CHOICE { timeDurationCharging [0] TimeDurationCharging }',
    'TimeDurationCharging': (
        'SEQ { maxCallPeriodDuration [0] INT 1..864000, releaseIfdurationExceeded [1] BOOL ?, '
        'tariffSwitchInterval [2] INT 1..86400 ?, audibleIndicator [3] AudibleIndicator ?, '
        'extensions [4] Extensions ? }'),
    'AudibleIndicator': 'CHOICE { tone BOOL, burstList [1] BurstList }',
    'BurstList': 'SEQ { warningPeriod [0] INT 1..1200 ?, bursts [1] Burst }',
    'Burst': ('SEQ { numberOfBursts [0] INT 1..3 ?, burstInterval [1] INT 1..1200 ?, '
              'numberOfTonesInBurst [2] INT 1..3 ?, toneDuration [3] INT 1..20 ?, '
              'toneInterval [4] INT 1..20 ? }'),
    'AChChargingAddress': 'CHOICE { legID [2] LegID, srfConnection [50] CallSegmentID }',
    'ApplyChargingReportArg': '@wrap(CallResult)',
    'CallResult': (
        'CHOICE { timeDurationChargingResult [0] SEQ { partyToCharge [0] ReceivingSideID, '
        'timeInformation [1] TimeInformation, legActive [2] BOOL ?, '
        'callLegReleasedAtTcpExpiry [3] NULL ?, extensions [4] Extensions ?, '
        'aChChargingAddress [5] AChChargingAddress ? } }'),
    'TimeInformation': ('CHOICE { timeIfNoTariffSwitch [0] TimeValue, timeIfTariffSwitch [1] '
                        'SEQ { timeSinceTariffSwitch [0] TimeValue, tariffSwitchInterval [1] INT 1..86400 ? } }'),
    'CallGapArg': (
        'SEQ { gapCriteria [0] GapCriteria, gapIndicators [1] SEQ { duration [0] INT -2..86400, '
        'gapInterval [1] INT -1..60000 }, controlType [2] ENUM 0|1 ?, '
        'gapTreatment [3] GapTreatment ?, extensions [4] Extensions ? }'),
    'GapCriteria': 'CHOICE { basicGapCriteria BasicGapCriteria, compoundGapCriteria '
                   'SEQ { basicGapCriteria [0] BasicGapCriteria, scfID [1] OCT 1..4 ? } }',
    'BasicGapCriteria': (
        'CHOICE { calledAddressValue [0] @generic, gapOnService [2] SEQ { serviceKey [0] ServiceKey }, '
        'calledAddressAndService [29] SEQ { calledAddressValue [0] @generic, serviceKey [1] ServiceKey }, '
        'callingAddressAndService [30] SEQ { callingAddressValue [0] @generic, serviceKey [1] ServiceKey } }'),
    'GapTreatment': 'CHOICE { informationToSend [0] InformationToSend, releaseCause [1] @cause }',
    'CallInformationReportArg': (
        'SEQ { requestedInformationList [0] SEQOF 1..4 RequestedInformation, '
        'extensions [2] Extensions ?, legID [3] ReceivingSideID ? }'),
    'RequestedInformation': (
        'CHOICE { callAttemptElapsedTime SEQ { requestedInformationType [0] ENUM 0, '
        'requestedInformationValue [1] CHOICE { callAttemptElapsedTimeValue [0] INT 0..255 } }, '
        'callStopTime SEQ { requestedInformationType [0] ENUM 1, '
        'requestedInformationValue [1] CHOICE { callStopTimeValue [1] @datetime } }, '
        'callConnectedElapsedTime SEQ { requestedInformationType [0] ENUM 2, '
        'requestedInformationValue [1] CHOICE { callConnectedElapsedTimeValue [2] INT 0..2147483647 } }, '
        'releaseCause SEQ { requestedInformationType [0] ENUM 30, '
        'requestedInformationValue [1] CHOICE { releaseCauseValue [30] @cause } } }'),
    'CallInformationRequestArg': (
        'SEQ { requestedInformationTypeList [0] SEQOF 1..4 ENUM 0|1|2|30, '
        'extensions [2] Extensions ?, legID [3] SendingSideID ? }'),
    'SendChargingInformationArg': (
        'SEQ { sCIBillingChargingCharacteristics [0] @wrap(SCIChoice), '
        'partyToCharge [1] SendingSideID, extensions [2] Extensions ? }'),
    'SCIChoice': ('CHOICE { aOCBeforeAnswer [0] SEQ { aOCInitial [0] CAI-GSM0224, '
                  'aOCSubsequent [1] AOCSubsequent ? }, aOCAfterAnswer [1] AOCSubsequent }'),
    'AOCSubsequent': 'SEQ { cAI-GSM0224 [0] CAI-GSM0224, tariffSwitchInterval [1] INT 1..86400 ? }',
    'CAI-GSM0224': ('SEQ { e1 [0] INT 0..8191 ?, e2 [1] INT 0..8191 ?, e3 [2] INT 0..8191 ?, '
                    'e4 [3] INT 0..8191 ?, e5 [4] INT 0..8191 ?, e6 [5] INT 0..8191 ?, '
                    'e7 [6] INT 0..8191 ? }'),
    'CancelArg': ('CHOICE { invokeID [0] INT -128..127, allRequests [1] NULL, '
                  'callSegmentToCancel [2] SEQ { invokeID [0] INT -128..127, '
                  'callSegmentID [1] CallSegmentID } }'),
    'ContinueWithArgumentArg': (
        'SEQ { alertingPattern [1] @alerting ?, extensions [6] Extensions ?, '
        'serviceInteractionIndicatorsTwo [7] ServiceInteractionIndicatorsTwo ?, '
        'callingPartysCategory [12] @category ?, genericNumbers [16] GenericNumbers ?, '
        'cug-Interlock [17] CUG-Interlock ?, cug-OutgoingAccess [18] NULL ?, '
        'chargeNumber [50] @calling ?, carrier [52] Carrier ?, suppressionOfAnnouncement [55] NULL ?, '
        'naOliInfo [56] OCT 1..1 ?, bor-InterrogationRequested [57] NULL ?, '
        'suppress-O-CSI [58] NULL ?, continueWithArgumentArgExtension [59] '
        'SEQ { suppress-D-CSI [0] NULL ?, suppress-N-CSI [1] NULL ?, '
        'suppressOutgoingCallBarring [2] NULL ?, legOrCallSegment [3] LegOrCallSegment ? } ? }'),
    'LegOrCallSegment': 'CHOICE { callSegmentID [0] CallSegmentID, legID [1] LegID }',
    'DisconnectForwardConnectionWithArgumentArg': (
        'SEQ { callSegmentID [1] CallSegmentID ?, extensions [2] Extensions ? }'),
    'DisconnectLegArg': 'SEQ { legToBeReleased [0] LegID, releaseCause [1] @cause ?, '
                        'extensions [2] Extensions ? }',
    'MoveLegArg': 'SEQ { legIDToMove [0] LegID, extensions [2] Extensions ? }',
    'SplitLegArg': 'SEQ { legToBeSplit [0] LegID, newCallSegment [1] CallSegmentID ?, '
                   'extensions [2] Extensions ? }',
    'EntityReleasedArg': (
        'CHOICE { callSegmentFailure [0] SEQ { callSegmentID [0] CallSegmentID ?, cause [2] @cause ?, '
        'extensions [3] Extensions ? }, bCSM-Failure [1] SEQ { legID [0] LegID ?, '
        'cause [2] @cause ?, extensions [3] Extensions ? } }'),
    'PlayToneArg': ('SEQ { legOrCallSegment [0] LegOrCallSegment, bursts [1] Burst, '
                    'extensions [2] Extensions ? }'),
    # ---- specialized resource ---------------------------------------------
    'InformationToSend': (
        'CHOICE { inbandInfo [0] SEQ { messageID [0] MessageID, numberOfRepetitions [1] INT 1..127 ?, '
        'duration [2] INT 0..32767 ?, interval [3] INT 0..32767 ? }, '
        'tone [1] SEQ { toneID [0] INT 0..2147483647, duration [1] INT 0..2147483647 ? } }'),
    'MessageID': (
        'CHOICE { elementaryMessageID [0] INT 0..2147483647, '
        'text [1] SEQ { messageContent [0] @text, attributes [1] OCT 1..2 ? }, '
        'elementaryMessageIDs [29] SEQOF 1..4 INT 0..2147483647, '
        'variableMessage [30] SEQ { elementaryMessageID [0] INT 0..2147483647, '
        'variableParts [1] SEQOF 1..5 VariablePart } }'),
    'VariablePart': ('CHOICE { integer [0] INT 0..2147483647, number [1] @digits, '
                     'time [2] OCT 2..2, date [3] OCT 4..4, price [4] OCT 4..4 }'),
    'PlayAnnouncementArg': (
        'SEQ { informationToSend [0] InformationToSend, disconnectFromIPForbidden [1] BOOL ?, '
        'requestAnnouncementCompleteNotification [2] BOOL ?, extensions [3] Extensions ?, '
        'callSegmentID [5] CallSegmentID ?, requestAnnouncementStartedNotification [51] BOOL ? }'),
    'PromptAndCollectUserInformationArg': (
        'SEQ { collectedInfo [0] CHOICE { collectedDigits [0] CollectedDigits }, '
        'disconnectFromIPForbidden [1] BOOL ?, informationToSend [2] InformationToSend ?, '
        'extensions [3] Extensions ?, callSegmentID [4] CallSegmentID ?, '
        'requestAnnouncementStartedNotification [51] BOOL ? }'),
    'CollectedDigits': (
        'SEQ { minimumNbOfDigits [0] INT 1..30 ?, maximumNbOfDigits [1] INT 1..30, '
        'endOfReplyDigit [2] OCT 1..2 ?, cancelDigit [3] OCT 1..2 ?, startDigit [4] OCT 1..2 ?, '
        'firstDigitTimeOut [5] INT 1..127 ?, interDigitTimeOut [6] INT 1..127 ?, '
        'errorTreatment [7] ENUM 0|1|2 ?, interruptableAnnInd [8] BOOL ?, voiceInformation [9] BOOL ?, '
        'voiceBack [10] BOOL ? }'),
    'ReceivedInformationArg': 'CHOICE { digitsResponse [0] @digits }',
    'SpecializedResourceReportArg': 'CHOICE { allAnnouncementsComplete [50] NULL, '
                                    'firstAnnouncementStarted [51] NULL }',
    # ---- SMS ---------------------------------------------------------------
    'InitialDPSMSArg': (
        'SEQ { serviceKey [0] ServiceKey, destinationSubscriberNumber [1] @bcdnumber ?, '
        'callingPartyNumber [2] @isdn ?, eventTypeSMS [3] ENUM 1|2|11|12 ?, iMSI [4] @imsi ?, '
        'locationInformationMSC [5] LocationInformation ?, '
        'locationInformationGPRS [6] LocationInformationGPRS ?, sMSCAddress [7] @isdn ?, '
        'timeAndTimezone [8] @time ?, tPShortMessageSpecificInfo [9] OCT 1..1 ?, '
        'tPProtocolIdentifier [10] OCT 1..1 ?, tPDataCodingScheme [11] OCT 1..1 ?, '
        'tPValidityPeriod [12] @validity ?, extensions [13] Extensions ?, '
        'smsReferenceNumber [14] OCT 1..8 ?, mscAddress [15] @isdn ?, sgsn-Number [16] @isdn ?, '
        'ms-Classmark2 [17] @classmark2 ?, gPRSMSClass [18] GPRSMSClass ?, iMEI [19] OCT 8..8 ?, '
        'calledPartyNumber [20] @isdn ? }'),
    'FurnishChargingInformationSMSArg': (
        '@wrap(FCISMSChoice)'),
    'FCISMSChoice': ('CHOICE { fCIBCCCAMELsequence1 [0] SEQ { freeFormatData [0] OCT 1..40, '
                     'appendFreeFormatData [1] ENUM 0|1 ? } }'),
    'ConnectSMSArg': ('SEQ { callingPartysNumber [0] @isdn ?, destinationSubscriberNumber [1] @bcdnumber ?, '
                      'sMSCAddress [2] @isdn ?, extensions [10] Extensions ? }'),
    'RequestReportSMSEventArg': (
        'SEQ { sMSEvents [0] SEQOF 1..5 SEQ { eventTypeSMS [0] ENUM 1|2|3|11|12|13, '
        'monitorMode [1] ENUM 0|1|2 }, extensions [10] Extensions ? }'),
    'EventReportSMSArg': (
        'SEQ { eventTypeSMS [0] ENUM 1|2|3|11|12|13, '
        'eventSpecificInformationSMS [1] EventSpecificInformationSMS ?, '
        'miscCallInfo [2] SEQ { messageType [0] ENUM 0|1 } ?, extensions [10] Extensions ? }'),
    'EventSpecificInformationSMS': (
        'CHOICE { o-smsFailureSpecificInfo [0] SEQ { failureCause [0] ENUM 0-4 ? }, '
        'o-smsSubmissionSpecificInfo [1] SEQ { }, '
        't-smsFailureSpecificInfo [2] SEQ { failureCause [0] @rpcause ? }, '
        't-smsDeliverySpecificInfo [3] SEQ { } }'),
    'ReleaseSMSArg': '@rpcause',
    'ResetTimerSMSArg': ('SEQ { timerID [0] ENUM 0 ?, timervalue [1] INT 1..86400, '
                         'extensions [2] Extensions ? }'),
    # ---- GPRS --------------------------------------------------------------
    'GPRSMSClass': 'SEQ { mSNetworkCapability [0] OCT 2..2, mSRadioAccessCapability [1] @radioaccess ? }',
    'LocationInformationGPRS': (
        'SEQ { cellGlobalIdOrServiceAreaIdOrLAI [0] @cellorlai ?, routeingAreaIdentity [1] @rai ?, '
        'geographicalInformation [2] @geo ?, sgsn-Number [3] @isdn ?, selectedLSAIdentity [4] OCT 3..3 ?, '
        'sai-Present [6] NULL ? }'),
    'PDPID': 'OCT 1..1',
    'ChargingCharacteristics': 'CHOICE { maxTransferredVolume [0] INT 1..4294967295, '
                               'maxElapsedTime [1] INT 1..86400 }',
    'ApplyChargingGPRSArg': ('SEQ { chargingCharacteristics [0] ChargingCharacteristics, '
                             'tariffSwitchInterval [1] INT 1..86400 ?, pDPID [2] PDPID ? }'),
    'ChargingResult': (
        'CHOICE { transferredVolume [0] CHOICE { volumeIfNoTariffSwitch [0] INT 0..4294967295, '
        'volumeIfTariffSwitch [1] SEQ { volumeSinceLastTariffSwitch [0] INT 0..4294967295, '
        'volumeTariffSwitchInterval [1] INT 0..4294967295 ? } }, '
        'elapsedTime [1] CHOICE { timeGPRSIfNoTariffSwitch [0] INT 0..86400, '
        'timeGPRSIfTariffSwitch [1] SEQ { timeGPRSSinceLastTariffSwitch [0] INT 0..86400, '
        'timeGPRSTariffSwitchInterval [1] INT 0..86400 ? } } }'),
    'QualityOfService': ('SEQ { requested-QoS [0] QoSFormat ?, subscribed-QoS [1] QoSFormat ?, '
                         'negotiated-QoS [2] QoSFormat ? }'),
    'QoSFormat': 'CHOICE { short-QoS-format [0] OCT 3..3, long-QoS-format [1] @extqos }',
    'ChargingRollOver': 'CHOICE { transferredVolumeRollOver [0] CHOICE { rO-VolumeIfNoTariffSwitch '
                        '[0] INT 0..255, rO-VolumeIfTariffSwitch [1] SEQ { rO-VolumeSinceLastTariffSwitch '
                        '[0] INT 0..255 ?, rO-VolumeTariffSwitchInterval [1] INT 0..255 ? } }, '
                        'elapsedTimeRollOver [1] CHOICE { rO-TimeGPRSIfNoTariffSwitch [0] INT 0..255, '
                        'rO-TimeGPRSIfTariffSwitch [1] SEQ { rO-TimeGPRSSinceLastTariffSwitch [0] '
                        'INT 0..255 ?, rO-TimeGPRSTariffSwitchInterval [1] INT 0..255 ? } } }',
    'ApplyChargingReportGPRSArg': (
        'SEQ { chargingResult [0] ChargingResult, qualityOfService [1] QualityOfService ?, '
        'active [2] BOOL ?, pDPID [3] PDPID ?, chargingRollOver [4] ChargingRollOver ? }'),
    'CancelGPRSArg': 'SEQ { pDPID [0] PDPID ? }',
    'ConnectGPRSArg': 'SEQ { accessPointName [0] @apn, pdpID [1] PDPID ? }',
    'ContinueGPRSArg': 'SEQ { pDPID [0] PDPID ? }',
    'EntityReleasedGPRSArg': 'SEQ { gPRSCause [0] OCT 1..1, pDPID [1] PDPID ? }',
    'FurnishChargingInformationGPRSArg': '@wrap(FCIGPRS)',
    'FCIGPRS': ('SEQ { fCIBCCCAMELsequence1 [0] SEQ { freeFormatData [0] OCT 1..40, '
                      'pDPID [1] PDPID ?, appendFreeFormatData [2] ENUM 0|1 ? } }'),
    'EndUserAddress': 'SEQ { pDPTypeOrganization [0] OCT 1..1, pDPTypeNumber [1] OCT 1..1, '
                      'pDPAddress [2] OCT 4..4 ? }',
    'InitialDPGPRSArg': (
        'SEQ { serviceKey [0] ServiceKey, gPRSEventType [1] ENUM 1|2|3|11|12|13|14, '
        'mSISDN [2] @isdn, iMSI [3] @imsi, timeAndTimeZone [4] @time, gPRSMSClass [5] GPRSMSClass ?, '
        'endUserAddress [6] EndUserAddress ?, qualityOfService [7] QualityOfService ?, '
        'accessPointName [8] @apn ?, routeingAreaIdentity [9] @rai ?, chargingID [10] OCT 4..4 ?, '
        'sGSNCapabilities [11] OCT 1..1 ?, locationInformationGPRS [12] LocationInformationGPRS ?, '
        'pDPInitiationType [13] ENUM 0|1 ?, extensions [14] Extensions ?, gGSNAddress [15] @gsn ?, '
        'secondaryPDP-context [16] NULL ?, iMEI [17] OCT 8..8 ? }'),
    'ReleaseGPRSArg': 'SEQ { gprsCause [0] OCT 1..1, pDPID [1] PDPID ? }',
    'EventReportGPRSArg': (
        'SEQ { gPRSEventType [0] ENUM 1|2|3|11|12|13|14, miscGPRSInfo [1] SEQ { messageType [0] ENUM 0|1 } ?, '
        'gPRSEventSpecificInformation [2] GPRSEventSpecificInformation ?, pDPID [3] PDPID ? }'),
    'GPRSEventSpecificInformation': (
        'CHOICE { attachChangeOfPositionSpecificInformation [0] SEQ { '
        'locationInformationGPRS [0] LocationInformationGPRS ? }, '
        'pdp-ContextchangeOfPositionSpecificInformation [1] SEQ { accessPointName [0] @apn ?, '
        'chargingID [1] OCT 4..4 ?, locationInformationGPRS [2] LocationInformationGPRS ?, '
        'endUserAddress [3] EndUserAddress ?, qualityOfService [4] QualityOfService ?, '
        'timeAndTimeZone [5] @time ?, gGSNAddress [6] @gsn ? }, '
        'detachSpecificInformation [2] SEQ { initiatingEntity [0] ENUM 0-3 ?, '
        'routeingAreaUpdate [1] NULL ? }, '
        'disconnectSpecificInformation [3] SEQ { initiatingEntity [0] ENUM 0-3 ?, '
        'routeingAreaUpdate [1] NULL ? } }'),
    'RequestReportGPRSEventArg': (
        'SEQ { gPRSEvent [0] SEQOF 1..5 SEQ { gPRS-EventType [0] ENUM 1|2|3|11|12|13|14, '
        'monitorMode [1] ENUM 0|1|2 }, pDPID [1] PDPID ? }'),
    'ResetTimerGPRSArg': 'SEQ { timerID [0] ENUM 0 ?, timervalue [1] INT 1..86400 }',
    'SendChargingInformationGPRSArg': 'SEQ { sCIGPRSBillingChargingCharacteristics [0] @wrap(SCIGPRS) }',
    'SCIGPRS': ('SEQ { aOCGPRS [0] SEQ { aOCInitial [0] CAI-GSM0224, '
                'aOCSubsequent [1] AOCSubsequent ? }, pDPID [1] PDPID ? }'),
    # ---- errors ------------------------------------------------------------
    'CancelFailedPARAM': 'SEQ { problem [0] ENUM 0|1|2, operation [1] INT -128..127 }',
    'RequestedInfoErrorPARAM': 'ENUM 1|2',
    'SystemFailurePARAM': 'ENUM 0-6',
    'TaskRefusedPARAM': 'ENUM 0|1|2',
}

# Encodings that differ by CAP phase (the phase comes from the application
# context): phase 2 wraps the release indicator in a SEQUENCE (tone), lays
# out the Initial DP extension as naCarrierInformation [0] and gmscAddress
# [1] (only the latter is built), and sends a plain NULL as
# SpecializedResourceReport, as phase 3 does too.  Phase 1 contexts are
# read with the phase 2 encodings.
PHASE_TYPES = {
    2: {'TimeDurationCharging': TYPES['TimeDurationCharging'].replace(
            'releaseIfdurationExceeded [1] BOOL ?', 'releaseIfdurationExceeded [1] SEQ { tone BOOL ? } ?'),
        'InitialDPArgExtension': 'SEQ { gmscAddress [1] @isdn ? }',
        'SpecializedResourceReportArg': 'NULL'},
    3: {'SpecializedResourceReportArg': 'NULL'},
}

# code: (name, argument type or None, result type, group).  Result type:
# None no Return Result, '' a Return Result without a value.  Group:
# which application contexts carry it (camelgen.ACN_GROUPS).
OPERATIONS = {
    0: ('initialDP', 'InitialDPArg', None, 'ssf'),
    16: ('assistRequestInstructions', 'AssistRequestInstructionsArg', None, 'assist'),
    17: ('establishTemporaryConnection', 'EstablishTemporaryConnectionArg', None, 'ssf'),
    18: ('disconnectForwardConnection', None, None, 'ssf'),
    19: ('connectToResource', 'ConnectToResourceArg', None, 'ssf'),
    20: ('connect', 'ConnectArg', None, 'ssf'),
    22: ('releaseCall', 'ReleaseCallArg', None, 'ssf'),
    23: ('requestReportBCSMEvent', 'RequestReportBCSMEventArg', None, 'ssf'),
    24: ('eventReportBCSM', 'EventReportBCSMArg', None, 'ssf'),
    27: ('collectInformation', None, None, 'ssf4'),
    31: ('continue', None, None, 'ssf'),
    32: ('initiateCallAttempt', 'InitiateCallAttemptArg', 'InitiateCallAttemptRes', 'scf4'),
    33: ('resetTimer', 'ResetTimerArg', None, 'ssf'),
    34: ('furnishChargingInformation', 'FCIBillingChargingCharacteristics', None, 'ssf'),
    35: ('applyCharging', 'ApplyChargingArg', None, 'ssf'),
    36: ('applyChargingReport', 'ApplyChargingReportArg', None, 'ssf'),
    41: ('callGap', 'CallGapArg', None, 'ssf3'),
    44: ('callInformationReport', 'CallInformationReportArg', None, 'ssf'),
    45: ('callInformationRequest', 'CallInformationRequestArg', None, 'ssf'),
    46: ('sendChargingInformation', 'SendChargingInformationArg', None, 'ssf'),
    47: ('playAnnouncement', 'PlayAnnouncementArg', None, 'srf'),
    48: ('promptAndCollectUserInformation', 'PromptAndCollectUserInformationArg',
         'ReceivedInformationArg', 'srf'),
    49: ('specializedResourceReport', 'SpecializedResourceReportArg', None, 'srf'),
    53: ('cancel', 'CancelArg', None, 'srf'),
    55: ('activityTest', None, '', 'ssf'),
    56: ('continueWithArgument', 'ContinueWithArgumentArg', None, 'ssf3'),
    60: ('initialDPSMS', 'InitialDPSMSArg', None, 'sms'),
    61: ('furnishChargingInformationSMS', 'FurnishChargingInformationSMSArg', None, 'sms'),
    62: ('connectSMS', 'ConnectSMSArg', None, 'sms'),
    63: ('requestReportSMSEvent', 'RequestReportSMSEventArg', None, 'sms'),
    64: ('eventReportSMS', 'EventReportSMSArg', None, 'sms'),
    65: ('continueSMS', None, None, 'sms'),
    66: ('releaseSMS', 'ReleaseSMSArg', None, 'sms'),
    67: ('resetTimerSMS', 'ResetTimerSMSArg', None, 'sms'),
    70: ('activityTestGPRS', None, '', 'gprs'),
    71: ('applyChargingGPRS', 'ApplyChargingGPRSArg', None, 'gprs'),
    72: ('applyChargingReportGPRS', 'ApplyChargingReportGPRSArg', '', 'gprs'),
    73: ('cancelGPRS', 'CancelGPRSArg', None, 'gprs'),
    74: ('connectGPRS', 'ConnectGPRSArg', None, 'gprs'),
    75: ('continueGPRS', 'ContinueGPRSArg', None, 'gprs'),
    76: ('entityReleasedGPRS', 'EntityReleasedGPRSArg', '', 'gprs'),
    77: ('furnishChargingInformationGPRS', 'FurnishChargingInformationGPRSArg', None, 'gprs'),
    78: ('initialDPGPRS', 'InitialDPGPRSArg', None, 'gprs'),
    79: ('releaseGPRS', 'ReleaseGPRSArg', None, 'gprs'),
    80: ('eventReportGPRS', 'EventReportGPRSArg', '', 'gprs'),
    81: ('requestReportGPRSEvent', 'RequestReportGPRSEventArg', None, 'gprs'),
    82: ('resetTimerGPRS', 'ResetTimerGPRSArg', None, 'gprs'),
    83: ('sendChargingInformationGPRS', 'SendChargingInformationGPRSArg', None, 'gprs'),
    86: ('dFCWithArgument', 'DisconnectForwardConnectionWithArgumentArg', None, 'ssf4'),
    88: ('continueWithArgument', 'ContinueWithArgumentArg', None, 'ssf4'),
    90: ('disconnectLeg', 'DisconnectLegArg', '', 'ssf4'),
    93: ('moveLeg', 'MoveLegArg', '', 'ssf4'),
    95: ('splitLeg', 'SplitLegArg', '', 'ssf4'),
    96: ('entityReleased', 'EntityReleasedArg', None, 'ssf4'),
    97: ('playTone', 'PlayToneArg', None, 'ssf4'),
}

# name: (code, parameter type or None)
ERRORS = {
    'canceled': (0, None), 'cancelFailed': (1, 'CancelFailedPARAM'), 'eTCFailed': (3, None),
    'improperCallerResponse': (4, None), 'missingCustomerRecord': (6, None),
    'missingParameter': (7, None), 'parameterOutOfRange': (8, None),
    'requestedInfoError': (10, 'RequestedInfoErrorPARAM'), 'systemFailure': (11, 'SystemFailurePARAM'),
    'taskRefused': (12, 'TaskRefusedPARAM'), 'unavailableResource': (13, None),
    'unexpectedComponentSequence': (14, None), 'unexpectedDataValue': (15, None),
    'unexpectedParameter': (16, None), 'unknownLegID': (17, None), 'unknownPDPID': (50, None),
    'unknownCSID': (51, None),
}
