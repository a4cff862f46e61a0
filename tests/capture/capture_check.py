#!/usr/bin/env python3
"""Captures written by capwrite, read by tshark and by dpx-decode.

--samples   the sample captures are what capwrite writes today from
            samples/callflow.hex (--regenerate rewrites them).
--written   every carrier (CARRIERS) read back by tshark with checksums
            verified: nothing malformed, every message with its transaction
            ids in input order, the time stamps and snap length asked for.
--compare   the sample captures and generated ones (GENERATED: call-flow
            messages over every link type and adaptation, 5 % on SSN 6/7,
            one capture on SSN 10 and one without CAMEL, where dpx-decode
            exits 4): dpx-decode and tshark find the same CAMEL messages,
            each with its frame, transaction ids and Invoke operation codes.
            A tshark TCAP message counts when an SSN is 146, when tshark
            decodes it as CAMEL, or when one of its ids was seen on such a
            message; where tshark does not decode it as CAMEL (GSM MAP on
            SSN 6/7) its operations are not compared.

The call flows come from the project's generator (tools/camelgen) and, when
the reference kit is there (../shared/tools or $DPX_REFERENCE_TOOLS), from
its capgen.py too: --compare then checks the captures of both.

Exit status: 0 passed, 1 failed, 77 skipped (no tshark: make deps installs
it).  Python 3 standard library.
"""

import argparse
import json
import os
import random
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET
from collections import Counter
from pathlib import Path

SKIP = 77
ROOT = Path(__file__).resolve().parents[2]
CALLFLOW = ROOT / 'samples' / 'callflow.hex'
SAMPLES = [('callflow-m3ua.pcap', []), ('callflow-mtp2.pcapng', ['--link', 'mtp2'])]
F_OTID, F_DTID, F_OPCODE = 3653, 3656, 1066
# The frame fields the checks read.
FRAME_FIELDS = {'frame.number', 'frame.time_epoch', 'frame.len', 'frame.cap_len',
                'ip.checksum.status', 'sctp.checksum.status', 'ipv6.version', '_ws.expert',
                '_ws.expert.message', '_ws.malformed'}
SSN_FIELDS = ('sccp.called.ssn', 'sccp.calling.ssn', 'sua.source.ssn', 'sua.destination.ssn')

# --written: name, capwrite options.  '--fragment 40' and '--segment 50'
# split the longer messages; '--bundle 3' packs several chunks in a packet.
CARRIERS = [
    ('ethernet m3ua', ['--link', 'ethernet']),
    ('ethernet m3ua bundled', ['--link', 'ethernet', '--bundle', '3']),
    ('ethernet m3ua fragmented', ['--link', 'ethernet', '--fragment', '40']),
    ('ethernet m3ua fragmented bundled', ['--link', 'ethernet', '--fragment', '40', '--bundle', '3']),
    ('ethernet m3ua xudt segments', ['--link', 'ethernet', '--sccp', 'xudt', '--segment', '50']),
    ('ethernet m3ua ludt', ['--link', 'ethernet', '--sccp', 'ludt']),
    ('ethernet m3ua ansi', ['--link', 'ethernet', '--ansi', '--pc-in-address']),
    ('802.1Q ipv4 options', ['--link', 'ethernet', '--vlan', '7', '--ip-options']),
    ('QinQ ipv6 hop-by-hop', ['--link', 'ethernet', '--vlan', '7', '--vlan', '8', '--ipv6', '--ip-options']),
    ('sll m2ua', ['--link', 'sll', '--sigtran', 'm2ua']),
    ('sll2 m2pa', ['--link', 'sll2', '--sigtran', 'm2pa', '--fragment', '64']),
    ('raw ipv6 sua', ['--link', 'raw', '--ipv6', '--sigtran', 'sua', '--bundle', '2']),
    ('loopback ipv4 sua', ['--link', 'loopback', '--sigtran', 'sua', '--pc-in-address']),
    ('loopback ipv6 m3ua', ['--link', 'loopback', '--ipv6']),
    ('mtp2', ['--link', 'mtp2']),
    ('mtp2 xudt segments', ['--link', 'mtp2', '--sccp', 'xudt', '--segment', '40']),
    ('mtp2 pseudo-header pcapng', ['--link', 'mtp2-phdr', '--format', 'pcapng']),
    ('mtp3 pcapng nanoseconds', ['--link', 'mtp3', '--format', 'pcapng', '--nanoseconds']),
    ('pcap nanoseconds', ['--nanoseconds']),
]
START, INTERVAL_US = 1767225600.5, 250

