# The accessibility finder of the end-to-end scripts, for the shell (`zugriff BEFEHL ...` in
# xumgebung.sh). A NAME matches a node's name or its hint (description); "Anfang*" matches the
# names that begin so, "*Teil*" those that hold it, "*" any. A command that looks for a node asks again
# until it is there (10 seconds) and ends the script with an error when it does not come.
#   mitte ROLLE NAME [BREITE]   the centre of the shown control ("x y"), at most BREITE wide; a
#                               control of a shown dialog comes before one of the main window
#   druecken ROLLE NAME [NEBEN_ROLLE NEBEN_NAME]
#                               its default action, shown or not; with a neighbour: the control of
#                               that name on the page that holds the other one
#   zeigt ROLLE NAME ja|nein    waits until such a control is shown (or is not); prints what it saw
#   liste                       the main list's titles (column 3), one a line
#   reihe N                     the centre of row N of the main list
#   zeile TEXT                  the centre of the main list's row whose title is (or holds) TEXT
#   auswahl                     the list's row count, its selected rows and the first one's title
#   feld | suche                the search field's text | its centre
#   zaehler                     the list's counter ("… Notizen")
#   editor | editormitte        the note editor's text | its centre
#   texte                       the text of every shown text field, one a line
#   textfeld TEXT               the centre of the shown single-line field that holds TEXT
#   zeigt_text TEXT             "ja" when a label or the title field shows TEXT
#   zellen                      the keyword grid's cells under the list, on one line
#   knoten | knotenmitte NAME | unten
#                               the outline's shown nodes, one a line | the centre of the node
#                               whose text begins with NAME | a point in the outline below its nodes
#   ordner PFAD                 types PATH into the open folder dialog and accepts it
#   meldung                     the text of the next message box, answered with "OK"
#   titel ANFANG                the shown single-line field whose text begins so (the title)
#   layout | stilname           the layout checks of the main page | of the style page's name and
#                               grid, one line per fault (nothing when all is well)
#   verweise | verweismitte NAME
#                               the backlinks shown, one a line ("ausserhalb" after one outside the
#                               window) | a point on the backlink NAME
#   hervorgehoben WORT          the background colour of WORT in the editor ("keine")
#   gewaehlt NAME               whether the radio button NAME is checked ("ja"/"nein")
import sys
import time

import pyatspi

from zugriffsbaum import alle, app, sichtbar


def passt(k, name):
    if name == "*":
        return True
    for n in (k.name, k.description):
        if not n:
            continue
        if len(name) > 1 and name.startswith("*") and name.endswith("*"):
            if name[1:-1] in n:
                return True
        elif name.endswith("*") and len(name) > 1:
            if n.startswith(name[:-1]):
                return True
        elif n == name:
            return True
    return False


def warten(bedingung, sekunden=10, fehler="nicht gefunden", nur_gezeigt=True):
    """The shown nodes (or all) that meet the condition, asked again until there is one."""
    for _ in range(sekunden * 5):
        treffer = [k for k in alle(app()) if (sichtbar(k) or not nur_gezeigt) and bedingung(k)]
        if treffer:
            return treffer
        time.sleep(0.2)
    sys.exit(fehler)


def rahmen(k):
    return k.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)


