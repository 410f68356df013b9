#!/usr/bin/env python3
"""Fails on an #include that points against the layering.

desktop -> Classes -> engine, desktop -> sandbox -> cscommon. Only engine/ and desktop/ may include
the platform libraries (SDL, GL, OpenAL, curl). cscommon knows no engine and no other part of Classes.
"""
import pathlib
import re
import subprocess
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
INCLUDE = re.compile(r'^\s*#\s*include\s*[<"]([^>"]+)[>"]')
PLATFORM = re.compile(r'^(SDL2?/|SDL[_.]|GL/|GLES\d?/|EGL/|AL/|al\.h|alc\.h|curl/)')

# area -> areas whose headers it must not include
FORBIDDEN = {
    "engine": {"Classes", "cscommon", "sandbox", "desktop", "tests"},
    "cscommon": {"engine", "Classes", "sandbox", "desktop", "tests"},
    "Classes": {"sandbox", "desktop", "tests"},
    "sandbox": {"engine", "Classes", "desktop", "tests"},
    "tools": {"Classes", "sandbox", "desktop"},
}
PLATFORM_OK = {"engine", "desktop", "tests", "tools", "bench"}


def area_of_file(rel: pathlib.PurePath) -> str:
    parts = rel.parts
    if parts[0] == "Classes" and len(parts) > 1 and parts[1] == "cscommon":
        return "cscommon"
    return parts[0]


def area_of_include(name: str, including: pathlib.Path) -> str | None:
    local = (including.parent / name)
    candidates = [local] if local.exists() else []
    candidates += [ROOT / name, ROOT / "Classes" / name]
    for c in candidates:
        if c.exists():
            try:
                return area_of_file(c.resolve().relative_to(ROOT))
            except ValueError:
                return None
    if name.startswith("engine/"):
        return "engine"
    if name.startswith("sandbox/"):
        return "sandbox"
    if name.startswith("desktop/"):
        return "desktop"
    if name.startswith("cscommon/") or name.startswith("CSMessage"):
        return "cscommon"
    return None


def main() -> int:
    files = subprocess.run(["git", "ls-files", "*.cpp", "*.h", "*.hpp"], cwd=ROOT,
                           capture_output=True, text=True, check=True).stdout.split()
    errors = []
    for f in files:
        rel = pathlib.PurePath(f)
        area = area_of_file(rel)
        path = ROOT / rel
        for lineno, line in enumerate(path.read_text(errors="replace").splitlines(), 1):
            m = INCLUDE.match(line)
            if not m:
                continue
            name = m.group(1)
            if PLATFORM.match(name) and area not in PLATFORM_OK:
                errors.append(f"{f}:{lineno}: {area} must not include the platform header <{name}>")
                continue
            target = area_of_include(name, path)
            if target and target in FORBIDDEN.get(area, set()):
                errors.append(f"{f}:{lineno}: {area} must not include {target} ({name})")
    for e in errors:
        print(e, file=sys.stderr)
    return 1 if errors else 0


if __name__ == "__main__":
    sys.exit(main())
