#pragma once

#include <cstdlib>
#include <string>

#include "core/doc/ByteStore.h"
#include "core/doc/FileIO.h"

namespace tavix {
// The file at `path` opened as a store, as the editor opens it.
inline ByteStore OpenedStore(const std::string& path)
{
    ByteStore store;
    int error = 0;
    if (LoadWholeFile(path.c_str(), store, error) != LoadResult::Ok)
        std::abort();
    return store;
}
} // namespace tavix
