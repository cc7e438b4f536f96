/*
 * Turns a tab number into its caption and its page object, so that callers need none of the page
 * headers. Both lookups count from 1 and answer a number outside the range with an empty result.
 * The title table and the switch are separate lists and must keep the same order, or a tab would
 * show a page that its caption does not name.
 */
#include "office/forms/ProjektSeiten.h"

#include "office/forms/ProjektAktivitaetenSeite.h"
#include "office/forms/ProjektBelegeSeite.h"
#include "office/forms/ProjektBestellungenSeite.h"
#include "office/forms/ProjektDatenSeite.h"
#include "office/forms/ProjektDokumenteSeite.h"
#include "office/forms/ProjektKalkulationenSeite.h"
#include "office/forms/ProjektKategorienSeite.h"
#include "office/forms/ProjektKopfaktionen.h"
#include "office/forms/ProjektNachkalkSeite.h"
#include "office/forms/ProjektNotizenSeite.h"
#include "office/forms/ProjektSeite.h"
#include "office/forms/ProjektTexteSeite.h"
#include "office/forms/ProjektUnterprojekteSeite.h"
#include "office/forms/ProjektZahlungSeite.h"

#include <array>

namespace mivo::office::forms {

namespace {

// A caption too many does not compile; one too few leaves a null pointer, which reads as an empty
// title.
constexpr std::array<const char*, kSeitenAnzahl> kTitel{
    "Daten",       "Kategorien", "Unterprojekte",   "Texte",         "Zahlungsbedingungen", "Aktivitäten",
    "Angebote/Rechnungen", "Dokumente", "Nachkalkulation", "Kalkulationen", "Bestellungen",        "Notizen",
};

}  // namespace

// Tab 9 reads index 8, "Nachkalkulation"; 0 and 13 give an empty string.
QString seitenTitel(int nr) {
    return nr >= 1 && nr <= kSeitenAnzahl ? QString::fromUtf8(kTitel[std::size_t(nr - 1)]) : QString();
}

// The page has a Qt parent besides the unique_ptr: the caller must release it to the parent or
// destroy it before the parent goes, or it is deleted twice.
std::unique_ptr<ProjektSeite> erzeugeSeite(int nr, projects::Projekt& projekt, QWidget* parent) {
    switch (nr) {
    case 1: return std::make_unique<ProjektDatenSeite>(projekt, parent);
    case 2: return std::make_unique<ProjektKategorienSeite>(projekt, parent);
    case 3: return std::make_unique<ProjektUnterprojekteSeite>(projekt, parent);
    case 4: return std::make_unique<ProjektTexteSeite>(projekt, parent);
    case 5: return std::make_unique<ProjektZahlungSeite>(projekt, parent);
    case 6: return std::make_unique<ProjektAktivitaetenSeite>(projekt, parent);
    case 7: return std::make_unique<ProjektBelegeSeite>(projekt, parent);
    case 8: return std::make_unique<ProjektDokumenteSeite>(projekt, parent);
    case 9: return std::make_unique<ProjektNachkalkSeite>(projekt, parent);
    case 10: return std::make_unique<ProjektKalkulationenSeite>(projekt, parent);
    case 11: return std::make_unique<ProjektBestellungenSeite>(projekt, parent);
    case 12: return std::make_unique<ProjektNotizenSeite>(projekt, parent);
    default: return nullptr;
    }
}

ProjektKopfaktionen* erzeugeKopfaktionen(projects::Projekt& projekt, QWidget* parent) {
    return new ProjektKopfaktionen(projekt, parent);
}

}  // namespace mivo::office::forms
