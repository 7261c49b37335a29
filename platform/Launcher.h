// Starting an external program that ships next to this one (the firmware
// loader).
#pragma once

#include <string>

namespace plat {

// The folder this program's executable lives in (from /proc/self/exe),
// without a trailing '/'; empty when it cannot be found.
std::string ProgramFolder();

// Starts the program `fileName` from ProgramFolder() as a separate process
// and returns without waiting for it.
//   * The name is used as it stands: no shell, no arguments, blanks allowed.
//     It is looked up only in the program's own folder, never through PATH
//     or the current directory; an empty name, or one containing '/', ".."
//     or a NUL byte, is refused.
//   * The new process is detached: it runs in its own session, is never a
//     child of this process (no zombie is left behind), keeps the current
//     directory and environment, reads nothing from our standard input and
//     writes nothing into our standard output (the trace log).
// Returns true once the program has been executed; false when the name is
// refused, the file is missing or not an executable regular file, or the
// process could not be created or the program not executed.
bool LaunchProgram(const std::string& fileName);

}  // namespace plat
