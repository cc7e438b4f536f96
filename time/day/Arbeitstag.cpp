/*
 * Holds one person's working day as buffered rows of a data session: the day, its bookings in two
 * tables, the person's shifts and a log of time changes. The day must be opened or newly created
 * first, because the other steps take id, person and date from the current day row. Changes then
 * gather in the buffers, and saving asks its questions, brings the dependent rows into line and
 * writes the lot in one commit. The id ties bookings and log to the day, and a new day has one
 * before it is stored.
 */
#include "time/day/Arbeitstag.h"

#include "frame/core/AppContext.h"
#include "frame/core/GlobalSettings.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"
#include "time/ZeitDienste.h"
#include "time/Zeittext.h"
#include "time/day/Tagesrechnung.h"

namespace mivo::time::day {

using db::Value;

namespace A = mivo::fields::arbeitszeitist;
namespace I = mivo::fields::istzeit;
namespace S = mivo::fields::schicht;
namespace T = mivo::fields::timeprogress;
namespace P = mivo::fields::person;
namespace G = mivo::fields::tagplan;

namespace {

QString q(const char* name) { return QString::fromUtf8(name); }

// Midnight counts as no time, and seconds aren't looked at: 00:00:30 is empty too.
bool leereZeit(const QDateTime& d) { return !d.isValid() || (d.time().hour() == 0 && d.time().minute() == 0); }

int art(const db::Cursor& c, int row) { return int(c.value(row, c.fieldIndex(q(I::ist_nart))).toInt()); }

}  // namespace

Modus modusLesen() {
    // Both settings are compared exactly, without trimming: only the text "1" switches them on.
    return {frame::getglobsetting(QStringLiteral("NeueAWL"), QStringLiteral("0")) == QLatin1String("1"),
            frame::getglobsetting(QStringLiteral("FreieZeitangabe"), QStringLiteral("0")) == QLatin1String("1")};
}

Arbeitstag::Arbeitstag(db::DataSession& session, Modus modus) : s_(session), modus_(modus) {
    // The tables are opened without rows and filled later by requery. Until a day is opened, id()
    // and person() give 0 and datum() an invalid date.
    tag_ = &s_.openTable(q(A::kTable), {}, db::OpenSpec::none());
    ist_ = &s_.openTable(q(I::kTable), {}, db::OpenSpec::none());
    ist2_ = &s_.openTable(q(mivo::fields::istzeit2::kTable), {}, db::OpenSpec::none());
    schicht_ = &s_.openTable(q(S::kTable), {}, db::OpenSpec::none());
    verlauf_ = &s_.openTable(q(T::kTable), {}, db::OpenSpec::none());
}

qint64 Arbeitstag::id() const { return tag_->eof() ? 0 : tag_->value(q(A::azi_nid)).toInt(); }
qint64 Arbeitstag::person() const { return tag_->eof() ? 0 : tag_->value(q(A::azi_nperid)).toInt(); }
QDate Arbeitstag::datum() const { return tag_->eof() ? QDate() : tag_->value(q(A::azi_ddatum)).toDate(); }
// Asks the database rather than the cursor: a day just appended has its id in the buffer, but no
// stored row is counted for it until the commit.
bool Arbeitstag::istNeu() const {
    return !tag_->eof() &&
           s_.database().scalar(db::sqlText(u"SELECT COUNT(*) FROM {} WHERE {} = ?", A::kTable, A::azi_nid), {id()}).toInt() == 0;
}

std::optional<qint64> Arbeitstag::tagVon(const QDate& datum, qint64 person) const {
    const QVariant v = s_.database().scalar(
        db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND {} = ? AND \"row_deleted\" = %1", A::azi_nid, A::kTable, A::azi_nperid,
                    A::azi_ddatum)
            .arg(s_.database().falseLiteral()),
        {person, datum});
    // No row, a null and an id of 0 all mean that the person has no day on this date.
    if (!v.isValid() || v.isNull() || v.toLongLong() == 0)
        return std::nullopt;
    return v.toLongLong();
}

