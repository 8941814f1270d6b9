#include "circuits/ui/frmDiferencial.h"

#include "circuits/OrigenDiferencial.h"
#include "circuits/ui/BannerEnlace.h"
#include "circuits/ui/Combos.h"
#include "circuits/ui/ControlesCircuito.h"
#include "circuits/ui/frmCaidaTension.h"
#include "circuits/ui/frmSubcuadro.h"
#include "kit/ProtocoloSeccion.h"
#include "kit/ui/EstiloBoton.h"
#include "kit/ui/FiltroTeclas.h"
#include "kit/ui/Listas.h"
#include "kit/ui/VentanaDialogo.h"
#include "platform/Database.h"
#include "platform/FailureReport.h"
#include "platform/ui/WindowPlacement.h"
#include "store/EstadoSecciones.h"
#include "store/ProyectoActual.h"
#include "store/Sesion.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QVBoxLayout>

using namespace ControlesCircuito;

namespace {

using Campo = EditorDiferencial::Campo;

// The project form as the opener of a main-board differential.
class OrigenFormulario : public OrigenDiferencial
{
public:
    void diferencialAceptado(int d) override { protocoloSeccion().diferencialAceptado(d); }
    void diferencialCancelado(int d) override { protocoloSeccion().diferencialCancelado(d); }
    void configurarDiferenciales() override { protocoloSeccion().ConfigurarDiferenciales(); }
};

QStringList items(const QComboBox *c)
{
    QStringList out;
    for (int i = 0; i < c->count(); ++i)
        out.append(c->itemText(i));
    return out;
}

QString nombreVentana(NivelDiferencial n)
{
    switch (n) {
    case NivelDiferencial::SubcuadroIga:
        return QStringLiteral("frmDiferencialSub");
    case NivelDiferencial::SubcuadroPia:
        return QStringLiteral("frmDiferencialSubPia");
    default:
        return QStringLiteral("frmDiferencial");
    }
}

} // namespace

frmDiferencial::frmDiferencial(NivelDiferencial nivel, QWidget *opener)
    : QWidget(opener, Qt::Window), m_nivel(nivel), m_opener(opener)
{
    setObjectName(nombreVentana(nivel));
    setAttribute(Qt::WA_DeleteOnClose);
    VentanaDialogo::quitarCerrar(this);
    VentanaDialogo::desactivarMientrasVisible(this, opener);
    WindowPlacement::centreOverOpener(this);

    OrigenDiferencial *origen = dynamic_cast<OrigenDiferencial *>(opener);
    if (!origen && nivel == NivelDiferencial::Principal) {
        m_origenPropio = std::make_unique<OrigenFormulario>();
        origen = m_origenPropio.get();
    }
    m_editor = std::make_unique<EditorDiferencial>(proyectoActual(), sesion(), estadoSecciones(), Database::shared(),
                                                   nivel, origen);
    m_editor->avisoCaida = [this] { frmCaidaTension::mostrar(this); };
    setWindowTitle(m_editor->caption());
    construir();
    m_editor->cargar();
    refrescar();
}

frmDiferencial::~frmDiferencial()
{
    desconectarControles(this);
}

void frmDiferencial::construir()
{
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(construirCabecera());
    layout->addWidget(construirFilas());
    layout->addLayout(pie(this, cmdAceptar, cmdCancelar));
    llenarListas();
    conectar();
}

