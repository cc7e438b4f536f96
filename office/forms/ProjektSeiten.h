#pragma once

#include <QString>

#include <memory>

class QWidget;

namespace mivo::office::projects {
class Projekt;
}

// The pages of the project form by their tab number, and the header's actions; the one place
// that names the page classes.
namespace mivo::office::forms {

class ProjektKopfaktionen;
class ProjektSeite;

// Tabs 1 to 12: "Daten", "Kategorien", "Unterprojekte", "Texte", "Zahlungsbedingungen",
// "Aktivitäten", "Angebote/Rechnungen", "Dokumente", "Nachkalkulation", "Kalkulationen",
// "Bestellungen", "Notizen".
inline constexpr int kSeitenAnzahl = 12;
inline constexpr int kSeiteUnterprojekte = 3;
QString seitenTitel(int nr);

// The page of tab `nr` (1 to kSeitenAnzahl) over the opened project; null for any other number.
std::unique_ptr<ProjektSeite> erzeugeSeite(int nr, projects::Projekt& projekt, QWidget* parent);

// The header's actions beside the dates ("Fix", stamps, "Drucken", "Bestellungen",
// "Preisanfragen", "Material", "Wiedervorlage").
ProjektKopfaktionen* erzeugeKopfaktionen(projects::Projekt& projekt, QWidget* parent);

}  // namespace mivo::office::forms
