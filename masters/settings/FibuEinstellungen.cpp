/*
 * Holds the fixed tables and rules of the accounting page: the packages, the hand-over keys, and
 * what an option number shows or fills in.
 */
#include "masters/settings/FibuEinstellungen.h"

#include <cmath>

namespace mivo::masters::settings {

// An option's number is its index here plus one: "GDI" at index 2 is option 3. Reordering the list
// would break the constants and the cases in fibuDateinamen().
const std::vector<QString>& fibuOptionen() {
    static const std::vector<QString> o = {QStringLiteral("Datev"), QStringLiteral("Sage/KHK"), QStringLiteral("GDI"),
                                           QStringLiteral("Varial"), QStringLiteral("Simba"), QStringLiteral("keine Fibu")};
    return o;
}

const std::vector<FibuSchluessel>& fibuSchluessel() {
    static const std::vector<FibuSchluessel> k = {
        {"verzeichnis", "Austauschverzeichnis"},
        {"kunden", "Kundendatei"},
        {"lieferanten", "Lieferantendatei"},
        {"buchungen", "Buchungsdatei"},
        {"emailbuha", "Benachrichtigung senden an:"},
        {"eingangsrechnungen", "Dateiname bei Eingangsrechnungen:"},
        {"zahlungen", "Dateiname bei  Zahlungen:"},
        {"ausgangsrechnungen", "Dateiname bei Ausgangsrechnungen:"},
    };
    return k;
}

// Datev keeps the file rows visible but locked, GDI swaps them for its own rows, and any other
// number keeps the defaults.
FibuAnzeige fibuAnzeige(int option) {
    FibuAnzeige a;
    if (option == kFibuDatev)
        a.dateienAktiv = false;
    if (option == kFibuGdi) {
        a.dateienAktiv = false;
        a.dateienSichtbar = false;
        a.gdiSichtbar = true;
    }
    return a;
}

// Cases 2 and 5 are "Sage/KHK" and "Simba".
std::optional<std::array<QString, 3>> fibuDateinamen(int option) {
    switch (option) {
    case 2:
        return std::array<QString, 3>{QStringLiteral("OPDEBIT.DIF"), QStringLiteral("OPCREDIT.DIF"), QStringLiteral("EXPORT.DIF")};
    case kFibuGdi:
        return std::array<QString, 3>{QStringLiteral("GDIFIBU2.STD"), QStringLiteral("GDIFIBU2.STD"), QStringLiteral("GDIFIBU2.STD")};
    case 5:
        return std::array<QString, 3>{QStringLiteral("OPDEBIT.SCS"), QStringLiteral("OPCREDIT.SCS"), QStringLiteral("EXPORT.SCS")};
    default:
        return std::nullopt;
    }
}

// Halves round away from zero: 2.5 gives nine blanks and "3". Longer numbers are not cut.
QString ganzeZahl(double wert) { return QStringLiteral("%1").arg(qint64(std::llround(wert)), 10); }

}  // namespace mivo::masters::settings
