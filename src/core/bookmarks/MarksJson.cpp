/*
 * Turns a document's marks into JSON text and back, and moves such text to and from disk. On the
 * way out, MarksToJson writes the marks together with the file's path and fingerprint. On the way
 * in, MarksFromJson judges each entry by itself, so one bad entry costs only itself and adds to
 * `skipped`. It does not know how long the document is, so KeepInside has to follow once the size
 * is known. The same 64-bit hash serves the fingerprints and the file names made from paths.
 */
#include "core/bookmarks/MarksJson.h"

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

namespace tavix {
namespace {
using nlohmann::json;

// The fingerprint hashes this many bytes at either end.
constexpr std::int64_t kFingerprintBytes = 4096;

// FNV-1a: each byte is XORed in first and the product then wraps at 64 bits. The text is padded to
// 16 digits, plus one byte for the terminator.
std::string Fnv1a(const std::vector<std::uint8_t>& bytes)
{
    std::uint64_t hash = 0xcbf29ce484222325ULL;
    for (std::uint8_t b : bytes)
        hash = (hash ^ b) * 0x100000001b3ULL;
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

// A failed read gives an empty text, which no real hash equals because those have 16 digits.
std::string HashOf(const ByteStore& bytes, std::int64_t pos, std::int64_t count)
{
    std::vector<std::uint8_t> run(static_cast<std::size_t>(count));
    if (!bytes.Read(pos, count, run.data()))
        return {};
    return Fnv1a(run);
}

// The lowest byte is red, so 0x336699 becomes "#996633".
std::string ColorText(ColorRef color)
{
    char text[8];
    std::snprintf(
        text, sizeof text, "#%02x%02x%02x", color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
    return text;
}

std::optional<ColorRef> ColorFrom(const std::string& text)
{
    unsigned r = 0, g = 0, b = 0;
    char end = 0;
    // The trailing %c catches a colour whose last pair stops short: "#12345g" has the right
    // length, but 'g' is read as a fourth item and the text is refused.
    if (text.size() != 7 || std::sscanf(text.c_str(), "#%2x%2x%2x%c", &r, &g, &b, &end) != 3)
        return std::nullopt;
    return static_cast<ColorRef>(r | g << 8 | b << 16);
}

// Field `name` of `object` when it has the type asked for; the object may
// be changed through it when it may be.
template <class Json> Json* Field(Json& object, const char* name, json::value_t type)
{
    const auto it = object.find(name);
    if (it == object.end())
        return nullptr;
    // Positions are whole numbers, never negative ones.
    if (type == json::value_t::number_unsigned)
        return it->is_number_unsigned() ? &*it : nullptr;
    // With a const `object` this gives a pointer to const, so one template serves both readers and
    // those that take text out.
    return it->type() == type ? &*it : nullptr;
}

std::optional<std::int64_t> Position(const json& object, const char* name)
{
    const json* field = Field(object, name, json::value_t::number_unsigned);
    // A number above INT64_MAX would turn negative in the cast, so it counts as missing.
    if (!field || field->get<std::uint64_t>() > static_cast<std::uint64_t>(INT64_MAX))
        return std::nullopt;
    return static_cast<std::int64_t>(field->get<std::uint64_t>());
}

// The text of field `name`, taken out of `object`.
std::optional<std::string> Text(json& object, const char* name)
{
    json* field = Field(object, name, json::value_t::string);
    return field ? std::optional(std::move(field->get_ref<std::string&>())) : std::nullopt;
}

// All or nothing: one bad field refuses the whole entry. The id stays 0, since the JSON holds
// none.
std::optional<MarkedRange> RangeFrom(json& entry)
{
    if (!entry.is_object())
        return std::nullopt;
    const auto begin = Position(entry, "begin");
    const auto end = Position(entry, "end");
    const json* colorField = Field(entry, "color", json::value_t::string);
    const auto color = colorField ? ColorFrom(colorField->get_ref<const std::string&>()) : std::nullopt;
    auto name = Text(entry, "name");
    // A missing note is an empty one, but a note that is not text makes the entry invalid.
    auto note = entry.contains("note") ? Text(entry, "note") : std::optional<std::string>("");
    if (!begin || !end || *end <= *begin || !name || !color || !note)
        return std::nullopt;
    return MarkedRange{ { 0, *begin, *end }, { std::move(*name), *color, std::move(*note) } };
}
} // namespace

MarksFingerprint FingerprintOf(const ByteStore& bytes)
{
    // The two runs overlap in a short file: with 6000 bytes the head covers 0 to 4095 and the tail
    // 1904 to 5999. Up to 4096 bytes both cover everything.
    const std::int64_t n = std::min(bytes.Size(), kFingerprintBytes);
    return { bytes.Size(), HashOf(bytes, 0, n), HashOf(bytes, bytes.Size() - n, n) };
}

std::string MarksToJson(const StoredMarks& marks)
{
    json bookmarks = json::array();
    for (std::int32_t i = 0; i < marks.bookmarks.bookmarkCount; ++i) {
        const Bookmark& b = marks.bookmarks.bookmarks[static_cast<std::size_t>(i)];
        bookmarks.push_back({ { "offset", b.offset }, { "name", b.name } });
    }
    json ranges = json::array();
    for (const MarkedRange& r : marks.ranges)
        ranges.push_back({ { "begin", r.span.begin }, { "end", r.span.end }, { "name", r.info.name },
            { "color", ColorText(r.info.color) }, { "note", r.info.note } });
    // The reader looks for `tavixMarks` to tell marks from other JSON; it checks that the field is
    // a whole number, not which one.
    const json all = { { "tavixMarks", 1 }, { "path", marks.path }, { "size", marks.fingerprint.size },
        { "head", marks.fingerprint.head }, { "tail", marks.fingerprint.tail }, { "bookmarks", bookmarks },
        { "ranges", ranges } };
    // Names typed by the user may hold bytes that are no UTF-8.
    return all.dump(1, ' ', false, json::error_handler_t::replace) + "\n";
}

MarksRead MarksFromJson(const std::string& text, StoredMarks& out)
{
    // Cleared first, so a failed read leaves no marks from an earlier use of `out`.
    out = {};
    std::int32_t& skipped = out.skipped;
    // With exceptions turned off, a syntax error comes back as a discarded value.
    json all = json::parse(text, nullptr, false);
    if (all.is_discarded())
        return MarksRead::NotJson;
    if (!all.is_object() || !Field(all, "tavixMarks", json::value_t::number_unsigned))
        return MarksRead::WrongShape;
    out.path = Text(all, "path").value_or("");
    // A missing size becomes -1, so that it is not mistaken for that of an empty file.
    out.fingerprint = { Position(all, "size").value_or(-1), Text(all, "head").value_or(""),
        Text(all, "tail").value_or("") };
    if (json* bookmarks = Field(all, "bookmarks", json::value_t::array))
        for (json& entry : *bookmarks) {
            const auto offset = entry.is_object() ? Position(entry, "offset") : std::nullopt;
            const auto name = entry.is_object() ? Text(entry, "name") : std::nullopt;
            if (!offset || !name || name->empty()
                || AddBookmark(out.bookmarks, *offset, *name, INT64_MAX) != 0)
                ++skipped;
        }
    if (json* ranges = Field(all, "ranges", json::value_t::array)) {
        out.ranges.reserve(ranges->size());
        for (json& entry : *ranges) {
            if (auto range = RangeFrom(entry))
                out.ranges.push_back(std::move(*range));
            else
                ++skipped;
        }
    }
    return MarksRead::Ok;
}

std::int32_t KeepInside(StoredMarks& marks, std::int64_t size)
{
    std::int32_t dropped = 0;
    // Runs downwards, so that a removal does not shift the entries still to be visited.
    for (std::int32_t i = marks.bookmarks.bookmarkCount - 1; i >= 0; --i)
        if (marks.bookmarks.bookmarks[static_cast<std::size_t>(i)].offset > size) {
            RemoveBookmark(marks.bookmarks, i);
            ++dropped;
        }
    // A range reaching past the end goes as a whole and is not cut. For size 100, [90, 100) stays
    // and [90, 101) goes; a bookmark at 100 stays too.
    dropped += static_cast<std::int32_t>(
        std::erase_if(marks.ranges, [size](const MarkedRange& r) { return r.span.end > size; }));
    return dropped;
}

std::string MarksFileName(const std::string& path)
{
    return Fnv1a({ path.begin(), path.end() }) + ".json";
}

bool ReadSmallFile(const std::string& path, std::string& text, bool& missing)
{
    std::ifstream in(path, std::ios::binary);
    // errno is read straight after the open, before another call can change it.
    missing = !in && errno == ENOENT;
    if (!in)
        return false;
    std::ostringstream all;
    // Copying an empty file sets the fail bit of `all`, not of `in`, so it still counts as read,
    // with empty text.
    all << in.rdbuf();
    text = all.str();
    return !in.bad();
}

bool WriteSmallFile(const std::string& path, const std::string& text)
{
    const std::string temp = path + ".new";
    {
        // The inner block closes the stream before the rename. The flush inside the test brings
        // out write errors while the old file is still in place.
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out || !out.write(text.data(), static_cast<std::streamsize>(text.size())) || !out.flush()) {
            std::remove(temp.c_str());
            return false;
        }
    }
    if (std::rename(temp.c_str(), path.c_str()) != 0) {
        std::remove(temp.c_str());
        return false;
    }
    return true;
}
} // namespace tavix
