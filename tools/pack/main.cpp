// deepvein-pack OUT FILE...: writes the content pack OUT holding the files, each named by its file name.
#include <exception>
#include <iostream>

#include "tools/pack/AssetPackTool.h"

int main(int argc, char** argv) {
    if (argc < 3) {
        std::cerr << "usage: deepvein-pack OUT FILE...\n";
        return 2;
    }
    try {
        std::vector<std::filesystem::path> files(argv + 2, argv + argc);
        deepvein::AssetPackTool::WritePack(argv[1], files);
    } catch (const std::exception& e) {
        std::cerr << "deepvein-pack: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
