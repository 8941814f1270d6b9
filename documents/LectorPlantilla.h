#pragma once

#include "documents/EsquemaUnifilar.h"

#include <QColor>
#include <QImage>
#include <QLineF>
#include <QList>
#include <QPageLayout>
#include <QRectF>
#include <QString>
#include <memory>

// A report template as read from its file.
//
// A repeat element ("repeteix") draws a drawing as many times as a field of
// the recordset's row counts, in a grid inside its box:
//
//   {"repeteix": [x, y, w, h],            the box, in points
//    "nombre": "Field",                   the count (nothing drawn when 0)
//    "mida": [w, h],                      the drawing's own size
//    "elements": [...],                   the drawing: lines and boxes in
//                                         its own size, from its top-left
//    "separacio": 0.2,                    the gap, a part of the drawing
//    "maxima": 34, "minima": 12,          its widest and narrowest width
//                                         (`minima` required)
//    "resum": {"primers": 3, "espai": 8,  the row drawn past that
//              "mida": [w, h], "elements": [...]}}
//
// The grid is the one with the largest drawings, at most `maxima` wide:
// columns counted `separacio` times the drawing's width apart and rows
// `separacio` times its height apart, then drawn `separacio` times its width
// apart both ways, centred in the box, the last row centred under the
// others. Lines keep their thickness whatever the scale; a line or box with
// "amplada" is drawn only when the drawing is at least that wide. When the
// grid's drawings would be narrower than `minima`, the box shows instead one
// centred row at the drawing's own size, `espai` points apart: the first
// `primers` drawings, the ellipsis of "resum" (its own size and elements)
// and the last drawing.
struct ElementInforme
{
    enum class Tipus { Text, Linia, Caixa, Imatge, Banda, Esquema, Repeteix };
    Tipus tipus = Tipus::Text;
    QRectF rect;
    QLineF linia;
    QString text; // with placeholders
    QString si;   // condition
    double mida = 0; // 0: the template's size
    bool negreta = false;
    bool cursiva = false;
    bool ajusta = false;
    Qt::Alignment alinea = Qt::AlignLeft | Qt::AlignVCenter;
    int gir = 0;
    double gruix = 0.5;
    QColor color = Qt::black;
    QColor fons;
    bool puntejada = false;
    QImage imatge;
    // Band: rows from rect.top(), `alcada` each, down to `fins`, where the
    // last row ends.
    double alcada = 0;
    double fins = 0;
    bool omple = false; // fills the rest of the last page with empty rows
    QList<ElementInforme> fills; // a band's rows; a repeat's drawing
    EsquemaUnifilar::Opcions esquema;
    // A drawing's line or box: drawn only from this width of the drawing.
    double amplada = 0;
    // Repeat: the count's field, the drawing's size and the grid.
    struct Repeticio
    {
        QString nombre;
        QSizeF mida;
        double separacio = 0;
        double maxima = 0;
        double minima = 0;
        int primers = 0;       // the row past `minima`
        double espai = 0;
        QSizeF midaPunts;      // the ellipsis
        QList<ElementInforme> punts;
    };
    std::shared_ptr<Repeticio> repeticio;
};

struct PaginaInforme
{
    QList<ElementInforme> elements;
    int banda = -1;   // index of the band element, if any
    int esquema = -1; // index of the diagram element, if any
};

struct DefinicioInforme
{
    QString ruta;
    QString titol;
    QPageSize::PageSizeId mida = QPageSize::A4;
    QPageLayout::Orientation orientacio = QPageLayout::Portrait;
    QString lletra = QStringLiteral("DejaVu Sans");
    double midaLletra = 8;
    QList<PaginaInforme> pagines;
};

// Reads a template file; throws KarvoError 53 when it is missing and 75,
// naming the file and the fault, when it is malformed.
DefinicioInforme LlegirPlantilla(const QString &ruta);
