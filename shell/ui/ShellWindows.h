#pragma once

// Registers the shell's windows with the window registry: the project
// form, the project list for modifying or deleting, the copy window and
// the update window.
void registerShellWindows();
