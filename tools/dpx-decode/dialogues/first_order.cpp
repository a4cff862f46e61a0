/*
 * Holds each dialogue's text in a map keyed by id and writes it once every lower id has been
 * written, tracking the next id due and the bytes held; put() and flush() both drain through
 * release().
 */
#include "dialogues/first_order.h"

namespace dpxdecode::dialogues {

void FirstMessageOrder::put(uint64_t id, std::string text) {
    if (id < next_) {
        // Its turn was given away when too much waited: written as it comes.
        if (!text.empty())
            write_(text);
        return;
    }
    heldBytes_ += text.size() + kPerDialogue;
    held_.emplace(id, std::move(text));
    release();
    // Over the bound, the lowest waiting id becomes due, skipping lower ids still open; those are
    // written on arrival by the first branch.
    while (heldBytes_ > max_ && !held_.empty()) {
        next_ = held_.begin()->first;
        release();
    }
}

void FirstMessageOrder::release() {
    while (!held_.empty() && held_.begin()->first == next_) {
        const auto first = held_.begin();
        if (!first->second.empty())
            write_(first->second);
        heldBytes_ -= first->second.size() + kPerDialogue;
        held_.erase(first);
        ++next_;
    }
}

void FirstMessageOrder::flush() {
    while (!held_.empty()) {
        next_ = held_.begin()->first;
        release();
    }
}

} // namespace dpxdecode::dialogues
