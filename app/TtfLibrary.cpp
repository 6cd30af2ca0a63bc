#include "app/TtfLibrary.h"

#include <SDL.h>

#include <future>
#include <mutex>
#include <optional>
#include <system_error>
#include <type_traits>

namespace Zarvo::App {
namespace {

struct Loaded {
    TtfLibrary functions;
    std::string error; // empty when every function was found
};

// On any thread: SDL keeps its error text per thread.
Loaded LoadNow() {
    Loaded loaded;
    void* library = SDL_LoadObject(TtfLibrary::LIBRARY);
    if (!library) {
        loaded.error = SDL_GetError();
        return loaded;
    }
    const auto find = [&](auto& function, const char* name) {
        function =
            reinterpret_cast<std::remove_reference_t<decltype(function)>>(SDL_LoadFunction(library, name));
        if (!function && loaded.error.empty()) loaded.error = SDL_GetError();
    };
    TtfLibrary& f = loaded.functions;
    find(f.Init, "TTF_Init");
    find(f.Quit, "TTF_Quit");
    find(f.OpenFont, "TTF_OpenFont");
    find(f.CloseFont, "TTF_CloseFont");
    find(f.SizeUTF8, "TTF_SizeUTF8");
    find(f.FontLineSkip, "TTF_FontLineSkip");
    find(f.RenderUTF8_Blended, "TTF_RenderUTF8_Blended");
    if (!loaded.error.empty()) {
        SDL_UnloadObject(library);
        loaded.functions = TtfLibrary{};
    }
    return loaded;
}

struct State {
    std::mutex mutex;
    std::future<Loaded> pending;
    std::optional<Loaded> loaded;
};

State& TheState() {
    static State s_State;
    return s_State;
}

} // namespace

const TtfLibrary* TtfLibrary::Get(std::string& error) {
    State& s = TheState();
    const std::lock_guard lock(s.mutex);
    if (!s.loaded) s.loaded = s.pending.valid() ? s.pending.get() : LoadNow();
    if (!s.loaded->error.empty()) {
        error = s.loaded->error;
        return nullptr;
    }
    return &s.loaded->functions;
}

void TtfLibrary::LoadAside() {
    State& s = TheState();
    const std::lock_guard lock(s.mutex);
    if (s.loaded || s.pending.valid()) return;
    try {
        s.pending = std::async(std::launch::async, LoadNow);
    } catch (const std::system_error&) {
        // No thread to spare: the first use loads it.
    }
}

} // namespace Zarvo::App
