#!/usr/bin/env python3
"""The shipped ClickHouse schema, dpx-load and the shipped queries against a
real two-shard cluster, checked against dpx-decode's own answers.

Writes three captures of call flows (calls, SMS, GPRS, aborts, errors,
rejects; two gsmSCFs; across midnight, so two days and several hours),
starts two clickhouse-server processes on loopback (tests/clickhouse/
cluster.py: own configuration, free ports, data under --workdir; stopped
at the end whatever happens), creates the schema from
share/dpx-decode/clickhouse/schema.sql on both, loads the captures through
the Distributed tables with dpx-load --jobs 2, then checks every query of
queries.sql against dpx-decode --stats, --stats srt, --dialogues and --match
on the same captures: equal counts, equal response times to the
microsecond; both shards hold rows and each dialogue's rows are on one
shard.  Loads the captures again and checks that no answer changed (FINAL)
though the rows are there twice.  A file with a row ClickHouse rejects
makes dpx-load fail naming the file and the row.

Exit status: 0 all agree, 1 a difference, 77 skipped (clickhouse-server or
the reference tools beside the repository missing).
Python 3 standard library only.
"""

import argparse
import collections
import json
import re
import signal
import subprocess
import sys
import time
from pathlib import Path

HERE = Path(__file__).resolve().parent
ROOT = HERE.parents[1]
sys.path.insert(0, str(HERE))
sys.path.insert(0, str(ROOT / 'tools' / 'capwrite'))
import cluster  # noqa: E402

SKIP = 77
SHARE = ROOT / 'share' / 'dpx-decode' / 'clickhouse'
LOADER = ROOT / 'tools' / 'dpx-load' / 'dpx-load'
# Three captures, one after the other in time (23:35 UTC on, across
# midnight): (seed, opc, gsmSCF point code).
CAPTURES = ((11, 101, 200), (12, 102, 200), (13, 103, 201))
T0 = 1767225600 - 1500
INTERVAL_US = 100000
CALLS = 1500

faults = []


def fault(text):
    faults.append(text)
    print('FAULT: ' + text, flush=True)


def us(seconds):
    return round(seconds * 1e6)


# --------------------------------------------------------------------------
# Captures and dpx-decode's own answers
# --------------------------------------------------------------------------
def write_captures(args, workdir):
    import callflow
    capgen = callflow.load_capgen()
    if capgen is None:
        return None
    paths, start = [], T0
    for seed, opc, scf in CAPTURES:
        items = list(callflow.generate(capgen, seed=seed, calls=CALLS, overlap=20, kinds=callflow.KINDS_GPRS))
        hexfile = workdir / ('flow%d.txt' % seed)
        with open(hexfile, 'w') as f:
            callflow.write(items, f, comments=False)
        path = workdir / ('flow%d.pcap' % seed)
        subprocess.run(args.emulator + [args.capwrite, '-o', str(path), '--time', str(start),
                                        '--interval', str(INTERVAL_US), '--opc', str(opc), '--dpc', str(scf),
                                        str(hexfile)], check=True)
        paths.append(path)
        start += len(items) * INTERVAL_US // 1000000 + 120
    return paths


class Decoder:
    def __init__(self, args, files):
        self.cmd = args.emulator + [args.decoder]
        self.files = [str(f) for f in files]
        self.cache = {}

    def run(self, *opts):
        if opts not in self.cache:
            self.cache[opts] = self._run(*opts)
        return self.cache[opts]

    def _run(self, *opts):
        r = subprocess.run(self.cmd + list(opts) + self.files, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                           timeout=600)
        if r.returncode != 0:
            raise RuntimeError('dpx-decode %s: status %d: %s' % (' '.join(opts), r.returncode, r.stderr.decode()))
        return r.stdout.decode()

    def json_lines(self, *opts):
        return [json.loads(line) for line in self.run('--format', 'json', *opts).splitlines() if line.strip()]

    def stats(self):
        return self.json_lines('--stats', '--pass', 'none')[-1]['stats']

    def srt(self, *match):
        return self.json_lines('--stats', 'srt', *match)[-1]

    def dialogues(self, *match):
        out = self.json_lines('--dialogues', '--time', 'epoch', *match)
        for d in out:
            d['start'] = float(d['start'])
        return out


