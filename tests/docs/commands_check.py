#!/usr/bin/env python3
"""Runs every command of the ```sh blocks of README.md and docs/*.md as
written, from a copy of the repository root, after the native build.

A block preceded by an HTML comment holding "not run by the docs check", or
a command whose line says so in its comment, is listed as not run, with the
reason the document gives.  Every other command must exit 0, or the status a
"# exit status N" in its comment names.  The commands run in a scratch
directory whose entries are links to the repository root's, so what they
write (call.svg, flow.pcap) stays out of the work tree.  The documents'
relative links must lead to a file, and to a heading of it where they name
one, since pages and sections move between the README and docs/."""

import argparse
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

MARKER = 'not run by the docs check'


def documents(root):
    docs = os.path.join(root, 'docs')
    names = ['README.md'] + sorted(os.path.join('docs', n) for n in os.listdir(docs) if n.endswith('.md'))
    return names


def commands(text):
    """Yields (line, command, skip reason or None) for each command of the sh blocks."""
    lines = text.split('\n')
    i = 0
    while i < len(lines):
        if not lines[i].startswith('```sh'):
            i += 1
            continue
        block_skip = None
        prev = lines[i - 1] if i else ''
        m = re.match(r'<!--\s*(.*?)\s*-->', prev)
        if m and MARKER in m.group(1):
            block_skip = m.group(1)
        i += 1
        pending, start = '', 0
        while i < len(lines) and not lines[i].startswith('```'):
            line = lines[i]
            if not pending:
                start = i + 1
            if pending or line.strip() and not line.lstrip().startswith('#'):
                if line.endswith('\\'):
                    pending += line[:-1] + ' '
                else:
                    cmd = pending + line
                    pending = ''
                    skip = block_skip
                    if skip is None and MARKER in cmd:
                        skip = cmd[cmd.index(MARKER):]
                    yield start, cmd, skip
            i += 1
        i += 1


def slug(heading):
    return re.sub(r'[^a-z0-9 _-]', '', heading.strip().lower()).replace(' ', '-')


def headings(path):
    found, fence = set(), False
    with open(path, encoding='utf-8') as f:
        for line in f:
            fence ^= line.startswith('```')
            m = None if fence else re.match(r'#+ (.*)', line)
            if m:
                found.add(slug(m.group(1)))
    return found


def broken_links(root, doc, text):
    for m in re.finditer(r'\]\(([^)#\s]+)(?:#([^)\s]+))?\)', text):
        target, anchor = m.group(1), m.group(2)
        if re.match(r'[a-z]+:', target):
            continue
        path = os.path.normpath(os.path.join(root, os.path.dirname(doc), target))
        if not os.path.exists(path):
            yield f'{doc}: link to {target}: no such file'
        elif anchor and anchor not in headings(path):
            yield f'{doc}: link to {target}#{anchor}: no such heading'


def scratch_root(root):
    work = tempfile.mkdtemp(prefix='docs-commands-')
    for name in os.listdir(root):
        if name != '.git':
            os.symlink(os.path.join(root, name), os.path.join(work, name))
    return work


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument('--root', default=os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..'))
    ap.add_argument('--timeout', type=float, default=60)
    args = ap.parse_args()
    root = os.path.realpath(args.root)
    if not os.access(os.path.join(root, 'build', 'native', 'dpx-decode'), os.X_OK):
        print('build/native/dpx-decode is not built (make demo builds it)')
        return 1
    work = scratch_root(root)
    env = dict(os.environ, LC_ALL='C')
    ran, skipped, failed = 0, 0, []
    began = time.monotonic()
    try:
        for doc in documents(root):
            with open(os.path.join(root, doc), encoding='utf-8') as f:
                text = f.read()
            for broken in broken_links(root, doc, text):
                failed.append(doc)
                print(f'FAILED   {broken}')
            for line, cmd, skip in commands(text):
                where = f'{doc}:{line}'
                if skip:
                    skipped += 1
                    print(f'not run  {where}: {cmd.split("#")[0].strip()}  ({skip})')
                    continue
                m = re.search(r'#.*\bexit status (\d+)', cmd)
                want = int(m.group(1)) if m else 0
                try:
                    r = subprocess.run(['bash', '-o', 'pipefail', '-c', cmd], cwd=work, env=env,
                                       stdout=subprocess.DEVNULL, stderr=subprocess.PIPE,
                                       timeout=args.timeout)
                    got, err = r.returncode, r.stderr.decode(errors='replace').strip()
                except subprocess.TimeoutExpired:
                    got, err = 'timeout', f'still running after {args.timeout:.0f} s'
                ran += 1
                if got == want:
                    print(f'ok       {where}: {cmd}')
                else:
                    failed.append(where)
                    print(f'FAILED   {where}: {cmd}\n         exit status {got}, expected {want}'
                          + ''.join(f'\n         {l}' for l in err.splitlines()[-5:]))
    finally:
        shutil.rmtree(work, ignore_errors=True)
    print(f'{ran} commands run, {skipped} marked not run, {len(failed)} failed, '
          f'{time.monotonic() - began:.1f} s')
    # A document whose blocks are no longer found would pass with nothing run.
    if ran < 20:
        print(f'only {ran} commands found in the sh blocks')
        return 1
    return 1 if failed else 0


if __name__ == '__main__':
    sys.exit(main())
