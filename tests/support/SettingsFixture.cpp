/*
 * Moves the application's settings aside during a test and moves them back at its end, working on
 * the application's own record through a reference.
 */
#include "SettingsFixture.h"

#include <utility>

#include "app/BynexApp.h"

namespace tavix {
SettingsFixture::SettingsFixture()
    : settings(App().settings)
    , saved(std::move(App().settings))
{
    // The move left this record's contents unspecified, so the defaults are assigned outright.
    settings = SettingsRecord();
}

SettingsFixture::SettingsFixture(std::int32_t bytesPerLine, std::int32_t offsetLength)
    : SettingsFixture()
{
    settings.autoBytesPerLine = kFixedBytesPerLine;
    settings.bytesPerLine = bytesPerLine;
    settings.offsetLength = offsetLength;
}

SettingsFixture::~SettingsFixture()
{
    settings = std::move(saved);
}
} // namespace tavix
