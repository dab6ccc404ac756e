#!/usr/bin/env python3
"""A second transcription of the forecast ephemeris, written apart from the C++ code
from the theory's description: the Sun, the Moon, the node, the sidereal time and
the planets with their perturbations. The perturbation terms are read from the
readable series source, astro/ephemeris/generator/perturbation-series.tsv, as data.

It prints the table of recorded values of tests/astro/ephemeris_test.cpp
(AgreesWithTheRecordedValues): for each date the longitudes of Mercury .. Moon,
the node and the sidereal time. With --compare it reads that table from the test
and checks that every value is the one printed here within 1e-8 (the two
transcriptions differ only in the order of rounding, about 1e-9).

    python3 tests/astro/ephemeris_transcription.py [--compare TEST.cpp] [SERIES.tsv]
"""
import math
import os
import re
import sys

PI = 3.1415926536
RHO = 180 / PI


def reduce360(x):
    return 360 * (x / 360 - math.floor(x / 360))


def julian_day(year, month, day):
    y, m = (year - 1, month + 12) if month <= 2 else (year, month)
    a = math.floor(y / 100.0)
    b = 2 - a + math.floor(a / 4)
    return math.floor(365.25 * y) + math.floor(30.6001 * (m + 1)) + day + 1720994.5 + b


# Mean elements of Mercury .. Pluto: L (4), a, e (4), i (4), node (4), M (3).
ELEMENTS = {
    1: ([178.179078, 149474.07078, 0.0003011, 0], 0.3870986,
        [0.20561421, 2.0463e-05, -3e-08, 0], [7.002881, 0.0018608, -1.83e-05, 0],
        [47.145944, 1.1852083, 0.0001739, 0], [102.27938, 149472.51529, 7e-06]),
    2: ([342.767053, 58519.21191, 0.0003097, 0], 0.7233316,
        [0.00682069, -4.774e-05, 9.099999e-08, 0], [3.393631, 0.0010058, -1e-06, 0],
        [75.779647, 0.8998499, 0.00041, 0], [212.60322, 58517.80387, 0.001286]),
    3: ([293.737334, 19141.69551, 0.0003107, 0], 1.5236883,
        [0.09331289, 9.206399e-05, -7.7e-08, 0], [1.850333, -0.000675, 1.26e-05, 0],
        [48.786442, 0.7709917, -1.4e-06, -5.33e-06], [319.51913, 19139.85475, 0.000181]),
    4: ([238.049257, 3036.301986, 0.0003347, -1.65e-06], 5.202561,
        [0.04833475, 0.00016418, -4.676e-07, -1.7e-09], [1.308736, -0.0056961, 3.9e-06, 0],
        [99.443414, 1.01053, 0.00035222, -8.51e-06], [225.32833, 3034.69202, -0.0007220001]),
    5: ([266.564377, 1223.509884, 0.0003245, -5.8e-06], 9.554746,
        [0.05589232, -0.0003455, -7.28e-07, 7.4e-10], [2.492519, -0.0039189, -1.549e-05, 4e-08],
        [112.790414, 0.8731951, -0.00015218, -5.31e-06], [175.46622, 1221.55147, -0.000502]),
    6: ([244.19747, 429.863546, 0.000316, -6e-07], 19.21814,
        [0.0463444, -2.658e-05, 7.7e-08, 0], [0.772464, 0.0006253, 3.95e-05, 0],
        [73.477111, 0.4986678, 0.0013117, 0], [72.64878, 428.37911, 7.9e-05]),
    7: ([84.457994, 219.885914, 0.0003205, 6e-07], 30.10957,
        [0.00897704, 6.33e-06, -2e-09, 0], [1.779242, -0.009543599, -9.1e-06, 0],
        [130.681389, 1.098935, 0.00024987, -4.718e-06], [37.73063, 218.46134, -7e-05]),
    8: ([181.64632, 0, 0, 0], 39.43871, [0.250236, 0, 0, 0], [17.1699, 0, 0, 0],
        [109.88562, 0, 0, 0], None),
}
PLUTO_MINUTES = [-66.65, -56.55, -45.15, -35.1, -23.9, -11.9, -0.5, 8.1, 13.1, 16.6, 17.85,
                 17.85]


