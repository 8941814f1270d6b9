#pragma once

// Registers the catalogue windows with the window registry under their
// names: frmDestinos, frmIgas, frmLineasInteriores, frmReceptores,
// frmClientes and frmEmpresa.
void registerCatalogueWindows();
