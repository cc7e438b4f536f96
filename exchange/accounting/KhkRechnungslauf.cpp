/*
 * Carries out one hand-over from the checks to the stamped documents. All records are built first,
 * then the customer file and the booking file are written, the proof is printed and confirmed, and
 * last the journal, the page counter and the stamps go into one transaction. The booking file lies
 * outside that transaction, so each exit between its completion and the commit takes the new lines
 * out again by hand. The steps share one result object, whose flags are raised as the run passes
 * certain points and are never lowered.
 */
#include "exchange/accounting/KhkRechnungslauf.h"

#include "exchange/accounting/Belegstempel.h"
#include "exchange/accounting/DatevEinstellungen.h"
#include "exchange/accounting/KhkUebergabe.h"
#include "frame/core/AppEvents.h"
#include "frame/core/GlobalSettings.h"
#include "frame/dialogs/MessageService.h"
#include "frame/dialogs/NichtVerfuegbar.h"
#include "sales/print/Nachdruckdienste.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "schema/Fields.h"

namespace mivo::exchange::accounting {

namespace F = mivo::fields;

namespace {

const QString kFehler = QStringLiteral("Fehler");

// Holds references to the caller's order and services, so it must not outlive the call to
// khkRechnungslauf.
class Lauf {
public:
    Lauf(db::DataSession& s, const KhkRechnungslaufAuftrag& a, const KhkRechnungslaufDienste& d) : session_(s), a_(a), d_(d) {}

