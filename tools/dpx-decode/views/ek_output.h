// --format ek: bulk-index actions and documents (the _bulk API of
// Elasticsearch and OpenSearch), written on the ordered side from each
// selected message's facts.
//
// One document per component (a message without components: one document
// whose component is null), carrying the message's facts and the
// component's under their snake_case names (views/facts_json.h), the
// dialogue key, @timestamp (ISO 8601 UTC) and time (the --time form).
// The index is dpx-camel-YYYY-MM-DD by the capture date (dpx-camel without
// one); the _id is FILE-FRAME-N-C: 16 hex digits of a hash of the file's
// name (without its directory), the frame (the message index for hex
// input), the message's place in its frame and the component index ("m"
// for none), so indexing the same capture again replaces its documents.
#pragma once

#include <iosfwd>
#include <string>

#include "facts/facts.h"
#include "views/output.h"

namespace dpxdecode {

void writeEk(std::ostream &os, const facts::Message &m, TimeFormatter &time);

// The _id's first part for a file name.
std::string fileIdentity(std::string_view file);

// Appends the _id of component k of `m` (k ignored for a message without
// components) to `out`; fileId is fileIdentity(m.file).  The column-store
// rows carry the same id.
void appendDocumentId(std::string &out, const std::string &fileId, const facts::Message &m, size_t k);

} // namespace dpxdecode
