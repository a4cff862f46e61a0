#include "support/harness.h"

#include "engine/members.h"
#include "fields/field_index.h"
#include "support/walk_passes.h"

#include "../../tools/dpx-decode/input/hex_line.h"
#include "../../tools/dpx-decode/key_layout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace camel::test {

Bytes hexBytes(std::string_view hex) {
    dpxdecode::HexLine line = dpxdecode::parseHexLine(hex);
    if (line.kind == dpxdecode::LineKind::Bad)
        throw std::invalid_argument(line.error);
    return std::move(line.bytes);
}

std::vector<Bytes> sampleMessages() {
    std::vector<std::filesystem::path> files;
    for (const auto &entry : std::filesystem::directory_iterator(DPX_SOURCE_DIR "/samples"))
        if (entry.path().extension() == ".txt")
            files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    std::vector<Bytes> out;
    for (const auto &file : files) {
        std::ifstream in(file);
        std::string line;
        while (std::getline(in, line)) {
            Bytes m = hexBytes(line);
            if (!m.empty())
                out.push_back(std::move(m));
        }
    }
    return out;
}

std::vector<std::string> Decoded::texts() const {
    std::vector<std::string> out;
    for (const Field &f : fields)
        out.push_back(f.text);
    return out;
}

const Field *Decoded::find(uint32_t id) const {
    for (const Field &f : fields)
        if (f.id == id)
            return &f;
    return nullptr;
}

const Key *Decoded::key(uint32_t index) const {
    for (const Key &k : keyEntries)
        if (k.index == index)
            return &k;
    return nullptr;
}

std::vector<std::pair<uint32_t, Bytes>> Decoded::keyValues() const {
    std::vector<std::pair<uint32_t, Bytes>> out;
    for (const Key &k : keyEntries)
        out.emplace_back(k.index, k.value);
    return out;
}

std::string textDump(const Decoded &d) {
    std::string out;
    for (const Field &f : d.fields) {
        out += f.text;
        out += '\n';
    }
    return out;
}

