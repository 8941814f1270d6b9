#pragma once

// Registers the document windows with the window registry: the print dialog,
// the preview and the single-instance report windows (the advice sheet among
// them).
void registerDocumentWindows();
