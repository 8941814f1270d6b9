#pragma once

// Registers the circuit editors (differentials at three levels, the two
// sub-board editors, the list of optional sub-boards) and the voltage-drop
// warning with the window registry.
void registerCircuitWindows();
