#pragma once

#include "ui/shell/modal/ModalFixture.h"

#include <QHash>
#include <QtTest>

// The keyboards and how the tests press their keys.
namespace KeyboardTest {

inline const QString kKeypad = QStringLiteral("Classic/Common/Bars/ModalBars/Centered/Requesting/VeskKeyboardModalBar");
inline const QString kPort = QStringLiteral("Classic/Common/Bars/ModalBars/Centered/Requesting/Keyboards/PortKeyboardModalBar");
inline const QString kIp = QStringLiteral("Classic/Common/Bars/ModalBars/Centered/Requesting/Keyboards/IpKeyboardModalBar");
inline const QString kCloud = QStringLiteral("Classic/Common/Bars/ModalBars/Centered/Requesting/Keyboards/VCloudKeyboardModalBar");

// A sequence of pad keys written as text: digits and "." are their keys, "<" deletes left,
// "L" and "R" are the arrows, "C" clears, "K" is OK, "P" pastes and "Y" copies.
inline QString keyName(QChar c)
{
    static const QHash<QChar, QString> names{
        {QLatin1Char('.'), QStringLiteral("keyDot")},   {QLatin1Char('<'), QStringLiteral("keyDelLeft")},
        {QLatin1Char('L'), QStringLiteral("keyLeft")},  {QLatin1Char('R'), QStringLiteral("keyRight")},
        {QLatin1Char('C'), QStringLiteral("keyClear")}, {QLatin1Char('K'), QStringLiteral("keyOk")},
        {QLatin1Char('P'), QStringLiteral("keyPaste")}, {QLatin1Char('Y'), QStringLiteral("keyCopy")}};
    if (c.isDigit())
        return QStringLiteral("key") + c;
    return names.value(c);
}

inline void click(QQuickItem* item)
{
    QTest::mouseClick(item->window(), Qt::LeftButton, {}, ModalTest::sceneRect(item).center().toPoint());
}

// Clicks each key of the sequence; false when a key is missing or hidden.
inline bool pressKeys(QQuickItem* bar, const QString& sequence)
{
    for (QChar c : sequence) {
        QQuickItem* key = ModalTest::findItem(bar, keyName(c));
        if (!key || !key->isVisible())
            return false;
        click(key);
    }
    return true;
}

} // namespace KeyboardTest
