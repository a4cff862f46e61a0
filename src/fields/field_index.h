// What the passes derive from the field declarations (fields/field_table.h)
// at compile time: the field count, the catalogue position of an id, display
// ids, label lengths, text prefixes, the packed columns the passes read,
// and fx / Field<Id>, through which units and member tables name a field.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "fields/field_def.h"
#include "fields/field_table.h"

namespace camel {

inline constexpr size_t kFieldCount = sizeof(kFields) / sizeof(kFields[0]);
// As many names in fields/field_ids.h as field rows (and below: each name
// for the row at its place), so that every field has one name.
static_assert(kFieldIdCount == kFieldCount, "a field row without a name or a name without a row");

// A field's position in the catalogue, as units and member tables hold it.
using FieldIndex = uint16_t;
static_assert(kFieldCount < 0xFFFF, "field positions are 16-bit");
inline constexpr FieldIndex kNoField = 0xFFFF;

// The derivations below run at compile time over the whole table.  Each is
// linear in the number of fields (a lookup array by id, a hash over the
// labels), so that they stay inside the compilers' default constexpr limits
// however many fields are declared.

namespace detail {
constexpr uint32_t idLimit() {
    uint32_t limit = 0;
    for (const FieldDef &f : kFields)
        limit = f.id >= limit ? f.id + 1 : limit;
    return limit;
}
} // namespace detail

// One past the largest declared field id.
inline constexpr uint32_t kIdLimit = detail::idLimit();

// Catalogue position by field id (kNoField for an id not declared), and the
// first id declared twice (0 when every id is declared once).
struct IdIndex {
    FieldIndex at[kIdLimit];
    uint32_t duplicate;
};
constexpr IdIndex computeIdIndex() {
    IdIndex out{};
    for (uint32_t id = 0; id < kIdLimit; ++id)
        out.at[id] = kNoField;
    for (size_t i = 0; i < kFieldCount; ++i) {
        FieldIndex &slot = out.at[kFields[i].id];
        if (slot != kNoField && out.duplicate == 0)
            out.duplicate = kFields[i].id;
        slot = static_cast<FieldIndex>(i);
    }
    return out;
}
inline constexpr IdIndex kIdIndex = computeIdIndex();
static_assert(kIdIndex.duplicate == 0, "a field id is declared twice (kIdIndex.duplicate names it)");

// Position of a field id in the catalogue; kFieldCount when it is unknown.
constexpr size_t fieldIndex(uint32_t id) {
    if (id >= kIdLimit || kIdIndex.at[id] == kNoField)
        return kFieldCount;
    return kIdIndex.at[id];
}

namespace detail {
// The names stand in the rows' order, each for the row at its place.
constexpr bool namesInRowOrder() {
    size_t row = 0;
#define CAMEL_FIELD_ID_(name, number)                                                            \
    if (kFields[row++].id != (number))                                                           \
        return false;
    CAMEL_FIELD_IDS(CAMEL_FIELD_ID_)
#undef CAMEL_FIELD_ID_
    return true;
}
} // namespace detail
static_assert(detail::namesInRowOrder(),
              "fields/field_ids.h names the fields in another order than the rows of fields/field_table.h");

namespace detail {
constexpr const char *skipBlanks(const char *s) {
    while (*s == ' ')
        ++s;
    return s;
}
constexpr bool sameText(const char *a, const char *b) {
    while (*a != '\0' && *a == *b) {
        ++a;
        ++b;
    }
    return *a == *b;
}
// FNV-1a of a text.
constexpr uint32_t textHash(const char *s) {
    uint32_t h = 2166136261u;
    for (; *s != '\0'; ++s)
        h = (h ^ static_cast<uint8_t>(*s)) * 16777619u;
    return h;
}
constexpr size_t labelSlots() {
    size_t n = 64;
    while (n < 2 * kFieldCount)
        n *= 2;
    return n;
}
} // namespace detail

// The display id of every field, by catalogue position: the id of the first
// catalogue entry whose label equals the field's label with leading blanks
// ignored.  One pass in catalogue order over an open-addressing table of the
// labels met so far: the first field with a label claims its slot.
struct DisplayIds {
    uint32_t id[kFieldCount];
};
constexpr DisplayIds computeDisplayIds() {
    constexpr size_t kSlots = detail::labelSlots();
    FieldIndex first[kSlots]{};
    for (size_t s = 0; s < kSlots; ++s)
        first[s] = kNoField;
    DisplayIds out{};
    for (size_t i = 0; i < kFieldCount; ++i) {
        const char *label = detail::skipBlanks(kFields[i].label);
        if (kFields[i].shownUnder != 0) {
            out.id[i] = kFields[i].shownUnder;
            continue;
        }
        size_t s = detail::textHash(label) & (kSlots - 1);
        while (first[s] != kNoField && !detail::sameText(detail::skipBlanks(kFields[first[s]].label), label))
            s = (s + 1) & (kSlots - 1);
        if (first[s] == kNoField)
            first[s] = static_cast<FieldIndex>(i);
        out.id[i] = kFields[first[s]].id;
    }
    return out;
}
inline constexpr DisplayIds kDisplayIds = computeDisplayIds();

// The length of every label (the emission copies it once per field).
struct LabelLengths {
    uint16_t n[kFieldCount];
};
constexpr LabelLengths computeLabelLengths() {
    LabelLengths out{};
    for (size_t i = 0; i < kFieldCount; ++i)
        while (kFields[i].label[out.n[i]] != '\0')
            ++out.n[i];
    return out;
}
inline constexpr LabelLengths kLabelLengths = computeLabelLengths();

// The start of every field's decoded-field text, ready to copy in one
// piece: the text indent's blanks, the label and '='; and the length of the
// text that follows the value.  The characters are followed by
// kTextPrefixPadding readable bytes, so that a prefix (or the label within
// it) can be copied in one fixed-size move whatever its length.
inline constexpr size_t kTextPrefixPadding = 64;
constexpr size_t textPrefixBytes() {
    size_t n = 0;
    for (size_t i = 0; i < kFieldCount; ++i)
        n += kFields[i].textIndent + kLabelLengths.n[i] + 1u;
    return n;
}
struct TextPrefixes {
    char chars[textPrefixBytes() + kTextPrefixPadding];
    uint32_t at[kFieldCount];
    uint32_t labelAt[kFieldCount]; // the label within the prefix, after the indent
    uint16_t length[kFieldCount];
    uint8_t suffixLength[kFieldCount];
};
constexpr TextPrefixes computeTextPrefixes() {
    TextPrefixes out{};
    size_t at = 0;
    for (size_t i = 0; i < kFieldCount; ++i) {
        const FieldDef &f = kFields[i];
        out.at[i] = static_cast<uint32_t>(at);
        for (size_t k = 0; k < f.textIndent; ++k)
            out.chars[at++] = ' ';
        out.labelAt[i] = static_cast<uint32_t>(at);
        for (size_t k = 0; k < kLabelLengths.n[i]; ++k)
            out.chars[at++] = f.label[k];
        out.chars[at++] = '=';
        out.length[i] = static_cast<uint16_t>(at - out.at[i]);
        size_t suffix = 0;
        while (f.suffix[suffix] != '\0')
            ++suffix;
        out.suffixLength[i] = static_cast<uint8_t>(suffix);
    }
    return out;
}
inline constexpr TextPrefixes kTextPrefixes = computeTextPrefixes();

// One member of every field's declaration, packed in catalogue order: the
// passes look these up for every field they build, and one small array
// stays in cache where the whole declarations would not.
template <auto Member>
struct FieldColumn {
    std::remove_cv_t<std::remove_reference_t<decltype(kFields[0].*Member)>> of[kFieldCount];
};
template <auto Member>
constexpr FieldColumn<Member> fieldColumn() {
    FieldColumn<Member> out{};
    for (size_t i = 0; i < kFieldCount; ++i)
        out.of[i] = kFields[i].*Member;
    return out;
}
inline constexpr auto kFieldIds = fieldColumn<&FieldDef::id>();
inline constexpr auto kKeyEntries = fieldColumn<&FieldDef::keyEntry>();
inline constexpr auto kKeyForms = fieldColumn<&FieldDef::keyForm>();
inline constexpr auto kRenderings = fieldColumn<&FieldDef::render>();
inline constexpr auto kSelectors = fieldColumn<&FieldDef::selector>();

constexpr uint32_t displayIdOf(uint32_t id) { return kDisplayIds.id[fieldIndex(id)]; }

namespace detail {
inline void fieldIdNotDeclared() {} // not constexpr: using it stops compilation
} // namespace detail

// The catalogue position of a declared field id, for tables built at
// compile time; an undeclared id does not compile.  (Inside a template,
// where some compilers reject a consteval call on a template parameter,
// use Field<Id>::index.)
consteval FieldIndex fx(uint32_t id) {
    const size_t i = fieldIndex(id);
    if (i >= kFieldCount)
        detail::fieldIdNotDeclared();
    return static_cast<FieldIndex>(i);
}

// The declaration of a field known at compile time.
template <uint32_t Id>
struct Field {
    static_assert(fieldIndex(Id) < kFieldCount, "field id is not declared in kFields");
    static constexpr FieldIndex index = static_cast<FieldIndex>(fieldIndex(Id));
    static constexpr const FieldDef &def = kFields[index];
    static constexpr uint32_t displayId = kDisplayIds.id[index];
};

} // namespace camel
