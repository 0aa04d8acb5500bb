#pragma once
// Libraries opened when a feature first needs them rather than at start: a
// run that never records or goes online does not pay for mapping and binding
// them and everything they pull in.
#include <mutex>
#include <string>

namespace rw {

// Opens the library of this soname, kept open for the rest of the process;
// null with the reason in `error` ("<what> needs <soname>: <why>").
void* OpenSharedLibrary(const char* soname, const char* what, std::string& error);

// The function `name` of an opened library as `Fn`; false with the reason in
// `error` when the library lacks it.
template <class Fn>
bool FindFunction(void* library, const char* name, const char* what, Fn& out, std::string& error);

// The functions of a library loaded by `load` (which fills a Library and
// returns false with the reason in its error), once per process and thread-
// safely; null with the same reason on every call after a failed load.
template <class Library, class Load>
const Library* LoadOnce(Load load, std::string& error) {
    static std::once_flag once;
    static Library library;
    static std::string failure;
    std::call_once(once, [&] {
        if (!load(library, failure) && failure.empty()) failure = "cannot load a library";
    });
    if (!failure.empty()) {
        error = failure;
        return nullptr;
    }
    return &library;
}

namespace detail {
void* FindSymbol(void* library, const char* name, const char* what, std::string& error);
}

template <class Fn>
bool FindFunction(void* library, const char* name, const char* what, Fn& out, std::string& error) {
    out = reinterpret_cast<Fn>(detail::FindSymbol(library, name, what, error));
    return out != nullptr;
}

}  // namespace rw
