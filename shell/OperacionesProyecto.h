#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>
#include <functional>

class Database;
struct ProyectoActual;
struct Sesion;

// Whole-project operations for the shell.

// Opens a stored project: the reset, then CargarDatosProyecto,
// CargarDatosElec5, CargarDatosSubcuadro and CargarDatosSubcuadroIga.
// Each loader reports its own failures.
void AbrirProyecto(Database &db, ProyectoActual &p, Sesion &s, qint16 numProyecto);

// The five steps of a save, as the progress window shows them.
QStringList PasosGuardarProyecto(); // "Capçalera Projecte" ... "Subquadres"

// Saves the project under numProyecto: CalcularCamposDerivados, the seven
// savers in their order and, for a new project, "UPDATE Contador SET
// ultimo=" the number, all in one transaction. `paso` is called with each step's text before its
// savers run. A row or a column that fails is skipped and reported by its
// saver; when a saver cannot write its table, or the counter cannot be
// set, everything is rolled back (the stored project stays as it was and
// the counter is not advanced), the failure is shown and false returned.
bool GuardarProyecto(Database &db, ProyectoActual &p, qint16 numProyecto, bool nuevoProyecto,
                     const std::function<void(const QString &paso)> &paso = {});

struct ResultadoCopia
{
    bool correcto = false;
    QList<qint16> numeros; // the numbers of the copies written
};

// Makes `copias` copies of stored project `origen`: the reset, the four
// loaders and CalcularCamposDerivados once, then the seven savers under
// ultimo + 1, ultimo + 2, ..., with CopiandoProyecto set, and the counter set to the last number used;
// all in one transaction (on a failure nothing is written, the counter is
// left alone and the failure is shown as "Funciones - CrearCopiasProyecto"
// or the saver's title). `paso` is called after each loader and each saver.
ResultadoCopia CrearCopiasProyecto(Database &db, ProyectoActual &p, Sesion &s, qint16 origen, int copias,
                                   const std::function<void()> &paso = {});

// Deletes a stored project's rows from the eight project tables in one
// transaction. The counter is untouched, so its number is never given
// again. Returns false (after showing the failure, titled `titulo`) when
// the project could not be deleted; nothing is then removed.
bool EliminarProyecto(Database &db, qint16 numProyecto, const QString &titulo);
