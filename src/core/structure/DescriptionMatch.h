#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/structure/KsyModel.h"

namespace tavix {
// What tells a file of a description's format: the extensions of its
// meta/file-extension and the bytes its first fields must hold.
struct DescriptionSignature {
    std::vector<std::string> extensions; // lower case, without the dot
    std::string leading; // the `contents` of the fields at the start, in order
};

DescriptionSignature SignatureOf(const KsySchema& schema);

// How well a file named `fileName` whose first bytes are `head` fits: 0 not
// at all. A description whose first fields have contents fits only a file
// that starts with them (the longer they are, the better); one without fits
// by its extension alone. A fitting extension adds a little.
int MatchScore(const DescriptionSignature& signature, std::string_view fileName, std::string_view head);

// The bytes of a file's start that MatchScore needs for any description.
constexpr std::size_t kMatchHeadBytes = 64;
} // namespace tavix
