// Stands in for the archive bridge: keeps the arguments it was started with beside itself
// ("arguments.txt": their count, then each on a line) and, given a parameter file, answers in
// the result file its "RETURNTO:" field names, as the word in the file asks: "KEINEANTWORT"
// writes nothing, "ABBRUCH" cancels, "OHNEKEY" answers without a key, anything else with
// "k=Beleg 4711".
#include <chrono>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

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
    std::string pfad = argv[1];
    for (char& c : pfad)
        if (c == '\\')
            c = '/';
    std::ifstream in(pfad, std::ios::binary);
    if (!in)
        return 0;  // a show request: nothing to answer
    const std::string text{std::istreambuf_iterator<char>(in), {}};
    const std::string marke = "RETURNTO:";
    const std::size_t start = text.find(marke);
    if (start == std::string::npos || text.find("KEINEANTWORT") != std::string::npos)
        return 3;
    std::string ziel = text.substr(start + marke.size());
    ziel = ziel.substr(0, ziel.find('\xB6'));  // the cp1252 pilcrow ends the field
    // The file is cp1252, the file system here UTF-8: the folder "Anhänge" must be found.
    std::string utf8;
    for (char c : ziel) {
        const unsigned char b = static_cast<unsigned char>(c);
        if (b == '\\')
            utf8 += '/';
        else if (b < 0x80)
            utf8 += c;
        else {
            utf8 += static_cast<char>(0xC0 | (b >> 6));
            utf8 += static_cast<char>(0x80 | (b & 0x3F));
        }
    }
    std::ofstream antwort(utf8, std::ios::binary | std::ios::trunc);
    // A real bridge needs a moment between making the file and writing its answer: the reader
    // must not take the empty file for the answer.
    antwort.flush();
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    if (text.find("ABBRUCH") != std::string::npos)
        antwort << "abbruch\r\n";
    else if (text.find("OHNEKEY") != std::string::npos)
        antwort << "Ablage erledigt\r\n";
    else
        antwort << "Ablage erledigt\r\nk=Beleg 4711\r\n";
    return 0;
}
