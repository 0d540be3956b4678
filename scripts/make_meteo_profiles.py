#!/usr/bin/env python3
"""Writes the lin-log weather profiles of the example's statistics classes.

Taking weather situations from the statistics names their profile files "SP_<class>.txt",
for the 15 classes L0..L4 (unstable, sunny days), N0..N4 (neutral, overcast or windy) and
S0..S4 (stable, clear evenings and nights), the digit being the wind class (0 calm .. 4
windy). This script writes one file per class into examples/Schiessanlage/Programm/meteo/,
each with one record per ground type of the example's ground-type table, and lists them in
the front end's meteo lists MeteoFiles.txt (German) and MeteoFilesFR.txt (French) beside
it, after the entries that are not statistics classes. The files are committed; run this
only after changing the numbers below. Standard library only.

The records follow surface-layer similarity: a wind class gives the wind at 10 m over the
meadow; the class's Obukhov length L fixes the shape, u* = kappa * dU/dln(z), the linear
term U/L, the temperature and humidity scales theta* = u*^2 theta / (kappa g L) and q* from
the Bowen ratio, each with the turbulent Prandtl number 0.74 in its profile coefficients.
Over the other ground types the wind at the blending height of 50 m is the meadow's. Above
the lin-log layer (0.8 |L|, at most 0.8 h) the profiles bend towards the far gradients of
the class: a well-mixed layer by day, a ground inversion in the stable classes. The
potential temperature and the specific humidity near the ground are set so that the
profile at 10 m holds the class's temperature and humidity of the statistics (region of
the range); a project's weather situation normalises them again.
"""
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.dont_write_bytecode = True  # no cache folder beside the scripts
import make_meteostat  # noqa: E402  (the statistics' classes, temperatures and humidities)

PROGRAM = os.path.join(HERE, "..", "examples", "Schiessanlage", "Programm")
TARGET = os.path.join(PROGRAM, "meteo")

KAPPA = 0.4
GRAVITY = 9.81
PRANDTL = 0.74
RHO_CP = 1.225 * 1005.0  # J/(m3 K)
RHO_LV = 1.225 * 2.5e6  # J/m3 per kg/kg
REF_HEIGHT = 10.0  # m, the height of the statistics' values
BLEND_HEIGHT = 50.0  # m, where the wind no longer feels the ground type

# Wind at 10 m over the meadow per wind class (m/s): calm, light, moderate, fresh, strong.
WIND = [0.5, 1.5, 2.5, 4.0, 6.0]
WIND_WORDS_DE = ["windstill", "schwacher Wind", "m\xe4\xdfiger Wind", "frischer Wind", "starker Wind"]
WIND_WORDS_FR = ["calme", "vent faible", "vent mod\xe9r\xe9", "vent frais", "vent fort"]

# Per stability group: Obukhov length per wind class (m; the calmer, the further from
# neutral), Bowen ratio Qh/Qe, cloud cover (%), thickness limit h of the lin-log layer (m), far
# gradients of wind (1/s) and potential temperature (K/m) per wind class.
GROUPS = {
    "L": dict(L=[-6.0, -10.0, -18.0, -35.0, -70.0], bowen=1.5, cloud=10.0, h=1200.0,
              v3=[0.0] * 5, t3=[0.0] * 5,
              de="labil, sonniger Tag", fr="instable, journ\xe9e ensoleill\xe9e"),
    "N": dict(L=[-10000.0] * 5, bowen=None, cloud=90.0, h=800.0,
              v3=[0.0] * 5, t3=[0.0] * 5,
              de="neutral, bedeckt", fr="neutre, couvert"),
    "S": dict(L=[6.0, 12.0, 25.0, 50.0, 120.0], bowen=3.0, cloud=20.0, h=200.0,
              v3=[0.02, 0.02, 0.015, 0.01, 0.005], t3=[0.05, 0.04, 0.03, 0.02, 0.01],
              de="stabil, klarer Abend oder klare Nacht", fr="stable, soir\xe9e ou nuit claire"),
}
# Neutral classes carry next to no sensible heat; their humidity scale q* (kg/kg) is set directly,
# a little evaporation under clouds.
NEUTRAL_Q_STAR = -2.5e-5

