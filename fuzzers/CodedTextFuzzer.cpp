// Coded binary text. Any text: the length pass and the translation pass
// agree, the one-call decoder hands back the same bytes, code recognition
// matches a plain reading of the syntax, and no function reads past the
// length it is given (the text is an exactly sized heap copy, so
// AddressSanitizer sees every over-read). Any bytes of a store, in one piece
// or cut into many: encoding fills exactly the announced size with the same
// text, and decoding gives the bytes back.

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "core/app/SettingsRecord.h"
#include "core/base/Allocation.h"
#include "core/base/ByteBuffer.h"
#include "core/doc/ByteStore.h"
#include "core/edit/CodedText.h"
#include "support/FuzzCheck.h"

using namespace tavix;

namespace {
// The code syntax read straight from its definition: "<", a type letter, a
// notation letter, ":", a non-empty value text of the notation's characters,
// ">".
int ReferenceCodeWidth(const char* t, std::int64_t left)
{
    if (left < 2 || t[0] != '<')
        return 0;
    int width = 0;
    switch (t[1]) {
    case 'b': width = 1; break;
    case 'w': width = 2; break;
    case 'l':
    case 'f': width = 4; break;
    case 'd': width = 8; break;
    default: return 0;
    }
    if (left < 3 || std::strchr("dhlo", t[2]) == nullptr || t[2] == 0)
        return 0;
    if (left < 4 || t[3] != ':')
        return 0;
    std::int64_t close = 4;
    while (close < left && t[close] != '>')
        ++close;
    if (close == left || close == 4)
        return 0;
    const char* allowed = t[2] == 'd' ? "0123456789-" : t[2] == 'h' ? "0123456789abcdef" : "0123456789-.eE";
    for (std::int64_t i = 4; i < close; ++i)
        if (t[i] == 0 || std::strchr(allowed, t[i]) == nullptr)
            return 0;
    return width;
}

std::int64_t ReferenceEncodedLength(const std::uint8_t* bytes, std::size_t n)
{
    std::int64_t length = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const std::uint8_t b = bytes[i];
        if (b == '<' || b == '\\')
            length += 2;
        else if ((b >= 0x20 && b <= 0x7E) || b == 0x0A || b == 0x0D)
            length += 1;
        else
            length += 7;
    }
    return length;
}

// Decodes `text` with both passes into an exactly sized block.
std::vector<std::uint8_t> DecodeBothPasses(const char* text, std::int64_t length, int charSet, bool bigEndian)
{
    const std::int64_t size = DecodedSize(text, length);
    // A code takes at least six characters for at most eight bytes.
    FUZZ_CHECK(size >= 0 && size * 3 <= length * 4);
    std::unique_ptr<std::uint8_t[]> out(new std::uint8_t[static_cast<std::size_t>(size)]);
    FUZZ_CHECK(TranslateCodedText(out.get(), text, length, charSet, bigEndian) == size);
    return { out.get(), out.get() + size };
}

void DecodeAnyText(const std::uint8_t* input, std::size_t length, int charSet, bool bigEndian)
{
    const auto n = static_cast<std::int64_t>(length);
    std::unique_ptr<char[]> text(new char[length]);
    std::memcpy(text.get(), input, length);

    for (std::int64_t i = 0; i < n; ++i)
        FUZZ_CHECK(CodeWidth(text.get() + i, n - i) == ReferenceCodeWidth(text.get() + i, n - i));

    const std::vector<std::uint8_t> bytes = DecodeBothPasses(text.get(), n, charSet, bigEndian);
    // The other byte order and character set change bytes, never the count.
    FUZZ_CHECK(DecodeBothPasses(text.get(), n, kCharSetOem + kCharSetAnsi - charSet, !bigEndian).size()
        == bytes.size());

    std::uint8_t* block = nullptr;
    const std::int64_t got = DecodeCodedText(text.get(), n, charSet, bigEndian, &block);
    if (bytes.empty()) {
        FUZZ_CHECK(got == 0 && block == nullptr);
    } else {
        FUZZ_CHECK(got == static_cast<std::int64_t>(bytes.size()) && block != nullptr);
        FUZZ_CHECK(std::memcmp(block, bytes.data(), bytes.size()) == 0);
        FreeBlock(block);

        // Without storage the decoder reports it and hands back nothing.
        block = nullptr;
        AllocationFailureScope failing;
        FUZZ_CHECK(DecodeCodedText(text.get(), n, charSet, bigEndian, &block) == -1 && block == nullptr);
    }
}

// The store of `bytes` in one piece, and the same with every `stride`-th
// byte written again, so that pieces of one byte cut it.
void Stores(
    const std::uint8_t* bytes, std::size_t length, std::size_t stride, ByteStore& whole, ByteStore& cut)
{
    if (length > 0) {
        ByteBuffer loaded(100);
        FUZZ_CHECK(loaded.SetCapacity(static_cast<std::int32_t>(length)));
        loaded.SetSize(static_cast<std::int32_t>(length));
        std::memcpy(loaded.Data(), bytes, length);
        FUZZ_CHECK(ByteStore::FromLoaded(loaded, whole));
    }
    cut = whole;
    for (std::size_t i = stride / 2; i < length; i += stride)
        FUZZ_CHECK(cut.Replace(static_cast<std::int64_t>(i), 1, bytes + i, 1));
}

// The coded text of a store's bytes, in a block of exactly the size announced.
std::unique_ptr<char[]> Encode(const ByteStore& store, std::int64_t& size)
{
    size = EncodedTextSize(store, 0, store.Size());
    std::unique_ptr<char[]> text(new char[static_cast<std::size_t>(size)]);
    FUZZ_CHECK(EncodeCodedText(store, 0, store.Size(), text.get()) == size - 1);
    return text;
}

void EncodeAndDecode(const std::uint8_t* bytes, std::size_t length, std::size_t stride, bool bigEndian)
{
    ByteStore whole;
    ByteStore cut;
    Stores(bytes, length, stride, whole, cut);
    std::int64_t size = 0;
    const std::unique_ptr<char[]> text = Encode(cut, size);
    FUZZ_CHECK(size == ReferenceEncodedLength(bytes, length) + 1);
    FUZZ_CHECK(text[static_cast<std::size_t>(size - 1)] == 0);
    FUZZ_CHECK(std::memchr(text.get(), 0, static_cast<std::size_t>(size - 1)) == nullptr);
    // The pieces do not change the text.
    std::int64_t wholeSize = 0;
    const std::unique_ptr<char[]> wholeText = Encode(whole, wholeSize);
    FUZZ_CHECK(
        wholeSize == size && std::memcmp(wholeText.get(), text.get(), static_cast<std::size_t>(size)) == 0);

    // Decode an exactly sized copy without the terminator.
    std::unique_ptr<char[]> exact(new char[static_cast<std::size_t>(size - 1)]);
    std::memcpy(exact.get(), text.get(), static_cast<std::size_t>(size - 1));
    const std::vector<std::uint8_t> back = DecodeBothPasses(exact.get(), size - 1, kCharSetAnsi, bigEndian);
    FUZZ_CHECK(back.size() == length && (length == 0 || std::memcmp(back.data(), bytes, length) == 0));
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* input, std::size_t length)
{
    if (length < 1)
        return 0;
    const std::uint8_t mode = input[0];
    const bool bigEndian = (mode & 2) != 0;
    if (mode & 1)
        EncodeAndDecode(input + 1, length - 1, 1 + (mode >> 3), bigEndian);
    else
        DecodeAnyText(input + 1, length - 1, (mode & 4) ? kCharSetOem : kCharSetAnsi, bigEndian);
    return 0;
}
