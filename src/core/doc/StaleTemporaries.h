#pragma once

#include <string>

namespace tavix {
// The temporary files of atomic saves: `.NAME.tavix-PID-XXXXXX` beside the
// file NAME, so that the process a temporary file belongs to can be told
// from its name.

// The pattern for mkostemp of a temporary file beside `name` in `folder`
// ("" for the current folder), for this process.
std::string TemporaryPattern(const std::string& folder, const std::string& name);

// Removes the temporary files beside `name` in `folder` that a save of
// this user left behind when its process was killed: those whose process
// no longer runs. Whatever cannot be told or removed stays.
void RemoveStaleTemporaries(const std::string& folder, const std::string& name);
} // namespace tavix
