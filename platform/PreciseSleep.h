// PreciseSleep: short sleeps that end close to their deadline.
//
// The kernel may let a sleeping thread wake up to its timer slack (50 us
// by default) late, so that wake-ups can be batched. A thread that paces
// output with hundreds of millisecond sleeps (the frame sender) adds that up
// to a visible delay; it asks for the smallest slack instead.
#pragma once

namespace plat {

// Sets the calling thread's timer slack to the smallest the system allows.
// Answers false when the system refuses (the thread keeps its slack).
bool UsePreciseSleeps();

}  // namespace plat
