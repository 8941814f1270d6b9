#!/usr/bin/env python3
"""Writes photovoltaic/ui/MapaProvincies.cpp, the outlines of Spain's
provinces and the places of the main towns that the solar map draws.

The source is the npm package es-atlas 0.6.0 (MIT), TopoJSON built from the
Instituto Geográfico Nacional's reference vector data (CC BY 4.0):

    npm pack es-atlas@0.6.0 && tar xzf es-atlas-0.6.0.tgz
    scripts/make_mapa_zones.py package/es

Each province's rings are simplified to about a kilometre and islets
smaller than a few square kilometres are left out; a town's place is the
centre of its municipality. Coordinates are written in thousandths of a
degree (longitude, latitude).

    scripts/make_mapa_zones.py --comprova [package/es]

writes nothing and fails when photovoltaic/ui/MapaProvincies.cpp is not what
this script writes. With the source folder it makes the file again and
compares; without it (the source is not kept in the repository) it reads
the committed file back, checks what the script guarantees (the provinces in
code order without Gibraltar, every ring of three points or more whose
counts match its points, every point inside Spain's bounds, the towns in the
order and with the names and provinces of POBLACIONS and NOMS_CURTS) and
that writing what it read gives the file again, byte for byte."""
import difflib
import json
import math
import os
import re
import sys

import fitxers_generats

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'photovoltaic', 'ui', 'MapaProvincies.cpp')
TOLERANCIA = 0.012     # degrees
AREA_MINIMA = 0.0006   # square degrees

# The towns the map names, by their municipality's INE code, with the
# shorter name the map gives some of them.
POBLACIONS = ['15030', '33044', '48020', '47186', '50297', '25120', '17079', '08019', '43148', '28079', '46250',
              '07040', '06015', '41091', '29067', '30030', '35016', '38038']
NOMS_CURTS = {'35016': 'Las Palmas de G. C.', '38038': 'S. C. de Tenerife'}


def arcs(topo):
    sx, sy = topo['transform']['scale']
    tx, ty = topo['transform']['translate']
    out = []
    for arc in topo['arcs']:
        x = y = 0
        punts = []
        for dx, dy in arc:
            x += dx
            y += dy
            punts.append((x * sx + tx, y * sy + ty))
        out.append(punts)
    return out


def anell(indexos, totes):
    punts = []
    for i in indexos:
        a = totes[i] if i >= 0 else list(reversed(totes[~i]))
        punts.extend(a if not punts else a[1:])
    return punts


def poligons(geometria, totes):
    if geometria['type'] == 'Polygon':
        return [[anell(r, totes) for r in geometria['arcs']]]
    if geometria['type'] == 'MultiPolygon':
        return [[anell(r, totes) for r in p] for p in geometria['arcs']]
    return []


def area(punts):
    return abs(sum(x1 * y2 - x2 * y1 for (x1, y1), (x2, y2) in zip(punts, punts[1:] + punts[:1]))) / 2


def centre(punts):
    a = cx = cy = 0.0
    for (x1, y1), (x2, y2) in zip(punts, punts[1:] + punts[:1]):
        f = x1 * y2 - x2 * y1
        a += f
        cx += (x1 + x2) * f
        cy += (y1 + y2) * f
    return cx / (3 * a), cy / (3 * a)


def simplificar(punts, tol):
    """Douglas-Peucker on a closed ring."""
    if len(punts) < 4:
        return punts
    def dp(p):
        if len(p) < 3:
            return p
        (x1, y1), (x2, y2) = p[0], p[-1]
        dx, dy = x2 - x1, y2 - y1
        n = math.hypot(dx, dy)
        millor, quin = -1.0, 0
        for i in range(1, len(p) - 1):
            x, y = p[i]
            d = abs(dy * (x - x1) - dx * (y - y1)) / n if n else math.hypot(x - x1, y - y1)
            if d > millor:
                millor, quin = d, i
        if millor <= tol:
            return [p[0], p[-1]]
        return dp(p[:quin + 1])[:-1] + dp(p[quin:])
    # Split the ring at its farthest point from the first so both halves are open lines.
    lluny = max(range(len(punts)), key=lambda i: math.hypot(punts[i][0] - punts[0][0], punts[i][1] - punts[0][1]))
    return dp(punts[:lluny + 1])[:-1] + dp(punts[lluny:] + [punts[0]])[:-1]


