#!/usr/bin/env python3
"""Following calls with dpx-decode, checked against the flows and tshark.

Writes one capture of CAMEL call flows of every kind (answered, busy,
refused, announcement, SMS, no answer, activity test, rejected, aborted by
either side, pre-arranged end, left open, Begin missing), the same
transaction ids in use at once between different point codes, with known
delays between the messages (whole milliseconds).  Then:

  dialogues  `--dialogues`: exactly the calls, with their frames, outcome,
             what closed them, Begin seen, subscriber and directions.
  srt        `--stats srt` in total, by SCF and by service key: per
             category, the count, min, max, mean, nearest-rank p50/p90/p95/
             p99 and the frames of the min and max of the delays written,
             no row for a category never measured; tshark's `-z camel,srt`
             agrees on the calls it times.
  filters    `--match` selects the frames `tshark -Y` selects.
  flow       `--flow` writes well-formed SVG, one arrow per message; with
             --render, headless Chromium lays out one call's picture and
             that of 200 dialogues at 1400 px: by the rendered text's
             bounding boxes, no label overlaps another, none and no lane
             leaves the page, switching sides' lanes lie left of the SCF's,
             and the key parameters are on the arrows, uncut.

The calls are built by the project's generator (tools/camelgen) and, when
the reference kit is there (../shared/tools or $DPX_REFERENCE_TOOLS), by its
capgen.py too: the checks run over each source's capture (--render: the
project's only).

Exit status: 0 all agree, 1 a difference, 77 skipped (tshark, or Chromium
for --render, missing: make deps installs them).  Python 3 standard library
only.
"""

import argparse
import html
import json
import math
import os
import random
import re
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET
from pathlib import Path

SKIP = 77
ROOT = Path(__file__).resolve().parents[2]
T0 = 1767225600
SCF_PCS, SSF_PCS = (2, 4), (1, 3, 5)
TIMEOUT = 60

# The categories tshark measures (the first nine), then ours: name, rule,
# start operation, end operations, restart, slice.
CATEGORIES = [
    ('TCAP_Session', 'session', None, (), False, 0),
    ('InitialDP/Continue', 'pair', 'initialDP', ('continue',), False, 0),
    ('Slice1_ACR/ACH', 'pair', 'applyChargingReport', ('applyCharging',), False, 1),
    ('Slice2_ACR/ACH', 'pair', 'applyChargingReport', ('applyCharging',), False, 2),
    ('Slice3_ACR/ACH', 'pair', 'applyChargingReport', ('applyCharging',), False, 3),
    ('EvtRepBSCM/Release', 'pair', 'eventReportBCSM', ('releaseCall',), True, 0),
    ('InitialDP/ContinueGPRS', 'pair', 'initialDPGPRS', ('continueGPRS',), False, 0),
    ('EvtRepGPRS/ContinueGPRS', 'pair', 'eventReportGPRS', ('continueGPRS',), True, 0),
    ('InitialDP/ContinueSMS', 'pair', 'initialDPSMS', ('continueSMS',), False, 0),
    ('InitialDP/FirstAnswer', 'answer', 'initialDP', (), False, 0),
    ('InitialDPSMS/FirstAnswer', 'answer', 'initialDPSMS', (), False, 0),
    ('InitialDPGPRS/FirstAnswer', 'answer', 'initialDPGPRS', (), False, 0),
    ('RRBE/EvtRepBSCM', 'pair', 'requestReportBCSMEvent', ('eventReportBCSM',), False, 0),
    ('PromptAndCollect/Result', 'result', 'promptAndCollectUserInformation', (), False, 0),
    ('ActivityTest/Result', 'result', 'activityTest', (), False, 0),
    ('ActivityTestGPRS/Result', 'result', 'activityTestGPRS', (), False, 0),
]
OUTCOME = {'abort': ('aborted', 'abort'), 'abort-by-ssf': ('aborted', 'abort'),
           'prearranged': ('ended', 'prearranged'), 'open': ('open', 'timeout')}
