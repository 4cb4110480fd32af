# The accessibility finder of the end-to-end scripts, for the shell:
#   zugriff.py mitte ROLLE NAME             the centre of the shown control ("x y")
#   zugriff.py druecken ROLLE NAME          its default action, shown or not
#   zugriff.py druecken ROLLE NAME NEBEN_ROLLE NEBEN_NAME
#                                           the control of that name on the page that holds the
#                                           other one (two pages with a "Start" button)
import sys

from zugriffsbaum import alle, finden, mitte

befehl, rolle, name = sys.argv[1:4]
if befehl == "mitte":
    print(*mitte(finden(rolle, name)))
elif befehl == "druecken":
    wurzel = None
    if len(sys.argv) > 5:
        # Up from the neighbour until the page holds the control.
        wurzel = finden(sys.argv[4], sys.argv[5], nur_sichtbar=False).parent
        while wurzel is not None and not any(k.getRoleName() == rolle and k.name == name for k in alle(wurzel)):
            wurzel = wurzel.parent
    finden(rolle, name, nur_sichtbar=False, wurzel=wurzel).queryAction().doAction(0)
else:
    sys.exit("unbekannter Befehl: " + befehl)
