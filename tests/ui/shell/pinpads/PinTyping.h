#pragma once

#include "support/MessageCapture.h"
#include "ui/shell/support/ItemTree.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QtTest>

// What both PIN bar tests do to a pad: find its parts by name and type on it.
namespace PinTyping {

inline QQuickItem* part(QQuickItem* bar, const QString& name)
{
    QQuickItem* item = BelvoShellTest::findItem(bar, name);
    if (!item)
        qWarning("no item %s", qPrintable(name));
    return item;
}

// Digits, and "r" for reset: the reset key on the pad, the Delete key on the keyboard.
inline void type(QQuickWindow* window, QQuickItem* bar, const QString& tokens, bool viaKeyboard)
{
    for (QChar token : tokens) {
        const bool reset = token == QLatin1Char('r');
        if (viaKeyboard) {
            QTest::keyClick(window, reset ? Qt::Key_Delete : Qt::Key(Qt::Key_0 + token.digitValue()));
            continue;
        }
        QQuickItem* key = part(bar, reset ? QStringLiteral("key_reset") : QStringLiteral("key_") + token);
        QVERIFY(key);
        QTest::mouseClick(window, Qt::LeftButton, {}, BelvoShellTest::sceneRect(key).center().toPoint());
    }
}

// No message carries four digits in a row of what was typed: no PIN, right or wrong, is logged.
inline void verifyNoPinLogged(const BelvoTest::MessageCapture& messages, const QString& typed)
{
    const QStringList texts = messages.texts();
    for (const QString& run : typed.split(QLatin1Char('r'))) {
        for (int at = 0; at + 4 <= run.size(); ++at) {
            for (const QString& text : texts)
                QVERIFY2(!text.contains(run.mid(at, 4)), qPrintable(text));
        }
    }
}

} // namespace PinTyping
