#pragma once

// The sections of a project, one button each on the project form. Each
// one is described by its entry of sections/TablaSecciones, which also
// gives their number.
enum class BotonSeccion {
    DadesGenerals,
    DadesTitular,
    Instalacion,
    Documentos,
    EmpresaMantenimiento,
    Observaciones,
    Comentarios,
    Elec5,
    Manteniment,
    CGP,
    TERRA,
    Icpm,
    IgaInstalacion,
    Spd,
    DiferencialOpcional,
    SubCuadroOpcional,
};

// What a window opened from a button of the project form reports back when
// it is left. The form paints the button and enables what follows:
//
// - At its load the window reads its flag of EstadoSecciones (true when the
//   section was complete when its button was pressed) and NuevoProyecto to
//   fill itself from the in-memory project or with defaults.
// - Accepted: the window has stored its values in the in-memory project and
//   calls the accepted report; the button turns complete and the buttons
//   that follow the section are enabled.
// - Cancelled: the window writes nothing and calls the cancelled report;
//   the button goes back to complete or empty by the flag, and the buttons
//   that follow it are enabled only when it is complete.
//
// The same protocol one level down serves the differential editor and the
// window of the switch ahead of a differential (row d of the panel).
//
// The project form (shell/FormularioProyecto) implements it and installs
// itself as the protocol of the run, protocoloSeccion(), which the windows
// report to. Reports of the installation data also count the differentials
// and set the rows up (ConfigurarDiferenciales, ColorearDiferenciales,
// IniciarDif); those of the individual derivation line set up the switches
// and enable the rows in use. The windows are opened by their names through
// the window registry, with the project form as opener, and disable it while
// open unless their entries of sections/TablaSecciones say otherwise.
class ProtocoloSeccion
{
public:
    virtual ~ProtocoloSeccion() = default;

    // `completa` is false only for the list of optional sub-boards, whose
    // accept leaves the button empty when no sub-board is left.
    virtual void seccionAceptada(BotonSeccion boton, bool completa = true) = 0;
    virtual void seccionCancelada(BotonSeccion boton) = 0;

    // The differential editor of row d: accepted paints it complete and
    // shows its delete button; both clear ModificandoDiferencial.
    virtual void diferencialAceptado(int d) = 0;
    virtual void diferencialCancelado(int d) = 0;
    // A differential of the main board stored its breakers: decides again
    // whether the differentials need a switch ahead of them. Throws on a
    // count that is not a number.
    virtual void ConfigurarDiferenciales() = 0;

    // The switch ahead of differential d: accepted paints it complete when
    // InterruptorDif(d) holds a rating and empty when it does not.
    virtual void interruptorAceptado(int d) = 0;
    virtual void interruptorCancelado(int d) = 0;
};

// The protocol of the run, as the installed provider gives it. The
// program's is the project form: shell/FormularioProyecto.cpp installs
// formularioProyecto() as the provider while the program loads, so the form
// is made when it is first used, by whichever window or report comes first.
// Asking with no provider installed ends the program.
ProtocoloSeccion &protocoloSeccion();
void instalarProtocoloSeccion(ProtocoloSeccion &(*proveedor)());
