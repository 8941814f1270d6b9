#include "sections/ui/frmDatosGenerales.h"

#include "kit/ui/Controles.h"
#include "platform/Conversions.h"
#include "platform/Database.h"
#include "platform/FailureReport.h"
#include "platform/Prompts.h"
#include "sections/ui/FiltroSoloLista.h"
#include "store/ProyectoActual.h"
#include "store/Sesion.h"

#include <QGroupBox>
#include <QVBoxLayout>

using namespace Controles;

frmDatosGenerales::frmDatosGenerales(QWidget *opener, ContextoSeccion ctx)
    : MarcoSeccion(QStringLiteral("frmDatosGenerales"), ctx, opener)
{
    auto *l = new QVBoxLayout(contenido());
    auto *frame1 = new QGroupBox(QStringLiteral("Caiguda de la Derivació Individual"), contenido());
    frame1->setObjectName(QStringLiteral("Frame1"));
    auto *l1 = new QVBoxLayout(frame1);
    opt[1] = opcion(frame1, "opt1", QStringLiteral("Comptadors concentrats en més d'un lloc 0,5%"));
    opt[2] = opcion(frame1, "opt2", QStringLiteral("Comptadors totalment concentrats 1%"));
    opt[3] = opcion(frame1, "opt3", QStringLiteral("Únic usuari on no existeix ZUD 1,5%"));
    for (int i = 1; i <= 3; ++i)
        l1->addWidget(opt[i]);
    l->addWidget(frame1);
    auto *frame2 = new QGroupBox(contenido());
    frame2->setObjectName(QStringLiteral("Frame2"));
    auto *l2 = new QVBoxLayout(frame2);
    opt[4] = opcion(frame2, "opt4", QStringLiteral("Ubicat en local"));
    opt[5] = opcion(frame2, "opt5", QStringLiteral("Ubicat en armari"));
    opt[4]->setChecked(true);
    l2->addWidget(opt[4]);
    l2->addWidget(opt[5]);
    l->addWidget(frame2);
    l->addWidget(etiqueta(contenido(), QStringLiteral("Seleccioni el Tècnic que signarà la MTD:")));
    cboTecnico = combo(contenido(), "cboTecnico", {}, false);
    FiltroSoloLista::instalar(cboTecnico, FiltroSoloLista::Modo::Descartar);
    l->addWidget(cboTecnico);
    l->addWidget(etiqueta(contenido(), QStringLiteral("Companyia Distribuidora:")));
    l->addWidget(caja(contenido(), "txtCompanyia"));
}

void frmDatosGenerales::llenarListas(FailureReport &r)
{
    const Cabecera &c = ctx().p.cabecera;
    const QString recordado = ReglasSecciones::claveTecnico(c.NombreTecnico, c.ApellidosTecnico);
    r.attempt([&] {
        for (const auto &t : ReglasSecciones::tecnicos(ctx().db))
            cboTecnico->addItem(t.texto, t.id);
        if (cboTecnico->count() > 0)
            cboTecnico->setCurrentIndex(0);
        for (int i = 0; i < cboTecnico->count(); ++i)
            if (cboTecnico->itemText(i) == recordado)
                cboTecnico->setCurrentIndex(i);
    });
}

void frmDatosGenerales::cargarDefectos(FailureReport &r)
{
    r.attempt([&] {
        const QVariant companyia =
            ctx().db.scalar(QString::fromUtf8("SELECT Compañia FROM Empresa WHERE IdEmpresa=1"));
        findChild<QLineEdit *>(QStringLiteral("txtCompanyia"))->setText(Conversions::valueToText(companyia));
    });
}

void frmDatosGenerales::cargarProyecto(FailureReport &)
{
    const Cabecera &c = ctx().p.cabecera;
    const int i = cboTecnico->findData(QVariant(c.IdTecnico));
    if (i >= 0)
        cboTecnico->setCurrentIndex(i);
    if (const int o = ReglasSecciones::opcionDeCaida(c.CaidaDerivacionIndividual))
        opt[o]->setChecked(true);
    if (c.UbicaDI == 0)
        opt[4]->setChecked(true);
    else if (c.UbicaDI == 1)
        opt[5]->setChecked(true);
}

bool frmDatosGenerales::comprobar(FailureReport &)
{
    QString error;
    if (!opt[1]->isChecked() && !opt[2]->isChecked() && !opt[3]->isChecked())
        error = QStringLiteral("Falta seleccionar una opció de Caiguda de la Derivació Individual");
    else if (!opt[4]->isChecked() && !opt[5]->isChecked())
        error = QStringLiteral("Falta seleccionar una opció de la Ubicació de la Derivació Individual");
    else if (cboTecnico->currentIndex() < 0)
        error = QStringLiteral("Falta seleccionar el Tècnic");
    else if (findChild<QLineEdit *>(QStringLiteral("txtCompanyia"))->text().trimmed().isEmpty())
        error = QStringLiteral("Falta indicar la Companyia Distribuidora");
    if (error.isEmpty())
        return true;
    Prompts::error(error);
    return false;
}

void frmDatosGenerales::guardar(FailureReport &r)
{
    Cabecera &c = ctx().p.cabecera;
    for (int o = 1; o <= 3; ++o)
        if (opt[o]->isChecked())
            c.CaidaDerivacionIndividual = ReglasSecciones::caidaDeOpcion(o);
    c.UbicaDI = opt[5]->isChecked() ? 1 : 0;
    const qint16 id = qint16(cboTecnico->currentData().toInt());
    c.IdTecnico = id;
    r.attempt([&] {
        for (const auto &t : ReglasSecciones::tecnicos(ctx().db)) {
            if (t.id != id)
                continue;
            c.NombreTecnico = t.nombre;
            c.ApellidosTecnico = t.apellidos;
            c.CarnetTecnico = t.carnet;
            c.NIFTecnico = t.dni;
        }
    });
    if (!ctx().s.NuevoProyecto)
        return;
    r.attempt([&] {
        const RecordSet rs = ctx().db.query(QStringLiteral("SELECT Nombre, Registro FROM Empresa WHERE IdEmpresa=1"));
        if (rs.isEmpty())
            return;
        c.NombreEmpresa = Conversions::valueToText(rs.value(0, 0));
        c.ReicEmpresa = Conversions::valueToText(rs.value(0, 1));
    });
}
