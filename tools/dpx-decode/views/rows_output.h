// --format rows: ClickHouse JSONEachRow lines for the tables of
// share/dpx-decode/clickhouse/schema.sql, read from the facts of each
// dialogue as the dialogue layer closes it.  camel.components gets one row
// per component (the message's facts repeated on each; a message without
// components gives one row), camel.dialogues one row per dialogue
// (--dialogues).  Columns carry the facts under the names the bulk-index
// documents give them; the id is the document's _id.  Texts absent are
// empty strings, numbers absent null; times are UTC seconds plus
// microseconds.
#pragma once

#include <string>

#include "dialogues/tracker.h"

namespace dpxdecode::views {

// Appends the rows of every message of `d` to `out`.
void appendComponentRows(std::string &out, const dialogues::Dialogue &d);
// Appends the dialogue's one row to `out`.
void appendDialogueRow(std::string &out, const dialogues::Dialogue &d);

} // namespace dpxdecode::views
