#include "photovoltaic/ui/MapaZonesSolars.h"

#include <algorithm>

#include "photovoltaic/ZonesSolars.h"
#include "photovoltaic/ui/MapaProvincies.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTransform>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

const QColor kColors[] = {QColor(255, 246, 178), QColor(255, 221, 128), QColor(252, 184, 92), QColor(240, 138, 68),
                          QColor(214, 92, 52)};
const char *const kRomans[] = {"I", "II", "III", "IV", "V"};
const QColor kMar(214, 232, 244);

// The Canary Islands are drawn moved north-east, in a frame of their own
// south-west of the peninsula; degrees.
constexpr double kCanariesLongitud = 6.8;
constexpr double kCanariesLatitud = 5.8;

bool esCanaries(const char *codi)
{
    return qstrcmp(codi, "35") == 0 || qstrcmp(codi, "38") == 0;
}

// Map units: longitude shrunk by the cosine of 40 degrees, latitude upwards.
QPointF projectar(int longitud, int latitud, bool canaries)
{
    const double lon = longitud / 1000.0 + (canaries ? kCanariesLongitud : 0);
    const double lat = latitud / 1000.0 + (canaries ? kCanariesLatitud : 0);
    return {lon * std::cos(40.0 * std::numbers::pi / 180.0), -lat};
}

struct Provincia
{
    int zona = -1;
    bool canaries = false;
    bool poblacio = false; // the map names a town of it
    QPainterPath cami;
    QPointF etiqueta; // a point inside its largest piece
};

struct Poblacio
{
    QString nom;
    QPointF lloc;
};

struct Mapa
{
    QList<Provincia> provincies;
    QList<Poblacio> poblacions;
    QRectF canaries; // the Canary Islands' frame
    QRectF tot;
};

QPointF puntInterior(const QPainterPath &cami)
{
    QPolygonF major;
    double areaMajor = -1;
    for (const QPolygonF &p : cami.toFillPolygons()) {
        const QRectF r = p.boundingRect();
        if (r.width() * r.height() > areaMajor) {
            areaMajor = r.width() * r.height();
            major = p;
        }
    }
    double a = 0, cx = 0, cy = 0;
    for (qsizetype i = 0; i + 1 < major.size(); ++i) {
        const double f = major[i].x() * major[i + 1].y() - major[i + 1].x() * major[i].y();
        a += f;
        cx += (major[i].x() + major[i + 1].x()) * f;
        cy += (major[i].y() + major[i + 1].y()) * f;
    }
    if (a != 0 && cami.contains(QPointF(cx / (3 * a), cy / (3 * a))))
        return {cx / (3 * a), cy / (3 * a)};
    // Otherwise the middle of the longest stretch of land across its middle.
    const QRectF r = major.boundingRect();
    QPointF millor = r.center();
    double llarg = 0, inici = 0;
    bool dins = false;
    for (int i = 0; i <= 200; ++i) {
        const double x = r.left() + r.width() * i / 200;
        const bool ara = cami.contains(QPointF(x, r.center().y()));
        if (ara && !dins)
            inici = x;
        if (!ara && dins && x - inici > llarg) {
            llarg = x - inici;
            millor = QPointF((x + inici) / 2, r.center().y());
        }
        dins = ara;
    }
    return millor;
}

const Mapa &mapa()
{
    static const Mapa m = [] {
        Mapa m;
        QRectF canaries;
        for (const ProvinciaMapa &pm : ProvinciesMapa()) {
            Provincia p;
            p.zona = ZonaSolarProvincia(QString::fromLatin1(pm.codi));
            p.canaries = esCanaries(pm.codi);
            p.cami.setFillRule(Qt::OddEvenFill);
            qsizetype k = 0;
            for (const int n : pm.anells) {
                for (int i = 0; i < n; ++i, k += 2) {
                    const QPointF q = projectar(pm.punts[k], pm.punts[k + 1], p.canaries);
                    if (i == 0)
                        p.cami.moveTo(q);
                    else
                        p.cami.lineTo(q);
                }
                p.cami.closeSubpath();
            }
            p.etiqueta = puntInterior(p.cami);
            for (const PoblacioMapa &pb : PoblacionsMapa())
                p.poblacio = p.poblacio || qstrcmp(pb.provincia, pm.codi) == 0;
            if (p.canaries)
                canaries = canaries.united(p.cami.boundingRect());
            m.tot = m.tot.united(p.cami.boundingRect());
            m.provincies.append(p);
        }
        m.canaries = canaries.adjusted(-0.25, -0.45, 1.4, 0.25); // room for the towns' names
        m.tot = m.tot.united(m.canaries);
        for (const PoblacioMapa &pm : PoblacionsMapa())
            m.poblacions.append({QString::fromUtf8(pm.nom),
                                 projectar(pm.longitud, pm.latitud, esCanaries(pm.provincia))});
        return m;
    }();
    return m;
}

// Each zone is marked once on its largest province of the peninsula (one
// without a named town when it has one), and zone V once more in the
// Canary Islands' frame.
QList<QPair<int, QPointF>> marquesZones()
{
    QList<QPair<int, QPointF>> out;
    for (int z = 0; z < 5; ++z) {
        const Provincia *major = nullptr;
        double area = 0;
        for (const Provincia &p : mapa().provincies) {
            const QRectF r = p.cami.boundingRect();
            // A town's province counts for less than any other.
            const double a = r.width() * r.height() * (p.poblacio ? 0.01 : 1);
            if (p.zona == z && !p.canaries && a > area) {
                area = a;
                major = &p;
            }
        }
        if (major)
            out.append({z, major->etiqueta});
    }
    const QRectF c = mapa().canaries;
    out.append({4, QPointF(c.center().x(), c.top() + 0.3)});
    return out;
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
    const QRectF mon = mapa().tot;
    const QRectF area = QRectF(rect()).adjusted(12, 12, -230, -12); // the legend on the right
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
    for (const Provincia &p : mapa().provincies)
        if (p.cami.contains(m))
            return p.zona;
    return -1;
}

