#pragma once

#include <QObject>
#include <QSettings>

namespace Vesk::Orvel::System {

// The view settings ("viewSettings"): owns "views.conf" beside "belvo.conf".
class ViewOptions : public QObject
{
    Q_OBJECT
public:
    explicit ViewOptions(QObject* parent = nullptr);

    static QString settingsPath();
    QSettings& settings() { return m_settings; }
    // Writes pending values and keeps the file owner-only.
    void sync();

private:
    QSettings m_settings;
};

} // namespace Vesk::Orvel::System
