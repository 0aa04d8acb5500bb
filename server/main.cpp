// railwind-server: the game's score service and its operator commands.
#include <cstdio>
#include <cstdlib>

#include "server/server_main.h"

int main(int argc, char** argv) {
    try {
        const std::vector<std::string> args(argv + 1, argv + argc);
        // The environment comes in as a lookup function; an unset variable gives nullopt, which
        // stays distinct from one set to an empty string.
        const auto command = rwserver::ParseCommand(args, [](const std::string& name) -> std::optional<std::string> {
            const char* value = std::getenv(name.c_str());
            if (!value) return std::nullopt;
            return std::string(value);
        });
        return rwserver::RunCommand(command);
    } catch (const rwserver::UsageError& e) {
        // Exit status 2 marks a usage error; other exceptions are not caught here.
        std::fprintf(stderr, "railwind-server: %s\n%s", e.what(), rwserver::kUsage);
        return 2;
    }
}
