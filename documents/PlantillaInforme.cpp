#include "documents/PlantillaInforme.h"

#include "documents/EscrituraArchivo.h"
#include "documents/FormatoInforme.h"
#include "documents/LectorPlantilla.h"
#include "documents/TextInforme.h"
#include "platform/KarvoError.h"
#include "platform/ProgramFolder.h"
#include "platform/RecordSet.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <algorithm>

struct PlantillaInforme::Datos
{
    DefinicioInforme def;
};

namespace {

// One sheet of the document: a page of the template with the rows of its
// band or the differentials of its diagram that fall on it.
struct Full
{
    int pagina = 0;
    int primera = 0;
    int files = 0;
    int capacitat = 0;
    QList<EsquemaUnifilar::Grup> grups;
    int fullEsquema = 0; // the sheet's place in its diagram, from 0
    bool darrerEsquema = true;
};

QList<Full> maquetar(const DefinicioInforme &d, const RecordSet &rs)
{
    QList<Full> fulls;
    for (int p = 0; p < d.pagines.size(); ++p) {
        const PaginaInforme &pagina = d.pagines[p];
        if (pagina.banda >= 0) {
            const ElementInforme &b = pagina.elements[pagina.banda];
            const int capacitat = std::max(1, int((b.fins - b.rect.top()) / b.alcada + 1e-6));
            int primera = 0;
            do {
                Full f;
                f.pagina = p;
                f.primera = primera;
                f.files = std::min(capacitat, rs.count() - primera);
                f.capacitat = capacitat;
                fulls.append(f);
                primera += capacitat;
            } while (primera < rs.count());
        } else if (pagina.esquema >= 0) {
            const ElementInforme &e = pagina.elements[pagina.esquema];
            const auto pagines = EsquemaUnifilar::fulls(EsquemaUnifilar::grups(rs), e.rect, e.esquema);
            for (int i = 0; i < pagines.size(); ++i) {
                Full f;
                f.pagina = p;
                f.grups = pagines[i];
                f.fullEsquema = i;
                f.darrerEsquema = i == pagines.size() - 1;
                fulls.append(f);
            }
        } else {
            Full f;
            f.pagina = p;
            fulls.append(f);
        }
    }
    return fulls;
}

class Dibuix
{
public:
    Dibuix(QPainter &p, const DefinicioInforme &d, const RecordSet &rs) : m_p(p), m_d(d), m_rs(rs) {}

    void full(const Full &f, int numero, int total)
    {
        FormatoInforme::Context c;
        c.datos = &m_rs;
        c.fila = 0;
        c.numero = 1;
        c.pagina = numero;
        c.pagines = total;
        for (const ElementInforme &e : m_d.pagines[f.pagina].elements) {
            if (e.tipus == ElementInforme::Tipus::Banda)
                banda(e, f, c);
            else if (e.tipus == ElementInforme::Tipus::Esquema)
                EsquemaUnifilar::dibuixar(m_p, e.rect, m_rs, f.grups, e.esquema,
                                          {f.fullEsquema > 0 ? numero - 1 : 0, f.darrerEsquema ? 0 : numero + 1});
            else if (e.tipus == ElementInforme::Tipus::Repeteix)
                repeteix(e, c);
            else
                element(e, c, 0);
        }
    }

private:
    void banda(const ElementInforme &b, const Full &f, FormatoInforme::Context c)
    {
        const int files = b.omple ? f.capacitat : f.files;
        for (int i = 0; i < files; ++i) {
            const bool buida = i >= f.files;
            c.fila = buida ? -1 : f.primera + i;
            c.numero = buida ? 0 : f.primera + i + 1;
            const double dy = b.rect.top() + i * b.alcada;
            for (const ElementInforme &e : b.fills)
                element(e, c, dy);
        }
    }

    // The count of a repeat, its grid or its row past the narrowest width.
    void repeteix(const ElementInforme &e, const FormatoInforme::Context &c)
    {
        const ElementInforme::Repeticio &r = *e.repeticio;
        double valor = 0;
        if (!FormatoInforme::nombre(FormatoInforme::valor(c, r.nombre), valor) || !(valor >= 1))
            return;
        const qint64 n = valor >= 1e9 ? qint64(1e9) : qint64(valor);
        const GraellaDibuixos g = graella(e.rect, r, n);
        if (g.amplada >= r.minima) {
            for (const QRectF &lloc : g.llocs)
                dibuix(e.fills, r.mida, lloc);
            return;
        }
        const int primers = int(std::min<qint64>(r.primers, n - 1));
        const double amplada = primers * (r.mida.width() + r.espai) + r.midaPunts.width() + r.espai + r.mida.width();
        double x = e.rect.left() + (e.rect.width() - amplada) / 2;
        const double alcada = std::max(r.mida.height(), r.midaPunts.height());
        const double y = e.rect.top() + (e.rect.height() - alcada) / 2;
        for (int i = 0; i < primers; ++i, x += r.mida.width() + r.espai)
            dibuix(e.fills, r.mida, QRectF(QPointF(x, y), r.mida));
        dibuix(r.punts, r.midaPunts, QRectF(QPointF(x, y), r.midaPunts));
        x += r.midaPunts.width() + r.espai;
        dibuix(e.fills, r.mida, QRectF(QPointF(x, y), r.mida));
    }

