#include "sections/DatosInstalacion.h"

#include "circuits/FormulasElectricas.h"
#include "circuits/InterruptorPrevio.h"
#include "platform/Conversions.h"
#include "platform/Database.h"
#include "store/ProyectoActual.h"
#include "store/Sesion.h"

namespace DatosInstalacion {

Clase clase(const QString &t)
{
    static const QStringList trifasica400 = {QStringLiteral("3x230/400"), QStringLiteral("400"),
                                             QStringLiteral("400/230"), QStringLiteral("230/400")};
    static const QStringList trifasica230 = {QStringLiteral("3x133/230"), QStringLiteral("230/133"),
                                             QStringLiteral("133/230")};
    if (trifasica400.contains(t))
        return {400, QStringLiteral("T")};
    if (trifasica230.contains(t))
        return {230, QStringLiteral("T")};
    return {230, QStringLiteral("M")};
}

qint16 tensionListaInicial(const QString &t)
{
    return t == QLatin1String("400/230") || t == QLatin1String("230/400") || t == QLatin1String("400") ? 400 : 230;
}

QStringList tensiones()
{
    return {QStringLiteral("230"), QStringLiteral("133/230"), QStringLiteral("400"), QStringLiteral("230/400"),
            QString(),            QString(),                  QString(),            QString(),
            QStringLiteral("3x133/230"), QStringLiteral("3x230/400")};
}

QStringList gradosIp()
{
    return {QStringLiteral("IPX1  (Locals humits)"),
            QStringLiteral("IP2X  (Protecció conductes indirectes+directes panels interiors)"),
            QStringLiteral("IPX3  (Lluminàries penjades exteriors)"),
            QStringLiteral("IP3X  (Mobles)"),
            QStringLiteral("IP4X  (Canals protectores)"),
            QStringLiteral("IPXXD (Canals protectores)"),
            QStringLiteral("IPX5  (Locals polvorients risc d'incendi)"),
            QStringLiteral("IPX6  (Cops de mar)"),
            QStringLiteral("IPX8  (Piscines)"),
            QStringLiteral("IP30  (Quadres comandament interior)"),
            QStringLiteral("IP40  (Centralitzats)"),
            QStringLiteral("IP43  (CGP)"),
            QStringLiteral("IP44  (Lluminàries exteriors)"),
            QStringLiteral("IP45  (Fires stands exterior)"),
            QStringLiteral("IP54  (Muntatge exterior)"),
            QStringLiteral("IP55  (Enllumenat exterior)")};
}

std::optional<double> potencia(const QString &tension, const QString &iga, const QString &seccion)
{
    if (iga.trimmed().isEmpty() || tension.trimmed().isEmpty() || seccion.trimmed().isEmpty())
        return std::nullopt;
    const QChar n = seccion.at(0);
    if (!n.isDigit())
        return std::nullopt;
    return CalculoPotencia(clase(tension).tension, Conversions::textToNumber(iga), qint16(n.digitValue()));
}

std::optional<QString> seccionPropuesta(Database &db, const QString &tension, const QString &iga)
{
    if (tension.trimmed().isEmpty())
        return std::nullopt;
    const Clase c = clase(tension);
    const double r = Conversions::textToNumber(iga);
    const QVariant s = db.scalar(QStringLiteral("SELECT Seccion FROM Igas WHERE Tension=? AND Tipo=? AND Descripcion=?"),
                                 {c.tension, c.tipo, r});
    if (!s.isValid())
        return std::nullopt;
    const QString seccion = s.toString();
    if (tension == QLatin1String("230/133") || tension == QLatin1String("133/230"))
        return QStringLiteral("3") + seccion.mid(1);
    return seccion;
}

QStringList igas(Database &db, qint16 tension, const QString &tipo)
{
    const RecordSet rs = tipo.isEmpty()
        ? db.query(QStringLiteral("SELECT Descripcion FROM Igas WHERE Tension=? ORDER BY Descripcion"), {tension})
        : db.query(QStringLiteral("SELECT Descripcion FROM Igas WHERE Tension=? AND Tipo=? ORDER BY Descripcion"),
                   {tension, tipo});
    QStringList out;
    for (int i = 0; i < rs.count(); ++i)
        out << Conversions::valueToText(rs.value(i, 0));
    return out;
}

QStringList destinos(Database &db)
{
    const RecordSet rs = db.query(QStringLiteral("SELECT Descripcion FROM Destinos ORDER BY Descripcion"));
    QStringList out;
    for (int i = 0; i < rs.count(); ++i)
        out << Conversions::valueToText(rs.value(i, 0));
    return out;
}

QString codigoUso(Database &db, const QString &uso)
{
    const QVariant c = db.scalar(QStringLiteral("SELECT Codigo FROM Destinos WHERE Descripcion=?"), {uso});
    return c.isValid() ? Conversions::valueToText(c) : QString();
}

bool seccionValida(const QString &s)
{
    return s.contains(QLatin1Char('+')) && (s.contains(QLatin1Char('x')) || s.contains(QLatin1Char('X')));
}

int sumaDiferenciales(const QString &n1, const QString &n2, const QString &n3)
{
    int n = 0;
    for (const QString *t : {&n1, &n2, &n3})
        if (!t->trimmed().isEmpty())
            n += Conversions::toInt32(Conversions::textToNumber(*t));
    return n;
}

bool avisoProteccion(const ProyectoActual &p, const Sesion &s, int n)
{
    if (s.AvisoProteccionMostrado != 0 || !InterruptorGeneralPideInterruptores(p.cabecera.InterruptorGeneralAutomatico))
        return false;
    for (int d = 0; d <= qMin(n, kDiferenciales - 1); ++d)
        if (p.cuadroGeneral.InterruptorDif(d) != 0)
            return false;
    return true;
}

} // namespace DatosInstalacion
