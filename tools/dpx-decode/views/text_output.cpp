#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>
#include <cstdio>
#include <ostream>
#include <string>
#include <type_traits>
#include <vector>

#include "facts/catalogue.h"
#include "input/hex_line.h"
#include "names/asn1_codes.h"
#include "names/asn1_names.h"
#include "output.h"
#include "text_buffer.h"

namespace dpxdecode {
namespace {

using namespace std::string_view_literals;

struct FlagName {
    uint32_t bit;
    const char *name;
};

constexpr FlagName kFlagNames[] = {
    {DPX_ERR_MANDATORY_MISSING, "mandatory element missing"},
    {DPX_ERR_LENGTH_BEYOND, "length beyond window"},
    {DPX_ERR_LEFTOVER, "left-over bits skipped"},
    {DPX_ERR_FRAME_GROWTH, "layer frame growth failed"},
    {DPX_ERR_STACK_GROWTH, "stack growth failed"},
    {DPX_ERR_SPAN_GROWTH, "span growth failed"},
};

std::string hex32(uint32_t v) {
    static const char digits[] = "0123456789abcdef";
    std::string s;
    do {
        s.insert(s.begin(), digits[v & 0xF]);
        v >>= 4;
    } while (v != 0);
    return "0x" + s;
}

// A pass that did not finish says so on its own line.
void writeFailure(Text &os, const char *pass, const PassOutcome &p) {
    if (p.result == 1)
        return;
    os << pass << ": pass failed (result " << p.result;
    if (p.errorFlags != 0)
        os << ": " << describeErrorFlags(p.errorFlags);
    os << ")\n";
}

void writeVerdict(Text &os, const ViewOut &v) {
    const bool valid = v.result == 1 && v.errorFlags == 0 && v.status == 0;
    os << "view: " << (valid ? "valid" : "invalid");
    if (v.errorFlags != 0)
        os << ": " << describeErrorFlags(v.errorFlags);
    // The status goes with the flags: -52 exactly when a flag is set.
    if ((v.status == DPX_STATUS_INVALID) != (v.errorFlags != 0))
        os << " (status " << v.status << ')';
    os << '\n';
}

// "key INDEX NAME: " of every key entry, made when compiled.
// An entry the table does not know has the empty row after the last.
struct KeyLinePrefixes {
    static constexpr size_t kLongest = 48;
    char text[DPX_KEY_ENTRY_COUNT + 1][kLongest];
    uint8_t size[DPX_KEY_ENTRY_COUNT + 1];
    constexpr KeyLinePrefixes() : text(), size() {
        for (uint32_t i = 0; i < DPX_KEY_ENTRY_COUNT; ++i) {
            char *at = text[i];
            const auto put = [&at](const char *v) {
                while (*v != 0)
                    *at++ = *v++;
            };
            put("key ");
            if (i >= 10)
                *at++ = char('0' + i / 10);
            *at++ = char('0' + i % 10);
            *at++ = ' ';
            put(keyEntryName(i));
            put(": ");
            size[i] = uint8_t(at - text[i]);
        }
    }
};
constexpr KeyLinePrefixes kKeyLinePrefixes;
static_assert(DPX_KEY_ENTRY_COUNT <= 100);

// Each key line written into room taken once: its prefix, then the stored
// bytes in hex straight from the key buffer.
void writeKeys(Text &os, const KeysOut &k) {
    if (k.entries.empty()) {
        os << "keys: none\n"sv;
        return;
    }
    constexpr std::string_view overflow = "overflow\n"sv;
    constexpr std::string_view bitsOpen = " ("sv, bitsClose = " bits)\n"sv;
    for (const KeyEntryOut &e : k.entries) {
        const uint32_t entry = e.index < DPX_KEY_ENTRY_COUNT ? e.index : DPX_KEY_ENTRY_COUNT;
        // The whole row is copied (a move of known size); the line goes on
        // from the prefix's end.
        char *const start = os.room(KeyLinePrefixes::kLongest + 2 * e.bytes.size() + 32);
        char *at = start;
        std::memcpy(at, kKeyLinePrefixes.text[entry], KeyLinePrefixes::kLongest);
        at += kKeyLinePrefixes.size[entry];
        if (e.overflow) {
            std::memcpy(at, overflow.data(), overflow.size());
            os.n += size_t(at - start) + overflow.size();
            continue;
        }
        at += writeHex(at, e.bytes.data(), e.bytes.size());
        if (keyEntryForm(e.index) == KeyForm::Variable) {
            std::memcpy(at, bitsOpen.data(), bitsOpen.size());
            at = std::to_chars(at + bitsOpen.size(), at + bitsOpen.size() + 10, e.bits).ptr;
            std::memcpy(at, bitsClose.data(), bitsClose.size());
            at += bitsClose.size();
        } else {
            *at++ = '\n';
        }
        os.n += size_t(at - start);
    }
}

void writeSpans(Text &os, const DecodedOut &f) {
    os << ' ';
    for (const SpanOut &s : fieldSpans(f))
        os << " [" << s.firstBit << '-' << s.lastBit << "]=" << s.value;
}

// The dotted text and name of the object identifiers met last: a capture
// repeats a few (the dialogue's abstract syntax, its contexts), so each is
// worked out once while it keeps coming.
struct ObjectIdentifierMemo {
    static constexpr size_t kOctets = 24, kSlots = 8;
    struct Slot {
        uint8_t size = 0; // of the octets; 0 while the slot is free
        uint8_t octets[kOctets];
        const char *name = nullptr;
        uint16_t textSize = 0;
        char text[names::kObjectIdentifierRoom + 64];
    };
    Slot slots[kSlots];
    size_t next = 0;
};

// The decoded fields as a tree.  An element is a tag field, the length
// field right after it and every field whose bits lie inside the length
// it gives; an indefinite length runs to its end-of-contents.  The tree is
// worked out in one sweep over the fields' bit spans, kept in arrays that
// are reused from message to message.
class FieldTree {
public:
    void write(Text &os, const MdOut &md, std::span<const uint8_t> message, const TextOptions &options);

private:
    static constexpr int32_t kNone = -1;
    struct Open {
        int32_t tag;  // index of the element's tag field
        uint32_t end; // last bit of the element
        uint32_t tagLast;
        bool indefinite;
        bool awaitingLength;
    };
    // Per field.
    struct Node {
        int32_t parent;  // its element's tag field
        int32_t only;    // a tag field's first child shown in the values view
        uint16_t shown;  // a tag field's children shown in the values view
        uint16_t depth;
        uint16_t inner;  // a tag field's children's depth, once it is written
        FieldKind kind;
        uint16_t roles = 0;          // names::Role bits, looked up once
        const char *asn1 = nullptr;  // a tag field's element's ASN.1 name, once it is written
    };
    void build(const MdOut &md);
    bool collapsed(size_t tag) const {
        return nodes_[tag].shown == 1 && nodes_[size_t(nodes_[tag].only)].kind == FieldKind::Value;
    }

