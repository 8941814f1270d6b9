#!/usr/bin/env python3
"""Writes the report templates of data/program/rpt/ (JSON, read by the
program at run time). The templates are the files; this script is how
their repeated parts were laid out, and can write them again after a
change here. Coordinates are points from the sheet's top-left corner.

    scripts/plantilles.py             writes every template
    scripts/plantilles.py --comprova  writes nothing; fails when a template
                                      of the folder differs from what this
                                      script writes, is missing, or is a
                                      JSON file this script does not write

A4 portrait is 595 x 842, landscape 842 x 595; the lower-left 380 x 88
of every sheet stays empty for the signature stamp."""
import difflib
import json
import os
import sys

import fitxers_generats

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'data', 'program', 'rpt')
W, H = 595.28, 841.89


def T(text, x, y, w=0, h=0, **kw):
    e = {'text': text, 'x': x, 'y': y}
    if w:
        e['w'] = w
    if h:
        e['h'] = h
    e.update(kw)
    return e


def stroke(kind, coords, g, kw):
    """A line or a box; the stroke is written only when it is not the usual 0.5."""
    e = {kind: coords}
    if g != 0.5:
        e['gruix'] = g
    e.update(kw)
    return e


def L(x1, y1, x2, y2, g=0.5, **kw):
    return stroke('linia', [x1, y1, x2, y2], g, kw)


def B(x, y, w, h, g=0.5, **kw):
    return stroke('caixa', [x, y, w, h], g, kw)


def check(x, y, label, cond, w=90):
    """A check box with its label; an X when the condition holds."""
    return [B(x, y, 9, 9), T('X', x, y - 0.5, 9, 10, si=cond, alinea='centre', negreta=True, mida=8),
            T(label, x + 13, y - 1, w, 11)]


def cell(x, y, w, label, value, h=28, vmida=9.5):
    """A labelled field of the official forms: the label on top, the value under it."""
    return [T(label, x + 2, y + 2, w - 4, 10, mida=7.5),
            T(value, x + 2, y + 13, w - 4, h - 14, mida=vmida, ajusta=True)]


def row(y, cells, x0=42, x1=555, h=30):
    out = []
    for (x, w, label, value) in cells:
        out += cell(x, y, w, label, value, h)
    out.append(L(x0, y + h, x1, y + h, 0.4))
    return out


def section(y, title, x0=42, x1=555, big=True, w=0):
    """A section's title between two lines; w: the title's width, when something follows it on its line."""
    return [L(x0, y, x1, y, 1.6 if big else 1.0),
            T(title, x0 + 2, y + 2, w or x1 - x0 - 4, 16, mida=11 if big else 8.5, negreta=True),
            L(x0, y + 18, x1, y + 18, 1.0)]


def footer_portrait(model):
    return [T('Pàgina {pagina} de {pagines}', 395, 814, 160, 12, mida=8, alinea='dreta'),
            T(model, 14, 520, 12, 220, mida=7.5, gir=90, alinea='centre')]


def head_portrait():
    return [T('Generalitat de Catalunya', 42, 28, 200, 14, mida=11, negreta=True),
            T('Departament competent en matèria de seguretat industrial', 42, 42, 300, 10, mida=7)]


def head_document(title, subtitle):
    """The head of a one-sheet document: the administration, the title and a line under it."""
    return head_portrait() + [T(title, 42, 62, 513, 18, mida=13, negreta=True),
                              T(subtitle, 42, 80, 513, 12, mida=8.5)]


def holder_rows(y):
    """The holder's name and address, two rows from y."""
    return row(y, [(42, 400, 'Nom i cognoms o raó social', '{NombreCliente}'), (442, 113, 'NIF/DNI', '{DniCliente}')]) + \
        row(y + 30, [(42, 300, 'Adreça', '{ViaCliente} {DireccionCliente} {NumeroCliente} {PisoCliente} {PuertaCliente}'),
                     (342, 213, 'Població', '{CodigoPostalCliente} {PoblacionCliente}')])


def site_row(y):
    """The installation's address in one row."""
    return row(y, [(42, 300, 'Adreça', ADDR_SITE), (342, 213, 'Població', TOWN_SITE)])


def place_and_signature(y, signer):
    """The place and date on the left, the signer's box on the right."""
    return [T('{PoblacionEmplazamiento}, {FechaProyecto:data}', 42, y, 250, 12),
            T(signer, 330, y, 225, 12), B(330, y + 14, 225, 56)]


# The files laid out by this run, by name: their whole text.
FILES = {}


def dump(name, doc):
    FILES[name + '.json'] = json.dumps(doc, ensure_ascii=False, indent=1) + '\n'


def write(name, pages, orient='vertical', title='', extra=None):
    doc = {'titol': title, 'pagina': 'A4', 'orientacio': orient, 'lletra': 'DejaVu Sans', 'mida': 8,
           'pagines': [{'elements': p} for p in pages]}
    if extra:
        doc.update(extra)
    dump(name, doc)


def partial(name, elements):
    dump(name, {'elements': elements})


# The site's street after its type, as the holder's; an empty field drops out
# with its blank.
STREET_SITE = '{ViaEmplazamiento} {DireccionEmplazamiento}'
ADDR_SITE = STREET_SITE + ' {NumeroEmplazamiento} {PisoEmplazamiento} {PuertaEmplazamiento}'
TOWN_SITE = '{CPEmplazamiento} {PoblacionEmplazamiento} ({ProvinciaEmplazamiento})'


# ---------------------------------------------------------------- ELEC-1
# Column edges of the official model's rows, on the sheet's 42..555.
E1_VIA, E1_NUM = 138, 502          # Tipus de via | Nom de la via | Núm.
E1_ESC, E1_PIS, E1_PORTA, E1_CP = 147, 253, 361, 467   # Bloc | Escala | Pis | Porta | Codi postal
E1_TEL, E1_MAIL = 287, 377         # Població | Telèfon | Correu electrònic
E1_RASIC = 346                     # Raó social | Núm. de registre (RASIC) / Categoria | NIF/DNI, DNI/NIE


def postcode(x, y, field):
    """The five boxes of a postcode under its label, a digit in each."""
    e = [T('Codi postal', x + 2, y + 2, 84, 10, mida=7.5)]
    for i in range(5):
        e.append(B(x + i * 17, y + 13, 17, 15, 0.4))
        if field:
            e.append(T('{%s:car%d}' % (field, i + 1), x + i * 17, y + 13, 17, 15, mida=9, alinea='centre'))
    return e


def address_rows(y, via, name, num, pis, porta, cp, town, tel='', mail=''):
    """The three address rows of the model (street, block to postcode, town with
    telephone and email); an empty field leaves its box for the hand."""
    e = row(y, [(42, E1_VIA - 42, 'Tipus de via', via), (E1_VIA, E1_NUM - E1_VIA, 'Nom de la via', name),
                (E1_NUM, 555 - E1_NUM, 'Núm.', num)])
    e += row(y + 30, [(42, E1_ESC - 42, 'Bloc', ''), (E1_ESC, E1_PIS - E1_ESC, 'Escala', ''),
                      (E1_PIS, E1_PORTA - E1_PIS, 'Pis', pis), (E1_PORTA, E1_CP - E1_PORTA, 'Porta', porta)])
    e += postcode(E1_CP, y + 30, cp)
    e += row(y + 60, [(42, E1_TEL - 42, 'Població', town), (E1_TEL, E1_MAIL - E1_TEL, 'Telèfon', tel),
                      (E1_MAIL, 555 - E1_MAIL, 'Correu electrònic', mail)])
    return e


def extra_row(y, items):
    """Data of the project that the model has no box for, after the model's
    boxes of its section: label and value on one line."""
    e = []
    for (x, wl, wv, label, value) in items:
        e += [T(label, x + 2, y + 2, wl, 12, mida=7.5, color='#444444'), T(value, x + 2 + wl, y + 2, wv, 12, mida=8.5)]
    return e


