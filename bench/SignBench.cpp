#include "bench/Figures.h"
#include "documents/AlmacenCertificados.h"
#include "documents/FirmaPdf.h"
#include "platform/ProgramFolder.h"
#include "store/Sesion.h"
#include "support/AlmacenNssPrueba.h"

#include <QDir>
#include <QElapsedTimer>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <algorithm>
#include <vector>

// Stamping and signing a 10-page document with FirmarPdf, verification of
// the signed copy included, in a throwaway certificate store made with the
// system's tools (not measured). Median of seven signings.

namespace {

QList<QPair<QString, QString>> measure()
{
    const QString nombre = QStringLiteral("sign_ms");
    AlmacenNssPrueba almacen;
    QTemporaryDir dir;
    if (!almacen.valido() || !dir.isValid())
        return {{nombre, QStringLiteral("n/a (no test certificate store)")}};
    const QString programaAnterior = ProgramFolder::path();
    const QString iniAnterior = sesion().RutaIni;
    ProgramFolder::setPath(dir.path());
    sesion().RutaIni = dir.filePath(QStringLiteral("karvo.ini"));
    almacen.configurar(sesion().RutaIni);

    QString resultado;
    if (!AlmacenCertificados::abrir() || !AlmacenCertificados::comprobarClave(almacen.clave())) {
        resultado = QStringLiteral("n/a (the store did not open)");
    } else {
        const QString origen = dir.filePath(QStringLiteral("57_Memoria.pdf"));
        {
            QPdfWriter w(origen);
            QPainter p(&w);
            for (int i = 1; i <= 10; ++i) {
                if (i > 1)
                    w.newPage();
                for (int l = 0; l < 40; ++l)
                    p.drawText(QPointF(200, 300 + l * 300), QStringLiteral("Pàgina %1, línia %2 del document de prova").arg(i).arg(l));
            }
        }
        std::vector<double> temps;
        for (int i = 0; i < 7; ++i) {
            QElapsedTimer t;
            t.start();
            const qint16 r = FirmarPdf(almacen.huellaFirma(), almacen.sujetoFirma(), QStringLiteral("Instal·lacions Prova SL"),
                                       QStringLiteral("Girona"), origen);
            const double ms = double(t.nsecsElapsed()) / 1e6;
            if (r != 0) {
                temps.clear();
                break;
            }
            temps.push_back(ms);
        }
        if (temps.empty()) {
            resultado = QStringLiteral("n/a (signing failed)");
        } else {
            std::sort(temps.begin(), temps.end());
            resultado = QString::number(qRound(temps[temps.size() / 2]));
        }
    }
    sesion().RutaIni = iniAnterior;
    ProgramFolder::setPath(programaAnterior);
    return {{nombre, resultado}};
}

const Figures::Registration reg(70, measure);

} // namespace
