#!/usr/bin/env python3
"""Packs Natural Earth's 1:50m country boundaries into server/data/countries.bin.

The boundaries come from Debian's r-cran-rnaturalearthdata (public domain), read
through Rscript, which that package brings with it. Run once after the package
changes; the output is kept in the repository and a re-run gives the same bytes.

File layout (little-endian):
  "RWGEO1\\0\\0", u32 units per degree, u32 country count, then per country:
  2 bytes ISO code, u8 name length, the name (UTF-8), u32 ring count, then per
  ring: u32 point count and the points as zig-zag varint deltas of
  (longitude, latitude) in whole units, the first from (0, 0). Rings are open
  (the closing point is not repeated); holes are rings like any other, so a
  point is inside a country when an odd number of its rings hold it.
"""
import os
import struct
import subprocess
import sys

UNITS = 10000  # a ten-thousandth of a degree, about 11 m: far finer than 1:50m
OUT = os.path.join(os.path.dirname(__file__), "..", "..", "server", "data", "countries.bin")

# Units that Natural Earth gives no ISO code: the code of the state that holds them.
NO_CODE = {
    "ATC": "AU",  # Ashmore and Cartier Islands
    "IOA": "AU",  # Indian Ocean Territories
    "CYN": "CY",  # Northern Cyprus
    "KAS": "IN",  # Siachen Glacier, held by India
    "KOS": "XK",  # Kosovo, by the code in common use
    "SOL": "SO",  # Somaliland
}

R_EXPORT = r"""
suppressMessages(library(sp))
data(countries50, package = "rnaturalearthdata")
d <- countries50@data
for (i in seq_along(countries50@polygons)) {
  p <- countries50@polygons[[i]]
  rings <- p@Polygons
  cat("C", as.character(d$iso_a2[i]), as.character(d$adm0_a3[i]), length(rings), "\t",
      enc2utf8(as.character(d$name[i])), "\n", sep = "")
  for (r in rings) {
    xy <- r@coords
    cat("R", nrow(xy), "\n", sep = "")
    cat(sprintf("%.7f %.7f\n", xy[, 1], xy[, 2]), sep = "")
  }
}
"""


def read_countries():
    text = subprocess.run(["Rscript", "-e", R_EXPORT], check=True, capture_output=True, text=True).stdout
    lines = iter(text.splitlines())
    countries = []
    for line in lines:
        if not line.startswith("C"):
            raise SystemExit("gen.py: unexpected line from R: " + line[:60])
        head, name = line[1:].split("\t", 1)
        iso, a3, count = head[:2], head[2:5], int(head[5:])
        if iso == "NA" and a3 in NO_CODE:
            iso = NO_CODE[a3]
        elif not (len(iso) == 2 and iso.isalpha() and iso.isupper()):
            raise SystemExit("gen.py: no code for " + a3)
        rings = []
        for _ in range(count):
            n = int(next(lines)[1:])
            pts = [tuple(float(v) for v in next(lines).split()) for _ in range(n)]
            rings.append(pts)
        countries.append((iso, name, rings))
    return countries


def quantise(ring):
    out = []
    for lon, lat in ring:
        q = (round(lon * UNITS), round(lat * UNITS))
        if not out or out[-1] != q:
            out.append(q)
    if len(out) > 1 and out[0] == out[-1]:
        out.pop()
    return out if len(out) >= 3 else None


def varint(n, buf):
    z = (n << 1) ^ (n >> 63)
    while True:
        b = z & 0x7F
        z >>= 7
        if z:
            buf.append(b | 0x80)
        else:
            buf.append(b)
            return


def pack(countries):
    buf = bytearray(b"RWGEO1\0\0")
    buf += struct.pack("<II", UNITS, len(countries))
    for iso, name, rings in sorted(countries, key=lambda c: (c[0], c[1])):
        qs = [q for q in (quantise(r) for r in rings) if q]
        encoded = name.encode("utf-8")[:255]
        buf += iso.encode("ascii") + struct.pack("<B", len(encoded)) + encoded
        buf += struct.pack("<I", len(qs))
        for ring in qs:
            buf += struct.pack("<I", len(ring))
            px = py = 0
            for x, y in ring:
                varint(x - px, buf)
                varint(y - py, buf)
                px, py = x, y
    return bytes(buf)


def main():
    data = pack(read_countries())
    with open(OUT, "wb") as f:
        f.write(data)
    print(f"gen.py: wrote {os.path.normpath(OUT)} ({len(data)} bytes)")


if __name__ == "__main__":
    sys.exit(main())
