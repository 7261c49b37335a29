#include "app/PresetTransfer.h"

#include "app/MainShell.h"

PresetTransfer::PresetTransfer(MainShell& shell) : ShellModule(shell) {}
