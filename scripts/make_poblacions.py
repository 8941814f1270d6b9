#!/usr/bin/env python3
"""Builds data/program/Poblacions.txt from the postcode list of Catalonia.

Usage: scripts/make_poblacions.py postcodes.csv > data/program/Poblacions.txt

The CSV has the columns postcode, municipality_code, municipality, province.
Each output line is "TOWN-POSTCODE;Province;municipality code;Town;postcode",
one per town and postcode, sorted by key, UTF-8, lines ended by CR LF.
"""
import csv
import sys


def main():
    rows = {}
    with open(sys.argv[1], newline="", encoding="utf-8") as f:
        for r in csv.DictReader(f):
            name = r["municipality"].strip()
            postcode = r["postcode"].strip()
            key = f"{name.upper()}-{postcode}"
            for field in (key, name, r["province"]):
                if ";" in field or '"' in field:
                    sys.exit(f"field not storable: {field}")
            rows.setdefault(key, (key, r["province"].strip(), r["municipality_code"].strip(), name, postcode))
    out = sys.stdout.buffer
    for key in sorted(rows):
        out.write((";".join(rows[key]) + "\r\n").encode("utf-8"))


if __name__ == "__main__":
    main()
