-- Decoded CAMEL in a ClickHouse cluster: the rows of `dpx-decode --format
-- rows` (camel.components) and `dpx-decode --format rows --dialogues`
-- (camel.dialogues).
--
-- Run this file as it is on every server of the cluster:
--     clickhouse-client --host HOST --multiquery < schema.sql
-- The one thing to edit is the cluster's name, camel_cluster below (twice),
-- as the servers' <remote_servers> configuration names it.  Loads on
-- ClickHouse 18.16 and on current releases alike.
--
-- Each table is a local table on every shard (*_local) and a Distributed
-- table over the cluster that inserts and queries go through.  Rows are
-- sharded by the dialogue key, so every row of a dialogue, its messages and
-- its dialogue row, is on one shard.  The local tables replace rows with the
-- same sorting key, which includes the deterministic id: loading a capture
-- twice leaves what a query with FINAL counts unchanged (the duplicates go
-- when parts merge).  Times are a DateTime (UTC seconds) and a microseconds
-- column.

CREATE DATABASE IF NOT EXISTS camel;

-- One row per component; the message's facts repeated on each, a message
-- without components one row (component 0, kind '').
CREATE TABLE IF NOT EXISTS camel.components_local
(
    id                  String,            -- deterministic: dialogue key, message, component
    dialogue_key        String,
    time                DateTime('UTC'),
    time_us             UInt32,
    frame               UInt64,
    message             UInt32,            -- the message's place in its dialogue, from 0
    component           UInt16,            -- from 1; 0: the message has none
    direction           String,            -- forward (from the initiator) or backward
    opc                 Nullable(UInt32),
    calling_ssn         Nullable(UInt8),
    dpc                 Nullable(UInt32),
    called_ssn          Nullable(UInt8),
    type                String,            -- Begin, Continue, End, Abort, Unidirectional
    otid                String,
    dtid                String,
    cap_version         UInt8,             -- 0: no CAP application context in the message
    application_context String,
    kind                String,            -- invoke, result, error, reject
    invoke_id           Nullable(Int32),
    operation_code      Nullable(Int16),   -- an answer's or reject's: that of its Invoke
    operation           String,
    error_code          Nullable(Int16),
    error               String,
    problem             String,            -- a Reject's problem
    service_key         Nullable(UInt32),
    imsi                String,
    calling             String,
    called              String,
    causes              Array(UInt16),     -- the Invoke's cause values
    cause_names         Array(String),
    event_codes         Array(UInt8),      -- the Invoke's BCSM event types
    events              Array(String),
    abort_cause         String
)
ENGINE = ReplacingMergeTree
PARTITION BY toDate(time)
ORDER BY (toStartOfHour(time), dialogue_key, id)
SETTINGS index_granularity = 8192;

CREATE TABLE IF NOT EXISTS camel.components AS camel.components_local
ENGINE = Distributed('camel_cluster', 'camel', 'components_local', cityHash64(dialogue_key));

-- One row per dialogue.
CREATE TABLE IF NOT EXISTS camel.dialogues_local
(
    dialogue_key        String,
    start               DateTime('UTC'),
    start_us            UInt32,
    end                 DateTime('UTC'),
    end_us              UInt32,
    duration_us         Int64,
    first_frame         UInt64,
    last_frame          UInt64,
    messages            UInt32,
    initiator_pc        Nullable(UInt32),  -- the gsmSSF, gprsSSF or gsmSSF for SMS
    initiator_ssn       Nullable(UInt8),
    initiator_tid       String,
    responder_pc        Nullable(UInt32),  -- the gsmSCF
    responder_ssn       Nullable(UInt8),
    responder_tid       String,
    begin_seen          UInt8,
    outcome             String,            -- ended, aborted, open
    closed_by           String,            -- end, abort, pre-arranged end, time-out, ...
    abort_cause         String,
    abort_by            String,            -- initiator or responder (the Abort's sender)
    cap_version         UInt8,
    application_context String,
    service_key         Nullable(UInt32),
    imsi                String,
    calling             String,
    called              String,
    operations          Array(String),     -- every Invoke, in order
    errors              Array(String),     -- every Return Error ...
    error_operations    Array(String),     -- ... and the operation it answers
    rejects             Array(String),     -- every Reject's problem ...
    reject_operations   Array(String),     -- ... and the operation rejected
    release_causes      Array(UInt16),     -- Release Call causes
    srt_category        Array(String),     -- response times measured in the dialogue,
    srt_us              Array(Int64)       -- as dpx-decode --stats srt measures them
)
ENGINE = ReplacingMergeTree
PARTITION BY toDate(start)
ORDER BY (toStartOfHour(start), imsi, dialogue_key)
SETTINGS index_granularity = 8192;

CREATE TABLE IF NOT EXISTS camel.dialogues AS camel.dialogues_local
ENGINE = Distributed('camel_cluster', 'camel', 'dialogues_local', cityHash64(dialogue_key));