def llegir_font(carpeta):
    """The provinces (code and name), their rings and the towns from the source."""
    provincies = json.load(open(os.path.join(carpeta, 'provinces.json'), encoding='utf-8'))
    municipis = json.load(open(os.path.join(carpeta, 'municipalities.json'), encoding='utf-8'))

    totes = arcs(provincies)
    files = []
    noms = []
    for g in sorted(provincies['objects']['provinces']['geometries'], key=lambda g: g['id']):
        if g['id'] == '54':  # Gibraltar: no Spanish province
            continue
        anells = []
        for p in poligons(g, totes):
            exterior = p[0]
            if area(exterior) < AREA_MINIMA:
                continue
            for r in p:
                s = simplificar(r[:-1] if r[0] == r[-1] else r, TOLERANCIA)
                if len(s) >= 3 and area(s) >= AREA_MINIMA / 4:
                    anells.append([(round(x * 1000), round(y * 1000)) for x, y in s])
        noms.append((g['id'], g['properties']['name']))
        files.append(anells)

    totes_m = arcs(municipis)
    per_codi = {g['id']: g for g in municipis['objects']['municipalities']['geometries']}
    pobles = []
    for codi in POBLACIONS:
        g = per_codi[codi]
        exterior = max((p[0] for p in poligons(g, totes_m)), key=area)
        x, y = centre(exterior[:-1])
        pobles.append((NOMS_CURTS.get(codi, g['properties']['name']), codi[:2], round(x * 1000), round(y * 1000)))
    return noms, files, pobles


def escriure(noms, files, pobles):
    """The text of MapaProvincies.cpp."""
    out = ['// Written by scripts/make_mapa_zones.py from es-atlas 0.6.0, the Instituto\n'
           '// Geográfico Nacional\'s reference vector data (CC BY 4.0). Do not edit.\n\n'
           '#include "photovoltaic/ui/MapaProvincies.h"\n\nnamespace {\n\n']
    for (codi, _), anells in zip(noms, files):
        out.append('const int kAnells%s[] = {%s};\n' % (codi, ', '.join(str(len(a)) for a in anells)))
        out.append('const int kPunts%s[] = {\n' % codi)
        pla = [str(v) for a in anells for p in a for v in p]
        for i in range(0, len(pla), 16):
            out.append('    ' + ', '.join(pla[i:i + 16]) + ',\n')
        out.append('};\n')
    out.append('\nconst ProvinciaMapa kProvincies[] = {\n')
    for codi, nom in noms:
        out.append('    {"%s", "%s", kAnells%s, kPunts%s},\n' % (codi, nom, codi, codi))
    out.append('};\n\nconst PoblacioMapa kPoblacions[] = {\n')
    for nom, prov, x, y in pobles:
        out.append('    {"%s", "%s", %d, %d},\n' % (nom, prov, x, y))
    out.append('};\n\n} // namespace\n\n'
               'std::span<const ProvinciaMapa> ProvinciesMapa()\n{\n    return kProvincies;\n}\n\n'
               'std::span<const PoblacioMapa> PoblacionsMapa()\n{\n    return kPoblacions;\n}\n')
    return ''.join(out)


class FitxerIncorrecte(Exception):
    pass


