// The global settings and feature switches the list cases and the grid's markers read, so the
// list window hands them over with the request.
#include "ui/main/lists/ListCases.h"

namespace mivo::lists {

std::vector<ListSetting> listSettings(int typeCode) {
    std::vector<ListSetting> out;
    for (const char* key : {"Fibu", "jahre2", "toblin_din", "Bestellung in Folge von Mangel", "einkaufTeilAusweisen"})
        out.push_back({QString::fromUtf8(key), {}, false});
    for (const char* key : {"Alte Seriennummernverwaltung", "eigeneBestellungen"})
        out.push_back({QString::fromUtf8(key), {}, true});
    // The free markers shown for the type.
    for (int n = 1; n <= 6; ++n)
        out.push_back({QStringLiteral("x%1_%2_sichtbar").arg(n).arg(typeCode), QStringLiteral("Kugeln"), false});
    return out;
}

}  // namespace mivo::lists
