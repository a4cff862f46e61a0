// Captures as probes and test tools really write them: one TSN for every
// chunk, a Begin that overstates its length, an MTP2 length indicator that
// does not fit the frame, XUDT segments that never all arrive.

#include <gtest/gtest.h>

#include "carriers/link.h"
#include "support/capture_frames.h"

namespace {

using namespace captest;

// Begin, otid 01020304, dialogue portion naming CAP v2 (0.4.0.0.1.0.50.1)
// or, with `other`, a MAP context (0.4.0.0.1.0.14.3).
Bytes beginCap2(bool other = false) {
    return Bytes{0x62, 0x22, 0x48, 0x04, 0x01, 0x02, 0x03, 0x04, 0x6B, 0x1A, 0x28, 0x18,
                 0x06, 0x07, 0x00, 0x11, 0x86, 0x05, 0x01, 0x01, 0x01, 0xA0, 0x0D, 0x60,
                 0x0B, 0xA1, 0x09, 0x06, 0x07, 0x04, 0x00, 0x00, 0x01, 0x00, uint8_t(other ? 0x0E : 0x32),
                 uint8_t(other ? 0x03 : 0x01)};
}

const cw::RoutingLabel kLabel{1, 2, 0, 2, false};

Bytes udt(const Bytes &tcap, uint8_t ssn = 146) { return cw::sccpUdt(tcap, {ssn, false, 0}, {ssn, false, 0}, {}); }

// One M3UA DATA chunk with TSN `tsn` from side A (forward) or B, over raw
// IPv4, both sides on port 2905 with verification tag 0.
Bytes chunkFrame(const Bytes &tcap, uint32_t tsn, bool forward) {
    const Bytes sctp = sctpData(cw::m3uaData(kLabel, udt(tcap)), cw::kPpidM3ua, tsn, cw::kPortM3ua, 0);
    return forward ? cw::ipv4(kIpA, kIpB, cw::kIpProtoSctp, sctp, 1) : cw::ipv4(kIpB, kIpA, cw::kIpProtoSctp, sctp, 1);
}

Bytes withTid(uint8_t type, uint8_t last) { return Bytes{type, 0x06, 0x49, 0x04, 0x01, 0x02, 0x03, last}; }

// Five messages of one dialogue, every chunk with TSN 0, both directions:
// each is decoded, the reuse counted; a chunk sent again is still dropped.
TEST(CaptureAsFound, ATsnReusedWithOtherContentsIsDecoded) {
    const std::vector<Bytes> dialogue{beginCap2(), withTid(0x65, 4), withTid(0x65, 5), withTid(0x65, 6),
                                      withTid(0x64, 7)};
    Walk walk;
    for (size_t i = 0; i < dialogue.size(); ++i)
        walk(cap::linktype::kRaw, chunkFrame(dialogue[i], 0, i % 2 == 0));
    walk(cap::linktype::kRaw, chunkFrame(dialogue[4], 0, true)); // the End again
    std::vector<Bytes> got;
    for (const Found &f : walk.sink.found)
        got.push_back(f.tcap);
    EXPECT_EQ(got, dialogue);
    EXPECT_EQ(walk.walker.notes()[size_t(cap::Note::SctpTsnReused)], 3u);
    EXPECT_EQ(walk.skipped(cap::Skip::SctpDuplicate), 1u);
}

// Off SSN 146, a Begin whose length runs past the message still names its
// CAP context; one naming another context is still not taken.
TEST(CaptureAsFound, ABeginThatOverstatesItsLengthIsRecognised) {
    for (const bool other : {false, true}) {
        Bytes begin = beginCap2(other);
        begin[1] = 0x30; // 48 octets said, 34 there
        Walk walk;
        walk(cap::linktype::kMtp3, cw::mtp3(kLabel, udt(begin, 10)));
        EXPECT_EQ(walk.sink.found.size(), other ? 0u : 1u) << other;
    }
}

// An MTP2 length indicator that disagrees with the frame is counted and the
// frame's length taken; one that agrees (a check sequence after the MSU)
// is believed.
TEST(CaptureAsFound, AnMtp2LengthIndicatorThatDisagreesIsCounted) {
    Bytes tcap{0x62, 0x81, 0xF0, 0x48, 0x04, 0x01, 0x02, 0x03, 0x04, 0x6C, 0x81, 0xE9};
    tcap.resize(3 + 0xF0, 0xA5);
    const Bytes msu = cw::mtp3(kLabel, udt(tcap));
    ASSERT_GT(msu.size(), 63u);
    Bytes wrong = cw::mtp2(msu, 5, 6);
    wrong[2] = uint8_t((wrong[2] & 0xC0) | 47);
    Bytes small = cw::mtp2(cw::mtp3(kLabel, udt(withTid(0x64, 1))), 5, 6);
    small.push_back(0xFE); // FCS
    small.push_back(0xED);
    const struct {
        const char *name;
        Bytes frame;
        uint64_t notes;
    } cases[] = {{"47 for a longer MSU", wrong, 1}, {"exact, with FCS", small, 0}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Walk walk;
        walk(cap::linktype::kMtp2, c.frame);
        ASSERT_EQ(walk.sink.found.size(), 1u);
        EXPECT_EQ(walk.sink.found[0].tcap, c.notes != 0 ? tcap : withTid(0x64, 1));
        EXPECT_EQ(walk.walker.notes()[size_t(cap::Note::Mtp2LengthMismatch)], c.notes);
    }
}

// An XUDT whose other segments never arrive is counted, each segment held,
// when the capture ends, or when its message begins again.
TEST(CaptureAsFound, XudtSegmentsNeverCompletedAreCounted) {
    const Bytes data(300, 0x5C);
    cw::SccpOptions xudt;
    xudt.type = cw::SccpType::Xudt;
    const auto segments = cw::sccpXudtSegments(data, {146, false, 0}, {146, false, 0}, xudt, 100, 9);
    ASSERT_EQ(segments.size(), 3u);
    const struct {
        const char *name;
        std::vector<size_t> sent;
        uint64_t incomplete;
    } cases[] = {{"first only", {0}, 1}, {"two of three", {0, 1}, 2}, {"begun again", {0, 1, 0}, 3},
                 {"whole", {0, 1, 2}, 0}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Walk walk;
        for (const size_t i : c.sent)
            walk(cap::linktype::kMtp3, cw::mtp3(kLabel, segments[i]));
        walk.walker.endCapture();
        EXPECT_EQ(walk.skipped(cap::Skip::SccpSegmentIncomplete), c.incomplete);
        EXPECT_EQ(walk.skipped(cap::Skip::SccpSegmentDropped), 0u);
    }
}

} // namespace
