#pragma once
// Runs one parsed railwind-server command; returns the exit status.
#include "server/server_command.h"

namespace rwserver {

// 0 done; 1 nothing to remove or unban, or the store failed.
int RunCommand(const ServerCommand& command);

}  // namespace rwserver
