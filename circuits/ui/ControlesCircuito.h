#pragma once

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class QAbstractButton;
class QComboBox;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

// What the differential and sub-board editors build and refresh the same
// way (their boxes and lists come from kit/ui/Controles): the "Camp
// Modificable" colour, the titles over the line columns, the foot with the
// two buttons, the quiet updates from the editor and the windows they open
// over themselves.
namespace ControlesCircuito {

// The colour of the fields the user may change ("Camp Modificable").
extern const QColor kModificable;

// Paints the field in the "Camp Modificable" colour.
void marcarModificable(QWidget *w);
// Makes the control as wide as its column. A list's size then no longer
// depends on its items: the list does not measure each item's text, as it
// would for every layout of the window, only to be held to the width.
void anchoFijo(QWidget *w, int ancho);

// The foot of the window: the colour sample and its legend, then
// "Acceptar" (the default button) and "Cancel·lar". The sample and the
// legend take the object names given, when given.
QHBoxLayout *pie(QWidget *window, QPushButton *&aceptar, QPushButton *&cancelar,
                        const QString &nombreMuestra = {}, const QString &nombreLeyenda = {});

// The two buttons of the foot: "Acceptar" closes the window when the editor
// accepts, and shows the editor again when it refuses; "Cancel·lar" cancels
// and closes.
void conectarPie(QWidget *window, QPushButton *aceptar, QPushButton *cancelar, std::function<bool()> acepta,
                 std::function<void()> cancela, std::function<void()> refresca);

// Updates that send no signal, and only when the value differs.
void ponerTexto(QComboBox *c, const QString &t);
void ponerTexto(QLineEdit *e, const QString &t);
void ponerMarca(QAbstractButton *b, bool on);
void ponerVisible(QWidget *w, bool on);
// Leaves the list with no selection and no text, quietly.
void vaciar(QComboBox *c);

// Cuts every connection from the window's controls to the window: the
// base class deletes the controls after the window's own members are
// gone, and a list that loses the focus as the window goes must not
// reach them.
void desconectarControles(QWidget *window);

// The window registered under the name, made anew over the opener
// (nullptr for a name nobody registered).
QWidget *ventanaNueva(const QString &nombre, QWidget *opener);
// Shows the window modal, in front and active.
void mostrarModal(QWidget *w);
} // namespace ControlesCircuito
