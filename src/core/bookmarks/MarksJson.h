#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/bookmarks/BookmarkList.h"
#include "core/bookmarks/DocMarks.h"
#include "core/doc/ByteStore.h"

namespace tavix {
// What tells a file's version: its size and hashes of its first and last
// bytes. A file another program changed almost always tells another.
struct MarksFingerprint {
    std::int64_t size = 0;
    std::string head;
    std::string tail;

    bool operator==(const MarksFingerprint&) const = default;
};
MarksFingerprint FingerprintOf(const ByteStore& bytes);

// A document's marks as they are kept: the file they belong to, its
// fingerprint, the bookmarks and the marked ranges.
struct StoredMarks {
    std::string path;
    MarksFingerprint fingerprint;
    BookmarkList bookmarks;
    std::vector<MarkedRange> ranges;
    std::int32_t skipped = 0; // entries that could not be read
};

std::string MarksToJson(const StoredMarks& marks);

enum class MarksRead {
    Ok,
    NotJson,
    WrongShape, // JSON, but not marks
};
// Reads marks written by MarksToJson. Entries that are not a bookmark or a
// range as written (a missing or wrong field, an empty range, a bookmark
// past the nine) are skipped and counted in `out.skipped`.
MarksRead MarksFromJson(const std::string& text, StoredMarks& out);
// Drops the marks that lie outside a document of `size` bytes; answers how many.
std::int32_t KeepInside(StoredMarks& marks, std::int64_t size);

// The name of the file that keeps the marks of the file at `path`, in the
// folder of kept marks: one file per path.
std::string MarksFileName(const std::string& path);

// Whole small files. Reading answers false when the file cannot be read
// (`missing` says when it is not there); writing writes a temporary beside
// it first, so that a failure leaves the old file.
bool ReadSmallFile(const std::string& path, std::string& text, bool& missing);
bool WriteSmallFile(const std::string& path, const std::string& text);
} // namespace tavix
