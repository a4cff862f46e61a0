// The GPRS types (cap/gprs.cpp) as rows other units use, among them the
// GPRS operations' arguments (cap/arguments_gprs.cpp).
#pragma once

#include <cstdint>

#include "engine/members.h"

namespace camel {

// ---- Types ---------------------------------------------------------------------------
// The members of the GPRS location information, from the cell identity to
// SAI present.
extern const MemberTable kLocationInformationGprsTable;
// Quality of service: requested, subscribed and negotiated QoS and their
// extensions.
extern const MemberTable kQualityOfServiceTable;
// End user address: PDP type origination and number, PDP address.
extern const MemberTable kEndUserAddressTable;
// Charging characteristics, charging result and charging roll-over: a
// choice field, then the alternative from its length.
extern const MemberTable kChargingCharacteristicsTable;
extern const MemberTable kChargingResultTable;
extern const MemberTable kChargingRollOverTable;
// Event Specific Info GPRS: a choice field, then the alternative.
extern const MemberTable kEventSpecificInfoGprsTable;
// Send Charging Information GPRS's billing characteristics: the AOC GPRS
// sequence.
extern const MemberTable kSciGprsBillingChargingTable;
// Sgsn Capabilities: the AOC support bit of its octet.
extern const BitLayout kSgsnCapabilitiesLayout;

// The GPRS location information under identifier `tag` (SMS Initial DP
// carries it too).
consteval Member locationInformationGprs(uint32_t tag) {
    return el(tag, fid::kLocationInfomationGprsTag, fid::kLocationInfomationGprsLength,
              table(kLocationInformationGprsTable));
}
consteval Member qualityOfService(uint32_t tag) {
    return el(tag, fid::kQualityOfServiceTag, fid::kQualityOfServiceLength, table(kQualityOfServiceTable));
}
consteval Member endUserAddress(uint32_t tag) {
    return el(tag, fid::kEnduserAddressTag, fid::kEnduserAddressLength, table(kEndUserAddressTable));
}
consteval Member pdpId(uint32_t tag) {
    return el(tag, fid::kPdpIdTag, fid::kPdpIdLength, halfOctets(fid::kPdpId, 1));
}
consteval Member eventTypeGprs(uint32_t tag) {
    return el(tag, fid::kEventTypeGprsTag, fid::kEventTypeGprsLength,
              octet(fid::kEventTypeGprsEventTypeValue));
}
consteval Member chargingId(uint32_t tag) {
    return el(tag, "Charging Id", fid::kChargingIdTag, fid::kChargingIdLength,
              halfOctets(fid::kChargingId, 4));
}
consteval Member pdpInitiationType(uint32_t tag) {
    return el(tag, fid::kPdpInitiationTypeTag, fid::kPdpInitiationTypeLength, octet(fid::kPdpInitiationType));
}
consteval Member nullWindow(uint32_t tag) { return el(tag, fid::kNullWindowTag, fid::kNullLength, none()); }

// ---- Units (after their tag field) ------------------------------------------------------
// Access Point Name: its one-octet length, then the name octets, which the
// host renders (pu_access_point_name; its failure ends the pass).
extern const FieldList decodeAccessPointNameFields;
template <Pass P>
int decodeAccessPointName(DecodeState *st, ElementContext *ctx, Request<P> *rq);
// Routing area identity (after its length): MCC, MNC, location area code
// and routing area code.
extern const FieldList decodeRoutingAreaIdentityFields;
template <Pass P>
int decodeRoutingAreaIdentity(DecodeState *st, ElementContext *ctx, Request<P> *rq);
// GSN address (after its length): address type, then the IPv4 or IPv6 body.
extern const FieldList decodeGsnAddressFields;
template <Pass P>
int decodeGsnAddress(DecodeState *st, ElementContext *ctx, Request<P> *rq);

consteval Member accessPointName(uint32_t tag) {
    return el(tag, fid::kAccessPointNameTag, 0, CAMEL_UNIT(decodeAccessPointName));
}
consteval Member routingAreaIdentity(uint32_t tag) {
    return el(tag, "Routing Area Identity", fid::kRoutingAreaIdentity, fid::kRoutingAreaIdentityLength,
              CAMEL_UNIT(decodeRoutingAreaIdentity));
}
consteval Member gsnAddress(uint32_t tag) {
    return el(tag, "Gsn Address", fid::kGsnAddress, fid::kGsnAddressLength, CAMEL_UNIT(decodeGsnAddress));
}

} // namespace camel
