// --stats: counts of what the messages' facts show (message types, CAP
// versions, operations, results, errors, rejects, service keys, causes,
// events, error flags) and of the frames the input skipped, written at the
// end.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <map>
#include <string>

#include "facts/facts.h"
#include "input/input.h"

namespace dpxdecode {

class Statistics {
public:
    void add(const facts::Message &m);
    // Text: one "what name: count" line each; JSON: one object.
    void write(std::ostream &os, const InputReport &input, bool json) const;

private:
    uint64_t messages_ = 0;
    std::map<std::string, uint64_t> types_, versions_, operations_, results_, errors_, rejects_, serviceKeys_,
        causes_, events_, flags_;
};

} // namespace dpxdecode
