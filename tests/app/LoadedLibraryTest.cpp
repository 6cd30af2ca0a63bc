// A library opened at run time: what a missing library or function leaves behind.
#include <gtest/gtest.h>

#include <string>

#include "app/LoadedLibrary.h"

namespace {

using Zarvo::App::LoadedLibrary;

TEST(LoadedLibraryTest, AMissingLibraryOrFunctionIsReportedAndFindsNothing) {
    {
        LoadedLibrary missing("libno-such-library-here.so.0");
        void (*function)() = nullptr;
        missing.Find(function, "SDL_Quit");
        EXPECT_EQ(function, nullptr);
        EXPECT_FALSE(missing.ok());
        EXPECT_FALSE(missing.error().empty());
    }
    {
        // SDL itself is always there: the miss is kept though later names are found.
        LoadedLibrary sdl("libSDL2-2.0.so.0");
        ASSERT_TRUE(sdl.ok()) << sdl.error();
        void (*quit)() = nullptr;
        void (*none)() = nullptr;
        void (*delay)(unsigned) = nullptr;
        sdl.Find(quit, "SDL_Quit");
        EXPECT_TRUE(sdl.ok());
        sdl.Find(none, "SDL_NoSuchFunction");
        sdl.Find(delay, "SDL_Delay");
        EXPECT_NE(quit, nullptr);
        EXPECT_EQ(none, nullptr);
        EXPECT_NE(delay, nullptr);
        EXPECT_FALSE(sdl.ok());
        EXPECT_NE(sdl.error().find("SDL_NoSuchFunction"), std::string::npos) << sdl.error();
    }
}

} // namespace
