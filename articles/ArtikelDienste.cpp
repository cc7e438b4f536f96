#include "articles/ArtikelDienste.h"

#include "platform/hooks/HookCatalog.h"

#include <QHash>

namespace mivo::articles {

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
QString nichtVerfuegbar(const QString& funktion) {
    static const QHash<QString, QString> worte{
        {QStringLiteral("mat_kalkulieren"), QStringLiteral("Die Materialkalkulation ist nicht verfügbar.")},
        {QStringLiteral("kalkulieren"), QStringLiteral("Die Formelkalkulation ist nicht verfügbar.")},
        {QStringLiteral("zeit_kalkulieren"), QStringLiteral("Die Zeitkalkulation ist nicht verfügbar.")},
        {QStringLiteral("bestellmenge_aktualisieren"), QStringLiteral("Die Bestellmenge kann ohne den Einkauf nicht aktualisiert werden.")},
        {QStringLiteral("vkpreis"), QStringLiteral("Die Ermittlung des Verkaufspreises ist nicht verfügbar.")},
        {QStringLiteral("pos_pruefen"), QStringLiteral("Die Prüfung der Positionen ist nicht verfügbar.")},
        {QStringLiteral("pos_kopieren"), QStringLiteral("Das Kopieren der Position ist nicht verfügbar.")},
        {QStringLiteral("kalkloeschen"), QStringLiteral("Das Löschen der Kalkulation ist nicht verfügbar.")},
        {QStringLiteral("staffelpreise"), QStringLiteral("Die Staffelpreise sind noch nicht verfügbar.")},
        {QStringLiteral("ordner"), QStringLiteral("Die Ordnerauswahl ist noch nicht verfügbar.")},
        {QStringLiteral("ausdruck"), QStringLiteral("Der Druck ist nicht verfügbar.")},
        {QStringLiteral("GetNextAppointment"), QStringLiteral("Die Terminsuche ist noch nicht verfügbar.")},
        {QStringLiteral("soldfert_berechnen"), QStringLiteral("Die Berechnung der gefertigten Menge ist noch nicht verfügbar.")},
        {QStringLiteral("artikel"), QStringLiteral("Das Artikelformular ist nicht verfügbar.")},
        {QStringLiteral("position"), QStringLiteral("Das Positionsformular ist nicht verfügbar.")},
        {QStringLiteral("NeuKalk"), QStringLiteral("Die Kalkulation der Staffelpreise ist nicht verfügbar.")},
    };
    const auto it = worte.constFind(funktion);
    return it != worte.constEnd() ? it.value() : funktion + QStringLiteral(" nicht verfügbar");
}

}  // namespace mivo::articles
