// railwind-prefs: the settings store tool.
#include <iostream>

#include "tools/prefs/prefs_tool.h"

int main(int argc, char** argv) {
    return rw::RunPrefsTool(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
}
