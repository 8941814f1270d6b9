/*
 * Builds the modal dialog that edits the company's record and its five technicians. The
 * constructor makes the boxes, connects them, loads m_ficha and shows it. From then on data goes
 * round one loop: leerCajas() copies the boxes into m_ficha, a call on m_ficha works on the
 * record, and mostrar() copies the record back into the boxes. Both the postcode handler and
 * acceptar() follow that loop. m_mostrando marks the time when mostrar() itself is writing, so
 * that its own changes do not start the loop again.
 */
#include "catalogues/ui/FrmEmpresa.h"

#include "catalogues/ui/VentanaPrincipal.h"
#include "kit/ui/FiltroTeclas.h"
#include "kit/ui/VentanaDialogo.h"
#include "platform/Database.h"
#include "platform/Prompts.h"
#include "platform/ui/TextFit.h"
#include "platform/ui/WindowPlacement.h"
#include "store/ProyectoActual.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace {
// The two tab styles differ in colours alone; border width and padding are equal, so a tab keeps
// its size when it is chosen.
const QString EstiloPestana = QStringLiteral(
    "QPushButton { background-color: palette(button); border: 1px solid palette(mid); padding: 4px 12px; }");
const QString EstiloPestanaElegida = QStringLiteral(
    "QPushButton { background-color: #ffffff; border: 1px solid palette(dark); padding: 4px 12px; }");
} // namespace

void FrmEmpresa::finalizarPrograma()
{
    Prompts::instance().endProgram();
}

