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
    int ok = fittedBitsField<P>(st, ctx, rq, fx(1647), 0, 5, 0);
    if (ok && ctx->present != 0) {
        s.choiceTag = st->field.value;
        ok = decodeGenericDigits<P>(st, ctx, rq);
    }
    s.tagContext = saved;
    return ok;
}
CAMEL_UNIT_FIELDS(decodeDigitsResponse, 1647, decodeGenericDigitsFields);

constexpr Member kReceivedInformation[] = {
    alt(0x80, "Digits Response", 1917, CAMEL_UNIT(decodeDigitsResponse)),
};

constexpr Member kInitiateCallAttemptResult[] = {
    el(0x80, "Supported Camel Phases", 4190, 4191, halfOctets(4192, 255)),
    el(0x81, "Offered Camel4 Functionalities", 4193, 4194, halfOctets(4195, 255)),
    el(0xA2, 1481, 0, CAMEL_UNIT(decodeExtensions)),
};
constexpr MemberTable kInitiateCallAttemptResultLoop =
    members(Walk::Loop, kInitiateCallAttemptResult);
// Its identifier is taken whatever it is.
constexpr Member kInitiateCallAttemptRes[] = {
    el(kAnyTag, "Initiate Call Attempt Res", 4169, 4170, table(kInitiateCallAttemptResultLoop)),
};

constexpr Member kCancelFailedMembers[] = {
    el(0x80, 1922, 1923, octet(1924)),
    el(0x81, 1925, 1926, octet(1927)),
};
constexpr MemberTable kCancelFailedSequence = members(Walk::Mandatory, kCancelFailedMembers);

} // namespace

constexpr MemberTable kReceivedInformationTable =
    members(Walk::Choice, kReceivedInformation, 1918);
constexpr MemberTable kInitiateCallAttemptResultTable =
    members(Walk::InOrder, kInitiateCallAttemptRes);

constexpr Member kCancelFailedParameter =
    el(0x30, "Cancel Failed", 1920, 1921, table(kCancelFailedSequence));
constexpr Member kRequestedInfoErrorParameter =
    el(0x0A, "Requested Info Error", 1928, 1929, octet(1930));
constexpr Member kSystemFailureParameter = el(0x0A, "System Failure", 1931, 1933, octet(1934));
constexpr Member kTaskRefusedParameter = el(0x0A, "Task Refused", 1935, 1936, octet(1937));

} // namespace camel
