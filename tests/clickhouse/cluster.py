"""A ClickHouse cluster of local clickhouse-server processes, for tests and
benchmarks: each shard one server on 127.0.0.1 with free ports, its own
configuration and its data under a folder of the caller's; no system
service is touched.  Use as a context manager: the servers are stopped on
leaving it, whatever happened; a server whose starter dies (killed by a
test time-out) gets SIGTERM from the kernel.

    with Cluster(Path('build/ch'), shards=2) as cl:
        cl.client(0, 'SELECT 1')

Python 3 standard library only.
"""

import ctypes
import json
import os
import shutil
import signal
import socket
import subprocess
import time
from pathlib import Path

CLUSTER = 'dpx_camel'

CONFIG = """<?xml version="1.0"?>
<yandex>
    <logger>
        <level>warning</level>
        <log>{dir}/server.log</log>
        <errorlog>{dir}/server.err.log</errorlog>
        <console>0</console>
    </logger>
    <listen_host>127.0.0.1</listen_host>
    <tcp_port>{tcp}</tcp_port>
    <http_port>{http}</http_port>
    <interserver_http_port>{interserver}</interserver_http_port>
    <interserver_http_host>127.0.0.1</interserver_http_host>
    <path>{dir}/data/</path>
    <tmp_path>{dir}/tmp/</tmp_path>
    <user_files_path>{dir}/user_files/</user_files_path>
    <format_schema_path>{dir}/format_schemas/</format_schema_path>
    <users_config>{dir}/users.xml</users_config>
    <default_profile>default</default_profile>
    <default_database>default</default_database>
    <timezone>UTC</timezone>
    <max_concurrent_queries>50</max_concurrent_queries>
    <mark_cache_size>268435456</mark_cache_size>
    <uncompressed_cache_size>268435456</uncompressed_cache_size>
    <mlock_executable>false</mlock_executable>
    <remote_servers>
        <{cluster}>
{shards}
        </{cluster}>
    </remote_servers>
</yandex>
"""

SHARD = """            <shard>
                <replica><host>127.0.0.1</host><port>{tcp}</port></replica>
            </shard>"""

USERS = """<?xml version="1.0"?>
<yandex>
    <profiles>
        <default>
            <max_memory_usage>4000000000</max_memory_usage>
        </default>
    </profiles>
    <users>
        <default>
            <password></password>
            <networks><ip>127.0.0.1</ip><ip>::1</ip></networks>
            <profile>default</profile>
            <quota>default</quota>
        </default>
    </users>
    <quotas><default></default></quotas>
</yandex>
"""


def find_server():
    for name in ('clickhouse-server', '/usr/sbin/clickhouse-server', '/usr/bin/clickhouse-server'):
        path = shutil.which(name)
        if path:
            return path
    return None


def find_client():
    return shutil.which('clickhouse-client') or (
        '/usr/bin/clickhouse-client' if os.access('/usr/bin/clickhouse-client', os.X_OK) else None)


def free_ports(n):
    """n distinct ports free on loopback now (bound, read, released)."""
    socks, ports = [], []
    try:
        for _ in range(n):
            s = socket.socket()
            s.bind(('127.0.0.1', 0))
            socks.append(s)
            ports.append(s.getsockname()[1])
    finally:
        for s in socks:
            s.close()
    return ports


def _die_with_parent():
    """In the child: a SIGTERM when the process that started it ends, even
    killed (a test run that times out), so no server outlives its test."""
    try:
        ctypes.CDLL(None, use_errno=True).prctl(1, signal.SIGTERM)  # PR_SET_PDEATHSIG
    except (OSError, AttributeError):
        pass


class ClusterError(Exception):
    pass


