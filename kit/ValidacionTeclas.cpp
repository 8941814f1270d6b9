#include "kit/ValidacionTeclas.h"

#include "platform/Conversions.h"

namespace {

constexpr int kRetroceso = 8;
constexpr int kComa = 44;

bool esDigito(int codigo)
{
    return codigo >= 48 && codigo <= 57;
}

} // namespace

bool ValidarDecimal(int codigo)
{
    return esDigito(codigo) || codigo == kComa || codigo == kRetroceso;
}

bool ValidarEntero(int codigo)
{
    return esDigito(codigo) || codigo == kRetroceso;
}

bool ValidarNoNumero(int codigo)
{
    return !esDigito(codigo);
}

bool ValidarFecha(const QString &texto)
{
    return Conversions::isDate(texto);
}
