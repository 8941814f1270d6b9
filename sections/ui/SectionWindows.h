#pragma once

// Registers the sixteen section windows of the project form with the
// window registry, each under its own name.
void registerSectionWindows();
