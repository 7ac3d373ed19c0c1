/*
 * Compares a file's present identity with the one last taken and the one last reported, so that
 * each change is told once.
 */
#include "core/doc/DiskWatch.h"

namespace tavix {
void DiskWatch::Take(const std::optional<FileIdentity>& now)
{
    watching = now.has_value() && now->exists;
    base = reported = watching ? *now : FileIdentity{};
}

void DiskWatch::Forget()
{
    Take(std::nullopt);
}

DiskWatch::Notice DiskWatch::Check(const std::optional<FileIdentity>& now)
{
    if (!watching || !now || *now == reported)
        return Notice::None;
    // Stored even when nothing is told: after A, a change to B, and back to A, a second B is
    // reported again.
    reported = *now;
    if (!now->exists)
        return Notice::Gone;
    // Put back as it was: nothing to tell.
    return *now == base ? Notice::None : Notice::Changed;
}

bool DiskWatch::WouldOverwriteChange(const std::optional<FileIdentity>& now) const
{
    return watching && now && now->exists && *now != base;
}
} // namespace tavix
