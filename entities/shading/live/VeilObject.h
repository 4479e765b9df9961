#pragma once

#include "entities/shading/live/GLegacyShade.h"
#include "model/attributes/Attributes.h"
#include "packets/interfaces/live/shading/JIOVLMotionEngineOld.h"

namespace Vesk::Orvel::Logic::Entities {

// A first-generation drive that only moves: open, close, stop. Curtains and shutters are its
// kinds; QML and the meta-object system see both as this class. The device is valid once its
// opening, closing and stopped flags have been reported valid; the end flags and the level do
// not count.
class VeilObject : public GLegacyShade<Zir::Attributes, void>, public Rozodu::JIOVLMotionEngineOld
{
    Q_OBJECT
    Q_INTERFACES(Vesk::Orvel::Rozodu::JIOVLMotionEngineOld)
    Q_PROPERTY(Vesk::Orvel::IStoredChannelProp* isOpening READ isOpening CONSTANT FINAL)
    Q_PROPERTY(Vesk::Orvel::IStoredChannelProp* isOpened READ isOpened CONSTANT FINAL)
    Q_PROPERTY(Vesk::Orvel::IStoredChannelProp* isClosing READ isClosing CONSTANT FINAL)
    Q_PROPERTY(Vesk::Orvel::IStoredChannelProp* isClosed READ isClosed CONSTANT FINAL)
    Q_PROPERTY(Vesk::Orvel::IStoredChannelProp* isStopped READ isStopped CONSTANT FINAL)
    Q_PROPERTY(Vesk::Orvel::IStoredChannelProp* closenessLevel READ closenessLevel CONSTANT FINAL)

public:
    VeilObject(const Zir::Enginery* record, const Providers& providers, Synchronizer::INavoManager* manager);
    ~VeilObject() override;

    Rozodu::OVLFUnit<bool, 1>* isOpening() override { return &m_opening; }
    Rozodu::OVLFUnit<bool, 1>* isOpened() override { return &m_opened; }
    Rozodu::OVLFUnit<bool, 1>* isClosing() override { return &m_closing; }
    Rozodu::OVLFUnit<bool, 1>* isClosed() override { return &m_closed; }
    Rozodu::OVLFUnit<bool, 1>* isStopped() override { return &m_stopped; }
    Rozodu::OVLFUnit<int, 1>* closenessLevel() override { return &m_closeness; }

    Q_INVOKABLE void open();
    Q_INVOKABLE void close();
    Q_INVOKABLE void stop();

    bool _isOpening() const { return shows(m_opening); }
    bool _isOpened() const { return shows(m_opened); }
    bool _isClosing() const { return shows(m_closing); }
    bool _isClosed() const { return shows(m_closed); }
    bool _isStopped() const { return shows(m_stopped); }
    bool running() const { return _isOpening() || _isClosing(); }

private:
    Rozodu::OVLFUnit<bool, 1> m_opening;
    Rozodu::OVLFUnit<bool, 1> m_opened;
    Rozodu::OVLFUnit<bool, 1> m_closing;
    Rozodu::OVLFUnit<bool, 1> m_closed;
    Rozodu::OVLFUnit<bool, 1> m_stopped;
    Rozodu::OVLFUnit<int, 1> m_closeness;
};

} // namespace Vesk::Orvel::Logic::Entities
