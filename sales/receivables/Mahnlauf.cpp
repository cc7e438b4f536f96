/*
 * Runs one dunning from the marked invoices to the raised levels. `mahnung` first gathers the
 * rows, asks its questions and builds the letters in memory, then prints each one and files its
 * copy; only after the user confirms the printout does `bestaetigen` write levels, tasks and
 * follow-up. The copy folders are created during the preparation, and `dok` in the run list
 * carries each letter's file path from there to the tasks and the archive. Print values, head and
 * footer are borrowed for the printing block and put back at its end, so the order inside that
 * block matters.
 */
#include "sales/receivables/Mahnlauf.h"

#include "frame/core/AppContext.h"
#include "frame/dialogs/MessageService.h"
#include "frame/errors/ErrorHandler.h"
#include "masters/AdressWiedervorlage.h"
#include "output/PrintContext.h"
#include "output/ReportRun.h"
#include "sales/print/Belegtexte.h"
#include "sales/print/Druckablage.h"
#include "sales/print/Drucklauf.h"
#include "sales/print/Nachdruckdienste.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "platform/hooks/HookCatalog.h"
#include "sales/receivables/Mahnbrief.h"
#include "sales/receivables/Mahndruck.h"
#include "sales/receivables/Mahnkopie.h"
#include "sales/receivables/Mahnliste.h"
#include "sales/receivables/Mahntexte.h"
#include "schema/Fields.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <map>
#include <set>

