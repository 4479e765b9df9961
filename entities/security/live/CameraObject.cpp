/*
 * Turns the stream attributes of a camera record into texts. Each getter reads the attributes anew
 * and keeps nothing, and both enum getters share cameraKeyName(), so the text is the enumerator's
 * own spelling and renaming one changes what readers get.
 */
#include "entities/security/live/CameraObject.h"

#include <QMetaEnum>

namespace Vesk::Orvel::Logic::Entities {

namespace {

// The key name of a value, or an empty text for a value without one.
template<class E>
QString cameraKeyName(typename E::Enum value)
{
    // valueToKey() returns null for a number without an enumerator, and fromLatin1() makes an
    // empty text of that.
    return QString::fromLatin1(QMetaEnum::fromType<typename E::Enum>().valueToKey(int(value)));
}

} // namespace

CameraObject::CameraObject(const Zir::Enginery* record, const Providers& providers,
                           Synchronizer::INavoManager* manager)
    : EngineryObjTemplate(record, providers, manager)
{
    addValidity(-1, false);
}

CameraObject::~CameraObject() = default;

QString CameraObject::getPath() const
{
    return attributes() ? attributes()->get_url().toString() : QString();
}

QString CameraObject::getCodec() const
{
    return cameraKeyName<Zir::CodecType>(attributes() ? attributes()->get_codec() : Zir::CodecType::Auto);
}

QString CameraObject::getPlayer() const
{
    return cameraKeyName<Zir::PlayerType>(attributes() ? attributes()->get_player() : Zir::PlayerType::Auto);
}

} // namespace Vesk::Orvel::Logic::Entities
