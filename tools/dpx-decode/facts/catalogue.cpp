#include "facts/catalogue.h"

#include <algorithm>
#include <cstring>

namespace dpxdecode {
namespace {

// Key entry of each host key number (1 to 26, the catalogue's keyNumber):
// the stand-in key-field library's buffer layout, the host's contract.
constexpr int8_t kKeyEntryOfNumber[] = {-1, 0,  4,  5,  8,  10, 10, 12, 12, 13, 15, 15, 17, 17,
                                        6,  18, 20, 20, 7,  21, 27, 22, 28, 23, 26, 29, 3};

struct Catalogue {
    std::vector<FieldInfo> info;    // by field id
    std::vector<std::string> labels; // by field id
    std::vector<std::string_view> labelNames; // by field id: the label without its leading blanks
    // Named values of each field: names[first[id]] .. names[first[id + 1]].
    std::vector<uint32_t> first;
    std::vector<ValueName> names;
    std::vector<std::string_view> otherwise; // by field id: the name of every other value
    // For a field whose named codes are all below kDenseCodes: its names by
    // code, from dense[denseFirst[id]] on (denseSize[id] codes; the index of
    // the name in `names`, or -1), so that naming a value is one lookup.
    static constexpr uint32_t kDenseCodes = 1024;
    std::vector<uint32_t> denseFirst, denseSize;
    std::vector<int32_t> dense;
};
Catalogue g;

template <typename T>
const T *served(uint32_t (*get)(int32_t, const void **), int32_t index) {
    const void *out = nullptr;
    return get != nullptr && get(index, &out) == 0 ? static_cast<const T *>(out) : nullptr;
}

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && s.front() == ' ')
        s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ')
        s.remove_suffix(1);
    return s;
}

bool sameFolded(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i]))
            return false;
    }
    return true;
}

// Offset of the attribute record after the one at `at` (two size octets,
// then the record).
uint32_t nextRecord(const uint8_t *attributes, uint32_t at) {
    if (at + 2 > DPX_ATTRIBUTE_TABLE_SIZE)
        return DPX_ATTRIBUTE_TABLE_SIZE;
    return at + 2 + uint32_t(attributes[at] | attributes[at + 1] << 8);
}

} // namespace

namespace detail {
FieldInfo *g_fieldInfo = nullptr;
const std::string_view *g_labelNames = nullptr;
uint32_t g_fieldIdLimit = 0;
} // namespace detail

