#pragma once

class QComboBox;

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

} // namespace Listas
