#pragma once
// Plain file and folder operations by full path, for any part of the game. The
// work goes through the engine's file service (dv::FileSystem); nothing here
// touches the operating system itself.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace deepvein::FileManager {

/// Whether the directory exists.
bool DirectoryExists(const std::string& inPath);
/// Creates the directory and any missing parents; an existing directory is no error.
void DirectoryCreateDirectory(const std::string& inPath);
/// Deletes the directory, with its contents when inRecursive.
void DirectoryDelete(const std::string& inPath, bool inRecursive);
/// Full paths of the plain files directly inside the directory, sorted by name.
std::vector<std::string> DirectoryGetFiles(const std::string& inPath);

/// Whether a plain file exists at the path.
bool FileExists(const std::string& inPath);
/// The whole file; throws dv::FileSystemError when it is missing or unreadable.
std::vector<std::uint8_t> FileReadAllBytes(const std::string& inPath);
/// Creates or replaces the file with exactly these bytes.
void FileWriteAllBytes(const std::string& inPath, const std::vector<std::uint8_t>& inContents);
/// Deletes the file if it exists; a missing file is no error.
void FileDelete(const std::string& inPath);
/// The whole file as text; a UTF-8 byte-order mark at its start is dropped.
std::string FileReadAllText(const std::string& inPath);
/// Creates or replaces the file with the text as UTF-8, without a byte-order mark.
void FileWriteAllText(const std::string& inPath, const std::string& inContents);
/// The file's lines, split at "\n" or "\r\n"; a final line break ends the last line.
std::vector<std::string> FileReadAllLines(const std::string& inPath);
/// Creates or replaces the file with each line followed by "\n".
void FileWriteAllLines(const std::string& inPath, const std::vector<std::string>& inLines);
/// All bytes of an existing file (same as FileReadAllBytes).
std::vector<std::uint8_t> FileOpenRead(const std::string& inPath);
/// Copies file A to B, replacing an existing B.
void Copy(const std::string& inPathA, const std::string& inPathB);
/// Creates or replaces the file with the bytes.
void WriteBinaryByteArray(const std::string& inPath, const std::vector<std::uint8_t>& inBytes);
/// Creates or replaces the file with the object's text form as UTF-8.
void WriteTextObject(const std::string& inPath, const std::string& inObject);
void WriteTextObject(const std::string& inPath, const char* inObject);
void WriteTextObject(const std::string& inPath, const nlohmann::json& inObject);
void WriteTextObject(const std::string& inPath, const nlohmann::ordered_json& inObject);
/// Any object with a ToString() text form (a BigNumber, for one).
template <class T>
requires requires(const T& inValue) {
    { inValue.ToString() } -> std::convertible_to<std::string>;
}
void WriteTextObject(const std::string& inPath, const T& inObject) {
    WriteTextObject(inPath, std::string(inObject.ToString()));
}

}  // namespace deepvein::FileManager
