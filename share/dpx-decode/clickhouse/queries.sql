-- The analysts' questions over the tables of schema.sql, through the
-- Distributed tables (any server of the cluster answers).  Each query
-- starts with a "-- name:" line.  Values to change are literals followed by
-- a comment naming them: /* imsi */, /* msisdn */, /* from */, /* to */.
--
-- FINAL counts each row once even before the parts holding a row loaded
-- twice have merged.  Response times are microseconds in the tables and
-- seconds here; median and percentiles are nearest-rank (the smallest time
-- with at least p % of the times at or below it), as dpx-decode --stats srt
-- computes them.  Queries that look up a dialogue's messages read the
-- shard's own dialogues (camel.dialogues_local): a dialogue's rows are all
-- on one shard.

-- name: subscriber_dialogues
-- Every dialogue of one IMSI that started in a time range.
SELECT dialogue_key, start, start_us, end, end_us, outcome, closed_by, service_key, calling, called,
       message_count, operations, errors
FROM camel.dialogues FINAL
WHERE imsi = '262010000000000' /* imsi */
  AND start >= toDateTime('2026-01-01 00:00:00', 'UTC') /* from */
  AND start < toDateTime('2026-02-01 00:00:00', 'UTC') /* to */
ORDER BY start, start_us, dialogue_key;

-- name: subscriber_messages
-- Every message of those dialogues, in time order, with its components.
SELECT dialogue_key, replaceRegexpOne(id, '-[0-9m]+$', '') AS message, any(file) AS file, any(frame) AS frame,
       any(time) AS time, any(time_us) AS time_us, any(direction) AS direction, any(type) AS type,
       any(otid) AS otid, any(dtid) AS dtid,
       groupArray(concat(kind, ' ', operation, error, problem)) AS components
FROM camel.components FINAL
WHERE dialogue_key IN
      (SELECT dialogue_key FROM camel.dialogues_local FINAL
       WHERE imsi = '262010000000000' /* imsi */
         AND start >= toDateTime('2026-01-01 00:00:00', 'UTC') /* from */
         AND start < toDateTime('2026-02-01 00:00:00', 'UTC') /* to */)
GROUP BY dialogue_key, message
ORDER BY time, time_us, file, frame, message;

