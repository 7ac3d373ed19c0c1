/*
 * Finds, loads and remembers structure descriptions. Titles, matching and opening all go through
 * Load, which keeps each parsed description in one shared cache under its key. Matching scores
 * every known description against a document's name and first bytes, while the remembered choice
 * for a file lives in the profile, apart from the cache.
 */
#include "app/StructureCatalog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QUrl>

#include <cstdlib>
#include <map>

#include "app/BynexApp.h"
#include "core/structure/DescriptionMatch.h"
#include "core/structure/KsyImports.h"
#include "core/structure/KsyLoader.h"
#include "doc/BynexDoc.h"

namespace tavix {
namespace {
const char* const kProfileGroup = "Structure Descriptions";

// The outcome of one load: either a schema with its signature, or a null schema with the error
// text.
struct Loaded {
    QDateTime modified; // of its file; a resource does not change
    std::shared_ptr<const KsySchema> schema;
    DescriptionSignature signature;
    QString error;
};

// Entries are replaced but not removed, and a map keeps its elements in place, so a reference from
// Load stays valid while other keys are loaded.
std::map<QString, Loaded>& Cache()
{
    static std::map<QString, Loaded> cache;
    return cache;
}

// The description `key`, read again when its file changed or `fresh` asks.
const Loaded& Load(const QString& key, bool fresh = false)
{
    const bool resource = key.startsWith(QLatin1Char(':'));
    const QDateTime modified = resource ? QDateTime() : QFileInfo(key).lastModified();
    auto it = Cache().find(key);
    // Failures are cached as well: a broken file is not parsed again until its time changes or
    // `fresh` is set. A resource compares two null times, which are equal, so it is parsed once
    // unless `fresh` is set.
    if (it != Cache().end() && it->second.modified == modified && !fresh)
        return it->second;
    Loaded loaded;
    loaded.modified = modified;
    auto schema = std::make_shared<KsySchema>();
    KsyError error;
    const char* list = std::getenv("KSY_IMPORT_PATH");
    const std::vector<std::string> importPath = DescriptionImportPath(list ? list : "");
    bool ok = false;
    if (resource) {
        QFile file(key);
        ok = file.open(QIODevice::ReadOnly)
            && LoadKsyText(file.readAll().toStdString(), QFileInfo(key).fileName().toStdString(), importPath,
                *schema, error);
    } else {
        ok = LoadKsyFile(key.toStdString(), importPath, *schema, error);
    }
    if (ok) {
        // The signature has to be taken before the schema is moved away.
        loaded.signature = SignatureOf(*schema);
        loaded.schema = std::move(schema);
    } else {
        loaded.error = QString::fromStdString(error.Text());
    }
    // Overwrites an older entry in place. Whoever still holds the old schema keeps it alive
    // through the shared pointer.
    return Cache()[key] = std::move(loaded);
}

// The keys of every description there is to match.
std::vector<QString> AllDescriptions()
{
    std::vector<QString> keys = BuiltInDescriptions();
    const QDir folder(QString::fromStdString(UserDescriptionsFolder()));
    // Sorted by name after the built-ins, which gives MatchDescription a fixed order for settling
    // ties.
    for (const QFileInfo& f : folder.entryInfoList({ QStringLiteral("*.ksy") }, QDir::Files, QDir::Name))
        keys.push_back(f.absoluteFilePath());
    return keys;
}

QString ProfileKey(const QString& path)
{
    // A path's slashes would be groups of the profile.
    return QString::fromLatin1(kProfileGroup) + QLatin1Char('/')
        + QString::fromLatin1(QUrl::toPercentEncoding(path));
}
} // namespace

const std::vector<QString>& BuiltInDescriptions()
{
    static const std::vector<QString> keys = {
        QStringLiteral(":/structures/elf.ksy"),
        QStringLiteral(":/structures/png.ksy"),
        QStringLiteral(":/structures/zip.ksy"),
        QStringLiteral(":/structures/gif.ksy"),
        QStringLiteral(":/structures/bmp.ksy"),
        QStringLiteral(":/structures/wav.ksy"),
        QStringLiteral(":/structures/gzip.ksy"),
    };
    return keys;
}

std::shared_ptr<const KsySchema> LoadDescription(const QString& key, QString& error)
{
    // A description opened is read anew: it may have changed within the
    // resolution of its file's time.
    const Loaded& loaded = Load(key, true);
    error = loaded.error;
    return loaded.schema;
}

QString DescriptionTitle(const QString& key)
{
    const Loaded& loaded = Load(key);
    // Relies on a loaded schema having at least one file, the first being the one whose title
    // counts.
    if (loaded.schema && !loaded.schema->files.front()->title.empty())
        return QString::fromStdString(loaded.schema->files.front()->title);
    if (loaded.schema)
        return QString::fromStdString(loaded.schema->Root().name);
    return QFileInfo(key).fileName();
}

QString MatchDescription(const CBynexDoc& doc)
{
    const ByteStore data = doc.Data();
    std::string head;
    for (std::int64_t i = 0; i < static_cast<std::int64_t>(kMatchHeadBytes); ++i) {
        const std::optional<std::uint8_t> b = data.At(i);
        // Data shorter than kMatchHeadBytes ends the head early, and empty data leaves it empty.
        if (!b)
            break;
        head += static_cast<char>(*b);
    }
    const std::string name = QFileInfo(doc.GetPathName()).fileName().toStdString();
    QString best;
    int bestScore = 0;
    for (const QString& key : AllDescriptions()) {
        const Loaded& loaded = Load(key);
        const int score = loaded.schema ? MatchScore(loaded.signature, name, head) : 0;
        // Strictly greater, so a score of 0 is not a match and the earlier of two equals wins:
        // scores 0, 3, 3 pick the second description, and a built-in beats a user's file with the
        // same score.
        if (score > bestScore) {
            best = key;
            bestScore = score;
        }
    }
    return best;
}

std::optional<QString> RememberedDescription(const QString& path)
{
    const QVariant key = path.isEmpty() ? QVariant() : App().OpenProfile()->value(ProfileKey(path));
    // An invalid value means nothing was stored, or that the document has no path yet; a stored
    // empty key is valid and is returned as such.
    if (!key.isValid())
        return std::nullopt;
    return key.toString();
}

void RememberDescription(const QString& path, const QString& key)
{
    if (!path.isEmpty())
        App().OpenProfile()->setValue(ProfileKey(path), key);
}
} // namespace tavix
