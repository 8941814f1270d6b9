#include "sections/DerivacionIndividual.h"

#include "circuits/FormulasElectricas.h"
#include "circuits/SeccionCable.h"
#include "store/ProyectoActual.h"

namespace DerivacionIndividual {

double conductividad(const QString &tipoCable)
{
    const QString t = tipoCable.trimmed().toUpper();
    const QStringList palabras = t.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (t.left(2).trimmed() == QLatin1String("AL") || (!palabras.isEmpty() && palabras.last() == QLatin1String("AL")))
        return 35.0;
    return 56.0;
}

double caida(const Cabecera &c, const QString &tipoCable, qint16 longitud)
{
    const QString seccion = c.SeccionDerivacionIndividual;
    const double s = ObtenerSeccionInformando(seccion);
    qint32 tension = 0;
    bool trifasica = false;
    const QChar n = seccion.isEmpty() ? QChar() : seccion.at(0);
    if (n == QLatin1Char('2')) {
        tension = 230;
    } else if (n == QLatin1Char('3')) {
        tension = 230;
        trifasica = true;
    } else if (n == QLatin1Char('4')) {
        tension = 400;
        trifasica = true;
    }
    return CalculoCaidaParcial(c.PotenciaMaxima, longitud, s, tension, conductividad(tipoCable), trifasica);
}

QString aislamiento(const QString &texto)
{
    return texto.endsWith(QLatin1String(".000")) ? texto : texto + QStringLiteral(".000");
}

} // namespace DerivacionIndividual
