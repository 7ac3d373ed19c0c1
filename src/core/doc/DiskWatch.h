#pragma once

#include <optional>

#include "core/platform/FileIdentity.h"

namespace tavix {
// Whether a document's file changed on disk since the document loaded or
// saved it, reported once per change.
class DiskWatch {
public:
    enum class Notice {
        None, // as loaded or saved, or this state was reported already
        Changed, // another program wrote or replaced the file
        Gone, // the file was deleted or renamed
    };

    // The file as the document has just loaded or saved it.
    void Take(const std::optional<FileIdentity>& now);
    // No file to watch (a new document).
    void Forget();
    bool Watching() const { return watching; }

    // What to tell the user about the file's state `now`: a state differs
    // from the one last reported only once. A state that cannot be told
    // reports nothing.
    Notice Check(const std::optional<FileIdentity>& now);
    // Saving over the file in state `now` would overwrite what another
    // program wrote there since the document loaded or saved it.
    bool WouldOverwriteChange(const std::optional<FileIdentity>& now) const;

private:
    bool watching = false;
    FileIdentity base; // as loaded or saved
    FileIdentity reported; // the state last reported (or `base`)
};
} // namespace tavix
