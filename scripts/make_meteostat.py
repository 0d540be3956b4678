#!/usr/bin/env python3
"""Writes the example's weather statistics: examples/Schiessanlage/Programm/MeteoStat/.

Three invented weather regions around the example's range (polygons in LV95, with their
Index and area) and, per region, the tables of the 15 weather classes L0..L4, N0..N4, S0..S4:
temperature, humidity, and for day and evening the wind directions and frequencies of the
direction sub-classes a, b, c (classes 1 to 4) or of the class alone (class 0). The files
are committed; run this only after changing the numbers below. Standard library only.
"""
import datetime
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))
TARGET = os.path.join(HERE, "..", "examples", "Schiessanlage", "Programm", "MeteoStat")

GROUPS = "LNS"
# Region Index and polygon (closed ring, clockwise as the shapefile wants outer rings).
# Region 41 holds the range; 42 lies east of it and reaches into the terrain model; 43 lies
# north of both.
REGIONS = [
    (41, [(2600000, 1190000), (2600000, 1206000), (2613200, 1206000), (2613200, 1190000), (2600000, 1190000)]),
    (42, [(2613200, 1190000), (2613200, 1206000), (2626000, 1206000), (2626000, 1190000), (2613200, 1190000)]),
    (43, [(2600000, 1206000), (2600000, 1222000), (2626000, 1222000), (2626000, 1206000), (2600000, 1206000)]),
]

# Per group: temperature (deg C) and humidity (%) of class 0..4 in region 41; the other
# regions are a little cooler and moister.
TEMPS = {"L": [19.5, 18.8, 18.0, 17.2, 16.5], "N": [13.0, 13.4, 13.8, 14.1, 14.5], "S": [8.5, 9.0, 9.6, 10.1, 10.8]}
HUMS = {"L": [58.0, 60.0, 62.0, 64.0, 66.0], "N": [72.0, 71.0, 70.0, 69.0, 68.0], "S": [86.0, 84.0, 82.0, 80.0, 78.0]}
# Directions (deg) of the sub-classes a, b, c: westerly winds, the north-easterly "Bise",
# south-easterly valley winds. Class 0 (calm) has one nominal direction.
DIRS_DAY = [250.0, 55.0, 160.0]
DIRS_EVE = [262.0, 48.0, 205.0]  # c of the evening is more than 30 deg from c of the day
CALM_DIR = 0.0
# Relative weights of the frequencies, day and evening, per group and class 1..4 (the
# sub-classes share them 5:3:2); class 0 has its own weight. Normalised to a sum of 1.
WEIGHT_DAY = {"L": (6.0, [5.0, 4.0, 2.5, 1.0]), "N": (8.0, [7.0, 6.0, 3.5, 1.5]), "S": (3.0, [2.5, 1.5, 0.8, 0.3])}
WEIGHT_EVE = {"L": (2.0, [1.5, 1.0, 0.6, 0.2]), "N": (6.0, [6.0, 4.5, 2.5, 1.0]), "S": (9.0, [7.5, 5.0, 2.0, 0.6])}
SHARES = [0.5, 0.3, 0.2]


def class_names():
    return [g + str(k) for g in GROUPS for k in range(5)]


def frequencies(weights, region_no):
    """Per class: one value (class 0) or three; region 42 has more westerly wind, 43 more Bise."""
    raw = []
    tilt = [1.0, 1.0, 1.0]
    if region_no == 1:
        tilt = [1.3, 0.8, 0.9]
    elif region_no == 2:
        tilt = [0.8, 1.4, 0.8]
    for g in GROUPS:
        calm, classes = weights[g]
        raw.append([calm])
        for w in classes:
            raw.append([w * s * t for s, t in zip(SHARES, tilt)])
    total = sum(sum(v) for v in raw)
    return [[x / total for x in v] for v in raw]


def directions(base, region_no):
    turn = [0.0, 8.0, -6.0][region_no]
    out = []
    for g in GROUPS:
        out.append([CALM_DIR])
        for k in range(1, 5):
            out.append([(d + turn + 2.0 * k) % 360.0 for d in base])
    return out


def per_class(table, shift):
    return [table[g][k] + shift for g in GROUPS for k in range(5)]


# ---- dBASE III tables ----

