#!/usr/bin/env python3
"""camelgen: TCAP / CAMEL (CAP phases 2-4) messages for the tests, seeded
and deterministic (docs/camelgen.md).

BER encoding, the TCAP message types with their dialogue portion (every CAP
application context) and components, and every CAP operation's argument,
result and error parameter from the types in camel_types.py: each optional
element present or absent, random values in the layouts of the ISUP, Q.931,
24.008, 23.040 and MAP parameters.

    camelgen.py ops                                   operations: code, name, group
    camelgen.py corpus -n 1000 --seed 7 [--msg begin] [--ops initialDP,connect]
                       [--phase 4] [--definite] [--comments]
    camelgen.py op connect [--seed 3] [--all | --none] [--msg end]
    camelgen.py dump HEX                              the element tree

Python 3 standard library only.
"""

import argparse
import random
import re
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
import camel_types  # noqa: E402

# ==========================================================================
# BER
# ==========================================================================
UNIVERSAL = {'BOOL': 0x01, 'INT': 0x02, 'OCT': 0x04, 'NULL': 0x05, 'OID': 0x06,
             'ENUM': 0x0A, 'SEQ': 0x30, 'SEQOF': 0x30, 'SET': 0x31}


def tag(number, cls=0x80, constructed=False):
    """Identifier octets of a tag (high tag numbers in the long form)."""
    first = cls | (0x20 if constructed else 0)
    if number < 31:
        return bytes([first | number])
    out = [number & 0x7F]
    number >>= 7
    while number:
        out.insert(0, 0x80 | (number & 0x7F))
        number >>= 7
    return bytes([first | 0x1F] + out)


