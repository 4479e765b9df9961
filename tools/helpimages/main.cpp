// Draws the help pages' illustrations and writes them (--write <help folder>) or compares them
// with the committed files (--check <help folder>): exit status 1 when a file differs, is missing
// or is not drawn by this program.
#include "Drawings.h"

#include <QBuffer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QImageWriter>
#include <QSet>

#include <cstdio>

namespace {

// Both modes use these bytes, so a file just written compares equal as long as the same drawing
// and encoder produce it.
QByteArray pngBytes(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    // Quality 0 is the strongest zlib level for PNG.
    writer.setQuality(0);
    writer.write(image);
    return bytes;
}

// Status 2 means the program could not do its work, apart from status 1 for differences.
int usage()
{
    std::fprintf(stderr, "usage: helpimages --write|--check <help folder>\n");
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3 || (args[1] != QLatin1String("--write") && args[1] != QLatin1String("--check")))
        return usage();
    const bool write = args[1] == QLatin1String("--write");
    const QDir root(args[2]);

    // Must come before drawAll(), which finds the font by its family name. The path is fixed when
    // the program is built.
    if (QFontDatabase::addApplicationFont(QStringLiteral(BELVO_HELP_FONT)) < 0) {
        std::fprintf(stderr, "the label font %s does not load\n", BELVO_HELP_FONT);
        return 2;
    }

    int differences = 0;
    QSet<QString> drawn;
    for (const HelpImages::Picture& picture : HelpImages::drawAll()) {
        const QString path = root.filePath(picture.path);
        // Cleaned here and in the search below, so that the same file gives the same string in
        // both places.
        drawn.insert(QDir::cleanPath(path));
        const QByteArray bytes = pngBytes(picture.image);
        QFile file(path);
        // A file that cannot be opened counts as different, which covers a missing one.
        const bool same = file.open(QIODevice::ReadOnly) && file.readAll() == bytes;
        // Closed so that it can be opened again for writing.
        file.close();
        // Matching files are not rewritten and keep their modification time.
        if (same)
            continue;
        if (write) {
            QDir().mkpath(QFileInfo(path).absolutePath());
            if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
                std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
                return 2;
            }
            std::printf("wrote: %s\n", qPrintable(picture.path));
        } else {
            std::printf("differs: %s\n", qPrintable(picture.path));
            ++differences;
        }
    }

    for (const char* set : {"en", "ru", "ar", "zh"}) {
        // Looks only at PNG files directly in the folder; a missing folder yields none.
        QDirIterator it(root.filePath(QStringLiteral("%1/images").arg(QLatin1String(set))), {QStringLiteral("*.png")}, QDir::Files);
        while (it.hasNext()) {
            const QString path = QDir::cleanPath(it.next());
            if (drawn.contains(path))
                continue;
            if (write) {
                // Writing deletes leftovers, so a picture placed here by hand is lost.
                QFile::remove(path);
                std::printf("removed: %s\n", qPrintable(path));
            } else {
                std::printf("not drawn: %s\n", qPrintable(path));
                ++differences;
            }
        }
    }
    // Writing never raises the count, so it ends with 0 unless it stopped earlier with 2.
    return differences == 0 ? 0 : 1;
}
