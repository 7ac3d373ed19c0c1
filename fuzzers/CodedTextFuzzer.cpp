#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "app/SettingsRecord.h"
#include "doc/Allocation.h"
#include "edit/CodedText.h"

// The decoder on any text: the two passes agree and stay inside the text and
// the block; CodeWidth stays inside the length it is given; and encoding the
// same bytes decodes back to them.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* input, std::size_t size)
{
    if (size == 0)
        return 0;
    const int charSet = input[0] & 1 ? kCharSetOem : kCharSetAnsi;
    const bool bigEndian = (input[0] & 2) != 0;
    const auto length = static_cast<std::int64_t>(size - 1);
    // An exact copy, so that the sanitizer sees any read past the text.
    auto text = std::make_unique<char[]>(size);
    std::memcpy(text.get(), input + 1, size - 1);

    const std::int64_t decoded = DecodedSize(text.get(), length);
    // A code takes at least six characters for at most eight bytes.
    if (decoded < 0 || decoded * 3 > length * 4)
        std::abort();
    auto out = std::make_unique<std::uint8_t[]>(static_cast<std::size_t>(decoded));
    if (TranslateCodedText(out.get(), text.get(), length, charSet, bigEndian) != decoded)
        std::abort();
    for (std::int64_t i = 0; i < length; ++i) {
        const int width = CodeWidth(text.get() + i, length - i);
        if (width != 0 && width != 1 && width != 2 && width != 4 && width != 8)
            std::abort();
    }

    const std::int64_t encodedSize = EncodedTextSize(input + 1, length);
    auto encoded = std::make_unique<char[]>(static_cast<std::size_t>(encodedSize));
    if (EncodeCodedText(input + 1, length, encoded.get()) != encodedSize - 1)
        std::abort();
    std::uint8_t* block = nullptr;
    const std::int64_t back
        = DecodeCodedText(encoded.get(), encodedSize - 1, kCharSetAnsi, bigEndian, &block);
    if (back != length
        || (length > 0 && std::memcmp(block, input + 1, static_cast<std::size_t>(length)) != 0))
        std::abort();
    FreeBlock(block);
    return 0;
}