# Roughness length z0 and displacement height d (m) per ground category (KAT column).
ROUGHNESS = {"P": (0.025, 0.125), "V": (0.01, 0.05), "W": (0.5, 2.0), "F": (0.05, 0.2)}
S_FACTOR, P_FACTOR = 0.8, 0.5


def ground_types():
    """(VALUE, HR, A, ALPHA, KAT) of each row of the example's ground-type table."""
    rows = []
    header = None
    with open(os.path.join(PROGRAM, "Bodentypen.txt"), encoding="cp1252") as f:
        for line in f:
            cells = line.rstrip("\r\n").split("\t")
            if header is None:
                if cells[0] == "VALUE":
                    header = cells
                continue
            if cells[0] in ("", "END") or len(cells) != len(header):
                continue
            row = dict(zip(header, cells))
            rows.append((row["VALUE"], float(row["HR"]), float(row["A"]), float(row["ALPHA"]), row["KAT"]))
    return rows


# ---- the lin-log profile, as the kernel builds it from a record ----

def fqsat(t, p):
    return 0.622 * 1000.0 * 0.6112 * math.exp(17.67 * (t - 273.16) / (t - 29.66)) / p


def value_at(coeffs, z, rec):
    """One quantity (a0, a1, a2, a3) at height z above ground; zone 0 holds its ground value."""
    a0, a1, a2, a3 = coeffs
    z0, d = rec["z0"], rec["d"]
    c = rec["s"] * min(abs(rec["Leff"]), rec["h"])
    lp = abs(rec["p"] * rec["Leff"])
    if z <= d:
        return a0
    if z <= d + c:
        zz = z - d
        return a0 + a1 * zz + a2 * math.log((zz + z0) / z0)
    top = a0 + a1 * c + a2 * math.log((c + z0) / z0)
    slope = a1 + a2 / (c + z0)
    m = z - d - c
    w = (1.0 - math.exp(-m / lp)) * lp
    return top + a3 * m + (slope - a3) * w


def wind_at(u_star, big_l, v3, z, rec):
    v2 = u_star / KAPPA
    return value_at((0.0, v2 / big_l, v2, v3), z, rec)


def solve_u_star(target, height, big_l, v3, rec):
    """The wind is affine in u*: two evaluations give the u* of a wind at a height."""
    at0 = wind_at(0.0, big_l, v3, height, rec)
    at1 = wind_at(1.0, big_l, v3, height, rec)
    return (target - at0) / (at1 - at0)


def record(group, k, ground, temp_c, rf):
    name, hr, a1, a2, kat = ground
    g = GROUPS[group]
    big_l = g["L"][k]
    z0, d = ROUGHNESS[kat]
    rec = dict(z0=z0, d=d, s=S_FACTOR, p=P_FACTOR, h=g["h"], Leff=big_l)
    v3, t3 = g["v3"][k], g["t3"][k]
    # The meadow's wind at 10 m, carried to the other grounds at the blending height.
    meadow = dict(rec, z0=ROUGHNESS["P"][0], d=ROUGHNESS["P"][1])
    u_meadow = solve_u_star(WIND[k], REF_HEIGHT, big_l, v3, meadow)
    blend = wind_at(u_meadow, big_l, v3, BLEND_HEIGHT, meadow)
    u_star = solve_u_star(blend, BLEND_HEIGHT, big_l, v3, rec)

    theta_ref = temp_c + 273.15 + 0.0097 * REF_HEIGHT
    theta_star = u_star * u_star * theta_ref / (KAPPA * GRAVITY * big_l)
    qh = -RHO_CP * u_star * theta_star
    if g["bowen"] is None:
        q_star = NEUTRAL_Q_STAR
        qe = -q_star * RHO_LV * u_star
    else:
        qe = qh / g["bowen"]
        q_star = -qe / (RHO_LV * u_star)
    # The net radiation feeds both fluxes and, with 15 %, the ground.
    qnet = (qh + qe) / 0.85
    qg = 0.15 * qnet

    v2 = u_star / KAPPA
    lin_v = [0.0, v2 / big_l, v2, v3]
    t2 = PRANDTL * theta_star / KAPPA
    t_shape = [0.0, t2 / big_l, t2, t3]
    q2 = PRANDTL * q_star / KAPPA
    q_shape = [0.0, q2 / big_l, q2, 0.0]
    # Ground values that give the class's temperature and humidity at 10 m.
    t0 = theta_ref - value_at(t_shape, REF_HEIGHT, rec)
    t10 = theta_ref - 0.0097 * REF_HEIGHT
    q10 = rf / 100.0 * fqsat(t10, 100000.0 - 12.0 * REF_HEIGHT)
    q0 = q10 - value_at(q_shape, REF_HEIGHT, rec)
    lin_t = [t0] + t_shape[1:]
    lin_q = [q0] + q_shape[1:]
    v10 = wind_at(u_star, big_l, v3, REF_HEIGHT, rec)
    return dict(name=name, lin_v=lin_v, lin_t=lin_t, lin_q=lin_q, zm=REF_HEIGHT, T=temp_c, rf=rf, wDir=0.0,
                vMes=WIND[k], vMin=0.5, v=v10, Qnet=qnet, a1=a1, a2=a2, hr=hr, N=g["cloud"], u_=u_star,
                Th_=theta_star, q_=q_star, Qg=qg, Qh=qh, Qe=qe, L=big_l, Leff=big_l, h=g["h"], L1=-1.0,
                L2=10.0, z0=z0, d=d, s=S_FACTOR, p=P_FACTOR, s2=S_FACTOR, p2=P_FACTOR)


