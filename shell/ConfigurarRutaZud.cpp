/*
 * Turns the result of a search into the stored RutaZud setting and an outcome code. The overload
 * that takes drive roots runs the search to its end and hands the path to the other one, which
 * does the storing.
 */
#include "shell/ConfigurarRutaZud.h"

#include "platform/IniFile.h"
#include "shell/BusquedaRutaZud.h"
#include "store/Sesion.h"

namespace {
const QString Seccion = QStringLiteral("BASE DE DATOS");
const QString Clave = QStringLiteral("RutaZud");
} // namespace

qint16 ConfigurarRutaZud(const QString &encontrado)
{
    Sesion &s = sesion();
    if (encontrado.isEmpty()) {
        // RutaZud itself keeps its value for the rest of this run.
        EscribirIni(s.RutaIni, Seccion, Clave, QStringLiteral("No"));
        return RutaZudNoTrobada;
    }
    if (encontrado == s.RutaZud)
        return RutaZudIgual;
    s.RutaZud = encontrado;
    EscribirIni(s.RutaIni, Seccion, Clave, encontrado);
    return RutaZudNueva;
}

qint16 ConfigurarRutaZud(const QStringList &raices)
{
    BusquedaRutaZud busqueda(raices);
    // Blocks until the search has ended; a window that must keep painting drives the steps itself.
    while (!busqueda.paso()) {
    }
    return ConfigurarRutaZud(busqueda.encontrado());
}
