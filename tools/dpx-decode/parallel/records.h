// A message's facts as bytes, for the trip from a worker process back to
// the ordered side.  Reading fills existing objects in
// place, so their strings and vectors keep their capacity.
#pragma once

#include <cstddef>
#include <string>

#include "facts/facts.h"

namespace dpxdecode::parallel {

void putFacts(std::string &out, const facts::Message &f);

// Reads what put... wrote at `pos`, advancing it; false when the bytes end
// early (nothing read beyond `size`).
bool getFacts(const char *data, size_t size, size_t &pos, facts::Message &f);

} // namespace dpxdecode::parallel
