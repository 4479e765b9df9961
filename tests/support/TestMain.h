#pragma once

#include <QApplication>
#include <QtTest>

#include "app/LocalZone.h"
#include "support/TestHome.h"

// Like QTEST_MAIN, with the temporary home in place before the application object is built and
// the local zone pinned as the program pins it (local-time conversions are otherwise slow).
#define BELVO_TEST_MAIN(TestObject)                                   \
    int main(int argc, char** argv)                                   \
    {                                                                 \
        Vesk::Orvel::System::pinLocalZone();                          \
        BelvoTest::testHome();                                        \
        QApplication app(argc, argv);                                 \
        app.setAttribute(Qt::AA_Use96Dpi, true);                      \
        TestObject tc;                                                \
        QTEST_SET_MAIN_SOURCE_PATH                                    \
        return QTest::qExec(&tc, argc, argv);                         \
    }
