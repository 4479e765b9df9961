#pragma once

#include "app/values/QValueShell.h"

#include <QSharedDataPointer>
#include <QVector>

namespace Vesk::Orvel::Rozodu {

class DaliDesc;
class Dali2Desc;
class Dali2Instance;
class VintraInfo;
class KestraDaliInfo;
class JILbkDaliCombiSens;
class JILbkDaliCombiLight;
class JILbkDaliCombiPresence;
class JILbkDaliLighting;
class JILbkDaliTypeInfo;
class JILbkDaliDevice;
class JILbkVintraInfo;
class JILbkKestraDaliInfo;
class JILbkDali2Desc;
class JILbkDali2Instance;
class JILbkDali2LightSensor;
class JILbkDali2PresenceSensor;
class JILbkDali2PushButton;
class JIOVLDaliCombiSens;
class JIOVLDaliCombiLight;
class JIOVLDaliCombiPresence;
class JIOVLDaliLighting;
class JIOVLDaliTypeInfo;
class JIOVLVintraInfo;
class JIOVLKestraDaliInfo;
class JIOVLDali2Desc;
class JIOVLDali2Instance;
class JIOVLDali2LightSensor;
class JIOVLDali2PresenceSensor;
class JIOVLDali2PushButton;

// A simulated twin's configuration into a scan record: every field the aspect covers is set,
// lists are appended to. A null aspect or record changes nothing.
void fill(const JILbkDaliCombiSens* twin, DaliDesc* desc);
void fill(const JILbkDaliCombiLight* twin, DaliDesc* desc);
void fill(const JILbkDaliCombiPresence* twin, DaliDesc* desc);
void fill(const JILbkDaliLighting* twin, DaliDesc* desc);
void fill(const JILbkDaliTypeInfo* twin, DaliDesc* desc);
void fill(const JILbkDaliDevice* twin, VintraInfo* info);
void fill(const JILbkDaliDevice* twin, KestraDaliInfo* info);
void fill(const JILbkVintraInfo* twin, VintraInfo* info);
void fill(const JILbkKestraDaliInfo* twin, KestraDaliInfo* info);
void fill(const JILbkDali2Desc* twin, Dali2Desc* desc);
void fill(const JILbkDali2Instance* twin, Dali2Instance* instance);
void fill(const JILbkDali2LightSensor* twin, Dali2Instance* instance);
void fill(const JILbkDali2PresenceSensor* twin, Dali2Instance* instance);
void fill(const JILbkDali2PushButton* twin, Dali2Instance* instance);

// A scan record into a live entity through its writers: values the record holds, lists and
// texts always (empty when absent). Null list entries are skipped.
void save(const DaliDesc* desc, JIOVLDaliCombiSens* entity);
void save(const DaliDesc* desc, JIOVLDaliCombiLight* entity);
void save(const DaliDesc* desc, JIOVLDaliCombiPresence* entity);
void save(const DaliDesc* desc, JIOVLDaliLighting* entity);
void save(const DaliDesc* desc, JIOVLDaliTypeInfo* entity);
void save(const VintraInfo* info, JIOVLVintraInfo* entity);
void save(const KestraDaliInfo* info, JIOVLKestraDaliInfo* entity);
void save(const Dali2Desc* desc, JIOVLDali2Desc* entity);
void save(const Dali2Instance* instance, JIOVLDali2Instance* entity);
void save(const Dali2Instance* instance, JIOVLDali2LightSensor* entity);
void save(const Dali2Instance* instance, JIOVLDali2PresenceSensor* entity);
void save(const Dali2Instance* instance, JIOVLDali2PushButton* entity);

// Appends one new shared value per element, in order; what the target holds stays.
template<typename T>
void fillValueVector(QVector<QSharedDataPointer<QValueShell<T>>>* target, const QVector<T>& source);

extern template void fillValueVector<unsigned char>(QVector<QSharedDataPointer<QValueShell<unsigned char>>>*,
                                                    const QVector<unsigned char>&);

} // namespace Vesk::Orvel::Rozodu