    struct GraellaDibuixos
    {
        double amplada = 0;
        QList<QRectF> llocs;
    };

    // The grid with the largest drawings for n of them; its places only when
    // they are not narrower than the narrowest width.
    static GraellaDibuixos graella(const QRectF &caixa, const ElementInforme::Repeticio &r, qint64 n)
    {
        const double proporcio = r.mida.height() / r.mida.width();
        const double s = r.separacio;
        double w = -1;
        qint64 columnes = 1, files = 1;
        for (qint64 cols = 1; cols <= n; ++cols) {
            const qint64 fs = (n + cols - 1) / cols;
            const double amp = std::min({r.maxima, caixa.width() / (double(cols) + s * double(cols - 1)),
                                         caixa.height() / (double(fs) + s * double(fs - 1)) / proporcio});
            if (amp > w + 1e-9) {
                w = amp;
                columnes = cols;
                files = fs;
            }
            // More columns only narrow the drawings: none is wider than the
            // best so far, or they are all narrower than the narrowest.
            if (caixa.width() / (double(cols) + s * double(cols - 1)) < std::max(w, r.minima))
                break;
        }
        GraellaDibuixos g;
        g.amplada = w;
        if (w < r.minima)
            return g;
        const double h = w * proporcio, espai = w * s;
        const double y = caixa.top() + (caixa.height() - (double(files) * h + double(files - 1) * espai)) / 2;
        for (qint64 f = 0; f < files; ++f) {
            const qint64 enFila = std::min(columnes, n - f * columnes);
            const double x = caixa.left() + (caixa.width() - (double(enFila) * w + double(enFila - 1) * espai)) / 2;
            for (qint64 k = 0; k < enFila; ++k)
                g.llocs.append(QRectF(x + double(k) * (w + espai), y + double(f) * (h + espai), w, h));
        }
        return g;
    }

    // A drawing of its own size scaled into a place; lines keep their thickness.
    void dibuix(const QList<ElementInforme> &elements, const QSizeF &mida, const QRectF &lloc)
    {
        const double sx = lloc.width() / mida.width(), sy = lloc.height() / mida.height();
        const auto punt = [&](QPointF p) { return QPointF(lloc.left() + p.x() * sx, lloc.top() + p.y() * sy); };
        for (const ElementInforme &d : elements) {
            if (lloc.width() < d.amplada - 1e-9)
                continue;
            ElementInforme e = d;
            e.linia = QLineF(punt(d.linia.p1()), punt(d.linia.p2()));
            e.rect = QRectF(punt(d.rect.topLeft()), punt(d.rect.bottomRight()));
            element(e, FormatoInforme::Context(), 0);
        }
    }

    void element(const ElementInforme &e, const FormatoInforme::Context &c, double dy)
    {
        if (!FormatoInforme::condicio(e.si, c))
            return;
        QPen pen(e.color, e.gruix);
        if (e.puntejada)
            pen.setStyle(Qt::DotLine);
        switch (e.tipus) {
        case ElementInforme::Tipus::Text: {
            QRectF r = e.rect.translated(0, dy);
            if (r.width() == 0)
                r.setRight(pageWidth());
            m_p.setPen(e.color);
            TextInforme::dibuixar(m_p, r, FormatoInforme::expandir(e.text, c),
                                  TextInforme::lletra(m_p, m_d.lletra, e.mida > 0 ? e.mida : m_d.midaLletra, e.negreta,
                                                      e.cursiva),
                                  e.alinea, e.gir, e.ajusta);
            break;
        }
        case ElementInforme::Tipus::Linia:
            m_p.setPen(pen);
            m_p.drawLine(e.linia.translated(0, dy));
            break;
        case ElementInforme::Tipus::Caixa:
            m_p.setPen(e.gruix > 0 ? pen : QPen(Qt::NoPen));
            m_p.setBrush(e.fons.isValid() ? QBrush(e.fons) : QBrush(Qt::NoBrush));
            m_p.drawRect(e.rect.translated(0, dy));
            m_p.setBrush(Qt::NoBrush);
            break;
        case ElementInforme::Tipus::Imatge: {
            // Fitted into its box with its proportions kept, centred.
            const QRectF caixa = e.rect.translated(0, dy);
            QSizeF mida = e.imatge.size();
            mida.scale(caixa.size(), Qt::KeepAspectRatio);
            QRectF r(QPointF(0, 0), mida);
            r.moveCenter(caixa.center());
            m_p.drawImage(r, e.imatge);
            break;
        }
        case ElementInforme::Tipus::Banda:
        case ElementInforme::Tipus::Esquema:
        case ElementInforme::Tipus::Repeteix:
            break;
        }
    }

