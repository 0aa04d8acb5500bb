/*
 * Wraps dlopen and dlsym so that a failure returns null and a readable reason, while success
 * leaves the error string untouched.
 */
#include "engine/platform/shared_library.h"

#include <dlfcn.h>

namespace rw {

namespace {
std::string Reason(const char* what, const char* missing) {
    const char* why = dlerror();
    return std::string(what) + " needs " + missing + ": " + (why ? why : "not found");
}
}  // namespace

void* OpenSharedLibrary(const char* soname, const char* what, std::string& error) {
    void* library = dlopen(soname, RTLD_NOW | RTLD_LOCAL);
    if (!library) error = Reason(what, soname);
    return library;
}

void* detail::FindSymbol(void* library, const char* name, const char* what, std::string& error) {
    // Clears any older error, so that Reason cannot report a message left by an unrelated call.
    dlerror();
    void* symbol = dlsym(library, name);
    if (!symbol) error = Reason(what, name);
    return symbol;
}

}  // namespace rw
