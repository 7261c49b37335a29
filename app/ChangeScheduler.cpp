#include "app/ChangeScheduler.h"

#include "app/MainShell.h"

ChangeScheduler::ChangeScheduler(MainShell& shell) : ShellModule(shell) {}
