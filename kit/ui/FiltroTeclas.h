#pragma once

#include <QObject>

class QLineEdit;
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

    // Installs a filter of the kind on the box; the box owns it. On an
    // editable list (given itself or its text box) the filter watches both:
    // the keyboard's keys reach the list, which has the focus, and the list
    // hands them to its text box.
    static FiltroTeclas *instalar(QWidget *caja, Tipo tipo);

    // The most characters the user may type in the box. Unlike the box's own
    // maximum length, it leaves a longer text put in by the program whole
    // (a stored "100,25" in a box of five); such a text can be edited but
    // not lengthened.
    static void limitar(QLineEdit *caja, int maximo);

    bool acepta(int codigo) const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    Tipo m_tipo;
};
