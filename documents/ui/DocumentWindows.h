#pragma once

// Registers the document windows with the window registry: the print dialog,
// the preview, the single-instance report windows (the advice sheet among
// them) and the window of the signing certificate's choice,
// frmSelecCertificado.
void registerDocumentWindows();
