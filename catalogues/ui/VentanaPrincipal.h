#pragma once

class QWidget;

// The program's main window (the one named "MDIfrmMain", else the first
// main window shown); nullptr while there is none.
QWidget *VentanaPrincipal();

// Grid widths are given in twips; the screen takes pixels.
int TwipsAPixeles(int twips);
