/*
 * Decides from a document's kind and a few flags how each command is labelled, whether it shows
 * and whether it can be used, and which type codes printing, mailing and take-overs work with. The
 * functions keep no state and touch no database, so equal input gives equal answers. Visibility
 * and usability are separate questions: aktiv() also answers true for commands that sichtbar()
 * hides, so a caller has to ask both. Two number ranges meet here, the kind (nstatus) and the type
 * code (formTyp), and drucktyp() leads from the first to the second.
 */
#include "purchase/commands/Befehlsregeln.h"

#include <initializer_list>

namespace mivo::purchase::commands {

namespace {

bool in(int v, std::initializer_list<int> liste) {
    for (int x : liste)
        if (x == v)
            return true;
    return false;
}

// Compares the beginning only, ignoring case and outer blanks; an empty login does not match.
bool toblin(const QString& login) { return login.trimmed().toLower().startsWith(QStringLiteral("toblin")); }

}  // namespace

QString caption(Befehl befehl, int nstatus) {
    switch (befehl) {
    case Befehl::Drucken: return QStringLiteral("Drucken");
    case Befehl::Email: return QStringLiteral("Email");
    case Befehl::Ruecksendung: return QStringLiteral("Rücksendung");
    case Befehl::Bestellung: return nstatus == 11 ? QStringLiteral("Materialanforderung") : QStringLiteral("Bestellung");
    case Befehl::Wiedervorlage: return QStringLiteral("Wiedervorlage");
    case Befehl::IntAuftrag: return QStringLiteral("int. Auftrag");
    case Befehl::WeiterePreis: return QStringLiteral("Weitere Preis.");
    case Befehl::Wareneingang: return QStringLiteral("Wareneingang");
    case Befehl::Rgpruefung: return nstatus == 2 ? QStringLiteral("Gutschrift prüfen") : QStringLiteral("Rg-prüfung");
    case Befehl::Preisanfrage: return QStringLiteral("Preisanfrage");
    case Befehl::Lageranforderung: return QStringLiteral("Lageranforderung");
    case Befehl::Abrufbestellung: return QStringLiteral("Abrufbestellung");
    case Befehl::BeistellLs: return QStringLiteral("Beistell-LS");
    case Befehl::IntAnfrage: return QStringLiteral("int. Anfrage");
    case Befehl::Speichern: return QStringLiteral("Speichern");
    case Befehl::Preisvergleich: return QStringLiteral("Preisvergleich");
    }
    // Reached only by a value outside the enum. Without a default label, compilers can warn when a
    // new command has no case.
    return {};
}

bool sichtbar(Befehl befehl, const BefehlsLage& l) {
    const int k = l.nstatus;
    switch (befehl) {
    case Befehl::Drucken:
    case Befehl::Wiedervorlage:
    case Befehl::Speichern: return true;
    case Befehl::Email: return k != 2;
    case Befehl::Ruecksendung: return k == 0;
    case Befehl::Bestellung: return in(k, {1, 4, 5, 10, 11});
    case Befehl::IntAuftrag:
    case Befehl::IntAnfrage: return toblin(l.firmalogin);
    case Befehl::WeiterePreis: return in(k, {1, 4, 10, 11});
    case Befehl::Wareneingang: return k == 0;
    case Befehl::Rgpruefung: return k == 0 || k == 2;
    case Befehl::Preisanfrage: return in(k, {0, 4, 10, 11});
    // Kept for its take-over, shown nowhere.
    case Befehl::Lageranforderung: return false;
    case Befehl::Abrufbestellung: return k == 0 || k == 1;
    case Befehl::BeistellLs: return k == 0;
    // A price inquiry that has no number yet does not offer the comparison.
    case Befehl::Preisvergleich: return k == 1 && l.hatNummer;
    }
    return false;
}

bool aktiv(Befehl befehl, const BefehlsLage& l) {
    switch (befehl) {
    case Befehl::Wareneingang: return !l.erledigt && l.rechtWareneingang;
    // On a return (kind 2) the done flag locks the check, on other kinds the invoiced flag does.
    // An order that is done but not yet invoiced can therefore still be checked.
    case Befehl::Rgpruefung: return l.nstatus == 2 ? !l.erledigt : !l.berechnet;
    case Befehl::Speichern: return !l.lesend;
    default: return true;
    }
}

// The codes follow no formula, so a new kind needs its own case; until then, as with 7 to 9, it
// has no code.
std::optional<int> drucktyp(int nstatus) {
    switch (nstatus) {
    case 0: return 12;
    case 1: return 19;
    case 2: return 2012;
    case 3: return 3012;
    case 4: return 4012;
    case 5: return 5012;
    case 6: return 1214;
    case 10: return 112;
    case 11: return 119;
    default: return std::nullopt;
    }
}

// Kinds 4, 6, 10 and 11 print but have no mail type: kind 4 gives 4012 for printing and nullopt
// here, although sichtbar() shows "Email" for it.
std::optional<int> mailtyp(int nstatus) {
    if (in(nstatus, {4, 6, 10, 11}))
        return std::nullopt;
    return drucktyp(nstatus);
}

std::optional<Folgeaufruf> folgeaufruf(Befehl befehl, int formTyp) {
    switch (befehl) {
    case Befehl::Ruecksendung: return Folgeaufruf{2012, 0};
    // 119 is the type code of kind 11, whose follow-up is 112, the code of kind 10. From other
    // forms the order is 12 and the form's own type goes along, so 19 gives {12, 19}.
    case Befehl::Bestellung: return formTyp == 119 ? Folgeaufruf{112, 10} : Folgeaufruf{12, formTyp};
    case Befehl::Preisanfrage: return Folgeaufruf{19, 19};
    case Befehl::Lageranforderung: return Folgeaufruf{4012, 0};
    case Befehl::Abrufbestellung: return Folgeaufruf{5012, formTyp};
    default: return std::nullopt;
    }
}

}  // namespace mivo::purchase::commands
