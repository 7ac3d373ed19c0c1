/*
 * Turns the local file URLs of a drag into paths, accepts drags that carry some, and opens the
 * dropped ones from a zero-delay timer.
 */
#include "app/FileDrop.h"

#include <QDropEvent>
#include <QMimeData>
#include <QTimer>
#include <QUrl>

#include "app/BynexApp.h"

namespace tavix {
QStringList DroppedFiles(const QMimeData* mime)
{
    QStringList files;
    if (!mime || !mime->hasUrls())
        return files;
    for (const QUrl& url : mime->urls())
        if (url.isLocalFile())
            files << url.toLocalFile();
    return files;
}

void AcceptFileDrag(QDragMoveEvent* event)
{
    if (DroppedFiles(event->mimeData()).isEmpty())
        return;
    event->setDropAction(Qt::CopyAction);
    event->accept();
}

void OpenDroppedFiles(QDropEvent* event)
{
    const QStringList files = DroppedFiles(event->mimeData());
    if (files.isEmpty())
        return;
    // Reported as a copy, so that a source offering a move does not remove its files.
    event->setDropAction(Qt::CopyAction);
    event->accept();
    // The list is captured by value because the event is gone when the timer fires.
    QTimer::singleShot(0, [files] {
        for (const QString& file : files)
            (void)App().OpenDocumentFile(file);
    });
}
} // namespace tavix