QWidget *frmDiferencial::construirCabecera()
{
    auto *cabecera = new QWidget(this);
    auto *h = new QHBoxLayout(cabecera);
    auto *tension = new QGroupBox(QStringLiteral("TENSIÓ CIRCUIT DIFERENCIAL"), cabecera);
    tension->setObjectName(QStringLiteral("fraTension"));
    auto *ht = new QHBoxLayout(tension);
    auto opcion = [&](QRadioButton *&b, const char *nombre, const QString &texto) {
        b = new QRadioButton(texto, tension);
        b->setObjectName(QString::fromLatin1(nombre));
        b->setAutoExclusive(false);
        ht->addWidget(b);
    };
    opcion(opt230IV, "opt230IV", QStringLiteral("230 IV"));
    opcion(opt230III, "opt230III", QStringLiteral("230 III"));
    opcion(opt230, "opt230", QStringLiteral("230"));
    opcion(opt400, "opt400", QStringLiteral("400"));
    h->addWidget(tension);
    chkSenseDif = new QCheckBox(QStringLiteral("Sense Diferencial"), cabecera);
    chkSenseDif->setObjectName(QStringLiteral("chkSenseDif"));
    h->addWidget(chkSenseDif);
    const char *nombreClasse = m_nivel == NivelDiferencial::Principal      ? "cboClasseDif"
                               : m_nivel == NivelDiferencial::SubcuadroIga ? "cboClasseDifSub"
                                                                           : "cboDifClasseSubPia";
    auto titulada = [&](const QString &titulo, QWidget *w) {
        auto *v = new QVBoxLayout;
        v->addWidget(new QLabel(titulo, cabecera));
        v->addWidget(w);
        h->addLayout(v);
    };
    cboClasse = lista(cabecera, nombreClasse);
    titulada(QStringLiteral("Classe"), cboClasse);
    cboIntensidad = lista(cabecera, QStringLiteral("cboIntensidad"));
    titulada(QStringLiteral("Intensitat"), cboIntensidad);
    cboSensibilidad = lista(cabecera, QStringLiteral("cboSensibilidad"));
    titulada(QStringLiteral("Sensibilitat"), cboSensibilidad);
    h->addStretch();
    h->addWidget(new BannerEnlace(1, cabecera));
    return cabecera;
}

