#!/usr/bin/env python3
"""camelgen's own checks: encodings worked out by hand from the ASN.1 and the
parameter layouts, every operation's argument well-formed with its optional
members all absent and all present, the random corpus's reach, seeds.

    python3 tools/camelgen/test_camelgen.py
"""

import random
import sys
import unittest
from pathlib import Path

sys.dont_write_bytecode = True
sys.path.insert(0, str(Path(__file__).resolve().parent))
import camel_types  # noqa: E402
import camelgen as c  # noqa: E402
import tshark_pdml  # noqa: E402

# (what, built, expected hex)
ENCODINGS = [
    ('tag 2', lambda: c.tag(2), '82'),
    ('tag 50 constructed', lambda: c.tag(50, constructed=True), 'bf32'),
    ('tag 200', lambda: c.tag(200), '9f8148'),
    ('length 127', lambda: c.length(127), '7f'),
    ('length 200', lambda: c.length(200), '81c8'),
    ('length 300', lambda: c.length(300), '82012c'),
    ('INTEGER 127', lambda: c.int_content(127), '7f'),
    ('INTEGER 128', lambda: c.int_content(128), '0080'),
    ('INTEGER -128', lambda: c.int_content(-128), '80'),
    ('INTEGER -129', lambda: c.int_content(-129), 'ff7f'),
    ('OID dialogue-as', lambda: c.oid_content(c.DIALOGUE_AS), '00118605010101'),
    ('TBCD odd', lambda: c.tbcd('12345'), '2143f5'),
    ('ISUP digits odd', lambda: c.bcd_isup('12345'), '214305'),
    ('PLMN 2-digit MNC', lambda: c.plmn('262', '01'), '62f210'),
    ('PLMN 3-digit MNC', lambda: c.plmn('310', '410'), '130014'),
    ('time zone -5 quarters', lambda: c.time_and_timezone(2024, 5, 17, 10, 30, 0, -5),
     '0242507101030058'),
    ('APN', lambda: c.apn('mms.example.net'), '036d6d73076578616d706c65036e6574'),
    ('ISUP calling, NI, restricted, network', lambda: c.isup_number('calling', '4930123', 4, 1, 1, 1, 3),
     '849794032103'),
    ('cause 17 user busy, public network local user', lambda: c.cause(17, 1), '8191'),
    ('AARQ cap2', lambda: c.dialogue_portion('aarq', 'cap2'),
     '6b1e281c060700118605010101a011600f80020780a109060704000001003201'),
    ('AARE rejected, provider diagnostic 2', lambda: c.dialogue_portion(
        'aare', 'cap4', result=1, diag=2, diag_provider=True, version=False),
     '6b26282406070011860501010' '1a0196117a109060704000001170304a203020101a305a203020102'),
    ('ABRT user', lambda: c.dialogue_portion('abrt', abort_source=0),
     '6b12281006070011860501010' '1a0056403800100'),
    ('AUDT uni-dialogue-as', lambda: c.dialogue_portion('audt', 'cap3-sms', version=False),
     '6b1a281806070011860501020' '1a00d600ba109060704000001150' '33d'),
    ('Begin, activityTest', lambda: c.tcap_begin(0x10, None, [c.invoke(1, 'activityTest')]),
     '62104804000000106c08a106020101020137'),
    ('Invoke indefinite, linked id', lambda: c.invoke(1, 0, b'\x30\x00', linked_id=-2, indef={'comp'}),
     'a1800201018001fe020100300000' '00'),
    ('Return Result Last, sequence indefinite', lambda: c.return_result(
        5, 'activityTest', indef={'seq'}), 'a20a0201053080020137' '0000'),
    ('Return Result Not Last, no result', lambda: c.return_result(5, last=False), 'a703020105'),
    ('Return Error systemFailure', lambda: c.return_error(3, 'systemFailure', b'\x0a\x01\x02'),
     'a30902010302010b0a0102'),
    ('Reject, NULL id, general problem 2', lambda: c.reject(None, 'general', 2), 'a40505008001' '02'),
    ('Abort, P-Abort 1', lambda: c.tcap_abort(b'\x01\x02', 1), '67074902010' '24a0101'),
    ('Release Call cause 31', lambda: c.arg_release_call(31), '0402839f'),
    ('SCCP UDT', lambda: tshark_pdml.sccp(b'\xaa'), '0900030507' '024292' '024292' '01aa'),
    ('MTP3 label, OPC 1 DPC 2', lambda: tshark_pdml.mtp3(b'', 1, 2), '8302400000'),
]

