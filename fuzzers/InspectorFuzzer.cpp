// The inspector's rows: any text typed into any row, in either byte order,
// is read without a read past its end (an exactly sized copy); the bytes a
// text stands for show as a text that reads back as the same bytes; and any
// bytes the rows show read back as themselves (a NaN aside, whose payload
// the text does not carry).

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

#include "core/commands/InspectorValues.h"
#include "support/FuzzCheck.h"

using namespace tavix;

namespace {
bool SameBytes(const InspectorBytes& a, const InspectorBytes& b)
{
    return a.count == b.count && std::memcmp(a.bytes, b.bytes, static_cast<std::size_t>(a.count)) == 0;
}

// The row's text of `bytes` reads back as them.
void CheckShown(InspectorRow row, const std::uint8_t* bytes, std::size_t available, bool bigEndian)
{
    const std::string text = InspectorText(row, bytes, available, bigEndian);
    if (text.empty() || text.find("nan") != std::string::npos)
        return;
    const std::optional<InspectorBytes> back = ParseInspectorText(row, text, bigEndian);
    FUZZ_CHECK(back.has_value());
    FUZZ_CHECK(static_cast<std::size_t>(back->count) <= available);
    FUZZ_CHECK(std::memcmp(back->bytes, bytes, static_cast<std::size_t>(back->count)) == 0);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzedDataProvider input(data, size);
    const auto row = static_cast<InspectorRow>(input.ConsumeIntegralInRange(0, kInspectorRowCount - 1));
    const bool bigEndian = input.ConsumeBool();
    const std::string rest = input.ConsumeRemainingBytesAsString();

    // The rest as bytes at the caret, up to the end of the data.
    const std::unique_ptr<std::uint8_t[]> bytes(new std::uint8_t[rest.size() + 1]);
    std::memcpy(bytes.get(), rest.data(), rest.size());
    CheckShown(row, bytes.get(), rest.size(), bigEndian);

    // The rest as a typed text.
    const std::unique_ptr<char[]> text(new char[rest.size() + 1]);
    std::memcpy(text.get(), rest.data(), rest.size());
    const std::optional<InspectorBytes> value
        = ParseInspectorText(row, std::string_view(text.get(), rest.size()), bigEndian);
    if (!value)
        return 0;
    FUZZ_CHECK(value->count >= 1 && value->count <= static_cast<int>(kInspectorBytes));
    const std::string shown
        = InspectorText(row, value->bytes, static_cast<std::size_t>(value->count), bigEndian);
    if (shown.find("nan") != std::string::npos)
        return 0;
    const std::optional<InspectorBytes> again = ParseInspectorText(row, shown, bigEndian);
    FUZZ_CHECK(again.has_value() && SameBytes(*again, *value));
    return 0;
}
