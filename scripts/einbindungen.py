#!/usr/bin/env python3
"""Checks the include graph of the program's folders.

The folders stand in layers: platform, store, citations, exchange, dialogs, app. A file may include
headers of its own layer and of the layers below, never of a layer above. A header and its source
file count as one module (app/Liste.h and app/Liste.cpp are "app/Liste"); no modules may depend on
each other in a circle.

The pages the main window composes (the widgets of forms/TFenster.ui whose class has a Designer
form of its own) keep their controls to themselves: no file in app/ or dialogs/ but the page's own
source reaches its form through the window (`ui.OptionenSeite->ui.`), and only the page's own
header names the tests' way to its form (SeitenFormular). Others use what the page offers.

Run from anywhere; checks the files git knows. Prints each fault and exits with 1 when there is one.
"""

import os
import re
import subprocess
import sys
import xml.etree.ElementTree as ET

SCHICHTEN = ["platform", "store", "citations", "exchange", "dialogs", "app"]
FENSTER = "app/TFenster"
EINBINDUNG = re.compile(r'^\s*#\s*include\s+"([^"]+)"')


def module(pfad):
    return os.path.splitext(pfad)[0]


def seiten():
    """The window's pages: {name in the window: (class, its header)} for every widget of
    forms/TFenster.ui whose class has a form of its own in forms/."""
    wurzel = ET.parse("forms/TFenster.ui").getroot()
    kopf = {}
    for cw in wurzel.iter("customwidget"):
        klasse, header = cw.findtext("class", ""), cw.findtext("header", "")
        if os.path.exists(os.path.join("forms", klasse.split("::")[-1] + ".ui")):
            kopf[klasse] = header
    return {w.get("name"): (w.get("class"), kopf[w.get("class")])
            for w in wurzel.iter("widget") if w.get("class") in kopf}


def seitenfehler(dateien):
    """Files of app/ and dialogs/ that reach a page's controls from outside the page."""
    fehler = []
    gefunden = seiten()
    if not gefunden:
        return fehler
    zugriff = re.compile(r"\b(" + "|".join(sorted(gefunden)) + r")\s*->\s*ui\b")
    formular = re.compile(r"\bSeitenFormular\b")
    eigene = {module(h) for _, h in gefunden.values()}
    for datei in dateien:
        if datei.split("/")[0] not in ("app", "dialogs"):
            continue
        with open(datei, encoding="utf-8") as f:
            for nr, zeile in enumerate(f, 1):
                code = zeile.split("//", 1)[0]
                for m in zugriff.finditer(code):
                    klasse, header = gefunden[m.group(1)]
                    if datei != module(header) + ".cpp":
                        fehler.append(f"{datei}:{nr}: greift in die Steuerelemente der Seite {m.group(1)} "
                                      f"({klasse}); sie bietet an, was andere lesen oder setzen")
                if formular.search(code) and not (datei.endswith(".h") and module(datei) in eigene):
                    fehler.append(f"{datei}:{nr}: SeitenFormular ist der Weg der Tests zu den Formularen der Seiten")
    return fehler


def main():
    wurzel = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
    os.chdir(wurzel)
    dateien = subprocess.run(["git", "ls-files", "--", *[s + "/" for s in SCHICHTEN]], check=True,
                             capture_output=True, text=True).stdout.split()
    dateien = [d for d in dateien if d.endswith((".cpp", ".h"))]
    bekannt = set(dateien)
    kanten = {}
    fehler = []
    for datei in dateien:
        von = module(datei)
        kanten.setdefault(von, set())
        schicht = SCHICHTEN.index(datei.split("/")[0])
        with open(datei, encoding="utf-8") as f:
            for nr, zeile in enumerate(f, 1):
                m = EINBINDUNG.match(zeile)
                if not m or m.group(1) not in bekannt:
                    continue
                ziel = m.group(1)
                zielschicht = SCHICHTEN.index(ziel.split("/")[0])
                if zielschicht > schicht:
                    fehler.append(f"{datei}:{nr}: bindet {ziel} aus einer höheren Schicht ein")
                if module(ziel) not in (von, FENSTER):
                    kanten[von].add(module(ziel))

    # Strongly connected components (Tarjan, iterative): each one with more than one module is a circle.
    index, tief, stapel, aufStapel, kreise = {}, {}, [], set(), []
    zaehler = 0
    for start in sorted(kanten):
        if start in index:
            continue
        arbeit = [(start, iter(sorted(kanten[start])))]
        index[start] = tief[start] = zaehler
        zaehler += 1
        stapel.append(start)
        aufStapel.add(start)
        while arbeit:
            knoten, nachfolger = arbeit[-1]
            weiter = False
            for n in nachfolger:
                if n not in kanten:
                    continue
                if n not in index:
                    index[n] = tief[n] = zaehler
                    zaehler += 1
                    stapel.append(n)
                    aufStapel.add(n)
                    arbeit.append((n, iter(sorted(kanten[n]))))
                    weiter = True
                    break
                if n in aufStapel:
                    tief[knoten] = min(tief[knoten], index[n])
            if weiter:
                continue
            arbeit.pop()
            if arbeit:
                tief[arbeit[-1][0]] = min(tief[arbeit[-1][0]], tief[knoten])
            if tief[knoten] == index[knoten]:
                teil = []
                while True:
                    n = stapel.pop()
                    aufStapel.discard(n)
                    teil.append(n)
                    if n == knoten:
                        break
                if len(teil) > 1:
                    kreise.append(sorted(teil))
    for kreis in kreise:
        fehler.append("Kreis: " + " -> ".join(kreis))
    fehler += seitenfehler(dateien)

    for f in fehler:
        print(f)
    if fehler:
        return 1
    print(f"Einbindungen geprüft: {len(dateien)} Dateien, keine nach oben, kein Kreis, "
          "keine Seite von außen in ihren Steuerelementen.")
    return 0


if __name__ == "__main__":
    sys.exit(main())
