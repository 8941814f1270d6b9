#pragma once

#include <QString>
#include <QStringList>
#include <optional>

class Database;
struct ProyectoActual;
struct Sesion;

// The rules of the installation data window that compute: the voltage
// class of a supply voltage text, the powers from the general switch, the
// count of differentials and the protection hint, and the catalogue reads
// behind its lists.
namespace DatosInstalacion {

struct Clase
{
    qint16 tension; // 230 or 400
    QString tipo;   // "T" three-phase, "M" single-phase
};
Clase clase(const QString &tensionPrincipal);
// The voltage of the IGA list filled when the window loads: 400 only for
// "400/230", "230/400" and "400".
qint16 tensionListaInicial(const QString &tensionPrincipal);

// The ten entries of the voltage list, the IP degrees and the fixed lists.
QStringList tensiones();
QStringList gradosIp();

// The power of both power boxes for a rating, a voltage text and a section
// designation: CalculoPotencia by the class voltage and the section's
// conductor count; none when a text is blank or the section does not start
// with a digit. Throws 13 on a rating that is not a number.
std::optional<double> potencia(const QString &tensionPrincipal, const QString &iga, const QString &seccion);

// What choosing a rating in the IGA list proposes: the section of the
// catalogue row (with 3 conductors for "230/133" and "133/230"); none when
// the voltage is blank or the catalogue has no such row.
std::optional<QString> seccionPropuesta(Database &db, const QString &tensionPrincipal, const QString &iga);

// Ratings of the IGA list: every Igas row of the voltage (and type, when
// given), by rating.
QStringList igas(Database &db, qint16 tension, const QString &tipo = QString());
QStringList destinos(Database &db);
// Code of a use; empty when the catalogue has none.
QString codigoUso(Database &db, const QString &uso);

// A section designation holds a "+" and an "x" or "X".
bool seccionValida(const QString &seccion);

// The number of differentials of the three group counts (blank = 0), not
// capped; throws 13 on a count that is not a whole number.
int sumaDiferenciales(const QString &n1, const QString &n2, const QString &n3);

// Whether the once-only protection hint is due for n differentials: a
// general switch of 40 A or more and no switch ahead of differentials 0..n.
bool avisoProteccion(const ProyectoActual &p, const Sesion &s, int n);

} // namespace DatosInstalacion
