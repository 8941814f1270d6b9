#pragma once

// Registers the window of the signing certificate's choice,
// frmSelecCertificado, with the window registry.
void registerSigningWindows();
