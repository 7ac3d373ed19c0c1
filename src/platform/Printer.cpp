#include "platform/Printer.h"

#include <QCoreApplication>
#include <QPageSetupDialog>
#include <QPrinter>

#include "platform/Modal.h"

namespace {
// Owned by the application object so that it goes before the platform does.
class PrinterHolder : public QObject {
public:
    explicit PrinterHolder(QObject* parent)
        : QObject(parent)
        , printer(QPrinter::HighResolution)
    {
    }
    QPrinter printer;
};
} // namespace

QPrinter& SharedPrinter()
{
    static PrinterHolder* holder = new PrinterHolder(QCoreApplication::instance());
    return holder->printer;
}

void RunPrintSetup(QWidget* parent)
{
    QPageSetupDialog dialog(&SharedPrinter(), parent);
    (void)RunModal(dialog);
}
