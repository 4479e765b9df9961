#pragma once

// The class-id keys as a plain table, for lookups that must not scan the meta-enumeration.

namespace Vesk {
namespace Orvel {
namespace Rozodu {
namespace ClassIdTable {

struct Entry
{
    const char* key;
    int value;
};

extern const Entry entries[];
extern const int count;

} // namespace ClassIdTable
} // namespace Rozodu
} // namespace Orvel
} // namespace Vesk
