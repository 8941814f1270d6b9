/*
 * Moves text between a window's controls and the header fields, driven by a list of CampoSeccion
 * entries. Each entry names a control, which is looked up under the root widget at each use;
 * texto() and poner() hide the widget type, and the entry converts between text and field. A
 * caller storing input runs comprobar() before leer(), with the same `solo` list, so both cover
 * the same fields.
 */
#include "sections/ui/EnlaceCampos.h"

#include "kit/ui/FiltroTeclas.h"
#include "kit/ui/TextoCaja.h"
#include "platform/FailureReport.h"
#include "platform/Prompts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

EnlaceCampos::EnlaceCampos(QWidget *raiz, CamposSeccion campos) : m_raiz(raiz), m_campos(std::move(campos)) {}

QWidget *EnlaceCampos::control(const CampoSeccion &campo) const
{
    // The search covers all descendants of the root, so object names must be unique within the
    // window.
    auto *w = m_raiz->findChild<QWidget *>(QLatin1String(campo.control));
    if (!w)
        throw KarvoError(424, QStringLiteral("Se requiere un objeto: ") + QLatin1String(campo.control));
    return w;
}

void EnlaceCampos::preparar() const
{
    for (const CampoSeccion &c : m_campos) {
        QWidget *w = control(c);
        QLineEdit *edit = qobject_cast<QLineEdit *>(w);
        // A combo box that is not editable has no line edit, so `edit` stays null and no length
        // limit is set.
        if (auto *combo = qobject_cast<QComboBox *>(w))
            edit = combo->lineEdit();
        // A limit on typing only: a longer stored or default value is shown
        // and stored whole.
        if (edit && c.maximo > 0)
            FiltroTeclas::limitar(edit, c.maximo);
        const CampoSeccion::Filtro filtro = c.filtroTeclas();
        if (filtro == CampoSeccion::Filtro::Ninguno)
            continue;
        const auto tipo = filtro == CampoSeccion::Filtro::Entero    ? FiltroTeclas::Tipo::Entero
                          : filtro == CampoSeccion::Filtro::Decimal ? FiltroTeclas::Tipo::Decimal
                                                                    : FiltroTeclas::Tipo::NoNumero;
        // The filter goes on the control itself, for a combo box too, whereas the length limit
        // goes on its inner line edit.
        FiltroTeclas::instalar(w, tipo);
    }
}

QString EnlaceCampos::texto(const QWidget *w)
{
    if (const auto *e = qobject_cast<const QLineEdit *>(w))
        return e->text();
    if (const auto *c = qobject_cast<const QComboBox *>(w))
        return c->currentText();
    if (const auto *t = qobject_cast<const QPlainTextEdit *>(w))
        return t->toPlainText();
    if (const auto *k = qobject_cast<const QCheckBox *>(w))
        return k->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    if (const auto *l = qobject_cast<const QLabel *>(w))
        return l->text();
    // An unsupported widget type reads as empty text, and poner() leaves such a widget untouched.
    return QString();
}

void EnlaceCampos::poner(QWidget *w, const QString &texto)
{
    if (auto *e = qobject_cast<QLineEdit *>(w)) {
        TextoCaja::poner(e, texto);
    } else if (auto *c = qobject_cast<QComboBox *>(w)) {
        // In a fixed list, text matching no item gives index -1, which clears the selection;
        // texto() then reads it back as empty.
        if (c->isEditable())
            TextoCaja::poner(c, texto);
        else
            c->setCurrentIndex(c->findText(texto));
    } else if (auto *t = qobject_cast<QPlainTextEdit *>(w)) {
        t->setPlainText(texto);
    } else if (auto *k = qobject_cast<QCheckBox *>(w)) {
        // Anything other than exactly "1", empty text included, unchecks the box.
        k->setChecked(texto == QLatin1String("1"));
    } else if (auto *l = qobject_cast<QLabel *>(w)) {
        l->setText(texto);
    }
}

void EnlaceCampos::llenar(const Cabecera &c, FailureReport &report) const
{
    // The lookup runs inside the attempt, so a missing control counts as a failure of that field
    // alone.
    for (const CampoSeccion &campo : m_campos)
        report.attempt([&] { poner(control(campo), campo.mostrar(c)); });
}

bool EnlaceCampos::seLee(const CampoSeccion &campo, const QStringList &solo)
{
    // Naming a control in `solo` overrides soloMostrar: a display-only field is skipped by default
    // but read when listed.
    return solo.isEmpty() ? !campo.soloMostrar : solo.contains(QLatin1String(campo.control));
}

void EnlaceCampos::leer(Cabecera &c, FailureReport &report, const QStringList &solo) const
{
    for (const CampoSeccion &campo : m_campos)
        if (seLee(campo, solo))
            report.attempt([&] { campo.guardar(c, texto(control(campo))); });
}

bool EnlaceCampos::comprobar(const QStringList &solo) const
{
    for (const CampoSeccion &campo : m_campos) {
        // Only fields that carry a noNumero message are tested; the others pass unchecked.
        if (!seLee(campo, solo) || !campo.noNumero)
            continue;
        // Looked up without control(), which would throw: a missing control is passed over here
        // and leer() reports it.
        const QWidget *w = m_raiz->findChild<QWidget *>(QLatin1String(campo.control));
        if (w && !campo.admite(texto(w))) {
            Prompts::info(QString::fromUtf8(campo.noNumero));
            return false;
        }
    }
    return true;
}
