#include "purchase/fromsales/Einkaufswahl.h"

#include "purchase/fromsales/Bestell3Arten.h"

namespace mivo::purchase::fromsales {

namespace {
constexpr int kAnfrage = 9, kAngebot = 10, kAuftrag = 11;
}

std::vector<Einkaufswahl> einkaufswahl(int aufStatus) {
    const bool auftrag = aufStatus == kAuftrag;
    const bool brennbar = aufStatus == kAnfrage || aufStatus == kAngebot || aufStatus == kAuftrag;
    // The labels of the order-only choices go with their buttons; the others always show.
    return {
        {QStringLiteral("Preisanfragen"), 1, QStringLiteral("Preisanfragen erstellen / anzeigen"), true, true},
        {QStringLiteral("Bestellungen"), 0, QStringLiteral("Bestellungen erstellen /anzeigen"), auftrag, auftrag},
        {QStringLiteral("Materialanfragen"), 11, QStringLiteral("Materialanfragen erstellen / anzeigen"), true, true},
        {QStringLiteral("Materialanforderungen"), 10, QStringLiteral("Materialanforderungen erstellen /anzeigen"), auftrag, auftrag},
        {QStringLiteral("Brennanfrage"), 665, QStringLiteral("Brennanfragen erstellen /anzeigen"), brennbar, true},
        {QStringLiteral("Brennauftrag"), 666, QStringLiteral("Brennaufträge erstellen /anzeigen"), auftrag, auftrag},
    };
}

std::vector<Einkaufswahl> einkaufswahlArtikel() {
    std::vector<Einkaufswahl> wahl = einkaufswahl(kAuftrag);
    for (Einkaufswahl& w : wahl)
        w.sichtbar = w.beschriftungSichtbar = !istBrennArt(w.nart);
    return wahl;
}

}  // namespace mivo::purchase::fromsales
