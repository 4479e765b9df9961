/*
 * Streams a Qt resource collection once and turns its file elements into pairs of runtime path and
 * disk path. The current prefix is carried from each qresource element to the file elements after
 * it.
 */
#include "QrcFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QXmlStreamReader>

namespace BelvoTest {

bool readQrcFiles(const QString& qrc, QVector<QrcFile>& into, QString* error)
{
    QFile file(qrc);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    const QString folder = QFileInfo(qrc).path();
    QXmlStreamReader xml(&file);
    QString prefix;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("qresource")) {
            prefix = xml.attributes().value(QLatin1String("prefix")).toString();
        } else if (xml.name() == QLatin1String("file")) {
            const QString alias = xml.attributes().value(QLatin1String("alias")).toString();
            // The alias has to be read first, because readElementText moves the reader on to the
            // end tag.
            const QString listed = xml.readElementText().trimmed();
            const QString path =
                QDir::cleanPath(QLatin1Char('/') + prefix + QLatin1Char('/') + (alias.isEmpty() ? listed : alias));
            // Prefix "ui" with alias "a.qml" gives "/ui/a.qml", stored as "ui/a.qml".
            into.append({path.mid(1), QDir::cleanPath(folder + QLatin1Char('/') + listed)});
        }
    }
    if (xml.hasError()) {
        if (error)
            *error = xml.errorString();
        return false;
    }
    return true;
}

} // namespace BelvoTest
