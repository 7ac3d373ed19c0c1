#include "compare/CompareCommand.h"

#include <QInputDialog>

#include "app/BynexApp.h"
#include "app/DocTemplate.h"
#include "app/MainFrame.h"
#include "compare/CompareWindow.h"
#include "core/res/CommandIds.h"
#include "core/res/StringTable.h"
#include "doc/BynexDoc.h"
#include "platform/Modal.h"
#include "platform/Text.h"
#include "view/BynexView.h"

namespace tavix {
namespace {
// The document to compare `doc` with: one of the others open, or a file
// opened now (`doc` itself for its own file); null for Cancel or a file
// that did not open.
CBynexDoc* ChooseOther(CBynexView& view, CBynexDoc* doc)
{
    std::vector<CBynexDoc*> others;
    QStringList names;
    for (CBynexDoc* open : App().DocTemplate().Documents())
        if (open != doc) {
            others.push_back(open);
            names << open->GetTitle();
        }
    // Documents of one name are told apart by their paths.
    const QStringList titles = names;
    for (qsizetype i = 0; i < names.size(); ++i)
        if (titles.count(titles[i]) > 1 && !others[static_cast<std::size_t>(i)]->GetPathName().isEmpty())
            names[i] = others[static_cast<std::size_t>(i)]->GetPathName();
    std::size_t chosen = others.size();
    if (!others.empty()) {
        names << Text(IDS_COMPARE_OTHER_FILE);
        QInputDialog dialog(&view);
        dialog.setObjectName(QStringLiteral("compareWith"));
        dialog.setWindowTitle(Text(IDS_APP_TITLE));
        dialog.setLabelText(Text(IDS_COMPARE_CHOOSE).arg(doc->GetTitle()));
        dialog.setComboBoxItems(names);
        dialog.setComboBoxEditable(false);
        if (RunModal(dialog) != QDialog::Accepted)
            return nullptr;
        chosen = static_cast<std::size_t>(names.indexOf(dialog.textValue()));
    }
    if (chosen < others.size())
        return others[chosen];
    const QString path
        = AskFileName(&view, { false, Text(IDS_OPEN_CAPTION), {}, Text(IDS_ALL_FILES_FILTER) });
    if (path.isEmpty())
        return nullptr;
    // The active document's own file is the document itself: identical at once.
    return App().OpenDocumentFile(path);
}

void OnCompareWith(CBynexView& view)
{
    CBynexDoc* doc = view.GetDocument();
    CBynexDoc* other = ChooseOther(view, doc);
    if (!other)
        return;
    auto* window = new CompareWindow(doc, other, App().MainFrame());
    window->show();
}
} // namespace

const CommandMap<CBynexView>& CompareCommands()
{
    static const CommandMap<CBynexView> map = {
        { ID_FILE_COMPARE, OnCompareWith },
    };
    return map;
}
} // namespace tavix
