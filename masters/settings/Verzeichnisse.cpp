#include "masters/settings/Verzeichnisse.h"

namespace mivo::masters::settings {

const std::vector<VerzeichnisSchluessel>& verzeichnisSchluessel() {
    // The article and print folders usually lie beside the order folders: their choice starts there.
    static const std::vector<VerzeichnisSchluessel> k = {
        {"documentpath", "Auftrags-Ordner", 0},
        {"elopath", "Verzeichnis für ELO", 1},
        {"trutopspath", "TruTops Export-Verzeichnis", 2},
        {"TruTopsPathImport", "TruTops Import-Verzeichnis", 3},
        {"artikelordner", "Artikel-Ordner", 0},
        {"ausdrucke", "Ordner für Ausdrucke", 0},
        {"sbs-verzeichnis", "SBS-Austauschverzeichnis", 6},
        {"adressliste", "Adress-Liste", 7, true},
        {"BystronicPath", "Bystronic Importverzeichnis", 8},
        {"BystronicPathExport", "Bystronic Exportverzeichnis", 9},
        {"DataFoxSyncFolder", "DataFox Austausch Ordner", 10},
        {"LogikalFolder", "Logikal Austausch Ordner", 11},
        {"logikalinstall", "Logikal Installation", 12},
        {"importtos", "Tos-Import", 13},
        {"importExportPath", "Export/Import-Ordner", 14},
    };
    return k;
}

}  // namespace mivo::masters::settings
