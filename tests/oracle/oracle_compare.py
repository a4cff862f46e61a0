#!/usr/bin/env python3
"""Compare dpx-decode with an independent reference decoder (tshark).

Two message sets, each decoded by tshark (tools/camelgen/tshark_pdml.py's
capture, PDML) and by `dpx-decode --format json`, compared by one engine
(arguments.py): each tshark field of a row of areas.VALUES is paired with
our field of the row's ids in the same octets.

* TCAP messages of every type from the generator, definite and indefinite
  (rows T): message type, transaction ids, P-Abort cause, dialogue PDU,
  application context name, result, abort source, per component its type,
  invoke and linked ids, operation or error code and problem; the number of
  components; the texts of our TCAP fields (TEXTS).
* the arguments, results and errors of the areas in areas.py, compared value
  by value and checked for coverage.

Where our decoder follows its own rules, the message's own BER structure
says which octets it leaves undecoded, where none of our fields may be
reported; every rule is named and counted, and a named rule that no message
needed fails.

The messages come from the project's generator (tools/camelgen) and, when
the reference kit is there (../shared/tools or $DPX_REFERENCE_TOOLS), from
its capgen.py too: every comparison runs over each source's messages.

Exit status: 0 all agree, 1 disagreements or a crash, 77 skipped (tshark
is missing: make deps installs it).  Python 3 standard library only.
"""

import argparse
import json
import os
import random
import shutil
import subprocess
import sys
import tempfile
import time
from pathlib import Path

sys.dont_write_bytecode = True     # leave the source and reference kit folders as they are
sys.path.insert(0, str(Path(__file__).resolve().parent))
sys.path.insert(0, str(Path(__file__).resolve().parents[2] / 'tools' / 'camelgen'))
import arguments  # noqa: E402
import areas  # noqa: E402
import sources  # noqa: E402
from sources import tshark_pdml  # noqa: E402

SKIP = 77
PER_GROUP = 1000    # TCAP messages per message type and length form
PER_OP = 200        # argument messages per operation, result operation code and error code
SEED = 29078
MSG_TYPES = ('begin', 'continue', 'end', 'abort', 'unidirectional')
# Our field ids of the four components, by the component's identifier.
COMPONENT_BY_TAG = {0xA1: 3660, 0xA2: 3669, 0xA3: 3685, 0xA4: 3694, 0xA7: 3671}

# The texts our decoder shows for the compared TCAP fields: a prefix and the
# value's name, or how the text after '=' follows the value.
DIGITS, NUMBER, OPCODE = 'digits', 'number', 'opcode'
TEXTS = {
    3653: DIGITS, 3656: DIGITS, 3705: NUMBER, 3708: NUMBER, 1066: OPCODE,
    3659: ('  P-Abort Cause=', {0: 'Unrecognized Message Type', 1: 'Unrecognized Transaction ID',
                                2: 'Badly Formatted Trans Part', 3: 'Incorrect Transaction Part',
                                4: 'Resource Limitation'}),
    3760: ('  Dialogue PDU=', {0x60: 'DialogueRequest', 0x61: 'Dialogue Response',
                               0x64: 'Dialogue Abort'}),
    3774: ('  Result=', {0: 'Accepted', 1: 'Reject-permanent'}),
    3785: ('  Abort Source Value=', {0: 'Dialogue Service User', 1: 'Dialogue Service Provider'}),
    3701: ('  Problem Code=', {0x80: 'General Problem', 0x81: 'Invoke', 0x82: 'Return Result',
                               0x83: 'Return Error'}),
}
# Operation codes our operation table names (any other code shows an empty
# name); capgen's collectInformation (27) is not among them.
NAMED_OPCODES = {0, 16, 17, 18, 19, 20, 22, 23, 24, 31, 32, 33, 34, 35, 36, 41,
                 44, 45, 46, 47, 48, 49, 53, 55, 56, 60, 61, 62, 63, 64, 65, 66,
                 67, 70, 71, 72, 73, 74, 75, 76, 77, 78, 79, 80, 81, 82, 83, 86,
                 88, 90, 93, 95, 96, 97}

# The rules of our decoder every run must need (docs/reference-comparison.md).
TCAP_RULES = ('rrnl-hidden-by-tshark opcode-unnamed').split()


# --------------------------------------------------------------------------
# What our decoder's rules leave undecoded in a well-formed message
# --------------------------------------------------------------------------
def expect(root):
    """-> (rule names, octet ranges where none of our compared fields may be
    reported, components decoded, octet ranges tshark shows nothing for)."""
    notes, unreached, hidden = set(), [], []
    cp = root.kid(0x6C)
    kids = cp.kids if cp is not None else []
    decoded = 0
    for k in kids:  # every component, of any kind, in any order
        if k.tag not in COMPONENT_BY_TAG:
            notes.add('unknown-component-ends-list')
            unreached.append((k.off, cp.end))
            break
        decoded += 1
        if k.tag == 0xA7:
            notes.add('rrnl-hidden-by-tshark')
            hidden.append((k.off, k.end))
    return notes, unreached, decoded, hidden


