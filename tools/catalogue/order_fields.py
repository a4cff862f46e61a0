#!/usr/bin/env python3
"""Puts the CAMEL argument fields of src/fields/field_table.h in the order
a depth-first walk of the grammar first meets them.

The member tables' rows are walked as they are declared (catalogue-walk);
what the hand-written units show is observed: capgen.py (the test tooling's
message builder) makes many messages of every operation with random
argument values, dpx-decode reports their fields, and the first-occurrence
order of the fields in each message gives "a before b" edges; the bundled
samples' messages with one Invoke add theirs (they show elements the
generator leaves out).  Operations are taken in the dispatcher's comparison
order; within one operation the edges are sorted topologically, ties keeping
the declared order.  A field no message showed keeps its place before the
next declared field one did.

    tools/catalogue/order_fields.py --decoder build/native/dpx-decode \
        [--tools ../shared/tools] [--messages 60] [--check]

With --check nothing is written: the exit status says whether the table is
already in that order.  With --own the project's generator (tools/camelgen)
makes the messages too, with or without the kit.  Without the kit, --check
checks what can be known without its messages: every member table's rows
are declared in row order, among the fields their operation is the first
to meet (camelgen's messages tell which fields those are).
"""
import argparse
import collections
import glob
import json
import os
import re
import random
import subprocess
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
sys.path.insert(0, os.path.join(ROOT, 'tools', 'camelgen'))
import camelgen  # noqa: E402
TABLE = os.path.join(ROOT, 'src', 'fields', 'field_table.h')

# The dispatcher's comparison order (operation codes): the rows of the
# operation list the module is built from.
with open(os.path.join(ROOT, 'include', 'camel_operations.h')) as _f:
    _ops = _f.read().split('#define CAMEL_OPERATIONS(X)')[1].split('#define')[0]
DISPATCH = [int(c) for c in re.findall(r'\bX\((\d+),', _ops)]
FIRST_ARGUMENT_AFTER = 1066   # the operation code field
ARGUMENTS_END_BEFORE = 3669   # the Return Result (Last) tag


def capgen_ops(tools):
    out = subprocess.run([sys.executable, os.path.join(tools, 'capgen.py'), 'ops'],
                         capture_output=True, text=True, check=True).stdout
    ops = {}
    for line in out.splitlines():
        m = re.match(r'\s*(\d+)\s+(\w+)', line)
        if m:
            ops.setdefault(int(m.group(1)), m.group(2))
    return ops


def messages_of(tools, name, count):
    r = subprocess.run([sys.executable, os.path.join(tools, 'capgen.py'), 'corpus', '-n', str(count),
                        '--seed', '1', '--msg', 'continue', '--ops', name, '--definite',
                        '--no-comments', '--no-expect', '--phase', '4'],
                       capture_output=True, text=True)
    return [l for l in r.stdout.splitlines() if l and not l.startswith('#')]


def field_sequences(decoder, hexes):
    r = subprocess.run([decoder, '--format', 'json', '--pass', 'md', '-'], input='\n'.join(hexes),
                       capture_output=True, text=True)
    seqs = []
    for line in r.stdout.splitlines():
        ids = [f['id'] for f in json.loads(line)['md']['fields']]
        if FIRST_ARGUMENT_AFTER in ids:
            ids = ids[ids.index(FIRST_ARGUMENT_AFTER) + 1:]
        seen, first = set(), []
        for i in ids:
            if i not in seen:
                seen.add(i)
                first.append(i)
        seqs.append(first)
    return seqs


def sample_sequences(decoder):
    """First-occurrence field sequences of the bundled samples' messages that
    carry one Invoke, by operation code: the samples show elements the
    generator leaves out (a routing area identity in an SMS Initial DP)."""
    files = sorted(glob.glob(os.path.join(ROOT, 'samples', '*.txt')))
    r = subprocess.run([decoder, '--format', 'json', '--pass', 'md'] + files,
                       capture_output=True, text=True)
    out = collections.defaultdict(list)
    for line in r.stdout.splitlines():
        fields = json.loads(line)['md']['fields']
        codes = [f['spans'][-1][2] for f in fields if f['id'] == FIRST_ARGUMENT_AFTER and f['spans']]
        if len(codes) != 1:
            continue
        ids = [f['id'] for f in fields]
        ids = ids[ids.index(FIRST_ARGUMENT_AFTER) + 1:]
        out[codes[0]].append(list(dict.fromkeys(ids)))
    return out


def entries(segment):
    """Splits a run of declaration lines into (id, text) entries."""
    out, cur, depth = [], [], 0
    for line in segment.splitlines(keepends=True):
        if depth == 0 and (not line.strip() or line.strip().startswith('//')):
            continue
        cur.append(line)
        depth += line.count('(') - line.count(')')
        if depth == 0 and line.rstrip().endswith(','):
            text = ''.join(cur)
            m = re.search(r'\((\d+)[,)]', text)
            out.append((int(m.group(1)), text))
            cur = []
    return out