def mitte(k):
    e = rahmen(k)
    print(e.x + e.width // 2, e.y + e.height // 2)


def text(k):
    t = k.queryText()
    return t.getText(0, t.characterCount)


def im_dialog(k):
    while k is not None:
        if k.getRoleName() in ("dialog", "alert", "file chooser"):
            return True
        k = k.parent
    return False


def gezeigt():
    return [k for k in alle(app()) if sichtbar(k)]


def tabelle():
    """The main list: the shown table of five columns."""
    t = warten(lambda k: k.getRoleName() == "table" and k.queryTable().nColumns == 5, fehler="keine Liste")
    return t[0].queryTable()


def suchfeld():
    alles = warten(lambda k: k.getRoleName() == "push button" and k.name == "Alles", fehler="kein Alles")[0]
    return next(k for k in alle(alles.parent) if k.getRoleName() == "text")  # the field beside "Alles"


def editor():
    return next((k for k in gezeigt() if k.getRoleName() == "text"
                 and k.getState().contains(pyatspi.STATE_MULTI_LINE)), None)


def flaeche(k):
    e = rahmen(k)
    return e.width * e.height


def baum():
    # The outline: the largest tree shown (the backlink trees are small).
    return max((k for k in gezeigt() if k.getRoleName() in ("tree", "tree table")), key=flaeche)


def fenster():
    return next(k for k in gezeigt() if k.getRoleName() == "frame")


def innen(e, f):
    return (e.width > 0 and e.height > 0 and e.x >= f.x and e.y >= f.y and e.x + e.width <= f.x + f.width
            and e.y + e.height <= f.y + f.height)


# The icon row and the editor's captions, as the form gives them.
KOPF = ["Speichern", "Neu", "Schlagwörter", "Querverweis", "Datei", "Anhang", "Handbuch", "Einstellungen",
        "Schrift", "Formatieren"]

def ganz_oder_gekuerzt(name, voll):
    return name == voll or (name.endswith("…") and len(name) > 1 and voll.startswith(name[:-1]))

def layout():
    # A shortened caption keeps its whole text for the screen reader; on the screen each button
    # of the row has its own room inside the window, none squeezed under another.
    f = rahmen(fenster())
    knoepfe = [k for k in alle(app()) if sichtbar(k) and k.getRoleName() == "push button"]
    bisher = None
    for voll in KOPF:
        treffer = [k for k in knoepfe if k.name == voll]
        if not treffer:
            print("Beschriftung %s fehlt: %s" % (voll, sorted(k.name for k in knoepfe)))
            continue
        e = rahmen(treffer[0])
        if not innen(e, f) or e.width < 20:
            print("Knopf %s liegt nicht ganz im Fenster (%d, %d, %d)" % (voll, e.x, e.width, e.height))
        if bisher is not None and bisher.y == e.y and e.x < bisher.x + bisher.width:
            print("Knopf %s liegt über seinem Nachbarn" % voll)
        bisher = e
    liste = next(k for k in alle(app()) if sichtbar(k) and k.getRoleName() == "table")
    l = rahmen(liste)
    zellen = [rahmen(k) for k in alle(liste) if sichtbar(k) and k.getRoleName() == "table cell" and k.name]
    if not zellen:
        print("die Liste zeigt keine Zeile")
    for z in zellen:
        # A row that begins inside the list's frame and ends below it is cut; one that begins
        # below is not shown at all.
        if z.y + 2 < l.y + l.height < z.y + z.height:
            print("eine Zeile der Liste ist abgeschnitten (%d > %d)" % (z.y + z.height, l.y + l.height))
    # The left pane (the list with its frame and the page's margins) takes a third of the window.
    drittel = f.width // 3
    if not (drittel - 40 <= l.x + l.width - f.x <= drittel):
        print("der linke Bereich endet bei %d statt bei etwa %d" % (l.x + l.width - f.x, drittel))


def stilname():
    f = rahmen(fenster())
    for _ in range(40):
        t = [k for k in alle(app()) if sichtbar(k) and k.getRoleName() == "label" and k.name
             and k.name.startswith("Zitierr")]
        if t:
            break
        time.sleep(0.2)
    else:
        sys.exit("kein Name der Zitierrichtlinie")
    name = t[0].name
    ganz = name.startswith("Zitierrichtlinie: ") and name.endswith(".ztstyle")
    if not ganz or not innen(rahmen(t[0]), f):
        print("Name der Richtlinie: %r" % name)
    # The style grid: each of its ten rows lies inside every pane that holds it, up to the
    # window, so none is cut off by the page's bottom or hidden in the grid.
    gitter = [k for k in alle(app()) if sichtbar(k) and k.getRoleName() == "table"
              and any(c.getRoleName() == "table column header" and c.name == "Format" for c in k)]
    if not gitter:
        print("kein Raster der Zitierrichtlinie")
        return
    tabelle = gitter[0].queryTable()
    if tabelle.nRows != 10:
        print("das Raster hat %d Zeilen" % tabelle.nRows)
    for zeile in range(tabelle.nRows):
        e = rahmen(tabelle.getAccessibleAt(zeile, 0))
        k = gitter[0]
        while k is not None and k.getRoleName() != "application":
            try:
                drin = innen(e, rahmen(k))
            except NotImplementedError:  # a node without a place of its own
                drin = True
            if not drin:
                print("Zeile %d des Rasters ist nicht zu sehen (%s %s)" % (zeile + 1, k.getRoleName(), k.name))
                break
            k = k.parent


def verweisknoten():
    # The nodes of the backlink trees: every shown node outside the main list.
    return [k for k in alle(app()) if sichtbar(k) and k.name and k.name.startswith("Verweis")
            and k.getRoleName() in ("tree item", "list item", "table cell")
            and k.parent is not None and k.parent.getRoleName() != "table"]


befehl = sys.argv[1]
a = sys.argv[2:]
if befehl == "mitte":
    breite = int(a[2]) if len(a) > 2 else 100000
    treffer = warten(lambda k: k.getRoleName() == a[0] and passt(k, a[1]) and rahmen(k).width <= breite,
                     fehler="nicht gefunden: %s %s" % (a[0], a[1]))
    mitte(sorted(treffer, key=lambda k: not im_dialog(k))[0])
elif befehl == "druecken":
    wurzel = None
    if len(a) > 3:
        # Up from the neighbour until the page holds the control.
        wurzel = warten(lambda k: k.getRoleName() == a[2] and passt(k, a[3]), nur_gezeigt=False)[0].parent
        while wurzel is not None and not any(k.getRoleName() == a[0] and passt(k, a[1]) for k in alle(wurzel)):
            wurzel = wurzel.parent
    for _ in range(50):
        k = next((k for k in alle(wurzel if wurzel is not None else app())
                  if k.getRoleName() == a[0] and passt(k, a[1])), None)
        if k is not None:
            k.queryAction().doAction(0)
            break
        time.sleep(0.2)
    else:
        sys.exit("nicht gefunden: %s %s" % (a[0], a[1]))
elif befehl == "zeigt":
    def da():
        return any(k.getRoleName() == a[0] and passt(k, a[1]) for k in gezeigt())
    for _ in range(30):
        if da() == (a[2] == "ja"):
            break
        time.sleep(0.2)
    print("ja" if da() else "nein")
elif befehl == "liste":
    t = tabelle()
    for r in range(t.nRows):
        print(t.getAccessibleAt(r, 3).name)
elif befehl == "reihe":
    mitte(tabelle().getAccessibleAt(int(a[0]), 3))
elif befehl == "zeile":
    for _ in range(50):
        t = tabelle()
        zellen = [t.getAccessibleAt(r, 3) for r in range(t.nRows)]
        k = next((z for z in zellen if z.name == a[0]), None) or next((z for z in zellen if a[0] in z.name), None)
        if k is not None:
            mitte(k)
            break
        time.sleep(0.2)
    else:
        sys.exit("keine Zeile " + a[0])
elif befehl == "auswahl":
    t = tabelle()
    gewaehlt = list(t.getSelectedRows())
    print("Zeilen:", t.nRows, "gewaehlt:", gewaehlt)
    print("Text:", t.getAccessibleAt(gewaehlt[0], 3).name if gewaehlt else "")
elif befehl == "feld":
    print(text(suchfeld()))
elif befehl == "suche":
    mitte(suchfeld())
elif befehl == "zaehler":
    print(warten(lambda k: k.getRoleName() == "label" and k.name.endswith(" Notizen"))[0].name)
elif befehl == "editor":
    e = editor()
    print(text(e) if e is not None else "")
elif befehl == "editormitte":
    mitte(warten(lambda k: k.getRoleName() == "text" and k.getState().contains(pyatspi.STATE_MULTI_LINE))[0])
elif befehl == "texte":
    for k in gezeigt():
        if k.getRoleName() == "text":
            print(text(k).replace("\n", " "))
elif befehl == "textfeld":
    mitte(warten(lambda k: k.getRoleName() == "text" and not k.getState().contains(pyatspi.STATE_MULTI_LINE)
                 and text(k) == a[0], fehler="kein Feld mit " + a[0])[0])
elif befehl == "zeigt_text":
    def zeigt_ihn(k):
        if k.getRoleName() == "label":
            return k.name == a[0]
        return k.getRoleName() == "text" and text(k) == a[0]
    print("ja" if any(zeigt_ihn(k) for k in gezeigt()) else "nein")
elif befehl == "zellen":
    gitter = [k for k in gezeigt() if k.getRoleName() == "table" and k.queryTable().nColumns == 4]
    t = gitter[0].queryTable()
    print(" ".join(t.getAccessibleAt(r, c).name for r in range(t.nRows) for c in range(4)).strip())
elif befehl == "knoten":
    namen = [k.name.strip() for k in alle(baum()) if sichtbar(k) and k.getRoleName() in ("tree item", "table cell")]
    print("\n".join(" ".join(n.split()) for n in namen if n))
elif befehl == "knotenmitte":
    mitte(next(k for k in alle(baum()) if sichtbar(k) and k.name and k.name.startswith(a[0])))
elif befehl == "unten":
    e = rahmen(baum())
    print(e.x + e.width // 2, e.y + e.height - 10)
elif befehl == "ordner":
    dialog = warten(lambda k: k.getRoleName() in ("dialog", "file chooser")
                    and any(c.getRoleName() == "text" for c in alle(k)))[0]
    feld = [c for c in alle(dialog) if c.getRoleName() == "text" and sichtbar(c)
            and c.getState().contains(pyatspi.STATE_EDITABLE)][-1]
    feld.queryEditableText().setTextContents(a[0])
    for _ in range(50):
        if text(feld) == a[0]:
            break
        time.sleep(0.1)
    knopf = [c for c in alle(dialog) if c.getRoleName() == "push button"
             and c.name in ("Choose", "Auswählen", "Wählen", "Open", "Öffnen")][0]
    knopf.queryAction().doAction(0)
elif befehl == "meldung":
    def box(k):
        return k.getRoleName() in ("dialog", "alert") and any(
            c.getRoleName() == "push button" and c.name == "OK" for c in alle(k))
    b = warten(box, 20)[0]
    print(" | ".join(c.name for c in alle(b) if c.getRoleName() == "label" and c.name))
    next(c for c in alle(b) if c.getRoleName() == "push button" and c.name == "OK").queryAction().doAction(0)
    # Until this box is gone, it would be found again.
    for _ in range(50):
        try:
            if not sichtbar(b):
                break
        except Exception:
            break
        time.sleep(0.1)
elif befehl == "titel":
    titel = warten(lambda k: k.getRoleName() == "text" and not k.getState().contains(pyatspi.STATE_MULTI_LINE)
                   and text(k).startswith(a[0]), fehler="kein Titel " + a[0])
    print(text(titel[0]))
elif befehl == "layout":
    layout()
elif befehl == "stilname":
    stilname()
elif befehl == "verweise":
    f = rahmen(fenster())
    print("\n".join(sorted({k.name + ("" if innen(rahmen(k), f) else " ausserhalb") for k in verweisknoten()})))
elif befehl == "verweismitte":
    e = rahmen(next(k for k in verweisknoten() if k.name == a[0]))
    print(e.x + min(e.width // 2, 20), e.y + e.height // 2)
elif befehl == "hervorgehoben":
    t = editor().queryText()
    p = t.getText(0, -1).find(a[0])
    attribute = t.getAttributeRun(p + 1, False)[0] if p >= 0 else []
    print(next((x.split(":", 1)[1] for x in attribute if x.startswith("bg-color:")), "keine"))
elif befehl == "gewaehlt":
    k = warten(lambda k: k.getRoleName() == "radio button" and passt(k, a[0]))[0]
    print("ja" if k.getState().contains(pyatspi.STATE_CHECKED) else "nein")
elif befehl in ("kombimitte", "kombitexte"):
    # The shown list boxes that lie whole in the window: the centre of the first, or the texts.
    f = rahmen(fenster())
    kombis = [k for k in gezeigt() if k.getRoleName() == "combo box" and innen(rahmen(k), f)]
    if befehl == "kombimitte":
        mitte(kombis[0])
    else:
        print("|".join(k.name or "|".join(text(c) for c in alle(k) if c.getRoleName() == "text") for k in kombis))
else:
    sys.exit("unbekannter Befehl: " + befehl)