namespace mivo::sales::mahnung {

namespace A = mivo::fields::auftrag;

namespace {

QString t(const char* text) { return QString::fromUtf8(text); }

// Only the Yes button counts as consent; any other result of the box is a no.
bool ja(const QString& text, const QString& titel, int symbol = frame::IconQuestion) {
    return frame::basemsgbox(text, frame::ButtonsYesNo + symbol, titel) == frame::ResultYes;
}

using sales::print::GelieheneWerte;

// The marked invoices of the main list, or the one invoice without a list.
std::vector<qint64> auswahl(db::DataSession& session, qint64 nid) {
    std::vector<qint64> ids;
    // Without the main list's cursor the single id decides, and 0 gives an empty choice. Once the
    // cursor exists, its marks alone count: a list without marks yields nothing even when `nid` is
    // set.
    const db::Cursor* erg = session.cursor(t("curerg"));
    if (!erg)
        return nid != 0 ? std::vector<qint64>{nid} : ids;
    const int fid = erg->fieldIndex(t("interne_id")), fmark = erg->fieldIndex(t("auswahl"));
    if (fid < 0 || fmark < 0)
        return ids;
    for (int r = 0; r < erg->rowCount(); ++r)
        if (erg->value(r, fmark).toBool())
            ids.push_back(erg->value(r, fid).toInt());
    return ids;
}

QString frage(bool mitElo) {
    QStringList zeilen{t("War der Ausdruck ok ?"), QString(), t("Wenn Sie diese Frage mit 'Ja' beantworten, wird "),
                       t("- die Mahnstufe um 1 erhöht"), t("- die Mahnung als Aktivität gespeichert"),
                       t("- abgefragt, ob eine Wiedervorlage erstellt werden soll")};
    if (mitElo)
        zeilen << t("- die Mahnung in ELO abgelegt");
    return zeilen.join(u'\n');
}

// The head and footer switches of the run and its footer text: a PDF switches both on for
// itself, so that every letter is printed as the run chose and the run's context is left as found.
struct Kopfstand {
    // Must stay the first member: members are initialised in the order of their declaration, and
    // the saved values below are read through it.
    output::PrintContext& druck;
    const bool lkopf = druck.lkopf, lfuss = druck.lfuss;
    const QString fusstext = druck.fusstext;
    void zuruecksetzen() {
        druck.lkopf = lkopf;
        druck.lfuss = lfuss;
    }
    // Runs on the early return after a failed copy too, so the context is restored on that path as
    // well.
    ~Kopfstand() {
        zuruecksetzen();
        druck.fusstext = fusstext;
    }
};

// The firm's letterhead, sender line and footer the letters print. A print run has read them
// for its plant; without one the own address is read here.
void briefkopf(db::DataSession& session, output::PrintContext& druck, GelieheneWerte& geliehen) {
    // A text here means that the print run has already supplied the letterhead; nothing is then
    // read or replaced.
    if (druck.values.get(t("eigene_firma")).isText())
        return;
    sales::print::DruckKontext eigen;
    sales::print::eigeneAdresse(session, eigen);
    for (const char* name : {"eigene_firma", "eigene_anschrift", "adresszeile"})
        geliehen.set(t(name), eigen.print.values.get(t(name)));
    // The footer is not among the borrowed values. `Kopfstand` puts it back and must therefore
    // exist before this function is called.
    druck.fusstext = eigen.print.fusstext;
}

// Levels, dates, tasks and reminders of a confirmed run: all or nothing.
bool bestaetigen(db::DataSession& session, const std::vector<Laufzeile>& liste, const masters::Wiedervorlage& w, qint64 user) {
    // Tasks and ids are collected before the operation starts, so that it contains only the
    // writes.
    std::vector<sales::print::Aktivitaet> aufgaben;
    std::vector<qint64> ids;
    for (const Laufzeile& z : liste) {
        ids.push_back(z.aufId);
        sales::print::Aktivitaet a;
        a.naufid = z.aufId;
        a.adrid = z.adrId;
        a.anhang = z.dok;
        aufgaben.push_back(a);
    }
    const QDate heute = QDate::currentDate();
    return frame::runOperation(t("Mahnung"), session.database(), [&] {
        // Raised where it is stored, so that a run of another workstation on the same invoices counts too.
        constexpr std::size_t kJeSchritt = 500;
        // Long runs go in blocks, which limits the bound values of one statement: 1200 ids give
        // the ranges 0 to 500, 500 to 1000 and 1000 to 1200, the end excluded. The blocks share
        // one operation with the tasks.
        for (std::size_t von = 0; von < ids.size(); von += kJeSchritt) {
            const std::size_t bis = std::min(ids.size(), von + kJeSchritt);
            const QVariantList teil(ids.begin() + qsizetype(von), ids.begin() + qsizetype(bis));
            session.incrementWhere(t(A::kTable), {{t(A::auf_nmahn), 1}},
                                   db::sqlText(u"{} IN (%1)", A::auf_nid).arg(db::placeholders(qsizetype(teil.size()))), teil,
                                   {{t(A::auf_dmahn), heute}});
        }
        sales::print::aktivitaetenSchreiben(session, w, aufgaben, user);
    });
}

// Runs after the levels are stored, so a failed filing is reported and the next invoice follows;
// nothing is taken back.
void archivieren(const std::vector<Laufzeile>& liste) {
    const auto& eloablage = sales::print::nachdruckdienste().eloablage;
    if (!eloablage) {
        sales::print::dienstAusgelassen("eloablage");
        return;
    }
    for (const Laufzeile& z : liste) {
        QString fehler;
        if (!eloablage(z.aufId, z.dok, 2, t("Mahnung"), 0, 0, &fehler) && !fehler.isEmpty())
            frame::basemsgbox(fehler, frame::IconExclamation);
    }
}

}  // namespace

// A local static is built at its first use, so code that runs during static initialisation finds
// it ready.
Mahndienste& mahndienste() {
    static Mahndienste d;
    return d;
}

namespace {
const hooks::Declaration kHooks("sales::mahnung::mahndienste", {MIVO_HOOK(mahndienste(), zeitraum)});
}  // namespace

bool mahnung(db::DataSession& session, output::PrintContext& druck, const Mahnausgabe& ausgabe, qint64 nid) {
    // Without the period dialog the run cannot end: it says so before it reads, asks or writes.
    if (!mahndienste().zeitraum) {
        sales::print::dienstFehlt("zeitraum");
        return false;
    }
    db::Database& database = session.database();
    frame::AppContext& app = frame::appContext();
    const qint64 user = app.user.nuserlogin;
    const Mahneinstellungen e = Mahneinstellungen::lesen();
    const Mahntexte texte = Mahntexte::lesen(database);
    std::vector<Laufzeile> liste = laufliste(database, auswahl(session, nid), e, user);

    // One customer who must not be dunned stops the whole run, before any question is asked.
    for (const Laufzeile& z : liste)
        if (!z.zulaessig) {
            frame::basemsgbox(t("Sie haben Kunden ausgewählt, die nicht gemahnt werden sollen !"), frame::ButtonsOk,
                              t("Mahnung nicht zulässig"));
            return false;
        }
    if (liste.empty()) {
        frame::basemsgbox(t("Bitte wählen Sie die zu mahnenden Rechnungen aus!"), frame::IconExclamation);
        return false;
    }
    // Each customer once, in list order, so that the IN lists of the two checks below carry no
    // repeats.
    std::vector<qint64> kunden;
    for (const Laufzeile& z : liste)
        if (std::find(kunden.begin(), kunden.end(), z.adrId) == kunden.end())
            kunden.push_back(z.adrId);
    // The database is asked first, so the question appears only when such payments exist. The
    // answer holds for all letters of the run, as does the one about deductions.
    const bool akonto = offeneZahlungen(database, kunden) &&
                        ja(t("Es sind Zahlungen vorhanden, die keiner Rechnung zugeordnet wurden, sollen diese abgezogen werden ?"),
                           t("Offene Zahlungen"));
    const bool abzuege = unberechtigteZahlungen(database, kunden) &&
                         ja(t("Es sind unberechtigte Abzüge vorhanden, sollen diese ausgewiesen werden ?"), t("Offene Zahlungen"));

    // Serves both as the proposed date and as the fallback when the dialog returns an invalid one.
    const QDate gestern = QDate::currentDate().addDays(-1);
    Zeitraumfrage frageZeitraum;
    frageZeitraum.caption = t("Zahlungen berücksichtigt bis");
    frageZeitraum.check1 = t("Direkt zum Drucker");
    frageZeitraum.datumLabel = t("Datum");
    frageZeitraum.dvon = gestern;
    // A cancelled dialog ends the run as not done; up to here the run has printed nothing and
    // raised no level.
    const std::optional<Zeitraumantwort> zeitraum = mahndienste().zeitraum(frageZeitraum);
    if (!zeitraum)
        return false;
    Briefwerte werte;
    werte.zahlungGebucht = zeitraum->dvon.isValid() ? zeitraum->dvon : gestern;

    // Every letter is made, and its copy's folder, before the first is printed: a text or a file
    // name that cannot be used stops the run with nothing printed.
    std::vector<Brief> briefe = briefeBilden(liste, zeitraum->mehrereAusdrucke);
    // A yes holds for the letter at hand and those after it; after a no the question returns with
    // the next letter that has partial payments.
    bool teilzahlungenAbziehen = false;
    // Taken once for the whole run, so that its copies bear the same time stamp.
    const QDateTime jetzt = QDateTime::currentDateTime();
    // `kopiepfad` sees only files on the disk, and this run's copies are written later. The set
    // holds the names already given to earlier letters.
    std::set<QString> vergeben;
    for (Brief& b : briefe) {
        QString fehler;
        if (!rechnungszeilen(database, b, liste, texte, werte, &fehler)) {
            frame::basemsgbox(fehler, frame::IconStop, t("Mahnung"));
            return false;
        }
        std::vector<Zusatzzeile> zusatz;
        const std::vector<Zusatzzeile> teil = teilzahlungen(database, b, liste);
        if (!teil.empty() && !teilzahlungenAbziehen)
            teilzahlungenAbziehen = ja(t("Möchten Sie Teilzahlungen abziehen lassen ?"), t("Teilzahlungen"));
        if (teilzahlungenAbziehen)
            zusatz = teil;
        if (akonto)
            for (Zusatzzeile& z : akontozahlungen(database, b.adrId))
                zusatz.push_back(std::move(z));
        if (abzuege)
            for (Zusatzzeile& z : unberechtigteAbzuege(database, b.adrId))
                zusatz.push_back(std::move(z));
        // Comes after the invoice rows are in place, because the added rows copy their head values
        // from the first of them.
        zusatzzeilenAnhaengen(b, zusatz);

        const QString titel = b.zeilen.front()[kTitel].asText();
        // The rows are sorted by due date, so a letter over several invoices is filed in the
        // folder of the one due earliest.
        const qint64 erste = liste[b.laufzeilen.front()].aufId;
        b.kopie = kopiepfad(app.paths.cdefpath, erste, titel, jetzt);
        // Two letters of one invoice folder in the same second get names of their own.
        for (int n = 2; !b.kopie.isEmpty() && vergeben.count(b.kopie); ++n)
            b.kopie = kopiepfad(app.paths.cdefpath, erste, titel + QLatin1Char('_') + QString::number(n), jetzt);
        if (b.kopie.isEmpty()) {
            frame::basemsgbox(QStringLiteral("Der Titel \"%1\" ergibt keinen Dateinamen für die Kopie der Mahnung.\n"
                                             "Bitte ändern Sie den Titel der Mahnstufe.")
                                  .arg(titel),
                              frame::IconStop, t("Mahnung"));
            return false;
        }
        vergeben.insert(b.kopie);
        if (!sales::print::ablageordnerAnlegen(QFileInfo(b.kopie).path()))
            return false;
        // The invoices of a letter all point to the same copy. The recorded path is cut to 200
        // characters, while `b.kopie` keeps the full one for writing.
        for (std::size_t i : b.laufzeilen)
            liste[i].dok = QDir::toNativeSeparators(b.kopie).left(200);
    }

    {
        // The printer of the dialog serves this run's jobs; the program's current printer stays.
        GelieheneWerte geliehen(druck.values);
        Kopfstand kopf{druck};
        briefkopf(session, druck, geliehen);
        if (!zeitraum->cdrucker.isEmpty())
            geliehen.set(t("cdrucker"), zeitraum->cdrucker);
        geliehen.set(t("cwährung"), QString());
        geliehen.set(t("zahlung_gebucht"), werte.zahlungGebucht);
        output::ReportArgs args = briefArgs(t(kMahnReport), ausgabe, druck.ncopies);
        if (zeitraum->l1)  // "Direkt zum Drucker"
            args.nformat = 6;
        for (const Brief& b : briefe) {
            const report::Rows zeilen = berichtszeilen(b);
            // The currency is no column of the rows, so the loop below does not cover it.
            geliehen.set(t("cwährung"), b.waehrung);
            for (int c = 0; c < kSpalten; ++c)
                if (c != kStufe)  // the head's values, except where the layout's row column means the same
                    geliehen.set(spalten()[c], b.zeilen.front()[std::size_t(c)]);
            const output::ReportData data{&zeilen, &database};
            kopf.zuruecksetzen();  // the previous letter's copy switched head and footer on
            output::prg_report(druck, data, args);
            // A file that turned up under this name since the path was chosen would make a failed
            // copy look written.
            QFile::remove(b.kopie);
            if (!kopieSchreiben(druck, data, t(kMahnReport), 1, b.kopie)) {
                // Drops a partial file. Letters printed before this one keep their copies, but no
                // level is raised, as the run ends ahead of the confirmation.
                QFile::remove(b.kopie);
                frame::basemsgbox(QStringLiteral("Die Kopie der Mahnung konnte nicht als %1 abgelegt werden.\n"
                                                 "Die Mahnstufen werden nicht erhöht.")
                                      .arg(QDir::toNativeSeparators(b.kopie)),
                                  frame::IconStop, t("Mahnung"));
                return false;
            }
        }
    }

    // A no still returns true: the letters were printed and the run ended in order, but levels,
    // tasks and archive stay untouched.
    if (!ja(frage(!e.elopath.isEmpty()), t("Ausdruck OK?")))
        return true;
    // Set ahead of the writes, so the flag stands even when storing fails.
    app.refresh.labfrageneu = true;
    // The follow-up is an argument and so is complete before `bestaetigen` begins; its dialog
    // never waits for the user inside the open operation.
    if (!bestaetigen(session, liste, mahnWiedervorlage(t("Mahnung"), user), user))
        return false;
    // Archiving follows only a successful storing, and a failure in it does not change the result.
    if (!e.elopath.isEmpty())
        archivieren(liste);
    return true;
}

}  // namespace mivo::sales::mahnung