    // Whether a field's label and an ASN.1 name differ, and the name's
    // size, worked out once per field id and name: kept in slots found
    // by the two (a field may meet several names, one per operation or
    // alternative).
    struct Beside {
        uint32_t id = 0;
        const char *asn1 = nullptr; // null while the slot is free
        uint32_t size = 0;
        bool differs = false;
    };
    static constexpr size_t kBesideSlots = 4096;
    static size_t besideSlot(uint32_t id, const char *asn1) {
        return (id * 2654435761u ^ uint32_t(reinterpret_cast<uintptr_t>(asn1) >> 3)) & (kBesideSlots - 1);
    }
    [[gnu::always_inline]] static std::string_view beside(std::vector<Beside> &memo, uint32_t id,
                                                          std::string_view label, const char *asn1) {
        if (asn1 == nullptr)
            return {};
        if (!memo.empty()) {
            const Beside &b = memo[besideSlot(id, asn1)];
            if (b.asn1 == asn1 && b.id == id)
                return b.differs ? std::string_view(asn1, b.size) : std::string_view();
        }
        return besideFirst(memo, id, label, asn1);
    }
    static std::string_view besideFirst(std::vector<Beside> &memo, uint32_t id, std::string_view label,
                                        const char *asn1);
    const char *afterValue(const DecodedOut &f, uint16_t roles, std::string_view value);

