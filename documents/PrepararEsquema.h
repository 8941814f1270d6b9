#pragma once

#include <QtGlobal>

class Database;

// The single-line diagram work tables of one stored project: one row per
// differential, its seven lines spread over the numbered column groups
// Pia1..7, Seccion1..7, Receptor1..7, Potencia1..7 and TipoCable1..7.
//
//   tempEsquema        main board, one row per differential 0..35
//   tempEsquemaSub     sub-boards hung on lines, per (differential 0..35,
//                      sub-board differential 0..3)
//   tempEsquemaSubIga  optional sub-boards, per (sub-board 0..7,
//                      differential 0..3)
//
// Each preparation empties its table (rows of every project) and appends the
// rows of the project; values are copied unchanged, Null included. A row that
// cannot be written is rolled back whole and the failure is shown at the end
// under the operation's title ("Funciones - CrearRegistroTemp", ...); the
// preparation goes on with the next row. Returns false when something failed.
bool PrepararEsquema(Database &db, qint16 numProyecto);
bool PrepararEsquemaSubcuadro(Database &db, qint16 numProyecto);
bool PrepararEsquemaSubcuadroIga(Database &db, qint16 numProyecto);
