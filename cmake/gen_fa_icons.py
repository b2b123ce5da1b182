#!/usr/bin/env python3
"""Writes the icon tables compiled into the design system from the pinned
icon font's own metadata, so names and code points never drift from the font
that is bundled.

usage: gen_fa_icons.py METADATA_JSON NAMES_TXT OUT_TABLE_INC OUT_CATALOG_INC
"""
import json
import os
import sys

STYLE_BITS = {"solid": 1, "regular": 2, "brands": 4}
FONTS = {"solid": "faSolid", "regular": "faRegular", "brands": "faBrands"}


def write(path, text):
    # Unchanged output keeps its time stamp, so nothing rebuilds needlessly.
    if os.path.exists(path) and open(path, encoding="utf-8").read() == text:
        return
    with open(path, "w", encoding="utf-8") as out:
        out.write(text)


def main(metadata, names_file, out_table, out_catalog):
    icons = {}
    if os.path.exists(metadata):
        with open(metadata, encoding="utf-8") as f:
            icons = json.load(f)
    rows = {}
    for name, icon in icons.items():
        free = icon.get("familyStylesByLicense", {}).get("free", [])
        bits = 0
        for entry in free:
            bits |= STYLE_BITS.get(entry.get("style"), 0)
        if not bits:
            continue
        code = int(icon["unicode"], 16)
        rows[name] = (code, bits)
        for alias in icon.get("aliases", {}).get("names", []):
            rows.setdefault(alias, (code, bits))
    table = ["// Generated from the icon font's metadata; do not edit."]
    for name in sorted(rows):
        code, bits = rows[name]
        table.append('{"%s", 0x%X, %d},' % (name, code, bits))
    write(out_table, "\n".join(table) + "\n")

    catalog = ["// Generated from assets/data/sidebar_icon_names.txt; do not edit."]
    if rows:
        with open(names_file, encoding="utf-8") as f:
            for line in f:
                line = line.strip()
                if not line or line.startswith("#"):
                    continue
                name, style = line.split()
                # "user-large" shows the plain user glyph, as older menus did.
                source = "user" if name == "user-large" else name
                if source not in rows:
                    sys.exit("unknown icon name in %s: %s" % (names_file, name))
                code, bits = rows[source]
                # The free font lacks some regular glyphs: the solid one shows
                # instead of nothing.
                if not bits & STYLE_BITS[style]:
                    style = "solid" if bits & 1 else next(s for s, b in STYLE_BITS.items() if bits & b)
                catalog.append('{"%s", {0x%X, PvIconData::Font::%s}},' % (name, code, FONTS[style]))
    write(out_catalog, "\n".join(catalog) + "\n")


if __name__ == "__main__":
    main(*sys.argv[1:5])