QWidget *frmDiferencial::construirFilas()
{
    m_filas = new QWidget(this);
    auto *g = new QGridLayout(m_filas);
    g->setHorizontalSpacing(3);
    g->setVerticalSpacing(2);
    const QStringList titulos{QStringLiteral("230"), QStringLiteral("PIA"), QStringLiteral("Secció en mm²"),
                              QStringLiteral("RECEPTORS"), QStringLiteral("Kw en Linia"), QStringLiteral("Tipus"),
                              QStringLiteral("Tensió nominal d'aïllam."), QStringLiteral("Aïllam. Instal.\nkΩ"),
                              QStringLiteral("Long m."), QStringLiteral("Sense tub protector (sistema)"),
                              QStringLiteral("sota tub: Ø en mm\nencastat"), QStringLiteral("\nsense encastar"),
                              QStringLiteral("conduct. enterrat prof.m."), QStringLiteral("Caiguda Parcial"),
                              QStringLiteral("Eliminar Linia")};
    // Column widths in pixels, the first column holding the line marks.
    static const int anchos[] = {0, 60, 115, 180, 62, 140, 72, 62, 42, 80, 60, 60, 64, 62, 56};
    lb230 = ControlesCircuito::titulos(g, m_filas, titulos, anchos).first();
    lb230->setObjectName(QStringLiteral("lb230"));
    for (int i = 0; i < 7; ++i) {
        const int fila = i + 1;
        const QString n = QString::number(i);
        auto *celda = new QWidget(m_filas);
        auto *hc = new QHBoxLayout(celda);
        hc->setContentsMargins(0, 0, 0, 0);
        chk230[i] = new QCheckBox(celda);
        chk230[i]->setObjectName(QStringLiteral("chk230_") + n);
        frames[i] = new QGroupBox(celda);
        frames[i]->setObjectName(QStringLiteral("Frame%1").arg(i + 2));
        auto *hf = new QHBoxLayout(frames[i]);
        hf->setContentsMargins(1, 1, 1, 1);
        opt133[i] = new QRadioButton(QStringLiteral("133"), frames[i]);
        opt133[i]->setObjectName(QStringLiteral("opt133_") + n);
        opt133[i]->setAutoExclusive(false);
        opt230Mono[i] = new QRadioButton(QStringLiteral("230"), frames[i]);
        opt230Mono[i]->setObjectName(QStringLiteral("opt230Mono_") + n);
        opt230Mono[i]->setAutoExclusive(false);
        hf->addWidget(opt133[i]);
        hf->addWidget(opt230Mono[i]);
        hc->addWidget(chk230[i]);
        hc->addWidget(frames[i]);
        g->addWidget(celda, fila, 0);

        cboPia[i] = lista(m_filas, QStringLiteral("cboPia_") + n);
        cboSeccion[i] = lista(m_filas, QStringLiteral("cboSeccion_") + n);
        cboReceptor[i] = lista(m_filas, QStringLiteral("cboReceptor_") + n);
        txtKw[i] = caja(m_filas, QStringLiteral("txtKw_") + n);
        cboTipo[i] = lista(m_filas, QStringLiteral("cboTipo_") + n);
        cboTensioNominal[i] = lista(m_filas, QStringLiteral("cboTensioNominal_") + n);
        cboAillament[i] = lista(m_filas, QStringLiteral("cboAillament_") + n);
        txtLong[i] = caja(m_filas, QStringLiteral("txtLong_") + n);
        FiltroTeclas::limitar(txtLong[i], 3);
        cboTuboProtector[i] = lista(m_filas, QStringLiteral("cboTuboProtector_") + n);
        txtEncastado[i] = caja(m_filas, QStringLiteral("txtEncastado_") + n);
        txtSinEncastar[i] = caja(m_filas, QStringLiteral("txtSinEncastar_") + n);
        txtConductoEnterrado[i] = caja(m_filas, QStringLiteral("txtConductoEnterrado_") + n);
        lbCparcial[i] = new QLabel(QStringLiteral("0,0"), m_filas);
        lbCparcial[i]->setObjectName(QStringLiteral("lbCparcial_") + n);
        cmdEliminarLineas[i] = new QPushButton(m_filas);
        cmdEliminarLineas[i]->setIcon(style()->standardIcon(QStyle::SP_TrashIcon));
        cmdEliminarLineas[i]->setObjectName(QStringLiteral("cmdEliminarLineas_") + n);
        cmdEliminarLineas[i]->setToolTip(QStringLiteral("Eliminar Linia"));
        QWidget *columnas[] = {cboPia[i], cboSeccion[i], cboReceptor[i], txtKw[i], cboTipo[i], cboTensioNominal[i],
                               cboAillament[i], txtLong[i], cboTuboProtector[i], txtEncastado[i], txtSinEncastar[i],
                               txtConductoEnterrado[i], lbCparcial[i], cmdEliminarLineas[i]};
        for (int c = 0; c < 14; ++c) {
            columnas[c]->setFixedWidth(anchos[c + 1]);
            g->addWidget(columnas[c], fila, c + 1);
        }
        for (QWidget *w : {static_cast<QWidget *>(cboSeccion[i]), static_cast<QWidget *>(txtKw[i]),
                           static_cast<QWidget *>(cboTensioNominal[i]), static_cast<QWidget *>(cboAillament[i])})
            marcarModificable(w);

        for (QComboBox *c : {cboPia[i], cboTensioNominal[i], cboAillament[i]})
            FiltroTeclas::instalar(c, FiltroTeclas::Tipo::Entero);
        FiltroTeclas::instalar(txtLong[i], FiltroTeclas::Tipo::Entero);
        FiltroTeclas::instalar(txtConductoEnterrado[i], FiltroTeclas::Tipo::Entero);
        for (QLineEdit *t : {txtKw[i], txtEncastado[i], txtSinEncastar[i]})
            FiltroTeclas::instalar(t, FiltroTeclas::Tipo::Decimal);
        FiltroTeclas::instalar(cboTuboProtector[i], FiltroTeclas::Tipo::NoNumero);
    }
    if (m_nivel == NivelDiferencial::Principal) {
        cmdSubcuadro1 = new QPushButton(QStringLiteral("Subquadre"), m_filas);
        cmdSubcuadro1->setObjectName(QStringLiteral("cmdSubcuadro1"));
        cmdSubcuadro1->setFixedWidth(anchos[3]);
        cmdSubcuadro1->hide();
        g->addWidget(cmdSubcuadro1, 1, 3);
    }
    return m_filas;
}

