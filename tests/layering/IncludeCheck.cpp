#include "IncludeCheck.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cstring>

namespace BelvoTest {

namespace {

// Names the build writes next to its objects: moc's output and the benchmark's generated enum
// (bench/CMakeLists.txt).
bool generated(const QString& name)
{
    const QString file = name.section(QLatin1Char('/'), -1);
    return file.endsWith(QLatin1String(".moc")) || file.startsWith(QLatin1String("moc_"))
        || file == QLatin1String("bench_bigenum.h");
}

const char* skipBlanks(const char* p, const char* end)
{
    while (p < end && (*p == ' ' || *p == '\t'))
        ++p;
    return p;
}

// The name of a line's #include "…"; false for any other line, and for <…>, which names Qt, the
// standard library or the system.
bool quotedInclude(const char* p, const char* end, QString& name)
{
    static const char directive[] = "include";
    const size_t length = sizeof(directive) - 1;
    p = skipBlanks(p, end);
    if (p == end || *p != '#')
        return false;
    p = skipBlanks(p + 1, end);
    if (size_t(end - p) <= length || memcmp(p, directive, length) != 0)
        return false;
    p = skipBlanks(p + length, end);
    if (p == end || *p != '"')
        return false;
    const char* close = static_cast<const char*>(memchr(p + 1, '"', size_t(end - p - 1)));
    if (!close)
        return false;
    name = QString::fromUtf8(p + 1, int(close - p - 1));
    return true;
}

bool startsWithAny(const QString& path, std::initializer_list<const char*> prefixes)
{
    return std::any_of(prefixes.begin(), prefixes.end(),
                       [&](const char* prefix) { return path.startsWith(QLatin1String(prefix)); });
}

int productRank(const QString& path)
{
    const QStringList& order = IncludeCheck::layerOrder();
    for (int i = 0; i < order.size(); ++i)
        if (path.startsWith(order.at(i)))
            return i;
    return -1;
}

// tests/<folder>/…: the layer of <folder>; a folder that is no layer itself takes the highest
// layer under the same top folder (tests/entities/<area>), and a test of the tree as a whole
// (no layer under its top folder either) sits at the top.
int testRank(const QString& path)
{
    const QString inside = path.mid(int(qstrlen("tests/")));
    const int exact = productRank(inside);
    if (exact >= 0)
        return exact;
    const QStringList& order = IncludeCheck::layerOrder();
    const QString top = inside.section(QLatin1Char('/'), 0, 0) + QLatin1Char('/');
    for (int i = order.size() - 1; i >= 0; --i)
        if (order.at(i).startsWith(top))
            return i;
    return order.size() - 1;
}

// The helpers of a test area that put the program together above that area, so that the area's
// tests run its documents in the composed window: their headers name no layer above the area,
// only their sources do. Every other file of an area's support folder is a test of the area.
bool composingHelper(const QString& path)
{
    static const QStringList helpers{
        // The program's own engine host with the whole QML module, as the executable composes it.
        QStringLiteral("tests/ui/shell/support/VeskRun.cpp"),
        // The scene's and the views' types, for the documents the window composes from them.
        QStringLiteral("tests/ui/shell/support/WindowTypes.cpp"),
    };
    return helpers.contains(path);
}

QString layerName(int rank)
{
    QString prefix = IncludeCheck::layerOrder().at(rank);
    prefix.chop(1);
    return prefix;
}

// A folder's place in `order`: the empty name's for the files directly in the layer's folder,
// above every folder when the order names no place for them.
int placeIn(const IncludeCheck::FolderOrder& order, const QString& folder)
{
    const int place = int(order.folders.indexOf(folder));
    return place >= 0 || !folder.isEmpty() ? place : int(order.folders.size());
}

QString folderName(const IncludeCheck::FolderOrder& order, int place)
{
    const QString folder = order.folders.value(place);
    return folder.isEmpty() ? order.layer + QStringLiteral(" (root)") : order.layer + folder;
}

} // namespace

const QStringList& IncludeCheck::layerOrder()
{
    // From the bottom up. The precompiled header of every library sits beneath them all.
    // Later layers take their place here as they arrive: each entity family
    // (entities/lighting/, entities/climate/, …) after history/ and before entities/registration/.
    static const QStringList order{
        QStringLiteral("cmake/"),
        QStringLiteral("app/"),
        QStringLiteral("model/"),
        QStringLiteral("packets/"),
        QStringLiteral("sync/"),
        QStringLiteral("entities/core/"),
        QStringLiteral("history/"),
        QStringLiteral("entities/lighting/"),
        QStringLiteral("entities/climate/"),
        QStringLiteral("entities/ventilation/"),
        QStringLiteral("entities/shading/"),
        QStringLiteral("entities/security/"),
        QStringLiteral("entities/generic/"),
        QStringLiteral("entities/hardware/"),
        QStringLiteral("entities/meeting/"),
        QStringLiteral("entities/registration/"),
        QStringLiteral("ui/shell/"),
        QStringLiteral("ui/scene/"),
        QStringLiteral("ui/views/"),
        QStringLiteral("ui/inspector/"),
        QStringLiteral("ui/controls/"),
        QStringLiteral("ui/registration/"),
        QStringLiteral("belvo/"),
    };
    return order;
}

const QVector<IncludeCheck::FolderOrder>& IncludeCheck::folderOrders()
{
    static const QVector<FolderOrder> orders{
        // The layer's log category at its root, below everything that logs; the MQTT client,
        // which knows nothing of the session; the variables and their dispatch; the session,
        // which declares what it needs of a client and of its topic manager; the topics'
        // dispatch and the session's topic manager; the device clients; the in-process gateway,
        // which chooses the client of each project type for the session and declares what it
        // drives of its broker bridge and of the archive loader; the broker bridge, its
        // service's friend; and the archive loader.
        {QStringLiteral("sync/"),
         {QString(), QStringLiteral("mqtt"), QStringLiteral("variables"), QStringLiteral("session"), QStringLiteral("topics"),
          QStringLiteral("clients"), QStringLiteral("gateway"), QStringLiteral("bridge"), QStringLiteral("loader")}},
        // The layer's log category at its root; the bases, the bases that hold their project
        // record, the live and simulated tiers, the entities built on them, the registries that make every entity, the project over a
        // registry, the sign-in, and the UI session, which reaches them all and holds the layer's
        // QML registration.
        {QStringLiteral("entities/core/"),
         {QString(), QStringLiteral("base"), QStringLiteral("shells"), QStringLiteral("tiers"), QStringLiteral("alerts"),
          QStringLiteral("history"), QStringLiteral("dali"), QStringLiteral("registry"), QStringLiteral("project"),
          QStringLiteral("cloud"), QStringLiteral("session")}},
        // Geometry first, then the render thread's side, which reads nothing of the GUI's objects
        // but what they copy into it; then the GUI side from a control up to the scene item at the
        // layer's root, which owns them all.
        {QStringLiteral("ui/scene/"),
         {QStringLiteral("surfaces"), QStringLiteral("picking"), QStringLiteral("render"), QStringLiteral("controls"),
          QStringLiteral("models"), QStringLiteral("layers"), QStringLiteral("camera"), QStringLiteral("labels")}},
    };
    return orders;
}

IncludeCheck::IncludeCheck(const QString& root, const QVector<FolderOrder>& folderOrders)
    : m_folderOrders(folderOrders)
{
    collect(root);
    check();
}

void IncludeCheck::collect(const QString& root)
{
    const QDir base(root);
    const QStringList tops = base.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString& top : tops) {
        // A build tree holds moc's and rcc's sources, which belong to no layer.
        if (top.startsWith(QLatin1Char('.')) || top.startsWith(QLatin1String("build"))
            || QFileInfo::exists(base.filePath(top + QStringLiteral("/CMakeCache.txt"))))
            continue;
        QDirIterator it(base.filePath(top), {QStringLiteral("*.h"), QStringLiteral("*.hpp"), QStringLiteral("*.cpp"),
                                             QStringLiteral("*.inc")},
                        QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext())
            read(root, base.relativeFilePath(it.next()));
    }
}

