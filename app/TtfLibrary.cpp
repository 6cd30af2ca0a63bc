/*
 * Resolves the SDL_ttf functions at run time and shares one outcome, good or failed, with the
 * whole process. LoadAside can start LoadNow on a worker; Get collects that result, or runs
 * LoadNow itself, and stores it for later calls. One mutex guards both the future and the stored
 * result.
 */
#include "app/TtfLibrary.h"

#include <future>
#include <mutex>
#include <optional>
#include <system_error>

#include "app/LoadedLibrary.h"

namespace Zarvo::App {
namespace {

struct Loaded {
    TtfLibrary functions;
    std::string error; // empty when every function was found
};

// On any thread: SDL keeps its error text per thread.
Loaded LoadNow() {
    Loaded loaded;
    LoadedLibrary library(TtfLibrary::LIBRARY);
    TtfLibrary& f = loaded.functions;
    library.Find(f.Init, "TTF_Init");
    library.Find(f.Quit, "TTF_Quit");
    library.Find(f.OpenFont, "TTF_OpenFont");
    library.Find(f.CloseFont, "TTF_CloseFont");
    library.Find(f.SizeUTF8, "TTF_SizeUTF8");
    library.Find(f.FontLineSkip, "TTF_FontLineSkip");
    library.Find(f.RenderUTF8_Blended, "TTF_RenderUTF8_Blended");
    if (!library.ok()) {
        loaded.error = library.error();
        // One missing function refuses the whole table, so a caller that got a pointer from Get
        // need not test each function.
        loaded.functions = TtfLibrary{};
        return loaded;
    }
    // Loaded once for the process.
    library.Keep();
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
    // A future gives its result once and is invalid afterwards, hence the stored copy. The lock is
    // held during the wait.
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
