#pragma once

#include <cstdint>

class QPrinter;

namespace tavix {
// What one print job or preview passes between the print loop and the
// view's printing hooks.
struct CPrintInfo {
    QPrinter* printer = nullptr;
    bool direct = false; // print at once, without the print dialog
    bool preview = false; // pages go to the preview window
    std::int32_t minPage = 1;
    std::int32_t maxPage = 0xFFFF; // set from the page count when printing begins
    std::int32_t fromPage = 1; // the range the user chose
    std::int32_t toPage = 0xFFFF;
    std::int32_t currentPage = 1; // the page OnPrint draws
};
} // namespace tavix