// The day row must be current before the rest is loaded, since target hours, bookings and shift
// are looked up by its date, person and id. On false the day cursor is empty, while bookings and
// shift are left as they were.
bool Arbeitstag::oeffnen(qint64 tagId) {
    tag_->requery(db::OpenSpec::byKey(q(A::azi_nid), tagId));
    if (!tag_->first())
        return false;
    sollSetzen();
    buchungenLaden();
    schichtLaden();
    return true;
}

void Arbeitstag::neuTag(const QDate& datum, qint64 person) {
    // A person has one day per date: if it exists it is opened, and the model's times don't touch
    // it.
    if (const auto vorhanden = tagVon(datum, person)) {
        oeffnen(*vorhanden);
        return;
    }
    Modellabfrage abfrage(s_.database());
    const Modellvorgabe v = modellvorgabe(abfrage.wotag(datum, {}, person));
    // The model's times as the day will have them: work past midnight ends on the next date.
    const Tageszeiten z = tageszeiten(datum, v.von, v.bis, v.pause);
    tag_->requery(db::OpenSpec::none());
    tag_->appendWithDefaults();
    tag_->setValue(q(A::azi_ddatum), datum);
    // Without a valid end the day ends on its own date.
    tag_->setValue(q(A::azi_ddatum2), z.tEnd.isValid() ? z.tEnd.date() : datum);
    tag_->setValue(q(A::azi_cvon), v.von);
    tag_->setValue(q(A::azi_cbis), v.bis);
    tag_->setValue(q(A::azi_nperid), person);
    tag_->setValue(q(A::azi_npause), Value::numeric(v.pause, 2));
    const char* pausen[] = {A::azi_cpause1, A::azi_cpause2, A::azi_cpause3, A::azi_cpause4};
    for (int i = 0; i < 4; ++i)
        tag_->setValue(q(pausen[i]), v.pausen[std::size_t(i)]);
    tag_->setValue(q(A::azi_lpause), true);
    soll_ = v.soll;
    // Comes after the append, because the bookings are sought by the new row's id. It also clears
    // out the bookings of a day that was open before.
    buchungenLaden();
    schichtLaden();
    // The preset times are logged like later changes. If no end could be worked out but the
    // model's end text is a readable time, that time is logged on the day's own date.
    if (z.tStart.isValid())
        verlauf(A::azi_cvon, z.tStart);
    if (z.tEnd.isValid())
        verlauf(A::azi_cbis, z.tEnd);
    else if (const auto bis = uhrzeit(v.bis))
        verlauf(A::azi_cbis, QDateTime(datum, *bis));
}

void Arbeitstag::sollSetzen() {
    Modellabfrage abfrage(s_.database());
    const Tagesmodell m = abfrage.wotag(datum(), {}, person());
    soll_ = sollStunden(m.art, m.zeile().stunden);
}

void Arbeitstag::buchungenLaden() {
    // Both booking tables use the same column names, so one condition serves them both.
    db::OpenSpec spec;
    spec.where = db::sqlText(u"{} = ?", I::ist_naziid);
    spec.params = {id()};
    ist_->requery(spec);
    ist2_->requery(spec);
}

void Arbeitstag::schichtLaden() {
    db::OpenSpec spec;
    spec.where = db::sqlText(u"{} = ?", S::sch_nperid);
    spec.params = {person()};
    schicht_->requery(spec);
    int jahr = 0;
    // The year must come from weekNumber and not from the date: the last days of December can lie
    // in week 1 of the next year, and the shift rows are matched by that pair.
    const int kw = datum().weekNumber(&jahr);
    const bool tagzeile = schicht_->locate([&](const db::Cursor& c) { return c.value(q(S::sch_dtag)).toDate() == datum(); });
    // A row dated on this very day goes before the row for the whole week, which carries no date.
    // When the day row is found the second search doesn't run, so the cursor still stands on it
    // when the model is read below.
    const bool wochenzeile = tagzeile || schicht_->locate([&](const db::Cursor& c) {
        return !c.value(q(S::sch_dtag)).toDate().isValid() && c.value(q(S::sch_nkw)).toInt() == kw &&
               c.value(q(S::sch_njahr)).toInt() == jahr;
    });
    schichtModell_ = wochenzeile ? schicht_->value(q(S::sch_nazeid)).toInt() : 0;
    schichtGeaendert_ = false;
}

