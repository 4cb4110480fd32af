#!/usr/bin/env python3
"""Writes Qt Designer forms in the layout Designer writes: one element per line, one blank of
indentation per level, so that a change to a form reads as a diff. Usage: ui_layout.py FILE..."""
import sys
import xml.etree.ElementTree as ET
from xml.sax.saxutils import escape, quoteattr


def schreiben(e, tiefe, aus):
    einzug = " " * tiefe
    attr = "".join(f" {k}={quoteattr(v)}" for k, v in e.attrib.items())
    kinder = list(e)
    text = (e.text or "")
    if not kinder:
        if text == "":
            aus.append(f"{einzug}<{e.tag}{attr}/>")
        else:
            aus.append(f"{einzug}<{e.tag}{attr}>{escape(text)}</{e.tag}>")
        return
    aus.append(f"{einzug}<{e.tag}{attr}>")
    for k in kinder:
        schreiben(k, tiefe + 1, aus)
    aus.append(f"{einzug}</{e.tag}>")


for pfad in sys.argv[1:]:
    wurzel = ET.parse(pfad).getroot()
    zeilen = ['<?xml version="1.0" encoding="UTF-8"?>']
    schreiben(wurzel, 0, zeilen)
    neu = "\n".join(zeilen) + "\n"
    with open(pfad, encoding="utf-8") as f:
        alt = f.read()
    if neu != alt:
        with open(pfad, "w", encoding="utf-8") as f:
            f.write(neu)
