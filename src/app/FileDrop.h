#pragma once

class QWidget;

namespace tavix {
// Has `frame` (the main window or a document window) take files dropped on
// it: they open as with File Open, each in its own window, once the drop has
// ended, so that the program the files come from is not held up by a
// message about one of them. Drags that carry no files go on to the frame.
void AcceptFileDrops(QWidget* frame);
} // namespace tavix