def poly(c, t):
    return sum(v * t ** k for k, v in enumerate(c))


def read_series(path):
    series = {}
    with open(path, encoding="utf-8") as f:
        for line in f:
            if line.startswith("#") or not line.strip():
                continue
            name, term, factor, c0, c1, c2 = line.rstrip("\n").split("\t")
            if name == "series":
                continue
            series.setdefault(name, []).append((factor, float(c0), float(c1), float(c2)))
    return series


SYMBOL = re.compile(r"(\d*(?:\.\d+)?)(ζ′|[A-Zζψηθν][₁₂₄₅]?)")


def argument(text, s):
    """A linear combination such as '5M₂ − 3M₁ + 10.137°' or '3θ + S', radians."""
    text = text.replace("−", "-").replace(" ", "")
    total = 0.0
    for sign, body in re.findall(r"([+-]?)([^+-]+)", text):
        if body.endswith("°"):
            value = float(body[:-1]) / RHO
        else:
            m = SYMBOL.fullmatch(body)
            if not m:
                raise ValueError("cannot read " + body)
            value = (float(m.group(1)) if m.group(1) else 1.0) * s[m.group(2)]
        total += -value if sign == "-" else value
    return total


def factor_value(text, s):
    product = 1.0
    for part in text.split(" · "):
        part = part.strip()
        if part == "1":
            continue
        function, rest = part[:3], part[3:].strip()
        if rest.startswith("("):
            rest = rest[1:-1]
        x = argument(rest, s)
        product *= math.sin(x) if function == "sin" else math.cos(x)
    return product


def evaluate(terms, s):
    nu = s["ν"]
    return sum((c0 + c1 * nu + c2 * nu * nu) * factor_value(f, s) for f, c0, c1, c2 in terms)


