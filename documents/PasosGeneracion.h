#pragma once

#include <functional>

// One step of a document run that changes a file on disk: the project's
// folder made, a document's temporary file written, a file put in place
// under its final name, an earlier file removed.
//
// For the crash tests: with KARVO_PARADA_GENERACION=k in the environment the
// process ends at once after its k-th step, as a crash there would, without
// cleaning up anything. Without it a step does nothing.
void PasoGeneracion();

// For the tests of what another account may do while a run writes: a
// function each step calls first (an empty one: none).
void ObservarPasosGeneracion(std::function<void()> observador);
