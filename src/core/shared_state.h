#pragma once

#include "core/connected_device.h"
#include "core/link_state.h"
#include "core/options.h"
#include "core/session_state.h"

// The application's one record, made of its parts. One instance is owned by
// the application object; a module that needs only some parts takes those,
// and the record passes as any of them. Tests make their own.
struct SharedState : LinkState, Options, ConnectedDevice, SessionState {};
