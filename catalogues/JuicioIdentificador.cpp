/*
 * Sorts a cleaned identifier by length and first character before handing it to ValidarNIF or
 * ValidarCIF, and strips separators from telephone numbers.
 */
#include "catalogues/JuicioIdentificador.h"

#include "catalogues/IdentificadorFiscal.h"

JuicioIdentificador JuzgarIdentificador(const QString &limpio)
{
    if (limpio.isEmpty())
        return JuicioIdentificador::Vacio;
    // ValidarNIF alone would also take seven digits and a letter, which are eight characters.
    if (limpio.size() != 9)
        return JuicioIdentificador::Longitud;
    const QChar primero = limpio.at(0);
    if (primero >= QLatin1Char('0') && primero <= QLatin1Char('9'))
        return ValidarNIF(limpio) ? JuicioIdentificador::Correcto : JuicioIdentificador::NifIncorrecto;
    return ValidarCIF(limpio) ? JuicioIdentificador::Correcto : JuicioIdentificador::CifIncorrecto;
}

QString LimpiarTelefono(const QString &texto)
{
    QString t = texto.trimmed();
    t.remove(QLatin1Char(' '));
    t.remove(QLatin1Char('-'));
    t.remove(QLatin1Char('.'));
    return t;
}
