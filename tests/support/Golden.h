/*
 * Compares two pictures by bringing both into one pixel format and counting the bytes that differ.
 * ExpectGolden first renews the checked-in copy if asked to, then loads both files through
 * LoadRgba.
 */
#pragma once
// Golden pictures: a screenshot against its checked-in copy under tests/golden, byte for byte in RGBA.
// TE_UPDATE_GOLDEN=1 writes the copy anew after a deliberate change of the look.
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace testsupport {

using Surface = std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)>;

// The result owns its surface and is null when the file cannot be loaded or converted, so callers
// have to test it.
inline Surface LoadRgba(const std::filesystem::path& path) {
    SDL_Surface* loaded = IMG_Load(path.string().c_str());
    if (!loaded) return {nullptr, SDL_FreeSurface};
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    return {rgba, SDL_FreeSurface};
}

inline void ExpectGolden(const std::filesystem::path& shot, const std::string& name) {
    const std::filesystem::path golden = std::filesystem::path(TE_SOURCE_DIR) / "tests/golden" / name;
    // Only the variable's presence counts, so even a value of 0 rewrites the copy.
    if (std::getenv("TE_UPDATE_GOLDEN"))
        std::filesystem::copy_file(shot, golden, std::filesystem::copy_options::overwrite_existing);
    const Surface actual = LoadRgba(shot);
    const Surface expected = LoadRgba(golden);
    ASSERT_TRUE(actual && expected) << IMG_GetError();
    ASSERT_EQ(actual->w, expected->w);
    ASSERT_EQ(actual->h, expected->h);
    int differing = 0;
    for (int y = 0; y < actual->h; ++y) {
        // Rows are stepped by pitch, since a row in memory can be longer than its w x 4 bytes of
        // pixels.
        const auto* a = static_cast<const unsigned char*>(actual->pixels) + y * actual->pitch;
        const auto* e = static_cast<const unsigned char*>(expected->pixels) + y * expected->pitch;
        for (int x = 0; x < actual->w * 4; ++x)
            differing += a[x] != e[x];
    }
    EXPECT_EQ(differing, 0) << "compare " << shot << " with " << golden;
}

} // namespace testsupport
