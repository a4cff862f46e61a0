#!/usr/bin/env python3
"""Loads --messages CAMEL messages' rows into a two-shard ClickHouse cluster
of local servers and runs the shipped queries (share/dpx-decode/clickhouse):
rows per second loaded, seconds per query, bytes on disk per message.

The messages are call flows (tools/capwrite/callflow.py: calls, SMS, GPRS,
aborts, errors) written into --files captures, one after the other in
time; dpx-load --jobs loads them through the Distributed tables.  Each query
runs --repeat times; the median is reported.  Not a test: it prints
figures, as a table (--markdown for docs/clickhouse.md).

    python3 bench/clickhouse_bench.py --messages 1000000

Needs build/native (dpx-decode, capwrite), clickhouse-server and
clickhouse-client, and capgen.py (../shared/tools).  Data under
build/clickhouse-bench; the servers stop at the end.
"""

import argparse
import json
import os
import statistics
import subprocess
import sys
import time
from pathlib import Path

ROOT = Path(__file__).resolve().parents[1]
sys.path.insert(0, str(ROOT / 'tests' / 'clickhouse'))
sys.path.insert(0, str(ROOT / 'tools' / 'capwrite'))
import cluster  # noqa: E402
import cluster_check  # noqa: E402

T0 = 1767225600
INTERVAL_US = 20000


def write_captures(args, workdir):
    import callflow
    capgen = callflow.load_capgen()
    if capgen is None:
        sys.exit('clickhouse_bench: capgen.py (../shared/tools) not found')
    per_file = args.messages // args.files
    paths, start = [], T0
    for k in range(args.files):
        path = workdir / ('bench%d.pcap' % k)
        paths.append(path)
        span = per_file * INTERVAL_US // 1000000 + 120
        if path.exists() and path.with_suffix('.done').exists():
            start += span
            continue
        hexfile = workdir / ('bench%d.txt' % k)
        with open(hexfile, 'w') as f:
            callflow.write(callflow.generate(capgen, seed=100 + k, messages=per_file, overlap=50,
                                             kinds=callflow.KINDS_GPRS), f, comments=False)
        subprocess.run([str(args.capwrite), '-o', str(path), '--time', str(start), '--interval', str(INTERVAL_US),
                        '--opc', str(100 + k), '--dpc', str(200 + k % 2), str(hexfile)], check=True)
        hexfile.unlink()
        path.with_suffix('.done').write_text('')
        start += span
    return paths


def main():
    ap = argparse.ArgumentParser(description=__doc__.split('\n\n')[0])
    ap.add_argument('--messages', type=int, default=1000000)
    ap.add_argument('--files', type=int, default=8)
    ap.add_argument('--jobs', type=int, default=2, help='dpx-load --jobs')
    ap.add_argument('--repeat', type=int, default=3)
    ap.add_argument('--build', default=str(ROOT / 'build' / 'native'))
    ap.add_argument('--workdir', default=str(ROOT / 'build' / 'clickhouse-bench'))
    ap.add_argument('--markdown', action='store_true')
    args = ap.parse_args()
    build, workdir = Path(args.build), Path(args.workdir)
    args.decoder, args.capwrite = build / 'dpx-decode', build / 'capwrite'
    workdir.mkdir(parents=True, exist_ok=True)
    t = time.monotonic()
    files = write_captures(args, workdir)
    print('captures: %d files (%.0f s to write)' % (len(files), time.monotonic() - t), flush=True)
    schema = (cluster_check.SHARE / 'schema.sql').read_text().replace("'camel_cluster'", "'%s'" % cluster.CLUSTER)
    queries = cluster_check.shipped_queries()
    with cluster.Cluster(workdir / 'cluster', shards=2) as cl:
        for i in range(2):
            cl.script(i, schema)
        t = time.monotonic()
        r = subprocess.run([sys.executable, str(cluster_check.LOADER), '--port', str(cl.ports[0]),
                            '--jobs', str(args.jobs), '--decoder', str(args.decoder), '--client', cl.client_path]
                           + [str(f) for f in files], stdout=subprocess.PIPE, stderr=subprocess.PIPE)
        load_s = time.monotonic() - t
        if r.returncode != 0:
            sys.exit('clickhouse_bench: dpx-load failed: ' + r.stderr.decode())
        comps = cl.rows(0, 'SELECT count() AS n, countIf(ifNull(component, 0) = 0) AS m FROM camel.components')[0]
        dlgs = cl.rows(0, 'SELECT count() AS n FROM camel.dialogues')[0]['n']
        rows = comps['n'] + dlgs
        messages = comps['m']
        disk = sum(cl.rows(i, "SELECT sum(bytes_on_disk) AS b FROM system.parts WHERE database = 'camel' "
                              "AND active")[0]['b'] or 0 for i in range(2))
        per_shard = [cl.rows(i, 'SELECT count() AS n FROM camel.components_local')[0]['n'] for i in range(2)]
        # A subscriber and a calling party with a call, for the lookups.
        call = cl.rows(0, "SELECT imsi, calling, toUnixTimestamp(start) AS t FROM camel.dialogues "
                          "WHERE imsi != '' AND calling != '' LIMIT 1")[0]
        span = dict(start=T0 - 3600, end=T0 + 30 * 86400)
        timings = []
        for name, q in queries.items():
            q = cluster_check.bind(q, imsi=call['imsi'], msisdn=call['calling'], **span)
            runs = []
            for _ in range(args.repeat):
                # The server's time (the client's --time), not the client's start.
                r = subprocess.run(cl.client_args(0) + ['--time', '--query', q], stdout=subprocess.PIPE,
                                   stderr=subprocess.PIPE, check=True)
                runs.append(float(r.stderr.decode().split()[-1]))
            timings.append((name, statistics.median(runs), len(r.stdout.splitlines())))
    figures = [('messages', messages), ('component rows', comps['n']), ('dialogue rows', dlgs),
               ('component rows per shard', ' / '.join(str(n) for n in per_shard)),
               ('load (dpx-load --jobs %d, decode and insert)' % args.jobs, '%.1f s' % load_s),
               ('rows per second loaded', '%.0f' % (rows / load_s)),
               ('messages per second loaded', '%.0f' % (messages / load_s)),
               ('bytes on disk (both shards)', disk),
               ('bytes on disk per message', '%.1f' % (disk / messages))]
    if args.markdown:
        print('| figure | value |\n|---|---|')
        for k, v in figures:
            print('| %s | %s |' % (k, v))
        print('\n| query | seconds (median of %d) | rows |\n|---|---|---|' % args.repeat)
        for name, s, n in timings:
            print('| `%s` | %.3f | %d |' % (name, s, n))
    else:
        for k, v in figures:
            print('%-45s %s' % (k, v))
        for name, s, n in timings:
            print('query %-30s %8.3f s %8d rows' % (name, s, n))
    print(json.dumps({'cores': os.cpu_count(), 'load_s': load_s, 'rows': rows, 'messages': messages,
                      'disk': disk, 'queries': {n: s for n, s, _ in timings}}))
    return 0


if __name__ == '__main__':
    sys.exit(main())
