#pragma once

#include "store/ProyectoActual.h"

#include <QList>
#include <QString>
#include <variant>

// One control of a section window and the header field it edits: the
// binder of the windows fills the control from the field and stores it
// back through the conversion named here, so that no window writes its own
// fill and read pair.
struct CampoSeccion
{
    // A text of blanks only is no number: a conversion that reads a number
    // refuses it, unless it says that a blank box stores 0 (the boxes whose
    // empty text means none), and then blanks store what the empty box does.
    enum class Conversion {
        Texto,            // the text as typed
        Recortado,        // the text trimmed of blanks
        TextoOVacio,      // the text as typed; a blank text stores the empty text
        TextoOCero,       // the text as typed; a blank text stores "0"
        TextoEntero,      // a whole number held as typed (a count read later); a blank text stores the empty text
        Entero,           // a whole number; 0 shows "0"; a blank text is none
        EnteroVacioCero,  // as Entero, but a blank text stores 0
        EnteroBlanco,     // as EnteroVacioCero, but 0 shows as the empty text
        Decimal,          // a number with the decimal comma; a blank text is none
        DecimalVacioCero, // as Decimal, but a blank text stores 0
        DecimalBlanco,    // as DecimalVacioCero, but 0 shows as the empty text
        DecimalOCero,     // as Decimal, but any text that is no number, blanks too, stores 0
        Marca,            // a check box: 1 ticked, 0 not ("1" and "0")
        Memo,             // a memo text held as a variant value
    };
    // The keys the box lets through (the key filters). A box whose field
    // holds a number takes the filter of the number's kind, whichever of
    // the two numeric filters its entry names (filtroTeclas()).
    enum class Filtro { Ninguno, Entero, Decimal, NoNumero };
    using Campo = std::variant<QString Cabecera::*, qint16 Cabecera::*, double Cabecera::*, Variante Cabecera::*>;

    const char *control; // object name of the control
    Campo campo;
    Conversion conversion = Conversion::Texto;
    Filtro filtro = Filtro::Ninguno;
    int maximo = 0; // most characters typed; 0 = no limit
    bool soloMostrar = false; // shown from the field, stored by the window's own rule or not at all
    // What "Acceptar" says when the box holds a text its conversion cannot
    // read (admite()): the window stays open and nothing of it is stored.
    // Every box a user can put such a text in has one.
    const char *noNumero = nullptr;

    // The filter the box gets: a field that holds decimals takes the decimal
    // comma, a field that holds a whole number only digits; a text field
    // takes the filter its entry names.
    Filtro filtroTeclas() const;

    // The text the control shows for the field's value.
    QString mostrar(const Cabecera &c) const;
    // Whether guardar() can store the text: a box whose conversion reads a
    // number holds a number its field can hold (a whole number: one of 16
    // bits), or a blank text where its conversion stores it; any text
    // otherwise.
    bool admite(const QString &texto) const;
    // Stores the control's text; a number that cannot be read throws
    // KarvoError 13 (overflow 6) and leaves the field as it was.
    void guardar(Cabecera &c, const QString &texto) const;
};

using CamposSeccion = QList<CampoSeccion>;
