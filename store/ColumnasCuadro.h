#pragma once

#include <QList>
#include <QVariant>

class Cell;
struct ProyectoActual;
struct Subcuadro;
struct SubcuadroDerivado;

// The columns of the board's stored records, each listed once with the
// model field it holds, how the value is kept in the column and what a
// stored Null does on loading (see ColumnasCuadro.cpp). The loaders, the
// savers, the shipped schema and the report preparations that copy these
// columns read the lists; the key columns (IdProyecto and the slot
// numbers) are theirs.
namespace ColumnasCuadro {

// A column of a record whose fields are addressed by two slot numbers,
// (l, d) on the main board.
template<typename Registro>
struct Columna
{
    const char *nombre;
    // Its type in the shipped schema; nullptr when an upgrade step adds it.
    const char *tipo;
    // The value the save writes; throws the failure of a value that could
    // not be derived.
    QVariant (*escribir)(const Registro &r, int a, int b);
    // Assigns the stored value to the field; throws as the assignment
    // fails. nullptr for a value derived on saving, never loaded.
    void (*cargar)(Registro &r, int a, int b, const Cell &v);
};

// DetalleProyecto after IdProyecto, IdDiferencial and IdPia: a main-board
// line (l, d), the fields of its differential d repeated on each of its
// rows. In the order in which the loader assigns them.
const QList<Columna<ProyectoActual>> &detalleProyecto();

enum class Ambito {
    Subcuadro,   // the sub-board and its feeder
    Diferencial, // its differential j, repeated on the differential's lines
    Linea,       // line l of differential j
};

// A column of a sub-board record: one list serves both kinds, whose tables
// name a few columns differently (and the hung kind has no DirectoReceptor).
struct ColumnaSubcuadro
{
    const char *pia;  // in CabeceraSubcuadro / Subcuadro; nullptr: not there
    const char *iga;  // in CabeceraSubcuadroIga / SubcuadroIga; nullptr: not there
    const char *tipo; // as in Columna
    Ambito ambito;
    QVariant (*escribir)(const Subcuadro &s, const SubcuadroDerivado &x, int l, int j, bool iga);
    // `s` is the row's sub-board, nullptr when its slot number is out of
    // range: the assignment fails then, after the value's conversion.
    void (*cargar)(Subcuadro *s, int l, int j, const Cell &v, bool iga);

    const char *nombre(bool iga) const { return iga ? this->iga : pia; }
};

// The feeder row after IdProyecto and IdDiferencial (hung) or SubCuadro
// (optional).
const QList<ColumnaSubcuadro> &alimentacionSubcuadro();

// A circuit row, line l of differential j, after IdProyecto, the sub-board's
// slot (IdDiferencial d, or SubCuadro s), the differential's (IdDiferencialSub,
// or IdDiferencial) and IdPia; the sub-board's and the differential's fields
// repeated on each.
const QList<ColumnaSubcuadro> &circuitoSubcuadro();

} // namespace ColumnasCuadro
