#pragma once

#include <sys/stat.h>

#include <string>

namespace tavix {
// What a new file that replaces another must keep of it: its owner, group,
// permissions (the setuid and setgid bits too), extended attributes and
// access lists. Each step tells whether the new file kept it.

// Gives `fd` the owner and group of `old`. Done first: changing the owner
// clears the setuid and setgid bits, which KeepMode then sets.
[[nodiscard]] bool KeepOwner(int fd, const struct stat& old);
// Copies every extended attribute of the file `from` (access lists are
// attributes too) to `fd`. True when there were none or every one was
// copied.
[[nodiscard]] bool CopyAttributes(const std::string& from, int fd);
// Gives `fd` the permissions of `old`, after its bytes are written (a write
// by an ordinary user clears the setuid bit), and proves that the owner,
// the group and the permissions are now those of `old`.
[[nodiscard]] bool KeepMode(int fd, const struct stat& old);
} // namespace tavix
