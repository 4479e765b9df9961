/*
 * Unpacks a project archive held in memory into a Zir::Root and, for a client, mirrors the members
 * that are not records into the session directory. invoke() runs loadCvp() and, once that has
 * succeeded, the registered demo loaders; takeRoot() then hands the result over. loadCvp() works
 * in two passes: the first checks the names and declared sizes of the members, the second extracts
 * and dispatches them in archive order. The list of demo loaders is shared by all loader objects
 * and guarded by a mutex.
 */
#include "sync/loader/CvpDataLoader.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QMutexLocker>
#include <QVector>

#include <zip.h>

#include <limits>
#include <memory>
#include <stdexcept>

#include "app/log/OrvelLog.h"
#include "sync/SyncLog.h"
#include "sync/session/WireOptions.h"

namespace Vesk::Orvel::Synchronizer {

namespace {

using Type = Zir::EntityType;

// Record members by their exact name, path included; 0 marks members that are never read.
const QHash<QString, int>& memberTable()
{
    static const QHash<QString, int> table{
        {QStringLiteral("servers.json"), Type::Server},
        {QStringLiteral("managers.json"), Type::Manager},
        {QStringLiteral("providers.json"), Type::Provider},
        {QStringLiteral("engineries.json"), Type::Enginery},
        {QStringLiteral("subgineries.json"), Type::Duvovodaz},
        {QStringLiteral("models.json"), Type::Model},
        {QStringLiteral("locations.json"), Type::Location},
        {QStringLiteral("users.json"), Type::User},
        {QStringLiteral("customTypes.json"), Type::CustomType},
        {QStringLiteral("customValues.json"), Type::CustomValue},
        {QStringLiteral("vertices.Default"), Type::Vertex},
        {QStringLiteral("indices.Default"), Type::Index},
        {QStringLiteral("modules.json"), 0},
        {QStringLiteral("devices.json"), 0},
    };
    return table;
}

const QString kHeader = QStringLiteral("header.json");
const QString kProjectUsers = QStringLiteral("resources/Auth/users.json");

struct DemoLoaders
{
    QMutex mutex;
    QVector<CvpDataLoader::DemoSeriesLoader> loaders;
};

DemoLoaders& demoLoaders()
{
    // Being local to the function, the list is built on first use, so a registration made during
    // static initialization finds it ready.
    static DemoLoaders registry;
    return registry;
}

struct ZipDiscard
{
    // Discarding closes the archive without writing anything back and releases the source it has
    // taken over.
    void operator()(zip_t* zip) const { zip_discard(zip); }
};
using ZipHandle = std::unique_ptr<zip_t, ZipDiscard>;

struct Member
{
    zip_uint64_t index;
    QString name;
    zip_uint64_t size;
};

// A name taken from the archive may only lead below the directory it is written to.
bool isSafeMemberName(const QString& name)
{
    if (name.isEmpty() || name.startsWith(QLatin1Char('/')) || name.contains(QLatin1Char('\\')))
        return false;
    // Catches drive prefixes: "C:x" has no leading slash but would still not be relative to the
    // directory.
    if (name.size() >= 2 && name.at(1) == QLatin1Char(':') && name.at(0).isLetter())
        return false;
    // Whole segments are compared, so "a/../b" is refused while "a..b/c" passes.
    const QStringList segments = name.split(QLatin1Char('/'));
    return !segments.contains(QStringLiteral(".."));
}

// True when no part of `relative` below `base` is a symbolic link (one left in the session
// directory would otherwise carry a write out of it).
bool staysInside(const QDir& base, const QString& relative)
{
    // For "a/b/c.txt" this tests a, then a/b, then a/b/c.txt, each below the base. A part that
    // does not exist yet is no link and passes.
    QString path = base.absolutePath();
    for (const QString& segment : relative.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        path += QLatin1Char('/') + segment;
        if (QFileInfo(path).isSymLink())
            return false;
    }
    return true;
}

bool plausibleSize(const zip_stat_t& stat, zip_uint64_t archiveSize)
{
    if (!(stat.valid & ZIP_STAT_SIZE) || !(stat.valid & ZIP_STAT_COMP_SIZE))
        return true;
    // This also bounds comp_size by the archive's size, which keeps the multiplication below far
    // from overflowing 64 bits.
    if (stat.comp_size > archiveSize)
        return false;
    if (!(stat.valid & ZIP_STAT_COMP_METHOD))
        return true;
    constexpr zip_uint64_t kDeflateRatio = 1032;
    if (stat.comp_method == ZIP_CM_STORE)
        return stat.size <= stat.comp_size;
    // With 10 compressed bytes, up to 11 * 1032 = 11352 declared bytes pass. Methods other than
    // store and deflate have no ratio tested here and are held only by the caller's cap.
    if (stat.comp_method == ZIP_CM_DEFLATE)
        return stat.size <= (stat.comp_size + 1) * kDeflateRatio;
    return true;
}

// Returns an empty array both for a failure and for a member of size 0, so callers cannot tell the
// two apart by the result.
QByteArray extract(zip_t* zip, const Member& member)
{
    QByteArray bytes;
    zip_file_t* file = zip_fopen_index(zip, member.index, 0);
    if (!file) {
        qCWarning(lcSync).noquote() << "cannot extract archive member" << member.name << ":" << zip_strerror(zip);
        return bytes;
    }
    // The cast to int holds because loadCvp() lets no size through above its cap, which lies below
    // the int maximum.
    bytes.resize(int(member.size));
    zip_uint64_t done = 0;
    // zip_fread() may deliver less than asked for, so it is called until the declared size is
    // reached, the data ends or an error comes.
    while (done < member.size) {
        const zip_int64_t n = zip_fread(file, bytes.data() + done, member.size - done);
        if (n <= 0)
            break;
        done += zip_uint64_t(n);
    }
    // A short or corrupt member (libzip checks the CRC at its end) counts as not extractable.
    const bool closed = zip_fclose(file) == 0;
    if (done != member.size || !closed) {
        qCWarning(lcSync).noquote() << "cannot extract archive member" << member.name;
        return QByteArray();
    }
    return bytes;
}

// Empties the session directory except the run's log files, then makes the archive's folders.
void prepareSessionDirectory(QDir& dir, const QVector<QString>& folders)
{
    dir.mkpath(QStringLiteral("."));
    // Links are not listed and therefore stay on disk, which is why staysInside() is asked before
    // anything is created below. Log files survive only at the top level; those in subfolders go
    // with their folder.
    const QFileInfoList entries =
        dir.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot | QDir::NoSymLinks);
    for (const QFileInfo& entry : entries) {
        if (entry.isDir())
            QDir(entry.absoluteFilePath()).removeRecursively();
        else if (!entry.fileName().endsWith(QLatin1String(".log")))
            QFile::remove(entry.absoluteFilePath());
    }
    for (const QString& folder : folders)
        if (staysInside(dir, folder))
            dir.mkpath(folder);
}

void mirror(const QDir& dir, const QString& name, const QByteArray& bytes)
{
    if (!staysInside(dir, name)) {
        qCWarning(lcSync).noquote() << "archive member" << name << "not written: it would leave the session directory";
        return;
    }
    const QString path = dir.absoluteFilePath(name);
    // An archive need not hold an entry for each folder, so the parent is made here as well.
    QFileInfo(path).dir().mkpath(QStringLiteral("."));
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(bytes);
}

} // namespace

