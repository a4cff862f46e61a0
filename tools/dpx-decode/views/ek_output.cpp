#include "ek_output.h"

#include <ostream>

#include "facts_json.h"
#include "json_writer.h"

namespace dpxdecode {
namespace {

// The names of one kind of component, in message order.
void names(JsonWriter &w, const char *member, const facts::Message &m, facts::ComponentKind kind) {
    w.raw(",").key(member).raw("[");
    bool first = true;
    for (const facts::Component &c : m.components()) {
        if (c.kind != kind)
            continue;
        const facts::Code &code = kind == facts::ComponentKind::Error    ? c.error
                                  : kind == facts::ComponentKind::Reject ? c.problem
                                                                         : c.operation;
        const std::string_view name = facts::shownName(code);
        if (name.empty())
            continue;
        w.raw(first ? "" : ",").string(name);
        first = false;
    }
    w.raw("]");
}

} // namespace

std::string fileIdentity(std::string_view file) {
    const size_t slash = file.rfind('/');
    if (slash != std::string_view::npos)
        file.remove_prefix(slash + 1);
    uint64_t h = 0xcbf29ce484222325ull;
    for (const char c : file) {
        h ^= static_cast<uint8_t>(c);
        h *= 0x100000001b3ull;
    }
    static constexpr char hex[] = "0123456789abcdef";
    std::string out(16, '0');
    for (int i = 15; i >= 0; --i, h >>= 4)
        out[size_t(i)] = hex[h & 15];
    return out;
}

void appendDocumentId(std::string &out, const std::string &fileId, const facts::Message &m, size_t k) {
    JsonWriter w(out);
    out += fileId;
    out += '-';
    w.number(m.hasOrigin ? m.frame : m.index);
    out += '-';
    w.number(m.inFrame);
    out += '-';
    if (m.components().empty())
        out += 'm';
    else
        w.number(uint64_t(k));
}

void writeEk(std::ostream &os, const facts::Message &m, TimeFormatter &time) {
    static thread_local std::string out, stamp, id, file;
    static thread_local std::string fileId;
    out.clear();
    stamp.clear();
    if (file != m.file || fileId.empty()) {
        file = m.file;
        fileId = fileIdentity(m.file);
    }
    if (m.hasOrigin)
        time.appendUtc(stamp, m.seconds, m.nanoseconds);
    // A time stamp that is not a calendar date (none, or out of the
    // formatter's range) sends the document to the undated index.
    const bool dated = stamp.size() > 10 && stamp[10] == 'T';
    const size_t count = m.components().size();
    for (size_t k = 0; k < (count == 0 ? 1 : count); ++k) {
        JsonWriter w(out);
        w.raw("{\"index\":{\"_index\":");
        if (dated)
            w.raw("\"dpx-camel-").raw(stamp.substr(0, 10).c_str()).raw("\"");
        else
            w.raw("\"dpx-camel\"");
        id.clear();
        appendDocumentId(id, fileId, m, k);
        w.raw(",\"_id\":").string(id).raw("}}\n{");
        if (dated)
            w.key("@timestamp").string(stamp).raw(",");
        w.key("index").number(m.index);
        w.raw(",").key("component");
        if (count == 0)
            w.raw("null");
        else
            w.number(uint64_t(k));
        optionalText(w, "dialogue_key", m.dialogueKey);
        writeOriginJson(w, m, time);
        writeMessageJson(w, m);
        names(w, "operations", m, facts::ComponentKind::Invoke);
        names(w, "results", m, facts::ComponentKind::Result);
        names(w, "errors", m, facts::ComponentKind::Error);
        names(w, "rejects", m, facts::ComponentKind::Reject);
        if (count != 0)
            writeComponentJson(w, m.components()[k]);
        optionalText(w, "hex", m.hex);
        out += "}\n";
    }
    os.write(out.data(), std::streamsize(out.size()));
}

} // namespace dpxdecode
