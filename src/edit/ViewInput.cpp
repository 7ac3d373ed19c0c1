#include "edit/ViewInput.h"

#include <QKeyEvent>

#include "app/BynexApp.h"
#include "app/CommandIds.h"
#include "doc/BynexDoc.h"
#include "edit/DataEntry.h"
#include "edit/Navigation.h"
#include "platform/CodePage.h"
#include "platform/Modal.h"
#include "view/BynexView.h"

namespace {

struct Shortcut {
    int key;
    Qt::KeyboardModifiers modifiers;
    int command;
};

// The keys the menus promise. The frame's actions take them before the view
// sees them; a view without a frame still runs the command instead of typing
// a control code.
constexpr Qt::KeyboardModifiers kNone = Qt::NoModifier;
constexpr Qt::KeyboardModifiers kCtrl = Qt::ControlModifier;
constexpr Qt::KeyboardModifiers kCtrlShift = Qt::ControlModifier | Qt::ShiftModifier;
constexpr Qt::KeyboardModifiers kAlt = Qt::AltModifier;
constexpr Qt::KeyboardModifiers kShift = Qt::ShiftModifier;

const Shortcut kShortcuts[] = {
    { Qt::Key_N, kCtrl, ID_FILE_NEW },
    { Qt::Key_O, kCtrl, ID_FILE_OPEN },
    { Qt::Key_I, kCtrlShift, ID_INSERT_FILE },
    { Qt::Key_S, kCtrl, ID_FILE_SAVE },
    { Qt::Key_O, kCtrlShift, ID_SAVE_SELECTION_AS },
    { Qt::Key_R, kCtrlShift, ID_REVERT },
    { Qt::Key_P, kCtrl, ID_FILE_PRINT },
    { Qt::Key_Z, kCtrl, ID_EDIT_UNDO },
    { Qt::Key_X, kCtrl, ID_EDIT_CUT },
    { Qt::Key_Delete, kNone, ID_EDIT_CUT },
    { Qt::Key_Delete, kShift, ID_EDIT_CUT },
    { Qt::Key_C, kCtrl, ID_EDIT_COPY },
    { Qt::Key_Insert, kCtrl, ID_EDIT_COPY },
    { Qt::Key_V, kCtrl, ID_EDIT_PASTE },
    { Qt::Key_Insert, kShift, ID_EDIT_PASTE },
    { Qt::Key_A, kCtrl, ID_EDIT_SELECT_ALL },
    { Qt::Key_E, kCtrl, ID_SELECT_BLOCK },
    { Qt::Key_F, kCtrl, ID_EDIT_FIND },
    { Qt::Key_F3, kNone, ID_EDIT_REPEAT },
    { Qt::Key_H, kCtrl, ID_EDIT_REPLACE },
    { Qt::Key_B, kCtrl, ID_MANIPULATE_BITS },
    { Qt::Key_L, kCtrl, ID_GET_FLOAT_VALUE },
    { Qt::Key_Return, kAlt, ID_FILE_PROPERTIES },
    { Qt::Key_Enter, kAlt, ID_FILE_PROPERTIES },
    { Qt::Key_Insert, kNone, ID_TOGGLE_INSERT_MODE },
    { Qt::Key_R, kAlt, ID_READ_ONLY_MODE },
    { Qt::Key_W, kCtrl, ID_ADD_BOOKMARK },
    { Qt::Key_W, kAlt, ID_REMOVE_BOOKMARK },
    { Qt::Key_W, kCtrlShift, ID_CLEAR_BOOKMARKS },
};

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

void ShowEntryMessage(CBynexView& view, EntryMessage message)
{
    const EntryMessageBox box = MessageBoxOf(message);
    ShowMessage(box.ownedByView ? &view : nullptr,
        { QString::fromLatin1(box.text), QString::fromLatin1(box.caption), MsgButtons::Ok, MsgIcon::Error });
}

} // namespace

EditGeometry GeometryOf(const CBynexView& view)
{
    return { view.BytesPerLine(), App().offsetLength };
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
        case ViewRefresh::Step::DrawMarker: view.DrawMarker(); break;
        }
    }
}

void OnKeyDown(CBynexView& view, int virtualKey)
{
    ApplyRefresh(view, NavigateKey(view.state, GeometryOf(view), view.DocSize(), virtualKey));
}

void OnChar(CBynexView& view, int c)
{
    CBynexDoc& doc = *view.GetDocument();
    const EntryOptions options{ App().charSetFont, doc.readOnly != 0 };
    const EntryResult r = TypeChar(doc.data, view.state, GeometryOf(view), options, c);
    if (r.message != EntryMessage::None) {
        ShowEntryMessage(view, r.message);
        return;
    }
    if (r.modified) {
        doc.SetModifiedFlag(true);
        doc.titleDirty = 1;
    }
    // A layout repaints everything; otherwise only the lines the move named.
    if (r.recalcLayout)
        view.RecalcLayout();
    else
        ApplyRefresh(view, r.refresh);
    if (!r.modified)
        return;
    // Other windows of the document show the new bytes too.
    for (CBynexView* other : doc.Views()) {
        if (other == &view)
            continue;
        if (r.recalcLayout)
            other->OnUpdate();
        else
            other->update();
    }
}

void ScrollViewToSelEnd(CBynexView& view)
{
    ApplyRefresh(view, ScrollToSelEnd(view.state, GeometryOf(view)));
}

KeyInput TranslateKey(const QKeyEvent& event)
{
    const Qt::KeyboardModifiers modifiers
        = event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier | Qt::MetaModifier);
    const int key = event.key();
    for (const Shortcut& s : kShortcuts)
        if (s.key == key && s.modifiers == modifiers)
            return { KeyInput::Command, s.command };
    if (const int vk = NavigationKeyOf(key))
        return { KeyInput::Navigate, vk };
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
