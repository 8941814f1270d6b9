/*
 * Fills the selection lists from fixed texts or from database queries. Query results are turned
 * into texts by columna and comoTexto, and every filler adds its items through anadir, which keeps
 * the selection and stays silent. SeleccionarCombo and the final step of LlenarComboVias work the
 * other way: they move the selection with signals on, so handlers connected to the list run.
 */
#include "circuits/ui/Combos.h"

#include "platform/Conversions.h"
#include "platform/Database.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QSignalBlocker>
#include <QStringList>

#include <algorithm>

namespace {

// Appends items without touching the selection (or the typed text of an
// editable list) and without running the list's handlers.
void anadir(QComboBox *combo, const QStringList &items)
{
    // Qt selects the first item when items are added to an empty list, so the old position, -1
    // there, has to be put back. Doing so can replace the text of an editable list, which is why
    // the text is saved first and restored last.
    const int antes = combo->currentIndex();
    const QString texto = combo->currentText();
    const QSignalBlocker blocker(combo);
    combo->addItems(items);
    combo->setCurrentIndex(antes);
    if (combo->isEditable())
        combo->setEditText(texto);
}

// Widens only the dropped-down part; the box itself keeps its width.
void ensanchar(QComboBox *combo)
{
    combo->view()->setMinimumWidth(kAnchoDesplegable);
}

// A database null becomes an empty text. Doubles go through Conversions, so that they are written
// in the program's own number format rather than Qt's.
QString comoTexto(const QVariant &value)
{
    if (value.isNull())
        return {};
    if (value.typeId() == QMetaType::Double)
        return Conversions::numberToText(value.toDouble());
    return value.toString();
}

QStringList columna(const RecordSet &rs, const QString &campo)
{
    QStringList out;
    for (int r = 0; r < rs.count(); ++r)
        out.append(comoTexto(rs.value(r, campo)));
    return out;
}

} // namespace

void LlenarComboClientes(Database &db, QComboBox *nombres, QComboBox *identificadores)
{
    {
        // The lists are emptied before the query runs, so they stay empty if it throws. The
        // blockers keep handlers from seeing one list cleared and the other not.
        const QSignalBlocker b1(nombres);
        const QSignalBlocker b2(identificadores);
        nombres->clear();
        identificadores->clear();
    }
    const RecordSet rs = db.query(QStringLiteral("SELECT * FROM Clientes ORDER BY Titular COLLATE CATALAN"));
    // Both lists are filled from the same rows in the same order, so one index stands for the same
    // client in both.
    anadir(nombres, columna(rs, QStringLiteral("Titular")));
    anadir(identificadores, columna(rs, QStringLiteral("IdCliente")));
}

void LlenarComboVias(Database &db, QComboBox *combo)
{
    const RecordSet rs = db.query(QStringLiteral("SELECT * FROM Vias ORDER BY Nombre COLLATE CATALAN"));
    const QStringList nombres = columna(rs, QStringLiteral("Nombre"));
    // Items already present shift the new ones: with 2 in the list and "CARRER" third in the
    // result (i = 2), position 4 is selected. If several rows match, the last wins; if none does,
    // the selection is cleared.
    const int base = combo->count();
    anadir(combo, nombres);
    int carrer = -1;
    for (int i = 0; i < nombres.size(); ++i)
        if (nombres.at(i).toUpper() == QLatin1String("CARRER"))
            carrer = base + i;
    combo->setCurrentIndex(carrer);
}

void LlenarComboIntensidades(QComboBox *combo)
{
    anadir(combo, {"25", "40", "63", "80", "100", "125"});
}

void LlenarComboSensibilidades(QComboBox *combo)
{
    anadir(combo, {"30", "300", "500"});
}

const QStringList &TiposCable()
{
    // One shared list, built on the first call; the returned reference stays valid until the
    // program ends.
    static const QStringList tipos{"TOXFREE ZH H07Z1-K",
                                   "TOXFREE ZH RZ1-K AS",
                                   "TOXFREE PLUS 331 ZH RZ1-K AS+",
                                   "TOXFREE ZH RZ1MZ1-K AS",
                                   "TOXFREE ZH Z1C4Z1-K AS",
                                   "TOXFREE ZH Xtrem H07ZZ-F AS",
                                   "TOXFREE ZH RZ1 AS AL",
                                   "TOPFLEX V-K H05V-K and H07V-K",
                                   "POWERFLEX RV-K",
                                   "POWERHARD RV",
                                   "POWERHARD M RVMV-K",
                                   "POWERHARD F RVFV-K",
                                   "TOXFREE ZH X21 (S) AL",
                                   "XTREM H07RN-F",
                                   "XTREM DN-K",
                                   "POWERHARD RV AL",
                                   "TOPSOLAR PV ZZ-F",
                                   "CU"};
    return tipos;
}

