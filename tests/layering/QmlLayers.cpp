/*
 * Checks that no QML or JavaScript document uses a type or another document from a layer above its
 * own. The type table and the resource files are read first, giving each type name and each
 * runtime path a layer; a rank is that layer's index in IncludeCheck::layerOrder(), so a greater
 * rank is a higher layer. Each document is then blanked of comments and searched twice, for type
 * names and for paths in its strings, with text given to Qt.createQmlObject searched like a
 * document of its own. Whatever resolves to no known layer gets rank -1 and raises no fault.
 */
#include "QmlLayers.h"

#include "IncludeCheck.h"

#include "support/QrcFiles.h"
#include "support/ResourcePaths.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>

namespace BelvoTest {

namespace {

int rankOfLayer(const QString& layer)
{
    // The rows of layerOrder() end in a slash and the table's names do not. The whole row must
    // match, so a name that is no layer gives -1, which readTable() reports.
    return int(IncludeCheck::layerOrder().indexOf(layer + QLatin1Char('/')));
}

QString nameOfRank(int rank)
{
    // `rank` must be a valid index; callers pass only a document's rank or one greater than it,
    // never -1.
    QString folder = IncludeCheck::layerOrder().at(rank);
    folder.chop(1);
    return folder;
}

// The text with its comments blanked, and with them the insides of its string literals unless
// `keepStrings`, line breaks kept: neither a word in a comment nor a text in quotes reads as a use
// of a type, and a path in a comment names nothing.
QString codeOnly(const QString& text, bool keepStrings = false)
{
    QString code = text;
    const int size = int(code.size());
    int i = 0;
    // Characters are replaced one for one, so the result has the length of the input and an offset
    // found in it is good in the original too; checkTypes() relies on this for its line numbers.
    // The bound on `size` matters because an unclosed string ending in a backslash puts `end` one
    // past the text.
    auto blank = [&](int from, int to) {
        for (int k = from; k < to && k < size; ++k)
            if (code.at(k) != QLatin1Char('\n'))
                code[k] = QLatin1Char(' ');
    };
    while (i < size) {
        const QChar c = code.at(i);
        const QChar next = i + 1 < size ? code.at(i + 1) : QChar();
        if (c == QLatin1Char('/') && next == QLatin1Char('/')) {
            int end = int(code.indexOf(QLatin1Char('\n'), i));
            end = end < 0 ? size : end;
            blank(i, end);
            i = end;
        } else if (c == QLatin1Char('/') && next == QLatin1Char('*')) {
            int end = int(code.indexOf(QStringLiteral("*/"), i + 2));
            end = end < 0 ? size : end + 2;
            blank(i, end);
            i = end;
        } else if (c == QLatin1Char('"') || c == QLatin1Char('\'') || c == QLatin1Char('`')) {
            int end = i + 1;
            while (end < size && code.at(end) != c) {
                if (code.at(end) == QLatin1Char('\\'))
                    ++end;
                ++end;
            }
            if (!keepStrings)
                blank(i + 1, end);
            i = end + 1;
        } else {
            ++i;
        }
    }
    return code;
}

int lineAt(const QString& text, int offset)
{
    return int(text.leftRef(offset).count(QLatin1Char('\n'))) + 1;
}

} // namespace

QmlLayers::QmlLayers(const QString& root)
{
    // Both reads must be done before the first check, as a document may name a type or a document
    // listed anywhere. The keys of the hash come in no set order, so they are sorted by file to
    // keep the report steady.
    readTable(root);
    readResources(root);
    QStringList paths = m_documents.keys();
    std::sort(paths.begin(), paths.end(),
              [&](const QString& a, const QString& b) { return m_documents.value(a).file < m_documents.value(b).file; });
    // The faults of the table and the resources files come first, then each document's.
    for (const QString& path : paths)
        check(root, path, m_documents.value(path));
}

void QmlLayers::readTable(const QString& root)
{
    QFile table(root + QStringLiteral("/ui/registration/types.tsv"));
    if (!table.open(QIODevice::ReadOnly | QIODevice::Text)) {
        m_faults << QStringLiteral("ui/registration/types.tsv cannot be read");
        return;
    }
    int line = 0;
    while (!table.atEnd()) {
        // Counted before blank lines and "#" lines are skipped, so that a fault gives the line as
        // an editor shows it.
        ++line;
        const QString text = QString::fromUtf8(table.readLine()).remove(QLatin1Char('\n'));
        if (text.isEmpty() || text.startsWith(QLatin1Char('#')))
            continue;
        const QStringList cells = text.split(QLatin1Char('\t'));
        if (cells.size() != 5) {
            m_faults << QStringLiteral("ui/registration/types.tsv:%1 has %2 columns, not 5").arg(line).arg(cells.size());
            continue;
        }
        const QString& name = cells.at(0);
        const QString& layer = cells.at(4);
        if (name.isEmpty() || layer.isEmpty())
            continue;   // an anonymous type cannot be named; a pending one has no layer yet
        if (rankOfLayer(layer) < 0)
            m_faults << QStringLiteral("ui/registration/types.tsv:%1 names no layer: %2").arg(line).arg(layer);
        else
            m_typeLayers.insert(name, layer);
    }
}

void QmlLayers::readResources(const QString& root)
{
    const QDir base(root);
    QStringList qrcs;
    QDirIterator it(base.filePath(QStringLiteral("resources")), {QStringLiteral("*.qrc")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        qrcs << base.relativeFilePath(it.next());
    std::sort(qrcs.begin(), qrcs.end());
    for (const QString& qrc : qrcs) {
        // The longest layer folder that holds it: resources/entities/core/ before resources/entities/.
        const QStringList& order = IncludeCheck::layerOrder();
        // -1 means no layer folder holds the resources file. It then gets one fault and is not
        // read, so its documents are neither checked nor known as targets.
        int rank = -1;
        for (int i = 0; i < order.size(); ++i)
            if (qrc.startsWith(QStringLiteral("resources/") + order.at(i))
                && (rank < 0 || order.at(i).size() > order.at(rank).size()))
                rank = i;
        if (rank < 0)
            m_faults << QStringLiteral("%1 has no layer").arg(qrc);
        else
            readQrc(root, qrc, rank);
    }
}

void QmlLayers::readQrc(const QString& root, const QString& qrc, int rank)
{
    QVector<BelvoTest::QrcFile> files;
    BelvoTest::readQrcFiles(root + QLatin1Char('/') + qrc, files);
    for (const BelvoTest::QrcFile& listed : qAsConst(files)) {
        // Every listed path is added, images and missing files included, because checkPaths() asks
        // m_tops what a literal names. Only QML and JavaScript files that exist go on to become
        // documents.
        m_tops.add(listed.path);
        if (!listed.source.endsWith(QLatin1String(".qml")) && !listed.source.endsWith(QLatin1String(".js")))
            continue;
        const QString path = QDir(root).relativeFilePath(listed.source);
        if (!QFileInfo(listed.source).isFile()) {
            const QDir beside(root + QLatin1Char('/') + QFileInfo(qrc).path());
            m_faults << QStringLiteral("%1 lists missing %2").arg(qrc, beside.relativeFilePath(listed.source));
            continue;
        }
        // The key is the runtime path with a leading slash, the form in which checkTypes() and
        // checkPaths() build their candidates. A path listed twice keeps the entry read last.
        m_documents.insert(QLatin1Char('/') + listed.path, {path, rank});
    }
}

void QmlLayers::check(const QString& root, const QString& runtimePath, const Document& document)
{
    QFile file(root + QLatin1Char('/') + document.file);
    if (!file.open(QIODevice::ReadOnly))
        return;
    const QString text = QString::fromUtf8(file.readAll());
    // Two versions are needed: imports and paths are read from the text with its strings, type
    // names from the one with strings blanked. A .js file skips the type search but still has its
    // paths and createQmlObject calls checked.
    const QString withStrings = codeOnly(text, true);
    QVector<QPair<int, QString>> faults;
    if (runtimePath.endsWith(QLatin1String(".qml")))
        checkTypes(runtimePath, document, withStrings, codeOnly(text), 0, faults);
    checkPaths(runtimePath, document, withStrings, faults);

    // The text a document hands to Qt.createQmlObject, built from its string literals, names its
    // types as a document does; they count at the line of the call.
    static const QRegularExpression create(QStringLiteral("\\bQt\\.createQmlObject\\s*\\("));
    for (auto it = create.globalMatch(withStrings); it.hasNext();) {
        const auto match = it.next();
        QString qml;
        int depth = 0;
        // Collects the literals of the first argument only: a comma or closing parenthesis at
        // depth 0 ends it, while those inside nested parentheses do not. In ("Item {" + f(a, b) +
        // "}", parent) the comma in f() is at depth 1, and the result is "Item {}". An escaped n
        // becomes a real line break, since the import pattern matches at line starts.
        for (int i = int(match.capturedEnd()); i < withStrings.size(); ++i) {
            const QChar c = withStrings.at(i);
            if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
                for (++i; i < withStrings.size() && withStrings.at(i) != c; ++i) {
                    if (withStrings.at(i) == QLatin1Char('\\') && i + 1 < withStrings.size()) {
                        ++i;
                        qml += withStrings.at(i) == QLatin1Char('n') ? QChar(QLatin1Char('\n')) : withStrings.at(i);
                    } else {
                        qml += withStrings.at(i);
                    }
                }
            } else if (c == QLatin1Char('(')) {
                ++depth;
            } else if (c == QLatin1Char(')') && depth-- == 0) {
                break;
            } else if (c == QLatin1Char(',') && depth == 0) {
                break;
            }
        }
        checkTypes(runtimePath, document, qml, codeOnly(qml), lineAt(text, int(match.capturedStart())), faults);
    }

    // The searches above each add faults in their own order. Sorting by line merges them, and a
    // stable sort keeps faults of one line as they were found.
    std::stable_sort(faults.begin(), faults.end(),
                     [](const QPair<int, QString>& a, const QPair<int, QString>& b) { return a.first < b.first; });
    for (const auto& fault : qAsConst(faults))
        m_faults << QStringLiteral("%1:%2 names %3").arg(document.file).arg(fault.first).arg(fault.second);
}

void QmlLayers::checkTypes(const QString& runtimePath, const Document& document, const QString& text,
                           const QString& code, int line, QVector<QPair<int, QString>>& faults) const
{
    const QString folder = QFileInfo(runtimePath).path();

    // The folders each qualifier (empty: none) brings, by runtime path; the document's own first.
    // A qualifier of a module names the module's types only.
    QHash<QString, QStringList> folders;
    QHash<QString, QString> modules;
    folders[QString()] << folder;
    static const QRegularExpression import(
        QStringLiteral("^\\s*import\\s+(?:\"([^\"]+)\"|([A-Za-z_][\\w.]*)\\s+[\\d.]+)(?:\\s+as\\s+(\\w+))?"),
        QRegularExpression::MultilineOption);
    for (auto it = import.globalMatch(text); it.hasNext();) {
        const auto match = it.next();
        const QString qualifier = match.captured(3);
        // A module imported without a qualifier needs no entry, as bare names fall back on the
        // type table below. A .js import brings no types and is left to checkPaths().
        if (!match.captured(2).isEmpty()) {
            if (!qualifier.isEmpty())
                modules.insert(qualifier, match.captured(2));
            continue;
        }
        const QString target = match.captured(1);
        if (target.endsWith(QLatin1String(".js")))
            continue;
        // A relative import is resolved at the document's runtime folder: "../controls" from
        // /ui/pages gives /ui/controls.
        const QString path = target.startsWith(QLatin1String("qrc:"))
            ? QDir::cleanPath(QLatin1Char('/') + target.mid(4))
            : QDir::cleanPath(folder + QLatin1Char('/') + target);
        folders[qualifier] << path;
    }

    static const QRegularExpression uses[] = {
        // An object: "Name {", "Name on property {", also as a property's value.
        QRegularExpression(QStringLiteral("(?<![\\w.])(?:(\\w+)\\.)?([A-Z]\\w*)\\s*(?:\\{|on\\s+[\\w.]+\\s*\\{)")),
        // A property of the type.
        QRegularExpression(QStringLiteral("\\bproperty\\s+(?:list\\s*<\\s*)?(?:(\\w+)\\.)?([A-Z]\\w*)")),
        // A member: an enumeration value, an attached property, a singleton's property.
        QRegularExpression(QStringLiteral("(?<![\\w.])(?:(\\w+)\\.)?([A-Z]\\w*)\\.[A-Za-z_]")),
    };
    // Each name once, at its first use.
    QHash<QString, int> firstUse;
    for (const QRegularExpression& use : uses) {
        for (auto it = use.globalMatch(code); it.hasNext();) {
            const auto match = it.next();
            // The key always holds a dot, so a bare Button is ".Button" and C.Button is
            // "C.Button"; the split below then gives an empty qualifier for the first.
            const QString key = match.captured(1) + QLatin1Char('.') + match.captured(2);
            const int at = int(match.capturedStart(2));
            if (!firstUse.contains(key) || at < firstUse.value(key))
                firstUse.insert(key, at);
        }
    }
    QVector<QPair<int, QString>> order;
    for (auto it = firstUse.cbegin(); it != firstUse.cend(); ++it)
        order.append({it.value(), it.key()});
    std::sort(order.begin(), order.end());

    for (const auto& [at, key] : order) {
        const QString qualifier = key.section(QLatin1Char('.'), 0, 0);
        const QString name = key.section(QLatin1Char('.'), 1);
        QString named = name;
        int rank = -1;
        if (modules.contains(qualifier)) {
            if (modules.value(qualifier) == QLatin1String("Orvel") && m_typeLayers.contains(name))
                rank = rankOfLayer(m_typeLayers.value(name));
        } else {
            // The first folder with a matching document wins, the document's own folder before
            // imported ones, and a document found here hides a table type of the same name. The
            // document itself is no candidate, so its own name can still mean a type of the table.
            for (const QString& path : folders.value(qualifier)) {
                const QString candidate = path + QLatin1Char('/') + name + QStringLiteral(".qml");
                if (m_documents.contains(candidate) && candidate != runtimePath) {
                    rank = m_documents.value(candidate).rank;
                    named = QStringLiteral("%1 (qrc:%2)").arg(name, candidate);
                    break;
                }
            }
            // A qualifier of folders names their documents only; no qualifier, or one that is no
            // import, falls back on the module's types by the bare name.
            if (rank < 0 && (qualifier.isEmpty() || !folders.contains(qualifier)) && m_typeLayers.contains(name))
                rank = rankOfLayer(m_typeLayers.value(name));
        }
        // The same layer or a lower one is allowed, and -1 never passes the test, as a document's
        // rank is at least 0. A `line` of 0 means the text is the document itself and the line
        // comes from the offset; otherwise it is the line of the createQmlObject call.
        if (rank > document.rank)
            faults.append({line > 0 ? line : lineAt(text, at),
                           QStringLiteral("%1 of layer %2, above layer %3")
                               .arg(named, nameOfRank(rank), nameOfRank(document.rank))});
    }
}

void QmlLayers::checkPaths(const QString& runtimePath, const Document& document, const QString& text,
                           QVector<QPair<int, QString>>& faults) const
{
    const QString folder = QFileInfo(runtimePath).path();
    QSet<QString> seen;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (int number = 0; number < lines.size(); ++number) {
        for (const QString& literal : pathLiterals(lines.at(number), false)) {
            const ResourcePath named = m_tops.resourceOf(literal, false);
            QString target;
            // A literal the resources do not recognise may still be a relative name: "../Card.qml"
            // in a document of /ui/pages becomes /ui/Card.qml. One with a colon or a leading slash
            // is not relative and is left out.
            if (named.form == PathForm::File || named.form == PathForm::Document)
                target = QLatin1Char('/') + named.path;
            else if (named.form == PathForm::None && !literal.contains(QLatin1Char(':'))
                     && !literal.startsWith(QLatin1Char('/'))
                     && (literal.endsWith(QLatin1String(".qml")) || literal.endsWith(QLatin1String(".js"))))
                target = QDir::cleanPath(folder + QLatin1Char('/') + literal);   // beside the document
            // Only documents carry a rank, so an image or an unknown path ends here. Each target
            // is judged once per document, at the first line that names it.
            if (target.isEmpty() || target == runtimePath || !m_documents.contains(target) || seen.contains(target))
                continue;
            seen.insert(target);
            const int rank = m_documents.value(target).rank;
            if (rank > document.rank)
                faults.append({number + 1, QStringLiteral("qrc:%1 of layer %2, above layer %3")
                                               .arg(target, nameOfRank(rank), nameOfRank(document.rank))});
        }
    }
}

} // namespace BelvoTest
