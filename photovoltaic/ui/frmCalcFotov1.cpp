#include "photovoltaic/ui/frmCalcFotov1.h"

#include "circuits/ui/Combos.h"
#include "kit/ui/VentanaDialogo.h"
#include "photovoltaic/ui/frmCalcFotov.h"
#include "photovoltaic/ui/frmCalcFotov2.h"
#include "platform/Database.h"
#include "platform/FailureReport.h"
#include "platform/KarvoError.h"
#include "platform/Prompts.h"
#include "platform/ui/WindowPlacement.h"

#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// A box inside a frame that names it.
QGroupBox *marc(const QString &titol, QWidget *control, QWidget *pare)
{
    auto *g = new QGroupBox(titol, pare);
    auto *l = new QVBoxLayout(g);
    l->addWidget(control);
    return g;
}

QLineEdit *caixa(const QString &nom, const QString &text, QWidget *pare)
{
    auto *e = new QLineEdit(text, pare);
    e->setObjectName(nom);
    return e;
}

// Empties a numeric box whose text stops being a number.
void filtreNumeric(QLineEdit *e)
{
    QObject::connect(e, &QLineEdit::textChanged, e, [e](const QString &text) {
        const QString filtrat = FiltreNumeric(text);
        if (filtrat != text)
            e->setText(filtrat);
    });
}

} // namespace

frmCalcFotov1::frmCalcFotov1(QWidget *opener) : QWidget(opener, Qt::Window)
{
    setObjectName(QStringLiteral("frmCalcFotov1"));
    setWindowTitle(QStringLiteral("Dades principals"));
    setAttribute(Qt::WA_DeleteOnClose);

    txtDataProjecte = caixa(QStringLiteral("txtDataProjecte"), QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")), this);
    cboTitular = new QComboBox(this);
    cboTitular->setObjectName(QStringLiteral("cboTitular"));
    cboIdTitular = new QComboBox(this);
    cboIdTitular->setObjectName(QStringLiteral("cboIdTitular"));
    cboIdTitular->hide();
    txtEnergia = caixa(QStringLiteral("txtEnergia"), {}, this);
    cmbTensio = new QComboBox(this);
    cmbTensio->setObjectName(QStringLiteral("cmbTensio"));
    cmbTensio->addItems({QStringLiteral("12"), QStringLiteral("24"), QStringLiteral("48")});
    cmbTensio->setCurrentIndex(-1);
    txtCoeficientPerdua = caixa(QStringLiteral("txtCoeficientPerdua"), QStringLiteral("0,8"), this);
    optBateriaSi = new QRadioButton(QStringLiteral("Si"), this);
    optBateriaSi->setObjectName(QStringLiteral("optBateriaSi"));
    optBateriaNo = new QRadioButton(QStringLiteral("No"), this);
    optBateriaNo->setObjectName(QStringLiteral("optBateriaNo"));
    txtDiesAutonomia = caixa(QStringLiteral("txtDiesAutonomia"), {}, this);
    txtProfunditatDescarrega = caixa(QStringLiteral("txtProfunditatDescarrega"), QStringLiteral("50"), this);
    txtFactorRendInst = caixa(QStringLiteral("txtFactorRendInst"), QStringLiteral("0,8"), this);
    txtPotenciaPanel = caixa(QStringLiteral("txtPotenciaPanel"), {}, this);
    txtIntensitatNomPanel = caixa(QStringLiteral("txtIntensitatNomPanel"), {}, this);
    txtVariableFp = caixa(QStringLiteral("txtVariableFp"), QStringLiteral("0,6"), this);
    for (QLineEdit *e : {txtEnergia, txtCoeficientPerdua, txtDiesAutonomia, txtProfunditatDescarrega,
                         txtFactorRendInst, txtPotenciaPanel, txtIntensitatNomPanel, txtVariableFp})
        filtreNumeric(e);
    cmdAcceptar = new QPushButton(QStringLiteral("Acceptar"), this);
    cmdAcceptar->setObjectName(QStringLiteral("cmdAcceptar"));
    cmdCancelar = new QPushButton(QStringLiteral("Cancel·lar"), this);
    cmdCancelar->setObjectName(QStringLiteral("cmdCancelar"));

    auto *bateries = new QWidget(this);
    auto *bl = new QHBoxLayout(bateries);
    bl->setContentsMargins(0, 0, 0, 0);
    bl->addWidget(optBateriaSi);
    bl->addWidget(optBateriaNo);

    auto *g = new QGridLayout;
    g->addWidget(marc(QStringLiteral("Data"), txtDataProjecte, this), 0, 0);
    g->addWidget(marc(QStringLiteral("Titular"), cboTitular, this), 0, 1, 1, 2);
    g->addWidget(marc(QStringLiteral("Energia (Wh)"), txtEnergia, this), 1, 0);
    g->addWidget(marc(QStringLiteral("Tensió"), cmbTensio, this), 1, 1);
    g->addWidget(marc(QStringLiteral("Coeficient de pèrdua"), txtCoeficientPerdua, this), 1, 2);
    g->addWidget(marc(QStringLiteral("Hi ha bateria?"), bateries, this), 2, 0);
    g->addWidget(marc(QStringLiteral("Dies d'autonomia"), txtDiesAutonomia, this), 2, 1);
    g->addWidget(marc(QStringLiteral("Profunditat descàrrega (%)"), txtProfunditatDescarrega, this), 2, 2);
    g->addWidget(marc(QStringLiteral("Factor rendiment de la instal·lació"), txtFactorRendInst, this), 3, 0);
    g->addWidget(marc(QStringLiteral("Potència del panel"), txtPotenciaPanel, this), 3, 1);
    g->addWidget(marc(QStringLiteral("Intensitat nominal del panel"), txtIntensitatNomPanel, this), 3, 2);
    g->addWidget(marc(QStringLiteral("Variable factor panel"), txtVariableFp, this), 4, 0);
    auto *botons = new QHBoxLayout;
    botons->addStretch();
    botons->addWidget(cmdAcceptar);
    botons->addWidget(cmdCancelar);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(g);
    layout->addLayout(botons);

    FailureReport::run(windowTitle(),
                       [&] { LlenarComboClientes(Database::shared(), cboTitular, cboIdTitular); });
    cboTitular->setCurrentIndex(-1);
    cboIdTitular->setCurrentIndex(-1);

    connect(optBateriaSi, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            bateria(true);
    });
    connect(optBateriaNo, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            bateria(false);
    });
    optBateriaSi->setChecked(true);
    bateria(true);
    connect(cmdAcceptar, &QPushButton::clicked, this, &frmCalcFotov1::aceptar);
    connect(cmdCancelar, &QPushButton::clicked, this, &QWidget::close);
    VentanaDialogo::botonPorDefecto(this, cmdAcceptar);
    WindowPlacement::centreOverOpener(this);
}

