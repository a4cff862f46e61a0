// What the views know about a reported field beyond its record: whether it
// is a tag, a length, an end-of-contents or a value, whether its value is a
// name, the key entry it sets and where its value starts in its text.
// Looked up by field id in the module's own field declarations, so nothing
// here is typed a second time.
#pragma once

#include <cstdint>

namespace dpxdecode {

enum class FieldKind : uint8_t {
    Value,         // what a person reads; also every id not declared
    Tag,           // an element's identifier octet(s)
    Length,        // an element's length octet(s)
    EndOfContents, // the two octets closing an indefinite length
};

struct FieldInfo {
    FieldKind kind = FieldKind::Value;
    bool named = false;
    int8_t key = -1;
    // Characters before the value in the field's text (indent, label and
    // '='); 0 when not known.
    uint16_t valueAt = 0;
};

// Indexed by field id, below kFieldIdLimit (one more than the highest
// declared field id).
extern const FieldInfo *const kFieldInfo;
extern const uint32_t kFieldIdLimit;

inline uint32_t fieldIdLimit() { return kFieldIdLimit; }

inline const FieldInfo &fieldInfo(uint32_t id) {
    static constexpr FieldInfo none{};
    return id < kFieldIdLimit ? kFieldInfo[id] : none;
}

inline FieldKind fieldKind(uint32_t id) { return fieldInfo(id).kind; }

// True for fields whose text shows the value's name (an operation, an
// error, a cause) rather than the number.
inline bool fieldShowsName(uint32_t id) { return fieldInfo(id).named; }

// The key entry the field sets, or -1.
inline int fieldKeyEntry(uint32_t id) { return fieldInfo(id).key; }

} // namespace dpxdecode
