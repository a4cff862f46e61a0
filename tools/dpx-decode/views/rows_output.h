// --format rows: ClickHouse JSONEachRow lines for the tables of
// share/dpx-decode/clickhouse/schema.sql.  Written per dialogue as the
// dialogue layer closes it: camel.components gets one row per component
// (the message's facts repeated on each; a message without components
// gives one row), camel.dialogues one row per dialogue (--dialogues).
// Member names and types are those of the schema's columns.
#pragma once

#include <cstdint>
#include <string>

#include "dialogues/tracker.h"

namespace dpxdecode::views {

// The dialogue's deterministic key: 16 hexadecimal digits of a hash of
// its initiator and responder ends, the initiator's transaction id and the
// time of its first message.  Decoding the same capture again gives the
// same key; the Distributed tables shard by it.
std::string dialogueKey(const dialogues::Dialogue &d);

// Appends the rows of every message of `d` to `out`.
void appendComponentRows(std::string &out, const dialogues::Dialogue &d);
// Appends the dialogue's one row to `out`.
void appendDialogueRow(std::string &out, const dialogues::Dialogue &d);

} // namespace dpxdecode::views
