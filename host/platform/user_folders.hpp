// Where the user's folders are on this system, read from the environment at each call.
#pragma once

#include <filesystem>

namespace talvor::linux_folders {

std::filesystem::path home();
std::filesystem::path documents();
std::filesystem::path localAppData();

}  // namespace talvor::linux_folders
