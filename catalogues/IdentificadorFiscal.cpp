/*
 * Validates Spanish tax identifiers by working out the control character again and comparing it
 * with the one given. LetraNIF gives the letter of a number; ValidarNIF relies on it, and
 * ValidarCIF reuses it for the types K, L, M, X, Y and Z, while its other types use a digit sum.
 * The functions share only constant tables. ValidarCIF does not trim, so its text must be cleaned
 * beforehand.
 */
#include "catalogues/IdentificadorFiscal.h"

#include <limits>

namespace {

// Exactly 23 letters, so a remainder of 0 to 22 is a valid index.
const QString kLetrasNIF = QStringLiteral("TRWAGMYFPDXBNJZSQVHLCKE");
const QString kLetrasControlCIF = QStringLiteral("JABCDEFGHI"); // control digit 0..9

bool soloDigitos(QStringView text)
{
    if (text.isEmpty())
        return false;
    for (QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

enum class Control { Digito, Letra, DigitoOLetra, LetraNIF, NIE, Ninguno };

// Which control character an organisation identifier carries, by its type
// letter, as the tax authority publishes it.
Control controlDe(QChar tipo)
{
    // A character outside Latin-1 becomes 0 here and so ends in the default case.
    switch (tipo.toLatin1()) {
    case 'A': case 'B': case 'E': case 'H':
        return Control::Digito;
    case 'N': case 'P': case 'Q': case 'R': case 'S': case 'W':
        return Control::Letra;
    case 'C': case 'D': case 'F': case 'G': case 'J': case 'U': case 'V':
        return Control::DigitoOLetra;
    case 'K': case 'L': case 'M':
        return Control::LetraNIF;
    case 'X': case 'Y': case 'Z':
        return Control::NIE;
    default:
        return Control::Ninguno;
    }
}

} // namespace

QString LimpiarIdentificador(const QString &identificador)
{
    QString limpio;
    limpio.reserve(identificador.size());
    for (QChar c : identificador) {
        if (c.isSpace() || c == QLatin1Char('-') || c == QLatin1Char('.'))
            continue;
        limpio.append(c);
    }
    return limpio.toUpper();
}

QChar LetraNIF(const QString &numero)
{
    // Seven digits are enough because types K, L and M pass only seven.
    if (numero.size() < 7 || !soloDigitos(numero))
        return {};
    bool ok = false;
    const qlonglong n = numero.toLongLong(&ok);
    if (!ok || n > std::numeric_limits<qint32>::max())
        return {};
    // For example, 12345678 leaves 14, and position 14 counted from zero is "Z".
    return kLetrasNIF.at(int(n % 23));
}

bool ValidarNIF(const QString &identificador)
{
    const QString nif = identificador.trimmed().toUpper();
    if (nif.size() < 8)
        return false;
    const QString numero = nif.left(nif.size() - 1);
    const QChar letra = LetraNIF(numero);
    // The null test keeps a refused number from matching a null character at the end of the text.
    return !letra.isNull() && nif.back() == letra;
}

bool ValidarCIF(const QString &identificador)
{
    const QString cif = identificador.toUpper();
    if (cif.size() != 9)
        return false;
    const QString digitos = cif.mid(1, 7);
    if (!soloDigitos(digitos))
        return false;
    const Control control = controlDe(cif.at(0));
    if (control == Control::Ninguno)
        return false;
    const QChar actual = cif.at(8);

    if (control == Control::NIE) {
        // X, Y and Z stand for a leading 0, 1 and 2: "Y1234567" is checked as 11234567, whose
        // letter is "X".
        const QChar prefijo = QChar(u'0' + (cif.at(0).unicode() - u'X'));
        return actual == LetraNIF(prefijo + digitos);
    }
    if (control == Control::LetraNIF)
        return actual == LetraNIF(digitos);

    // Odd positions doubled with the digits of the product added, even
    // positions added as they are.
    int suma = 0;
    // i starts at 0, so even i are the odd positions. For 1234567 the terms are 2, 2, 6, 4, 1, 6
    // and 5, which add up to 26.
    for (int i = 0; i < 7; ++i) {
        const int d = digitos.at(i).digitValue();
        if (i % 2 == 0) {
            const int doble = 2 * d;
            suma += doble / 10 + doble % 10;
        } else {
            suma += d;
        }
    }
    // The outer remainder turns 10 into 0 when the sum ends in 0. A sum of 26 gives 4, or "D" as a
    // letter.
    const int digito = (10 - suma % 10) % 10;
    const QChar comoDigito = QChar(u'0' + digito);
    const QChar comoLetra = kLetrasControlCIF.at(digito);

    switch (control) {
    case Control::Digito:
        return actual == comoDigito;
    case Control::Letra:
        return actual == comoLetra;
    // Only DigitoOLetra gets here; the other kinds have already returned.
    default:
        return actual == comoDigito || actual == comoLetra;
    }
}