namespace {

constexpr size_t kKeyBufferSize = 4096;

PassEnd endOf(int result, const DecodeState *st) {
    return PassEnd{result, st->remainingBits, st->errorFlags, st->bitCursor};
}

// The key entries present in a buffer of the stand-in key layout, read the
// way dpx-decode reads them.
std::vector<Key> readKeys(const Bytes &buffer) {
    std::vector<Key> keys;
    for (const auto &e : dpxdecode::readKeyEntries(buffer.data(), static_cast<uint32_t>(buffer.size())))
        keys.push_back({e.index, Bytes(e.bytes.begin(), e.bytes.end()), e.bits, e.overflow});
    return keys;
}

struct State {
    DecodeState *st;
    explicit State(const Bytes &m)
        : st(host_NewState(m.data(), static_cast<uint32_t>(m.size()))) {}
    ~State() { host_FreeState(st); }
    State(const State &) = delete;
    State &operator=(const State &) = delete;
};

struct PreRequest {
    PreDecodeRequest rq{};
    PreRequest(DecodeState *st, uint32_t layerLimit = 4) {
        host_InitRequest(&rq, st, 4, layerLimit);
        rq.layerCode = 0x5A;
        rq.layerTag = 0x1234;
    }
    ~PreRequest() { host_FreeRequest(&rq); }
    PreRequest(const PreRequest &) = delete;
    PreRequest &operator=(const PreRequest &) = delete;
};

// The passes as a host runs them, through the entry points.
struct EntryPoints final : Passes {
    int md(PreDecodeRequest *rq) const override { return dpx_PreDecodeMD(rq); }
    int display(PreDecodeRequest *rq) const override { return dpx_PreDecodeTO(rq); }
    int view(PreDecodeRequest *rq) const override { return dpx_PreDecodeMV(rq); }
    int keys(KeyFieldRequest *rq) const override { return KFE_3gpp_camel_400(rq); }
};

// A member table as a walk.
struct TableWalk {
    const MemberTable *table;
    template <Pass P>
    int run(DecodeState *st, ElementContext *ctx, Request<P> *rq) const {
        return walkTable<P>(st, ctx, rq, *table);
    }
};

// A key-field request over `state` with `room` octets for the values, in
// `buffer`.
KeyFieldRequest keyRequest(Bytes &buffer, DecodeState *state,
                           uint16_t room = static_cast<uint16_t>(kKeyBufferSize - HOST_KEY_DATA_START)) {
    buffer.assign(kKeyBufferSize, 0);
    KeyFieldRequest kr{};
    kr.keyBuffer = buffer.data();
    kr.dataOffset = HOST_KEY_DATA_START;
    kr.valueRoom = room;
    kr.state = state;
    return kr;
}

KeyRun runKeysWith(const Bytes &message, uint16_t room, const Passes &passes) {
    State s(message);
    KeyRun run{};
    KeyFieldRequest rq = keyRequest(run.buffer, s.st, room);
    run.result = passes.keys(&rq);
    run.end = endOf(run.result, s.st);
    run.dataOffset = rq.dataOffset;
    run.entries = readKeys(run.buffer);
    return run;
}

// The key entries the key-field pass must leave after the decoded-field
// pass reported `fields`: every key field, in order, writing its entry as
// the host's layout holds it.  A field's value is its spans' bits one after
// another (value << width | span); an octet key keeps its low byte and a
// word key its low 16 bits in a two-byte slot, and a variable key is the
// spans' bits packed first span first, right-aligned in whole bytes.
std::vector<Key> keysOfFields(const std::vector<Field> &fields) {
    std::vector<Key> want(DPX_KEY_ENTRY_COUNT);
    std::vector<bool> present(DPX_KEY_ENTRY_COUNT, false);
    for (const Field &f : fields) {
        const size_t at = fieldIndex(f.id);
        if (at >= kFieldCount || kFields[at].keyEntry < 0)
            continue;
        const auto entry = static_cast<uint32_t>(kFields[at].keyEntry);
        Key &k = want[entry];
        present[entry] = true;
        std::vector<bool> bits;
        uint32_t value = 0;
        for (const Span &s : f.spans) {
            const uint32_t width = s.last - s.first + 1;
            value = (width >= 32 ? 0 : value << width) | s.value;
            for (uint32_t b = width; b-- > 0;)
                bits.push_back(b < 32 && ((s.value >> b) & 1u) != 0);
        }
        switch (kFields[at].keyForm) {
        case KeyForm::Octet:
        case KeyForm::Word: {
            const size_t slot = dpxdecode::keyEntryForm(entry) == dpxdecode::KeyForm::Word ? 2 : 1;
            k.value.resize(slot, 0);
            const size_t written = kFields[at].keyForm == KeyForm::Word ? 2 : 1;
            for (size_t i = 0; i < written && i < slot; ++i)
                k.value[i] = static_cast<uint8_t>(value >> (8 * i));
            k.bits = static_cast<uint32_t>(8 * slot);
            break;
        }
        case KeyForm::Variable:
            k.value.assign((bits.size() + 7) / 8, 0);
            for (size_t b = 0; b < bits.size(); ++b) // bit b from the bottom
                if (bits[bits.size() - 1 - b])
                    k.value[k.value.size() - 1 - b / 8] |= static_cast<uint8_t>(1u << (b % 8));
            k.bits = static_cast<uint32_t>(bits.size());
            break;
        case KeyForm::None:
            break;
        }
    }
    std::vector<Key> out;
    for (uint32_t e = 0; e < DPX_KEY_ENTRY_COUNT; ++e)
        if (present[e]) {
            want[e].index = e;
            out.push_back(want[e]);
        }
    return out;
}
} // namespace

