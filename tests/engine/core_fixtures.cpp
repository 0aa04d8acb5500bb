/*
 * Defines the recorders' shared log pointer, null until a LogScope sets it.
 */
#include "core_fixtures.h"

namespace rwtest {
std::vector<std::string>* Recorder::log = nullptr;
}
