#include "view/BynexView.h"

#include "doc/BynexDoc.h"
#include "view/ViewCommands.h"

CBynexView::CBynexView(CBynexDoc* document, QWidget* parent)
    : QWidget(parent)
    , document(document)
{
    document->AddView(this);
}

CBynexView::~CBynexView()
{
    document->RemoveView(this);
}

void CBynexView::OnUpdate()
{
    update();
}

void CBynexView::SelectRange(std::int32_t start, std::int32_t end)
{
    state.selection.selStart = start;
    state.selection.selEnd = end;
    state.selection.selectionActive = 1;
    update();
}

bool CBynexView::OnCmdMsg(int id)
{
    for (const CommandMap<CBynexView>* map : ViewCommandMaps())
        if (DispatchCommand(*map, *this, id))
            return true;
    return false;
}

bool CBynexView::OnUpdateCmd(int id, CommandState& state)
{
    for (const CommandMap<CBynexView>* map : ViewCommandMaps())
        if (UpdateCommand(*map, *this, id, state))
            return true;
    return false;
}