// All four passes, each on a freshly prepared state, and the cross-pass
// invariant.
Decoded decode(const Bytes &message, const Passes &passes) {
    Decoded d;
    host_ClearRecords();
    {
        State s(message);
        PreRequest r(s.st);
        d.md = endOf(passes.md(&r.rq), s.st);
        d.layer = r.rq.layerEntries[0];
        EXPECT_EQ(r.rq.remainingBits, s.st->remainingBits);
        for (uint32_t i = 0; i < host_DecodedCount(); ++i) {
            const HostDecodedField *f = host_Decoded(i);
            Field field{f->fieldId, f->label, f->text, f->selector, {}};
            for (uint32_t k = 0; k < f->spanCount; ++k)
                field.spans.push_back({f->spans[k].firstBit, f->spans[k].lastBit, f->spans[k].value});
            EXPECT_EQ(f->arg8, 0u);
            EXPECT_EQ(f->arg9, 0u);
            EXPECT_EQ(f->lineLayerCode, 0x5A);
            d.fields.push_back(std::move(field));
        }
    }
    host_ClearRecords();
    {
        State s(message);
        PreRequest r(s.st);
        d.display = endOf(passes.display(&r.rq), s.st);
        for (uint32_t i = 0; i < host_DisplayCount(); ++i)
            d.shown.push_back({host_Display(i)->displayId, host_Display(i)->text});
    }
    host_ClearRecords();
    {
        State s(message);
        PreRequest r(s.st);
        d.view = endOf(passes.view(&r.rq), s.st);
        d.status = r.rq.status;
        EXPECT_EQ(r.rq.layerIndex, 0u) << "the message-view pass fills no layer entry";
    }
    {
        KeyRun k = runKeysWith(message, static_cast<uint16_t>(kKeyBufferSize - HOST_KEY_DATA_START), passes);
        d.keyEntries = std::move(k.entries);
        d.keys = k.end;
    }
    host_ClearRecords();

    // Cross-pass invariant.
    for (const PassEnd *p : {&d.display, &d.view, &d.keys}) {
        EXPECT_EQ(p->cursor, d.md.cursor);
        EXPECT_EQ(p->remainingBits, d.md.remainingBits);
        EXPECT_EQ(p->errorFlags, d.md.errorFlags);
        EXPECT_EQ(p->result, d.md.result);
    }
    EXPECT_EQ(d.md.result, 1);
    EXPECT_EQ(d.status, d.md.errorFlags != 0 ? DPX_STATUS_INVALID : 0);
    // The key-field pass stores exactly the key fields the decoded-field
    // pass reports, with their values.
    if (d.keys.result == 1) {
        const std::vector<Key> want = keysOfFields(d.fields);
        EXPECT_EQ(d.keyEntries.size(), want.size()) << "key entries present";
        for (size_t i = 0; i < want.size() && i < d.keyEntries.size(); ++i) {
            const Key &got = d.keyEntries[i];
            EXPECT_EQ(got.index, want[i].index);
            EXPECT_EQ(got.value, want[i].value) << "key entry " << want[i].index;
            EXPECT_EQ(got.bits, want[i].bits) << "key entry " << want[i].index;
            EXPECT_FALSE(got.overflow) << "key entry " << want[i].index;
        }
    }
    EXPECT_EQ(d.shown.size(), d.fields.size());
    for (size_t i = 0; i < d.fields.size() && i < d.shown.size(); ++i) {
        std::string text = d.fields[i].text;
        const std::string &value = d.shown[i].text;
        // A field with display names of its own may show another name; texts
        // cut at the buffer's end both end there.
        const size_t at = camel::fieldIndex(d.fields[i].id);
        if ((at < camel::kFieldCount && camel::kFields[at].displayNameCount != 0) || text.size() >= 255)
            continue;
        // ... and a value with a suffix in its text is shown without it.
        const std::string suffix = at < camel::kFieldCount ? camel::kFields[at].suffix : "";
        if (!suffix.empty() && text.size() >= suffix.size() &&
            text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0)
            text.resize(text.size() - suffix.size());
        EXPECT_TRUE(text.size() >= value.size() &&
                    text.compare(text.size() - value.size(), value.size(), value) == 0)
            << "display text '" << value << "' does not end the field text '" << text << "'";
    }
    return d;
}

