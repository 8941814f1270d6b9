#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QStringList>

#include "kit/ui/Listas.h"

// Makers of the named controls of the windows: the section windows and the
// circuit editors.
namespace Controles {

inline QLineEdit *caja(QWidget *padre, const QString &nombre, bool soloLectura = false)
{
    auto *w = new QLineEdit(padre);
    w->setObjectName(nombre);
    w->setReadOnly(soloLectura);
    return w;
}

inline QComboBox *combo(QWidget *padre, const QString &nombre, const QStringList &items = {}, bool editable = true)
{
    auto *w = new QComboBox(padre);
    w->setObjectName(nombre);
    if (editable)
        Listas::editable(w);
    w->setInsertPolicy(QComboBox::NoInsert);
    w->addItems(items);
    w->setCurrentIndex(-1);
    if (editable)
        w->setEditText(QString());
    return w;
}

inline QCheckBox *marca(QWidget *padre, const QString &nombre, const QString &texto)
{
    auto *w = new QCheckBox(texto, padre);
    w->setObjectName(nombre);
    return w;
}

inline QRadioButton *opcion(QWidget *padre, const QString &nombre, const QString &texto)
{
    auto *w = new QRadioButton(texto, padre);
    w->setObjectName(nombre);
    return w;
}

inline QPlainTextEdit *memo(QWidget *padre, const QString &nombre, bool soloLectura = false, int alto = 100)
{
    auto *w = new QPlainTextEdit(padre);
    w->setFixedHeight(alto);
    w->setMinimumWidth(460);
    w->setObjectName(nombre);
    w->setReadOnly(soloLectura);
    w->setTabChangesFocus(true);
    return w;
}

inline QLabel *etiqueta(QWidget *padre, const QString &texto)
{
    return new QLabel(texto, padre);
}

// Light yellow of the boxes shown but not typed into, light cyan of the
// computed ones.
inline void fondo(QWidget *w, const char *color)
{
    w->setStyleSheet(QStringLiteral("background-color: %1;").arg(QLatin1String(color)));
}
constexpr const char *kAmarillo = "#FFFFC0";
constexpr const char *kCian = "#80FFFF";

} // namespace Controles
