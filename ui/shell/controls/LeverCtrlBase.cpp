/*
 * Keeps the value behind a QML lever popup and creates such popups from QML files. createLever()
 * builds the item through the root UI with its value already set, then checks that it really is a
 * lever.
 */
#include "ui/shell/controls/LeverCtrlBase.h"

#include "ui/shell/ShellLog.h"
#include "ui/shell/root/RootUIControl.h"

#include <QDebug>
#include <QPoint>
#include <QVariant>
#include <QVariantMap>

namespace Vesk::Orvel::Engine {

LeverCtrlBase::LeverCtrlBase(QQuickItem* parent)
    : FadingControl(parent)
{
    setFiltersChildMouseEvents(true);
    setManualFading(true);
}

void LeverCtrlBase::setValue(Value value)
{
    if (m_value == value)
        return;
    m_value = value;
    emit valueChanged();
}

void LeverCtrlBase::open(const QPoint& pt)
{
    // A function defined in QML is invoked by name and takes QVariant arguments, hence the wrapped
    // point.
    QMetaObject::invokeMethod(this, "open", Q_ARG(QVariant, QVariant(pt)));
}

LeverCtrlBase* createLever(const char* path, LeverCtrlBase::Value value)
{
    RootUIControl* root = getRootUI();
    if (!root)
        return nullptr;
    const QString name = QString::fromUtf8(path);
    QQuickItem* item = root->createItem(name, {{QStringLiteral("value"), int(value)}});
    auto* lever = qobject_cast<LeverCtrlBase*>(item);
    if (item && !lever) {
        qCDebug(lcShell, "%s is no lever", qUtf8Printable(name));
        // The caller only gets null here and could not free the item.
        delete item;
    }
    return lever;
}

} // namespace Vesk::Orvel::Engine
