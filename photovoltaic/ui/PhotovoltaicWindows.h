#pragma once

// Registers the photovoltaic calculator's windows: the map (opened by the
// main window's "Càlcul Fotovoltaic"), the hub, the inputs, the results
// and the diagram.
void registerPhotovoltaicWindows();