KeyRun runKeys(const Bytes &message, uint16_t room) { return runKeysWith(message, room, EntryPoints{}); }

Decoded decode(const Bytes &message) { return decode(message, EntryPoints{}); }

Decoded walk(const Bytes &message, const MemberTable &table, uint32_t windowBits) {
    return decode(message, WalkPasses<TableWalk>(TableWalk{&table}, windowBits));
}

namespace {

// Shrinks a prepared state's growable arrays to one entry each, as a host
// with minimal arrays would hand it over, so that a pass has to grow them.
void shrinkArrays(DecodeState *st) {
    st->posCapacity = 1;
    st->endCapacity = 1;
    st->field.spanCapacity = 1;
    st->frameCapacity = 1;
}

uint32_t growthFlagOf(const DecodeState *st) {
    uint32_t flag = 0;
    if (st->posStack == nullptr || st->endStack == nullptr)
        flag |= DPX_ERR_STACK_GROWTH;
    if (st->field.spans == nullptr)
        flag |= DPX_ERR_SPAN_GROWTH;
    if (st->layerFrames == nullptr)
        flag |= DPX_ERR_FRAME_GROWTH;
    return flag;
}

enum class Which { MD, TO, MV, KF };

// One pass over the state of `r`; the key-field pass with room for every key.
int runPass(const Passes &passes, Which which, PreRequest &r) {
    Bytes keyBuffer;
    KeyFieldRequest kr = keyRequest(keyBuffer, r.rq.state);
    switch (which) {
    case Which::MD: return passes.md(&r.rq);
    case Which::TO: return passes.display(&r.rq);
    case Which::MV: return passes.view(&r.rq);
    case Which::KF: return passes.keys(&kr);
    }
    return -1;
}

// Runs one pass with pu_Realloc failing at call n; returns whether the
// failure was reached.
bool runFailing(const Bytes &message, const Passes &passes, Which which, uint32_t n) {
    State s(message);
    shrinkArrays(s.st);
    PreRequest r(s.st);
    host_SetReallocFailAt(n);
    const int result = runPass(passes, which, r);
    const bool reached = host_ReallocCalls() >= n;
    host_SetReallocFailAt(0);
    host_ClearRecords();
    const uint32_t nulled = growthFlagOf(s.st);
    if (reached) {
        EXPECT_EQ(result, 0) << "pass " << int(which) << " failing at realloc " << n;
        EXPECT_NE(nulled, 0u);
        EXPECT_EQ(s.st->errorFlags & 0x70000000u, nulled);
        if (which == Which::MD || which == Which::TO) {
            EXPECT_EQ(r.rq.layerIndex, 0u);
            EXPECT_EQ(r.rq.layerEntries[0].lastBit, 0u);
            EXPECT_EQ(r.rq.remainingBits, 0u);
        }
    } else {
        EXPECT_EQ(result, 1);
        EXPECT_EQ(nulled, 0u);
    }
    return reached;
}

uint32_t checkReallocFailures(const Bytes &message, const Passes &passes) {
    uint32_t points = 0;
    for (Which w : {Which::MD, Which::TO, Which::MV, Which::KF}) {
        for (uint32_t n = 1;; ++n) {
            if (!runFailing(message, passes, w, n))
                break;
            ++points;
        }
    }
    return points;
}

} // namespace

uint32_t checkReallocFailures(const Bytes &message) { return checkReallocFailures(message, EntryPoints{}); }

