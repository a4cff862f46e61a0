// Dialogues written in the order their first messages came, though they
// close in another order.  The tracker numbers dialogues 1, 2, ... as they
// begin and closes each exactly once, so what a closed dialogue writes
// waits only for the lower numbers still open; at the end of input the
// tracker closes them all and nothing is left waiting.
//
// A dialogue stays open until its End or Abort, or until it has been
// silent for the time-out (capture time), so output waits at most that
// long behind a silent one, and behind an active one as long as it lasts.
// What waits is bounded (maxHeldBytes, the texts plus a little for each
// dialogue): beyond, the earliest waiting is written ahead of the open
// dialogues before it, and those are written as soon as they close.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace dpxdecode::dialogues {

class FirstMessageOrder {
public:
    using Write = std::function<void(std::string_view)>;
    static constexpr size_t kDefaultMaxHeldBytes = size_t(256) << 20;

    FirstMessageOrder(size_t maxHeldBytes, Write write) : max_(maxHeldBytes), write_(std::move(write)) {}

    // What dialogue `id` writes (empty when it shows nothing: filtered out).
    void put(uint64_t id, std::string text);
    // Writes whatever waits, in order.
    void flush();

    size_t heldCount() const { return held_.size(); }

private:
    void release();

    static constexpr size_t kPerDialogue = 64; // a waiting entry's own memory, roughly
    size_t max_;
    Write write_;
    std::map<uint64_t, std::string> held_;
    uint64_t next_ = 1;
    size_t heldBytes_ = 0;
};

} // namespace dpxdecode::dialogues
