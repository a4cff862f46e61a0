// Re-encodes a message written with definite lengths so that chosen
// constructed elements take the indefinite form, keeping a map from the new
// octets to the old ones, so that a test can check that both forms decode
// to the same fields.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "support/harness.h"

namespace camel::test {

struct Reencoded {
    Bytes bytes;
    // Per octet of `bytes`: its offset in the original message, or -1 for
    // an octet that is new or changed (a length octet, an end-of-contents).
    std::vector<int32_t> origin;
    // Per octet of the original: true for a length octet that changed.
    std::vector<bool> lengthChanged;
    uint32_t indefinite = 0; // elements given the indefinite form
};

// `pick(n)` says whether the n-th constructed element (in the order of the
// message, from 0) takes the indefinite form; the definite lengths around
// it are recomputed.  A constructed element whose contents are not a run of
// BER elements is kept as it is.  None when the message is not one
// definite-length BER element or no element was picked.
std::optional<Reencoded> reencodeIndefinite(const Bytes &message,
                                            const std::function<bool(uint32_t)> &pick);

// The fields and key entries of both decodes agree, but for the length
// fields whose octets changed and the end-of-contents fields; spans are
// compared through the octet map.  Results, flags and bits left agree.
void expectSameDecode(const Decoded &definite, const Decoded &indefinite, const Reencoded &map);

} // namespace camel::test
