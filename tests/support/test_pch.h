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
#endif
