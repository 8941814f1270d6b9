#include "sections/ui/SectionWindows.h"

#include "kit/ui/WindowRegistry.h"
#include "sections/ui/frmComentariosMemoria.h"
#include "sections/ui/frmDatosGenerales.h"
#include "sections/ui/frmDiferencialOpcional.h"
#include "sections/ui/frmDocumentosPresentados.h"
#include "sections/ui/frmElec5.h"
#include "sections/ui/frmEmpresaMantenimiento.h"
#include "sections/ui/frmIcpm.h"
#include "sections/ui/frmIgaInstalacion.h"
#include "sections/ui/frmInstalacion.h"
#include "sections/ui/frmInterruptor.h"
#include "sections/ui/frmManteniment.h"
#include "sections/ui/frmObservacionesCertificado.h"
#include "sections/ui/frmSpd.h"
#include "sections/ui/frmTitular.h"
#include "sections/ui/frmZudCgp.h"
#include "sections/ui/frmZudTerra.h"

namespace {

template<typename W>
void registrar(const char *nombre)
{
    WindowRegistry::add(QLatin1String(nombre), [](QWidget *opener) -> QWidget * { return new W(opener); });
}

} // namespace

void registerSectionWindows()
{
    registrar<frmDatosGenerales>("frmDatosGenerales");
    registrar<frmTitular>("frmTitular");
    registrar<frmInstalacion>("frmInstalacion");
    registrar<frmDocumentosPresentados>("frmDocumentosPresentados");
    registrar<frmEmpresaMantenimiento>("frmEmpresaMantenimiento");
    registrar<frmObservacionesCertificado>("frmObservacionesCertificado");
    registrar<frmComentariosMemoria>("frmComentariosMemoria");
    registrar<frmManteniment>("frmManteniment");
    registrar<frmElec5>("frmElec5");
    registrar<frmZudCgp>("frmZudCgp");
    registrar<frmZudTerra>("frmZudTerra");
    registrar<frmIcpm>("frmIcpm");
    registrar<frmIgaInstalacion>("frmIgaInstalacion");
    registrar<frmSpd>("frmSpd");
    registrar<frmDiferencialOpcional>("frmDiferencialOpcional");
    registrar<frmInterruptor>("frmInterruptor");
}