def elec1():
    p1 = head_portrait()
    p1.append(T("Certificat d'instal·lació elèctrica de baixa tensió (model ELEC-1)", 42, 62, 513, 20,
                mida=13, negreta=True))
    y = 86
    p1 += section(y, "Titular de la instal·lació")
    y += 18
    p1 += row(y, [(42, E1_CP - 42, "Raó social de l'empresa o nom i cognoms", '{NombreCliente}'),
                  (E1_CP, 555 - E1_CP, 'NIF/DNI', '{DniCliente}')])
    p1 += address_rows(y + 30, '{ViaCliente}', '{DireccionCliente}', '{NumeroCliente}', '{PisoCliente}',
                       '{PuertaCliente}', 'CodigoPostalCliente', '{PoblacionCliente}')
    y += 120
    p1 += extra_row(y, [(42, 52, 190, 'Província', '{ProvinciaCliente}'), (287, 52, 214, 'Localitat', '{LocalidadCliente}')])
    y += 24
    p1 += section(y, 'Empresa instal·ladora')
    y += 18
    p1 += row(y, [(42, E1_RASIC - 42, "Raó social de l'empresa o nom i cognoms (persones autònomes)", '{NombreEmpresa}'),
                  (E1_RASIC, E1_CP - E1_RASIC, 'Núm. de registre (RASIC)', '{ReicEmpresa}'),
                  (E1_CP, 555 - E1_CP, 'NIF/DNI', '')])
    p1 += row(y + 30, [(42, E1_RASIC - 42, 'Nom i cognoms de la persona instal·ladora', '{NombreTecnico}'),
                       (E1_RASIC, E1_CP - E1_RASIC, 'Categoria', ''), (E1_CP, 555 - E1_CP, 'DNI/NIE', '{NIFTecnico}')])
    p1 += address_rows(y + 60, '', '', '', '', '', '', '')
    y += 150
    p1 += extra_row(y, [(42, 132, 200, 'Carnet de la persona instal·ladora', '{CarnetTecnico}')])
    y += 24
    p1 += section(y, 'Instal·lació')
    y += 18
    p1 += [T('Adreça', 44, y + 1, 200, 12, negreta=True, mida=8.5), L(42, y + 14, 555, y + 14, 1.0)]
    y += 15
    p1 += address_rows(y, '{ViaEmplazamiento}', '{DireccionEmplazamiento}', '{NumeroEmplazamiento}',
                       '{PisoEmplazamiento}', '{PuertaEmplazamiento}', 'CPEmplazamiento', '{PoblacionEmplazamiento}')
    y += 90
    p1 += extra_row(y, [(42, 52, 190, 'Província', '{ProvinciaEmplazamiento}'),
                        (287, 100, 166, 'Núm. de sol·licitud', '{NumPeticion}')])
    y += 22
    p1 += section(y, 'Característiques de la instal·lació', big=False)
    y += 20
    p1.append(T("Tipus d'actuació", 44, y, 200, 11))
    y += 14
    p1 += check(46, y, 'Nova', 'TipoTramite=1', 60) + check(120, y, 'Ampliació', 'TipoTramite=2', 70) + \
        check(210, y, 'Modificació o reforma', 'TipoTramite=3', 110)
    p1 += [T('CUPS', 350, y - 1, 40, 11), L(345, y + 11, 555, y + 11, 0.4)]
    y += 18
    p1 += section(y, 'Classificació', big=False)
    y += 20
    p1.append(T('Requisits administratius', 44, y, 200, 11))
    y += 14
    # The stored project tells a project (class P1) from a design report; class P2 is ticked by hand.
    p1 += check(46, y, 'Classe P1', 'ConProyecto', 60) + [B(130, y, 9, 9), T('Classe P2', 143, y - 1, 60, 11)] + \
        check(220, y, 'Memòria tècnica de disseny', 'ConMemoria', 150)
    y += 14
    p1 += [L(42, y, 555, y, 0.4), T("Ús de la instal·lació", 44, y + 2, 200, 11),
           T('{CodigoUso}  {UsoDestino}', 44, y + 14, 511, 14, mida=9.5), L(42, y + 30, 555, y + 30, 1.0)]
    p1 += footer_portrait('G346NSIN-156 · Model ELEC-1')

    p2 = head_portrait()
    y = 70
    p2 += section(y, 'Dades tècniques', big=False)
    y += 20
    p2 += [T('Per a totes les instal·lacions', 44, y, 250, 12, negreta=True, mida=8.5),
           T("Per a instal·lacions d'enllaç", 310, y, 245, 12, negreta=True, mida=8.5)]
    # label, value, unit, condition of the value
    left = [('Potència màxima admissible', '{PotenciaMaxima:2}', 'kW', ''),
            ('Tensió', '{TensionPrincipal}', 'V', ''),
            ('Nombre de circuits al quadre principal', '', '', ''),
            ("Resistència d'aïllament entre conductors", '{AislamientoIga:Mohm}', 'MΩ', ''),
            ("Resistència d'aïllament amb terra", '{AislamientoIga:Mohm}', 'MΩ', ''),
            ('Resistència de posada a terra', '{ValorTerra|ResistenciaTierra}', 'Ω', ''),
            ('Intensitat Interruptor General Automàtic (IGA)', '{InterruptorGeneralAutomatico}', 'A', '')]
    for i, (l, v, u, si) in enumerate(left):
        yy = y + 16 + i * 17
        p2 += [T(l, 44, yy, 202, 13), T(u, 290, yy, 18, 13)]
        if v:
            p2.append(T(v, 246, yy, 39, 13, alinea='dreta', mida=9, **({'si': si} if si else {})))
    yy = y + 16 + 7 * 17
    p2 += [T('Té subministrament complementari?', 44, yy, 150, 13),
           B(196, yy + 2, 9, 9), T('Sí', 209, yy, 20, 13), B(236, yy + 2, 9, 9), T('No', 249, yy, 20, 13)]
    right = [('Calibre fusibles CGP', '{InCartutxCGP}', 'A', 'InCartutxCGP'),
             ('Intensitat Interruptor General de Maniobra (IGM)', '', 'A', '')]
    for i, (l, v, u, si) in enumerate(right):
        yy = y + 16 + i * 17
        p2 += [T(l, 310, yy, 178 if v else 228, 13), T(u, 540, yy, 15, 13)]
        if v:
            p2.append(T(v, 490, yy, 45, 13, alinea='dreta', mida=9, si=si))
    yy = y + 16 + 2 * 17
    p2 += [T('Secció LGA', 310, yy, 60, 13), T('mm²', 410, yy, 22, 13), T('Material conductor', 436, yy, 119, 13),
           T('Ubicació de comptadors', 310, yy + 17, 245, 13),
           T('Per a instal·lacions generadores*', 310, yy + 34, 245, 13, negreta=True),
           T('Tecnologia', 310, yy + 51, 245, 13), T('Tipus de connexió', 310, yy + 68, 245, 13),
           T('Potència', 310, yy + 85, 100, 13), T('kW', 450, yy + 85, 20, 13),
           T("*No s'ha d'emplenar per a subministraments complementaris ja que aquests formen part de la "
             "instal·lació receptora", 310, yy + 102, 245, 20, mida=7, ajusta=True, alinea='dreta', vertical='dalt')]
    y = yy + 126
    # The project's further technical data, after the model's boxes.
    p2 += [L(42, y, 555, y, 0.4), T('Altres dades de la instal·lació', 44, y + 2, 250, 12, negreta=True, mida=8)]
    y += 16
    more = [('Potència a instal·lar', '{PotenciaInstalar:2} kW'), ('Interruptor de control de potència', '{Icpm} A'),
            ('Potència a contractar', '{Contractada} kW'), ('Tipus de CGP', '{TipoCGP}'),
            ('Secció derivació individual', '{SeccionDerivacionIndividual} mm²'),
            ('Cable derivació individual', '{TipoCableIga}'), ('Longitud derivació individual', '{LongitudIga} m'),
            ('Caiguda de tensió derivació individual', '{CaidaParcialIga:2} %'), ('Presa de terra', '{TipoTerra}'),
            ("Secció línia d'enllaç amb terra", '{EnlaceTerra} mm²'),
            ('Protecció contra sobretensions', '{campo1}')]
    for i, (l, v) in enumerate(more):
        x = 44 if i % 2 == 0 else 310
        yy = y + (i // 2) * 13
        p2 += [T(l, x, yy, 150, 12, mida=7.5, color='#444444'), T(v, x + 152, yy, 93, 12, mida=8, ajusta=True)]
    y += ((len(more) + 1) // 2) * 13 + 6
    p2 += section(y, 'Certificació', big=False)
    y += 21
    p2 += [T('En/na {NombreTecnico}', 44, y, 270, 12, mida=9),
           T('CERTIFICA que la instal·lació descrita ha estat realitzada', 320, y, 235, 12, mida=8.5),
           T("d'acord amb les prescripcions del Reglament Electrotècnic per a baixa tensió i les seves ITC, aprovat pel "
             "Reial Decret 842/2002, de 2 d'agost, el Decret 192/2023, de 7 de novembre, de la seguretat industrial dels "
             "establiments, les instal·lacions i els productes, així com amb la seva documentació tècnica.",
             44, y + 14, 511, 40, mida=8.5, ajusta=True, vertical='dalt')]
    y += 58
    p2 += section(y, 'Observacions')
    y += 20
    p2.append(T('{ObservacionesCertificado}', 44, y + 2, 511, 50, mida=9, ajusta=True, vertical='dalt'))
    y += 56
    p2 += [L(42, y, 555, y, 1.0), T('Signatura de la persona instal·ladora', 44, y + 4, 250, 12),
           B(48, y + 20, 108, 42), T('Lloc i data: {PoblacionEmplazamiento}, {FechaProyecto:data}', 300, y + 4, 255, 12)]
    y += 68
    notes = ["1. Aquest certificat empara únicament l'actuació efectuada i documentada amb la documentació tècnica que "
             "l'acompanya.",
             "2. No es pot emetre un certificat d'instal·lació si en aquesta hi ha signes evidents de manca de seguretat.",
             "3. Aquest certificat s'ha d'acompanyar de la seva memòria tècnica o projecte i les instruccions d'ús i "
             "manteniment.",
             "4. En el cas d'ampliacions o modificacions, la classificació P1, P2 o memòria s'ha de fer d'acord amb "
             "l'actuació feta seguint els criteris de l'apartat 3.2 de la ITC-BT-04.",
             "5. El CUPS no s'ha d'emplenar en els tràmits de nova instal·lació."]
    p2.append(L(42, y, 555, y, 1.0))
    for n in notes:
        p2.append(T(n, 44, y + 2, 511, 20, mida=7.5, ajusta=True, vertical='dalt'))
        y += 20
    p2 += footer_portrait('G346NSIN-156 · Model ELEC-1')
    write('rptElec1', [p1, p2], title="Certificat d'instal·lació elèctrica de baixa tensió (ELEC-1)")


# ---------------------------------------------------------------- ELEC-2
def elec2_peu():
    e = [B(40, 28, 515, 722, 0.9)]
    y = 606
    e += [L(40, y, 555, y, 0.9), L(385, y, 385, 750, 0.9)]
    # Left title block.
    e += [T('EMPRESA DISTRIBUÏDORA', 44, y + 2, 130, 10, mida=7), T('{campo5}', 44, y + 14, 130, 16, mida=8.5, ajusta=True),
          L(178, y, 178, y + 32), T('SECCIÓ CONNEXIÓ DE SERVEI', 182, y + 2, 110, 10, mida=7),
          T('{SeccionDerivacionIndividual}', 182, y + 14, 110, 16, mida=8.5), L(296, y, 296, y + 32),
          T('TENSIÓ:', 300, y + 2, 80, 10, mida=7), T('{TensionPrincipal} V', 300, y + 14, 82, 16, mida=8.5),
          L(40, y + 32, 385, y + 32)]
    rows = [('EMPLAÇAMENT', ADDR_SITE + ' - ' + TOWN_SITE),
            ('INSTAL·LADOR AUTORITZAT', '{NombreTecnico} ({CarnetTecnico}) - {NombreEmpresa}'),
            ('TITULAR', '{NombreCliente}')]
    yy = y + 32
    for label, value in rows:
        e += [T(label, 44, yy, 126, 22, mida=7.5, alinea='centre', ajusta=True), L(178, yy, 178, yy + 22),
              T(value, 182, yy, 200, 22, mida=8, ajusta=True), L(40, yy + 22, 385, yy + 22)]
        yy += 22
    e += [T('ESQUEMA UNIFILAR', 40, yy, 345, 24, mida=17, alinea='centre'), L(40, yy + 24, 385, yy + 24)]
    yy += 24
    e += [T('NOTES', 42, yy, 10, 750 - yy, mida=6, gir=90, alinea='centre'), L(54, yy, 54, 750),
          T('REGRUIXAR ELS ELEMENTS DELS CIRCUITS INSTAL·LATS', 58, yy + 0.5, 325, 7.5, mida=6.2),
          T("Indicar com a mínim secció conductors, característiques aparells de maniobra-protecció i potència màxima "
            "admissible de cada derivació.", 58, yy + 8, 325, 750 - yy - 8, mida=6, ajusta=True)]
    # Right: installer's seal, then the date and signature, inside the frame
    # as on the form.
    e += [T("SEGELL INSTAL·LADOR I EMPRESA\nINSTAL·LADORA AUTORITZATS", 389, y + 2, 162, 22, mida=7, alinea='centre',
            ajusta=True),
          L(385, y + 26, 555, y + 26), T('{NombreEmpresa}', 389, y + 30, 162, 20, mida=8, alinea='centre', ajusta=True),
          T('RASIC {ReicEmpresa}', 389, y + 52, 162, 12, mida=7.5, alinea='centre'),
          L(385, 706, 555, 706, 0.9), T('DATA I SIGNATURA INSTAL·LADOR', 389, 707, 162, 10, mida=7, alinea='centre'),
          L(385, 718, 555, 718), T('{FechaProyecto:data}', 389, 720, 70, 12, mida=8.5)]
    e.append(T('Full {pagina} de {pagines}', 395, 814, 160, 12, mida=8, alinea='dreta'))
    e.append(T('Model ELEC 2 - ESQUEMA UNIFILAR', 22, 300, 12, 300, mida=8, gir=90, alinea='centre'))
    partial('_elec2_peu', e)


def elec2(name, esquema, titol, extra=()):
    e = [{'inclou': '_elec2_peu.json'}]
    e += list(extra)
    # A sheet with a title over the diagram starts the diagram under it.
    d = {'esquema': [42, 45, 511, 557] if extra else [42, 34, 511, 568]}
    d.update(esquema)
    e.append(d)
    write(name, [e], title=titol)


def elec2_all():
    elec2_peu()
    base = 'Esquema unifilar (ELEC-2)'
    elec2('rptElec2', {}, base)
    elec2('rptElec2Sub', {'subquadres': 'despres'}, base)
    elec2('rptElec2DifCab', {'difCapcalera': True}, base)
    elec2('rptElec2DifCabSub', {'difCapcalera': True, 'subquadres': 'despres'}, base)
    elec2('rptElec2DifCabPrevSub', {'difCapcalera': True, 'subquadres': 'abans'}, base)
    iga = {'escomesa': 'subquadre',
           'camps': {'senseDif': 'SubSinDiferencial', 'classe': 'DifClasseSubIga', 'disjuntor': 'Disjuntor',
                     'interruptor': 'intdifsubcuadro', 'descripcio': 'DescripcioIga'}}
    sub_label = [T('SUBQUADRE {SubCuadro:+1}: {DescripcioIga}', 200, 31, 350, 12, mida=8.5, negreta=True, alinea='dreta')]
    elec2('rptElec2SubcuadroIga', iga, 'Esquema unifilar de subquadre (ELEC-2)', sub_label)
    iga_dir = dict(iga)
    iga_dir['directe'] = True
    elec2('rptElec2SubcuadroIga_Dir', iga_dir, 'Esquema unifilar de subquadre directe a receptor (ELEC-2)', sub_label)
    sub = {'escomesa': 'subquadre',
           'camps': {'senseDif': 'SubSinDiferencial', 'classe': 'DifClasseSubPia', 'disjuntor': 'Disjuntor',
                     'interruptor': 'IntSub', 'descripcio': 'DescripcioPia'}}
    elec2('rptElec2Subcuadro', sub, 'Esquema unifilar de subquadre (ELEC-2)',
          [T('SUBQUADRE DEL DIFERENCIAL {IdDif:+1}: {DescripcioPia}', 200, 31, 350, 12, mida=8.5, negreta=True,
             alinea='dreta')])


# ---------------------------------------------------------------- ELEC-3
LW, LH = 841.89, 595.28
COLS = [  # width, header, main-board field, sub-board field, feeder (main), feeder (sub-board)
    (74, 'TRAM', None, None, None, None),
    (38, 'Càrrega\nsimultàn.\n(%)', '', '', '', ''),
    (38, 'Potència\nkW', '{PotenciaPia:3}', '{KwLineaSub:3}', '{PotenciaMaxima:3}', '{KwDisjuntor:3}'),
    (28, 'cos φ', '{CosPia:2}', '{CosSub:2}', '1,00', '{CosDisjuntor:2}'),
    (32, 'Intens.\nA', '{ValorPia}', '{PiaSub}', '{InterruptorGeneralAutomatico}', '{Disjuntor}'),
    (60, 'Secció\nper fase\nmm²', '{SeccionPia}', '{SeccionSub}', '{SeccionDerivacionIndividual}', '{SeccionDisjuntor}'),
    (30, 'Long.\nm', '{LongitudPia}', '{LongitudSub}', '{LongitudIga}', '{LongitudDisjuntor}'),
    (40, 'Moment\nelec.\nkW · m', '{MomentPia:2}', '{KwLineaSub*LongitudSub:2}', '{PotenciaMaxima*LongitudIga:2}',
     '{KwDisjuntor*LongitudDisjuntor:2}'),
    (38, 'parcial\n(%)', '{CparcialPia:2}', '{CaidaParcialSub:2}', '{CaidaParcialIga:2}', '{CaidaParcialDisjuntor:2}'),
    (38, 'total\n(%)', '{CtotalPia:2}', '{CaidaTotalSub:2}', '{CaidaParcialIga:2}', '{CaidaTotalDisjuntor:2}'),
    (62, 'TIPUS', '{TipoConductoPia}', '{TipoCableSub}', '{TipoCableIga}', '{TipoCableDisjuntor}'),
    (38, 'tensió\nnominal\nd\'aïllam.', '{TensionNominalAillPia}', '{TensionNominalSub}', '{TensionNominalIga}',
     '{TensionNominalDisjuntor}'),
    (40, 'sense tub\nprotector\n(sistema)', '{ConTuboPia}', '{TuboProtectorSub}', '{TuboProtectorIga}',
     '{TuboProtectorDisjuntor}'),
    (34, 'encastat', '{EncastadoPia}', '{EncastadoSub}', '{EncastadoIga}', '{EncastadoDisjuntor}'),
    (34, 'sense\nencas.', '{SinEncastarPia}', '{SinEncastarSub}', '{SinEncastarIga}', '{SinEncastarDisjuntor}'),
    (38, 'conduct.\nenterrat.\nprof. m', '{ConductoEnterradoPia}', '{ConductoEnterradoSub}', '{ConductoEnterradoIga}',
     '{ConductoEnterradoDisjuntor}'),
    (38, 'Aïllam.\ninstal·l.\nkΩ', '{AislamientoPia}', '{AislamientoSub}', '{AislamientoIga:kohm}', '{AislamientoDisjuntor}'),
    (34, 'Conduc.\nNeutre\nmm²', '{ConductoNeutroPia}', '{ConductoNeutroSub}', '{ConductoNeutroIga}',
     '{ConductoNeutroDisjuntor}'),
    (34, 'Conduc.\nProtec.\nmm²', '{ConductoProteccionPia}', '{ConductoProteccionSub}', '{ConductoProteccionIga}',
     '{ConductoProteccionDisjuntor}'),
]
X0 = 30


def xs():
    out, x = [], X0
    for c in COLS:
        out.append(x)
        x += c[0]
    out.append(x)
    return out


def elec3_page1(sub, titol_extra):
    X = xs()
    x1 = X[-1]
    e = [T('MEMÒRIA TÈCNICA', (X0 + x1) / 2 - 85, 30, 170, 16, mida=12, negreta=True, alinea='centre'),
         T('NÚM. {IdProyecto}', 640, 30, x1 - 640, 16, mida=10, alinea='dreta')]
    if titol_extra:
        e.append(T(titol_extra, X0, 30, 290, 16, mida=9, negreta=True, ajusta=True))
    top, hh = 50, 58
    # The table ends where its last row does: 16 rows of 16 pt under the
    # headings and the feeder row.
    rows, row_h = 16, 16
    bottom = top + hh + 20 + rows * row_h
    e.append(B(X0, top, x1 - X0, 400, 0.9))
    # Column headers, with the grouped ones.
    groups = [(8, 10, 'Caiguda de tensió'), (10, 12, 'Caract. conduct.'), (12, 16, 'Tipus de canalitzacions')]
    grouped = set()
    for a, b, label in groups:
        e += [T(label, X[a], top + 1, X[b] - X[a], 12, mida=6.5, alinea='centre'), L(X[a], top + 13, X[b], top + 13)]
        grouped.update(range(a, b))
    e += [T('sota tub: Ø en mm.', X[13], top + 14, X[15] - X[13], 14, mida=6, alinea='centre'),
          L(X[13], top + 30, X[15], top + 30)]
    for i, c in enumerate(COLS):
        y = top + (13 if i in grouped else 0)
        if i in (13, 14):
            y = top + 30
        e.append(T(c[1], X[i] + 1, y, c[0] - 2, top + hh - y, mida=6.5 if i else 10, alinea='centre', ajusta=True))
        if i:
            # The rules between groups run through the group headings; those
            # inside a group start under its heading.
            yline = top
            if i in grouped and i not in (a for a, _, _ in groups):
                yline = top + 13
            if i == 14:
                yline = top + 30
            e.append(L(X[i], yline, X[i], bottom))
    e.append(L(X0, top + hh, x1, top + hh, 0.9))
    # The feeder row.
    y = top + hh
    label = 'Alimentació subquadre\n(disjuntor {Disjuntor} A)' if sub else 'Derivació individual\n(A — B)'
    e.append(T(label, X0 + 1, y, COLS[0][0] - 2, 20, mida=6, alinea='centre', ajusta=True))
    for i, c in enumerate(COLS):
        if i == 0:
            continue
        v = c[5] if sub else c[4]
        if v:
            e.append(T(v, X[i] + 1, y, c[0] - 2, 20, mida=7, alinea='centre'))
    e.append(L(X0, y + 20, x1, y + 20, 0.9))
    # One row per line.
    fields = []
    if sub:
        key = '{IdDiferencialSub:+1}' if sub == 'dif' else '{IdDiferencial:+1}'
        # A sub-board that feeds one receiver directly has no differential of its own.
        fields += [T('Dif. ' + key + ' · L{IdPia}', X0 + 12, 0, COLS[0][0] - 13, 8, mida=6, alinea='centre',
                     si='PiaSub!= & !DirectoReceptor'),
                   T('L{IdPia}', X0 + 12, 0, COLS[0][0] - 13, 8, mida=6, alinea='centre',
                     si='PiaSub!= & DirectoReceptor'),
                   T('{ReceptorSub}', X0 + 12, 8, COLS[0][0] - 13, 8, mida=6, alinea='centre')]
    else:
        fields += [T('Dif. {IdDiferencial:+1} · L{IdPia}', X0 + 12, 0, COLS[0][0] - 13, 8, mida=6, alinea='centre',
                     si='ValorPia!='),
                   T('{ReceptorPia}', X0 + 12, 8, COLS[0][0] - 13, 8, mida=6, alinea='centre')]
    for i, c in enumerate(COLS):
        if i == 0:
            continue
        v = c[3] if sub else c[2]
        if v:
            fields.append(T(v, X[i] + 1, 0, c[0] - 2, 16, mida=7, alinea='centre'))
    fields.append(L(X0 + 12, 16, x1, 16, 0.4))
    e.append({'banda': {'y': y + 20, 'alcada': row_h, 'fins': bottom, 'omple': True, 'elements': fields}})
    e += [L(X0 + 12, y + 20, X0 + 12, bottom),
          T('DERIVACIONS', X0 + 1, y + 20, 10, bottom - y - 20, mida=6, gir=90, alinea='centre'),
          L(X0, bottom, x1, bottom, 0.9)]
    yo = bottom
    e += [T("OBSERVACIONS: Grau de protecció d'aparamenta i receptors en locals especials", X0 + 6, yo + 3, 330, 12,
            mida=7),
          B(370, yo + 3, 190, 12), T('IP — {Ip:ip}', 373, yo + 3, 186, 12, mida=7.5, ajusta=True),
          T('{ComentariosMemoria}', X0 + 6, yo + 17, x1 - X0 - 12, 40, mida=7.5, ajusta=True, vertical='dalt')]
    e += [T('Model ELEC 3 - MEMÒRIA TÈCNICA', 818, 150, 14, 300, mida=8.5, negreta=True, gir=90, alinea='centre'),
          T('G146NSIN-157-00 · Pàgina {pagina} de {pagines}', 560, 570, 250, 12, mida=7.5, alinea='dreta')]
    return e


def elec3_page2():
    x0, x1 = 30, 812
    e = [B(x0, 36, x1 - x0, 300, 0.9)]
    # Left block.
    e += cell(x0, 36, 270, 'TITULAR', '{NombreCliente}', 34)
    e += [L(300, 36, 300, 336), T('ÚS A QUE ES\nDESTINA LA\nINSTAL·LACIÓ', 302, 38, 60, 32, mida=6.5, ajusta=True),
          T('{CodigoUso} {UsoDestino}', 364, 38, 190, 32, mida=9, ajusta=True),
          L(560, 36, 560, 336, 0.9), L(x0, 70, 560, 70)]
    e += [T('EMPLAÇAMENT', x0 + 2, 72, 100, 10, mida=7), T('CARRER', x0 + 2, 83, 40, 10, mida=6.5),
          T(STREET_SITE, x0 + 44, 82, 226 - (x0 + 44) - 2, 14, mida=9),
          L(226, 70, 226, 98), T('Núm.', 228, 71, 20, 8, mida=6), T('{NumeroEmplazamiento}', 228, 80, 21, 16, mida=8.5),
          L(252, 70, 252, 98), T('Pis', 255, 71, 19, 8, mida=6), T('{PisoEmplazamiento}', 255, 80, 19, 16, mida=8.5),
          L(276, 70, 276, 98), T('Porta', 279, 71, 19, 8, mida=6), T('{PuertaEmplazamiento}', 279, 80, 19, 16, mida=8.5),
          L(x0, 98, 300, 98), T('LOCALITAT', x0 + 2, 100, 60, 10, mida=7),
          T('{PoblacionEmplazamiento}', x0 + 2, 110, 190, 14, mida=9), L(226, 98, 226, 126),
          T('N.C.P.', 228, 99, 40, 8, mida=6), T('{CPEmplazamiento}', 228, 108, 70, 16, mida=8.5),
          L(x0, 126, 300, 126)]
    e += cell(x0, 126, 270, 'EMPRESA DISTRIBUÏDORA', '{campo5}', 40)
    e += [L(x0, 166, 300, 166)]
    e += cell(x0, 166, 190, 'CARACTERÍSTIQUES EDIFICI', '{CaracteristicasEdificio}', 44)
    e += [L(220, 166, 220, 210), T('SUPERFÍCIE LOCAL', 222, 168, 76, 10, mida=6.5),
          T('{Superficie} m²', 222, 182, 76, 16, mida=9, alinea='centre'), L(x0, 210, 560, 210)]
    # Right block: the installation's kind, differentials and powers.
    e += [T('INSTAL·LACIÓ', 302, 72, 256, 10, mida=7, alinea='centre'), L(300, 84, 560, 84)]
    e += check(306, 87, 'NOVA', 'TipoTramite=1', 50) + check(380, 87, 'AMPLIACIÓ', 'TipoTramite=2', 60) + \
        check(470, 87, 'REFORMA', 'TipoTramite=3', 60)
    e += [L(300, 98, 560, 98), T('INTERRUPTOR\nDIFERENCIAL', 300.5, 100, 17, 108, mida=6, gir=90, alinea='centre'),
          L(318, 98, 318, 210)]
    hx = [318, 372, 406, 440, 480]
    for i, h in enumerate(['Circuit', 'Nombre', 'In', 'Sensibilitat']):
        e.append(T(h, hx[i] + 1, 100, hx[i + 1] - hx[i] - 2, 10, mida=6, alinea='centre'))
    e.append(L(318, 111, 480, 111))
    for n in range(3):
        y = 111 + n * 33
        e += [T('{Circuito%d}' % (n + 1), 320, y, 50, 32, mida=7, ajusta=True),
              T('{Numero%d}' % (n + 1), 373, y, 32, 32, mida=8, alinea='centre'),
              T('{Intensidad%d} A' % (n + 1), 407, y, 32, 32, mida=8, alinea='centre'),
              T('{Sensibilidad%d} mA' % (n + 1), 441, y, 38, 32, mida=8, alinea='centre'),
              L(318, y + 33, 480, y + 33, 0.3)]
    for xx in hx[1:]:
        e.append(L(xx, 98, xx, 210))
    e += [T('SECCIÓ DE LA\nDERIVACIÓ INDIV.', 482, 100, 76, 20, mida=6, alinea='centre', ajusta=True),
          T('{SeccionDImm} mm²', 482, 122, 76, 14, mida=8.5, alinea='centre'), L(480, 140, 560, 140),
          T('RESISTÈNCIA\nTERRA DE PROTEC.', 482, 142, 76, 20, mida=6, alinea='centre', ajusta=True),
          T('{ResistenciaTierra} Ω', 482, 164, 76, 14, mida=8.5, alinea='centre')]
    e += [T('Potència màxima admissible (1)', 302, 212, 150, 12, mida=7), T('{PotenciaMaxima:2} kW', 452, 212, 104, 24,
                                                                             mida=9, alinea='dreta'),
          L(300, 240, 560, 240), T('Potència a instal·lar', 302, 242, 150, 12, mida=7),
          T('{PotenciaInstalar:2} kW', 452, 242, 104, 24, mida=9, alinea='dreta'), L(300, 270, 560, 270),
          T('TENSIÓ', x0 + 2, 212, 60, 12, mida=7), T('{TensionPrincipal} V', 100, 212, 196, 24, mida=9, alinea='dreta'),
          L(x0, 240, 300, 240), T('INTENSITAT INTERRUPTOR\nGENERAL AUTOMÀTIC', x0 + 2, 242, 150, 24, mida=7, ajusta=True),
          T('{InterruptorGeneralAutomatico} A', 180, 242, 116, 24, mida=9, alinea='dreta'), L(x0, 270, 300, 270),
          T('NOTA', x0 + 2, 272, 10, 62, mida=6, gir=90, alinea='centre'), L(x0 + 14, 270, x0 + 14, 336),
          T("(1) És la màxima que pot suportar el conjunt de la instal·lació.", x0 + 18, 276, 500, 12, mida=7)]
    e += [T("SEGELL INSTAL·LADOR I EMPRESA\nINSTAL·LADORA AUTORITZATS", 562, 40, 248, 24, mida=7, alinea='centre'),
          T('{NombreEmpresa}', 562, 70, 248, 12, mida=8.5, alinea='centre'),
          T('RASIC {ReicEmpresa}', 562, 84, 248, 12, mida=8, alinea='centre'),
          T('{NombreTecnico} - {CarnetTecnico}', 562, 98, 248, 12, mida=8, alinea='centre'),
          L(560, 290, x1, 290), T('DATA I SIGNATURA INSTAL·LADOR', 562, 292, 248, 10, mida=7, alinea='centre'),
          T('{FechaProyecto:data}', 562, 306, 248, 14, mida=9, alinea='centre'),
          L(x0, 350, x1, 350, 1.6),
          T('G146NSIN-157-00 · Pàgina {pagina} de {pagines}', 560, 570, 250, 12, mida=7.5, alinea='dreta')]
    return e


def elec3_all():
    write('rptMemoria', [elec3_page1(None, ''), elec3_page2()], 'horitzontal', 'Memòria tècnica (ELEC-3)')
    write('rptMemoriaSubcuadroIga', [elec3_page1('iga', 'SUBQUADRE {CabeceraSubcuadroIga_SubCuadro:+1}: {DescripcioIga}'),
                                     elec3_page2()], 'horitzontal', 'Memòria tècnica de subquadre (ELEC-3)')
    write('rptMemoriaSubcuadro', [elec3_page1('dif', 'SUBQUADRE DEL DIFERENCIAL {IdDiferencial:+1}: {DescripcioPia}'),
                                  elec3_page2()], 'horitzontal', 'Memòria tècnica de subquadre (ELEC-3)')


# ---------------------------------------------------------------- certificate, application, maintenance, advice
def signatures(y, left, right):
    return [T(left, 42, y, 250, 12, alinea='centre'), B(62, y + 14, 210, 60),
            T(right, 305, y, 250, 12, alinea='centre'), B(325, y + 14, 210, 60)]


# The checklist of specific installations as its window shows it: code, name,
# the answer that ticks the row and its power choices, each under the
# processing group (1, 2 or 3) it leads to, with the answer that selects it.
ELEC5_GROUPS = [
    ('G.01', "Bombes d'extracció o d'elevació d'aigua", 1, []),
    ('G.02', "Instal·lacions generadores i convertidores en baixa tensió per a consum propi", 2,
     [(2, 'P>10kW', 15), (3, 'P<=10kW', 23)]),
    ('G.02.01', 'Grup electrògen', 48, []),
    ('G.02.02', 'Instal·lació solar fotovoltaica', 49, []),
    ('G.02.03', 'Instal·lació eòlica', 50, []),
    ('G.02.04', 'Altres (especificar en certificat)', 51, []),
    ('G.03', "Conductors aïllats d'escalfament", 3, []),
    ('G.03.01', 'En habitatges', 46, []),
    ('G.03.02', 'En altres emplaçaments', 47, [(2, 'P>10kW', 17), (3, 'P<=10kW', 25)]),
    ('G.04', 'Instal·lacions a tensions especials (superiors a 500 V en corrent altern)', 5, []),
    ('G.05', 'Tanques electrificades', 6, []),
    ('G.06', 'Piscines', 7, [(1, 'P>10kW', 12), (2, '5kW<P<=10kW', 18), (3, 'P<=5kW', 26)]),
    ('G.07', 'Fonts', 8, [(2, 'P>5kW', 19), (3, 'P<=5kW', 27)]),
    ('G.08', 'Instal·lacions en locals humits, polsosos o amb risc de corrosió', 9, [(2, 'P>10kW', 20), (3, 'P<=10kW', 28)]),
    ('G.09', 'Instal·lacions en locals mullats', 10, [(1, 'P>25kW', 13), (2, '10kW<P<=25kW', 21), (3, 'P<=10kW', 29)]),
    ('G.10', "Instal·lacions en locals amb risc d'incendi o explosió (excepte aparcaments)", 11,
     [(1, 'Classe I', 14), (2, 'Classe II', 22)]),
    ('G.11', "Instal·lació d'enllumenat exterior", 45, [(1, 'P>5kW', 52), (3, 'P<=5kW', 53)]),
    ('G.12', "Instal·lació d'enllumenat festiu i nadalenc", 44, [(2, 'P>50kW', 54), (3, 'P<=50kW', 55)]),
    ('G.13', "Instal·lació o pre-instal·lació de climatització de potència tèrmica >= 5 kW", 43, []),
    ('G.14', 'Instal·lació de punts de recàrrega de vehicles elèctrics', 56, []),
]
ELEC5_TYPES = [(30, 'Instal·lació Individual'), (31, 'Instal·lació Comunitària'), (32, 'Instal·lació especial')]
ELEC5_DOCS = [(33, "Plànol/Croquis d'emplaçament"), (34, 'Plànol/Croquis de planta'),
              (35, 'Esquema unifilar instal.lació interior'), (36, 'Esquema unifilar bateria comptadors'),
              (37, 'Esquema unifilar habitatge tipus'), (38, 'Justificant de potència inicial contractada')]
ELEC5_PROCESSING = [(40, '1'), (41, '2'), (42, '3')]


def tick(x, y, field, fmt, label, w, mida=7):
    """A small box ticked from one checklist answer, with its label."""
    return [B(x, y + 1.5, 7, 7, 0.4), T('{%s:%s}' % (field, fmt), x, y + 1, 7, 8, mida=6, alinea='centre', negreta=True),
            T(label, x + 10, y, w, 10, mida=mida)]


def elec5(y, step=10.5):
    """The checklist part of the certificate from y, a row every `step` points; returns the elements
    and the y below them."""
    gx = [366, 426, 491, 555]  # the processing groups' columns
    e = [T('GRUP DE TRAMITACIÓ', gx[0], y, gx[3] - gx[0], 10, mida=6.5, negreta=True, alinea='centre'),
         T('CODI', 44, y + 10, 34, 10, mida=6.5, negreta=True),
         T("CLASSIFICACIÓ D'INSTAL·LACIONS ESPECÍFIQUES", 80, y + 10, 270, 10, mida=6.5, negreta=True)]
    for i in range(3):
        e.append(T(str(i + 1), gx[i], y + 10, gx[i + 1] - gx[i], 10, mida=6.5, negreta=True, alinea='centre'))
    y += 20
    e.append(L(42, y + 1, 555, y + 1, 0.4))
    y += 2
    for code, name, answer, choices in ELEC5_GROUPS:
        indent = 12 if code.count('.') > 1 else 0
        end = gx[min(c for c, _, _ in choices) - 1] if choices else 555
        e.append(T(code, 44, y, 34, 10, mida=6.5))
        e += tick(80 + indent, y, 'Texto%d' % answer, 'x', name, end - 92 - indent, 6.5)
        for col, label, el in choices:
            e += tick(gx[col - 1], y, 'Texto%d' % el, 'opcio', label, gx[col] - gx[col - 1] - 10, 6)
        y += step
    e.append(L(42, y + 1, 555, y + 1, 0.4))
    y += 3
    e.append(T("TIPUS D'INSTAL·LACIÓ:", 44, y, 106, 10, mida=6.5, negreta=True))
    for i, (el, label) in enumerate(ELEC5_TYPES):
        e += tick(152 + i * 135, y, 'Texto%d' % el, 'opcio', label, 120)
    y += 11
    e.append(T('DOCUMENTACIÓ ANNEXA:', 44, y, 106, 10, mida=6.5, negreta=True))
    for i, (el, label) in enumerate(ELEC5_DOCS):
        e += tick(152 + (i % 2) * 203, y + (i // 2) * 11, 'Texto%d' % el, 'x', label, 190)
    y += 33
    e.append(T('GRUP DE TRAMITACIÓ:', 44, y, 106, 10, mida=6.5, negreta=True))
    for i, (el, label) in enumerate(ELEC5_PROCESSING):
        e += tick(152 + i * 50, y, 'Texto%d' % el, 'opcio', label, 30)
    y += 12
    return e, y


def certificat():
    e = head_document("Certificat de la instal·lació elèctrica de baixa tensió",
                      'Exemplar per al titular · Núm. {IdProyecto} · Expedient {Nexpedient}')
    h = 24
    y = 96
    e += section(y, 'Titular')
    y += 18
    e += row(y, [(42, 400, 'Nom i cognoms o raó social', '{NombreCliente}'), (442, 113, 'NIF/DNI', '{DniCliente}')], h=h)
    y += h
    e += row(y, [(42, 70, 'Tipus de via', '{ViaCliente}'), (112, 280, 'Nom de la via', '{DireccionCliente}'),
                 (392, 55, 'Núm.', '{NumeroCliente}'), (447, 54, 'Pis', '{PisoCliente}'),
                 (501, 54, 'Porta', '{PuertaCliente}')], h=h)
    y += h
    e += row(y, [(42, 70, 'Codi postal', '{CodigoPostalCliente}'), (112, 280, 'Població', '{PoblacionCliente}'),
                 (392, 163, 'Província', '{ProvinciaCliente}')], h=h)
    y += h + 4
    e += section(y, 'Empresa instal·ladora')
    y += 18
    e += row(y, [(42, 300, 'Raó social', '{Nombre}'), (342, 100, 'NIF', '{Dni}'),
                 (442, 113, 'Núm. registre (RASIC)', '{Registro}')], h=h)
    y += h
    e += row(y, [(42, 300, 'Adreça', '{DireccionCompleta}'), (342, 100, 'Telèfon', '{Telefono}'),
                 (442, 113, 'Correu electrònic', '{Email}')], h=h)
    y += h
    e += row(y, [(42, 300, 'Persona instal·ladora', '{NombreTecnico}'), (342, 100, 'NIF', '{NIFTecnico}'),
                 (442, 113, 'Carnet', '{CarnetTecnico}')], h=h)
    y += h + 4
    e += section(y, 'Instal·lació')
    y += 18
    e += row(y, [(42, 300, 'Adreça', ADDR_SITE), (342, 213, 'Població', TOWN_SITE)], h=h)
    y += h
    e += row(y, [(42, 150, 'Ús', '{CodigoUso} {UsoDestino}'), (192, 106, 'Potència màx. admissible', '{PotenciaMaxima:2} kW'),
                 (298, 90, 'Potència a instal·lar', '{PotenciaInstalar:2} kW'), (388, 80, 'Tensió', '{TensionPrincipal} V'),
                 (468, 87, 'IGA', '{InterruptorGeneralAutomatico} A')], h=h)
    y += h + 3
    e.append(T("Tipus d'actuació", 44, y, 80, 11))
    e += check(130, y + 0.5, 'Nova', 'TipoTramite=1', 50) + check(200, y + 0.5, 'Ampliació', 'TipoTramite=2', 60) + \
        check(280, y + 0.5, 'Modificació o reforma', 'TipoTramite=3', 110)
    y += 14
    e.append(T('Classificació', 44, y, 80, 11))
    e += check(130, y + 0.5, 'Classe P1', 'ConProyecto', 50) + [B(200, y + 0.5, 9, 9), T('Classe P2', 213, y - 0.5, 60, 11)] + \
        check(280, y + 0.5, 'Memòria tècnica de disseny', 'ConMemoria', 150)
    y += 16
    e += section(y, 'Instal·lacions específiques (ELEC-5)', big=False, w=250)
    e.append(T('Codis: {Especificas}', 300, y + 3, 253, 12, mida=7.5, alinea='dreta', ajusta=True))
    y += 20
    part, y = elec5(y, 9)
    e += part
    y += 2
    e += section(y, 'Certificació', big=False)
    y += 20
    e.append(T("L'empresa instal·ladora certifica que la instal·lació descrita s'ha executat d'acord amb el Reglament "
               "Electrotècnic per a baixa tensió i les seves instruccions tècniques complementàries, i que s'ha lliurat al "
               "titular la documentació de la instal·lació amb les instruccions d'ús i manteniment.",
               44, y, 511, 20, mida=7, ajusta=True, vertical='dalt'))
    y += 21
    # The observations take the room down to the place and date, above the
    # stamp's band.
    e.append(T('Observacions: {ObservacionesCertificado}', 44, y, 511, 742 - y, mida=7.5, ajusta=True, vertical='dalt'))
    e += [T('{PoblacionEmplazamiento}, {FechaProyecto:data}', 385, 744, 170, 23, mida=8, ajusta=True, vertical='baix'),
          T("Signatura i segell de l'empresa instal·ladora", 385, 768, 170, 10, mida=7),
          B(385, 779, 170, 32)]
    e += [T('Pàgina {pagina} de {pagines}', 395, 814, 160, 12, mida=8, alinea='dreta'),
          T('Certificat per al titular', 14, 520, 12, 220, mida=7.5, gir=90, alinea='centre')]
    write('rptCertificatTitular', [e], title="Certificat d'instal·lació per al titular")


def solicitud():
    e = head_document("Sol·licitud de tramitació d'instal·lació elèctrica de baixa tensió",
                      'Núm. de petició {NumPeticion} · Expedient {Nexpedient}')
    y = 98
    e += section(y, 'Persona sol·licitant')
    y += 20
    e += row(y, [(42, 400, 'Nom i cognoms', '{NomSolicitant}'), (442, 113, 'NIF/DNI', '{NifSolicitant}')])
    y += 38
    e += section(y, 'Titular de la instal·lació')
    y += 20
    e += row(y, [(42, 400, "Raó social de l'empresa o nom i cognoms", '{NombreCliente}'), (442, 113, 'NIF/DNI', '{DniCliente}')])
    y += 30
    e += row(y, [(42, 100, 'Tipus de via', '{ViaCliente}'), (142, 300, 'Nom de la via', '{DireccionCliente}'),
                 (442, 113, 'Núm.', '{NumeroCliente}')])
    y += 30
    e += row(y, [(42, 100, 'Pis', '{PisoCliente}'), (142, 100, 'Porta', '{PuertaCliente}'),
                 (242, 200, 'Població', '{PoblacionCliente}'), (442, 113, 'Codi postal', '{CodigoPostalCliente}')])
    y += 30
    e += row(y, [(42, 200, 'Telèfon', '{Telefono}'), (242, 313, 'Província', '{ProvinciaCliente}')])
    y += 38
    e += section(y, 'Instal·lació')
    y += 20
    e += row(y, [(42, 100, 'Tipus de via', '{ViaEmplazamiento}'), (142, 300, 'Nom de la via', '{DireccionEmplazamiento}'),
                 (442, 113, 'Núm.', '{NumeroEmplazamiento}')])
    y += 30
    e += row(y, [(42, 100, 'Pis', '{PisoEmplazamiento}'), (142, 100, 'Porta', '{PuertaEmplazamiento}'),
                 (242, 200, 'Població', '{PoblacionEmplazamiento}'), (442, 113, 'Codi postal', '{CPEmplazamiento}')])
    y += 30
    e += row(y, [(42, 200, 'Ús', '{CodigoUso} {UsoDestino}'), (242, 100, 'Potència màx. admissible', '{PotenciaMaxima:2} kW'),
                 (342, 100, 'Potència a instal·lar', '{PotenciaInstalar:2} kW'), (442, 113, 'Tensió', '{TensionPrincipal} V')])
    y += 34
    e.append(T("Tipus d'actuació", 44, y, 100, 11))
    e += check(140, y + 1, 'Nova', 'TipoTramite=1', 60) + check(210, y + 1, 'Ampliació', 'TipoTramite=2', 70) + \
        check(300, y + 1, 'Modificació o reforma', 'TipoTramite=3', 120)
    y += 22
    e += section(y, "Documentació que s'adjunta", big=False)
    y += 22
    docs = [('ImpresoElec1', "Certificat d'instal·lació (ELEC-1)"),
            ('CertificatBaixaTensio', 'Certificat de baixa tensió'),
            ('FotocopiaDni', 'Fotocòpia del DNI/NIF del titular'),
            ('Proyecto', 'Projecte tècnic'),
            ('CertificatDireccio', "Certificat de direcció d'obra"),
            ('ContracteManteniment', 'Contracte de manteniment'),
            ('CertificatInspeccio', "Certificat d'inspecció inicial"),
            ('EsquemaMemoria', 'Esquema unifilar i memòria tècnica (ELEC-2, ELEC-3)'),
            ('CroquisEmplaçament', "Croquis d'emplaçament"),
            ('CroquisTraçat', 'Croquis del traçat'),
            ('FotocopiaInstalacioExistent', "Documentació de la instal·lació existent")]
    for i, (f, label) in enumerate(docs):
        x = 46 if i % 2 == 0 else 305
        e += check(x, y + (i // 2) * 16, label, f, 230)
    y += 6 * 16 + 8
    e.append(T("La persona sotasignada sol·licita la tramitació de la instal·lació descrita i declara que les dades "
               "d'aquesta sol·licitud són certes.", 44, y, 511, 24, mida=8.5, ajusta=True, vertical='dalt'))
    y += 30
    e += place_and_signature(y, 'Signatura de la persona sol·licitant')
    e += footer_portrait('Sol·licitud de tramitació')
    write('rptSolicitud', [e], title="Sol·licitud de tramitació")


def manteniment():
    e = head_document("Contracte de manteniment d'instal·lació elèctrica de baixa tensió (I)",
                      'Núm. {IdProyecto} · Expedient {Nexpedient}')
    y = 98
    e += section(y, 'Titular de la instal·lació')
    y += 20
    e += holder_rows(y)
    y += 68
    e += section(y, 'Instal·lació')
    y += 20
    e += site_row(y)
    y += 30
    e += row(y, [(42, 140, 'Ús', '{CodigoUso} {UsoDestino}'), (182, 95, 'Potència instal·lada', '{PotenciaInstalar:2} kW'),
                 (277, 110, 'Potència màx. admissible', '{PotenciaMaxima:2} kW'), (387, 80, 'Superfície', '{Superficie} m²'),
                 (467, 88, 'Tensió', '{TensionPrincipal} V')])
    y += 30
    e += row(y, [(42, 160, "Núm. d'expedient", '{Nexpedient}'), (202, 353, 'Comercialitzadora / distribuïdora', '{campo5}')])
    y += 38
    e += section(y, 'Empresa mantenidora')
    y += 20
    e += row(y, [(42, 300, 'Raó social', '{EmpresaMantenimiento}'), (342, 113, 'Núm. registre (RASIC)', '{ReicMantenimiento}'),
                 (455, 100, 'Categoria', '')])
    e += check(458, y + 15, 'Bàsica', 'CategoriaMantenimiento=1', 40) + check(505, y + 15, 'Esp.', 'CategoriaMantenimiento=2', 40)
    y += 38
    e += section(y, 'Empresa instal·ladora')
    y += 20
    e += row(y, [(42, 300, 'Raó social', '{Nombre}'), (342, 100, 'NIF', '{Dni}'), (442, 113, 'Núm. registre (RASIC)', '{Registro}')])
    y += 30
    e += row(y, [(42, 160, 'Persona instal·ladora', '{NombreTecnico}'), (202, 80, 'Categoria', '{Categoria}'),
                 (282, 125, 'Certificat de competència', '{CarnetTecnico}'), (407, 148, 'Pòlissa de responsabilitat civil',
                                                                              '{Polissa}')])
    y += 38
    e.append(T("Les parts contracten el manteniment de la instal·lació descrita segons les condicions generals que "
               "figuren al full II d'aquest contracte, que les parts declaren conèixer i acceptar.",
               44, y, 511, 26, mida=8.5, ajusta=True, vertical='dalt'))
    y += 32
    e.append(T('Lloc i data: {PoblacionEmplazamiento}, {FechaProyecto:data}', 42, y, 300, 12))
    y += 18
    e += signatures(y, 'El titular', "L'empresa mantenidora")
    e += footer_portrait('Contracte de manteniment BT (I)')
    write('rptManteniment', [e], title='Contracte de manteniment (I)')


CLAUSES = [
    ('Primera. Objecte', "L'empresa mantenidora es compromet a mantenir la instal·lació elèctrica de baixa tensió descrita "
     "al full I en les condicions de seguretat i de funcionament que estableix la reglamentació vigent."),
    ('Segona. Revisions', "L'empresa mantenidora farà una revisió de la instal·lació com a mínim un cop l'any: estat dels "
     "quadres i de les proteccions, funcionament dels interruptors diferencials, continuïtat dels conductors de protecció, "
     "resistència de la presa de terra i aïllament dels circuits. De cada revisió en lliurarà un informe al titular."),
    ('Tercera. Avaries', "L'empresa mantenidora atendrà els avisos d'avaria que afectin la seguretat de la instal·lació "
     "en el termini més breu possible i, en tot cas, dins de les vint-i-quatre hores següents a l'avís."),
    ('Quarta. Llibre de manteniment', "Les revisions, les reparacions i les modificacions s'anotaran al llibre de "
     "manteniment de la instal·lació, que el titular custodiarà i posarà a disposició de l'Administració."),
    ('Cinquena. Obligacions del titular', "El titular farà servir la instal·lació d'acord amb les instruccions d'ús, "
     "no hi farà modificacions sense l'empresa mantenidora, li permetrà l'accés per a les revisions i li comunicarà "
     "qualsevol anomalia que observi."),
    ('Sisena. Inspeccions periòdiques', "L'empresa mantenidora avisarà el titular de la data de les inspeccions "
     "periòdiques que la reglamentació exigeixi a la instal·lació i l'assistirà en la correcció dels defectes que s'hi "
     "detectin."),
    ('Setena. Durada', "Aquest contracte té una durada d'un any a comptar de la data de signatura i es prorrogarà "
     "tàcitament per períodes anuals si cap de les parts no el denuncia amb un mes d'antelació."),
    ('Vuitena. Resolució', "El contracte es pot resoldre per incompliment de qualsevol de les parts. La resolució "
     "s'ha de comunicar per escrit a l'altra part i, quan la reglamentació ho exigeixi, a l'Administració."),
]


def manteniment2():
    e = head_portrait()
    e += [T("Contracte de manteniment d'instal·lació elèctrica de baixa tensió (II)", 42, 62, 513, 18, mida=13,
            negreta=True),
          T('Condicions generals', 42, 80, 513, 12, mida=9, negreta=True), L(42, 96, 555, 96, 1.6)]
    y = 104
    for title, text in CLAUSES:
        e += [T(title, 42, y, 513, 12, mida=9, negreta=True),
              T(text, 42, y + 13, 513, 50, mida=8.5, ajusta=True, vertical='dalt', alinea='justifica')]
        y += 13 + 50 + 8
    e += signatures(660, 'El titular', "L'empresa mantenidora")
    e += footer_portrait('Contracte de manteniment BT (II)')
    write('rptManteniment2', [e], title='Contracte de manteniment (II)')


ADVICE = [
    ('Protecció', ["No manipuleu mai els dispositius de protecció del quadre (interruptor general, diferencials i "
                   "magnetotèrmics) ni en substituïu cap per un d'intensitat més gran.",
                   "Abans de qualsevol treball a la instal·lació, desconnecteu l'interruptor general automàtic (IGA)."]),
    ('Interruptor diferencial', ["Comproveu-ne el funcionament un cop al mes prement el botó de prova: ha de disparar.",
                                 "No el pontegeu mai: és la protecció de les persones contra els contactes elèctrics."]),
    ('Endolls i connexions', ["No feu servir allargadors de manera permanent ni connexions múltiples que sobrecarreguin "
                              "una presa de corrent.",
                              "Poseu protectors a les preses de corrent a l'abast dels infants.",
                              "Desendolleu els aparells estirant de la clavilla, mai del cable."]),
    ('Aigua i humitat', ["No toqueu aparells elèctrics amb les mans mullades ni descalços.",
                         "A l'exterior i als locals humits, feu servir només preses i aparells preparats per a aquest ús."]),
    ('Reparacions', ["Qualsevol ampliació, reforma o reparació l'ha de fer una empresa instal·ladora habilitada.",
                     "Conserveu la documentació de la instal·lació: certificat, esquema unifilar i memòria tècnica."]),
    ('Avaries', ["Si salta una protecció, desconnecteu l'aparell que l'ha fet saltar abans de rearmar-la.",
                 "Si salta de nou, aviseu la vostra empresa instal·ladora."]),
]


def instrucc():
    e = [T('Consells per a les instal·lacions elèctriques de baixa tensió', 40, 30, 762, 22, mida=16, negreta=True),
         T("Per a la seguretat de les persones i dels béns, seguiu aquestes recomanacions d'ús de la instal·lació.",
           40, 54, 762, 14, mida=9.5), L(40, 72, 802, 72, 1.6)]
    col_w, x_cols = 240, [40, 301, 562]
    for i, (title, items) in enumerate(ADVICE):
        x = x_cols[i % 3]
        y = 84 + (i // 3) * 200
        e += [B(x, y, col_w, 188, 0.8), B(x, y, col_w, 20, 0, fons='#e6e6e6'), T(title, x + 6, y + 2, col_w - 12, 16,
                                                                                 mida=11, negreta=True)]
        yy = y + 26
        for it in items:
            e.append(T('• ' + it, x + 6, yy, col_w - 12, 48, mida=9, ajusta=True, vertical='dalt'))
            yy += 52
    e.append(T('Consells elèctrics', 560, 570, 242, 12, mida=7.5, alinea='dreta'))
    write('rptInstrucc', [e], 'horitzontal', 'Consells elèctrics')


# ---------------------------------------------------------------- photovoltaic diagram
def panells_fv():
    """The panels of the field, as many as the whole-year count, in the grid
    with the largest panels (upright, 34 points wide at most; the cells only
    when a panel is 24 wide). Past the count whose panels would be narrower
    than 12, a row of three panels, an ellipsis and the last one (the count
    is written under the field). The shared part of both diagrams."""
    panell = [B(0, 0, 30, 42, 0.8, fons='#dce6f2')]
    for i in (1, 2):
        panell.append(dict(L(10 * i, 0, 10 * i, 42, 0.3), amplada=24))
    for j in (1, 2, 3):
        panell.append(dict(L(0, 10.5 * j, 30, 10.5 * j, 0.3), amplada=24))
    punts = [B(4 + 11 * k, 19, 3, 3, 0, fons='#000000') for k in range(3)]
    return {'repeteix': [50, 160, 214, 78], 'nombre': 'NomPanelsHivern', 'mida': [30, 42], 'elements': panell,
            'separacio': 0.2, 'maxima': 34, 'minima': 12,
            'resum': {'primers': 3, 'espai': 8, 'mida': [38, 42], 'elements': punts}}


def esquema_fv(bateria):
    """The stand-alone installation from the calculator's work table: the
    panel field, the charge regulator, the battery (when there is one) and
    the consumers, with the figures of the sizing."""
    e = [T("Esquema de la instal·lació solar fotovoltaica aïllada", 42, 40, 513, 20, mida=15, negreta=True),
         T("Instal·lació amb bateria d'acumulació" if bateria else 'Instal·lació sense bateria', 42, 62, 513, 14,
           mida=10),
         L(42, 80, 555, 80, 1.6)]
    e += row(88, [(42, 380, 'Titular', '{Titular}'), (422, 133, 'Data', '{DataProjecte:data}')])
    # Panel field: as many panels as the whole-year count.
    e += [B(42, 140, 230, 160, 0.8), T('Camp de panells fotovoltaics', 48, 144, 218, 14, negreta=True, mida=9),
          panells_fv()]
    e += [T("{NomPanelsHivern} panells (tot l'any)", 48, 242, 218, 14, mida=10, negreta=True),
          T('{NomPanelsEstiu} panells (estiu)', 48, 258, 218, 12, mida=9),
          T('Factor panels {FactorPanel:2} · coeficient de zona {CoeficientZona}', 48, 272, 218, 24, mida=8,
            ajusta=True, vertical='dalt')]
    # Charge regulator.
    e += [L(272, 215, 330, 215, 1.4),
          B(330, 170, 225, 90, 1.2, fons='#f2f2f2'), T('Regulador de càrrega', 336, 176, 213, 14, negreta=True, mida=10),
          T("{ReguCarNomHivern} A (tot l'any)", 336, 200, 213, 14, mida=10, negreta=True),
          T('{ReguCarNomEstiu} A (estiu)', 336, 218, 213, 12, mida=9),
          T('Intensitat nominal del panel per nombre de panells', 336, 238, 213, 12, mida=7.5)]
    # Consumers.
    e += [B(42, 360, 230, 90, 1.2, fons='#f2f2f2'), T('Consums', 48, 366, 218, 14, negreta=True, mida=10),
          T('{EnergiaPonderada} Wh/dia', 48, 390, 218, 14, mida=10, negreta=True),
          T('Energia ponderada per les pèrdues', 48, 408, 218, 12, mida=7.5)]
    e += [L(442, 260, 442, 330, 1.4), L(157, 330, 442, 330, 1.4), L(157, 330, 157, 360, 1.4)]
    if bateria:
        e += [L(442, 330, 442, 360, 1.4), B(330, 360, 225, 90, 1.2, fons='#f2f2f2'),
              T("Bateria d'acumulació", 336, 366, 213, 14, negreta=True, mida=10),
              T('{CapBateriaWh} Wh', 336, 390, 213, 14, mida=10, negreta=True),
              T('{CapBateriaAh:2} Ah', 336, 408, 213, 12, mida=9)]
        for k in range(4):  # the cells of the battery symbol
            x = 470 + k * 14
            e += [L(x, 424, x, 444, 1.4), L(x + 6, 428, x + 6, 440, 2.4)]
    else:
        e += [T('Sense bateria: els consums només es poden atendre amb radiació solar.', 330, 336, 225, 22,
                mida=8, ajusta=True, vertical='dalt', cursiva=True)]
    # The figures of the sizing.
    y = 480
    e += section(y, 'Resultats del càlcul')
    y += 24
    figures = [('Energia ponderada', '{EnergiaPonderada} Wh')]
    if bateria:
        figures += [('Capacitat de bateria (Wh)', '{CapBateriaWh} Wh'), ('Capacitat de bateria (Ah)', '{CapBateriaAh:2} Ah')]
    else:
        figures += [('Capacitat de bateria', 'Sense bateria')]
    figures += [('Coeficient de zona', '{CoeficientZona}'), ('Factor panels', '{FactorPanel:2}'),
                ('Nombre de panells (estiu)', '{NomPanelsEstiu}'),
                ("Nombre de panells (tot l'any)", '{NomPanelsHivern}'),
                ('Regulador de càrrega (estiu)', '{ReguCarNomEstiu} A'),
                ("Regulador de càrrega (tot l'any)", '{ReguCarNomHivern} A')]
    for label, value in figures:
        e += [T(label, 46, y, 300, 16, mida=9.5), T(value, 350, y, 201, 16, mida=9.5, negreta=True, alinea='dreta'),
              L(42, y + 18, 555, y + 18, 0.3)]
        y += 22
    e += [T('Càlcul fotovoltaic · {avui}', 395, 814, 160, 12, mida=8, alinea='dreta')]
    write('rptEsquemaPlaques' if bateria else 'rptEsquemaPlaquesNoBat', [e],
          title='Esquema Panells Solars')


def layout():
    """Lays out every template into FILES."""
    FILES.clear()
    elec1()
    elec2_all()
    elec3_all()
    certificat()
    solicitud()
    manteniment()
    manteniment2()
    instrucc()
    esquema_fv(True)
    esquema_fv(False)


def write_files():
    """Each file beside its final name first, then put in place."""
    os.makedirs(OUT, exist_ok=True)
    for name, text in sorted(FILES.items()):
        fitxers_generats.escriure(os.path.join(OUT, name), text)


def check_files():
    """The faults of the folder against FILES, one line each (with the
    first lines that differ)."""
    faults = []
    for name, text in sorted(FILES.items()):
        path = os.path.join(OUT, name)
        if not os.path.exists(path):
            faults.append('%s: missing' % name)
            continue
        with open(path, encoding='utf-8', newline='') as f:
            stored = f.read()
        if stored != text:
            diff = list(difflib.unified_diff(stored.splitlines(), text.splitlines(), 'stored/' + name,
                                             'written/' + name, lineterm='', n=1))
            faults.append('%s: differs from what scripts/plantilles.py writes\n%s' % (name, '\n'.join(diff[:20])))
    for name in sorted(os.listdir(OUT)):
        if name.endswith('.json') and name not in FILES:
            faults.append('%s: not written by scripts/plantilles.py (lay it out there)' % name)
    return faults


def main(args):
    if args not in ([], ['--comprova']):
        print('usage: plantilles.py [--comprova]', file=sys.stderr)
        return 2
    layout()
    if not args:
        write_files()
        return 0
    faults = check_files()
    for fault in faults:
        print(fault, file=sys.stderr)
    if faults:
        print('The report templates differ from scripts/plantilles.py: change the script, run it and commit '
              'both.', file=sys.stderr)
        return 1
    print('plantilles: %d templates as scripts/plantilles.py writes them' % len(FILES))
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1:]))
