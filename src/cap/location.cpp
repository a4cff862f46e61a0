// Location information of a mobile subscriber and the address types it
// carries: geographical information, ISDN addresses, the location number,
// cell or location area identities and the extension container.
#include "cap/mobile.h"
#include "cap/units.h"

namespace camel {

// ---- MCC-MNC-LAC block ------------------------------------------------------------------

namespace {

// MNC digits in their TS 24.008 order, offsets from the cursor, which stands
// at bits 8-5 of octet 2 (the filler test did not consume them): digit 1 in
// bits 4-1 of octet 3, digit 2 in bits 8-5, the third digit of a
// three-digit MNC in bits 8-5 of octet 2.  After the filler the cursor
// stands at octet 3.
constexpr DigitRun kThreeDigitMnc[] = {{4, 4}, {8, 4}, {0, 4}};
constexpr DigitRun kTwoDigitMnc[] = {{0, 4}, {4, 4}};

} // namespace

template <Pass P>
int mccMncBlock(DecodeState *st, ElementContext *ctx, Request<P> *rq, const MccMncFields &f) {
    if (!fixedBcd<P>(st, ctx, rq, f.mcc, 3) ||
        !fittedBitsField<P>(st, ctx, rq, f.fillerTest, 0, 4, 0))
        return 0;
    if (ctx->present == 0)
        return 1;
    if (st->field.value == 0xF) {
        if (!fittedBitsField<P>(st, ctx, rq, f.filler, 0, 4, 4) ||
            !digitRunsField<P>(st, ctx, rq, f.twoDigitMnc, kTwoDigitMnc, 16, 8, 8))
            return 0;
    } else if (!digitRunsField<P>(st, ctx, rq, f.threeDigitMnc, kThreeDigitMnc, 16, 12, 12)) {
        return 0;
    }
    return fixedOctets<P>(st, ctx, rq, f.areaCode, 2);
}
// The fields of mccMncBlock with the location area ids (kLocationArea).
CAMEL_UNIT_FIELDS(locationArea, fid::kLocationAreaMcc, fid::kLocationAreaNasFillerDonTShow,
                  fid::kLocationAreaFiller, fid::kLocationAreaThreeDigitMnc,
                  fid::kLocationAreaTwoDigitMnc, fid::kLocationAreaCode);
#define CAMEL_INSTANTIATE_MCC_MNC(P)                                                         \
    template int mccMncBlock<P>(DecodeState *, ElementContext *, Request<P> *,                \
                                const MccMncFields &)
CAMEL_INSTANTIATE_MCC_MNC(Pass::Decoded);
CAMEL_INSTANTIATE_MCC_MNC(Pass::Display);
CAMEL_INSTANTIATE_MCC_MNC(Pass::MessageView);
CAMEL_INSTANTIATE_MCC_MNC(Pass::KeyField);

namespace {

constexpr MccMncFields kLocationArea{fx(fid::kLocationAreaMcc), fx(fid::kLocationAreaNasFillerDonTShow),
                                     fx(fid::kLocationAreaFiller), fx(fid::kLocationAreaTwoDigitMnc),
                                     fx(fid::kLocationAreaThreeDigitMnc), fx(fid::kLocationAreaCode)};

// ---- Bodies after their length field ------------------------------------------------------

// Cell global id: the location area, then the cell identity.
template <Pass P>
int cellGlobalId(DecodeState *st, ElementContext *ctx, Request<P> *rq) {
    return mccMncBlock<P>(st, ctx, rq, kLocationArea) &&
    fixedOctets<P>(st, ctx, rq, fx(fid::kCellIdentity), 2);
}
CAMEL_UNIT_FIELDS(cellGlobalId, locationAreaFields, fid::kCellIdentity);
template <Pass P>
int locationAreaId(DecodeState *st, ElementContext *ctx, Request<P> *rq) {
    return mccMncBlock<P>(st, ctx, rq, kLocationArea);
}
CAMEL_UNIT_FIELDS(locationAreaId, locationAreaFields);

// Type of shape (bits 8-5 of its octet), latitude, longitude, uncertainty.
template <Pass P>
int geographicalInformation(DecodeState *st, ElementContext *ctx, Request<P> *rq) {
    return fittedBitsField<P>(st, ctx, rq, fx(fid::kTypeOfShape), 4, 4, 8) &&
           fixedOctets<P>(st, ctx, rq, fx(fid::kLatitude), 3) &&
           fixedOctets<P>(st, ctx, rq, fx(fid::kDegreesOfLongitude), 3) &&
           fittedBitsField<P>(st, ctx, rq, fx(fid::kUncertaintyCode), 0, 7, 8);
}
CAMEL_UNIT_FIELDS(geographicalInformation, fid::kTypeOfShape, fid::kLatitude,
                  fid::kDegreesOfLongitude, fid::kUncertaintyCode);

// Numbering plan, nature of address, extension bit, then up to 16 TBCD
// digits (a filler ending an odd count is not one of them).
template <Pass P>
int isdnAddressBody(DecodeState *st, ElementContext *ctx, Request<P> *rq) {
    return fittedBitsField<P>(st, ctx, rq, fx(fid::kIsdnAddressBodyNumberingPlanInd), 0, 4, 0) &&
           fittedBitsField<P>(st, ctx, rq, fx(fid::kNatureOfAddress), 4, 3, 0) &&
           fittedBitsField<P>(st, ctx, rq, fx(fid::kIsdnAddressBodyExtensionIndicator), 7, 1, 8) &&
           digitsBeforeFiller<P>(st, ctx, rq, fx(fid::kIsdnAddressDigits), 16, endsWithFiller(st));
}
CAMEL_UNIT_FIELDS(isdnAddressBody, fid::kIsdnAddressBodyNumberingPlanInd, fid::kNatureOfAddress,
                  fid::kIsdnAddressBodyExtensionIndicator, fid::kIsdnAddressDigits);

// The ISUP location number layout: two octets of indicators, then up to 16
// address signals, an odd count ending before the filler half-octet.
template <Pass P>
int locationNumber(DecodeState *st, ElementContext *ctx, Request<P> *rq) {
    if (!fittedBitsField<P>(st, ctx, rq, fx(fid::kLocationInformationOddEvenIndicator), 7, 1, 0))
        return 0;
    const bool odd = ctx->present != 0 && st->field.value == 1;
    return fittedBitsField<P>(st, ctx, rq, fx(fid::kNatureOfAddressIndicator), 0, 7, 8) &&
           fittedBitsField<P>(st, ctx, rq, fx(fid::kInternalNetworkNumberInd), 7, 1, 0) &&
           fittedBitsField<P>(st, ctx, rq, fx(fid::kLocationInformationNumberingPlanIndicator), 4, 3, 0) &&
           fittedBitsField<P>(st, ctx, rq, fx(fid::kPresentationIndicator), 2, 2, 0) &&
           fittedBitsField<P>(st, ctx, rq, fx(fid::kLocationInformationScreeningIndicator), 0, 2, 8) &&
           digitsBeforeFiller<P>(st, ctx, rq, fx(fid::kAddressSignals), 16, odd);
}
CAMEL_UNIT_FIELDS(locationNumber, fid::kLocationInformationOddEvenIndicator,
                  fid::kNatureOfAddressIndicator, fid::kInternalNetworkNumberInd,
                  fid::kLocationInformationNumberingPlanIndicator, fid::kPresentationIndicator,
                  fid::kLocationInformationScreeningIndicator, fid::kAddressSignals);

template <Pass P>
int selectedLsaId(DecodeState *st, ElementContext *ctx, Request<P> *rq) {
    return fixedOctets<P>(st, ctx, rq, fx(fid::kSelectedLsaIdValue), 3);
}
CAMEL_UNIT_FIELDS(selectedLsaId, fid::kSelectedLsaIdValue);

// ---- Extension Container ----------------------------------------------------------------

constexpr Member kExtensionId = el(0x06, fid::kExtIdTag, fid::kExtIdLength,
                                   halfOctets(fid::kExtensionId, 52));

// The extension id when it comes first, then the rest as the extension type.
template <Pass P>
int privateExtension(DecodeState *st, ElementContext *ctx, Request<P> *rq) {
    return decodeRow<P>(st, ctx, rq, kExtensionId, false) &&
           halfOctetField<P>(st, ctx, rq, fx(fid::kExtType), 52);
}
CAMEL_UNIT_FIELDS(privateExtension, kExtensionId, fid::kExtType);

constexpr Member kPrivateExtension[] = {
    el(0x30, "Private Extension", fid::kPrivateExtension, fid::kPrivateExtensionLength,
       CAMEL_UNIT(privateExtension))};
constexpr MemberTable kPrivateExtensionList = members(Walk::Repeat, kPrivateExtension);
constexpr Member kExtensionContainer[] = {
    el(0xA0, "Private Extension List", fid::kPrivateExtensionList, fid::kPrivateExtensionListLength,
       table(kPrivateExtensionList)),
    el(0xA1, "PCS-Extensions", fid::kPcsExtensions, fid::kPcsExtensionsLength, none()),
};
constexpr MemberTable kExtensionContainerMembers = members(Walk::InOrder, kExtensionContainer);
constexpr Member kExtensionContainerBody =
    body("Extension Container", fid::kExtensionContainerLength, table(kExtensionContainerMembers));

} // namespace

template <Pass P>
int decodeExtensionContainer(DecodeState *st, ElementContext *ctx, Request<P> *rq) {
    return decodeBody<P>(st, ctx, rq, kExtensionContainerBody);
}
CAMEL_INSTANTIATE_UNIT(decodeExtensionContainer, DecodeState *, ElementContext *);
CAMEL_UNIT_FIELDS(decodeExtensionContainer, kExtensionContainerBody);

// ---- ISDN Address String ----------------------------------------------------------------

namespace {
constexpr Member kIsdnAddressString =
    body("ISDN Address String", fid::kIsdnAddressStringLength, CAMEL_UNIT(isdnAddressBody));
}
CAMEL_BODY_UNIT(decodeIsdnAddressString, kIsdnAddressString);

// ---- Location Information ---------------------------------------------------------------

namespace {

constexpr Member kCellIdOrLai[] = {
    el(0x80, fid::kCellGlobalIdOrServiceAreaIdFixedLengthTag,
       fid::kCellGlobalIdOrServiceAreaIdFixedLengthLength, CAMEL_UNIT(cellGlobalId)),
    el(0x81, fid::kLaiFixedLengthTag, fid::kLaiFixedLengthLength, CAMEL_UNIT(locationAreaId)),
};
constexpr MemberTable kCellIdOrLaiChoice = members(Walk::FirstMatch, kCellIdOrLai);

constexpr Member kLocationInformation[] = {
    el(0x02, "Age Of Location Information", fid::kAgeOfLocationInformationTag,
       fid::kAgeOfLocationInformationLength, integer(fid::kAgeOfLocationInformation, 2)),
    el(0x80, fid::kGeographicalInformationTag, fid::kGeographicalInformationLength,
       CAMEL_UNIT(decodeGeographicalInformation)),
    el(0x81, "VLR Number", fid::kVlrNumber, fid::kVlrNumberLength, CAMEL_UNIT(isdnAddressBody)),
    el(0x82, "Location Number", fid::kLocationNumber, fid::kLocationInformationLocationNumberLength,
       CAMEL_UNIT(locationNumber)),
    el(0xA3, fid::kCellIdOrSaiOrLaiTag, fid::kCellIdOrSaiOrLaiLength, table(kCellIdOrLaiChoice)),
    el(0xA4, fid::kExtensionContainerTag, 0, CAMEL_UNIT(decodeExtensionContainer)),
    el(0x85, "Selected LSA-id", fid::kSelectedLsaId, fid::kSelectedLsaIdLength, CAMEL_UNIT(selectedLsaId)),
    el(0x86, "MSC Number", fid::kSmsMscNumberTag, 0, CAMEL_UNIT(decodeIsdnAddressString)),
    el(0x87, "Geodetic Information", fid::kGeodeticInformationTag, fid::kGeodeticInformationLength,
       halfOctets(fid::kGeodeticInformation, 10)),
    el(0x88, "Current Location Retrieved", fid::kCurrentLocationRetrieved,
       fid::kCurrentLocationRetrievedLength, none()),
};
constexpr MemberTable kLocationInformationMembers = members(Walk::InOrder, kLocationInformation);
constexpr Member kLocationInformationBody =
    body("Location Information", fid::kLocationInformationLength, table(kLocationInformationMembers));

} // namespace

CAMEL_BODY_UNIT(decodeLocationInformation, kLocationInformationBody);

// The cell global id, service area id or location area id as bare octets
// (the GPRS location information's form): the MCC-MNC-LAC block, then the
// cell identity when the element holds one.
template <Pass P>
int decodeCellIdOrLaiOctets(DecodeState *st, ElementContext *ctx, Request<P> *rq) {
    if (!mccMncBlock<P>(st, ctx, rq, kLocationArea))
        return 0;
    if (ctx->present == 0 || st->remainingBits == 0)
        return 1;
    return fixedOctets<P>(st, ctx, rq, fx(fid::kCellIdentity), 2);
}
CAMEL_INSTANTIATE_UNIT(decodeCellIdOrLaiOctets, DecodeState *, ElementContext *);
CAMEL_UNIT_FIELDS(decodeCellIdOrLaiOctets, locationAreaFields, fid::kCellIdentity);

// The nested form: the cell global id or service area id [0] or the
// location area id [1] as elements of their own.
CAMEL_TABLE_UNIT(decodeCellIdOrLaiChoice, kCellIdOrLaiChoice);

template <Pass P>
int decodeGeographicalInformation(DecodeState *st, ElementContext *ctx, Request<P> *rq) {
    return geographicalInformation<P>(st, ctx, rq);
}
CAMEL_INSTANTIATE_UNIT(decodeGeographicalInformation, DecodeState *, ElementContext *);
CAMEL_UNIT_FIELDS(decodeGeographicalInformation, geographicalInformationFields);

} // namespace camel