def tcap_rules(root):
    return expect(root)[0]


# --------------------------------------------------------------------------
# Comparison
# --------------------------------------------------------------------------
def text_problem(f, check):
    """What is wrong with the text of one of our fields, or None."""
    text, v = f['text'], f['spans'][0][2] if f.get('spans') else None
    shown = text.split('=', 1)[1] if '=' in text else None
    if check == DIGITS:
        ok = shown == ''.join('%x' % sp[2] for sp in f['spans'])
    elif check == NUMBER:
        ok = shown == str(v)
    elif check == OPCODE:
        ok = text.startswith('Operation ID(Invoke)=') and bool(shown) == (v in NAMED_OPCODES)
    else:
        ok = text == check[0] + check[1].get(v, '')
    return None if ok else 'field %d value %r shown %r' % (f['id'], v, text)


def compare(group, hexmsg, tfields, md, rows, stats):
    """One TCAP message: tshark's values paired with ours by their octets,
    adjusted by our rules; the number of components; the texts."""
    data = bytes.fromhex(hexmsg)
    notes, unreached, components, hidden = expect(arguments.parse_message(data))
    for f in md.get('fields', []):
        if f['id'] == 1066 and f.get('spans') and f['spans'][0][2] not in NAMED_OPCODES:
            notes.add('opcode-unnamed')
    for n in notes:
        stats.rule(n, hexmsg)
    paired = set()
    arguments.compare_values(group, hexmsg, tfields, md, (0, len(data)), rows, stats, unreached, paired)
    problems = [] if md.get('result') == 1 else ['md pass result %r' % md.get('result')]
    # A compared field of ours that tshark shows nothing for is reported
    # where nothing is (but in a Return Result Not Last, which tshark does
    # not show).
    compared = set().union(*(r[3] for r in rows))
    stray = [f['id'] for f in md.get('fields', []) if f['id'] in compared and id(f) not in paired
             and not any(a * 8 < f['spans'][0][0] <= b * 8 for a, b in hidden)]
    problems += ['fields %s where tshark shows nothing' % stray] if stray else []
    ours = sum(f['id'] in COMPONENT_BY_TAG.values() for f in md.get('fields', []))
    if components or ours:
        ok = ours == components
        stats.count('component count', ok)
        problems += [] if ok else ['%d components, expected %d' % (ours, components)]
    texts = [text_problem(f, TEXTS[f['id']]) for f in md.get('fields', []) if f['id'] in TEXTS]
    for t in filter(None, texts):
        stats.count('value names', False)
        problems.append(t)
    stats.failures += [('tcap', group, p, hexmsg) for p in problems]


# --------------------------------------------------------------------------
# Corpus
# --------------------------------------------------------------------------
def build_corpus(capgen, per_group, seed):
    """Per message type: per_group messages with definite lengths only and
    per_group with indefinite lengths (all of them for one in eight,
    otherwise a random selection of the TCAP-level parts)."""
    parts = [p for p in capgen.INDEF_PARTS if p != 'msg']
    out = []
    for ti, mt in enumerate(MSG_TYPES):
        rng = random.Random(seed * 1000 + 10 * ti)
        for _ in range(per_group):
            out.append(('%s/definite' % mt, capgen.make_message(rng, msg=mt, indef=False)['hex']))
        rng = random.Random(seed * 1000 + 10 * ti + 1)
        pick = random.Random(seed * 1000 + 10 * ti + 2)
        for i in range(per_group):
            indef = True if i % 8 == 0 else set(pick.sample(parts, pick.randint(1, len(parts))))
            out.append(('%s/indefinite' % mt, capgen.make_message(rng, msg=mt, indef=indef)['hex']))
    return out


# --------------------------------------------------------------------------
# Running the decoders
# --------------------------------------------------------------------------
def run(jobs, env):
    """Runs the (command, file taking its standard output) jobs side by
    side; -> what went wrong in those that failed."""
    procs = []
    for cmd, out in jobs:
        f = open(out, 'w')
        procs.append((cmd, f, subprocess.Popen(cmd, stdout=f, stderr=subprocess.PIPE, text=True,
                                               env=env)))
    crashed = []
    for cmd, f, p in procs:
        _, err = p.communicate()
        f.close()
        if p.returncode != 0:
            crashed.append('%s exited with %d%s' % (' '.join(cmd), p.returncode,
                                                    (':\n' + err.strip()[-3000:]) if err else ''))
    return crashed


