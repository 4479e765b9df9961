#pragma once

#include "packets/classid/ClassId.h"

namespace Vesk::Orvel::Logic::Entities {

// Where each generic kind keeps its functions on the wire: the title and surfaces functions every
// kind starts with, then its own. The live devices and their demo twins both read these rows.
// Generic devices speak items in every project source and have no legacy variables.
namespace GenericLayout {

using ClassId = Rozodu::ClassId::Enum;
using C = Rozodu::ClassId;

// The two functions every kind has, in the order they are registered.
struct Kind
{
    ClassId title;
    ClassId surfaces;
};

struct Dashboard
{
    static constexpr Kind kind{C::Dashboard_Title, C::Dashboard_Surfaces};
    static constexpr ClassId url = C::Dashboard_Url;
};

struct Portal
{
    static constexpr Kind kind{C::Portal_Title, C::Portal_Surfaces};
    static constexpr ClassId url = C::Portal_Url;
    static constexpr ClassId locationID = C::Portal_LocationID;
};

struct Button
{
    static constexpr Kind kind{C::Button_Title, C::Button_Surfaces};
    static constexpr ClassId on = C::Button_On;
};

} // namespace GenericLayout

} // namespace Vesk::Orvel::Logic::Entities
