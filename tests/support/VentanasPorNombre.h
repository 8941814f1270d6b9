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
// buttons' (FormularioProyecto::info(b).ventana).
inline const QStringList kVentanasFormulario = {"frmDiferencial", "frmInterruptor"};
