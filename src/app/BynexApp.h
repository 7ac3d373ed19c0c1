#pragma once

#include "app/CommandTarget.h"
#include "app/SettingsRecord.h"

// The one application object: owns the settings for the life of the process.
// Every part of the editor reads the settings from it through App().
class CBynexApp : public SettingsRecord, public CommandTarget {
public:
    CBynexApp();
    ~CBynexApp() override;
    CBynexApp(const CBynexApp&) = delete;
    CBynexApp& operator=(const CBynexApp&) = delete;

    bool OnCmdMsg(int id) override;
    bool OnUpdateCmd(int id, CommandState& state) override;
};

// The current application object; exactly one exists while the editor runs.
CBynexApp& App();
