#include "support/Shots.h"

#include <QImage>
#include <QString>
#include <QtGlobal>

namespace BelvoTest {

bool shotsWanted()
{
    return !qEnvironmentVariableIsEmpty("BELVO_TEST_SHOTS");
}

bool saveShot(const QImage& image, const QString& file)
{
    // A grab that came back empty fails as its write would have.
    if (image.isNull())
        return false;
    return !shotsWanted() || image.save(file);
}

} // namespace BelvoTest
