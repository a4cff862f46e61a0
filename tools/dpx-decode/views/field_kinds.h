// What the views know about a reported field beyond its record: the field
// information of the loaded module's catalogue.
#pragma once

#include "facts/catalogue.h"
