/*
 * Turns an image id into a recoloured, rendered SVG. requestImage hands the id to svgSource, which
 * splits off the query, sorts its items into artwork colours and placeholders, reads the resource
 * and substitutes both in the text; the result is then parsed and painted into a fresh image. The
 * palette is filled in the constructor and only read afterwards, while colours not given as "#..."
 * are looked up in the current skin on each request. A failure at any step ends in empty text or a
 * null image, not an exception.
 */
#include "ui/shell/images/OrvelImageProvider.h"

#include "ui/shell/ShellLog.h"
#include "ui/shell/grid/OrvelUI.h"
#include "ui/shell/skin/Skin.h"
#include "ui/shell/skin/SkinSettings.h"

#include <QCoreApplication>
#include <QFile>
#include <QPainter>
#include <QRegularExpression>
#include <QSvgRenderer>
#include <QThread>
#include <QVariant>

namespace Vesk::Orvel::Engine {

namespace {

// Replaces every match by the colour as literal text: a colour given in a query is the caller's
// text and may hold a backslash, which QString::replace would read as a back-reference.
QString replacePlaceholder(const QString& text, const QString& name, const QString& colour)
{
    // The name is escaped so that a dot in it matches only a dot. Blanks inside the braces are
    // allowed: for the name "fill", both "{{fill}}" and "{{ fill }}" match.
    const QRegularExpression re(QStringLiteral("\\{\\{\\s*(") + QRegularExpression::escape(name)
                                + QStringLiteral(")\\s*\\}\\}"));
    QString out;
    int from = 0;
    // Matches are found in the unchanged input while the result grows separately, so the captured
    // offsets stay valid whatever the colour's length, and an inserted colour is not searched
    // again.
    for (auto it = re.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        out += QStringView(text).mid(from, m.capturedStart() - from);
        out += colour;
        from = m.capturedEnd();
    }
    // Copies what follows the last match; without a match this is the whole text.
    out += QStringView(text).mid(from);
    return out;
}

bool onGuiThread()
{
    const QCoreApplication* app = QCoreApplication::instance();
    // Without an application object there is no GUI thread to compare with, and the answer is
    // false.
    return app && QThread::currentThread() == app->thread();
}

} // namespace

QString getColorString(const QString& value)
{
    if (value.startsWith(QLatin1Char('#')))
        return value;
    const Logic::Skin* skin = skinSettings();
    // Without a skin the colour is the empty text, which svgSource still inserts in place of the
    // original.
    if (!skin)
        return {};
    return skin->getValueByPath(value).toString();
}

OrvelImageProvider::OrvelImageProvider()
    : QQuickImageProvider(QQuickImageProvider::Image)
{
    // Several roles share one colour, such as multiroom.main and coworking.main with #25B182.
    // Replacement works on the colour found in the file, so an icon cannot recolour such roles
    // separately.
    m_palette = {
        {QStringLiteral("lighting.main"), QStringLiteral("#FFD700")},
        {QStringLiteral("access.main"), QStringLiteral("#AFDD36")},
        {QStringLiteral("multiroom.main"), QStringLiteral("#25B182")},
        {QStringLiteral("water.main"), QStringLiteral("#5EC5EA")},
        {QStringLiteral("climate.main"), QStringLiteral("#9AAEFF")},
        {QStringLiteral("handling.main"), QStringLiteral("#FF86AC")},
        {QStringLiteral("alarm.main"), QStringLiteral("#FF5A5A")},
        {QStringLiteral("mechanic.main"), QStringLiteral("#77DD77")},
        {QStringLiteral("coworking.main"), QStringLiteral("#25B182")},
        {QStringLiteral("air.main"), QStringLiteral("#9AAEFF")},
        {QStringLiteral("shading.main"), QStringLiteral("#77DD77")},
        {QStringLiteral("generic.main"), QStringLiteral("#6CAFB3")},
        {QStringLiteral("application.common"), QStringLiteral("#EEEEEE")},
        {QStringLiteral("application.gray"), QStringLiteral("#6B6B6B")},
        {QStringLiteral("buttonBlackBorderHighLight"), QStringLiteral("#FF7300")},
        {QStringLiteral("window.main"), QStringLiteral("#FFFFFF")},
        {QStringLiteral("settingsMain"), QStringLiteral("#FFFFFF")},
        {QStringLiteral("application.system1"), QStringLiteral("#111213")},
        {QStringLiteral("application.system2"), QStringLiteral("#717273")},
        {QStringLiteral("application.system3"), QStringLiteral("#F1F2F3")},
        {QStringLiteral("iconSystem1"), QStringLiteral("#111213")},
        {QStringLiteral("iconSystem2"), QStringLiteral("#717273")},
        {QStringLiteral("iconSystem3"), QStringLiteral("#F1F2F3")},
    };
}

OrvelImageProvider::~OrvelImageProvider() = default;

QByteArray OrvelImageProvider::svgSource(const QString& source) const
{
    QString path = source;
    // Cuts "qrc:/a.svg" to ":/a.svg", the form QFile opens and the resource check below expects.
    if (path.startsWith(QLatin1String("qrc")))
        path.remove(0, 3);
    const QStringList parts = path.split(QLatin1Char('?'), Qt::KeepEmptyParts);
    const QString file = parts.first();

    // Artwork colour -> new colour, and placeholder name -> colour; the first item of a key wins.
    QMap<QString, QString> colours;
    QMap<QString, QString> placeholders;
    // With a second "?" the whole query is dropped, but the file is still loaded and keeps its own
    // colours and placeholders.
    if (parts.size() > 2) {
        qCWarning(lcShell).noquote() << QStringLiteral("ImageProvider: url can't contains more then one '?' symbols!\nUrl is - ")
                                            + path;
    } else if (parts.size() == 2) {
        const QStringList items = parts.at(1).split(QLatin1Char(';'), Qt::KeepEmptyParts);
        for (const QString& item : items) {
            // Only the first "=" separates name and value, so a value may contain more of them. An
            // item without any is skipped.
            const int eq = item.indexOf(QLatin1Char('='));
            if (eq < 0)
                continue;
            const QString name = item.left(eq);
            const QString value = item.mid(eq + 1);
            const auto art = m_palette.constFind(name);
            if (art != m_palette.cend()) {
                // The key is the artwork colour, not the role. With
                // "multiroom.main=#111111;coworking.main=#222222" both roles map to #25B182, so
                // #111111 is kept and the second item is ignored.
                if (!colours.contains(art.value()))
                    colours.insert(art.value(), getColorString(value));
            } else if (!placeholders.contains(name)) {
                placeholders.insert(name, getColorString(value));
            }
        }
    }

    // Icons are compiled in; a path on disk is treated like a missing resource, and a resource
    // that does not open is one.
    if (!file.startsWith(QLatin1Char(':')))
        return {};
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    QByteArray bytes = f.readAll();
    // Text after the first zero byte is discarded before decoding.
    const int zero = bytes.indexOf('\0');
    if (zero >= 0)
        bytes.truncate(zero);
    QString text = QString::fromUtf8(bytes);

    // QMap iterates in ascending key order, and each replacement works on the previous result.
    for (auto it = colours.cbegin(); it != colours.cend(); ++it)
        text.replace(it.key(), it.value(), Qt::CaseInsensitive);
    // Placeholders are filled after the artwork colours have been replaced, so a colour inserted
    // here is not recoloured even when it equals one of the palette's.
    for (auto it = placeholders.cbegin(); it != placeholders.cend(); ++it)
        text = replacePlaceholder(text, it.key(), it.value());
    return text.toUtf8();
}

QImage OrvelImageProvider::requestImage(const QString& id, QSize* size, const QSize& requestedSize)
{
    // An unset QSize is -1 x -1 and lands here too, giving one transparent pixel. This comes
    // before the thread check because it touches neither skin nor resources.
    if (requestedSize.width() < 1 || requestedSize.height() < 1) {
        QImage blank(1, 1, QImage::Format_ARGB32);
        blank.fill(0);
        return blank;
    }
    if (!onGuiThread()) {
        qCWarning(lcShell).noquote() << QStringLiteral("ImageProvider: %1 requested off the GUI thread, not loaded").arg(id);
        return {};
    }

    // The prefix gives the path the leading ":" that svgSource demands. Empty text leaves the
    // renderer without a default size, so the target stays invalid and the image null.
    QSvgRenderer renderer(svgSource(QStringLiteral("://") + id));
    const QSize own = renderer.defaultSize();
    QSize target;
    if (!own.isEmpty()) {
        // The smaller ratio keeps the proportions and fits the drawing inside the request. An icon
        // of 24 x 24 asked for at 48 x 96 has ratios 2 and 4 and becomes 48 x 48; asked for at 12
        // x 12 the ratio is 0.5, and it stays 24 x 24.
        const double scale = qMin(double(requestedSize.width()) / own.width(),
                                  double(requestedSize.height()) / own.height());
        const double w = scale > 1.0 ? own.width() * scale : own.width();
        const double h = scale > 1.0 ? own.height() * scale : own.height();
        target = QSize(qRound(qRound(w) * double(OrvelUI::kDevicePixelRatio)),
                       qRound(qRound(h) * double(OrvelUI::kDevicePixelRatio)));
    }

    QImage image(target, QImage::Format_ARGB32);
    if (!image.isNull()) {
        // A new QImage holds uninitialised pixels; without the fill they would show wherever the
        // SVG draws nothing.
        image.fill(0);
        QPainter painter(&image);
        renderer.render(&painter);
    }
    // Reports the size actually rendered, which can differ from the requested one; a null image
    // reports 0 x 0.
    if (size)
        *size = image.size();
    return image;
}

} // namespace Vesk::Orvel::Engine