void IncludeCheck::read(const QString& root, const QString& path)
{
    File& file = m_files[path];
    // Programs under tools/ (generators of committed files) stand outside the product like the
    // benchmarks.
    if (path.startsWith(QLatin1String("tests/support/")) || composingHelper(path)
        || startsWithAny(path, {"bench/", "fuzz/", "tools/"})) {
        file.kind = Kind::Helper;
    } else if (path.startsWith(QLatin1String("tests/"))) {
        file.kind = Kind::Test;
        file.rank = testRank(path);
    } else {
        file.rank = productRank(path);
        file.kind = file.rank >= 0 ? Kind::Product : Kind::Unknown;
    }

    QFile source(root + QLatin1Char('/') + path);
    if (!source.open(QIODevice::ReadOnly))
        return;
    // Scanned in place: splitting a thousand files into lines costs more than reading them.
    const QByteArray text = source.readAll();
    const char* const end = text.constData() + text.size();
    int line = 0;
    for (const char* p = text.constData(); p < end; ++p) {
        ++line;
        const char* eol = static_cast<const char*>(memchr(p, '\n', size_t(end - p)));
        if (!eol)
            eol = end;
        QString name;
        if (quotedInclude(p, eol, name) && !generated(name)) {
            ++m_includeCount;
            file.includes.append({line, name, resolve(root, path, name)});
        }
        p = eol;
    }
}

