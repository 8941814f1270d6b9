#pragma once

struct CuadroGeneral;

// The switches ahead of the differentials of the main board, which the
// project form offers when a general switch or a differential carries
// 40 A or more.

// The rating, in A, from which a switch goes ahead.
constexpr double kIntensidadInterruptorPrevio = 40.0;

// Whether differential d needs a switch ahead of it: the breakers of its
// seven lines add up to 40 A or more. A blank rating counts 0; one that is
// no number throws KarvoError 13 (6 when out of range).
bool DiferencialPideInterruptor(const CuadroGeneral &c, int d);

// Whether a general switch of this rating, in A, puts a switch ahead of
// the differentials: 40 A or more.
bool InterruptorGeneralPideInterruptores(double intensidad);
