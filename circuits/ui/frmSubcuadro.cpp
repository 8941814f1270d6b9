#include "circuits/ui/frmSubcuadro.h"

#include "circuits/OrigenSubcuadro.h"
#include "circuits/ui/BannerEnlace.h"
#include "circuits/ui/Combos.h"
#include "circuits/ui/ControlesCircuito.h"
#include "circuits/ui/frmCaidaTension.h"
#include "kit/ui/EstiloBoton.h"
#include "kit/ui/FiltroTeclas.h"
#include "kit/ui/Listas.h"
#include "kit/ui/VentanaDialogo.h"
#include "platform/Database.h"
#include "platform/ui/WindowPlacement.h"
#include "store/EstadoSecciones.h"
#include "store/ProyectoActual.h"
#include "store/Sesion.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

using namespace ControlesCircuito;

frmSubcuadro::frmSubcuadro(bool iga, QWidget *opener) : QWidget(opener, Qt::Window), m_iga(iga)
{
    setObjectName(iga ? QStringLiteral("frmSubcuadro") : QStringLiteral("frmSubcuadroPia"));
    setAttribute(Qt::WA_DeleteOnClose);
    VentanaDialogo::quitarCerrar(this);
    VentanaDialogo::desactivarMientrasVisible(this, opener);
    WindowPlacement::centreOverOpener(this);
    m_editor = std::make_unique<EditorSubcuadro>(proyectoActual(), sesion(), estadoSecciones(), Database::shared(), iga,
                                                 dynamic_cast<OrigenSubcuadro *>(opener));
    m_editor->avisoCaida = [this] { frmCaidaTension::mostrar(this); };
    setWindowTitle(m_editor->caption());
    construir();
    m_editor->cargar();
    cboDisjuntor->addItems(m_editor->disjuntores());
    cboIntSub->addItems(m_editor->disjuntores());
    vaciar(cboDisjuntor);
    vaciar(cboIntSub);
    conectar();
    refrescar();
}

frmSubcuadro::~frmSubcuadro()
{
    desconectarControles(this);
}

