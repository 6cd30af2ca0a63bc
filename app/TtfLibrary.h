#pragma once
// SDL_ttf, with the font stack under it (FreeType, HarfBuzz and theirs), loaded when text is first
// needed rather than with the program: a headless run draws no text, and a window run loads it on a
// worker thread while the rest of its start goes on. Once loaded it stays for the process.
#include <SDL_ttf.h>

#include <string>

namespace Zarvo::App {

struct TtfLibrary {
    decltype(&TTF_Init) Init = nullptr;
    decltype(&TTF_Quit) Quit = nullptr;
    decltype(&TTF_OpenFont) OpenFont = nullptr;
    decltype(&TTF_CloseFont) CloseFont = nullptr;
    decltype(&TTF_SizeUTF8) SizeUTF8 = nullptr;
    decltype(&TTF_FontLineSkip) FontLineSkip = nullptr;
    decltype(&TTF_RenderUTF8_Blended) RenderUTF8_Blended = nullptr;

    static constexpr const char* LIBRARY = "libSDL2_ttf-2.0.so.0";

    // The loaded library (waiting for a load begun by LoadAside); null when it cannot be loaded or lacks
    // a function, and error says why.
    static const TtfLibrary* Get(std::string& error);
    // Begins loading it on a worker thread; nothing when it is loaded or on its way.
    static void LoadAside();
};

} // namespace Zarvo::App
