// The results of Prompt And Collect User Information and Initiate Call
// Attempt, and the parameters of the four errors that have one, as member
// tables and rows; the dispatch (cap/dispatch.cpp) calls them by code.
#include "cap/results.h"

#include <cstdint>

#include "cap/units.h"

namespace camel {

namespace {

// The digits a Prompt And Collect User Information collected: the type of
// digits (bits 5 to 1 of the first octet, read without consuming it), then
// the generic digits, decoded with the results' field ids.
template <Pass P>
int decodeDigitsResponse(DecodeState *st, ElementContext *ctx, Request<P> *rq) {
    Scratch &s = g_scratch<P>;
    const uint32_t saved = s.tagContext;
    s.tagContext |= 0x800000u;
    int ok = fittedBitsField<P>(st, ctx, rq, fx(fid::kDigitsResponseTypeOfDigits), 0, 5, 0);
    if (ok && ctx->present != 0) {
        s.choiceTag = st->field.value;
        ok = decodeGenericDigits<P>(st, ctx, rq);
    }
    s.tagContext = saved;
    return ok;
}
CAMEL_UNIT_FIELDS(decodeDigitsResponse, fid::kDigitsResponseTypeOfDigits,
                  decodeGenericDigitsFields);

constexpr Member kReceivedInformation[] = {
    alt(0x80, "Digits Response", fid::kDigitsResponseLength, CAMEL_UNIT(decodeDigitsResponse)),
};

constexpr Member kInitiateCallAttemptResult[] = {
    el(0x80, "Supported Camel Phases", fid::kSupportedCamelPhasesTag, fid::kSupportedCamelPhasesLength,
       halfOctets(fid::kSupportedCamelPhasesInfo, 255)),
    el(0x81, "Offered Camel4 Functionalities", fid::kOfferedCamel4FunctionalitiesTag,
       fid::kOfferedCamel4FunctionalitiesLength, halfOctets(fid::kOfferedCamel4FunctionalitiesInfo, 255)),
    el(0xA2, fid::kExtensionsTag, 0, CAMEL_UNIT(decodeExtensions)),
};
constexpr MemberTable kInitiateCallAttemptResultLoop =
    members(Walk::Loop, kInitiateCallAttemptResult);
// Its identifier is taken whatever it is.
constexpr Member kInitiateCallAttemptRes[] = {
    el(kAnyTag, "Initiate Call Attempt Res", fid::kInitiateCallAttemptResTag,
       fid::kInitiateCallAttemptResLength, table(kInitiateCallAttemptResultLoop)),
};

constexpr Member kCancelFailedMembers[] = {
    el(0x80, fid::kProblemTag, fid::kProblemLength, octet(fid::kProblem)),
    el(0x81, fid::kOperationTag, fid::kOperationLength, octet(fid::kOperationInvokeId)),
};
constexpr MemberTable kCancelFailedSequence = members(Walk::Mandatory, kCancelFailedMembers);

} // namespace

constexpr MemberTable kReceivedInformationTable =
    members(Walk::Choice, kReceivedInformation, fid::kReceivedInformationChoice);
constexpr MemberTable kInitiateCallAttemptResultTable =
    members(Walk::InOrder, kInitiateCallAttemptRes);

constexpr Member kCancelFailedParameter =
    el(0x30, "Cancel Failed", fid::kCancelFailedSequenceTag, fid::kCancelFailedSequenceLength,
       table(kCancelFailedSequence));
constexpr Member kRequestedInfoErrorParameter =
    el(0x0A, "Requested Info Error", fid::kRequestedParameterTag, fid::kRequestedParameterLength,
       octet(fid::kValue));
constexpr Member kSystemFailureParameter = el(0x0A, "System Failure", fid::kSystemFailureParameterTag,
                                              fid::kSystemFailureParameterLength,
                                              octet(fid::kUnavailableNetworkResource));
constexpr Member kTaskRefusedParameter = el(0x0A, "Task Refused", fid::kTaskRefusedParameterTag,
                                            fid::kTaskRefusedParameterLength, octet(fid::kParameterValue));

} // namespace camel
