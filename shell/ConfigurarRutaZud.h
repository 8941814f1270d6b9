#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

// Outcomes of the first-run configuration of the sibling program's database.
enum ResultadoRutaZud : qint16 {
    RutaZudNueva = 1,    // a new path was stored
    RutaZudIgual = 2,    // the path found is the one already known
    RutaZudNoTrobada = 3 // nothing found: "No" was stored
};

// Stores the outcome of a search (the path found, or "") in karvo.ini and
// in the run state.
qint16 ConfigurarRutaZud(const QString &encontrado);
// Searches the given drive roots and stores the outcome.
qint16 ConfigurarRutaZud(const QStringList &raices);
