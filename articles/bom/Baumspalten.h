#pragma once

#include <QString>
#include <functional>
#include <vector>

namespace mivo::articles::bom {

// One standard column of the tree page (`curStandard`).
struct Standardspalte {
    QString name;
    int weite = 70;
    bool rechts = false;
};

// What decides the standard columns: "Pos" with the optimisation ("Pos." without), "Rev" with
// the revision column, "Lohn" and "Herstellkosten" with the extra columns.
struct Spaltenwahl {
    bool optimierung = true;
    bool revision = false;
    bool extraSpalten = false;
};
std::vector<Standardspalte> standardspalten(const Spaltenwahl& wahl);

// One row of the tree's column list `curSpaltentree`, in display order.
struct Baumspalte {
    bool sichtbar = true;
    QString bezeichnung;
    int nummer = 0;
};

// `ladecolumn`: one row per standard column with its shown flag ("<name>spalte", "1") and its
// position ("<name>sort", its standard place) from the workstation settings, ordered by position.
std::vector<Baumspalte> ladecolumn(const std::vector<Standardspalte>& standard);

// A column of the tree control as it stands: its header and its width.
struct Baumbreite {
    QString kopf;
    int weite = 0;
};

// `savecolumn`: "<name>spalte" and "<name>sort" (the list position from 1) per row, then
// "<name>weite" per column of the tree, found in the list by its header (trimmed, case ignored).
void savecolumn(const std::vector<Baumspalte>& liste, const std::vector<Baumbreite>& baum);

// The width a rebuild gives a column: "<name>weite", else its standard width (70 when unknown).
int spaltenweite(const QString& name, const std::vector<Standardspalte>& standard);
bool rechtsbuendig(const QString& name, const std::vector<Standardspalte>& standard);

// The column dialog of a right click: the settings stored, the dialog "Spalten" with
// "Standardwerte"; OK takes its order and shown flags, "Standardwerte" the standard columns all
// shown (and `breiteSetzen` gives the columns now in the tree their standard widths at once),
// cancel keeps the list. The settings are stored again in every case. The tree shows the
// result at its next rebuild.
enum class SpaltenAusgang { Ok, Standardwerte, Abbruch };
SpaltenAusgang spaltenDialog(std::vector<Baumspalte>& liste, const std::vector<Standardspalte>& standard,
                             const std::vector<Baumbreite>& baum, const std::function<void(const QString&, int)>& breiteSetzen = {});

// The shown columns in list order.
QStringList sichtbareSpalten(const std::vector<Baumspalte>& liste);

}  // namespace mivo::articles::bom