void frmDiferencial::llenarListas()
{
    FailureReport report(windowTitle());
    LlenarComboIntensidades(cboIntensidad);
    LlenarComboSensibilidades(cboSensibilidad);
    cboClasse->addItems({QString(), QStringLiteral("Classe A"), QStringLiteral("Classe F"), QStringLiteral("Classe B")});
    // Each list is filled once and copied to the other rows.
    if (m_nivel == NivelDiferencial::Principal)
        cboReceptor[0]->addItem(QStringLiteral("SUBQUADRE"));
    report.attempt([&] { LlenarComboReceptores(Database::shared(), cboReceptor[0]); });
    report.attempt([&] { LlenarComboPias(Database::shared(), cboPia[0]); });
    LlenarComboCables(cboTipo[0]);
    LlenarComboSecciones(cboSeccion[0]);
    LlenarComboTensionNominal(cboTensioNominal[0]);
    LlenarComboAislamiento(cboAillament[0]);
    LlenarComboTuboProtector(cboTuboProtector[0]);
    for (auto *familia : {&cboReceptor, &cboPia, &cboTipo, &cboSeccion, &cboTensioNominal, &cboAillament,
                          &cboTuboProtector}) {
        const QStringList lista = items((*familia)[0]);
        for (int i = 1; i < 7; ++i) {
            (*familia)[i]->addItems(lista);
            (*familia)[i]->view()->setMinimumWidth((*familia)[0]->view()->minimumWidth());
        }
    }
    for (auto *familia : {&cboReceptor, &cboPia, &cboTipo, &cboSeccion, &cboTensioNominal, &cboAillament,
                          &cboTuboProtector})
        for (QComboBox *c : *familia)
            vaciar(c);
    for (QComboBox *c : {cboIntensidad, cboSensibilidad, cboClasse}) {
        c->setCurrentIndex(-1);
        c->setEditText(QString());
    }
    report.showIfFailed();
}

void frmDiferencial::conectar()
{
    EditorDiferencial &e = *m_editor;
    const std::pair<QRadioButton *, int> opciones[] = {
        {opt230, 230}, {opt400, 400}, {opt230III, 232}, {opt230IV, 231}};
    for (const auto &[boton, codigo] : opciones)
        connect(boton, &QRadioButton::clicked, this, [this, codigo = codigo] {
            m_editor->elegirOpcion(codigo);
            despues();
        });
    connect(cboIntensidad, &QComboBox::currentTextChanged, this, [&e](const QString &t) { e.intensidad = t; });
    connect(cboSensibilidad, &QComboBox::currentTextChanged, this, [&e](const QString &t) { e.sensibilidad = t; });
    connect(cboClasse, &QComboBox::currentTextChanged, this, [&e](const QString &t) { e.classe = t; });
    connect(chkSenseDif, &QCheckBox::toggled, this, [&e](bool on) { e.senseDif = on; });

    for (int i = 0; i < 7; ++i) {
        auto cambio = [this](auto &&f) {
            return [this, f](const auto &...args) {
                f(args...);
                despues();
            };
        };
        Listas::alElegir(cboPia[i], this, cambio([&e, this, i](int k) { e.elegirPia(i, cboPia[i]->itemText(k)); }));
        connect(cboPia[i]->lineEdit(), &QLineEdit::textEdited, this, cambio([&e, i](const QString &t) { e.escribirPia(i, t); }));
        Listas::alElegir(cboSeccion[i], this,
                         cambio([&e, this, i](int k) { e.escribirSeccion(i, cboSeccion[i]->itemText(k)); }));
        connect(cboSeccion[i]->lineEdit(), &QLineEdit::textEdited, this,
                cambio([&e, i](const QString &t) { e.teclearSeccion(i, t); }));
        connect(cboSeccion[i]->lineEdit(), &QLineEdit::editingFinished, this, cambio([&e, i] { e.dejarSeccion(i); }));
        Listas::alElegir(cboReceptor[i], this, cambio([&e, this, i](int k) {
                             if (e.elegirReceptor(i, cboReceptor[i]->itemText(k)))
                                 abrirSubcuadro(true, i);
                         }));
        connect(cboReceptor[i]->lineEdit(), &QLineEdit::textEdited, this,
                cambio([&e, i](const QString &t) { e.escribir(i, Campo::Receptor, t); }));
        connect(txtKw[i], &QLineEdit::textEdited, this, cambio([&e, i](const QString &t) { e.escribirKw(i, t); }));
        connect(txtLong[i], &QLineEdit::textEdited, this, cambio([&e, i](const QString &t) { e.escribirLongitud(i, t); }));
        const std::pair<QComboBox *, Campo> listas[] = {{cboTipo[i], Campo::Tipo},
                                                        {cboTensioNominal[i], Campo::TensionNominal},
                                                        {cboAillament[i], Campo::Aillament},
                                                        {cboTuboProtector[i], Campo::Tubo}};
        for (const auto &[c, campo] : listas) {
            Listas::alElegir(c, this, cambio([&e, c = c, campo = campo, i](int k) { e.escribir(i, campo, c->itemText(k)); }));
            connect(c->lineEdit(), &QLineEdit::textEdited, this,
                    cambio([&e, campo = campo, i](const QString &t) { e.escribir(i, campo, t); }));
        }
        const std::pair<QLineEdit *, Campo> cajas[] = {{txtEncastado[i], Campo::Encastado},
                                                       {txtSinEncastar[i], Campo::SinEncastar},
                                                       {txtConductoEnterrado[i], Campo::Enterrado}};
        for (const auto &[t, campo] : cajas)
            connect(t, &QLineEdit::textEdited, this,
                    cambio([&e, campo = campo, i](const QString &s) { e.escribir(i, campo, s); }));
        connect(chk230[i], &QCheckBox::clicked, this, cambio([&e, i](bool on) { e.marcarChk230(i, on); }));
        connect(opt133[i], &QRadioButton::clicked, this, cambio([&e, i](bool) { e.elegirOpt133(i); }));
        connect(opt230Mono[i], &QRadioButton::clicked, this, cambio([&e, i](bool) { e.elegirOpt230Mono(i); }));
        connect(cmdEliminarLineas[i], &QPushButton::clicked, this, cambio([&e, i](bool) { e.eliminarLinea(i); }));
    }
    if (cmdSubcuadro1)
        connect(cmdSubcuadro1, &QPushButton::clicked, this, [this] { abrirSubcuadro(false, m_editor->filaSubcuadro()); });
    conectarPie(this, cmdAceptar, cmdCancelar, [this] { return m_editor->aceptar(); }, [this] { m_editor->cancelar(); },
                [this] { refrescar(); });
}

