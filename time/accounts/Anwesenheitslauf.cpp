/*
 * Writes an attendance workbook for a list of persons, with an overview sheet for each person who
 * has bookings in the period. anwesenheitsliste() gets each month's account from Monatsrechnung,
 * writes the day rows and frame itself, and leaves overtime, leave, carry-over, shift hours and
 * the cost-centre sheet to the hooks in monatsbausteine(). A hook that is not set is passed over,
 * and some of the gaps are reported as hints in the result. The file is written once, after the
 * last person.
 */
#include "frame/core/AppContext.h"
#include "frame/dialogs/MessageService.h"
#include "frame/dialogs/NichtVerfuegbar.h"
#include "output/Services.h"
#include "output/Tabellenmappe.h"
#include "platform/db/Database.h"
#include "platform/hooks/HookCatalog.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"
#include "time/accounts/Anwesenheitsliste.h"

#include <QDateTime>
#include <QDir>
#include <QSqlQuery>

namespace mivo::time::accounts {

namespace per = fields::person;

// The one shared set of hooks. As a local static it is created on the first call, so it is ready
// even when another static object, such as kHooks below, asks for it during start-up.
Monatsbausteine& monatsbausteine() {
    static Monatsbausteine b;
    return b;
}

namespace {
// Declares the five hooks under one name while the program's static objects are set up, before a
// list is requested.
const hooks::Declaration kHooks("time::accounts::monatsbausteine",
                                {MIVO_HOOK(monatsbausteine(), ueberstunden), MIVO_HOOK(monatsbausteine(), urlaub),
                                 MIVO_HOOK(monatsbausteine(), uebertragSpeichern), MIVO_HOOK(monatsbausteine(), schichtstunden),
                                 MIVO_HOOK(monatsbausteine(), buchungsblatt)});
}  // namespace

// Builds a name with a time stamp down to the millisecond, so lists made one after another do not
// overwrite each other. Without a configured folder the system's temporary one is used.
QString anwesenheitslisteDatei() {
    QString ordner = frame::appContext().paths.ctempdir;
    if (ordner.isEmpty())
        ordner = QDir::tempPath();
    return QDir(ordner).filePath(QStringLiteral("Anwesenheitsliste_%1.xlsx")
                                     .arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd_hhmmsszzz"))));
}

Laufergebnis anwesenheitsliste(db::Database& db, const Laufauftrag& a) {
    Laufergebnis ergebnis;
    const Monatsbausteine& bausteine = monatsbausteine();
    Monatsrechnung rechnung(db);
    output::Tabellenmappe mappe;
    // Persons only: a machine's row, marked in a list with persons, is skipped like a missing one.
    const QString nameSql = db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND ({} IS NULL OR {} = %1)", per::per_cname, per::kTable,
                                        per::per_nid, per::per_lmaschine, per::per_lmaschine)
                                .arg(db.falseLiteral());
    std::unique_ptr<output::Progress> fortschritt;
    // Progress is shown only for more than one person and only when a factory is set, so
    // fortschritt can stay null.
    if (output::ProgressFactory* f = output::progressFactory(); f && a.personen.size() > 1)
        fortschritt = f->open(QStringLiteral("Anwesenheitsliste wird erstellt"), int(a.personen.size()));
    int nr = 0;
    for (qint64 person : a.personen) {
        // Counted before the checks below, so persons who are skipped still move the bar and it
        // reaches its end.
        if (fortschritt)
            fortschritt->setValue(++nr);
        // Tells a missing row from an empty name: only the missing row is skipped.
        const std::optional<QString> name =
            db.read(nameSql, {person}, [](QSqlQuery& q) { return q.next() ? std::optional(q.value(0).toString().trimmed()) : std::nullopt; });
        if (!name)
            continue;
        // Fresh copies for each person, so a period suggested for one does not carry over to the
        // next.
        QDate von = a.von, bis = a.bis;
        if (a.eigenerZeitraum) {
            const Zeitraum z = zeitraumVorschlag(db, a.monat, person);
            von = z.von;
            bis = z.bis;
        }
        std::optional<Monatskonto> k = rechnung.rechnen(person, von, bis, a.monat, a.optionen);
        if (!k) {
            if (!a.keineWarnung)
                frame::basemsgbox(QStringLiteral("Keine Zeitenbuchungen in diesem Datumsbereich"), frame::IconStop,
                                  QStringLiteral("Keine Buchungen ") + *name);
            // Skipped without a sheet and not counted; keineWarnung only silences the message.
            continue;
        }
        // Every person's duplicate dates are named; their hours are summed, not dropped.
        for (const Doppeltag& d : k->doppelt)
            frame::basemsgbox(QStringLiteral("Der %1 wurde %2 mal erfasst").arg(d.datum.toString(QStringLiteral("dd.MM.yyyy"))).arg(d.anzahl),
                              frame::IconExclamation, *name);
        // "Übersicht_" has 10 characters and the name adds at most 20, which keeps the title at
        // 30, within Excel's limit of 31 for sheet names.
        output::Tabellenblatt& blatt = mappe.blattVorne(QStringLiteral("Übersicht_") + name->left(20).trimmed());
        // Starts the optional blocks one row below the value returned for the day rows.
        int zeile = tageszeilenSchreiben(blatt, *k, a.optionen) + 1;
        if (bausteine.ueberstunden)
            bausteine.ueberstunden(db, *k, a.optionen, blatt, zeile);
        if (bausteine.urlaub)
            bausteine.urlaub(db, *k, a.optionen, blatt, zeile);
        rahmenSchreiben(blatt, *k, QDate::currentDate());
        // A text returned here is an error message. It is shown, but the run goes on and the
        // person still counts.
        if (bausteine.uebertragSpeichern) {
            if (const QString f = bausteine.uebertragSpeichern(db, *k); !f.isEmpty())
                frame::basemsgbox(f, frame::IconStop, *name);
        }
        if (a.optionen.schichtzuschlaege && bausteine.schichtstunden)
            bausteine.schichtstunden(db, *k, a.optionen, blatt, zeile);
        if (a.optionen.kostenstellenBlatt && bausteine.buchungsblatt)
            bausteine.buchungsblatt(db, *k, mappe);
        ++ergebnis.personen;
    }
    // Takes the first missing one of the three hooks, so there is one hint for the group even when
    // all three are unset.
    const char* ohneKonten = !bausteine.ueberstunden ? "ueberstunden"
                             : !bausteine.urlaub     ? "urlaub"
                             : !bausteine.uebertragSpeichern ? "uebertragSpeichern"
                                                             : nullptr;
    if (ohneKonten)
        ergebnis.hinweise << frame::nichtVerfuegbarText(
            ohneKonten, QStringLiteral("Überstunden, Urlaub und Monatsübertrag sind nicht verfügbar."));
    if (a.optionen.kostenstellenBlatt && !bausteine.buchungsblatt)
        ergebnis.hinweise << frame::nichtVerfuegbarText("buchungsblatt",
                                                        QStringLiteral("Die Auswertung je Kostenstelle ist nicht verfügbar."));
    // No file is written when no person was counted. If writing fails, fehler takes the reason and
    // the count goes back to 0, so a count above 0 means that the file was written.
    if (ergebnis.personen > 0 && !mappe.schreiben(a.datei, ergebnis.fehler))
        ergebnis.personen = 0;
    return ergebnis;
}

}  // namespace mivo::time::accounts