# --compare: name, capwrite file options and the per-message carrier
# choices drawn at random (each a '#@' line).
SCTP = ['--fragment 0 --bundle 1', '--fragment 0 --bundle 3', '--fragment 48 --bundle 1',
        '--fragment 100 --bundle 2']
SCCP = ['--sccp udt --segment 0', '--sccp udt --segment 0', '--sccp xudt --segment 0',
        '--sccp xudt --segment 60']
ORDERS = ('in', 'reverse', 'overlap', 'duplicate', 'missing')
GENERATED = [
    ('eth-m3ua.pcap', ['--link', 'ethernet'], ['--sigtran m3ua'], SCTP, SCCP),
    ('eth-vlan-ipv6-m3ua.pcapng', ['--link', 'ethernet'], ['--sigtran m3ua --ipv6 --vlan 100'], SCTP, SCCP),
    ('eth-qinq-m2pa.pcap', ['--link', 'ethernet', '--nanoseconds'],
     ['--sigtran m2pa --vlan 10 --vlan 20 --ip-options'], SCTP, SCCP),
    ('sll-m2ua.pcap', ['--link', 'sll'], ['--sigtran m2ua'], SCTP, SCCP),
    ('sll2-ipv6-sua.pcapng', ['--link', 'sll2'], ['--sigtran sua --ipv6 --ip-options'], SCTP, ['']),
    ('raw-m3ua-ludt.pcap', ['--link', 'raw'], ['--sigtran m3ua'], SCTP,
     ['--sccp ludt --segment 0', '--sccp udt --segment 0']),
    ('loopback-m3ua.pcapng', ['--link', 'loopback'], ['--sigtran m3ua --ip-options --pc-in-address'], SCTP, SCCP),
    ('mtp2.pcap', ['--link', 'mtp2'], [''], [''], SCCP),
    ('mtp2-phdr.pcapng', ['--link', 'mtp2-phdr'], [''], [''], SCCP),
    ('mtp3.pcap', ['--link', 'mtp3'], ['--pc-in-address'], [''], SCCP),
    ('multi-interface.pcapng', ['--link', 'ethernet,sll,raw,mtp3'],
     ['--interface 0 --sigtran m3ua --ipv4', '--interface 1 --sigtran m2ua --ipv6',
      '--interface 2 --sigtran m3ua --ipv4', '--interface 3 --pc-in-address'], SCTP, SCCP),
    ('multi-interface-gz.pcapng.gz', ['--link', 'mtp3,ethernet'],
     ['--interface 0 --sigtran m3ua --pc-in-address', '--interface 1 --sigtran sua --ipv6'], SCTP, ['']),
    ('eth-m3ua-gz.pcap.gz', ['--link', 'ethernet'], ['--sigtran m3ua'], SCTP, SCCP),
    ('ipv4-fragments.pcap', ['--link', 'ethernet'],
     ['--sigtran m3ua --ip-fragment 64 --ip-fragment-order ' + o for o in ORDERS], SCTP, SCCP),
    ('ipv6-fragments.pcapng', ['--link', 'sll'],
     ['--sigtran m3ua --ipv6 --ip-options --ip-fragment 48 --ip-fragment-order ' + o for o in ORDERS],
     SCTP, SCCP),
    # Whole call flows on SSN 10: found by their CAMEL application contexts.
    ('ssn10-m3ua.pcap', ['--link', 'ethernet'], ['--sigtran m3ua'], SCTP, SCCP),
]
OTHER_SSN = '--called-ssn 6 --calling-ssn 7'   # HLR and VLR
NO_CAMEL = 'no-camel.pcap'


# --------------------------------------------------------------------------
# Messages, capwrite and tshark
# --------------------------------------------------------------------------
def without_dialogue(capgen, hexmsg):
    """The TCAP message without its dialogue portion, or None (indefinite lengths)."""
    b = bytes.fromhex(hexmsg)
    nodes = capgen.parse_ber(b)    # (offset, header, length, constructed, depth, tag, end)
    kids = [n for n in nodes if n[4] == 1]
    if any(n[2] is None for n in [nodes[0]] + kids):
        return None
    return capgen.tlv(b[:1], b''.join(b[n[0]:n[6]] for n in kids if n[5] != b'\x6b')).hex()


