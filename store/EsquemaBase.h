#pragma once

#include <QString>
#include <QStringList>

class Database;

// The database as it ships, before any upgrade step: every table with the
// columns it had before the steps added theirs, the saved queries and the
// catalogue rows that come with the program. The upgrade (ActualizarEsquema)
// then brings it to the current layout, as it does with any older file.

// Creates the whole shipped layout with its rows in one transaction.
void CrearEsquemaBase(Database &db);

void CrearTablasProyecto(Database &db);
void CrearTablasCatalogo(Database &db);
void CrearTablasTrabajo(Database &db);
void CrearConsultasGuardadas(Database &db);
void InsertarFilasIniciales(Database &db);

// The codes of the shipped uses of premises, written where a row still has
// none (the column arrives with the upgrade).
void CompletarCodigosDestinos(Database &db);

// Creates a table from "Name TYPE" column texts (types as the upgrade writes
// them: TEXT(n), CHAR(n), MEMO, SHORT, LONG, DOUBLE, LOGICAL, DATE) with
// its primary key, when one is given, as the unique index "<table>_PrimaryKey".
void CrearTablaBase(Database &db, const QString &table, const QStringList &columns,
                    const QStringList &primaryKey = {});

// "Pia%1 TEXT(255)" for 1..7 -> "Pia1 TEXT(255)", ..., "Pia7 TEXT(255)".
QStringList ColumnasNumeradas(const QString &pattern, int first, int last);
