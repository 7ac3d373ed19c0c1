/*
 * Builds a minimal file of each supported format in memory and runs the built-in descriptions
 * against them. The format functions assemble their bytes with Sample, using zlib for checksums
 * and compressed data, and BuiltIns pairs each one with its description's name, a file name and
 * pieces of the expected JSON. One test parses each sample with its own description, the other
 * checks that matching by content picks that description and no other. Both walk the same table,
 * so a new format needs only a function and a row.
 */
#include <zlib.h>

#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "StructureTestSupport.h"
#include "core/structure/DescriptionMatch.h"
#include "core/structure/KsyImports.h"

namespace tavix {
namespace {
// Little samples of each format, written here from the formats' layouts.
class Sample {
public:
    // A plain literal converts to a string_view that ends at its first zero byte. Data with zeros
    // inside must come as a std::string with an explicit length, as the callers do.
    Sample& Raw(std::string_view s)
    {
        bytes.insert(bytes.end(), s.begin(), s.end());
        return *this;
    }
    // Lowest byte first: Le(0x21, 2) appends 21 00. The width may be 8 at most, since a shift by
    // 64 bits or more is undefined. Each appender returns the sample, so that fields can be
    // chained in file order.
    Sample& Le(std::uint64_t v, int width)
    {
        for (int i = 0; i < width; ++i)
            bytes.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
        return *this;
    }
    Sample& Be(std::uint64_t v, int width)
    {
        for (int i = width - 1; i >= 0; --i)
            bytes.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
        return *this;
    }
    Sample& Zeros(std::size_t n)
    {
        bytes.insert(bytes.end(), n, 0);
        return *this;
    }
    std::vector<std::uint8_t> bytes;
};

// Compresses the text in a single call. `windowBits` also selects the wrapping: 15 gives a zlib
// stream, as PNG needs, and 31, which is 15 + 16, a gzip one.
std::string Deflate(const std::string& text, int windowBits)
{
    z_stream z{};
    deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, windowBits, 8, Z_DEFAULT_STRATEGY);
    // deflateBound needs the initialised stream. With room for the worst case, one call with
    // Z_FINISH can complete the output, which is then cut to the length written.
    std::string out(deflateBound(&z, text.size()) + 32, '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
    z.avail_in = static_cast<uInt>(text.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = static_cast<uInt>(out.size());
    deflate(&z, Z_FINISH);
    out.resize(z.total_out);
    deflateEnd(&z);
    return out;
}

std::uint32_t Crc(std::string_view s)
{
    return static_cast<std::uint32_t>(
        crc32(0, reinterpret_cast<const Bytef*>(s.data()), static_cast<uInt>(s.size())));
}

std::vector<std::uint8_t> Png()
{
    Sample s;
    s.Raw("\x89PNG\r\n\x1a\n");
    // The length counts the data alone, while the checksum covers type and data together.
    const auto chunk = [&](std::string type, const std::string& data) {
        s.Be(data.size(), 4).Raw(type).Raw(data).Be(Crc(type + data), 4);
    };
    Sample header;
    header.Be(2, 4).Be(3, 4).Raw(std::string("\x08\x02\x00\x00\x00", 5));
    chunk("IHDR", std::string(header.bytes.begin(), header.bytes.end()));
    chunk("tEXt", std::string("Title\0tavix", 11));
    // Each of the 3 rows is a filter byte and 2 pixels of 3 bytes, so 7 bytes; 21 zero bytes make
    // the whole image.
    chunk("IDAT", Deflate(std::string(3 * 7, '\0'), 15));
    chunk("IEND", "");
    return s.bytes;
}

std::vector<std::uint8_t> Gzip()
{
    const std::string text(100, 'x');
    const std::string z = Deflate(text, 31); // with a gzip header and trailer
    return std::vector<std::uint8_t>(z.begin(), z.end());
}

// One stored file, so both sizes are the same and the data appears as it is. The offsets are taken
// from the sample as it grows: the directory starts at 30 + 5 + 5 = 40 and takes 46 + 5 = 51
// bytes.
std::vector<std::uint8_t> Zip()
{
    const std::string name = "a.txt", data = "hello";
    Sample s;
    s.Raw("PK\x03\x04").Le(20, 2).Le(0, 2).Le(0, 2).Le(0, 2).Le(0x21, 2).Le(Crc(data), 4);
    s.Le(data.size(), 4).Le(data.size(), 4).Le(name.size(), 2).Le(0, 2).Raw(name).Raw(data);
    const std::size_t directory = s.bytes.size();
    s.Raw("PK\x01\x02").Le(20, 2).Le(20, 2).Le(0, 2).Le(0, 2).Le(0, 2).Le(0x21, 2).Le(Crc(data), 4);
    s.Le(data.size(), 4).Le(data.size(), 4).Le(name.size(), 2).Le(0, 2).Le(0, 2).Le(0, 2).Le(0, 2);
    s.Le(0, 4).Le(0, 4).Raw(name);
    const std::size_t directorySize = s.bytes.size() - directory;
    s.Raw("PK\x05\x06").Le(0, 2).Le(0, 2).Le(1, 2).Le(1, 2).Le(directorySize, 4).Le(directory, 4).Le(0, 2);
    return s.bytes;
}

std::vector<std::uint8_t> Gif()
{
    Sample s;
    // The flag 0x80 announces a global palette, here two colours of 3 bytes, which must follow
    // this header directly.
    s.Raw("GIF89a").Le(1, 2).Le(1, 2).Le(0x80, 1).Le(0, 1).Le(0, 1).Raw(std::string("\0\0\0\xff\xff\xff", 6));
    s.Raw(std::string("\x21\xf9\x04\x01\x00\x00\x00\x00", 8));
    s.Raw("\x2c").Le(0, 2).Le(0, 2).Le(1, 2).Le(1, 2).Le(0, 1).Raw(
        std::string("\x02\x02\x44\x01\x00\x3b", 6));
    return s.bytes;
}

std::vector<std::uint8_t> Bmp()
{
    // 3 by 2 pixels of 8 bits through a palette of two colours: rows of 4 bytes.
    Sample s;
    // The file size is 14 + 40 + 8 + 8 = 70, and the pixels start after both headers and the
    // palette, at 62.
    s.Raw("BM").Le(14 + 40 + 8 + 8, 4).Le(0, 4).Le(14 + 40 + 8, 4);
    s.Le(40, 4).Le(3, 4).Le(2, 4).Le(1, 2).Le(8, 2).Le(0, 4).Le(8, 4).Le(2835, 4).Le(2835, 4).Le(2, 4).Le(
        0, 4);
    s.Le(0, 4).Le(0xffffff, 4);
    // Written as little-endian words, the rows are 1 0 1 0 and 0 1 0 0; the last byte of each is
    // padding to a multiple of 4.
    s.Le(0x00010001, 4).Le(0x00000100, 4);
    return s.bytes;
}

std::vector<std::uint8_t> Wav()
{
    Sample s;
    // The RIFF size leaves out its own 8-byte header: 4 for "WAVE", 24 for the format chunk and 8
    // + 6 for the data chunk make 42.
    s.Raw("RIFF").Le(4 + 24 + 8 + 6, 4).Raw("WAVE");
    s.Raw("fmt ").Le(16, 4).Le(1, 2).Le(1, 2).Le(8000, 4).Le(16000, 4).Le(2, 2).Le(16, 2);
    s.Raw("data").Le(6, 4).Le(1, 2).Le(0xffff, 2).Le(0x7fff, 2);
    return s.bytes;
}

std::vector<std::uint8_t> Elf()
{
    // A 64-bit little-endian executable: the header, one program header,
    // and the sections "" and ".shstrtab".
    const std::string names("\0.shstrtab\0", 11);
    Sample s;
    // The literal is split because E is a hexadecimal digit and would otherwise be read as part of
    // the escape.
    s.Raw("\x7f"
          "ELF")
        .Le(2, 1)
        .Le(1, 1)
        .Le(1, 1)
        .Le(3, 1)
        .Zeros(8);
    // The parts follow one another: the program header at 64, the names at 64 + 56 = 120, and the
    // section headers at 136, as the 11 bytes of names are padded to 16.
    const std::uint64_t programs = 64, strings = 64 + 56, sections = strings + 16;
    s.Le(2, 2).Le(62, 2).Le(1, 4).Le(0x401000, 8).Le(programs, 8).Le(sections, 8).Le(0, 4);
    s.Le(64, 2).Le(56, 2).Le(1, 2).Le(64, 2).Le(2, 2).Le(1, 2);
    s.Le(1, 4).Le(5, 4).Le(0, 8).Le(0x400000, 8).Le(0x400000, 8).Le(0x100, 8).Le(0x100, 8).Le(0x1000, 8);
    s.Raw(names).Zeros(16 - names.size());
    s.Zeros(64);
    // The name is given as an offset into the names, where 1 skips the leading zero and reaches
    // ".shstrtab".
    s.Le(1, 4)
        .Le(3, 4)
        .Le(0, 8)
        .Le(0, 8)
        .Le(strings, 8)
        .Le(names.size(), 8)
        .Le(0, 4)
        .Le(0, 4)
        .Le(1, 8)
        .Le(0, 8);
    return s.bytes;
}

// `name` is also the base name of the .ksy file, and each entry of `shows` must occur somewhere in
// the JSON, in no set order.
struct BuiltIn {
    const char* name;
    const char* fileName;
    std::vector<std::uint8_t> (*make)();
    std::vector<const char*> shows; // parts of the JSON
};

const std::vector<BuiltIn>& BuiltIns()
{
    static const std::vector<BuiltIn> all = {
        { "elf", "a.out", Elf,
            { R"("file_class":"elf64")", R"("machine":"x86_64")", R"("segment_type":"load")",
                R"("name":".shstrtab")" } },
        { "png", "image.png", Png,
            { R"("width":2,"height":3)", R"("color_type":"truecolor")", R"("text":"tavix")",
                R"("chunk_type":"IEND")" } },
        { "zip", "archive.zip", Zip,
            { R"("kind":"local_file")", R"("name":"a.txt")", R"("data":{"bytes":[104,101,108,108,111]})",
                R"("kind":"end_of_central_directory")" } },
        { "gif", "image.gif", Gif,
            { R"("version":"89a")", R"("label":"graphic_control")", R"("lzw_minimum_code_size":2)",
                R"("introducer":"trailer")" } },
        { "bmp", "image.bmp", Bmp,
            { R"("bit_count":8)", R"("colors":[{"blue":0,)",
                R"("rows":[{"pixels":[1,0,1,0]},{"pixels":[0,1,0,0]}])" } },
        { "wav", "sound.wav", Wav,
            { R"("audio_format":"pcm")", R"("sample_rate":8000)", R"("chunk_id":"data")" } },
        { "gzip", "text.gz", Gzip, { R"("method":"deflate")", R"("size_modulo_2_32":100)" } },
    };
    return all;
}

// A file that cannot be read fails the running test under its name but does not stop it.
std::string DescriptionText(const char* name)
{
    std::string text;
    EXPECT_TRUE(ReadWholeFile(std::string(TAVIX_STRUCTURES_DIR) + "/" + name + ".ksy", text)) << name;
    return text;
}

TEST(BuiltInDescriptions, EachParsesItsSampleWithoutFault)
{
    for (const BuiltIn& b : BuiltIns()) {
        std::string fault;
        const std::string json = DumpJson(DescriptionText(b.name), b.make(), &fault);
        EXPECT_EQ(fault, "") << b.name << ": " << json;
        for (const char* part : b.shows)
            EXPECT_THAT(json, ::testing::HasSubstr(part)) << b.name;
    }
}

TEST(BuiltInDescriptions, EachSampleIsMatchedToItsOwnDescriptionAlone)
{
    std::vector<DescriptionSignature> signatures;
    for (const BuiltIn& b : BuiltIns()) {
        KsySchema schema;
        KsyError error;
        // Stops the test on a failure, because the signatures must line up with the table by index
        // for the comparison below.
        ASSERT_TRUE(LoadKsyText(DescriptionText(b.name), b.name, {}, schema, error)) << error.Text();
        signatures.push_back(SignatureOf(schema));
        EXPECT_FALSE(signatures.back().leading.empty()) << b.name;
    }
    for (std::size_t i = 0; i < BuiltIns().size(); ++i) {
        const std::vector<std::uint8_t> data = BuiltIns()[i].make();
        const std::string head(data.begin(), data.begin() + std::min(data.size(), kMatchHeadBytes));
        // Each sample is scored under the next format's file name, and only its own description
        // may score above zero. The PNG bytes come as "archive.zip", and still have to match "png"
        // and not "zip".
        for (std::size_t d = 0; d < signatures.size(); ++d) {
            // The name of another format's file does not matter: the bytes do.
            EXPECT_EQ(
                MatchScore(signatures[d], BuiltIns()[(i + 1) % signatures.size()].fileName, head) > 0, d == i)
                << BuiltIns()[i].name << " by " << BuiltIns()[d].name;
        }
    }
}
} // namespace
} // namespace tavix