CvpDataLoader::CvpDataLoader(QEventLoop* loop, const QByteArray& archive, const FirmwareParts::Flags& parts,
                             bool client)
    : QLoader(loop)
    , m_mask(FirmwareParts::entityMask(parts))
    , m_archive(archive)
    , m_client(client)
    , m_root(new Zir::Root)
{
}

QSharedDataPointer<Zir::Root> CvpDataLoader::takeRoot()
{
    // The fresh root leaves the caller as the only holder of the loaded one as far as this loader
    // goes, so later changes need no detaching copy on its account. A second call returns an empty
    // root.
    QSharedDataPointer<Zir::Root> root = m_root;
    m_root = new Zir::Root;
    return root;
}

void CvpDataLoader::registerDemoSeriesLoader(DemoSeriesLoader loader)
{
    DemoLoaders& registry = demoLoaders();
    QMutexLocker lock(&registry.mutex);
    // Null and repeated registrations are ignored, so a loader runs once per load however often it
    // is registered.
    if (loader && !registry.loaders.contains(loader))
        registry.loaders.append(loader);
}

void CvpDataLoader::invoke()
{
    if (!loadCvp())
        throw std::runtime_error("Failed to read as archive");
    QVector<DemoSeriesLoader> loaders;
    {
        // The list is copied under the lock and run without it: a loader that registers another
        // would otherwise block on the mutex its own thread holds. One added that way first runs
        // at the next invoke().
        DemoLoaders& registry = demoLoaders();
        QMutexLocker lock(&registry.mutex);
        loaders = registry.loaders;
    }
    for (DemoSeriesLoader loader : loaders)
        loader();
}

