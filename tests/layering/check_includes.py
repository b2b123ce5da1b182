#!/usr/bin/env python3
"""Keeps the includes of the production code pointing down the layer order.

Layers, lowest first (a file may include its own layer and those below it):

    core -> models -> repositories -> offline -> theme -> ui -> services
         -> features -> app -> host, widget_extension

  core          src/core
  models        src/data/models
  repositories  src/data/repositories
  offline       src/offline (the sync engine writes through the repositories)
  theme         src/theme
  ui            src/ui, src/widgets
  services      src/services
  features      src/features
  app           src/app
  host, widget_extension  src/host, src/widget_extension: programs of their
                own above the app-level libraries they use; neither includes
                the other.

platform (src/platform) stands beside the chain: it stands on core only, and
only services, features and the programs (app, host, widget_extension) may
include it, so the layers between stay free of platform code.

Features: a feature (src/features/<name>/) includes its own folder and the
shared kit src/features/common/ only; it reaches other features through route
ids. The kit includes no feature. The app and the programs above it may include
a feature's registration header (see REGISTRATION_HEADERS) and the kit.

Production code never includes the tests (tests/) nor the stand-in
(tools/standin/); both stay outside the check otherwise.

Usage: check_includes.py [--root DIR]   (DIR holds src/, tests/, tools/)
Exits 1 and lists every offending include, 0 when all point down.
"""

import argparse
import fnmatch
import os
import re
import sys

CHAIN = ["core", "models", "repositories", "offline", "theme", "ui",
         "services", "features", "app"]
PROGRAMS = ["host", "widget_extension"]
RANK = {layer: i for i, layer in enumerate(CHAIN)}
for program in PROGRAMS:
    RANK[program] = len(CHAIN)

# Folder under src/ -> layer; the longest matching prefix wins.
FOLDERS = {
    "core": "core",
    "data/models": "models",
    "data/repositories": "repositories",
    "offline": "offline",
    "theme": "theme",
    "ui": "ui",
    "widgets": "ui",
    "services": "services",
    "platform": "platform",
    "features": "features",
    "app": "app",
    "host": "host",
    "widget_extension": "widget_extension",
}

PLATFORM_USERS = {"platform", "services", "features", "app", *PROGRAMS}
KIT = "common"
# The one header of a feature that the app may include: the file that declares
# its registration function.
REGISTRATION_HEADERS = ["register_*.h", "*_registration.h", "*_pages.h"]

SOURCE_SUFFIXES = (".h", ".hpp", ".cpp", ".cc")
INCLUDE = re.compile(r'^\s*#\s*include\s*[<"]([^>"]+)[>"]')


def layer_of(src_rel):
    """Layer of a path relative to src/, None when no layer owns it."""
    best = None
    for folder, layer in FOLDERS.items():
        if src_rel == folder or src_rel.startswith(folder + "/"):
            if best is None or len(folder) > len(best[0]):
                best = (folder, layer)
    return best[1] if best else None


def feature_of(src_rel):
    parts = src_rel.split("/")
    return parts[1] if len(parts) > 2 and parts[0] == "features" else None


def resolve(root, including_dir, target):
    """Path (relative to root) of the included project file, or None."""
    candidates = [os.path.join(including_dir, target),
                  os.path.join(root, "src", target),
                  os.path.join(root, "tests", target),
                  os.path.join(root, "tools", target),
                  os.path.join(root, "tools", "standin", "lib", target)]
    for candidate in candidates:
        if os.path.isfile(candidate):
            return os.path.relpath(os.path.normpath(candidate), root).replace(os.sep, "/")
    return None


def verdict(from_rel, to_rel):
    """None when src/from_rel may include to_rel (relative to root), else why not."""
    if to_rel.startswith("tests/"):
        return "production code includes a test file"
    if to_rel.startswith("tools/"):
        return "production code includes the stand-in"
    if not to_rel.startswith("src/"):
        return None
    to_src = to_rel[len("src/"):]
    src_from = layer_of(from_rel)
    src_to = layer_of(to_src)
    if src_to is None:
        return None
    if src_to == "platform" or src_from == "platform":
        if src_from == "platform" and src_to not in ("core", "platform"):
            return "platform stands on core only, not on " + src_to
        if src_to == "platform" and src_from not in PLATFORM_USERS:
            return src_from + " may not use platform"
        return None
    if src_from in PROGRAMS and src_to in PROGRAMS and src_from != src_to:
        return src_from + " includes the other program " + src_to
    if RANK[src_to] > RANK[src_from]:
        return "upward include: " + src_from + " -> " + src_to
    if src_to == "features":
        to_feature = feature_of(to_src)
        if to_feature in (None, KIT):
            return None
        if src_from == "features":
            from_feature = feature_of(from_rel)
            if from_feature == to_feature:
                return None
            if from_feature == KIT:
                return "the shared kit includes the feature " + to_feature
            return ("feature " + str(from_feature) + " includes feature "
                    + to_feature + " (reach it by route id)")
        name = os.path.basename(to_src)
        if any(fnmatch.fnmatch(name, pattern) for pattern in REGISTRATION_HEADERS):
            return None
        return (src_from + " includes a private file of feature " + to_feature
                + " (only its registration header is public)")
    return None


def check(root):
    src = os.path.join(root, "src")
    problems = []
    for directory, _, files in os.walk(src):
        for name in sorted(files):
            if not name.endswith(SOURCE_SUFFIXES):
                continue
            path = os.path.join(directory, name)
            from_rel = os.path.relpath(path, src).replace(os.sep, "/")
            if layer_of(from_rel) is None:
                if "/" in from_rel:
                    problems.append(f"src/{from_rel}: folder src/{from_rel.split('/')[0]} "
                                    "has no layer; give it one in tests/layering/check_includes.py")
                continue
            with open(path, encoding="utf-8", errors="replace") as text:
                for number, line in enumerate(text, 1):
                    match = INCLUDE.match(line)
                    if not match:
                        continue
                    to_rel = resolve(root, directory, match.group(1))
                    if to_rel is None:
                        continue
                    why = verdict(from_rel, to_rel)
                    if why:
                        problems.append(f"src/{from_rel}:{number}: includes {to_rel}: {why}")
    return problems


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--root", default=os.path.join(os.path.dirname(__file__), "..", ".."))
    args = parser.parse_args()
    root = os.path.abspath(args.root)
    if not os.path.isdir(os.path.join(root, "src")):
        print(f"no src/ under {root}", file=sys.stderr)
        return 2
    problems = check(root)
    for problem in problems:
        print(problem)
    if problems:
        print(f"{len(problems)} include(s) against the layer order", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
