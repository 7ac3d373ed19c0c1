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

EditGeometry GeometryOf(const CBynexView& view)
{
    return { view.BytesPerLine(), view.OffsetLength() };
}

void ApplyRefresh(CBynexView& view, const ViewRefresh& refresh)
{
    if (refresh.vScroll)
        view.UpdateVScrollPos();
    if (refresh.hScroll)
        view.UpdateHScrollPos();
    const LayoutState& l = view.state.layout;
    const QRect text(QPoint(2, 2), QPoint(l.clientWidth - 3, l.clientHeight - 3));
    for (const ViewRefresh::Action& a : refresh.Actions()) {
        switch (a.step) {
        case ViewRefresh::Step::Repaint: view.Repaint(a.line); break;
        case ViewRefresh::Step::ScrollDown: view.scroll(0, l.lineHeight, text); break;
        case ViewRefresh::Step::ScrollUp: view.scroll(0, -l.lineHeight, text); break;
        // Every line is painted with its marker cell, so the caret's line
        // alone brings the marker back after a pixel scroll.
        case ViewRefresh::Step::DrawMarker: view.Repaint(l.caretOffset / view.BytesPerLine()); break;
        }
    }
}

void OnKeyDown(CBynexView& view, int virtualKey, NavigationMods mods)
{
    view.state.edit.typingRun = 0;
    ApplyRefresh(view, NavigateKey(view.state, GeometryOf(view), view.DocSize(), virtualKey, mods));
}

void OnChar(CBynexView& view, int c)
{
    CBynexDoc& doc = *view.GetDocument();
    const EntryOptions options{ view.Settings().charSetFont, doc.readOnly };
    EntryResult r;
    // Keystrokes that follow each other make one undo step; Tab ends the run.
    std::uint64_t& run = view.state.edit.typingRun;
    if (run == 0)
        run = doc.NewTypingRun();
    // Every view, this one too, hears of the change from the document; a
    // change of size lays them all out again.
    (void)doc.Edit(
        [&](ByteStore& data) -> std::optional<DocChange> {
            r = TypeChar(data, view.state, GeometryOf(view), options, c);
            return r.modified ? std::optional<DocChange>(r.change) : std::nullopt;
        },
        &view, run);
    if (c == 9)
        run = 0;
    if (r.message != EntryMessage::None) {
        ShowEntryMessage(view, r.message);
        return;
    }
    if (r.recalcLayout) {
        if (!r.change.SizeChanged())
            view.RecalcLayout();
        return;
    }
    ApplyRefresh(view, r.refresh);
}

void ScrollViewToSelEnd(CBynexView& view)
{
    ApplyRefresh(view, ScrollToSelEnd(view.state, GeometryOf(view)));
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
