// The process's one web context: persistent data folder, the asset origin, automation.
#pragma once

#include <webkit2/webkit2.h>

#include <filesystem>

#include "window/gtk/gobject_ptr.hpp"

namespace talvor::fenetre {

// IndexedDB and localStorage live under `dataFolder`, which must never move between versions.
GObjectPtr<WebKitWebContext> createWebContext(const std::filesystem::path& dataFolder);

}  // namespace talvor::fenetre