void frmCalcFotov1::bateria(bool si)
{
    if (si) {
        txtDiesAutonomia->clear();
    } else {
        txtDiesAutonomia->setText(QStringLiteral("0"));
        txtProfunditatDescarrega->setText(QStringLiteral("50"));
    }
    txtDiesAutonomia->setEnabled(si);
    txtProfunditatDescarrega->setEnabled(si);
}

DadesFotovoltaiques frmCalcFotov1::dades() const
{
    DadesFotovoltaiques d;
    d.energia = txtEnergia->text();
    d.tensio = cmbTensio->currentIndex() < 0 ? QString() : cmbTensio->currentText();
    d.coeficientPerdua = txtCoeficientPerdua->text();
    d.bateria = optBateriaSi->isChecked();
    d.diesAutonomia = txtDiesAutonomia->text();
    d.profunditatDescarrega = txtProfunditatDescarrega->text();
    d.factorRendiment = txtFactorRendInst->text();
    d.potenciaPanel = txtPotenciaPanel->text();
    d.intensitatPanel = txtIntensitatNomPanel->text();
    d.variableFp = txtVariableFp->text();
    d.titular = cboTitular->currentIndex() < 0 ? QString() : cboTitular->currentText();
    d.data = txtDataProjecte->text();
    return d;
}

void frmCalcFotov1::aceptar()
{
    const DadesFotovoltaiques d = dades();
    if (const std::optional<DadaQueFalta> falta = ComprovarDadesFotovoltaiques(d)) {
        Prompts::instance().show({falta->missatge, QStringLiteral("Error"), PromptIcon::Critical, PromptButtons::Ok});
        if (auto *w = findChild<QWidget *>(falta->control))
            w->setFocus();
        return;
    }
    CalculoFotovoltaico &registre = calculoFotovoltaico();
    try {
        registre = DimensionarFotovoltaica(d, registre.CoeficientZona);
    } catch (const KarvoError &e) {
        // A zero divisor or a count out of range: the window stays open and
        // the record keeps the previous sizing.
        Prompts::instance().show({QStringLiteral("No es pot fer el càlcul. ") + e.description(), windowTitle(),
                                  PromptIcon::Critical, PromptButtons::Ok});
        return;
    }
    if (frmCalcFotov *hub = frmCalcFotov::obert())
        hub->marcarPas(1);
    close();
    // An open results window shows the new sizing and rewrites the diagram's
    // table, so that the diagram never mixes two sizings.
    if (frmCalcFotov2 *resultats = frmCalcFotov2::obert())
        resultats->carregar();
}