MALFORMED = ['6203480101' '00', '620648010149', '6280480101', '6202' '0480', '6204800301']


class Encodings(unittest.TestCase):
    def test_table(self):
        for what, build, want in ENCODINGS:
            with self.subTest(what):
                self.assertEqual(build().hex(), want)

    def test_malformed_rejected(self):
        for h in MALFORMED:
            with self.subTest(h):
                self.assertFalse(c.ber_ok(bytes.fromhex(h)))

    def test_ludt_above_255_octets(self):
        data = bytes(300)
        u = tshark_pdml.sccp(data)
        self.assertEqual(u[0], 0x13)
        start = 8 + int.from_bytes(u[7:9], 'little')     # the data pointer, counted from its second octet
        self.assertEqual(int.from_bytes(u[start:start + 2], 'little'), 300)


class Arguments(unittest.TestCase):
    def test_every_operation_all_and_none(self):
        """Each argument, result and error parameter: well-formed BER alone
        and inside a message, at every phase, optional members all absent
        and all present (every member's tag then appears)."""
        rng = random.Random(1)
        for code, (name, arg, res, _) in sorted(camel_types.OPERATIONS.items()):
            for phase in (2, 3, 4):
                for p in (0.0, 1.0):
                    with self.subTest(op=name, phase=phase, p=p):
                        a = c.argument(code, rng, phase, p)
                        if arg is None:
                            self.assertIsNone(a)
                            continue
                        self.assertTrue(c.ber_ok(a))
                        m = c.tcap_begin(1, c.dialogue_portion('aarq', c.default_acn(code, phase)),
                                         [c.invoke(1, code, a)])
                        self.assertTrue(c.ber_ok(m))
                        if res:
                            self.assertTrue(c.ber_ok(c.result_value(code, rng, phase, p)))
        for e in c.ERRORS:
            param = c.error_parameter(e, rng)
            self.assertEqual(param is None, camel_types.ERRORS[e][1] is None, e)

    def test_optional_members_reach(self):
        """With every optional member present, InitialDP holds all its tags."""
        idp = c.argument('initialDP', random.Random(2), 4, 1.0)
        tops = [n[5].hex() for n in c.parse_ber(idp) if n[4] == 1]
        self.assertEqual(len(tops), len(c.schema(4).node('InitialDPArg')[1]))
        self.assertIn('bf3b', tops)
        bare = c.argument('initialDP', random.Random(2), 4, 0.0)
        self.assertEqual([n[5].hex() for n in c.parse_ber(bare) if n[4] == 1], ['80'])

    def test_phase_encodings(self):
        self.assertEqual(c.arg_specialized_resource_report(2), b'\x05\x00')
        self.assertIn(c.argument('specializedResourceReport', random.Random(1), 4, 1.0)[:2].hex(),
                      ('9f32', '9f33'))
        for phase, inner in ((2, 'a1030101ff'), (4, '8101ff')):
            self.assertIn(inner, c.arg_apply_charging(60, phase).hex())


class Corpus(unittest.TestCase):
    def test_reach_and_seeds(self):
        corpus = c.random_corpus(3000, seed=11)
        self.assertEqual(corpus, c.random_corpus(3000, seed=11))
        self.assertNotEqual(corpus[:20], c.random_corpus(20, seed=12))
        data = [bytes.fromhex(m['hex']) for m in corpus]
        self.assertTrue(all(c.ber_ok(d) for d in data))
        self.assertEqual({d[0] for d in data}, {0x61, 0x62, 0x64, 0x65, 0x67})
        text = ' '.join(m['hex'].lower() for m in corpus)
        for name, oid in c.ACNS.items():
            with self.subTest(acn=name):
                self.assertIn(c.oid_content(oid).hex(), text)
        tags = {n[5][0] for d in data for n in c.parse_ber(d)}
        self.assertLessEqual({0xA1, 0xA2, 0xA3, 0xA4, 0xA7, 0x4A, 0x6B}, tags)
        indefinite = {n[5][0] for d in data for n in c.parse_ber(d) if n[2] is None}
        self.assertLessEqual({0x62, 0x6B, 0x28, 0xA0, 0x60, 0x6C, 0xA1, 0x30}, indefinite)


if __name__ == '__main__':
    unittest.main()
