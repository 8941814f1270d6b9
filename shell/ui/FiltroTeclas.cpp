/*
 * Screens the typing in a text box: instalar hooks a filter onto the box, eventFilter then sees
 * the box's events first, and acepta picks the check for the filter's kind. Returning true from
 * eventFilter keeps the key press from reaching the box.
 */
#include "shell/ui/FiltroTeclas.h"

#include "shell/ValidacionTeclas.h"

#include <QKeyEvent>
#include <QWidget>

FiltroTeclas::FiltroTeclas(Tipo tipo, QObject *parent) : QObject(parent), m_tipo(tipo) {}

FiltroTeclas *FiltroTeclas::instalar(QWidget *caja, Tipo tipo)
{
    auto *filtro = new FiltroTeclas(tipo, caja);
    caja->installEventFilter(filtro);
    return filtro;
}

bool FiltroTeclas::acepta(int codigo) const
{
    switch (m_tipo) {
    case Tipo::Decimal:
        return ValidarDecimal(codigo);
    case Tipo::Entero:
        return ValidarEntero(codigo);
    case Tipo::NoNumero:
        return ValidarNoNumero(codigo);
    }
    return true;
}

bool FiltroTeclas::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        const QString text = key->text();
        // Only characters typed as text; control characters (Backspace,
        // shortcuts) go through.
        if (!text.isEmpty() && text.at(0).isPrint()) {
            // One key press can carry several characters and can't be passed on in part, so a
            // single refused character drops them all.
            for (QChar c : text)
                if (!acepta(c.unicode()))
                    return true;
        }
    }
    return QObject::eventFilter(watched, event);
}
