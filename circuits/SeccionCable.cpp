#include "circuits/SeccionCable.h"

#include "platform/Conversions.h"
#include "platform/FailureReport.h"
#include "platform/KarvoError.h"

#include <QRegularExpression>

namespace {

// Joins the digits and commas from `from` up to the first `stop` (or the
// end) and converts them; nothing to convert is a conversion failure.
double numberBetween(const QString &text, qsizetype from, QChar stop)
{
    QString digits;
    bool anyDigit = false;
    for (qsizetype i = from; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == stop)
            break;
        const bool digit = c >= QLatin1Char('0') && c <= QLatin1Char('9');
        anyDigit = anyDigit || digit;
        if (digit || c == QLatin1Char(','))
            digits.append(c);
    }
    if (!anyDigit)
        throw KarvoError::typeMismatch();
    return Conversions::textToNumber(digits);
}

template<typename F>
double informando(F leer, const QString &designacion, const QString &titulo)
{
    try {
        return leer(designacion);
    } catch (const KarvoError &e) {
        FailureReport::show(e, titulo);
        return 0;
    }
}

} // namespace

double ObtenerSeccion(const QString &designacion)
{
    if (designacion.isEmpty())
        return 0;
    const qsizetype x = designacion.indexOf(QLatin1Char('x'), 0, Qt::CaseInsensitive);
    if (x < 0)
        throw KarvoError::typeMismatch();
    return numberBetween(designacion, x + 1, QLatin1Char('+'));
}

double ObtenerProteccion(const QString &designacion)
{
    if (designacion.isEmpty())
        return 0;
    const qsizetype plus = designacion.indexOf(QLatin1Char('+'));
    if (plus < 0)
        throw KarvoError::typeMismatch();
    return numberBetween(designacion, plus + 1, QLatin1Char('T'));
}

bool DesignacionCompleta(const QString &designacion)
{
    static const QRegularExpression completa(
        QStringLiteral(R"(^\s*\d+\s*[xX]\s*\d+(,\d+)?\s*\+\s*\d+(,\d+)?\s*[tT]{2}\s*$)"));
    return completa.match(designacion).hasMatch();
}

double ObtenerSeccionInformando(const QString &designacion)
{
    return informando(ObtenerSeccion, designacion, QStringLiteral("Funciones - ObtenerSeccion"));
}

double ObtenerProteccionInformando(const QString &designacion)
{
    return informando(ObtenerProteccion, designacion, QStringLiteral("Funciones - ObtenerProteccion"));
}