// Every false return comes before the first member is extracted, so a failed load leaves an empty
// root and an untouched session directory.
bool CvpDataLoader::loadCvp()
{
    m_root = new Zir::Root;
    // libzip takes zero bytes for an empty archive; a project never is one.
    const qint64 cap = qMin<qint64>(maxArchiveSizeOption(), std::numeric_limits<int>::max() - 64);
    if (m_archive.isEmpty())
        return false;
    if (m_archive.size() > cap) {
        qCWarning(lcSync, "archive of %lld bytes is over the cap of %lld bytes", qint64(m_archive.size()), cap);
        return false;
    }

    zip_error_t error;
    zip_error_init(&error);
    // The source refers to the bytes of m_archive without copying or freeing them, so the array
    // must stay unchanged while the archive is open.
    zip_source_t* source = zip_source_buffer_create(m_archive.constData(), zip_uint64_t(m_archive.size()), 0, &error);
    if (!source) {
        zip_error_fini(&error);
        return false;
    }
    ZipHandle zip(zip_open_from_source(source, ZIP_RDONLY, &error));
    zip_error_fini(&error);
    if (!zip) {
        // libzip takes the source over only when opening succeeds; after a failure it is still
        // ours to free.
        zip_source_free(source);
        return false;
    }

    const zip_int64_t count = zip_get_num_entries(zip.get(), 0);
    QVector<QString> folders;
    QVector<Member> files;
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t stat;
        zip_stat_init(&stat);
        if (zip_stat_index(zip.get(), zip_uint64_t(i), ZIP_FL_ENC_RAW, &stat) != 0 || !(stat.valid & ZIP_STAT_NAME))
            continue;
        // The raw name bytes are mapped one to one to characters, so a name outside ASCII is not
        // decoded as UTF-8.
        const QString name = QString::fromLatin1(stat.name);
        if (!isSafeMemberName(name)) {
            qCWarning(lcSync).noquote() << "archive member name refused:" << name;
            continue;
        }
        if (name.endsWith(QLatin1Char('/'))) {
            folders.append(name);
            continue;
        }
        // A member without a recorded size counts as 0 bytes and is later extracted as empty.
        const zip_uint64_t size = (stat.valid & ZIP_STAT_SIZE) ? stat.size : 0;
        // An oversized member fails the whole archive, whereas a refused name above only drops
        // that member.
        if (size > zip_uint64_t(cap)) {
            qCWarning(lcSync).noquote() << "archive member" << name << "declares" << size << "bytes, over the cap of" << cap;
            return false;
        }
        // Each member's declared size is allocated before its first byte is read, so a size its
        // compressed bytes cannot hold is refused like one over the cap: a member holds no more
        // compressed bytes than the archive, and deflate makes at most 1032 bytes of one.
        if (!plausibleSize(stat, zip_uint64_t(m_archive.size()))) {
            qCWarning(lcSync).noquote() << "archive member" << name << "declares" << size << "bytes, more than its"
                                        << stat.comp_size << "compressed bytes can hold";
            return false;
        }
        files.append(Member{zip_uint64_t(i), name, size});
    }

    QDir session;
    // The directory is emptied only now, when all members have passed the checks.
    if (m_client) {
        session = getSessionLocation();
        prepareSessionDirectory(session, folders);
    }

    const QHash<QString, int>& table = memberTable();
    for (const Member& member : files) {
        QByteArray bytes = extract(zip.get(), member);
        if (member.name == kHeader) {
            m_root->loadHeader(bytes);
            continue;
        }
        const auto known = table.constFind(member.name);
        if (known != table.constEnd()) {
            const int type = known.value();
            // Members skipped here are not mirrored either; the same goes for the header and the
            // loaded records.
            if (type == 0 || !m_mask.testFlag(Type::Enum(type)))
                continue;
            if (type == Type::Vertex || type == Type::Index)
                m_root->loadResource(bytes, Type::Enum(type));
            else
                m_root->loadEntity(bytes, Type::Enum(type));
            continue;
        }
        // These users replace the ones held so far, hence the clearing first, and are loaded
        // whatever the mask says. Unlike the records above, the member goes on to be mirrored for
        // a client.
        if (member.name == kProjectUsers) {
            m_root->clearUsers();
            m_root->loadEntity(bytes, Type::User);
        }
        if (m_client)
            mirror(session, member.name, bytes);
    }
    return true;
}

} // namespace Vesk::Orvel::Synchronizer
