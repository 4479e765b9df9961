#pragma once

#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QString>

// Small readers shared by the icon and image provider tests.
namespace BelvoTest {

inline QByteArray readResource(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

// Pixels of exactly this opaque colour: anti-aliased edges do not count.
inline int opaquePixelsOf(const QImage& image, QRgb rgb)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += image.pixel(x, y) == (rgb | 0xff000000u);
    return n;
}

} // namespace BelvoTest
