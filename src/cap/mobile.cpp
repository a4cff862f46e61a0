// Mobile identities and time (CUG index, IMSI, subscriber state, called
// party BCD number, time and time zone), the mobile members of the Initial
// DP argument extension, the announcement flags, the collected-information
// request and the timers.  Location information is in location.cpp.
#include "cap/mobile.h"
#include "cap/rows.h"
#include "cap/units.h"

namespace camel {

namespace {

// IMSI digits, low half of each octet first.  Eight octets hold fifteen
// digits and a filler half-octet shown as a field of its own; any other
// length holds two digits an octet, less a filler that ends an odd count.
template <Pass P>
int imsiDigits(DecodeState *st, ElementContext *ctx, Request<P> *rq) {
    const uint32_t octets = g_scratch<P>.lengthValue;
    if (octets != 8) {
        const uint32_t digits = octets > 0x7FFFFFFFu ? 0xFFFFFFFFu : 2 * octets;
        return digitsBeforeFiller<P>(st, ctx, rq, fx(2029), digits, endsWithFiller(st));
    }
    return bcdDigitsField<P>(st, ctx, rq, fx(2025), 15) &&
           fittedBitsField<P>(st, ctx, rq, fx(2026), 0, 4, 4);
}
CAMEL_UNIT_FIELDS(imsiDigits, 2025, 2026, 2029);

// Numbering plan (bits 4-1), type of number (bits 7-5), up to 24 TBCD
// digits (a filler ending an odd count is not one of them).
template <Pass P>
int calledPartyBcdNumber(DecodeState *st, ElementContext *ctx, Request<P> *rq) {
    return fittedBitsField<P>(st, ctx, rq, fx(2139), 0, 4, 0) &&
           fittedBitsField<P>(st, ctx, rq, fx(2140), 4, 3, 8) &&
           digitsBeforeFiller<P>(st, ctx, rq, fx(2141), 24, endsWithFiller(st));
}
CAMEL_UNIT_FIELDS(calledPartyBcdNumber, 2139, 2140, 2141);

// The date and time (0x02 0x50 shows as 2005), then the time zone, shown
// in decimal (0x8A: " - " 28 quarter hours).
template <Pass P>
int timeAndTimezone(DecodeState *st, ElementContext *ctx, Request<P> *rq) {
    constexpr FieldIndex kParts[] = {fx(2233), fx(2234), fx(2235), fx(2236), fx(2237), fx(2238)};
    return dateAndTime<P>(st, ctx, rq, kParts) && timeZone<P>(st, ctx, rq, fx(2239), fx(2240), 10);
}
CAMEL_UNIT_FIELDS(timeAndTimezone, 2233, 2234, 2235, 2236, 2237, 2238, 2239, 2240);

constexpr Member kCugIndex = body("CUG Index", 1192, integer(1193, 2));
constexpr Member kImsi = body("IMSI", 2020, CAMEL_UNIT(imsiDigits));
constexpr Member kCalledPartyBcdNumber =
    body("Called Party Bcd Number", 2138, CAMEL_UNIT(calledPartyBcdNumber));
constexpr Member kTimeAndTimezone = body("Timeand Timezone", 2232, CAMEL_UNIT(timeAndTimezone));

// ---- Subscriber State: the alternative whose identifier comes first ----------------------

constexpr Member kSubscriberState[] = {
    el(0x80, "Assumed Idle", 2116, 2117, none()),
    el(0x81, "Camel Busy", 2118, 2119, none()),
    el(0x0A, "Net Det Not Reachable", 2120, 2121, octet(2122)),
    el(0x82, "Not Provided From VLR", 2123, 2124, none()),
};
constexpr MemberTable kSubscriberStateChoice = members(Walk::FirstMatch, kSubscriberState);

// ---- Initial DP Arg Extension -----------------------------------------------------------

// [1]: the forwarding destination number (a called party number) from
// phase 3 on; in a CAP v2 dialogue phase 2's GMSC address, an ISDN address
// string under the GMSC address's fields.  Phase 2's naCarrierInformation
// [0] is a SEQUENCE (A0), which no row names.  A message without a
// dialogue portion (most Continue and End messages) has no known context
// and takes the later layout.  Starts at the identifier.
template <Pass P>
int gmscAddressOrForwardingNumber(DecodeState *st, ElementContext *ctx, Request<P> *rq) {
    if (g_scratch<P>.phase2Context == 0)
        return octetField<P, 1614>(st, ctx, rq) && decodeCalledPartyNumber<P>(st, ctx, rq);
    setElementName<P>(st, "ISDN Address String");
    return octetField<P, 2149>(st, ctx, rq) && decodeIsdnAddressString<P>(st, ctx, rq);
}
CAMEL_UNIT_FIELDS(gmscAddressOrForwardingNumber, 1614, decodeCalledPartyNumberFields, 2149,
                  decodeIsdnAddressStringFields);

constexpr Member kInitialDpArgExtension[] = {
    el(0x80, "ISDN Address String", 2149, 0, CAMEL_UNIT(decodeIsdnAddressString)),
    el(0x81, "Called Party Number", 0, 0, CAMEL_UNIT(gmscAddressOrForwardingNumber)),
    octetString(0x82, "MS_Classmark2", 4216),
    octetString(0x83, "IMEI", 4219),
    octetString(0x84, "Supported Camel Phases", 4190),
    octetString(0x85, "Offered Camel4 Functionalities", 4193),
    el(0xA6, 1698, 0, CAMEL_UNIT(decodeBearerCapability)),
    octetString(0xA7, "Ext_BasicServiceCode", 4222),
    octetString(0xA8, "High Layer Compatibility", 4229),
    octetString(0x89, "Low Layer Compatibility", 4226),
    octetString(0x8A, "Low Layer Compatibility", 4226),
};

// ---- Announcement flags and timers -----------------------------------------------------------

constexpr Member kDisconnectFromIpForbidden =
    body("Disconnect From IP Forbidden", 1834, octet(1835));
constexpr Member kRequestAnnounceComplete = body("Request Announce Complete", 1838, octet(1839));
constexpr Member kRequestAnnouncementStartedNotification =
    body("requestAnnouncementStartedNotification", 4236, octet(4237));
constexpr Member kTimerId = body("Timer Id", 2305, octet(2306));
constexpr Member kTimerValue = body("Timer Value", 1375, integer(1376, 4));

// ---- Collect Info: a choice whose only alternative is the collected digits ------------------

constexpr Member kCollectedDigits[] = {
    el(0x80, 1861, 1862, octet(1863)),
    el(0x81, 1864, 1865, octet(1866)),
    el(0x82, 1867, 1868, integer(1869, 2)),
    el(0x83, 1870, 1871, integer(1872, 2)),
    el(0x84, 1873, 1874, integer(1875, 2)),
    el(0x85, 1876, 1877, octet(1878)),
    el(0x86, 1879, 1880, octet(1881)),
    el(0x87, 1882, 1883, octet(1884)),
    el(0x88, 1885, 1886, octet(1887)),
    el(0x89, 1889, 1890, octet(1891)),
    el(0x8A, 1893, 1894, octet(1895)),
};
constexpr MemberTable kCollectedDigitsMembers = members(Walk::InOrder, kCollectedDigits);
constexpr Member kCollectedInfo[] = {
    alt(0xA0, "Collected Digits", 1848, table(kCollectedDigitsMembers))};
constexpr MemberTable kCollectedInfoChoice = members(Walk::Choice, kCollectedInfo, 1843);
constexpr Member kCollectInfo = body("Collect Info", 1842, table(kCollectedInfoChoice));

} // namespace

CAMEL_BODY_UNIT(decodeCugIndex, kCugIndex);
CAMEL_BODY_UNIT(decodeImsi, kImsi);
CAMEL_BODY_UNIT(decodeCalledPartyBcdNumber, kCalledPartyBcdNumber);
CAMEL_BODY_UNIT(decodeTimeAndTimezone, kTimeAndTimezone);
CAMEL_BODY_UNIT(decodeDisconnectFromIpForbidden, kDisconnectFromIpForbidden);
CAMEL_BODY_UNIT(decodeRequestAnnounceComplete, kRequestAnnounceComplete);
CAMEL_BODY_UNIT(decodeRequestAnnouncementStartedNotification,
                kRequestAnnouncementStartedNotification);
CAMEL_BODY_UNIT(decodeTimerId, kTimerId);
CAMEL_BODY_UNIT(decodeTimerValue, kTimerValue);
CAMEL_BODY_UNIT(decodeCollectInfo, kCollectInfo);

// Units called right after their element's length field.
CAMEL_TABLE_UNIT(decodeSubscriberState, kSubscriberStateChoice);

constexpr MemberTable kInitialDpArgExtensionTable = members(Walk::Loop, kInitialDpArgExtension);

} // namespace camel
