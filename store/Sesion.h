#pragma once

#include "platform/RecordSet.h"

#include <QString>
#include <QtGlobal>
#include <array>

class Database;

// The run state outside the project being edited: one record for the whole
// run; texts start empty, numbers 0, flags false.
struct Sesion
{
    // The one connection to the project database (Database::shared()).
    Database &Conexion() const;

    QString CadenaConexion;
    QString RutaBD;
    QString RutaIni;
    QString RutaZud;
    QString Version;
    QString FechaVersion;
    QString Idioma;
    // Update servers, index 0 and 1 used; filled from the installation's
    // settings, never logged or shown.
    std::array<QString, 3> ServidorFtp;
    std::array<QString, 3> UsuarioFtp;
    std::array<QString, 3> ClaveFtp;
    QString UrlBanner;
    bool NuevoProyecto = false;
    bool ModoEliminar = false;
    bool CopiandoProyecto = false;
    qint16 NumProyecto = 0;
    qint16 DifActual = 0;
    qint16 DifSubActual = 0;
    qint16 DifSubPiaActual = 0;
    qint16 SubcuadroIgaActual = 0;
    bool RecalcularPotencia = false;
    bool ProtegerDiferencial = false;
    bool RellenoAutomatico = false;
    qint16 AvisoCaidaMostrado = 0;
    qint16 AvisoProteccionMostrado = 0;
    bool IgasModificadas = false;
    RecordSet RsLista;
    qint16 NumRegistros = 0;
    RecordSet RsContractada;
};

Sesion &sesion();
