#pragma once

#include <QString>
#include <QTemporaryDir>

namespace BelvoTest {

// A throw-away home for one test process: HOME and the XDG directories point into a
// temporary directory and QStandardPaths runs in test mode, so no test reads or writes
// the real configuration, data or cache of the user running it.
class TestHome
{
public:
    TestHome();
    ~TestHome();
    TestHome(const TestHome&) = delete;
    TestHome& operator=(const TestHome&) = delete;

    QString path() const { return m_dir.path(); }
    bool isValid() const { return m_dir.isValid(); }

private:
    QTemporaryDir m_dir;
    QByteArray m_oldHome;
};

// Installed by BELVO_TEST_MAIN before the application object exists.
TestHome& testHome();

} // namespace BelvoTest
