#pragma once

#include <QtTest>

// The client's four tracks as test rows: number, sound file and whether it loops.
inline void addTrackRows()
{
    QTest::addColumn<int>("track");
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("loop");
    QTest::newRow("alert") << 0 << "qrc:/Classic/Sound/ed_alarm_light_hard.wav" << true;
    QTest::newRow("door phone") << 1 << "qrc:/Classic/Sound/ed_domofon.wav" << true;
    QTest::newRow("touch") << 2 << "qrc:/Classic/Sound/touch3.wav" << false;
    QTest::newRow("confirm") << 3 << "qrc:/Classic/Sound/confirm.wav" << false;
}
