#pragma once

#include <QApplication>
#include <QtTest>

#include "support/TestHome.h"

// Like QTEST_MAIN, with the temporary home in place before the application object is built.
#define BELVO_TEST_MAIN(TestObject)                                   \
    int main(int argc, char** argv)                                   \
    {                                                                 \
        BelvoTest::testHome();                                        \
        QApplication app(argc, argv);                                 \
        app.setAttribute(Qt::AA_Use96Dpi, true);                      \
        TestObject tc;                                                \
        QTEST_SET_MAIN_SOURCE_PATH                                    \
        return QTest::qExec(&tc, argc, argv);                         \
    }
