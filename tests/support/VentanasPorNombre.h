#pragma once

#include <QStringList>

// The windows that the main window opens by name, from its menus and
// toolbar (through the window registry).
inline const QStringList kVentanasPrincipal = {
    "frmEmpresa",   "frmClientes",   "frmPrincipal",  "frmModEli",
    "frmVisualizar", "frmImprimir",  "frmCopiarProyecto", "frmDestinos",
    "frmIgas",      "frmLineasInteriores", "frmReceptores", "frmActualizar",
    "frmRptImprimirInstrucc", "frmMapaSolar",
};

// The windows that the project form opens by name besides its section
// buttons' (FormularioProyecto::info(b).nombre).
inline const QStringList kVentanasFormulario = {"frmDiferencial", "frmInterruptor"};

// The windows that the photovoltaic calculator opens by name, from the map on.
inline const QStringList kVentanasFotovoltaica = {"frmCalcFotov", "frmCalcFotov1", "frmCalcFotov2",
                                                  "frmRptImprimirEsquemaFV"};
