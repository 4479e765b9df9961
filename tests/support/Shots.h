#pragma once

class QImage;
class QString;

namespace BelvoTest {

// Pictures of what a test drew are for a person to look at, not for a check to read: a run keeps
// them only when BELVO_TEST_SHOTS is set, so the suite writes nothing into the build by default.
bool shotsWanted();

// Writes the picture to the file (a relative name lands in the test's build folder, where CTest
// runs it) when pictures are wanted. True when it was written or none was wanted; false for an
// empty picture either way, as its write would have been.
bool saveShot(const QImage& image, const QString& file);

} // namespace BelvoTest
