#pragma once

// The core JSON record bases and readers that the project records build on.
#include "app/json/JsonEnum.h"
#include "app/json/JsonError.h"
#include "app/json/JsonItem.h"
#include "app/json/JsonObject.h"
#include "app/json/JsonReaders.h"
#include "app/values/QClonable.h"
#include "app/values/QValueShell.h"
