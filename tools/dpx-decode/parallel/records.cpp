#include "records.h"

#include <cstring>
#include <type_traits>

namespace dpxdecode::parallel {
namespace {

// Each record's members are listed once, in `members`, and walked by the
// writer (Out) and by the reader (In) alike.  Numbers travel as their
// bytes, strings and vectors as a 32-bit count and their contents, records
// member by member.
template <typename A, typename E>
    requires std::is_same_v<std::remove_const_t<E>, facts::End>
void members(A &a, E &e) {
    a(e.hasPc, e.pc, e.hasSsn, e.ssn);
}
template <typename A, typename C>
    requires std::is_same_v<std::remove_const_t<C>, facts::Code>
void members(A &a, C &c) {
    a(c.field, c.code);
}
template <typename A, typename C>
    requires std::is_same_v<std::remove_const_t<C>, facts::Component>
void members(A &a, C &c) {
    a(c.kind, c.invokeId, c.operation, c.error, c.problem, c.serviceKey, c.imsi, c.calling, c.called, c.charge, c.events,
      c.cause, c.failureCause, c.rpCause, c.maxDurationMs, c.chargedTimeMs, c.callDurationMs, c.volume, c.mcc,
      c.mnc, c.lac, c.cellId);
}
// The message's components are its first `count` entries.
template <typename A, typename F>
    requires std::is_same_v<std::remove_const_t<F>, facts::Message>
void headMembers(A &a, F &f) {
    a(f.type, f.otid, f.dtid, f.capVersion, f.applicationContext, f.contextName, f.abortCause, f.abortSource,
      f.errorFlags, f.index, f.file, f.hasOrigin, f.frame, f.inFrame, f.seconds, f.nanoseconds, f.from, f.to,
      f.callingGt, f.calledGt, f.dialogueKey, f.hex);
}

struct Out {
    std::string &s;
    template <typename... T>
    void operator()(const T &...v) {
        (put(v), ...);
    }
    template <typename T>
    void put(const T &v) {
        if constexpr (std::is_arithmetic_v<T> || std::is_enum_v<T>) {
            s.append(reinterpret_cast<const char *>(&v), sizeof v);
        } else {
            members(*this, v);
        }
    }
    void put(const std::string &v) {
        put(uint32_t(v.size()));
        s += v;
    }
    template <typename T>
    void put(const std::vector<T> &v) {
        put(uint32_t(v.size()));
        for (const T &e : v)
            put(e);
    }
};

struct In {
    const char *data;
    size_t size;
    size_t &pos;
    bool ok = true;
    bool has(size_t n) {
        ok = ok && n <= size - pos;
        return ok;
    }
    template <typename... T>
    void operator()(T &...v) {
        (get(v), ...);
    }
    template <typename T>
    void get(T &v) {
        if constexpr (std::is_arithmetic_v<T> || std::is_enum_v<T>) {
            if (has(sizeof v)) {
                std::memcpy(&v, data + pos, sizeof v);
                pos += sizeof v;
            }
        } else {
            members(*this, v);
        }
    }
    void get(std::string &v) {
        uint32_t n = 0;
        get(n);
        if (has(n)) {
            v.assign(data + pos, n);
            pos += n;
        }
    }
    // A vector's length is checked against what is left (each element
    // takes at least one byte) before anything is sized by it.
    template <typename T>
    void get(std::vector<T> &v) {
        uint32_t n = 0;
        get(n);
        if (!has(n))
            return;
        v.resize(n);
        for (T &e : v)
            get(e);
    }
};

} // namespace

void putFacts(std::string &out, const facts::Message &f) {
    Out o{out};
    headMembers(o, f);
    o.put(uint32_t(f.count));
    for (const facts::Component &c : f.components())
        o.put(c);
}

bool getFacts(const char *data, size_t size, size_t &pos, facts::Message &f) {
    In i{data, size, pos};
    uint32_t count = 0;
    headMembers(i, f);
    i.get(count);
    if (!i.has(count))
        return false;
    // The vector only grows: the entries past the count keep their capacity.
    if (f.items.size() < count)
        f.items.resize(count);
    f.count = count;
    for (facts::Component &c : f.components())
        i.get(c);
    return i.ok;
}

} // namespace dpxdecode::parallel
