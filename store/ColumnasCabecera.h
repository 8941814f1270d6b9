#pragma once

#include "store/ProyectoActual.h"

#include <QList>
#include <variant>

// The header columns that map one-to-one onto a field of Cabecera, with how
// the value is kept in the column and what a stored Null does on loading.
// The columns with rules of their own (the project number, the company, the
// technician's full name, the document kind, the supply voltage, the earth
// resistance, the power-control switch, the power to contract, the project
// date, the group counts Numero1..3, the derivation-line sections and
// SeccionDImm) are handled by the loader and the saver themselves.
namespace ColumnasCabecera {

enum class Forma {
    Directa,      // the field's own type
    Documento,    // 16-bit 1/0 in memory, yes/no in the column
    TextoDoble,   // double in memory, its text in the column (campo2)
    TextoEntero,  // 16-bit in memory, its text in the column (campo6, campo8..10)
};

enum class SiNulo {
    Falla,    // the assignment fails (94)
    Conserva, // the field is left as it was
    Vacia,    // the field becomes the empty text
    Falso,    // the column counts as false
};

using Miembro = std::variant<QString Cabecera::*, qint16 Cabecera::*, double Cabecera::*, bool Cabecera::*,
                             Variante Cabecera::*>;

struct Columna
{
    const char *nombre;
    Miembro campo;
    Forma forma;
    SiNulo siNulo;
};

// In the order in which the header saver assigns them.
const QList<Columna> &cabeceraProyecto();
const QList<Columna> &cabeceraProyecto2();

} // namespace ColumnasCabecera
