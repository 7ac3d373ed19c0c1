#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/view/ViewState.h"

namespace tavix {
// The rows of the data inspector: what the bytes at the caret read as, and
// the bytes a value typed into a row stands for. Texts are UTF-8.

enum class InspectorRow : int {
    Binary,
    Int8,
    UInt8,
    Int16,
    UInt16,
    Int32,
    UInt32,
    Int64,
    UInt64,
    Float,
    Double,
    Ansi,
    Oem,
    Utf8,
    UnixTime32,
    UnixTime64,
};
constexpr int kInspectorRowCount = 16;

// The bytes the inspector reads at most.
constexpr std::size_t kInspectorBytes = 8;

// Where the inspector reads: at the caret, or at the first selected byte
// while a selection hides the caret; within 0 .. size.
std::int64_t InspectedOffset(const SelectionState& selection, std::int64_t caret, std::int64_t size);

// The row's label, and what a value of it looks like (for a refusal).
const char* InspectorRowName(InspectorRow row);
const char* InspectorRowExpects(InspectorRow row);

// The row's value for the `available` bytes at `bytes` (the caret's bytes up
// to the end of the data, at most kInspectorBytes are looked at), numbers of
// several bytes read in big-endian order when `bigEndian`. Empty when the
// value needs more bytes than there are, or they are no such value (no
// UTF-8 sequence, no date the calendar has, a control character).
std::string InspectorText(InspectorRow row, const std::uint8_t* bytes, std::size_t available, bool bigEndian);

// The bytes that `text` typed into the row stands for; nothing when it is no
// value of the row.
struct InspectorBytes {
    std::uint8_t bytes[kInspectorBytes] = {};
    int count = 0;
};
std::optional<InspectorBytes> ParseInspectorText(InspectorRow row, std::string_view text, bool bigEndian);
} // namespace tavix
