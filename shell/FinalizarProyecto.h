#pragma once

#include <QString>

class Database;
class Progreso;
struct ProyectoActual;
struct Sesion;

enum class ResultadoFinalizar {
    FechaNoValida, // "La Data no és vàlida": nothing done
    NoGuardado,    // the user answered No
    Fallido,       // the store could not save: nothing written, counter alone
    Guardado,
};

// "Finalitzar" of the project form up to its closing question: checks the
// date typed in the form (empty passes), asks "Vol guardar el Projecte
// Actual?", recomputes the power to install when a line power was typed by
// hand, writes the date as dd/mm/yyyy and saves the project in one
// transaction while `progreso` shows the five steps ("Desant Projecte nº "
// and the number); a new project advances the counter with the save.
ResultadoFinalizar FinalizarProyecto(Database &db, ProyectoActual &p, Sesion &s, const QString &fecha,
                                     Progreso &progreso);
