/*
 * An event filter on the frame accepts drags and drops that carry at least one local file and ends
 * their handling there; other events go on as usual. On the drop itself the paths are copied into
 * a zero-delay timer callback, which opens them one after another from the event loop.
 */
#include "app/FileDrop.h"

#include <QDropEvent>
#include <QMimeData>
#include <QTimer>
#include <QUrl>
#include <QWidget>

#include "app/BynexApp.h"

namespace tavix {
namespace {
// The local files `mime` carries, in order; empty when it carries none.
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

// Watches the drags and drops of the frame it is a child of.
class FileDropFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop)
            return QObject::eventFilter(watched, event);
        // Drag-enter and drag-move events derive from QDropEvent, so one cast serves the three
        // types let through above.
        auto* drop = static_cast<QDropEvent*>(event);
        const QStringList files = DroppedFiles(drop->mimeData());
        if (files.isEmpty())
            return QObject::eventFilter(watched, event);
        // Whatever the source proposes, the answer is a copy: a source told "move" might delete
        // its files afterwards.
        drop->setDropAction(Qt::CopyAction);
        drop->accept();
        if (type == QEvent::Drop) {
            QTimer::singleShot(0, [files] {
                for (const QString& file : files)
                    (void)App().OpenDocumentFile(file);
            });
        }
        return true;
    }
};
} // namespace

void AcceptFileDrops(QWidget* frame)
{
    frame->setAcceptDrops(true);
    frame->installEventFilter(new FileDropFilter(frame));
}
} // namespace tavix