# --------------------------------------------------------------------------
# The queries
# --------------------------------------------------------------------------
def shipped_queries():
    text = (SHARE / 'queries.sql').read_text()
    out = collections.OrderedDict()
    for part in text.split('-- name: ')[1:]:
        name, _, body = part.partition('\n')
        out[name.strip()] = body.strip().rstrip(';')
    return out


def bind(query, imsi=None, msisdn=None, start=None, end=None):
    """Sets the literal before each /* name */ comment."""
    def datetime(t):
        return "toDateTime('%s', 'UTC')" % time.strftime('%Y-%m-%d %H:%M:%S', time.gmtime(t))
    values = {'imsi': imsi and "'%s'" % imsi, 'msisdn': msisdn and "'%s'" % msisdn,
              'from': start is not None and datetime(start), 'to': end is not None and datetime(end)}
    for name, value in values.items():
        if value:
            query = re.sub(r"(?:'[^']*'|toDateTime\('[^']*', 'UTC'\)) /\* %s \*/" % name, value, query)
    return query


def time_summary(rows, key):
    return {r[key]: r for r in rows}


def compare_times(what, got, want, fields=(('count', 'count'), ('min', 'min'), ('max', 'max'),
                                           ('median', 'p50'))):
    for mine, theirs in fields:
        a, b = got[mine], want[theirs]
        if (a != b) if mine == 'count' else (us(a) != us(b)):
            fault('%s: %s %r, dpx-decode %r' % (what, mine, a, b))
    if abs(got['mean'] - want['mean']) >= 0.5e-6:
        fault('%s: mean %r, dpx-decode %r' % (what, got['mean'], want['mean']))