// These texts are not a subset of TiposCable: "TOXFREE ZH H07Z1-K AS" has no equal there, so
// SeleccionarCombo would not find it in a list filled by LlenarComboCables.
void LlenarComboCablesIga(QComboBox *combo)
{
    anadir(combo, {"TOXFREE ZH H07Z1-K AS", "TOXFREE ZH RZ1-K AS", "TOXFREE ZH RZ1 (AS) AL", "CU"});
}

void LlenarComboCables(QComboBox *combo)
{
    anadir(combo, TiposCable());
    ensanchar(combo);
}

void LlenarComboReceptores(Database &db, QComboBox *combo)
{
    const RecordSet rs = db.query(QStringLiteral("SELECT * FROM Receptores ORDER BY Descripcion COLLATE CATALAN"));
    QStringList receptores;
    for (const QString &d : columna(rs, QStringLiteral("Descripcion"))) {
        // the sub-board entries are offered by the editors themselves
        if (d == QLatin1String("SUBQUADRE") || d.toUpper() == QLatin1String("SUBCUADRO"))
            continue;
        receptores.append(d);
    }
    anadir(combo, receptores);
    ensanchar(combo);
}

void LlenarComboPias(Database &db, QComboBox *combo)
{
    const RecordSet rs =
        db.query(QStringLiteral("SELECT DISTINCT(Descripcion) FROM LineasInteriores ORDER BY Descripcion"));
    // Ratings in ascending numeric order, each once, whether the column
    // holds numbers or their texts.
    QList<QPair<double, QString>> numeros;
    // Texts that are not numbers keep the query's order and go after all the ratings.
    QStringList otros;
    for (int r = 0; r < rs.count(); ++r) {
        const QString texto = comoTexto(rs.value(r, 0));
        if (texto.isEmpty())
            continue;
        if (Conversions::isNumeric(texto))
            numeros.append({Conversions::textToNumber(texto), texto});
        else
            otros.append(texto);
    }
    // The query may sort ratings as texts, giving 10, 16, 6; this makes it 6, 10, 16. Being
    // stable, the sort keeps the query's order among texts of equal value, so the first of them is
    // the one kept below.
    std::stable_sort(numeros.begin(), numeros.end(),
                     [](const auto &a, const auto &b) { return a.first < b.first; });
    QStringList pias;
    // Comparing with the neighbour finds every repeat only because the list is sorted. Values are
    // compared, not texts, so two spellings of one number give one item.
    for (qsizetype i = 0; i < numeros.size(); ++i)
        if (i == 0 || numeros.at(i).first != numeros.at(i - 1).first)
            pias.append(numeros.at(i).second);
    anadir(combo, pias + otros);
}

void LlenarComboSecciones(QComboBox *combo)
{
    anadir(combo, {"2x1,5+1,5TT", "2x2,5+2,5TT", "2x4+4TT", "2x6+6TT", "2x10+10TT", "2x16+16TT",
                   "2x25+25TT", "4x1,5+1,5TT", "4x2,5+2,5TT", "4x4+4TT", "4x6+6TT", "4x10+10TT",
                   "4x16+16TT", "4x25+25TT", "4x35+35TT"});
}

void LlenarComboTensionNominal(QComboBox *combo)
{
    anadir(combo, {"1000", "750"});
}

void LlenarComboAislamiento(QComboBox *combo)
{
    anadir(combo, {"250", "380", "500"});
}

void LlenarComboTension(QComboBox *combo)
{
    anadir(combo, {"230", "400"});
}

void LlenarComboTuboProtector(QComboBox *combo)
{
    anadir(combo, {"SI", "NO", "CANAL"});
}

void SeleccionarCombo(QComboBox *combo, const QString &texto)
{
    if (texto.trimmed().isEmpty())
        return;
    const QString buscado = texto.toUpper();
    // In a list filled by LlenarComboTension, "400" gives position 1, while "232" matches nothing
    // and leaves -1, which clears the selection.
    int trobat = -1;
    for (int i = 0; i < combo->count(); ++i) {
        if (combo->itemText(i).toUpper() == buscado) {
            trobat = i;
            break;
        }
    }
    combo->setCurrentIndex(trobat);
}
