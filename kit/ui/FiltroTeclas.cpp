#include "kit/ui/FiltroTeclas.h"

#include "kit/ValidacionTeclas.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QValidator>
#include <QWidget>

namespace {

// Refuses an edit by the user that leaves the text longer than the limit
// and longer than it was. A text the program puts in is taken whole.
class LimiteLongitud : public QValidator
{
public:
    LimiteLongitud(QLineEdit *caja, int maximo)
        : QValidator(caja), m_caja(caja), m_maximo(maximo), m_largo(caja->text().size())
    {
        // Changes are announced once judged: the length here is the one
        // before the change being judged.
        connect(caja, &QLineEdit::textChanged, this, [this](const QString &t) { m_largo = t.size(); });
    }

    State validate(QString &texto, int &) const override
    {
        // Nothing to undo: the text was put in by the program (setText
        // empties the undo history), not edited.
        if (!m_caja || !m_caja->isUndoAvailable())
            return Acceptable;
        return texto.size() <= m_maximo || texto.size() <= m_largo ? Acceptable : Invalid;
    }

private:
    QPointer<QLineEdit> m_caja;
    int m_maximo;
    qsizetype m_largo;
};

} // namespace

FiltroTeclas::FiltroTeclas(Tipo tipo, QObject *parent) : QObject(parent), m_tipo(tipo) {}

FiltroTeclas *FiltroTeclas::instalar(QWidget *caja, Tipo tipo)
{
    auto *lista = qobject_cast<QComboBox *>(caja);
    if (!lista)
        if (auto *padre = qobject_cast<QComboBox *>(caja->parentWidget()); padre && padre->lineEdit() == caja)
            lista = padre;
    auto *filtro = new FiltroTeclas(tipo, lista ? lista : caja);
    if (lista) {
        lista->installEventFilter(filtro);
        if (lista->lineEdit())
            lista->lineEdit()->installEventFilter(filtro);
    } else {
        caja->installEventFilter(filtro);
    }
    return filtro;
}

void FiltroTeclas::limitar(QLineEdit *caja, int maximo)
{
    caja->setValidator(new LimiteLongitud(caja, maximo));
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
        // Only characters typed as text; control characters (Backspace) and
        // shortcuts (Ctrl+A, Ctrl+V, whatever text they carry) go through.
        const Qt::KeyboardModifiers m = key->modifiers();
        const bool atajo = (m & (Qt::ControlModifier | Qt::MetaModifier)) && !(m & Qt::AltModifier);
        if (!atajo && !text.isEmpty() && text.at(0).isPrint()) {
            for (QChar c : text)
                if (!acepta(c.unicode()))
                    return true;
        }
    }
    return QObject::eventFilter(watched, event);
}
