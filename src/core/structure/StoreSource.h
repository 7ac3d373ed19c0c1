#pragma once

#include "core/doc/ByteStore.h"
#include "core/structure/ByteSource.h"

namespace tavix {
// The bytes of one version of a document: the version is a value, so the
// source reads exactly the bytes it was made from, on any thread, whatever
// edits the document makes meanwhile.
class StoreSource final : public ByteSource {
public:
    explicit StoreSource(ByteStore version)
        : version_(std::move(version))
    {
    }
    std::int64_t Size() const override { return version_.Size(); }
    bool Read(std::int64_t pos, std::int64_t count, std::uint8_t* out) const override
    {
        return version_.Read(pos, count, out);
    }

private:
    ByteStore version_;
};
} // namespace tavix