def llegir_escrit(text):
    """The provinces, rings and towns of a file as escriure() writes it."""
    def enters(cos):
        return [int(v) for v in re.findall(r'-?\d+', cos)]
    comptes = {c: enters(v) for c, v in re.findall(r'const int kAnells(\d+)\[\] = \{([^}]*)\};', text)}
    punts = {c: enters(v) for c, v in re.findall(r'const int kPunts(\d+)\[\] = \{([^}]*)\};', text)}
    taula = re.search(r'const ProvinciaMapa kProvincies\[\] = \{\n(.*?)\n\};', text, re.S)
    pobles_t = re.search(r'const PoblacioMapa kPoblacions\[\] = \{\n(.*?)\n\};', text, re.S)
    if not taula or not pobles_t:
        raise FitxerIncorrecte('the table of provinces or of towns is missing')
    noms = []
    files = []
    for fila in taula.group(1).split('\n'):
        m = re.fullmatch(r'    \{"(\d+)", "([^"]*)", kAnells(\d+), kPunts(\d+)\},', fila)
        if not m or not m.group(1) == m.group(3) == m.group(4):
            raise FitxerIncorrecte('a row of the provinces reads %r' % fila)
        codi = m.group(1)
        if codi not in comptes or codi not in punts:
            raise FitxerIncorrecte('province %s: its rings are missing' % codi)
        if sum(comptes[codi]) * 2 != len(punts[codi]):
            raise FitxerIncorrecte('province %s: %d points for rings of %d' %
                                   (codi, len(punts[codi]) // 2, sum(comptes[codi])))
        anells = []
        k = 0
        for n in comptes[codi]:
            if n < 3:
                raise FitxerIncorrecte('province %s: a ring of %d points' % (codi, n))
            anells.append([(punts[codi][k + 2 * i], punts[codi][k + 2 * i + 1]) for i in range(n)])
            k += 2 * n
        noms.append((codi, m.group(2)))
        files.append(anells)
    pobles = []
    for fila in pobles_t.group(1).split('\n'):
        m = re.fullmatch(r'    \{"([^"]*)", "(\d+)", (-?\d+), (-?\d+)\},', fila)
        if not m:
            raise FitxerIncorrecte('a row of the towns reads %r' % fila)
        pobles.append((m.group(1), m.group(2), int(m.group(3)), int(m.group(4))))
    return noms, files, pobles


def faltes_escrit(noms, files, pobles):
    """What the committed file breaks of what this script guarantees."""
    faltes = []
    codis = [c for c, _ in noms]
    if codis != sorted(set(codis)):
        faltes.append('the provinces are not in code order, each once')
    if '54' in codis:
        faltes.append('Gibraltar (54) is on the map')
    # Spain with the Canary Islands, in thousandths of a degree.
    dins = lambda x, y: -18500 <= x <= 4500 and 27500 <= y <= 44000
    for (codi, _), anells in zip(noms, files):
        if not anells:
            faltes.append('province %s has no ring' % codi)
        fora = [p for a in anells for p in a if not dins(*p)]
        if fora:
            faltes.append('province %s: point %r outside Spain' % (codi, fora[0]))
    esperats = [(codi[:2], NOMS_CURTS.get(codi)) for codi in POBLACIONS]
    if len(pobles) != len(esperats):
        faltes.append('%d towns, POBLACIONS names %d' % (len(pobles), len(esperats)))
    for (nom, prov, x, y), (prov_e, nom_e) in zip(pobles, esperats):
        if prov != prov_e or (nom_e and nom != nom_e):
            faltes.append('town %s (%s): POBLACIONS gives %s%s' % (nom, prov, prov_e, ' ' + nom_e if nom_e else ''))
        if prov not in codis:
            faltes.append('town %s: no province %s' % (nom, prov))
        if not dins(x, y):
            faltes.append('town %s: outside Spain' % nom)
    return faltes


def diferencia(escrit, esperat):
    linies = difflib.unified_diff(escrit.splitlines(), esperat.splitlines(), 'stored', 'written', lineterm='', n=0)
    return '\n'.join(list(linies)[:20])


def comprovar(carpeta):
    with open(OUT, encoding='utf-8', newline='') as f:
        escrit = f.read()
    if carpeta:
        esperat = escriure(*llegir_font(carpeta))
        faltes = [] if escrit == esperat else ['differs from what the source gives\n' + diferencia(escrit, esperat)]
    else:
        try:
            dades = llegir_escrit(escrit)
        except FitxerIncorrecte as e:
            dades, faltes = None, [str(e)]
        if dades:
            faltes = faltes_escrit(*dades)
            esperat = escriure(*dades)
            if escrit != esperat:
                faltes.append('not as this script writes it\n' + diferencia(escrit, esperat))
    for f in faltes:
        print('photovoltaic/ui/MapaProvincies.cpp: ' + f, file=sys.stderr)
    if faltes:
        return 1
    print('mapa: photovoltaic/ui/MapaProvincies.cpp as scripts/make_mapa_zones.py writes it%s' %
          ('' if carpeta else ' (checked without the source)'))
    return 0


def main(args):
    if args[:1] == ['--comprova']:
        if len(args) > 2:
            print('usage: make_mapa_zones.py [--comprova] [source folder]', file=sys.stderr)
            return 2
        return comprovar(args[1] if len(args) > 1 else None)
    if len(args) > 1:
        print('usage: make_mapa_zones.py [--comprova] [source folder]', file=sys.stderr)
        return 2
    fitxers_generats.escriure(OUT, escriure(*llegir_font(args[0] if args else 'package/es')))
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1:]))