-- name: msisdn_dialogues
-- Every dialogue of one calling party (a call's calling party, an SMS
-- originator, a GPRS subscriber's MSISDN) that started in a time range.
SELECT dialogue_key, start, start_us, end, end_us, outcome, closed_by, service_key, imsi, called,
       message_count, operations, errors
FROM camel.dialogues FINAL
WHERE calling = '491700000000' /* msisdn */
  AND start >= toDateTime('2026-01-01 00:00:00', 'UTC') /* from */
  AND start < toDateTime('2026-02-01 00:00:00', 'UTC') /* to */
ORDER BY start, start_us, dialogue_key;

-- name: response_times
-- Response times per category, as dpx-decode --stats srt.
SELECT category, count() AS count, min(us) / 1e6 AS min, max(us) / 1e6 AS max, avg(us) / 1e6 AS mean,
       arraySort(groupArray(us))[intDiv(count * 50 + 99, 100)] / 1e6 AS median,
       arraySort(groupArray(us))[intDiv(count * 90 + 99, 100)] / 1e6 AS p90,
       arraySort(groupArray(us))[intDiv(count * 95 + 99, 100)] / 1e6 AS p95,
       arraySort(groupArray(us))[intDiv(count * 99 + 99, 100)] / 1e6 AS p99
FROM camel.dialogues FINAL
ARRAY JOIN srt_category AS category, srt_us AS us
GROUP BY category
ORDER BY category;

-- name: response_times_by_scf
-- The same per gsmSCF (the dialogue's responder).
SELECT responder_pc, responder_ssn, category, count() AS count, min(us) / 1e6 AS min, max(us) / 1e6 AS max,
       avg(us) / 1e6 AS mean,
       arraySort(groupArray(us))[intDiv(count * 50 + 99, 100)] / 1e6 AS median,
       arraySort(groupArray(us))[intDiv(count * 95 + 99, 100)] / 1e6 AS p95
FROM camel.dialogues FINAL
ARRAY JOIN srt_category AS category, srt_us AS us
GROUP BY responder_pc, responder_ssn, category
ORDER BY responder_pc, responder_ssn, category;

-- name: response_times_by_hour
-- The same per hour (UTC) the dialogue started in.  (The subquery: with
-- FINAL, ClickHouse 18.16 refuses an expression of the sorting key, such
-- as toStartOfHour(start), in the same SELECT.)
SELECT toStartOfHour(start) AS hour, category, count() AS count, min(us) / 1e6 AS min, max(us) / 1e6 AS max,
       avg(us) / 1e6 AS mean,
       arraySort(groupArray(us))[intDiv(count * 50 + 99, 100)] / 1e6 AS median,
       arraySort(groupArray(us))[intDiv(count * 95 + 99, 100)] / 1e6 AS p95
FROM (SELECT start, srt_category, srt_us FROM camel.dialogues FINAL)
ARRAY JOIN srt_category AS category, srt_us AS us
GROUP BY hour, category
ORDER BY hour, category;

-- name: errors_and_rejects
-- Return Errors and Rejects by the operation they answer and the
-- dialogue's service key, in dialogues that started in a time range
-- ("which service keys fail with Missing Parameter since Tuesday").
SELECT splitByChar(' ', label)[1] AS kind, operation_code, operation, code, substring(label, length(kind) + 2) AS name,
       service_key, count() AS count
FROM camel.dialogues FINAL
ARRAY JOIN errors AS label, error_codes AS code, error_operations AS operation,
           error_operation_codes AS operation_code
WHERE start >= toDateTime('2026-01-01 00:00:00', 'UTC') /* from */
  AND start < toDateTime('2026-02-01 00:00:00', 'UTC') /* to */
GROUP BY kind, operation_code, operation, code, name, service_key
ORDER BY count DESC, kind, operation_code, code, service_key;

-- name: causes
-- Release causes (Release Call) and the other causes operations carry
-- (busy in an Event Report BCSM, ...), with SMS failure and RP causes.
SELECT operation_code, operation, 'cause' AS what, cause_code AS code, any(cause) AS name, count() AS count
FROM camel.components FINAL WHERE cause_code IS NOT NULL GROUP BY operation_code, operation, code
UNION ALL
SELECT operation_code, operation, 'failure_cause' AS what, failure_cause_code AS code, any(failure_cause) AS name,
       count() AS count
FROM camel.components FINAL WHERE failure_cause_code IS NOT NULL GROUP BY operation_code, operation, code
UNION ALL
SELECT operation_code, operation, 'rp_cause' AS what, rp_cause_code AS code, any(rp_cause) AS name, count() AS count
FROM camel.components FINAL WHERE rp_cause_code IS NOT NULL GROUP BY operation_code, operation, code;

-- name: abort_sources
-- Aborted dialogues by who sent the Abort, the abort source and cause.
SELECT abort_by, abort_source, abort_cause, count() AS dialogues
FROM camel.dialogues FINAL
WHERE outcome = 'aborted'
GROUP BY abort_by, abort_source, abort_cause
ORDER BY dialogues DESC, abort_by, abort_source, abort_cause;

-- name: top_service_keys
-- Service keys by dialogue count, with how many of their dialogues failed.
SELECT service_key, count() AS dialogues, countIf(outcome = 'aborted') AS aborted,
       countIf(length(errors) > 0) AS with_errors
FROM camel.dialogues FINAL
WHERE service_key IS NOT NULL
GROUP BY service_key
ORDER BY dialogues DESC, service_key
LIMIT 20;

-- name: message_types
-- Messages by TCAP message type.
SELECT type, countIf(ifNull(component, 0) = 0) AS messages
FROM camel.components FINAL
GROUP BY type
ORDER BY type;

-- name: operations
-- Invokes by operation.
SELECT operation_code, operation, count() AS invokes
FROM camel.components FINAL
WHERE kind = 'invoke'
GROUP BY operation_code, operation
ORDER BY operation_code;

-- name: dialogue_durations
-- Dialogue durations by outcome.
SELECT outcome, count() AS count, min(duration_us) / 1e6 AS min, max(duration_us) / 1e6 AS max,
       avg(duration_us) / 1e6 AS mean,
       arraySort(groupArray(duration_us))[intDiv(count * 50 + 99, 100)] / 1e6 AS median,
       arraySort(groupArray(duration_us))[intDiv(count * 95 + 99, 100)] / 1e6 AS p95
FROM camel.dialogues FINAL
GROUP BY outcome
ORDER BY outcome;
