/*
 * Writes a message's facts as JSON members through a JsonWriter. Each member is appended after a
 * leading comma, so the caller must already have opened the object with a first member. The kNone
 * sentinel and empty text become null. writeOriginJson adds capture details only for a message
 * with an origin. The message and component writers pass optionalText to the shared member
 * templates, so absent text is null in this output.
 */
#include "views/facts_json.h"

namespace dpxdecode {

void optionalNumber(JsonWriter &w, const char *name, int64_t v) {
    w.raw(",").key(name);
    if (v == facts::kNone)
        w.raw("null");
    else
        w.number(v);
}

void optionalText(JsonWriter &w, const char *name, std::string_view v) {
    w.raw(",").key(name);
    if (v.empty())
        w.raw("null");
    else
        w.string(v);
}

void codeJson(JsonWriter &w, const char *name, const char *codeName, const facts::Code &c) {
    optionalText(w, name, facts::shownName(c));
    optionalNumber(w, codeName, c.code);
}

void writeOriginJson(JsonWriter &w, const facts::Message &m, TimeFormatter &time) {
    optionalText(w, "file", m.file);
    if (!m.hasOrigin)
        return;
    w.raw(",").key("frame").number(m.frame);
    char stamp[TimeFormatter::kRoom];
    // time.write fills the kRoom-byte stamp and returns the length it used, which bounds the view
    // passed on as the time string.
    w.raw(",").key("time").string(std::string_view(stamp, time.write(stamp, m.seconds, m.nanoseconds)));
    optionalNumber(w, "opc", m.from.hasPc ? int64_t(m.from.pc) : facts::kNone);
    optionalNumber(w, "dpc", m.to.hasPc ? int64_t(m.to.pc) : facts::kNone);
    optionalNumber(w, "called_ssn", m.to.hasSsn ? int64_t(m.to.ssn) : facts::kNone);
    optionalNumber(w, "calling_ssn", m.from.hasSsn ? int64_t(m.from.ssn) : facts::kNone);
    optionalText(w, "called_gt", m.calledGt);
    optionalText(w, "calling_gt", m.callingGt);
}

void writeMessageJson(JsonWriter &w, const facts::Message &m) { writeMessageMembers(w, m, optionalText); }

void writeComponentJson(JsonWriter &w, const facts::Component &c) {
    w.raw(",").key("kind").string(facts::kindName(c.kind));
    writeComponentMembers(w, c, optionalText);
}

void writeComponentsJson(JsonWriter &w, const facts::Message &m) {
    w.raw(",").key("components").raw("[");
    const auto components = m.components();
    for (size_t i = 0; i < components.size(); ++i) {
        // Each component object opens with its index, so every member after it can lead with a
        // comma; only the first object has no comma before it.
        w.raw(i == 0 ? "{" : ",{").key("component").number(uint64_t(i));
        writeComponentJson(w, components[i]);
        w.raw("}");
    }
    w.raw("]");
}

} // namespace dpxdecode