class Checks:
    def __init__(self, cl, dec, queries):
        self.cl, self.dec, self.q = cl, dec, queries
        self.answers = {}

    def ask(self, name, **bound):
        rows = self.cl.rows(0, bind(self.q[name], **bound))
        self.answers[name] = rows
        return rows

    def all(self):
        stats, srt, dialogues = self.dec.stats(), self.dec.srt(), self.dec.dialogues()
        print('dpx-decode: %d messages, %d dialogues' % (stats['messages'], len(dialogues)), flush=True)
        start = min(d['start'] for d in dialogues)
        span = dict(start=int(start) - 1, end=int(max(d['start'] for d in dialogues)) + 2)
        self.check_counts(stats, srt)
        self.check_response_times(srt, span)
        self.check_failures(stats, srt, dialogues, span)
        self.check_dialogues(srt, dialogues)
        self.check_subscribers(dialogues, span)
        missing = set(self.q) - set(self.answers)
        if missing:
            fault('queries not checked: %s' % ', '.join(sorted(missing)))

    def check_counts(self, stats, srt):
        got = {r['type']: r['messages'] for r in self.ask('message_types')}
        if got != stats['types']:
            fault('message_types: %s, dpx-decode %s' % (got, stats['types']))
        got = {r['operation_code']: r['invokes'] for r in self.ask('operations')}
        want = {o['code']: o['count'] for o in srt['operations']}
        if got != want:
            fault('operations: %s, dpx-decode %s' % (got, want))

    def check_response_times(self, srt, span):
        want = {s['category']: s for s in srt['srt'] if s['count']}
        got = time_summary(self.ask('response_times'), 'category')
        if set(got) != set(want):
            fault('response_times: categories %s, dpx-decode %s' % (sorted(got), sorted(want)))
        for cat in set(got) & set(want):
            compare_times('response_times ' + cat, got[cat], want[cat],
                          (('count', 'count'), ('min', 'min'), ('max', 'max'), ('median', 'p50'), ('p90', 'p90'),
                           ('p99', 'p99')))
        scfs = collections.defaultdict(dict)
        for r in self.ask('response_times_by_scf'):
            scfs[r['responder_pc']][r['category']] = r
        if sorted(scfs) != sorted({scf for _, _, scf in CAPTURES}):
            fault('response_times_by_scf: SCFs %s' % sorted(scfs))
        for pc, cats in scfs.items():
            theirs = {s['category']: s for s in self.dec.srt('--match', 'dpc=%d' % pc)['srt'] if s['count']}
            if set(cats) != set(theirs):
                fault('response_times_by_scf %d: categories %s, dpx-decode %s' % (pc, sorted(cats), sorted(theirs)))
            for cat in set(cats) & set(theirs):
                compare_times('response_times_by_scf %d %s' % (pc, cat), cats[cat], theirs[cat])
        hours = self.ask('response_times_by_hour')
        if len({r['hour'] for r in hours}) < 2:
            fault('response_times_by_hour: the capture should span several hours: %s' % {r['hour'] for r in hours})
        for cat, s in want.items():
            mine = [r for r in hours if r['category'] == cat]
            if (sum(r['count'] for r in mine) != s['count'] or us(min(r['min'] for r in mine)) != us(s['min'])
                    or us(max(r['max'] for r in mine)) != us(s['max'])):
                fault('response_times_by_hour %s: the hours do not add up to dpx-decode %s' % (cat, s))
        durations = time_summary(self.ask('dialogue_durations'), 'outcome')
        for s in srt['durations']:
            if s['count'] == 0:
                if s['category'] in durations:
                    fault('dialogue_durations: %s has %s' % (s['category'], durations[s['category']]))
            elif s['category'] not in durations:
                fault('dialogue_durations: no %s' % s['category'])
            else:
                compare_times('dialogue_durations ' + s['category'], durations[s['category']], s)

    def check_failures(self, stats, srt, dialogues, span):
        rows = self.ask('errors_and_rejects', **span)
        totals = collections.Counter()
        by_key = collections.Counter()
        for r in rows:
            totals[(r['kind'], r['code'] if r['kind'] == 'error' else r['name'])] += r['count']
            by_key[(r['kind'], r['service_key'])] += r['count']
            # The call flows answer an Initial DP (0) with an error and reject a Connect (20).
            expected = {'error': 0, 'reject': 20}[r['kind']]
            if r['operation_code'] != expected:
                fault('errors_and_rejects: %s %s answers %r, not %d' % (r['kind'], r['name'], r['operation_code'],
                                                                        expected))
        want = collections.Counter({('error', e['code']): e['count'] for e in srt['errors']})
        want.update({('reject', name): n for name, n in stats['rejects'].items()})
        if totals != want:
            fault('errors_and_rejects: totals %s, dpx-decode %s' % (dict(totals), dict(want)))
        theirs = collections.Counter()
        for d in dialogues:
            for label in d['errors']:
                theirs[(label.split(' ')[0], d['service_key'])] += 1
        if by_key != theirs:
            fault('errors_and_rejects: by service key %s, dpx-decode --dialogues %s' % (dict(by_key), dict(theirs)))
        # A range that holds nothing gives nothing.
        if self.cl.rows(0, bind(self.q['errors_and_rejects'], start=span['end'] + 1, end=span['end'] + 3600)):
            fault('errors_and_rejects: rows outside the time range')

        causes = self.ask('causes')
        got = {r['code']: r['count'] for r in causes if r['operation_code'] == 22 and r['what'] == 'cause'}
        want = {c['code']: c['count'] for c in srt['release_causes']}
        if got != want:
            fault('causes: release causes %s, dpx-decode %s' % (got, want))
        if not any(r['operation_code'] == 24 for r in causes):
            fault('causes: no cause of an Event Report BCSM (busy)')

        got = {(r['abort_by'], r['abort_source'], r['abort_cause']): r['dialogues'] for r in self.ask('abort_sources')}
        want = collections.Counter()
        for d in dialogues:
            if d['outcome'] == 'aborted':
                by = 'initiator' if d['messages'][-1]['direction'] == 'forward' else 'responder'
                want[(by, d['abort_source'] or '', d['abort_cause'] or '')] += 1
        if got != dict(want) or not got:
            fault('abort_sources: %s, dpx-decode --dialogues %s' % (got, dict(want)))

    def check_dialogues(self, srt, dialogues):
        got = [(r['service_key'], r['dialogues'], r['aborted'], r['with_errors'])
               for r in self.ask('top_service_keys')]
        per_key = collections.defaultdict(lambda: [0, 0, 0])
        for d in dialogues:
            if d['service_key'] is None:
                continue
            e = per_key[d['service_key']]
            e[0] += 1
            e[1] += d['outcome'] == 'aborted'
            e[2] += len(d['errors']) > 0
        want = sorted(((k, *v) for k, v in per_key.items()), key=lambda t: (-t[1], t[0]))[:20]
        if got != want:
            fault('top_service_keys: %s, dpx-decode --dialogues %s' % (got, want))
        total = self.cl.rows(0, 'SELECT count() AS n FROM camel.dialogues FINAL')[0]['n']
        if total != len(dialogues) or total != srt['dialogues']:
            fault('dialogues: %d rows, dpx-decode %d' % (total, len(dialogues)))

    def check_subscribers(self, dialogues, span):
        # A subscriber with a call, the calling party of a call and a GPRS
        # subscriber's MSISDN.
        call = next(d for d in dialogues if d['imsi'] and d['calling'] and len(d['messages']) > 3)
        gprs = next(d for d in dialogues if d['calling'] and 'initialDPGPRS' in d['operations'])
        for query, name, value, match in (('subscriber_dialogues', 'imsi', call['imsi'], 'imsi'),
                                          ('msisdn_dialogues', 'msisdn', call['calling'], 'calling'),
                                          ('msisdn_dialogues', 'msisdn', gprs['calling'], 'msisdn')):
            theirs = self.dec.dialogues('--match', '%s=%s' % (match, value))
            got = self.ask(query, **{name: value}, **span)
            got_frames = sorted(r['message_count'] for r in got)
            want_frames = sorted(len(d['messages']) for d in theirs)
            if len(got) != len(theirs) or got_frames != want_frames or not got:
                fault('%s %s: %d dialogues %s, dpx-decode --match: %d %s'
                      % (query, value, len(got), got_frames, len(theirs), want_frames))
            if query == 'subscriber_dialogues':
                msgs = self.ask('subscriber_messages', imsi=value, **span)
                got_m = sorted(r['frame'] for r in msgs)
                want_m = sorted(m['frame'] for d in theirs for m in d['messages'])
                if got_m != want_m:
                    fault('subscriber_messages %s: frames %s, dpx-decode --match --dialogues %s'
                          % (value, got_m, want_m))
                # The range is honoured: a range before the dialogue finds none.
                early = dict(start=span['start'] - 7200, end=span['start'] - 3600)
                if self.cl.rows(0, bind(self.q[query], imsi=value, **early)):
                    fault('%s: dialogues found outside the time range' % query)


