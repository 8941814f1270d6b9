#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class Database;
struct Cabecera;

// Small rules of the section windows, kept apart from their widgets.
namespace ReglasSecciones {

// General data: the drop limit of each option (opt1..opt3) and back.
double caidaDeOpcion(int opcion);  // 1 -> 0,5; 2 -> 1; 3 -> 1,5
int opcionDeCaida(double caida);   // 0 for any other value

// A technician of the company as the general data window lists it.
struct Tecnico
{
    qint16 id = 0;
    QString texto; // "NOMBRE APELLIDOS", upper-cased
    QString nombre, apellidos, dni, carnet, categoria;
};
QList<Tecnico> tecnicos(Database &db);
// "NOMBRE APELLIDOS" of a name and surnames: each trimmed, one blank, upper-cased.
QString claveTecnico(const QString &nombre, const QString &apellidos);

// Maintenance company: the register number as nine digits with leading
// zeros when it is a whole number; otherwise the trimmed text, upper-cased.
QString registroNueveDigitos(const QString &texto);

// Surge protection: stores the choice in TextoSpd and TipoSPD, or returns
// the message that refuses it (nothing stored).
QString aceptarSpd(Cabecera &c, bool definir, bool permanente, bool transitorio, const QString &tipo);
// Surge protection cancelled: a protector the section never accepted in
// this project (its flag clear) is taken out of it, such as the one a new
// project keeps from the project edited before; one accepted before stays.
// The kind keeps its value.
void cancelarSpd(Cabecera &c, bool aceptadaAntes);

// The switch ahead of a differential: the distinct interior-line ratings.
QStringList interruptores(Database &db);
// The 17 ratings of the power-control switch list.
QStringList ratingsIcpm();

} // namespace ReglasSecciones