def order(declared, seqs_by_op):
    placed, result = set(), []
    for seqs in seqs_by_op:
        nodes, first_seen, edges = set(), {}, collections.defaultdict(set)
        indeg = collections.Counter()
        for n, seq in enumerate(seqs):
            seq = [i for i in seq if i in declared and i not in placed]
            for k, i in enumerate(seq):
                nodes.add(i)
                first_seen.setdefault(i, (n, k))
            for a, b in zip(seq, seq[1:]):
                if b not in edges[a]:
                    edges[a].add(b)
                    indeg[b] += 1
        while nodes:
            # Fields no walk orders (alternatives of one choice, elements
            # of different messages) keep their declared order, so a table
            # that agrees with every observed edge is left as it is.
            ready = [i for i in nodes if indeg[i] == 0] or list(nodes)  # a cycle: earliest wins
            pick = min(ready, key=lambda i: (declared_at.get(i, len(declared_at)), first_seen[i]))
            nodes.discard(pick)
            for b in edges.pop(pick, ()):
                indeg[b] -= 1
            result.append(pick)
            placed.add(pick)
    # Fields no message showed go before the next declared field that one
    # did: units declare their fields in decoding order, so a run of unseen
    # fields (a rare branch, an element the generator leaves out) stays
    # with what follows it.
    order_ids = [i for i, _ in declared_list]
    for k in range(len(order_ids) - 1, -1, -1):
        i = order_ids[k]
        if i in placed:
            continue
        after = next((order_ids[j] for j in range(k + 1, len(order_ids)) if order_ids[j] in placed),
                     None)
        result.insert(result.index(after) if after is not None else len(result), i)
        placed.add(i)
    return result


def disagreements(declared_at, static, seqs_by_op):
    """The (a, b, operation) triples where an operation's member table
    declares row a before row b, both fields first met under that operation
    (by its rows or by any message observed), but the field table declares
    b first."""
    placed, bad = set(), []
    for code, seqs in zip(DISPATCH, seqs_by_op):
        mine = {i for seq in seqs for i in seq if i in declared_at and i not in placed}
        rows = [i for i in static.get(code, ()) if i in mine]
        bad += [(a, b, code) for a, b in zip(rows, rows[1:]) if declared_at[a] > declared_at[b]]
        placed |= mine
    return sorted(set(bad))


if __name__ == '__main__':
    ap = argparse.ArgumentParser(description=__doc__.split('\n')[0])
    ap.add_argument('--decoder', required=True)
    ap.add_argument('--walk', help='catalogue-walk (default: beside the decoder)')
    ap.add_argument('--tools', default=os.path.join(ROOT, '..', 'shared', 'tools'))
    ap.add_argument('--messages', type=int, default=60)
    ap.add_argument('--check', action='store_true')
    ap.add_argument('--own', action='store_true', help="camelgen's messages of every operation too")
    a = ap.parse_args()

    kit = os.path.exists(os.path.join(a.tools, 'capgen.py'))
    if not kit and not a.own and not a.check:
        print('reference tools not found at %s: give --own to reorder by camelgen' % a.tools)
        sys.exit(2)
    text = open(TABLE).read()
    start = re.search(r'\n[^\n]*\(%d,[^\n]*\n' % FIRST_ARGUMENT_AFTER, text).end()
    end = re.search(r'\n[^\n]*\(%d,' % ARGUMENTS_END_BEFORE, text).start() + 1
    end = text.rfind('\n', start, text.rfind('\n', start, end)) + 1  # keep the comment above it
    declared_list = entries(text[start:end])
    declared = dict(declared_list)
    declared_at = {i: k for k, (i, _) in enumerate(declared_list)}

    walk = a.walk or os.path.join(os.path.dirname(a.decoder), 'catalogue-walk')
    static = {}
    for line in subprocess.run([walk], capture_output=True, text=True, check=True).stdout.splitlines():
        code, *ids = map(int, line.split())
        static.setdefault(code, ids)
    ops = capgen_ops(a.tools) if kit else {}
    samples = sample_sequences(a.decoder)
    seqs_by_op = []
    for code in DISPATCH:
        seqs = [static[code]] if code in static else []
        if a.own or not kit:
            seqs += field_sequences(a.decoder, camelgen.operation_messages(
                code, random.Random(code), a.messages))
        if code in ops:
            seqs += field_sequences(a.decoder, messages_of(a.tools, ops[code], a.messages))
        seqs_by_op.append(seqs + samples.get(code, []))
    if a.check and not kit:
        # Without the kit's messages the whole order cannot be rebuilt (it
        # places fields relative to what those messages showed), but the
        # order of every member table's rows must hold among the fields an
        # operation is the first to meet (camelgen's messages tell which).
        bad = disagreements(declared_at, static, seqs_by_op)
        for a_id, b_id, code in bad[:20]:
            print('field %d is declared after field %d, but operation %d meets it first'
                  % (a_id, b_id, code))
        print('%d disagreements with the member tables\' rows' % len(bad))
        sys.exit(1 if bad else 0)
    new = order(declared, seqs_by_op)
    if new == [i for i, _ in declared_list]:
        print('field table already in walk order')
        sys.exit(0)
    if a.check:
        print('field table not in walk order')
        sys.exit(1)
    body = ('\n    // ---- CAMEL operation arguments, in the order the dispatcher\'s walk first\n'
            '    // ---- meets them (tools/catalogue/order_fields.py keeps this order)\n')
    body += ''.join(declared[i] for i in new) + '\n'
    open(TABLE, 'w').write(text[:start] + body + text[end:])
    print('%d fields reordered' % len(new))
