#pragma once

// The state a test run shares between test functions: the session, the
// in-memory project, the print and section flags, the photovoltaic
// calculator's record, the installed prompts service. Each test function that touches any of it starts with one
// reset (usually from its init()):
//
//   void init() { TestState::reset(); ... }
namespace TestState {

void reset();

// Runs the pending deferred deletes and events: a window closed with
// WA_DeleteOnClose is gone afterwards.
void procesarCierres();

} // namespace TestState
