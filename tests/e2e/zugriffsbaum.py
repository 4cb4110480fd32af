# Shared by the end-to-end tests that read the window as a screen reader does: the program's
# node in the accessibility tree, all nodes below one, and whether a node is on the screen.
import os
import sys
import time

import pyatspi


def app():
    """The program's node; with two instances running, ZT_PID chooses the one of that process."""
    pid = int(os.environ.get("ZT_PID", "0"))
    for _ in range(100):
        d = pyatspi.Registry.getDesktop(0)
        for i in range(d.childCount):
            a = d.getChildAtIndex(i)
            if a is None:
                continue
            if a.get_process_id() == pid if pid else a.name and "zettora" in a.name.lower():
                return a
        time.sleep(0.2)
    sys.exit("Prozess %d nicht im Zugriffsbaum" % pid if pid else "Zettora nicht im Zugriffsbaum")


def alle(a):
    yield a
    for i in range(a.childCount):
        k = a.getChildAtIndex(i)
        if k is not None:
            yield from alle(k)


def sichtbar(a):
    return a.getState().contains(pyatspi.STATE_SHOWING)


def finden(rolle, name, nur_sichtbar=True, sekunden=10, wurzel=None):
    """The first node of role `rolle` named `name` (shown on the screen unless `nur_sichtbar` is
    false), asked again until it is there; ends the script when it does not come."""
    for _ in range(sekunden * 5):
        for k in alle(wurzel if wurzel is not None else app()):
            if k.getRoleName() == rolle and k.name == name and (not nur_sichtbar or sichtbar(k)):
                return k
        time.sleep(0.2)
    sys.exit("nicht gefunden: %s %s" % (rolle, name))


def mitte(k):
    """The centre of a node on the desktop."""
    e = k.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return e.x + e.width // 2, e.y + e.height // 2
