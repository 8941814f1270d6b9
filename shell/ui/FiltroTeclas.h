#pragma once

#include <QObject>

class QWidget;

// Drops the typed characters that a key filter refuses (ValidarDecimal,
// ValidarEntero, ValidarNoNumero) from a text box's key presses. Only typed
// characters are filtered: editing keys, shortcuts and pasted text pass.
class FiltroTeclas : public QObject
{
    Q_OBJECT
public:
    enum class Tipo { Decimal, Entero, NoNumero };

    FiltroTeclas(Tipo tipo, QObject *parent);

    // Installs a filter of the kind on the box; the box owns it.
    static FiltroTeclas *instalar(QWidget *caja, Tipo tipo);

    bool acepta(int codigo) const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    Tipo m_tipo;
};
