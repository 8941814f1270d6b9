#include "circuits/SubcuadrosIga.h"

#include "circuits/VistaDiferencial.h"
#include "platform/Database.h"
#include "platform/Prompts.h"
#include "store/EstadoSecciones.h"
#include "store/ProyectoActual.h"
#include "store/SeccionesProyecto.h"
#include "store/Sesion.h"


void EliminarLineasSubcuadroIga(ProyectoActual &p, int s, int j)
{
    DatosSubcuadroIga &g = p.subcuadrosIga;
    VistaDiferencial::subcuadroIga(p, s, j).vaciar();
    g.SubcuadroIga(s).EstadoDifSub(j) = Variante(QString());
    for (int k = j + 1; k < 4; ++k) {
        const VistaDiferencial desde = VistaDiferencial::subcuadroIga(p, s, k);
        VistaDiferencial::subcuadroIga(p, s, k - 1).copiarDe(desde);
        g.SubcuadroIga(s).EstadoDifSub(k - 1) = g.SubcuadroIga(s).EstadoDifSub(k);
        desde.vaciar();
        g.SubcuadroIga(s).EstadoDifSub(k) = Variante(QString());
    }
}

void EliminarSubcuadroIga(ProyectoActual &p, int i)
{
    // The spare place never holds a sub-board, so the last one in use ends
    // empty.
    Tabla<Subcuadro, kSubcuadrosIga> &g = p.subcuadrosIga.SubcuadroIga;
    for (int k = i; k < kSubcuadrosOpcionales; ++k) {
        g(k) = g(k + 1);
        g(k + 1) = SubcuadroVacio();
    }
}

ListaSubcuadrosIga::ListaSubcuadrosIga(ProyectoActual &p, Sesion &s, EstadoSecciones &e, Database &db)
    : m_p(p), m_s(s), m_e(e), m_db(db)
{
}

bool ListaSubcuadrosIga::existe(int i) const
{
    return HaySubcuadrosIga(m_db, m_p, m_s.NumProyecto, qint16(i));
}

void ListaSubcuadrosIga::cargar()
{
    const bool vacia = m_s.NuevoProyecto && !m_e.ModificandoSubcuadrosIga;
    for (int i = 0; i < kSubcuadrosOpcionales; ++i) {
        const bool hay = !vacia && existe(i);
        m_botones[i] = {hay ? EstadoBoton::Correcte : EstadoBoton::Buit, hay};
    }
}

void ListaSubcuadrosIga::abrir(int i)
{
    m_e.ModificandoSubcuadroIga.at(std::size_t(i)) = m_botones.at(i).estado != EstadoBoton::Buit;
    m_botones[i].estado = EstadoBoton::Modificant;
    m_s.SubcuadroIgaActual = qint16(i);
}

bool ListaSubcuadrosIga::eliminar(int i)
{
    m_s.SubcuadroIgaActual = qint16(i);
    if (!Prompts::yesNo(QStringLiteral("Vol eliminar el Subcuadre %1?").arg(i + 1), QStringLiteral("Info"),
                        PromptIcon::Critical))
        return false;
    m_botones.at(i) = {EstadoBoton::Buit, false};
    for (int k = i; k < kSubcuadrosOpcionales; ++k) {
        const bool siguiente =
            k + 1 < kSubcuadrosOpcionales && m_p.subcuadrosIga.SubcuadroIga(k + 1).DisjuntorSub != 0;
        m_botones[k] = {siguiente ? EstadoBoton::Correcte : EstadoBoton::Buit, siguiente};
    }
    EliminarSubcuadroIga(m_p, i);
    Prompts::instance().show({QStringLiteral("Recordi de modificar el número de DIFERENCIALS a Dades de la Insta·lació"),
                              QStringLiteral("Info"), PromptIcon::Critical, PromptButtons::Ok});
    return true;
}

bool ListaSubcuadrosIga::aceptar()
{
    bool alguno = false;
    for (int i = 0; i < kSubcuadrosOpcionales; ++i)
        if (existe(i)) {
            m_botones[i].estado = EstadoBoton::Correcte;
            alguno = true;
        }
    return alguno;
}

bool ListaSubcuadrosIga::cancelarCompleto() const
{
    return m_e.ModificandoSubcuadrosIga;
}

void ListaSubcuadrosIga::subcuadroAceptado(int i)
{
    m_botones.at(i) = {EstadoBoton::Correcte, true};
}

void ListaSubcuadrosIga::subcuadroCancelado(int i, bool existia)
{
    m_botones.at(i).estado = existia ? EstadoBoton::Correcte : EstadoBoton::Buit;
}
