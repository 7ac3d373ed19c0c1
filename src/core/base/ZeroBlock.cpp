/*
 * Hands out one shared, read-only block of zeros.
 */
#include "core/base/ZeroBlock.h"

namespace tavix {
namespace {
const std::uint8_t kZeros[kZeroBlockSize] = {};
} // namespace

const std::uint8_t* ZeroBlock()
{
    return kZeros;
}
} // namespace tavix
