// What dpx-decode knows about each field id, built at run time from the
// field catalogue the loaded module serves through dp_DLLGetTable: the
// label, whether the field is a tag, a length or a value, whether its value
// is a name, the key entry it sets, and the names of its values.  Nothing
// of the module's sources is compiled in, so any build of the module can be
// loaded with --module and is labelled by its own catalogue.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "session/session.h"

namespace dpxdecode {

enum class FieldKind : uint8_t {
    Value,         // what a person reads; also every id not in the catalogue
    Tag,           // an element's identifier octet(s)
    Length,        // an element's length octet(s)
    EndOfContents, // the two octets closing an indefinite length
};

struct FieldInfo {
    FieldKind kind = FieldKind::Value;
    // Where the value starts in the field's text (after its indent, label
    // and '='), learnt from the first text seen; 0 until then.
    uint16_t valueAt = 0;
    bool named = false; // the text shows the value's name, not the number (a length:
                        // the block form, whose 0 is the indefinite length)
    int8_t key = -1;    // the key entry the field sets, or -1
};

// One named value of a field.
struct ValueName {
    uint32_t code = 0;
    std::string_view name;
};

// Reads the module's catalogue, value table and string table.  False when
// the module serves no catalogue (every field is then a plain value with an
// empty label).
bool loadCatalogue(const Module &module);

namespace detail {
extern FieldInfo *g_fieldInfo; // by field id, below g_fieldIdLimit
extern uint32_t g_fieldIdLimit;
inline const FieldInfo kNoField{};
} // namespace detail

// One more than the highest field id the catalogue lists.
inline uint32_t fieldIdLimit() { return detail::g_fieldIdLimit; }
inline const FieldInfo &fieldInfo(uint32_t id) {
    return id < detail::g_fieldIdLimit ? detail::g_fieldInfo[id] : detail::kNoField;
}
// Notes where the value starts in field `id`'s texts.
inline void learnValueAt(uint32_t id, size_t at) {
    if (id < detail::g_fieldIdLimit && at <= UINT16_MAX)
        detail::g_fieldInfo[id].valueAt = uint16_t(at);
}
inline FieldKind fieldKind(uint32_t id) { return fieldInfo(id).kind; }
inline bool fieldShowsName(uint32_t id) { return fieldInfo(id).named; }
inline int fieldKeyEntry(uint32_t id) { return fieldInfo(id).key; }

// The catalogue label of field `id` (no leading blanks); empty when the
// catalogue does not list it.
const std::string &catalogueLabel(uint32_t id);
// The label without its leading blanks (empty for an id the catalogue
// does not hold).
namespace detail {
extern const std::string_view *g_labelNames; // by field id, below g_fieldIdLimit
}
inline std::string_view catalogueName(uint32_t id) {
    return id < detail::g_fieldIdLimit ? detail::g_labelNames[id] : std::string_view();
}

// The module's name for value `code` of field `id` (its value table: the
// code's own entry, else the every-other-value entry); empty when the
// field names no values or names none for this code.
std::string_view valueName(uint32_t id, uint32_t code);

// Every named value of field `id`, in table order.
std::span<const ValueName> valueNames(uint32_t id);

// The field ids whose catalogue label is `label` (compared without case
// and leading or trailing blanks).
std::vector<uint32_t> fieldsLabelled(std::string_view label);

} // namespace dpxdecode