KINDS = ['answered', 'busy', 'refused', 'announcement', 'sms', 'noanswer', 'activity', 'rejected',
         'abort', 'abort-by-ssf', 'prearranged', 'open', 'no-begin']


def tshark_sees(call, name):
    """tshark times nothing in a dialogue whose Begin it has not seen, and no
    TCAP session that ends with a Return Error or a Reject."""
    return call['kind'] != 'no-begin' and (name != 'TCAP_Session' or
                                           call['kind'] not in ('refused', 'rejected'))


# --------------------------------------------------------------------------
# The calls
# --------------------------------------------------------------------------
def components(desc):
    """callflow's description -> [(kind, operation)]."""
    out = []
    for words in (x.split() for x in desc.partition(':')[2].split(',') if x.strip()):
        if words[:2] in (['Return', 'Result'], ['Return', 'Error']):
            out.append((words[1].lower(), words[2][:1].lower() + words[2][1:]))
        elif words[0] in ('Reject', 'P-Abort'):
            out.append((words[0].lower(), None))
        else:
            out.append(('invoke', words[0][:1].lower() + words[0][1:]))
    return out


def make_call(calls, c, kind, a, b, subscriber):
    """The messages of a call of one of KINDS: a callflow call, cut or changed."""
    msgs = calls.call('answered' if kind in ('abort-by-ssf', 'prearranged', 'open', 'no-begin') else kind, a, b)
    if kind == 'abort-by-ssf':
        msgs = msgs[:2] + [('a', c.hx(c.tcap_abort(b, p_abort=1)), 'Abort: P-Abort')]
    elif kind == 'prearranged':
        release = c.invoke(4, 'releaseCall', c.arg_release_call(31))
        msgs = msgs[:3] + [('b', c.hx(c.tcap_continue(b, a, None, [release])), 'Continue: ReleaseCall')]
    elif kind == 'open':
        msgs = msgs[:3]
    elif kind == 'no-begin':
        msgs, subscriber = msgs[1:], {}
    return msgs, subscriber


