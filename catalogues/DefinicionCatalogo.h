#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// One edit box of a catalogue window and the column it stands for.
struct CampoCatalogo
{
    QString columna;      // stored column
    QString titulo;       // grid header (the column's alias in the list query)
    QString caja;         // object name of the box
    QString etiqueta;     // label shown beside the box
    QStringList opciones; // items of an editable list box; empty for a text box
    bool obligatorio = false;
    bool numerico = false;        // the typed text is stored as a number
    bool mayusculasAlta = false;  // upper-cased when a row is added
    bool mayusculasCambio = false; // upper-cased when a row is modified
    int ancho = 0;        // grid column width in twips
    bool derecha = false; // grid column aligned right (left otherwise), both centred on the row
};

// What sets one catalogue window apart from the others: its table, grid,
// boxes, upper-casing rules and texts.
struct DefinicionCatalogo
{
    QString formulario;  // window name, as opened by the main window
    QString titulo;      // caption
    QString tabla;
    QString clave;       // key column
    QString tituloClave; // grid header of the hidden key column
    QString cajaClave;   // object name of the hidden key box
    QList<CampoCatalogo> campos; // grid columns 1, 2, ... and their boxes
    QStringList orden;   // list order
    QString entidad;     // title of the notices
    QString textoConfirmacion; // delete question, before the value
    QString avisoAfegit, avisoActualitzat, avisoEliminat;
    bool marcaIgas = false; // every change sets IgasModificadas
    bool modal = false;

    // The query that lists the whole table, its columns titled for the grid.
    QString consultaLista() const;
    int indiceCampo(const QString &columna) const;

    static const DefinicionCatalogo &destinos();
    static const DefinicionCatalogo &igas();
    static const DefinicionCatalogo &lineasInteriores();
    static const DefinicionCatalogo &receptores();
    static QList<const DefinicionCatalogo *> todas();
};
