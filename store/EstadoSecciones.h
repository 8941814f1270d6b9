#pragma once

#include <array>

// One flag per section window of the project form: true when the section
// already held data when its button was pressed.
struct EstadoSecciones
{
    bool ModificandoDatosGenerales = false;
    bool ModificandoTitular = false;
    bool ModificandoInstalacion = false;
    bool ModificandoDocumentos = false;
    bool ModificandoEmpresaMantenimiento = false;
    bool ModificandoObservaciones = false;
    bool ModificandoComentarios = false;
    bool ModificandoElec5 = false;
    bool ModificandoManteniment = false;
    bool ModificandoCgp = false;
    bool ModificandoTerra = false;
    bool ModificandoIcpm = false;
    bool ModificandoIga = false;
    bool ModificandoSpd = false;
    bool ModificandoDifOpcional = false;
    bool ModificandoSubcuadrosIga = false;
    bool ModificandoDiferencial = false;
    bool ModificandoInterruptor = false;
    bool ModificandoDiferencialSub = false;
    bool ModificandoDiferencialSubPia = false;
    bool ModificandoSubcuadroPia = false;
    std::array<bool, 9> ModificandoSubcuadroIga{}; // 0..7 used

    // Clears every flag, of the array elements 0 to 7 (8 is left alone).
    void BorrarIndicadores();
};

EstadoSecciones &estadoSecciones();
