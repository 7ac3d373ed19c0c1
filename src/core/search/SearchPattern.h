#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "core/platform/CodePage.h"
#include "core/search/ByteMatcher.h"

namespace tavix {
// What a search looks for: a text with its case and word options, or a
// byte pattern (hexadecimal bytes or a number), compared byte for byte,
// with wildcards that match any byte.
struct SearchPattern {
    std::vector<std::uint8_t> bytes;
    // Empty, or one per byte: 0xFF when the byte must be equal, 0 for a
    // wildcard.
    std::vector<std::uint8_t> mask;
    bool matchCase = true;
    bool wholeWord = false;
    // Byte patterns see no characters: no byte is a lead byte for them.
    const LeadByteTable* leads = &SingleByteLeads();

    std::int32_t Length() const { return static_cast<std::int32_t>(bytes.size()); }
    ByteMatcher Matcher() const
    {
        return ByteMatcher(
            bytes.data(), Length(), matchCase, wholeWord, *leads, mask.empty() ? nullptr : mask.data());
    }

    static const LeadByteTable& SingleByteLeads()
    {
        static const LeadByteTable none;
        return none;
    }
};

// A text searched for as it stands: its bytes up to the first zero byte.
inline SearchPattern TextPattern(const std::string& text, bool matchCase, bool wholeWord)
{
    SearchPattern p;
    p.bytes.assign(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(std::strlen(text.c_str())));
    p.matchCase = matchCase;
    p.wholeWord = wholeWord;
    p.leads = &AnsiLeadBytes();
    return p;
}
} // namespace tavix
