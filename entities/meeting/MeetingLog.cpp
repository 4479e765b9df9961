#include "entities/meeting/MeetingLog.h"

// Every level on, debug included, as the default category had them.
Q_LOGGING_CATEGORY(lcMeeting, "belvo.entities.meeting")