    std::vector<Open> stack_;
    std::vector<Node> nodes_;
    std::vector<Beside> beside_;      // names beside labels
    std::vector<Beside> alternative_; // names after a choice's value
    struct CodeMemo {
        uint32_t id = 0; // the code field, 0 while the slot is free
        uint8_t differs[256] = {};
    };
    CodeMemo codeDiffers_[4];
    ObjectIdentifierMemo oidMemo_;
};

// beside() the first time a field meets a name (or after another name).
[[gnu::noinline]] std::string_view FieldTree::besideFirst(std::vector<Beside> &memo, uint32_t id,
                                                          std::string_view label, const char *asn1) {
    if (memo.empty())
        memo.resize(kBesideSlots);
    Beside &b = memo[besideSlot(id, asn1)];
    b.id = id;
    b.asn1 = asn1;
    b.size = uint32_t(std::strlen(asn1));
    b.differs = names::namesDiffer(label, asn1);
    return b.differs ? std::string_view(asn1, b.size) : std::string_view();
}

// The text after a value: the ASN.1 name of an operation or error code, or
// of the alternative a choice field selects, where the module's text is
// another; or the value's unit.
const char *FieldTree::afterValue(const DecodedOut &f, uint16_t roles, std::string_view value) {
    if ((roles & (names::kOperationCode | names::kErrorCode)) != 0) {
        if (f.spanCount != 1)
            return nullptr;
        const bool error = (roles & names::kErrorCode) != 0;
        const uint32_t v = f.spans[0].value;
        const char *code = error ? names::errorName(int32_t(v)) : names::operationName(int32_t(v));
        if (code == nullptr)
            return nullptr;
        // Per code field and code, once: 1 the same, 2 they differ.  The
        // module may name one code differently in each field (an Invoke's
        // and a result's operation), so the field is part of the key.
        CodeMemo *memo = nullptr;
        for (CodeMemo &m : codeDiffers_)
            if (m.id == f.fieldId || m.id == 0) {
                m.id = f.fieldId;
                memo = &m;
                break;
            }
        if (v >= 256 || memo == nullptr)
            return names::namesDiffer(value, code) ? code : nullptr;
        uint8_t &d = memo->differs[v];
        if (d == 0)
            d = names::namesDiffer(value, code) ? 2 : 1;
        return d == 2 ? code : nullptr;
    }
    if ((roles & names::kChoice) != 0 && f.spanCount == 1) {
        // The module's alternative names end in " Tag" (or "TAG").
        if (value.size() > 4 && (value.substr(value.size() - 3) == "Tag" || value.substr(value.size() - 3) == "TAG"))
            value.remove_suffix(3);
        return beside(alternative_, f.fieldId, value, names::choiceName(f.fieldId, f.spans[0].value)).data();
    }
    return (roles & names::kHasUnit) != 0 ? names::valueUnit(f.fieldId) : nullptr;
}

// A length field's count of octets, as the module built it; false for the
// indefinite form (0 in a length whose values are named).
bool lengthOctets(const DecodedOut &f, uint32_t &octets) {
    if (f.value == 0 && fieldShowsName(f.fieldId))
        return false;
    octets = f.value;
    return true;
}

void FieldTree::build(const MdOut &md) {
    const size_t n = md.fields.size();
    stack_.clear();
    if (nodes_.size() < n)
        nodes_.resize(n);
    // Local pointers: the compiler need not reload them after every store.
    Node *const nodes = nodes_.data();
    const DecodedOut *const fields = md.fields.data();
    uint32_t lastBit = 0;
    for (size_t i = 0; i < n; ++i) {
        const DecodedOut &f = fields[i];
        const FieldInfo &info = fieldInfo(f.fieldId);
        const FieldKind kind = info.kind;
        nodes[i] = Node{kNone, kNone, 0, 0, 0, kind, names::fieldRoles(f.fieldId)};
        uint32_t first = lastBit, last = lastBit;
        if (!(f.spanCount == 0)) {
            first = f.spans[0].firstBit;
            last = f.spans[0].lastBit;
            for (const SpanOut &s : fieldSpans(f)) {
                first = s.firstBit < first ? s.firstBit : first;
                last = s.lastBit > last ? s.lastBit : last;
            }
        }
        lastBit = last;
        // A tag without a length right after it is an element of its own
        // bits only.
        if (!stack_.empty() && stack_.back().awaitingLength && kind != FieldKind::Length) {
            stack_.back().awaitingLength = false;
            stack_.back().end = stack_.back().tagLast;
        }
        while (!stack_.empty() && stack_.back().end < first)
            stack_.pop_back();
        if (kind == FieldKind::EndOfContents) {
            // Closes the innermost indefinite element, to which it belongs.
            size_t k = stack_.size();
            while (k > 0 && !stack_[k - 1].indefinite)
                --k;
            if (k > 0) {
                nodes[i].parent = stack_[k - 1].tag;
                stack_.resize(k - 1);
                continue;
            }
        }
        if (!stack_.empty())
            nodes[i].parent = stack_.back().tag;
        const uint32_t outerEnd = stack_.empty() ? UINT32_MAX : stack_.back().end;
        if (kind == FieldKind::Length && !stack_.empty() && stack_.back().awaitingLength) {
            Open &e = stack_.back();
            e.awaitingLength = false;
            uint32_t octets = 0;
            if (lengthOctets(f, octets)) {
                const uint64_t end = uint64_t(last) + uint64_t(octets) * 8;
                e.end = end < e.end ? uint32_t(end) : e.end;
            } else {
                e.indefinite = true;
            }
        }
        if (nodes[i].parent != kNone && (kind == FieldKind::Value || kind == FieldKind::Tag) &&
            (nodes[i].roles & names::kFolded) == 0) {
            Node &p = nodes[size_t(nodes[i].parent)];
            if (p.shown++ == 0)
                p.only = int32_t(i);
        }
        if (kind == FieldKind::Tag)
            stack_.push_back(Open{int32_t(i), outerEnd, last, false, true});
    }
}

// ---- The standard's names in the values view ----------------------------------------------
// Beside the module's label, the tree shows what 29.078 and Q.773 call an
// element, a code's ASN.1 name after its value, a unit the standard gives,
// and an object identifier as one dotted value with its name.  --fields
// all and list show the module's texts alone.

struct StandardNames {
    explicit StandardNames(ObjectIdentifierMemo &m) : memo(m) {}
    ObjectIdentifierMemo &memo;
    int32_t operation = -1; // of the component being written
    // The abstract syntax user information names, and the class of the
    // identifier the opaque walk last showed.
    const char *syntax = nullptr;
    uint32_t tagClass = 0;
    std::string_view beside;  // " (name)" after the label, or empty
    std::string_view after;   // after the value: a code's name or a unit
    char oid[names::kObjectIdentifierRoom + 64];
    size_t oidSize = 0;
    const char *oidName = nullptr;