// Without an opener the main window becomes the parent, and when VentanaPrincipal() finds none the
// dialog has no parent at all.
FrmEmpresa::FrmEmpresa(Database &db, QWidget *opener)
    : QDialog(opener ? opener : VentanaPrincipal()), m_ficha(db)
{
    setObjectName(QStringLiteral("frmEmpresa"));
    setWindowTitle(QStringLiteral("Empresa"));
    // The dialog deletes itself on closing, so it has to be created with new, and a pointer to it
    // is dead once it has closed.
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(true);

    auto *bloqueEmpresa = new QGroupBox(QStringLiteral("DADES EMPRESA"), this);
    // Made in reading order, the order Tab follows.
    m_empresa = caja("txtEmpresa", 40, bloqueEmpresa);
    m_dni = caja("txtDniCif", 50, bloqueEmpresa);
    m_registro = caja("txtReic", 9, bloqueEmpresa);
    m_calle = caja("txtDireccion", 45, bloqueEmpresa);
    m_numero = caja("txtNum", 5, bloqueEmpresa);
    m_piso = caja("txtPiso", 5, bloqueEmpresa);
    m_puerta = caja("txtPuerta", 5, bloqueEmpresa);
    // Limit 0 makes caja() set neither a typing limit nor a width; the validator and the
    // fitLength() call below do both for this box.
    m_cp = caja("txtCp", 0, bloqueEmpresa);
    // Digits only, five at most as typed (a validator judges typing, never a
    // text the program puts in).
    m_cp->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,5}")), m_cp));
    TextFit::fitLength(m_cp, 5);
    m_poblacion = caja("txtPoblacion", 25, bloqueEmpresa);
    m_provincia = caja("txtProvincia", 25, bloqueEmpresa);
    m_telefono = caja("txtTelefono", 50, bloqueEmpresa);
    m_fax = caja("txtFax", 50, bloqueEmpresa);
    m_movil = caja("txtMovil", 50, bloqueEmpresa);
    m_email = caja("txtEmail", 50, bloqueEmpresa);
    // Limit 0 and no validator: this box takes text of any length and keeps its default width.
    m_compania = caja("txtCompañia", 0, bloqueEmpresa);

    auto *datos = new QGridLayout(bloqueEmpresa);
    const QList<QPair<QString, QLineEdit *>> empresa{
        {QStringLiteral("Empresa"), m_empresa},     {QStringLiteral("DNI / CIF"), m_dni},
        {QStringLiteral("Registre"), m_registro},   {QStringLiteral("Adreça"), m_calle},
        {QStringLiteral("Núm"), m_numero},          {QStringLiteral("Pis"), m_piso},
        {QStringLiteral("Porta"), m_puerta},        {QStringLiteral("C.Postal"), m_cp},
        {QStringLiteral("Població"), m_poblacion},  {QStringLiteral("Província"), m_provincia},
        {QStringLiteral("Telèfon"), m_telefono},    {QStringLiteral("FAX"), m_fax},
        {QStringLiteral("Mòbil"), m_movil},         {QStringLiteral("E-Mail"), m_email},
        {QStringLiteral("Companyia"), m_compania},
    };
    // Five fields to a row, and two grid rows for each row of fields, label above box. C.Postal is
    // i = 7, so its label goes to row (7 / 5) * 2 = 2, column 2, and its box to row 3 of the same
    // column.
    for (int i = 0; i < empresa.size(); ++i) {
        auto *etiqueta = new QLabel(empresa[i].first, bloqueEmpresa);
        etiqueta->setBuddy(empresa[i].second);
        datos->addWidget(etiqueta, (i / 5) * 2, i % 5);
        datos->addWidget(empresa[i].second, (i / 5) * 2 + 1, i % 5);
    }

    auto *bloqueTecnico = new QGroupBox(QStringLiteral("DADES TÈCNIC"), this);
    auto *pestanas = new QHBoxLayout;
    // Made without a parent; tecnicos->addLayout() below gives it one, and with it an owner.
    m_pila = new QStackedLayout;
    for (int i = 0; i < 5; ++i) {
        auto *tab = new QPushButton(QStringLiteral("Tècnic %1").arg(i + 1), bloqueTecnico);
        tab->setObjectName(QStringLiteral("cmdTecnico%1").arg(i));
        // Buttons in a QDialog are auto-default unless told otherwise, and Enter would then press
        // the tab that has the focus. Switched off, Enter stays with Acceptar, the default button.
        tab->setAutoDefault(false);
        // The index is captured by value, because the loop variable is gone by the time a tab is
        // clicked.
        connect(tab, &QPushButton::clicked, this, [this, i] { elegirTecnico(i); });
        pestanas->addWidget(tab);
        m_tabs[i] = tab;

        CajasTecnico &t = m_tecnicos[i];
        t.grupo = new QWidget(bloqueTecnico);
        t.nombre = caja("txtNombre", 25, t.grupo);
        // caja() has given the bare name, which would be the same in each of the five sets; the
        // index makes it unique, from txtNombre0 to txtNombre4. The other boxes of the set are
        // renamed in the same way.
        t.nombre->setObjectName(QStringLiteral("txtNombre%1").arg(i));
        t.apellidos = caja("txtApellidos", 45, t.grupo);
        t.apellidos->setObjectName(QStringLiteral("txtApellidos%1").arg(i));
        t.dni = caja("txtDni", 50, t.grupo);
        t.dni->setObjectName(QStringLiteral("txtDni%1").arg(i));
        t.carnet = caja("txtCarnet", 50, t.grupo);
        t.carnet->setObjectName(QStringLiteral("txtCarnet%1").arg(i));
        // Radio buttons with the same parent exclude one another. A group box for each technician
        // keeps a choice made for one from clearing the choice of another.
        t.categoria = new QGroupBox(QStringLiteral("Categoria"), t.grupo);
        t.categoria->setObjectName(QStringLiteral("Frame1%1").arg(i));
        t.basica = new QRadioButton(QStringLiteral("Bàsica"), t.categoria);
        t.basica->setObjectName(QStringLiteral("optBasica%1").arg(i));
        t.especialista = new QRadioButton(QStringLiteral("Especialista"), t.categoria);
        t.especialista->setObjectName(QStringLiteral("optEspecialista%1").arg(i));
        auto *opciones = new QHBoxLayout(t.categoria);
        opciones->addWidget(t.basica);
        opciones->addWidget(t.especialista);
        auto *cajas = new QGridLayout(t.grupo);
        const QList<QPair<QString, QLineEdit *>> tecnico{{QStringLiteral("Nom"), t.nombre},
                                                         {QStringLiteral("Cognoms"), t.apellidos},
                                                         {QStringLiteral("DNI"), t.dni},
                                                         {QStringLiteral("Carnet"), t.carnet}};
        for (int c = 0; c < tecnico.size(); ++c) {
            auto *etiqueta = new QLabel(tecnico[c].first, t.grupo);
            etiqueta->setBuddy(tecnico[c].second);
            cajas->addWidget(etiqueta, 0, c);
            cajas->addWidget(tecnico[c].second, 1, c);
        }
        // Columns 0 to 3 hold the labels and boxes; the category takes column 4 and spans both
        // rows.
        cajas->addWidget(t.categoria, 0, 4, 2, 1);
        m_pila->addWidget(t.grupo);
    }
    auto *tecnicos = new QVBoxLayout(bloqueTecnico);
    tecnicos->addLayout(pestanas);
    tecnicos->addLayout(m_pila);

    auto *acceptar = new QPushButton(QStringLiteral("Acceptar"), this);
    acceptar->setObjectName(QStringLiteral("cmdAceptar"));
    acceptar->setDefault(true);
    auto *cancelar = new QPushButton(QStringLiteral("Cancel·lar"), this);
    cancelar->setObjectName(QStringLiteral("cmdCancelar"));
    cancelar->setAutoDefault(false);
    auto *pie = new QHBoxLayout;
    pie->addStretch();
    pie->addWidget(acceptar);
    pie->addWidget(cancelar);

    // Tab follows the reading order: the company's boxes row by row, the
    // technician tabs, the chosen technician's boxes, then the buttons.
    QList<QWidget *> orden;
    for (const auto &par : empresa)
        orden.append(par.second);
    for (QPushButton *tab : m_tabs)
        orden.append(tab);
    // The boxes of all five sets join the chain. Tab passes over hidden widgets, so in use it
    // stops at the chosen set alone.
    for (const CajasTecnico &t : m_tecnicos)
        orden << t.nombre << t.apellidos << t.dni << t.carnet << t.basica << t.especialista;
    orden << acceptar << cancelar;
    // Each call links one neighbouring pair, and the pairs have to be set from first to last for
    // the chain to hold.
    for (int i = 0; i + 1 < orden.size(); ++i)
        QWidget::setTabOrder(orden[i], orden[i + 1]);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(bloqueEmpresa);
    layout->addWidget(bloqueTecnico);
    layout->addLayout(pie);

    // textChanged also fires when the program sets the text, hence the test of m_mostrando.
    connect(m_cp, &QLineEdit::textChanged, this, [this] {
        if (m_mostrando)
            return;
        // Read first, since mostrar() rewrites every box from the record: without this step,
        // whatever was typed elsewhere and not yet saved would be lost on a postcode change.
        leerCajas();
        m_ficha.cambiarCodigoPostal(m_cp->text());
        mostrar();
    });
    // The local button hides the method of the same name, so the lambda has to call it through
    // this.
    connect(acceptar, &QPushButton::clicked, this, [this] { this->acceptar(); });
    // Closing calls neither leerCajas() nor guardar(), so the typed text goes with the dialog.
    connect(cancelar, &QPushButton::clicked, this, &QDialog::close);

    VentanaDialogo::quitarCerrar(this);
    VentanaDialogo::desactivarMientrasVisible(this, VentanaPrincipal());
    WindowPlacement::centreOverOpener(this);

    // These calls come last because mostrar() writes through every box pointer and elegirTecnico()
    // uses the tabs and the stack made above.
    m_ficha.cargar(proyectoActual().cabecera.IdTecnico);
    mostrar();
    elegirTecnico(0);
}

