#include "app/RegisterWindows.h"

void registerAllWindows()
{
    // One call per subsystem that has windows to open by name.
}
