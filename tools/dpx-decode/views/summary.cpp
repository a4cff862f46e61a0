#include "summary.h"

#include <charconv>
#include <ostream>
#include <string>

#include "facts_json.h"
#include "json_writer.h"
#include "output.h"
#include "text_buffer.h"

namespace dpxdecode {
namespace {

void appendGt(Text &out, const std::string &gt) {
    if (gt.empty())
        out << '-';
    else
        out << gt;
}

void orDash(Text &t, std::string_view v) {
    if (v.empty())
        t << '-';
    else
        t << v;
}

void number(Text &t, int64_t v) {
    char buf[24];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    t << std::string_view(buf, size_t(r.ptr - buf));
}

// " what=Name" of a code that is present.
void code(Text &t, std::string_view what, const facts::Code &c) {
    if (!c.present())
        return;
    t << ' ' << what;
    const std::string_view name = facts::name(c);
    if (name.empty())
        number(t, c.code);
    else
        t << name;
}

// Milliseconds as seconds, without the zeros a fraction ends with:
// 60000 as "60s", 471200 as "471.2s".
void seconds(Text &t, std::string_view what, int64_t ms) {
    if (ms == facts::kNone)
        return;
    t << what;
    number(t, ms / 1000);
    if (int64_t rest = ms % 1000; rest != 0) {
        char digits[4] = {'.', char('0' + rest / 100), char('0' + rest / 10 % 10), char('0' + rest % 10)};
        size_t n = 4;
        while (digits[n - 1] == '0')
            --n;
        t << std::string_view(digits, n);
    }
    t << 's';
}

} // namespace

std::string_view componentName(const facts::Component &c) {
    switch (c.kind) {
    case facts::ComponentKind::Invoke:
    case facts::ComponentKind::Result: return facts::shownName(c.operation);
    case facts::ComponentKind::Error: return facts::shownName(c.error);
    case facts::ComponentKind::Reject: return facts::shownName(c.problem);
    }
    return {};
}

void appendComponent(Text &t, const facts::Component &c) {
    t << facts::kindName(c.kind) << ' ';
    if (c.invokeId == facts::kNone)
        t << '-';
    else
        number(t, c.invokeId);
    const std::string_view name = componentName(c);
    if (!name.empty())
        t << ' ' << name;
    if (c.serviceKey != facts::kNone) {
        t << " sk=";
        number(t, c.serviceKey);
    }
    const std::pair<std::string_view, const std::string *> parts[] = {
        {" imsi=", &c.imsi}, {" called=", &c.called}, {" calling=", &c.calling}};
    for (const auto &[what, value] : parts)
        if (!value->empty())
            t << what << *value;
    code(t, "cause=", c.cause);
    code(t, "failure-cause=", c.failureCause);
    code(t, "rp-cause=", c.rpCause);
    for (size_t i = 0; i < c.events.size(); ++i) {
        t << (i == 0 ? " event=" : ", ");
        const std::string_view e = facts::name(c.events[i]);
        if (e.empty())
            number(t, c.events[i].code);
        else
            t << e;
    }
    seconds(t, " max-duration=", c.maxDurationMs);
    seconds(t, " charged-time=", c.chargedTimeMs);
    seconds(t, " call-duration=", c.callDurationMs);
    if (c.volume != facts::kNone) {
        t << " volume=";
        number(t, c.volume);
    }
}

void writeSummary(std::ostream &os, const facts::Message &m, TimeFormatter &time, bool json) {
    if (json) {
        static thread_local std::string line;
        line.clear();
        JsonWriter w(line);
        w.raw("{").key("index").number(m.index);
        writeOriginJson(w, m, time);
        writeMessageJson(w, m);
        writeComponentsJson(w, m);
        line += "}\n";
        os.write(line.data(), std::streamsize(line.size()));
        return;
    }
    static thread_local Text text;
    Text &t = text;
    t.n = 0;
    if (m.hasOrigin) {
        t << "frame " << m.frame << ' ';
        t.n += time.write(t.room(TimeFormatter::kRoom), m.seconds, m.nanoseconds);
        t << " pc ";
        if (m.from.hasPc)
            t << m.from.pc << '>' << m.to.pc;
        else
            t << '-';
        t << " ssn ";
        if (m.from.hasSsn)
            t << unsigned(m.from.ssn);
        else
            t << '-';
        t << '>';
        if (m.to.hasSsn)
            t << unsigned(m.to.ssn);
        else
            t << '-';
        t << " gt ";
        appendGt(t, m.callingGt);
        t << '>';
        appendGt(t, m.calledGt);
    } else {
        t << "message " << m.index;
    }
    t << ' ' << facts::typeName(m.type) << " otid=";
    orDash(t, m.otid);
    t << " dtid=";
    orDash(t, m.dtid);
    if (m.capVersion != 0)
        t << " CAP v" << unsigned(m.capVersion);
    code(t, "abort=", m.abortCause);
    code(t, "abort-source=", m.abortSource);
    for (const facts::Component &c : m.components()) {
        t << " | ";
        appendComponent(t, c);
    }
    if (m.errorFlags != 0)
        t << " ! " << describeErrorFlags(m.errorFlags);
    t << '\n';
    os.write(t.data, std::streamsize(t.n));
}

} // namespace dpxdecode
