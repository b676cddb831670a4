/*
 * Implements, once for Windows and once for other systems chosen at compile time, how a host finds
 * the library inside a .vst3 bundle, loads and frees it, and calls its entry and exit exports.
 * load must succeed before the handle is passed to find, callEntry or callExit, and unload frees
 * it. callEntry and callExit return false both when the export is absent and when it reports
 * failure.
 */
#include "ModuleLoading.h"

#ifdef _WIN32
 #include "windows/WideText.h"

 #include <windows.h>
#else
 #include <dlfcn.h>
 #include <sys/utsname.h>
#endif

namespace module_loading
{
    namespace
    {
        // "Vorel Tinka" for ".../Vorel Tinka.vst3".
        std::string bundleName (const std::string& bundle)
        {
            // Keeps what follows the last separator of either kind, then drops as many characters
            // as ".vst3" has. With no separator, npos + 1 wraps to 0 and the whole string is kept.
            const auto name = bundle.substr (bundle.find_last_of ("/\\") + 1);
            return name.substr (0, name.size() - std::string (".vst3").size());
        }

        std::string withoutTrailingSeparators (const std::string& path)
        {
            // Strips trailing separators, so "a/b.vst3/" gives "a/b.vst3" and bundleName sees the
            // bundle's own name. A path made only of separators becomes empty.
            return path.substr (0, path.find_last_not_of ("/\\") + 1);
        }
    }

#ifdef _WIN32
    const char* const entryName = "InitDll";
    const char* const exitName = "ExitDll";

    std::string libraryPath (const std::string& bundlePath)
    {
        const auto bundle = withoutTrailingSeparators (bundlePath);
        // On Windows the library carries the bundle's name and the .vst3 extension under
        // Contents/x86_64-win.
        return bundle + "/Contents/x86_64-win/" + bundleName (bundle) + ".vst3";
    }

    void* load (const std::string& path, std::string& error)
    {
        auto* library = LoadLibraryW (widen (path).c_str());
        // The GetLastError code is reported as a number.
        if (library == nullptr)
            error = "LoadLibraryW failed with error " + std::to_string (GetLastError());

        return library;
    }

    void unload (void* library)
    {
        FreeLibrary (static_cast<HMODULE> (library));
    }

    Function find (void* library, const char* name)
    {
        return reinterpret_cast<Function> (GetProcAddress (static_cast<HMODULE> (library), name));
    }

    bool callEntry (void* library)
    {
        // The export is cast to the platform's entry signature. A missing export short-circuits to
        // false without any call.
        auto entry = reinterpret_cast<bool (*)()> (find (library, entryName));
        return entry != nullptr && entry();
    }
#else
    const char* const entryName = "ModuleEntry";
    const char* const exitName = "ModuleExit";

    std::string libraryPath (const std::string& bundlePath)
    {
        // uname's machine field names the architecture folder. For example, x86_64 gives
        // Contents/x86_64-linux/<name>.so.
        utsname machine {};
        uname (&machine);
        const auto bundle = withoutTrailingSeparators (bundlePath);
        return bundle + "/Contents/" + machine.machine + "-linux/" + bundleName (bundle) + ".so";
    }

    void* load (const std::string& path, std::string& error)
    {
        // RTLD_NOW resolves every symbol at load, so an unresolved dependency fails here with
        // dlerror's text. RTLD_LOCAL keeps the library's symbols out of global lookup.
        auto* library = dlopen (path.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (library == nullptr)
            error = dlerror();

        return library;
    }

    void unload (void* library)
    {
        dlclose (library);
    }

    Function find (void* library, const char* name)
    {
        return reinterpret_cast<Function> (dlsym (library, name));
    }

    // Linux hosts hand the module its own library handle.
    bool callEntry (void* library)
    {
        auto entry = reinterpret_cast<bool (*) (void*)> (find (library, entryName));
        return entry != nullptr && entry (library);
    }
#endif

    bool callExit (void* library)
    {
        // As with the entry, a missing export counts as failure and nothing is called.
        auto exit = reinterpret_cast<bool (*)()> (find (library, exitName));
        return exit != nullptr && exit();
    }
}
