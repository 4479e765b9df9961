#pragma once

#include <QObject>

namespace Vesk::Orvel::Logic {

// Where the shown project stands, as QML reads it from the UI session.
class ProjectStatus
{
    Q_GADGET
public:
    enum Enum : int { Empty = 0, Pending = 1, Loading = 2, Loaded = 3, Active = 4 };
    Q_ENUM(Enum)
};

// What the load controller does with a loading context's progress bar.
class LoadAction
{
    Q_GADGET
public:
    enum Enum : int { Show = 0, Hide = 1, QuickHide = 2 };
    Q_ENUM(Enum)
};

// A message of the load controller, named by code; the controller turns it into the text of
// its language key (given beside each code), so the session never carries display texts.
enum LoadingMessage : int {
    NoMessage = 0,             // "no message"
    CloudCodeError = 1,        // "applicationErrorCloudCode"
    LoadingCancelled = 2,      // "applicationMessageLoadingCancelled"
    ProjectLoaded = 3,         // "applicationMessageProjectLoaded"
    ProjectFileVersion = 4,    // "applicationErrorProjectFileVersion"
    ClientAccessDenied = 5,    // "applicationErrorClientAccessDenied"
    ServerPassword = 6,        // "applicationErrorServerPassword"
    ProjectFailed = 7,         // "applicationErrorProjectFailed"
};

} // namespace Vesk::Orvel::Logic
