#pragma once

class QComboBox;
class QLineEdit;
class QString;

// A text the program puts in a box, or in an editable list, reads from its
// beginning: QLineEdit::setText leaves the cursor after the last character,
// and a box shows the part around its cursor, so a value longer than the
// box would show its end ("XFREE ZH H07Z1-K"). A box the user is typing in
// keeps its cursor where it is.
namespace TextoCaja {

void poner(QLineEdit *caja, const QString &texto);
void poner(QComboBox *lista, const QString &texto);

} // namespace TextoCaja