QLineEdit *FrmEmpresa::caja(const char *nombre, int limite, QWidget *padre)
{
    auto *c = new QLineEdit(padre);
    // Read as UTF-8 because one of the names, txtCompañia, has a letter outside ASCII.
    c->setObjectName(QString::fromUtf8(nombre));
    // A limit on typing only: a longer stored value, or a town completed
    // from the postcode, is shown and saved whole.
    if (limite > 0) {
        FiltroTeclas::limitar(c, limite);
        TextFit::fitLength(c, limite);
    }
    return c;
}

// Switches the view only: the hidden sets keep their texts and leerCajas() reads all five, so
// nothing needs storing on a change of tab. The index must be 0 to 4.
void FrmEmpresa::elegirTecnico(int tab)
{
    m_tab = tab;
    // The chosen tab white, the others in the button colour, drawn flat so
    // that every style shows the difference.
    for (int i = 0; i < 5; ++i)
        m_tabs[i]->setStyleSheet(i == tab ? EstiloPestanaElegida : EstiloPestana);
    // The stack shows the chosen set in the one place the five share and
    // hides the others.
    m_pila->setCurrentIndex(tab);
}

void FrmEmpresa::mostrar()
{
    // The postcode is set before the province and the boxes after it. Without the flag its
    // textChanged would run leerCajas() at that point and copy the old texts of those boxes over
    // the record being shown.
    m_mostrando = true;
    const DatosEmpresa &e = m_ficha.empresa();
    m_empresa->setText(e.nombre);
    m_dni->setText(e.dniCif);
    m_registro->setText(e.registro);
    m_calle->setText(e.calle);
    m_numero->setText(e.numero);
    m_piso->setText(e.piso);
    m_puerta->setText(e.puerta);
    m_poblacion->setText(e.poblacion);
    m_cp->setText(e.codigoPostal);
    m_provincia->setText(e.provincia);
    m_telefono->setText(e.telefono);
    m_fax->setText(e.fax);
    m_movil->setText(e.movil);
    m_email->setText(e.email);
    m_compania->setText(e.compania);
    for (int i = 0; i < 5; ++i) {
        const DatosTecnico &d = m_ficha.tecnico(i);
        CajasTecnico &t = m_tecnicos[i];
        t.nombre->setText(d.nombre);
        t.apellidos->setText(d.apellidos);
        t.carnet->setText(d.carnet);
        t.dni->setText(d.dni);
        // Neither option set is a state of its own: clear both, then set one.
        t.basica->setAutoExclusive(false);
        // Qt refuses to uncheck the checked button of an exclusive set, so exclusion is off while
        // the values are written and on again afterwards for the user's clicks.
        t.especialista->setAutoExclusive(false);
        t.basica->setChecked(d.basica);
        // Bàsica wins when the record has both marks set, and the next leerCajas() then stores
        // Especialista as false.
        t.especialista->setChecked(!d.basica && d.especialista);
        t.basica->setAutoExclusive(true);
        t.especialista->setAutoExclusive(true);
    }
    m_mostrando = false;
}

