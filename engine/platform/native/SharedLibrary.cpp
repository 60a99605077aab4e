#include "engine/platform/native/SharedLibrary.h"

#include <dlfcn.h>

namespace dv {

SharedLibrary::SharedLibrary(const std::string& inFileName) : _fileName(inFileName) {
    // Bound at once: a function missing from an older library shows here, not in the middle of a frame.
    _handle = dlopen(inFileName.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!_handle) {
        const char* why = dlerror();
        _error = "cannot load " + inFileName + (why ? std::string(": ") + why : std::string());
    }
}

void* SharedLibrary::Find(const char* inName) {
    if (!_handle) return nullptr;
    dlerror();
    void* found = dlsym(_handle, inName);
    if (!found && _error.empty()) _error = _fileName + " has no " + inName;
    return found;
}

}  // namespace dv
