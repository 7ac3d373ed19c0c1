#pragma once

#include <QStringList>

class QDragMoveEvent;
class QDropEvent;
class QMimeData;

namespace tavix {
// Files dropped on the main window or a document window open as with
// File Open, each in its own window.

// The local files `mime` carries, in order; empty when it carries none.
QStringList DroppedFiles(const QMimeData* mime);
// Accepts a drag (enter or move) that carries files.
void AcceptFileDrag(QDragMoveEvent* event);
// Opens the files of `event` once the drop has ended, so that the program
// the files come from is not held up by a message about one of them.
void OpenDroppedFiles(QDropEvent* event);
} // namespace tavix
