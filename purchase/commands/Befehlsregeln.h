#pragma once

#include <QString>

#include <optional>

namespace mivo::purchase::commands {

// The commands of the purchase document form beside its pages.
enum class Befehl {
    Drucken,
    Email,
    Ruecksendung,
    Bestellung,  // "Materialanforderung" on a material inquiry
    Wiedervorlage,
    IntAuftrag,
    WeiterePreis,
    Wareneingang,
    Rgpruefung,  // "Gutschrift prüfen" on a return
    Preisanfrage,
    Lageranforderung,
    Abrufbestellung,
    BeistellLs,
    IntAnfrage,
    Speichern,
    Preisvergleich,
};

// What decides whether a command shows and may be used.
struct BefehlsLage {
    int nstatus = 0;
    bool erledigt = false;            // `bes_lerledigt`
    bool berechnet = false;           // `bes_lueber`
    bool rechtWareneingang = false;   // right 32 on the form's folder key
    QString firmalogin;               // `cfirmalogin`
    bool hatNummer = false;           // `bes_nextid` not empty
    bool lesend = false;              // the form is read-only
};

QString caption(Befehl befehl, int nstatus);
bool sichtbar(Befehl befehl, const BefehlsLage& lage);
bool aktiv(Befehl befehl, const BefehlsLage& lage);

// The type code a kind prints under ("Drucken") and mails under ("Email"); none: "Nicht verfügbar".
std::optional<int> drucktyp(int nstatus);
std::optional<int> mailtyp(int nstatus);

// The take-over a follow-up command opens: `posueber2(source, ziel, dritter)`; dritter 0: none.
struct Folgeaufruf {
    int ziel = 0;
    int dritter = 0;
};
// Only for the follow-up commands (returns, orders, price and stock requests, call-offs).
std::optional<Folgeaufruf> folgeaufruf(Befehl befehl, int formTyp);

}  // namespace mivo::purchase::commands
