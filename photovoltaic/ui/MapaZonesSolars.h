#pragma once

#include <QList>
#include <QRectF>
#include <QString>
#include <QWidget>
#include <optional>

// The map of the solar map window: Spain's provinces, each in the colour of
// its solar zone (zone I in the north to zone V in the south and on the
// Canary Islands, drawn in a frame of their own), the zones marked I to V,
// the main towns and the legend with each zone's coefficient. A click on a
// province reports its zone.
class MapaZonesSolars : public QWidget
{
    Q_OBJECT
public:
    explicit MapaZonesSolars(QWidget *parent = nullptr);

    QSize sizeHint() const override { return {938, 622}; }
    // The zone (0 to 4) of the province drawn at a point of the widget; -1
    // off the land.
    int zonaEn(const QPointF &punt) const;
    // Where the map draws a town it names; none for another name.
    std::optional<QPointF> poblacio(const QString &nom) const;
    // The towns' names as drawn at the widget's present size: each beside
    // its dot, clear of every other dot and name; a name that finds no
    // clear place is left out (its dot stays).
    struct NomPoblacio
    {
        QString nom;
        QRectF lloc;
    };
    QList<NomPoblacio> nomsPoblacions() const;
    // The credit of the map's outlines, in the form the geographic
    // institute's licence asks of a derived work.
    static QString credit();

Q_SIGNALS:
    void zonaTriada(int zona);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    QTransform transformacio() const;
};
