#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace mivo::masters::settings {

// Where a catalogue row's value lives.
enum class Ablage {
    Global,  // the global settings file, section "Systemeinstellungen"
    Test,    // the feature-switch file (area "Entwicklung")
    Lokal,   // the workstation's local settings table
    Keine,   // the placeholder of the tab "Alle": never read nor written
};

// One yes/no row of a catalogue, in catalogue order.
struct Schalter {
    int nr = 0;  // 1-based catalogue number, shown as "Nr."
    QString bez;
    QString tag;  // the settings key, without surrounding blanks
    QString bereich;
    int sort = 0;
    QString notiz;
    Ablage ablage = Ablage::Global;
    bool ein = false;  // ticked
};

struct Bereich {
    QString name;
    int sort = 0;
};

// A catalogue read from its shipped table. `fehler` names the file and what is wrong; the
// rows are then empty, so that nothing is written from a catalogue that could not be read.
struct Katalog {
    std::vector<Schalter> zeilen;
    QString fehler;
};

inline const QString kBereichAlle = QStringLiteral("Alle");
inline const QString kBereichEntwicklung = QStringLiteral("Entwicklung");

// Reads a catalogue from the text of its table; `lokal` makes every row a workstation option.
Katalog katalogAusText(const QString& text, const QString& quelle, bool lokal);
// The switches of the system settings form (systemschalter.csv) and the options of the
// workstation (arbeitsplatzoptionen.csv), from the folder of the shipped tables; each read
// once per process.
const Katalog& systemKatalog();
const Katalog& arbeitsplatzKatalog();

// The distinct pairs of area and sort number, by sort number and then by area name.
std::vector<Bereich> bereiche(const std::vector<Schalter>& zeilen);

// True when a stored text ticks a row: it begins with "1".
bool gespeichertEin(const QString& text);

// The rows a tab shows, as indexes into `zeilen`. On "Alle" every row with a caption, less the
// area `ohneAufAlle` (compared without blanks and case); elsewhere the rows of the tab's area.
// A search text (trimmed) keeps rows whose caption, or in development mode also key, holds
// it as plain text, without regard to case.
std::vector<int> sichtbareZeilen(const std::vector<Schalter>& zeilen, const QString& reiter, const QString& suche,
                                 bool entwicklung, const QString& ohneAufAlle = {});

}  // namespace mivo::masters::settings