class Cluster:
    def __init__(self, base, shards=2, server=None, client=None, start_timeout=120):
        self.base = Path(base).resolve()
        self.count = shards
        self.server = server or find_server()
        self.client_path = client or find_client()
        self.start_timeout = start_timeout
        self.procs = []
        self.ports = []  # tcp port per shard

    # ---- life ------------------------------------------------------------
    def __enter__(self):
        try:
            self.start()
        except BaseException:
            self.stop()
            raise
        return self

    def __exit__(self, *exc):
        self.stop()
        return False

    def start(self):
        if not self.server or not self.client_path:
            raise ClusterError('clickhouse-server or clickhouse-client not installed')
        if self.base.exists():
            shutil.rmtree(self.base)
        ports = free_ports(3 * self.count)
        self.ports = ports[0::3]
        shards = '\n'.join(SHARD.format(tcp=p) for p in self.ports)
        for i in range(self.count):
            d = self.base / ('shard%d' % (i + 1))
            for sub in ('data', 'tmp', 'user_files', 'format_schemas'):
                (d / sub).mkdir(parents=True)
            (d / 'users.xml').write_text(USERS)
            (d / 'config.xml').write_text(CONFIG.format(
                dir=d, tcp=ports[3 * i], http=ports[3 * i + 1], interserver=ports[3 * i + 2],
                cluster=CLUSTER, shards=shards))
            out = open(d / 'stdout.log', 'wb')
            # Its own process group: stop() ends the server and nothing else.
            self.procs.append(subprocess.Popen(
                [self.server, '--config-file=%s' % (d / 'config.xml')], cwd=str(d),
                stdin=subprocess.DEVNULL, stdout=out, stderr=subprocess.STDOUT, start_new_session=True,
                preexec_fn=_die_with_parent))
            out.close()
        deadline = time.monotonic() + self.start_timeout
        for i in range(self.count):
            self._wait_ready(i, deadline)

    def _wait_ready(self, i, deadline):
        while True:
            if self.procs[i].poll() is not None:
                raise ClusterError('shard %d: clickhouse-server exited with status %s:\n%s'
                                   % (i + 1, self.procs[i].returncode, self.log_tail(i)))
            r = subprocess.run(self._client_cmd(i) + ['--query', 'SELECT 1'],
                               stdin=subprocess.DEVNULL, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                               timeout=30)
            if r.returncode == 0 and r.stdout.strip() == b'1':
                return
            if time.monotonic() > deadline:
                raise ClusterError('shard %d: no answer on port %d within %d s:\n%s'
                                   % (i + 1, self.ports[i], self.start_timeout, self.log_tail(i)))
            time.sleep(0.2)

    def log_tail(self, i, lines=20):
        d = self.base / ('shard%d' % (i + 1))
        text = []
        for name in ('stdout.log', 'server.err.log'):
            p = d / name
            if p.exists():
                text += p.read_text(errors='replace').splitlines()[-lines:]
        return '\n'.join(text)

    def stop(self):
        for p in self.procs:
            if p.poll() is None:
                try:
                    os.killpg(p.pid, signal.SIGTERM)
                except ProcessLookupError:
                    pass
        for p in self.procs:
            try:
                p.wait(timeout=30)
            except subprocess.TimeoutExpired:
                try:
                    os.killpg(p.pid, signal.SIGKILL)
                except ProcessLookupError:
                    pass
                p.wait()
        self.procs = []

    # ---- use -------------------------------------------------------------
    def _client_cmd(self, i):
        return [self.client_path, '--host', '127.0.0.1', '--port', str(self.ports[i])]

    def client_args(self, i=0):
        """The command line of a client of shard i (0-based)."""
        return list(self._client_cmd(i))

    def client(self, i, query, data=None, fmt='TabSeparated', timeout=600):
        """Runs one query on shard i; its output as text.  Raises on failure."""
        q = query.strip().rstrip(';')
        if fmt and not data:
            q += ' FORMAT ' + fmt
        # The client writes the output format: numbers as JSON numbers.
        r = subprocess.run(self._client_cmd(i) + ['--output_format_json_quote_64bit_integers=0', '--query', q],
                           input=data,
                           stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=timeout)
        if r.returncode != 0:
            raise ClusterError('shard %d: %s\n%s' % (i + 1, q[:400], r.stderr.decode(errors='replace')))
        return r.stdout.decode()

    def rows(self, i, query, timeout=600):
        """Runs one query on shard i; its rows as dicts."""
        return [json.loads(line) for line in self.client(i, query, fmt='JSONEachRow', timeout=timeout).splitlines()]

    def script(self, i, text, timeout=600):
        """Runs a file of queries (';' between them) on shard i."""
        r = subprocess.run(self._client_cmd(i) + ['--multiquery'], input=text.encode(),
                           stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=timeout)
        if r.returncode != 0:
            raise ClusterError('shard %d: script failed:\n%s' % (i + 1, r.stderr.decode(errors='replace')))
        return r.stdout.decode()
