#pragma once

#include "documents/EsquemaUnifilar.h"

#include <QColor>
#include <QImage>
#include <QLineF>
#include <QList>
#include <QPageLayout>
#include <QRectF>
#include <QString>

// A report template as read from its file.
struct ElementInforme
{
    enum class Tipus { Text, Linia, Caixa, Imatge, Banda, Esquema };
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
    // Band: rows from rect.top(), `alcada` each, down to `fins`.
    double alcada = 0;
    double fins = 0;
    bool omple = false; // fills the rest of the last page with empty rows
    QList<ElementInforme> fills;
    EsquemaUnifilar::Opcions esquema;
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