qint64 Arbeitstag::schichtModell() const { return schichtModell_; }
// The mark isn't taken back by choosing the old model again: from 3 to 5 and back to 3 still
// counts as changed, until a save succeeds or the shift is loaded anew.
void Arbeitstag::schichtWaehlen(qint64 modell) {
    if (modell != schichtModell_)
        schichtGeaendert_ = true;
    schichtModell_ = modell;
}

// The row numbers are collected before the caller works on them, so a loop may move the cursor,
// mark rows deleted or append without disturbing itself. Rows appended meanwhile aren't visited.
std::vector<int> Arbeitstag::zeilen(const db::Cursor& tabelle) const {
    std::vector<int> out;
    const int f = tabelle.fieldIndex(q(I::ist_naziid));
    for (int r = 0; r < tabelle.rowCount(); ++r)
        if (tabelle.isVisible(r) && tabelle.value(r, f).toInt() == id())
            out.push_back(r);
    return out;
}

// Computed from the buffered texts at each call, so unsaved changes of the times already count.
Tageszeiten Arbeitstag::zeiten() const {
    return tageszeiten(datum(), tag_->value(q(A::azi_cvon)).toString(), tag_->value(q(A::azi_cbis)).toString(),
                       tag_->value(q(A::azi_npause)).toDouble());
}

double Arbeitstag::abgegolten() const {
    return s_.database().scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", P::per_nstueber2, P::kTable, P::per_nid), {person()}).toDouble();
}

// Puts worked hours and overtime into the buffered day only; they reach the database with the next
// commit. The overtime is returned for the caller to show or use.
double Arbeitstag::zusammenfassungSpeichern() {
    const double ist = zeiten().nHours;
    const double ueber = ueberstunden(ist, soll_, abgegolten());
    tag_->setValue(q(A::azi_nstd), Value::numeric(ist, 2));
    tag_->setValue(q(A::azi_nstueber), Value::numeric(ueber, 2));
    return ueber;
}

// Returns true only if the break was changed. Outside the new attendance manner, or with one of
// the two times missing, the day keeps its break.
bool Arbeitstag::calculatebreak() {
    if (!modus_.neueAnwesenheit)
        return false;
    const Tageszeiten z = zeiten();
    if (!z.tStart.isValid() || !z.tEnd.isValid())
        return false;
    std::array<QString, 4> fenster;
    const char* pausen[] = {A::azi_cpause1, A::azi_cpause2, A::azi_cpause3, A::azi_cpause4};
    for (int i = 0; i < 4; ++i)
        fenster[std::size_t(i)] = tag_->value(q(pausen[i])).toString();
    const double pause = runden2(Modellabfrage::pausenImZeitraum(z.tStart, z.tEnd, datum(), {fenster, fenster}));
    // Both sides are rounded before comparing, because the stored break has two decimals: a
    // computed 0.3333 against a stored 0.33 must not count as a change each time.
    if (pause == runden2(tag_->value(q(A::azi_npause)).toDouble()))
        return false;
    tag_->setValue(q(A::azi_lpause), true);
    tag_->setValue(q(A::azi_npause), Value::numeric(pause, 2));
    return true;
}

