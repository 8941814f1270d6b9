#pragma once

#include <QString>
#include <QVariant>

// A value that may be nothing yet (no value), Null, a text or a number, the
// four kept apart: the memo texts of the header and the button states of
// the sub-board differentials use it.
class Variante
{
public:
    enum class Tipo { Vacio, Nulo, Texto, Numero };

    Variante() = default; // no value
    Variante(const QString &text) : m_tipo(Tipo::Texto), m_texto(text) {}
    Variante(const char *text) : Variante(QString::fromUtf8(text)) {}
    Variante(double number) : m_tipo(Tipo::Numero), m_numero(number) {}
    Variante(int number) : Variante(double(number)) {}
    static Variante nulo();

    Tipo tipo() const { return m_tipo; }
    bool esVacio() const { return m_tipo == Tipo::Vacio; }
    bool esNulo() const { return m_tipo == Tipo::Nulo; }
    bool esTexto() const { return m_tipo == Tipo::Texto; }
    bool esNumero() const { return m_tipo == Tipo::Numero; }

    // The text as the value reads: a number in the decimal-comma format,
    // the empty text for no value and for Null.
    QString texto() const;
    double numero() const { return m_numero; }

    // As a database value: Null for Null and for no value; a text; a number.
    QVariant aValorBase() const;
    // From a database value: an invalid QVariant is Null, a numeric type a
    // number, anything else its text.
    static Variante desdeValorBase(const QVariant &value);

    bool operator==(const Variante &other) const;
    bool operator!=(const Variante &other) const { return !(*this == other); }

private:
    Tipo m_tipo = Tipo::Vacio;
    QString m_texto;
    double m_numero = 0;
};
