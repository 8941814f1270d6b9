#!/usr/bin/env python3
"""Writes the report templates of data/program/rpt/ (JSON, read by the
program at run time). The templates are the files; this script is how
their repeated parts were laid out, and can write them again after a
change here. Coordinates are points from the sheet's top-left corner.
A4 portrait is 595 x 842, landscape 842 x 595; the lower-left 380 x 88
of every sheet stays empty for the signature stamp."""
import json
import os
import sys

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


def section(y, title, x0=42, x1=555, big=True):
    return [L(x0, y, x1, y, 1.6 if big else 1.0),
            T(title, x0 + 2, y + 2, x1 - x0 - 4, 16, mida=11 if big else 8.5, negreta=True),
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
        row(y + 30, [(42, 300, 'Adreça', '{DireccionCliente} {NumeroCliente} {PisoCliente} {PuertaCliente}'),
                     (342, 213, 'Població', '{CodigoPostalCliente} {PoblacionCliente}')])


def site_row(y):
    """The installation's address in one row."""
    return row(y, [(42, 300, 'Adreça', ADDR_SITE), (342, 213, 'Població', TOWN_SITE)])


def place_and_signature(y, signer):
    """The place and date on the left, the signer's box on the right."""
    return [T('{PoblacionEmplazamiento}, {FechaProyecto:data}', 42, y, 250, 12),
            T(signer, 330, y, 225, 12), B(330, y + 14, 225, 56)]


def dump(name, doc):
    with open(os.path.join(OUT, name + '.json'), 'w', encoding='utf-8') as f:
        json.dump(doc, f, ensure_ascii=False, indent=1)
        f.write('\n')


def write(name, pages, orient='vertical', title='', extra=None):
    doc = {'titol': title, 'pagina': 'A4', 'orientacio': orient, 'lletra': 'DejaVu Sans', 'mida': 8,
           'pagines': [{'elements': p} for p in pages]}
    if extra:
        doc.update(extra)
    dump(name, doc)


def partial(name, elements):
    dump(name, {'elements': elements})


ADDR_SITE = '{DireccionEmplazamiento} {NumeroEmplazamiento} {PisoEmplazamiento} {PuertaEmplazamiento}'
TOWN_SITE = '{CPEmplazamiento} {PoblacionEmplazamiento} ({ProvinciaEmplazamiento})'


# ---------------------------------------------------------------- ELEC-1
def elec1():
    p1 = head_portrait()
    p1.append(T("Certificat d'instal·lació elèctrica de baixa tensió (model ELEC-1)", 42, 62, 513, 20,
                mida=13, negreta=True))
    y = 88
    p1 += section(y, "Titular de la instal·lació")
    y += 20
    p1 += row(y, [(42, 420, "Raó social de l'empresa o nom i cognoms", '{NombreCliente}'),
                  (465, 90, 'NIF/DNI', '{DniCliente}')])
    y += 30
    p1 += row(y, [(42, 100, 'Tipus de via', '{ViaCliente}'), (142, 320, 'Nom de la via', '{DireccionCliente}'),
                  (465, 90, 'Núm.', '{NumeroCliente}')])
    y += 30
    p1 += row(y, [(42, 100, 'Bloc', ''), (142, 100, 'Escala', ''), (242, 100, 'Pis', '{PisoCliente}'),
                  (342, 120, 'Porta', '{PuertaCliente}'), (465, 90, 'Codi postal', '{CodigoPostalCliente}')])
    y += 30
    p1 += row(y, [(42, 240, 'Població', '{PoblacionCliente}'), (282, 110, 'Província', '{ProvinciaCliente}'),
                  (392, 163, 'Localitat', '{LocalidadCliente}')])
    y += 40
    p1 += section(y, 'Empresa instal·ladora')
    y += 20
    p1 += row(y, [(42, 310, "Raó social de l'empresa o nom i cognoms (persones autònomes)", '{NombreEmpresa}'),
                  (352, 113, 'Núm. de registre (RASIC)', '{ReicEmpresa}'), (465, 90, 'NIF/DNI', '')])
    y += 30
    p1 += row(y, [(42, 310, 'Nom i cognoms de la persona instal·ladora', '{NombreTecnico}'),
                  (352, 113, 'Carnet / categoria', '{CarnetTecnico}'), (465, 90, 'DNI/NIE', '{NIFTecnico}')])
    y += 40
    p1 += section(y, 'Instal·lació')
    y += 20
    p1 += [T('Adreça', 44, y + 1, 200, 12, negreta=True, mida=8.5), L(42, y + 14, 555, y + 14, 1.0)]
    y += 15
    p1 += row(y, [(42, 100, 'Tipus de via', '{ViaEmplazamiento}'), (142, 320, 'Nom de la via', '{DireccionEmplazamiento}'),
                  (465, 90, 'Núm.', '{NumeroEmplazamiento}')])
    y += 30
    p1 += row(y, [(42, 100, 'Bloc', ''), (142, 100, 'Escala', ''), (242, 100, 'Pis', '{PisoEmplazamiento}'),
                  (342, 120, 'Porta', '{PuertaEmplazamiento}'), (465, 90, 'Codi postal', '{CPEmplazamiento}')])
    y += 30
    p1 += row(y, [(42, 240, 'Població', '{PoblacionEmplazamiento}'), (282, 110, 'Província', '{ProvinciaEmplazamiento}'),
                  (392, 163, 'Núm. de sol·licitud', '{NumPeticion}')])
    y += 38
    p1 += section(y, 'Característiques de la instal·lació', big=False)
    y += 21
    p1.append(T("Tipus d'actuació", 44, y, 200, 11))
    y += 14
    p1 += check(46, y, 'Nova', 'TipoTramite=1', 60) + check(120, y, 'Ampliació', 'TipoTramite=2', 70) + \
        check(210, y, 'Modificació o reforma', 'TipoTramite=3', 110)
    p1 += [T('CUPS', 350, y - 1, 40, 11), L(345, y + 11, 555, y + 11, 0.4)]
    y += 24
    p1 += section(y, 'Classificació', big=False)
    y += 21
    p1.append(T('Requisits administratius', 44, y, 200, 11))
    y += 14
    # The stored project tells a project (class P1) from a design report; class P2 is ticked by hand.
    p1 += check(46, y, 'Classe P1 (projecte)', 'ConProyecto', 100) + \
        [B(170, y, 9, 9), T('Classe P2', 183, y - 1, 60, 11)] + \
        check(260, y, 'Memòria tècnica de disseny', 'ConMemoria', 150)
    y += 18
    p1 += [L(42, y, 555, y, 0.4), T("Ús de la instal·lació", 44, y + 2, 200, 11),
           T('{CodigoUso}  {UsoDestino}', 44, y + 14, 511, 14, mida=9.5), L(42, y + 32, 555, y + 32, 1.0)]
    p1 += footer_portrait('G346NSIN · Model ELEC-1')

    p2 = head_portrait()
    y = 70
    p2 += section(y, 'Dades tècniques', big=False)
    y += 22
    p2 += [T('Per a totes les instal·lacions', 44, y, 250, 12, negreta=True, mida=8.5),
           T("Per a instal·lacions d'enllaç", 310, y, 245, 12, negreta=True, mida=8.5)]
    left = [('Potència màxima admissible', '{PotenciaMaxima:2}', 'kW'),
            ('Potència a instal·lar', '{PotenciaInstalar:2}', 'kW'),
            ('Tensió', '{TensionPrincipal}', 'V'),
            ("Resistència d'aïllament de la instal·lació", '{AislamientoIga}', 'kΩ'),
            ('Resistència de posada a terra', '{ResistenciaTierra}', 'Ω'),
            ('Intensitat Interruptor General Automàtic (IGA)', '{InterruptorGeneralAutomatico}', 'A'),
            ('Interruptor de control de potència (ICP)', '{Icpm}', 'A'),
            ('Potència a contractar', '{Contractada}', 'kW')]
    right = [('Calibre fusibles CGP', '{InCartutxCGP}', 'A'),
             ('Tipus de CGP', '{TipoCGP}', ''),
             ('Secció derivació individual', '{SeccionDerivacionIndividual}', 'mm²'),
             ('Material conductor', '{TipoCableIga}', ''),
             ('Longitud derivació individual', '{LongitudIga}', 'm'),
             ('Caiguda de tensió derivació individual', '{CaidaParcialIga}', '%'),
             ("Presa de terra", '{TipoTerra}', ''),
             ("Secció línia d'enllaç amb terra", '{EnlaceTerra}', 'mm²')]
    for i, (l, v, u) in enumerate(left):
        yy = y + 16 + i * 17
        p2 += [T(l, 44, yy, 190, 13), T(v, 232, yy, 50, 13, alinea='dreta', mida=9), T(u, 286, yy, 20, 13)]
    for i, (l, v, u) in enumerate(right):
        yy = y + 16 + i * 17
        p2 += [T(l, 310, yy, 150, 13), T(v, 455, yy, 75, 13, alinea='dreta', mida=9), T(u, 533, yy, 22, 13)]
    y += 16 + 8 * 17 + 6
    p2.append(T('Té subministrament complementari?', 44, y, 150, 12))
    p2 += [B(196, y + 1, 9, 9), T('Sí', 209, y, 20, 11), B(236, y + 1, 9, 9), T('No', 249, y, 20, 11)]
    p2.append(T('Protecció contra sobretensions: {campo1}', 310, y, 245, 12))
    y += 24
    p2 += section(y, 'Certificació', big=False)
    y += 22
    p2 += [T('En/na {NombreTecnico}', 44, y, 300, 12, mida=9),
           T('CERTIFICA que la instal·lació descrita ha estat realitzada', 330, y, 225, 12, mida=8.5),
           T("d'acord amb les prescripcions del Reglament Electrotècnic per a baixa tensió i les seves ITC, aprovat pel "
             "Reial Decret 842/2002, de 2 d'agost, el Decret 192/2023, de 7 de novembre, de la seguretat industrial dels "
             "establiments, les instal·lacions i els productes, així com amb la seva documentació tècnica.",
             44, y + 14, 511, 40, mida=8.5, ajusta=True, vertical='dalt')]
    y += 60
    p2 += section(y, 'Observacions')
    y += 20
    p2.append(T('{ObservacionesCertificado}', 44, y + 2, 511, 56, mida=9, ajusta=True, vertical='dalt'))
    y += 62
    p2 += [L(42, y, 555, y, 1.0), T('Lloc i data: {PoblacionEmplazamiento}, {FechaProyecto:data}', 44, y + 4, 300, 12),
           T('Signatura de la persona instal·ladora', 330, y + 4, 225, 12), B(330, y + 18, 225, 60)]
    y += 86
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
    p2 += footer_portrait('G346NSIN · Model ELEC-1')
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
    (34, 'Càrrega\nsimultàn.\n(%)', '', '', '', ''),
    (38, 'Potència\nkW', '{PotenciaPia:3}', '{KwLineaSub:3}', '{PotenciaInstalar:3}', '{KwDisjuntor:3}'),
    (28, 'cos φ', '{CosPia:2}', '{CosSub:2}', '1,00', '{CosDisjuntor:2}'),
    (32, 'PIA\nA', '{ValorPia}', '{PiaSub}', '{InterruptorGeneralAutomatico}', '{Disjuntor}'),
    (64, 'Secció\nper fase\nmm²', '{SeccionPia}', '{SeccionSub}', '{SeccionDerivacionIndividual}', '{SeccionDisjuntor}'),
    (30, 'Long.\nm', '{LongitudPia}', '{LongitudSub}', '{LongitudIga}', '{LongitudDisjuntor}'),
    (40, 'Moment\nelec.\nkW · m', '{MomentPia:2}', '', '', ''),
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
    (38, 'Aïllam.\ninstal·l.\nkΩ', '{AislamientoPia}', '{AislamientoSub}', '{AislamientoIga}', '{AislamientoDisjuntor}'),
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
    e = [T('MEMÒRIA TÈCNICA', X0, 30, x1 - X0, 16, mida=12, negreta=True, alinea='centre'),
         T('NÚM. {IdProyecto}', 640, 30, x1 - 640, 16, mida=10, alinea='dreta')]
    if titol_extra:
        e.append(T(titol_extra, X0, 30, 300, 16, mida=9, negreta=True))
    top, hh = 50, 58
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
            yline = top + (13 if i in grouped and i not in (9, 11, 13, 14, 15) else 0)
            if i in (9, 11, 13, 15):
                yline = top + 13
            if i == 14:
                yline = top + 30
            e.append(L(X[i], yline, X[i], top + 340))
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
        fields += [T('Dif. ' + key + ' · L{IdPia}', X0 + 12, 0, COLS[0][0] - 13, 8, mida=6, alinea='centre', si='PiaSub!='),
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
    e.append({'banda': {'y': y + 20, 'alcada': 16, 'fins': top + 342, 'omple': True, 'elements': fields}})
    e += [L(X0 + 12, y + 20, X0 + 12, top + 340),
          T('DERIVACIONS', X0 + 1, y + 20, 10, top + 340 - y - 20, mida=6, gir=90, alinea='centre'),
          L(X0, top + 340, x1, top + 340, 0.9)]
    yo = top + 340
    e += [T("OBSERVACIONS: Grau de protecció d'aparamenta i receptors en locals especials", X0 + 6, yo + 3, 330, 12,
            mida=7),
          B(370, yo + 3, 70, 12), T('IP — {Ip}', 373, yo + 3, 66, 12, mida=7.5),
          T('{ComentariosMemoria}', X0 + 6, yo + 17, x1 - X0 - 12, 40, mida=7.5, ajusta=True, vertical='dalt')]
    e += [T('Model ELEC 3 - MEMÒRIA TÈCNICA', 818, 150, 14, 300, mida=8.5, negreta=True, gir=90, alinea='centre'),
          T('G146NSIN · Pàgina {pagina} de {pagines}', 560, 570, 250, 12, mida=7.5, alinea='dreta')]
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
          T('{DireccionEmplazamiento}', x0 + 44, 82, 180, 14, mida=9),
          L(226, 70, 226, 98), T('Núm.', 228, 71, 20, 8, mida=6), T('{NumeroEmplazamiento}', 228, 80, 24, 16, mida=8.5),
          L(252, 70, 252, 98), T('Pis', 254, 71, 20, 8, mida=6), T('{PisoEmplazamiento}', 254, 80, 22, 16, mida=8.5),
          L(276, 70, 276, 98), T('Porta', 278, 71, 20, 8, mida=6), T('{PuertaEmplazamiento}', 278, 80, 22, 16, mida=8.5),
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
    e += [L(300, 98, 560, 98), T('INTERRUPTOR\nDIFERENCIAL', 302, 100, 14, 108, mida=5.5, gir=90, alinea='centre'),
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
          T('G146NSIN · Pàgina {pagina} de {pagines}', 560, 570, 250, 12, mida=7.5, alinea='dreta')]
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


def certificat():
    e = head_document("Certificat de la instal·lació elèctrica de baixa tensió",
                      'Exemplar per al titular · Núm. {IdProyecto} · Expedient {Nexpedient}')
    y = 98
    e += section(y, 'Titular')
    y += 20
    e += holder_rows(y)
    y += 68
    e += section(y, 'Empresa instal·ladora')
    y += 20
    e += row(y, [(42, 300, 'Raó social', '{Nombre}'), (342, 100, 'NIF', '{Dni}'),
                 (442, 113, 'Núm. registre (RASIC)', '{Registro}')])
    y += 30
    e += row(y, [(42, 300, 'Adreça', '{DireccionCompleta}'), (342, 100, 'Telèfon', '{Telefono}'),
                 (442, 113, 'Correu electrònic', '{Email}')])
    y += 30
    e += row(y, [(42, 300, 'Persona instal·ladora', '{NombreTecnico}'), (342, 213, 'Carnet', '{CarnetTecnico}')])
    y += 38
    e += section(y, 'Instal·lació')
    y += 20
    e += site_row(y)
    y += 30
    e += row(y, [(42, 170, 'Ús', '{CodigoUso} {UsoDestino}'), (212, 90, 'Potència màx. admissible', '{PotenciaMaxima:2} kW'),
                 (302, 90, 'Potència a instal·lar', '{PotenciaInstalar:2} kW'), (392, 80, 'Tensió', '{TensionPrincipal} V'),
                 (472, 83, 'IGA', '{InterruptorGeneralAutomatico} A')])
    y += 38
    e += section(y, 'Instal·lacions específiques (ELEC-5)', big=False)
    y += 21
    e.append(T('Grups que hi són: {Especificas}. Marcats: els apartats del full ELEC-5 que la instal·lació compleix.', 44, y, 511, 12, mida=8.5))
    y += 14
    for i in range(70):
        c, r = i % 7, i // 7
        x = 42 + c * 73.3
        yy = y + r * 13
        e += [T('%d' % (i + 1), x, yy, 14, 12, mida=6.5, alinea='dreta', color='#555555'),
              B(x + 17, yy + 2, 8, 8, 0.4), T('{Texto%d:x}' % (i + 1), x + 17, yy + 1.5, 8, 9, mida=6.5, alinea='centre')]
    y += 10 * 13 + 6
    e += section(y, 'Certificació', big=False)
    y += 21
    e.append(T("L'empresa instal·ladora certifica que la instal·lació descrita s'ha executat d'acord amb el Reglament "
               "Electrotècnic per a baixa tensió i les seves instruccions tècniques complementàries, i que s'ha lliurat al "
               "titular la documentació de la instal·lació amb les instruccions d'ús i manteniment.",
               44, y, 511, 34, mida=8.5, ajusta=True, vertical='dalt'))
    y += 36
    e.append(T('Observacions: {ObservacionesCertificado}', 44, y, 511, 24, mida=8.5, ajusta=True, vertical='dalt'))
    y += 28
    e += place_and_signature(y, "Signatura i segell de l'empresa instal·ladora")
    e += footer_portrait('Certificat per al titular')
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
    e += row(y, [(42, 160, 'Ús', '{CodigoUso} {UsoDestino}'), (202, 90, 'Potència instal·lada', '{PotenciaInstalar:2} kW'),
                 (292, 90, 'Potència màx. admissible', '{PotenciaMaxima:2} kW'), (382, 80, 'Superfície', '{Superficie} m²'),
                 (462, 93, 'Tensió', '{TensionPrincipal} V')])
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
    e += row(y, [(42, 200, 'Persona instal·ladora', '{NombreTecnico}'), (242, 100, 'Categoria', '{Categoria}'),
                 (342, 100, 'Certificat de competència', '{CarnetTecnico}'), (442, 113, 'Pòlissa de responsabilitat civil',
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
def panel(x, y, w=34, h=48):
    """One solar panel: a frame with its cells."""
    e = [B(x, y, w, h, 0.8, fons='#dce6f2')]
    for i in (1, 2):
        e.append(L(x + w * i / 3, y, x + w * i / 3, y + h, 0.3))
    for j in (1, 2, 3):
        e.append(L(x, y + h * j / 4, x + w, y + h * j / 4, 0.3))
    return e


def esquema_fv(bateria):
    """The stand-alone installation from the calculator's work table: the
    panel field, the charge regulator, the battery (when there is one) and
    the consumers, with the figures of the sizing."""
    e = [T("Esquema de la instal·lació solar fotovoltaica aïllada", 42, 40, 513, 20, mida=15, negreta=True),
         T("Instal·lació amb bateria d'acumulació" if bateria else 'Instal·lació sense bateria', 42, 62, 513, 14,
           mida=10),
         L(42, 80, 555, 80, 1.6)]
    e += row(88, [(42, 380, 'Titular', '{Titular}'), (422, 133, 'Data', '{DataProjecte:data}')])
    # Panel field.
    e += [B(42, 140, 230, 150, 0.8), T('Camp de panells fotovoltaics', 48, 144, 218, 14, negreta=True, mida=9)]
    for k in range(5):
        e += panel(54 + k * 42, 166)
    e += [T("{NomPanelsHivern} panells (tot l'any)", 48, 224, 218, 14, mida=10, negreta=True),
          T('{NomPanelsEstiu} panells (estiu)', 48, 240, 218, 12, mida=9),
          T('Factor panels {FactorPanel:2} · coeficient de zona {CoeficientZona}', 48, 258, 218, 24, mida=8,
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
    e += [L(442, 260, 442, 300, 1.4), L(157, 300, 442, 300, 1.4), L(157, 300, 157, 360, 1.4)]
    if bateria:
        e += [L(442, 300, 442, 360, 1.4), B(330, 360, 225, 90, 1.2, fons='#f2f2f2'),
              T("Bateria d'acumulació", 336, 366, 213, 14, negreta=True, mida=10),
              T('{CapBateriaWh} Wh', 336, 390, 213, 14, mida=10, negreta=True),
              T('{CapBateriaAh:2} Ah', 336, 408, 213, 12, mida=9)]
        for k in range(4):  # the cells of the battery symbol
            x = 470 + k * 14
            e += [L(x, 424, x, 444, 1.4), L(x + 6, 428, x + 6, 440, 2.4)]
    else:
        e += [T('Sense bateria: els consums només es poden atendre amb radiació solar.', 330, 312, 225, 30,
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


def main():
    os.makedirs(OUT, exist_ok=True)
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


if __name__ == '__main__':
    sys.exit(main())
