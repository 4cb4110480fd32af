# Shared by the end-to-end tests that read the window as a screen reader does: the program's
# node in the accessibility tree, all nodes below one, and whether a node is on the screen.
import sys
import time

import pyatspi


def app():
    for _ in range(100):
        d = pyatspi.Registry.getDesktop(0)
        for i in range(d.childCount):
            a = d.getChildAtIndex(i)
            if a is not None and a.name and "zettora" in a.name.lower():
                return a
        time.sleep(0.2)
    sys.exit("Zettora nicht im Zugriffsbaum")


def alle(a):
    yield a
    for i in range(a.childCount):
        k = a.getChildAtIndex(i)
        if k is not None:
            yield from alle(k)


def sichtbar(a):
    return a.getState().contains(pyatspi.STATE_SHOWING)
