#pragma once

#include <QApplication>

#include <cstdint>

#include "app/BynexApp.h"
#include "view/BynexView.h"

namespace tavix {
// Set-up of the benchmarks that drive views.

// The application, started once under `name` and never taken down: the
// keyboard device the keys bring into being must not outlive the
// application's device list at exit. Views lay out 16 bytes per line
// whatever their width.
inline CBynexApp& StartViewBench(const char* name)
{
    static int argc = 1;
    static char* argv[] = { const_cast<char*>(name), nullptr };
    static QApplication* application = new QApplication(argc, argv);
    (void)application;
    static CBynexApp app;
    app.settings.autoBytesPerLine = kFixedBytesPerLine;
    app.settings.bytesPerLine = 16;
    return app;
}

// `view` as a user has it: 1200 x 900 pixels, shown, with the focus, painted.
inline void ShowBenchView(CBynexView& view)
{
    view.resize(1200, 900);
    view.show();
    view.setFocus();
    QApplication::processEvents();
}

// Bytes of every value without long runs, for documents whose contents do
// not matter.
inline void FillMixedBytes(std::uint8_t* bytes, std::int32_t n)
{
    for (std::int32_t i = 0; i < n; ++i)
        bytes[i] = static_cast<std::uint8_t>(i * 7 + (i >> 9));
}
} // namespace tavix
