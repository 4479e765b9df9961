// Precompiled for every test executable.
#pragma once
#ifdef __cplusplus
#include <QtCore/QtCore>
#include <QtGui/QColor>
#include <QtTest/QtTest>
#endif
