// What the standards call the elements and values the module reports: the
// ASN.1 name of each element (3GPP TS 29.078 for CAMEL, ITU-T Q.773 for
// TCAP) by its tag field id, object identifiers by their dotted value, and
// what the readable tree folds or gives a unit.  Keyed by field id numbers
// only, so it holds whatever the module's catalogue calls the fields.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace dpxdecode::names {

// Where an element is met: the operation of its component (-1 when none
// has been seen), the tag field id of the element around it (0 at the top)
// and the identifier its tag field holds.
struct ElementPlace {
    int32_t operation = -1;
    uint32_t parent = 0;
    uint32_t tag = 0;
};

// A tag field id and the ASN.1 name of its element wherever it is met.
struct ElementName {
    uint32_t tagField;
    const char *name;
};
// The same element named otherwise in one place: each of operation, parent
// and tag that is not "any" must match.
struct PlacedName {
    uint32_t tagField;
    int32_t operation; // kAnyOperation for any
    uint32_t parent;   // 0 for any
    uint32_t tag;      // 0 for any
    const char *name;
};
inline constexpr int32_t kAnyOperation = -1;

// Every tag field id the table names (sorted by id), and the placed names.
std::span<const ElementName> elementNames();
std::span<const PlacedName> placedNames();

// The ASN.1 name of the element whose tag field is `tagField`; null for an
// id the table does not know.
const char *elementName(uint32_t tagField, const ElementPlace &place);

// True when the names differ for a reader: compared without case and
// without anything but letters and digits ("Service Key" and serviceKey
// do not differ; "ISDN Address String" and callingPartyNumber do).
bool namesDiffer(std::string_view label, std::string_view asn1Name);

// Tag fields of an OBJECT IDENTIFIER element, whose arcs the readable tree
// shows as one dotted value.
bool isObjectIdentifier(uint32_t tagField);

// The dotted form of an OBJECT IDENTIFIER's content octets, at `out` (room
// for kObjectIdentifierRoom characters; longer ones are cut); its length.
// Zero when the octets do not end an arc (a truncated encoding).
inline constexpr size_t kObjectIdentifierRoom = 128;
size_t writeObjectIdentifier(char *out, const uint8_t *octets, size_t count);

// The name the standards give an object identifier ("id-as-dialogue",
// "CAP v2 gsmSSF-to-gsmSCF", "CAP v4 cap4-sms-AC"); null when unknown.
const char *objectIdentifierName(std::string_view dotted);

// Elements of user information the module walks without knowing their
// type, shown as an identifier's class and number: their ASN.1 name in the
// abstract syntax `syntax` (an objectIdentifierName) where it has one.
const char *userInformationElementName(std::string_view syntax, uint32_t tagClass, uint32_t tagNumber);
// The opaque walk's identifier class and number fields.
bool isOpaqueClassField(uint32_t id);
bool isOpaqueNumberField(uint32_t id);
// The direct reference of user information: the abstract syntax of what
// follows.
bool isUserInformationSyntax(uint32_t tagField);

// The ASN.1 name of the alternative a choice field's value selects (the
// identifier the module shows as "Choice: ... Tag"); null when unknown.
const char *choiceName(uint32_t choiceField, uint32_t value);

// Fields folded away from the readable tree: those the module labels as
// not to be shown, fillers and spare bits.
bool foldedField(uint32_t id);

// The unit the standard gives a field's value where its label does not
// already say it ("seconds", "minutes", "quarter hours"); null for none.
const char *valueUnit(uint32_t id);

// Field ids of the operation codes (invoke and return result) and of the
// error code, whose values the tree follows with their ASN.1 names.
bool isOperationField(uint32_t id);
bool isErrorField(uint32_t id);
// Tag fields of the components: an operation seen before belongs to
// another component once one of these is met.
bool isComponentField(uint32_t id);

// All of the above of one field, in one look-up (the tree asks it of
// every field it shows).
enum Role : uint16_t {
    kFolded = 1,
    kOperationCode = 2,
    kErrorCode = 4,
    kComponent = 8,
    kOpaqueClass = 16,
    kOpaqueNumber = 32,
    kObjectIdentifier = 64,
    kHasUnit = 128,
    kChoice = 256,
};
inline constexpr uint32_t kRoleLimit = 8192; // above every field id of the catalogue
extern const uint16_t *const kFieldRoles;
inline uint16_t fieldRoles(uint32_t id) { return id < kRoleLimit ? kFieldRoles[id] : 0; }

} // namespace dpxdecode::names