// Takes the boxes as they stand, without trimming or checking, and writes straight into m_ficha,
// since empresa() and tecnico() give references to it.
void FrmEmpresa::leerCajas()
{
    DatosEmpresa &e = m_ficha.empresa();
    e.nombre = m_empresa->text();
    e.dniCif = m_dni->text();
    e.registro = m_registro->text();
    e.calle = m_calle->text();
    e.numero = m_numero->text();
    e.piso = m_piso->text();
    e.puerta = m_puerta->text();
    e.poblacion = m_poblacion->text();
    e.codigoPostal = m_cp->text();
    e.provincia = m_provincia->text();
    e.telefono = m_telefono->text();
    e.fax = m_fax->text();
    e.movil = m_movil->text();
    e.email = m_email->text();
    e.compania = m_compania->text();
    for (int i = 0; i < 5; ++i) {
        DatosTecnico &d = m_ficha.tecnico(i);
        const CajasTecnico &t = m_tecnicos[i];
        d.nombre = t.nombre->text();
        d.apellidos = t.apellidos->text();
        d.carnet = t.carnet->text();
        d.dni = t.dni->text();
        d.basica = t.basica->isChecked();
        d.especialista = t.especialista->isChecked();
    }
}

// Shows the record again after guardar() whatever the result, so the boxes match what m_ficha now
// holds. When the save fails the dialog stays open for another try.
void FrmEmpresa::acceptar()
{
    leerCajas();
    const bool guardado = m_ficha.guardar();
    mostrar();
    if (guardado)
        finalizarPrograma();
}
