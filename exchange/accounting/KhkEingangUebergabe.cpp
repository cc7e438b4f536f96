/*
 * Hands a list of incoming invoices over to the accounting package's files and stamps them as
 * booked. The entry point runs `lauf` inside khkAlleinUebergeben; `lauf` checks the paths, lets
 * `vorbereiten` form the records in memory, then writes suppliers, writes bookings, stamps and
 * makes the backup, in that order. The booking file is closed before the stamp is set, and its
 * object is kept so that the bookings can still be withdrawn if stamping fails. Each early return
 * hands back the result as filled so far, which tells the form whether to close.
 */
#include "exchange/accounting/KhkEingangUebergabe.h"

#include "exchange/accounting/Belegstempel.h"
#include "exchange/accounting/KhkDatei.h"
#include "exchange/accounting/KhkSaetze.h"
#include "exchange/accounting/KhkUebergabe.h"
#include "frame/dialogs/MessageService.h"
#include "platform/db/DataSession.h"
#include "schema/Fields.h"

#include <QMap>
#include <set>

namespace mivo::exchange::accounting {

namespace E = mivo::fields::eingangsrg;

namespace {

void fehler(const QString& text) { frame::basemsgbox(text, frame::IconStop, QStringLiteral("Fehler")); }

// Every record of the run, formed before a file is touched.
struct Vorbereitet {
    std::vector<QStringList> lieferanten;
    std::vector<QStringList> buchungen;
    // Holds just the invoices whose records are in `buchungen`; the stamp is set on exactly these.
    std::vector<qint64> ids;
    std::vector<KhkEingangsFehler> fehler;
    QStringList konditionen;  // invoices whose payment condition does not fit the record
};

// Reads the database but touches no file. Refusals are collected instead of ending the loop, so
// the user sees them together.
Vorbereitet vorbereiten(db::DataSession& session, const KhkEingangsLauf& lauf, bool mitLieferanten) {
    Vorbereitet v;
    // The set removes duplicates: three invoices of one supplier lead to one master record. Rows
    // not marked for booking count here as well.
    std::set<qint64> adressIds;
    for (const KhkEingangsRechnung& r : lauf.rechnungen)
        adressIds.insert(r.adresse);
    const std::vector<KhkAdresse> adressen = khkAdressen(session.database(), std::vector<qint64>(adressIds.begin(), adressIds.end()));
    // Points into `adressen`, which must therefore stay unchanged until the invoices are done.
    QMap<qint64, const KhkAdresse*> nachId;
    for (const KhkAdresse& a : adressen)
        nachId.insert(a.nid, &a);

    // Without a supplier file these checks are skipped too, so a missing creditor number does not
    // stop such a run.
    if (mitLieferanten) {
        for (const KhkAdresse& a : adressen) {
            if (!khkKreditorBrauchbar(a.kreditor)) {
                // The running number is the list's size before the insertion plus one, so the
                // first refusal gets 1.
                v.fehler.push_back({a.vorname, a.name, QStringLiteral("keine Kreditor-Nr."), int(v.fehler.size()) + 1});
                continue;
            }
            QString text;
            const std::optional<QString> k = khkAdressKonditionen(a, &text);
            if (!k) {
                v.fehler.push_back({a.vorname, a.name, text.left(50), int(v.fehler.size()) + 1});
                continue;
            }
            v.lieferanten.push_back(khkV40Lieferant(a, *k, lauf.zeitpunkt.date()));
        }
    }

    for (const KhkEingangsRechnung& r : lauf.rechnungen) {
        if (!r.buchen)
            continue;
        // Null when the address was not loaded; the header's account then keeps its default.
        const KhkAdresse* a = nachId.value(r.adresse);
        KhkEingang kopf;
        kopf.kurzname = r.name;
        kopf.buchungstext2 = khkEingangsText(lauf.storno, r.gutschrift(), r.regnr);
        kopf.nummer = r.regnr;
        // The creditor account goes first; the debtor account stands in only when that one is
        // blank.
        if (a)
            kopf.konto = a->kreditor.trimmed().isEmpty() ? a->debitor.trimmed() : a->kreditor.trimmed();
        kopf.buchungskreis = r.bukreis;
        kopf.steuercode = r.umsCode;
        kopf.datum = r.datum;
        kopf.faellig = r.faellig;
        kopf.betraege = {r.netto, r.mwst, r.brutto};
        // A number of days here, not an amount: from 1 March to 31 March gives 30. If either date
        // is missing it is 0.
        const db::Decimal netto(r.datum.isValid() && r.faellig.isValid() ? r.datum.daysTo(r.faellig) : 0);
        QString text;
        const std::optional<QString> k = khkZahlungskonditionen({r.skontoTage1, r.skonto1, r.skontoTage2, r.skonto2, netto}, &text);
        if (!k) {
            v.konditionen << (r.gutschrift() ? QStringLiteral("Gutschrift ") : QStringLiteral("Rechnung ")) + r.regnr.trimmed() + QStringLiteral(": ") + text;
            continue;
        }
        kopf.konditionen = *k;
        // The order matters for the file: the header record first, then the expense lines, then
        // the cost-centre lines of the same invoice.
        v.buchungen.push_back(khkRek40(kopf));
        const KhkEingangsZeilen zeilen = khkEingangsZeilen(session.database(), r);
        for (const KhkAufwandszeile& z : zeilen.aufwand)
            v.buchungen.push_back(khkRee40(z.konto, z.bukreis, z.steuercode, z.betrag));
        for (const KhkKostenstellenzeile& z : zeilen.kosten)
            v.buchungen.push_back(khkKks40(z.kostenstelle, z.kostentraeger, z.sachkonto, r.regnr.trimmed(), r.datum, z.betrag, r.bukreis));
        v.ids.push_back(r.nid);
    }
    return v;
}

KhkEingangsErgebnis lauf(db::DataSession& session, const KhkEingangsLauf& lauf) {
    KhkEingangsErgebnis e;
    const KhkPfade pfade = khkPfade(lauf.programmordner);
    if (pfade.buchungen.isEmpty()) {
        fehler(QStringLiteral("Kein Dateiname für Buchungen eingerichtet"));
        return e;
    }
    if (!khkOrdnerVorhanden(pfade))
        return e;
    // Only a notice; the run goes on with the bookings alone.
    if (pfade.lieferanten.isEmpty())
        fehler(QStringLiteral("Kein Dateiname für Lieferanten eingerichtet"));
    if (!khkFruehereDateien({pfade.kunden, pfade.lieferanten, pfade.buchungen}))
        return e;

    Vorbereitet v = vorbereiten(session, lauf, !pfade.lieferanten.isEmpty());
    // Refused suppliers go back to the caller as rows, without a message box, and `geschlossen`
    // stays false.
    if (!v.fehler.empty()) {
        e.fehler = std::move(v.fehler);
        return e;
    }
    if (!v.konditionen.isEmpty()) {
        fehler(QStringLiteral("Diese Zahlungsbedingungen lassen sich nicht an Sage/KHK übergeben; es wurde nichts übergeben:\n") +
               v.konditionen.join(u'\n'));
        return e;
    }
    // Done before the booking file is opened, so a failure here leaves no bookings behind and the
    // form open.
    if (!pfade.lieferanten.isEmpty()) {
        const KhkStammErgebnis stamm = khkStammkopie(pfade.lieferanten, v.lieferanten, true, lauf.programmordner, lauf.zeitpunkt);
        if (!stamm.ok) {
            fehler(stamm.fehler);
            return e;
        }
    }

    e.geschlossen = true;
    KhkBuchungsdatei datei;
    QString text;
    if (!datei.oeffnen(pfade.buchungen, &text)) {
        fehler(text);
        return e;
    }
    // Closing is tried only after a successful write; if either fails, the run's bookings are
    // discarded and nothing is stamped.
    if (!datei.schreibe_datensatz(v.buchungen, &text) || !datei.schliessen(&text)) {
        datei.verwerfen();
        fehler(text);
        return e;
    }
    // The stamp goes through the shared save like every other change of the invoice.
    const QVariant stempel = lauf.storno ? QVariant(QMetaType(QMetaType::QDateTime)) : QVariant(lauf.zeitpunkt);
    // In a cancellation run the value is a null date-time, which clears the field.
    if (!stempeln(session, E::kTable, E::erg_nid, v.ids, {{QString::fromLatin1(E::erg_tgebucht), stempel}}, &text)) {
        datei.verwerfen();
        fehler(QStringLiteral("Die Eingangsrechnungen konnten nicht als übergeben gekennzeichnet werden; die Buchungen wurden "
                              "wieder aus der Buchungsdatei genommen.\n") +
               text);
        return e;
    }
    // Comes after the stamp, so the backup is never made from bookings that are withdrawn again.
    khkBuchungenSichern(lauf.programmordner, pfade.buchungen, lauf.zeitpunkt);
    e.gebucht = true;
    e.gestempelt = std::move(v.ids);
    return e;
}

}  // namespace

// Only the leading digits count: "70001" and "12AB" pass, while "K700", "000", "0A5" and an empty
// text do not.
bool khkKreditorBrauchbar(const QString& kreditor) {
    const QString t = kreditor.trimmed();
    qsizetype ziffern = 0;
    while (ziffern < t.size() && t.at(ziffern).isDigit())
        ++ziffern;
    if (ziffern == 0)
        return false;
    for (qsizetype i = 0; i < ziffern; ++i)
        if (t.at(i) != u'0')
            return true;
    return false;
}

// If the callback is not run, the default result is returned: nothing booked, form open. The
// parameter is not called `lauf` because that would hide the function.
KhkEingangsErgebnis khkEingangUebergeben(db::DataSession& session, const KhkEingangsLauf& l) {
    KhkEingangsErgebnis e;
    khkAlleinUebergeben(session.database(), [&] { e = lauf(session, l); });
    return e;
}

}  // namespace mivo::exchange::accounting
