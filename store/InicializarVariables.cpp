#include "store/InicializarVariables.h"

#include "store/ProyectoActual.h"
#include "store/Sesion.h"

#include <memory>

namespace {

// The reset values of the boards, made once; resetting copies them over
// (cheap: the texts are shared empty strings).
struct Plantillas
{
    CuadroGeneral cuadro;
    DatosSubcuadroIga iga;
    RespuestasElec5 elec5;

    Plantillas()
    {
        cuadro.SubcuadroPia.fill(SubcuadroVacio());
        iga.SubcuadroIga.fill(SubcuadroVacio());
    }
};

const Plantillas &plantillas()
{
    static const std::unique_ptr<Plantillas> instance = std::make_unique<Plantillas>();
    return *instance;
}

void reiniciarCabecera(Cabecera &c)
{
    const Cabecera antes = c;
    c = Cabecera();

    c.ImpresoElec1 = 1;
    c.CertificatBaixaTensio = 1;
    c.FotocopiaDni = 1;
    c.TensionPrincipal = QStringLiteral("0");
    c.ConductoEnterradoIga = QStringLiteral("0");
    c.TensionInstalacion = 0;
    c.ProyectoMemoria = 0;
    c.ObservacionesCertificado = Variante(QString());
    c.ObsProyecto = Variante(QString());
    c.ObsDireccionObra = Variante(QString());
    c.ComentariosMemoria = Variante(QString());

    // Kept from the project last loaded or edited.
    c.IdTecnico = antes.IdTecnico;
    c.NombreTecnico = antes.NombreTecnico;
    c.CarnetTecnico = antes.CarnetTecnico;
    c.ApellidosTecnico = antes.ApellidosTecnico;
    c.DniTecnico = antes.DniTecnico;
    c.NombreEmpresa = antes.NombreEmpresa;
    c.ReicEmpresa = antes.ReicEmpresa;
    c.CompanyiaDistribuidora = antes.CompanyiaDistribuidora;
    c.NombreIngeniero = antes.NombreIngeniero;
    c.ColeIngeniero = antes.ColeIngeniero;
    c.NumIngeniero = antes.NumIngeniero;
    c.NifIngeniero = antes.NifIngeniero;
    c.InBaseCGP = antes.InBaseCGP;
    c.InCartutxCGP = antes.InCartutxCGP;
    c.TipoCGP = antes.TipoCGP;
    c.EnlaceTerra = antes.EnlaceTerra;
    c.ValorTerra = antes.ValorTerra;
    c.TipoTerra = antes.TipoTerra;
    c.ElectroTerra = antes.ElectroTerra;
    c.NumeroCliente = antes.NumeroCliente;
    c.PisoCliente = antes.PisoCliente;
    c.PuertaCliente = antes.PuertaCliente;
    c.NumDiferenciales = antes.NumDiferenciales;
    c.DifSubCap1 = antes.DifSubCap1;
    c.DifSubCap2 = antes.DifSubCap2;
    c.DifSubCap3 = antes.DifSubCap3;
    c.CaidaDerivacionIndividual = antes.CaidaDerivacionIndividual;
    c.UbicaDI = antes.UbicaDI;
    c.FechaProyecto = antes.FechaProyecto;
    c.CaracteristicasEdificio = antes.CaracteristicasEdificio;
}

} // namespace

void InicializarVariables(ProyectoActual &p, Sesion &s)
{
    const Plantillas &reset = plantillas();
    p.cuadroGeneral = reset.cuadro;
    p.subcuadrosIga = reset.iga;
    p.respuestasElec5 = reset.elec5;
    reiniciarCabecera(p.cabecera);

    s.ProtegerDiferencial = false;
    s.SubcuadroIgaActual = 0;
    s.IgasModificadas = false;
}

void InicializarVariables()
{
    InicializarVariables(proyectoActual(), sesion());
}
