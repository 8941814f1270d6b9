#include "photovoltaic/ui/MapaZonesSolars.h"

#include "photovoltaic/ZonasSolares.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTransform>
#include <cmath>
#include <numbers>

namespace {

// The outline of the land as longitude and latitude, clockwise from the
// western end of the Pyrenees.
const QPointF kContorn[] = {
    {0.66, 42.86}, {0.95, 42.80}, {1.35, 42.70}, {1.45, 42.60}, {1.72, 42.50}, {1.98, 42.45}, {2.50, 42.35},
    {2.90, 42.45}, {3.17, 42.43}, {3.32, 42.32}, {3.20, 42.12}, {3.20, 41.90}, {2.80, 41.65}, {2.30, 41.45},
    {2.10, 41.30}, {1.60, 41.20}, {1.20, 41.10}, {0.97, 41.03}, {0.85, 40.85}, {0.90, 40.72}, {0.60, 40.56},
    {0.50, 40.52}, {0.28, 40.62}, {0.20, 40.75}, {0.35, 41.00}, {0.25, 41.30}, {0.35, 41.60}, {0.60, 41.80},
    {0.65, 42.10}, {0.70, 42.40},
};

// The northern edge of each zone's band (latitude); zone 1 reaches the border.
const double kLimits[] = {43.0, 42.20, 41.90, 41.55, 41.15, 40.40};

const QColor kColors[] = {QColor(255, 244, 170), QColor(255, 214, 120), QColor(255, 180, 90), QColor(245, 140, 70),
                          QColor(225, 100, 60)};

struct Poblacio
{
    const char *nom;
    double lon, lat;
};
const Poblacio kPoblacions[] = {
    {"Puigcerdà", 1.93, 42.43}, {"la Seu d'Urgell", 1.46, 42.36}, {"Girona", 2.82, 41.98}, {"Vic", 2.25, 41.93},
    {"Lleida", 0.62, 41.62},   {"Manresa", 1.83, 41.73},         {"Barcelona", 2.17, 41.39}, {"Tarragona", 1.25, 41.12},
    {"Tortosa", 0.52, 40.81},
};

const char *const kRomans[] = {"I", "II", "III", "IV", "V"};
// The longitude of each zone's numeral, inland.
const double kLongitudNumeral[] = {1.2, 1.2, 1.0, 0.9, 0.55};

// Longitude shrunk by the cosine of the mean latitude, latitude upwards.
QPointF projectar(double lon, double lat)
{
    return {lon * std::cos(41.7 * std::numbers::pi / 180.0), -lat};
}

QPainterPath contorn()
{
    QPainterPath p;
    bool primer = true;
    for (const QPointF &c : kContorn) {
        const QPointF q = projectar(c.x(), c.y());
        if (primer)
            p.moveTo(q);
        else
            p.lineTo(q);
        primer = false;
    }
    p.closeSubpath();
    return p;
}

} // namespace

MapaZonesSolars::MapaZonesSolars(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("imgMapa"));
    setMinimumSize(469, 311);
    setCursor(Qt::PointingHandCursor);
}

QTransform MapaZonesSolars::transformacio() const
{
    const QRectF mon = contorn().boundingRect();
    const QRectF area = QRectF(rect()).adjusted(20, 20, -220, -20); // the legend on the right
    const double escala = std::min(area.width() / mon.width(), area.height() / mon.height());
    QTransform t;
    t.translate(area.center().x(), area.center().y());
    t.scale(escala, escala);
    t.translate(-mon.center().x(), -mon.center().y());
    return t;
}

int MapaZonesSolars::zonaEn(const QPointF &punt) const
{
    bool inversa = false;
    const QTransform t = transformacio().inverted(&inversa);
    if (!inversa)
        return -1;
    const QPointF m = t.map(punt);
    if (!contorn().contains(m))
        return -1;
    const double lat = -m.y();
    for (int z = 0; z < 5; ++z)
        if (lat <= kLimits[z] && lat > kLimits[z + 1])
            return z;
    return -1;
}

void MapaZonesSolars::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(rect(), QColor(200, 225, 245)); // the sea
    const QTransform t = transformacio();
    const QPainterPath terra = t.map(contorn());

    p.save();
    p.setClipPath(terra);
    for (int z = 0; z < 5; ++z) {
        const QPointF a = t.map(projectar(0, kLimits[z]));
        const QPointF b = t.map(projectar(0, kLimits[z + 1]));
        p.fillRect(QRectF(0, a.y(), width(), b.y() - a.y()), kColors[z]);
    }
    p.restore();
    p.setPen(QPen(QColor(90, 60, 30), 2));
    p.setBrush(Qt::NoBrush);
    p.drawPath(terra);

    // The zone numerals, at the middle of each band.
    QFont gran = font();
    gran.setPointSize(20);
    gran.setBold(true);
    p.setFont(gran);
    p.setPen(QColor(120, 40, 20));
    for (int z = 0; z < 5; ++z) {
        const double lat = (std::min(kLimits[z], 42.6) + std::max(kLimits[z + 1], 40.8)) / 2;
        const QPointF c = t.map(projectar(kLongitudNumeral[z], lat));
        p.drawText(QRectF(c.x() - 30, c.y() - 16, 60, 32), Qt::AlignCenter, QString::fromLatin1(kRomans[z]));
    }

    // The towns.
    QFont petit = font();
    petit.setPointSize(9);
    p.setFont(petit);
    for (const Poblacio &pb : kPoblacions) {
        const QPointF c = t.map(projectar(pb.lon, pb.lat));
        p.setPen(Qt::black);
        p.setBrush(Qt::black);
        p.drawEllipse(c, 3, 3);
        p.drawText(c + QPointF(6, 4), QString::fromUtf8(pb.nom));
    }

    // The legend.
    const double x = width() - 200;
    p.setPen(Qt::black);
    QFont titol = font();
    titol.setPointSize(11);
    titol.setBold(true);
    p.setFont(titol);
    p.drawText(QPointF(x, 40), QStringLiteral("Zones solars"));
    p.setFont(petit);
    for (int z = 0; z < 5; ++z) {
        const QRectF quadre(x, 60 + z * 34, 24, 24);
        p.setBrush(kColors[z]);
        p.setPen(Qt::black);
        p.drawRect(quadre);
        p.drawText(QPointF(x + 34, quadre.center().y() + 4),
                   QStringLiteral("%1 (%2): %3")
                       .arg(ZonasSolares().at(z).texto, QString::fromLatin1(kRomans[z]), ZonasSolares().at(z).coeficiente));
    }
}

void MapaZonesSolars::mousePressEvent(QMouseEvent *event)
{
    const int zona = zonaEn(event->position());
    if (zona >= 0)
        Q_EMIT zonaTriada(zona);
    QWidget::mousePressEvent(event);
}
