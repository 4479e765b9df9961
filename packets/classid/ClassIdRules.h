#pragma once

#include "packets/classid/ClassId.h"

#include <QtCore/qcontainerfwd.h>

class QString;

namespace Vesk {
namespace Orvel {
namespace Rozodu {

// Text form without logging: the topic parser runs this per broker message.
// A value without a key gives a null string.
QString classIdKey(ClassId::Enum cls);
// The value of an exact, case-sensitive key; *ok tells whether the key exists.
ClassId::Enum classIdFromKey(const QString& key, bool* ok);
bool hasClassIdKey(ClassId::Enum cls);

// Appends the ancestor classes of cls (the topic path) and tells whether the path is complete.
// Entries appended before a failure stay in the vector.
bool getClassIdsPath(ClassId::Enum cls, QVector<ClassId::Enum>& path, bool ferroForm);

bool isDuvovodaz(ClassId::Enum cls);
bool isEnginery(ClassId::Enum cls);
bool isServer(ClassId::Enum cls);
bool isManager(ClassId::Enum cls);
bool isProvider(ClassId::Enum manager, ClassId::Enum provider);
bool isEngineryEntry(ClassId::Enum cls);
bool isEngineryTagEntry(ClassId::Enum cls);
bool isDuvovodazEntry(ClassId::Enum cls);
bool isManagerEntry(ClassId::Enum manager, ClassId::Enum cls);
bool isProviderEntry(ClassId::Enum provider, ClassId::Enum cls);

// "<id>:<Class>/<Function>[/<tag>]"; a null tag adds nothing, an empty one a trailing slash.
QString encodeReplyKey(int id, ClassId::Enum cls, const QString& tag);
// Fails without logging; id and cls may already be overwritten when it fails.
bool decodeReplyKey(const QString& key, int& id, ClassId::Enum& cls, QString& tag);

} // namespace Rozodu
} // namespace Orvel
} // namespace Vesk
