#include "app/VolumeLimits.h"

#include "app/MainShell.h"

VolumeLimits::VolumeLimits(MainShell& shell) : ShellModule(shell) {}