def read_jsonl(path):
    with open(path) as f:
        return [json.loads(line) for line in f if line.strip()]


def main(argv=None):
    repo = Path(__file__).resolve().parent.parent.parent
    ap = argparse.ArgumentParser(description=__doc__.split('\n')[0])
    ap.add_argument('--decoder', default=str(repo / 'build' / 'native' / 'dpx-decode'),
                    help='dpx-decode executable')
    ap.add_argument('--emulator', help='run dpx-decode under this program (e.g. qemu-i386)')
    ap.add_argument('--own-only', action='store_true',
                    help="camelgen's messages only, even with the reference kit there")
    args = ap.parse_args(argv)

    if shutil.which('tshark') is None:
        print('SKIPPED: tshark not found (make deps installs it)')
        return SKIP
    if not os.access(args.decoder, os.X_OK):
        print('FAILED: decoder %s not found' % args.decoder)
        return 1
    decoder = [args.emulator, args.decoder] if args.emulator else [args.decoder]
    bad = 0
    for name, capgen in sources.generators(not args.own_only):
        print('==== messages of %s' % name)
        bad += compare_source(capgen, decoder)
    return 1 if bad else 0


def compare_source(capgen, decoder):
    """Every comparison over one generator's messages -> disagreements."""
    arguments.init(capgen)

    started = time.time()
    corpus = build_corpus(capgen, PER_GROUP, SEED)
    suites = []
    for area in areas.AREAS:
        area.update(types=areas.TYPES, rows=arguments.read_rows(areas.VALUES, area['letter']))
        suites.append((area, arguments.build_corpus(area, PER_OP, SEED)))

    work = Path(tempfile.mkdtemp(prefix='oracle_compare.'))
    try:
        # tshark reads each set (tshark_pdml's capture of it) in a process of
        # its own, with no user preferences; ours decodes the TCAP messages
        # and all argument messages
        names = ['tcap'] + [area['name'].replace(' ', '_') for area, _ in suites]
        txt = [str(work / (n + '.txt')) for n in names]
        for n, path, msgs in zip(names, txt, [corpus] + [c for _, c in suites]):
            Path(path).write_text(''.join(h + '\n' for _, h in msgs))
            tshark_pdml.write_pcap(work / (n + '.pcap'), [bytes.fromhex(h) for _, h in msgs])
        ours = decoder + ['--format', 'json', '--pass']
        crashed = run([(tshark_pdml.tshark_cmd(work / (n + '.pcap')), work / (n + '.pdml'))
                       for n in names] +
                      [(ours + ['md', txt[0]], work / 'tcap.ours'),
                       (ours + ['md,display,view,keys'] + txt[1:], work / 'arguments.ours')],
                      dict(os.environ, WIRESHARK_CONFIG_DIR=str(work)))
        if crashed:
            print('FAILED:\n' + '\n'.join(crashed))
            return 1
        pdml = [arguments.read_pdml(work / (n + '.pdml')) for n in names]
        outputs = [read_jsonl(work / (n + '.ours')) for n in ('tcap', 'arguments')]
    finally:
        shutil.rmtree(work, ignore_errors=True)
    arg_pdml = [x for p in pdml[1:] for x in p]
    counts = [len(pdml[0]), len(outputs[0]), len(arg_pdml), len(outputs[1])]
    if counts != [len(corpus)] * 2 + [sum(len(c) for _, c in suites)] * 2:
        print('FAILED: output counts (tshark and ours of the TCAP messages, of the arguments): %s'
              % counts)
        return 1

    stats = arguments.Stats()
    rows = arguments.read_rows(areas.VALUES, 'T')
    for (group, hexmsg), tfields, o in zip(corpus, pdml[0], outputs[0]):
        compare(group, hexmsg, tfields, o.get('md') or {}, rows, stats)
    print('oracle_compare: %d TCAP messages and %d argument messages compared with tshark, %.1f s'
          % (len(corpus), len(arg_pdml), time.time() - started))
    lines, bad = arguments.report('TCAP messages and components', stats, [r[0] for r in rows],
                                  TCAP_RULES)
    first = 0
    for area, suite_corpus in suites:
        part = [x[first:first + len(suite_corpus)] for x in (arg_pdml, outputs[1])]
        first += len(suite_corpus)
        area_lines, area_bad = arguments.report(
            area['title'], arguments.check(area, suite_corpus, *part, tcap_rules),
            [r[0] for r in area['rows']], area['rules'].split())
        lines += area_lines
        bad += area_bad
    print('\n'.join(lines))
    return bad


if __name__ == '__main__':
    sys.exit(main())
