#include "catalogues/ui/FrmClientes.h"

#include "catalogues/ui/VentanaPrincipal.h"
#include "kit/ui/CargarDatos.h"
#include "kit/ui/FiltroTeclas.h"
#include "kit/ui/RuedaRaton.h"
#include "platform/ui/TextFit.h"
#include "platform/ui/WindowPlacement.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

FrmClientes::FrmClientes(Database &db, QWidget *opener)
    : QDialog(opener ? opener : VentanaPrincipal()), m_db(db), m_registro(db)
{
    setObjectName(QStringLiteral("frmClientes"));
    setWindowTitle(QStringLiteral("Clients"));
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(true);

    auto *etiquetaBusqueda = new QLabel(QStringLiteral("Buscar un Client"), this);
    m_busqueda = new QLineEdit(this);
    m_busqueda->setObjectName(QStringLiteral("txtBusqueda"));
    etiquetaBusqueda->setBuddy(m_busqueda);

    m_grid = new QTableWidget(this);
    m_grid->setObjectName(QStringLiteral("MSHFlexGrid1"));
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->verticalHeader()->hide();

    auto boton = [this](const char *nombre, const QString &texto) {
        auto *b = new QPushButton(texto, this);
        b->setObjectName(QString::fromLatin1(nombre));
        b->setAutoDefault(false);
        return b;
    };
    m_afegir = boton("cmdAfegir", QStringLiteral("Afegir"));
    m_modificar = boton("cmdModificar", QStringLiteral("Modificar"));
    m_eliminar = boton("cmdEliminar", QStringLiteral("Eliminar"));
    m_copiar = boton("cmdCopiar", QStringLiteral("Copiar"));
    m_triar = boton("cmdTriar", QStringLiteral("Triar"));
    m_triar->setToolTip(QStringLiteral("Triar el client com a titular"));
    m_acceptar = boton("cmdAcceptar", QStringLiteral("Acceptar"));
    m_acceptar->setDefault(true); // Enter accepts the customer being edited
    m_descartar = boton("cmdDescartar", QStringLiteral("Cancel·lar"));
    m_cancelar = boton("cmdCancelar", QStringLiteral("Cancel·lar"));

    m_panel = new QFrame(this);
    m_panel->setObjectName(QStringLiteral("Shape1"));
    m_panel->setFrameShape(QFrame::Box);
    auto *titulo = new QLabel(QStringLiteral("DADES CLIENT"), m_panel);
    titulo->setObjectName(QStringLiteral("lbTitulo"));
    QFont negrita = titulo->font();
    negrita.setBold(true);
    titulo->setFont(negrita);

    m_dni = caja("txtDniCif", 50);
    m_titular = caja("txtTitular", 0);
    m_via = new QComboBox(m_panel);
    m_via->setObjectName(QStringLiteral("cboVia"));
    m_direccion = caja("txtDireccion", 0);
    m_numero = caja("txtNumero", 5);
    m_piso = caja("txtPiso", 5);
    m_puerta = caja("txtPuerta", 5);
    m_cp = caja("txtCp", 5);
    m_localidad = caja("txtLocalidad", 25);
    m_poblacion = caja("txtPoblacion", 25);
    m_provincia = caja("txtProvincia", 25);
    m_telefono = caja("txtTelefono", 50);
    m_fax = caja("txtFax", 50);
    m_movil = caja("txtMovil", 50);
    m_email = caja("txtEmail", 50);

    auto *datos = new QGridLayout;
    auto fila = [&](int f, const QList<QPair<QString, QWidget *>> &cajas) {
        int c = 0;
        for (const auto &[texto, w] : cajas) {
            auto *etiqueta = new QLabel(texto, m_panel);
            etiqueta->setBuddy(w);
            datos->addWidget(etiqueta, f * 2, c);
            datos->addWidget(w, f * 2 + 1, c);
            ++c;
        }
    };
    fila(0, {{QStringLiteral("DNI/CIF"), m_dni}, {QStringLiteral("Titular"), m_titular}, {QStringLiteral("Via"), m_via}});
    fila(1, {{QStringLiteral("Adreça "), m_direccion},
             {QStringLiteral("Núm"), m_numero},
             {QStringLiteral("Pis"), m_piso},
             {QStringLiteral("Porta"), m_puerta},
             {QStringLiteral("C.Postal"), m_cp}});
    fila(2, {{QStringLiteral("Localitat"), m_localidad},
             {QStringLiteral("Població"), m_poblacion},
             {QStringLiteral("Província"), m_provincia},
             {QStringLiteral("Telf."), m_telefono}});
    fila(3, {{QStringLiteral("FAX"), m_fax}, {QStringLiteral("Mòbil"), m_movil}, {QStringLiteral("Email"), m_email}});
    auto *panel = new QVBoxLayout(m_panel);
    panel->addWidget(titulo);
    panel->addLayout(datos);

    auto *botones = new QHBoxLayout;
    for (QPushButton *b : {m_afegir, m_modificar, m_eliminar, m_copiar, m_triar})
        botones->addWidget(b);
    botones->addStretch();
    auto *pie = new QHBoxLayout;
    pie->addStretch();
    for (QPushButton *b : {m_acceptar, m_descartar, m_cancelar})
        pie->addWidget(b);

    auto *busqueda = new QHBoxLayout;
    busqueda->addWidget(etiquetaBusqueda);
    busqueda->addWidget(m_busqueda, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(busqueda);
    layout->addWidget(m_grid, 1);
    layout->addLayout(botones);
    layout->addWidget(m_panel);
    layout->addLayout(pie);
    resize(820, 600);

    QWidget::setTabOrder(m_dni, m_titular);
    QWidget::setTabOrder(m_titular, m_via);
    QWidget::setTabOrder(m_via, m_direccion);
    QWidget::setTabOrder(m_direccion, m_numero);
    QWidget::setTabOrder(m_numero, m_piso);
    QWidget::setTabOrder(m_piso, m_puerta);
    QWidget::setTabOrder(m_puerta, m_cp);
    QWidget::setTabOrder(m_cp, m_localidad);
    QWidget::setTabOrder(m_localidad, m_poblacion);
    QWidget::setTabOrder(m_poblacion, m_provincia);
    QWidget::setTabOrder(m_provincia, m_telefono);
    QWidget::setTabOrder(m_telefono, m_fax);
    QWidget::setTabOrder(m_fax, m_movil);
    QWidget::setTabOrder(m_movil, m_email);

    m_registro.alElegirCliente = [this](qint16 id, const QString &nombre) { Q_EMIT clienteElegido(id, nombre); };

    connect(m_busqueda, &QLineEdit::textChanged, this, [this] {
        m_registro.buscar(m_busqueda->text());
        buscar();
        mostrar();
    });
    connect(m_grid, &QTableWidget::cellClicked, this, [this](int f, int) { clicGrid(f); });
    connect(m_grid, &QTableWidget::cellDoubleClicked, this, [this](int f, int) {
        if (!m_ofrecerElegir)
            return;
        clicGrid(f);
        elegir();
    });
    connect(m_triar, &QPushButton::clicked, this, &FrmClientes::elegir);
    connect(m_cp, &QLineEdit::textChanged, this, [this] { cambioCodigoPostal(); });
    connect(m_afegir, &QPushButton::clicked, this, [this] {
        leerCajas();
        m_registro.afegir();
        mostrar();
        enfocarPrimeraCaja();
    });
    connect(m_modificar, &QPushButton::clicked, this, [this] {
        leerCajas();
        m_registro.modificar();
        mostrar();
        enfocarPrimeraCaja();
    });
    connect(m_acceptar, &QPushButton::clicked, this, [this] {
        leerCajas();
        if (m_registro.acceptar())
            buscar();
        mostrar();
    });
    connect(m_copiar, &QPushButton::clicked, this, [this] {
        leerCajas();
        if (m_registro.copiar())
            buscar();
        mostrar();
    });
    connect(m_eliminar, &QPushButton::clicked, this, [this] {
        leerCajas();
        if (m_registro.eliminar())
            buscar();
        mostrar();
    });
    connect(m_descartar, &QPushButton::clicked, this, [this] {
        leerCajas();
        m_registro.descartar();
        mostrar();
    });
    connect(m_cancelar, &QPushButton::clicked, this, &QDialog::close);

    m_registro.cargar();
    llenarVias();
    buscar();
    mostrar();
    EngancharRueda(m_grid);
    WindowPlacement::centreOverOpener(this);
}

void FrmClientes::enfocarPrimeraCaja()
{
    // The data panel opens on its first box, ready to type.
    if (m_registro.modoEdicion())
        m_dni->setFocus(Qt::OtherFocusReason);
}

FrmClientes::~FrmClientes()
{
    DesengancharRueda(m_grid);
}

QLineEdit *FrmClientes::caja(const char *nombre, int limite)
{
    auto *c = new QLineEdit(m_panel);
    c->setObjectName(QString::fromLatin1(nombre));
    // A limit on typing only: a longer stored value, or a town completed
    // from the postcode, is shown and saved whole.
    if (limite > 0) {
        FiltroTeclas::limitar(c, limite);
        TextFit::fitLength(c, limite);
    }
    return c;
}

void FrmClientes::llenarVias()
{
    m_via->clear();
    m_via->addItems(m_registro.vias());
}

void FrmClientes::buscar()
{
    CargarDatos(m_db, RegistroClientes::consultaBusqueda(),
                RegistroClientes::parametrosBusqueda(m_registro.textoBusqueda()), m_grid);
}

void FrmClientes::clicGrid(int fila)
{
    const QTableWidgetItem *id = m_grid->item(fila, 0);
    const QTableWidgetItem *titular = m_grid->item(fila, 2);
    m_registro.seleccionar(id ? id->text() : QString(), titular ? titular->text() : QString());
    mostrar();
}

void FrmClientes::ofrecerElegir()
{
    m_ofrecerElegir = true;
    mostrar();
}

void FrmClientes::elegir()
{
    if (m_registro.triar())
        close();
}

void FrmClientes::cambioCodigoPostal()
{
    if (m_mostrando)
        return;
    leerCajas();
    m_registro.cambiarCodigoPostal(m_cp->text());
    mostrar();
}

void FrmClientes::leerCajas()
{
    DatosCliente &d = m_registro.datos();
    d.titular = m_titular->text();
    d.dniCif = m_dni->text();
    d.via = m_via->currentIndex() >= 0 ? m_via->currentText() : QString();
    d.direccion = m_direccion->text();
    d.numero = m_numero->text();
    d.piso = m_piso->text();
    d.puerta = m_puerta->text();
    d.poblacion = m_poblacion->text();
    d.localidad = m_localidad->text();
    d.codigoPostal = m_cp->text();
    d.provincia = m_provincia->text();
    d.telefono = m_telefono->text();
    d.fax = m_fax->text();
    d.movil = m_movil->text();
    d.email = m_email->text();
}

void FrmClientes::mostrar()
{
    m_mostrando = true;
    const DatosCliente &d = m_registro.datos();
    m_titular->setText(d.titular);
    m_dni->setText(d.dniCif);
    m_via->setCurrentIndex(d.via.isEmpty() ? -1 : m_via->findText(d.via, Qt::MatchFixedString));
    m_direccion->setText(d.direccion);
    m_numero->setText(d.numero);
    m_piso->setText(d.piso);
    m_puerta->setText(d.puerta);
    m_poblacion->setText(d.poblacion);
    m_localidad->setText(d.localidad);
    m_cp->setText(d.codigoPostal);
    m_provincia->setText(d.provincia);
    m_telefono->setText(d.telefono);
    m_fax->setText(d.fax);
    m_movil->setText(d.movil);
    m_email->setText(d.email);

    const bool edicion = m_registro.modoEdicion();
    m_grid->setEnabled(!edicion);
    m_busqueda->setEnabled(!edicion);
    m_afegir->setEnabled(!edicion);
    m_cancelar->setVisible(!edicion);
    m_panel->setVisible(edicion);
    m_acceptar->setVisible(edicion);
    m_descartar->setVisible(edicion);
    const bool acciones = m_registro.accionesActivas();
    m_modificar->setEnabled(acciones);
    m_eliminar->setEnabled(acciones);
    m_copiar->setEnabled(acciones);
    m_triar->setVisible(m_ofrecerElegir && !edicion);
    m_triar->setEnabled(acciones);
    m_mostrando = false;
}
