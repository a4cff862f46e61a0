"""The message generators a test draws its messages from.

The project's own generator (camelgen) is always there.  When the reference
kit is found ($DPX_REFERENCE_TOOLS, else ../shared/tools beside the
repository), its generator (capgen.py) is a second, independent source: a
test runs its comparison over each source's messages in turn.  Both
generators offer the same message-building calls (camelgen.py's TCAP and
call-flow builders), so a test takes either as `gen`.

    for name, gen in sources.generators():
        msgs = gen.make_message(rng, msg='begin', indef=False)['hex'] ...

tshark is driven by tshark_pdml (pcap + tshark command) whatever the source.
"""

import os
import sys
from pathlib import Path

HERE = Path(__file__).resolve().parent
REPO = HERE.parents[1]
if str(HERE) not in sys.path:
    sys.path.insert(0, str(HERE))
import camelgen  # noqa: E402
import tshark_pdml  # noqa: E402

OWN = 'camelgen'
KIT = 'reference kit'


def kit_dir():
    return Path(os.environ.get('DPX_REFERENCE_TOOLS') or REPO.parent / 'shared' / 'tools')


def kit():
    """The reference kit's capgen module, or None when the kit is not there."""
    folder = kit_dir()
    if not (folder / 'capgen.py').is_file():
        return None
    if str(folder) not in sys.path:
        sys.path.append(str(folder))
    import capgen  # noqa: E402 (found only at run time)
    return capgen


def generators(with_kit=True):
    """[(source name, generator module)]: camelgen first, then the kit's."""
    out = [(OWN, camelgen)]
    k = kit() if with_kit else None
    return out + ([(KIT, k)] if k is not None else [])
