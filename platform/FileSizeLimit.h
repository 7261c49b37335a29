// What the program does at a file size limit (ulimit -f, RLIMIT_FSIZE).
// Qt-free, POSIX.
#pragma once

namespace plat {

// Makes a write past the file size limit fail with EFBIG instead of killing
// the process: the system's default for SIGXFSZ ends the program in the
// middle of whatever it writes (a write in place half grown, the trace
// cut). With it ignored the whole-file writer cuts a growth back and gives
// the reason, and the trace (log.txt) just stops growing while the program
// runs on. The program's main calls it first; it holds for the whole
// process. A program it starts (plat::LaunchProgram) gets the system's
// default back before exec.
void IgnoreFileSizeSignal();

}  // namespace plat
