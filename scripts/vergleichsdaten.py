#!/usr/bin/env python3
"""Writes a data folder for the before/after run into the current folder: ideen.xml and
literatur.xml with many records of every kind of content the readers and writers treat apart
(umlauts, escapes, "<" and "&", line ends, keywords, links, citation marks, long texts, empty
fields), and one interrupted journal write for each database, so that the start-up recovers a
note and a source and the close writes both files. The same arguments give the same bytes.
Usage: vergleichsdaten.py [KARTEN [QUELLEN]]"""

import os
import random
import sys

karten = int(sys.argv[1]) if len(sys.argv) > 1 else 400
quellen = int(sys.argv[2]) if len(sys.argv) > 2 else 150
zufall = random.Random(35)

WOERTER = ["Zettel", "Kasten", "Öl", "Ärger", "Übermut", "Straße", "Grüße", "a&b", "x<y", "1 < 2",
           "C:\\pfad\\datei", "{Klammer}", "Tab\there", "€uro", "naïve", "日本", "#Begriff", "#Methode",
           "note://1_Erste", "ref://3", "[=Kestrand 1999, 12]", "https://example.org/a?b=c&d",
           "&amp;", "&lt;", "&#13;", "</inhalt>", "ß", "Maß", "weiß", "über"]
TYPEN = ["Buch", "Artikel", "Kapitel", "Sammelband"]
NACHNAMEN = ["Müller", "Kestrand", "Özdemir", "Ångström", "Lee", "van der Berg", "O'Neil", "Łukasz"]
VORNAMEN = ["Anna", "Talvin A.", "Jörg", "Éva", "Li", "Hans-Peter", ""]


def text(n):
    return " ".join(zufall.choice(WOERTER) for _ in range(n))


def mehrzeilig():
    zeilen = [text(zufall.randint(0, 12)) for _ in range(zufall.randint(1, 6))]
    return "\r\n".join(zeilen)


def autoren():
    namen = []
    for _ in range(zufall.randint(0, 4)):
        vor = zufall.choice(VORNAMEN)
        namen.append(zufall.choice(NACHNAMEN) + (", " + vor if vor else ""))
    return "; ".join(namen)


def element(tag, wert):
    wert = wert.replace("&", "&amp;").replace("<", "&lt;")
    return "<%s>%s</%s>\r\n" % (tag, wert, tag)


def stempel(i):
    return "20%02d%02d%02d%02d%02d" % (10 + i % 14, 1 + i % 12, 1 + i % 28, i % 24, i % 60)


with open("ideen.xml", "w", encoding="utf-8", newline="") as f:
    f.write('<?xml version="1.0"?>\r\n<version>6</version>\r\n<datensatzzahl>%d</datensatzzahl>\r\n<daten>\r\n'
            % karten)
    for i in range(1, karten + 1):
        f.write("<karte>\r\n")
        f.write(element("nummer", str(i)))
        f.write(element("datum", stempel(i)))
        f.write(element("titel", "Notiz %d %s" % (i, text(zufall.randint(0, 3)))))
        f.write("<inhalt>" + mehrzeilig().replace("&", "&amp;").replace("<", "&lt;") + " </inhalt>\r\n")
        f.write(element("bearbeitungen", str(i % 7)))
        f.write(element("erstellt", "%02d.%02d.20%02d" % (1 + i % 28, 1 + i % 12, 10 + i % 14)))
        f.write("</karte>\r\n")
    f.write("</daten>\r\n")

FELDER = ["Kurzzitat", "Untertitel", "Zeitschrift", "Herausgeber", "Sammelwerk", "Verlag", "Ort", "Auflage",
          "Seiten", "ISBN", "Anmerkung", "Schlagwoerter"]
with open("literatur.xml", "w", encoding="utf-8", newline="") as f:
    f.write('<?xml version="1.0"?>\r\n<version>6</version>\r\n<datensatzzahl>%d</datensatzzahl>\r\n<Daten>\r\n'
            % quellen)
    for i in range(1, quellen + 1):
        f.write("<Quelle>\r\n")
        f.write(element("Id", str(i)))
        f.write(element("Typ", TYPEN[i % 4]))
        a = autoren()
        f.write(element("Autor", a))
        f.write(element("Jahr", str(1900 + i % 120) if i % 9 else ""))
        f.write(element("Titel", "Titel %d %s" % (i, text(zufall.randint(1, 6)))))
        for feld in FELDER:
            if zufall.random() < 0.5:
                f.write(element(feld, text(zufall.randint(1, 5))))
        f.write(element("Erstautor", a.split(",")[0] if a else "o.V."))
        f.write(element("Bearbeitung", stempel(i)))
        f.write(element("erstellt", "01.01.2024"))
        f.write(element("bearbeitungen", "0"))
        f.write("</Quelle>\r\n")
    f.write("</Daten>\r\n")

# What an interrupted session left in the journals: a changed note and a new source.
os.makedirs("tmp/ideen", exist_ok=True)
os.makedirs("tmp/literatur", exist_ok=True)
with open("tmp/ideen/Gerettete Notiz.2", "w", encoding="utf-8", newline="") as f:
    f.write("Gerettet nach dem Absturz\r\nmit Ümlauten & <Zeichen>\r\n")
with open("tmp/literatur/Neue Quelle.%d" % (quellen + 1), "w", encoding="utf-8", newline="") as f:
    f.write("Notiz zur neuen Quelle\r\n")