    // Follows the components' operations through the fields.
    void see(const DecodedOut &f, uint16_t roles) {
        if (roles == 0)
            return;
        if ((roles & names::kComponent) != 0)
            operation = -1;
        else if ((roles & names::kOperationCode) != 0 && f.spanCount == 1)
            operation = int32_t(f.spans[0].value);
        else if ((roles & names::kOpaqueClass) != 0 && f.spanCount == 1)
            tagClass = f.spans[0].value;
    }
    // An element the opaque walk shows by its identifier's number.
    const char *opaqueName(const DecodedOut &f, uint16_t roles) const {
        if (syntax == nullptr || (roles & names::kOpaqueNumber) == 0 || f.spanCount != 1)
            return nullptr;
        return names::userInformationElementName(syntax, tagClass, f.spans[0].value);
    }
    static uint32_t tagOf(const DecodedOut &f) { return f.spanCount == 1 ? f.spans[0].value : 0; }
    // "DOTTED (NAME)" of an object identifier whose arcs are the fields
    // [first, last) of the message's octets; false when they cannot be read.
    bool objectIdentifier(std::span<const uint8_t> message, uint32_t firstBit, uint32_t lastBit) {
        oidSize = 0;
        oidName = nullptr;
        if (firstBit == 0 || lastBit < firstBit || (lastBit - 1) / 8 >= message.size())
            return false;
        const size_t from = (firstBit - 1) / 8, to = (lastBit - 1) / 8 + 1;
        const uint8_t *const octets = message.data() + from;
        const size_t count = to - from;
        if (count <= ObjectIdentifierMemo::kOctets)
            for (const ObjectIdentifierMemo::Slot &m : memo.slots)
                if (m.size == count && std::memcmp(m.octets, octets, count) == 0) {
                    std::memcpy(oid, m.text, m.textSize);
                    oidSize = m.textSize;
                    oidName = m.name;
                    return true;
                }
        oidSize = names::writeObjectIdentifier(oid, octets, count);
        if (oidSize == 0)
            return false;
        oidName = names::objectIdentifierName(std::string_view(oid, oidSize));
        if (oidName != nullptr) {
            const size_t n = std::min(std::strlen(oidName), sizeof oid - oidSize - 3);
            oid[oidSize++] = ' ';
            oid[oidSize++] = '(';
            std::memcpy(oid + oidSize, oidName, n);
            oidSize += n;
            oid[oidSize++] = ')';
        }
        if (count <= ObjectIdentifierMemo::kOctets && oidSize <= sizeof memo.slots[0].text) {
            ObjectIdentifierMemo::Slot &m = memo.slots[memo.next++ % ObjectIdentifierMemo::kSlots];
            m.size = uint8_t(count);
            std::memcpy(m.octets, octets, count);
            m.name = oidName;
            m.textSize = uint16_t(oidSize);
            std::memcpy(m.text, oid, oidSize);
        }
        return true;
    }
};

void FieldTree::write(Text &os, const MdOut &md, std::span<const uint8_t> message, const TextOptions &options) {
    build(md);
    const bool all = options.fields == FieldsMode::All;
    // Blanks for the indent, copied in one piece for all but the deepest.
    static constexpr size_t kBlanks = 64;
    static constexpr char blanks[kBlanks + 1] = "                                                                ";
    Node *const nodes = nodes_.data();
    const DecodedOut *const fields = md.fields.data();
    const size_t count = md.fields.size();
    StandardNames standard(oidMemo_);
    int32_t arcsOf = kNone; // an object identifier shown as one value: its arcs are not shown
    for (size_t i = 0; i < count; ++i) {
        const DecodedOut &f = fields[i];
        Node &node = nodes[i];
        const FieldKind kind = node.kind;
        // An element comes before its fields: its children's depth is
        // worked out once, when it is reached.
        if (node.parent != kNone)
            node.depth = nodes[size_t(node.parent)].inner;
        if (kind == FieldKind::Tag)
            node.inner = uint16_t(node.depth + (all || !collapsed(i) ? 1 : 0));
        if (!all) {
            standard.see(f, node.roles);
            if ((node.roles & names::kFolded) != 0 || (node.parent != kNone && node.parent == arcsOf))
                continue;
            if (kind == FieldKind::Tag) {
                const int32_t outer = node.parent;
                node.asn1 = names::elementName(
                    f.fieldId, {standard.operation, outer == kNone ? 0 : fields[size_t(outer)].fieldId, StandardNames::tagOf(f)});
            }
        }
        if (!all && (kind == FieldKind::Length || kind == FieldKind::EndOfContents ||
                     (kind == FieldKind::Tag && collapsed(i))))
            continue;
        // Indent, name, ": " and value; or, for an element, its name: its
        // tag field's label without " Tag".
        const size_t indent = size_t(node.depth) * 2;
        std::string_view name = fieldName(f);
        std::string_view value;
        const bool element = !all && kind == FieldKind::Tag;
        bool oid = false;
        if (element) {
            constexpr std::string_view suffix = " Tag";
            if (name.size() > suffix.size() && name.substr(name.size() - suffix.size()) == suffix)
                name.remove_suffix(suffix.size());
            if ((node.roles & names::kObjectIdentifier) != 0) {
                // The arcs: the value fields right after it, up to its end.
                // An element inside (a length that overruns the arcs) shows
                // the arcs one by one.
                uint32_t first = UINT32_MAX, last = 0;
                bool arcsOnly = true;
                for (size_t j = i + 1; j < count && nodes[j].parent == int32_t(i); ++j) {
                    arcsOnly = arcsOnly && nodes[j].kind != FieldKind::Tag;
                    for (const SpanOut &s : fieldSpans(fields[j]))
                        if (nodes[j].kind == FieldKind::Value) {
                            first = std::min(first, s.firstBit);
                            last = std::max(last, s.lastBit);
                        }
                }
                oid = arcsOnly && standard.objectIdentifier(message, first, last);
                if (names::isUserInformationSyntax(f.fieldId))
                    standard.syntax = oid ? standard.oidName : nullptr;
                if (oid) {
                    arcsOf = int32_t(i);
                    value = std::string_view(standard.oid, standard.oidSize);
                }
            }
        } else {
            value = fieldValue(f);
        }
        // The ASN.1 name beside the label: an element's own, or that of the
        // element a lone value stands for.
        const char *asn1 = nullptr;
        const char *after = nullptr;
        if (!all) {
            if (element)
                asn1 = node.asn1;
            else if (node.parent != kNone && nodes[size_t(node.parent)].only == int32_t(i) &&
                     collapsed(size_t(node.parent)))
                asn1 = nodes[size_t(node.parent)].asn1;
            else
                asn1 = standard.opaqueName(f, node.roles);
            constexpr uint16_t kAfter = names::kOperationCode | names::kErrorCode | names::kChoice | names::kHasUnit;
            if (!element && (node.roles & kAfter) != 0)
                after = afterValue(f, node.roles, value);
        }
        const std::string_view besides = asn1 != nullptr ? beside(beside_, f.fieldId, name, asn1) : std::string_view();
        const std::string_view afterText = after != nullptr ? std::string_view(after) : std::string_view();
        // Room for all of it, a number in place of an empty value and the
        // line's end, taken once.
        char *at = os.room(kBlanks + indent + name.size() + value.size() + besides.size() + afterText.size() + 24);
        char *const start = at;
        if (indent <= kBlanks)
            std::memcpy(at, blanks, kBlanks);
        else
            std::memset(at, ' ', indent);
        at += indent;
        std::memcpy(at, name.data(), name.size());
        at += name.size();
        if (!besides.empty()) {
            if (!name.empty())
                *at++ = ' ';
            *at++ = '(';
            std::memcpy(at, besides.data(), besides.size());
            at += besides.size();
            *at++ = ')';
        }
        if (!element || oid) {
            if (!name.empty() || !besides.empty()) {
                *at++ = ':';
                *at++ = ' ';
            }
            // A code without a name in the module's tables shows as empty
            // text; people are shown the number.
            if (value.empty() && !all && f.spanCount == 1) {
                *at++ = '(';
                at = std::to_chars(at, at + 10, f.spans[0].value).ptr;
                *at++ = ')';
            } else {
                std::memcpy(at, value.data(), value.size());
                at += value.size();
            }
            if (!afterText.empty()) {
                const bool code = (node.roles & (names::kOperationCode | names::kErrorCode | names::kChoice)) != 0;
                *at++ = ' ';
                if (code)
                    *at++ = '(';
                std::memcpy(at, afterText.data(), afterText.size());
                at += afterText.size();
                if (code)
                    *at++ = ')';
            }
        }
        if (!options.spans) {
            *at++ = '\n';
            os.n += size_t(at - start);
            continue;
        }
        os.n += size_t(at - start);
        writeSpans(os, f);
        os << '\n';
    }
}

void writeOrigin(Text &os, const CaptureOrigin &origin, TimeFormatter *time) {
    const capture::TcapMessage &c = origin.carrier;
    // All of it is bounded (numbers, the time, SSNs, two global titles of
    // at most kMaxDigits digits): written into room taken once.
    constexpr size_t kRoom = 128 + TimeFormatter::kRoom + 2 * capture::GlobalTitle::kMaxDigits;
    char *const start = os.room(kRoom);
    char *at = start;
    const auto put = [&at](std::string_view v) {
        std::memcpy(at, v.data(), v.size());
        at += v.size();
    };
    const auto number = [&at](auto v) { at = std::to_chars(at, at + 20, v).ptr; };
    put("frame "sv);
    number(origin.frame);
    put(" at "sv);
    at += time != nullptr ? time->write(at, origin.seconds, origin.nanoseconds)
                          : writeTime(at, origin.seconds, origin.nanoseconds);
    if (c.hasPointCodes) {
        put(": opc "sv);
        number(c.opc);
        put(", dpc "sv);
        number(c.dpc);
    } else {
        put(": no point codes"sv);
    }
    const auto ssn = [&](std::string_view what, bool has, uint8_t value) {
        put(what);
        if (has)
            number(value);
        else
            *at++ = '-';
    };
    ssn(", called SSN "sv, c.hasCalledSsn, c.calledSsn);
    ssn(", calling SSN "sv, c.hasCallingSsn, c.callingSsn);
    const auto gt = [&](std::string_view what, const capture::GlobalTitle &g) {
        put(what);
        if (g.size == 0)
            *at++ = '-';
        else
            put(std::string_view(g.digits, std::min<size_t>(g.size, capture::GlobalTitle::kMaxDigits)));
    };
    gt(", called GT "sv, c.calledGt);
    gt(", calling GT "sv, c.callingGt);
    *at++ = '\n';
    os.n += size_t(at - start);
}

} // namespace

std::string_view fieldValueAfterEquals(const DecodedOut &f) {
    const std::string_view text = fieldText(f);
    const size_t eq = text.find('=');
    return eq == std::string::npos ? text : text.substr(eq + 1);
}

std::string describeErrorFlags(uint32_t flags) {
    std::string s;
    auto add = [&s](const std::string &part) {
        if (!s.empty())
            s += ", ";
        s += part;
    };
    for (const FlagName &f : kFlagNames) {
        if (flags & f.bit) {
            add(f.name);
            flags &= ~f.bit;
        }
    }
    if (flags != 0)
        add(hex32(flags));
    return s;
}

void writeText(std::string &out, uint64_t index, std::span<const uint8_t> message, const MessageResult &r,
               const TextOptions &options, const CaptureOrigin *origin) {
    static thread_local Text os;
    static thread_local FieldTree tree;
    os.n = 0;
    if (origin != nullptr)
        writeOrigin(os, *origin, options.time);
    // "message N: " and the message's hex, straight where the header
    // shows it.
    {
        constexpr std::string_view head = "message "sv;
        char *const start = os.room(head.size() + 24 + 2 * message.size());
        std::memcpy(start, head.data(), head.size());
        char *at = std::to_chars(start + head.size(), start + head.size() + 20, index).ptr;
        *at++ = ':';
        *at++ = ' ';
        at += writeHex(at, message.data(), message.size());
        *at++ = '\n';
        os.n += size_t(at - start);
    }
    if (r.md) {
        if (options.fields == FieldsMode::List) {
            for (const DecodedOut &f : r.md->fields) {
                os << fieldText(f);
                if (options.spans)
                    writeSpans(os, f);
                os << '\n';
            }
        } else {
            tree.write(os, *r.md, message, options);
            if (r.md->errorFlags != 0 && r.md->result == 1)
                os << "errors: " << describeErrorFlags(r.md->errorFlags) << '\n';
        }
        writeFailure(os, "md", *r.md);
    }
    if (r.display) {
        os << "display: " << r.display->fields.size() << " values\n";
        writeFailure(os, "display", *r.display);
    }
    if (r.view)
        writeVerdict(os, *r.view);
    if (r.keys) {
        writeKeys(os, *r.keys);
        writeFailure(os, "keys", *r.keys);
    }
    os << '\n';
    out.append(os.data, os.n);
}

} // namespace dpxdecode
