/*
 * Keeps one process-wide set of callable routines that the article pages use, and builds the text
 * for a routine that is not there. The set belongs to artikelDienste(), and the hook declaration
 * below refers to its three members through that same function, so declaration and callers share
 * one object. nichtVerfuegbar() does not look into the set: it works from the routine's name
 * alone.
 */
#include "articles/ArtikelDienste.h"

#include "frame/dialogs/NichtVerfuegbar.h"
#include "platform/hooks/HookCatalog.h"

#include <QHash>

namespace mivo::articles {

// The function-local static is built on the first call, so code running during static
// initialisation, like the declaration below, already gets a constructed object.
ArtikelDienste& artikelDienste() {
    static ArtikelDienste dienste;
    return dienste;
}

namespace {
const hooks::Declaration kHooks("articles::artikelDienste",
                                {MIVO_HOOK(artikelDienste(), bestellmengeAktualisieren), MIVO_HOOK(artikelDienste(), messmittel),
                                 MIVO_HOOK(artikelDienste(), naechsterTermin)});
}  // namespace

// What a missing routine means to the user, by its name; other names are already German words.
// The table holds each sentence up to its common end, so every one is said through the routine.
QString nichtVerfuegbar(const QString& funktion) {
    // Keys match exactly, upper and lower case included. "ordner" gives "Die Ordnerauswahl ist
    // noch nicht verfügbar.", the common end being added below.
    static const QHash<QString, QString> subjekte{
        {QStringLiteral("mat_kalkulieren"), QStringLiteral("Die Materialkalkulation ist")},
        {QStringLiteral("kalkulieren"), QStringLiteral("Die Formelkalkulation ist")},
        {QStringLiteral("zeit_kalkulieren"), QStringLiteral("Die Zeitkalkulation ist")},
        {QStringLiteral("vkpreis"), QStringLiteral("Die Ermittlung des Verkaufspreises ist")},
        {QStringLiteral("pos_pruefen"), QStringLiteral("Die Prüfung der Positionen ist")},
        {QStringLiteral("pos_kopieren"), QStringLiteral("Das Kopieren der Position ist")},
        {QStringLiteral("kalkloeschen"), QStringLiteral("Das Löschen der Kalkulation ist")},
        {QStringLiteral("staffelpreise"), QStringLiteral("Die Staffelpreise sind noch")},
        {QStringLiteral("ordner"), QStringLiteral("Die Ordnerauswahl ist noch")},
        {QStringLiteral("ausdruck"), QStringLiteral("Der Druck ist")},
        {QStringLiteral("GetNextAppointment"), QStringLiteral("Die Terminsuche ist noch")},
        {QStringLiteral("soldfert_berechnen"), QStringLiteral("Die Berechnung der gefertigten Menge ist noch")},
        {QStringLiteral("artikel"), QStringLiteral("Das Artikelformular ist")},
        {QStringLiteral("position"), QStringLiteral("Das Positionsformular ist")},
        {QStringLiteral("NeuKalk"), QStringLiteral("Die Kalkulation der Staffelpreise ist")},
    };
    // This sentence does not finish with the common end, so it is handled before the table is
    // searched.
    if (funktion == u"bestellmenge_aktualisieren")
        return frame::nichtVerfuegbarText(funktion, QStringLiteral("Die Bestellmenge kann ohne den Einkauf nicht aktualisiert werden."));
    // A name without an entry stands for itself: "Foo" gives "Foo nicht verfügbar", without a full
    // stop.
    const auto it = subjekte.constFind(funktion);
    return it != subjekte.constEnd() ? frame::nichtVerfuegbarText(funktion, it.value() + QStringLiteral(" nicht verfügbar."))
                                     : frame::nichtVerfuegbarText(funktion, funktion + QStringLiteral(" nicht verfügbar"));
}

}  // namespace mivo::articles