QString IncludeCheck::resolve(const QString& root, const QString& path, const QString& name)
{
    // The compiler's order: the including file's folder, then the source root, then tests/ (an
    // include folder of the test support and of the benchmarks that build on it).
    QStringList candidates;
    const int slash = path.lastIndexOf(QLatin1Char('/'));
    candidates << QDir::cleanPath(path.left(slash + 1) + name) << QDir::cleanPath(name);
    if (startsWithAny(path, {"tests/", "bench/"}))
        candidates << QDir::cleanPath(QStringLiteral("tests/") + name);
    for (const QString& candidate : candidates)
        if (!candidate.startsWith(QLatin1String("../")) && exists(root, candidate))
            return candidate;
    return QString();
}

bool IncludeCheck::exists(const QString& root, const QString& path)
{
    auto it = m_exists.constFind(path);
    if (it == m_exists.constEnd())
        it = m_exists.insert(path, QFileInfo(root + QLatin1Char('/') + path).isFile());
    return it.value();
}

void IncludeCheck::rankHelpers()
{
    // Settled by repetition rather than by one walk, so that helpers including each other (which
    // include guards allow) still reach the highest layer any of them includes.
    for (auto it = m_files.cbegin(); it != m_files.cend(); ++it)
        if (it.value().kind == Kind::Helper)
            m_helperRanks.insert(it.key(), -1);
    for (bool changed = true; changed;) {
        changed = false;
        for (auto it = m_helperRanks.begin(); it != m_helperRanks.end(); ++it) {
            for (const Include& include : m_files.value(it.key()).includes) {
                const int rank = rankOf(include.target);
                if (rank > it.value()) {
                    it.value() = rank;
                    changed = true;
                }
            }
        }
    }
}

int IncludeCheck::rankOf(const QString& path) const
{
    const File file = m_files.value(path);
    return file.kind == Kind::Helper ? m_helperRanks.value(path, -1) : file.rank;
}

const IncludeCheck::FolderOrder* IncludeCheck::folderOf(const QString& path, int& folder) const
{
    for (const FolderOrder& order : m_folderOrders) {
        if (!path.startsWith(order.layer))
            continue;
        const QString inside = path.mid(order.layer.size());
        folder = placeIn(order, inside.contains(QLatin1Char('/')) ? inside.section(QLatin1Char('/'), 0, 0) : QString());
        return &order;
    }
    return nullptr;
}

void IncludeCheck::check()
{
    rankHelpers();
    QStringList paths = m_files.keys();
    std::sort(paths.begin(), paths.end());
    for (const QString& path : paths) {
        const File file = m_files.value(path);
        int folder = -1;
        const FolderOrder* order = file.kind == Kind::Product ? folderOf(path, folder) : nullptr;
        if (file.kind == Kind::Unknown)
            m_faults << QStringLiteral("%1 has no layer").arg(path);
        else if (order && folder < 0)
            m_faults << QStringLiteral("%1 has no folder in the order of %2").arg(path, order->layer);
        for (const Include& include : file.includes) {
            const QString where = QStringLiteral("%1:%2").arg(path).arg(include.line);
            if (include.target.isEmpty()) {
                m_faults << QStringLiteral("%1 includes missing \"%2\"").arg(where, include.name);
                continue;
            }
            if (file.kind == Kind::Helper || file.kind == Kind::Unknown)
                continue;
            const File target = m_files.value(include.target);
            if (target.kind == Kind::Unknown)
                continue;   // reported as a file of no layer
            if (file.kind == Kind::Product && target.kind != Kind::Product) {
                m_faults << QStringLiteral("%1 includes test code \"%2\"").arg(where, include.name);
                continue;
            }
            const int rank = rankOf(include.target);
            if (rank > file.rank)
                m_faults << QStringLiteral("%1 includes higher layer %2: \"%3\"")
                                .arg(where, layerName(rank), include.name);
            else if (int to = -1; order && folder >= 0 && folderOf(include.target, to) == order && to > folder)
                m_faults << QStringLiteral("%1 includes higher folder %2: \"%3\"")
                                .arg(where, folderName(*order, to), include.name);
        }
    }
}

} // namespace BelvoTest
