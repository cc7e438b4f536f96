// Stands in for the archive bridge: keeps the arguments it was started with beside itself and
// answers through the return file that the filing text names. Its answer follows a word in the
// text: "ABBRUCH" cancels, "OHNEKEY" answers without a key, anything else with "K=4711".
#include <fstream>
#include <iterator>
#include <string>

int main(int argc, char** argv) {
    const std::string self = argv[0];
    const std::string folder = self.substr(0, self.find_last_of('/') + 1);
    {
        std::ofstream out(folder + "arguments.txt", std::ios::binary | std::ios::trunc);
        out << argc - 1 << '\n';
        for (int i = 1; i < argc; ++i)
            out << argv[i] << '\n';
    }
    if (argc != 2)
        return 2;
    std::string text = argv[1];
    const std::string stream = "FILESTREAM:";
    if (text.rfind(stream, 0) == 0) {
        std::string path = text.substr(stream.size());
        for (char& c : path)
            if (c == '\\')
                c = '/';
        std::ifstream in(path, std::ios::binary);
        text.assign(std::istreambuf_iterator<char>(in), {});
    }
    const std::string marke = "RETURNTO:";
    const std::size_t start = text.find(marke);
    if (start == std::string::npos)
        return 3;
    std::string ziel = text.substr(start + marke.size());
    // The field ends at the pilcrow: byte 0xB6 in cp1252, 0xC2 0xB6 in UTF-8.
    ziel = ziel.substr(0, ziel.find_first_of("\xC2\xB6"));
    for (char& c : ziel)
        if (c == '\\')
            c = '/';
    std::ofstream antwort(ziel, std::ios::binary | std::ios::trunc);
    if (text.find("ABBRUCH") != std::string::npos)
        antwort << "abbruch\r\n";
    else if (text.find("OHNEKEY") != std::string::npos)
        antwort << "Ablage erledigt\r\n";
    else
        antwort << "Ablage erledigt\r\nK=4711\r\n";
    return 0;
}
