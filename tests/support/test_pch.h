// Precompiled for every test executable.
#pragma once
#ifdef __cplusplus
#include <QtCore/QtCore>
#include <QtGui/QColor>
#include <QtTest/QtTest>

// Qt Test gives a QTRY_ condition 5 s. The suite runs twice as many tests as there are
// processors, on machines of every size beside other work, and there what is no timed case (a
// bar opening, a project loading, a frame drawn) can take longer. The wait still ends the moment
// the condition holds, so only a failure takes longer; a case that times something bounds it
// itself.
#undef QTRY_VERIFY
#undef QTRY_VERIFY2
#undef QTRY_COMPARE
#define QTRY_VERIFY(expr) QTRY_VERIFY_WITH_TIMEOUT(expr, 30000)
#define QTRY_VERIFY2(expr, messageExpression) QTRY_VERIFY2_WITH_TIMEOUT(expr, messageExpression, 30000)
#define QTRY_COMPARE(expr, expected) QTRY_COMPARE_WITH_TIMEOUT(expr, expected, 30000)

// Qt Test's QTRY_ loop counts its timeout in steps, not by the clock: a condition that grabs the
// window or reads its pixels, at a second a grab on a loaded machine, turned a 20 s wait that
// failed into minutes, and the test's failure into the whole executable's timeout, which hides
// it. The steps still count, so a wait whose steps run late under load keeps its full length,
// but no wait outlasts twice its timeout by the clock.
namespace BelvoTest {
inline QElapsedTimer startedClock()
{
    QElapsedTimer clock;
    clock.start();
    return clock;
}
} // namespace BelvoTest
#undef QTRY_LOOP_IMPL
#define QTRY_LOOP_IMPL(expr, timeoutValue, step) \
    if (!(expr)) { \
        QTest::qWait(0); \
    } \
    int qt_test_i = 0; \
    for (const QElapsedTimer qt_test_clock = BelvoTest::startedClock(); \
         qt_test_i < (timeoutValue) && qt_test_clock.elapsed() < 2 * qint64(timeoutValue) && !(expr); \
         qt_test_i += step) { \
        QTest::qWait(step); \
    }
#endif
