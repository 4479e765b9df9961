#pragma once

// The default documents of the function classes as rows kept by hand; read through defaultData().

#include "packets/classid/ClassId.h"

namespace Vesk {
namespace Orvel {
namespace Rozodu {
namespace DefaultDataTable {

struct Row
{
    ClassId::Enum cls;
    unsigned char document;
};

// Compact JSON texts {"value": ...}; the entry at portalDocument is null.
extern const char* const* const documents;
extern const int documentCount;
extern const int portalDocument;

// Ascending class id order.
extern const Row* const rows;
extern const int rowCount;

} // namespace DefaultDataTable
} // namespace Rozodu
} // namespace Orvel
} // namespace Vesk
