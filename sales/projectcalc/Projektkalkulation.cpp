/*
 * Carries one project calculation through its life on the cursors of a data session: the position,
 * its calculation article, that article's lines and the project head. Opening comes first, because
 * it fills the cursors and the ids that the other methods rely on. Calculating sums the lines into
 * the article's price, the surcharge chain turns that into a final value, and taking it over
 * writes it to the position. Imports append lines and store them at once, while the closing step
 * refreshes the project's value and time before the save.
 */
#include "sales/projectcalc/Projektkalkulation.h"

#include "articles/ArtikelDienste.h"
#include "articles/ArtikelKopie.h"
#include "articles/KalkDienste.h"
#include "articles/Rechnen.h"
#include "articles/bom/Zeilenpreise.h"
#include "frame/core/AppContext.h"
#include "frame/core/GlobalSettings.h"
#include "frame/dialogs/MessageService.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/SqlText.h"
#include "platform/db/StoredValues.h"
#include "sales/projectcalc/Kalkulationsnummer.h"
#include "sales/projectcalc/Projektwert.h"
#include "schema/Fields.h"

#include <QRegularExpression>
#include <QSqlQuery>

#include <algorithm>
#include <map>
#include <set>

namespace mivo::sales::projectcalc {

namespace F = mivo::fields;
namespace A = F::auftrag;
namespace D = F::auftragdetail;
namespace R = F::artikel;
namespace S = F::stueckliste;
using namespace articles::rechnen;

namespace {

QString n(const char* name) { return QString::fromUtf8(name); }
const QString kTitel = QStringLiteral("mivo");
const QString kInternerFehler = QStringLiteral("interner Fehler");

// What a copy keeps of its own: key, project, dates of its planning and its number.
const std::set<QString>& ohneKopie() {
    static const std::set<QString> felder = {n(D::adt_nid),   n(D::adt_naufid), n(D::adt_nkw),  n(D::adt_njahr), n(D::adt_ldate),
                                             n(D::adt_nmonid), n(D::adt_dfert), n(D::adt_lfix), n(D::adt_npos)};
    return felder;
}

// Both arrays run in step: index i names the text and the percentage of the same surcharge, and i
// + 1 is the number in the global settings' names.
const char* const kTextFelder[] = {R::art_cparam1, R::art_cparam2, R::art_cparam3};
const char* const kProzentFelder[] = {R::art_nparam1, R::art_nparam2, R::art_nparam3};

// Trims before it splits, so leading blank lines do not yield an empty result: a text of a line
// break, "Tor", a line break and "blau" gives "Tor".
QString ersteZeile(const QString& text) {
    const QString t = text.trimmed();
    return t.section(QRegularExpression(QStringLiteral("[\r\n]")), 0, 0).trimmed();
}

}  // namespace

Projektkalkulation::Projektkalkulation(db::DataSession& session, std::function<bool()> speichern)
    : session_(session), speichern_(std::move(speichern)) {}

// The three accessors look the cursor up by its alias and dereference it without a check, so they
// may be called only after oeffnen has opened that cursor.
db::Cursor& Projektkalkulation::position() const { return *session_.cursor(kPosition); }
db::Cursor& Projektkalkulation::artikel() const { return *session_.cursor(kArtikel); }
db::Cursor& Projektkalkulation::kopf() const { return *session_.cursor(kKopf); }

qint64 Projektkalkulation::kunde() const { return kopf().value(n(A::auf_nadrid)).toInt(); }

// A save function passed to the constructor replaces the session's own commit completely,
// including its message. Otherwise everything changed in the session is committed, not just the
// calculation.
bool Projektkalkulation::speichern() {
    if (speichern_)
        return speichern_();
    const db::CommitResult r = session_.commitAll();
    if (!r.ok)
        frame::detailmsgbox(QStringLiteral("Datensatz wurde nicht gespeichert"), r.conflicts.empty() ? r.error : r.conflictText(),
                            frame::IconStop, kTitel);
    return r.ok;
}

// Opens an existing calculation, starts a new one or makes a copy. The order matters: the position
// comes first because its id is the key of the article, then the project head, which supplies
// lock, plant and customer, then the article, and last the lines, which need the article's id. A
// failure after a new position was appended takes it back.
ProjektkalkOeffnung Projektkalkulation::oeffnen(const ProjektkalkAufruf& aufruf) {
    db::Database& database = session_.database();
    db::Cursor& pos = session_.openTable(n(D::kTable), kPosition, db::OpenSpec::none());
    const bool neu = aufruf.nid == 0;
    qint64 aufid = aufruf.naufid;
    if (neu) {
        const bool belegDa =
            database.scalar(db::sqlText(u"SELECT COUNT(*) FROM {} WHERE {} = ? AND \"row_deleted\" = %1", A::kTable, A::auf_nid).arg(database.falseLiteral()),
                            {aufid})
                .toInt() > 0;
        if (!belegDa) {
            frame::basemsgbox(kInternerFehler, frame::IconStop, kTitel);
            return ProjektkalkOeffnung::Fehlgeschlagen;
        }
        pos.appendWithDefaults();
        pos.setValue(n(D::adt_naufid), db::Value(aufid));
        // This runs after the check that the project exists, since the number is built from the
        // project's own number.
        pos.setValue(n(D::adt_npos), db::Value(naechsteKalkulationsnummer(database, aufid, aufruf.nrev)));
        pos.setValue(n(D::adt_nmenge), db::Value(1));
        // The copy goes over the defaults set above, so the quantity 1 gives way to the source's
        // quantity, while project and number stay because they are exempt from copying.
        if (aufruf.ncopy != 0 && !kopieren(aufruf.ncopy)) {
            pos.revert();
            return ProjektkalkOeffnung::Fehlgeschlagen;
        }
    } else {
        pos.requery(db::OpenSpec::byKey(n(D::adt_nid), aufruf.nid));
        if (!pos.first()) {
            frame::basemsgbox(kInternerFehler, frame::IconStop, kTitel);
            return ProjektkalkOeffnung::Fehlgeschlagen;
        }
        // An existing calculation names its project itself; the project id of the call is not used
        // then.
        aufid = pos.value(n(D::adt_naufid)).toInt();
    }
    // From here on the id stands for the position, also for a new row that is not stored yet, and
    // the article refers to it.
    adtid_ = pos.id();
    db::Cursor& k = session_.openTable(n(A::kTable), kKopf, db::OpenSpec::byKey(n(A::auf_nid), aufid));
    if (!k.first()) {
        pos.revert();
        frame::basemsgbox(kInternerFehler, frame::IconStop, kTitel);
        return ProjektkalkOeffnung::Fehlgeschlagen;
    }
    naufid_ = aufid;
    // Either the project's lock or the caller's wish makes the calculation read-only; the editing
    // methods then return without changing or saving.
    lreadonly_ = k.value(n(A::auf_lsperre)).toBool() || aufruf.nurLesen;
    if (lreadonly_ && neu) {
        pos.revert();
        frame::basemsgbox(QStringLiteral("Das Projekt ist gesperrt."), frame::IconStop, kTitel);
        return ProjektkalkOeffnung::Fehlgeschlagen;
    }
    werkSetzen(aufid, int(k.value(n(A::auf_nstatus)).toInt()));
    // Runs after the copying on purpose: delivery date, order number and revision were copied from
    // the source and are replaced here by those of the target project and the call.
    if (neu) {
        pos.setValue(n(D::adt_dldate), k.value(n(A::auf_dldate)));
        pos.setValue(n(D::adt_ckonr), db::Value(k.value(n(A::auf_ckonr)).toString().left(50)));
        pos.setValue(n(D::adt_nkw), k.value(n(A::auf_nkw)));
        pos.setValue(n(D::adt_njahr), k.value(n(A::auf_njahr)));
        pos.setValue(n(D::adt_dfert), k.value(n(A::auf_dfert)));
        pos.setValue(n(D::adt_nrev), db::Value(aufruf.nrev));
    }
    {
        namespace Ad = F::adresse;
        const QString match = database
                                  .scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", Ad::adr_cmatch, Ad::kTable, Ad::adr_nid),
                                          {k.value(n(A::auf_nadrid)).toInt()})
                                  .toString()
                                  .trimmed();
        caption_ = k.value(n(A::auf_cfaufnr)).toString().trimmed() + QLatin1Char(' ') + match;
    }
    // The source's calculation article with the lowest id serves as the template. If the source
    // has none, the 0 leads to a fresh article.
    qint64 quellArtikel = 0;
    if (neu && aufruf.ncopy != 0)
        quellArtikel = database
                           .scalar(db::sqlText(u"SELECT MIN({}) FROM {} WHERE {} = ? AND \"row_deleted\" = %1", R::art_nid, R::kTable, R::art_nadtid)
                                       .arg(database.falseLiteral()),
                                   {aufruf.ncopy})
                           .toLongLong();
    // By now several cursors may hold unsaved rows, so the whole session is reverted, not just the
    // position.
    if (!kalkulationsartikel(quellArtikel)) {
        session_.revertAll();
        return ProjektkalkOeffnung::Fehlgeschlagen;
    }
    // Finds the position again by id instead of relying on the row that the article step left
    // current.
    pos.locateById(adtid_);
    db::OpenSpec zeilen = db::OpenSpec::byKey(n(S::stu_nartid), artnid_);
    zeilen.order = n(S::stu_nartid);
    // If the line cursor is already open it is only pointed at the new article, so the alias stays
    // valid for whoever uses it.
    if (db::Cursor* offen = session_.cursor(kZeilen))
        offen->requery(zeilen);
    else
        session_.openTable(n(S::kTable), kZeilen, zeilen);
    if (neu && aufruf.ncopy != 0) {
        // A copy is made and stored without a window; a caller may copy several in a row.
        if (!speichern())
            return ProjektkalkOeffnung::Fehlgeschlagen;
        return ProjektkalkOeffnung::Kopiert;
    }
    return ProjektkalkOeffnung::Offen;
}

