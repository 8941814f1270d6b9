#pragma once

#include <functional>

class QComboBox;
class QObject;

// How the windows' drop-down lists take what is typed in them. Every
// editable list of the program is made through here.
namespace Listas {

// An editable list that keeps what is typed as typed: nothing typed is
// added to its items, and no item completes the text while it is typed
// ("40" stays "40" in a list that holds "400").
void editable(QComboBox *lista);

// A list that takes only a pick from its items (or the text the program
// puts in it): its text refuses every editing key, Backspace and Delete
// included, and pasting, cutting and dropping text.
void soloLista(QComboBox *lista);

// Runs `regla` with the item's index when the user picks an item of the
// list: from its popup (mouse or keys) or with the keys or the wheel on the
// closed list. Leaving a list, or pressing Return in it, picks nothing, also
// when its text reads an item other than the current one (a list the
// program filled with a text only): QComboBox's activated fires then too,
// and a rule run on it would change a value the user passed by. What is
// typed in an editable list reaches its own rule through the text box's
// textEdited. The connection lives as long as the list and `contexto`, and
// is cut by disconnecting the list's children from `contexto`.
void alElegir(QComboBox *lista, QObject *contexto, std::function<void(int)> regla);

} // namespace Listas