def check_shards(cl):
    keys = []
    for i in range(2):
        comp = {r['dialogue_key'] for r in cl.rows(i, 'SELECT DISTINCT dialogue_key FROM camel.components_local')}
        dlg = {r['dialogue_key'] for r in cl.rows(i, 'SELECT DISTINCT dialogue_key FROM camel.dialogues_local')}
        if not comp or not dlg:
            fault('shard %d holds no rows' % (i + 1))
        if comp != dlg:
            fault('shard %d: %d dialogues whose messages and dialogue row are on different shards'
                  % (i + 1, len(comp ^ dlg)))
        keys.append(comp)
    both = keys[0] & keys[1]
    if both:
        fault('%d dialogues have rows on both shards, e.g. %s' % (len(both), sorted(both)[:3]))
    print('shards: %d and %d dialogues' % (len(keys[0]), len(keys[1])), flush=True)


def load(args, cl, files, expect_ok=True):
    r = subprocess.run([sys.executable, str(LOADER), '--port', str(cl.ports[0]), '--jobs', '2',
                        '--decoder', args.decoder, '--client', cl.client_path] + [str(f) for f in files],
                       stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=900)
    out, err = r.stdout.decode(), r.stderr.decode()
    print(out.strip().splitlines()[-1] if out.strip() else '(no output)', flush=True)
    if expect_ok and r.returncode != 0:
        fault('dpx-load failed (status %d): %s' % (r.returncode, err))
    return r.returncode, out, err


