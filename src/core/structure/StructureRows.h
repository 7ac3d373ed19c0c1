#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/structure/StructureParser.h"

namespace tavix {
// How text is written into the bytes of a field: a number of a fixed width
// and byte order, or a string of a fixed size. Fields whose bytes a
// `process` made, values and fields of other streams cannot be written.
struct FieldEncoding {
    enum class Kind { None, Int, Float, Str };
    Kind kind = Kind::None;
    int width = 0; // Int, Float
    bool isSigned = false;
    bool little = false;
    std::string encoding; // Str
    int pad = -1; // Str: the byte that fills the field after a shorter text; -1 none
};

// One row of the tree of a parse, as a view of it shows it.
struct StructureRow {
    std::string name; // the attribute's id, or "[i]" for an element of an array
    std::string type; // "u4le", "str", "header", "header[]", ...
    std::string value; // the value as text; empty for objects and arrays
    std::int64_t offset = -1; // where its bytes start in the parsed data; -1 when not there
    std::int64_t size = 0;
    std::int64_t stride = 0; // an array of numbers in the data: the bytes of each element
    KsValue below; // the object or array whose rows lie below this one (an array has Size() of them)
    FieldEncoding edit; // of a field that can be written from text, in place
    std::string editText; // the value as it is written: a number without names, a string without quotes
    bool fault = false; // marks where the parse stopped: `name` the field, `value` the offset and reason
};

// The row that marks a fault of the data after the rows read before it.
StructureRow FaultRow(const StructureFault& fault);

// The rows below `parent.below`, an object or an array of a parse by
// `parser` over `data`: an object's fields that are present, then its
// instances, evaluated; an array's elements from `first`, at most `count`.
// Reading them parses what they need; on a fault the rows read before it
// are returned with `fault` set.
std::vector<StructureRow> RowsBelow(StructureParser& parser, const ByteSource& data,
    const StructureRow& parent, std::int64_t first, std::int64_t count, std::optional<StructureFault>& fault);

// The way from `top` down to the innermost field whose bytes hold `offset`:
// at each level the index of the row below the one before, as RowsBelow
// counts them (the element's index in an array). Reading it parses only the
// objects on the way, and an array's elements as a search by their offsets
// needs them; empty when no field holds the offset.
std::vector<std::int64_t> RowPathAt(StructureParser& parser, const ByteSource& data, const StructureRow& top,
    std::int64_t offset, std::optional<StructureFault>& fault);
} // namespace tavix
