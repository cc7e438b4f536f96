// The global settings and feature switches the list cases and the grid's markers read, so the
// list window hands them over with the request.
#include "ui/main/lists/ListCases.h"

namespace mivo::lists {

std::vector<ListSetting> listSettings(int typeCode) {
    std::vector<ListSetting> out;
    for (const char* key : {"Fibu", "jahre2", "toblin_din", "Bestellung in Folge von Mangel", "einkaufTeilAusweisen"})
        out.push_back({QString::fromUtf8(key), {}, false, {}});
    for (const char* key : {"Alte Seriennummernverwaltung", "eigeneBestellungen"})
        out.push_back({QString::fromUtf8(key), {}, true, {}});
    // The free markers shown for the type, with the labels of their headers.
    const QString section = QStringLiteral("Kugeln");
    for (int n = 1; n <= 6; ++n) {
        out.push_back({QStringLiteral("x%1_%2_sichtbar").arg(n).arg(typeCode), section, false, {}});
        for (const char* label : {"kurzbezeichnung", "langbezeichnung"}) {
            const QString key = QStringLiteral("X%1_%2_%3").arg(n).arg(typeCode).arg(QString::fromUtf8(label));
            out.push_back({key, section, false, section + u'/' + key});
        }
    }
    return out;
}

}  // namespace mivo::lists
