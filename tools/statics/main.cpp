// deepvein-statics: builds, opens and checks the shipped static data document.
//   pack SRC OUT     expand the designer's source (includes, generated tables) and write the shipped file
//   unpack FILE OUT  write the JSON text of a shipped file
//   check FILE       load a shipped file the way the game does and list every problem
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "tools/statics/StaticsCheck.h"
#include "tools/statics/StaticsGenerator.h"
#include "tools/statics/StaticsPackage.h"

namespace {

namespace fs = std::filesystem;
using deepvein::Json;

std::vector<std::uint8_t> ReadFile(const fs::path& inPath) {
    std::ifstream in(inPath, std::ios::binary);
    if (!in) throw std::runtime_error("cannot open " + inPath.string());
    // Stream buffer iterators take the raw bytes, whitespace included.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string ReadText(const fs::path& inPath) {
    const auto bytes = ReadFile(inPath);
    return {bytes.begin(), bytes.end()};
}

// Writes to a ".part" file beside the target and renames it at the end, so a failed write throws
// before an existing target is touched.
void WriteFile(const fs::path& inPath, const std::vector<std::uint8_t>& inBytes) {
    // A bare file name has an empty parent, and there is no folder to create.
    if (inPath.has_parent_path()) fs::create_directories(inPath.parent_path());
    const fs::path temp = inPath.string() + ".part";
    {
        // The inner scope closes the stream before the rename.
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(inBytes.data()),
                  static_cast<std::streamsize>(inBytes.size()));
        if (!out) throw std::runtime_error("cannot write " + temp.string());
    }
    fs::rename(temp, inPath);
}

int Pack(const fs::path& inSource, const fs::path& inOut) {
    Json source;
    try {
        source = Json::parse(ReadText(inSource));
    } catch (const Json::exception& error) {
        throw std::runtime_error(inSource.string() + " is not JSON: " + error.what());
    }
    const fs::path folder = inSource.parent_path();
    const Json document = deepvein::tools::ExpandSource(source, [&folder](const std::string& inName) {
        // Joining an absolute path to the folder would discard the folder, hence the first test.
        // The second looks at the plain text, so a name such as "rows..json" is refused too.
        if (fs::path(inName).is_absolute() || inName.find("..") != std::string::npos)
            throw deepvein::tools::SourceError("include " + inName + " must name a file beside the source");
        // Includes are resolved against the source's folder, not the working directory.
        return ReadText(folder / inName);
    });
    // Dumped without indentation, which keeps the text compact.
    const std::string text = document.dump();
    const auto packed = deepvein::tools::PackDocument(text);
    WriteFile(inOut, packed);
    std::cout << "deepvein-statics: packed " << inOut.string() << " (" << text.size() << " bytes of JSON, "
              << packed.size() << " bytes shipped)\n";
    return 0;
}

int Unpack(const fs::path& inFile, const fs::path& inOut) {
    // The text is written out without being parsed, so a document with broken JSON can still be
    // opened and looked at.
    const std::string text = deepvein::tools::UnpackDocument(ReadFile(inFile));
    WriteFile(inOut, {text.begin(), text.end()});
    return 0;
}

// Problems go to the error stream and give exit code 1; only an empty list prints the success line
// and gives 0.
int Check(const fs::path& inFile) {
    const auto problems = deepvein::tools::CheckPackage(ReadFile(inFile));
    for (const auto& problem : problems) std::cerr << inFile.string() << ": " << problem.ToString() << "\n";
    if (!problems.empty()) {
        std::cerr << "deepvein-statics: " << problems.size() << " problem(s) in " << inFile.string() << "\n";
        return 1;
    }
    std::cout << "deepvein-statics: " << inFile.string() << " is sound\n";
    return 0;
}

int Usage() {
    std::cerr << "usage: deepvein-statics pack SRC OUT | unpack FILE OUT | check FILE\n";
    return 2;
}

}  // namespace

// Exit codes are 0 for success, 1 for a failure or a document with problems, and 2 for wrong
// usage.
int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    try {
        // The argument count is tested before args[0] is read, so a call without arguments reaches
        // Usage.
        if (args.size() == 3 && args[0] == "pack") return Pack(args[1], args[2]);
        if (args.size() == 3 && args[0] == "unpack") return Unpack(args[1], args[2]);
        if (args.size() == 2 && args[0] == "check") return Check(args[1]);
        return Usage();
    } catch (const std::exception& error) {
        std::cerr << "deepvein-statics: " << error.what() << "\n";
        return 1;
    }
}
