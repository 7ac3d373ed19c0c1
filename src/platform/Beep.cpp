/*
 * Sounds the application's beep, or adds to the registered BeepCounter, which a file-wide pointer
 * holds.
 */
#include "platform/Beep.h"

#include <QApplication>

namespace tavix {
namespace {
BeepCounter* counter = nullptr;
}

void MessageBeep()
{
    if (counter)
        ++counter->count;
    else
        QApplication::beep();
}

BeepCounter::BeepCounter()
{
    counter = this;
}

BeepCounter::~BeepCounter()
{
    counter = nullptr;
}
} // namespace tavix
