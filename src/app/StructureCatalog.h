#pragma once

#include <QString>

#include <memory>
#include <optional>
#include <vector>

#include "core/structure/KsyModel.h"

class CBynexDoc;

namespace tavix {
// The descriptions the editor knows: the built-in ones, compiled in as
// resources (":/structures/NAME.ksy"), and the .ksy files of the user's
// descriptions folder. A description is named by its key: its resource or
// file path.

// The built-in descriptions, in the order of the Structure menu.
const std::vector<QString>& BuiltInDescriptions();

// Reads the description `key`; absolute imports are looked for in
// KSY_IMPORT_PATH's folders, then in the user's folder. Null, with `error`
// naming the file, line and column, when it cannot be read.
std::shared_ptr<const KsySchema> LoadDescription(const QString& key, QString& error);
// The meta/title of a description that loads, else its id, else its file name.
QString DescriptionTitle(const QString& key);

// The description that fits `doc` best, of the built-ins and the user's
// folder, by its file name and first bytes; empty when none does.
QString MatchDescription(const CBynexDoc& doc);

// The description chosen for the file `path`, kept in the profile: none
// when nothing was chosen, an empty key when "no description" was.
std::optional<QString> RememberedDescription(const QString& path);
void RememberDescription(const QString& path, const QString& key);
} // namespace tavix