// Copies the position's fields into the row just appended, which must be the current one. Only
// fields present in both cursors are taken, and the source's id is noted in the new row. The
// helper cursor is closed whether or not the source was found, so its alias is free for the next
// copy.
bool Projektkalkulation::kopieren(qint64 quelle) {
    db::Cursor& q = session_.openTable(n(D::kTable), QStringLiteral("kopiequelle"), db::OpenSpec::byKey(n(D::adt_nid), quelle));
    const bool da = q.first();
    if (da) {
        db::Cursor& pos = position();
        for (const db::FieldMeta& f : q.fields())
            if (!ohneKopie().count(f.name) && pos.hasField(f.name))
                pos.setValue(f.name, q.value(f.name));
        pos.setValue(n(D::adt_ncpyid), db::Value(quelle));
    }
    session_.close(QStringLiteral("kopiequelle"));
    if (!da)
        frame::basemsgbox(kInternerFehler, frame::IconStop, kTitel);
    return da;
}

// Makes sure that the position has its article and sets artnid_. With a source, the article is
// copied first and then found by the requery below; without one, an existing article is loaded or
// a new one is appended.
bool Projektkalkulation::kalkulationsartikel(qint64 quelleArtikel) {
    if (quelleArtikel != 0) {
        articles::KopieAufruf a;
        a.ncopy = quelleArtikel;
        a.nadrid = kunde();
        a.nadtid = adtid_;
        // The copy is one transaction of its own and tells its own failure.
        if (articles::copy_artikel(session_, a) == 0)
            return false;
        position().locateById(adtid_);
    }
    db::Cursor& art = session_.isOpen(kArtikel) ? *session_.cursor(kArtikel)
                                                : session_.openTable(n(R::kTable), kArtikel, db::OpenSpec::none());
    art.requery(db::OpenSpec::byKey(n(R::art_nadtid), adtid_));
    // Also reached by an existing position that has no article yet; it then gets one with the
    // default surcharges.
    if (!art.first()) {
        art.appendWithDefaults();
        art.setValue(n(R::art_nfert), db::Value(4));
        art.setValue(n(R::art_nadtid), db::Value(adtid_));
        art.setValue(n(R::art_nadrid), db::Value(kunde()));
        // Surcharge 1 comes from "Aufschlag1" and "NAufschlag1", and so on up to 3. A missing
        // percentage is read as "0", and the text is cut to 30 characters.
        for (int i = 0; i < 3; ++i) {
            const QString nr = QString::number(i + 1);
            art.setValue(n(kTextFelder[i]), db::Value(frame::getglobsetting(QStringLiteral("Aufschlag") + nr, {}).left(30)));
            art.setValue(n(kProzentFelder[i]),
                         db::Value(prozentAusEinstellung(frame::getglobsetting(QStringLiteral("NAufschlag") + nr, QStringLiteral("0")))));
        }
    }
    artnid_ = art.id();
    return true;
}