uint32_t checkReallocFailures(const Bytes &message, const MemberTable &table) {
    return checkReallocFailures(message, WalkPasses<TableWalk>(TableWalk{&table}));
}

uint32_t checkAccessPointNameFailure(const Bytes &message) {
    uint32_t ended = 0;
    host_SetAccessPointNameResult(0);
    for (Which w : {Which::MD, Which::TO, Which::MV, Which::KF}) {
        State s(message);
        PreRequest r(s.st);
        const int result = runPass(EntryPoints{}, w, r);
        host_ClearRecords();
        if (w == Which::MD || w == Which::TO) {
            EXPECT_EQ(result, 0) << "pass " << int(w);
            EXPECT_EQ(r.rq.layerIndex, 0u);
            EXPECT_EQ(r.rq.layerEntries[0].lastBit, 0u);
            EXPECT_EQ(s.st->errorFlags & 0x70000000u, 0u) << "no growth failure";
            ended += result == 0 ? 1 : 0;
        } else {
            EXPECT_EQ(result, 1) << "pass " << int(w) << " renders no name";
        }
    }
    host_SetAccessPointNameResult(1);
    return ended;
}

Bytes cat(std::initializer_list<Octets> parts) {
    Bytes out;
    for (const Octets &p : parts)
        out.insert(out.end(), p.bytes.begin(), p.bytes.end());
    return out;
}

Bytes tlv(const Octets &tag, const Octets &content) {
    const auto n = static_cast<uint32_t>(content.bytes.size());
    const int octets = n < 0x80 ? 0 : n < 0x100 ? 1 : n < 0x10000 ? 2 : 3;
    Bytes head = tag.bytes;
    if (octets != 0)
        head.push_back(static_cast<uint8_t>(0x80 + octets));
    for (int i = octets > 0 ? octets - 1 : 0; i >= 0; --i)
        head.push_back(static_cast<uint8_t>(n >> (8 * i)));
    return cat({head, content});
}

Bytes indef(uint8_t tag, const Octets &content) { return cat({Bytes{tag, 0x80}, content, "00 00"}); }

Bytes invoke(uint8_t op, const Octets &argument) {
    return beginMessage(tlv(0x6C, tlv(0xA1, cat({"02 01 01 02 01", Bytes{op}, argument}))));
}

std::vector<std::string> textsFrom(const Decoded &d, uint32_t fieldId) {
    const std::vector<std::string> all = d.texts();
    for (size_t i = 0; i < d.fields.size(); ++i)
        if (d.fields[i].id == fieldId)
            return std::vector<std::string>(all.begin() + long(i), all.end());
    return {};
}

std::vector<std::string> textsAfter(const Decoded &d, uint32_t fieldId) {
    std::vector<std::string> from = textsFrom(d, fieldId);
    if (!from.empty())
        from.erase(from.begin());
    return from;
}

namespace {

void checkTexts(const char *name, const Bytes &message, uint32_t from, const std::vector<std::string> &texts,
                uint32_t flags) {
    SCOPED_TRACE(name);
    const Decoded d = decode(message);
    EXPECT_EQ(from == 0 ? argumentTexts(d) : textsFrom(d, from), texts);
    EXPECT_EQ(d.md.errorFlags, flags);
    EXPECT_EQ(d.md.remainingBits, 0u);
}

} // namespace

void checkArgument(const ArgumentCase &c) { checkTexts(c.name, invoke(c.op, c.argument), 0, c.texts, c.flags); }

void checkMembers(const MemberCase &c) {
    checkTexts(c.name, invokeSequence(c.op, c.members), c.from, c.texts, c.flags);
}

std::string shownOf(const Decoded &d, uint32_t fieldId) {
    for (size_t i = 0; i < d.fields.size() && i < d.shown.size(); ++i)
        if (d.fields[i].id == fieldId)
            return d.shown[i].text;
    return "?";
}

} // namespace camel::test
