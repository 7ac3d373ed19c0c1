#pragma once

#include <QWidget>

#include <vector>

#include "core/app/options/OptionsValues.h"

class CColorButton;

// The Colors page: one colour button for each display colour, and
// "&Reset to Defaults".
class CColorsPage : public QWidget {
    Q_OBJECT
public:
    explicit CColorsPage(QWidget* parent = nullptr);

    void LoadControls(const tavix::ColorsPageValues& values);
    void SaveControls(tavix::ColorsPageValues& values) const;

    void OnReset();

private:
    std::vector<CColorButton*> buttons; // in the order of the page
};
