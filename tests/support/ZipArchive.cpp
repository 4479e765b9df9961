/*
 * Writes and reads ZIP archives in memory, with libzip buffer sources in place of files. Packing
 * adds the members to an open archive, closes it to produce the bytes and then reads them back
 * from the buffer. Unpacking walks the entries by index and collects them in a map, which the
 * resource variant does for a file built into the program.
 */
#include "support/ZipArchive.h"

#include <zip.h>

#include <QFile>
#include <QtGlobal>

namespace BelvoTest {

QByteArray zipArchive(const QVector<ZipMember>& members)
{
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* target = zip_source_buffer_create(nullptr, 0, 0, &error);
    Q_ASSERT(target);
    zip_t* zip = zip_open_from_source(target, ZIP_TRUNCATE, &error);
    Q_ASSERT(zip);
    zip_error_fini(&error);
    // The target outlives zip_close so that the written bytes can be read back from it.
    zip_source_keep(target);
    for (const ZipMember& member : members) {
        // A directory entry has no content, so any bytes paired with such a name are ignored.
        if (member.first.endsWith('/')) {
            zip_dir_add(zip, member.first.constData(), ZIP_FL_ENC_GUESS);
            continue;
        }
        // Members are copied by libzip only at zip_close, so they point into `members`.
        zip_source_t* data = zip_source_buffer(zip, member.second.constData(), zip_uint64_t(member.second.size()), 0);
        // With the overwrite flag a repeated name replaces the earlier entry instead of being
        // refused.
        zip_file_add(zip, member.first.constData(), data, ZIP_FL_ENC_GUESS | ZIP_FL_OVERWRITE);
    }
    zip_close(zip);

    QByteArray out;
    zip_stat_t stat;
    zip_stat_init(&stat);
    // The size is known only now, after zip_close has written the archive into the buffer.
    if (zip_source_stat(target, &stat) == 0 && zip_source_open(target) == 0) {
        out.resize(int(stat.size));
        const zip_int64_t n = zip_source_read(target, out.data(), stat.size);
        // Cuts the array to what was really read; a read error gives an empty result.
        out.resize(n < 0 ? 0 : int(n));
        zip_source_close(target);
    }
    zip_source_free(target);
    return out;
}

QByteArray zipArchive(const QMap<QString, QByteArray>& members)
{
    QVector<ZipMember> list;
    for (auto it = members.cbegin(); it != members.cend(); ++it)
        list.append({it.key().toUtf8(), it.value()});
    return zipArchive(list);
}

QMap<QString, QByteArray> unzipArchive(const QByteArray& bytes)
{
    QMap<QString, QByteArray> members;
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source = zip_source_buffer_create(bytes.constData(), zip_uint64_t(bytes.size()), 0, &error);
    zip_t* zip = source ? zip_open_from_source(source, ZIP_RDONLY, &error) : nullptr;
    zip_error_fini(&error);
    // A successful open hands the source over to the archive, so it is freed by hand only when
    // opening failed.
    if (!zip) {
        if (source)
            zip_source_free(source);
        return members;
    }
    const zip_int64_t count = zip_get_num_entries(zip, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t stat;
        zip_stat_init(&stat);
        // The buffer below is sized from the entry's stated length, so an entry without one is
        // skipped.
        if (zip_stat_index(zip, zip_uint64_t(i), 0, &stat) != 0 || !(stat.valid & ZIP_STAT_SIZE))
            continue;
        QByteArray member(int(stat.size), Qt::Uninitialized);
        zip_file_t* file = zip_fopen_index(zip, zip_uint64_t(i), 0);
        const zip_int64_t read = file ? zip_fread(file, member.data(), stat.size) : -1;
        if (file)
            zip_fclose(file);
        // A short or failed read drops the member instead of storing part of it.
        if (read == zip_int64_t(stat.size))
            members.insert(QString::fromUtf8(stat.name), member);
    }
    // Nothing was changed, so the archive is discarded instead of closed with a write. This
    // releases the source as well.
    zip_discard(zip);
    return members;
}

QMap<QString, QByteArray> unzipResource(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("the archive %s is not built in", qPrintable(path));
    return unzipArchive(file.readAll());
}

} // namespace BelvoTest
