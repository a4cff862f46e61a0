// The module's description tables as a host reads them through
// dp_DLLGetTable and dp_DLLGetPtr: the catalogue labels the outputs name
// fields by, and the whole set printed as one JSON object (--tables).
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>

#include "facts/catalogue.h"
#include "session/session.h"

namespace dpxdecode {

// Every description table as one JSON object on one line.  False when a
// table is not served.
bool writeTables(std::ostream &os, const Module &module);

} // namespace dpxdecode