std::optional<QPointF> MapaZonesSolars::poblacio(const QString &nom) const
{
    for (const Poblacio &p : mapa().poblacions)
        if (p.nom == nom)
            return transformacio().map(p.lloc);
    return std::nullopt;
}

void MapaZonesSolars::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(rect(), kMar);
    const QTransform t = transformacio();

    // The provinces in their zone's colour.
    for (const Provincia &pr : mapa().provincies) {
        p.setBrush(pr.zona >= 0 ? kColors[pr.zona] : QColor(230, 230, 230));
        p.setPen(QPen(QColor(150, 120, 95), 0.7));
        p.drawPath(t.map(pr.cami));
    }
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(90, 90, 90), 1));
    p.drawRect(t.mapRect(mapa().canaries));

    // The zone marks.
    QFont gran = font();
    gran.setPointSize(17);
    gran.setBold(true);
    p.setFont(gran);
    for (const auto &[zona, lloc] : marquesZones()) {
        const QPointF c = t.map(lloc);
        const QString text = QString::fromLatin1(kRomans[zona]);
        QPainterPath lletra;
        lletra.addText(0, 0, gran, text);
        lletra.translate(c - lletra.boundingRect().center());
        p.setPen(QPen(QColor(255, 255, 255, 220), 3));
        p.setBrush(Qt::NoBrush);
        p.drawPath(lletra);
        p.fillPath(lletra, QColor(110, 35, 15));
    }

    // The towns.
    QFont petit = font();
    petit.setPointSize(8);
    p.setFont(petit);
    p.setPen(Qt::black);
    p.setBrush(Qt::black);
    for (const Poblacio &pb : mapa().poblacions)
        p.drawEllipse(t.map(pb.lloc), 2.5, 2.5);
    for (const NomPoblacio &n : nomsPoblacions())
        p.drawText(n.lloc, Qt::AlignLeft | Qt::AlignVCenter, n.nom);

    // The legend.
    const double x = width() - 212;
    p.setPen(Qt::black);
    QFont titol = font();
    titol.setPointSize(11);
    titol.setBold(true);
    p.setFont(titol);
    p.drawText(QPointF(x, 36), QStringLiteral("Zones solars"));
    QFont normal = font();
    normal.setPointSize(9);
    p.setFont(normal);
    for (int z = 0; z < 5; ++z) {
        const QRectF quadre(x, 54 + z * 32, 24, 22);
        p.setBrush(kColors[z]);
        p.setPen(QColor(150, 120, 95));
        p.drawRect(quadre);
        p.setPen(Qt::black);
        p.drawText(QPointF(x + 34, quadre.center().y() + 4),
                   QStringLiteral("%1 (%2): %3")
                       .arg(ZonesSolars().at(z).text, QString::fromLatin1(kRomans[z]),
                            ZonesSolars().at(z).coeficient));
    }
    QFont font8 = font();
    font8.setPointSize(7);
    p.setFont(font8);
    p.setPen(QColor(70, 70, 70));
    p.drawText(QRectF(x, height() - 64, 204, 56), Qt::AlignLeft | Qt::AlignBottom | Qt::TextWordWrap,
               QStringLiteral("Zones de radiació solar del Codi Tècnic de l'Edificació (DB HE) per províncies.\n")
                   + credit());
}

QString MapaZonesSolars::credit()
{
    return QStringLiteral("Obra derivada de Líneas Límite Municipales (es-atlas 0.6.0) CC-BY 4.0 ign.es");
}

QList<MapaZonesSolars::NomPoblacio> MapaZonesSolars::nomsPoblacions() const
{
    const QTransform t = transformacio();
    QFont petit = font();
    petit.setPointSize(8);
    const QFontMetricsF fm(petit);
    QList<QRectF> ocupat;
    for (const Poblacio &pb : mapa().poblacions)
        ocupat.append(QRectF(t.map(pb.lloc) - QPointF(3, 3), QSizeF(6, 6)));
    ocupat.append(QRectF(width() - 218, 0, 218, height())); // the legend
    QList<NomPoblacio> noms;
    for (const Poblacio &pb : mapa().poblacions) {
        const QPointF c = t.map(pb.lloc);
        const QSizeF mida(fm.horizontalAdvance(pb.nom), fm.height());
        // Right of the dot, else left, else above or below it.
        const QRectF llocs[] = {
            QRectF(c + QPointF(5, -mida.height() / 2), mida),
            QRectF(c + QPointF(-5 - mida.width(), -mida.height() / 2), mida),
            QRectF(c + QPointF(-mida.width() / 2, -4 - mida.height()), mida),
            QRectF(c + QPointF(-mida.width() / 2, 4), mida),
        };
        const QRectF punt(c - QPointF(3, 3), QSizeF(6, 6));
        for (const QRectF &lloc : llocs) {
            const bool lliure = std::none_of(ocupat.cbegin(), ocupat.cend(), [&](const QRectF &o) {
                return o != punt && o.intersects(lloc);
            });
            if (lliure && rect().contains(lloc.toAlignedRect())) {
                ocupat.append(lloc);
                noms.append({pb.nom, lloc});
                break;
            }
        }
    }
    return noms;
}

void MapaZonesSolars::mousePressEvent(QMouseEvent *event)
{
    const int zona = zonaEn(event->position());
    if (zona >= 0)
        Q_EMIT zonaTriada(zona);
    QWidget::mousePressEvent(event);
}
