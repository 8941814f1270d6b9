#include "sections/ReglasSecciones.h"

#include "platform/Conversions.h"
#include "platform/Database.h"
#include "store/ProyectoActual.h"

#include <QRegularExpression>

namespace ReglasSecciones {

double caidaDeOpcion(int opcion)
{
    return opcion == 1 ? 0.5 : opcion == 2 ? 1.0 : 1.5;
}

int opcionDeCaida(double caida)
{
    if (caida == 0.5)
        return 1;
    if (caida == 1.0)
        return 2;
    if (caida == 1.5)
        return 3;
    return 0;
}

QString claveTecnico(const QString &nombre, const QString &apellidos)
{
    return (nombre.trimmed() + QLatin1Char(' ') + apellidos.trimmed()).toUpper();
}

QList<Tecnico> tecnicos(Database &db)
{
    const RecordSet rs = db.query(
        QStringLiteral("SELECT IdTecnico, Nombre, Apellidos, Dni, Carnet, Categoria FROM Tecnicos ORDER BY IdTecnico"));
    QList<Tecnico> out;
    for (int i = 0; i < rs.count(); ++i) {
        Tecnico t;
        t.id = Conversions::toInt16(rs.value(i, 0));
        t.nombre = Conversions::valueToText(rs.value(i, 1));
        t.apellidos = Conversions::valueToText(rs.value(i, 2));
        t.dni = Conversions::valueToText(rs.value(i, 3));
        t.carnet = Conversions::valueToText(rs.value(i, 4));
        t.categoria = Conversions::valueToText(rs.value(i, 5));
        t.texto = claveTecnico(t.nombre, t.apellidos);
        out << t;
    }
    return out;
}

QString registroNueveDigitos(const QString &texto)
{
    const QString t = texto.trimmed();
    static const QRegularExpression entero(QStringLiteral("^\\d+$"));
    if (entero.match(t).hasMatch()) {
        QString sinCeros = t;
        while (sinCeros.size() > 1 && sinCeros.startsWith(QLatin1Char('0')))
            sinCeros.remove(0, 1);
        return sinCeros.rightJustified(9, QLatin1Char('0'));
    }
    return t.toUpper();
}

QString aceptarSpd(Cabecera &c, bool definir, bool permanente, bool transitorio, const QString &tipo)
{
    if (!definir) {
        c.TextoSpd.clear();
        c.TipoSPD = 0;
        return QString();
    }
    if (permanente && transitorio) {
        if (tipo.trimmed().isEmpty())
            return QStringLiteral("Falta definir el Tipus del SPD Transitori");
        c.TipoSPD = 2;
        c.TextoSpd = tipo;
        return QString();
    }
    if (permanente) {
        c.TipoSPD = 0;
        c.TextoSpd = QStringLiteral("Permanent");
        return QString();
    }
    if (transitorio) {
        if (tipo.trimmed().isEmpty())
            return QStringLiteral("Falta definir el Tipus del SPD Transitori");
        c.TipoSPD = 1;
        c.TextoSpd = tipo;
        return QString();
    }
    return QStringLiteral("Falta definir el Tipus del SPD");
}

void cancelarSpd(Cabecera &c, bool aceptadaAntes)
{
    if (!aceptadaAntes)
        c.TextoSpd.clear();
}

QStringList interruptores(Database &db)
{
    const RecordSet rs =
        db.query(QStringLiteral("SELECT DISTINCT(Descripcion) FROM LineasInteriores ORDER BY Descripcion"));
    QStringList out;
    for (int i = 0; i < rs.count(); ++i)
        out << Conversions::valueToText(rs.value(i, 0));
    return out;
}

QStringList ratingsIcpm()
{
    return QStringLiteral("5;7,5;10;15;20;25;30;32;35;40;45;50;63;80;100;125;160").split(QLatin1Char(';'));
}

} // namespace ReglasSecciones