// True means the end date fits the times. Otherwise the date from amKorrektur is put in its place,
// and false tells the caller that the value has changed.
bool Arbeitstag::amPruefen() {
    const auto zurueck = amKorrektur(datum(), tag_->value(q(A::azi_cvon)).toString(), tag_->value(q(A::azi_cbis)).toString(),
                                     tag_->value(q(A::azi_ddatum2)).toDate());
    if (!zurueck)
        return true;
    tag_->setValue(q(A::azi_ddatum2), *zurueck);
    return false;
}

// Appends one log row to the buffer, to be written with the next commit. The person entered is the
// user logged in, not the one whose day it is, and the field is named by its column.
void Arbeitstag::verlauf(const char* feld, const QDateTime& wert, qint64 istId, qint64 ist2Id) {
    verlauf_->appendWithDefaults();
    verlauf_->setValue(q(T::tim_naziid), id());
    verlauf_->setValue(q(T::tim_nistid), istId);
    verlauf_->setValue(q(T::tim_nistid2), ist2Id);
    verlauf_->setValue(q(T::tim_nperid), qint64(frame::appContext().user.nuserlogin));
    verlauf_->setValue(q(T::tim_tchanged), QDateTime::currentDateTime());
    verlauf_->setValue(q(T::tim_tvalue), wert);
    verlauf_->setValue(q(T::tim_cfield), q(feld));
}

// True needs at least one booking of a kind above kGehen and no finished one in either table. A
// day without bookings is not an absence, so its come and go times are kept.
bool Arbeitstag::reineAbwesenheit() const {
    bool abwesenheit = false;
    for (const db::Cursor* c : {ist_, ist2_})
        for (int r : zeilen(*c)) {
            const int a = art(*c, r);
            if (a == kBeendet)
                return false;
            abwesenheit = abwesenheit || a > kGehen;
        }
    return abwesenheit;
}

// Brings the bookings of one kind in a table into line with the day's time. With a time given, a
// single booking is kept and only its stamp moved, and a missing one is appended. Without a time,
// or on a day of pure absence, those present are deleted.
void Arbeitstag::refreshtime(db::Cursor& tabelle, int artDerBuchung, const QDateTime& zeit, const QString& zeittext, bool abwesend) {
    std::vector<int> treffer;
    for (int r : zeilen(tabelle))
        if (art(tabelle, r) == artDerBuchung)
            treffer.push_back(r);
    const bool weg = zeittext.trimmed().isEmpty() || abwesend || treffer.size() > 1;
    if (weg) {
        for (int r : treffer) {
            tabelle.go(r);
            tabelle.markDeleted();
        }
        // Two come bookings (a copied day) give one again at the day's time.
        if (treffer.size() <= 1 || zeittext.trimmed().isEmpty() || abwesend)
            return;
        // Reached only with several bookings and a valid wish for one: with two come bookings and
        // "07:00" both are deleted, and the emptied list leads to one new row at that time.
        treffer.clear();
    }
    if (treffer.empty()) {
        tabelle.appendWithDefaults();
        tabelle.setValue(q(I::ist_naziid), id());
        tabelle.setValue(q(I::ist_nperid), person());
        tabelle.setValue(q(I::ist_nart), artDerBuchung);
    } else {
        tabelle.go(treffer.front());
    }
    tabelle.setValue(q(I::ist_ddatum), zeit);
}

