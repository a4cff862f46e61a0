// The call-control types: extensions, side and leg identifiers, call
// segment ids, service key, requested information, service interaction
// indicators, CUG data, the BCSM event types and the event-specific
// information of Event Report BCSM, basic service codes, IP SSP
// capabilities, call gapping and misc call info.
//
// Almost every type is a member table (engine/members.h).  A type whose
// unit starts at its own length field is described by one "body" row: the
// row is decoded from its length field on, exactly like a choice
// alternative whose identifier has been consumed.  Hand-written code is
// kept for bit-level layouts and for the event-specific choice, whose
// identifiers are one or two octets long.
#include "cap/mobile.h"
#include "cap/rows.h"
#include "cap/units.h"
#include "engine/members.h"

namespace camel {

namespace {

// ---- Building blocks -----------------------------------------------------------


// A row value decoded by the static member template `U::run<P>`: lets one
// hand-written piece, parameterised by field ids, serve several rows.  Its
// field list is `U::fields` (U::kFieldItems through fieldList).
template <class U, Pass P>
int runUnit(DecodeState *st, ElementContext *ctx, void *rq) {
    // The request travels as void* so one UnitRef can hold a pointer for every pass; each
    // instantiation casts back to Request<P> of its own pass, so whoever calls the pointer for
    // pass P must hand it a Request<P>.
    return U::template run<P>(st, ctx, static_cast<Request<P> *>(rq));
}
// Builds, at compile time, the value of a row whose content is a hand-written unit: U::run
// instantiated once per pass, paired with U::fields so the unit's field list is known without
// decoding. Being consteval keeps every table that uses it a constant expression.
template <class U>
consteval Value unitOf() {
    return unitValue(UnitRef{{&runUnit<U, Pass::Decoded>, &runUnit<U, Pass::Display>,
                              &runUnit<U, Pass::MessageView>, &runUnit<U, Pass::KeyField>},
                             &U::fields});
}

// Bits 1-2 of the one content octet (treatment indicators).
template <uint32_t Id>
struct LowTwoBits {
    // Reads a two-bit field at bit offset 0, then advances a full eight bits, so the six higher
    // bits of the octet are passed over without a field of their own.
    template <Pass P>
    static int run(DecodeState *st, ElementContext *ctx, Request<P> *rq) {
        return fittedBitsField<P>(st, ctx, rq, Field<Id>::index, 0, 2, 8);
    }
    // Lists the one field run writes; unitOf exposes this as the unit's field list.
    static constexpr FieldItem kFieldItems[] = {Id};
    static constexpr FieldList fields = fieldList(kFieldItems);
};

// A NULL: its tag and its length, nothing else.
consteval Member null(uint32_t tag, const char *name, uint32_t tagId, uint32_t lengthId) {
    // Shared by every flag row below, including rows that reuse a common length field id such as
    // kNullLength or kNoneLength.
    return el(tag, name, tagId, lengthId, none());
}

// ---- Extensions ------------------------------------------------------------------

constexpr Member kExtensionField[] = {
    el(kAnyTag, fid::kExtensionTypeTag, fid::kExtensionTypeLength, halfOctets(fid::kExtensionTypeInfo, 52)),
    el(0x0A, fid::kExtensionCriticalityTag, fid::kExtensionCriticalityLength,
       octet(fid::kExtensionCriticalityValue)),
    el(0x81, "Extension Value", fid::kExtensionValTag, fid::kExtensionValueLength,
       halfOctets(fid::kExtensionValInfo, 52)),
    el(0xA1, "Extension Value", fid::kExtensionValTag, fid::kExtensionValueLength,
       halfOctets(fid::kExtensionValInfo, 52)),
};
// Walked in order. The type row matches kAnyTag, so whatever identifier opens the field is taken
// as the type and shown as raw half-octets of at most 52 octets. Criticality is an ENUMERATED
// (universal 0x0A) octet. The value may come primitive (0x81) or constructed (0xA1); both forms
// write the same fields.
constexpr MemberTable kExtensionFieldMembers = members(Walk::InOrder, kExtensionField);
// One extension field is a SEQUENCE (0x30) whose content is the in-order table above.
constexpr Member kExtensionList[] = {
    el(0x30, fid::kExtensionFieldTag, fid::kExtensionFieldLength, table(kExtensionFieldMembers))};
// Repeat applies the single SEQUENCE row to every field in the list.
constexpr MemberTable kExtensionListItems = members(Walk::Repeat, kExtensionList);
// A body row: decoding starts at the length field, the identifier having been read by the row that
// chose this one.
constexpr Member kExtensions = body("Extensions", fid::kExtensionsLength, table(kExtensionListItems));

// ---- Side and leg identifiers ------------------------------------------------------

// Every side and leg id ends with the side id: its length and the leg type.
consteval Member sideId(uint32_t tag) {
    // An alternative row has no tag field id: its table's choice field records the identifier, and
    // the row decodes from the length on into a one-octet leg type.
    return alt(tag, "Side Id", fid::kSideIdLength, octet(fid::kSideIdValue));
}

// The sending side accepts only identifier 0x80.
constexpr Member kSendingSide[] = {sideId(0x80)};
constexpr MemberTable kSendingSideChoice = members(Walk::Choice, kSendingSide, fid::kSendingSideChoice);
constexpr Member kSendingSideId = body("Sending Side Id", fid::kSendingSideIdLength,
                                       table(kSendingSideChoice));

// The receiving side accepts only identifier 0x81.
constexpr Member kReceivingSide[] = {sideId(0x81)};
constexpr MemberTable kReceivingSideChoice = members(Walk::Choice, kReceivingSide, fid::kReceivingSideChoice);
constexpr Member kReceivingSideId = body("Receiving Side ID", fid::kReceivingSideIdLength,
                                         table(kReceivingSideChoice));

// A leg id accepts either identifier, told apart by the choice field; both write the same Side Id
// fields.
constexpr Member kLegSide[] = {sideId(0x80), sideId(0x81)};
constexpr MemberTable kLegSideChoice = members(Walk::Choice, kLegSide, fid::kLegSideChoice);
constexpr Member kLegId = body("Leg ID", fid::kLegIdLength, table(kLegSideChoice));

// The call segment id is shown as raw half-octets of up to four octets, not as an integer.
constexpr Member kCallSegmentId = body("Call Segment ID", fid::kCallSegmentIdLength,
                                       halfOctets(fid::kCallSegmentId, 4));

// ---- Service key, CUG data, small values -------------------------------------------------

constexpr Member kServiceKey = body("Service Key", fid::kServiceKeyLength, integer(fid::kServiceKey, 4));
// The interlock code is shown as raw hex of at most four octets.
constexpr Member kCugInterlock = body("CUG Interlock", fid::kCugInterlockLength,
                                      halfOctets(fid::kCugInterlock, 4));
// Only the length is decoded; the content is none().
constexpr Member kCugOutgoingAccess = body("CUG Outgoing Access", fid::kCugOutgoingAccessLength, none());
// Same shape as CUG Outgoing Access: a length and no content.
constexpr Member kNoneNull = body("None", fid::kNoneLength, none());
constexpr Member kNaOliInfo = body("NA Oli Info", fid::kNaOliInfoLength, octet(fid::kNaOliInfoValue));
// Kept as raw half-octets, at most 52 octets.
constexpr Member kScfId = body("SCF Id", fid::kScfIdLength, halfOctets(fid::kScfIdValue, 52));
constexpr Member kCgEncountered = body("Cg Encountered", fid::kCgEncounteredLength,
                                       octet(fid::kTypeOfCgCallGappingEncountered));
// A single octet; the BCSM event rows reach it through decodeEventTypeBcsm.
constexpr Member kEventTypeBcsm = body("Event Type BCSM", fid::kEventTypeBcsmLength,
                                       octet(fid::kEventTypeBcsmValue));

// One row at tag 0x80: the message type as a single octet.
constexpr Member kMiscCallInfoRows[] = {el(0x80, fid::kMessageTypeTag, fid::kMessageTypeLength,
                                           octet(fid::kMessageType))};
constexpr MemberTable kMiscCallInfoBlock = members(Walk::InOrder, kMiscCallInfoRows);
// A body row, so the in-order table runs after the element's length field.
constexpr Member kMiscCallInfo = body("Misc Call Info", fid::kMiscCallInfoLength, table(kMiscCallInfoBlock));

// ---- IP SSP capabilities: flag bits of the first octet, then the bilateral part ----

struct IpSspCapabilityBits {
    // Each call returns 0 on failure and that 0 is passed straight up, so a failed flag stops the
    // unit before any later field is written.
    template <Pass P>
    static int run(DecodeState *st, ElementContext *ctx, Request<P> *rq) {
        // Bits 1 to 5 are read in place; bit 8 closes the octet.
        constexpr FieldIndex kFlags[] = {fx(fid::kIpRoutingAddressSupport), fx(fid::kVoiceback),
                                         fx(fid::kVoiceinformationViaSpeech),
                                         fx(fid::kVoiceinformationViaVoice),
                                         fx(fid::kGenerationOfVoiceAnnoun)};
        // Offsets 0 to 4 pair with kFlags in order, each one bit wide with no advance, so all five
        // read the same octet.
        for (uint32_t bit = 0; bit < 5; ++bit)
            if (!fittedBitsField<P>(st, ctx, rq, kFlags[bit], bit, 1, 0))
                return 0;
        // Offset 7, one bit wide; the advance of 8 then moves to the next octet, so the bits at
        // offsets 5 and 6 are passed over without fields.
        if (!fittedBitsField<P>(st, ctx, rq, fx(fid::kEndOfStandardPart), 7, 1, 8))
            return 0;
        // The bilateral part is optional: with ctx->present zero, or fewer than eight bits left,
        // the unit succeeds after the first octet.
        if (ctx->present == 0 || !room(st, 8))
            return 1;
        // Whatever follows, at most three octets, is shown as raw hex under the bilateral part
        // field.
        return halfOctetField<P>(st, ctx, rq, fx(fid::kBilateralPart), 3);
    }
    // Items are listed in the order run writes them; the bilateral part comes last because it may
    // be absent.
    static constexpr FieldItem kFieldItems[] = {fid::kIpRoutingAddressSupport, fid::kVoiceback,
                                                fid::kVoiceinformationViaSpeech,
                                                fid::kVoiceinformationViaVoice, fid::kGenerationOfVoiceAnnoun,
                                                fid::kEndOfStandardPart, fid::kBilateralPart};
    static constexpr FieldList fields = fieldList(kFieldItems);
};
constexpr Member kIpSspCapabilities =
    body("Ipssp Capabilities", fid::kIpsspCapabilitiesLength, unitOf<IpSspCapabilityBits>());

// ---- Requested information ------------------------------------------------------------

// Call stop time: a DateAndTime, year to second as swapped BCD digits.
struct CallStopTime {
    // Hands the digits to dateAndTime together with the six field indices for year, month, day,
    // hour, minute and second.
    template <Pass P>
    static int run(DecodeState *st, ElementContext *ctx, Request<P> *rq) {
        // The indices run from year to second, the order the DateAndTime parts come in.
        constexpr FieldIndex kParts[] = {fx(fid::kCallStopTimeYear), fx(fid::kCallStopTimeMonth),
                                         fx(fid::kCallStopTimeDay), fx(fid::kCallStopTimeHour),
                                         fx(fid::kCallStopTimeMinute), fx(fid::kCallStopTimeSecond)};
        return dateAndTime<P>(st, ctx, rq, kParts);
    }
    static constexpr FieldItem kFieldItems[] = {fid::kCallStopTimeYear, fid::kCallStopTimeMonth,
                                                fid::kCallStopTimeDay, fid::kCallStopTimeHour,
                                                fid::kCallStopTimeMinute, fid::kCallStopTimeSecond};
    static constexpr FieldList fields = fieldList(kFieldItems);
};

// Each alternative decodes from its length field once the choice has consumed the identifier. 0x82
// counts in units of 100 ms over at most four octets. 0x9E gives no length field id and leaves the
// length to the cause unit.
constexpr Member kRequestedInfoValue[] = {
    // INTEGER (0..255): 128 to 255 take two octets (00 xx).
    alt(0x80, "Call Attempt Elapsed Time Value", fid::kCallAttemptElapsedTimeValueLength,
        integer(fid::kCallAttElapsTimeValueData, 2)),
    alt(0x81, "Call Stop Time Value", fid::kCallStopTimeValueLength, unitOf<CallStopTime>()),
    alt(0x82, "Call Connect Elapsed Time Value", fid::kCallConnectElapsedTimeValueLength,
        integer(fid::kCallConnectElapsedTimeValueData100Milliseconds, 4)),
    alt(0x9E, "Release Cause", 0, CAMEL_UNIT(decodeCause)),
};
// The choice field records which of the four identifiers was found.
constexpr MemberTable kRequestedInfoValueChoice = members(Walk::Choice, kRequestedInfoValue,
                                                          fid::kRequestedInfoValueChoice);
// A requested information is its type (0x80, one octet) followed by its value under 0xA1, which
// holds the choice above.
constexpr Member kRequestedInformation[] = {
    el(0x80, "Requested Info Type", fid::kRequestInfoTypeTag, fid::kRequestInfoTypeLength,
       octet(fid::kRequestInfoTypeData)),
    el(0xA1, "Requested Info Value", fid::kRequestedInformationValueTag,
       fid::kRequestedInformationValueLength, table(kRequestedInfoValueChoice)),
};
constexpr MemberTable kRequestedInformationMembers =
    members(Walk::InOrder, kRequestedInformation);
// Each entry of the list is a SEQUENCE (0x30) of those two rows.
constexpr Member kRequestedInformationItem[] = {
    el(0x30, fid::kRequestedInformationTag, fid::kRequestedInformationLength,
       table(kRequestedInformationMembers))};
// Repeat applies the SEQUENCE row to every entry of the list.
constexpr MemberTable kRequestedInformationList =
    members(Walk::Repeat, kRequestedInformationItem);

// The type list holds bare ENUMERATED elements (universal 0x0A) of one octet each.
constexpr Member kRequestedInfoTypeItem[] = {
    el(0x0A, fid::kRequestedInformationTypeTag, fid::kRequestedInformationTypeLength,
       octet(fid::kRequestedInformationType))};
constexpr MemberTable kRequestedInfoTypeList = members(Walk::Repeat, kRequestedInfoTypeItem);

// ---- Service interaction indicators two ---------------------------------------------------

consteval Member conferenceTreatment() {
    // Conference treatment sits at 0x81 in both the forward and the backward block and writes the
    // same fields from either.
    return el(0x81, fid::kConferenceTreatmentIndicatorTag, fid::kConferenceTreatmentIndicatorLength,
              octet(fid::kConferenceTreatmentIndicator));
}
// The forward rows take 0x81, 0x82 and 0x84; no row has 0x83.
constexpr Member kForwardServiceInteraction[] = {
    conferenceTreatment(),
    el(0x82, fid::kCallDiversionTreatmentIndTag, fid::kCallDiversionTreatmentIndLength,
       octet(fid::kCallDiversionTreatmentInd)),
    el(0x84, fid::kCallingPartyRestrictionIndTag, fid::kCallingPartyRestrictionIndLength,
       octet(fid::kCallingPartyRestrictionInd)),
};
constexpr MemberTable kForwardServiceInteractionBlock =
    members(Walk::InOrder, kForwardServiceInteraction);
// The backward block also uses 0x82, here for call completion treatment. The blocks are separate
// tables, so the same tag maps to different fields depending on the block it appears in.
constexpr Member kBackwardServiceInteraction[] = {
    conferenceTreatment(),
    el(0x82, fid::kCallCompletionTreatmentIndTag, fid::kCallCompletionTreatmentIndLength,
       octet(fid::kCallCompletionTreatmentInd)),
};
constexpr MemberTable kBackwardServiceInteractionBlock =
    members(Walk::InOrder, kBackwardServiceInteraction);
// Rows in tag-number order, two-octet identifiers written first octet high (0x9F32 is 9F 32). The
// four treatment indicators keep bits 1-2 of their octet through LowTwoBits; Non CUG Call is a
// NULL.
constexpr Member kServiceInteractionTwoRows[] = {
    el(0xA0, "Forward Service Interaction Ind", fid::kForwardServiceInteractionInd,
       fid::kForwardServiceInteractionIndLength, table(kForwardServiceInteractionBlock)),
    el(0xA1, "Backward Service Interactionind", fid::kBackwardServiceInteractionInd,
       fid::kBackwardServiceInteractionIndLength, table(kBackwardServiceInteractionBlock)),
    el(0x82, "Bothway Through Connection Ind", fid::kBothwayThroughConnectionIndTag,
       fid::kBothwayThroughConnectionIndLength, octet(fid::kBothwayThroughConnectionInd)),
    el(0x84, "Connected Number Treatment Ind", fid::kConnectedNumberTreatmentIndTag,
       fid::kConnectedNumberTreatmentIndLength, unitOf<LowTwoBits<fid::kConnectedNumberTreatmentInd>>()),
    null(0x8D, "Non CUG Call", fid::kNonCugCallTag, fid::kNonCugCallLength),
    el(0x9F32, fid::kHoldTreatmentIndicatorTag, fid::kHoldTreatmentIndicatorLength,
       unitOf<LowTwoBits<fid::kHoldTreatmentIndicator>>()),
    el(0x9F33, fid::kCwTreatmentIndicatorTag, fid::kCwTreatmentIndicatorLength,
       unitOf<LowTwoBits<fid::kCwTreatmentIndicator>>()),
    el(0x9F34, fid::kEctTreatmentIndicatorTag, fid::kEctTreatmentIndicatorLength,
       unitOf<LowTwoBits<fid::kEctTreatmentIndicator>>()),
};
constexpr MemberTable kServiceInteractionTwoBlock =
    members(Walk::InOrder, kServiceInteractionTwoRows);
// A body row, so decodeServiceInteractionIndicatorsTwo starts at the element's length field.
constexpr Member kServiceInteractionTwo =
    body("Service Interaction Ind Two", fid::kServiceInteractionIndTwoLength,
         table(kServiceInteractionTwoBlock));

// ---- Continue With Argument Arg Extension ------------------------------------------------

constexpr Member kLegOrCallSegment[] = {
    alt(0x80, "Call Segment ID", 0, CAMEL_UNIT(decodeCallSegmentId)),
    alt(0xA1, "Leg ID", 0, CAMEL_UNIT(decodeLegId)),
};
// 0x80 hands the length to the call segment id body unit, 0xA1 to the leg id body unit. Both rows
// give 0 as length field id because those units read the length themselves.
constexpr MemberTable kLegOrCallSegmentChoice = members(Walk::Choice, kLegOrCallSegment,
                                                        fid::kLegOrCallSegmentType);
// The three suppress flags are NULLs sharing kNoneLength as their length field; the leg or call
// segment choice is the one constructed row.
constexpr Member kContinueWithArgumentArgExtensionRows[] = {
    null(0x80, "suppress_D_CSI", fid::kSuppressDCsiTag, fid::kNoneLength),
    null(0x81, "suppress_N_CSI", fid::kSuppressNCsiTag, fid::kNoneLength),
    null(0x82, "suppressOutgoingCallBarring", fid::kSuppressOutgoingCallBarringTag, fid::kNoneLength),
    el(0xA3, "Leg Or Call Segment", fid::kLegOrCallSegmentTag, fid::kLegOrCallSegmentLength,
       table(kLegOrCallSegmentChoice)),
};
constexpr MemberTable kContinueWithArgumentArgExtension =
    members(Walk::InOrder, kContinueWithArgumentArgExtensionRows);

// ---- BCSM events ---------------------------------------------------------------------------

consteval Member digitCount(uint32_t tag, const char *name, uint32_t tagId, uint32_t lengthId,
                            uint32_t valueId) {
    // A count is a single octet.
    return el(tag, name, tagId, lengthId, octet(valueId));
}
consteval Member digit(uint32_t tag, const char *name, uint32_t tagId, uint32_t lengthId,
                       uint32_t valueId) {
    // A digit is raw hex of at most two octets.
    return el(tag, name, tagId, lengthId, halfOctets(valueId, 2));
}
// Rows 0x80 to 0x85 in order: the two counts, the three single digits, then the inter-digit
// timeout in seconds as one octet.
constexpr Member kMidCallControlInfoRows[] = {
    digitCount(0x80, "Minimum Number Of Digits", fid::kMidCallControlInfoMinimumNumberOfDigitsTag,
               fid::kMidCallControlInfoMinimumNumberOfDigitsLength,
               fid::kMidCallControlInfoMinimumNumberOfDigits),
    digitCount(0x81, "Maximum Number Of Digits", fid::kMidCallControlInfoMaximumNumberOfDigitsTag,
               fid::kMidCallControlInfoMaximumNumberOfDigitsLength,
               fid::kMidCallControlInfoMaximumNumberOfDigits),
    digit(0x82, "endOfReplyDigit", fid::kMidCallControlInfoEndOfReplyDigitTag,
          fid::kMidCallControlInfoEndOfReplyDigitLength, fid::kEndOfReplyDigit),
    digit(0x83, "cancelDigit", fid::kMidCallControlInfoCancelDigitTag,
          fid::kMidCallControlInfoCancelDigitLength, fid::kCancelDigit),
    digit(0x84, "startDigit", fid::kMidCallControlInfoStartDigitTag, fid::kMidCallControlInfoStartDigitLength,
          fid::kStartDigit),
    digitCount(0x85, "Inter Digit Timeout", fid::kInterDigitTimeoutTag, fid::kInterDigitTimeoutLength,
               fid::kInterDigitTimeoutInSeconds),
};
constexpr MemberTable kMidCallControlInfo = members(Walk::InOrder, kMidCallControlInfoRows);
// 0x81 is an application timer in seconds of at most two octets, 0xA2 the mid-call control info
// table, and 0xA3 a length with no content decoded.
constexpr Member kDpSpecificCriteriaAlternatives[] = {
    alt(0x81, "APPLICATION Timer", fid::kApplicationTimerLength,
        integer(fid::kApplicationTimerValueSecond, 2)),
    alt(0xA2, "Mid Call Control Info", fid::kMidCallControlInfoLength, table(kMidCallControlInfo)),
    alt(0xA3, "DP Specific Criteria Alt", fid::kDpSpecificCriteriaAltLength, none()),
};
constexpr MemberTable kDpSpecificCriteria =
    members(Walk::Choice, kDpSpecificCriteriaAlternatives, fid::kDpSpecificCriteriaChoice);
// An event is its type (through the event-type body unit, hence length id 0), monitor mode, leg
// id, DP-specific criteria, and the automaticRearm NULL at 9F 32.
constexpr Member kBcsmEventRows[] = {
    el(0x80, fid::kEventTypeBcsmTag, 0, CAMEL_UNIT(decodeEventTypeBcsm)),
    monitorMode(0x81),
    el(0xA2, "Leg Id", fid::kLegIdTag, 0, CAMEL_UNIT(decodeLegId)),
    el(0xBE, fid::kDpSpecificCriteriaTag, fid::kDpSpecificCriteriaLength, table(kDpSpecificCriteria)),
    null(0x9F32, "automaticRearm", fid::kAutomaticRearmTag, fid::kAutomaticRearmLength),
};
constexpr MemberTable kBcsmEvent = members(Walk::InOrder, kBcsmEventRows);
// Each event is a SEQUENCE; Repeat walks the list of them.
constexpr Member kBcsmEventItem[] = {el(0x30, fid::kBcsmEventTag, fid::kBcsmEventLength, table(kBcsmEvent))};
constexpr MemberTable kBcsmEvents = members(Walk::Repeat, kBcsmEventItem);

// ---- Extended basic service code ------------------------------------------------------------

// The first content octet names the service; any further octets are shown
// together as the reserved part.
template <uint32_t CodeId, uint32_t ReservedId>
struct ServiceCode {
    // The first content octet is the code; a failure there returns 0 before the reserved part is
    // touched.
    template <Pass P>
    static int run(DecodeState *st, ElementContext *ctx, Request<P> *rq) {
        if (!octetField<P>(st, ctx, rq, Field<CodeId>::index))
            return 0;
        // When ctx->present is zero, or less than one more octet remains, the code alone is the
        // whole value and the unit succeeds.
        if (ctx->present == 0 || !room(st, 8))
            return 1;
        // Up to four further octets are shown together as one reserved field. For example, a
        // two-octet content gives the code from the first octet and a one-octet reserved part.
        return halfOctetField<P>(st, ctx, rq, Field<ReservedId>::index, 4);
    }
    // Both fields are listed, though the reserved one is written only when more octets follow.
    static constexpr FieldItem kFieldItems[] = {CodeId, ReservedId};
    static constexpr FieldList fields = fieldList(kFieldItems);
};
// The template is instantiated once per alternative with that alternative's code and reserved
// field ids.
constexpr Member kExtBasicServiceCodeAlternatives[] = {
    alt(0x82, "Bs Code", fid::kBsCodeLength, unitOf<ServiceCode<fid::kBsCode, fid::kReservedBsCode>>()),
    alt(0x83, "Tele Service Code", fid::kTeleServiceCodeLength,
        unitOf<ServiceCode<fid::kTsCode, fid::kReservedTsCode>>()),
};
constexpr MemberTable kExtBasicServiceCode =
    members(Walk::Choice, kExtBasicServiceCodeAlternatives, fid::kExtBasicServiceCodeChoice);

// ---- Event-specific information of Event Report BCSM ------------------------------------------

constexpr Member kCauseOnlyRows[] = {el(kAnyTag, fid::kCauseTag, 0, CAMEL_UNIT(decodeCause))};
// kAnyTag lets the cause row match whatever identifier it carries; a length id of 0 leaves the
// length to decodeCause.
constexpr MemberTable kCauseOnly = members(Walk::InOrder, kCauseOnlyRows);

consteval Member calledPartyNumber(uint32_t tag) {
    // The unit reads its own length, hence 0 for the length field id.
    return el(tag, fid::kEventSpecificCalledPartyNumberTag, 0, CAMEL_UNIT(decodeCalledPartyNumber));
}
consteval Member extBasicServiceCode(uint32_t tag) {
    // A constructed row whose content is the extended basic service code choice. The answer rows
    // use it twice, at BF 36 and BF 37, with the same field ids.
    return el(tag, fid::kInitialDpExtBasicServiceCodeTag, fid::kInitialDpExtBasicServiceCodeLength,
              table(kExtBasicServiceCode));
}
// The charge indicator's two low bits, then the rest of the octet as spare.
struct ChargeIndicatorBits {
    // The indicator is read at offset 0, width 2, with no advance; then offsets 2 to 7 are read as
    // spare with an advance of 8 to close the octet. Example: octet 0x06 gives indicator 2 and
    // spare 1.
    template <Pass P>
    static int run(DecodeState *st, ElementContext *ctx, Request<P> *rq) {
        if (!fittedBitsField<P>(st, ctx, rq, fx(fid::kChargeIndicator), 0, 2, 0))
            return 0;
        return fittedBitsField<P>(st, ctx, rq, fx(fid::kChargeIndicatorSpare), 2, 6, 8);
    }
    static constexpr FieldItem kFieldItems[] = {fid::kChargeIndicator, fid::kChargeIndicatorSpare};
    static constexpr FieldList fields = fieldList(kFieldItems);
};
// Every identifier here is two octets, written first octet high.
constexpr Member kAnswerRows[] = {
    calledPartyNumber(0x9F32),
    null(0x9F33, "Or Call", fid::kOrCallTag, fid::kOrCallLength),
    null(0x9F34, "Forwarded Call", fid::kForwardedCall, fid::kNullLength),
    el(0x9F35, "Charge Indicator", fid::kChargeIndicatorTag, fid::kChargeIndicatorLength,
       unitOf<ChargeIndicatorBits>()),
    extBasicServiceCode(0xBF36),
    extBasicServiceCode(0xBF37),
};
constexpr MemberTable kAnswer = members(Walk::InOrder, kAnswerRows);

constexpr Member kReleaseCauseRows[] = {
    el(0x80, fid::kReleaseCauseTag, 0, CAMEL_UNIT(decodeCause))};
constexpr MemberTable kReleaseCause = members(Walk::InOrder, kReleaseCauseRows);

// Shared by the busy and no-answer rows at 9F 32.
consteval Member callForwarded() {
    return null(0x9F32, "Call Forwarded", fid::kCallForwarded, fid::kCallForwardedLength);
}
consteval Member routeNotPermitted() {
    return null(0x9F33, "Route Not Permitted", fid::kRouteNotPermittedTag, fid::kNullLength);
}
// Busy info puts a cause at 0x80 in front of the rows that no-answer has; the called party number
// sits at 9F 34 in both.
constexpr Member kBusyRows[] = {
    el(0x80, fid::kCauseTag, 0, CAMEL_UNIT(decodeCause)),
    callForwarded(),
    routeNotPermitted(),
    calledPartyNumber(0x9F34),
};
constexpr MemberTable kBusy = members(Walk::InOrder, kBusyRows);
constexpr Member kNoAnswerRows[] = {callForwarded(), routeNotPermitted(), calledPartyNumber(0x9F34)};
constexpr MemberTable kNoAnswer = members(Walk::InOrder, kNoAnswerRows);

// Location information as a plain octet string.
constexpr Member kLocationRows[] = {
    el(0xBF32, "Location Information", fid::kLocationInformationTag, fid::kLocationInformationLength,
       halfOctets(fid::kLocationInformationInfo, 255))};
constexpr MemberTable kLocation = members(Walk::InOrder, kLocationRows);

// The abandon info is a single NULL at 9F 32.
constexpr Member kAbandonRows[] = {null(0x9F32, "routeNotPermitted", fid::kAbandonRouteNotPermittedTag,
                                        fid::kNullLength)};
constexpr MemberTable kAbandon = members(Walk::InOrder, kAbandonRows);


// The alternatives, by their identifier as written (two-octet ones first
// octet high).
constexpr Member kEventSpecificAlternatives[] = {
    alt(0xA2, "Specific Information", fid::kSpecificInformationLength, table(kCauseOnly)),
    alt(0xA3, "Specific Information", fid::kSpecificInformationLength, table(kCauseOnly)),
    alt(0xA4, "O No Answer Specific Info", fid::kSpecificInformationLength, none()),
    alt(0xA5, "O Answer Specific Info", fid::kSpecificInformationLength, table(kAnswer)),
    alt(0xA7, "O Dis. Specific Info", fid::kSpecificInformationLength, table(kReleaseCause)),
    alt(0xA8, "Specific Information", fid::kSpecificInformationLength, table(kBusy)),
    alt(0xA9, "T No Answer Specific Info", fid::kSpecificInformationLength, table(kNoAnswer)),
    alt(0xAA, "O Answer Specific Info", fid::kSpecificInformationLength, table(kAnswer)),
    alt(0xAC, "T Dis. Specific Info", fid::kSpecificInformationLength, table(kReleaseCause)),
    alt(0xAD, "O.Term Seized Specific Info", fid::kSpecificInformationLength, table(kLocation)),
    alt(0xB4, "Call Accepted Specific Info", fid::kSpecificInformationLength, table(kLocation)),
    alt(0xB5, "O.Abandon Specific Info", fid::kSpecificInformationLength, table(kAbandon)),
    alt(0xBF32, "O.Change Of Position Specific Info", fid::kSpecificInformationLength, table(kLocation)),
    alt(0xBF33, "T.Change Of Position Specific Info", fid::kSpecificInformationLength, table(kLocation)),
    alt(0xBF35, "DP Specific Info Alt", fid::kSpecificInformationLength, none()),
};

// The choice of the event-specific information: a one-octet identifier,
// or a two-octet one (BF xx) shown under its own choice field.  The
// alternative follows from its length field on.
// The alternatives as a table, for the field list only.
constexpr MemberTable kEventSpecificAlternativesTable =
    members(Walk::FirstMatch, kEventSpecificAlternatives);

// Reads the alternative's identifier itself, into one of two choice fields depending on whether it
// is one or two octets long, then decodes the matching row from its length on.
struct EventSpecificChoice {
    template <Pass P>
    static int run(DecodeState *st, ElementContext *ctx, Request<P> *rq) {
        // peekOctet only looks, so nothing is consumed before the right choice field reads the
        // identifier; room(st, 8) is tested first so the peek never runs with no octet left.
        const bool twoOctets = room(st, 8) && peekOctet(st) == 0xBF;
        uint32_t chosen = 0;
        if (twoOctets) {
            // Reads all sixteen bits of the identifier at offset 0 and consumes them.
            if (!fittedBitsField<P>(st, ctx, rq, fx(fid::kEventSpecificInfoTwoOctetChoice), 0, 16, 16))
                return 0;
            // With ctx->present zero the unit stops here and succeeds.
            if (ctx->present == 0)
                return 1;
            // Read first octet low; the alternatives are written first octet high.
            chosen = ((st->field.value & 0xFFu) << 8) | (st->field.value >> 8);
            // Example: octets BF 32 are read as 0x32BF and swapped to 0xBF32, the O.Change Of
            // Position row. Storing the result leaves choiceTag holding the identifier in this
            // branch too, as choiceField does in the other.
            g_scratch<P>.choiceTag = chosen;
        } else {
            // choiceField reads the one-octet identifier; its value is then taken from
            // g_scratch<P>.choiceTag.
            if (!choiceField<P>(st, ctx, rq, fx(fid::kEventSpecificInfoChoice)))
                return 0;
            if (ctx->present == 0)
                return 1;
            chosen = g_scratch<P>.choiceTag;
        }
        // The rows' tags are all distinct, so at most one matches. decodeMember gets 0 because no
        // identifier is left to read, so it starts at the alternative's length field.
        for (const Member &m : kEventSpecificAlternatives)
            if (m.tag == chosen)
                return decodeMember<P>(st, ctx, rq, m, 0);
        // An identifier that no row names returns 1 without decoding its content.
        return 1;
    }
    // The alternatives table is in the list only so that the rows' fields are known.
    static constexpr FieldItem kFieldItems[] = {fid::kEventSpecificInfoTwoOctetChoice,
                                                fid::kEventSpecificInfoChoice,
                                                kEventSpecificAlternativesTable};
    static constexpr FieldList fields = fieldList(kFieldItems);
};
// The body row starts at the whole element's length; its content is the hand-written choice.
constexpr Member kEventSpecificInfoBcsm =
    body("Event Specific Info BCSM", fid::kEventSpecificInfoBcsmLength, unitOf<EventSpecificChoice>());

} // namespace

// ---- The units ------------------------------------------------------------------------------


CAMEL_BODY_UNIT(decodeExtensions, kExtensions);
// Body units decode their row from the length field on, so the identifier must already have been
// consumed.
CAMEL_BODY_UNIT(decodeSendingSideId, kSendingSideId);
CAMEL_BODY_UNIT(decodeReceivingSideId, kReceivingSideId);
CAMEL_BODY_UNIT(decodeLegId, kLegId);
CAMEL_BODY_UNIT(decodeCallSegmentId, kCallSegmentId);
CAMEL_BODY_UNIT(decodeServiceKey, kServiceKey);
// Table units wrap a member table instead of a body row; this one repeats the SEQUENCE row for
// each requested information.
CAMEL_TABLE_UNIT(decodeRequestedInformationList, kRequestedInformationList);
CAMEL_TABLE_UNIT(decodeRequestedInfoTypeList, kRequestedInfoTypeList);
CAMEL_BODY_UNIT(decodeServiceInteractionIndicatorsTwo, kServiceInteractionTwo);
CAMEL_BODY_UNIT(decodeCugInterlock, kCugInterlock);
CAMEL_BODY_UNIT(decodeCugOutgoingAccess, kCugOutgoingAccess);
CAMEL_BODY_UNIT(decodeNoneNull, kNoneNull);
CAMEL_BODY_UNIT(decodeNaOliInfo, kNaOliInfo);
// An in-order table: three optional NULL flags, then the leg or call segment choice.
CAMEL_TABLE_UNIT(decodeContinueWithArgumentArgExtension, kContinueWithArgumentArgExtension);
CAMEL_BODY_UNIT(decodeEventTypeBcsm, kEventTypeBcsm);
CAMEL_TABLE_UNIT(decodeBcsmEvents, kBcsmEvents);
CAMEL_BODY_UNIT(decodeEventSpecificInfoBcsm, kEventSpecificInfoBcsm);
// Exposes the same choice table that the answer rows embed at BF 36 and BF 37.
CAMEL_TABLE_UNIT(decodeExtBasicServiceCode, kExtBasicServiceCode);
// The flag octet and the optional bilateral part, read from the length field on.
CAMEL_BODY_UNIT(decodeIpSspCapabilities, kIpSspCapabilities);
CAMEL_BODY_UNIT(decodeCgEncountered, kCgEncountered);
CAMEL_BODY_UNIT(decodeMiscCallInfo, kMiscCallInfo);
CAMEL_BODY_UNIT(decodeScfId, kScfId);

} // namespace camel
