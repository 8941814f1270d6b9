#include "kit/ui/Listas.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>

namespace {

// Watches a list's events and passes on its activated signal only after
// an event of the user's pick: a key on the closed list other than those
// that leave it or end its editing, the wheel on it, its popup opened. Every
// key on the list and every loss of its focus (but to its popup) sets the
// mark again, so a pick's mark never outlives the next key or the list's
// leaving.
class EleccionLista : public QObject
{
    Q_OBJECT

public:
    explicit EleccionLista(QComboBox *lista)
        : QObject(lista), m_vista(lista->view()), m_viewport(lista->view()->viewport())
    {
        setObjectName(QStringLiteral("eleccionLista"));
        lista->installEventFilter(this);
        if (QLineEdit *texto = lista->lineEdit())
            texto->installEventFilter(this);
        lista->view()->installEventFilter(this);
        lista->view()->viewport()->installEventFilter(this);
        connect(lista, &QComboBox::activated, this, [this](int k) {
            if (!m_eleccion)
                return;
            m_eleccion = false;
            Q_EMIT elegido(k);
        });
    }

    static EleccionLista *de(QComboBox *lista)
    {
        auto *e = lista->findChild<EleccionLista *>(QStringLiteral("eleccionLista"), Qt::FindDirectChildrenOnly);
        return e ? e : new EleccionLista(lista);
    }

Q_SIGNALS:
    void elegido(int index);

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override
    {
        // Compared, never called: the list's own part may be gone already
        // while its children, going with it, still send their events.
        const bool enPopup = objeto == m_vista || objeto == m_viewport;
        switch (evento->type()) {
        case QEvent::KeyPress: {
            const int tecla = static_cast<QKeyEvent *>(evento)->key();
            m_eleccion = enPopup || (tecla != Qt::Key_Tab && tecla != Qt::Key_Backtab && tecla != Qt::Key_Return &&
                                     tecla != Qt::Key_Enter && tecla != Qt::Key_Escape);
            break;
        }
        case QEvent::Wheel:
            m_eleccion = true;
            break;
        case QEvent::Show:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
            // The popup's own filter sees its keys and clicks before this
            // one and picks there: its opening marks the pick.
            if (enPopup)
                m_eleccion = true;
            break;
        case QEvent::FocusOut:
            if (!enPopup && static_cast<QFocusEvent *>(evento)->reason() != Qt::PopupFocusReason)
                m_eleccion = false;
            break;
        default:
            break;
        }
        return false;
    }

private:
    const QObject *m_vista;
    const QObject *m_viewport;
    bool m_eleccion = false;
};

} // namespace

void Listas::editable(QComboBox *lista)
{
    lista->setEditable(true);
    lista->setInsertPolicy(QComboBox::NoInsert);
    // The completer an editable list gets would finish a typed "40" as the
    // first item that starts with it.
    lista->setCompleter(nullptr);
}

void Listas::soloLista(QComboBox *lista)
{
    if (QLineEdit *texto = lista->lineEdit())
        texto->setReadOnly(true);
}

void Listas::alElegir(QComboBox *lista, QObject *contexto, std::function<void(int)> regla)
{
    QObject::connect(EleccionLista::de(lista), &EleccionLista::elegido, contexto, std::move(regla));
}

#include "Listas.moc"
