#include "edit/ViewInput.h"

#include <QKeyEvent>
#include <QKeySequence>

#include <vector>

#include "core/edit/DataEntry.h"
#include "core/edit/Navigation.h"
#include "core/platform/CodePage.h"
#include "core/res/MenuResources.h"
#include "doc/BynexDoc.h"
#include "platform/Modal.h"
#include "view/BynexView.h"

namespace tavix {
namespace {

constexpr Qt::KeyboardModifiers kModifiers
    = Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier | Qt::MetaModifier;

// The command of a key of the accelerator table or of the menu texts, or 0.
// The frame's accelerators take these keys before the view sees them; a view
// without a frame still runs the command instead of typing a control code.
int MenuCommandOf(QKeyCombination key)
{
    struct Entry {
        QKeyCombination key;
        int id;
    };
    static const std::vector<Entry> entries = [] {
        std::vector<Entry> e;
        for (const auto* table : { &AcceleratorTable128(), &MenuKeyAccelerators() })
            for (const AcceleratorRes& a : *table)
                e.push_back(
                    { QKeySequence::fromString(QString::fromLatin1(a.key), QKeySequence::PortableText)[0],
                        a.id });
        return e;
    }();
    for (const Entry& e : entries)
        if (e.key == key)
            return e.id;
    return 0;
}

int NavigationKeyOf(int key)
{
    switch (key) {
    case Qt::Key_PageUp: return VK_PRIOR;
    case Qt::Key_PageDown: return VK_NEXT;
    case Qt::Key_End: return VK_END;
    case Qt::Key_Home: return VK_HOME;
    case Qt::Key_Left: return VK_LEFT;
    case Qt::Key_Up: return VK_UP;
    case Qt::Key_Right: return VK_RIGHT;
    case Qt::Key_Down: return VK_DOWN;
    default: return 0;
    }
}

} // namespace

void ShowEntryMessage(CBynexView& view, EntryMessage message)
{
    const EntryMessageBox box = MessageBoxOf(message);
    ShowMessage(box.ownedByView ? &view : nullptr,
        { QString::fromLatin1(box.text), QString::fromLatin1(box.caption), MsgButtons::Ok, MsgIcon::Error });
}

void OnKeyDown(CBynexView& view, int virtualKey, NavigationMods mods)
{
    view.Apply([&](ViewState& s) {
        s.edit.typingRun = 0;
        return NavigateKey(s, view.Geometry(), view.DocSize(), virtualKey, mods);
    });
}

void OnChar(CBynexView& view, int c)
{
    CBynexDoc& doc = *view.GetDocument();
    const EntryOptions options{ view.Settings().charSetFont, doc.readOnly };
    EntryResult r;
    // The view shows the keystroke once: what the rule asks for, with the
    // lines whose bytes it changed. Other views hear of the change from the
    // document.
    view.Apply([&](ViewState& s) {
        // Keystrokes that follow each other make one undo step; Tab ends the run.
        std::uint64_t& run = s.edit.typingRun;
        if (run == 0)
            run = doc.NewTypingRun();
        (void)doc.Edit(
            [&](ByteStore& data) -> std::optional<DocChange> {
                r = TypeChar(data, s, view.Geometry(), options, c);
                return r.modified ? std::optional<DocChange>(r.change) : std::nullopt;
            },
            &view, run);
        if (c == 9)
            run = 0;
        return r;
    });
    if (r.message != EntryMessage::None)
        ShowEntryMessage(view, r.message);
}

void ScrollViewToSelEnd(CBynexView& view)
{
    view.Apply([&](ViewState& s) { return ScrollToSelEnd(s, view.Geometry()); });
}

KeyInput TranslateKey(const QKeyEvent& event)
{
    const Qt::KeyboardModifiers modifiers = event.modifiers() & kModifiers;
    const int key = event.key();
    if (const int id = MenuCommandOf(QKeyCombination(modifiers, static_cast<Qt::Key>(key))))
        return { KeyInput::Command, id };
    if (const int vk = NavigationKeyOf(key))
        return { KeyInput::Navigate, vk,
            { modifiers.testFlag(Qt::ShiftModifier), modifiers.testFlag(Qt::ControlModifier) } };
    switch (key) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return { KeyInput::Type, 0x09 };
    case Qt::Key_Return:
    case Qt::Key_Enter: return { KeyInput::Type, 0x0D };
    case Qt::Key_Backspace: return { KeyInput::Type, 0x08 };
    case Qt::Key_Escape: return { KeyInput::Type, 0x1B };
    default: break;
    }
    const bool ctrl = modifiers & Qt::ControlModifier;
    const bool alt = modifiers & Qt::AltModifier;
    if (ctrl && !alt) {
        if (key >= Qt::Key_A && key <= Qt::Key_Z)
            return { KeyInput::Type, key - Qt::Key_A + 1 };
        return {};
    }
    // Alt with a key is a menu mnemonic, never text.
    if (alt && !ctrl)
        return {};
    const QList<uint> text = event.text().toUcs4();
    if (text.isEmpty() || text.front() < 0x20)
        return {};
    std::uint8_t ansi = 0;
    if (!UnicodeToAnsi(static_cast<char32_t>(text.front()), &ansi))
        return {};
    return { KeyInput::Type, ansi };
}
} // namespace tavix
