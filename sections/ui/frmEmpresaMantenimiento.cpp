/*
 * Builds the maintenance company window and moves its data between the project header and the
 * controls. llenarListas first puts in the installing company's name, register number and
 * category; cargarProyecto then replaces that category when the header holds one. guardar writes
 * the register number and the category back. The text boxes are found again by object name, the
 * two category buttons through members.
 */
#include "sections/ui/frmEmpresaMantenimiento.h"

#include "kit/ui/Controles.h"
#include "kit/ui/TextoCaja.h"
#include "platform/Conversions.h"
#include "platform/Database.h"
#include "platform/FailureReport.h"
#include "platform/Prompts.h"
#include "sections/ReglasSecciones.h"
#include "store/ProyectoActual.h"

#include <QGridLayout>
#include <QGroupBox>

using namespace Controles;

frmEmpresaMantenimiento::frmEmpresaMantenimiento(QWidget *opener, ContextoSeccion ctx)
    : MarcoSeccion(QStringLiteral("frmEmpresaMantenimiento"), ctx, opener)
{
    // The names given here are the keys for the later findChild calls, whose result is used
    // without a null test, so a renamed box must be renamed in those calls too.
    auto *l = new QGridLayout(contenido());
    l->addWidget(etiqueta(contenido(), QStringLiteral("MANTENIMENT (Conservador inicial)")), 0, 0, 1, 2);
    l->addWidget(etiqueta(contenido(), QStringLiteral("Empresa")), 1, 0);
    l->addWidget(caja(contenido(), "txtEmpresa"), 1, 1);
    l->addWidget(etiqueta(contenido(), QStringLiteral("Nº Inscripció del Registre")), 2, 0);
    auto *txtReic = caja(contenido(), "txtReic");
    txtReic->setAlignment(Qt::AlignCenter);
    l->addWidget(txtReic, 2, 1);
    auto *categoria = new QGroupBox(QStringLiteral("Categoria"), contenido());
    auto *cl = new QHBoxLayout(categoria);
    optBasica = opcion(categoria, "optBasica", QStringLiteral("Bàsica"));
    optEspecialista = opcion(categoria, "optEspecialista", QStringLiteral("Especialista"));
    cl->addWidget(optBasica);
    cl->addWidget(optEspecialista);
    l->addWidget(categoria, 3, 0, 1, 2);
}

void frmEmpresaMantenimiento::llenarListas(FailureReport &r)
{
    // The installing company is proposed first; a stored section then
    // overwrites the proposal.
    r.attempt([&] {
        const RecordSet empresa = ctx().db.query(QStringLiteral("SELECT * FROM Empresa WHERE IdEmpresa=1"));
        const RecordSet tecnico = ctx().db.query(QStringLiteral("SELECT * FROM Tecnicos WHERE IdTecnico=1"));
        // With no company row the user gets the message and the boxes stay as they were. A missing
        // technician row only leaves the category unproposed.
        if (empresa.isEmpty()) {
            Prompts::error(QStringLiteral("Error al carregar les dades de l'empresa"));
            return;
        }
        TextoCaja::poner(contenido()->findChild<QLineEdit *>(QStringLiteral("txtEmpresa")),
                         Conversions::valueToText(empresa.value(0, QStringLiteral("Nombre"))));
        TextoCaja::poner(contenido()->findChild<QLineEdit *>(QStringLiteral("txtReic")),
                         Conversions::valueToText(empresa.value(0, QStringLiteral("Registro"))));
        const QString categoria = tecnico.isEmpty() ? QString()
                                                    : Conversions::valueToText(tecnico.value(0, QStringLiteral("Categoria")));
        if (categoria == QLatin1String("B"))
            optBasica->setChecked(true);
        else if (categoria == QLatin1String("E"))
            optEspecialista->setChecked(true);
    });
}

void frmEmpresaMantenimiento::cargarProyecto(FailureReport &)
{
    // Any value but 1 or 2 leaves the proposal standing. With a proposed "B" and a stored 2,
    // Especialista is switched on and Bàsica goes off, because buttons sharing a parent exclude
    // each other.
    const qint16 categoria = ctx().p.cabecera.CategoriaMantenimiento;
    if (categoria == 1)
        optBasica->setChecked(true);
    else if (categoria == 2)
        optEspecialista->setChecked(true);
}

void frmEmpresaMantenimiento::guardar(FailureReport &)
{
    Cabecera &c = ctx().p.cabecera;
    c.ReicMantenimiento =
        ReglasSecciones::registroNueveDigitos(contenido()->findChild<QLineEdit *>(QStringLiteral("txtReic"))->text());
    // With neither button on, the header keeps its previous category.
    if (optBasica->isChecked())
        c.CategoriaMantenimiento = 1;
    else if (optEspecialista->isChecked())
        c.CategoriaMantenimiento = 2;
}
