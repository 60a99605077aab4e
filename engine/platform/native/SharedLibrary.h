#pragma once
// A shared library opened when it is first needed rather than at the process start: a
// library that only some runs use (the sound device, web requests) costs milliseconds
// of loading before main, and a headless run never touches the sound device.
#include <string>

namespace dv {

/// One library opened by file name; it stays loaded until the process ends.
class SharedLibrary {
public:
    /// Opens the library; IsOpen() is false when it cannot be, and Error() says why.
    explicit SharedLibrary(const std::string& inFileName);
    SharedLibrary(const SharedLibrary&) = delete;
    SharedLibrary& operator=(const SharedLibrary&) = delete;

    /// Whether the library was opened and every function asked for so far was found.
    bool IsOpen() const { return _handle != nullptr && _error.empty(); }
    /// Why the library or one of its functions is missing, naming the library.
    const std::string& Error() const { return _error; }

    /// Points outFunction at the library's function of that name; on a miss it is left null
    /// and the library counts as not open.
    template <class TFunction>
    void Bind(TFunction*& outFunction, const char* inName) {
        outFunction = reinterpret_cast<TFunction*>(Find(inName));
    }

private:
    void* Find(const char* inName);

    std::string _fileName;
    void* _handle = nullptr;
    std::string _error;
};

}  // namespace dv
