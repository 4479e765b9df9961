#include "ui/shell/audio/VeskAudio.h"

VeskAudio::VeskAudio(QObject* parent)
    : QObject(parent)
{
}

VeskAudio::~VeskAudio() = default;

void VeskAudio::playTouch() {}

void VeskAudio::playConfirm() {}
