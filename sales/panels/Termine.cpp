/*
 * Leaving a date, listing tasks and changing tasks all work on the open SalesDocument and its
 * session. terminVerlassen reads the new date from the document row and branches on the Uebernahme
 * of the table entry. terminliste filters the session's task cursor, replaces the dates of series
 * where that is asked for, sorts the rows and writes them into a local cursor for display. The
 * series service is one process-wide function held by dienst(); until setSerientermine fills it,
 * terminliste can only report that it is not available. Deleting works on the same task cursor
 * that the list reads, while opening and adding go through the registered entry form.
 */
#include "sales/panels/Termine.h"

#include "frame/core/LocalSettings.h"
#include "frame/dialogs/MessageService.h"
#include "frame/dialogs/NichtVerfuegbar.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "platform/hooks/HookCatalog.h"
#include "sales/documents/BelegSpeichern.h"
#include "sales/documents/editor/Kopfdaten.h"
#include "sales/documents/editor/PositionsbaumBefehle.h"
#include "sales/documents/editor/SalesDocument.h"
#include "schema/Fields.h"
#include "frame/nav/EntryForms.h"

#include <QSet>
#include <QVariantList>
#include <QVariantMap>

#include <algorithm>

namespace mivo::sales::panels {

namespace {

namespace A = mivo::fields::auftrag;
namespace T = mivo::fields::aufgaben;
namespace S = mivo::fields::terminserie;

QString n(const char* name) { return QString::fromUtf8(name); }

// These are the two values of `auf_ntyp` that terminliste lets through; rows of another kind are
// skipped.
constexpr int kAufgabe = 0;
constexpr int kTermin = 1;
// A series is looked for today and on the 364 days after.
constexpr int kSerienTage = 365;
const QString kSerienEinstellung = QStringLiteral("Serientermine berechnen");

// The static is created on first use, so a registration during start-up finds it constructed
// whatever the order of the files' own statics. An empty function converts to false, and that is
// how callers test for the service.
Serientermine& dienst() {
    static Serientermine f;
    return f;
}

// Only "1", with blanks around it ignored, counts as on. A setting that was never stored reads as
// "0" and is therefore off.
bool einstellungAn(const QString& name) {
    return frame::getsetting(name, QStringLiteral("0")).toString().trimmed() == u"1";
}

qint64 belegId(SalesDocument& doc) { return doc.auftrag().value(n(A::auf_nid)).toInt(); }

// The form's tasks of the document; rows read before the task form stored new ones are read
// again unless they hold the user's edits.
db::Cursor& aufgaben(SalesDocument& doc) {
    db::DataSession& s = doc.session();
    if (db::Cursor* c = s.cursor(n(kAufgaben))) {
        // A requery would read the rows afresh under edits that exist only in this buffer, so it
        // is left out while changes are pending.
        if (!c->hasPendingChanges())
            c->requery();
        return *c;
    }
    // Opened under the alias kAufgaben, so that the next call and aufgabeLoeschen find this same
    // buffer instead of a second one.
    db::OpenSpec spec;
    spec.keyFields = {n(T::auf_naufid)};
    spec.params = {belegId(doc)};
    return s.openTable(n(T::kTable), n(kAufgaben), spec);
}

bool istSerie(db::Database& database, qint64 aufgabe) {
    // Two fillings take place: sqlText puts the names into {}, then arg puts the database's own
    // spelling of false into %1. The task id stays a bound parameter.
    const QString sql = db::sqlText(u"SELECT COUNT(*) FROM {} WHERE {} = ? AND \"row_deleted\" = %1", S::kTable, S::tr_naufid)
                            .arg(database.falseLiteral());
    return database.scalar(sql, {aufgabe}).toLongLong() > 0;
}

// The first of the 365 days from `heute` on that has an occurrence of the task's series; the
// service is asked once per day for all series of the list.
class Serientage {
public:
    // The service is kept by reference, so it has to outlive this object; terminliste passes the
    // static from dienst().
    Serientage(const Serientermine& f, const QDate& heute) : f_(f), heute_(heute) {}
    // Days are fetched in order and kept, so a later task reuses what an earlier one loaded. If
    // the first task is found on day 3, days 0 to 3 have been asked for; a second one on day 1
    // costs no call, and a third on day 5 asks for days 4 and 5 only. A task without an occurrence
    // loads all 365 days and gets an invalid date.
    QDate naechster(qint64 aufgabe) {
        for (int i = 0; i < kSerienTage; ++i) {
            if (i >= int(tage_.size())) {
                const std::vector<qint64> ids = f_(heute_.addDays(i));
                tage_.emplace_back(ids.begin(), ids.end());
            }
            if (tage_[std::size_t(i)].contains(aufgabe))
                return heute_.addDays(i);
        }
        return {};
    }

private:
    const Serientermine& f_;
    QDate heute_;
    // Element i holds the tasks of the day `heute_` + i. The index is the day's offset, so entries
    // may only be added at the end and without gaps.
    std::vector<QSet<qint64>> tage_;
};

}  // namespace

// The array order is the display order, and the third value picks the heading from
// termingruppen(), so 0 stands under "PLAN-Fertigungstermine". Three dates stay in the header,
// nine are offered to the positions, and the delivery date alone has its own path in
// terminVerlassen.
const std::array<Termin, 13>& termine() {
    using U = Uebernahme;
    // The page's "Gültig bis" edits the validity date whose week it shows.
    static const std::array<Termin, 13> t = {{
        {"Angebotsabgabe", A::auf_dadatum, 2, U::Keine, true},
        {"Gültig bis", A::auf_dadatum2, 2, U::Keine, true},
        {"Auftrag erteilt am ", A::auf_deing, 2, U::Keine, false},
        {"Konstruktionsbeginn", A::auf_dkvon, 0, U::Positionen, false},
        {"Konstruktionsende", A::auf_dbis, 0, U::Positionen, false},
        {"Fertigungsbeginn", A::auf_dvon, 0, U::Positionen, false},
        {"Messtermin", A::auf_dfert, 0, U::Positionen, false},
        {"Versandtermin", A::auf_dversand, 0, U::Positionen, false},
        {"Liefertermin", A::auf_dldate, 0, U::Liefertermin, false},
        {"Montagebeginn", A::auf_dmontage, 1, U::Positionen, false},
        {"Inbetriebnahme", A::auf_dinbetrieb, 1, U::Positionen, false},
        {"Abnahme", A::auf_dabnahme, 1, U::Positionen, false},
        {"Dokumentation:", A::auf_ddok, 1, U::Positionen, false},
    }};
    return t;
}

const std::array<const char*, 3>& termingruppen() {
    static const std::array<const char*, 3> g = {"PLAN-Fertigungstermine", "IST-Fertigungstermine", "Sonstige Termine"};
    return g;
}

// The year is not part of the text, which matters around New Year: a 1 January that is a Friday
// still belongs to the last week of the old year and gives "KW 53".
QString kalenderwoche(const QDate& datum) {
    return datum.isValid() ? QStringLiteral("KW ") + QString::number(datum.weekNumber()) : QString();
}

bool terminVerlassen(SalesDocument& doc, const Termin& termin, const QDate& alt, bool geaendert) {
    // The row must already hold the new date when this runs; `alt` serves only the journal entry.
    const QDate wert = doc.auftrag().value(n(termin.feld)).toDate();
    switch (termin.uebernahme) {
    case Uebernahme::Keine:
        return false;
    case Uebernahme::Positionen:
        return fuerallepositionen(doc, wert, n(termin.feld), geaendert);
    case Uebernahme::Liefertermin:
        break;
    }
    // Only the delivery date gets this far, as the other two cases have returned.
    const bool vorlage = int(doc.auftrag().value(n(A::auf_nstatus)).toInt()) == belegart::kWiederkehrend;
    if (!geaendert || vorlage)
        return false;
    // The journal entry comes before the settings are looked at, so it is written even where the
    // question about the positions is switched off. An invalid old date is passed as an empty
    // string.
    lieferterminJournal(doc, alt.isValid() ? alt.toString(QStringLiteral("dd.MM.yyyy")) : QString());
    if (einstellungAn(QStringLiteral("Keine Abfrage für Positionen")) ||
        einstellungAn(QStringLiteral("Keine Abfrage Liefertermin übernehmen")))
        return false;
    return lieferterminInPositionen(doc, wert);
}

Terminliste terminliste(SalesDocument& doc, bool serienBerechnen, const QDate& heute) {
    struct Zeile {
        QDate datum;
        QString betreff;
        qint64 id;
    };
    std::vector<Zeile> zeilen;
    const qint64 beleg = belegId(doc);
    db::Cursor& c = aufgaben(doc);
    const int fAuf = c.fieldIndex(n(T::auf_naufid)), fTyp = c.fieldIndex(n(T::auf_ntyp)), fDatum = c.fieldIndex(n(T::auf_ddate)),
              fBetreff = c.fieldIndex(n(T::auf_cbetreff)), fId = c.fieldIndex(n(T::auf_nid));
    // The cursor may have been opened by the form with its own selection, so document and kind are
    // checked row by row here.
    for (int r = 0; r < c.rowCount(); ++r) {
        if (!c.isVisible(r) || c.value(r, fAuf).toInt() != beleg)
            continue;
        const qint64 typ = c.value(r, fTyp).toInt();
        if (typ != kAufgabe && typ != kTermin)
            continue;
        zeilen.push_back({c.value(r, fDatum).toDate(), c.value(r, fBetreff).toString().trimmed(), c.value(r, fId).toInt()});
    }
    Terminliste ergebnis;
    if (serienBerechnen) {
        if (dienst()) {
            Serientage tage(dienst(), heute);
            // Only tasks with a live series row get a new date; the others keep the one they have.
            // A series without an occurrence ends up with an invalid date and so sorts to the end.
            for (Zeile& z : zeilen)
                if (istSerie(doc.database(), z.id))
                    z.datum = tage.naechster(z.id);
        } else {
            // The dates stay untouched in this branch. The flag is set only if at least one listed
            // task really is a series, and the search stops at the first one.
            ergebnis.serienNichtVerfuegbar = std::any_of(zeilen.begin(), zeilen.end(), [&](const Zeile& z) {
                return istSerie(doc.database(), z.id);
            });
        }
    }
    // Valid dates come first, then the earlier date, then the smaller id. Two invalid dates
    // compare equal and are ordered by id as well, which keeps the comparison consistent; rows
    // with equal ids stay in cursor order.
    std::stable_sort(zeilen.begin(), zeilen.end(), [](const Zeile& a, const Zeile& b) {
        if (a.datum.isValid() != b.datum.isValid())
            return a.datum.isValid();
        return a.datum != b.datum ? a.datum < b.datum : a.id < b.id;
    });
    db::Cursor& liste = doc.session().createCursor(
        n(kTerminliste), {{QStringLiteral("datum"), db::FieldType::Date, 0, 0, QStringLiteral("Datum")},
                          {QStringLiteral("betreff"), db::FieldType::Character, 80, 0, QStringLiteral("Betreff")},
                          {QStringLiteral("nid"), db::FieldType::Integer}});
    for (const Zeile& z : zeilen) {
        liste.append();
        liste.setValue(QStringLiteral("datum"), db::Value(z.datum));
        liste.setValue(QStringLiteral("betreff"), db::Value(z.betreff));
        liste.setValue(QStringLiteral("nid"), db::Value(z.id));
    }
    // Appending leaves the cursor on the last row, so it is moved back to the top for the display.
    liste.first();
    ergebnis.zeilen = int(zeilen.size());
    return ergebnis;
}

// Replaces an earlier service; an empty function takes it away again.
void setSerientermine(Serientermine serientermine) { dienst() = std::move(serientermine); }

namespace {
// The check is a lambda, so it looks at the service when it is called and not when this static is
// built.
const hooks::Declaration kHooks("sales::panels", {{"serientermine", [] { return static_cast<bool>(dienst()); }}});
}  // namespace

bool serienBerechnen() { return einstellungAn(kSerienEinstellung); }

void setSerienBerechnen(bool an) { frame::savesetting(kSerienEinstellung, an ? QStringLiteral("1") : QStringLiteral("0")); }

namespace {

const QString kAufgabForm = QStringLiteral("aufgab");

// The task form is registered by the tasks subsystem.
bool aufgabVerfuegbar() {
    if (nav::entryFormRegistered(kAufgabForm))
        return true;
    frame::nichtVerfuegbar("aufgab", QStringLiteral("Aufgabe nicht verfügbar"), frame::IconExclamation, QStringLiteral("mivo"));
    return false;
}

// The form reads its arguments by position, so the callers have to keep order and count.
bool aufgabForm(QVariantList args) {
    nav::EntryFormCall call;
    call.form = kAufgabForm;
    call.args = std::move(args);
    return nav::openEntryForm(call);
}

}  // namespace

// The id is tested first: 0 or less returns false silently, while a missing form shows a message.
bool aufgabeOeffnen(qint64 aufgabe) { return aufgabe > 0 && aufgabVerfuegbar() && aufgabForm({aufgabe}); }

bool aufgabeHinzufuegen(SalesDocument& doc) {
    // Tested before saving, so that a document is not stored for a form that cannot open.
    if (!aufgabVerfuegbar())
        return false;
    if (doc.stand.nid == 0 && !speichern(doc.session(), doc.auftrag(), doc.stand))
        return false;
    db::Cursor& a = doc.auftrag();
    const QVariantMap personen{
        {QStringLiteral("aPerID"), QVariantList{a.value(n(A::auf_nbearb)).toInt(), a.value(n(A::auf_nbearb2)).toInt()}}};
    // The first argument is where aufgabeOeffnen passes the task id; 0 there means a new task. The
    // customer is the sixth argument, the document the seventh and the map of persons the last.
    return aufgabForm({0, 0, 0, 0, 0, a.value(n(A::auf_nadrid)).toInt(), belegId(doc), 0, 0, personen});
}

bool aufgabeLoeschen(SalesDocument& doc, qint64 aufgabe) {
    if (aufgabe == 0)
        return false;
    if (frame::basemsgbox(QStringLiteral("Möchten Sie den Datensatz wirklich löschen?"), frame::ButtonsYesNo | frame::IconQuestion,
                          QStringLiteral("mivo")) != frame::ResultYes)
        return false;
    // Looks only for a cursor that is already open, without the requery that aufgaben() may do. If
    // there is none, or it lacks the id, the result is false although the user has agreed.
    db::Cursor* c = doc.session().cursor(n(kAufgaben));
    if (!c || !c->locateById(aufgabe))
        return false;
    c->markDeleted();
    return true;
}

}  // namespace mivo::sales::panels
