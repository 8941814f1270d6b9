#pragma once

#include <QList>
#include <QVariant>

struct ProyectoActual;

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
    void (*cargar)(Registro &r, int a, int b, const QVariant &v);
};

// DetalleProyecto after IdProyecto, IdDiferencial and IdPia: a main-board
// line (l, d), the fields of its differential d repeated on each of its
// rows. In the order in which the loader assigns them.
const QList<Columna<ProyectoActual>> &detalleProyecto();

} // namespace ColumnasCuadro
