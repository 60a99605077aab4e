/*
 * Finds and tests the folder for persistent data and collects the facts about the machine. The
 * folder's path is passed in by the caller: DefaultPersistentDataDir only computes one,
 * PrepareDataFolder creates and probes it, and MakeNativeApplicationInfo keeps the device
 * identifier there. Problems with the folder come back as text or a log warning, and facts the
 * system will not give have a fallback or stay unset.
 */
#include "engine/platform/native/NativePlatform.h"

#include <fcntl.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "engine/core/Log.h"

namespace dv {
namespace fs = std::filesystem;

namespace {
// Joins four random 32-bit numbers in hex without leading zeros, so 255 adds just ff and the
// length varies up to 32 digits.
std::string NewIdentifier() {
    std::random_device rd;
    std::ostringstream out;
    out << std::hex;
    for (int i = 0; i < 4; ++i) out << std::uint32_t(rd());
    return out.str();
}

std::string LoadOrMakeDeviceId(const fs::path& inDir) {
    const fs::path file = inDir / "device_id";
    std::ifstream in(file);
    std::string id;
    // A missing file and an empty first line both lead to a new identifier.
    if (in && std::getline(in, id) && !id.empty()) return id;
    id = NewIdentifier();
    std::error_code ec;
    fs::create_directories(inDir, ec);
    std::ofstream out(file, std::ios::trunc);
    out << id << '\n';
    // Also reached when the file could not be opened. The identifier still serves this run, but
    // the next run makes another.
    if (!out) Log::Warning("[NativePlatform] could not keep the device identifier in " + file.string());
    return id;
}
}  // namespace

std::string PrepareDataFolder(const std::string& inDir) {
    const std::string cannot = "the data folder " + inDir + " cannot be used: ";
    std::error_code ec;
    fs::create_directories(inDir, ec);
    if (ec) return cannot + ec.message();
    if (!fs::is_directory(inDir, ec)) return cannot + "it is not a folder";
    // Permissions alone do not tell: a read-only file system or a full quota only shows on a write.
    const std::string probe = (fs::path(inDir) / ".write-check").string();
    const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return cannot + std::strerror(errno);
    const bool written = ::write(fd, "1", 1) == 1;
    // Saved at once, because close and unlink may change errno before the message is built.
    const int writeError = errno;
    ::close(fd);
    ::unlink(probe.c_str());
    if (!written) return cannot + std::strerror(writeError);
    return {};
}

// A variable that is set but empty counts as unset. The system's temporary folder is the last
// resort when neither variable helps.
std::string DefaultPersistentDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return (fs::path(xdg) / "deepvein").string();
    if (const char* home = std::getenv("HOME"); home && *home)
        return (fs::path(home) / ".local" / "share" / "deepvein").string();
    return (fs::temp_directory_path() / "deepvein").string();
}

ApplicationInfo MakeNativeApplicationInfo(const std::string& inPersistentDir,
                                          const std::string& inShippedDir) {
    ApplicationInfo info;
    info.Platform = EPlatform::Desktop;
    info.PersistentDataPath = inPersistentDir;
    info.ShippedDataPath = inShippedDir;
    std::error_code ec;
    fs::create_directories(inPersistentDir, ec);
    info.DeviceUniqueIdentifier = LoadOrMakeDeviceId(inPersistentDir);
    // Zero-filled and offered one byte short, so the text ends in a zero even if a long host name
    // is cut.
    std::array<char, 256> host{};
    info.DeviceName = gethostname(host.data(), host.size() - 1) == 0 ? std::string(host.data()) : "desktop";
    info.DeviceModel = "Desktop PC";
    if (utsname os{}; uname(&os) == 0) info.OperatingSystem = std::string(os.sysname) + " " + os.release;
    return info;
}

}  // namespace dv
