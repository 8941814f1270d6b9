/*
 * Holds one table of line columns and derives from it what both circuit editors show. Each editor
 * asks for its own list of columns, which points into the table in table order, then passes that
 * list to titulos for the headings and single columns to control for the widgets. The member
 * pointers in a column let an editor read the matching field of its own row or feeder without
 * naming it.
 */
#include "circuits/ui/ColumnasLinea.h"

#include "circuits/ui/Combos.h"
#include "circuits/ui/ControlesCircuito.h"
#include "kit/ui/Controles.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

#include <array>

namespace {

using ColumnasLinea::Columna;
using ColumnasLinea::Control;
using Campo = EditorDiferencial::Campo;
using Fila = EditorDiferencial::Fila;
using Filtro = FiltroTeclas::Tipo;

bool enVista(const Fila &f)
{
    return f.enVista;
}

// Both flags are needed: a row out of view hides its receiver list whatever receptorVisible says.
bool receptorVisible(const Fila &f)
{
    return f.enVista && f.receptorVisible;
}

// Unlike the other row tests, this one does not look at enVista.
bool eliminarVisible(const Fila &f)
{
    return f.eliminarVisible;
}

// Fills the visible entry of columns that have no condition, so that the pointer is set in each
// column and can be called without a null test.
bool siempre(const Fila &)
{
    return true;
}

// Diferencial and Subcuadro: the editors that show the column.
constexpr bool D = true, S = true, no = false;

// The values follow the order of Columna's members, and the entries follow the order on screen. A
// null member pointer means there is no text field to read: chk230 and cmdEliminarLineas belong to
// the differential's rows but have no fila, so test it before use. Adding a column also means
// raising the array size.
const std::array<Columna, 16> kColumnas{{
    // nombre, titulo, ancho, control, diferencial, subcuadro, filtro, maximo, modificable, llenar,
    // fila, alimentacion, campo, visible
    {"chk230", "230", 0, Control::Marcas, D, no, {}, 0, false, nullptr, nullptr, nullptr, {}, siempre},
    {"cboTension", "Tensio", 62, Control::Lista, no, S, {}, 0, false, LlenarComboTension, nullptr,
     &EditorSubcuadro::tension, {}, siempre},
    {"cboPia", "PIA", 60, Control::Lista, D, no, Filtro::Entero, 0, false, nullptr, &Fila::pia, nullptr, {}, enVista},
    {"cboSeccion", "Secció en mm²", 115, Control::Lista, D, S, {}, 0, true, LlenarComboSecciones, &Fila::seccion,
     &EditorSubcuadro::seccion, {}, enVista},
    {"cboReceptor", "RECEPTORS", 180, Control::Lista, D, no, {}, 0, false, nullptr, &Fila::receptor, nullptr, {},
     receptorVisible},
    {"txtKw", "Kw en Linia", 62, Control::Caja, D, S, Filtro::Decimal, 0, true, nullptr, &Fila::kw, &EditorSubcuadro::kw,
     {}, enVista},
    {"cboTipo", "Tipus", 140, Control::Lista, D, S, {}, 0, false, LlenarComboCables, &Fila::tipo, &EditorSubcuadro::tipo,
     Campo::Tipo, enVista},
    {"cboTensioNominal", "Tensió nominal d'aïllam.", 72, Control::Lista, D, S, Filtro::Entero, 0, true,
     LlenarComboTensionNominal, &Fila::tensionNominal, &EditorSubcuadro::tensionNominal, Campo::TensionNominal, enVista},
    {"cboAillament", "Aïllam. Instal.\nkΩ", 62, Control::Lista, D, S, Filtro::Entero, 0, true, LlenarComboAislamiento,
     &Fila::aillament, &EditorSubcuadro::aillament, Campo::Aillament, enVista},
    {"txtLong", "Long m.", 42, Control::Caja, D, S, Filtro::Entero, 3, false, nullptr, &Fila::longitud,
     &EditorSubcuadro::longitud, {}, enVista},
    {"cboTuboProtector", "Sense tub protector (sistema)", 80, Control::Lista, D, S, Filtro::NoNumero, 0, false,
     LlenarComboTuboProtector, &Fila::tubo, &EditorSubcuadro::tubo, Campo::Tubo, enVista},
    {"txtEncastado", "sota tub: Ø en mm\nencastat", 60, Control::Caja, D, S, Filtro::Decimal, 0, false, nullptr,
     &Fila::encastado, &EditorSubcuadro::encastado, Campo::Encastado, enVista},
    {"txtSinEncastar", "\nsense encastar", 60, Control::Caja, D, S, Filtro::Decimal, 0, false, nullptr,
     &Fila::sinEncastar, &EditorSubcuadro::sinEncastar, Campo::SinEncastar, enVista},
    {"txtConductoEnterrado", "conduct. enterrat prof.m.", 64, Control::Caja, D, S, Filtro::Entero, 0, false, nullptr,
     &Fila::enterrado, &EditorSubcuadro::enterrado, Campo::Enterrado, enVista},
    {"lbCparcial", "Caiguda Parcial", 62, Control::Etiqueta, D, S, {}, 0, false, nullptr, &Fila::cparcial,
     &EditorSubcuadro::cparcial, {}, enVista},
    {"cmdEliminarLineas", "Eliminar Linia", 56, Control::Boton, D, no, {}, 0, false, nullptr, nullptr, nullptr, {},
     eliminarVisible},
}};

// The argument picks which of the two bool members decides. Of the 16 columns, enDiferencial keeps
// 15 (all but cboTension) and enSubcuadro keeps 12.
std::vector<const Columna *> de(bool Columna::*editor)
{
    std::vector<const Columna *> out;
    for (const Columna &c : kColumnas)
        if (c.*editor)
            out.push_back(&c);
    return out;
}

} // namespace

