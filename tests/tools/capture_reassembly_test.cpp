// IP fragments put back together by the frame walker (IPv4 and IPv6:
// duplicated, conflicting, past the end, timed out, beyond the memory
// limits; fragments in order, reversed, overlapping and missing are
// compared with tshark by capture_compare), and the application contexts
// that make a dialogue CAMEL.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "carriers/link.h"
#include "support/capture_frames.h"

namespace {

using namespace captest;

const cw::RoutingLabel kLabel{1234, 5678, 3, 2, false};

// A Begin with a 72-octet component portion: an SCTP packet of some 150
// octets, five fragments of at most 32.
const Bytes kTcap = [] {
    Bytes b{0x62, 0x50, 0x48, 0x04, 0x0A, 0x0B, 0x0C, 0x0D, 0x6C, 0x48};
    for (uint8_t i = 0; i < 0x48; ++i)
        b.push_back(uint8_t(0x30 + i));
    return b;
}();

Bytes sctpWith(const Bytes &tcap) { return m3uaPacket(tcap, kLabel, {146, false, 0}, {146, false, 0}, 1, 7); }

struct Piece {
    size_t from, to; // octets of the SCTP packet
    bool more;
};

// The fragments of `payload` in 32-octet pieces.
std::vector<Piece> pieces(size_t size) {
    std::vector<Piece> out;
    for (size_t at = 0; at < size; at += 32)
        out.push_back({at, std::min(at + 32, size), at + 32 < size});
    return out;
}

// `source` holds the octets of the piece (the payload, or octets that are
// not its own).
Bytes fragmentFrame(bool v6, const Bytes &source, const Piece &p, uint16_t id = 77) {
    const cw::View piece(source.data() + p.from, p.to - p.from);
    if (v6) {
        const cw::Ipv6Fragment f{id, uint16_t(p.from), p.more};
        return cw::ipv6(kIp6A, kIp6B, cw::kIpProtoSctp, piece, true, &f);
    }
    return cw::ipv4(kIpA, kIpB, cw::kIpProtoSctp, piece, id, {}, uint16_t(p.from), p.more);
}

TEST(CaptureIpFragments, InOrderAndFaults) {
    const Bytes payload = sctpWith(kTcap);
    const std::vector<Piece> in = pieces(payload.size());
    ASSERT_EQ(in.size(), 5u);
    std::vector<Piece> duplicated;
    for (const Piece &p : in) {
        duplicated.push_back(p);
        if (p.more)
            duplicated.push_back(p);
    }
    std::vector<Piece> pastTheEnd{in.back(), Piece{in.back().to + 8, in.back().to + 16, true}};
    pastTheEnd.insert(pastTheEnd.end(), in.begin(), in.end() - 1);
    // Octets past the payload for the piece past the end; one octet of the
    // first fragment changed for the conflicting copy.
    Bytes padded = payload;
    padded.resize(payload.size() + 16, 0xEE);
    Bytes altered = padded;
    altered[10] ^= 0xFF;

    const struct {
        const char *name;
        std::vector<Piece> order;
        size_t alteredAt; // index in `order` sent with the altered octets (none: SIZE_MAX)
        size_t messages;
        cap::Skip why;
        uint64_t skipped;
    } cases[] = {
        {"in order", in, SIZE_MAX, 1, cap::Skip::None, 0},
        {"each but the last twice", duplicated, SIZE_MAX, 1, cap::Skip::IpFragmentDuplicate, 4},
        {"overlapping with other octets", duplicated, 1, 0, cap::Skip::IpFragmentOverlap, 9},
        {"one past the last one's end", pastTheEnd, SIZE_MAX, 0, cap::Skip::IpFragmentBeyondEnd, 6},
    };
    for (const bool v6 : {false, true}) {
        for (const auto &c : cases) {
            SCOPED_TRACE(std::string(v6 ? "IPv6: " : "IPv4: ") + c.name);
            Walk walk;
            for (size_t i = 0; i < c.order.size(); ++i)
                walk(cap::linktype::kRaw, fragmentFrame(v6, i == c.alteredAt ? altered : padded, c.order[i]));
            walk.walker.endCapture();
            ASSERT_EQ(walk.sink.found.size(), c.messages);
            if (c.messages != 0) {
                EXPECT_EQ(walk.sink.found[0].tcap, kTcap);
            }
            EXPECT_EQ(skipTotal(walk.walker), c.skipped);
            if (c.why != cap::Skip::None) {
                EXPECT_EQ(walk.skipped(c.why), c.skipped) << cap::skipName(c.why);
            }
        }
    }
}

TEST(CaptureIpFragments, TimeOutsAndLimitsDropTheOldest) {
    const Bytes payload = sctpWith(kTcap);
    const std::vector<Piece> in = pieces(payload.size());
    // The first fragment, four frames of something else, the rest.
    std::vector<Bytes> interrupted{fragmentFrame(false, payload, in[0])};
    for (int i = 0; i < 4; ++i)
        interrupted.push_back(cw::ipv4(kIpA, kIpB, 17, Bytes(8, 0), uint16_t(i)));
    std::vector<Bytes> interleaved, v6;
    for (const Piece &p : in) {
        interleaved.push_back(fragmentFrame(false, payload, p, 1));
        interleaved.push_back(fragmentFrame(false, payload, p, 2));
        v6.push_back(fragmentFrame(true, payload, p));
        if (&p != &in[0])
            interrupted.push_back(fragmentFrame(false, payload, p));
    }
    struct Case {
        const char *name;
        cap::IpFragmentLimits limits;
        const std::vector<Bytes> &frames;
        cap::Skip skip;
        uint64_t skipped;
        size_t found;
    } cases[] = {
        {"the first times out, the rest never complete", {.timeoutFrames = 3}, interrupted,
         cap::Skip::IpFragmentIncomplete, 5, 0},
        {"room for one datagram: the older of two gives way", {.datagrams = 1}, interleaved,
         cap::Skip::IpFragmentNoRoom, 9, 0},
        {"fewer octets held than one datagram needs", {.pendingBytes = 64}, v6, cap::Skip::IpFragmentNoRoom, 5, 0},
    };
    for (const Case &c : cases) {
        cap::WalkOptions o;
        o.ip = c.limits;
        Walk walk(o);
        for (const Bytes &f : c.frames)
            walk(cap::linktype::kRaw, f);
        walk.walker.endCapture();
        EXPECT_EQ(walk.sink.found.size(), c.found) << c.name;
        EXPECT_EQ(walk.skipped(c.skip), c.skipped) << c.name;
    }
}

// ---- CAMEL on other subsystems ---------------------------------------------------
// Which application contexts make a dialogue CAMEL; dialogues followed by
// their transaction ids on other subsystems are compared with tshark by
// capture_compare.

const Bytes kCap4{0x04, 0x00, 0x00, 0x01, 0x17, 0x03, 0x04};   // 0.4.0.0.1.23.3.4
const Bytes kCap2{0x04, 0x00, 0x00, 0x01, 0x00, 0x32, 0x01};   // 0.4.0.0.1.0.50.1
const Bytes kMapLoc{0x04, 0x00, 0x00, 0x01, 0x00, 0x01, 0x03}; // 0.4.0.0.1.0.1.3

TEST(CaptureCamelDialogues, ContextsThatAreCamel) {
    const struct {
        Bytes oid;
        bool camel;
    } cases[] = {
        {kCap4, true},
        {kCap2, true},
        {{0x04, 0x00, 0x00, 0x01, 0x14, 0x03, 0x0E}, true},  // CAP v3 gsmSRF
        {{0x04, 0x00, 0x00, 0x01, 0x15, 0x03, 0x3D}, true},  // CAP v3 SMS
        {kMapLoc, false},
        {{0x04, 0x00, 0x00, 0x01, 0x00, 0x35, 0x01}, false}, // 0.50-0.52 only
        {{0x04, 0x00, 0x00, 0x01, 0x18, 0x03, 0x04}, false}, // 24 is not a CAP arc
        {{0x04, 0x00, 0x00, 0x01, 0x17, 0x03}, false},
        {{0x04, 0x00, 0x00, 0x01, 0x17, 0x03, 0x81, 0x00}, false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(cap::isCamelContext(cap::Bytes{c.oid.data(), c.oid.size()}), c.camel);
}

} // namespace