def check_rejected_row(args, cl, workdir):
    """A decoder whose third row has a member the table lacks."""
    fake = workdir / 'bad-decoder.sh'
    fake.write_text('#!/bin/sh\n'
                    'printf \'{"id":"bad-1","dialogue_key":"bad","time":1767225600}\\n\'\n'
                    'printf \'{"id":"bad-2","dialogue_key":"bad","time":1767225600}\\n\'\n'
                    'printf \'{"id":"bad-3","dialogue_key":"bad","no_such_column":1}\\n\'\n')
    fake.chmod(0o755)
    target = workdir / 'rejected.pcap'
    target.write_bytes(b'')
    r = subprocess.run([sys.executable, str(LOADER), '--port', str(cl.ports[0]), '--decoder', str(fake),
                        '--client', cl.client_path, str(target)], stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                       timeout=120)
    err = r.stderr.decode()
    if r.returncode == 0 or str(target) not in err or 'row 3' not in err:
        fault('a rejected row: dpx-load status %d, said %r' % (r.returncode, err))
    if cl.rows(0, "SELECT count() AS n FROM camel.components WHERE dialogue_key = 'bad'")[0]['n']:
        fault('a rejected row: rows of the rejected insert were kept')


def main():
    ap = argparse.ArgumentParser(description=__doc__.split('\n\n')[0])
    ap.add_argument('--decoder', required=True)
    ap.add_argument('--capwrite', required=True)
    ap.add_argument('--workdir', required=True, help='captures and the servers\' data (emptied first)')
    ap.add_argument('--emulator', default='', help='runs the built programs (cross builds)')
    args = ap.parse_args()
    # A termination still leaves through the cluster's clean-up.
    signal.signal(signal.SIGTERM, lambda *_: sys.exit('cluster_check: terminated'))
    args.emulator = args.emulator.split() if args.emulator else []
    if not cluster.find_server() or not cluster.find_client():
        print('SKIPPED: clickhouse-server and clickhouse-client not installed (make deps)')
        return SKIP
    workdir = Path(args.workdir).resolve()
    workdir.mkdir(parents=True, exist_ok=True)
    files = write_captures(args, workdir)
    if files is None:
        print('SKIPPED: capgen.py (../shared/tools) not found')
        return SKIP
    # The checks run the decoder under the emulator themselves (before
    # args.decoder becomes the wrapper, which the emulator cannot run).
    dec = Decoder(args, files)
    if args.emulator:
        # dpx-load runs the decoder itself: a wrapper runs it under the emulator.
        wrapper = workdir / 'decoder.sh'
        wrapper.write_text('#!/bin/sh\nexec %s "$@"\n' % ' '.join(args.emulator + [args.decoder]))
        wrapper.chmod(0o755)
        args.decoder = str(wrapper)
    schema = (SHARE / 'schema.sql').read_text().replace("'camel_cluster'", "'%s'" % cluster.CLUSTER)
    if schema.count("'%s'" % cluster.CLUSTER) != 2:
        fault('schema.sql: the cluster name is not the only thing to edit')
    t = time.monotonic()
    with cluster.Cluster(workdir / 'cluster', shards=2) as cl:
        print('cluster: 2 shards on ports %s (%.1f s)' % (cl.ports, time.monotonic() - t), flush=True)
        for i in range(2):
            cl.script(i, schema)
            cl.script(i, schema)  # runs again as it is
        load(args, cl, files)
        checks = Checks(cl, dec, shipped_queries())
        checks.all()
        check_shards(cl)
        first = checks.answers
        rows_once = cl.rows(0, 'SELECT count() AS n FROM camel.components')[0]['n']
        load(args, cl, files)
        rows_twice = cl.rows(0, 'SELECT count() AS n FROM camel.components')[0]['n']
        final = cl.rows(0, 'SELECT count() AS n FROM camel.components FINAL')[0]['n']
        print('components: %d rows, %d after loading again, %d with FINAL' % (rows_once, rows_twice, final))
        if final != rows_once:
            fault('loaded twice: %d rows with FINAL, %d loaded once' % (final, rows_once))
        again = Checks(cl, dec, checks.q)
        again.all()
        for name in first:
            if first[name] != again.answers.get(name):
                fault('loaded twice: %s answers differently' % name)
        check_rejected_row(args, cl, workdir)
    print('%d queries checked; %s' % (len(checks.q), '%d faults' % len(faults) if faults else 'all agree'))
    return 1 if faults else 0


if __name__ == '__main__':
    sys.exit(main())
