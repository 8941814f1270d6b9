#include "shell/ui/frmPrincipal.h"

#include "kit/ui/AbrirDocumento.h"
#include "kit/ui/EstiloBoton.h"
#include "kit/ui/VentanaDialogo.h"
#include "kit/ui/WindowRegistry.h"
#include "platform/Database.h"
#include "platform/FailureReport.h"
#include "platform/IniFile.h"
#include "platform/Prompts.h"
#include "platform/ui/WindowPlacement.h"
#include "shell/FinalizarProyecto.h"
#include "shell/ui/frmPorcent.h"
#include "store/ProyectoActual.h"
#include "store/Sesion.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QStackedWidget>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>
#include <variant>

namespace {

using B = BotonSeccion;

// The head of the installation: its buttons joined by the lines of a
// single-line diagram.
class EsquemaCabecera : public QWidget
{
public:
    using QWidget::QWidget;
    QList<QPair<QWidget *, QWidget *>> enlaces;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setPen(QPen(palette().color(QPalette::WindowText), 2));
        for (const auto &[a, b] : enlaces) {
            const QRect ra = a->geometry();
            const QRect rb = b->geometry();
            if (qAbs(ra.center().y() - rb.center().y()) < 4)
                p.drawLine(ra.right(), ra.center().y(), rb.left(), rb.center().y());
            else
                p.drawLine(ra.center().x(), ra.bottom(), rb.center().x(), rb.top());
        }
    }
};

// A picture that acts as a link: hand cursor, tooltip, opens its address.
class Enlace : public QLabel
{
public:
    Enlace(const QString &url, const QString &texto, QWidget *parent) : QLabel(parent), m_url(url)
    {
        setCursor(Qt::PointingHandCursor);
        setToolTip(texto);
    }

protected:
    void mouseReleaseEvent(QMouseEvent *e) override
    {
        if (e->button() != Qt::LeftButton || m_url.isEmpty())
            return;
        sesion().UrlBanner = m_url;
        AbrirDocumento(m_url);
    }

private:
    QString m_url;
};

// Addresses and texts of the form's three link pictures.
const QString kUrlLogo = QStringLiteral("https://www.karvo.cat");
const QString kTextoLogo = QStringLiteral("Karvo Ostral");
const QString kUrlBanner[2] = {QStringLiteral("https://www.vexa.cat"), QStringLiteral("https://www.brimtal.cat")};
const QString kTextoBanner[2] = {QStringLiteral("Vexa"), QStringLiteral("Brimtal")};

// The buttons of the left column, from the top.
QList<BotonSeccion> botonesColumna()
{
    QList<QPair<int, BotonSeccion>> filas;
    for (const InfoSeccion &s : TablaSecciones::todas())
        if (const auto *c = std::get_if<LugarBoton::Columna>(&s.lugar))
            filas.append({c->fila, *s.boton});
    std::sort(filas.begin(), filas.end());
    QList<BotonSeccion> out;
    for (const auto &f : std::as_const(filas))
        out << f.second;
    return out;
}

// The buttons of the diagram, row by row from the left.
QList<BotonSeccion> botonesEsquema()
{
    QList<QPair<QPair<int, int>, BotonSeccion>> lugares;
    for (const InfoSeccion &s : TablaSecciones::todas())
        if (const auto *e = std::get_if<LugarBoton::Esquema>(&s.lugar))
            lugares.append({{e->y, e->x}, *s.boton});
    std::sort(lugares.begin(), lugares.end());
    QList<BotonSeccion> out;
    for (const auto &l : std::as_const(lugares))
        out << l.second;
    return out;
}

QPushButton *botonImagen(QStyle::StandardPixmap icono, const QString &tooltip, QWidget *parent)
{
    auto *b = new QPushButton(parent);
    b->setIcon(parent->style()->standardIcon(icono));
    b->setToolTip(tooltip);
    b->setFixedSize(26, 24);
    return b;
}

} // namespace

