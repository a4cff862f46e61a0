// The GPRS types: location information with its routing area and LSA
// identities, quality of service in its short and long formats, the access
// point name, end user and GSN addresses, the charging characteristics,
// result and roll-over, and the event-specific information of a GPRS event
// report.
#include "cap/gprs.h"

#include "cap/charging.h"
#include "cap/mobile.h"
#include "cap/rows.h"
#include "cap/units.h"

namespace camel {

// ---- Access Point Name ---------------------------------------------------------------

// The length octet and the name octets form one block that must fit in the
// window; a block that does not is not shown and ends the element.
template <Pass P>
int decodeAccessPointName(DecodeState *st, ElementContext *ctx, Request<P> *rq) {
    if (ctx->present == 0)
        return 1;
    // The length octet is checked before it is peeked, and only then is the whole block tested:
    // eight bits for the length octet plus eight per name octet. For example, a length of 5 needs
    // 48 bits. If either test fails, the element is marked absent and 1 is returned, so the walk
    // goes on with nothing shown rather than failing.
    if (!room(st, 8) || !room(st, 8 + 8 * peekOctet(st))) {
        ctx->present = 0;
        return 1;
    }
    // The length is peeked again before the length field consumes it, because the value field
    // needs that count to know how many name octets to read.
    const uint32_t octets = peekOctet(st);
    // The && stops at a failed length field, so the name octets are then never read.
    return octetField<P, fid::kAccessPointNameLength>(st, ctx, rq) &&
    octetsField<P, fid::kAccessPointNameValue>(st, ctx, rq, octets);
}
CAMEL_INSTANTIATE_UNIT(decodeAccessPointName, DecodeState *, ElementContext *);
// Lists the two fields this unit can fill, as its FieldList.
CAMEL_UNIT_FIELDS(decodeAccessPointName, fid::kAccessPointNameLength, fid::kAccessPointNameValue);

// ---- Routing area identity --------------------------------------------------------------

namespace {
// The routing-area field ids handed to the shared MCC-MNC-LAC decoder, so that block is shown
// under this identity's fields and not under another identity's.
constexpr MccMncFields kRoutingArea{fx(fid::kRoutingAreaMcc), fx(fid::kRoutingAreaNasFillerDonTShow),
                                    fx(fid::kRoutingAreaFiller), fx(fid::kRoutingAreaTwoDigitMnc),
                                    fx(fid::kRoutingAreaThreeDigitMnc),
                                    fx(fid::kRoutingAreaLocationAreaCode)};
}

// The MCC-MNC-LAC block, then the routing area code: its octet as two
// half-octets, bits 8-5 first.
template <Pass P>
int decodeRoutingAreaIdentity(DecodeState *st, ElementContext *ctx, Request<P> *rq) {
    // A failed MCC-MNC-LAC block aborts the unit with 0 before the routing area code is touched.
    if (!mccMncBlock<P>(st, ctx, rq, kRoutingArea))
        return 0;
    // The routing area code is a single octet, so eight bits are asked of the window before it is
    // split.
    needBits(st, ctx, 8);
    // One octet is read as two half-octets, high half first. For example, 0x5A shows 5 then A.
    return halfOctetField<P, fid::kRac>(st, ctx, rq, 1);
}
CAMEL_INSTANTIATE_UNIT(decodeRoutingAreaIdentity, DecodeState *, ElementContext *);
// Every field the unit can fill is listed, including both MNC forms, whichever one the octets
// select.
CAMEL_UNIT_FIELDS(decodeRoutingAreaIdentity, fid::kRoutingAreaMcc,
                  fid::kRoutingAreaNasFillerDonTShow, fid::kRoutingAreaFiller,
                  fid::kRoutingAreaTwoDigitMnc, fid::kRoutingAreaLocationAreaCode, fid::kRac,
                  fid::kRoutingAreaThreeDigitMnc);

// ---- GSN address ---------------------------------------------------------------------------

// Address type (bits 2-1 of octet 1, not consumed) and the address length
// (bits 8-3); an IPv4 address is four octets shown in dotted decimal, any
// other type the remaining octets (at most 16) as hexadecimal digits.
template <Pass P>
int decodeGsnAddress(DecodeState *st, ElementContext *ctx, Request<P> *rq) {
    // Bits 2-1 of the first octet give the type, and the final 0 leaves the octet unconsumed so
    // the length can still be read from it. For example, octet 0x10 gives type 0, and its bits 8-3
    // give length 4.
    if (!fittedBitsField<P>(st, ctx, rq, fx(fid::kGsnAddressType), 0, 2, 0))
        return 0;
    // If the type field left the element absent, nothing further is read and the unit still
    // succeeds.
    if (ctx->present == 0)
        return 1;
    // st->field.value still holds the type just decoded; only type 0 takes the IPv4 path.
    if (st->field.value == 0) {
        // The length occupies bits 8-3 (shift 2, width 6), and the 8 consumes the whole first
        // octet.
        if (!fittedBitsField<P>(st, ctx, rq, fx(fid::kIPv4AddressLength), 2, 6, 8))
            return 0;
        // The IPv4 body is read as exactly four octets, whatever the length field shows.
        return fixedOctets<P>(st, ctx, rq, fx(fid::kIPv4AddressBody), 4);
    }
    // Any non-zero type reads the same length bits, then the rest as hexadecimal digits, up to 16
    // octets.
    return fittedBitsField<P>(st, ctx, rq, fx(fid::kIpv6AddressLength), 2, 6, 8) &&
           halfOctetField<P, fid::kIpv6AddressBody>(st, ctx, rq, 16);
}
CAMEL_INSTANTIATE_UNIT(decodeGsnAddress, DecodeState *, ElementContext *);
CAMEL_UNIT_FIELDS(decodeGsnAddress, fid::kGsnAddressType, fid::kIpv6AddressLength,
                  fid::kIpv6AddressBody, fid::kIPv4AddressLength, fid::kIPv4AddressBody);

namespace {

// Used at tag 85 in the change-of-position and acknowledgement tables and at 84 in the
// establishment table. It has no length field id, so decodeTimeAndTimezone handles everything
// after the tag.
consteval Member timeAndTimezone(uint32_t tag) {
    return el(tag, "Timeand Timezone", fid::kTimeAndTimezone, 0, CAMEL_UNIT(decodeTimeAndTimezone));
}

// ---- GPRS location information ----------------------------------------------------------

// LSA identity: the type bit, then 20 bits read as five half-octets and
// the last three bits of the third octet.
constexpr BitField kLsaIdentity[] = {
    bitField(fid::kLsaIdentityType, 0, 1, 1),
    bitField(fid::kLsaIdentityFirstPart, 0, 4, 20, 5),
    bitField(fid::kLsaIdentityCont, 0, 3, 3),
};
// The three entries consume 1 + 20 + 3 = 24 bits, the identity's three octets. The 5 splits the
// middle 20 bits into five 4-bit pieces.
constexpr BitLayout kLsaIdentityLayout = layout(kLsaIdentity);

// In order.  The cell, service area or location area identity [0] comes
// in two forms: bare octets, its kind told by its length (80), or nested,
// holding 80 CGI or 81 LAI as elements (A0), as SGSNs send it.
constexpr Member kLocationInformationGprs[] = {
    el(0x80, fid::kCellIdOrSaiOrLaiTag, fid::kCellIdOrSaiOrLaiLength, CAMEL_UNIT(decodeCellIdOrLaiOctets)),
    el(0xA0, fid::kCellIdOrSaiOrLaiTag, fid::kCellIdOrSaiOrLaiLength, CAMEL_UNIT(decodeCellIdOrLaiChoice)),
    routingAreaIdentity(0x81),
    el(0x82, fid::kGeographicalInformationTag, fid::kGeographicalInformationLength,
       CAMEL_UNIT(decodeGeographicalInformation)),
    el(0x83, "SGSN Number", fid::kSgsnNumberSmsMscAddressTag, 0, CAMEL_UNIT(decodeIsdnAddressString)),
    el(0x84, "LSA Identity", fid::kLsaIdentity, fid::kLsaIdentityLength, bits(kLsaIdentityLayout)),
    el(0xA5, fid::kExtensionContainerTag, 0, CAMEL_UNIT(decodeExtensionContainer)),
    el(0x86, fid::kSaiPresentTag, fid::kNullLength, none()),
};

// ---- Quality of service -----------------------------------------------------------------

// The short format: reliability and delay class, precedence and peak
// throughput, mean throughput; each octet's fields show its bits and the
// last consumes it.
#define CAMEL_SHORT_QOS_(reliabilityId, delayId, precedenceId, peakId, meanId)                \
    bitField(reliabilityId, 0, 3, 0), bitField(delayId, 3, 3, 8),                              \
        bitField(precedenceId, 0, 3, 0), bitField(peakId, 4, 4, 8), bitField(meanId, 0, 5, 8)
// Three octets in all. Fields with a last argument of 0 only show their bits, and the field with 8
// then consumes the octet. For example, a first octet of 0x1B gives 3 in bits 3-1 and 3 in bits
// 6-4.
constexpr BitField kShortQos[] = {CAMEL_SHORT_QOS_(fid::kShortQosReliabilityClass,
                                                   fid::kShortQosCodingStandard,
                                                   fid::kShortQosPrecedenceClass,
                                                   fid::kShortQosPeakThroughput,
                                                   fid::kShortQosMeanThroughput)};
// The long format: the three octets of the short format, then octets 4 to 11.
constexpr BitField kLongQos[] = {
    CAMEL_SHORT_QOS_(fid::kLongQosReliabilityClass, fid::kLongQosCodingStandard, fid::kLongQosPrecedenceClass,
                     fid::kLongQosPeakThroughput, fid::kLongQosMeanThroughput),
    bitField(fid::kDeliveryOfErroneousSdUs, 0, 3, 0), bitField(fid::kDeliveryOrder, 3, 2, 0),
    bitField(fid::kTrafficClass, 5, 3, 8),
    bitField(fid::kMaximumSduSize, 0, 8, 8),
    bitField(fid::kMaximumBitRateForUplink, 0, 8, 8),
    bitField(fid::kMaximumBitRateForDownlink, 0, 8, 8),
    bitField(fid::kSduErrorRation, 0, 4, 0), bitField(fid::kResidualBitErrorRateBer, 4, 4, 8),
    bitField(fid::kTrafficHandlingPriority, 0, 2, 0), bitField(fid::kTransferDelay, 2, 6, 8),
    bitField(fid::kGuaranteedBitRateForUplink, 0, 8, 8),
    bitField(fid::kGuaranteedBitRateForDownlink, 0, 8, 8),
};
#undef CAMEL_SHORT_QOS_
// Each layout is built from its array at compile time, so it stays in step with the entries above.
constexpr BitLayout kShortQosLayout = layout(kShortQos);
// The long format consumes 3 + 8 = 11 octets. The eight added octets are one of delivery and
// traffic-class fields, three single-octet sizes and rates, two shared octets, and two guaranteed
// rates.
constexpr BitLayout kLongQosLayout = layout(kLongQos);

// The tag alone selects the format: 80 gives the three-octet short layout, 81 the eleven-octet
// long one.
constexpr Member kGprsQos[] = {
    alt(0x80, "Short QoS format", fid::kShortQosFormatLength, bits(kShortQosLayout)),
    alt(0x81, "Long QoS format", fid::kLongQosFormatLength, bits(kLongQosLayout)),
};
// As a Choice, the alternative met is recorded in kGprsQosChoice.
constexpr MemberTable kGprsQosChoice = members(Walk::Choice, kGprsQos, fid::kGprsQosChoice);

// Each QoS extension is one element whose content is shown as half-octets, with 255 as the limit
// given to halfOctets.
constexpr Member kQosExtension[] = {
    el(0x80, fid::kExt2QosSubscribedTag, fid::kExt2QosSubscribedLength,
       halfOctets(fid::kExt2QosSubscribedInfo, 255))};
// The extension is walked in order, with its single element.
constexpr MemberTable kQosExtensionMembers = members(Walk::InOrder, kQosExtension);

// Requested, subscribed and negotiated QoS share their fields.
constexpr Member kQualityOfService[] = {
    el(0xA0, fid::kRequestedQosTag, fid::kRequestedQosLength, table(kGprsQosChoice)),
    el(0xA1, "Subscribed QoS", fid::kRequestedQosTag, fid::kRequestedQosLength, table(kGprsQosChoice)),
    el(0xA2, "Negotiated QoS", fid::kRequestedQosTag, fid::kRequestedQosLength, table(kGprsQosChoice)),
    el(0xA3, fid::kRequestedQosExtensionTag, fid::kRequestedQosExtensionLength, table(kQosExtensionMembers)),
    el(0xA4, fid::kSubscribedQosExtensionTag, fid::kRequestedQosExtensionLength, table(kQosExtensionMembers)),
    el(0xA5, fid::kNegotiatedQosExtensionTag, fid::kRequestedQosExtensionLength, table(kQosExtensionMembers)),
};

// ---- End user address ------------------------------------------------------------------

constexpr Member kEndUserAddress[] = {
    el(0x80, "PDP Type Origination", fid::kPdpTypeOriginationTag, fid::kPdpTypeOriginationLength,
       halfOctets(fid::kPdpTypeOrigination, 1)),
    el(0x81, "PDP Type Number", fid::kPdpTypeNumberTag, fid::kPdpTypeNumberLength,
       halfOctets(fid::kPdpTypeNumber, 1)),
    el(0x82, "PDP Type Address", fid::kPdpTypeAddressTag, fid::kPdpTypeAddressLength,
       halfOctets(fid::kPdpTypeAddress, 52)),
};

// ---- Charging -----------------------------------------------------------------------------

// Volumes and times are unsigned 32-bit integers: up to five content
// octets, the first of them a zero when the value is 2^31 or more.
constexpr uint8_t kCounterOctets = 5;

// Both alternatives are primitive integers of up to kCounterOctets octets. For example, 3600
// seconds arrives as 81 02 0E 10.
constexpr Member kChargingCharacteristics[] = {
    alt(0x80, "Max Transferred Volume", fid::kMaxTransferredVolumeLength,
        integer(fid::kMaxTransferredVolumeByte, kCounterOctets)),
    alt(0x81, "Max Elapsed Time", fid::kMaxElapsedTimeLength,
        integer(fid::kMaxElapsedTimeSecond, kCounterOctets)),
};

// The tariff-switch sequence of a volume or time: the value since the last
// switch [0] and the one of the switch interval [1], each with a tag,
// length and value field.
consteval Member counter(uint32_t tag, const char *name, uint32_t tagId, uint32_t lengthId,
                         uint32_t valueId) {
    // Each counter carries its own tag, length and value fields, so the four sequences below keep
    // separate field ids.
    return el(tag, name, tagId, lengthId, integer(valueId, kCounterOctets));
}
// Defines table##Rows and, from them, the Loop table named table, so each tariff-switch pair takes
// one invocation.
#define CAMEL_TARIFF_SWITCH_(table, sinceName, sinceTagId, sinceLengthId, sinceValueId,           \
                             intervalName, intervalTagId, intervalLengthId, intervalValueId)      \
    constexpr Member table##Rows[] = {                                                         \
        counter(0x80, sinceName, sinceTagId, sinceLengthId, sinceValueId),                     \
        counter(0x81, intervalName, intervalTagId, intervalLengthId, intervalValueId)};        \
    constexpr MemberTable table = members(Walk::Loop, table##Rows)
// The four invocations give the volume, GPRS time, roll-over volume and roll-over time sequences.
// Each has its own field ids but the same tags, 80 and 81.
CAMEL_TARIFF_SWITCH_(kVolumeIfTariffSwitch, "Volume Since Last Tariff Switch",
                     fid::kVolumeSinceLastTariffSwitchTag, fid::kVolumeSinceLastTariffSwitchLength,
                     fid::kVolumeSinceLastTariffSwitchByte, "Volume Tariff Switch Interval",
                     fid::kVolumeTariffSwitchIntervalTag, fid::kVolumeTariffSwitchIntervalLength,
                     fid::kVolumeTariffSwitchIntervalByte);
CAMEL_TARIFF_SWITCH_(kTimeIfTariffSwitch, "Time GPRS Since Last Tariff Switch",
                     fid::kTimeGprsSinceLastTariffSwitchTag, fid::kTimeGprsSinceLastTariffSwitchLength,
                     fid::kTimeGprsSinceLastTariffSwitchSecond, "Time GPRS Tariff Switch Interval",
                     fid::kTimeGprsTariffSwitchIntervalTag, fid::kTimeGprsTariffSwitchIntervalLength,
                     fid::kTimeGprsTariffSwitchIntervalSecond);
CAMEL_TARIFF_SWITCH_(kVolumeRollOverIfTariffSwitch, "RO-volume Since Last Tariff Switch",
                     fid::kRoVolumeSinceLastTariffSwitchTag, fid::kRoVolumeSinceLastTariffSwitchLength,
                     fid::kRoVolumeSinceLastTariffSwitch, "RO-volume Tariff Switch Interval",
                     fid::kRoVolumeTariffSwitchIntervalTag, fid::kRoVolumeTariffSwitchIntervalLength,
                     fid::kRoVolumeTariffSwitchInterval);
CAMEL_TARIFF_SWITCH_(kTimeRollOverIfTariffSwitch, "RO-time GPRS Since Last Tariff Switch",
                     fid::kRoTimeGprsSinceLastTariffSwitchTag, fid::kRoTimeGprsSinceLastTariffSwitchLength,
                     fid::kRoTimeGprsSinceLastTariffSwitch, "RO-time GPRS Tariff Switch Interval",
                     fid::kRoTimeGprsTariffSwitchIntervalTag, fid::kRoTimeGprsTariffSwitchIntervalLength,
                     fid::kRoTimeGprsTariffSwitchInterval);
#undef CAMEL_TARIFF_SWITCH_

// A volume or time: without a tariff switch [0] one value, with one [1]
// the tariff-switch sequence; the choice field tells them apart.
consteval Member withoutSwitch(const char *name, uint32_t lengthId, uint32_t valueId) {
    // The no-switch alternative is a bare integer, hence the primitive tag 80.
    return alt(0x80, name, lengthId, integer(valueId, kCounterOctets));
}
consteval Member withSwitch(const char *name, uint32_t lengthId, const MemberTable &sequence) {
    // The with-switch alternative is constructed (A1) because it holds a sequence of the two
    // counters.
    return alt(0xA1, name, lengthId, table(sequence));
}
constexpr Member kTransferredVolume[] = {
    withoutSwitch("Volume If No Tariff Switch", fid::kVolumeIfNoTariffSwitchLength,
                  fid::kVolumeIfNoTariffSwitchByte),
    withSwitch("Volume If Tariff Switch", fid::kVolumeIfTariffSwitchLength, kVolumeIfTariffSwitch)};
constexpr Member kElapsedTime[] = {
    withoutSwitch("Time GPRS If No Tariff Switch", fid::kTimeGprsIfNoTariffSwitchLength,
                  fid::kTimeGprsIfNoTariffSwitchSecond),
    withSwitch("Time GPRS If Tariff Switch", fid::kTimeGprsIfTariffSwitchLength, kTimeIfTariffSwitch)};
constexpr Member kVolumeRollOver[] = {
    withoutSwitch("RO-volume If No Tariff Switch", fid::kRoVolumeIfNoTariffSwitchLength,
                  fid::kRoVolumeIfNoTariffSwitch),
    withSwitch("RO-volume If Tariff Switch", fid::kRoVolumeIfTariffSwitchLength,
               kVolumeRollOverIfTariffSwitch)};
constexpr Member kTimeRollOver[] = {
    withoutSwitch("RO-time GPRS If No Tariff Switch", fid::kRoTimeGprsIfNoTariffSwitchLength,
                  fid::kRoTimeGprsIfNoTariffSwitch),
    withSwitch("RO-time GPRS If Tariff Switch", fid::kRoTimeGprsIfTariffSwitchLength,
               kTimeRollOverIfTariffSwitch)};
// Each volume or time choice records its alternative in its own choice field, so the four can be
// told apart in the output.
constexpr MemberTable kTransferredVolumeChoice = members(Walk::Choice, kTransferredVolume,
                                                         fid::kTransferredVolumeChoice);
constexpr MemberTable kElapsedTimeChoice = members(Walk::Choice, kElapsedTime, fid::kElapsedTimeChoice);
constexpr MemberTable kVolumeRollOverChoice = members(Walk::Choice, kVolumeRollOver,
                                                      fid::kVolumeRollOverChoice);
constexpr MemberTable kTimeRollOverChoice = members(Walk::Choice, kTimeRollOver, fid::kTimeRollOverChoice);

// Two choices are nested. For example, the octets A0, then A1, then 80 lead to "Volume Since Last
// Tariff Switch".
constexpr Member kChargingResult[] = {
    alt(0xA0, "Transferred Volume", fid::kTransferredVolumeLength, table(kTransferredVolumeChoice)),
    alt(0xA1, "Elapsed Time", fid::kElapsedTimeLength, table(kElapsedTimeChoice)),
};
// Same shape as the charging result, but built on the roll-over choices and their fields.
constexpr Member kChargingRollOver[] = {
    alt(0xA0, "Transferred Volume Roll Over", fid::kTransferredVolumeRollOverLength,
        table(kVolumeRollOverChoice)),
    alt(0xA1, "Elapsed Time Roll Over", fid::kElapsedTimeRollOverLength, table(kTimeRollOverChoice)),
};

// ---- Event Specific Info GPRS -------------------------------------------------------------

consteval Member initiatingEntity() {
    // The initiating entity is a single octet shown as one value.
    return el(0x80, fid::kInitiatingEntityTag, fid::kInitiatingEntityLength,
              octet(fid::kInitiatingEntityEventTypeValue));
}

// Attach and change of position carry only the location information, at A0.
constexpr Member kAttachChangeOfPosition[] = {locationInformationGprs(0xA0)};
// The helpers take the tag because each alternative numbers the same members differently. For
// example, location information is A2 here but A3 in establishment.
constexpr Member kPdpContextChangeOfPosition[] = {
    accessPointName(0x80), chargingId(0x81), locationInformationGprs(0xA2),
    endUserAddress(0xA3),  qualityOfService(0xA4), timeAndTimezone(0x85),
    gsnAddress(0x86),
};
// Detach and disconnect share this table, so they differ only in the alternative's tag and name.
// The routing-area-update member is a NULL and has no value field.
constexpr Member kDetachOrDisconnect[] = {
    initiatingEntity(),
    el(0x81, fid::kRoutingAreaUpdateTag, fid::kNullLength, none()),
};
// Establishment carries no charging id or GSN address, unlike the two neighbouring tables.
constexpr Member kPdpContextEstablishment[] = {
    accessPointName(0x80), endUserAddress(0xA1),     qualityOfService(0xA2),
    locationInformationGprs(0xA3), timeAndTimezone(0x84), pdpInitiationType(0x85),
    nullWindow(0x86),
};
constexpr Member kPdpContextEstablishmentAck[] = {
    accessPointName(0x80), chargingId(0x81),       endUserAddress(0xA2),
    qualityOfService(0xA3), locationInformationGprs(0xA4), timeAndTimezone(0x85),
    gsnAddress(0x86),
};
// Each alternative's members are walked as a Loop table.
constexpr MemberTable kAttachChangeOfPositionLoop = members(Walk::Loop, kAttachChangeOfPosition);
constexpr MemberTable kPdpContextChangeOfPositionLoop =
    members(Walk::Loop, kPdpContextChangeOfPosition);
constexpr MemberTable kDetachOrDisconnectLoop = members(Walk::Loop, kDetachOrDisconnect);
constexpr MemberTable kPdpContextEstablishmentLoop = members(Walk::Loop, kPdpContextEstablishment);
constexpr MemberTable kPdpContextEstablishmentAckLoop =
    members(Walk::Loop, kPdpContextEstablishmentAck);

// All six alternatives share one length field id and are told apart by the choice field, which
// records the tag from A0 to A5.
constexpr Member kEventSpecificInfoGprs[] = {
    alt(0xA0, "Attach Change Of Pos Specific Info", fid::kEventSpecificInfoGprsAlternativeLength,
        table(kAttachChangeOfPositionLoop)),
    alt(0xA1, "PDP Context Change Of Posi Spec Info",
        fid::kEventSpecificInfoGprsAlternativeLength,
        table(kPdpContextChangeOfPositionLoop)),
    alt(0xA2, "Detach Specific Info", fid::kEventSpecificInfoGprsAlternativeLength,
        table(kDetachOrDisconnectLoop)),
    alt(0xA3, "Disconnect Specific Info", fid::kEventSpecificInfoGprsAlternativeLength,
        table(kDetachOrDisconnectLoop)),
    alt(0xA4, "PDP Context Establishment Specific Info",
        fid::kEventSpecificInfoGprsAlternativeLength,
        table(kPdpContextEstablishmentLoop)),
    alt(0xA5, "PDP Context Establishment Acknowledgement Specific Info",
        fid::kEventSpecificInfoGprsAlternativeLength, table(kPdpContextEstablishmentAckLoop)),
};

// ---- AOC GPRS ----------------------------------------------------------------------------------

constexpr Member kAocGprs[] = {
    el(0xA0, fid::kAocGprsTag, fid::kAocGprsLength, table(kAocBeforeAnswerMembers)),
    pdpId(0x81),
};
// The AOC GPRS members, the advice of charge at A0 and the PDP id at 81, are walked as a Loop.
constexpr MemberTable kAocGprsLoop = members(Walk::Loop, kAocGprs);
// The SCI GPRS billing characteristics are a universal SEQUENCE (30) whose content is that Loop
// table. The A0 member reuses kAocBeforeAnswerMembers from the charging types.
constexpr Member kSciGprsBillingCharging[] = {el(0x30, fid::kSciGprsBillingChargingSequenceTag,
                                                 fid::kSciGprsBillingChargingSequenceLength,
                                                 table(kAocGprsLoop))};

// A single bit, bit 1, shows AOC support, and the 8 consumes the octet.
constexpr BitField kSgsnCapabilities[] = {bitField(fid::kAocSupport, 0, 1, 8)};

} // namespace

