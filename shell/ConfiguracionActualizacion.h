#pragma once

#include <QString>
#include <array>

struct Sesion;

// The update settings of the installation: two alternative servers (host,
// user, password, tried in order), the update archive's password and the
// address of the connectivity test. They live in "actualitzacio.ini" in the
// program folder, which only its owner may read; a file that others can read
// is not used. Passwords are never shown or logged.
struct ConfiguracionActualizacion
{
    std::array<QString, 2> Servidor;
    std::array<QString, 2> Usuario;
    std::array<QString, 2> Clave;
    QString ClaveArchivo;
    QString DireccionPrueba;
    // A PEM file of the certificates trusted for the update servers' TLS
    // certificates instead of the system's (a relative path is taken in the
    // program folder); empty for the system's.
    QString CertificadosServidor;

    static QString ruta();
    // Makes the file readable by its owner only when it can (at start-up).
    static void proteger();
    // True when the file exists and nobody but its owner can read it.
    static bool privada();
    // The settings of the file; empty when the file is missing or others
    // can read it.
    static ConfiguracionActualizacion leer();
    // For the update: true when the settings can be used; otherwise shows
    // why not (missing file, or a file that others can read).
    static bool comprobar();
    // Start-up step: loads the servers into the run state.
    static void cargarEnSesion(Sesion &s);
};