def build_calls(callflow, c, seed, rounds):
    """-> (hex lines for capwrite, [call]) with every message's frame and time."""
    rng = random.Random(seed)
    calls, events, seen = [], [], {}
    maker = callflow.Calls(c, rng)
    # The Initial DPs tell each call's subscriber; an SMS Initial DP its
    # service key, destination (the called number) and calling party.
    for name, rename in (('arg_initial_dp', {}), ('arg_initial_dp_sms', {'dest': 'called'})):
        def spy(original=getattr(c, name), rename=rename, **kw):
            seen.update({rename.get(k, k): v for k, v in kw.items()})
            return original(**kw)
        setattr(c, name, spy)

    def add(kind, pc, tid_a, tid_b, start, steps):
        seen.clear()
        msgs, sub = make_call(maker, c, kind, tid_a, tid_b, seen)
        t = start()
        call = {'kind': kind, 'pc': pc, 'scf': SCF_PCS[n % 2], 'idp': dict(sub), 'messages': []}
        for side, hexmsg, desc in msgs:
            call['messages'].append({'t': t, 'side': side, 'scf': call['scf'], 'comps': components(desc)})
            events.append((t, len(events), side, pc, hexmsg, call['messages'][-1]))
            t += steps()
        calls.append(call)

    n = 0
    for _ in range(rounds):
        for kind in KINDS:
            # Ids repeat across the SSFs: three calls at once share them.
            add(kind, SSF_PCS[n % 3], 0x10000000 + n // 3, 0x80000000 + n // 3, lambda: 40 * n + rng.randint(0, 30),
                lambda: rng.choice((1, 2, 3, 5, 8, 13, 21, 40, 150, 400, 1200)))
            n += 1
    # One last call long after the rest: every silent dialogue times out.
    last = max(e[0] for e in events) + (TIMEOUT + 5) * 1000
    add('answered', SSF_PCS[0], 0x1FFFFFFF, 0x8FFFFFFF, lambda: last, lambda: 7)
    lines = []
    for frame, (t, _, side, pc, hexmsg, msg) in enumerate(sorted(events, key=lambda e: e[:2]), 1):
        msg['frame'] = frame
        lines += ['#@ --from %s --opc %d --dpc %d --at %d.%03d' % (side, pc, msg['scf'], T0 + t // 1000, t % 1000),
                  hexmsg]
    return lines, calls


def delays(call, rule, start, ends, restart, slice_):
    """The response times of one category the call's flow was written with:
    [(ms, frame of the message that ends it)]."""
    msgs, out = call['messages'], []
    since = lambda a, b: (b['t'] - a['t'], b['frame'])  # noqa: E731
    if rule == 'session':
        return [since(msgs[0], msgs[-1])] if call['kind'] not in ('no-begin', 'open') else []
    waiting, done = None, 0
    for i, m in enumerate(msgs):
        for k, o in m['comps']:
            if k != 'invoke':
                continue
            if rule == 'pair' and o == start and (waiting is None or restart):
                waiting = m
            elif rule == 'pair' and waiting is not None and m['side'] != waiting['side'] and o in ends:
                done += 1
                out += [since(waiting, m)] if slice_ in (0, done) else []
                waiting = None
            elif rule != 'pair' and o == start:
                nxt = [x for x in msgs[i + 1:] if x['side'] != m['side'] and
                       (rule == 'answer' or ('result', start) in x['comps'])]
                out += [since(m, nxt[0])] if nxt else []
                if rule == 'answer':
                    return out
    return out


def summary(samples):
    """The row of --stats srt's JSON for [(ms, frame)]; None for none."""
    if not samples:
        return None
    s = sorted(ms for ms, _ in samples)
    rank = lambda p: s[max(0, math.ceil(p * len(s) / 100) - 1)] / 1000  # noqa: E731
    return {'count': len(s), 'min': s[0] / 1000, 'max': s[-1] / 1000, 'mean': sum(s) / len(s) / 1000,
            'p50': rank(50), 'p90': rank(90), 'p95': rank(95), 'p99': rank(99),
            'min_frame': min(f for ms, f in samples if ms == s[0]),
            'max_frame': min(f for ms, f in samples if ms == s[-1])}


# --------------------------------------------------------------------------
# The checks: each returns what differs
# --------------------------------------------------------------------------
def run(decoder, *args):
    p = subprocess.run(decoder + list(args), capture_output=True, text=True)
    if p.returncode != 0:
        raise RuntimeError('dpx-decode %s: exit %d: %s' % (' '.join(args), p.returncode, p.stderr[:400]))
    return p.stdout


def tshark(path, capture, *args):
    env = dict(os.environ, WIRESHARK_CONFIG_DIR=tempfile.mkdtemp(prefix='follow-ws-'))
    return subprocess.run([path, '-n', '-r', str(capture), '-o', 'camel.tcap.ssn:146'] + list(args),
                          capture_output=True, text=True, env=env).stdout


def check_dialogues(decoder, capture, calls):
    got = {tuple(d['frames']): d for d in map(json.loads, run(decoder, '--dialogues', '--format', 'json',
                                                               str(capture)).splitlines())}
    faults = [] if len(got) == len(calls) else ['%d dialogues, %d calls' % (len(got), len(calls))]
    for call in calls:
        frames = tuple(m['frame'] for m in call['messages'])
        d, idp = got.get(frames), call['idp']
        outcome, closed = OUTCOME.get(call['kind'], ('ended', 'end'))
        # Side a, the gsmSSF, begins every dialogue.
        want = {'outcome': outcome, 'closed_by': closed, 'begin_seen': call['kind'] != 'no-begin',
                'imsi': idp.get('imsi'), 'called': idp.get('called'), 'calling': idp.get('calling'),
                'service_key': idp.get('service_key'),
                'directions': ['forward' if m['side'] == 'a' else 'backward' for m in call['messages']]}
        have = d and dict({k: d[k] for k in want if k != 'directions'},
                          directions=[m['direction'] for m in d['messages']])
        if have != want:
            faults.append('%s call on pc %d, frames %s: %s, expected %s' % (call['kind'], call['pc'], frames,
                                                                             have, want))
    print('dialogues: %d calls, %d dialogues' % (len(calls), len(got)))
    return faults


# --stats srt's groupings: the argument, the group's member naming it and
# what it is for a call (None: the total only).
GROUPINGS = (('srt', None, None),
             ('srt,by=scf', 'scf_pc', lambda call: call['scf']),
             ('srt,by=service-key', 'service_key', lambda call: call['idp'].get('service_key')))


def check_srt(decoder, tshark_path, capture, calls):
    faults = []
    for arg, member, key in GROUPINGS:
        out = json.loads(run(decoder, '--stats', arg, '--format', 'json', str(capture)))
        have = {None: out['srt']} if member is None else {g[member]: g['srt'] for g in out['groups']}
        want = {}
        for call in calls:
            want.setdefault(key(call) if key else None, []).append(call)
        if set(have) != set(want):
            faults.append('%s: groups %s, the flows have %s' % (arg, sorted(have, key=str), sorted(want, key=str)))
            continue
        for group, members in want.items():
            rows = {r['category']: r for r in have[group]}
            for name, *rule in CATEGORIES:
                w = summary([x for call in members for x in delays(call, *rule)])
                h = rows.get(name)
                if (h is None) != (w is None) or (w and any(abs(h[k] - w[k]) > 1e-9 for k in w)):
                    faults.append('%s %s %s: %s, the flows say %s' % (arg, group, name, h, w))
        print('srt: %s, %d groups' % (arg, len(want)))
    ours = {r['category']: r for r in json.loads(run(decoder, '--stats', 'srt', '--format', 'json',
                                                      str(capture)))['srt']}
    theirs = {}
    for line in tshark(tshark_path, capture, '-q', '-z', 'camel,srt').splitlines():
        m = re.match(r'\|\s*(\S+)\s*\|\s*(\d+)' + r'\s*\|\s*([\d.]+)\s*(m?s)' * 3 + r'\s*\|\s*(\d+)\s*\|\s*(\d+)',
                     line)
        if not m:
            continue
        values = [float(m.group(i)) / (1000 if m.group(i + 1) == 'ms' else 1) for i in (3, 5, 7)]
        theirs[m.group(1)] = dict(zip(('count', 'min', 'max', 'mean', 'min_frame', 'max_frame'),
                                      [int(m.group(2))] + values + [int(m.group(9)), int(m.group(10))]))
    for name, *rule in CATEGORIES[:9]:
        # tshark shows two decimals of s or ms; its TCAP_Session times differ
        # from the dialogues' for a few calls of a mixed capture (not so for
        # any pair of call kinds alone): only its count is compared there.
        seen = summary([x for call in calls if tshark_sees(call, name) for x in delays(call, *rule)]) or \
            {'count': 0}
        t = theirs.get(name)
        if t is None or t['count'] != seen['count'] or (seen['count'] and name != 'TCAP_Session' and (any(
                abs(t[k] - seen[k]) > 0.005 * max(1, seen[k]) for k in ('min', 'max', 'mean')) or any(
                t[k] != seen[k] for k in ('min_frame', 'max_frame')))):
            faults.append('%s: tshark %s, the flows say %s' % (name, t, seen))
        print('%-26s ours %5d  tshark %5s of the %d it times' % (name, ours.get(name, {'count': 0})['count'],
                                                                  t and t['count'], seen['count']))
    return faults


def check_filters(decoder, tshark_path, capture, calls):
    idp = next(c['idp'] for c in calls if c['kind'] == 'answered')
    faults = []
    for ours, theirs in ((['--match', 'imsi=' + idp['imsi']], 'e212.imsi == "%s"' % idp['imsi']),
                         (['--match', 'called=' + idp['called']], 'isup.called == "%s"' % idp['called']),
                         (['--match', 'operation=initialDP'], 'camel.local == 0'),
                         (['--match', 'imsi~26201', '--match', 'op=0'], 'e212.imsi matches "^26201" && camel.local == 0')):
        have = sorted({json.loads(x)['frame'] for x in run(decoder, '--format', 'json', '--pass', 'md', *ours,
                                                           str(capture)).splitlines()})
        want = sorted({int(x) for x in tshark(tshark_path, capture, '-Y', theirs, '-T', 'fields',
                                              '-e', 'frame.number').split()})
        if have != want or not have:
            faults.append('%s selects %s, tshark -Y %s selects %s' % (' '.join(ours), have, theirs, want))
    print('filters: 4 against tshark -Y')
    return faults


def check_flow(decoder, capture, calls, outdir, chromium):
    call = next(c for c in calls if c['kind'] == 'activity')
    one, everything = outdir / 'one-call.svg', outdir / 'all.svg'
    run(decoder, '--flow', str(one), '--match', 'imsi=' + call['idp']['imsi'], str(capture))
    run(decoder, '--flow', str(everything), str(capture))
    faults = []
    for path, want in ((one, [call]), (everything, calls)):
        root = ET.parse(path).getroot()  # raises unless well-formed
        arrows = root.findall('{http://www.w3.org/2000/svg}g[@class="arrow"]')
        messages = sum(len(c['messages']) for c in want)
        faults += ['%s: %d arrows, %d messages' % (path.name, len(arrows), messages)] if len(arrows) != messages else []
        # A view per dialogue's page, and one for the index of several.
        views = root.findall('{http://www.w3.org/2000/svg}view')
        pages = len(want) + (len(want) > 1)
        faults += ['%s: %d views, %d pages' % (path.name, len(views), pages)] if len(views) != pages else []
        if chromium:
            faults += ['%s: %s' % (path.name, f) for f in layout(chromium, path, outdir)]
    if chromium:
        # The key parameters ride on the arrows, whole.
        texts = ' '.join(t.text or '' for t in ET.parse(one).getroot().iter('{http://www.w3.org/2000/svg}text'))
        for part in ('service key %d' % call['idp']['service_key'], 'event ', 'cause ', 'max '):
            faults += ['one-call.svg: no "%s" on the arrows' % part] if part not in texts else []
    print('flow: one call and %d dialogues, well-formed%s' % (len(calls), ', laid out at 1400 px' if chromium else ''))
    return faults


# Runs in the page: the bounding boxes of the picture's texts and lanes as
# Chromium lays them out, written into the page for --dump-dom.
GEOMETRY = """<script>
const svg = document.querySelector('svg');
const box = e => { const b = e.getBBox(); return [b.x, b.y, b.width, b.height]; };
const page = document.documentElement;
const out = {width: +svg.getAttribute('width'), scroll: page.scrollWidth, window: page.clientWidth,
             texts: [...svg.querySelectorAll('text')].map(t => box(t).concat([t.textContent])),
             lanes: [...svg.querySelectorAll('rect.lane')].map(r => box(r).concat([r.getAttribute('class')]))};
const pre = document.createElement('pre');
pre.id = 'geometry';
pre.textContent = JSON.stringify(out);
document.body.appendChild(pre);
</script>"""


def layout(chromium, svg, outdir):
    """Headless Chromium lays the picture out in a 1400 px wide window; what
    overlaps or leaves the page, by the rendered boxes."""
    page = outdir / (svg.stem + '.html')
    picture = svg.read_text()
    page.write_text('<!DOCTYPE html><html><body style="margin:0">%s%s</body></html>'
                    % (picture[picture.index('<svg'):], GEOMETRY))
    profile = tempfile.mkdtemp(prefix='follow-chromium-')
    dom = subprocess.run([chromium, '--headless', '--no-sandbox', '--disable-gpu', '--no-first-run',
                          '--disable-background-networking', '--disable-component-update', '--disable-sync',
                          '--user-data-dir=' + profile, '--window-size=1400,1000', '--dump-dom',
                          page.resolve().as_uri()], capture_output=True, text=True, timeout=300)
    shutil.rmtree(profile, ignore_errors=True)
    m = re.search(r'<pre id="geometry">(.*?)</pre>', dom.stdout, re.S)
    if dom.returncode != 0 or not m:
        return ['chromium did not lay the picture out: %s' % dom.stderr[-400:]]
    g = json.loads(html.unescape(m.group(1)))
    faults = [] if g['scroll'] <= g['window'] <= 1400 else \
        ['%d px wide, the window %d px (1400 less its scroll bar)' % (g['scroll'], g['window'])]
    for x, y, w, h, what in g['texts'] + g['lanes']:
        if x < 0 or x + w > g['width']:
            faults.append('off the page: %r at x %.0f-%.0f' % (what, x, x + w))
        if what.endswith(('...', '\u2026')):
            faults.append('cut: %r' % what)
    # Overlaps, by a sweep down the page.
    texts = sorted(g['texts'], key=lambda t: t[1])
    for i, (x, y, w, h, what) in enumerate(texts):
        for x2, y2, w2, h2, other in texts[i + 1:]:
            if y2 >= y + h - 0.5:
                break
            if x2 < x + w - 0.5 and x < x2 + w2 - 0.5:
                faults.append('%r overlaps %r at y %.0f' % (what, other, y))
    # Each page's lanes side by side: the switching sides' left of the SCF's.
    rows = {}
    for x, y, w, h, cls in g['lanes']:
        rows.setdefault(y, []).append((x, 'scf' in cls.split()))
    for y, lanes in rows.items():
        if [scf for x, scf in sorted(lanes)] != sorted(scf for x, scf in lanes):
            faults.append('lanes at y %.0f: an SCF left of a switching side' % y)
    return faults[:20]


def main(argv=None):
    ap = argparse.ArgumentParser(description=__doc__.split('\n\n')[0])
    ap.add_argument('--decoder', required=True)
    ap.add_argument('--capwrite', required=True)
    ap.add_argument('--emulator', default='', help='runs dpx-decode and capwrite (a build for another machine)')
    ap.add_argument('--render', action='store_true', help='only the flow pictures, rendered by Chromium')
    a = ap.parse_args(argv)

    tshark_path = shutil.which('tshark')
    chromium = shutil.which('chromium') or shutil.which('chromium-browser')
    sys.path.insert(0, str(ROOT / 'tools' / 'capwrite'))
    import callflow  # noqa: E402
    import sources  # noqa: E402
    if (tshark_path is None and not a.render) or (a.render and chromium is None):
        print('skipped: %s missing (make deps installs it)' % ('chromium' if a.render else 'tshark'))
        return SKIP

    failed = False
    for name, c in sources.generators(not a.render):
        print('==== calls built by %s' % name)
        failed |= check_source(a, callflow, c, tshark_path, chromium)
    return 1 if failed else 0


def check_source(a, callflow, c, tshark_path, chromium):
    """Every check over the calls one generator builds -> whether any failed."""
    outdir = Path(tempfile.mkdtemp(prefix='follow-'))
    # 6 rounds: every kind of call six times; --render: over 200 dialogues.
    lines, calls = build_calls(callflow, c, seed=3, rounds=16 if a.render else 6)
    src, capture = outdir / 'calls.hex', outdir / 'calls.pcap'
    src.write_text('\n'.join(lines) + '\n')
    emulator = [a.emulator] if a.emulator else []
    subprocess.run(emulator + [a.capwrite, '-o', str(capture), str(src)], check=True)
    decoder = emulator + [a.decoder]
    try:
        if a.render:
            faults = check_flow(decoder, capture, calls, outdir, chromium)
        else:
            faults = (check_dialogues(decoder, capture, calls) + check_srt(decoder, tshark_path, capture, calls)
                      + check_filters(decoder, tshark_path, capture, calls)
                      + check_flow(decoder, capture, calls, outdir, None))
    finally:
        shutil.rmtree(outdir, ignore_errors=True)
    for f in faults:
        print('FAIL: ' + f)
    print('%s: %d calls, %d messages' % ('FAILED' if faults else 'passed', len(calls),
                                         sum(len(x['messages']) for x in calls)))
    return bool(faults)


if __name__ == '__main__':
    sys.exit(main())
