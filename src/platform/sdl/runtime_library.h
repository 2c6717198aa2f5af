#pragma once
// Shared libraries opened by the program itself rather than by the dynamic
// loader before main: each of them brings a train of libraries of its own,
// and mapping them all before main would hold back the first frame. Opened
// here, they load on whichever thread first asks, while another opens the
// display.
//
// A library is an X-macro list of its functions:
//
//     #define PELLAM2_TTF_FUNCTIONS(F) F(TTF_Init) F(TTF_OpenFont) ...
//     PELLAM2_RUNTIME_LIBRARY(TtfLibrary, PELLAM2_TTF_FUNCTIONS);
//     const char* TtfLibrary::soname() { return "libSDL2_ttf-2.0.so.0"; }
//
// declares a struct with one function pointer per function, named like it,
// so that a call reads `TtfLibrary::require().TTF_Init()`. Only the
// library's header is needed at build time.
#include <stdexcept>
#include <string>
#include <type_traits>

namespace pellam::sdl {

// A library that cannot be opened, or lacks one of the functions asked of it.
class LibraryMissing : public std::runtime_error {
public:
    LibraryMissing(const std::string& soname, const std::string& reason);
};

// An opened shared object, closed again unless kept.
class SharedObject {
public:
    explicit SharedObject(const char* soname);
    ~SharedObject();
    SharedObject(const SharedObject&) = delete;
    SharedObject& operator=(const SharedObject&) = delete;

    // The function's address; nullptr when the object or the function is
    // missing (the first such reason is kept).
    void* find(const char* name);
    // Why the object cannot serve: "" while it is open and had every
    // function asked of it.
    const std::string& error() const { return error_; }
    // Keeps the object loaded for the program's life.
    void keep() { handle_ = nullptr; }

private:
    void* handle_ = nullptr;
    std::string error_;
};

// A library's functions as opened from one file, or why they cannot be.
template <class Library>
struct LibraryLoad {
    std::string soname;
    Library functions{};
    std::string error;  // "" when every function was found

    const Library* get() const { return error.empty() ? &functions : nullptr; }
    const Library& require() const {
        if (!error.empty()) throw LibraryMissing(soname, error);
        return functions;
    }
};

// Opens `soname` and resolves every function of `Library`; kept loaded only
// when all of them are there.
template <class Library>
LibraryLoad<Library> openLibrary(const char* soname) {
    LibraryLoad<Library> out{.soname = soname};
    SharedObject object(soname);
    Library::each(out.functions, [&](const char* name, auto& pointer) {
        pointer = reinterpret_cast<std::remove_reference_t<decltype(pointer)>>(object.find(name));
    });
    out.error = object.error();
    if (out.error.empty())
        object.keep();
    else
        out.functions = {};  // nothing points into a library that is closed again
    return out;
}

// The library from its usual file, opened on the first call from whichever
// thread makes it (a function-local static: other threads wait for it).
template <class Library>
const LibraryLoad<Library>& loadOnce() {
    static const LibraryLoad<Library> loaded = openLibrary<Library>(Library::soname());
    return loaded;
}

#define PELLAM2_LIBRARY_POINTER(name) decltype(&::name) name = nullptr;
#define PELLAM2_LIBRARY_VISIT(name) visit(#name, self.name);

// Declares `Type`: the functions of FUNCTIONS, each under its own name;
// `each(table, visit)` calls visit(name, pointer) for each of them;
// `load()` gives the loaded library or nullptr, `require()` the library or
// a LibraryMissing. `Type::soname()` is for the caller to define.
#define PELLAM2_RUNTIME_LIBRARY(Type, FUNCTIONS)                                                  \
    struct Type {                                                                                 \
        FUNCTIONS(PELLAM2_LIBRARY_POINTER)                                                        \
        template <class Self, class Visit>                                                        \
        static void each(Self& self, Visit&& visit) {                                             \
            FUNCTIONS(PELLAM2_LIBRARY_VISIT)                                                      \
        }                                                                                         \
        static const char* soname();                                                              \
        static const Type* load() { return ::pellam::sdl::loadOnce<Type>().get(); }              \
        static const Type& require() { return ::pellam::sdl::loadOnce<Type>().require(); }       \
    }

}  // namespace pellam::sdl
