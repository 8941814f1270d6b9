#pragma once

struct CuadroGeneral;

// The record of one main-board differential as the project form's delete
// moves it: the differential, its seven lines and the sub-board hung on one
// of its lines.

// True when a line 1 to 7 of differential d has a breaker (a text that is
// not empty after trimming).
bool DiferencialConPias(const CuadroGeneral &c, int d);

// True when a line of differential d has the receiver "SUBQUADRE" (upper
// case compared).
bool DiferencialConSubquadre(const CuadroGeneral &c, int d);

// Empties differential d: texts empty, numbers 0, flags false, except the
// hung sub-board's burial depth ("0") and its differentials' button states
// (empty text).
void LimpiarDiferencial(CuadroGeneral &c, int d);

// Copies differential `desde` into place `hasta`; the hung sub-board goes
// along only when a line of the source carries it, and its row becomes that
// line's. The sub-board of `hasta` is left as it was otherwise.
void CopiarDiferencial(CuadroGeneral &c, int desde, int hasta);

// Deletes differential k: empties it and moves every later one (to 35) one
// place up, the last place ending empty.
void EliminarDiferencial(CuadroGeneral &c, int k);
