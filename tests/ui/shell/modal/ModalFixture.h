#pragma once

#include "ui/shell/modal/ModalBar.h"
#include "ui/shell/root/RootUIControl.h"
#include "ui/shell/support/ItemTree.h"
#include "ui/shell/support/ShellHost.h"

#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QString>
#include <QVariantMap>

// The test main window of the bars and what the bar tests look up in it.
namespace ModalTest {

inline const QString kCenterBar = QStringLiteral("Classic/Common/Bars/ModalBars/Centered/CenterModalBar");
inline const QString kSelfDestructiveBar = QStringLiteral("Classic/Common/Bars/ModalBars/Centered/SelfDestructiveModalBar");
inline const QString kConfirmBar = QStringLiteral("Classic/Common/Bars/ModalBars/Centered/ConfirmBarCheckBox");
inline const QString kRecordingBar = QStringLiteral("qrc:/modaltest/RecordingBar.qml");

inline QUrl document()
{
    return QUrl(QStringLiteral("qrc:/modaltest/ModalMain.qml"));
}

inline BelvoShellTest::ShellHost* host()
{
    return BelvoShellTest::ShellHost::instance();
}

using BelvoShellTest::findItem;
using BelvoShellTest::sceneRect;

// The offscreen platform has no OpenGL to show the window; its content takes the window's size
// as a shown window's would.
inline void fitUnshownWindow(QQuickWindow* window)
{
    window->contentItem()->setSize(window->size());
}

inline QQuickItem* containerItem(const QString& name)
{
    return findItem(host()->dynBarsContainer(), name);
}

// A bar made as the rest of the program makes them, by the root UI control.
inline Vesk::Orvel::Engine::ModalBar* createBar(const QString& name, const QVariantMap& options = {})
{
    return host()->rootUI()->createBar(name, options);
}

// Hands every bar the test made back, as owners do, and lets the deletions happen.
inline void releaseBars(QList<QPointer<Vesk::Orvel::Engine::ModalBar>>& bars)
{
    for (auto& bar : bars) {
        if (bar)
            bar->destroyBar();
    }
    bars.clear();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace ModalTest
