#pragma once
// A library opened when it is first needed rather than linked with the program, and the functions found
// in it by name. SDL keeps its error text per thread, so this works on any thread.
#include <SDL.h>

#include <string>

namespace Zarvo::App {

class LoadedLibrary {
public:
    // Opens the library; error() says why when it does not open.
    explicit LoadedLibrary(const char* name) : m_Handle(SDL_LoadObject(name)) {
        if (!m_Handle) m_Error = SDL_GetError();
    }
    // Unloads the library unless Keep() took it.
    ~LoadedLibrary() {
        if (m_Handle) SDL_UnloadObject(m_Handle);
    }
    LoadedLibrary(const LoadedLibrary&) = delete;
    LoadedLibrary& operator=(const LoadedLibrary&) = delete;

    // Sets function to the library's function of that name, or null; the first miss is kept in error().
    template <class Function> void Find(Function*& function, const char* name) {
        function = m_Handle ? reinterpret_cast<Function*>(SDL_LoadFunction(m_Handle, name)) : nullptr;
        if (!function && m_Error.empty()) m_Error = SDL_GetError();
    }

    // True while the library is open and every function asked for was found.
    bool ok() const { return m_Handle && m_Error.empty(); }
    const std::string& error() const { return m_Error; }

    // The handle, now the caller's to unload.
    void* Keep() {
        void* handle = m_Handle;
        m_Handle = nullptr;
        return handle;
    }

private:
    void* m_Handle;
    std::string m_Error;
};

} // namespace Zarvo::App