// Sets the application's current plant from the folders the project is filed in under its status.
// That plant later decides how the overview groups the lines.
void Projektkalkulation::werkSetzen(qint64 aufid, int art) {
    namespace K = F::kategorien;
    namespace Z = F::katzuordnung;
    db::Database& database = session_.database();
    QSqlQuery q = database.exec(db::sqlText(u"SELECT k.{} FROM {} z JOIN {} k ON k.{} = z.{} WHERE z.{} = ? AND z.{} = ? AND z.\"row_deleted\" = %1 "
                                            u"AND k.\"row_deleted\" = %1",
                                            K::kat_nwerid, Z::kTable, K::kTable, K::kat_nid, Z::akt_nkatid, Z::akt_nzuord, Z::akt_nstatus)
                                    .arg(database.falseLiteral()),
                                {aufid, art});
    std::vector<qint64> werke;
    while (q.next())
        werke.push_back(q.value(0).toLongLong());
    // Only an unambiguous answer counts. No folder, plant 0 or two folder rows, even of the same
    // plant, leave the current plant as it was.
    if (werke.size() == 1 && werke.front() != 0)
        frame::appContext().nav.akt_nwerid = werke.front();
}

bool Projektkalkulation::preisGesperrt() const { return artikel().value(n(R::art_lvk)).toBool(); }

