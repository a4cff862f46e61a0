// CAMEL operation and error codes under their ASN.1 names (the names other
// analyzers use: initialDP, releaseCall, ...), for filters given by name and
// for the counts of the statistics.  The tables are names/asn1_codes.h's.
#pragma once

#include "names/asn1_codes.h"

namespace dpxdecode::dialogues {

using names::CodeName;
using names::codeName;
using names::kErrors;
using names::kOperations;

} // namespace dpxdecode::dialogues
