// Information To Send, the announcement and tone description of Play
// Announcement, Prompt And Collect User Information and the call gap
// treatment: inband information (message ids, texts, variable messages with
// their variable parts, repetitions, duration, interval) or a tone; and the
// Generic Digits of a variable part and of a collected-digits response.
#include "cap/charging.h"

#include "cap/units.h"

namespace camel {

namespace {

// ---- Fixed octet layouts ---------------------------------------------------------------

// One field over a fixed number of octets, value octet by octet.
struct OctetRun {
    FieldIndex field;
    uint8_t octets;
};

template <Pass P, size_t N>
int octetRuns(DecodeState *st, ElementContext *ctx, Request<P> *rq, const OctetRun (&runs)[N]) {
    for (const OctetRun &r : runs)
        if (!octetsField<P>(st, ctx, rq, r.field, r.octets))
            return 0;
    return 1;
}

// A time variable part: hour and minute, one octet each, shown as stored.
constexpr OctetRun kTime[] = {{fx(fid::kTimeHour), 1}, {fx(fid::kTimeMinute), 1}};
// A date variable part: a two-octet year, then month and day.
constexpr OctetRun kDate[] = {{fx(fid::kDateYear), 2}, {fx(fid::kDateMonth), 1}, {fx(fid::kDateDay), 1}};

template <Pass P>
int decodeTimeVariablePart(DecodeState *st, ElementContext *ctx, Request<P> *rq) {
    return octetRuns<P>(st, ctx, rq, kTime);
}
CAMEL_UNIT_FIELDS(decodeTimeVariablePart, fid::kTimeHour, fid::kTimeMinute);
template <Pass P>
int decodeDateVariablePart(DecodeState *st, ElementContext *ctx, Request<P> *rq) {
    return octetRuns<P>(st, ctx, rq, kDate);
}
CAMEL_UNIT_FIELDS(decodeDateVariablePart, fid::kDateYear, fid::kDateMonth, fid::kDateDay);

// ---- Generic Digits -----------------------------------------------------------------------

// The two field-id sets of the Generic Digits fields.
struct GenericDigitsIds {
    FieldIndex scheme;
    FieldIndex bcd;
    FieldIndex ia5;
    FieldIndex binary;
};
constexpr GenericDigitsIds kDigitsInGenericContext{fx(fid::kDigitsInGenericContextEncodingScheme),
                                                   fx(fid::kDigitsInGenericContextBcdDigits),
                                                   fx(fid::kDigitsInGenericContextIa5Characters),
                                                   fx(fid::kDigitsInGenericContextBinaryDigits)};
constexpr GenericDigitsIds kDigitsElsewhere{fx(fid::kDigitsElsewhereEncodingScheme),
                                            fx(fid::kDigitsElsewhereBcdDigits),
                                            fx(fid::kDigitsElsewhereIa5Characters),
                                            fx(fid::kDigitsElsewhereBinaryDigits)};
constexpr uint32_t kGenericContextBit = 0x800000;

// A number variable part: the type of digits (bits 1-5, nothing consumed),
// then the Generic Digits.
template <Pass P>
int decodeDigitsVariablePart(DecodeState *st, ElementContext *ctx, Request<P> *rq) {
    if (!fittedBitsField<P>(st, ctx, rq, fx(fid::kDigitsVariablePartTypeOfDigits), 0, 5, 0))
        return 0;
    return decodeGenericDigits<P>(st, ctx, rq);
}
CAMEL_UNIT_FIELDS(decodeDigitsVariablePart, fid::kDigitsVariablePartTypeOfDigits,
                  decodeGenericDigitsFields);

// ---- Message ids and variable parts ----------------------------------------------------------

// A SEQUENCE OF the CHOICE of variable parts: the element loop takes each
// part by its identifier, a repeated one again in a later sweep.
constexpr Member kVariableParts[] = {
    el(0x80, fid::kVariablePartsIntegerTag, fid::kVariablePartsIntegerLength, integer(fid::kIntegerValue, 4)),
    el(0x81, "Digits", fid::kNumberTag, fid::kNumberLength, CAMEL_UNIT(decodeDigitsVariablePart)),
    el(0x82, fid::kTimeTag, fid::kTimeLength, CAMEL_UNIT(decodeTimeVariablePart)),
    el(0x83, fid::kDateTag, fid::kDateLength, CAMEL_UNIT(decodeDateVariablePart)),
    el(0x84, fid::kPriceTag, fid::kPriceLength, halfOctets(fid::kPriceValue, 4)),
};
constexpr MemberTable kVariablePartsMembers = members(Walk::Loop, kVariableParts);

constexpr Member kVariableMessage[] = {
    el(0x80, "Elementary Message Id", fid::kElementaryMessageTag, fid::kElementaryMessageLength,
       integer(fid::kElementaryMessageIdElementaryIdValue, 4)),
    el(0xA1, fid::kVariablePartsTag, fid::kVariablePartsLength, table(kVariablePartsMembers)),
};
constexpr MemberTable kVariableMessageMembers = members(Walk::Loop, kVariableMessage);

// Message content and attributes: every octet as two hexadecimal digits.
constexpr Member kText[] = {
    el(0x80, fid::kMessageContentTag, fid::kMessageContentLength, halfOctets(fid::kMessageContentInfo, 255)),
    el(0x81, fid::kAttributesTag, fid::kAttributesLength, halfOctets(fid::kAttributesInfo, 255)),
};
constexpr MemberTable kTextMembers = members(Walk::Loop, kText);

constexpr Member kElementaryMessageIds[] = {
    el(0x02, fid::kElementaryIdTag, fid::kElementaryIdLength, integer(fid::kElementaryIdValue, 4)),
};
constexpr MemberTable kElementaryMessageIdsItems = members(Walk::Repeat, kElementaryMessageIds);

constexpr Member kMessageId[] = {
    alt(0x80, "Elementary Message Id", fid::kElementaryMessageLength,
        integer(fid::kElementaryMessageIdElementaryIdValue, 4)),
    alt(0xA1, "Text", fid::kTextLength, table(kTextMembers)),
    alt(0xBD, "Elementary Message Id's", fid::kElementaryMessageIdsLength, table(kElementaryMessageIdsItems)),
    alt(0xBE, "Variable Message", fid::kVariableMessageLength, table(kVariableMessageMembers)),
};
constexpr MemberTable kMessageIdChoice = members(Walk::Choice, kMessageId, fid::kMessageIdChoice);

// ---- Inband information and tone ---------------------------------------------------------------

constexpr Member kInbandInfo[] = {
    el(0xA0, fid::kMessageIdTag, fid::kMessageIdLength, table(kMessageIdChoice)),
    el(0x81, fid::kNumberOfRepetitionsTag, fid::kNumberOfRepetitionsLength, octet(fid::kNumberOfRepValue)),
    el(0x82, fid::kInbandInfoDurationTag, fid::kInbandInfoDurationLength,
       integer(fid::kInbandInfoDurationValue, 4)),
    el(0x83, fid::kIntervalTag, fid::kIntervalLength, integer(fid::kIntervalData, 4)),
};
constexpr MemberTable kInbandInfoMembers = members(Walk::Loop, kInbandInfo);

constexpr Member kTone[] = {
    el(0x80, fid::kToneIdTag, fid::kToneIdLength, integer(fid::kToneIdInfo, 4)),
    el(0x81, "Tone Duration", fid::kToneDurationTag, fid::kToneDurationLength,
       integer(fid::kDurationInfo, 4)),
};
constexpr MemberTable kToneMembers = members(Walk::Loop, kTone);

constexpr Member kInformationToSend[] = {
    alt(0xA0, "Inband Info", fid::kInbandInfoLength, table(kInbandInfoMembers)),
    alt(0xA1, "Tone", fid::kInformationToSendToneLength, table(kToneMembers)),
};

} // namespace

constexpr MemberTable kInformationToSendTable = members(Walk::Choice, kInformationToSend,
                                                        fid::kInformationToSendChoice);

// Encoding scheme (bits 6-8 of the octet whose bits 1-5 the type of digits
// has shown), then the digits: BCD digits low half first, or binary-coded
// octets as hexadecimal digits, as many as the element holds, or IA5
// characters (at most 20).  The spare schemes are not shown: their octets
// stay in the element's window.
template <Pass P>
int decodeGenericDigits(DecodeState *st, ElementContext *ctx, Request<P> *rq) {
    const GenericDigitsIds &ids = (g_scratch<P>.tagContext & kGenericContextBit) != 0
                                      ? kDigitsInGenericContext
                                      : kDigitsElsewhere;
    if (!fittedBitsField<P>(st, ctx, rq, ids.scheme, 5, 3, 8))
        return 0;
    if (ctx->present == 0)
        return 1;
    switch (st->field.value) {
    case 0: // BCD, even number of digits
    case 1: // BCD, odd number of digits: the filler is shown as a digit
        return bcdDigitsField<P>(st, ctx, rq, ids.bcd, st->remainingBits / 4);
    case 2: // IA5 characters, at most 20
        return octetsField<P>(st, ctx, rq, ids.ia5, 20);
    case 3: // binary coded
        return halfOctetField<P>(st, ctx, rq, ids.binary, st->remainingBits / 8);
    default:
        return 1;
    }
}
CAMEL_INSTANTIATE_UNIT(decodeGenericDigits, DecodeState *, ElementContext *);
CAMEL_UNIT_FIELDS(decodeGenericDigits, fid::kDigitsInGenericContextIa5Characters,
                  fid::kDigitsElsewhereIa5Characters, fid::kDigitsInGenericContextBinaryDigits,
                  fid::kDigitsElsewhereBinaryDigits, fid::kDigitsInGenericContextEncodingScheme,
                  fid::kDigitsElsewhereEncodingScheme, fid::kDigitsInGenericContextBcdDigits,
                  fid::kDigitsElsewhereBcdDigits);

} // namespace camel
