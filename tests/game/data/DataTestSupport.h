#pragma once
// Shared pieces of the save tests: a scratch data folder with the native file and
// preference services installed, and a storage whose writes can be made to fail.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/platform/FileSystem.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/native/NativeFileSystem.h"
#include "game/data/IStorageStrategy.h"

namespace deepvein::test {

/// A fresh folder under the system's temp folder, removed at the end; installs the
/// native services over it in the running engine (again with Install() for a new engine).
class ScratchDataFolder {
public:
    ScratchDataFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "deepvein-data-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
        Path = pattern;
        Files = std::make_shared<dv::NativeFileSystem>();
        Install();
    }
    ~ScratchDataFolder() {
        dv::Preferences::Set(nullptr);
        dv::FileSystem::Set(nullptr);
        std::error_code ec;
        std::filesystem::remove_all(Path, ec);
    }
    ScratchDataFolder(const ScratchDataFolder&) = delete;
    ScratchDataFolder& operator=(const ScratchDataFolder&) = delete;

    /// Puts the file service and a new preference store into the running engine.
    void Install() {
        dv::FileSystem::Set(Files);
        ResetPreferences();
    }
    /// A new preference store over the same file, as a new run would see it.
    void ResetPreferences() {
        dv::Preferences::Set(std::make_shared<dv::NativePreferences>(Files, Path, "preferences.json"));
    }
    std::string File(const std::string& inName) const {
        return (std::filesystem::path(Path) / inName).string();
    }

    std::string Path;
    std::shared_ptr<dv::NativeFileSystem> Files;
};

/// Keeps entries in memory; a write of a key listed in FailingKeys throws.
class MemoryStorage final : public IStorageStrategy {
public:
    std::optional<dv::Bytes> Read(const std::string& inPrefix, const std::string& inKey) override {
        auto it = Entries.find(inPrefix + "/" + inKey);
        if (it == Entries.end()) return std::nullopt;
        return it->second;
    }
    void Write(const std::string& inPrefix, const std::string& inKey, const dv::Bytes& inData) override {
        if (FailingKeys.count(inKey)) throw std::runtime_error("disk full");
        Entries[inPrefix + "/" + inKey] = inData;
        ++Writes;
    }
    void Delete(const std::string& inPrefix, const std::string& inKey) override {
        Entries.erase(inPrefix + "/" + inKey);
    }
    void Clear(const std::string& inPrefix) override {
        std::erase_if(Entries,
                      [&](const auto& inEntry) { return inEntry.first.starts_with(inPrefix + "/"); });
    }

    std::map<std::string, dv::Bytes> Entries;
    std::map<std::string, bool> FailingKeys;
    int Writes = 0;
};

}  // namespace deepvein::test
