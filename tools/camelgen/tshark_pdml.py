"""tshark as a reference decoder: TCAP messages -> one pcap -> one
`tshark -T pdml` run.

Each message is one record of link type 141 (LINKTYPE_MTP3): an ITU MTP3
routing label (SI 3, SCCP) and an SCCP UDT (LUDT above 255 octets) whose
called and calling addresses route on SSN 146, which tshark hands to TCAP
and CAMEL.  Each record has its own OPC/DPC pair, so tshark never matches
two messages as one transaction (that would carry the application context
of a Begin over to a later message with the same ids).

    write_pcap(path, [bytes, ...]); subprocess.run(tshark_cmd(path), ...)

Run tshark with WIRESHARK_CONFIG_DIR pointing to an empty folder, so no
user profile changes what it shows.  Python 3 standard library only.
"""

import struct

LINKTYPE_MTP3 = 141
SSN = 146
PREFERENCES = ('camel.tcap.ssn:%d' % SSN, 'tcap.persistentsrt:FALSE', 'camel.persistentsrt:FALSE',
               'mtp3.standard:ITU')


def _address(ssn):
    # address indicator: route on SSN (bit 7), SSN present (bit 2), no point code
    return bytes([2, 0x42, ssn])


def sccp(data, ssn=SSN):
    """SCCP UDT (class 0) carrying data; LUDT (hop counter 15, no
    segmentation) when data is longer than 255 octets."""
    called = calling = _address(ssn)
    if len(data) <= 255:
        # three one-octet pointers, each counted from itself
        return bytes([0x09, 0x00, 3, 2 + len(called), 1 + len(called) + len(calling)]) + \
            called + calling + bytes([len(data)]) + data
    # four two-octet pointers (called, calling, data, segmentation 0), low
    # octet first, each counted from its second octet (as tshark reads them)
    p_called = 7
    p_calling = p_called - 2 + len(called)
    p_data = p_calling - 2 + len(calling)
    return bytes([0x13, 0x00, 0x0F]) + struct.pack('<HHHH', p_called, p_calling, p_data, 0) + \
        called + calling + struct.pack('<H', len(data)) + data


def mtp3(payload, opc, dpc, sls=0):
    """ITU MTP3: SIO (national network, SI 3) and the 32-bit routing label."""
    label = (dpc & 0x3FFF) | (opc & 0x3FFF) << 14 | (sls & 15) << 28
    return bytes([0x83]) + struct.pack('<I', label) + payload


def point_codes(i):
    """A distinct (opc, dpc) pair for record i."""
    return 1 + i % 16000, 1 + (i // 16000) % 16000


def write_pcap(path, messages, start=1767225600):
    """One record per TCAP message (bytes), one second apart."""
    with open(path, 'wb') as f:
        f.write(struct.pack('<IHHiIII', 0xA1B2C3D4, 2, 4, 0, 0, 65535, LINKTYPE_MTP3))
        for i, m in enumerate(messages):
            rec = mtp3(sccp(m), *point_codes(i))
            f.write(struct.pack('<IIII', start + i, 0, len(rec), len(rec)) + rec)


def tshark_cmd(pcap, tshark='tshark'):
    cmd = [tshark, '-n', '-r', str(pcap), '-T', 'pdml']
    for p in PREFERENCES:
        cmd += ['-o', p]
    return cmd