std::array<Aufschlag, 3> Projektkalkulation::aufschlaege() const {
    std::array<Aufschlag, 3> a;
    for (int i = 0; i < 3; ++i)
        a[std::size_t(i)] = {artikel().value(n(kTextFelder[i])).toString().trimmed(), artikel().value(n(kProzentFelder[i])).toDecimal()};
    return a;
}

// Starts from the sales sum stored in the article, not from the lines, so the chain is only as
// current as the last kalkulieren. No value means that a surcharge is too high, which the callers
// report to the user.
std::optional<Aufschlagkette> Projektkalkulation::kette() const {
    const auto a = aufschlaege();
    return aufschlagkette(artikel().value(n(R::art_nvk)).toDecimal(), {a[0].prozent, a[1].prozent, a[2].prozent});
}

// Saves, lets the material calculation reprice the lines, then sums them and puts the sales sum
// into the article. Read-only calculations skip the first two steps. The result is empty only when
// the save fails.
std::optional<Kalkulationsuebersicht> Projektkalkulation::kalkulieren() {
    if (!lreadonly_ && !speichern())
        return std::nullopt;
    db::Cursor& zeilen = *session_.cursor(kZeilen);
    if (!lreadonly_) {
        try {
            // Throws DienstFehlt when no such service is installed, which is why the call stands
            // inside the try.
            const auto& mat = articles::dienst(articles::kalkDienste().matKalkulieren, "Materialkalkulation");
            mat(session_, articles::MatKalkAufruf{artnid_, 0, true, articles::bom::eignerMasse(session_, kArtikel, artnid_), kZeilen});
        } catch (const articles::DienstFehlt& f) {
            // The lines keep their prices; the sums are still right for them.
            frame::basemsgbox(f.text(), frame::IconExclamation, kTitel);
        }
    }
    Kalkulationsuebersicht u = kalkulationsuebersicht(session_.database(), zeilen, artnid_, frame::appContext().nav.akt_nwerid);
    // The next lines read and write the current article row, so the calculation's own article is
    // located first.
    artikel().locateById(artnid_);
    // Also when only shown: the chain and the print follow the lines; nothing is saved then.
    if (artikel().value(n(R::art_nvk)).toDecimal() != u.summe.vk)
        artikel().setValue(n(R::art_nvk), db::Value(u.summe.vk));
    return u;
}

