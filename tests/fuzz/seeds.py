#!/usr/bin/env python3
"""Writes the committed seeds of every fuzz target as raw files, the form libFuzzer reads.

    tests/fuzz/seeds.py OUT      # OUT/<target>/<seed>, hexadecimal seeds (".hex") decoded
"""
import pathlib
import re
import sys

here = pathlib.Path(__file__).resolve().parent
out = pathlib.Path(sys.argv[1])
for seed in sorted((here / "corpus").glob("*/*")):
    target = out / seed.parent.name
    target.mkdir(parents=True, exist_ok=True)
    data = seed.read_bytes()
    if seed.suffix == ".hex":
        text = re.sub(r"#[^\n]*", "", data.decode())
        data = bytes.fromhex("".join(text.split()))
    (target / seed.stem).write_bytes(data)
