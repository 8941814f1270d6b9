/*
 * Replaces a scroll area's own wheel handling with single-line steps of its vertical bar. A filter
 * on the viewport gathers the wheel angles; it is a named child of the area, and hooking and
 * unhooking find it by that name.
 */
#include "kit/ui/RuedaRaton.h"

#include <QAbstractScrollArea>
#include <QScrollBar>
#include <QWheelEvent>

namespace {

const char *const kNombreFiltro = "karvoRuedaRaton";
constexpr int kPaso = 120; // angle units of one wheel step

class FiltroRueda : public QObject
{
public:
    FiltroRueda(QAbstractScrollArea *grid) : QObject(grid), m_grid(grid)
    {
        setObjectName(QLatin1String(kNombreFiltro));
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Wheel)
            return QObject::eventFilter(watched, event);
        const auto *wheel = static_cast<QWheelEvent *>(event);
        const int delta = wheel->angleDelta().y();
        if (delta == 0)
            return QObject::eventFilter(watched, event); // sideways wheel
        // Fine-grained wheels send parts of a step: a line per whole step.
        m_resto += delta;
        QScrollBar *bar = m_grid->verticalScrollBar();
        // What is left over waits for later events: 80 and 80 make 160, one line up with 40 kept;
        // -240 gives two lines down.
        while (m_resto >= kPaso || m_resto <= -kPaso) {
            const bool arriba = m_resto > 0;
            bar->triggerAction(arriba ? QAbstractSlider::SliderSingleStepSub
                                      : QAbstractSlider::SliderSingleStepAdd);
            m_resto += arriba ? -kPaso : kPaso;
        }
        // Consumed even when no line moved, or the area would scroll by itself as well.
        return true;
    }

private:
    QAbstractScrollArea *m_grid;
    int m_resto = 0;
};

FiltroRueda *filtroDe(QAbstractScrollArea *grid)
{
    // The class has no Q_OBJECT, so the type matches any QObject child and the name alone tells
    // the filter apart.
    return grid->findChild<FiltroRueda *>(QLatin1String(kNombreFiltro), Qt::FindDirectChildrenOnly);
}

} // namespace

void EngancharRueda(QAbstractScrollArea *grid)
{
    if (!grid || filtroDe(grid))
        return;
    // The filter installed last runs first, ahead of the area's own.
    grid->viewport()->installEventFilter(new FiltroRueda(grid));
}

void DesengancharRueda(QAbstractScrollArea *grid)
{
    if (!grid)
        return;
    if (FiltroRueda *filtro = filtroDe(grid)) {
        grid->viewport()->removeEventFilter(filtro);
        delete filtro;
    }
}