// For example, txtKw in row 3 becomes "txtKw_3".
QString ColumnasLinea::Columna::nombreFila(int fila) const
{
    return QString::fromLatin1(nombre) + QLatin1Char('_') + QString::number(fila);
}

const std::vector<const Columna *> &ColumnasLinea::diferencial()
{
    // Built on the first call and kept, so the reference stays valid; the pointers in it lead into
    // kColumnas, which is never changed.
    static const std::vector<const Columna *> columnas = de(&Columna::enDiferencial);
    return columnas;
}

const std::vector<const Columna *> &ColumnasLinea::subcuadro()
{
    static const std::vector<const Columna *> columnas = de(&Columna::enSubcuadro);
    return columnas;
}

QList<QLabel *> ColumnasLinea::titulos(QGridLayout *grid, QWidget *parent, const std::vector<const Columna *> &columnas)
{
    QList<QLabel *> out;
    // k is the position in the editor's own list, not in the table: cboSeccion lands in grid
    // column 2 for the differential and in 1 for the feeder. Controls placed under these titles
    // must use the same numbering.
    for (int k = 0; k < int(columnas.size()); ++k) {
        const Columna &c = *columnas[k];
        auto *l = new QLabel(c.titulado(), parent);
        l->setWordWrap(true);
        l->setAlignment(Qt::AlignCenter);
        if (c.ancho > 0)
            l->setFixedWidth(c.ancho);
        // Three lines are reserved even for a short title such as "PIA"; a longer one can still
        // grow taller.
        l->setMinimumHeight(l->fontMetrics().lineSpacing() * 3);
        grid->addWidget(l, 0, k);
        out.append(l);
    }
    return out;
}

QWidget *ColumnasLinea::control(const Columna &c, QWidget *parent, const QString &nombre)
{
    QWidget *w = nullptr;
    switch (c.control) {
    case Control::Lista:
        w = Controles::combo(parent, nombre);
        break;
    case Control::Caja:
        w = Controles::caja(parent, nombre);
        break;
    // Meant for Etiqueta. Marcas and Boton would also end here as a "0,0" label, so those two
    // kinds must be built by the caller.
    default:
        w = new QLabel(QStringLiteral("0,0"), parent);
        w->setObjectName(nombre);
        break;
    }
    ControlesCircuito::anchoFijo(w, c.ancho);
    // The cast is unchecked, so only a Caja column may have a maximo above 0. In the table that is
    // txtLong, with 3 characters.
    if (c.maximo > 0)
        FiltroTeclas::limitar(static_cast<QLineEdit *>(w), c.maximo);
    // Tests whether a filter is present, not its value; a column with {} accepts any key.
    if (c.filtro)
        FiltroTeclas::instalar(w, *c.filtro);
    if (c.modificable)
        ControlesCircuito::marcarModificable(w);
    return w;
}
