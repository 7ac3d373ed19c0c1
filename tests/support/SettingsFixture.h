#pragma once

#include <gtest/gtest.h>

#include <cstdint>

#include "core/app/SettingsRecord.h"

namespace tavix {
// A test on the application's settings: while it runs every setting is at
// its default, or with the two numbers the lines are fixed at `bytesPerLine`
// bytes and the offset column is `offsetLength` wide; afterwards every
// setting is as it was before.
class SettingsFixture : public ::testing::Test {
protected:
    SettingsFixture();
    SettingsFixture(std::int32_t bytesPerLine, std::int32_t offsetLength);
    ~SettingsFixture() override;
    SettingsFixture(const SettingsFixture&) = delete;
    SettingsFixture& operator=(const SettingsFixture&) = delete;

    // The application's settings, which the windows of the test are given.
    SettingsRecord& settings;

private:
    SettingsRecord saved;
};
} // namespace tavix
