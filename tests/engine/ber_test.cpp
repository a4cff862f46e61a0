// The BER pieces run through small grammars built from them, in all four
// passes as the harness runs and compares them, with the stand-in host
// recording the reports.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/ber.h"
#include "engine/members.h"
#include "support/harness.h"
#include "support/walk_passes.h"

namespace camel::test {
namespace {

using Texts = std::vector<std::string>;
using Spans = std::vector<Span>;

// ---- Test grammar ------------------------------------------------------------
// Units take (state, context, request) and leave the present / EOC guards to
// the piece under test.  Field ids are real catalogue entries: 3629
// "Component Portion Tag", 3630 / 3661 block-form "LENGTH", 3606 header-form
// "LENGTH", 3660 "Invoke", 3703 "Invoke Id Tag", 3704 "  Length",
// 3705 "  Invoke Id".

// A pre-bounded primitive: tag octet, length, a value of up to four octets.
template <uint32_t Tag, bool Mandatory = false>
struct Primitive {
    template <Pass P>
    static int body(DecodeState *st, ElementContext *ctx, Request<P> *rq) {
        return preBoundedElement<P>(st, ctx, rq, "Primitive", 8, [&](ElementContext *own) {
            return octetField<P, fid::kInvokeIdTag>(st, own, rq) &&
            lengthField<P, fid::kInvokeIdLength>(st, own, rq) &&
                   octetsField<P, fid::kInvokeId>(st, own, rq, 4);
        });
    }
    template <Pass P>
    static int run(DecodeState *st, ElementContext *ctx, Request<P> *rq) {
        if (tagTest(st, Tag))
            return body<P>(st, ctx, rq);
        if constexpr (Mandatory) {
            mandatoryMissing(st);
            noteStatus<P>(st, rq);
        }
        return 1;
    }
};

// A delimited construct (definite or indefinite) with its members in order.
template <uint32_t Tag, uint32_t TagId, uint32_t LengthId, class... Members>
struct Construct {
    template <Pass P>
    static int run(DecodeState *st, ElementContext *ctx, Request<P> *rq) {
        if (!tagTest(st, Tag))
            return 1;
        return delimitedConstruct<P, TagId, LengthId>(
            st, ctx, rq, "Construct", "INLINE BLOCK",
            [st, rq](ElementContext *c, uint32_t) { return Members::template run<P>(st, c, rq); }...);
    }
};
template <class... Members>
using Portion = Construct<0x6C, fid::kComponentPortionTag, fid::kComponentPortionLength, Members...>;
template <class... Members>
using Invoke = Construct<0xA1, fid::kInvoke, fid::kInvokeLength, Members...>;

// Member-table rows of primitives like Primitive's: tag, length, a value of
// up to four octets.
consteval Member primitiveRow(uint32_t tag) { return el(tag, "Primitive", fid::kInvokeIdTag,
                                                        fid::kInvokeIdLength, integer(fid::kInvokeId, 4)); }

// An argument SEQUENCE (tag 30) whose members, primitives with these tags,
// form an element loop of the member-table walker.
template <uint32_t... Tags>
struct Sequence {
    static constexpr Member rows[] = {primitiveRow(Tags)...};
    static constexpr MemberTable loop = members(Walk::Loop, rows);
    template <Pass P>
    static int run(DecodeState *st, ElementContext *ctx, Request<P> *rq) {
        if (!tagTest(st, 0x30))
            return 1;
        return preBoundedElement<P>(st, ctx, rq, "Sequence", 8, [&](ElementContext *own) {
            return octetField<P, fid::kComponentPortionTag>(st, own, rq) &&
            lengthField<P, fid::kUnidirectionalMessageLength>(st, own, rq) &&
                   walkTable<P>(st, own, rq, loop);
        });
    }
};
// SEQUENCE OF primitives 02, walked as a repetition.
constexpr Member kItemRow[] = {primitiveRow(0x02)};
constexpr MemberTable kItems = members(Walk::Repeat, kItemRow);

// Single fields and small shapes as units.
enum class Leaf { Octet, ClassNumber, TwoOctet, Length, HeaderLength, Digits, Items, Id, Wrapper };
template <Leaf L>
struct Unit {
    template <Pass P>
    static int run(DecodeState *st, ElementContext *ctx, Request<P> *rq) {
        if constexpr (L == Leaf::Octet)
            return octetField<P, fid::kComponentPortionTag>(st, ctx, rq);
        else if constexpr (L == Leaf::ClassNumber)
            return classNumberTagField<P, fid::kComponentPortionTag>(st, ctx, rq);
        else if constexpr (L == Leaf::TwoOctet)
            return fittedBitsField<P>(st, ctx, rq, camel::Field<fid::kComponentPortionTag>::index, 0, 16, 16);
        else if constexpr (L == Leaf::Length)
            return lengthField<P, fid::kComponentPortionLength>(st, ctx, rq);
        else if constexpr (L == Leaf::HeaderLength)
            return lengthField<P, fid::kUnidirectionalMessageLength>(st, ctx, rq);
        else if constexpr (L == Leaf::Digits) // far more than a text line holds
            return halfOctetField<P, fid::kOriginatingTransactionId>(st, ctx, rq, 300);
        else if constexpr (L == Leaf::Items) // SEQUENCE OF primitives 02
            return walkTable<P>(st, ctx, rq, kItems);
        else if constexpr (L == Leaf::Id) // three fixed one-octet fields, no window
            return !tagTest(st, 0x02) ||
            octetFieldsElement<P, fid::kInvokeIdTag, fid::kInvokeIdLength, fid::kInvokeId>(st, ctx, rq, "Id");
        else // a mandatory explicit [0] around a mandatory primitive
            return wrapperElement<P, fid::kComponentPortionTag,
                                  fid::kUnidirectionalMessageLength>(st, ctx, rq, "Wrapper", 0, true,
                                                                     [&](ElementContext *own) {
                return Primitive<2, true>::run<P>(st, own, rq);
            });
    }
};

// ---- Driver ------------------------------------------------------------------

template <class U>
struct UnitWalk {
    template <Pass P>
    int run(DecodeState *st, ElementContext *ctx, Request<P> *rq) const {
        return U::template run<P>(st, ctx, rq);
    }
};

// The four passes over a unit, as the harness runs and compares them, and
// what the decoded-field pass's walk ended with.
struct UnitRun : Decoded {
    WalkEnd end;
    // The invoke-id values and the end-of-contents fields, in order.
    std::string values() const {
        std::string out;
        for (const Field &f : fields)
            if (f.id == fid::kInvokeId || f.id == fid::kEndOfContents)
                out += (out.empty() ? "" : " ") + (f.id == fid::kEndOfContents ? "EOC" : f.text.substr(12));
        return out;
    }
};

// Runs a unit inside a window of `window` bits (0: the whole message).
template <class U>
UnitRun runBytes(const Bytes &m, uint32_t window = 0) {
    const WalkPasses<UnitWalk<U>> passes(UnitWalk<U>{}, window);
    UnitRun r{decode(m, passes), passes.ends[0]};
    for (const WalkEnd &e : passes.ends) {
        EXPECT_EQ(e.ctx.present, r.end.ctx.present);
        EXPECT_EQ(e.ctx.occurrenceCount, r.end.ctx.occurrenceCount);
    }
    return r;
}

template <class U>
UnitRun run(std::string_view hex, uint32_t window = 0) {
    return runBytes<U>(hexBytes(hex), window);
}

using R = UnitRun (*)(std::string_view, uint32_t);

// ---- Tag tests -----------------------------------------------------------------

TEST(BerTagTest, ThreeFormsPeekAndLeaveTheIdentifierInTheFieldRecord) {
    enum Form { Octet, ClassNumber, TwoOctets };
    struct Case {
        const char *bytes;
        uint32_t window; // 0: the whole message
        Form form;
        uint32_t expected;
        bool matches;
    } cases[] = {
        {"6C", 0, Octet, 0x6C, true}, {"6D", 0, Octet, 0x6C, false}, {"6C", 7, Octet, 0x6C, false},
        // [0] in either form; private class; [1]; [31]
        {"80", 0, ClassNumber, 64, true}, {"A0", 0, ClassNumber, 64, true}, {"C0", 0, ClassNumber, 64, false},
        {"81", 0, ClassNumber, 64, false}, {"BF", 0, ClassNumber, 95, true},
        // first octet low; second octet outside the window
        {"BF 32", 0, TwoOctets, 0x32BF, true}, {"BF 32", 8, TwoOctets, 0x32BF, false},
        {"32 BF", 0, TwoOctets, 0x32BF, false},
    };
    for (const Case &c : cases) {
        const Bytes m = hexBytes(c.bytes);
        DecodeState *st = host_NewState(m.data(), static_cast<uint32_t>(m.size()));
        if (c.window != 0)
            st->remainingBits = c.window;
        const uint32_t remaining = st->remainingBits;
        const bool result = c.form == Octet         ? tagTest(st, c.expected)
                            : c.form == ClassNumber ? tagTestClassNumber(st, c.expected)
                                                    : tagTest16(st, c.expected);
        EXPECT_EQ(result, c.matches) << c.bytes << " form " << c.form;
        EXPECT_EQ(st->bitCursor, 1u);
        EXPECT_EQ(st->remainingBits, remaining);
        EXPECT_EQ(st->errorFlags, 0u);
        host_FreeState(st);
    }
}

// ---- Tag and length fields -----------------------------------------------------

TEST(BerTagField, Renderings) {
    struct Case {
        R run;
        const char *bytes, *value;
        Spans spans;
        uint32_t selector;
    } cases[] = {
        {run<Unit<Leaf::Octet>>, "6C", "6c", {{1, 8, 0x6C}}, 0},
        {run<Unit<Leaf::ClassNumber>>, "A0", "40", {{7, 8, 2}, {1, 5, 0}}, 1},
        {run<Unit<Leaf::ClassNumber>>, "BF", "5f", {{7, 8, 2}, {1, 5, 31}}, 1},
        {run<Unit<Leaf::ClassNumber>>, "04", "4", {{7, 8, 0}, {1, 5, 4}}, 1},
        {run<Unit<Leaf::TwoOctet>>, "BF 32", "32bf", {{1, 16, 0x32BF}}, 0},
    };
    for (const Case &c : cases) {
        const auto r = c.run(c.bytes, 0);
        ASSERT_EQ(r.fields.size(), 1u) << c.bytes;
        EXPECT_EQ(r.fields[0].text, std::string("Component Portion Tag=") + c.value);
        EXPECT_EQ(r.shown[0].text, c.value);
        EXPECT_EQ(r.fields[0].spans, c.spans) << c.bytes;
        EXPECT_EQ(r.fields[0].selector, c.selector) << c.bytes;
        EXPECT_EQ(r.md.cursor, 1 + 8 * hexBytes(c.bytes).size()) << c.bytes;
    }
}

TEST(BerTagField, WrapperAcceptsBothFormsOfItsNumber) {
    struct Case {
        const char *bytes, *values;
        uint32_t flags, cursor;
    } cases[] = {
        {"A0 03 02 01 05", "5", 0, 41},
        {"80 03 02 01 05", "5", 0, 41},
        {"A1 03 02 01 05", "", DPX_ERR_MANDATORY_MISSING, 1},
        // The indefinite form: a window up to the end-of-contents; without
        // one, the contents are read against the enclosing window.
        {"A0 80 02 01 05 00 00", "5 EOC", 0, 57},
        {"A0 80 02 01 05", "5", DPX_ERR_LENGTH_BEYOND, 41},
    };
    for (const Case &c : cases) {
        const auto r = run<Unit<Leaf::Wrapper>>(c.bytes);
        EXPECT_EQ(r.values(), c.values) << c.bytes;
        EXPECT_EQ(r.md.errorFlags, c.flags) << c.bytes;
        EXPECT_EQ(r.md.cursor, c.cursor) << c.bytes;
    }
}

TEST(BerLengthField, FormsRenderingsAndCuts) {
    struct Case {
        const char *bytes;
        bool block;        // 3630 block form, else 3606 header form
        uint32_t window;   // 0: the whole message
        const char *shown; // nullptr: does not fit, not reported
        uint32_t lastBit, value, octetCount;
    } cases[] = {
        {"05", true, 0, "5 Octet(s)", 8, 5, 1},
        {"82 01 00", true, 0, "256 Octet(s)", 24, 256, 3},
        {"81 85", false, 0, "133 octet(s)", 16, 133, 2},
        {"80", true, 0, "Indefinite Length", 8, 0, 0},
        {"00", true, 0, "Indefinite Length", 8, 0, 1}, // a definite zero shows the same
        {"80", false, 0, "0 octet(s)", 8, 0, 0},
        {"85 00 00 00 01 00", true, 0, "256 Octet(s)", 48, 256, 6}, // span wider than 32 bits
        {"85 01 00 00 00 00", true, 0, "4294967295 Octet(s)", 48, 0xFFFFFFFF, 6},
        // Octets outside the message or the window are never read.
        {"82 01", true, 0, nullptr, 0, 0, 0},
        {"81 05", true, 8, nullptr, 0, 0, 0},
    };
    for (const Case &c : cases) {
        const auto r = c.block ? run<Unit<Leaf::Length>>(c.bytes, c.window)
                               : run<Unit<Leaf::HeaderLength>>(c.bytes, c.window);
        const bool fits = c.shown != nullptr;
        ASSERT_EQ(r.fields.size(), fits ? 1u : 0u) << c.bytes;
        EXPECT_EQ(r.end.ctx.present, fits ? 1u : 0u) << c.bytes;
        EXPECT_EQ(r.md.errorFlags, fits ? 0u : DPX_ERR_LENGTH_BEYOND) << c.bytes;
        EXPECT_EQ(r.md.cursor, c.lastBit + 1) << c.bytes;
        EXPECT_EQ(r.end.scratch.lengthValue, c.value) << c.bytes;
        EXPECT_EQ(r.end.scratch.lengthOctetCount, c.octetCount) << c.bytes;
        if (fits) {
            EXPECT_EQ(r.fields[0].text, std::string("LENGTH=") + c.shown) << c.bytes;
            EXPECT_EQ(r.shown[0].text, c.shown);
            EXPECT_EQ(r.fields[0].spans.size(), 1u) << "one span over all the length octets";
            EXPECT_EQ(r.fields[0].spans[0].last, c.lastBit) << c.bytes;
        }
    }
}

// ---- Content blocks ------------------------------------------------------------

using One = Portion<Primitive<2>>;
using Two = Portion<Primitive<2>, Primitive<2>>;
using Nested = Portion<Invoke<Primitive<2>>, Primitive<2>>;
using NestedTwo = Portion<Invoke<Primitive<2>, Primitive<2>>, Primitive<2>>;
using Loop = Sequence<0x80, 0x81, 0x82>;

TEST(BerContentBlock, WindowedEndOfContentsAndLoopForms) {
    struct Case {
        const char *name;
        R run;
        const char *bytes;
        uint32_t enclosing; // 0: the whole message
        const char *values; // invoke ids and EOCs decoded
        uint32_t flags, cursor, remaining, present;
    } cases[] = {
        {"windowed", run<Two>, "6C 06 02 01 05 02 01 07", 0, "5 7", 0, 65, 0, 1},
        {"windowed leftover skipped and flagged", run<One>, "6C 05 02 01 05 AA BB 99", 0, "5",
         DPX_ERR_LEFTOVER, 57, 8, 1},
        // The indefinite form: a window up to the matching end-of-contents,
        // which is reported and consumed after the members.
        {"indefinite", run<Two>, "6C 80 02 01 05 02 01 07 00 00", 0, "5 7 EOC", 0, 81, 0, 1},
        {"EOC before the first member: mandatory members missing", run<Portion<Primitive<2, true>>>,
         "6C 80 00 00 02 01 05", 0, "EOC", DPX_ERR_MANDATORY_MISSING, 33, 24, 1},
        {"no EOC: against the enclosing window", run<Portion<Primitive<2, true>>>, "6C 80 02 01 05", 0, "5",
         DPX_ERR_LENGTH_BEYOND, 41, 0, 0},
        {"one zero octet is no EOC", run<One>, "6C 80 00 01", 0, "", DPX_ERR_LENGTH_BEYOND | DPX_ERR_LEFTOVER,
         33, 0, 0},
        {"definite zero: an empty window", run<One>, "6C 00 02 01 05", 0, "", 0, 17, 24, 1},
        // Each block consumes its own end-of-contents, nested or not.
        {"nested", run<Nested>, "6C 80 A1 80 02 01 05 00 00 02 01 07 00 00", 0, "5 EOC 7 EOC", 0, 113, 0, 1},
        {"indefinite inside a windowed block", run<Portion<Invoke<Primitive<2>>>>, "6C 07 A1 80 02 01 05 00 00",
         0, "5 EOC", 0, 73, 0, 1},
        // Contents inside the window, end-of-contents across its end: not
        // consumed, left over.
        {"EOC across the enclosing window's end", run<Portion<Invoke<Primitive<2>>>>,
         "6C 06 A1 80 02 01 05 00 00", 0, "5", DPX_ERR_LEFTOVER, 65, 8, 1},
        // 5 content octets claimed where the enclosing window holds 4: the
        // members run against the enclosing window, whose rest (FF) is
        // skipped; 99 99 beyond it is never touched.
        {"window beyond the enclosing one", run<One>, "6C 05 02 01 05 FF 99 99", 48, "5",
         DPX_ERR_LENGTH_BEYOND | DPX_ERR_LEFTOVER, 49, 0, 0},
        // Without end-of-contents both blocks run against the message.
        {"member beyond, no EOC", run<Nested>, "6C 80 A1 80 02 09 05 02 01 07", 0, "84017415",
         DPX_ERR_LENGTH_BEYOND, 81, 0, 0},
        // The element loop: members in any order and again, N misses after
        // the last match end it.
        {"loop: any order", run<Loop>, "30 09 82 01 03 80 01 01 81 01 02", 0, "3 1 2", 0, 89, 0, 1},
        {"loop: repeated member", run<Loop>, "30 06 80 01 01 80 01 02", 0, "1 2", 0, 65, 0, 1},
        {"loop: a match restarts the miss count", run<Loop>, "30 09 81 01 01 81 01 02 80 01 03", 0, "1 2 3", 0, 89,
         0, 1},
        // An element no member names is shown as an unknown element and
        // the loop goes on; one that runs past the sequence ends it.
        {"loop: no member matches", run<Loop>, "30 03 85 01 07", 0, "", 0, 41, 0, 1},
        {"loop: N misses after a match", run<Loop>, "30 09 80 01 01 85 01 02 81 01 03", 0, "1 3", 0, 89, 0, 1},
        {"loop: unknown element past the sequence", run<Loop>, "30 06 85 05 02 80 01 01", 0, "", DPX_ERR_LEFTOVER,
         65, 0, 1},
        {"loop: empty", run<Loop>, "30 00", 0, "", 0, 17, 0, 1},
        // [0] claims 9 octets in a 7-octet sequence: its value is read as far
        // as the sequence goes (four octets at most), the rest skipped.
        {"loop: member beyond the sequence", run<Loop>, "30 07 80 09 01 81 01 02 03", 0, "25231618",
         DPX_ERR_LENGTH_BEYOND | DPX_ERR_LEFTOVER, 73, 0, 1},
    };
    for (const Case &c : cases) {
        const auto r = c.run(c.bytes, c.enclosing);
        EXPECT_EQ(r.values(), c.values) << c.name;
        EXPECT_EQ(r.md.errorFlags, c.flags) << c.name;
        EXPECT_EQ(r.md.cursor, c.cursor) << c.name;
        EXPECT_EQ(r.md.remainingBits, c.remaining) << c.name;
        EXPECT_EQ(r.end.ctx.present, c.present) << c.name;
        EXPECT_EQ(r.end.loopCounter, 0u) << c.name << ": the miss counter is cleared";
    }
    const auto r = run<One>("6C 80 02 01 05 00 00");
    EXPECT_EQ(r.texts().back(), "End of contents=0");
    EXPECT_EQ(r.fields.back().spans, (Spans{{41, 56, 0}}));
    EXPECT_EQ(r.shown.back().displayId, 1065u);
    // A value cut by its window: one span per octet read, selector spans - 1.
    const auto cut = run<Loop>("30 07 80 09 01 81 01 02 03");
    EXPECT_EQ(cut.fields.back().spans, (Spans{{33, 40, 1}, {41, 48, 0x81}, {49, 56, 1}, {57, 64, 2}}));
    EXPECT_EQ(cut.fields.back().selector, 3u);
}

// ---- Repetition, field fit -------------------------------------------

TEST(BerRepeat, StopsAtAnotherTagOrAt255Items) {
    const auto r = run<Unit<Leaf::Items>>("02 01 05 02 01 06 04 01 07");
    EXPECT_EQ(r.values(), "5 6");
    EXPECT_EQ(r.end.ctx.occurrenceCount, 2u);
    EXPECT_EQ(r.md.cursor, 49u);
    Bytes m;
    for (int i = 0; i < 300; ++i)
        m.insert(m.end(), {0x02, 0x01, static_cast<uint8_t>(i)});
    const auto many = runBytes<Unit<Leaf::Items>>(m);
    EXPECT_EQ(many.end.ctx.occurrenceCount, 255u);
    EXPECT_EQ(many.md.cursor, 255u * 24 + 1);
}

TEST(BerFieldFit, FieldWithoutItsBitsIsNotReportedAndClearsPresent) {
    const UnitRun runs[] = {run<Unit<Leaf::Id>>("02 01"), run<Unit<Leaf::TwoOctet>>("BF"),
                            run<Unit<Leaf::Octet>>("6C", 7)};
    // Without its value octet the element keeps its tag and length fields.
    EXPECT_EQ(runs[0].texts(), (Texts{"Invoke Id Tag=2", "  Length=1 octet(s)"}));
    for (const UnitRun &r : runs) {
        const bool idElement = &r == &runs[0];
        EXPECT_EQ(r.fields.size(), idElement ? 2u : 0u);
        EXPECT_EQ(r.md.cursor, idElement ? 17u : 1u);
        EXPECT_EQ(r.end.ctx.present, 0u);
        EXPECT_EQ(r.md.errorFlags, 0u);
    }
}

// ---- Text ------------------------------------------------------

TEST(BerText, LongTextIsCutAt255Characters) {
    Bytes m(300);
    for (size_t i = 0; i < m.size(); ++i)
        m[i] = static_cast<uint8_t>(0x10 + i % 0xE0);
    const auto r = runBytes<Unit<Leaf::Digits>>(m);
    ASSERT_EQ(r.fields.size(), 1u);
    EXPECT_EQ(r.fields[0].text.size(), 255u);
    EXPECT_EQ(r.fields[0].text.substr(0, 39), "  Originating Transaction Id=1011121314");
    EXPECT_EQ(r.fields[0].text.substr(250), "e7f80");
    EXPECT_EQ(r.fields[0].spans.size(), 600u) << "two spans per octet, high half first";
    EXPECT_EQ(r.fields[0].spans[0], (Span{5, 8, 1}));
    EXPECT_EQ(r.shown.at(0).text.substr(250), "8d8e8");
    // The module's own buffers hold at most 255 characters and a terminator.
    EXPECT_EQ(std::strlen(g_text<Pass::Decoded>.text), 255u);
    EXPECT_EQ(std::strlen(g_text<Pass::Display>.text), 255u);
}

} // namespace
} // namespace camel::test
