// Whole-file replacement that never leaves a half-written file behind.
#pragma once

#include <string>
#include <string_view>

namespace plat {

// Writes `content` to a new temporary file in the folder of `path`, flushes
// it to the disk and renames it over `path`. On success `path` holds exactly
// `content` (an existing file keeps its permission bits); on any failure
// `path` is left as it was, the temporary file is removed and the result is
// false. `path` names a file, its folder must exist.
bool ReplaceFileAtomically(const std::string& path, std::string_view content);

}  // namespace plat
