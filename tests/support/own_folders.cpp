/*
 * Makes two folders inside a temporary one and names them in the process's environment, so an
 * OwnFolders must exist before anything reads XDG_CONFIG_HOME or XDG_CACHE_HOME.
 */
#include "tests/support/own_folders.h"

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

void setVariable(const char* name, const std::string& value)
{
#ifdef _WIN32
    ::_putenv_s(name, value.c_str());
#else
    ::setenv(name, value.c_str(), 1);
#endif
}

} // namespace

OwnFolders::OwnFolders()
{
    for (const auto& [variable, name] : {std::pair{"XDG_CONFIG_HOME", "config"}, std::pair{"XDG_CACHE_HOME", "cache"}}) {
        std::filesystem::create_directory(pathOf(root_.path(name)));
        setVariable(variable, root_.path(name));
    }
}