bool loadCatalogue(const Module &module) {
    g = Catalogue{};
    detail::g_fieldInfo = nullptr;
    detail::g_labelNames = nullptr;
    detail::g_fieldIdLimit = 0;
    const auto *c = served<CatalogueEntry>(module.getTable, DPX_TABLE_CATALOGUE);
    const auto *values = served<ValueEntry>(module.getTable, DPX_TABLE_VALUES);
    const auto *codes = served<uint32_t>(module.getTable, DPX_TABLE_CODES);
    const auto *strings = served<const char *>(module.getTable, DPX_TABLE_STRINGS);
    const auto *attributes = served<uint8_t>(module.getTable, DPX_TABLE_ATTRIBUTES);
    if (c == nullptr)
        return false;
    size_t n = 0;
    uint32_t limit = 0;
    for (; c[n].packed != DPX_CATALOGUE_END; ++n)
        limit = std::max(limit, c[n].fieldId + 1);
    g.info.assign(limit, FieldInfo{});
    g.labels.assign(limit, std::string());
    g.otherwise.assign(limit, std::string_view());
    std::vector<std::vector<ValueName>> byField(limit);
    // The attribute table opens with the records of an octet tag, a length
    // and a two-octet tag; the other records are the values'.
    const uint32_t octetTag = 0;
    const uint32_t length = attributes != nullptr ? nextRecord(attributes, octetTag) : UINT32_MAX;
    const uint32_t wordTag = attributes != nullptr ? nextRecord(attributes, length) : UINT32_MAX;
    for (size_t i = 0; i < n; ++i) {
        const CatalogueEntry &e = c[i];
        FieldInfo &info = g.info[e.fieldId];
        g.labels[e.fieldId] = e.label != nullptr ? e.label : "";
        if (attributes != nullptr) {
            if (e.attributeOffset == length)
                info.kind = FieldKind::Length;
            else if (e.attributeOffset == octetTag || e.attributeOffset == wordTag)
                info.kind = sameFolded(g.labels[e.fieldId], "End of contents") ? FieldKind::EndOfContents
                                                                                : FieldKind::Tag;
        }
        if (e.keyNumber < std::size(kKeyEntryOfNumber))
            info.key = kKeyEntryOfNumber[e.keyNumber];
        // A length with named values is the block form, whose 0 is the
        // indefinite length.
        info.named = e.valueCount != 0;
        if (values == nullptr || codes == nullptr || strings == nullptr || e.firstValue == 0xFFFFFFFFu ||
            info.kind == FieldKind::Length)
            continue;
        for (uint32_t v = 0; v < e.valueCount; ++v) {
            const ValueEntry &ve = values[e.firstValue + v];
            const char *text = strings[ve.stringIndex];
            if (ve.kind == DPX_VALUE_NAMED)
                byField[e.fieldId].push_back(ValueName{codes[ve.codeIndex], text != nullptr ? text : ""});
            else if (ve.kind == DPX_VALUE_OTHERWISE)
                g.otherwise[e.fieldId] = text != nullptr ? text : "";
        }
    }
    g.first.assign(limit + 1, 0);
    for (uint32_t id = 0; id < limit; ++id) {
        g.first[id] = uint32_t(g.names.size());
        g.names.insert(g.names.end(), byField[id].begin(), byField[id].end());
    }
    g.first[limit] = uint32_t(g.names.size());
    g.denseFirst.assign(limit, 0);
    g.denseSize.assign(limit, 0);
    for (uint32_t id = 0; id < limit; ++id) {
        uint32_t top = 0;
        for (uint32_t k = g.first[id]; k < g.first[id + 1]; ++k)
            top = std::max(top, g.names[k].code + 1);
        if (top == 0 || top > Catalogue::kDenseCodes)
            continue;
        g.denseFirst[id] = uint32_t(g.dense.size());
        g.denseSize[id] = top;
        g.dense.resize(g.dense.size() + top, -1);
        for (uint32_t k = g.first[id]; k < g.first[id + 1]; ++k) {
            int32_t &slot = g.dense[g.denseFirst[id] + g.names[k].code];
            if (slot < 0) // the first of two names for one code, as a search finds it
                slot = int32_t(k);
        }
    }
    g.labelNames.assign(limit, std::string_view());
    for (uint32_t id = 0; id < limit; ++id) {
        std::string_view name = g.labels[id];
        while (!name.empty() && name.front() == ' ')
            name.remove_prefix(1);
        g.labelNames[id] = name;
    }
    detail::g_fieldInfo = g.info.data();
    detail::g_labelNames = g.labelNames.data();
    detail::g_fieldIdLimit = limit;
    return true;
}

const std::string &catalogueLabel(uint32_t id) {
    static const std::string none;
    return id < g.labels.size() ? g.labels[id] : none;
}

std::span<const ValueName> valueNames(uint32_t id) {
    if (id + 1 >= g.first.size())
        return {};
    return std::span<const ValueName>(g.names.data() + g.first[id], g.first[id + 1] - g.first[id]);
}

std::string_view valueName(uint32_t id, uint32_t code) {
    if (id < g.denseSize.size() && g.denseSize[id] != 0) {
        const int32_t k = code < g.denseSize[id] ? g.dense[g.denseFirst[id] + code] : -1;
        if (k >= 0)
            return g.names[size_t(k)].name;
        return g.otherwise[id];
    }
    for (const ValueName &v : valueNames(id))
        if (v.code == code)
            return v.name;
    return id < g.otherwise.size() ? g.otherwise[id] : std::string_view();
}

std::vector<uint32_t> fieldsLabelled(std::string_view label) {
    std::vector<uint32_t> ids;
    label = trimmed(label);
    for (uint32_t id = 0; id < g.labels.size(); ++id)
        if (!g.labels[id].empty() && sameFolded(trimmed(g.labels[id]), label))
            ids.push_back(id);
    return ids;
}

} // namespace dpxdecode