    double pageWidth() const
    {
        return QPageSize(m_d.mida).sizePoints().width() > 0
                   ? (m_d.orientacio == QPageLayout::Landscape ? QPageSize(m_d.mida).sizePoints().height()
                                                               : QPageSize(m_d.mida).sizePoints().width())
                   : 595;
    }

    QPainter &m_p;
    const DefinicioInforme &m_d;
    const RecordSet &m_rs;
};

} // namespace

PlantillaInforme PlantillaInforme::cargar(const QString &ruta)
{
    auto d = std::make_shared<Datos>();
    d->def = LlegirPlantilla(ruta);
    PlantillaInforme p;
    p.m_datos = d;
    return p;
}

QString PlantillaInforme::rutaPlantilla(const QString &nombre)
{
    QString base = QFileInfo(QString(nombre).replace(QLatin1Char('\\'), QLatin1Char('/'))).fileName();
    if (base.endsWith(QLatin1String(".rpt"), Qt::CaseInsensitive))
        base.chop(4);
    return QDir(ProgramFolder::path()).filePath(QStringLiteral("rpt/") + base + QStringLiteral(".json"));
}

QSizeF PlantillaInforme::fullMesGran()
{
    return QPageSize(QPageSize::A3).size(QPageSize::Point);
}

QPageLayout::Orientation PlantillaInforme::orientacion() const
{
    return m_datos ? m_datos->def.orientacio : QPageLayout::Portrait;
}

QPageSize::PageSizeId PlantillaInforme::tamanoPagina() const
{
    return m_datos ? m_datos->def.mida : QPageSize::A4;
}

QPageLayout PlantillaInforme::disposicion() const
{
    return QPageLayout(QPageSize(tamanoPagina()), orientacion(), QMarginsF(0, 0, 0, 0), QPageLayout::Point);
}

int PlantillaInforme::paginas(const RecordSet &datos) const
{
    return m_datos ? int(maquetar(m_datos->def, datos).size()) : 0;
}

int PlantillaInforme::dibuixar(QPagedPaintDevice &dispositivo, const RecordSet &datos, Origen origen) const
{
    if (!m_datos)
        throw KarvoError(91, QStringLiteral("No hi ha cap plantilla carregada"));
    const QList<Full> fulls = maquetar(m_datos->def, datos);
    QPainter p;
    if (!p.begin(&dispositivo))
        throw KarvoError(75, QStringLiteral("No es pot dibuixar el document ") + m_datos->def.ruta);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    // Points from the sheet's top-left corner, whatever the device's
    // resolution and margins.
    const QRectF area = dispositivo.pageLayout().paintRectPoints();
    const QRectF fullArea = dispositivo.pageLayout().fullRectPoints();
    const double escala = dispositivo.logicalDpiX() / 72.0;
    const double escalaY = dispositivo.logicalDpiY() / 72.0;
    // Where the device puts its origin on the sheet: at the margins, or at
    // the paper's corner for a printer in full-page mode.
    QPointF desplazamiento = area.topLeft() - fullArea.topLeft();
    if (origen == Origen::Papel)
        desplazamiento = QPointF(0, 0);
    p.scale(escala, escalaY);
    p.translate(-desplazamiento);
    Dibuix dibuix(p, m_datos->def, datos);
    for (int i = 0; i < fulls.size(); ++i) {
        if (i > 0 && !dispositivo.newPage()) {
            p.end();
            throw KarvoError(75, QStringLiteral("No es pot començar una pàgina nova del document"));
        }
        if (TextInforme::Registre *registre = TextInforme::registre())
            registre->nouFull();
        dibuix.full(fulls[i], i + 1, int(fulls.size()));
    }
    if (!p.end())
        throw KarvoError(75, QStringLiteral("No es pot acabar el document ") + m_datos->def.ruta);
    return int(fulls.size());
}

QByteArray PlantillaInforme::pdf(const RecordSet &datos) const
{
    if (!m_datos)
        throw KarvoError(91, QStringLiteral("No hi ha cap plantilla carregada"));
    QByteArray bytes;
    {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter pdf(&buffer);
        pdf.setCreator(QStringLiteral("Karvo Ostral"));
        pdf.setTitle(m_datos->def.titol);
        pdf.setResolution(600);
        pdf.setPageLayout(disposicion());
        dibuixar(pdf, datos);
    }
    return bytes;
}

void PlantillaInforme::exportarPdf(const RecordSet &datos, const QString &ruta) const
{
    // Written with every write checked: the PDF writer does not tell of a
    // write that failed.
    EscrituraArchivo::escribir(ruta, pdf(datos));
}

QString PlantillaInforme::nombreTrabajo() const
{
    if (!m_datos)
        throw KarvoError(91, QStringLiteral("No hi ha cap plantilla carregada"));
    return m_datos->def.titol.isEmpty() ? QFileInfo(m_datos->def.ruta).baseName() : m_datos->def.titol;
}