bool Arbeitstag::transfer(bool loeschen) {
    if (!modus_.neueAnwesenheit)
        return false;
    // Running bookings take their begin as their date before the copying starts, so the copies
    // carry it as well.
    for (db::Cursor* c : {ist_, ist2_})
        for (int r : zeilen(*c))
            if (art(*c, r) == kBegonnen) {
                c->go(r);
                c->setValue(q(I::ist_ddatum), c->value(q(I::ist_tbeginn)));
            }
    for (int r : zeilen(*ist_)) {
        ist_->go(r);
        // A filled reference says that the row already has its copy, so repeated saves don't copy
        // it again.
        if (ist_->value(q(I::ist_nistid2)).toInt() != 0)
            continue;
        // Rows with zero hours are passed over unless they are running. Come and go are kept in
        // both tables by refreshtime.
        if (ist_->value(q(I::ist_nte)).toDouble() == 0 && art(*ist_, r) != kBegonnen)
            continue;
        const qint64 kopie = ist2_->appendWithDefaults();
        for (const auto& feld : ist_->fields()) {
            // The copy keeps its own key, so the source's key is left out, and so are the mark
            // ist_lub and columns the second table doesn't have.
            if (feld.name == q(I::ist_nid) || feld.name == q(I::ist_lub) || !ist2_->hasField(feld.name))
                continue;
            ist2_->setValue(feld.name, ist_->value(feld.name));
        }
        ist_->go(r);
        // Either the source row goes, or it stays and remembers its copy, which is what the check
        // at the top of the loop looks for.
        if (loeschen) {
            ist_->markDeleted();
        } else {
            ist_->setValue(q(I::ist_nistid2), kopie);
            ist_->setValue(q(I::ist_lub), true);
        }
    }
    return true;
}

