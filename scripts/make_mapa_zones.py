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
degree (longitude, latitude)."""
import json
import math
import os
import sys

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


def main():
    carpeta = sys.argv[1] if len(sys.argv) > 1 else 'package/es'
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

    with open(OUT, 'w', encoding='utf-8') as f:
        f.write('// Written by scripts/make_mapa_zones.py from es-atlas 0.6.0, the Instituto\n'
                '// Geográfico Nacional\'s reference vector data (CC BY 4.0). Do not edit.\n\n'
                '#include "photovoltaic/ui/MapaProvincies.h"\n\nnamespace {\n\n')
        for (codi, _), anells in zip(noms, files):
            f.write('const int kAnells%s[] = {%s};\n' % (codi, ', '.join(str(len(a)) for a in anells)))
            f.write('const int kPunts%s[] = {\n' % codi)
            pla = [str(v) for a in anells for p in a for v in p]
            for i in range(0, len(pla), 16):
                f.write('    ' + ', '.join(pla[i:i + 16]) + ',\n')
            f.write('};\n')
        f.write('\nconst ProvinciaMapa kProvincies[] = {\n')
        for codi, nom in noms:
            f.write('    {"%s", "%s", kAnells%s, kPunts%s},\n' % (codi, nom, codi, codi))
        f.write('};\n\nconst PoblacioMapa kPoblacions[] = {\n')
        for nom, prov, x, y in pobles:
            f.write('    {"%s", "%s", %d, %d},\n' % (nom, prov, x, y))
        f.write('};\n\n} // namespace\n\n'
                'std::span<const ProvinciaMapa> ProvinciesMapa()\n{\n    return kProvincies;\n}\n\n'
                'std::span<const PoblacioMapa> PoblacionsMapa()\n{\n    return kPoblacions;\n}\n')


if __name__ == '__main__':
    sys.exit(main())
