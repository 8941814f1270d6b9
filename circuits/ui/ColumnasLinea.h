#pragma once

#include "circuits/EditorDiferencial.h"
#include "circuits/EditorSubcuadro.h"
#include "kit/ui/FiltroTeclas.h"

#include <QList>
#include <QString>
#include <optional>
#include <vector>

class QComboBox;
class QGridLayout;
class QLabel;
class QWidget;

// The columns of a circuit line, left to right, as the circuit editors show
// them: the seven rows of the differential editor and the feeder row of the
// sub-board editor each show the columns that are theirs, in this order,
// and build, fill, filter, write and show them from here.
namespace ColumnasLinea {

enum class Control {
    Marcas,   // the line's 230/133 marks (differential rows only)
    Lista,    // an editable list
    Caja,     // a text box
    Etiqueta, // a value the editor works out
    Boton,    // the row's delete button
};

struct Columna
{
    const char *nombre;       // object name; a differential's rows add "_" and the row
    const char *titulo;       // the title over the column
    int ancho;                // in pixels; 0 leaves the column free
    Control control;
    bool enDiferencial;       // a column of the differential's rows
    bool enSubcuadro;         // a column of the sub-board's feeder row
    std::optional<FiltroTeclas::Tipo> filtro; // the keys the user may type
    int maximo;               // most characters typed; 0 for any
    bool modificable;         // painted "Camp Modificable"
    void (*llenar)(QComboBox *); // the fixed items of a list; none for the database's
    // What the column shows: the field of a differential's row and of the
    // sub-board's feeder.
    QString EditorDiferencial::Fila::*fila;
    QString EditorSubcuadro::*alimentacion;
    // A field written as typed or picked, with no rule of its own; the
    // other columns run their editor's own rules.
    std::optional<EditorDiferencial::Campo> campo;
    // Whether a differential's row shows the column's control.
    bool (*visible)(const EditorDiferencial::Fila &);

    QString titulado() const { return QString::fromUtf8(titulo); }
    QString nombreFila(int fila) const;
};

// The columns of the differential editor's rows and of the sub-board
// editor's feeder row, in order.
const std::vector<const Columna *> &diferencial();
const std::vector<const Columna *> &subcuadro();

// One title a column in row 0 of the grid, centred and wrapped, three
// lines high, as wide as its column (a width of 0 leaves it free).
QList<QLabel *> titulos(QGridLayout *grid, QWidget *parent, const std::vector<const Columna *> &columnas);

// The control of a list, box or worked-out value column, named `nombre`:
// as wide as its column, taking only the keys and as many characters as
// the column allows, painted "Camp Modificable" when the user may change
// it. The lists are left empty.
QWidget *control(const Columna &c, QWidget *parent, const QString &nombre);

} // namespace ColumnasLinea
