// The libraries the program opens itself: every function listed for a
// library is found in the installed one, and a missing or wrong file is a
// clear refusal, never a half-filled table.
#include <gtest/gtest.h>

#include <string>

#include "platform/sdl/drawing_libraries.h"
#include "platform/sdl/mixer_library.h"

using namespace pellam::sdl;

// SDL itself, asked for one function it has and one it lacks.
#define PELLAM2_HALF_FOUND_FUNCTIONS(F) F(SDL_GetVersion) F(TTF_Init)
PELLAM2_RUNTIME_LIBRARY(HalfFoundLibrary, PELLAM2_HALF_FOUND_FUNCTIONS);
const char* HalfFoundLibrary::soname() { return "libSDL2-2.0.so.0"; }

namespace {
// The names of the functions the table lacks.
template <class Library>
std::string missingFunctions(const Library& table) {
    std::string missing;
    Library::each(table, [&](const char* name, auto pointer) {
        if (!pointer) missing += std::string(name) + " ";
    });
    return missing;
}

template <class Library>
void expectEveryFunctionFound() {
    SCOPED_TRACE(Library::soname());
    const LibraryLoad<Library> load = openLibrary<Library>(Library::soname());
    ASSERT_EQ(load.error, "");
    ASSERT_NE(load.get(), nullptr);
    EXPECT_EQ(missingFunctions(*load.get()), "");
    EXPECT_EQ(Library::load(), &Library::require()) << "loaded once, and the same table each time";
}
}  // namespace

TEST(SdlLibraries, EveryListedFunctionIsFoundInTheInstalledLibrary) {
    expectEveryFunctionFound<ImageLibrary>();
    expectEveryFunctionFound<TtfLibrary>();
    expectEveryFunctionFound<FontconfigLibrary>();
    expectEveryFunctionFound<MixerLibrary>();
}

TEST(SdlLibraries, AMissingOrWrongLibraryIsRefusedWithItsReason) {
    struct Case {
        const char* soname;
        const char* reason;  // the start of what follows "cannot load SONAME: "
    };
    const Case cases[] = {
        {"libpellam2-nowhere.so.0", "cannot open shared object file"},
        {"/nowhere/libSDL2_ttf-2.0.so.0", "cannot open shared object file"},
        {"libSDL2-2.0.so.0", "it has no function TTF_Init"},  // a library, but not this one
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.soname);
        const LibraryLoad<TtfLibrary> load = openLibrary<TtfLibrary>(c.soname);
        EXPECT_EQ(load.get(), nullptr);
        try {
            load.require();
            ADD_FAILURE() << "no refusal";
        } catch (const LibraryMissing& missing) {
            EXPECT_EQ(std::string(missing.what()).rfind(std::string("cannot load ") + c.soname + ": " + c.reason, 0),
                      0u)
                << missing.what();
        }
    }
}

TEST(SdlLibraries, ALibraryLackingOneFunctionLeavesNoPointerIntoIt) {
    const LibraryLoad<HalfFoundLibrary> load = openLibrary<HalfFoundLibrary>(HalfFoundLibrary::soname());
    EXPECT_EQ(load.get(), nullptr);
    EXPECT_EQ(load.error.rfind("it has no function TTF_Init", 0), 0u) << load.error;
    EXPECT_EQ(load.functions.SDL_GetVersion, nullptr) << "the function it has is not kept either";
    EXPECT_THROW(HalfFoundLibrary::require(), LibraryMissing);
}