void frmDiferencial::despues()
{
    refrescar();
}

void frmDiferencial::refrescar()
{
    const EditorDiferencial &e = *m_editor;
    ponerMarca(opt230, e.opcion() == 230);
    ponerMarca(opt400, e.opcion() == 400);
    ponerMarca(opt230III, e.opcion() == 232);
    ponerMarca(opt230IV, e.opcion() == 231);
    ponerVisible(opt400, e.opt400Visible());
    ponerVisible(lb230, e.lb230Visible());
    ponerTexto(cboIntensidad, e.intensidad);
    ponerTexto(cboSensibilidad, e.sensibilidad);
    ponerTexto(cboClasse, e.classe);
    ponerMarca(chkSenseDif, e.senseDif);
    ponerVisible(chkSenseDif, e.senseDifVisible());
    for (int i = 0; i < 7; ++i) {
        const EditorDiferencial::Fila &f = e.fila(i);
        ponerMarca(chk230[i], f.chk230);
        ponerMarca(opt133[i], f.opt133);
        ponerMarca(opt230Mono[i], f.opt230Mono);
        ponerVisible(chk230[i], f.chk230Visible);
        ponerVisible(frames[i], f.frameVisible);
        ponerVisible(opt133[i], f.opt133Visible);
        ponerTexto(cboPia[i], f.pia);
        ponerTexto(cboSeccion[i], f.seccion);
        ponerTexto(cboReceptor[i], f.receptor);
        ponerTexto(txtKw[i], f.kw);
        ponerTexto(cboTipo[i], f.tipo);
        ponerTexto(cboTensioNominal[i], f.tensionNominal);
        ponerTexto(cboAillament[i], f.aillament);
        ponerTexto(txtLong[i], f.longitud);
        ponerTexto(cboTuboProtector[i], f.tubo);
        ponerTexto(txtEncastado[i], f.encastado);
        ponerTexto(txtSinEncastar[i], f.sinEncastar);
        ponerTexto(txtConductoEnterrado[i], f.enterrado);
        if (lbCparcial[i]->text() != f.cparcial)
            lbCparcial[i]->setText(f.cparcial);
        const QString color = f.rojo ? QStringLiteral("color: rgb(255, 0, 0)") : QString();
        if (lbCparcial[i]->styleSheet() != color)
            lbCparcial[i]->setStyleSheet(color);
        for (QWidget *w : {static_cast<QWidget *>(cboPia[i]), static_cast<QWidget *>(cboSeccion[i]),
                           static_cast<QWidget *>(txtKw[i]), static_cast<QWidget *>(cboTipo[i]),
                           static_cast<QWidget *>(cboTensioNominal[i]), static_cast<QWidget *>(cboAillament[i]),
                           static_cast<QWidget *>(txtLong[i]), static_cast<QWidget *>(cboTuboProtector[i]),
                           static_cast<QWidget *>(txtEncastado[i]), static_cast<QWidget *>(txtSinEncastar[i]),
                           static_cast<QWidget *>(txtConductoEnterrado[i]), static_cast<QWidget *>(lbCparcial[i])})
            ponerVisible(w, f.enVista);
        ponerVisible(cboReceptor[i], f.enVista && f.receptorVisible);
        ponerVisible(cmdEliminarLineas[i], f.eliminarVisible);
    }
    if (cmdSubcuadro1) {
        ponerVisible(cmdSubcuadro1, e.subcuadroVisible());
        const QString estilo = EstiloBoton(e.subcuadroVerde() ? EstadoBoton::Correcte : EstadoBoton::Buit);
        if (cmdSubcuadro1->styleSheet() != estilo)
            cmdSubcuadro1->setStyleSheet(estilo);
        colocarSubcuadro();
    }
}

