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

-- One row per component: the message's facts repeated on each, then the
-- component's; a message without components gives one row (component
-- null, kind '').  Names as in the bulk-index documents; texts absent are
-- '', numbers absent NULL.
CREATE TABLE IF NOT EXISTS camel.components_local
(
    id                  String,            -- the document _id: FILE-FRAME-N-C
    dialogue_key        String,
    index               UInt64,            -- the message's place in dpx-decode's input
    component           Nullable(UInt16),  -- from 0
    file                String,
    frame               UInt64,
    time                DateTime('UTC'),
    time_us             UInt32,
    direction           String,            -- forward (from the initiator) or backward
    opc                 Nullable(UInt32),
    calling_ssn         Nullable(UInt8),
    dpc                 Nullable(UInt32),
    called_ssn          Nullable(UInt8),
    called_gt           String,
    calling_gt          String,
    type                String,            -- Begin, Continue, End, Abort, Unidirectional
    otid                String,
    dtid                String,
    cap_version         Nullable(UInt8),
    application_context String,
    context_name        String,
    abort_cause         String,
    abort_cause_code    Nullable(Int32),
    abort_source        String,
    abort_source_code   Nullable(Int32),
    error_flags         UInt32,
    flags               Array(String),
    operations          Array(String),     -- the message's components by kind
    results             Array(String),
    errors              Array(String),
    rejects             Array(String),
    kind                String,            -- invoke, result, error, reject
    invoke_id           Nullable(Int32),
    operation           String,
    operation_code      Nullable(Int32),
    error               String,
    error_code          Nullable(Int32),
    problem             String,            -- a Reject's problem
    problem_code        Nullable(Int32),
    service_key         Nullable(UInt32),
    imsi                String,
    calling             String,
    called              String,
    charge              String,
    events              Array(String),     -- BCSM, SMS and GPRS event types
    event_codes         Array(Int32),
    cause               String,            -- release or event cause
    cause_code          Nullable(Int32),
    failure_cause       String,
    failure_cause_code  Nullable(Int32),
    rp_cause            String,
    rp_cause_code       Nullable(Int32),
    max_duration_ms     Nullable(Int64),
    charged_time_ms     Nullable(Int64),
    call_duration_ms    Nullable(Int64),
    volume              Nullable(Int64),
    mcc                 String,
    mnc                 String,
    lac                 Nullable(Int64),
    cell_id             Nullable(Int64)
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
    file                String,            -- of its first message
    outcome             String,            -- ended, aborted, open
    closed_by           String,            -- end, abort, pre-arranged end, time-out, ...
    begin_seen          UInt8,
    start               DateTime('UTC'),
    start_us            UInt32,
    end                 DateTime('UTC'),
    end_us              UInt32,
    duration_us         Int64,
    response_time_us    Nullable(Int64),   -- to the first message from the other end
    initiator_pc        Nullable(UInt32),  -- the gsmSSF, gprsSSF or gsmSSF for SMS
    initiator_ssn       Nullable(UInt8),
    initiator_tid       String,
    responder_pc        Nullable(UInt32),  -- the gsmSCF
    responder_ssn       Nullable(UInt8),
    responder_tid       String,
    cap_version         Nullable(UInt8),
    application_context String,
    context_name        String,
    imsi                String,
    calling             String,
    called              String,
    service_key         Nullable(UInt32),
    abort_cause         String,
    abort_cause_code    Nullable(Int32),
    abort_source        String,
    abort_source_code   Nullable(Int32),
    abort_by            String,            -- initiator or responder (the Abort's sender)
    operations          Array(String),     -- every Invoke, in order
    errors              Array(String),     -- every Return Error and Reject: "error NAME", "reject PROBLEM",
    error_codes         Array(Int32),      -- its error or problem code,
    error_operations    Array(String),     -- the operation it answers
    error_operation_codes Array(Int32),
    max_duration_ms     Nullable(Int64),
    charged_time_ms     Nullable(Int64),
    call_duration_ms    Nullable(Int64),
    volume              Nullable(Int64),
    release_causes      Array(Int32),      -- Release Call causes
    frames              Array(UInt64),
    message_count       UInt32,
    srt_category        Array(String),     -- response times measured in the dialogue,
    srt_us              Array(Int64)       -- as dpx-decode --stats srt measures them
)
ENGINE = ReplacingMergeTree
PARTITION BY toDate(start)
ORDER BY (toStartOfHour(start), imsi, dialogue_key)
SETTINGS index_granularity = 8192;

CREATE TABLE IF NOT EXISTS camel.dialogues AS camel.dialogues_local
ENGINE = Distributed('camel_cluster', 'camel', 'dialogues_local', cityHash64(dialogue_key));
