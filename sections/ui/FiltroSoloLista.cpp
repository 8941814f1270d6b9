#include "sections/ui/FiltroSoloLista.h"

#include "kit/ui/Listas.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>

FiltroSoloLista::FiltroSoloLista(QObject *padre, QComboBox *combo, Modo modo)
    : QObject(padre)
    , m_combo(combo)
    , m_modo(modo)
{
}

void FiltroSoloLista::descartarTeclas(QWidget *control)
{
    control->installEventFilter(new FiltroSoloLista(control, nullptr, Modo::Descartar));
}

void FiltroSoloLista::instalar(QComboBox *combo, Modo modo)
{
    Listas::soloLista(combo);
    auto *f = new FiltroSoloLista(combo, combo, modo);
    combo->installEventFilter(f);
    if (combo->lineEdit())
        combo->lineEdit()->installEventFilter(f);
}

bool FiltroSoloLista::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)
        return QObject::eventFilter(watched, event);
    const auto *key = static_cast<QKeyEvent *>(event);
    if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab || key->key() == Qt::Key_Return
        || key->key() == Qt::Key_Enter || key->modifiers().testFlag(Qt::AltModifier))
        return QObject::eventFilter(watched, event);
    if (m_modo == Modo::Descartar) {
        const QString t = key->text();
        return event->type() == QEvent::KeyPress && !t.isEmpty() && t.at(0).isPrint();
    }
    if (m_combo)
        m_combo->setEditText(QString());
    return event->type() == QEvent::KeyPress;
}
