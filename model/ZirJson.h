#pragma once

// The core JSON record bases and readers that the project records build on.
#include "app/JsonEnum.h"
#include "app/JsonError.h"
#include "app/JsonItem.h"
#include "app/JsonObject.h"
#include "app/JsonReaders.h"
#include "app/QClonable.h"
#include "app/QValueShell.h"
