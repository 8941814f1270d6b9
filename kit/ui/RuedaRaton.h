#pragma once

class QAbstractScrollArea;

// Mouse-wheel scrolling of a grid one line per wheel step: turned away from
// the user one line up, towards the user one line down. EngancharRueda
// installs it on the grid; DesengancharRueda takes it away again. Any
// number of grids may be hooked at once; hooking twice changes nothing.
void EngancharRueda(QAbstractScrollArea *grid);
void DesengancharRueda(QAbstractScrollArea *grid);
