#pragma once

#include <array>
#include <cstdint>

#include "core/app/SettingsRecord.h"

namespace tavix {
constexpr int kSwatchCount = 20;

// The twenty colours offered by every colour popup, and how recently each was
// chosen: swatchRanks is always a permutation of 1 .. 20, 1 the most recent
// and 20 the place the next custom colour takes.
struct SwatchTable {
    std::array<ColorRef, kSwatchCount> swatchColors = {
        0x000000,
        0x000080,
        0x008000,
        0x008080,
        0x800000,
        0x800080,
        0x808000,
        0xC0C0C0,
        0xC0DCC0,
        0xF0CAA6,
        0xF0FBFF,
        0xA4A0A0,
        0x808080,
        0x0000FF,
        0x00FF00,
        0x00FFFF,
        0xFF0000,
        0xFF00FF,
        0xFFFF00,
        0xFFFFFF,
    };
    std::array<std::uint8_t, kSwatchCount> swatchRanks = {
        1,
        3,
        5,
        7,
        9,
        11,
        13,
        15,
        17,
        19,
        20,
        18,
        16,
        14,
        12,
        10,
        8,
        6,
        4,
        2,
    };
};

// The popup's keyboard grid: the swatches in rows of four, then "Other..."
// (index kSwatchCount) across the width below them. Left and Right run
// through them in order, Up and Down go a row; a step past the edge stays.
enum class GridStep { Left, Right, Up, Down };
int SwatchGridStep(int index, GridStep step);
constexpr int kSwatchColumns = 4;

// The table all colour buttons share for the run of the program.
SwatchTable& Swatches();

// The first swatch of colour c, or -1.
int FindSwatch(const SwatchTable& table, ColorRef c);

// Makes swatch k the most recently chosen; the ones chosen after it move
// down one rank.
void MoveToFront(SwatchTable& table, int k);

// Chooses colour c from the colour dialog: its swatch if one has it, else c
// replaces the least recently chosen swatch. Returns the index chosen, now
// at the front.
int ChooseCustomColor(SwatchTable& table, ColorRef c);
} // namespace tavix
