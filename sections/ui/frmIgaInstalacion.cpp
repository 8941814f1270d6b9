/*
 * Lays out one row of data for the individual derivation and keeps its partial voltage drop up to
 * date. A change of the length or a choice of cable runs calcularCaida, which passes its result to
 * ponerCaida; that updates the label and, if the text changed, has comprobarLimite compare it with
 * the header's limit. The label is the only place the drop is held: the limit check and guardar
 * both read it back from there.
 */
#include "sections/ui/frmIgaInstalacion.h"

#include "circuits/ui/Combos.h"
#include "kit/ui/Controles.h"
#include "kit/ui/FiltroTeclas.h"
#include "kit/ui/Listas.h"
#include "kit/ui/WindowRegistry.h"
#include "platform/Conversions.h"
#include "platform/FailureReport.h"
#include "platform/Prompts.h"
#include "sections/DerivacionIndividual.h"
#include "store/ProyectoActual.h"

#include <QGridLayout>

using namespace Controles;

frmIgaInstalacion::frmIgaInstalacion(QWidget *opener, ContextoSeccion ctx)
    : MarcoSeccion(QStringLiteral("frmIgaInstalacion"), ctx, opener)
{
    QWidget *w = contenido();
    auto *g = new QGridLayout(w);
    // One title for each of the 11 grid columns, in the order of the controls in row 2. The first
    // two are blank because they stand over the "DI" label and its box. Columns 7 and 8 also share
    // the heading placed in row 1.
    const char *const titulos[] = {"",
                                   "",
                                   "Tipus",
                                   "Tensió nominal d'aïllam.",
                                   "Aïllam. Instal. (kΩ)",
                                   "Long m.",
                                   "Sense tub protector (sistema)",
                                   "encastat",
                                   "sense encastar",
                                   "conduct. enterrat prof.m.",
                                   "Caiguda Parcial"};
    for (int c = 0; c < 11; ++c) {
        QLabel *titulo = etiqueta(w, QString::fromUtf8(titulos[c]));
        titulo->setWordWrap(true);
        titulo->setMaximumWidth(110);
        g->addWidget(titulo, 0, c, Qt::AlignBottom);
    }
    g->addWidget(etiqueta(w, QStringLiteral("sota tub: Ø en mm")), 1, 7, 1, 2, Qt::AlignCenter);
    g->addWidget(etiqueta(w, QStringLiteral("DI")), 2, 0);
    auto *txtDi = caja(w, "txtDi", true);
    FiltroTeclas::limitar(txtDi, 4);
    txtDi->setAlignment(Qt::AlignCenter);
    txtDi->setFocusPolicy(Qt::NoFocus);
    fondo(txtDi, kAmarillo);
    g->addWidget(txtDi, 2, 1);
    auto *cboTipo = combo(w, "cboTipo");
    cboTipo->setMinimumWidth(170);
    g->addWidget(cboTipo, 2, 2);
    g->addWidget(combo(w, "cboTensioNominal"), 2, 3);
    g->addWidget(combo(w, "cboAillament"), 2, 4);
    auto *txtLong = caja(w, "txtLong");
    txtLong->setAlignment(Qt::AlignCenter);
    g->addWidget(txtLong, 2, 5);
    g->addWidget(combo(w, "cboTuboProtector"), 2, 6);
    g->addWidget(caja(w, "txtEncastado"), 2, 7);
    g->addWidget(caja(w, "txtSinEncastar"), 2, 8);
    g->addWidget(caja(w, "txtConductoEnterrado"), 2, 9);
    lbCparcial = etiqueta(w, QStringLiteral("0,0"));
    lbCparcial->setObjectName(QStringLiteral("lbCparcial"));
    g->addWidget(lbCparcial, 2, 10);

    // textChanged fires for text set by code as well as typed text, so filling the box from a
    // project also computes the drop.
    connect(txtLong, &QLineEdit::textChanged, this, &frmIgaInstalacion::calcularCaida);
    Listas::alElegir(cboTipo, this, [this](int) { calcularCaida(); });
}

