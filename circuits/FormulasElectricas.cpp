#include "circuits/FormulasElectricas.h"

#include "circuits/ReglaFase.h"
#include "platform/Conversions.h"
#include "platform/FailureReport.h"
#include "platform/KarvoError.h"
#include "platform/Prompts.h"

#include <cmath>
#include <limits>

namespace {

const double kRaiz3 = std::sqrt(3.0);

// A product of two 32-bit whole numbers, failing with 6 when it overflows.
qint32 producto32(qint32 a, qint32 b)
{
    const qint64 p = qint64(a) * qint64(b);
    if (p > std::numeric_limits<qint32>::max() || p < std::numeric_limits<qint32>::min())
        throw KarvoError::overflow();
    return qint32(p);
}

qint32 enteroDeTexto(const QString &text)
{
    return Conversions::toInt32(Conversions::textToNumber(text));
}

double potenciaLinea(qint32 intensidad, int tension, bool trifasica)
{
    const double iv = producto32(intensidad, tension);
    if (trifasica)
        return iv * kRaiz3 * 0.85 / 1000;
    return iv / 1000;
}

} // namespace

double CalculoKwEnLinea(const QString &pia, int codigoTension, bool monoA400, bool d133a230Tri,
                        bool d230a230Tri)
{
    const std::optional<FaseLinea> fase = ReglaFase(codigoTension, monoA400, d133a230Tri, d230a230Tri);
    if (!fase) {
        Prompts::error(QStringLiteral("Falta seleccionar la Tensió del Diferencial"), QStringLiteral("Info"));
        return 0;
    }
    double kw = 0;
    FailureReport::run(QStringLiteral("Funciones - CalculoKwEnLinea"),
                       [&] { kw = potenciaLinea(enteroDeTexto(pia), fase->tension, fase->trifasica); });
    return kw;
}

std::optional<double> CalculoKwEnLineaSub(const QString &pia, const QString &tension)
{
    if (pia.trimmed().isEmpty())
        return std::nullopt;
    std::optional<double> kw;
    FailureReport::run(QStringLiteral("Funciones - CalculoKwEnLineaSub"), [&] {
        switch (enteroDeTexto(tension)) {
        case 400:
            kw = potenciaLinea(enteroDeTexto(pia), 400, true);
            break;
        case 230:
            kw = potenciaLinea(enteroDeTexto(pia), 230, false);
            break;
        default:
            break;
        }
    });
    return kw;
}

double CalculoPotencia(qint16 tension, double intensidad, qint16 conductores)
{
    if (tension == 230 && conductores != 3 && conductores != 4)
        return Conversions::round2(tension * intensidad / 1000);
    return Conversions::round2(tension * intensidad * kRaiz3 / 1000);
}

double CalculoCaidaParcial(double potencia, qint16 longitud, double seccion, qint32 tension,
                           double conductividad, bool trifasica)
{
    if (seccion == 0 || tension == 0 || longitud == 0)
        return 0;
    double caida = 0;
    FailureReport::run(QStringLiteral("Funciones - CalculoCaidaParcial"), [&] {
        const double denominador = conductividad * seccion * double(producto32(tension, tension));
        if (denominador == 0)
            throw KarvoError(11, QStringLiteral("División por cero"));
        const double e = potencia * 1000 * longitud * 100 / denominador;
        caida = Conversions::round4(trifasica ? e : 2 * e);
    });
    return caida;
}
