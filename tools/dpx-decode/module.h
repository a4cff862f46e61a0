// The session's interface under its earlier name.
#pragma once

#include "session/session.h"
