#include "filter/match.h"

#include <algorithm>
#include <charconv>
#include <span>

#include "dialogues/cap_codes.h"
#include "facts/catalogue.h"

namespace dpxdecode {
namespace {

using facts::Code;
using facts::Component;
using facts::ComponentKind;
using facts::Message;
using What = MessageFilter::What;
using Op = MessageFilter::Op;

// Fields whose codes the filters name.
constexpr uint32_t kOperationField = 1066, kErrorCodeField = 1070;
constexpr uint32_t kCauseFields[] = {1480, 2179, 2290};
constexpr uint32_t kEventFields[] = {1557, 2169, 2433};

// Lower case without blanks, dashes, underscores, dots and parentheses:
// "Initial DP", "initialDP" and "initial-dp" are one name.
std::string fold(std::string_view s) {
    std::string out;
    for (char c : s) {
        if (c == ' ' || c == '-' || c == '_' || c == '.' || c == '(' || c == ')')
            continue;
        out += (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
    }
    return out;
}

// Blanks at both ends removed, lower case.
std::string trimLower(std::string_view s) {
    const size_t a = s.find_first_not_of(' ');
    if (a == std::string_view::npos)
        return {};
    const size_t b = s.find_last_not_of(' ');
    std::string out(s.substr(a, b - a + 1));
    for (char &c : out)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    return out;
}

bool parseNumber(std::string_view s, int64_t &out) {
    if (s.empty())
        return false;
    const auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    return r.ec == std::errc() && r.ptr == s.data() + s.size() && out >= 0;
}

bool startsWith(std::string_view s, std::string_view p) { return s.substr(0, p.size()) == p; }

bool textHolds(std::string_view have, const std::string &want, bool prefix) {
    return prefix ? startsWith(have, want) : have == want;
}

struct Name {
    const char *name;
    What what;
};
constexpr Name kNames[] = {
    {"imsi", What::Imsi},           {"msisdn", What::Calling},  {"calling", What::Calling},
    {"called", What::Called},       {"charge", What::Charge},   {"operation", What::Operation},
    {"op", What::Operation},        {"error", What::Error},     {"cause", What::Cause},
    {"event", What::Event},         {"serviceKey", What::ServiceKey}, {"tid", What::Tid},
    {"otid", What::Otid},           {"dtid", What::Dtid},       {"ssn", What::Ssn},
    {"pc", What::Pc},               {"opc", What::Opc},         {"dpc", What::Dpc},
    {"type", What::Type},           {"flags", What::Flags},
};

// The codes a name (or a name prefix) stands for among `fields`' value
// names and the ASN.1 names; a number stands for itself on any field.
bool resolveCodes(const std::string &value, bool prefix, std::span<const uint32_t> fields,
                  std::span<const dialogues::CodeName> asn, std::vector<Code> &codes) {
    int64_t n = 0;
    if (!prefix && parseNumber(value, n)) {
        codes.push_back(Code{0, n});
        return true;
    }
    const std::string want = fold(value);
    for (const dialogues::CodeName &c : asn)
        if (textHolds(fold(c.name), want, prefix))
            codes.push_back(Code{0, c.code});
    // "User Busy (17)": the name holds with or without its number.
    const auto bare = [](std::string_view name) {
        const size_t open = name.rfind(" (");
        return open != std::string_view::npos && name.back() == ')' ? name.substr(0, open) : name;
    };
    for (const uint32_t field : fields)
        for (const ValueName &v : valueNames(field))
            if (textHolds(fold(v.name), want, prefix) || textHolds(fold(bare(v.name)), want, prefix))
                codes.push_back(Code{field, v.code});
    return !want.empty() && !codes.empty();
}

bool codeIn(const Code &have, const std::vector<Code> &codes) {
    return have.present() && std::any_of(codes.begin(), codes.end(), [&](const Code &c) {
               return c.code == have.code && (c.field == 0 || c.field == have.field);
           });
}

bool numberHolds(uint64_t have, const MessageFilter::Value &v, bool prefix) {
    if (!prefix)
        return int64_t(have) == v.number;
    char buf[24];
    const auto r = std::to_chars(buf, buf + sizeof buf, have);
    return startsWith(std::string_view(buf, size_t(r.ptr - buf)), v.text);
}

template <typename F>
bool anyComponent(const Message &m, F f) {
    for (const Component &c : m.components())
        if (f(c))
            return true;
    return false;
}

// A decoded field's value as the filters compare it: the name the module
// gives its number, its digits, or the number in decimal or hexadecimal.
bool fieldHolds(const DecodedOut &f, const MessageFilter::Value &v, bool prefix) {
    const std::string_view name = fieldShowsName(f.fieldId) ? valueName(f.fieldId, f.value) : std::string_view();
    if (!name.empty())
        return textHolds(fold(name), fold(v.text), prefix);
    if (f.spanCount > 1) {
        static constexpr char hex[] = "0123456789abcdef";
        std::string digits;
        for (const SpanOut &s : fieldSpans(f))
            digits += hex[s.value & 15];
        if (textHolds(digits, v.text, prefix))
            return true;
    }
    char buf[24];
    const auto d = std::to_chars(buf, buf + sizeof buf, f.value);
    if (textHolds(std::string_view(buf, size_t(d.ptr - buf)), v.text, prefix))
        return true;
    const auto h = std::to_chars(buf, buf + sizeof buf, f.value, 16);
    return textHolds(std::string_view(buf, size_t(h.ptr - buf)), v.text, prefix);
}

// Splits "A,B,C" at the commas; a value holding commas of its own (a label
// condition's) is not split.
std::vector<std::string> splitValues(const std::string &s, bool split) {
    std::vector<std::string> out;
    if (!split) {
        out.push_back(s);
        return out;
    }
    size_t pos = 0;
    while (true) {
        const size_t comma = s.find(',', pos);
        out.push_back(s.substr(pos, comma - pos));
        if (comma == std::string::npos)
            return out;
        pos = comma + 1;
    }
}

} // namespace

std::vector<std::string_view> MessageFilter::names() {
    std::vector<std::string_view> n;
    for (const Name &name : kNames)
        n.push_back(name.name);
    return n;
}

bool MessageFilter::parse(const std::vector<std::string> &expressions, std::string &error) {
    groups_.clear();
    readsLabels_ = false;
    std::vector<Condition> group;
    const auto fail = [&](const std::string &e, const std::string &why) {
        std::string names;
        for (const std::string_view n : MessageFilter::names())
            names.append(n).append(", ");
        error = "--match '" + e + "': " + why + " (names: " + names + "or a decoded field's label; 'or' between groups)";
        return false;
    };
    for (const std::string &e : expressions) {
        if (trimLower(e) == "or") {
            if (group.empty())
                return fail(e, "'or' with no expression before it");
            groups_.push_back(std::move(group));
            group.clear();
            continue;
        }
        Condition c;
        const size_t op = e.find_first_of("=~");
        std::string name = op == std::string::npos ? e : e.substr(0, op);
        std::string value = op == std::string::npos ? std::string() : e.substr(op + 1);
        if (op != std::string::npos && e[op] == '=' && op > 0 && e[op - 1] == '!') {
            c.op = Op::NotEqual;
            name.pop_back();
        } else if (op != std::string::npos && e[op] == '~') {
            c.op = Op::Prefix;
        }
        const std::string folded = fold(name);
        if (op == std::string::npos) {
            // A name alone: "error" or "flags", something of the kind present.
            if (folded == "error")
                c.what = What::AnyError;
            else if (folded == "flags")
                c.what = What::Flags;
            else
                return fail(e, "expected NAME=VALUE, NAME!=VALUE, NAME~PREFIX, error, flags or or");
            group.push_back(std::move(c));
            continue;
        }
        if (name.empty())
            return fail(e, "no name before the operator");
        const auto builtin = std::find_if(std::begin(kNames), std::end(kNames),
                                          [&](const Name &n) { return folded == fold(n.name); });
        if (builtin != std::end(kNames)) {
            c.what = builtin->what;
        } else if (std::vector<uint32_t> ids = fieldsLabelled(name); !ids.empty()) {
            c.what = What::Label;
            c.fields = std::move(ids);
            readsLabels_ = true;
        } else {
            return fail(e, "unknown name '" + name + "'");
        }
        const bool prefix = c.op == Op::Prefix;
        for (const std::string &raw : splitValues(value, c.what != What::Label)) {
            Value v;
            const auto bad = [&](const char *what) { return fail(e, std::string(what)); };
            switch (c.what) {
            case What::Imsi: case What::Calling: case What::Called: case What::Charge:
            case What::Tid: case What::Otid: case What::Dtid:
                v.text = trimLower(raw);
                if (v.text.empty() || v.text.find_first_not_of("0123456789abcdef") != std::string::npos)
                    return bad("expected digits (hexadecimal for transaction ids)");
                break;
            case What::Operation:
                if (!resolveCodes(raw, prefix, std::span(&kOperationField, 1), dialogues::kOperations, v.codes))
                    return bad("unknown operation (a code 0-255 or a name such as initialDP)");
                break;
            case What::Error:
                if (!resolveCodes(raw, prefix, std::span(&kErrorCodeField, 1), dialogues::kErrors, v.codes))
                    return bad("unknown error (a code 0-255 or a name such as missingParameter)");
                break;
            case What::Cause:
                if (!resolveCodes(raw, prefix, kCauseFields, {}, v.codes))
                    return bad("unknown cause (a number or a name such as 'User Busy')");
                break;
            case What::Event:
                if (!resolveCodes(raw, prefix, kEventFields, {}, v.codes))
                    return bad("unknown event (a number or a name such as 'O. Answer')");
                break;
            case What::ServiceKey: case What::Ssn: case What::Pc: case What::Opc: case What::Dpc:
                v.text = raw;
                if (!parseNumber(raw, v.number))
                    return bad("expected a decimal number");
                break;
            case What::Type: {
                v.text = fold(raw);
                static const char *const types[] = {"begin", "continue", "end", "abort", "unidirectional"};
                if (v.text.empty() || std::none_of(std::begin(types), std::end(types),
                                                   [&](const char *t) { return textHolds(t, v.text, prefix); }))
                    return bad("expected begin, continue, end, abort or unidirectional");
                break;
            }
            case What::Flags: case What::AnyError:
                return bad("takes no value");
            case What::Label:
                v.text = trimLower(raw);
                break;
            }
            c.values.push_back(std::move(v));
        }
        group.push_back(std::move(c));
    }
    if (!group.empty())
        groups_.push_back(std::move(group));
    else if (!groups_.empty())
        return fail("or", "'or' with no expression after it");
    return true;
}

bool MessageFilter::holdsAny(const Condition &c, const Message &m, const MdOut *md) const {
    const bool prefix = c.op == Op::Prefix;
    const auto any = [&](auto holds) {
        return std::any_of(c.values.begin(), c.values.end(), holds);
    };
    // A digit string of some component.
    const auto digits = [&](const std::string Component::*member) {
        return any([&](const Value &v) {
            return anyComponent(m, [&](const Component &k) {
                const std::string &have = k.*member;
                return !have.empty() && textHolds(have, v.text, prefix);
            });
        });
    };
    switch (c.what) {
    case What::Imsi: return digits(&Component::imsi);
    case What::Calling: return digits(&Component::calling);
    case What::Called: return digits(&Component::called);
    case What::Charge: return digits(&Component::charge);
    case What::Otid: return any([&](const Value &v) { return !m.otid.empty() && textHolds(m.otid, v.text, prefix); });
    case What::Dtid: return any([&](const Value &v) { return !m.dtid.empty() && textHolds(m.dtid, v.text, prefix); });
    case What::Tid:
        return any([&](const Value &v) {
            return (!m.otid.empty() && textHolds(m.otid, v.text, prefix)) ||
                   (!m.dtid.empty() && textHolds(m.dtid, v.text, prefix));
        });
    case What::Operation:
        return any([&](const Value &v) {
            return anyComponent(m, [&](const Component &k) {
                return (k.kind == ComponentKind::Invoke || k.kind == ComponentKind::Result) && codeIn(k.operation, v.codes);
            });
        });
    case What::Error:
        return any([&](const Value &v) {
            return anyComponent(m, [&](const Component &k) { return codeIn(k.error, v.codes); });
        });
    case What::AnyError: return m.hasError();
    case What::Flags: return m.errorFlags != 0;
    case What::Cause:
        return any([&](const Value &v) {
            return anyComponent(m, [&](const Component &k) {
                return codeIn(k.cause, v.codes) || codeIn(k.failureCause, v.codes) || codeIn(k.rpCause, v.codes);
            });
        });
    case What::Event:
        return any([&](const Value &v) {
            return anyComponent(m, [&](const Component &k) {
                return std::any_of(k.events.begin(), k.events.end(), [&](const Code &e) { return codeIn(e, v.codes); });
            });
        });
    case What::ServiceKey:
        return any([&](const Value &v) {
            return anyComponent(m, [&](const Component &k) {
                return k.serviceKey != facts::kNone && numberHolds(uint64_t(k.serviceKey), v, prefix);
            });
        });
    case What::Ssn:
        return any([&](const Value &v) {
            return m.hasOrigin && ((m.from.hasSsn && numberHolds(m.from.ssn, v, prefix)) ||
                                   (m.to.hasSsn && numberHolds(m.to.ssn, v, prefix)));
        });
    case What::Pc:
        return any([&](const Value &v) {
            return m.hasOrigin && m.from.hasPc && (numberHolds(m.from.pc, v, prefix) || numberHolds(m.to.pc, v, prefix));
        });
    case What::Opc: return any([&](const Value &v) { return m.hasOrigin && m.from.hasPc && numberHolds(m.from.pc, v, prefix); });
    case What::Dpc: return any([&](const Value &v) { return m.hasOrigin && m.to.hasPc && numberHolds(m.to.pc, v, prefix); });
    case What::Type:
        return any([&](const Value &v) { return textHolds(fold(facts::typeName(m.type)), v.text, prefix); });
    case What::Label:
        if (md == nullptr)
            return false;
        for (const DecodedOut &f : md->fields)
            if (std::find(c.fields.begin(), c.fields.end(), f.fieldId) != c.fields.end() &&
                any([&](const Value &v) { return fieldHolds(f, v, prefix); }))
                return true;
        return false;
    }
    return false;
}

bool MessageFilter::matches(const Message &m, const MdOut *md) const {
    return std::any_of(groups_.begin(), groups_.end(), [&](const std::vector<Condition> &group) {
        return std::all_of(group.begin(), group.end(), [&](const Condition &c) {
            const bool holds = holdsAny(c, m, md);
            return c.op == Op::NotEqual ? !holds : holds;
        });
    });
}

} // namespace dpxdecode
