#include "ui/main/lists/CaseSettings.h"

namespace mivo::lists {

namespace {
constexpr CaseSetting kSettings[] = {
    // the accounting and turnover lists
    {"mahnbuch", false, "0"},
    {"Teuro-Tage", false, "0"},
    {"Neue Bezeichnungen für Wert", false, "0"},
    {"Gesperrte Rechnungen in OP", false, "0"},
    {"Nur gesperrte Rechnungen an FiBu", false, "0"},
    {"umsatzabschlag", true, "0"},
    // the article lists
    {"freieslager", false, "0"},
    {"aufteilung_artikel", false, "0"},
    {"Kein Material in Laserkalkulation", false, "0"},
    {"ar_kumuliert", false, "0"},
    {"Änderungen Produktion", true, "0"},
};
}  // namespace

std::span<const CaseSetting> caseSettings() { return kSettings; }

}  // namespace mivo::lists