void frmIgaInstalacion::llenarListas(FailureReport &r)
{
    // Adding entries to an empty combo makes Qt select the first one. Resetting the index and the
    // text keeps that entry from looking like a choice of the user.
    const auto vacio = [this](const char *nombre, void (*llenar)(QComboBox *)) {
        auto *c = contenido()->findChild<QComboBox *>(QLatin1String(nombre));
        llenar(c);
        c->setCurrentIndex(-1);
        c->setEditText(QString());
    };
    r.attempt([&] {
        vacio("cboTipo", &LlenarComboCablesIga);
        vacio("cboTensioNominal", &LlenarComboTensionNominal);
        vacio("cboAillament", &LlenarComboAislamiento);
        vacio("cboTuboProtector", &LlenarComboTuboProtector);
    });
    r.attempt([&] {
        contenido()->findChild<QLineEdit *>(QStringLiteral("txtDi"))
            ->setText(Conversions::numberToText(ctx().p.cabecera.InterruptorGeneralAutomatico));
    });
}

void frmIgaInstalacion::cargarDefectos(FailureReport &r)
{
    // These are positions in the lists filled by llenarListas, so that step must have run, and
    // reordering those lists changes the defaults.
    contenido()->findChild<QComboBox *>(QStringLiteral("cboTensioNominal"))->setCurrentIndex(0);
    contenido()->findChild<QComboBox *>(QStringLiteral("cboAillament"))->setCurrentIndex(2);
    r.attempt([&] { calcularCaida(); });
}

void frmIgaInstalacion::cargarProyecto(FailureReport &r)
{
    // The bound controls were filled in their order; the length's change
    // has computed the drop.
    r.attempt([&] { calcularCaida(); });
}

void frmIgaInstalacion::ponerCaida(const QString &texto)
{
    // The limit is checked only when the shown text changes, so repeating a calculation with the
    // same result doesn't open the limits window again. The label is set first because
    // comprobarLimite reads it.
    const bool cambia = lbCparcial->text() != texto;
    lbCparcial->setText(texto);
    if (cambia)
        comprobarLimite();
}

void frmIgaInstalacion::calcularCaida()
{
    FailureReport r(info().tituloInforme());
    auto *txtLong = contenido()->findChild<QLineEdit *>(QStringLiteral("txtLong"));
    // Blanks are as the empty box: no length yet, the drop kept (stored 0).
    if (txtLong->text().trimmed().isEmpty())
        return;
    if (!Conversions::isNumeric(txtLong->text())) {
        Prompts::error(QStringLiteral("Error en la longitud"));
        // Clearing the box emits textChanged and enters this method again; that inner call finds
        // an empty box and returns at once.
        txtLong->clear();
        return;
    }
    r.attempt([&] {
        const qint16 longitud = Conversions::toInt16(Conversions::textToNumber(txtLong->text()));
        const QString tipo = contenido()->findChild<QComboBox *>(QStringLiteral("cboTipo"))->currentText();
        ponerCaida(Conversions::numberToText(DerivacionIndividual::caida(ctx().p.cabecera, tipo, longitud)));
    });
    r.showIfFailed();
}

void frmIgaInstalacion::comprobarLimite()
{
    FailureReport r(info().tituloInforme());
    r.attempt([&] {
        const double caida = Conversions::textToNumber(lbCparcial->text());
        // A drop equal to the limit is accepted. Above it the label turns red even if the registry
        // gives no window to open.
        if (caida > ctx().p.cabecera.CaidaDerivacionIndividual) {
            lbCparcial->setStyleSheet(QStringLiteral("color: #FF0000;"));
            if (QWidget *limites = WindowRegistry::instance(QStringLiteral("frmCaidaTension"), this)) {
                // Qt applies a modality only when a window is shown, so it has to be set before
                // show(). That call doesn't wait for the window to close.
                limites->setWindowModality(Qt::ApplicationModal);
                limites->show();
            }
        } else {
            lbCparcial->setStyleSheet(QString());
        }
    });
    r.showIfFailed();
}

void frmIgaInstalacion::guardar(FailureReport &r)
{
    Cabecera &c = ctx().p.cabecera;
    c.AislamientoIga = DerivacionIndividual::aislamiento(
        contenido()->findChild<QComboBox *>(QStringLiteral("cboAillament"))->currentText());
    // What is stored is the drop as displayed, so any rounding in the label's text goes into the
    // header too.
    r.attempt([&] { c.CaidaParcialIga = Conversions::textToNumber(lbCparcial->text()); });
}
