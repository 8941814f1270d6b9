#pragma once

// Registers the project form, the project list for modifying or deleting
// and the copy window with the window registry.
void registerShellProjectWindows();