def positions(year, month, day, series):
    jd = julian_day(year, month, day)
    t = (jd - 2415020.0) / 36525
    t2 = t * t
    out = {}

    # The Sun.
    L = reduce360(279.69668 + reduce360(36000.76892 * t) + 0.0003025 * t2)
    m_sun_terms = 358.47583 + reduce360(35999.04975 * t) - 0.00015 * t2 - 0.0000033 * t2 * t
    M = reduce360(m_sun_terms)
    e = 0.01675104 - 0.0000418 * t - 0.000000126 * t2
    eq = ((1.91946 - 0.004789 * t - 0.000014 * t2) * math.sin(M / RHO)
          + (0.020094 - 0.0001 * t) * math.sin(2 * M / RHO) + 0.000293 * math.sin(3 * M / RHO))
    sun = L + eq
    v = M + eq
    R = 1.0000002 * (1 - e * e) / (1 + e * math.cos(v / RHO))
    out[9] = sun

    # The Moon.
    lp = reduce360(reduce360(481267.8831 * t) + 270.434164)
    mp = reduce360(reduce360(477198.8491 * t) + 296.104608)
    d = reduce360(reduce360(445267.1142 * t) + 350.737486)
    f = reduce360(483202.0251 * t) + 11.250889
    E = 1 - 0.002495 * t - 0.00000752 * t2

    def sd(x):
        return math.sin(x / RHO)

    lam = (lp + 6.28875 * sd(mp) + 1.274018 * sd(2 * d - mp) + 0.658309 * sd(2 * d)
           + 0.213616 * sd(2 * mp) - 0.185596 * E * sd(v) - 0.114336 * sd(2 * f)
           + 0.058793 * sd(2 * d - 2 * mp) + 0.057212 * E * sd(2 * d - v - mp)
           + 0.05332 * sd(2 * d + mp) + 0.045874 * E * sd(2 * d - v) + 0.041024 * E * sd(mp - v)
           - 0.034718 * sd(d) - 0.030465 * E * sd(v + mp))
    out[10] = reduce360(lam)

    # The node and the sidereal time.
    n = 259.183275 - reduce360(1934.142 * t) + 0.002078 * t2
    if n < 0:
        n += 360
    node = reduce360(n)
    rev = 0.276919398 + 100.0021359 * t + 0.000001075 * t2
    sidereal = 24 * (rev - math.trunc(rev))

    # Arguments of the perturbations.
    s = {"M": m_sun_terms / RHO,
         "M₁": (102.27938 + reduce360(149472.51529 * t) + 0.000007 * t2) / RHO,
         "M₂": (212.60322 + reduce360(58517.80387 * t) + 0.001286 * t2) / RHO,
         "M₄": (319.51913 + reduce360(19139.85475 * t) + 0.000181 * t2) / RHO,
         "M₅": (225.32833 + reduce360(3034.69202 * t) + 0.000722 * t2) / RHO,
         "ν": t / 5 + 0.1}
    P = (reduce360(3034.9061 * t) + 237.47555) / RHO
    Q = (reduce360(1222.1139 * t) + 265.9165) / RHO
    S = (reduce360(428.4677 * t) + 243.51721) / RHO
    G = (reduce360(218.4901 * t) + 83.76922) / RHO
    s.update({"P": P, "Q": Q, "S": S, "G": G, "V": 5 * Q - 2 * P, "W": 2 * P - 6 * Q + 3 * S,
              "ζ": Q - P, "ψ": S - Q, "H": 2 * G - S, "ζ′": S - P, "η": S - Q, "θ": G - S})

    L0 = {k: ELEMENTS[k][0][0] for k in ELEMENTS}
    M0 = {k: ELEMENTS[k][5][0] for k in range(1, 8)}
    a = {k: ELEMENTS[k][1] for k in ELEMENTS}
    ecc = {k: poly(ELEMENTS[k][2], t) for k in ELEMENTS}
    dL = {k: 0.0 for k in ELEMENTS}
    dr = {k: 0.0 for k in ELEMENTS}

    def ser(name):
        return evaluate(series[name], s)

    dL[1], dr[1] = ser("Mercury ΔL"), ser("Mercury Δr")
    dL[2], dr[2] = ser("Venus ΔL"), ser("Venus Δr")
    dL[3], dr[3] = ser("Mars ΔL"), ser("Mars Δr")
    for k, name, da_scale in ((4, "Jupiter", 1), (5, "Saturn", 1e6), (6, "Uranus", None),
                              (7, "Neptune", 1e6)):
        A, B = ser(name + " A"), ser(name + " B")
        K = A - B / ecc[k]
        ecc[k] += ser(name + " Δe") / 1e7
        L0[k] += A
        M0[k] += K
        if da_scale is None:
            a[k] += -0.003825 * math.cos(s["H"])
        else:
            a[k] += ser(name + " Δa") / da_scale
        if k >= 6:
            dL[k], dr[k] = ser(name + " ΔL"), ser(name + " Δr")
    x = 0.00077 * math.sin((237.24 + 150.27 * t) / RHO)
    L0[2] += x
    M0[2] += x
    y = 3 * s["M₅"] - 8 * s["M₄"] + 4 * s["M"]
    x = -0.01133 * math.sin(y) - 0.00933 * math.cos(y)
    L0[3] += x
    M0[3] += x

    decade_k = abs((year // 10) % 10) if year < 2000 else 10
    decade_u = abs(year % 10)
    if year < 1900:
        pluto = 0.0
    else:
        lower = PLUTO_MINUTES[decade_k] / 60
        upper = PLUTO_MINUTES[decade_k + 1] / 60
        pluto = lower + decade_u * (upper - lower) / 10

    for k in range(1, 9):
        el = ELEMENTS[k]
        Lc = [L0[k]] + el[0][1:]
        Lk = reduce360(poly(Lc, t))
        if k == 8:
            Lk = reduce360(el[0][0]) + (jd - 2437200.5) * 360 / (365.25 * 247.686)
            Mk = Lk - 224.16024
            while Mk < 0:
                Mk += 360
        else:
            Mk = reduce360(M0[k] + el[5][1] * t + el[5][2] * t2)
        i = poly(el[3], t)
        om = poly(el[4], t)
        ek = ecc[k]
        Ek = Mk
        for _ in range(6):
            Ek = Mk + ek * RHO * math.sin(Ek / RHO)
        tt = math.tan(Ek / (2 * RHO)) * math.sqrt((1 + ek) / (1 - ek))
        w = 2 * RHO * math.atan(tt)
        if w < 0:
            w += 360
        if w > 360:
            w -= 360
        r = a[k] * (1 - ek * math.cos(Ek / RHO)) + dr[k]
        u = w + Lk - Mk - om
        p = math.sin(u / RHO) * math.cos(i / RHO)
        q = math.cos(u / RHO)
        angle = math.atan2(p, q)
        if angle < 0:
            angle += 2 * PI
        l = om + RHO * angle
        if l > 360:
            l -= 360
        beta = math.asin(math.sin(i / RHO) * math.sin(u / RHO))
        yy = r * math.cos(beta) * math.sin((l - sun) / RHO)
        xx = r * math.cos(beta) * math.cos((l - sun) / RHO) + R
        geo = math.atan2(yy, xx)
        if geo < 0:
            geo += 2 * PI
        lam = RHO * geo + dL[k] + sun
        if k == 8:
            lam += pluto
        if lam > 360:
            lam -= 360
        out[k] = lam
    return out, node, sidereal


DATES = [(1900, 1, 1), (1985, 6, 15), (2003, 1, 31), (1850, 3, 1), (2049, 12, 31),
         (1996, 2, 30)]


def recorded_table(test_source):
    """The cases of AgreesWithTheRecordedValues: (year, month, day) -> 12 numbers."""
    text = open(test_source, encoding="utf-8").read()
    start = text.index("{", text.index("kCases[]", text.index("AgreesWithTheRecordedValues")))
    body = text[start + 1:text.index("};", start)]
    numbers = [float(n) for n in re.findall(r"-?\d+(?:\.\d+)?", body)]
    cases = {}
    for i in range(0, len(numbers), 15):
        year, month, day = (int(n) for n in numbers[i:i + 3])
        cases[(year, month, day)] = numbers[i + 3:i + 15]
    return cases


def main():
    args = sys.argv[1:]
    compare = None
    if args[:1] == ["--compare"]:
        compare, args = args[1], args[2:]
    here = os.path.dirname(os.path.abspath(__file__))
    default = os.path.join(here, "..", "..", "data", "series", "perturbation-series.tsv")
    series = read_series(args[0] if args else default)
    computed = {}
    for year, month, day in DATES:
        longitudes, node, sidereal = positions(year, month, day, series)
        computed[(year, month, day)] = [longitudes[k] for k in range(1, 11)] + [node, sidereal]
        if compare is None:
            values = ", ".join("%.10f" % longitudes[k] for k in range(1, 11))
            print("{%d, %d, %d, {%s}, %.10f, %.10f}," % (year, month, day, values, node,
                                                         sidereal))
    if compare is None:
        return 0
    recorded = recorded_table(compare)
    if sorted(recorded) != sorted(computed):
        print("FAIL: the test's dates are not this transcription's")
        return 1
    worst = max(abs(a - b) for key in computed for a, b in zip(computed[key], recorded[key]))
    if worst > 1e-8:
        print("FAIL: largest difference %.3g" % worst)
        return 1
    print("PASS: largest difference %.3g" % worst)
    return 0


if __name__ == "__main__":
    sys.exit(main())