// Sequence types are walked in order. The CHOICE types below each name the choice field that
// records their alternative, and the SCI GPRS billing table walks its one SEQUENCE member as a
// Loop.
constexpr MemberTable kLocationInformationGprsTable =
    members(Walk::InOrder, kLocationInformationGprs);
constexpr MemberTable kQualityOfServiceTable = members(Walk::InOrder, kQualityOfService);
constexpr MemberTable kEndUserAddressTable = members(Walk::InOrder, kEndUserAddress);
// The charging characteristics record their alternative, 80 for volume or 81 for time, in
// kChargingCharacteristicsChoice.
constexpr MemberTable kChargingCharacteristicsTable =
    members(Walk::Choice, kChargingCharacteristics, fid::kChargingCharacteristicsChoice);
constexpr MemberTable kChargingResultTable = members(Walk::Choice, kChargingResult,
                                                     fid::kChargingResultChoice);
constexpr MemberTable kChargingRollOverTable = members(Walk::Choice, kChargingRollOver,
                                                       fid::kChargingRollOverChoice);
constexpr MemberTable kEventSpecificInfoGprsTable =
    members(Walk::Choice, kEventSpecificInfoGprs, fid::kEventSpecificInfoGprsChoice);
constexpr MemberTable kSciGprsBillingChargingTable = members(Walk::Loop, kSciGprsBillingCharging);
// The SGSN capabilities layout, built from the one-bit field above.
constexpr BitLayout kSgsnCapabilitiesLayout = layout(kSgsnCapabilities);

} // namespace camel