void frmSubcuadro::construir()
{
    auto *layout = new QVBoxLayout(this);
    auto *cabecera = new QGridLayout;
    auto *cmdDisjuntor = new QPushButton(QStringLiteral("DISJUNTOR"), this);
    cmdDisjuntor->setObjectName(QStringLiteral("cmdDisjuntor"));
    cmdDisjuntor->setToolTip(QStringLiteral("Pots posar un subcuadre opcionalment"));
    cboDisjuntor = lista(this, "cboDisjuntor");
    Listas::soloLista(cboDisjuntor);
    auto *cmdInterruptorSub = new QPushButton(QStringLiteral("INTERRUPTOR SUB"), this);
    cmdInterruptorSub->setObjectName(QStringLiteral("cmdInterruptorSub"));
    cboIntSub = lista(this, "cboIntSub");
    Listas::soloLista(cboIntSub);
    chkSinInterruptor = new QCheckBox(QStringLiteral("Sense Interruptor"), this);
    chkSinInterruptor->setObjectName(QStringLiteral("chkSinInterruptor"));
    txtDescripcio = caja(this, m_iga ? "txtDescripcioIga" : "txtDescripcioPia");
    // The two title buttons do nothing: Tab passes them by.
    cmdDisjuntor->setFocusPolicy(Qt::NoFocus);
    cmdInterruptorSub->setFocusPolicy(Qt::NoFocus);
    cabecera->addWidget(cmdDisjuntor, 0, 0);
    cabecera->addWidget(cboDisjuntor, 1, 0);
    cabecera->addWidget(cmdInterruptorSub, 0, 1);
    cabecera->addWidget(cboIntSub, 1, 1);
    cabecera->addWidget(chkSinInterruptor, 2, 1);
    auto *lblDescripcio = new QLabel(QStringLiteral("Descripció"), this);
    lblDescripcio->setObjectName(m_iga ? QStringLiteral("lblDescripcioIga") : QStringLiteral("lblDescripcioPia"));
    cabecera->addWidget(lblDescripcio, 0, 2);
    cabecera->addWidget(txtDescripcio, 1, 2);
    if (m_iga) {
        chkDirectoReceptor = new QCheckBox(QStringLiteral("Directe a Receptor"), this);
        chkDirectoReceptor->setObjectName(QStringLiteral("chkDirectoReceptor"));
        cabecera->addWidget(chkDirectoReceptor, 1, 3);
    }
    cabecera->setColumnStretch(4, 1);
    cabecera->addWidget(new BannerEnlace(3, this), 0, 5, 2, 1);
    layout->addLayout(cabecera);

    auto *fila = new QGridLayout;
    const QStringList titulos{QStringLiteral("Tensio"), QStringLiteral("Secció en mm²"), QStringLiteral("Kw en Linia"),
                              QStringLiteral("Tipus"), QStringLiteral("Tensió nominal d'aïllam."),
                              QStringLiteral("Aïllam. Instal.\nkΩ"), QStringLiteral("Long m."),
                              QStringLiteral("Sense tub protector (sistema)"),
                              QStringLiteral("sota tub: Ø en mm\nencastat"), QStringLiteral("\nsense encastar"),
                              QStringLiteral("conduct. enterrat prof.m."), QStringLiteral("Caiguda Parcial")};
    static const int anchos[] = {62, 115, 62, 140, 72, 62, 42, 80, 60, 60, 64, 62};
    ControlesCircuito::titulos(fila, this, titulos, anchos);
    cboTension = lista(this, "cboTension");
    cboSeccion = lista(this, "cboSeccion");
    txtKw = caja(this, "txtKw");
    cboTipo = lista(this, "cboTipo");
    cboTensioNominal = lista(this, "cboTensioNominal");
    cboAillament = lista(this, "cboAillament");
    txtLong = caja(this, "txtLong");
    FiltroTeclas::limitar(txtLong, 3);
    cboTuboProtector = lista(this, "cboTuboProtector");
    txtEncastado = caja(this, "txtEncastado");
    txtSinEncastar = caja(this, "txtSinEncastar");
    txtConductoEnterrado = caja(this, "txtConductoEnterrado");
    lbCparcial = new QLabel(QStringLiteral("0,0"), this);
    lbCparcial->setObjectName(QStringLiteral("lbCparcial"));
    QWidget *columnas[] = {cboTension, cboSeccion, txtKw, cboTipo, cboTensioNominal, cboAillament, txtLong,
                           cboTuboProtector, txtEncastado, txtSinEncastar, txtConductoEnterrado, lbCparcial};
    for (int c = 0; c < 12; ++c) {
        columnas[c]->setFixedWidth(anchos[c]);
        fila->addWidget(columnas[c], 1, c);
    }
    fila->setColumnStretch(12, 1);
    QList<QWidget *> modificables{cboSeccion, txtKw, cboTensioNominal, cboAillament};
    if (!m_iga)
        modificables << cboDisjuntor << cboTension;
    for (QWidget *w : modificables)
        marcarModificable(w);
    layout->addLayout(fila);

    auto *difs = new QGridLayout;
    const char *nombresLinea[] = {"Line1", "Line11", "Line10", "Line13"};
    for (int j = 0; j < 4; ++j) {
        lineas[j] = new QFrame(this);
        lineas[j]->setObjectName(QString::fromLatin1(nombresLinea[j]));
        lineas[j]->setFrameShape(QFrame::HLine);
        lineas[j]->setFixedWidth(40);
        cmdDif[j] = new QPushButton(QStringLiteral("DIF"), this);
        cmdDif[j]->setObjectName((m_iga ? QStringLiteral("cmdDifSub_") : QStringLiteral("cmdDifSubPia_")) +
                                 QString::number(j));
        cmdEliminarDif[j] = new QPushButton(this);
        cmdEliminarDif[j]->setIcon(style()->standardIcon(QStyle::SP_TrashIcon));
        cmdEliminarDif[j]->setObjectName((m_iga ? QStringLiteral("cmdEliminarDifSub_")
                                                : QStringLiteral("cmdEliminarDifSubPia_")) +
                                         QString::number(j));
        difs->addWidget(lineas[j], j, 1);
        difs->addWidget(cmdDif[j], j, 2);
        difs->addWidget(cmdEliminarDif[j], j, 3);
    }
    // The common line that joins the four buttons to the feeder.
    linea6 = new QFrame(this);
    linea6->setObjectName(QStringLiteral("Line6"));
    linea6->setFrameShape(QFrame::VLine);
    difs->addWidget(linea6, 0, 0, 4, 1);
    difs->setColumnStretch(4, 1);
    layout->addLayout(difs);

    layout->addLayout(pie(this, cmdAceptar, cmdCancelar, QStringLiteral("Label19"), QStringLiteral("Label18")));

    LlenarComboCables(cboTipo);
    LlenarComboTensionNominal(cboTensioNominal);
    LlenarComboAislamiento(cboAillament);
    LlenarComboTension(cboTension);
    LlenarComboTuboProtector(cboTuboProtector);
    LlenarComboSecciones(cboSeccion);
    for (QComboBox *c : {cboTipo, cboTensioNominal, cboAillament, cboTension, cboTuboProtector, cboSeccion})
        vaciar(c);

    for (QWidget *w : {static_cast<QWidget *>(txtLong), static_cast<QWidget *>(cboTensioNominal),
                       static_cast<QWidget *>(cboAillament), static_cast<QWidget *>(txtConductoEnterrado)})
        FiltroTeclas::instalar(w, FiltroTeclas::Tipo::Entero);
    for (QWidget *w : {txtKw, txtEncastado, txtSinEncastar})
        FiltroTeclas::instalar(w, FiltroTeclas::Tipo::Decimal);
    FiltroTeclas::instalar(cboTuboProtector, FiltroTeclas::Tipo::NoNumero);
}