def capwrite(cmd, path, opts, lines):
    """Writes lines (hex and '#@' lines) with capwrite; None where this build
    cannot write the compressed capture asked for (a build without zlib)."""
    src = path.with_name(path.name + '.hex')
    src.write_text('\n'.join(lines) + '\n')
    r = subprocess.run(cmd + opts + ['-o', str(path), str(src)], capture_output=True, text=True)
    if r.returncode != 0 and path.suffix == '.gz' and 'not supported' in r.stderr:
        print('%s: skipped, %s' % (path.name, r.stderr.strip()))
        return None
    if r.returncode != 0:
        raise RuntimeError('capwrite %s: %s' % (' '.join(opts), r.stderr.strip()[:500]))
    return path


def tshark_frames(tshark, path, ansi=False):
    """Per frame: {field name: [shown values]} of FRAME_FIELDS and 'tcap':
    its TCAP messages [otid, dtid, Invoke operation codes or None when no
    CAMEL layer follows the message, SSNs of the SCCP or SUA layer before]."""
    prefs = ['camel.tcap.ssn:146', 'tcap.persistentsrt:FALSE', 'sctp.checksum:CRC-32C',
             'ip.check_checksum:TRUE', 'mtp3.standard:' + ('ANSI' if ansi else 'ITU'),
             # tshark counts the layers of a frame against the tree depth
             # (some outlive their frame): bundles with VLAN tags pass the
             # default of 500 after a few hundred frames.
             'gui.max_tree_depth:100000']
    cmd = [tshark, '-n', '-r', str(path), '-T', 'pdml'] + [x for p in prefs for x in ('-o', p)]
    env = dict(os.environ, WIRESHARK_CONFIG_DIR=tempfile.mkdtemp(prefix='capture-check-ws-'))
    errors = tempfile.TemporaryFile()
    proc = subprocess.Popen(cmd, stdout=subprocess.PIPE, stderr=errors, env=env)
    frames = []
    for _, packet in ET.iterparse(proc.stdout):
        if packet.tag != 'packet':
            continue
        frame, ssns = {'tcap': []}, ()
        for f in packet.iter('field'):
            if f.get('name') in FRAME_FIELDS:
                frame.setdefault(f.get('name'), []).append(f.get('show'))
        for proto in packet.findall('proto'):
            if proto.get('name') in ('sccp', 'sua'):
                ssns = {f.get('show') for f in proto.iter('field') if f.get('name') in SSN_FIELDS}
            elif proto.get('name') == 'tcap':
                ids = {f.get('name'): f.get('value').lower() for f in proto.iter('field')
                       if f.get('name') in ('tcap.otid', 'tcap.dtid')}
                frame['tcap'].append([ids.get('tcap.otid'), ids.get('tcap.dtid'), None, ssns])
            elif proto.get('name') == 'camel' and frame['tcap']:
                ops = frame['tcap'][-1][2] = frame['tcap'][-1][2] or []
                ops += [int(c.get('show')) for inv in proto.iter('field')
                        if inv.get('name') == 'camel.invoke_element'
                        for c in inv.findall("field[@name='camel.opcode']/field[@name='camel.local']")]
        frames.append(frame)
        packet.clear()
    status = proc.wait()
    errors.seek(0)
    err = errors.read().decode(errors='replace')
    if status != 0 or 'Dissector bug' in err:
        raise RuntimeError('tshark failed on %s: %s' % (path, err.strip()[:500]))
    return frames


# --------------------------------------------------------------------------
# --samples and --written
# --------------------------------------------------------------------------
def check_samples(cmd, tmp, regenerate):
    faults = []
    for name, opts in SAMPLES:
        path = (ROOT / 'samples' if regenerate else tmp) / name
        subprocess.run(cmd + ['-o', str(path)] + opts + [str(CALLFLOW)], check=True)
        if path.read_bytes() != (ROOT / 'samples' / name).read_bytes():
            faults.append('samples/%s differs from what capwrite writes now from samples/callflow.hex '
                          '(tests/capture/capture_check.py --regenerate)' % name)
    return faults


