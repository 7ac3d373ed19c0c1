#pragma once

#include <QDialog>
#include <QString>

#include "core/base/ColorRef.h"

class CColorButton;
class QLineEdit;

// Asks for the name, colour and note of a marked range, or only for a name
// (a bookmark's). The fields start from the values given and are read back
// on OK; the dialog stays open while the name is empty.
class CMarkRangeDlg : public QDialog {
    Q_OBJECT
public:
    struct Values {
        QString name;
        tavix::ColorRef color = 0;
        QString note;
    };
    CMarkRangeDlg(const QString& title, const Values& values, bool nameOnly, QWidget* parent = nullptr);

    void accept() override;

    Values values;
    QLineEdit* nameEdit;
    CColorButton* colorButton = nullptr;
    QLineEdit* noteEdit = nullptr;
};
