/*
 * Finds quoted strings in source lines and decides which of them name a resource. ResourceTops
 * must first be given the known runtime paths, since their first segments decide whether a literal
 * without "qrc:" counts.
 */
#include "ResourcePaths.h"

#include <QRegularExpression>

namespace BelvoTest {

QStringList pathLiterals(const QString& line, bool inCode)
{
    static const QRegularExpression code(QStringLiteral("\"([A-Za-z0-9_.:/-]+)\""));
    // The back reference makes the closing quote match the opening one, which moves the path to
    // group 2.
    static const QRegularExpression document(QStringLiteral("([\"'])([A-Za-z0-9_.:/-]+)\\1"));
    QStringList found;
    for (auto it = (inCode ? code : document).globalMatch(line); it.hasNext();)
        found << it.next().captured(inCode ? 1 : 2);
    return found;
}

void ResourceTops::add(const QString& path)
{
    const QString top = path.section(QLatin1Char('/'), 0, 0);
    m_all.insert(top);
    // A path without "/" is a file at the top, so it counts for ":/" literals but not for bare
    // ones.
    if (top != path)
        m_folders.insert(top);
}

ResourcePath ResourceTops::resourceOf(const QString& literal, bool inCode) const
{
    QString text = literal;
    bool bare = false;
    if (text.startsWith(QLatin1String("qrc:/"))) {
        // "qrc:/ui/A.qml" becomes "/ui/A.qml" here and "ui/A.qml" after the slashes are stripped.
        text = text.mid(4);
    } else if (inCode && text.startsWith(QLatin1String(":/"))) {
        text = text.mid(1);
    } else if (text.contains(QLatin1Char(':')) || text.startsWith(QLatin1Char('/'))) {
        return {};
    } else {
        bare = true;
    }
    while (text.startsWith(QLatin1Char('/')))
        text = text.mid(1);
    const QString top = text.section(QLatin1Char('/'), 0, 0);
    const QSet<QString>& starts = bare ? m_folders : m_all;
    if (top.isEmpty() || (!literal.startsWith(QLatin1String("qrc:")) && !starts.contains(top)))
        return {};
    if (bare && !text.contains(QLatin1Char('/')))
        return {};
    if (text.endsWith(QLatin1Char('/')))
        return {PathForm::Folder, text};
    if (text.section(QLatin1Char('/'), -1).contains(QLatin1Char('.')))
        return {PathForm::File, text};
    // With a known folder "bars", the bare "bars/Clock" becomes the document "bars/Clock.qml".
    if (bare)
        return {PathForm::Document, text + QStringLiteral(".qml")};
    return {PathForm::Start, text};
}

} // namespace BelvoTest
