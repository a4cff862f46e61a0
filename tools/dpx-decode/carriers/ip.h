// IPv4 and IPv6 down to their transport payload.
#pragma once

#include <cstring>

#include "bytes.h"

namespace dpxdecode::capture {

inline constexpr uint8_t kProtocolSctp = 132;

struct IpOut {
    Skip skip = Skip::None;
    uint8_t protocol = 0;
    uint8_t addressLength = 0; // 4 or 16
    uint8_t source[16] = {};
    uint8_t destination[16] = {};
    Bytes payload;
    // A piece of a larger datagram: `payload` is this piece, at
    // `fragmentOffset` octets into the datagram's payload.  For IPv6,
    // `protocol` is the next header after the fragment header.
    bool fragment = false;
    bool moreFragments = false;
    uint32_t fragmentOffset = 0;
    uint32_t identification = 0;
};

// The header with its options is stripped, link-layer padding after the
// total length is cut off.  Any protocol is returned: the caller decides
// what it takes.
inline IpOut parseIpv4(Bytes p) {
    IpOut o; // one object on every path: returned in place
    if (!p.has(0, 20) || (p.u8(0) >> 4) != 4) {
        o.skip = Skip::Ipv4Truncated;
        return o;
    }
    const size_t headerLength = size_t(p.u8(0) & 0x0F) * 4;
    const size_t total = p.be16(2);
    if (headerLength < 20 || total < headerLength || total > p.size) {
        o.skip = Skip::Ipv4Truncated;
        return o;
    }
    // More fragments, or an offset: a piece of a larger packet.
    const uint16_t flagsOffset = p.be16(6);
    o.fragment = (flagsOffset & 0x3FFF) != 0;
    o.moreFragments = (flagsOffset & 0x2000) != 0;
    o.fragmentOffset = uint32_t(flagsOffset & 0x1FFF) * 8;
    o.identification = p.be16(4);
    o.protocol = p.u8(9);
    o.addressLength = 4;
    std::memcpy(o.source, p.data + 12, 4);
    std::memcpy(o.destination, p.data + 16, 4);
    o.payload = p.sub(headerLength, total - headerLength);
    return o;
}

// Hop-by-hop, routing, destination-option and authentication headers are
// stepped over, and a fragment header of an atomic fragment.
IpOut parseIpv6(Bytes packet);

// The extension headers of a reassembled IPv6 datagram's payload, whose
// first header is `next`, stepped over: `packet` with its protocol and
// payload set, or skipped (Ipv6Truncated).
IpOut ipv6Upper(IpOut packet, uint8_t next, Bytes payload);

} // namespace dpxdecode::capture
