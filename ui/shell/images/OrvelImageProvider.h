#pragma once

#include <QByteArray>
#include <QImage>
#include <QMap>
#include <QQuickImageProvider>
#include <QSize>
#include <QString>

namespace Vesk::Orvel::Engine {

// The colour text for a query value: a value that begins with "#" as it is, anything else as a
// path into the current skin, in the text Qt gives a colour variant (lower-case "#rrggbb", or
// "#aarrggbb" when not opaque). A path that resolves to nothing gives the empty text.
QString getColorString(const QString& value);

// Serves "image://orvel/<resource path>[?name=value;...]": the SVG resource with its artwork
// colours and {{placeholders}} replaced, rendered at least at its own size. One SVG thus serves
// every skin and every state; the QML pixmap cache keys on the whole URL, so nothing is cached here.
// Only compiled-in resources are read, and only on the GUI thread, where the skin lives.
class OrvelImageProvider : public QQuickImageProvider
{
public:
    OrvelImageProvider();
    ~OrvelImageProvider() override;

    QImage requestImage(const QString& id, QSize* size, const QSize& requestedSize) override;

    // The SVG text of a resource path followed by the optional query, colours substituted, as
    // UTF-8; empty when there is no such resource.
    QByteArray svgSource(const QString& path) const;

    // Skin path of a colour role -> the colour that role is drawn with in the icon files.
    const QMap<QString, QString>& artworkPalette() const { return m_palette; }

private:
    QMap<QString, QString> m_palette;
};

} // namespace Vesk::Orvel::Engine