def num(x):
    text = "%.9g" % x
    if "e" in text:
        mantissa, exponent = text.split("e")
        text = "%se%s%02d" % (mantissa, exponent[0], abs(int(exponent)))
    return "0" if text == "-0" else text


def describe(cls, lang):
    g = GROUPS[cls[0]]
    k = int(cls[1])
    words = WIND_WORDS_DE if lang == "de" else WIND_WORDS_FR
    if lang == "de":
        return "Statistik %s: %s, %s (%s m/s auf 10 m)" % (cls, g["de"], words[k], num(WIND[k]))
    return "Statistique %s : %s, %s (%s m/s \xe0 10 m)" % (cls, g["fr"], words[k], num(WIND[k]))


def profile_file(cls, temp_c, rf, grounds):
    lines = ["// Lin-log Meteoprofile der Wetterklasse " + cls + " aus der Meteostatistik",
             "// Windrichtung und Normierung auf Temperatur und Feuchte gibt die Wettersituation.",
             "MVP Statistik SP_" + cls]
    for ground in grounds:
        r = record(cls[0], int(cls[1]), ground, temp_c, rf)
        lines.append(r["name"])
        lines.append(describe(cls, "de"))
        for key in ("lin_v", "lin_t", "lin_q"):
            lines.append(" ".join(num(x) for x in r[key]))
        for keys in (("zm", "T", "rf", "wDir", "vMes", "vMin", "v", "Qnet"),
                     ("a1", "a2", "hr", "N", "u_", "Th_", "q_"),
                     ("Qg", "Qh", "Qe", "L", "Leff", "h", "L1", "L2"),
                     ("z0", "d", "s", "p", "s2", "p2")):
            lines.append(" ".join(num(r[key]) for key in keys))
        lines.append("END")
    return lines


def write_lines(path, lines):
    with open(path, "wb") as f:
        f.write("".join(line + "\r\n" for line in lines).encode("cp1252"))


def update_list(path, entries):
    """Keeps the list's other lines in their order and puts the classes' lines after them."""
    kept = []
    if os.path.exists(path):
        with open(path, "rb") as f:
            for line in f.read().decode("cp1252").splitlines():
                if line and not line.startswith("SP_"):
                    kept.append(line)
    write_lines(path, kept + entries)


def main():
    grounds = ground_types()
    classes = make_meteostat.class_names()
    temps = make_meteostat.per_class(make_meteostat.TEMPS, 0.0)
    hums = make_meteostat.per_class(make_meteostat.HUMS, 0.0)
    os.makedirs(TARGET, exist_ok=True)
    for cls, temp_c, rf in zip(classes, temps, hums):
        write_lines(os.path.join(TARGET, "SP_" + cls + ".txt"), profile_file(cls, temp_c, rf, grounds))
    update_list(os.path.join(PROGRAM, "MeteoFiles.txt"),
                ["SP_%s.txt=%s" % (c, describe(c, "de")) for c in classes])
    update_list(os.path.join(PROGRAM, "MeteoFilesFR.txt"),
                ["SP_%s.txt=%s" % (c, describe(c, "fr")) for c in classes])
    print("Written: " + os.path.normpath(TARGET))


if __name__ == "__main__":
    main()
