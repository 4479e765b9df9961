#include "ui/shell/audio/VeskAudio.h"

ISoundPlayer::~ISoundPlayer() = default;

VeskAudio::VeskAudio(QObject* parent, SoundPlayerFactory)
    : QObject(parent)
{
}

VeskAudio::~VeskAudio() = default;

void VeskAudio::playAlert(void*, const QString&, int) {}

void VeskAudio::stopAlert(void*, const QString&, int) {}

void VeskAudio::playDoorphone(void*) {}

void VeskAudio::stopDoorphone(void*) {}

void VeskAudio::playTouch() {}

void VeskAudio::playConfirm() {}

void VeskAudio::playAAlarm() {}
