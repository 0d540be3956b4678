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

Each class is a state of the surface layer: a surface energy balance that gives the
sensible heat flux Qh, and flux-profile relations that give the wind and the potential
temperature at the class's wind. The wind class gives the wind at 10 m over the meadow;
over the other ground types the wind at the blending height of 50 m is the meadow's.

Energy balance, Qnet = Qh + Qe + Qg (net radiation, sensible, latent and ground heat flux,
positive away from the surface into air and ground):
- Sunny days (L) and overcast weather (N): the scheme of Holtslag & van Ulden (1983), "A
  simple scheme for daytime estimates of the surface fluxes from routine weather data",
  J. Clim. Appl. Meteor. 22, 517-529: the global radiation of the sun's elevation and the
  cloud cover (Kasten & Czeplak 1980), the net radiation with the ground type's albedo (the
  ALBEDO column of the ground-type table), the ground heat flux a share of it, and the rest
  shared between Qh and Qe by the modified Priestley-Taylor relation with the moisture
  parameter alpha of the ground category and beta = 20 W/m2. In neutral (overcast) weather
  the sensible heat flux vanishes (Stull 1988, "An Introduction to Boundary Layer
  Meteorology"): the available energy goes into evaporation. The classes of a group differ
  by their wind, not by their radiation.
- Clear nights (S): the net radiation of the long-wave balance of the same scheme without
  sun; the temperature scale theta* = 0.09 (1 - 0.5 N^2) K of van Ulden & Holtslag (1985),
  "Estimation of atmospheric boundary layer parameters for diffusion applications", J. Clim.
  Appl. Meteor. 24, 1196-1207, so Qh = -rho cp u* theta*. Calm nights keep a weak turbulence
  that the mean wind does not carry (meandering, submeso motions; Mahrt 1999, "Stratified
  atmospheric boundary layers", Bound.-Layer Meteor. 90, 375-396): the friction velocity is
  the shear's together with 0.05 m/s, added in squares. Dew takes its latent heat through the
  same turbulence, Qe = Qh / 3 (a Bowen ratio of 3). The cooling surface cannot give the air
  more heat than it loses by radiation: Qh + Qe is kept at or above Qnet, so the ground never
  takes up heat at night.

Flux-profile relations, theta* = -Qh/(rho cp u*), L = -rho cp theta u*^3/(kappa g Qh), heights
above the displacement height d:
- Unstable (L1..L4): the functions of Fairall et al. (2003, COARE 3.0, J. Climate 16,
  571-591) after Grachev, Fairall & Bradley (2000, Bound.-Layer Meteor. 94, 195-219). The
  wind takes the Businger-Dyer (Kansas) function near neutral (Businger et al. 1971; Dyer
  1974; Hoegstroem 1988), blended with the free-convection function where -z/L is large.
  The temperature takes their free-convection form, phi_h = (1 - 34.15 z/L)^(-1/3), over the
  whole unstable range: it goes over into Priestley's free convection as -z/L grows (C =
  kappa^2 34.15^(1/2) = 0.93), whereas the Kansas form's power -1/2 would let the gradient
  at a fixed heat flux grow with the wind once -z/L exceeds about 0.1.
- Calm sunny day (L0): u* is no longer the scale: free convection (Prandtl 1932; Priestley
  1954; see Garratt 1992, "The Atmospheric Boundary Layer"), dtheta/dz =
  -(Qh/(rho cp C))^(2/3) (theta/g)^(1/3) z^(-4/3) with C = 0.9.
- Neutral (N): the logarithmic profile; the potential temperature stays.
- Stable (S): the functions of Cheng & Brutsaert (2005), "Flux-profile relationships for
  wind speed and temperature in the stable atmospheric boundary layer", Bound.-Layer Meteor.
  114, 519-538, fitted to the CASES-99 observations into the very stable range, where the
  dimensionless gradients level off at a constant instead of growing without bound as the
  log-linear form's do.

The record's lin-log coefficients reproduce these profiles: the wind at 10 m above ground
and at 40 m above d, the potential temperature and the specific humidity at 0.5, 20 and 60 m
above d. The record keeps the physical L beside Leff; Leff sets the lin-log zone's thickness
c = s min(|Leff|, h) and its transition length p |Leff|. As in the kernel's own lin-log
model, whose linear term a2/L turns the gradient at |L|, |Leff| is the height where a fitted
gradient would turn, at most 50 m (neutral: 800 m), so that the zone holds the lowest 20 to
40 m. Above it the profiles bend towards the far gradients of the class: a well-mixed layer
by day, a ground inversion at night. The potential temperature and the specific humidity
near the ground are set so that the profile at 10 m holds the class's temperature and
humidity of the statistics (region of the range); a project's weather situation normalises
them again.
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
RHO_CP = 1.225 * 1005.0  # J/(m3 K)
RHO_LV = 1.225 * 2.5e6  # J/m3 per kg/kg
CP_BY_LV = 1005.0 / 2.5e6  # 1/K
SIGMA = 5.67e-8  # W/(m2 K4)
REF_HEIGHT = 10.0  # m, the height of the statistics' values
BLEND_HEIGHT = 50.0  # m, where the wind no longer feels the ground type
PRESSURE = 100000.0 - 12.0 * REF_HEIGHT  # Pa at 10 m, as the kernel takes it

# Holtslag & van Ulden (1983): global radiation K = (a1 sin(phi) + a2)(1 + b1 N^b2), net
# radiation ((1 - albedo) K + c1 T^6 - sigma T^4 + c2 N) / (1 + c3), Priestley-Taylor beta.
HVU_A1, HVU_A2, HVU_B1, HVU_B2 = 990.0, -30.0, -0.75, 3.4
HVU_C1, HVU_C2, HVU_C3 = 5.31e-13, 60.0, 0.12
HVU_BETA = 20.0
# van Ulden & Holtslag (1985): theta* of a night with cloud fraction N.
THETA_STAR_NIGHT = 0.09
# Weak turbulence of calm nights beside the shear's (m/s), and the Bowen ratio of dew.
U_STAR_CALM = 0.05
DEW_BOWEN = 3.0
# Free convection: Priestley's coefficient.
PRIESTLEY_C = 0.9
# Heights above d (m) whose differences the lin-log coefficients reproduce.
FIT_LOW, FIT_HIGH, FIT_TOP = 0.5, 20.0, 60.0
WIND_FIT_TOP = 40.0

# Wind at 10 m over the meadow per wind class (m/s): calm, light, moderate, fresh, strong.
WIND = [0.5, 1.5, 2.5, 4.0, 6.0]
WIND_WORDS_DE = ["windstill", "schwacher Wind", "m\xe4\xdfiger Wind", "frischer Wind", "starker Wind"]
WIND_WORDS_FR = ["calme", "vent faible", "vent mod\xe9r\xe9", "vent frais", "vent fort"]

# Per stability group: cloud cover (%), the sun's elevation (degrees; None at night), the sign
# of L, the largest lin-log zone (m), thickness limit h of the lin-log zone (m), far gradients
# of wind (1/s) and potential temperature (K/m) per wind class.
GROUPS = {
    "L": dict(cloud=10.0, sun=45.0, side=-1.0, zone=40.0, h=1200.0, v3=[0.0] * 5, t3=[0.0] * 5,
              de="labil, sonniger Tag", fr="instable, journ\xe9e ensoleill\xe9e"),
    "N": dict(cloud=100.0, sun=20.0, side=-1.0, zone=640.0, h=800.0, v3=[0.0] * 5, t3=[0.0] * 5,
              de="neutral, bedeckt", fr="neutre, couvert"),
    "S": dict(cloud=20.0, sun=None, side=1.0, zone=40.0, h=200.0,
              v3=[0.02, 0.02, 0.015, 0.01, 0.005], t3=[0.05, 0.04, 0.03, 0.02, 0.01],
              de="stabil, klarer Abend oder klare Nacht", fr="stable, soir\xe9e ou nuit claire"),
}

# Per ground category (KAT column): roughness length z0 and displacement height d (m), the
# Priestley-Taylor moisture parameter alpha (moist meadow 1, Holtslag & van Ulden 1983;
# drier hard ground, forest and rock less), the ground heat flux's share of the net radiation
# by day (vegetation 0.1, forest less, bare ground and rock more; Stull 1988).
SURFACE = {"P": dict(z0=0.025, d=0.125, alpha=1.0, ground=0.1),
           "V": dict(z0=0.01, d=0.05, alpha=0.5, ground=0.2),
           "W": dict(z0=0.5, d=2.0, alpha=0.8, ground=0.05),
           "F": dict(z0=0.05, d=0.2, alpha=0.2, ground=0.3)}
S_FACTOR, P_FACTOR = 0.8, 0.5


def ground_types():
    """(VALUE, HR, A, ALPHA, KAT, ALBEDO) of each row of the example's ground-type table."""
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
            rows.append((row["VALUE"], float(row["HR"]), float(row["A"]), float(row["ALPHA"]), row["KAT"],
                         float(row["ALBEDO"])))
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


# ---- surface energy balance ----

def net_radiation(temp_k, cloud, sun, albedo):
    """Holtslag & van Ulden (1983); sun None: at night."""
    n = cloud / 100.0
    short = 0.0
    if sun is not None:
        k0 = HVU_A1 * math.sin(math.radians(sun)) + HVU_A2
        short = (1.0 - albedo) * max(0.0, k0) * (1.0 + HVU_B1 * n ** HVU_B2)
    return (short + HVU_C1 * temp_k ** 6 - SIGMA * temp_k ** 4 + HVU_C2 * n) / (1.0 + HVU_C3)


def gamma_by_s(temp_k):
    """Psychrometric constant over the slope of the saturation humidity: cp / (Lv dqsat/dT)."""
    slope = fqsat(temp_k, PRESSURE) * 17.67 * (273.16 - 29.66) / (temp_k - 29.66) ** 2
    return CP_BY_LV / slope


def day_fluxes(group, temp_k, surface, albedo):
    """(Qnet, Qh, Qe, Qg) of a sunny or an overcast day."""
    g = GROUPS[group]
    qnet = net_radiation(temp_k, g["cloud"], g["sun"], albedo)
    qg = surface["ground"] * qnet
    available = qnet - qg
    if group == "N":
        return qnet, 0.0, available, qg
    r = gamma_by_s(temp_k)
    alpha = surface["alpha"]
    qh = ((1.0 - alpha) + r) / (1.0 + r) * available - HVU_BETA
    return qnet, qh, available - qh, qg


# ---- flux-profile relations (z: height above d, L: Obukhov length) ----

def psi_free(zeta, c):
    y = (1.0 - c * zeta) ** (1.0 / 3.0)
    return (1.5 * math.log((y * y + y + 1.0) / 3.0) - math.sqrt(3.0) * math.atan((2.0 * y + 1.0) / math.sqrt(3.0))
            + math.pi / math.sqrt(3.0))


def psi_m(zeta):
    if zeta < 0.0:
        x = (1.0 - 15.0 * zeta) ** 0.25
        kansas = 2.0 * math.log((1.0 + x) / 2.0) + math.log((1.0 + x * x) / 2.0) - 2.0 * math.atan(x) + math.pi / 2.0
        f = zeta * zeta / (1.0 + zeta * zeta)
        return (1.0 - f) * kansas + f * psi_free(zeta, 10.15)
    return -6.1 * math.log(zeta + (1.0 + zeta ** 2.5) ** (1.0 / 2.5))


def psi_h(zeta):
    if zeta < 0.0:
        return psi_free(zeta, 34.15)
    return -5.3 * math.log(zeta + (1.0 + zeta ** 1.1) ** (1.0 / 1.1))


def wind_shape(z, big_l, z0):
    """The wind at z above d per u*/kappa."""
    if big_l is None:
        return math.log((z + z0) / z0)
    return math.log((z + z0) / z0) - psi_m((z + z0) / big_l) + psi_m(z0 / big_l)


def heat_shape(z, big_l, z0):
    """The potential temperature at z above d per theta*/kappa (up to a constant)."""
    if big_l is None:
        return math.log((z + z0) / z0)
    return math.log((z + z0) / z0) - psi_h((z + z0) / big_l)


def free_convection_shape(z, q_kin, theta):
    """Potential temperature in free convection (up to a constant), q_kin = Qh / (rho cp)."""
    return 3.0 * (q_kin / PRIESTLEY_C) ** (2.0 / 3.0) * (theta / GRAVITY) ** (1.0 / 3.0) * z ** (-1.0 / 3.0)


def bisect(f, lo, hi):
    """The root of an increasing f between lo and hi."""
    for _ in range(200):
        mid = 0.5 * (lo + hi)
        if f(mid) > 0.0:
            hi = mid
        else:
            lo = mid
    return 0.5 * (lo + hi)


class State:
    """The surface layer of one class over one ground type."""

    def __init__(self, group, k, surface, albedo, theta, temp_k, target_height, target_wind):
        self.group, self.z0, self.d, self.theta = group, surface["z0"], surface["d"], theta
        z_target = target_height - self.d
        if group == "S":
            self.qnet = net_radiation(temp_k, GROUPS["S"]["cloud"], None, albedo)
            n = GROUPS["S"]["cloud"] / 100.0
            theta_star = THETA_STAR_NIGHT * (1.0 - 0.5 * n * n)
            floor = self.qnet * DEW_BOWEN / (DEW_BOWEN + 1.0)
            # theta* and u* depend on each other through L and the energy balance's limit.
            for _ in range(50):
                shear = bisect(lambda u: u / KAPPA * wind_shape(
                    z_target, self.length(math.hypot(u, U_STAR_CALM), theta_star), self.z0) - target_wind, 1e-6, 5.0)
                u_star = math.hypot(shear, U_STAR_CALM)
                self.qh = max(-RHO_CP * u_star * theta_star, floor)
                theta_star = -self.qh / (RHO_CP * u_star)
            self.qe = self.qh / DEW_BOWEN
            self.qg = self.qnet - self.qh - self.qe
            if abs(self.qg) < 1e-9:  # the energy balance's limit: nothing left for the ground
                self.qg = 0.0
            self.u_star, self.shear, self.theta_star = u_star, shear, theta_star
            self.big_l = self.length(u_star, theta_star)
        else:
            self.qnet, self.qh, self.qe, self.qg = day_fluxes(group, temp_k, surface, albedo)
            q_kin = self.qh / RHO_CP
            if self.qh == 0.0:
                self.shear = target_wind * KAPPA / wind_shape(z_target, None, self.z0)
                self.big_l = None
            else:
                def obukhov(u):
                    return -u ** 3 * theta / (KAPPA * GRAVITY * q_kin)

                self.shear = bisect(lambda u: u / KAPPA * wind_shape(z_target, obukhov(u), self.z0) - target_wind,
                                    1e-6, 5.0)
                self.big_l = obukhov(self.shear)
            self.u_star = self.shear
            self.theta_star = -q_kin / self.u_star
        self.q_star = -self.qe / (RHO_LV * self.u_star)
        self.free = group == "L" and k == 0

    def length(self, u_star, theta_star):
        """The Obukhov length of a stable layer."""
        return u_star * u_star * self.theta / (KAPPA * GRAVITY * theta_star)

    def wind(self, z):
        return self.shear / KAPPA * wind_shape(z, self.big_l, self.z0)

    def potential(self, z):
        """Potential temperature at z above d, up to a constant."""
        if self.free:
            return free_convection_shape(z + self.z0, self.qh / RHO_CP, self.theta)
        return self.theta_star / KAPPA * heat_shape(z, self.big_l, self.z0)

    def humidity(self, z):
        """Specific humidity at z above d, up to a constant: the heat's shape (Bowen similarity)."""
        if self.free:
            return self.potential(z) * (self.qe / RHO_LV) / (self.qh / RHO_CP)
        return self.q_star / KAPPA * heat_shape(z, self.big_l, self.z0)


def fit(rec, heights, values):
    """(a1, a2) of a lin-log zone through the values' differences at two heights above d from
    the first (heights[0] may be 0, where the zone starts)."""
    z0 = rec["z0"]

    def basis(z):
        return z, math.log((z + z0) / z0)

    (x0, y0), (x1, y1), (x2, y2) = (basis(z) for z in heights)
    r1, r2 = values[1] - values[0], values[2] - values[0]
    m11, m12, m21, m22 = x1 - x0, y1 - y0, x2 - x0, y2 - y0
    det = m11 * m22 - m12 * m21
    return (r1 * m22 - r2 * m12) / det, (m11 * r2 - m21 * r1) / det


def record(group, k, ground, temp_c, rf):
    name, hr, a1, a2, kat, albedo = ground
    g = GROUPS[group]
    surface = SURFACE[kat]
    z0, d = surface["z0"], surface["d"]
    rec = dict(z0=z0, d=d, s=S_FACTOR, p=P_FACTOR, h=g["h"])
    v3, t3 = g["v3"][k], g["t3"][k]
    temp_k = temp_c + 273.15
    theta = temp_k + 0.0097 * REF_HEIGHT
    # The classes of a group differ by their wind, not by their radiation: the energy balance
    # takes the group's mean temperature.
    balance_k = sum(make_meteostat.TEMPS[group]) / len(make_meteostat.TEMPS[group]) + 273.15
    # The meadow's wind at 10 m, carried to the other grounds at the blending height.
    meadow = State(group, k, SURFACE["P"], albedo, theta, balance_k, REF_HEIGHT, WIND[k])
    blend = meadow.wind(BLEND_HEIGHT - SURFACE["P"]["d"])
    state = State(group, k, surface, albedo, theta, balance_k, BLEND_HEIGHT, blend)

    wind_heights = (0.0, REF_HEIGHT - d, WIND_FIT_TOP)
    v1, v2 = fit(rec, wind_heights, [state.wind(z) for z in wind_heights])
    heights = (FIT_LOW, FIT_HIGH, FIT_TOP)
    t1, t2 = fit(rec, heights, [state.potential(z) for z in heights])
    q1, q2 = fit(rec, heights, [state.humidity(z) for z in heights])
    # The zone ends at s |Leff| before a fitted gradient turns; by day the wind and the
    # temperature then bend into the mixed layer's uniform values instead of turning back.
    depth = g["zone"] / S_FACTOR
    for a1_, a2_ in ((v1, v2), (t1, t2)):
        if a1_ * a2_ < 0.0:
            depth = min(depth, -a2_ / a1_ - z0)
    if S_FACTOR * depth < FIT_HIGH:
        raise ValueError("%s%d %s: the lin-log zone ends at %.1f m" % (group, k, name, S_FACTOR * depth))
    rec["Leff"] = g["side"] * depth
    lin_v = [0.0, v1, v2, v3]
    t_shape = [0.0, t1, t2, t3]
    q_shape = [0.0, q1, q2, 0.0]
    # Ground values that give the class's temperature and humidity at 10 m.
    t0 = theta - value_at(t_shape, REF_HEIGHT, rec)
    q10 = rf / 100.0 * fqsat(temp_k, PRESSURE)
    q0 = q10 - value_at(q_shape, REF_HEIGHT, rec)
    lin_t = [t0] + t_shape[1:]
    lin_q = [q0] + q_shape[1:]
    v10 = value_at(lin_v, REF_HEIGHT, rec)
    # Neutral: no finite Obukhov length; the record carries one far beyond every height.
    big_l = state.big_l if state.big_l is not None else -1.0e6
    return dict(name=name, lin_v=lin_v, lin_t=lin_t, lin_q=lin_q, zm=REF_HEIGHT, T=temp_c, rf=rf, wDir=0.0,
                vMes=WIND[k], vMin=0.5, v=v10, Qnet=state.qnet, a1=a1, a2=a2, hr=hr, N=g["cloud"],
                u_=state.u_star, Th_=state.theta_star, q_=state.q_star, Qg=state.qg, Qh=state.qh, Qe=state.qe,
                L=big_l, Leff=rec["Leff"], h=g["h"], L1=-1.0, L2=10.0, z0=z0, d=d, s=S_FACTOR, p=P_FACTOR,
                s2=S_FACTOR, p2=P_FACTOR)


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
