#include <QApplication>
#include <QEvent>
#include <QTemporaryDir>
#include <QTimer>

#include "app/BynexApp.h"
#include "app/DocTemplate.h"
#include "doc/BynexDoc.h"
#include "view/BynexView.h"

using namespace tavix;

// Starts the editor on the file given and ends once its view has painted
// the first page: timed from outside, open-to-first-paint as a whole
// process. Exit status 0 when the view painted.
namespace {
class FirstPaint : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && !painted) {
            painted = true;
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        }
        return QObject::eventFilter(watched, event);
    }
    bool painted = false;
};
} // namespace

int main(int argc, char* argv[])
{
    if (argc != 2)
        return 2;
    QApplication application(argc, argv);
    QTemporaryDir profile;
    CBynexApp app;
    app.profilePath = profile.filePath(QStringLiteral("profile.ini"));
    if (!app.InitInstance({ QStringLiteral("tavix"), QString::fromLocal8Bit(argv[1]) }))
        return 1;
    const auto& documents = app.DocTemplate().Documents();
    if (documents.empty() || documents[0]->Views().empty())
        return 1;
    FirstPaint first;
    documents[0]->Views()[0]->installEventFilter(&first);
    // A view that never paints ends the probe after ten seconds.
    QTimer::singleShot(10000, qApp, &QCoreApplication::quit);
    application.exec();
    app.ExitInstance();
    return first.painted ? 0 : 1;
}
