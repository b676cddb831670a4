#pragma once

#include <string>

// The part of loading a VST3 module that differs between platforms: where the
// library lies inside the bundle, loading and freeing it, finding its exports,
// and the entry and exit functions that hosts call on that platform.
namespace module_loading
{
    // The library inside the bundle "<name>.vst3" that a host of this
    // platform loads.
    std::string libraryPath (const std::string& bundlePath);

    // The loaded library, or null with the system's reason in error.
    void* load (const std::string& libraryPath, std::string& error);
    void unload (void* library);

    // Any exported function, to be cast to its own type; null if missing.
    using Function = void (*)();
    Function find (void* library, const char* name);

    // "InitDll" and "ExitDll" on Windows, "ModuleEntry" and "ModuleExit" elsewhere.
    extern const char* const entryName;
    extern const char* const exitName;

    // Call them as a host does; false when they fail or are missing.
    bool callEntry (void* library);
    bool callExit (void* library);
}
