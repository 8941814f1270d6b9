#pragma once

#include <QString>
#include <QStringList>

class Database;
class QComboBox;

// Fillers of the selection lists. Each appends to what the list already
// holds, in a fixed order, and leaves its selection as it was (none for a
// list that was empty), except LlenarComboClientes, which empties its two
// lists first, and LlenarComboVias, which selects "CARRER". Database
// failures reach the caller as KarvoError.

void LlenarComboClientes(Database &db, QComboBox *nombres, QComboBox *identificadores);
void LlenarComboVias(Database &db, QComboBox *combo);
void LlenarComboIntensidades(QComboBox *combo);
void LlenarComboSensibilidades(QComboBox *combo);
void LlenarComboCablesIga(QComboBox *combo);
// The cable types of a line, in the order LlenarComboCables appends them.
const QStringList &TiposCable();
void LlenarComboCables(QComboBox *combo);
void LlenarComboReceptores(Database &db, QComboBox *combo);
void LlenarComboPias(Database &db, QComboBox *combo);
void LlenarComboSecciones(QComboBox *combo);
void LlenarComboTensionNominal(QComboBox *combo);
void LlenarComboAislamiento(QComboBox *combo);
void LlenarComboTension(QComboBox *combo);
void LlenarComboTuboProtector(QComboBox *combo);

// Selects the first item equal to the text, ignoring case (the text is not
// trimmed), or none when no item is; a blank text changes nothing. The
// list's currentIndexChanged fires whenever the position changes, as for a
// pick by the user, so its handler runs.
void SeleccionarCombo(QComboBox *combo, const QString &texto);

// Width of the dropped-down part of the cable and receiver lists, in pixels.
constexpr int kAnchoDesplegable = 220;
