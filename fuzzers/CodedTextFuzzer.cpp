// The coded-text decoder on any text. The first input byte picks the
// character set and the byte order. Checked: the length pass and the
// translation pass agree, and neither reads past the text or writes past the
// block (both are allocated exactly, so AddressSanitizer sees any stray
// access); CodeWidth gives a valid width at every position; and the coded
// text of the same bytes decodes back to them.

#include <cstdint>
#include <cstring>
#include <memory>

#include "app/SettingsRecord.h"
#include "doc/Allocation.h"
#include "edit/CodedText.h"
#include "support/FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* input, std::size_t size)
{
    if (size == 0)
        return 0;
    const int charSet = input[0] & 1 ? kCharSetOem : kCharSetAnsi;
    const bool bigEndian = (input[0] & 2) != 0;
    const std::uint8_t* bytes = input + 1;
    const auto length = static_cast<std::int64_t>(size - 1);
    auto text = std::make_unique<char[]>(size);
    std::memcpy(text.get(), bytes, size - 1);

    const std::int64_t decoded = DecodedSize(text.get(), length);
    // A code takes at least six characters for at most eight bytes.
    FUZZ_CHECK(decoded >= 0 && decoded * 3 <= length * 4);
    auto out = std::make_unique<std::uint8_t[]>(static_cast<std::size_t>(decoded));
    FUZZ_CHECK(TranslateCodedText(out.get(), text.get(), length, charSet, bigEndian) == decoded);
    for (std::int64_t i = 0; i < length; ++i) {
        const int width = CodeWidth(text.get() + i, length - i);
        FUZZ_CHECK(width == 0 || width == 1 || width == 2 || width == 4 || width == 8);
    }

    const std::int64_t encodedSize = EncodedTextSize(bytes, length);
    auto encoded = std::make_unique<char[]>(static_cast<std::size_t>(encodedSize));
    FUZZ_CHECK(EncodeCodedText(bytes, length, encoded.get()) == encodedSize - 1);
    std::uint8_t* block = nullptr;
    const std::int64_t back = DecodeCodedText(encoded.get(), encodedSize - 1, kCharSetAnsi, bigEndian, &block);
    FUZZ_CHECK(back == length);
    FUZZ_CHECK(length == 0 || std::memcmp(block, bytes, static_cast<std::size_t>(length)) == 0);
    FreeBlock(block);
    return 0;
}
