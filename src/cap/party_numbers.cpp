// Party numbers and the ISUP / Q.931 parameters that CAMEL carries inside
// OCTET STRINGs: called, calling, redirection, charge, location and generic
// numbers (ISUP, Q.763), category, carrier, alerting pattern, cause
// (Q.850), high layer compatibility and bearer capability (Q.931).
//
// Each unit starts at its length field unless units.h says otherwise and
// takes the octet string apart bit by bit inside the element's window.  A
// field whose bits are not in the window marks the element absent, so
// nothing after it is shown; the walker then skips what is left.
#include "cap/bit_fields.h"
#include "cap/units.h"
#include "engine/members.h"

namespace camel {

namespace {

// ---- Shared pieces ----------------------------------------------------------------

// The format bits of `tagContext` that select number layouts.
constexpr uint32_t kCalledPartyContext = 1u << 21;
constexpr uint32_t kChargeNumberContext = 1u << 22;
constexpr uint32_t kGenericNumberContext = 1u << 23;
constexpr uint32_t kFormatBitsAndOverride = ~((1u << 21) - 1); // bits 21 to 31

// Runs `inner` with the bits `clear` of `tagContext` cleared and `set`
// set, and restores the word afterwards.
template <Pass P, class Inner>
int withTagContext(uint32_t clear, uint32_t set, Inner &&inner) {
    uint32_t &word = g_scratch<P>.tagContext;
    const uint32_t saved = word;
    word = (word & ~clear) | set;
    const int ok = inner();
    word = saved;
    return ok;
}

// Whole octets left in the element's window after the cursor.
inline uint32_t octetsLeft(const DecodeState *st) { return st->remainingBits / 8; }

// ---- Digit strings -------------------------------------------------------------------

// The digit field of a number whose digit count follows from its length
// octet and odd/even indicator, by indicator, and its filler.
struct CountedDigits {
    FieldIndex odd;
    FieldIndex even;
    FieldIndex filler;
};

constexpr CountedDigits kCalledPartyDigits{fx(fid::kCalledPartyNumOdd), fx(fid::kCalledPartyNumEven),
                                           fx(fid::kCalledPartyDigitsFiller)};
constexpr CountedDigits kChargeNumberDigits{fx(fid::kChargeNumberAddressSignalOdd),
                                            fx(fid::kChargeNumberAddressSignalEven),
                                            fx(fid::kChargeNumberDigitsFiller)};
constexpr CountedDigits kCallingPartyDigits{fx(fid::kCallingPartyNumOdd), fx(fid::kCallingPartyNumEven),
                                            fx(fid::kCallingPartyDigitsFiller)};

// (length - 2) x 2 digits, one less when the indicator says odd, low half
// of each octet first, then the filler half-octet after an odd count.  The
// length is the one of the enclosing number, still in `lengthValue`.
template <Pass P>
int countedDigits(DecodeState *st, ElementContext *ctx, Request<P> *rq, const CountedDigits &f,
                  uint32_t oddEven) {
    if (ctx->present == 0)
        return 1;
    const uint32_t length = g_scratch<P>.lengthValue;
    uint64_t n = length > 2 ? (static_cast<uint64_t>(length) - 2) * 2 : 0;
    if (oddEven == 1 && n > 0)
        --n;
    if (n == 0)
        return 1;
    if (4 * n > st->remainingBits) {
        st->testFlag = 0;
        ctx->present = 0;
        return 1;
    }
    if (!bcdDigitsField<P>(st, ctx, rq, oddEven == 1 ? f.odd : f.even, static_cast<uint32_t>(n)))
        return 0;
    if ((n & 1u) != 0)
        return fittedBitsField<P>(st, ctx, rq, f.filler, 0, 4, 4);
    return 1;
}

// The address signal of a called party number or a charge number, chosen
// by the format bits of `tagContext`; in any other context it decodes
// nothing.
template <Pass P>
int addressSignal(DecodeState *st, ElementContext *ctx, Request<P> *rq) {
    const uint32_t format = g_scratch<P>.tagContext & kFormatBitsAndOverride;
    if (format == kCalledPartyContext)
        return countedDigits<P>(st, ctx, rq, kCalledPartyDigits, g_scratch<P>.oddEven);
    if (format == kChargeNumberContext)
        return countedDigits<P>(st, ctx, rq, kChargeNumberDigits, g_scratch<P>.oddEven);
    return 1;
}

// ---- Called party number and the charge number ------------------------------------------

constexpr BitField kCalledOctet1[] = {{fx(fid::kCalledNatureOfAddressInd), 0, 7},
                                      {fx(fid::kCalledOddEvenIndicator), 7, 1}};
constexpr BitField kCalledOctet2[] = {{fx(fid::kCalledSpare), 0, 4},
                                      {fx(fid::kCalledNumberingPlanIndicator), 4, 3},
                                      {fx(fid::kCalledInternalNetworkNumInd), 7, 1}};

// Nature of address and odd/even indicator (kept in `oddEven`), numbering
// plan octet, then the address signal.
template <Pass P>
int calledAddressBody(DecodeState *st, ElementContext *ctx, Request<P> *rq) {
    uint32_t octet1[2] = {};
    if (!octetFields<P>(st, ctx, rq, kCalledOctet1, octet1))
        return 0;
    if (ctx->present != 0)
        g_scratch<P>.oddEven = octet1[1];
    return octetFields<P>(st, ctx, rq, kCalledOctet2) && addressSignal<P>(st, ctx, rq);
}

constexpr BitField kChargeOctet1[] = {{fx(fid::kChargeNatureOfAddressInd), 0, 7},
                                      {fx(fid::kChargeOddEvenIndicator), 7, 1}};
constexpr BitField kChargeOctet2[] = {{fx(fid::kChargeNumberingPlanIndicator), 4, 3}};

// ---- Calling party number ----------------------------------------------------------------

constexpr BitField kCallingOctet1[] = {{fx(fid::kCallingNatureOfAddressInd), 0, 7},
                                       {fx(fid::kCallingOddEvenIndicator), 7, 1}};
constexpr BitField kCallingOctet2[] = {
    {fx(fid::kCallingScreeningIndicator), 0, 2}, {fx(fid::kCallingPresRestricIndicator), 2, 2},
    {fx(fid::kCallingNumberingPlanInd), 4, 3}, {fx(fid::kNiInd), 7, 1}};

// ---- Original called party id and redirecting party id ----------------------------------------

// One layout, two sets of fields.
struct RedirectionNumber {
    FieldIndex length;
    BitField octet1[2];
    BitField octet2[2];
    FieldIndex digits;
};

constexpr RedirectionNumber kOriginalCalledPartyId{
    fx(fid::kOriginalCalledPartyIdLength), {{fx(fid::kOriginalCalledPartyIdNatureOfAddressInd), 0, 7},
                                            {fx(fid::kOriginalCalledPartyIdOddEvenIndicator), 7, 1}},
                                            {{fx(fid::kOriginalCalledPartyIdNumberingPlanIndicator), 4, 3},
                                             {fx(fid::kOriginalCalledPartyIdPresRestricIndicator), 2, 2}},
                                             fx(fid::kAddressSignalInCalled)};
constexpr RedirectionNumber kRedirectingPartyId{
    fx(fid::kRedirectingPartyIdLength), {{fx(fid::kRedirectingPartyIdNatureOfAddressInd), 0, 7},
                                         {fx(fid::kRedirectingPartyIdOddEvenIndicator), 7, 1}},
                                         {{fx(fid::kRedirectingPartyIdNumberingPlanIndicator), 4, 3},
                                          {fx(fid::kRedirectingPartyIdPresRestricIndicator), 2, 2}},
                                          fx(fid::kAddressSignalInRedir)};

// At most 16 digits: the half-octets left, an odd count ending before the
// filler.
constexpr uint32_t kRedirectionDigits = 16;

template <Pass P>
int redirectionNumber(DecodeState *st, ElementContext *ctx, Request<P> *rq,
                      const RedirectionNumber &f) {
    uint32_t octet1[2] = {};
    return lengthField<P>(st, ctx, rq, f.length) && octetFields<P>(st, ctx, rq, f.octet1, octet1) &&
           octetFields<P>(st, ctx, rq, f.octet2) &&
           digitsBeforeFiller<P>(st, ctx, rq, f.digits, kRedirectionDigits, octet1[1] == 1);
}

// ---- Generic address body: generic, location and additional numbers ----------------------------

struct GenericAddress {
    BitField octet1[2]; // nature of address, odd/even
    BitField octet2[4]; // screening, numbering plan, NI or INN, presentation
    FieldIndex digits;
};

constexpr GenericAddress kGenericNumberLayout{
    {{fx(fid::kGenericNumberNatureOfAddressInd), 0, 7}, {fx(fid::kGenericNumberOddEvenIndicator), 7, 1}},
    {{fx(fid::kGenericNumberScreeningIndicator), 0, 2}, {fx(fid::kGenericNumberNumberingPlanIndicator), 4, 3},
     {fx(fid::kGenericNumberNiIndicator), 7, 1}, {fx(fid::kGenericNumberPresRestricIndicator), 2, 2}},
    fx(fid::kAddressSignalInGeneric)};
constexpr GenericAddress kLocationNumberLayout{
    {{fx(fid::kLocationNumberNatureOfAddressInd), 0, 7}, {fx(fid::kGenericNumberOddEvenIndicator), 7, 1}},
    {{fx(fid::kLocationNumberScreeningIndicator), 0, 2},
     {fx(fid::kLocationNumberNumberingPlanIndicator), 4, 3},
     {fx(fid::kLocationNumberInternalNetworkNumInd), 7, 1},
     {fx(fid::kGenericNumberPresRestricIndicator), 2, 2}},
    fx(fid::kAddressSignalInGeneric)};
constexpr GenericAddress kAdditionalCallingLayout{
    {{fx(fid::kAdditionalCallingNatureOfAddressInd), 0, 7},
     {fx(fid::kAdditionalCallingOddEvenIndicator), 7, 1}},
    {{fx(fid::kAdditionalCallingScreeningIndicator), 0, 2},
     {fx(fid::kAdditionalCallingNumberingPlanIndicator), 4, 3},
     {fx(fid::kAdditionalCallingNiIndicator), 7, 1}, {fx(fid::kAdditionalCallingPresRestricIndicator), 2, 2}},
    fx(fid::kAddressSignalInAnon)};

constexpr uint32_t kGenericDigits = 28;

// The indicators, then the digits, an odd count ending before the filler.
template <Pass P>
int genericAddress(DecodeState *st, ElementContext *ctx, Request<P> *rq, const GenericAddress &f) {
    uint32_t octet1[2] = {};
    return octetFields<P>(st, ctx, rq, f.octet1, octet1) && octetFields<P>(st, ctx, rq, f.octet2) &&
           digitsBeforeFiller<P>(st, ctx, rq, f.digits, kGenericDigits, octet1[1] == 1);
}

// The generic address body in the layout `tagContext` selects: generic
// number when bit 23 is set, location number when it is clear.
template <Pass P>
int genericAddressBody(DecodeState *st, ElementContext *ctx, Request<P> *rq) {
    const bool generic = (g_scratch<P>.tagContext & kGenericNumberContext) != 0;
    return genericAddress<P>(st, ctx, rq, generic ? kGenericNumberLayout : kLocationNumberLayout);
}

// Generic Numbers: OCTET STRING items (identifier 04) while they come.
constexpr Member kGenericNumberItem[] = {
    el(0x04, fid::kGenericNumberTag, fid::kGenericNumberLength, CAMEL_UNIT(decodeGenericNumber))};
constexpr MemberTable kGenericNumberList = members(Walk::Repeat, kGenericNumberItem);

// ---- ISUP parameters of one or two octets -----------------------------------------------------

constexpr BitField kRedirectionOctet1[] = {{fx(fid::kRedirectingIndicator), 0, 3},
                                           {fx(fid::kOriginalRedirectionReasons), 4, 4}};
constexpr BitField kRedirectionOctet2[] = {{fx(fid::kRedirectionCounter), 0, 3},
                                           {fx(fid::kRedirectingReason), 4, 4}};

// NA carrier id: at most three octets of two digits each.
constexpr uint32_t kCarrierDigits = 6;

constexpr BitField kCauseOctet1[] = {{fx(fid::kLocation), 0, 4}, {fx(fid::kCauseCodingStandard), 5, 2}};
constexpr BitField kCauseOctet2[] = {{fx(fid::kCauseValue), 0, 7}, {fx(fid::kCauseExtensionIndicator), 7, 1}};

// ---- High layer compatibility ----------------------------------------------------------------

// The fields after the coding standard, for the ITU-T (CCITT) coding and
// for every other coding (national part).
struct HighLayerPart {
    BitField octet3[2]; // interpretation, presentation method
    BitField octet4[2]; // characteristics identification, extension
};
constexpr HighLayerPart kCcittHighLayer{{{fx(fid::kCcittHighLayerInterpretation), 2, 3},
                                         {fx(fid::kCcittHighLayerPresentationMethod), 0, 2}},
                                        {{fx(fid::kHighLayerCharacIdentification), 0, 7},
                                         {fx(fid::kCcittHighLayerExtensionIndicator), 7, 1}}};
constexpr HighLayerPart kNationalHighLayer{{{fx(fid::kNationalHighLayerInterpretation), 2, 3},
                                            {fx(fid::kNationalHighLayerPresentationMethod), 0, 2}},
                                           {{fx(fid::kEtsiHighLayerCharIdenti), 0, 7},
                                            {fx(fid::kNationalHighLayerExtensionIndicator), 7, 1}}};
constexpr BitField kExtendedHighLayer[] = {{fx(fid::kExtendedHighLayer), 0, 7}};

// ---- Bearer capability --------------------------------------------------------------------------

constexpr BitField kBearerOctet3[] = {{fx(fid::kInformationTransferCapability), 0, 5},
                                      {fx(fid::kBearerCodingStandard), 0, 2},
                                      {fx(fid::kBearerExtensionBit), 0, 1}};
constexpr BitField kBearerOctet4[] = {{fx(fid::kInformationTransferRate), 0, 5},
                                      {fx(fid::kTransferMode), 0, 2}, {fx(fid::kBearerExtensionBit), 0, 1}};
constexpr BitField kBearerOctet41[] = {{fx(fid::kRateMultiplier), 0, 7},
                                       {fx(fid::kBearerExtensionBit), 0, 1}};

// The information transfer rate after which octet 4.1 (rate multiplier)
// follows: multirate only.  After 64 kbit/s, the common rate, the next
// octet is the layer 1 octet.
constexpr uint32_t kMultirate = 24;

// A layer octet opens with its extension bit and layer identification.
constexpr BitField kLayerHead[] = {{fx(fid::kLayerHeadExtensionBit), 7, 1}, {fx(fid::kLayerId), 5, 2}};
// The rest of a layer octet per layer; anything else is invalid data.
constexpr BitField kLayer1Protocol[] = {{fx(fid::kUserInformationLayer1Protocol), 0, 5}};
constexpr BitField kLayer2Protocol[] = {{fx(fid::kUserInformationLayer2Protocol), 0, 5}};
constexpr BitField kLayer3Protocol[] = {{fx(fid::kUserInformationLayer3Protocol), 0, 5}};
constexpr BitField kInvalidLayer[] = {{fx(fid::kInvalidData), 0, 5}};

// Layer 1 extension octets 5a to 5d; each opens with its extension bit.
constexpr BitField kOctet5a[] = {{fx(fid::kLayerHeadExtensionBit), 7, 1},
                                 {fx(fid::kSynchronousAsynchronous), 6, 1},
                                 {fx(fid::kInBandNegotiation), 5, 1}, {fx(fid::kUserRate), 0, 5}};
constexpr BitField kOctet5bV110[] = {{fx(fid::kLayerHeadExtensionBit), 7, 1},
                                     {fx(fid::kIntermediateRate), 5, 2},
                                     {fx(fid::kNetworkIndependentClockOnTransmissionTx), 4, 1},
                                     {fx(fid::kNetworkIndependentClockOnReceptionRx), 3, 1},
                                     {fx(fid::kFlowControlOnTransmissionTx), 2, 1},
                                     {fx(fid::kFlowControlOnReceptionRx), 1, 1},
                                     {fx(fid::kOctet5bV110Spare), 0, 1}};
constexpr BitField kOctet5bV120[] = {{fx(fid::kLayerHeadExtensionBit), 7, 1},
                                     {fx(fid::kRateAdaptionHeader), 6, 1},
                                     {fx(fid::kMultipleFrameEstablishmentSupportInDataLink), 5, 1},
                                     {fx(fid::kModeOfOperation), 4, 1},
                                     {fx(fid::kLogicalLinkIdentifierNegotiation), 3, 1},
                                     {fx(fid::kAssignorAssignee), 2, 1},
                                     {fx(fid::kInBandOutBandNegotiation), 1, 1},
                                     {fx(fid::kOctet5bV120Spare), 0, 1}};
constexpr BitField kOctet5c[] = {{fx(fid::kLayerHeadExtensionBit), 7, 1}, {fx(fid::kParityInformation), 0, 3},
                                 {fx(fid::kNumberOfDataBitsExcludingParityBit), 3, 2},
                                 {fx(fid::kNumberOfStopBits), 5, 2}};
constexpr BitField kOctet5d[] = {{fx(fid::kLayerHeadExtensionBit), 7, 1}, {fx(fid::kModemType), 0, 6},
                                 {fx(fid::kModeDuplex), 6, 1}};

// Layer 1 protocols whose octet 5b is defined: V.110 / X.30 and V.120.
constexpr uint32_t kRateAdaptionV110 = 1;
constexpr uint32_t kRateAdaptionV120 = 8;
// Layer 3 protocol followed by octets 7a and 7b (additional information).
constexpr uint32_t kLayer3Tr9577 = 11;

constexpr BitField kOctet7a[] = {{fx(fid::kLayerHeadExtensionBit), 7, 1}, {fx(fid::kOctet7aSpare), 4, 3}};
constexpr BitField kOctet7b[] = {{fx(fid::kOctet7bSpare), 4, 3}, {fx(fid::kOctet7bExtensionBit), 7, 1}};

// Octets 5a to 5d after a layer 1 octet whose extension bit is 0.  `more`
// comes back false when an extension octet follows that is not decoded.
template <Pass P>
int layer1Extensions(DecodeState *st, ElementContext *ctx, Request<P> *rq, uint32_t protocol,
                     bool *more) {
    uint32_t v[8] = {};
    if (!octetFields<P>(st, ctx, rq, kOctet5a, v))
        return 0;
    if (ctx->present == 0 || v[0] != 0)
        return 1;
    if (protocol == kRateAdaptionV110 || protocol == kRateAdaptionV120) {
        const bool v110 = protocol == kRateAdaptionV110;
        if (!(v110 ? octetFields<P>(st, ctx, rq, kOctet5bV110, v)
                   : octetFields<P>(st, ctx, rq, kOctet5bV120, v)))
            return 0;
        if (ctx->present == 0 || v[0] != 0)
            return 1;
    }
    if (!octetFields<P>(st, ctx, rq, kOctet5c, v))
        return 0;
    if (ctx->present == 0 || v[0] != 0)
        return 1;
    if (!octetFields<P>(st, ctx, rq, kOctet5d, v))
        return 0;
    *more = ctx->present == 0 || v[0] != 0;
    return 1;
}

// Octets 7a and 7b: extension and spare bits of each, and the additional
// layer 3 protocol information, high half in 7a and low half in 7b, as one
// field of two spans.
template <Pass P>
int layer3Information(DecodeState *st, ElementContext *ctx, Request<P> *rq) {
    if (!bitFields<P>(st, ctx, rq, kOctet7a, false, nullptr))
        return 0;
    if (ctx->present == 0)
        return 1;
    if (!room(st, 16)) {
        ctx->present = 0;
        return 1;
    }
    const FieldIndex f = fx(fid::kAdditionalLayer3ProtocolInfo);
    beginField<P>(st, f);
    if (!ensureSpans(st, 1))
        return 0;
    const uint32_t high = setSpan(st, 0, 0, 3);
    st->field.value = high * 16 + setSpan(st, 1, 8, 11);
    return finishField<P>(st, rq, f, 8) && octetFields<P>(st, ctx, rq, kOctet7b);
}

// One layer octet: extension bit and layer identification, then the
// protocol of that layer and its extension octets.  `more` comes back
// false after the last layer octet that can be decoded.
template <Pass P>
int layerOctet(DecodeState *st, ElementContext *ctx, Request<P> *rq, bool *more) {
    uint32_t head[2] = {};
    if (!bitFields<P>(st, ctx, rq, kLayerHead, false, head))
        return 0;
    *more = false;
    if (ctx->present == 0)
        return 1;
    const uint32_t extension = head[0];
    uint32_t protocol = 0;
    switch (head[1]) {
    case 1:
        if (!octetFields<P>(st, ctx, rq, kLayer1Protocol, &protocol))
            return 0;
        *more = true;
        return extension != 0 || layer1Extensions<P>(st, ctx, rq, protocol, more);
    case 2:
        *more = extension != 0;
        return octetFields<P>(st, ctx, rq, kLayer2Protocol);
    case 3:
        if (!octetFields<P>(st, ctx, rq, kLayer3Protocol, &protocol))
            return 0;
        if (ctx->present == 0 || extension != 0 || protocol != kLayer3Tr9577)
            return 1;
        return layer3Information<P>(st, ctx, rq);
    default:
        return octetFields<P>(st, ctx, rq, kInvalidLayer);
    }
}

// The bearer capability information element: octets 3 and 4, octet 4.1
// for multirate, up to three layer octets, then whatever is left as raw
// data.
template <Pass P>
int bearerCapabilityBody(DecodeState *st, ElementContext *ctx, Request<P> *rq) {
    uint32_t rate = 0;
    if (!successiveFields<P>(st, ctx, rq, kBearerOctet3) ||
        !successiveFields<P>(st, ctx, rq, kBearerOctet4, &rate))
        return 0;
    if (ctx->present != 0 && rate == kMultirate && !successiveFields<P>(st, ctx, rq, kBearerOctet41))
        return 0;
    bool more = true;
    for (int layer = 0; layer < 3 && more && ctx->present != 0 && room(st, 8); ++layer)
        if (!layerOctet<P>(st, ctx, rq, &more))
            return 0;
    if (ctx->present == 0 || octetsLeft(st) == 0)
        return 1;
    return octetsField<P>(st, ctx, rq, fx(fid::kRawData), octetsLeft(st));
}
CAMEL_UNIT_FIELDS(bearerCapabilityBody, fid::kInformationTransferCapability,
                  fid::kBearerCodingStandard, fid::kBearerExtensionBit,
                  fid::kInformationTransferRate, fid::kTransferMode, fid::kRateMultiplier,
                  fid::kLayerHeadExtensionBit, fid::kLayerId, fid::kInvalidData,
                  fid::kUserInformationLayer1Protocol,
                  fid::kSynchronousAsynchronous, fid::kInBandNegotiation, fid::kUserRate,
                  fid::kIntermediateRate, fid::kNetworkIndependentClockOnTransmissionTx,
                  fid::kNetworkIndependentClockOnReceptionRx, fid::kFlowControlOnTransmissionTx,
                  fid::kFlowControlOnReceptionRx, fid::kOctet5bV110Spare, fid::kRateAdaptionHeader,
                  fid::kMultipleFrameEstablishmentSupportInDataLink, fid::kModeOfOperation,
                  fid::kLogicalLinkIdentifierNegotiation,
                  fid::kAssignorAssignee, fid::kInBandOutBandNegotiation, fid::kOctet5bV120Spare,
                  fid::kParityInformation, fid::kNumberOfDataBitsExcludingParityBit,
                  fid::kNumberOfStopBits, fid::kModemType, fid::kModeDuplex,
                  fid::kUserInformationLayer2Protocol, fid::kUserInformationLayer3Protocol,
                  fid::kOctet7aSpare, fid::kAdditionalLayer3ProtocolInfo, fid::kOctet7bSpare,
                  fid::kOctet7bExtensionBit, fid::kRawData);

// Bearer Capability is a CHOICE of one alternative, [0] bearerCap.
constexpr Member kBearerCapabilityAlternatives[] = {
    alt(0x80, "Bearer Cap", fid::kBearerCapLength, CAMEL_UNIT(bearerCapabilityBody))};
constexpr MemberTable kBearerCapability =
    members(Walk::Choice, kBearerCapabilityAlternatives, fid::kBearerCapabilityChoice);

} // namespace

// ---- Units ---------------------------------------------------------------------------------------

template <Pass P>
int decodeIsupAddress(DecodeState *st, ElementContext *ctx, Request<P> *rq) {
    return withTagContext<P>(kFormatBitsAndOverride, kCalledPartyContext,
                             [&] { return calledAddressBody<P>(st, ctx, rq); });
}
CAMEL_INSTANTIATE_UNIT(decodeIsupAddress, DecodeState *, ElementContext *);
CAMEL_UNIT_FIELDS(decodeIsupAddress, fid::kCalledNatureOfAddressInd, fid::kCalledOddEvenIndicator,
                  fid::kCalledSpare, fid::kCalledNumberingPlanIndicator,
                  fid::kCalledInternalNetworkNumInd, fid::kCalledPartyNumOdd,
                  fid::kCalledPartyDigitsFiller, fid::kCalledPartyNumEven);

template <Pass P>
int decodeCalledPartyNumber(DecodeState *st, ElementContext *ctx, Request<P> *rq) {
    return lengthField<P, fid::kCalledPartyNumberLength>(st, ctx, rq) && decodeIsupAddress<P>(st, ctx, rq);
}
CAMEL_INSTANTIATE_UNIT(decodeCalledPartyNumber, DecodeState *, ElementContext *);
CAMEL_UNIT_FIELDS(decodeCalledPartyNumber, fid::kCalledPartyNumberLength, decodeIsupAddressFields);

template <Pass P>
int decodeCallingPartyNumber(DecodeState *st, ElementContext *ctx, Request<P> *rq) {
    uint32_t octet1[2] = {};
    if (!lengthField<P, fid::kCallingPartyNumberLength>(st, ctx, rq) ||
        !octetFields<P>(st, ctx, rq, kCallingOctet1, octet1) || !octetFields<P>(st, ctx, rq, kCallingOctet2))
        return 0;
    return countedDigits<P>(st, ctx, rq, kCallingPartyDigits, octet1[1]);
}
CAMEL_INSTANTIATE_UNIT(decodeCallingPartyNumber, DecodeState *, ElementContext *);
CAMEL_UNIT_FIELDS(decodeCallingPartyNumber, fid::kCallingPartyNumberLength,
                  fid::kCallingNatureOfAddressInd, fid::kCallingOddEvenIndicator,
                  fid::kCallingScreeningIndicator, fid::kCallingPresRestricIndicator,
                  fid::kCallingNumberingPlanInd, fid::kNiInd, fid::kCallingPartyNumOdd,
                  fid::kCallingPartyNumEven,
                  fid::kCallingPartyDigitsFiller);

template <Pass P>
int decodeOriginalCalledPartyId(DecodeState *st, ElementContext *ctx, Request<P> *rq) {
    return redirectionNumber<P>(st, ctx, rq, kOriginalCalledPartyId);
}
CAMEL_INSTANTIATE_UNIT(decodeOriginalCalledPartyId, DecodeState *, ElementContext *);
CAMEL_UNIT_FIELDS(decodeOriginalCalledPartyId, fid::kOriginalCalledPartyIdLength,
                  fid::kOriginalCalledPartyIdNatureOfAddressInd,
                  fid::kOriginalCalledPartyIdOddEvenIndicator,
                  fid::kOriginalCalledPartyIdNumberingPlanIndicator,
                  fid::kOriginalCalledPartyIdPresRestricIndicator, fid::kAddressSignalInCalled);

template <Pass P>
int decodeRedirectingPartyId(DecodeState *st, ElementContext *ctx, Request<P> *rq) {
    return redirectionNumber<P>(st, ctx, rq, kRedirectingPartyId);
}
CAMEL_INSTANTIATE_UNIT(decodeRedirectingPartyId, DecodeState *, ElementContext *);
CAMEL_UNIT_FIELDS(decodeRedirectingPartyId, fid::kRedirectingPartyIdLength,
                  fid::kRedirectingPartyIdNatureOfAddressInd,
                  fid::kRedirectingPartyIdOddEvenIndicator,
                  fid::kRedirectingPartyIdNumberingPlanIndicator,
                  fid::kRedirectingPartyIdPresRestricIndicator, fid::kAddressSignalInRedir);

template <Pass P>
int decodeRedirectionInformation(DecodeState *st, ElementContext *ctx, Request<P> *rq) {
    return lengthField<P, fid::kRedirectionInformationLength>(st, ctx, rq) &&
    octetFields<P>(st, ctx, rq, kRedirectionOctet1) &&
           octetFields<P>(st, ctx, rq, kRedirectionOctet2);
}
CAMEL_INSTANTIATE_UNIT(decodeRedirectionInformation, DecodeState *, ElementContext *);
CAMEL_UNIT_FIELDS(decodeRedirectionInformation, fid::kRedirectionInformationLength,
                  fid::kRedirectingIndicator, fid::kOriginalRedirectionReasons,
                  fid::kRedirectionCounter, fid::kRedirectingReason);

template <Pass P>
int decodeChargeNumber(DecodeState *st, ElementContext *ctx, Request<P> *rq) {
    uint32_t octet1[2] = {};
    if (!lengthField<P, fid::kChargeNumberLength>(st, ctx, rq) ||
        !octetFields<P>(st, ctx, rq, kChargeOctet1, octet1))
        return 0;
    if (ctx->present != 0)
        g_scratch<P>.oddEven = octet1[1];
    if (!octetFields<P>(st, ctx, rq, kChargeOctet2))
        return 0;
    return withTagContext<P>(kFormatBitsAndOverride, kChargeNumberContext,
                             [&] { return addressSignal<P>(st, ctx, rq); });
}
CAMEL_INSTANTIATE_UNIT(decodeChargeNumber, DecodeState *, ElementContext *);
CAMEL_UNIT_FIELDS(decodeChargeNumber, fid::kChargeNumberLength, fid::kChargeNatureOfAddressInd,
                  fid::kChargeOddEvenIndicator, fid::kChargeNumberingPlanIndicator,
                  fid::kChargeNumberAddressSignalOdd, fid::kChargeNumberDigitsFiller,
                  fid::kChargeNumberAddressSignalEven);

template <Pass P>
int decodeLocationNumber(DecodeState *st, ElementContext *ctx, Request<P> *rq) {
    return lengthField<P, fid::kLocationNumberLength>(st, ctx, rq) &&
           withTagContext<P>(kGenericNumberContext, 0,
                             [&] { return genericAddressBody<P>(st, ctx, rq); });
}
CAMEL_INSTANTIATE_UNIT(decodeLocationNumber, DecodeState *, ElementContext *);
CAMEL_UNIT_FIELDS(decodeLocationNumber, fid::kGenericNumberOddEvenIndicator,
                  fid::kGenericNumberPresRestricIndicator, fid::kAddressSignalInGeneric,
                  fid::kLocationNumberLength, fid::kLocationNumberNatureOfAddressInd,
                  fid::kLocationNumberScreeningIndicator,
                  fid::kLocationNumberNumberingPlanIndicator,
                  fid::kLocationNumberInternalNetworkNumInd);

template <Pass P>
int decodeGenericNumbers(DecodeState *st, ElementContext *ctx, Request<P> *rq) {
    return lengthField<P, fid::kGenericNumbersLength>(st, ctx, rq) &&
    walkTable<P>(st, ctx, rq, kGenericNumberList);
}
CAMEL_INSTANTIATE_UNIT(decodeGenericNumbers, DecodeState *, ElementContext *);
CAMEL_UNIT_FIELDS(decodeGenericNumbers, fid::kGenericNumbersLength, kGenericNumberList);

template <Pass P>
int decodeGenericNumber(DecodeState *st, ElementContext *ctx, Request<P> *rq) {
    return octetField<P, fid::kGenericNumberQualifierIndicator>(st, ctx, rq) &&
           withTagContext<P>(0, kGenericNumberContext,
                             [&] { return genericAddressBody<P>(st, ctx, rq); });
}
CAMEL_INSTANTIATE_UNIT(decodeGenericNumber, DecodeState *, ElementContext *);
CAMEL_UNIT_FIELDS(decodeGenericNumber, fid::kGenericNumberQualifierIndicator,
                  fid::kGenericNumberNatureOfAddressInd, fid::kGenericNumberOddEvenIndicator,
                  fid::kGenericNumberScreeningIndicator, fid::kGenericNumberNumberingPlanIndicator,
                  fid::kGenericNumberNiIndicator, fid::kGenericNumberPresRestricIndicator,
                  fid::kAddressSignalInGeneric);

template <Pass P>
int decodeAdditionalCallingPartyNumber(DecodeState *st, ElementContext *ctx, Request<P> *rq) {
    return octetField<P, fid::kAdditionalCallingPartyNumberQualifierIndicator>(st, ctx, rq) &&
           genericAddress<P>(st, ctx, rq, kAdditionalCallingLayout);
}
CAMEL_INSTANTIATE_UNIT(decodeAdditionalCallingPartyNumber, DecodeState *, ElementContext *);
CAMEL_UNIT_FIELDS(decodeAdditionalCallingPartyNumber,
                  fid::kAdditionalCallingPartyNumberQualifierIndicator,
                  fid::kAdditionalCallingNatureOfAddressInd,
                  fid::kAdditionalCallingOddEvenIndicator,
                  fid::kAdditionalCallingScreeningIndicator,
                  fid::kAdditionalCallingNumberingPlanIndicator,
                  fid::kAdditionalCallingNiIndicator, fid::kAdditionalCallingPresRestricIndicator,
                  fid::kAddressSignalInAnon);

template <Pass P>
int decodeCallingPartysCategory(DecodeState *st, ElementContext *ctx, Request<P> *rq) {
    return lengthField<P, fid::kCallingPartysCategoryLength>(st, ctx, rq) &&
    octetField<P, fid::kCallingPartysCategory>(st, ctx, rq);
}
CAMEL_INSTANTIATE_UNIT(decodeCallingPartysCategory, DecodeState *, ElementContext *);
CAMEL_UNIT_FIELDS(decodeCallingPartysCategory, fid::kCallingPartysCategoryLength,
                  fid::kCallingPartysCategory);

// Carrier selection, then the NA carrier id digits, low half of each octet
// first (as the carrier identification digits of ANSI ISUP are coded),
// shown as one hexadecimal number.
template <Pass P>
int decodeCarrier(DecodeState *st, ElementContext *ctx, Request<P> *rq) {
    return lengthField<P, fid::kCarrierLength>(st, ctx, rq) &&
    octetField<P, fid::kCarrierSelection>(st, ctx, rq) &&
           bcdDigitsField<P>(st, ctx, rq, fx(fid::kNaCarrierId), kCarrierDigits);
}
CAMEL_INSTANTIATE_UNIT(decodeCarrier, DecodeState *, ElementContext *);
CAMEL_UNIT_FIELDS(decodeCarrier, fid::kCarrierLength, fid::kCarrierSelection, fid::kNaCarrierId);

template <Pass P>
int decodeAlertingPattern(DecodeState *st, ElementContext *ctx, Request<P> *rq) {
    if (!lengthField<P, fid::kAlertingPatternLength>(st, ctx, rq))
        return 0;
    if (ctx->present != 0 && !room(st, 16))
        ctx->present = 0;
    return octetsField<P, fid::kAlertingPatternSpare>(st, ctx, rq, 2) &&
    octetField<P, fid::kTypeOfAlerting>(st, ctx, rq);
}
CAMEL_INSTANTIATE_UNIT(decodeAlertingPattern, DecodeState *, ElementContext *);
CAMEL_UNIT_FIELDS(decodeAlertingPattern, fid::kAlertingPatternLength, fid::kAlertingPatternSpare,
                  fid::kTypeOfAlerting);

template <Pass P>
int decodeCause(DecodeState *st, ElementContext *ctx, Request<P> *rq) {
    if (!lengthField<P, fid::kCauseLength>(st, ctx, rq) || !octetFields<P>(st, ctx, rq, kCauseOctet1) ||
        !octetFields<P>(st, ctx, rq, kCauseOctet2))
        return 0;
    if (ctx->present == 0 || octetsLeft(st) == 0)
        return 1;
    return octetsField<P, fid::kDiagnostics>(st, ctx, rq, octetsLeft(st));
}
CAMEL_INSTANTIATE_UNIT(decodeCause, DecodeState *, ElementContext *);
CAMEL_UNIT_FIELDS(decodeCause, fid::kCauseLength, fid::kLocation, fid::kCauseCodingStandard,
                  fid::kCauseValue, fid::kCauseExtensionIndicator, fid::kDiagnostics);

template <Pass P>
int decodeHighLayerCompatibility(DecodeState *st, ElementContext *ctx, Request<P> *rq) {
    if (!lengthField<P, fid::kHighLayerCompatibilityLength>(st, ctx, rq) ||
        !fittedBitsField<P>(st, ctx, rq, fx(fid::kHighLayerCompatibilityCodingStandard), 5, 2, 0))
        return 0;
    if (ctx->present == 0)
        return 1;
    const HighLayerPart &part = st->field.value == 0 ? kCcittHighLayer : kNationalHighLayer;
    uint32_t octet4[2] = {};
    if (!octetFields<P>(st, ctx, rq, part.octet3) ||
        !octetFields<P>(st, ctx, rq, part.octet4, octet4))
        return 0;
    if (ctx->present == 0 || octet4[1] != 0)
        return 1;
    return octetFields<P>(st, ctx, rq, kExtendedHighLayer);
}
CAMEL_INSTANTIATE_UNIT(decodeHighLayerCompatibility, DecodeState *, ElementContext *);
CAMEL_UNIT_FIELDS(decodeHighLayerCompatibility, fid::kHighLayerCompatibilityLength,
                  fid::kHighLayerCompatibilityCodingStandard, fid::kCcittHighLayerInterpretation,
                  fid::kCcittHighLayerPresentationMethod, fid::kHighLayerCharacIdentification,
                  fid::kCcittHighLayerExtensionIndicator, fid::kNationalHighLayerInterpretation,
                  fid::kNationalHighLayerPresentationMethod,
                  fid::kEtsiHighLayerCharIdenti, fid::kNationalHighLayerExtensionIndicator,
                  fid::kExtendedHighLayer);

template <Pass P>
int decodeBearerCapability(DecodeState *st, ElementContext *ctx, Request<P> *rq) {
    return lengthField<P, fid::kBearerCapabilityLength>(st, ctx, rq) &&
    walkTable<P>(st, ctx, rq, kBearerCapability);
}
CAMEL_INSTANTIATE_UNIT(decodeBearerCapability, DecodeState *, ElementContext *);
CAMEL_UNIT_FIELDS(decodeBearerCapability, fid::kBearerCapabilityLength, kBearerCapability);

} // namespace camel
