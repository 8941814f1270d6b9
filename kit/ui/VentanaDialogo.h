#pragma once

#include <QPointer>
#include <QWidget>

class QPushButton;

// Behaviour shared by the program's dialog windows.
//
// A window "without Close" has no close button in its title bar and refuses
// every close request that comes from the window system (title bar, Alt+F4)
// and the Escape key; it is left only through its own buttons, which call
// close() themselves.
//
// A dialog that disables its opener: the opener is disabled while the dialog
// is visible and enabled again when the dialog is hidden, closed or
// destroyed. Disabling a window in Qt would also disable every window it
// owns, so the other windows owned by the opener (the dialog among them)
// stay usable. A disabled window refuses the close requests of the window
// system (its title bar's close button), and raised or activated by the
// window manager (a click on its title bar) it gives the front and the focus
// back to the window the user works in over it: that window stays open and
// in sight.
//
// The default button: Enter in any control of the window that does not use
// the key itself (a box, a list, a check box) presses it, as in a dialog; a
// push button that has the focus keeps Enter to itself.
//
//   VentanaDialogo::quitarCerrar(this);
//   VentanaDialogo::desactivarMientrasVisible(this, opener);
//   VentanaDialogo::botonPorDefecto(this, cmdAceptar);
class VentanaDialogo
{
public:
    // Removes the close button and refuses closes from outside the program.
    static void quitarCerrar(QWidget *window);
    static bool sinCerrar(const QWidget *window);

    // Disables the opener while the dialog is visible.
    static void desactivarMientrasVisible(QWidget *dialog, QWidget *opener);

    // Makes `boton` the window's default button; also in windows that are
    // not dialogs.
    static void botonPorDefecto(QWidget *window, QPushButton *boton);

    // Disables a window (as "Enabled = False" of a window): the window itself
    // stops taking input and, while disabled, refuses the window system's
    // close requests and hands its activations to the window it owns that
    // the user works in; the windows it owns keep their state.
    static void desactivar(QWidget *window);
    // Enables it again (the windows it owns keep their state).
    static void activar(QWidget *window);
};
