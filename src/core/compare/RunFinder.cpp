#include "core/compare/RunFinder.h"

#include <cstring>

namespace tavix {
namespace {
// The first index from `i` on where x and y differ, or n: equal stretches
// are passed in large steps that the library's memcmp takes at full width.
std::size_t NextDifference(const std::uint8_t* x, const std::uint8_t* y, std::size_t i, std::size_t n)
{
    for (const std::size_t step : { std::size_t{ 4096 }, std::size_t{ 64 } }) {
        while (i + step <= n && std::memcmp(x + i, y + i, step) == 0)
            i += step;
    }
    while (i < n && x[i] == y[i])
        ++i;
    return i;
}
} // namespace

std::size_t FirstDifference(const std::uint8_t* x, const std::uint8_t* y, std::size_t n)
{
    return NextDifference(x, y, 0, n);
}

void FindDifferingRuns(const std::uint8_t* x, const std::uint8_t* y, std::size_t n, std::int64_t base,
    std::vector<Difference>& out)
{
    if (std::memcmp(x, y, n) == 0)
        return;
    for (std::size_t i = NextDifference(x, y, 0, n); i < n; i = NextDifference(x, y, i, n)) {
        std::size_t j = i + 1;
        while (j < n && x[j] != y[j])
            ++j;
        const std::int64_t at = base + static_cast<std::int64_t>(i);
        const std::int64_t length = static_cast<std::int64_t>(j - i);
        if (!out.empty() && out.back().offsetA + out.back().lengthA == at) {
            out.back().lengthA += length;
            out.back().lengthB += length;
        } else {
            out.push_back({ at, length, at, length });
        }
        i = j;
    }
}
} // namespace tavix
