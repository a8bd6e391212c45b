#!/usr/bin/env python3
"""The optimiser's answer put into the independent model of studies/plate_feed_check.py.

Reads the JSON that `spirona-calc --optimise ... --format json` writes, builds the same helix
(turns, winding diameter, spacing, gap, wire, reflector) in the independent model over the same
ground, and gives its axial gain against the power radiated beside spirona-calc's:

    optimum_check.py RUN.json [--ground disc|perfect]

Prints one CSV row: frequency_mhz,ground,turns,calc_gain_dbi,check_gain_dbi,check_raw_dbi,
check_average_gain,difference_db.
"""
import argparse
import json
import math
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import plate_feed_check as check  # noqa: E402


def axial_gain(text):
    """The total gain at theta 0, phi 0: the first row of the full-sphere pattern."""
    block = text.split("RADIATION PATTERNS", 1)[1]
    for line in block.splitlines():
        f = line.split()
        if len(f) >= 5 and re.fullmatch(r"-?\d+\.\d+", f[0]) and float(f[0]) == 0 and \
                float(f[1]) == 0:
            return float(f[4])
    raise ValueError("no axial gain in nec2c's output")


def main():
    p = argparse.ArgumentParser()
    p.add_argument("run")
    p.add_argument("--ground", default="disc")
    o = p.parse_args()
    doc = json.load(open(o.run))
    best = doc["optimisation"]["best"]
    mhz = doc["designs"][0]["inputs"]["frequency_mhz"]
    dims = {"turns": best["turns"], "mhz": mhz, "diameter": best["diameter_mm"] / 1000,
            "spacing": best["spacing_mm"] / 1000, "gap": best["gap_mm"] / 1000,
            "wire": best["wire_diameter_mm"] / 1000,
            "reflector": best["reflector_diameter_mm"] / 1000}
    lam = check.C / mhz
    # The full sphere printed (A = 1) with its average: its first row is the axis.
    deck = check.build(dims, o.ground, lam / 100, average=True).replace(" 1002 ", " 1001 ")
    if o.ground != "disc":
        # Over the perfect ground the upper half space: its average is over that half.
        deck = deck.replace("XQ", "RP 0 19 72 1001 0 0 5 5")
    text = check.nec_output(deck)
    avg = float(re.search(r"AVERAGE POWER GAIN:\s*(\S+)", text).group(1))
    if o.ground != "disc":
        avg /= 2  # NEC averages over the half space only
    raw = axial_gain(text)
    gain = raw - 10 * math.log10(avg)
    calc = doc["designs"][0]["simulation"]["gain_dbi"]
    print("%g,%s,%.3f,%.2f,%.2f,%.2f,%.4f,%.2f" % (mhz, o.ground, dims["turns"], calc, gain, raw,
                                                   avg, gain - calc))


if __name__ == "__main__":
    main()