def write_dbf(path, fields, rows):
    """fields: (name, type 'C'/'N', width, decimals); rows: lists of values."""
    today = datetime.date(2025, 6, 1)  # fixed, so that a rerun writes the same bytes
    header_len = 32 + 32 * len(fields) + 1
    record_len = 1 + sum(f[2] for f in fields)
    out = bytearray(struct.pack("<BBBBIHH20x", 3, today.year - 1900, today.month, today.day, len(rows),
                                header_len, record_len))
    for name, kind, width, decimals in fields:
        out += struct.pack("<11sc4xBB14x", name.encode("ascii"), kind.encode("ascii"), width, decimals)
    out += b"\r"
    for row in rows:
        out += b" "
        for (name, kind, width, decimals), value in zip(fields, row):
            if kind == "C":
                cell = str(value).ljust(width)
            elif decimals == 0:
                cell = str(int(value)).rjust(width)
            else:
                cell = ("%.*f" % (decimals, value)).rjust(width)
            assert len(cell) == width, (name, cell)
            out += cell.encode("ascii")
    out += b"\x1a"
    with open(path, "wb") as f:
        f.write(out)


def stat_fields(suffix, triples):
    fields = [("Index", "N", 11, 0)]
    for i, c in enumerate(class_names()):
        if not triples or i % 5 == 0:
            fields.append((c + suffix, "N", 20, 4))
        else:
            fields += [(c + s + suffix, "N", 20, 4) for s in "abc"]
    return fields


def flat(values):
    return [x for v in values for x in v]


# ---- polygon shapefile ----

def write_shapes(base, rings):
    boxes = [(min(p[0] for p in r), min(p[1] for p in r), max(p[0] for p in r), max(p[1] for p in r)) for r in rings]
    total_box = (min(b[0] for b in boxes), min(b[1] for b in boxes), max(b[2] for b in boxes), max(b[3] for b in boxes))
    contents = []
    for ring, box in zip(rings, boxes):
        c = struct.pack("<i4dii", 5, *box, 1, len(ring)) + struct.pack("<i", 0)
        for x, y in ring:
            c += struct.pack("<2d", float(x), float(y))
        contents.append(c)

    def header(length_bytes):
        return (struct.pack(">7i", 9994, 0, 0, 0, 0, 0, length_bytes // 2) + struct.pack("<2i", 1000, 5) +
                struct.pack("<4d", *map(float, total_box)) + struct.pack("<4d", 0.0, 0.0, 0.0, 0.0))

    shp_len = 100 + sum(8 + len(c) for c in contents)
    shp = bytearray(header(shp_len))
    shx = bytearray(header(100 + 8 * len(contents)))
    for number, c in enumerate(contents, start=1):
        shx += struct.pack(">2i", len(shp) // 2, len(c) // 2)
        shp += struct.pack(">2i", number, len(c) // 2) + c
    with open(base + ".shp", "wb") as f:
        f.write(shp)
    with open(base + ".shx", "wb") as f:
        f.write(shx)


def ring_area(ring):
    return abs(sum(x0 * y1 - x1 * y0 for (x0, y0), (x1, y1) in zip(ring, ring[1:]))) / 2.0


def main():
    os.makedirs(TARGET, exist_ok=True)
    base = os.path.join(TARGET, "Meteogebiete")
    write_shapes(base, [ring for _, ring in REGIONS])
    write_dbf(base + ".dbf", [("Index", "C", 12, 0), ("SHAPE_Area", "N", 20, 3)],
              [[str(index), ring_area(ring)] for index, ring in REGIONS])
    tables = [
        ("Temperatur", "_T", False, lambda n: per_class(TEMPS, -0.6 * n)),
        ("Feuchte", "_F", False, lambda n: per_class(HUMS, 2.0 * n)),
        ("WindDir-Tag", "_Dt", True, lambda n: flat(directions(DIRS_DAY, n))),
        ("WindDir-Abend", "_Da", True, lambda n: flat(directions(DIRS_EVE, n))),
        ("Haeuf-Tag", "_Ht", True, lambda n: flat(frequencies(WEIGHT_DAY, n))),
        ("Haeuf-Abend", "_Ha", True, lambda n: flat(frequencies(WEIGHT_EVE, n))),
    ]
    for name, suffix, triples, values in tables:
        fields = stat_fields(suffix, triples)
        rows = [[index] + values(n) for n, (index, _) in enumerate(REGIONS)]
        assert all(len(r) == len(fields) for r in rows), name
        write_dbf(os.path.join(TARGET, name + ".dbf"), fields, rows)
    print("Written: " + os.path.normpath(TARGET))


if __name__ == "__main__":
    main()
