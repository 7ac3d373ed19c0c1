#include "app/BynexApp.h"

#include <cassert>

namespace {
CBynexApp* current = nullptr;
}

CBynexApp::CBynexApp()
{
    assert(!current);
    current = this;
}

CBynexApp::~CBynexApp()
{
    current = nullptr;
}

bool CBynexApp::OnCmdMsg(int)
{
    return false;
}

bool CBynexApp::OnUpdateCmd(int, CommandState&)
{
    return false;
}

CBynexApp& App()
{
    assert(current);
    return *current;
}