void frmSubcuadro::conectar()
{
    EditorSubcuadro &e = *m_editor;
    auto cambio = [this](auto &&f) {
        return [this, f](const auto &...args) {
            f(args...);
            refrescar();
        };
    };
    Listas::alElegir(cboDisjuntor, this, cambio([&e, this](int k) { e.elegirDisjuntor(cboDisjuntor->itemText(k)); }));
    Listas::alElegir(cboIntSub, this, cambio([&e, this](int k) { e.intSub = cboIntSub->itemText(k); }));
    Listas::alElegir(cboTension, this, cambio([&e, this](int k) { e.elegirTension(cboTension->itemText(k)); }));
    connect(cboTension->lineEdit(), &QLineEdit::textEdited, this, [&e](const QString &t) { e.tension = t; });
    Listas::alElegir(cboSeccion, this, cambio([&e, this](int k) { e.escribirSeccion(cboSeccion->itemText(k)); }));
    connect(cboSeccion->lineEdit(), &QLineEdit::textEdited, this, cambio([&e](const QString &t) { e.teclearSeccion(t); }));
    connect(cboSeccion->lineEdit(), &QLineEdit::editingFinished, this, cambio([&e] { e.dejarSeccion(); }));
    connect(txtKw, &QLineEdit::textEdited, this, cambio([&e](const QString &t) { e.escribirKw(t); }));
    connect(txtLong, &QLineEdit::textEdited, this, cambio([&e](const QString &t) { e.escribirLongitud(t); }));
    const std::pair<QComboBox *, QString EditorSubcuadro::*> listas[] = {{cboTipo, &EditorSubcuadro::tipo},
                                                                         {cboTensioNominal, &EditorSubcuadro::tensionNominal},
                                                                         {cboAillament, &EditorSubcuadro::aillament},
                                                                         {cboTuboProtector, &EditorSubcuadro::tubo}};
    for (const auto &[c, campo] : listas) {
        connect(c, &QComboBox::currentTextChanged, this, [&e, campo = campo](const QString &t) { e.*campo = t; });
    }
    const std::pair<QLineEdit *, QString EditorSubcuadro::*> cajas[] = {{txtDescripcio, &EditorSubcuadro::descripcion},
                                                                        {txtEncastado, &EditorSubcuadro::encastado},
                                                                        {txtSinEncastar, &EditorSubcuadro::sinEncastar},
                                                                        {txtConductoEnterrado, &EditorSubcuadro::enterrado}};
    for (const auto &[t, campo] : cajas)
        connect(t, &QLineEdit::textEdited, this, [&e, campo = campo](const QString &s) { e.*campo = s; });
    connect(chkSinInterruptor, &QCheckBox::clicked, this, cambio([&e](bool on) { e.marcarSinInterruptor(on); }));
    if (chkDirectoReceptor)
        connect(chkDirectoReceptor, &QCheckBox::clicked, this, cambio([&e](bool on) { e.marcarDirecto(on); }));
    for (int j = 0; j < 4; ++j) {
        connect(cmdDif[j], &QPushButton::clicked, this, [this, j] { abrirDif(j); });
        connect(cmdEliminarDif[j], &QPushButton::clicked, this, cambio([&e, j](bool) { e.eliminarDif(j); }));
    }
    conectarPie(this, cmdAceptar, cmdCancelar, [this] { return m_editor->aceptar(); }, [this] { m_editor->cancelar(); },
                [this] { refrescar(); });
}