// Writes the end of the surcharge chain to the position as its price. The price lock and a failed
// chain are checked before any field is touched, so a refusal leaves the position unchanged.
bool Projektkalkulation::uebernehmen() {
    if (lreadonly_ || preisGesperrt())
        return false;
    // Guards against pricing this position from an article that belongs to another one.
    if (!artikel().locateById(artnid_) || artikel().value(n(R::art_nadtid)).toInt() != adtid_) {
        frame::basemsgbox(QStringLiteral("interner fehler"), frame::IconStop, kTitel);
        return false;
    }
    const std::optional<Aufschlagkette> k = kette();
    if (!k) {
        frame::basemsgbox(kAufschlagZuHoch, frame::IconStop, QStringLiteral("Eingabefehler"));
        return false;
    }
    position().locateById(adtid_);
    position().setValue(n(D::adt_nvk), db::Value(k->endwert()));
    position().setValue(n(D::adt_nvko), db::Value(k->endwert()));
    if (!speichern())
        return false;
    frame::basemsgbox(QStringLiteral("Preis wurde übernommen"), frame::IconInformation, kTitel, 1);
    return true;
}

bool Projektkalkulation::alsDefaultSpeichern() {
    if (frame::appContext().user.nuserlogin != 1 || preisGesperrt())
        return false;
    const auto a = aufschlaege();
    // Tests the percentages themselves, as no price is needed here: 99.99 passes, 100 is refused,
    // and nothing is saved if one of the three fails.
    if (std::any_of(a.begin(), a.end(), [](const Aufschlag& x) { return x.prozent >= Decimal(100); })) {
        frame::basemsgbox(kAufschlagZuHoch, frame::IconStop, QStringLiteral("Eingabefehler"));
        return false;
    }
    bool ok = true;
    for (int i = 0; i < 3; ++i) {
        const QString nr = QString::number(i + 1);
        // The call stands before "&& ok", so the remaining settings are still written after one
        // has failed, and the result tells whether all succeeded.
        ok = frame::saveglobsetting(QStringLiteral("Aufschlag") + nr, a[std::size_t(i)].text) && ok;
        ok = frame::saveglobsetting(QStringLiteral("NAufschlag") + nr, prozentAlsEinstellung(a[std::size_t(i)].prozent)) && ok;
    }
    return ok;
}

// Returns one more than the highest sort number among the article's visible lines: 3 and 7 give 8.
// The flag tells "no line yet" apart from a highest value of 0 or below, so an empty calculation
// starts at 1.
qint64 Projektkalkulation::naechsteSortierung() const {
    const db::Cursor& z = *session_.cursor(kZeilen);
    const int nart = z.fieldIndex(n(S::stu_nartid)), nsort = z.fieldIndex(n(S::stu_nsort));
    qint64 hoechste = 0;
    bool eine = false;
    for (int r = 0; r < z.rowCount(); ++r)
        if (z.isVisible(r) && z.value(r, nart).toInt() == artnid_)
            hoechste = eine ? std::max(hoechste, z.value(r, nsort).toInt()) : z.value(r, nsort).toInt(), eine = true;
    return eine ? hoechste + 1 : 1;
}

// Appends a line with the values common to all imports and then lets the caller fill in the rest,
// so the caller's values win over the defaults. The counter is passed by reference and raised per
// line, which keeps the lines in import order.
void Projektkalkulation::zeileAnhaengen(const std::function<void(db::Cursor&)>& fuellen, qint64& sort) {
    db::Cursor& z = *session_.cursor(kZeilen);
    z.appendWithDefaults();
    z.setValue(n(S::stu_nartid), db::Value(artnid_));
    // Both factors multiply the line's values, so 1 means no surcharge; with 0 the sales value and
    // the weight price would come out as 0.
    z.setValue(n(S::stu_nkalk1), db::Value(1));
    z.setValue(n(S::stu_nkalk2), db::Value(1));
    z.setValue(n(S::stu_nsort), db::Value(++sort));
    fuellen(z);
}

