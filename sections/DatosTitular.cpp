#include "sections/DatosTitular.h"

#include "catalogues/IdentificadorFiscal.h"
#include "platform/Conversions.h"
#include "platform/Database.h"

namespace DatosTitular {

QString limpiarIdentificador(const QString &texto)
{
    QString t = texto.trimmed();
    t.remove(QLatin1Char(' '));
    t.remove(QLatin1Char('-'));
    t.remove(QLatin1Char('.'));
    return t.toUpper();
}

QString preguntaIdentificador(const QString &limpio)
{
    if (limpio.size() == 9 && limpio.at(0).isDigit())
        return ValidarNIF(limpio) ? QString() : QStringLiteral("El DNI/NIF del titular no és correcte, vol continuar?");
    if (limpio.size() == 9)
        return ValidarCIF(limpio) ? QString() : QStringLiteral("El CIF o NIE del titular no és correcte, vol continuar?");
    return QStringLiteral("El DNI/NIF/NIE/CIF del titular no és correcte, vol continuar?");
}

QString nombreVia(Database &db, const QString &codigo)
{
    const QString c = codigo.trimmed();
    if (c.isEmpty())
        return QStringLiteral("Carrer");
    const RecordSet rs = db.query(QStringLiteral("SELECT Id, Nombre FROM Vias"));
    QString nombre;
    int encontrados = 0;
    for (int i = 0; i < rs.count(); ++i) {
        if (Conversions::valueToText(rs.value(i, 0)).trimmed() == c) {
            nombre = Conversions::valueToText(rs.value(i, 1)).trimmed();
            ++encontrados;
        }
    }
    return encontrados == 1 ? nombre : QStringLiteral("Carrer");
}

QString codigoVia(Database &db, const QString &nombre)
{
    const QString n = nombre.trimmed();
    const RecordSet rs = db.query(QStringLiteral("SELECT Id, Nombre FROM Vias"));
    QString codigo;
    int encontrados = 0;
    for (int i = 0; i < rs.count(); ++i) {
        if (Conversions::valueToText(rs.value(i, 1)).trimmed().compare(n, Qt::CaseInsensitive) == 0) {
            codigo = Conversions::valueToText(rs.value(i, 0)).trimmed();
            ++encontrados;
        }
    }
    return encontrados == 1 ? codigo : QString();
}

QString poblacionDeCodigo(Database &db, const QString &codigoPostal)
{
    const RecordSet rs = db.query(QStringLiteral("SELECT Nombre FROM Poblaciones WHERE IdCodigoPostal=?"), {codigoPostal});
    return rs.count() == 1 ? Conversions::valueToText(rs.value(0, 0)).trimmed() : QString();
}

QString claveConstruida(const QString &codigoPostal, const QString &poblacion)
{
    return poblacion.toUpper() + QLatin1Char('-') + codigoPostal;
}

QString clavePoblacion(Database &db, const QString &codigoPostal, const QString &poblacion)
{
    const RecordSet rs = db.query(QStringLiteral("SELECT Poblacion FROM Poblaciones WHERE IdCodigoPostal=?"),
                                  {codigoPostal.trimmed()});
    if (rs.count() == 1)
        return Conversions::valueToText(rs.value(0, 0)).trimmed();
    return claveConstruida(codigoPostal, poblacion);
}

} // namespace DatosTitular
