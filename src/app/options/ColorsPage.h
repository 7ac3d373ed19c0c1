#pragma once

#include <QWidget>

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
    CColorButton* textButton;
    CColorButton* backButton;
    CColorButton* separatorButton;
    CColorButton* selTextButton;
    CColorButton* selBackButton;
    CColorButton* bookmarkButton;
    CColorButton* compareChangedButton;
    CColorButton* compareInsertedButton;
    CColorButton* compareRemovedButton;
    CColorButton* changedButton;
    CColorButton* insertedButton;
    CColorButton* fieldButton;
    CColorButton* otherFieldButton;
};
