#include "sections/CampoSeccion.h"

#include "platform/Conversions.h"
#include "platform/KarvoError.h"

namespace {

using Cv = CampoSeccion::Conversion;

template<typename T>
T &ref(Cabecera &c, const CampoSeccion::Campo &r)
{
    const auto *m = std::get_if<T Cabecera::*>(&r);
    if (!m)
        throw KarvoError::typeMismatch();
    return c.**m;
}

template<typename T>
const T &ref(const Cabecera &c, const CampoSeccion::Campo &r)
{
    return ref<T>(const_cast<Cabecera &>(c), r);
}

bool blanco(const QString &texto)
{
    return texto.trimmed().isEmpty();
}

// The number of the text; a blank text reads 0 where the box stores 0 for
// it, and is no number (error 13) elsewhere, as any other text that is none.
double numero(const QString &texto, bool ceroSiBlanco)
{
    return ceroSiBlanco && blanco(texto) ? 0.0 : Conversions::textToNumber(texto);
}

qint16 entero(const QString &texto, bool ceroSiBlanco)
{
    return Conversions::toInt16(numero(texto, ceroSiBlanco));
}

// Whether a conversion that reads a number stores 0 for a blank text (a
// count reads it as 0).
bool blancoCero(Cv conversion)
{
    return conversion == Cv::EnteroVacioCero || conversion == Cv::EnteroBlanco || conversion == Cv::DecimalVacioCero
        || conversion == Cv::DecimalBlanco || conversion == Cv::TextoEntero;
}

// Whether a conversion that reads the text throws.
template<typename F>
bool lee(F conversion)
{
    try {
        conversion();
        return true;
    } catch (const KarvoError &) {
        return false;
    }
}

} // namespace

CampoSeccion::Filtro CampoSeccion::filtroTeclas() const
{
    if (filtro != Filtro::Entero && filtro != Filtro::Decimal)
        return filtro;
    if (std::holds_alternative<double Cabecera::*>(campo))
        return Filtro::Decimal;
    if (std::holds_alternative<qint16 Cabecera::*>(campo))
        return Filtro::Entero;
    return filtro;
}

QString CampoSeccion::mostrar(const Cabecera &c) const
{
    switch (conversion) {
    case Cv::Texto:
    case Cv::Recortado:
    case Cv::TextoOVacio:
    case Cv::TextoOCero:
    case Cv::TextoEntero:
        return ref<QString>(c, campo);
    case Cv::Entero:
    case Cv::EnteroVacioCero:
        return QString::number(ref<qint16>(c, campo));
    case Cv::EnteroBlanco: {
        const qint16 v = ref<qint16>(c, campo);
        return v == 0 ? QString() : QString::number(v);
    }
    case Cv::Decimal:
    case Cv::DecimalVacioCero:
    case Cv::DecimalOCero:
        return Conversions::numberToText(ref<double>(c, campo));
    case Cv::DecimalBlanco: {
        const double v = ref<double>(c, campo);
        return v == 0 ? QString() : Conversions::numberToText(v);
    }
    case Cv::Marca:
        return ref<qint16>(c, campo) == 1 ? QStringLiteral("1") : QStringLiteral("0");
    case Cv::Memo:
        return ref<Variante>(c, campo).texto();
    }
    return QString();
}

bool CampoSeccion::admite(const QString &texto) const
{
    switch (conversion) {
    case Cv::Entero:
    case Cv::EnteroVacioCero:
    case Cv::EnteroBlanco:
    case Cv::TextoEntero:
        return lee([&] { entero(texto, blancoCero(conversion)); });
    case Cv::Decimal:
    case Cv::DecimalVacioCero:
    case Cv::DecimalBlanco:
        return lee([&] { numero(texto, blancoCero(conversion)); });
    case Cv::Texto:
    case Cv::Recortado:
    case Cv::TextoOVacio:
    case Cv::TextoOCero:
    case Cv::DecimalOCero: // a text that is no number stores 0
    case Cv::Marca:
    case Cv::Memo:
        return true;
    }
    return true;
}

void CampoSeccion::guardar(Cabecera &c, const QString &texto) const
{
    switch (conversion) {
    case Cv::Texto:
        ref<QString>(c, campo) = texto;
        return;
    case Cv::TextoEntero:
        static_cast<void>(entero(texto, true)); // read as a count later: refused now when it reads as none
        ref<QString>(c, campo) = blanco(texto) ? QString() : texto;
        return;
    case Cv::Recortado:
        ref<QString>(c, campo) = texto.trimmed();
        return;
    case Cv::TextoOVacio:
        ref<QString>(c, campo) = blanco(texto) ? QString() : texto;
        return;
    case Cv::TextoOCero:
        ref<QString>(c, campo) = blanco(texto) ? QStringLiteral("0") : texto;
        return;
    case Cv::Entero:
    case Cv::EnteroVacioCero:
    case Cv::EnteroBlanco:
        ref<qint16>(c, campo) = entero(texto, blancoCero(conversion));
        return;
    case Cv::Decimal:
    case Cv::DecimalVacioCero:
    case Cv::DecimalBlanco:
        ref<double>(c, campo) = numero(texto, blancoCero(conversion));
        return;
    case Cv::DecimalOCero:
        ref<double>(c, campo) = Conversions::isNumeric(texto) ? Conversions::textToNumber(texto) : 0.0;
        return;
    case Cv::Marca:
        ref<qint16>(c, campo) = texto == QLatin1String("1") ? 1 : 0;
        return;
    case Cv::Memo:
        ref<Variante>(c, campo) = Variante(texto);
        return;
    }
}
