#include "app/EffectGroups.h"

#include "app/MainShell.h"

EffectGroups::EffectGroups(MainShell& shell) : ShellModule(shell) {}
