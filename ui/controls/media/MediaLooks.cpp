/*
 * Two switches over the device type describe media and water controls: one names the kind
 * characters a control registers, the other pairs kind characters with skin colours. A control
 * passes its type to addMediaKinds while registering surfaces and hands the result of mediaLook to
 * paintKinds on repaint. A colour finds its surface by the character alone, so a letter changed in
 * one table has to change in the other. Neither function keeps state.
 */
#include "ui/controls/media/MediaLooks.h"

#include "ui/controls/security/SecurityLooks.h"
#include "ui/scene/controls/DadodControl.h"
#include "ui/shell/skin/ColorGroups.h"
#include "ui/shell/skin/Skin.h"

namespace Vesk::Orvel::Engine::Controls {

using Type = Zir::EngineryType;

namespace {

// One signature character per kind, in the order they are added.
struct MediaKinds
{
    const char* drawn;
    const char* picked;
};

MediaKinds mediaKinds(Zir::EngineryType::Enum type)
{
    switch (type) {
    case Type::AudioRenderer:
        return {"FS", "FSC"};
    case Type::VideoRenderer:
        return {"FSZ", "FSZC"};
    case Type::Pool:
        return {"FZ", "FZC"};
    // The meters share one set of surfaces and differ only in the 'S' colour that mediaLook picks.
    case Type::ColdWaterMeter:
    case Type::HotWaterMeter:
    case Type::WasteWaterMeter:
        return {"SP", "CSP"};
    default:
        return {"", ""};
    }
}

} // namespace

void addMediaKinds(DadodControl& control, Zir::EngineryType::Enum type)
{
    const MediaKinds kinds = mediaKinds(type);
    // Walks to the terminating zero: a video renderer adds F, S, Z here, then F, S, Z, C as
    // picked.
    for (const char* k = kinds.drawn; *k; ++k)
        control.addRenderSurface(*k);
    for (const char* k = kinds.picked; *k; ++k)
        control.addClickSurface(*k);
}

std::vector<KindFill> mediaLook(const Logic::Skin& skin, Zir::EngineryType::Enum type)
{
    const Logic::MultiroomDuvovodazColors& m = skin.multiroom();
    const Logic::WaterDuvovodazColors& w = skin.water();
    switch (type) {
    case Type::AudioRenderer:
        return {{'F', m.audioRendererFrame}, {'S', m.audioRendererState}, {'C', m.audioRendererClick}};
    case Type::VideoRenderer:
        return {{'F', m.videoRendererFrame},
                {'S', m.videoRendererState},
                {'Z', m.videoRendererZone},
                {'C', m.videoRendererClick}};
    case Type::Pool:
        return {{'F', w.poolControlFrame}, {'Z', w.poolControlZone}, {'C', w.poolControlClick}};
    case Type::ColdWaterMeter:
        return {{'S', w.waterMeterColdFill}, {'P', w.main}};
    case Type::HotWaterMeter:
        return {{'S', w.waterMeterHotFill}, {'P', w.main}};
    case Type::WasteWaterMeter:
        return {{'S', w.waterMeterWasteFill}, {'P', w.main}};
    default:
        return {};
    }
}

} // namespace Vesk::Orvel::Engine::Controls
