/*
 * Opens a shared object and looks up its functions, turning the loader's failures into text:
 * `error_` holds the first reason, which openLibrary tests after the last lookup.
 */
#include "platform/sdl/runtime_library.h"

#include <dlfcn.h>

namespace pellam::sdl {

LibraryMissing::LibraryMissing(const std::string& soname, const std::string& reason)
    : std::runtime_error("cannot load " + soname + ": " + reason) {}

SharedObject::SharedObject(const char* soname) {
    // RTLD_NOW makes an unresolvable symbol fail here rather than at some later call.
    handle_ = dlopen(soname, RTLD_NOW | RTLD_LOCAL);
    if (handle_) return;
    const char* why = dlerror();
    error_ = why ? why : "unknown error";
    // The loader's text starts with the file's name, which the caller says.
    const std::string named = std::string(soname) + ": ";
    if (error_.starts_with(named) && error_.size() > named.size()) error_.erase(0, named.size());
}

SharedObject::~SharedObject() {
    // Null after keep(), which leaves the library mapped.
    if (handle_) dlclose(handle_);
}

void* SharedObject::find(const char* name) {
    if (!handle_) return nullptr;
    void* address = dlsym(handle_, name);
    if (!address && error_.empty()) error_ = std::string("it has no function ") + name + " (too old a version?)";
    return address;
}

}  // namespace pellam::sdl
