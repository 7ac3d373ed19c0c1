#include "app/Accelerators.h"

#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QWidget>

#include "app/MainFrame.h"
#include "core/res/MenuResources.h"

namespace tavix {
namespace {
constexpr Qt::KeyboardModifiers kModifiers
    = Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;

// The keys a text field of the frame (the inspector's) edits its text with.
bool EditsText(QWidget* widget, const QKeyEvent& key)
{
    const auto* field = qobject_cast<QLineEdit*>(widget);
    if (!field || field->isReadOnly())
        return false;
    for (QKeySequence::StandardKey k : { QKeySequence::Undo, QKeySequence::Redo, QKeySequence::Cut,
             QKeySequence::Copy, QKeySequence::Paste, QKeySequence::SelectAll, QKeySequence::Delete })
        if (key.matches(k))
            return true;
    return false;
}
} // namespace

CAccelerators::CAccelerators(CMainFrame* frame)
    : QObject(frame)
    , frame(frame)
{
    for (const auto* table : { &AcceleratorTable128(), &MenuKeyAccelerators(), &OwnAccelerators() })
        for (const AcceleratorRes& a : *table)
            entries.push_back(
                { QKeySequence::fromString(QString::fromLatin1(a.key), QKeySequence::PortableText)[0],
                    a.id });
    qApp->installEventFilter(this);
}

int CAccelerators::CommandOf(QKeyCombination key) const
{
    const QKeyCombination wanted(key.keyboardModifiers() & kModifiers, key.key());
    for (const Entry& e : entries)
        if (e.key == wanted)
            return e.id;
    return 0;
}

namespace {
bool IsLockKey(int key)
{
    return key == Qt::Key_CapsLock || key == Qt::Key_NumLock || key == Qt::Key_ScrollLock;
}
} // namespace

bool CAccelerators::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    // Only a lock key changes the indicators; asking the display for them
    // at every key would cost a round trip to it per key.
    if (type == QEvent::KeyRelease && IsLockKey(static_cast<QKeyEvent*>(event)->key()))
        frame->UpdateIndicators();
    // After the user's input the toolbar shows the commands' states anew.
    if (type == QEvent::KeyRelease || type == QEvent::MouseButtonRelease)
        frame->UpdateCommandUILater();
    if (type != QEvent::KeyPress && type != QEvent::ShortcutOverride)
        return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || widget->window() != frame || QApplication::activePopupWidget())
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    const int id = CommandOf(key->keyCombination());
    if (id == 0 || EditsText(widget, *key))
        return false;
    // Claiming the override keeps the key from every shortcut (menu
    // mnemonics included); the key press then runs the command.
    event->accept();
    if (type == QEvent::KeyPress)
        frame->RouteCommand(id);
    return true;
}
} // namespace tavix