void frmSubcuadro::refrescar()
{
    const EditorSubcuadro &e = *m_editor;
    ponerTexto(cboDisjuntor, e.disjuntor);
    ponerTexto(cboIntSub, e.intSub);
    cboIntSub->setEnabled(e.intSubHabilitado());
    ponerMarca(chkSinInterruptor, e.sinInterruptor());
    if (chkDirectoReceptor)
        ponerMarca(chkDirectoReceptor, e.directo());
    ponerTexto(txtDescripcio, e.descripcion);
    ponerTexto(cboTension, e.tension);
    ponerTexto(cboSeccion, e.seccion);
    ponerTexto(txtKw, e.kw);
    ponerTexto(cboTipo, e.tipo);
    ponerTexto(cboTensioNominal, e.tensionNominal);
    ponerTexto(cboAillament, e.aillament);
    ponerTexto(txtLong, e.longitud);
    ponerTexto(cboTuboProtector, e.tubo);
    ponerTexto(txtEncastado, e.encastado);
    ponerTexto(txtSinEncastar, e.sinEncastar);
    ponerTexto(txtConductoEnterrado, e.enterrado);
    lbCparcial->setText(e.cparcial);
    lbCparcial->setStyleSheet(e.rojo() ? QStringLiteral("color: rgb(255, 0, 0)") : QString());
    for (int j = 0; j < 4; ++j) {
        const EditorSubcuadro::BotonDif &b = e.dif(j);
        cmdDif[j]->setStyleSheet(EstiloBoton(b.estado));
        cmdDif[j]->setVisible(b.visible);
        cmdEliminarDif[j]->setVisible(b.eliminarVisible);
        lineas[j]->setVisible(!e.directo() || j == 0);
    }
    linea6->setVisible(!e.directo());
    cmdDif[0]->setText(e.captionDif0());
}

void frmSubcuadro::ponerDisjuntor(const QString &texto)
{
    m_editor->disjuntor = texto;
    refrescar();
}

void frmSubcuadro::abrirDif(int j)
{
    if (!m_editor->abrirDif(j))
        return;
    refrescar();
    const QString nombre = m_iga ? QStringLiteral("frmDiferencialSub") : QStringLiteral("frmDiferencialSubPia");
    if (QWidget *w = ventanaNueva(nombre, this))
        mostrarModal(w);
}

void frmSubcuadro::diferencialAceptado(int j)
{
    m_editor->diferencialAceptado(j);
    refrescar();
}

void frmSubcuadro::diferencialCancelado(int j)
{
    m_editor->diferencialCancelado(j);
    refrescar();
}

void frmSubcuadro::closeEvent(QCloseEvent *event)
{
    QWidget::closeEvent(event);
    if (event->isAccepted())
        Q_EMIT cerrada();
}
