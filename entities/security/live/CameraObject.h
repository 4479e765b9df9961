#pragma once

#include "entities/core/tiers/EngineryObject.h"
#include "model/attributes/CameraAttributes.h"

#include <QString>

namespace Vesk::Orvel::Logic::Entities {

// A video camera of the project: only the description of its stream as the project gives it
// (address, codec, kind of player), for the video items that play it. It has no state, sends
// nothing and subscribes nothing, so it is never valid.
class CameraObject : public EngineryObjTemplate<Zir::CameraAttributes, bool>
{
    Q_OBJECT
    Q_PROPERTY(QString path READ getPath CONSTANT)
    Q_PROPERTY(QString codec READ getCodec CONSTANT)
    Q_PROPERTY(QString player READ getPlayer CONSTANT)

public:
    CameraObject(const Zir::Enginery* record, const Providers& providers, Synchronizer::INavoManager* manager);
    ~CameraObject() override;

    // A record without attributes gives an empty address and "Auto" for both names.
    QString getPath() const;
    QString getCodec() const;
    QString getPlayer() const;
};

} // namespace Vesk::Orvel::Logic::Entities
