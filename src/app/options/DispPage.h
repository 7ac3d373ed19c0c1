#pragma once

#include <QWidget>

#include "core/app/options/OptionsValues.h"

class QButtonGroup;
class QLineEdit;

// The Display page: character set, byte order, signed or unsigned values at
// the caret, and the font size.
class CDispPage : public QWidget {
    Q_OBJECT
public:
    explicit CDispPage(QWidget* parent = nullptr);

    void LoadControls(const tavix::DispPageValues& values);
    [[nodiscard]] bool SaveControls(tavix::DispPageValues& values);

private:
    QButtonGroup* charSetChoice;
    QButtonGroup* byteOrderChoice;
    QButtonGroup* signChoice;
    QLineEdit* fontPoints;
};
