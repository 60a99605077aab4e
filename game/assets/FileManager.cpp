/*
 * Each call that takes a file path cuts it in two with Split, because the file service addresses a
 * file by folder and name. The functions are stacked: lines go through text and text through
 * bytes, so FileReadAllBytes and FileWriteAllBytes are where file contents enter and leave, and
 * where a missing file or a path without a name is turned into an exception. Directory calls pass
 * their path on whole.
 */
#include "game/assets/FileManager.h"

#include <utility>

#include "engine/platform/FileSystem.h"

namespace deepvein::FileManager {

namespace {

// A full path as the file service addresses it: the folder and the name inside it.
std::pair<std::string, std::string> Split(const std::string& inPath) {
    // "save/a.json" gives {"save", "a.json"}, "/a" gives {"/", "a"} so the root is kept, and a
    // bare "a" gets an empty folder. "save/" gives an empty name, which FileExists and
    // FileWriteAllBytes test for.
    const std::size_t slash = inPath.find_last_of('/');
    if (slash == std::string::npos) return {std::string(), inPath};
    if (slash == 0) return {"/", inPath.substr(1)};
    return {inPath.substr(0, slash), inPath.substr(slash + 1)};
}

std::vector<std::uint8_t> ToBytes(const std::string& inText) {
    return {inText.begin(), inText.end()};
}

}  // namespace

bool DirectoryExists(const std::string& inPath) { return dv::FileSystem::Get().FolderExists(inPath); }

void DirectoryCreateDirectory(const std::string& inPath) {
    dv::FileSystem::Get().CreateFolder(inPath);
}

void DirectoryDelete(const std::string& inPath, bool inRecursive) {
    dv::FileSystem::Get().DeleteFolder(inPath, inRecursive);
}

std::vector<std::string> DirectoryGetFiles(const std::string& inPath) {
    auto& files = dv::FileSystem::Get();
    std::vector<std::string> paths;
    // List yields bare names, so each is joined to the folder again to make a path the file
    // functions here accept.
    for (const std::string& name : files.List(inPath)) paths.push_back(files.PathOf(inPath, name));
    return paths;
}

bool FileExists(const std::string& inPath) {
    const auto [folder, name] = Split(inPath);
    return !name.empty() && dv::FileSystem::Get().Exists(folder, name);
}

std::vector<std::uint8_t> FileReadAllBytes(const std::string& inPath) {
    const auto [folder, name] = Split(inPath);
    auto contents = dv::FileSystem::Get().Read(folder, name);
    if (!contents) throw dv::FileSystemError("[FileManager] file not found: " + inPath);
    return std::move(*contents);
}

void FileWriteAllBytes(const std::string& inPath, const std::vector<std::uint8_t>& inContents) {
    const auto [folder, name] = Split(inPath);
    if (name.empty()) throw dv::FileSystemError("[FileManager] not a file path: " + inPath);
    dv::FileSystem::Get().WriteAtomic(folder, name, inContents);
}

void FileDelete(const std::string& inPath) {
    const auto [folder, name] = Split(inPath);
    dv::FileSystem::Get().Delete(folder, name);
}

std::string FileReadAllText(const std::string& inPath) {
    const std::vector<std::uint8_t> bytes = FileReadAllBytes(inPath);
    std::size_t start = 0;
    // The size test comes first so that the three reads stay in range. EF BB BF 41 gives "A".
    if (bytes.size() >= 3 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF) start = 3;
    return {bytes.begin() + static_cast<std::ptrdiff_t>(start), bytes.end()};
}

void FileWriteAllText(const std::string& inPath, const std::string& inContents) {
    FileWriteAllBytes(inPath, ToBytes(inContents));
}

std::vector<std::string> FileReadAllLines(const std::string& inPath) {
    const std::string text = FileReadAllText(inPath);
    std::vector<std::string> lines;
    std::size_t start = 0;
    // Stopping at the end of the text means a final line break adds no empty line: "a\r\n\nb\n"
    // gives "a", "" and "b", and an empty file gives no lines. Only one '\r' directly before the
    // break is removed.
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(std::move(line));
        start = end + 1;
    }
    return lines;
}

void FileWriteAllLines(const std::string& inPath, const std::vector<std::string>& inLines) {
    std::string text;
    // {"a", "b"} becomes "a\nb\n", which FileReadAllLines turns back into the same two lines. An
    // element that itself holds '\n' comes back as several.
    for (const std::string& line : inLines) {
        text += line;
        text += '\n';
    }
    FileWriteAllText(inPath, text);
}

std::vector<std::uint8_t> FileOpenRead(const std::string& inPath) {
    return FileReadAllBytes(inPath);
}

void Copy(const std::string& inPathA, const std::string& inPathB) {
    // Read first: a missing source must leave an existing target untouched.
    const std::vector<std::uint8_t> contents = FileReadAllBytes(inPathA);
    FileDelete(inPathB);
    FileWriteAllBytes(inPathB, contents);
}

void WriteBinaryByteArray(const std::string& inPath, const std::vector<std::uint8_t>& inBytes) {
    FileWriteAllBytes(inPath, inBytes);
}

void WriteTextObject(const std::string& inPath, const std::string& inObject) {
    FileWriteAllText(inPath, inObject);
}

// A null pointer writes an empty file. String literals match this overload exactly, so they need
// no choice between the conversions to std::string and json.
void WriteTextObject(const std::string& inPath, const char* inObject) {
    FileWriteAllText(inPath, inObject ? std::string(inObject) : std::string());
}

// dump() without an indent gives one compact line with the keys sorted. It runs before the write
// starts, so if it throws on invalid UTF-8 the file is still untouched.
void WriteTextObject(const std::string& inPath, const nlohmann::json& inObject) {
    FileWriteAllText(inPath, inObject.dump());
}

// Same compact form, but keys keep their insertion order.
void WriteTextObject(const std::string& inPath, const nlohmann::ordered_json& inObject) {
    FileWriteAllText(inPath, inObject.dump());
}

}  // namespace deepvein::FileManager
