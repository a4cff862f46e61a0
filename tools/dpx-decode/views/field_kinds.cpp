#include "field_kinds.h"

#include <array>

#include "fields/field_table.h"

namespace dpxdecode {
namespace {

constexpr uint32_t maxId() {
    uint32_t m = 0;
    for (const camel::FieldDef &f : camel::kFields)
        m = f.id > m ? f.id : m;
    return m;
}
constexpr uint32_t kMaxId = maxId();

constexpr FieldKind kindOf(const camel::FieldDef &f) {
    if (f.id == camel::fid::kEndOfContents)
        return FieldKind::EndOfContents;
    switch (f.render) {
    case camel::Render::Tag:
        return FieldKind::Tag;
    case camel::Render::LenHeader:
    case camel::Render::LenBlock:
        return FieldKind::Length;
    default:
        return FieldKind::Value;
    }
}

// The value starts after the first '=' of the text; the text starts with
// the indent and the label, so where no label holds a '=' that is the one
// after them.
constexpr bool noLabelHoldsEquals() {
    for (const camel::FieldDef &f : camel::kFields)
        for (const char *c = f.label; *c != '\0'; ++c)
            if (*c == '=')
                return false;
    return true;
}
static_assert(noLabelHoldsEquals(), "a label holds '=': its value cannot be found after the label");

// Indexed by field id: a few kilobytes, built at compile time.
constexpr std::array<FieldInfo, kMaxId + 1> kInfo = [] {
    std::array<FieldInfo, kMaxId + 1> a{};
    for (size_t i = 0; i < camel::kFieldCount; ++i) {
        const camel::FieldDef &f = camel::kFields[i];
        a[f.id] = FieldInfo{kindOf(f), f.render == camel::Render::Enum, f.keyEntry,
                            camel::kTextPrefixes.length[i]};
    }
    return a;
}();

} // namespace

const FieldInfo *const kFieldInfo = kInfo.data();
const uint32_t kFieldIdLimit = kMaxId + 1;

} // namespace dpxdecode