def length(n):
    if n < 0x80:
        return bytes([n])
    body = n.to_bytes((n.bit_length() + 7) // 8, 'big')
    return bytes([0x80 | len(body)]) + body


def tlv(identifier, content, indef=False):
    """One element; indef: indefinite length (constructed elements only)."""
    if indef:
        return identifier + b'\x80' + content + b'\x00\x00'
    return identifier + length(len(content)) + content


def int_content(v):
    """Minimal two's complement contents of an INTEGER."""
    n = 1
    while not -(1 << (8 * n - 1)) <= v < (1 << (8 * n - 1)):
        n += 1
    return v.to_bytes(n, 'big', signed=True)


def oid_content(dotted):
    arcs = [int(a) for a in dotted.split('.')]
    out = bytearray()
    for a in [40 * arcs[0] + arcs[1]] + arcs[2:]:
        chunk = [a & 0x7F]
        a >>= 7
        while a:
            chunk.insert(0, 0x80 | (a & 0x7F))
            a >>= 7
        out += bytes(chunk)
    return bytes(out)


class BERError(ValueError):
    pass


def parse_ber(data, strict=True):
    """Strict BER reader: [(offset, header length, content length or None
    when indefinite, constructed, depth, identifier octets, content end)]
    in document order (end-of-contents octets are not listed; a content
    end excludes them).  Raises BERError on anything malformed."""
    out = []

    def element(pos, end, depth):
        start = pos
        if pos >= end:
            raise BERError('element expected at %d' % pos)
        first = data[pos]
        pos += 1
        if first & 0x1F == 0x1F:
            while True:
                if pos >= end:
                    raise BERError('identifier cut at %d' % start)
                pos += 1
                if not data[pos - 1] & 0x80:
                    break
        ident = bytes(data[start:pos])
        if pos >= end:
            raise BERError('length missing at %d' % pos)
        lb = data[pos]
        pos += 1
        constructed = bool(first & 0x20)
        if lb == 0x80:
            if not constructed:
                raise BERError('indefinite primitive at %d' % start)
            n = None
        elif lb & 0x80:
            k = lb & 0x7F
            if k > 4 or pos + k > end:
                raise BERError('bad length at %d' % start)
            n = int.from_bytes(data[pos:pos + k], 'big')
            pos += k
        else:
            n = lb
        entry = [start, pos - start, n, constructed, depth, ident, None]
        out.append(entry)
        if n is None:
            while True:
                if pos + 2 <= end and data[pos] == 0 and data[pos + 1] == 0:
                    entry[6] = pos
                    return pos + 2
                pos = element(pos, end, depth + 1)
        if pos + n > end:
            raise BERError('length past the end at %d' % start)
        if constructed:
            p = pos
            while p < pos + n:
                p = element(p, pos + n, depth + 1)
        entry[6] = pos + n
        return pos + n

    end = element(0, len(data), 0)
    if strict and end != len(data):
        raise BERError('%d octets after the message' % (len(data) - end))
    return [tuple(e) for e in out]


def ber_ok(data):
    try:
        parse_ber(data)
        return True
    except BERError:
        return False


def dump(data):
    lines = []
    for off, head, n, cons, depth, ident, end in parse_ber(data):
        body = '' if cons else ' ' + data[off + head:end].hex()
        lines.append('%s%s %s%s' % ('  ' * depth, ident.hex(), 'indef' if n is None else n, body))
    return '\n'.join(lines)


def hx(b):
    return b.hex().upper()


# ==========================================================================
# Parameter layouts: content octets
# ==========================================================================
def digits(rng, lo, hi):
    """A digit string; never starts with 8 (a generic number 883x trips the
    reference decoder's E.164 code)."""
    n = rng.randint(lo, hi)
    return ''.join(rng.choice('012345679' if i == 0 else '0123456789') for i in range(n))


_digits = digits     # the name the oracle's value tables use


def _oe(ds):
    """The odd/even indicator (bit 8 of an ISUP number's first octet)."""
    return 0x80 if len(ds) % 2 else 0


def bcd_isup(ds):
    """ISUP address signals: two digits an octet, the first in bits 4-1, an
    odd count padded with 0."""
    ds = ds + ('0' if len(ds) % 2 else '')
    return bytes(int(ds[i]) | int(ds[i + 1]) << 4 for i in range(0, len(ds), 2))


def tbcd(ds):
    """TBCD (MAP, 24.008): like ISUP, an odd count filled with 0xF."""
    ds = ds + ('f' if len(ds) % 2 else '')
    return bytes(int(ds[i], 16) | int(ds[i + 1], 16) << 4 for i in range(0, len(ds), 2))


def plmn(mcc, mnc):
    """MCC and MNC in three octets (a two-digit MNC with 0xF)."""
    m3 = mnc[2] if len(mnc) == 3 else 'f'
    return bytes([int(mcc[1]) << 4 | int(mcc[0]), int(m3, 16) << 4 | int(mcc[2]),
                  int(mnc[1]) << 4 | int(mnc[0])])


def apn(name):
    """Access point name: each label after its length."""
    return b''.join(bytes([len(x)]) + x.encode() for x in name.split('.'))


def _swapped(v):
    return (v % 10) << 4 | (v // 10) % 10


def time_and_timezone(year, month, day, hour, minute, second, quarters):
    """Eight octets, swapped BCD year (4 digits) to second, then the zone in
    quarter hours: swapped BCD with the sign in bit 4."""
    tz = _swapped(abs(quarters)) | (0x08 if quarters < 0 else 0)
    return bytes([_swapped(year // 100), _swapped(year % 100)] +
                 [_swapped(v) for v in (month, day, hour, minute, second)] + [tz])


def date_and_time(year, month, day, hour, minute, second):
    """Seven octets, swapped BCD year (4 digits) to second."""
    return time_and_timezone(year, month, day, hour, minute, second, 0)[:7]


def _when(rng):
    return (rng.randint(2000, 2030), rng.randint(1, 12), rng.randint(1, 28), rng.randint(0, 23),
            rng.randint(0, 59), rng.randint(0, 59))


def _octets(rng, lo, hi):
    return bytes(rng.randrange(256) for _ in range(rng.randint(lo, hi)))


def isup_number(kind, ds, nai=3, plan=1, flag=0, presentation=0, screening=3):
    """ISUP called/calling/original number: odd/even + nature of address,
    then (called) INN, (calling) NI or (original) spare, numbering plan,
    presentation and screening (calling, original)."""
    second = (flag & 1) << 7 | (plan & 7) << 4
    if kind != 'called':
        second |= (presentation & 3) << 2
    if kind == 'calling':
        second |= screening & 3
    return bytes([_oe(ds) | (nai & 0x7F), second]) + bcd_isup(ds)


def _isup(kind, lo=1):
    def f(rng):
        return isup_number(kind, digits(rng, lo, 16), rng.choice([1, 2, 3, 4, rng.randint(0, 127)]),
                           rng.randint(0, 7), rng.randint(0, 1), rng.choice([0, 0, 1, 3]),
                           rng.randint(0, 3))
    return f


def address_string(ds, ton=1, npi=1):
    """MAP AddressString / 24.008 BCD number: extension, type of number,
    numbering plan, TBCD digits."""
    return bytes([0x80 | (ton & 7) << 4 | (npi & 15)]) + tbcd(ds)


def cause(value, location=0, standard=0, diagnostics=b''):
    """Q.850 cause: coding standard + location, then the cause value."""
    return bytes([0x80 | (standard & 3) << 5 | (location & 15), 0x80 | (value & 0x7F)]) + diagnostics


def _imsi(rng):
    mcc, mnc = rng.choice([('262', '01'), ('234', '15'), ('310', '410'), ('208', '10')])
    n = rng.choice([14, 15, 15]) - 5 - (len(mnc) - 2)
    return tbcd(mcc + mnc + digits(rng, n, n))


def _plmn_lac(rng):
    mcc = '%d%d%d' % (rng.randint(2, 7), rng.randint(0, 9), rng.randint(0, 9))
    mnc = '%02d' % rng.randint(0, 99) if rng.random() < .6 else '%03d' % rng.randint(0, 999)
    return plmn(mcc, mnc) + rng.randint(0, 65535).to_bytes(2, 'big')


def _bearer(rng):
    """Q.931 bearer capability: transfer capability, rate (multirate: the
    rate multiplier octet), maybe the layer-1 protocol."""
    rate = rng.choice([17, 19, 21, 23, 24])
    b = bytes([0x80 | rng.choice([0, 8, 9, 16, 17, 24]), 0x80 | rate])
    b += bytes([0x80 | rng.randint(2, 30)]) if rate == 24 else b''
    return b + (bytes([0xA0 | rng.choice([2, 3, 5])]) if rng.random() < .5 else b'')


def _digits_param(rng):
    """Generic Digits: encoding scheme (bits 8-6) and type of digits, then
    BCD digits (even or odd count) or binary octets."""
    scheme = rng.choice((0, 1, 3))
    head = bytes([scheme << 5 | rng.randint(0, 31)])
    if scheme in (0, 1):
        n = rng.randint(1, 8) * 2 - (scheme == 1)
        return head + bcd_isup(digits(rng, n, n))
    return head + _octets(rng, 1, 8)


def _validity(rng):
    """TP validity period: relative (one octet) or absolute (seven)."""
    if rng.random() < .5:
        return bytes([rng.randrange(256)])
    return time_and_timezone(*_when(rng), rng.randint(-47, 56))[1:]


def _apn(rng):
    return apn('.'.join(''.join(rng.choice('abcdefghijklmnopqrstuvwxyz0123456789-')
                                for _ in range(rng.randint(1, 12))) for _ in range(rng.randint(1, 4))))


def _gsn(rng):
    return b'\x04' + _octets(rng, 4, 4) if rng.random() < .7 else b'\x50' + _octets(rng, 16, 16)


GENERATORS = {
    'called': _isup('called'), 'calling': _isup('calling', 2), 'original': _isup('original'),
    'generic': lambda rng: bytes([rng.randint(0, 10)]) + _isup('calling', 2)(rng),
    'category': lambda rng: bytes([rng.choice([10, 11, 15, rng.randrange(256)])]),
    'redirection': lambda rng: bytes([rng.randint(0, 3) << 4 | rng.randint(0, 6),
                                      rng.randint(0, 6) << 4 | rng.randint(1, 5)]),
    'hlc': lambda rng: bytes([0x91, rng.choice([0x81, 0x84, 0xA1])]),
    'cause': lambda rng: cause(rng.randint(1, 127), rng.choice([0, 1, 2, 3, 4, 5, 7, 10]),
                               rng.choice([0, 0, 0, rng.randint(1, 3)]),
                               _octets(rng, 1, 3) if rng.random() < .2 else b''),
    'bearer': _bearer,
    'isdn': lambda rng: address_string(digits(rng, 6, 15), rng.randint(0, 7),
                                       rng.choice([1, 1, 0, 3, 4, 6, 8, 9])),
    'bcdnumber': lambda rng: address_string(digits(rng, 1, 24), rng.randint(0, 7),
                                            rng.choice([1, 1, 0, 3, 4, 6, 8, 9])),
    'imsi': _imsi, 'lai': _plmn_lac,
    'cell': lambda rng: _plmn_lac(rng) + rng.randint(0, 65535).to_bytes(2, 'big'),
    'cellorlai': lambda rng: _plmn_lac(rng) + (rng.randint(0, 65535).to_bytes(2, 'big')
                                               if rng.random() < .7 else b''),
    'rai': lambda rng: _plmn_lac(rng) + bytes([rng.randrange(256)]),
    'time': lambda rng: time_and_timezone(*_when(rng), rng.randint(-47, 56)),
    'datetime': lambda rng: date_and_time(*_when(rng)),
    'digits': _digits_param, 'validity': _validity, 'apn': _apn, 'gsn': _gsn,
    'side': lambda rng: bytes([rng.choice([1, 2])]),
    'legtype': lambda rng: bytes([rng.choice([1, 2, rng.randint(1, 30)])]),
    'carrier': lambda rng: bytes([rng.randint(0, 4)]) + _octets(rng, 3, 3),
    'alerting': lambda rng: bytes([0, 0, rng.randint(0, 8)]),
    'basicservice': lambda rng: bytes([rng.choice([0x11, 0x12, 0x21, 0x10])]),
    'classmark2': lambda rng: _octets(rng, 3, 3),
    'phases': lambda rng: bytes([4, rng.choice([0x80, 0xC0, 0xE0, 0xF0])]),   # BIT STRING, phases 1-n
    'offered': lambda rng: bytes([rng.randint(0, 7)]) + _octets(rng, 2, 3),
    'text': lambda rng: bytes(rng.randint(0x20, 0x7E) for _ in range(rng.randint(1, 30))),
    # 23.032 ellipsoid point with uncertainty circle: shape 1, then 7 octets
    'geo': lambda rng: b'\x10' + _octets(rng, 7, 7),
    # 29.002 Ext-QoS-Subscribed: allocation/retention priority + 8 octets
    'extqos': lambda rng: _octets(rng, 9, 9),
    # 24.011 RP-Cause without a diagnostic (extension bit 8 clear)
    'rpcause': lambda rng: bytes([rng.choice([1, 8, 10, 21, 27, 41, 47, 111, rng.randint(0, 127)])]),
    'radioaccess': lambda rng: bytes.fromhex(rng.choice(['1433822a9719892800', '0288db0a',
                                                         '3327466f6f8ba580'])),
}


# ==========================================================================
# The CAP types (camel_types.py) and their encoding
# ==========================================================================
TOKEN = re.compile(r'[{}\[\],?]|[^\s{}\[\],?]+')


class Schema:
    """The types of camel_types.TYPES (with one phase's variants), parsed;
    encode() makes an element of any of them."""

    def __init__(self, phase=4):
        self.texts = dict(camel_types.TYPES, **camel_types.PHASE_TYPES.get(phase, {}))
        self.nodes = {}
        self.phase = phase

    def node(self, name):
        if name not in self.nodes:
            toks = TOKEN.findall(self.texts[name])
            self.nodes[name] = self._parse(toks, [0])
        return self.nodes[name]

    def _parse(self, toks, pos):
        def nxt():
            pos[0] += 1
            return toks[pos[0] - 1]
        t = nxt()
        if t in ('SEQ', 'SET', 'CHOICE'):
            assert nxt() == '{'
            members = []
            while toks[pos[0]] != '}':
                name = nxt()
                number = None
                if toks[pos[0]] == '[':
                    nxt()
                    number = int(nxt())
                    assert nxt() == ']'
                typ = self._parse(toks, pos)
                opt = toks[pos[0]] == '?'
                pos[0] += opt
                members.append((name, number, typ, opt))
                if toks[pos[0]] == ',':
                    nxt()
            nxt()
            return (t, members)
        if t == 'SEQOF':
            lo, hi = nxt().split('..')
            return ('SEQOF', int(lo), int(hi), self._parse(toks, pos))
        if t in ('INT', 'OCT'):
            lo, hi = nxt().rsplit('..', 1)
            return (t, int(lo), int(hi))
        if t == 'ENUM':
            values = []
            for part in nxt().split('|'):
                a, _, b = part.partition('-')
                values += list(range(int(a), int(b or a) + 1))
            return ('ENUM', values)
        if t in ('NULL', 'BOOL'):
            return (t,)
        if t.startswith('@'):
            name, _, arg = t[1:].partition('(')
            return ('GEN', name, arg.rstrip(')') or None)
        return ('REF', t)

    def resolve(self, node):
        while node[0] == 'REF':
            node = self.node(node[1])
        return node

    def encode(self, name, rng, p=0.5, value=None):
        """One element of type `name`: value None, random contents (each
        optional member present with probability p); otherwise the value
        given (see _enc)."""
        identifier, content = self._enc(self.node(name), rng, p, value)
        return tlv(identifier, content)

    def _enc(self, node, rng, p, value):
        """-> (identifier, contents).  Values: int (INT, ENUM), bool (BOOL),
        bytes (OCT, @generator: the contents), dict (SEQ, SET: the members
        present, a missing mandatory one random; CHOICE: one alternative),
        list (SEQOF)."""
        node = self.resolve(node)
        kind = node[0]
        if kind == 'INT':
            v = value if value is not None else rng.choice(
                [node[1], node[2], rng.randint(node[1], min(node[2], node[1] + 127)),
                 rng.randint(node[1], min(node[2], max(node[1], 65535))), rng.randint(node[1], node[2])])
            return bytes([UNIVERSAL['INT']]), int_content(v)
        if kind == 'ENUM':
            return bytes([UNIVERSAL['ENUM']]), int_content(rng.choice(node[1]) if value is None else value)
        if kind == 'BOOL':
            v = rng.random() < .5 if value is None else value
            return b'\x01', b'\xff' if v else b'\x00'
        if kind == 'NULL':
            return b'\x05', b''
        if kind == 'OCT':
            return b'\x04', _octets(rng, node[1], node[2]) if value is None else value
        if kind == 'GEN':
            if value is not None:
                return b'\x04', value
            if node[1] == 'wrap':
                return b'\x04', self.encode(node[2], rng, p)
            return b'\x04', GENERATORS[node[1]](rng)
        if kind == 'SEQOF':
            items = value if value is not None else [None] * rng.randint(node[1], min(node[2], node[1] + 2))
            return b'\x30', b''.join(tlv(*self._enc(node[3], rng, p, v)) for v in items)
        members = node[1]
        if kind == 'CHOICE':
            if value is None:
                member = rng.choice(members)
                inner = None
            else:
                (alt, inner), = value.items()
                member = next(m for m in members if m[0] == alt)
            return self._member(member, rng, p, inner)
        out = b''
        for m in members:
            if value is None:
                present = not m[3] or rng.random() < p
                inner = None
            else:
                present = m[0] in value or not m[3]
                inner = value.get(m[0])
            if present:
                out += tlv(*self._member(m, rng, p, inner))
        return bytes([UNIVERSAL[kind]]), out

    def _member(self, member, rng, p, value):
        name, number, typ, _ = member
        identifier, content = self._enc(typ, rng, p, value)
        if number is None:
            return identifier, content
        if self.resolve(typ)[0] == 'CHOICE':          # explicit around a CHOICE
            return tag(number, constructed=True), tlv(identifier, content)
        return tag(number, constructed=bool(identifier[0] & 0x20)), content


_SCHEMAS = {}


def schema(phase=4):
    phase = 2 if phase == 1 else phase
    phase = 4 if phase not in camel_types.PHASE_TYPES else phase
    if phase not in _SCHEMAS:
        _SCHEMAS[phase] = Schema(phase)
    return _SCHEMAS[phase]


# ==========================================================================
# Operations, errors, application contexts
# ==========================================================================
OPCODES = {code: op[0] for code, op in camel_types.OPERATIONS.items() if code != 56}
OPCODES[56] = 'continueWithArgument'
OPS = {}
for _code, _op in sorted(camel_types.OPERATIONS.items()):
    OPS.setdefault(_op[0], _code)
OPS['continueWithArgument'] = 88
ERRORS = {name: e[0] for name, e in camel_types.ERRORS.items()}
ERROR_NAMES = {code: name for name, code in ERRORS.items()}

_CAP = '0.4.0.0.1.'
ACNS = {
    'cap1': _CAP + '0.50.0', 'cap2': _CAP + '0.50.1', 'cap2-assist': _CAP + '0.51.1',
    'cap2-srf': _CAP + '0.52.1', 'cap3': _CAP + '21.3.4', 'cap3-assist': _CAP + '21.3.6',
    'cap3-srf': _CAP + '20.3.14', 'cap3-gprs': _CAP + '21.3.50', 'cap3-gprs-scf': _CAP + '21.3.51',
    'cap3-sms': _CAP + '21.3.61', 'cap4': _CAP + '23.3.4', 'cap4-assist': _CAP + '23.3.6',
    'cap4-scf': _CAP + '23.3.8', 'cap4-srf': _CAP + '22.3.14', 'cap4-sms': _CAP + '23.3.61',
}
# The contexts each group of operations travels in (their phase from the name).
ACN_GROUPS = {
    'ssf': ('cap2', 'cap3', 'cap4'), 'ssf3': ('cap3', 'cap4'), 'ssf4': ('cap4',),
    'scf4': ('cap4-scf',), 'assist': ('cap2-assist', 'cap3-assist', 'cap4-assist'),
    'srf': ('cap2-srf', 'cap3-srf', 'cap4-srf', 'cap2-assist', 'cap3-assist', 'cap4-assist'),
    'sms': ('cap3-sms', 'cap4-sms'), 'gprs': ('cap3-gprs', 'cap3-gprs-scf'),
}
CAP1_OPS = {'initialDP', 'connect', 'continue', 'releaseCall', 'requestReportBCSMEvent',
            'eventReportBCSM'}
DIALOGUE_AS, UNI_DIALOGUE_AS = '0.0.17.773.1.1.1', '0.0.17.773.1.2.1'


def phase_of(acn):
    """CAP phase of an application context (name or dotted OID); GPRS: 3."""
    name = next((k for k, v in ACNS.items() if v == acn), acn)
    return int(name[3]) if name in ACNS else 4


def opcode(op):
    return op if isinstance(op, int) else OPS[op]


def default_acn(op, phase=None):
    """The application context an operation travels in at a phase (None: the
    latest; a phase the operation does not exist in: the nearest)."""
    name = OPCODES.get(opcode(op), 'initialDP')
    cands = list(ACN_GROUPS[camel_types.OPERATIONS[OPS[name]][3]])
    if name in CAP1_OPS:
        cands.insert(0, 'cap1')
    if phase is None:
        return ACNS[cands[-1]]
    return ACNS[min(cands, key=lambda a: (abs(phase_of(a) - phase), -phase_of(a)))]


def _parts(indef, *names):
    """Which of the named parts an indef argument (bool or set) makes indefinite."""
    if indef is True:
        return {n: True for n in names}
    return {n: bool(indef) and n in indef for n in names}


# ==========================================================================
# TCAP
# ==========================================================================
INDEF_PARTS = ('msg', 'dlg', 'ext', 'asn1', 'pdu', 'cp', 'comp', 'seq')
PDU_TAGS = {'aarq': 0x60, 'aare': 0x61, 'abrt': 0x64, 'audt': 0x60}


def dialogue_portion(pdu='aarq', acn='cap4', result=0, diag=0, diag_provider=False,
                     abort_source=0, indef=False, version=True):
    """Dialogue portion 6B: EXTERNAL (dialogue-as or uni-dialogue-as) holding
    an AARQ, AARE, ABRT or AUDT.  acn: a name of ACNS or a dotted OID.
    indef: parts dlg ext asn1 pdu."""
    ind = _parts(indef, 'dlg', 'ext', 'asn1', 'pdu')
    oid = ACNS.get(acn, acn)
    body = b''
    if pdu != 'abrt':
        body += b'\x80\x02\x07\x80' if version else b''
        body += tlv(b'\xa1', tlv(b'\x06', oid_content(oid)))
    if pdu == 'aare':
        body += tlv(b'\xa2', tlv(b'\x02', int_content(result)))
        body += tlv(b'\xa3', tlv(b'\xa2' if diag_provider else b'\xa1', tlv(b'\x02', int_content(diag))))
    if pdu == 'abrt':
        body = tlv(b'\x80', int_content(abort_source))
    as_id = UNI_DIALOGUE_AS if pdu == 'audt' else DIALOGUE_AS
    pdu_el = tlv(bytes([PDU_TAGS[pdu]]), body, ind['pdu'])
    ext = tlv(b'\x28', tlv(b'\x06', oid_content(as_id)) + tlv(b'\xa0', pdu_el, ind['asn1']), ind['ext'])
    return tlv(b'\x6b', ext, ind['dlg'])


def invoke(invoke_id, op, arg=None, linked_id=None, indef=False):
    """Invoke A1: invoke id, [0] linked id, local operation code, argument
    (its whole element)."""
    body = tlv(b'\x02', int_content(invoke_id))
    body += tlv(b'\x80', int_content(linked_id)) if linked_id is not None else b''
    body += tlv(b'\x02', int_content(opcode(op))) + (arg or b'')
    return tlv(b'\xa1', body, _parts(indef, 'comp')['comp'])


def return_result(invoke_id, op=None, result=None, last=True, indef=False):
    """Return Result Last A2 / Not Last A7: invoke id, then (op given) the
    SEQUENCE of the operation code and the result element."""
    ind = _parts(indef, 'comp', 'seq')
    body = tlv(b'\x02', int_content(invoke_id))
    if op is not None:
        body += tlv(b'\x30', tlv(b'\x02', int_content(opcode(op))) + (result or b''), ind['seq'])
    return tlv(b'\xa2' if last else b'\xa7', body, ind['comp'])


def return_error(invoke_id, error, param=None, indef=False):
    code = error if isinstance(error, int) else ERRORS[error]
    body = tlv(b'\x02', int_content(invoke_id)) + tlv(b'\x02', int_content(code)) + (param or b'')
    return tlv(b'\xa3', body, _parts(indef, 'comp')['comp'])


REJECT_PROBLEMS = {'general': (0x80, 3), 'invoke': (0x81, 8), 'returnResult': (0x82, 3),
                   'returnError': (0x83, 5)}


def reject(invoke_id, problem='invoke', code=1, indef=False):
    """Reject A4: invoke id (None: NULL) and the problem [0]..[3]."""
    body = tlv(b'\x05', b'') if invoke_id is None else tlv(b'\x02', int_content(invoke_id))
    body += tlv(bytes([REJECT_PROBLEMS[problem][0]]), int_content(code))
    return tlv(b'\xa4', body, _parts(indef, 'comp')['comp'])


def _tid(t):
    if isinstance(t, int):
        return t.to_bytes(4, 'big')
    return bytes.fromhex(t) if isinstance(t, str) else bytes(t)


def _message(identifier, head, dialogue, components, indef):
    ind = _parts(indef, 'msg', 'cp')
    body = head + (dialogue or b'')
    if components:
        body += tlv(b'\x6c', b''.join(components), ind['cp'])
    return tlv(identifier, body, ind['msg'])


def tcap_begin(otid, dialogue=None, components=None, indef=False):
    return _message(b'\x62', tlv(b'\x48', _tid(otid)), dialogue, components, indef)


def tcap_continue(otid, dtid, dialogue=None, components=None, indef=False):
    return _message(b'\x65', tlv(b'\x48', _tid(otid)) + tlv(b'\x49', _tid(dtid)), dialogue,
                    components, indef)


def tcap_end(dtid, dialogue=None, components=None, indef=False):
    return _message(b'\x64', tlv(b'\x49', _tid(dtid)), dialogue, components, indef)


def tcap_unidirectional(components, dialogue=None, indef=False):
    return _message(b'\x61', b'', dialogue, components, indef)


def tcap_abort(dtid, p_abort=None, dialogue=None, indef=False):
    """Abort: P-Abort cause 4A, or a dialogue portion (U-Abort), or neither."""
    reason = tlv(b'\x4a', int_content(p_abort)) if p_abort is not None else (dialogue or b'')
    return _message(b'\x67', tlv(b'\x49', _tid(dtid)), reason, None, indef)


# ==========================================================================
# Random arguments and messages
# ==========================================================================
def argument(op, rng, phase=4, p=None, value=None):
    """The argument element of an operation (None if it takes none): random
    (p: probability of each optional member; None draws all absent, all
    present or a random share) or the value given."""
    typ = camel_types.OPERATIONS[opcode(op)][1]
    if typ is None:
        return None
    if p is None:
        p = rng.choice([0.0, 1.0, rng.random(), rng.random()])
    return schema(phase).encode(typ, rng, p, value)


def result_value(op, rng, phase=4, p=None):
    typ = camel_types.OPERATIONS[opcode(op)][2]
    if not typ:
        return None
    return schema(phase).encode(typ, rng, rng.random() if p is None else p)


def error_parameter(error, rng):
    code = error if isinstance(error, int) else ERRORS[error]
    typ = camel_types.ERRORS[ERROR_NAMES[code]][1]
    return schema().encode(typ, rng) if typ else None


def random_indef(rng):
    """None (definite), True (everything indefinite) or a random set of parts."""
    r = rng.random()
    if r < .5:
        return False
    if r < .6:
        return True
    return set(rng.sample(INDEF_PARTS, rng.randint(1, len(INDEF_PARTS))))


def _random_tid(rng):
    return bytes(rng.randrange(256) for _ in range(rng.randint(1, 4)))


def _component(rng, kind, ops, phase, indef):
    iid = rng.randint(-128, 127)
    if kind == 'invoke':
        op = rng.choice(ops)
        linked = rng.randint(-128, 127) if rng.random() < .2 else None
        return invoke(iid, op, argument(op, rng, phase), linked, indef), 'invoke ' + OPCODES[op]
    if kind in ('returnResultLast', 'returnResultNotLast'):
        with_result = [o for o in ops if camel_types.OPERATIONS[o][2] is not None] or [55]
        op = rng.choice(with_result) if rng.random() < .6 else None
        res = result_value(op, rng, phase) if op is not None else None
        # tshark 4.0 shows nothing after an indefinite Return Result holding
        # only its invoke id: that one is always definite
        return (return_result(iid, op, res, kind == 'returnResultLast', indef if op is not None else False),
                kind + ('' if op is None else ' ' + OPCODES[op]))
    if kind == 'returnError':
        err = rng.choice(sorted(ERRORS))
        return return_error(iid, err, error_parameter(err, rng), indef), 'returnError ' + err
    problem = rng.choice(sorted(REJECT_PROBLEMS))
    return (reject(None if rng.random() < .25 else iid, problem,
                   rng.randrange(REJECT_PROBLEMS[problem][1]), indef), 'reject ' + problem)


COMPONENT_KINDS = (('invoke', 55), ('returnResultLast', 15), ('returnResultNotLast', 5),
                   ('returnError', 12), ('reject', 13))
MSG_TYPES = ('begin', 'continue', 'end', 'abort', 'unidirectional')


def make_message(rng, msg=None, indef=None, ops=None, phase=None, dialogue=None):
    """One random TCAP message -> {'hex', 'desc'}.  msg: one of MSG_TYPES
    (None: any); indef: False, True or a set of INDEF_PARTS (None: random);
    ops: operation names or codes to draw Invokes from; phase: the CAP phase
    of the application context (None: random); dialogue: force a dialogue
    portion (True) or none (False)."""
    msg = msg or rng.choice(MSG_TYPES)
    indef = random_indef(rng) if indef is None else indef
    pool = sorted(opcode(o) for o in ops) if ops else sorted(OPCODES)
    first = rng.choice(pool)
    acn = default_acn(first, phase if phase is not None else rng.choice((2, 3, 4)))
    if rng.random() < .15 and phase is None and not ops:
        acn = ACNS[rng.choice(sorted(ACNS))]        # any context, whatever the operation
    with_dialogue = dialogue if dialogue is not None else rng.random() < {
        'begin': .75, 'continue': .4, 'end': .3, 'abort': .6, 'unidirectional': .5}[msg]
    cap_phase = phase_of(acn) if with_dialogue else (phase or 4)
    desc = [msg]
    dlg = None
    if msg == 'abort':
        if not with_dialogue:
            cause = rng.randint(0, 4) if rng.random() < .7 else None
            desc.append('p-abort %s' % cause)
            return {'hex': hx(tcap_abort(_random_tid(rng), cause, None, indef)), 'desc': ' '.join(desc)}
        if rng.random() < .6:
            dlg = dialogue_portion('abrt', abort_source=rng.randint(0, 1), indef=indef)
            desc.append('abrt')
        else:
            dlg = dialogue_portion('aare', acn, result=1, diag=rng.randint(0, 2),
                                   diag_provider=rng.random() < .5, indef=indef,
                                   version=rng.random() < .8)
            desc.append('aare rejected')
        return {'hex': hx(tcap_abort(_random_tid(rng), None, dlg, indef)), 'desc': ' '.join(desc)}
    if with_dialogue:
        pdu = {'begin': 'aarq', 'unidirectional': 'audt'}.get(msg, 'aare')
        dlg = dialogue_portion(pdu, acn, result=0, diag=rng.choice((0, 0, 1, 2)) if pdu == 'aare' else 0,
                               diag_provider=rng.random() < .2, indef=indef, version=rng.random() < .8)
        desc.append('%s %s' % (pdu, next(k for k, v in ACNS.items() if v == acn)))
    count = rng.choice((1, 1, 1, 2, 2, 3))
    if msg in ('continue', 'end') and rng.random() < .1:
        count = 0
    kinds, weights = zip(*COMPONENT_KINDS)
    comps = []
    for i in range(count):
        kind = 'invoke' if i == 0 and msg in ('begin', 'unidirectional') and rng.random() < .85 \
            else rng.choices(kinds, weights)[0]
        c, d = _component(rng, kind, [first] if i == 0 else pool, cap_phase, indef)
        comps.append(c)
        desc.append(d)
    maker = {'begin': lambda: tcap_begin(_random_tid(rng), dlg, comps, indef),
             'continue': lambda: tcap_continue(_random_tid(rng), _random_tid(rng), dlg, comps, indef),
             'end': lambda: tcap_end(_random_tid(rng), dlg, comps, indef),
             'unidirectional': lambda: tcap_unidirectional(comps, dlg, indef)}[msg]
    return {'hex': hx(maker()), 'desc': ' '.join(desc)}


def random_corpus(n, seed=0, **kw):
    """n messages of make_message from one seed."""
    rng = random.Random(seed)
    return [make_message(rng, **kw) for _ in range(n)]


def operation_messages(op, rng, n, msg='continue', phase=4):
    """n definite messages, each with one Invoke of op: optional members all
    absent, all present, then random shares."""
    out = []
    for i in range(n):
        p = (0.0, 1.0)[i] if i < 2 else None
        comp = invoke(rng.randint(-128, 127), op, argument(op, rng, phase, p))
        out.append(hx({'begin': lambda: tcap_begin(_random_tid(rng), None, [comp]),
                       'continue': lambda: tcap_continue(_random_tid(rng), _random_tid(rng), None, [comp]),
                       'end': lambda: tcap_end(_random_tid(rng), None, [comp])}[msg]()))
    return out


# ==========================================================================
# Arguments with given values (call flows)
# ==========================================================================
def _given(typ, value, phase=4):
    return schema(phase).encode(typ, random.Random(0), 0.0, value)


def arg_initial_dp(service_key, called=None, calling=None, category=None, event_type=None,
                   imsi=None, vlr=None, cell=None, call_ref=None, msc=None):
    """Initial DP with the elements given: numbers as digit strings (ISUP
    called/calling, E.164), cell (mcc, mnc, lac, ci)."""
    v = {'serviceKey': service_key}
    if called is not None:
        v['calledPartyNumber'] = isup_number('called', called, 4)
    if calling is not None:
        v['callingPartyNumber'] = isup_number('calling', calling, 4)
    if category is not None:
        v['callingPartysCategory'] = bytes([category])
    if event_type is not None:
        v['eventTypeBCSM'] = event_type
    if imsi is not None:
        v['iMSI'] = tbcd(imsi)
    if vlr is not None or cell is not None:
        loc = v['locationInformation'] = {}
        if vlr is not None:
            loc['vlr-number'] = address_string(vlr)
        if cell is not None:
            loc['cellGlobalIdOrServiceAreaIdOrLAI'] = {'cellGlobalIdOrServiceAreaIdFixedLength': plmn(
                cell[0], cell[1]) + cell[2].to_bytes(2, 'big') + cell[3].to_bytes(2, 'big')}
    if call_ref is not None:
        v['callReferenceNumber'] = call_ref
    if msc is not None:
        v['mscAddress'] = address_string(msc)
    return _given('InitialDPArg', v)


def arg_initial_dp_sms(service_key, dest=None, calling=None):
    v = {'serviceKey': service_key, 'eventTypeSMS': 1}
    if dest is not None:
        v['destinationSubscriberNumber'] = address_string(dest)
    if calling is not None:
        v['callingPartyNumber'] = address_string(calling)
    return _given('InitialDPSMSArg', v)


def arg_request_report_sms_event(events=((2, 1), (3, 1))):
    return _given('RequestReportSMSEventArg', {'sMSEvents': [
        {'eventTypeSMS': t, 'monitorMode': m} for t, m in events]})


def arg_event_report_sms(event=2):
    return _given('EventReportSMSArg', {'eventTypeSMS': event, 'eventSpecificInformationSMS': {
        'o-smsSubmissionSpecificInfo': {}}})


def arg_request_report_bcsm_event(events):
    """events: (event type, monitor mode[, leg])."""
    return _given('RequestReportBCSMEventArg', {'bcsmEvents': [
        dict({'eventTypeBCSM': e[0], 'monitorMode': e[1]},
             **({'legID': {'sendingSideID': bytes([e[2]])}} if len(e) > 2 else {})) for e in events]})


def arg_apply_charging(max_duration, phase=4, release=True):
    tdc = {'maxCallPeriodDuration': max_duration}
    if release:
        tdc['releaseIfdurationExceeded'] = {'tone': True} if phase in (1, 2) else True
    ach = schema(phase).encode('AChChoice', random.Random(0), 0.0, {'timeDurationCharging': tdc})
    return _given('ApplyChargingArg', {'aChBillingChargingCharacteristics': ach,
                                       'partyToCharge': {'sendingSideID': b'\x01'}}, phase)


def arg_event_report_bcsm(event, leg=None, cause_value=None):
    """Event Report BCSM; a cause goes in the event's specific information."""
    v = {'eventTypeBCSM': event, 'miscCallInfo': {'messageType': 0 if event in (5, 9) else 1}}
    if leg is not None:
        v['legID'] = {'receivingSideID': bytes([leg])}
    if cause_value is not None:
        alt, member = {4: ('routeSelectFailureSpecificInfo', 'failureCause'),
                       5: ('oCalledPartyBusySpecificInfo', 'busyCause')}.get(
            event, ('oDisconnectSpecificInfo', 'releaseCause'))
        v['eventSpecificInformationBCSM'] = {alt: {member: cause(cause_value)}}
    return _given('EventReportBCSMArg', v)


def arg_apply_charging_report(time_value, leg=2, active=True):
    result = schema().encode('CallResult', random.Random(0), 0.0, {'timeDurationChargingResult': {
        'partyToCharge': {'receivingSideID': bytes([leg])},
        'timeInformation': {'timeIfNoTariffSwitch': time_value}, 'legActive': active}})
    return tlv(b'\x04', result)


def arg_release_call(cause_value):
    return tlv(b'\x04', cause(cause_value, 3))


def arg_connect(called):
    return _given('ConnectArg', {'destinationRoutingAddress': [isup_number('called', called, 4)]})


def arg_connect_to_resource():
    return _given('ConnectToResourceArg', {'resourceAddress': {'none': True}})


def arg_prompt_and_collect(min_digits=1, max_digits=4):
    return _given('PromptAndCollectUserInformationArg', {'collectedInfo': {'collectedDigits': {
        'minimumNbOfDigits': min_digits, 'maximumNbOfDigits': max_digits, 'endOfReplyDigit': b'\x0b'}},
        'disconnectFromIPForbidden': True,
        'informationToSend': {'inbandInfo': {'messageID': {'elementaryMessageID': 1}}}})


def res_prompt_and_collect(ds):
    return schema().encode('ReceivedInformationArg', random.Random(0), 0.0, {
        'digitsResponse': bytes([(len(ds) % 2) << 5]) + bcd_isup(ds)})


def arg_play_announcement(message_id):
    return _given('PlayAnnouncementArg', {'informationToSend': {'inbandInfo': {
        'messageID': {'elementaryMessageID': message_id}}},
        'requestAnnouncementCompleteNotification': True})


def arg_specialized_resource_report(phase=4):
    if phase in (1, 2, 3):
        return b'\x05\x00'
    return _given('SpecializedResourceReportArg', {'allAnnouncementsComplete': True})


def arg_initial_dp_gprs(service_key=1, event_type=11, msisdn='491720000001',
                        imsi='262011234567890', apn_=None):
    """Initial DP GPRS: a PDP context establishment by default."""
    v = {'serviceKey': service_key, 'gPRSEventType': event_type,
         'mSISDN': address_string(msisdn), 'iMSI': tbcd(imsi)}
    if apn_ is not None:
        v['accessPointName'] = apn(apn_)
    return _given('InitialDPGPRSArg', v, 3)


def arg_apply_charging_gprs(volume=None, time=600):
    """A volume limit when given, else a time limit."""
    limit = {'maxTransferredVolume': volume} if volume is not None else {'maxElapsedTime': time}
    return _given('ApplyChargingGPRSArg', {'chargingCharacteristics': limit}, 3)


def arg_apply_charging_report_gprs(volume=None, time=600, active=True):
    result = ({'transferredVolume': {'volumeIfNoTariffSwitch': volume}} if volume is not None
              else {'elapsedTime': {'timeGPRSIfNoTariffSwitch': time}})
    return _given('ApplyChargingReportGPRSArg', {'chargingResult': result, 'active': active}, 3)


def arg_release_gprs(gprs_cause=0x25):
    return _given('ReleaseGPRSArg', {'gprsCause': bytes([gprs_cause])}, 3)


def arg_pdp_only():
    """Continue GPRS / Cancel GPRS without a PDP id."""
    return _given('ContinueGPRSArg', {}, 3)


def arg_request_report_gprs_event(events=((12, 1), (13, 0))):
    return _given('RequestReportGPRSEventArg', {'gPRSEvent': [
        {'gPRS-EventType': t, 'monitorMode': m} for t, m in events]}, 3)


def arg_event_report_gprs(event_type=13, initiating_entity=0):
    """Event Report GPRS; a detach or disconnect carries its initiating entity."""
    v = {'gPRSEventType': event_type, 'miscGPRSInfo': {'messageType': 0}}
    alt = {3: 'detachSpecificInformation', 13: 'disconnectSpecificInformation'}.get(event_type)
    if alt is not None:
        v['gPRSEventSpecificInformation'] = {alt: {'initiatingEntity': initiating_entity}}
    return _given('EventReportGPRSArg', v, 3)


# ==========================================================================
# Command line
# ==========================================================================
def main(argv=None):
    ap = argparse.ArgumentParser(description=__doc__.split('\n\n')[0])
    sub = ap.add_subparsers(dest='cmd', required=True)
    sub.add_parser('ops', help='operations: code, name, group')
    c = sub.add_parser('corpus', help='random messages, one hex line each')
    c.add_argument('-n', type=int, default=100)
    c.add_argument('--seed', type=int, default=1)
    c.add_argument('--msg', choices=MSG_TYPES)
    c.add_argument('--ops', help='comma-separated operation names or codes')
    c.add_argument('--phase', type=int, choices=(2, 3, 4))
    c.add_argument('--definite', action='store_true', help='definite lengths only')
    c.add_argument('--comments', action='store_true', help="a '# description' line before each")
    o = sub.add_parser('op', help='one message with one Invoke of an operation')
    o.add_argument('name')
    o.add_argument('--seed', type=int, default=1)
    o.add_argument('--msg', choices=('begin', 'continue', 'end'), default='begin')
    o.add_argument('--phase', type=int, default=4)
    group = o.add_mutually_exclusive_group()
    group.add_argument('--all', action='store_true', help='every optional member present')
    group.add_argument('--none', action='store_true', help='no optional member')
    d = sub.add_parser('dump', help='the element tree of a hex message')
    d.add_argument('hex')
    a = ap.parse_args(argv)
    if a.cmd == 'ops':
        for code, op in sorted(camel_types.OPERATIONS.items()):
            print('%3d %s %s' % (code, op[0], op[3]))
    elif a.cmd == 'corpus':
        ops = [int(x) if x.isdigit() else x for x in a.ops.split(',')] if a.ops else None
        for m in random_corpus(a.n, a.seed, msg=a.msg, ops=ops, phase=a.phase,
                               indef=False if a.definite else None):
            print(('# %s\n' % m['desc'] if a.comments else '') + m['hex'])
    elif a.cmd == 'op':
        rng = random.Random(a.seed)
        p = 1.0 if a.all else 0.0 if a.none else None
        comp = invoke(1, a.name, argument(a.name, rng, a.phase, p))
        dlg = dialogue_portion('aarq' if a.msg == 'begin' else 'aare', default_acn(a.name, a.phase))
        print(hx({'begin': lambda: tcap_begin(1, dlg, [comp]),
                  'continue': lambda: tcap_continue(1, 2, dlg, [comp]),
                  'end': lambda: tcap_end(2, dlg, [comp])}[a.msg]()))
    else:
        print(dump(bytes.fromhex(a.hex)))
    return 0


if __name__ == '__main__':
    sys.exit(main())