// Appends one line per cost line, then one freight line per supplier, and saves them together. The
// result counts both kinds, so it can exceed the number of cost lines; it is 0 if the save fails.
int Projektkalkulation::materialUebernehmen(const std::vector<Kostenzeile>& zeilen, const std::function<void(const QString&)>& meldung) {
    if (lreadonly_ || zeilen.empty())
        return 0;
    db::Database& database = session_.database();
    // The components' drawing numbers and surcharge factors.
    std::map<qint64, std::pair<QString, Decimal>> komponenten;
    // Each article is queried once, however many lines use it.
    for (const Kostenzeile& k : zeilen)
        if (k.artikel != 0 && !komponenten.count(k.artikel)) {
            QSqlQuery q = database.exec(db::sqlText(u"SELECT {}, {} FROM {} WHERE {} = ?", R::art_cteil, R::art_nkalk, R::kTable, R::art_nid), {k.artikel});
            // An article that is not found is remembered with an empty drawing number and a
            // default factor, so the import goes on.
            komponenten[k.artikel] = q.next() ? std::pair{q.value(0).toString().trimmed(), db::storedDecimal(q.value(1))} : std::pair{QString(), Decimal()};
        }
    qint64 sort = naechsteSortierung();
    int neu = 0;
    std::map<qint64, Decimal> fracht;  // per supplier, in the order suppliers come
    // The map sorts by supplier id, so this list keeps the order in which the suppliers first
    // appear.
    std::vector<qint64> lieferanten;
    for (const Kostenzeile& k : zeilen) {
        ++neu;
        if (meldung)
            meldung(QStringLiteral("%1 von %2").arg(neu).arg(zeilen.size()));
        zeileAnhaengen(
            [&](db::Cursor& z) {
                z.setValue(n(S::stu_cartbez), db::Value(k.bezeichnung));
                z.setValue(n(S::stu_nuartid), db::Value(k.artikel));
                z.setValue(n(S::stu_nmenge), db::Value(k.menge));
                z.setValue(n(S::stu_nbreit), db::Value(k.breit));
                z.setValue(n(S::stu_nhoch), db::Value(k.hoch));
                z.setValue(n(S::stu_npreis), db::Value(k.preis));
                z.setValue(n(S::stu_nek), db::Value(k.ek));
                z.setValue(n(S::stu_nadrid), db::Value(k.lieferant));
                z.setValue(n(S::stu_mbem), db::Value(k.notiz));
                if (k.artikel != 0) {
                    z.setValue(n(S::stu_cteil), db::Value(komponenten[k.artikel].first));
                    z.setValue(n(S::stu_nkalk3), db::Value(komponenten[k.artikel].second));
                }
                z.setValue(n(S::stu_neinid), db::Value(k.einheit));
                z.setValue(n(S::stu_neinid2), db::Value(k.einheit2));
                z.setValue(n(S::stu_ngrpid), db::Value(k.kostenart));
            },
            sort);
        // This must come before the sum below, because the access through operator[] creates the
        // entry and the supplier would then never be listed.
        if (!fracht.count(k.lieferant))
            lieferanten.push_back(k.lieferant);
        fracht[k.lieferant] = add(fracht[k.lieferant], k.fracht);
    }
    if (meldung)
        meldung(QStringLiteral("Frachtberechnung"));
    // Suppliers without freight get no line. If supplier 5 has freight of 10 and 15 and supplier 8
    // has 0, one line with price 25 is added, for supplier 5.
    for (qint64 l : lieferanten) {
        if (fracht[l].isZero())
            continue;
        ++neu;
        zeileAnhaengen(
            [&](db::Cursor& z) {
                // Without a component the freight is part of the sales sum but not of the report
                // rows; with a purchase price of 0 it adds nothing to the purchase sum.
                z.setValue(n(S::stu_nuartid), db::Value(0));
                z.setValue(n(S::stu_nmenge), db::Value(1));
                z.setValue(n(S::stu_npreis), db::Value(fracht[l]));
                z.setValue(n(S::stu_nek), db::Value(0));
                z.setValue(n(S::stu_nadrid), db::Value(l));
                z.setValue(n(S::stu_neinid), db::Value(0));
            },
            sort);
    }
    // Every line of one import is stored together, or none.
    if (!speichern()) {
        // Drops the appended lines from the buffer, otherwise the next save would try to store
        // them again.
        session_.cursor(kZeilen)->revert();
        return 0;
    }
    return neu;
}

