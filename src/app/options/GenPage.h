#pragma once

#include <QWidget>

#include "core/app/options/OptionsValues.h"

class QCheckBox;
class QLineEdit;

// The General page: layout, offset width, read-only opening and the paths of
// the browser and the text editor.
class CGenPage : public QWidget {
    Q_OBJECT
public:
    explicit CGenPage(QWidget* parent = nullptr);

    void LoadControls(const tavix::GenPageValues& values);
    // Reads the controls back; false (after the refusal message, with the
    // focus on the field) when a number is not acceptable.
    [[nodiscard]] bool SaveControls(tavix::GenPageValues& values);

private:
    QCheckBox* autoAdjust;
    QLineEdit* browserPath;
    QLineEdit* lineBytes;
    QLineEdit* offsetDigits;
    QCheckBox* readOnlyOnOpen;
    QCheckBox* keepMarks;
    QLineEdit* editorPath;
};
