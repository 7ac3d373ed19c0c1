#pragma once

#include <cstdint>
#include <optional>

#include "core/base/ColorRef.h"
#include "core/doc/ByteStore.h"
#include "core/doc/ChangedBytes.h"
#include "core/view/Highlights.h"

namespace tavix {
// The background colours of changed bytes.
struct ChangedColors {
    ColorRef overwritten = 0;
    ColorRef inserted = 0;
};

// Colours the bytes of `present` that differ from `saved`, once it has been
// given colours; both are read at each Collect, so they may change between
// calls. `version` numbers the versions `present` becomes, each anew.
class ChangedHighlights : public HighlightSource {
public:
    ChangedHighlights(const ByteStore& present, const SavedVersion& saved, const std::uint64_t& version)
        : present_(present)
        , saved_(saved)
        , version_(version)
    {
    }
    void SetColors(const ChangedColors& colors) { colors_ = colors; }

    void Collect(std::int64_t begin, std::int64_t end, std::vector<Highlight>& out) const override;

private:
    const ByteStore& present_;
    const SavedVersion& saved_;
    const std::uint64_t& version_;
    std::optional<ChangedColors> colors_;
};
} // namespace tavix
