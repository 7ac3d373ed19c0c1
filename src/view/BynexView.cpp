#include "view/BynexView.h"

#include "doc/BynexDoc.h"

CBynexView::CBynexView(CBynexDoc* document, QWidget* parent) : QWidget(parent), document(document)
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

bool CBynexView::OnCmdMsg(int)
{
    return false;
}

bool CBynexView::OnUpdateCmd(int, CommandState&)
{
    return false;
}
