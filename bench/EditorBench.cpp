#ifdef KARVO_BENCH_WIDGETS

#include "bench/BenchFolder.h"
#include "bench/Figures.h"
#include "bench/Timing.h"
#include "circuits/ui/frmDiferencial.h"
#include "platform/Database.h"
#include "store/EstadoSecciones.h"
#include "store/InicializarVariables.h"
#include "store/ProyectoActual.h"
#include "store/Sesion.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <vector>

// The main-board differential editor on a differential with seven lines:
// opening it until it is shown, and one breaker pick through the whole
// chain (section, power, drop) with every row shown again.

using Timing::ms;

namespace {

void llenarDiferencial()
{
    CuadroGeneral &c = proyectoActual().cuadroGeneral;
    c.TensionDif(0) = 400;
    c.IntensidadDif(0) = 40;
    c.SensibilidadDif(0) = 30;
    const char *pias[] = {"10", "16", "20", "25", "16", "10", "20"};
    for (int l = 1; l <= 7; ++l) {
        c.Linea(l, 0).Pia = QString::fromLatin1(pias[l - 1]);
        c.Linea(l, 0).Seccion = QStringLiteral("4x6+6TT");
        c.Linea(l, 0).Receptor = QStringLiteral("MOTOR");
        c.Linea(l, 0).Kw = 5.89;
        c.Linea(l, 0).TensionNominal = QStringLiteral("750");
        c.Linea(l, 0).Aislamiento = QStringLiteral("500");
        c.Linea(l, 0).Longitud = qint16(5 + l);
        c.Linea(l, 0).MonoA400 = l == 3;
    }
}

QList<QPair<QString, QString>> medir()
{
    const BenchFolder folder;
    Database &db = Database::shared();
    folder.abrirBaseDatos(db);
    InicializarVariables();
    proyectoActual().cabecera.TensionInstalacion = 400;
    llenarDiferencial();
    sesion().NuevoProyecto = false;
    sesion().DifActual = 0;

    std::vector<double> abrir, recalcular;
    for (int i = 0; i < Timing::kRunsShort; ++i) {
        QElapsedTimer t;
        t.start();
        auto *w = new frmDiferencial(NivelDiferencial::Principal, nullptr);
        w->show();
        QCoreApplication::processEvents();
        abrir.push_back(Timing::elapsedMs(t));

        for (int k = 0; k < 4; ++k) {
            QComboBox *pia = w->cboPia[3];
            const int item = pia->findText(k % 2 ? QStringLiteral("16") : QStringLiteral("20"));
            // A pick from the popup, timed from the key that makes it.
            pia->showPopup();
            pia->view()->setCurrentIndex(pia->model()->index(item, 0));
            QKeyEvent retorno(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
            t.restart();
            QCoreApplication::sendEvent(pia->view(), &retorno);
            QCoreApplication::processEvents();
            recalcular.push_back(Timing::elapsedMs(t));
        }
        delete w;
    }
    db.close();
    return {{QStringLiteral("editor_open_ms"), ms(Timing::median(abrir))},
            {QStringLiteral("editor_recalc_ms"), ms(Timing::median(recalcular))}};
}

} // namespace

static Figures::Registration reg(40, "editor", [] { return medir(); });

#endif
