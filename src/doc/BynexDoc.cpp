#include "doc/BynexDoc.h"

#include <algorithm>

#include "view/BynexView.h"

CBynexDoc::CBynexDoc() = default;

CBynexDoc::~CBynexDoc() = default;

void CBynexDoc::SetModifiedFlag(bool m)
{
    if (modified == m)
        return;
    modified = m;
    emit modifiedChanged(m);
}

void CBynexDoc::AddView(CBynexView* view)
{
    views.push_back(view);
}

void CBynexDoc::RemoveView(CBynexView* view)
{
    views.erase(std::remove(views.begin(), views.end(), view), views.end());
}

void CBynexDoc::UpdateAllViews(CBynexView* sender)
{
    for (CBynexView* view : views)
        if (view != sender)
            view->OnUpdate();
}

bool CBynexDoc::OnCmdMsg(int)
{
    return false;
}

bool CBynexDoc::OnUpdateCmd(int, CommandState&)
{
    return false;
}
