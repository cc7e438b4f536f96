/*
 * Holds one task, appointment or follow-up while it is edited: its row, the assigned people and
 * the linked articles, as cursors of one data session. oeffnen must succeed first, since the other
 * methods read the cursors it opens; it loads an existing row or fills a new one, then derives the
 * end, the time lists and the reminder lead. Setters write start, kind and reminder into the row
 * at once but keep the end in endeDatum_ and endeZeit_. Changes that affect the reminder set
 * lRemember_, and changes of the assigned people also set lnew_.
 */
#include "office/Aufgabe.h"

#include "frame/core/AppContext.h"
#include "frame/core/GlobalSettings.h"
#include "frame/data/RecordAccess.h"
#include "frame/dialogs/MessageService.h"
#include "frame/nav/EntryForms.h"
#include "office/Messmittel.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"

#include <QDir>

namespace mivo::office {

namespace T = mivo::fields::aufgaben;
namespace U = mivo::fields::aufuser;
namespace R = mivo::fields::artikel_aufgaben;
namespace P = mivo::fields::person;
namespace K = mivo::fields::kategorien;

namespace {
QString n(const char* name) { return QString::fromLatin1(name); }
constexpr int kUrlaub = 2;
constexpr int kWiedervorlage = 101;
const QString kEingabefehler = QStringLiteral("Eingabefehler");

QStringList halbeStunden() {
    QStringList l;
    for (int m = 0; m < 24 * 60; m += 30)
        l << uhrzeitText(QTime(m / 60, m % 60));
    return l;
}

// Positive ids are people; the rest are looked up as categories under the negated id, so -7 reads
// the category with key 7.
QString name(db::Database& db, qint64 id) {
    if (id > 0)
        return db.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", P::per_cname, P::kTable, P::per_nid), {id}).toString().trimmed();
    return db.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", K::kat_ctext, K::kTable, K::kat_nid), {-id}).toString().trimmed();
}
}  // namespace

// Only builds the path and creates nothing. The configured folder counts only while the switch is
// "1"; if it is empty the folder lies below the program folder, or below the current directory
// when no program path is set. Entry 42 gives a folder named AUFGABE42.
QString anhangOrdner(qint64 aufgabe) {
    QString basis;
    if (frame::getglobsetting(QStringLiteral("Freie Ordner für Anhänge"), QStringLiteral("0")).trimmed() == u"1")
        basis = frame::getglobsetting(QStringLiteral("DocumentPath")).trimmed();
    if (basis.isEmpty()) {
        const QString programm = frame::appContext().paths.cdefpath;
        basis = QDir(programm.isEmpty() ? QDir::currentPath() : programm).filePath(QStringLiteral("Anhänge"));
    }
    return QDir(QDir::fromNativeSeparators(basis)).filePath(QStringLiteral("AUFGABE%1").arg(aufgabe));
}

Aufgabe::Aufgabe(db::Database& database, qint64 benutzer)
    : session_(std::make_unique<db::DataSession>(database)), alias_(n(T::kTable)), benutzer_(benutzer) {
    session_->setUserId(int(benutzer));
}

Aufgabe::~Aufgabe() = default;

db::Database& Aufgabe::database() { return session_->database(); }

db::Cursor& Aufgabe::zeile() { return *session_->cursor(alias_); }

int Aufgabe::art() const { return int(session_->cursor(alias_)->value(n(T::auf_ntyp)).toInt()); }

AufgabeOeffnung Aufgabe::oeffnen(const AufgabeAufruf& a, const QDateTime& jetzt) {
    nkat_ = a.nkat;
    if (a.nid <= 0 && a.typ == kUrlaub) {
        nav::openEntryForm({QStringLiteral("urlaub"), {0, a.datum, a.zeit, benutzer_}});
        return AufgabeOeffnung::Urlaub;
    }
    if (a.nid > 0) {
        db::Cursor& c = session_->openTable(alias_, alias_, db::OpenSpec::byKey(n(T::auf_nid), a.nid));
        if (!c.first() || c.eof()) {
            frame::basemsgbox(QStringLiteral("Der Eintrag wurde nicht gefunden."), frame::IconExclamation, QStringLiteral("Aufgabe"));
            return AufgabeOeffnung::NichtGefunden;
        }
        id_ = a.nid;
        // The creator is filled from the owner before the privacy test: with owner 5 and creator 0
        // the test would otherwise compare 0 with the user and shut user 5 out of a private entry.
        if (c.value(n(T::auf_nuser2)).toInt() == 0)
            c.setValue(n(T::auf_nuser2), c.value(n(T::auf_nuser)));
        if (c.value(n(T::auf_lprivat)).toBool() && c.value(n(T::auf_nuser2)).toInt() != benutzer_) {
            frame::basemsgbox(QStringLiteral("Dies ist ein privater Eintrag und darf nur vom Ersteller geändert und angesehen werden"));
            return AufgabeOeffnung::Privat;
        }
        // The date is repaired before the end, because the default end is beginn() plus 30 minutes
        // and beginn() reads this date.
        if (!c.value(n(T::auf_ddate)).toDate().isValid())
            c.setValue(n(T::auf_ddate), db::Value(jetzt.date()));
        if (!c.value(n(T::auf_tdateend)).toDateTime().isValid())
            c.setValue(n(T::auf_tdateend), db::Value(beginn().addSecs(30 * 60)));
        session_->openTable(n(U::kTable), n(kZuordnungen), db::OpenSpec::byKey(n(U::afu_naufid), id_));
        session_->openTable(n(R::kTable), n(kMessmittelAlias), db::OpenSpec::byKey(n(R::ara_naufid), id_));
    } else {
        neuAnlegen(a, jetzt);
    }
    oeffnenGemeinsam();
    return AufgabeOeffnung::Offen;
}

void Aufgabe::neuAnlegen(const AufgabeAufruf& a, const QDateTime& jetzt) {
    neu_ = true;
    lnew_ = true;
    // A new entry's reminder counts as set, so one that starts switched on gets its rows
    // without a control being touched.
    lRemember_ = true;
    session_->openTable(alias_, alias_, db::OpenSpec::none());
    id_ = frame::neuer_datensatz(*session_, alias_, n(T::auf_nid));
    db::Cursor& c = zeile();
    const QDateTime vorschlag = naechsterBeginn(jetzt);
    QDate datum = a.datum.isValid() ? a.datum : jetzt.date();
    QString zeit = a.zeit;
    // Without a time the suggested one is used, and its date too unless the caller gave one: a
    // suggestion of 00:00 tomorrow thus lands on tomorrow. A given time is normalised if it is
    // readable and otherwise kept as it came.
    if (zeit.isEmpty()) {
        zeit = uhrzeitText(vorschlag.time());
        if (!a.datum.isValid())
            datum = vorschlag.date();
    } else if (const std::optional<QTime> t = uhrzeitLesen(zeit)) {
        zeit = uhrzeitText(*t);
    }
    c.setValue(n(T::auf_nadrid), db::Value(a.nadrid));
    c.setValue(n(T::auf_naufid), db::Value(a.naufid));
    c.setValue(n(T::auf_nbesid), db::Value(a.nbesid));
    c.setValue(n(T::auf_nbrgid), db::Value(a.nbrgid));
    c.setValue(n(T::auf_nprio), db::Value(2));
    c.setValue(n(T::auf_ddate), db::Value(datum));
    c.setValue(n(T::auf_ctime), db::Value(zeit));
    c.setValue(n(T::auf_ntyp), db::Value(a.typ));
    // beginn() reads date and time back from the row, so both must be written before this. A start
    // at 09:30 sets the reminder to 09:30 and the end to 10:00.
    const QDateTime start = beginn();
    c.setValue(n(T::auf_tnotify), db::Value(start));
    if (a.typ > 100)
        c.setValue(n(T::auf_lnotify), db::Value(true));
    c.setValue(n(T::auf_tdateend), db::Value(start.addSecs(30 * 60)));
    c.setValue(n(T::auf_nuser), db::Value(benutzer_));
    c.setValue(n(T::auf_nuser2), db::Value(benutzer_));
    if (a.privat)
        c.setValue(n(T::auf_lprivat), db::Value(*a.privat));
    if (a.betreff)
        c.setValue(n(T::auf_cbetreff), db::Value(a.betreff->left(80)));

    db::Cursor& zu = session_->openTable(n(U::kTable), n(kZuordnungen), db::OpenSpec::byKey(n(U::afu_naufid), id_));
    // No list means the user alone, while an empty list assigns nobody; zeros and people already
    // assigned are skipped in the loop.
    std::vector<qint64> personen = a.personen.value_or(std::vector<qint64>{benutzer_});
    for (qint64 p : personen) {
        if (p == 0 || zu.locate([&](const db::Cursor& r) { return r.value(n(U::afu_nperid)).toInt() == p; }))
            continue;
        frame::neuer_datensatz(*session_, n(kZuordnungen), n(U::afu_nid));
        zu.setValue(n(U::afu_naufid), db::Value(id_));
        zu.setValue(n(U::afu_nperid), db::Value(p));
    }
    if (a.artikel > 0) {
        artikelVerknuepfen(a.artikel);
    } else {
        session_->openTable(n(R::kTable), n(kMessmittelAlias), db::OpenSpec::byKey(n(R::ara_naufid), id_));
    }
    besitzerBeimOeffnen_ = benutzer_;
}

// Ties an article to this entry alone. The selection holds this entry's links and the article's
// links to any entry: if article 12 hangs on entry 30 and this entry is 45, the link to 30 is
// marked deleted, 30 goes into messmittelAndere_, and a new link from 12 to 45 is added.
bool Aufgabe::artikelVerknuepfen(qint64 artikel) {
    db::OpenSpec spec;
    spec.where = db::sqlText(u"{} = ? OR {} = ?", R::ara_naufid, R::ara_nartid);
    spec.params = {id_, artikel};
    db::Cursor& links = session_->openTable(n(R::kTable), n(kMessmittelAlias), spec);
    // The article's links elsewhere move to this entry: the other entries' lists are
    // rewritten when the save stores the move.
    for (bool ok = links.first(); ok && !links.eof(); ok = links.next()) {
        if (links.value(n(R::ara_nartid)).toInt() != artikel || links.value(n(R::ara_naufid)).toInt() == id_)
            continue;
        messmittelAndere_.push_back(links.value(n(R::ara_naufid)).toInt());
        links.markDeleted();
    }
    frame::neuer_datensatz(*session_, n(kMessmittelAlias), n(R::ara_nid));
    links.setValue(n(R::ara_nartid), db::Value(artikel));
    links.setValue(n(R::ara_naufid), db::Value(id_));
    messmittel(*session_, id_);
    return true;
}

void Aufgabe::oeffnenGemeinsam() {
    db::Cursor& c = zeile();
    const QDateTime ende = c.value(n(T::auf_tdateend)).toDateTime();
    endeDatum_ = ende.date();
    endeZeit_ = uhrzeitText(ende.time());
    beginnZeiten_ = halbeStunden();
    if (!beginnZeiten_.contains(beginnZeit()) && !beginnZeit().isEmpty())
        beginnZeiten_ << beginnZeit();
    endzeitenBauen();
    if (!wiedervorlage()) {
        // The lead is the time from reminder to start in seconds: start 09:00 and reminder 08:45
        // give secsTo -900 and so a lead of 900.
        vorlauf_ = vorlaufWaehlen(beginn().secsTo(c.value(n(T::auf_tnotify)).toDateTime()) * -1);
        if (!c.value(n(T::auf_tnotify)).toDateTime().isValid())
            vorlauf_ = vorlaufWaehlen(0);
        // A reminder read back as it was stored changes nothing; only a first lead is written.
        const QDateTime soll = beginn().addSecs(-vorlauf_.eintraege[std::size_t(vorlauf_.index)].sekunden);
        if (c.value(n(T::auf_tnotify)).toDateTime() != soll)
            erinnerungNeuBerechnen();
    } else {
        vorlauf_ = vorlaufWaehlen(0);
    }
    erledigtBeimOeffnen_ = c.value(n(T::auf_lerledigt)).toBool();
    if (!neu_)
        besitzerBeimOeffnen_ = c.value(n(T::auf_nuser)).toInt();
}

QString Aufgabe::ueberschrift() const {
    const int k = art();
    if (k > 100)
        return QStringLiteral("Wiedervorlage");
    if (neu_)
        return k == 1 ? QStringLiteral("Neuer Termin") : QStringLiteral("Neue Aufgabe");
    if (k == kUrlaub)
        return QStringLiteral("Urlaub");
    return k == 1 ? QStringLiteral("Termin bearbeiten") : QStringLiteral("Aufgabe bearbeiten");
}

int Aufgabe::ordnerTyp() const {
    const int k = art();
    return k == 1 ? 27 : k == kWiedervorlage ? 521 : 21;
}

QString Aufgabe::erstelltVon() { return QStringLiteral("Erstellt von ") + name(database(), zeile().value(n(T::auf_nuser2)).toInt()); }

void Aufgabe::setArt(int k) {
    if (art() >= 100 || k == art())
        return;
    zeile().setValue(n(T::auf_ntyp), db::Value(k));
}

QDate Aufgabe::beginnDatum() const { return session_->cursor(alias_)->value(n(T::auf_ddate)).toDate(); }

QString Aufgabe::beginnZeit() const { return session_->cursor(alias_)->value(n(T::auf_ctime)).toString().trimmed().left(5); }

// An empty or unreadable time counts as midnight.
QDateTime Aufgabe::beginn() const {
    return QDateTime(beginnDatum(), uhrzeitLesen(beginnZeit()).value_or(QTime(0, 0)));
}

// Writes the date only; the reminder and the end date follow in beginnDatumVerlassen, which has to
// run once the date is final.
void Aufgabe::setBeginnDatum(const QDate& datum) {
    if (datum == beginnDatum())
        return;
    zeile().setValue(n(T::auf_ddate), db::Value(datum));
    lRemember_ = true;
}

void Aufgabe::beginnDatumVerlassen() {
    lRemember_ = true;
    if (!wiedervorlage())
        erinnerungNeuBerechnen();
    // The end date is only ever moved later: with the start moved to the 5th, an end on the 3rd
    // becomes the 5th and one on the 7th stays.
    if (beginnDatum().isValid() && (!endeDatum_.isValid() || endeDatum_ < beginnDatum()))
        endeDatum_ = beginnDatum();
}

bool Aufgabe::beginnZeitVerlassen(const QString& text) {
    const std::optional<QTime> zeit = uhrzeitLesen(text);
    if (!zeit) {
        frame::basemsgbox(QStringLiteral("Die Uhrzeit „%1“ ist nicht lesbar. Bitte geben Sie sie als hh:mm ein.").arg(text.trimmed()),
                          frame::IconExclamation, kEingabefehler);
        return false;
    }
    const QString t = uhrzeitText(*zeit);
    if (!beginnZeiten_.contains(t))
        beginnZeiten_ << t;
    zeile().setValue(n(T::auf_ctime), db::Value(t));
    // The end keeps the selected duration, counted from the start just written: 23:30 and a
    // duration of 60 minutes end at 00:30 the next day, which is why the end date is set too.
    const QDateTime ende = beginn().addSecs(qint64(endzeitDauer(endzeitWahl_)) * 60);
    endeDatum_ = ende.date();
    endeZeit_ = uhrzeitText(ende.time());
    // The choice goes back to the first entry because the list is rebuilt for the new start and
    // end, and an old index need no longer mean the same time.
    endzeitWahl_ = 0;
    endzeitenBauen();
    lRemember_ = true;
    if (!wiedervorlage())
        erinnerungNeuBerechnen();
    return true;
}

void Aufgabe::endzeitenBauen() {
    endzeiten_ = endzeitListe(uhrzeitLesen(beginnZeit()).value_or(QTime(0, 0)), uhrzeitLesen(endeZeit_).value_or(QTime(0, 0)));
}

void Aufgabe::setEndzeitWahl(int index) {
    if (index < 0 || index >= endzeiten_.size())
        return;
    endzeitWahl_ = index;
    endeZeit_ = endzeiten_.at(index).left(5);
    // Entry 0 changes only the time and leaves the end date; a later entry recomputes the date
    // from the start, so an end past midnight falls on the next day.
    if (index > 0) {
        const QDateTime ende = beginn().addSecs(qint64(endzeitDauer(index)) * 60);
        endeDatum_ = ende.date();
    }
    lRemember_ = true;
}

void Aufgabe::setEndeDatum(const QDate& datum) {
    if (datum == endeDatum_)
        return;
    endeDatum_ = datum;
    lRemember_ = true;
}

void Aufgabe::setEndeZeit(const QString& text) {
    if (text.left(5) == endeZeit_)
        return;
    endeZeit_ = text.trimmed();
    // A typed end belongs to no list entry, so the index is -1; the text is stored unparsed and
    // the end date stays.
    endzeitWahl_ = -1;
    lRemember_ = true;
}

bool Aufgabe::ganztags() const { return session_->cursor(alias_)->value(n(T::auf_lganztags)).toBool(); }

void Aufgabe::setGanztags(bool an) {
    if (an == ganztags())
        return;
    zeile().setValue(n(T::auf_lganztags), db::Value(an));
    // Switching off does not bring the old start time back; the end is not touched in either case.
    if (an) {
        // The start moves to midnight: the reminder follows it.
        zeile().setValue(n(T::auf_ctime), db::Value(QStringLiteral("00:00")));
        lRemember_ = true;
        if (!wiedervorlage())
            erinnerungNeuBerechnen();
    }
}

bool Aufgabe::erinnerung() const { return session_->cursor(alias_)->value(n(T::auf_lnotify)).toBool(); }

void Aufgabe::setErinnerung(bool an) {
    if (an == erinnerung())
        return;
    zeile().setValue(n(T::auf_lnotify), db::Value(an));
    lRemember_ = true;
    if (an && !wiedervorlage()) {
        // Switching on starts from the first lead in the list, not from the one chosen before;
        // switching off leaves the stored reminder time.
        vorlauf_.index = 0;
        erinnerungNeuBerechnen();
    }
}

void Aufgabe::waehleVorlauf(int index) {
    if (index < 0 || index >= int(vorlauf_.eintraege.size()))
        return;
    vorlauf_.index = index;
    erinnerungNeuBerechnen();
    lRemember_ = true;
}

// Derives the reminder from start and lead, so it must run after either changes: a start at 09:00
// with 900 seconds gives 08:45, and the 900 is stored beside it. An empty lead list counts as 0.
void Aufgabe::erinnerungNeuBerechnen() {
    const qint64 vor = vorlauf_.eintraege.empty() ? 0 : vorlauf_.eintraege[std::size_t(vorlauf_.index)].sekunden;
    zeile().setValue(n(T::auf_tnotify), db::Value(beginn().addSecs(-vor)));
    zeile().setValue(n(T::auf_nabzug), db::Value(vor));
}

// Sets the time directly, with no lead; changes of the start leave it alone for such entries, as
// they test wiedervorlage() before recalculating.
void Aufgabe::setWiedervorlageZeit(const QDateTime& zeit) {
    if (zeit == zeile().value(n(T::auf_tnotify)).toDateTime())
        return;
    zeile().setValue(n(T::auf_tnotify), db::Value(zeit));
    lRemember_ = true;
}

std::vector<Aufgabe::Mitarbeiter> Aufgabe::mitarbeiter() {
    std::vector<Mitarbeiter> out;
    db::Cursor& zu = *session_->cursor(n(kZuordnungen));
    const int f = zu.fieldIndex(n(U::afu_nperid));
    for (int row = 0; row < zu.rowCount(); ++row)
        if (zu.isVisible(row)) {
            const qint64 id = zu.value(row, f).toInt();
            out.push_back({id, name(database(), id)});
        }
    return out;
}

int Aufgabe::mitarbeiterHinzufuegen(const std::vector<qint64>& ids) {
    db::Cursor& zu = *session_->cursor(n(kZuordnungen));
    int neu = 0;
    for (qint64 p : ids) {
        // The search also sees rows added earlier in the same loop, so the ids 5, 5 and 0 add one
        // row and return 1 if 5 was not yet assigned.
        if (p == 0 || zu.locate([&](const db::Cursor& r) { return r.value(n(U::afu_nperid)).toInt() == p; }))
            continue;
        frame::neuer_datensatz(*session_, n(kZuordnungen), n(U::afu_nid));
        zu.setValue(n(U::afu_naufid), db::Value(id_));
        zu.setValue(n(U::afu_nperid), db::Value(p));
        ++neu;
    }
    if (neu > 0)
        lRemember_ = lnew_ = true;
    return neu;
}

bool Aufgabe::mitarbeiterEntfernen(qint64 id) {
    db::Cursor& zu = *session_->cursor(n(kZuordnungen));
    if (!zu.locate([&](const db::Cursor& r) { return r.value(n(U::afu_nperid)).toInt() == id; })) {
        frame::basemsgbox(QStringLiteral("Eintrag kann nicht gelöscht werden"), frame::IconExclamation, QStringLiteral("Löschen nicht möglich"));
        return false;
    }
    zu.markDeleted();
    lRemember_ = lnew_ = true;
    return true;
}

}  // namespace mivo::office
