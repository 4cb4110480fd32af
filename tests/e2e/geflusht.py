"""Reads an strace log (-f, openat/fsync/rename/exit_group) of the program and checks that every
file renamed into the folder given was flushed before the rename and its folder after it, all
before the main thread ended the process. Prints what is missing; exit code 1 then."""
import os
import re
import sys


def zeilen_verbinden(zeilen):
    """Joins the halves of calls that strace split between threads."""
    offen = {}
    for z in zeilen:
        pid, _, rest = z.partition(" ")
        if rest.endswith("<unfinished ...>"):
            offen[pid] = rest[: -len("<unfinished ...>")].rstrip()
            continue
        m = re.match(r"\s*<\.\.\. \w+ resumed>(.*)", rest)
        if m and pid in offen:
            rest = offen.pop(pid) + m.group(1)
        yield pid, rest.strip()


def pruefen(protokoll, ordner):
    ordner = os.path.realpath(ordner)
    offen = {}  # (pid, fd) -> path
    geflusht = set()  # paths flushed since they were last opened
    letzter_flush = {}  # path -> number of its last flush
    umbenannt = []  # (target, number of the rename)
    hauptthread = None
    ende = None
    for n, (pid, z) in enumerate(zeilen_verbinden(open(protokoll, encoding="utf-8", errors="replace").read().splitlines())):
        hauptthread = hauptthread or pid
        if m := re.match(r'openat\(AT_FDCWD, "([^"]*)", .*\) = (\d+)', z):
            offen[(pid, m.group(2))] = m.group(1)
            geflusht.discard(m.group(1))
        elif (m := re.match(r"f(?:data)?sync\((\d+)\)\s*= 0", z)) and (pid, m.group(1)) in offen:
            pfad = offen[(pid, m.group(1))]
            geflusht.add(pfad)
            letzter_flush[pfad] = n
        elif m := re.match(r'rename(?:at2?)?\((?:AT_FDCWD, )?"([^"]*)", (?:AT_FDCWD, )?"([^"]*)".*\)\s*= 0', z):
            if m.group(1) not in geflusht:
                return f"nicht geflusht vor dem Umbenennen: {m.group(1)}"
            umbenannt.append((m.group(2), n))
        elif z.startswith("exit_group(") and pid == hauptthread and ende is None:
            ende = n
    ziele = [(p, n) for p, n in umbenannt if os.path.realpath(p).startswith(ordner + os.sep)]
    if not ziele:
        return "nichts geschrieben"
    if ende is None:
        return "kein Ende des Prozesses im Protokoll"
    for pfad, n in ziele:
        if not n < letzter_flush.get(os.path.dirname(pfad), -1) < ende:
            return f"Ordner nicht geflusht nach dem Umbenennen: {pfad}"
    return None


if __name__ == "__main__":
    fehler = pruefen(sys.argv[1], sys.argv[2])
    if fehler:
        print(fehler)
        sys.exit(1)