def check_written(tshark, cmd, decoder, tmp):
    # Messages of 13 to 180 octets, with their transaction ids as dpx-decode
    # reads them (compared with tshark's by oracle_compare).
    msgs = [l.strip() for l in CALLFLOW.read_text().splitlines() if l.strip() and not l.startswith('#')][:12]
    (tmp / 'written.hex').write_text('\n'.join(msgs) + '\n')
    want = [(otid, dtid) for _, otid, dtid, _ in our_messages(decoder, tmp / 'written.hex')]
    faults = []
    for name, opts in CARRIERS:
        path = capwrite(cmd, tmp / ('out.pcapng' if 'pcapng' in opts else 'out.pcap'),
                        ['--time', str(START), '--interval', str(INTERVAL_US)] + opts, msgs)
        frames = tshark_frames(tshark, path, '--ansi' in opts)
        found = [tuple(m[:2]) for f in frames for m in f['tcap']]
        mine = ['messages %s, wanted %s' % (found[:4], want[:4])] if found != want else []
        for i, f in enumerate(frames, 1):
            if '_ws.expert' in f or '_ws.malformed' in f:
                mine.append('frame %d: expert items %s' % (i, f.get('_ws.expert.message')))
            mine += ['frame %d: %s %s' % (i, s, v) for s in ('ip.checksum.status', 'sctp.checksum.status')
                     for v in f.get(s, []) if v != '1']  # 1: good
            if 'ip.checksum.status' not in f and 'ipv6.version' not in f and 'mtp' not in name:
                mine.append('frame %d: no IP layer' % i)
            if abs(float(f['frame.time_epoch'][0]) - (START + (i - 1) * INTERVAL_US / 1e6)) > 1e-7:
                mine.append('frame %d: time %s' % (i, f['frame.time_epoch'][0]))
        faults += ['%s: %s' % (name, x) for x in mine[:5]]
    for fmt in ('pcap', 'pcapng'):
        f = tshark_frames(tshark, capwrite(cmd, tmp / ('cut.' + fmt),
                                           ['--format', fmt, '--snaplen', '60'], msgs[:1]))[0]
        cut, whole = int(f['frame.cap_len'][0]), int(f['frame.len'][0])
        if cut != 60 or whole <= 60:
            faults.append('snaplen %s: captured %d of %d' % (fmt, cut, whole))
    print('%d carriers of %d messages and the snap length read back' % (len(CARRIERS), len(msgs)))
    return faults


# --------------------------------------------------------------------------
# --compare
# --------------------------------------------------------------------------
def message_key(frame, otid, dtid, ops):
    return (int(frame), otid or '-', dtid or '-', None if ops is None else tuple(ops))


def tshark_camel(frames):
    out, camel_ids = [], set()
    for f in frames:
        for otid, dtid, ops, ssns in f['tcap']:
            on_146 = '146' in ssns
            known = otid in camel_ids or dtid in camel_ids
            if on_146 or ops is not None or known:
                out.append(message_key(f['frame.number'][0], otid, dtid, [] if on_146 and ops is None else ops))
                if on_146 or not known:
                    camel_ids.update(i for i in (otid, dtid) if i)
    return out


def our_messages(decoder, path):
    """Per message dpx-decode finds in path: its JSON object, otid, dtid and
    Invoke operation codes."""
    proc = subprocess.run(decoder + ['--format', 'json', '--pass', 'md', str(path)],
                          capture_output=True, text=True)
    empty = not proc.stdout.strip()
    if proc.returncode != (4 if empty else 0) or (empty and 'no CAMEL message' not in proc.stderr):
        raise RuntimeError('dpx-decode exit status %d on %s (%s): %s' % (
            proc.returncode, path, 'no message' if empty else 'messages', proc.stderr.strip()[:500]))
    out = []
    for o in map(json.loads, filter(str.strip, proc.stdout.splitlines())):
        after = {}
        for f in (o.get('md') or {}).get('fields', []):
            text = f['text'].split('=', 1)[1].strip().lower() if '=' in f['text'] else None
            if f['id'] == F_OPCODE:
                after.setdefault('ops', []).append(f['spans'][0][2] if f.get('spans') else text)
            elif f['id'] in (F_OTID, F_DTID):
                after[f['id']] = text
        out.append((o, after.get(F_OTID), after.get(F_DTID), after.get('ops', [])))
    return out