// The order matters: running steps are finished before the plan entries are made, the old stamps
// are read before come and go are rewritten, and the commit comes after all of it. If a question
// is refused, the method ends before these steps.
Speicherergebnis Arbeitstag::speichern(const Speicherfragen& fragen, bool revert) {
    const auto hinweis = [&](const QString& text) {
        if (fragen.hinweis)
            fragen.hinweis(text);
    };
    // A question that isn't supplied counts as answered with no. Without tagAnlegen an empty new
    // day isn't created, and without feiertagGearbeitet nothing is saved on a holiday.
    const auto ja = [](const std::function<bool()>& frage) { return frage && frage(); };
    const QDate d = datum();
    const auto zeilenIst = zeilen(*ist_);
    const auto zeilenIst2 = zeilen(*ist2_);

    // Every question first: nothing is written until all are answered.
    if (d > QDate::currentDate())
        for (int r : zeilenIst)
            if (ist_->value(r, ist_->fieldIndex(q(I::ist_nkosid2))).toInt() == 0 && art(*ist_, r) != kKommen && art(*ist_, r) != kGehen) {
                // Only a notice, given once for the day however many bookings are concerned;
                // saving goes on.
                hinweis(QStringLiteral("Sie haben Zeiten in der Zukunft eingetragen!"));
                break;
            }
    if (istNeu() && zeilenIst.empty() && zeilenIst2.empty() && !ja(fragen.tagAnlegen)) {
        // With revert the whole session's buffer is thrown away and the day cursor emptied, so
        // id() is 0 afterwards and a day must be opened again.
        if (revert) {
            s_.revertAll();
            tag_->requery(db::OpenSpec::none());
        }
        return {Speicherstand::Abgebrochen, {}};
    }
    if (Modellabfrage(s_.database()).istFeiertag(d) && !ja(fragen.feiertagGearbeitet))
        return {Speicherstand::Abgebrochen, {}};
    bool laufende = false;
    // Only steps that were already running when they were read lead to the question. One begun in
    // the present editing has no running state among its original values and doesn't ask.
    for (int r : zeilenIst)
        laufende = laufende || (art(*ist_, r) == kBegonnen && !ist_->rowAt(r).originalValues().empty() &&
                                ist_->rowAt(r).originalValue(ist_->fieldIndex(q(I::ist_nart))).toInt() == kBegonnen);
    const bool beenden = laufende && ja(fragen.begonneneBeenden);
    const bool fuerWoche = schichtGeaendert_ && ja(fragen.schichtFuerWoche);
    for (int r : zeilenIst)
        if (art(*ist_, r) == kBeendet && ist_->value(r, ist_->fieldIndex(q(I::ist_narbid))).toInt() == 0 &&
            ist_->value(r, ist_->fieldIndex(q(I::ist_nkosid))).toInt() == 0) {
            // The first finished step with neither work step nor cost centre is enough for the
            // notice, and it doesn't stop the save.
            hinweis(QStringLiteral("Es fehlt die Kostenstelle"));
            break;
        }

    zusammenfassungSpeichern();
    // A yes finishes the running steps in both tables, including those begun just now. This has to
    // precede the plan entries, which are made for finished steps only.
    if (beenden)
        for (db::Cursor* c : {ist_, ist2_})
            for (int r : zeilen(*c))
                if (art(*c, r) == kBegonnen) {
                    c->go(r);
                    c->setValue(q(I::ist_nart), kBeendet);
                }

    // Day-plan entries of the finished steps.
    db::OpenSpec planSpec;
    planSpec.where = db::sqlText(u"{} IN (SELECT {} FROM {} WHERE {} = ?)", G::tag_nid, I::ist_ntagid, I::kTable, I::ist_naziid);
    planSpec.params = {id()};
    db::Cursor& plan = s_.openTable(q(G::kTable), {}, planSpec);
    plan.requery(planSpec);
    for (int r : zeilen(*ist_)) {
        if (art(*ist_, r) != kBeendet)
            continue;
        ist_->go(r);
        const qint64 eintrag = ist_->value(q(I::ist_ntagid)).toInt();
        // A step that knows its plan entry updates it; without a reference, or if the entry can't
        // be found, a new one is appended. Either way the plan cursor stands on the row the next
        // lines fill.
        if (eintrag == 0 || !plan.locateById(eintrag))
            plan.appendWithDefaults();
        plan.setValue(q(G::tag_nperid1), ist_->value(q(I::ist_nperid)));
        plan.setValue(q(G::tag_narbid), ist_->value(q(I::ist_narbid)));
        // A step without a begin (one stamped running, then finished) is dated by its end.
        const QDateTime beginn = ist_->value(q(I::ist_tbeginn)).toDateTime();
        const QDateTime ende = ist_->value(q(I::ist_ddatum)).toDateTime();
        plan.setValue(q(G::tag_dfert), beginn.isValid() ? beginn.date() : ende.isValid() ? ende.date() : d);
        plan.setValue(q(G::tag_naufid), ist_->value(q(I::ist_naufid)));
        plan.setValue(q(G::tag_nadtid), ist_->value(q(I::ist_nadtid)));
        ist_->go(r);
        // Written back so that the next save finds this entry instead of appending a second one.
        ist_->setValue(q(I::ist_ntagid), plan.id());
    }
    for (int r : zeilen(*ist_)) {
        const int a = art(*ist_, r);
        if (a != 0 && a != 9 && a != 10 && a != 11)
            continue;
        ist_->go(r);
        // A missing date becomes the day's midnight. leereZeit treats that as no time, so it isn't
        // taken for a real stamp.
        if (!ist_->value(q(I::ist_ddatum)).toDateTime().isValid())
            ist_->setValue(q(I::ist_ddatum), QDateTime(d, QTime(0, 0)));
        if (ist_->value(q(I::ist_nperid)).toInt() == 0)
            ist_->setValue(q(I::ist_nperid), person());
    }

    // The stamps as they stand before come and go are rewritten from the day's times.
    QDateTime erstesKommen, letztesGehen;
    for (db::Cursor* c : {ist_, ist2_})
        for (int r : zeilen(*c)) {
            const QDateTime t = c->value(r, c->fieldIndex(q(I::ist_ddatum))).toDateTime();
            if (leereZeit(t))
                continue;
            // Earliest come and latest go over both tables: comes at 06:52 and 12:31 with goes at
            // 12:01 and 16:05 give 06:52 and 16:05.
            if (art(*c, r) == kKommen && (!erstesKommen.isValid() || t < erstesKommen))
                erstesKommen = t;
            if (art(*c, r) == kGehen && (!letztesGehen.isValid() || t > letztesGehen))
                letztesGehen = t;
        }

    const Tageszeiten z = zeiten();
    // Worked out after running steps were finished, because a finished step means that the day is
    // no pure absence.
    const bool abwesend = reineAbwesenheit();
    for (db::Cursor* c : {ist_, ist2_})
        refreshtime(*c, kKommen, z.tStart, z.cFrom, abwesend);
    for (db::Cursor* c : {ist_, ist2_})
        refreshtime(*c, kGehen, z.tEnd, z.cTo, abwesend);
    // Follows the rewriting of come and go. The source rows stay and are linked to their copies.
    transfer(false);

    // The shift, as the answer chose.
    if (schichtGeaendert_) {
        int jahr = 0;
        const int kw = d.weekNumber(&jahr);
        // An invalid date leaves the day column unset, which makes the row one for the whole week.
        const auto zeileSetzen = [&](const QDate& tag) {
            schicht_->appendWithDefaults();
            schicht_->setValue(q(S::sch_nperid), person());
            schicht_->setValue(q(S::sch_nkw), kw);
            schicht_->setValue(q(S::sch_njahr), jahr);
            if (tag.isValid())
                schicht_->setValue(q(S::sch_dtag), tag);
        };
        // On success the cursor stays on the row found, and zeileSetzen leaves it on the new one.
        // The model is written to that current row at the end, whichever branch ran.
        const auto finden = [&](bool tagzeile) {
            return schicht_->locate([&](const db::Cursor& c) {
                const QDate t = c.value(q(S::sch_dtag)).toDate();
                return tagzeile ? t == d
                                : !t.isValid() && c.value(q(S::sch_nkw)).toInt() == kw && c.value(q(S::sch_njahr)).toInt() == jahr;
            });
        };
        if (fuerWoche) {
            // Single-day rows of this week must go, since schichtLaden prefers them and they would
            // hide the week's choice. If the week has model 3 and its Wednesday model 5, choosing
            // 7 for the week deletes the Wednesday row and sets the week row to 7.
            for (int r = 0; r < schicht_->rowCount(); ++r) {
                schicht_->go(r);
                if (schicht_->isVisible(r) && schicht_->value(q(S::sch_dtag)).toDate().isValid() &&
                    schicht_->value(q(S::sch_nkw)).toInt() == kw && schicht_->value(q(S::sch_njahr)).toInt() == jahr)
                    schicht_->markDeleted();
            }
            if (!finden(false))
                zeileSetzen({});
        } else if (!finden(true)) {
            zeileSetzen(d);
        }
        schicht_->setValue(q(S::sch_nazeid), schichtModell_);
    }

    const db::CommitResult r = s_.commitAll();
    // On failure the shift stays marked as changed, so the next attempt asks about it and writes
    // it again. Conflicts are reported in preference to the general error text.
    if (!r.ok)
        return {Speicherstand::Fehler, r.conflicts.empty() ? r.error : r.conflictText()};
    schichtGeaendert_ = false;

    // Left pending for OK, and read from the stamps as they stood before they were rewritten.
    if (frame::getglobsetting(QStringLiteral("Arbeitszeitist anpassen"), QStringLiteral("0")) == QLatin1String("1")) {
        if (erstesKommen.isValid()) {
            const auto& runden = zeitDienste().rundzeit;
            // Rounding is an optional service: if none is set, the stamp is used as it stands. The
            // text keeps hours and minutes only, so 06:52:40 becomes 06:52.
            const QDateTime t = runden ? runden(erstesKommen, false) : erstesKommen;
            tag_->setValue(q(A::azi_cvon), t.time().toString(QStringLiteral("HH:mm")));
        }
        if (letztesGehen.isValid())
            tag_->setValue(q(A::azi_cbis), letztesGehen.time().toString(QStringLiteral("HH:mm")));
        // Computed after both texts are set, because zeiten() reads them from the buffer.
        tag_->setValue(q(A::azi_nstd), Value::numeric(zeiten().nHours, 2));
    }
    return {};
}

}  // namespace mivo::time::day
