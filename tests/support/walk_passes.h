// Passes that walk a unit of the test's own instead of decoding a TCAP
// message: from the message's first octet, with the scratch values reset as
// an entry point resets them, inside a window of `windowBits` bits when that
// is not 0.  What the walk's context, scratch values and loop counter held
// at the end of each pass is kept; a walk that succeeds must leave the
// position and end stacks as it found them, and its remaining bits are
// handed back as an entry point hands them back.  The key-field pass opens
// as the entry point opens it, so the key table is in place even when no
// test before this one went through an entry point.
#pragma once

#include <gtest/gtest.h>

#include <utility>

#include "engine/cursor.h"
#include "engine/scratch.h"
#include "keyfields/key_marks.h"
#include "support/harness.h"

namespace camel::test {

struct WalkEnd {
    ElementContext ctx{0, 1, 0, 0};
    Scratch scratch{};
    uint32_t loopCounter = 0;
};

// `Walk` has `template <Pass P> int run(DecodeState *, ElementContext *,
// Request<P> *) const`.
template <class Walk>
struct WalkPasses final : Passes {
    Walk walk;
    uint32_t windowBits;
    mutable WalkEnd ends[4]; // by pass

    explicit WalkPasses(Walk w, uint32_t bits = 0) : walk(std::move(w)), windowBits(bits) {}

    template <Pass P>
    int run(Request<P> *rq) const {
        DecodeState *st = rq->state;
        g_scratch<P> = Scratch{};
        if (windowBits != 0) {
            st->remainingBits = windowBits;
            if (!pushEnd(st))
                return 0;
        }
        const auto posDepth = st->posTop - st->posStack, endDepth = st->endTop - st->endStack;
        WalkEnd &end = ends[static_cast<int>(P)];
        end.ctx = ElementContext{0, 1, 0, 0};
        const int result = walk.template run<P>(st, &end.ctx, rq);
        end.scratch = g_scratch<P>;
        end.loopCounter = st->occurrenceCounter;
        if (result == 1) {
            EXPECT_EQ(st->posTop - st->posStack, posDepth) << "position stack unbalanced";
            EXPECT_EQ(st->endTop - st->endStack, endDepth) << "end stack unbalanced";
            rq->remainingBits = st->remainingBits;
        }
        return result;
    }
    int md(PreDecodeRequest *rq) const override { return run<Pass::Decoded>(rq); }
    int display(PreDecodeRequest *rq) const override { return run<Pass::Display>(rq); }
    int view(PreDecodeRequest *rq) const override { return run<Pass::MessageView>(rq); }
    int keys(KeyFieldRequest *rq) const override {
        const int32_t go = keyFieldPrologue(rq);
        return go == 1 ? run<Pass::KeyField>(rq) : go;
    }
};

} // namespace camel::test
