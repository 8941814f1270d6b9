#pragma once

#include "platform/RowReader.h"
#include "store/Variante.h"

#include <QString>
#include <QVariant>

class KarvoError;

// Conversions of a stored value into the type of its in-memory field, as
// the loaders use them. A Null throws 94 ("Uso no válido de Null"), a text
// that holds no number for a number field 13, a number beyond the 16-bit
// range 6.
namespace ValorCampo {

KarvoError usoNoValidoDeNull(); // 94

QString texto(const QVariant &v);   // a number becomes its decimal-comma text
qint16 entero16(const QVariant &v); // rounded half to even
double doble(const QVariant &v);
bool booleano(const QVariant &v);   // yes/no columns: not 0 is true
inline Variante variante(const QVariant &v) { return Variante::desdeValorBase(v); }

inline bool esNulo(const QVariant &v) { return !v.isValid() || v.isNull(); }

// The same conversions of a value read in place, as a RecordSet's value
// of that cell converts.
QString texto(const Cell &c);
qint16 entero16(const Cell &c);
double doble(const Cell &c);
bool booleano(const Cell &c);
Variante variante(const Cell &c);
inline bool esNulo(const Cell &c) { return c.isNull(); }

} // namespace ValorCampo
