/*
 * Loads both files into stores, runs one of the two compares over them and turns the outcome into
 * an exit code. The differences pass through a sink that writes each batch to the stream and
 * remembers whether there were any. That memory, not the outcome, tells exit code 1 from 0.
 */
#include "core/compare/CompareFiles.h"

#include <cinttypes>
#include <cstring>

#include "core/compare/CompareAligned.h"
#include "core/compare/CompareBytes.h"
#include "core/compare/DifferenceList.h"
#include "core/doc/ByteStore.h"
#include "core/doc/FileIO.h"

namespace tavix {
namespace {
// Why `path` did not open, for the message.
std::string OpenFailure(const std::string& path, LoadResult result, int error)
{
    switch (result) {
    case LoadResult::NotAFile: return path + ": not a regular file";
    case LoadResult::TooLarge:
    case LoadResult::NoMemory: return path + ": not enough memory to read it";
    default: return path + ": " + std::strerror(error);
    }
}

class PrintedDifferences : public CompareSink {
public:
    PrintedDifferences(std::FILE* out, bool aligned)
        : out_(out)
        , aligned_(aligned)
    {
    }
    bool Found(const Difference* batch, std::size_t count, std::int64_t, std::int64_t) override
    {
        for (std::size_t i = 0; i < count; ++i)
            std::fputs(DifferenceLine(batch[i], aligned_).c_str(), out_);
        // An empty batch only reports progress, so it must not make identical files count as
        // different.
        any_ = any_ || count > 0;
        return true;
    }
    bool Any() const { return any_; }

private:
    std::FILE* out_;
    bool aligned_;
    bool any_ = false;
};
} // namespace

int CompareFiles(
    const std::string& pathA, const std::string& pathB, bool aligned, std::FILE* out, std::string& err)
{
    ByteStore stores[2];
    const std::string* paths[2] = { &pathA, &pathB };
    // Both files must load before the compare starts, so a failed open returns 2 with nothing
    // printed.
    for (int i = 0; i < 2; ++i) {
        int error = 0;
        const LoadResult result = LoadWholeFile(paths[i]->c_str(), stores[i], error);
        if (result != LoadResult::Ok) {
            err = "tavix: " + OpenFailure(*paths[i], result, error) + "\n";
            return 2;
        }
    }
    PrintedDifferences printed(out, aligned);
    const CompareOutcome outcome = aligned ? CompareAligned(stores[0], stores[1], 0, 0, printed)
                                           : CompareBytes(stores[0], stores[1], 0, printed);
    // Flushed ahead of every return below, so the ranges found before a failed read are out when
    // the caller gets the error.
    std::fflush(out);
    switch (outcome.end) {
    case CompareEnd::Done: return printed.Any() ? 1 : 0;
    case CompareEnd::ReadFailed: {
        char offset[32];
        std::snprintf(offset, sizeof offset, "%" PRIX64, outcome.failedAt);
        err = "tavix: " + *paths[outcome.failedInB ? 1 : 0] + ": cannot be read at offset " + offset + "\n";
        return 2;
    }
    // Stopped is not expected here: the sink's Found returns true for each batch and no cancel
    // flag is passed.
    case CompareEnd::NoMemory:
    case CompareEnd::Stopped: break;
    }
    err = "tavix: not enough memory to compare\n";
    return 2;
}
} // namespace tavix