// Turns booked hours into lines, one per cost type, with the hours as quantity and the average
// wage as both purchase and sales price. Returns the number of lines stored.
int Projektkalkulation::stundenUebernehmen(const std::vector<KostenartStunden>& stunden) {
    if (lreadonly_)
        return 0;
    db::Database& database = session_.database();
    qint64 sort = naechsteSortierung();
    int neu = 0;
    for (const KostenartStunden& s : stunden) {
        // Zero hours would also be the divisor of the hourly rate below.
        if (s.stunden.isZero() || s.kostenart == 0)
            continue;
        // Of several articles of the cost type, the oldest that is still in use and no
        // position's own calculation.
        QSqlQuery q = database.exec(db::sqlText(u"SELECT {}, {}, {}, {}, {}, {} FROM {} WHERE {} = ? AND COALESCE({}, 0) = 0 AND \"row_deleted\" = %1 "
                                                u"ORDER BY CASE WHEN {} = %2 THEN 1 ELSE 0 END, {}",
                                                R::art_nid, R::art_ckbez, R::art_cteil, R::art_nkalk, R::art_neinid, R::art_neinid2, R::kTable,
                                                R::art_ngrpid, R::art_nadtid, R::art_lerledigt, R::art_nid)
                                        .arg(database.falseLiteral(), database.trueLiteral()),
                                    {s.kostenart});
        // Hours of a cost type without a usable article are passed over and do not count in the
        // result.
        if (!q.next())
            continue;
        // The rate is rounded before it is multiplied again: a wage of 100 for 3 hours gives
        // 33.33, and the line is worth 99.99.
        const Decimal satz = runden(div(s.lohn, s.stunden), 2);
        ++neu;
        zeileAnhaengen(
            [&](db::Cursor& z) {
                z.setValue(n(S::stu_cartbez), db::Value(q.value(1).toString().trimmed()));
                z.setValue(n(S::stu_nuartid), db::Value(q.value(0).toLongLong()));
                z.setValue(n(S::stu_nmenge), db::Value(s.stunden));
                z.setValue(n(S::stu_npreis), db::Value(satz));
                z.setValue(n(S::stu_nek), db::Value(satz));
                z.setValue(n(S::stu_nadrid), db::Value(0));
                z.setValue(n(S::stu_cteil), db::Value(q.value(2).toString().trimmed()));
                z.setValue(n(S::stu_nkalk3), db::Value(db::storedDecimal(q.value(3))));
                z.setValue(n(S::stu_neinid), db::Value(q.value(4).toLongLong()));
                z.setValue(n(S::stu_neinid2), db::Value(q.value(5).toLongLong()));
                z.setValue(n(S::stu_ngrpid), db::Value(s.kostenart));
            },
            sort);
    }
    // With nothing appended there is no reason to save.
    if (neu == 0)
        return 0;
    if (!speichern()) {
        session_.cursor(kZeilen)->revert();
        return 0;
    }
    return neu;
}

// Takes material and hours over from a chosen project, each after its own question. The two
// imports are saved separately, so stored material stays even if the hours are declined or their
// save fails.
int Projektkalkulation::ausMaterialerfassung(const std::function<qint64(qint64)>& projektWaehlen,
                                             const std::function<void(const QString&)>& meldung) {
    // Saves the pending edits first, so that a later revert of failed import lines does not take
    // the user's earlier changes with it.
    if (lreadonly_ || !speichern())
        return 0;
    const bool nurKunde = frame::basemsgbox(QStringLiteral("Nur Projekte von aktuellem Kunden"), frame::ButtonsYesNo | frame::IconQuestion,
                                            QString()) == frame::ResultYes;
    // The chooser receives the customer's id as a filter, or 0 when the user does not want to
    // limit the list. A result of 0 or below ends the import.
    const qint64 projekt = projektWaehlen(nurKunde ? kunde() : 0);
    if (projekt <= 0)
        return 0;
    db::Database& database = session_.database();
    const std::vector<Kostenzeile> zeilen = kostenzeilenDesBelegs(database, projekt);
    // Only a notice: the flow continues, because the project may have hours without material, and
    // the material import returns 0 for an empty list.
    if (zeilen.empty())
        frame::basemsgbox(QStringLiteral("Keine Materialien gefunden"), frame::IconInformation, kTitel);
    int neu = 0;
    if (frame::basemsgbox(QStringLiteral("Möchten Sie das Material übernehmen ?"), frame::ButtonsYesNo | frame::IconQuestion,
                          QStringLiteral("Material")) == frame::ResultYes)
        neu += materialUebernehmen(zeilen, meldung);
    if (frame::basemsgbox(QStringLiteral("Möchten Sie die Stunden übernehmen ?"), frame::ButtonsYesNo | frame::IconQuestion,
                          QStringLiteral("Stunden")) == frame::ResultYes) {
        const auto& stunden = projektkalkDienste().projektStunden;
        // An empty std::function would throw when called, so the missing service is told instead
        // and the material already taken stays counted.
        if (!stunden)
            frame::basemsgbox(articles::nichtVerfuegbar(QStringLiteral("Nachkalkulation")), frame::IconExclamation, kTitel);
        else
            neu += stundenUebernehmen(stunden(database, projekt));
    }
    // The empty text comes last, after either answer, so the caller can clear its progress
    // display.
    if (meldung)
        meldung(QString());
    return neu;
}

