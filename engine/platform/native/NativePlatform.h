#pragma once
// Application facts on a desktop operating system, for windowed and headless runs alike.
#include <string>

#include "engine/core/Application.h"

namespace dv {

/// Builds the application facts for this machine. The device identifier is made
/// once and kept in the persistent data folder, so it is stable per installation.
ApplicationInfo MakeNativeApplicationInfo(const std::string& inPersistentDir,
                                          const std::string& inShippedDir);

/// Creates the persistent data folder when missing and proves that a file can be written in it.
/// Empty text when the folder can be used, else why not (the folder is named).
std::string PrepareDataFolder(const std::string& inDir);

/// The default persistent data folder: $XDG_DATA_HOME/deepvein or ~/.local/share/deepvein.
std::string DefaultPersistentDataDir();

}  // namespace dv
