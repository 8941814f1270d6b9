#pragma once

#include <QString>

class Database;

// The rules of the holder and site window that read the catalogues or
// judge a typed value.
namespace DatosTitular {

// The tax identifier as stored: trimmed, without blanks, "-" or ".",
// upper-cased.
QString limpiarIdentificador(const QString &texto);
// The question to ask about a cleaned identifier before it is stored; the
// empty text when it is valid.
QString preguntaIdentificador(const QString &limpio);

// Street-type name of a code: the one Vias row with that Id; "Carrer" when
// the code is blank or no single row has it.
QString nombreVia(Database &db, const QString &codigo);
// Street-type code of a name (ignoring case); empty unless exactly one row
// has it.
QString codigoVia(Database &db, const QString &nombre);
// The town of a postcode when exactly one Poblaciones row has it; empty
// otherwise.
QString poblacionDeCodigo(Database &db, const QString &codigoPostal);
// The town key: the one row's Poblacion key, or the town upper-cased, "-"
// and the postcode ("VILANOVA-12345").
QString clavePoblacion(Database &db, const QString &codigoPostal, const QString &poblacion);
// The same without reading the table (when the lookup failed).
QString claveConstruida(const QString &codigoPostal, const QString &poblacion);

} // namespace DatosTitular
