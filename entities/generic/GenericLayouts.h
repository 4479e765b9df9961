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

struct Selector
{
    static constexpr Kind kind{C::Selector_Title, C::Selector_Surfaces};
    static constexpr ClassId mode = C::Selector_Mode;
};

struct Indicator
{
    static constexpr Kind kind{C::Indicator_Title, C::Indicator_Surfaces};
    static constexpr ClassId metrics = C::Indicator_Metrics;
    static constexpr ClassId alarms = C::Indicator_Alarms;
    // Chart requests and answers of every metric, addressed by the metric's name.
    static constexpr ClassId charts = C::Indicator_Charts;
};

struct Regulator
{
    static constexpr Kind kind{C::Regulator_Title, C::Regulator_Surfaces};
    static constexpr ClassId level = C::Regulator_Level;
};

// Items of the forms function carry the form's name as their tag.
struct Editor
{
    static constexpr Kind kind{C::Editor_Title, C::Editor_Surfaces};
    static constexpr ClassId forms = C::Editor_Forms;
};

} // namespace GenericLayout

} // namespace Vesk::Orvel::Logic::Entities