void frmDiferencial::colocarSubcuadro()
{
    if (!cmdSubcuadro1)
        return;
    // The button shares the receiver cell of its host row, so that the grid
    // places it there: the receiver box it covers is hidden, and one hidden
    // from the window's opening was never laid out and has no place of its
    // own to copy.
    auto *g = static_cast<QGridLayout *>(m_filas->layout());
    const int r = m_editor->filaSubcuadro();
    int fila = -1, columna = 0, filas = 0, columnas = 0;
    g->getItemPosition(g->indexOf(cmdSubcuadro1), &fila, &columna, &filas, &columnas);
    if (fila != r + 1) {
        g->removeWidget(cmdSubcuadro1);
        g->addWidget(cmdSubcuadro1, r + 1, 3);
    }
    // As high as the box, both at the top of the cell.
    const int alto = cboReceptor[r]->sizeHint().height();
    if (cmdSubcuadro1->minimumHeight() != alto || cmdSubcuadro1->maximumHeight() != alto)
        cmdSubcuadro1->setFixedHeight(alto);
    // In place at once, not at the next layout pass.
    g->activate();
    if (!cmdSubcuadro1->isVisibleTo(this))
        return;
    cmdSubcuadro1->raise();
    // Tab reaches the button where the receiver box would be.
    QWidget::setTabOrder(cboSeccion[r], cmdSubcuadro1);
}

void frmDiferencial::abrirSubcuadro(bool nuevo, int fila)
{
    const QString nombre = QStringLiteral("frmSubcuadroPia");
    if (!nuevo)
        estadoSecciones().ModificandoSubcuadroPia = true;
    QWidget *w = ventanaNueva(nombre, this);
    if (!w) {
        if (nuevo)
            m_editor->trasSubcuadro(fila);
        return;
    }
    auto *sub = qobject_cast<frmSubcuadro *>(w);
    if (nuevo && sub) {
        sub->ponerDisjuntor(m_editor->fila(fila).pia);
        // Once the sub-board window has closed, the row keeps the sub-board
        // only when it holds something.
        connect(sub, &frmSubcuadro::cerrada, this, [this, fila] {
            m_editor->trasSubcuadro(fila);
            refrescar();
        });
    }
    mostrarModal(w);
}

void frmDiferencial::subcuadroAceptado(int, const AlimentacionSubcuadro &a, bool sumarPotencia)
{
    m_editor->subcuadroAceptado(a, sumarPotencia);
    refrescar();
}

void frmDiferencial::subcuadroCancelado(int, bool existia)
{
    m_editor->subcuadroCancelado(existia);
    refrescar();
}