int Projektkalkulation::ausEingangsrechnung(const std::function<std::optional<qint64>()>& zeileWaehlen) {
    if (lreadonly_ || !speichern())
        return 0;
    const std::optional<qint64> gewaehlt = zeileWaehlen();
    if (!gewaehlt)
        return 0;
    const std::optional<Kostenzeile> zeile = kostenzeile(session_.database(), *gewaehlt);
    if (!zeile) {
        frame::basemsgbox(QStringLiteral("Keine Materialien gefunden"), frame::IconInformation, kTitel);
        return 0;
    }
    // Goes through the same import as a whole project, so freight is handled alike: one line with
    // freight gives two new lines.
    return materialUebernehmen({*zeile});
}

// Fills the short name only if it is blank, with the first line of the description cut to 80
// characters. A name the user entered is never replaced.
void Projektkalkulation::kurzbezeichnungErgaenzen() {
    db::Cursor& pos = position();
    if (pos.value(n(D::adt_cprodukt)).toString().trimmed().isEmpty()) {
        const QString kurz = ersteZeile(pos.value(n(D::adt_mpos)).toString()).left(80);
        if (!kurz.isEmpty())
            pos.setValue(n(D::adt_cprodukt), db::Value(kurz));
    }
}

// Checks the entries and brings the project head up to date, but only in the buffers; ok does the
// saving. The checks come first, so a refusal changes neither the short name nor the project.
bool Projektkalkulation::okVorbereiten() {
    if (lreadonly_)
        return false;
    db::Cursor& pos = position();
    pos.locateById(adtid_);
    if (pos.value(n(D::adt_mpos)).toString().trimmed().isEmpty()) {
        frame::basemsgbox(QStringLiteral("Bitte geben Sie eine Bezeichnung ein"), frame::IconStop, QStringLiteral("Eingabefehler"));
        return false;
    }
    // The chain reads the current article row, so that row has to be set first.
    artikel().locateById(artnid_);
    if (!kette()) {
        frame::basemsgbox(kAufschlagZuHoch, frame::IconStop, QStringLiteral("Eingabefehler"));
        return false;
    }
    kurzbezeichnungErgaenzen();
    // The project's value with this calculation as it is about to be stored.
    std::vector<Kalkulationsstand> staende = kalkulationsstaende(session_.database(), naufid_);
    // Taken from the buffer, since the edits shown on screen are not stored yet.
    Kalkulationsstand dieser{adtid_,
                             int(pos.value(n(D::adt_nrev)).toInt()),
                             pos.value(n(D::adt_lstorno)).toBool(),
                             pos.value(n(D::adt_laktiv)).toBool(),
                             pos.value(n(D::adt_nvk)).toDecimal(),
                             pos.value(n(D::adt_nmenge)).toDecimal(),
                             pos.value(n(D::adt_nsoll_te)).toDecimal(),
                             pos.value(n(D::adt_nsoll_tr)).toDecimal()};
    // An already stored calculation is replaced by its edited state, a new one is added. Without
    // this the project's value would contain the old figures or miss the new calculation.
    const auto it = std::find_if(staende.begin(), staende.end(), [&](const Kalkulationsstand& s) { return s.id == adtid_; });
    if (it != staende.end())
        *it = dieser;
    else
        staende.push_back(dieser);
    const Projektwert wert = projektwert(staende);
    db::Cursor& k = kopf();
    k.setValue(n(A::auf_nzeit), db::Value(wert.zeit));
    // With a fixed price the project keeps its value; only the planned time set above follows the
    // calculations.
    if (!k.value(n(A::auf_lfestpreis)).toBool())
        k.setValue(n(A::auf_nwert), db::Value(wert.wert));
    return true;
}

// The save runs only if the preparation succeeded, and it stores position and project head
// together.
bool Projektkalkulation::ok() { return okVorbereiten() && speichern(); }

}  // namespace mivo::sales::projectcalc
