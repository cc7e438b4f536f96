// The global settings and feature switches the list cases and the grid's markers read, so the
// list window hands them over with the request.
#include "navigator/lists/ListCases.h"

namespace mivo::navigator::lists {

std::vector<ListSetting> listSettings(int typeCode) {
    std::vector<ListSetting> out;
    const auto global = [&](const char* key, const char* fallback = "") {
        out.push_back({QString::fromUtf8(key), {}, false, {}, QString::fromUtf8(fallback)});
    };
    const auto schalter = [&](const char* key) { out.push_back({QString::fromUtf8(key), {}, true, {}}); };
    for (const char* key : {"Fibu", "jahre2", "toblin_din", "Bestellung in Folge von Mangel", "einkaufTeilAusweisen"})
        global(key);
    for (const char* key : {"Alte Seriennummernverwaltung", "eigeneBestellungen"})
        schalter(key);
    // the accounting and turnover lists
    for (const char* key : {"mahnbuch", "Teuro-Tage", "Neue Bezeichnungen für Wert", "Gesperrte Rechnungen in OP", "Nur gesperrte Rechnungen an FiBu"})
        global(key, "0");
    schalter("umsatzabschlag");
    // the article lists
    for (const char* key : {"freieslager", "aufteilung_artikel", "Kein Material in Laserkalkulation", "ar_kumuliert"})
        global(key, "0");
    schalter("Änderungen Produktion");
    // the planning and person lists: a setting left empty keeps the case's default
    for (const char* key : {"persNummernumerisch", "Schicht in Anwesenheitsliste", "ToleranzFürVerspätungen", "Zeitraum für Feinplanung",
                            "nur_prod"})
        out.push_back({QString::fromUtf8(key), {}, false, {}, {}, true});
    for (const char* key : {"ueberstimpersonalbereich", "Optimierung Toblin", "Orbeck_buchungVergessen"})
        schalter(key);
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

}  // namespace mivo::navigator::lists