    void run() {
        const KhkPfade pfade = khkPfade(a_.programmordner);
        if (pfade.buchungen.isEmpty()) {
            frame::basemsgbox(QStringLiteral("Kein Dateiname für Buchungen eingerichtet"), frame::IconStop, kFehler);
            return;
        }
        // Without a customer file the run goes on and leaves out the master records; without a
        // booking file it has already ended above.
        if (pfade.kunden.isEmpty())
            frame::basemsgbox(QStringLiteral("Kein Dateiname für Kunden eingerichtet"), frame::IconStop, kFehler);
        if (!khkOrdnerVorhanden(pfade) || !khkFruehereDateien({pfade.kunden, pfade.buchungen}))
            return;
        // From here on every exit, failed or not, has the main list queried again.
        ergebnis_.aktualisieren = true;

        frame::setStatusText(QStringLiteral("Bitte warten"));
        // Every record is checked before the first file is touched.
        KhkKundensaetze kunden;
        if (!pfade.kunden.isEmpty())
            kunden = khkKundensaetze(session_.database(), a_.rechnungen, a_.jetzt.date());
        // `jetzt` is taken once for the whole run, so proof rows and document stamps carry the
        // same moment.
        const KhkBuchungssaetze buchungen = khkBuchungssaetze(session_.database(), a_.rechnungen, a_.jetzt, a_.monat, a_.jahr);
        std::vector<KhkFehler> fehler = kunden.fehler;
        fehler.insert(fehler.end(), buchungen.fehler.begin(), buchungen.fehler.end());
        // A single error stops the whole run, including the documents that were fine.
        if (!fehler.empty()) {
            if (d_.fehlerliste)
                d_.fehlerliste(fehler);
            return;
        }
        // Tested after the errors: if every ticked document had failed, `belege` would be empty
        // too and this message would mislead.
        if (buchungen.belege.empty()) {
            frame::basemsgbox(QStringLiteral("Es ist kein Vorgang zum Buchen markiert."), frame::IconExclamation, QStringLiteral("Buchen"));
            return;
        }
        if (!pfade.kunden.isEmpty()) {
            const KhkStammErgebnis stamm = khkStammkopie(pfade.kunden, kunden.saetze, false, a_.programmordner, a_.jetzt);
            if (!stamm.ok) {
                frame::basemsgbox(stamm.fehler, frame::IconStop, kFehler);
                return;
            }
        }

        // Earlier exits leave the form open so that ticks or records can be corrected; from here
        // it closes whatever the outcome.
        ergebnis_.schliessen = true;
        KhkBuchungsdatei datei;
        QString text;
        // The steps run left to right and stop at the first failure, whose message is in `text`.
        // The file is closed before the proof is printed.
        if (!datei.oeffnen(pfade.buchungen, &text) || !datei.schreibe_datensatz(buchungen.zeilen, &text) || !datei.schliessen(&text)) {
            frame::basemsgbox(text, frame::IconStop, kFehler);
            return;
        }

        // Declared outside the block below, because the lock has to last from reading the value
        // until the new one is committed.
        KhkNachweisZaehler zaehler(session_.database());
        const bool nachweis = a_.nachweisDrucken && !buchungen.nachweis.empty();
        qint64 nseite = 0;
        if (nachweis) {
            if (!zaehler.sperren()) {
                // Unstamped documents must not stay in the file, or the next run books them twice.
                datei.verwerfen();
                frame::basemsgbox(QStringLiteral("Funktion ist zur Zeit durch anderen Benuter gesperrt"), frame::IconStop, QStringLiteral("Sperre"));
                return;
            }
            nseite = zaehler.wert();
            const KhkBerichtDrucker drucker = d_.drucker ? d_.drucker : khkBerichtDrucker();
            for (const KhkNachweisBericht& b : khkNachweisBerichte(session_.database(), buchungen.nachweis, a_.monat, a_.jahr)) {
                // With a counter of 120 and reports of 3, 2, 4 and 1 pages the offsets are 120,
                // 123, 125 and 129, and 130 is stored. Only nullopt is a failure; a report of zero
                // pages leaves the offset as it was.
                const std::optional<int> seiten = drucker(b.name, b.rows, int(nseite));
                if (!seiten) {
                    datei.verwerfen();
                    return;
                }
                nseite += *seiten;
            }
            if (frame::basemsgbox(QStringLiteral("Buchungsdatei erstellen ?"), frame::ButtonsYesNo | frame::IconQuestion, QStringLiteral("Buchen")) !=
                frame::ResultYes) {
                // The counter has not been stored yet, so the next proof starts again at the same
                // page.
                datei.verwerfen();
                return;
            }
        }

        namespace A = F::auftrag;
        // The first document speaks for all, since khkRechnungsliste gives every row the run's
        // kind. A cancellation empties the stamp and clears auf_lsperre; a normal run sets both.
        const bool storno = !a_.rechnungen.empty() && a_.rechnungen.front().storno;
        // The empty stamp is the first moment of year 1, as the lists read it.
        const QVariantMap stempel{{QString::fromLatin1(A::auf_tgebucht), storno ? QDateTime(QDate(1, 1, 1), QTime(0, 0)) : a_.jetzt},
                                  {QString::fromLatin1(A::auf_lsperre), !storno}};
        try {
            db::Transaction tx(session_.database());
            if (nachweis) {
                khkNachweisAnhaengen(session_, buchungen.nachweis);
                zaehler.setzen(session_, nseite);
            }
            QString stempelFehler;
            // A refused stamp is turned into an exception so that it takes the same way out as a
            // database error: no commit, and the lines withdrawn from the file.
            if (!stempeln(session_, A::kTable, A::auf_nid, buchungen.belege, stempel, &stempelFehler))
                throw db::DbError(db::DbErrorKind::Other, stempelFehler);
            tx.commit();
        } catch (const db::DbError& e) {
            datei.verwerfen();
            frame::detailmsgbox(QStringLiteral("Die Vorgänge konnten nicht als gebucht markiert werden. Es wurde nichts übergeben."), e.message(),
                                frame::IconStop);
            return;
        }
        // Released only after the commit; any sooner, another workstation could read the old page
        // number.
        zaehler.freigeben();
        // Filled only once the commit is through, so it stays empty after every aborted run.
        ergebnis_.gestempelt = buchungen.belege;

        const QString empfaenger = frame::getglobsetting(QStringLiteral("emailbuha"), QString(), kDatevSektion).trimmed();
        if (nachweis && !empfaenger.isEmpty()) {
            sales::print::Mailentwurf m;
            m.empfaenger = empfaenger;
            m.betreff = QStringLiteral("Buchungsdatei für Fibu");
            m.text = QStringLiteral("Buchungsdatei für Fibu steht zum Import zur Verfügung");
            if (const auto& senden = sales::print::nachdruckdienste().email1)
                senden(m);
            else
                frame::nichtVerfuegbar("email1", QStringLiteral("Der Mailversand ist nicht verfügbar."), frame::IconExclamation);
        }
        // Reached only with stamped documents, so no withdrawn bookings are passed on here.
        khkBuchungenSichern(a_.programmordner, pfade.buchungen, a_.jetzt);
    }

    KhkRechnungslaufErgebnis ergebnis_;

private:
    db::DataSession& session_;
    const KhkRechnungslaufAuftrag& a_;
    const KhkRechnungslaufDienste& d_;
};

}  // namespace

KhkRechnungslaufErgebnis khkRechnungslauf(db::DataSession& session, const KhkRechnungslaufAuftrag& auftrag, const KhkRechnungslaufDienste& dienste) {
    Lauf lauf(session, auftrag, dienste);
    // If the body does not run or ends early, the caller still gets a result: the defaults of both
    // flags and an empty list, as far as nothing has set them.
    khkAlleinUebergeben(session.database(), [&] { lauf.run(); });
    return lauf.ergebnis_;
}

}  // namespace mivo::exchange::accounting
