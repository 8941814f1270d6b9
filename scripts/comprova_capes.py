#!/usr/bin/env python3
"""Checks that the source folders stack as the program's floors do.

A folder may include its own files and those of any floor below it, never a
higher floor's. Every `#include "..."` line of the program's sources (outside
tests/ and bench/) is checked; each include from a lower floor into a higher
one is printed as file:line, and the script exits with 1 when there is one.
A source file in a top-level folder that is on no floor is reported too.

    scripts/comprova_capes.py            # from anywhere in the checkout
"""

import os
import re
import subprocess
import sys

# The floors, bottom to top.
PISOS = [
    "platform",      # database, files, conversions, prompts, failure report
    "store",         # the database's tables, the in-memory project, upgrades
    "kit",           # what the windows of every subsystem share
    "catalogues",    # customers, company, technicians, towns
    "circuits",      # differentials, sub-boards, cable sections
    "documents",     # work tables, templates, PDF, signing, printing
    "photovoltaic",  # the photovoltaic calculator
    "sections",      # the section windows of a project
    "shell",         # the main window, the project form, the update
    "app",           # the executable and its window registrations
]

# Outside the check.
FUERA = {"tests", "bench"}

EXTENSIONES = (".h", ".hpp", ".cpp", ".cc", ".cxx")
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')


def fuentes(raiz):
    """The source files of the checkout, tracked or new (not ignored); out of
    a git checkout, every file but those of hidden and build folders."""
    try:
        salida = subprocess.run(
            ["git", "-C", raiz, "ls-files", "-z", "--cached", "--others", "--exclude-standard"],
            check=True, capture_output=True).stdout
        rutas = salida.decode("utf-8").split("\0")
    except (OSError, subprocess.CalledProcessError):
        rutas = []
        for carpeta_, subcarpetas, archivos in os.walk(raiz):
            subcarpetas[:] = [c for c in subcarpetas if not c.startswith(".")
                              and not (carpeta_ == raiz and c.startswith("build"))]
            rutas += [os.path.relpath(os.path.join(carpeta_, a), raiz).replace(os.sep, "/") for a in archivos]
    for ruta in sorted(set(rutas)):
        if ruta.endswith(EXTENSIONES) and os.path.isfile(os.path.join(raiz, ruta)):
            yield ruta


def carpeta(ruta):
    partes = ruta.split("/")
    return partes[0] if len(partes) > 1 else ""


def destino(raiz, origen, incluido):
    """The included file as a path from the checkout's root: relative to the
    including file when it is there, from the root otherwise."""
    junto = os.path.normpath(os.path.join(os.path.dirname(origen), incluido))
    if os.path.isfile(os.path.join(raiz, junto)):
        return junto.replace(os.sep, "/")
    return os.path.normpath(incluido).replace(os.sep, "/")


def main():
    raiz = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    piso = {nombre: i for i, nombre in enumerate(PISOS)}
    fallos = []
    for ruta in fuentes(raiz):
        propia = carpeta(ruta)
        if propia in FUERA:
            continue
        if propia not in piso:
            fallos.append(f"{ruta}: the folder {propia or '(top)'}/ is on no floor")
            continue
        with open(os.path.join(raiz, ruta), encoding="utf-8") as f:
            for n, linea in enumerate(f, 1):
                m = INCLUDE.match(linea)
                if not m:
                    continue
                incluido = destino(raiz, ruta, m.group(1))
                otra = carpeta(incluido)
                if otra in piso and piso[otra] > piso[propia]:
                    fallos.append(f"{ruta}:{n}: {propia} includes {incluido}, a higher floor ({otra})")
    for fallo in fallos:
        print(fallo)
    if fallos:
        print(f"{len(fallos)} include(s) against the floors, bottom to top: {' '.join(PISOS)}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
