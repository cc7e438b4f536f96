// Schema generator: reads schema/tables/*.tbl, writes the compiled registry and the header of
// field-name constants. "--check <files>" only validates.
#include "schema/gen/Emitter.h"
#include "schema/gen/Parser.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Writes only when the content changed, so that an unchanged schema rebuilds nothing.
bool writeIfChanged(const std::string& path, const std::string& content) {
    {
        std::ifstream in(path, std::ios::binary);
        if (in) {
            std::stringstream ss;
            ss << in.rdbuf();
            if (ss.str() == content)
                return true;
        }
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << content;
    return static_cast<bool>(out);
}

std::string baseName(const std::string& p) {
    std::size_t s = p.find_last_of("/\\");
    return s == std::string::npos ? p : p.substr(s + 1);
}

int usage() {
    std::cerr << "usage: mivo_schema_gen --check <file.tbl>...\n"
                 "       mivo_schema_gen --out <folder> <file.tbl>...\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2)
        return usage();
    bool check = std::strcmp(argv[1], "--check") == 0;
    std::string outDir;
    int first = 2;
    if (!check) {
        if (std::strcmp(argv[1], "--out") != 0 || argc < 3)
            return usage();
        outDir = argv[2];
        first = 3;
    }
    std::vector<std::string> files(argv + first, argv + argc);
    // Build order is the order of the file names (01-system.tbl, 02-...).
    std::stable_sort(files.begin(), files.end(),
                     [](const std::string& a, const std::string& b) { return baseName(a) < baseName(b); });
    mivo::schemagen::Parser parser;
    for (const std::string& f : files)
        parser.parseFile(f);
    parser.finish();
    for (const std::string& e : parser.errors())
        std::cerr << e << "\n";
    if (!parser.errors().empty()) {
        std::cerr << parser.errors().size() << " error(s) in the schema files\n";
        return 1;
    }
    if (check) {
        std::size_t fields = 0;
        for (const auto& t : parser.schema().tables)
            fields += t.fields.size();
        std::cout << files.size() << " file(s), " << parser.schema().tables.size() << " table(s), " << fields
                  << " field(s): ok\n";
        return 0;
    }
    if (!writeIfChanged(outDir + "/Fields.h", mivo::schemagen::emitFieldsHeader(parser.schema())) ||
        !writeIfChanged(outDir + "/RegistryData.cpp", mivo::schemagen::emitRegistrySource(parser.schema()))) {
        std::cerr << "cannot write into " << outDir << "\n";
        return 1;
    }
    return 0;
}
