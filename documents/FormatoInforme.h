#pragma once

#include <QString>
#include <QVariant>

class RecordSet;

// The texts of a report template: "{Field}" and "{Field:format}" placeholders
// filled from one row of the report's recordset, and the conditions that
// decide whether an element is drawn.
//
// Formats: none (numbers with the decimal comma, dates dd/mm/yyyy, Null as
// the empty text); a digit n (a number with n decimals, decimal comma);
// "data" (a date, dd/mm/yyyy); "x" ("X" when the value is true); "sino"
// ("Sí" or "No"); "+1" (a whole number plus one); "cable" (the text before
// its first ";"); "rere" (the text after its first ";"); "maj" (upper case);
// "opcio" ("X" when the value is "True" or "Verdadero", as an option answer
// of the checklist reads); "ip" (a protection degree without its leading
// "IP"); "car1" to "car9" (the character at that place, as in the boxes of a
// postcode); "Mohm" and "kohm" (a resistance stored in ohms with a thousands
// point, "500.000", in MΩ or kΩ: "0,5", "500"; empty when it is 0 or blank).
// A field may be a product, "{PotenciaPia*LongitudPia:2}" (a Null factor
// counts as 0), or a list of alternatives, "{ValorTerra|ResistenciaTierra}":
// the first that holds a value (not Null, blank or 0).
// Names of the page: "{#}" (the row's number in its band, from 1),
// "{pagina}", "{pagines}", "{avui}". "{{" and "}}" stand for braces.
// Placeholders parted only by blanks are written as one run: one that
// gives no text (or blanks only) leaves with the blanks before it, or with
// those after it when it leads, so "{Via} {Carrer} {Num}" without a street
// type or number reads "Major", with no blank before or after.
namespace FormatoInforme {

struct Context
{
    const RecordSet *datos = nullptr;
    int fila = 0;      // the row the fields are read from; no row past the last
    int numero = 0;    // the row's number in its band, from 1
    int pagina = 1;
    int pagines = 1;
};

// The value of a field (or product, or alternatives) in the context's row;
// Null when the field or the row does not exist.
QVariant valor(const Context &c, const QString &camp);

QString formatar(const QVariant &valor, const QString &format);
QString expandir(const QString &text, const Context &c);

// "Field" (true), "!Field" (not true), "Field=text" and "Field!=text"
// (compared as the formatted value, numbers numerically), and several of
// these joined by "&", all of which must hold. Empty: true.
bool condicio(const QString &expressio, const Context &c);

// A value as a number: a number, or a text holding one (decimal comma, or
// point as stored); false when it holds none.
bool nombre(const QVariant &valor, double &out);

// A value counts as true when it is a non-zero number, "True", "-1", "Sí",
// "S" or "X" (any case).
bool esCert(const QVariant &valor);

// Checks the placeholders of a text; returns the first fault, or the empty
// text when the text is well formed.
QString revisar(const QString &text);

} // namespace FormatoInforme