def generate(cmd, callflow, capgen, outdir, total, seed):
    rng = random.Random(seed)
    items = list(callflow.generate(capgen, seed=seed, messages=total, overlap=20))
    per = max(1, len(items) // len(GENERATED))
    paths = []
    for i, (name, file_opts, base, sctp, sccp) in enumerate(GENERATED):
        lines = []
        for side, hexmsg, desc, call in items[i * per:(i + 1) * per if i + 1 < len(GENERATED) else None]:
            ssn = '--called-ssn 10 --calling-ssn 10' if name.startswith('ssn10') else \
                OTHER_SSN if rng.random() < 0.05 else '--called-ssn 146 --calling-ssn 146'
            lines += ['#@ --from %s %s %s %s %s' % (side, rng.choice(base), rng.choice(sctp),
                                                     rng.choice(sccp), ssn),
                      '# call %d: %s' % (call, desc), hexmsg]
        paths.append(capwrite(cmd, outdir / name, file_opts, lines))
    # TCAP between the HLR and the VLR without dialogue portions: no CAMEL.
    lines = ['#@ ' + OTHER_SSN]
    for side, hexmsg, _, _ in items[:200]:
        stripped = without_dialogue(capgen, hexmsg)
        lines += ['#@ --from %s' % side, stripped] if stripped else []
    paths.append(capwrite(cmd, outdir / NO_CAMEL, ['--link', 'ethernet'], lines))
    return [p for p in paths if p is not None]


def compare(name, ours, theirs):
    # Where tshark did not decode a message as CAMEL, its operations are not compared.
    unknown = {k[:3] for k in theirs if k[3] is None}
    ours = [k[:3] + (None,) if k[:3] in unknown else k for k in ours]
    only_ours, only_theirs = Counter(ours) - Counter(theirs), Counter(theirs) - Counter(ours)
    if not only_ours and not only_theirs:
        print('%-28s %5d messages agree (%d without operations)' % (name, len(theirs), len(unknown)))
        return name != NO_CAMEL or not theirs
    print('%-28s DIFFER: %d messages found by dpx-decode, %d by tshark' % (name, len(ours), len(theirs)))
    for label, diff in (('only dpx-decode', only_ours), ('only tshark', only_theirs)):
        for key in sorted(diff, key=str)[:8]:
            print('    %s: frame %d otid %s dtid %s operations %s' % ((label,) + key))
    return False


def check_compare(tshark, cmd, decoder, tmp):
    sys.path.insert(0, str(ROOT / 'tools' / 'capwrite'))
    import callflow
    import sources
    captures = sorted(p for p in (ROOT / 'samples').iterdir() if p.suffix in ('.pcap', '.pcapng'))
    for name, capgen in sources.generators():
        outdir = tmp / name.replace(' ', '-')
        outdir.mkdir()
        print('call flows of %s in %s' % (name, outdir.name))
        captures += generate(cmd, callflow, capgen, outdir, 4000, 9)
    faults, total = [], 0
    for cap in captures:
        try:
            theirs = tshark_camel(tshark_frames(tshark, cap))
            ours = [message_key(o['frame'], *ids) for o, *ids in our_messages(decoder, cap)]
        except RuntimeError as e:
            faults.append('%s: %s' % (cap.name, e))
            continue
        total += len(theirs)
        if not compare(cap.name, ours, theirs):
            faults.append('%s: dpx-decode and tshark differ' % cap.name)
    print('%d captures, %d messages' % (len(captures), total))
    return faults


def main(argv=None):
    ap = argparse.ArgumentParser(description=__doc__.split('\n\n')[0])
    ap.add_argument('--capwrite', required=True)
    ap.add_argument('--decoder', help='dpx-decode (--written, --compare)')
    ap.add_argument('--emulator', default='', help='runs capwrite and dpx-decode (a build for another machine)')
    what = ap.add_mutually_exclusive_group(required=True)
    for mode in ('--samples', '--written', '--compare', '--regenerate'):
        what.add_argument(mode, action='store_true')
    a = ap.parse_args(argv)
    run = [a.emulator] if a.emulator else []
    tshark = os.environ.get('TSHARK', 'tshark')
    if (a.written or a.compare) and not shutil.which(tshark):
        print('SKIPPED: %s not found (make deps installs it)' % tshark)
        return SKIP
    tmp = Path(tempfile.mkdtemp(prefix='capture-check-'))
    try:
        if a.written:
            faults = check_written(tshark, run + [a.capwrite], run + [a.decoder], tmp)
        elif a.compare:
            faults = check_compare(tshark, run + [a.capwrite], run + [a.decoder], tmp)
        else:
            faults = check_samples(run + [a.capwrite], tmp, a.regenerate)
    finally:
        shutil.rmtree(tmp, ignore_errors=True)
    for f in faults:
        print('FAIL', f)
    print('capture_check: %s' % ('%d faults' % len(faults) if faults else 'passed'))
    return 1 if faults else 0


if __name__ == '__main__':
    sys.exit(main())