frmPrincipal::frmPrincipal(QWidget *opener)
    : QWidget(opener, Qt::Window)
    , m_f(formularioProyecto())
    , m_opener(opener)
{
    setObjectName(QStringLiteral("frmPrincipal"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(FormularioProyecto::titulo());
    construir();
    ordenarTabulacion();
    connect(&m_f, &FormularioProyecto::cambiado, this, &frmPrincipal::refrescar);
    VentanaDialogo::quitarCerrar(this);
    VentanaDialogo::desactivarMientrasVisible(this, m_opener);
    WindowPlacement::centreOverOpener(this);
}

void frmPrincipal::cargar()
{
    if (m_cargado)
        return;
    m_cargado = true;
    cargarLogo();
    m_f.cargar(Database::shared());
    refrescar();
}

void frmPrincipal::showEvent(QShowEvent *event)
{
    cargar();
    QWidget::showEvent(event);
}

void frmPrincipal::construir()
{
    auto *principal = new QHBoxLayout(this);

    // Left column: the nine data sections, the legend, date and number.
    auto *columna = new QWidget(this);
    columna->setFixedWidth(200);
    auto *izquierda = new QVBoxLayout(columna);
    izquierda->setContentsMargins(0, 0, 0, 0);
    principal->addWidget(columna);
    for (int i = 0; i < TablaSecciones::numBotones(); ++i) {
        const B b = B(i);
        const auto &info = FormularioProyecto::info(b);
        auto *boton = new QPushButton(QString::fromUtf8(info.etiqueta), this);
        boton->setObjectName(QString::fromLatin1(info.control));
        connect(boton, &QPushButton::clicked, this, [this, b] { abrirSeccion(b); });
        m_botones.push_back(boton);
    }
    for (B b : botonesColumna()) {
        boton(b)->setMinimumSize(190, 34);
        izquierda->addWidget(boton(b));
    }
    auto *llegenda = new QGridLayout;
    const QPair<quint32, const char *> colores[] = {
        {ColorEstado::Modificant, "Modificant"}, {ColorEstado::Correcte, "Correcte"}, {ColorEstado::LlegendaBuit, "Buit"}};
    int fila = 0;
    for (const auto &[color, texto] : colores) {
        auto *cuadro = new QLabel(this);
        cuadro->setFixedSize(16, 16);
        cuadro->setStyleSheet(QStringLiteral("background-color: #%1; border: 1px solid gray;").arg(color, 6, 16, QLatin1Char('0')));
        llegenda->addWidget(cuadro, fila, 0);
        llegenda->addWidget(new QLabel(QString::fromUtf8(texto), this), fila++, 1);
    }
    izquierda->addLayout(llegenda);
    auto *fecha = new QHBoxLayout;
    fecha->addWidget(new QLabel(QStringLiteral("DATA:"), this));
    txtFecha = new QLineEdit(this);
    txtFecha->setObjectName(QStringLiteral("txtFecha"));
    txtFecha->setMaximumWidth(100);
    connect(txtFecha, &QLineEdit::textChanged, this, [this](const QString &t) { m_f.setFecha(t); });
    fecha->addWidget(txtFecha);
    izquierda->addLayout(fecha);
    lbProyectoMod = new QLabel(this);
    lbProyectoMod->setObjectName(QStringLiteral("lbProyectoMod"));
    lbProyectoMod->setWordWrap(true);
    izquierda->addWidget(lbProyectoMod);
    izquierda->addWidget(new QLabel(QStringLiteral("* Opcional"), this));
    Image1 = new Enlace(kUrlLogo, kTextoLogo, this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setFixedSize(190, 80);
    Image1->setScaledContents(true);
    izquierda->addWidget(Image1);
    izquierda->addStretch();

    // Right part: head of the installation, differential panel, buttons.
    auto *derecha = new QVBoxLayout;
    principal->addLayout(derecha);
    derecha->addWidget(construirCabecera());
    derecha->addWidget(construirPanel());

    auto *pie = new QHBoxLayout;
    for (int i = 0; i < 2; ++i) {
        auto *banner = new Enlace(kUrlBanner[i], kTextoBanner[i], this);
        banner->setObjectName(QStringLiteral("Imagen%1").arg(i));
        banner->setFixedSize(150, 40);
        banner->setText(kTextoBanner[i]);
        banner->setAlignment(Qt::AlignCenter);
        pie->addWidget(banner);
    }
    pie->addStretch();
    cmdFinalitzar = new QPushButton(QStringLiteral("Finalitzar"), this);
    cmdFinalitzar->setObjectName(QStringLiteral("cmdFinalitzar"));
    cmdCancelar = new QPushButton(QStringLiteral("Cancel·lar"), this);
    cmdCancelar->setObjectName(QStringLiteral("cmdCancelar"));
    connect(cmdFinalitzar, &QPushButton::clicked, this, &frmPrincipal::finalitzar);
    connect(cmdCancelar, &QPushButton::clicked, this, &frmPrincipal::cancelar);
    pie->addWidget(cmdFinalitzar);
    pie->addWidget(cmdCancelar);
    derecha->addLayout(pie);
}

void frmPrincipal::ordenarTabulacion()
{
    // Tab goes down the left column (sections, then the date), along the
    // head of the installation row by row, through the differentials by
    // number, then to the paging and closing buttons.
    QList<QWidget *> orden;
    for (B b : botonesColumna())
        orden << boton(b);
    orden << txtFecha;
    for (B b : botonesEsquema()) {
        orden << boton(b);
        if (b == B::DiferencialOpcional)
            orden << cmdEliminarDifCap;
        else if (b == B::Spd)
            orden << cmdEliminarSpd;
    }
    for (int d = 0; d < FormularioProyecto::kFilas; ++d)
        orden << cmdInterruptor[d] << cmdDif[d] << cmdEliminarDif[d];
    orden << cmdDown << cmdUp << cmdFinalitzar << cmdCancelar;
    for (int i = 0; i + 1 < orden.size(); ++i)
        QWidget::setTabOrder(orden[i], orden[i + 1]);
}

QWidget *frmPrincipal::construirCabecera()
{
    auto *esquema = new EsquemaCabecera(this);
    esquema->setFixedSize(712, 150);
    const int w = 120, h = 34;
    for (B b : botonesEsquema()) {
        const auto &lugar = std::get<LugarBoton::Esquema>(FormularioProyecto::info(b).lugar);
        boton(b)->setParent(esquema);
        boton(b)->setGeometry(lugar.x, lugar.y, w, h);
        if (lugar.desde)
            esquema->enlaces.append(qMakePair(boton(*lugar.desde), boton(b)));
        // The optional devices carry the asterisk that "* Opcional" explains.
        if (lugar.opcional) {
            const QRect r = boton(b)->geometry();
            auto *asterisco = new QLabel(QStringLiteral("*"), esquema);
            asterisco->move(r.right() + 3, r.top() - 2);
        }
    }

    cmdEliminarDifCap = botonImagen(QStyle::SP_TrashIcon, QString(), esquema);
    cmdEliminarDifCap->setObjectName(QStringLiteral("cmdEliminarDifCap"));
    const QRect difCap = boton(B::DiferencialOpcional)->geometry();
    cmdEliminarDifCap->move(difCap.x() + w - 26, difCap.y() + h + 4);
    cmdEliminarSpd = botonImagen(QStyle::SP_TrashIcon, QString(), esquema);
    cmdEliminarSpd->setObjectName(QStringLiteral("cmdEliminarSpd"));
    const QRect spd = boton(B::Spd)->geometry();
    cmdEliminarSpd->move(spd.x() + w + 14, spd.y() + 5);
    connect(cmdEliminarDifCap, &QPushButton::clicked, this, [this] {
        FailureReport::run(FormularioProyecto::titulo(), [&] { m_f.eliminarDifOpcional(); });
    });
    connect(cmdEliminarSpd, &QPushButton::clicked, this, [this] {
        FailureReport::run(FormularioProyecto::titulo(), [&] { m_f.eliminarSpd(); });
    });
    return esquema;
}

QWidget *frmPrincipal::construirPanel()
{
    auto *panel = new QWidget(this);
    auto *layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    m_paginas = new QStackedWidget(panel);
    layout->addWidget(m_paginas);
    for (int p = 0; p < 3; ++p) {
        auto *frame = new QGroupBox(m_paginas);
        frame->setObjectName(QStringLiteral("Frame%1").arg(p + 2));
        auto *grid = new QGridLayout(frame);
        for (int r = 0; r < FormularioProyecto::kPorPagina; ++r) {
            const int i = p * FormularioProyecto::kPorPagina + r;
            NDif[i] = new QLabel(QString::number(i + 1), frame);
            cmdInterruptor[i] = botonImagen(QStyle::SP_MediaPause,
                                            QStringLiteral("Defineixi les dades dels interruptors (Opcionals)"), frame);
            lblInterruptor[i] = new QLabel(QStringLiteral("*"), frame);
            cmdDif[i] = new QPushButton(QStringLiteral("DIF"), frame);
            cmdDif[i]->setToolTip(QStringLiteral("Defineixi les dades dels diferencials del quadre general"));
            cmdEliminarDif[i] = botonImagen(QStyle::SP_TrashIcon,
                                            QStringLiteral("Elimini les dades dels diferencials del quadre general"), frame);
            cmdDif[i]->setObjectName(QStringLiteral("cmdDif%1").arg(i));
            cmdInterruptor[i]->setObjectName(QStringLiteral("cmdInterruptor%1").arg(i));
            cmdEliminarDif[i]->setObjectName(QStringLiteral("cmdEliminarDif%1").arg(i));
            const int col = (r / 6) * 6;
            grid->addWidget(NDif[i], r % 6, col);
            grid->addWidget(cmdInterruptor[i], r % 6, col + 1);
            grid->addWidget(lblInterruptor[i], r % 6, col + 2);
            grid->addWidget(cmdDif[i], r % 6, col + 3);
            grid->addWidget(cmdEliminarDif[i], r % 6, col + 4);
            connect(cmdDif[i], &QPushButton::clicked, this, [this, i] { abrirDiferencial(i); });
            connect(cmdInterruptor[i], &QPushButton::clicked, this, [this, i] { abrirInterruptor(i); });
            connect(cmdEliminarDif[i], &QPushButton::clicked, this, [this, i] { eliminarDiferencial(i); });
        }
        // Every page keeps the same columns, hidden buttons or not, and the
        // two halves of a page stand apart.
        for (int half : {0, 6}) {
            grid->setColumnMinimumWidth(half, 24);
            grid->setColumnMinimumWidth(half + 1, 26);
            grid->setColumnMinimumWidth(half + 2, 10);
            grid->setColumnMinimumWidth(half + 3, 110);
            grid->setColumnMinimumWidth(half + 4, 26);
        }
        grid->setColumnMinimumWidth(5, 40);
        grid->setColumnStretch(5, 1);
        grid->setColumnStretch(11, 1);
        frames[p] = frame;
        m_paginas->addWidget(frame);
    }
    auto *paginacion = new QHBoxLayout;
    cmdDown = botonImagen(QStyle::SP_ArrowLeft, QString(), panel);
    cmdDown->setObjectName(QStringLiteral("cmdDown"));
    cmdUp = botonImagen(QStyle::SP_ArrowRight, QString(), panel);
    cmdUp->setObjectName(QStringLiteral("cmdUp"));
    connect(cmdDown, &QPushButton::clicked, this, [this] { m_f.paginaAnterior(); });
    connect(cmdUp, &QPushButton::clicked, this, [this] { m_f.paginaSiguiente(); });
    paginacion->addStretch();
    paginacion->addWidget(cmdDown);
    paginacion->addWidget(cmdUp);
    layout->addLayout(paginacion);
    return panel;
}

void frmPrincipal::refrescar()
{
    for (int i = 0; i < int(m_botones.size()); ++i) {
        const auto &b = m_f.boton(B(i));
        m_botones[i]->setEnabled(b.habilitado);
        m_botones[i]->setStyleSheet(EstiloBoton(b.estado));
    }
    for (int d = 0; d < FormularioProyecto::kFilas; ++d) {
        const auto &f = m_f.fila(d);
        cmdDif[d]->setEnabled(f.difHabilitado);
        cmdDif[d]->setStyleSheet(EstiloBoton(f.dif));
        cmdEliminarDif[d]->setVisible(f.eliminarVisible);
        cmdInterruptor[d]->setVisible(f.interruptorVisible);
        lblInterruptor[d]->setVisible(f.interruptorVisible);
        cmdInterruptor[d]->setEnabled(f.interruptorHabilitado);
        cmdInterruptor[d]->setStyleSheet(EstiloBoton(f.interruptor));
    }
    for (int p = 0; p < 3; ++p)
        frames[p]->setTitle(m_f.tituloPagina(p));
    m_paginas->setCurrentIndex(m_f.pagina() - 1);
    cmdUp->setVisible(m_f.paginacionVisible());
    cmdDown->setVisible(m_f.paginacionVisible());
    cmdEliminarDifCap->setVisible(m_f.eliminarDifCapVisible());
    cmdEliminarSpd->setVisible(m_f.eliminarSpdVisible());
    cmdFinalitzar->setEnabled(m_f.finalitzarHabilitado());
    lbProyectoMod->setText(m_f.etiquetaProyecto());
    if (txtFecha->text() != m_f.fecha())
        txtFecha->setText(m_f.fecha());
}

void frmPrincipal::cargarLogo()
{
    const QString logo = LeerIni(sesion().RutaIni, QStringLiteral("OPCIONES"), QStringLiteral("logo"));
    QPixmap imagen;
    if (!logo.isEmpty())
        imagen.load(logo); // a missing or unreadable file leaves the picture empty
    Image1->setPixmap(imagen);
}

void frmPrincipal::abrirVentana(const QString &nombre, bool modal, bool nueva)
{
    if (nueva)
        delete WindowRegistry::existing(nombre);
    QWidget *w = WindowRegistry::instance(nombre, this);
    if (!w)
        return;
    if (modal)
        w->setWindowModality(Qt::ApplicationModal);
    w->show();
    w->raise();
    w->activateWindow();
}

void frmPrincipal::abrirSeccion(BotonSeccion b)
{
    const InfoSeccion &info = FormularioProyecto::info(b);
    const QString ventana = QString::fromLatin1(info.nombre);
    if (!WindowRegistry::has(ventana))
        return; // a section whose window this build does not have
    FailureReport::run(info.zud ? QStringLiteral("Zud") : FormularioProyecto::titulo(), [&] {
        if (m_f.abrirSeccion(b))
            abrirVentana(ventana, info.modal, info.zud);
    });
}

void frmPrincipal::abrirDiferencial(int d)
{
    if (!WindowRegistry::has(QStringLiteral("frmDiferencial")))
        return;
    FailureReport::run(FormularioProyecto::titulo(), [&] {
        if (m_f.abrirDiferencial(d))
            abrirVentana(QStringLiteral("frmDiferencial"), false, false);
    });
}

void frmPrincipal::abrirInterruptor(int d)
{
    if (!WindowRegistry::has(QStringLiteral("frmInterruptor")))
        return;
    FailureReport::run(FormularioProyecto::titulo(), [&] {
        if (m_f.abrirInterruptor(d))
            abrirVentana(QStringLiteral("frmInterruptor"), false, false);
    });
}

void frmPrincipal::eliminarDiferencial(int d)
{
    FailureReport::run(FormularioProyecto::titulo(), [&] { m_f.eliminarDiferencial(d); });
}

void frmPrincipal::cancelar()
{
    Prompt pregunta{QStringLiteral("Està segur que vol tancar el Projecte Actual, sense guardar les dades?"),
                    QStringLiteral("Info"), PromptIcon::Critical, PromptButtons::YesNo};
    pregunta.defaultNo = true;
    if (Prompts::instance().show(pregunta) == PromptAnswer::Yes)
        close();
}

void frmPrincipal::finalitzar()
{
    ProgresoPorcent progreso;
    const ResultadoFinalizar r = FinalizarProyecto(Database::shared(), proyectoActual(), sesion(), txtFecha->text(), progreso);
    if (r != ResultadoFinalizar::Guardado)
        return;
    if (Prompts::instance().show({QStringLiteral("Vol imprimir el planol de vivenda?"), QStringLiteral("Info"),
                                  PromptIcon::Information, PromptButtons::YesNo})
        == PromptAnswer::Yes) {
        abrirSeccion(B::DadesTitular);
        return;
    }
    close();
}

void registerFrmPrincipal()
{
    WindowRegistry::add(QStringLiteral("frmPrincipal"), [](QWidget *opener) { return new frmPrincipal(opener); });
}
