#pragma once

#include <QString>
#include <array>
#include <optional>
#include <vector>

namespace mivo::masters::settings {

// The accounting package the system serves (`fibu`, default section), and the hand-over keys
// of section "Datev".
inline const QString kFibu = QStringLiteral("fibu");
inline const QString kDatev = QStringLiteral("Datev");
constexpr int kFibuVarial = 4;  // still listed, no longer served: shown, never chosen
constexpr int kFibuGdi = 3;
constexpr int kFibuDatev = 1;

// The six options in order (numbered from 1).
const std::vector<QString>& fibuOptionen();
// The eight keys of section "Datev" in load and save order, with their captions.
struct FibuSchluessel {
    const char* key;
    const char* caption;
};
const std::vector<FibuSchluessel>& fibuSchluessel();

// Which rows of the page show for an option: the customer, supplier and booking file names
// (with the notice address), whether those three can be edited, and the three "Dateiname bei"
// rows of the GDI package.
struct FibuAnzeige {
    bool dateienSichtbar = true;
    bool dateienAktiv = true;
    bool gdiSichtbar = false;
};
FibuAnzeige fibuAnzeige(int option);
// The customer, supplier and booking file names an option brings when the user picks it;
// none for the options that keep what is entered.
std::optional<std::array<QString, 3>> fibuDateinamen(int option);

// The whole-number form: the rounded value right-aligned in ten characters ("         1").
QString ganzeZahl(double wert);

}  // namespace mivo::masters::settings
