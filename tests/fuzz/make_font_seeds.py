#!/usr/bin/python3
# Writes the font fuzz target's seeds into corpus/font/: two small fonts drawn here from boxes and
# triangles, one with TrueType outlines and one with CFF outlines, each with a few letters and a space, so
# mutations start from files FreeType and HarfBuzz take. Needs Debian's python3-fonttools
# (only to remake the seeds; the build does not run this).
import os
from fontTools.fontBuilder import FontBuilder
from fontTools.pens.t2CharStringPen import T2CharStringPen
from fontTools.pens.ttGlyphPen import TTGlyphPen

HERE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "corpus", "font")
LETTERS = {"A": "triangle", "B": "box", "a": "small", "b": "box", "1": "bar", "space": None}
CMAP = {ord("A"): "A", ord("B"): "B", ord("a"): "a", ord("b"): "b", ord("1"): "1", ord(" "): "space"}


def draw(pen, shape):
    if shape == "box":
        pen.moveTo((50, 0)); pen.lineTo((50, 700)); pen.lineTo((450, 700)); pen.lineTo((450, 0)); pen.closePath()
    elif shape == "triangle":
        pen.moveTo((20, 0)); pen.lineTo((250, 700)); pen.lineTo((480, 0)); pen.closePath()
    elif shape == "small":
        pen.moveTo((60, 0)); pen.qCurveTo((60, 500), (400, 500)); pen.lineTo((400, 0)); pen.closePath()
    elif shape == "bar":
        pen.moveTo((200, 0)); pen.lineTo((200, 700)); pen.lineTo((300, 700)); pen.lineTo((300, 0)); pen.closePath()


def build(cff):
    order = [".notdef"] + list(LETTERS)
    fb = FontBuilder(1000, isTTF=not cff)
    fb.setupGlyphOrder(order)
    fb.setupCharacterMap(CMAP)
    metrics = {name: (500, 0) for name in order}
    if cff:
        strings = {}
        for name in order:
            pen = T2CharStringPen(500, None)
            draw(pen, LETTERS.get(name, "box"))
            strings[name] = pen.getCharString()
        fb.setupCFF("SeedSans", {"FullName": "Seed Sans"}, strings, {})
    else:
        glyphs = {}
        for name in order:
            pen = TTGlyphPen(None)
            draw(pen, LETTERS.get(name, "box"))
            glyphs[name] = pen.glyph()
        fb.setupGlyf(glyphs)
    fb.setupHorizontalMetrics(metrics)
    fb.setupHorizontalHeader(ascent=800, descent=-200)
    fb.setupNameTable({"familyName": "Seed Sans", "styleName": "Regular"})
    fb.setupOS2(sTypoAscender=800, sTypoDescender=-200, usWinAscent=800, usWinDescent=200)
    fb.setupPost()
    fb.save(os.path.join(HERE, "seed-cff.otf" if cff else "seed-glyf.ttf"))


if __name__ == "__main__":
    os.makedirs(HERE, exist_ok=True)
    build(False)
    build(True)
