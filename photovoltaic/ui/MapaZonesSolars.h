#pragma once

#include <QWidget>

// The map of the solar map window: Catalonia divided into the five solar
// zones, zone 1 in the north to zone 5 in the south, with the main towns.
// A click on a zone reports it.
class MapaZonesSolars : public QWidget
{
    Q_OBJECT
public:
    explicit MapaZonesSolars(QWidget *parent = nullptr);

    QSize sizeHint() const override { return {938, 622}; }
    // The zone (0 to 4) drawn at a point of the widget; -1 outside the land.
    int zonaEn(const QPointF &punt) const;

Q_SIGNALS:
    void zonaTriada(int zona);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    QTransform transformacio() const;
};
