/*
 * Costs one project from what its records hold: booked times, target lines from the bills of
 * material and actual cost lines. A run first settles which records count, then loads cost types
 * and units as lookup tables, then reads the three sources and adds them up. Each source feeds
 * both the overall totals and one list with a row per cost type, where target and actual meet.
 * Later steps rely on the lookups and on sums set earlier, so their order matters. Amounts are
 * rounded at fixed points on the way, and moving a rounding changes the cents.
 */
#include "production/costing/Projektmodus.h"

#include "articles/Rechnen.h"
#include "frame/core/GlobalSettings.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/LiveRows.h"
#include "platform/db/ResultRows.h"
#include "platform/db/SqlText.h"
#include "platform/db/TableMeta.h"
#include "platform/db/Value.h"
#include "schema/Fields.h"
#include "time/Loehne.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <algorithm>
#include <map>
#include <set>
#include <tuple>

namespace mivo::production::costing {

using namespace articles::rechnen;
namespace A = mivo::fields::auftrag;
namespace D = mivo::fields::auftragdetail;
namespace Ar = mivo::fields::artikel;
namespace I = mivo::fields::istzeit;
namespace Pe = mivo::fields::person;
namespace L = mivo::fields::lohnart;
namespace S = mivo::fields::stueckliste;
namespace E = mivo::fields::mengeneinheit;
namespace G = mivo::fields::stugrp;
namespace M = mivo::fields::materf;

namespace {

// A record pointing to the project counts as its sub-project only with this status.
constexpr int kProjektstatus = 777;
// Compared with a unit's kind, not its id. A line in such a unit counts as hours, a line in
// another unit as material.
constexpr int kStundenEinheit = 5;
constexpr int kStueckEinheit = 4;
// Cost lines carrying this value in `maf_nergid` are left out by kostenlinien().
constexpr int kSollwerte = -2;
// The cursors of this calculation share this one name, so what a step needs is copied out before
// the next select. rechnen() closes it at both of its returns.
const QString kArbeit = QStringLiteral("curprojnk");

QString n(const char* f) { return QString::fromUtf8(f); }
Decimal hundert() { return Decimal(100); }
// Turns a percentage into a factor: 15 gives 1.15. Multiplying by it adds the surcharge, dividing
// by it takes the surcharge out again.
Decimal prozentFaktor(const Decimal& p) { return add(Decimal(1), div(p, hundert())); }
// The name shown where a cost type is not found. Rows are matched by id, so this blank text never
// decides where an amount goes.
QString ohneKostenart() { return QString(30, u' '); }

// The fields of a query's columns: a column named like a known field takes that field's type.
std::vector<db::FieldMeta> felderDer(const QSqlQuery& q, const db::Catalog* katalog) {
    const QSqlRecord rec = q.record();
    std::vector<db::FieldMeta> felder;
    for (int i = 0; i < rec.count(); ++i) {
        // Lower case before the lookup, so the spelling the driver reports for a column does not
        // matter.
        const QString name = rec.fieldName(i).toLower();
        const db::FieldMeta* f = katalog ? katalog->findField(name) : nullptr;
        // Without a catalog or a matching field the column is read as text. Computed columns that
        // need a number or a date therefore go through the overload that takes the fields
        // explicitly.
        felder.push_back(f ? *f : db::FieldMeta{name, db::FieldType::Character, 0, 0, {}, {}});
    }
    return felder;
}

// A known field's description, else `ersatz` (computed columns).
db::FieldMeta feldOder(const db::Catalog* katalog, const char* name, db::FieldMeta ersatz) {
    const db::FieldMeta* f = katalog ? katalog->findField(n(name)) : nullptr;
    return f ? *f : std::move(ersatz);
}

// The rows of the executed `q`, one by one, typed as `felder` (the values in the select list's
// order), without buffering them; a broken read throws as a cursor's would.
template <class Zeile>
void zeilenAus(QSqlQuery& q, const std::vector<db::FieldMeta>& felder, const QString& sql, Zeile&& zeile) {
    db::ResultRows rows(q, felder);
    // One buffer serves all rows and is cleared for each, so the callback must copy what it wants
    // to keep beyond its call.
    std::vector<db::Value> werte;
    while (rows.next()) {
        werte.clear();
        rows.read(werte);
        zeile(werte);
    }
    // The error is taken before finish() and thrown after it, so a broken read still ends its
    // statement.
    const QSqlError fehler = rows.error();
    rows.finish();
    if (fehler.isValid())
        throw db::DbError(db::DbErrorKind::Other, fehler.databaseText().isEmpty() ? fehler.text() : fehler.databaseText(),
                          fehler.nativeErrorCode(), sql);
}
// The rows of `sql` typed as the fields the columns are named like.
template <class Zeile>
void zeilenweise(db::Database& db, const db::Catalog* katalog, const QString& sql, const QVariantList& p, Zeile&& zeile) {
    // The column names are known only once the statement has run, hence the fields are derived
    // from the executed query.
    QSqlQuery& q = db.execCached(sql, p, db::Database::Fetch::Drained);
    zeilenAus(q, felderDer(q, katalog), sql, std::forward<Zeile>(zeile));
}
// The same typed as `felder`.
template <class Zeile>
void zeilenweise(db::Database& db, const std::vector<db::FieldMeta>& felder, const QString& sql, const QVariantList& p, Zeile&& zeile) {
    zeilenAus(db.execCached(sql, p, db::Database::Fetch::Drained), felder, sql, std::forward<Zeile>(zeile));
}

// `art` steers the actual material in rechnen(): 1 keeps the amount out of the totals, 3 moves it
// to the expenses, other values count as material.
struct Kostenart {
    QString name;
    int art = 0;
};

// One target line of a position's bill of material, as the position's quantity makes it.
struct Solllinie {
    // Decided by the kind of the line's unit; it separates target hours from target material in
    // rechnen().
    bool stunden = false;
    qint64 grp = 0;
    Decimal menge;      // position quantity × line quantity
    Decimal wert;       // the rounded products of material price and coating
    Decimal wertNetto;  // the same with the price part in place of the material price
};

// One actual cost line, already rounded. `stunden` sends it to the hours and wages, otherwise it
// is grouped as material.
struct Kostenlinie {
    // The record the line belongs to; its material surcharge is looked up by this id.
    qint64 beleg = 0;
    qint64 grp = 0;
    bool stunden = false;
    // `betrag` is quantity × price; `netto` is the same with the line's own percentage divided
    // out.
    Decimal menge, betrag, netto;
    QString teilart;
    // True when the line names an article id, even if no live article is found for it; `teilart`
    // is then empty.
    bool mitArtikel = false;
};

// Serves a single run: the members are filled step by step by rechnen() and not reset. It keeps
// references to the session and the call's parameters, so both must outlive it.
class Projektrechnung {
public:
    Projektrechnung(db::DataSession& s, const nk::NachkalkAufruf& a) : s_(s), db_(s.database()), a_(a) {}

    void rechnen(nk::NachkalkErgebnis& e);

private:
    // The condition for live rows, for one table or for an alias. Joined tables each need their
    // own.
    QString live(const char* alias = nullptr) const { return db::liveRows(db_, alias); }
    // One parameter per record, in ascending id order. The placeholders in a statement must be
    // made from the same count.
    QVariantList belegIds() const {
        QVariantList r;
        for (const auto& [id, matauf] : belege_)
            r << id;
        return r;
    }
    bool belegeLesen();
    void kostenartenLesen();
    void einheitenLesen();
    Decimal stundensatz(qint64 person, const QDate& tag, const Decimal& eigen, const Decimal& kalk, const Decimal& stlohn);
    // The person's master data. `grp` and the two wages are fallbacks for bookings that bring no
    // cost type or rate of their own.
    struct Person {
        QString name, vorname, werker, persnr;
        qint64 grp = 0;
        Decimal kalk, stlohn;
    };
    // The live bookings of kinds below 4 on the costed records (or the position), alias "i".
    QString buchungsfilter(QVariantList& p) const;
    // The persons, and their dated wages into `lohnzeitraeume_`.
    std::map<qint64, Person> personenLesen(const QVariantList& ids);
    static nk::Zeitzeile& personenzeile(std::vector<nk::Zeitzeile>& zeilen, qint64 person, const Person& pe);
    void buchungenLesen(std::vector<nk::Zeitzeile>& zeilen);
    void buchungssummenLesen(std::vector<nk::Zeitzeile>& zeilen);
    // Bookings of one person, cost type, own rate, hours, sign of kind (and day).
    struct Gruppe {
        // `grp` is the booking's own cost type, 0 if it has none; `erste` is the id of the
        // earliest booking, which orders the groups and identifies their row.
        qint64 person = 0, grp = 0, erste = 0;
        // `satz` and `zeit` belong to one single booking and `anzahl` says how many are alike, so
        // a wage can be rounded per booking. `spesen` is already the sum of the group.
        Decimal satz, zeit, anzahl, spesen;
        bool negativ = false;
        // Invalid unless the group was counted per day.
        QDate tag;
        QString erster;  // the first begin as stored text: it sorts as the engine orders it
    };
    void zeilensummen(const QString& sql, const QVariantList& p, const std::vector<db::FieldMeta>& felder, bool proTag,
                      std::vector<Gruppe>& gruppen);
    std::vector<Solllinie> solllinien();
    std::vector<Kostenlinie> kostenlinien();
    nk::Kostenartzeile& zeileDerKostenart(std::vector<nk::Kostenartzeile>& liste, qint64 grp);

    db::DataSession& s_;
    db::Database& db_;
    const nk::NachkalkAufruf& a_;
    // Chooses between the two person wages in stundensatz(): 1 takes the costing wage, other
    // values the internal hourly wage.
    int option_ = 1;
    // The period of the booked times, both days included. Target lines and cost lines are not
    // limited by it.
    QDate von_, bis_;
    std::map<qint64, Decimal> belege_;  // the costed records with their material surcharge
    std::map<qint64, Kostenart> kostenarten_;
    std::map<qint64, int> einheiten_;  // unit id → kind
    // Stands in for a missing unit on a cost line: the lowest id among the piece units, or 1 if
    // there is none.
    qint64 stueck_ = 1;
    // From the global settings, rounded to cents; used only under wage option 1 for a person whose
    // costing wage is zero.
    Decimal kalklohn_;
    // Wage periods by person, loaded together by personenLesen() and completed by stundensatz()
    // when a person is missing, so the table is not asked again for every booking.
    std::map<qint64, std::vector<time::Lohnzeitraum>> lohnzeitraeume_;
};

// False only when the project itself is not found. A position that belongs to none of the records
// gives true with an empty `belege_`, and the run then ends with zero totals instead of leaving
// the caller's values.
bool Projektrechnung::belegeLesen() {
    db::Cursor& c = s_.select(kArbeit,
                              db::sqlText(u"SELECT {}, {}, {} FROM {} WHERE {} = ? AND ", A::auf_nid, A::auf_nmatauf, A::auf_nnkstatus,
                                          A::kTable, A::auf_nid) + live(),
                              {a_.nid});
    if (!c.first())
        return false;
    option_ = int(c.value(n(A::auf_nnkstatus)).toInt());
    // The project form changes the wage option in its buffered row and costs at once, before
    // the project is saved.
    if (const db::Cursor* offen = s_.cursor(n(A::kTable)); offen && !offen->eof() && offen->id() == a_.nid)
        option_ = int(offen->value(n(A::auf_nnkstatus)).toInt());
    // Zero means no option was chosen and is treated as the costing wage.
    if (option_ == 0)
        option_ = 1;
    belege_[a_.nid] = c.value(n(A::auf_nmatauf)).toDecimal();
    // The project is excluded by id from its own sub-projects, since it was entered above.
    // Sub-projects of deleted records do not come in, because live rows alone are read.
    if (!a_.lkeineunterprojekte) {
        // One level: the sub-projects of a sub-project are not taken.
        db::Cursor& u = s_.select(kArbeit,
                                  db::sqlText(u"SELECT {}, {} FROM {} WHERE {} = ? AND {} = ? AND {} <> ? AND ", A::auf_nid,
                                              A::auf_nmatauf, A::kTable, A::auf_nprojekt, A::auf_nstatus, A::auf_nid) +
                                      live(),
                                  {a_.nid, kProjektstatus, a_.nid});
        for (bool ok = u.first(); ok; ok = u.next())
            belege_[u.value(n(A::auf_nid)).toInt()] = u.value(n(A::auf_nmatauf)).toDecimal();
    }
    if (a_.nadtid > 0) {
        // Only the record of the list that holds the position.
        const QVariant beleg = db_.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND ", D::adt_naufid, D::kTable, D::adt_nid) + live(),
                                          {a_.nadtid});
        // A position that is not found yields an invalid value, which is handled like one from a
        // foreign record.
        const auto b = beleg.isValid() ? belege_.find(beleg.toLongLong()) : belege_.end();
        if (b == belege_.end()) {
            belege_.clear();
            return true;
        }
        // Copied by value first: `b` points into the map, and the assignment below destroys that
        // entry.
        const std::pair<qint64, Decimal> bleibt = *b;
        belege_ = {bleibt};
    }
    return true;
}

// Holds only live cost types. A line that refers to another one is later shown under the blank
// name and treated as kind 0.
void Projektrechnung::kostenartenLesen() {
    db::Cursor& c = s_.select(kArbeit, db::sqlText(u"SELECT {}, {}, {} FROM {} WHERE ", G::grp_nid, G::grp_cbez, G::grp_nart, G::kTable) + live());
    for (bool ok = c.first(); ok; ok = c.next())
        kostenarten_[c.value(n(G::grp_nid)).toInt()] = {c.value(n(G::grp_cbez)).toString().trimmed(), int(c.value(n(G::grp_nart)).toInt())};
}

// Holds only live units. Target and cost lines whose unit is missing here are skipped, so this
// must run before they are read.
void Projektrechnung::einheitenLesen() {
    db::Cursor& c = s_.select(kArbeit, db::sqlText(u"SELECT {}, {} FROM {} WHERE ", E::ein_nid, E::ein_ntyp, E::kTable) + live() +
                                           db::sqlText(u" ORDER BY {}", E::ein_nid));
    bool stueck = false;
    for (bool ok = c.first(); ok; ok = c.next()) {
        const qint64 id = c.value(n(E::ein_nid)).toInt();
        const int typ = int(c.value(n(E::ein_ntyp)).toInt());
        einheiten_[id] = typ;
        // The rows come in id order, so the first match is the lowest id and stays; later piece
        // units do not replace it.
        if (!stueck && typ == kStueckEinheit) {
            stueck_ = id;
            stueck = true;
        }
    }
}

// The booking's own rate; else the person's dated wage, else the master wage. Project mode
// knows person wages only: the costing wage under option 1, the internal hourly wage under the
// others.
Decimal Projektrechnung::stundensatz(qint64 person, const QDate& tag, const Decimal& eigen, const Decimal& kalk, const Decimal& stlohn) {
    // A rate on the booking wins over every wage. For example, 45.00 on the booking is used even
    // if the person's wage is 38.00.
    if (!eigen.isZero())
        return eigen;
    // Persons absent from the preloaded map are read once here and remembered, also when they have
    // no periods.
    auto z = lohnzeitraeume_.find(person);
    if (z == lohnzeitraeume_.end())
        z = lohnzeitraeume_.emplace(person, time::lohnzeitraeume(db_, person)).first;
    const bool kalkLohn = option_ == 1;
    // The first period covering the day decides. The wage is held as a binary number there and is
    // brought back to cents. An unconvertible number counts as 0.
    for (const time::Lohnzeitraum& r : z->second)
        if (time::deckt(r, tag))
            return runden(Decimal::fromDouble(kalkLohn ? r.kalk : r.stlohn).value_or(Decimal(0)), 2);
    // Under this option a zero wage stays zero; the default from the settings applies to the
    // costing wage alone.
    if (!kalkLohn)
        return stlohn;
    // The default costing wage stands in for a person without one; the person is not changed.
    return kalk.isZero() ? kalklohn_ : kalk;
}

// Appends its parameters to `p` while building the text, so the caller must add the values for
// later conditions after this call. A position replaces the record filter rather than narrowing
// it. Without a position `belege_` must not be empty, or the list in the condition would have no
// entries; both readers return early for that.
QString Projektrechnung::buchungsfilter(QVariantList& p) const {
    QString wo;
    if (a_.nadtid > 0) {
        wo = db::sqlText(u"i.{} = ?", I::ist_nadtid);
        p << a_.nadtid;
    } else {
        const QVariantList ids = belegIds();
        wo = db::sqlText(u"i.{} IN (", I::ist_naufid) + db::placeholders(ids.size()) + QLatin1Char(')');
        p << ids;
    }
    return live("i") + db::sqlText(u" AND i.{} < 4 AND ", I::ist_nart) + wo;
}

// Replaces `lohnzeitraeume_` even for an empty list, so it belongs before the first stundensatz()
// call. Ids of persons that are no longer live are missing from the result, which the callers use
// to drop their bookings.
std::map<qint64, Projektrechnung::Person> Projektrechnung::personenLesen(const QVariantList& ids) {
    std::map<qint64, Person> personen;
    lohnzeitraeume_ = time::lohnzeitraeume(db_, ids);
    if (ids.isEmpty())
        return personen;
    db::Cursor& c = s_.select(kArbeit,
                              db::sqlText(u"SELECT {}, {}, {}, {}, {}, {}, {}, {} FROM {} WHERE {} IN (", Pe::per_nid, Pe::per_cnachname,
                                          Pe::per_cvorname, Pe::per_cname, Pe::per_cnummer, Pe::per_ngrpid, Pe::per_nkalk,
                                          Pe::per_nstlohn, Pe::kTable, Pe::per_nid) +
                                  db::placeholders(ids.size()) + QStringLiteral(") AND ") + live(),
                              ids);
    for (bool ok = c.first(); ok; ok = c.next())
        personen[c.value(n(Pe::per_nid)).toInt()] = {
            c.value(n(Pe::per_cnachname)).toString().trimmed(), c.value(n(Pe::per_cvorname)).toString().trimmed(),
            c.value(n(Pe::per_cname)).toString().trimmed(),     c.value(n(Pe::per_cnummer)).toString().trimmed(),
            c.value(n(Pe::per_ngrpid)).toInt(),                 c.value(n(Pe::per_nkalk)).toDecimal(),
            c.value(n(Pe::per_nstlohn)).toDecimal()};
    return personen;
}

// The detailed way: one row per booking, with begin, end and wage type. buchungssummenLesen() is
// its counterpart and must lead to the same totals.
void Projektrechnung::buchungenLesen(std::vector<nk::Zeitzeile>& zeilen) {
    // rechnen() fills in a period only when both dates are missing; with a single valid date no
    // booked time is read.
    if (belege_.empty() || !von_.isValid() || !bis_.isValid())
        return;
    QVariantList p;
    const QString sql = db::sqlText(u"SELECT i.{}, i.{}, i.{}, i.{}, i.{}, i.{}, i.{}, i.{}, i.{}, i.{} FROM {} i WHERE ", I::ist_nid,
                                    I::ist_nperid, I::ist_nart, I::ist_tbeginn, I::ist_ddatum, I::ist_nte, I::ist_nsatz, I::ist_nspesen,
                                    I::ist_ngrpid, I::ist_nlohid, I::kTable) +
                        buchungsfilter(p) + db::sqlText(u" ORDER BY i.{}, i.{}", I::ist_tbeginn, I::ist_nid);
    // Many bookings of few persons and wage types: the bookings are streamed into small rows,
    // persons and wage types are read once each afterwards, and the list rows are made once
    // their count is known.
    enum Spalte { kIst, kPer, kArt, kBeginn, kDatum, kTe, kSatz, kSpesen, kGrp, kLoh };
    // Keeps just what a row needs, so the larger list rows are made only after persons and wage
    // types are known.
    struct Buchung {
        qint64 ist = 0, person = 0, grp = 0, lohnart = 0;
        int art = 0;
        QDateTime beginn, ende;
        Decimal zeit, satz, spesen;
    };
    std::vector<Buchung> buchungen;
    zeilenweise(db_, s_.catalog(), sql, p, [&](const std::vector<db::Value>& v) {
        QDateTime ende = v[kDatum].toDateTime();
        const QDate tag = ende.date();
        // Compares days, not times: a booking ending at 23:30 on the last day still counts. A
        // booking without a valid end date is dropped.
        if (!tag.isValid() || tag < von_ || tag > bis_)
            return;
        buchungen.push_back({v[kIst].toInt(), v[kPer].toInt(), v[kGrp].toInt(), v[kLoh].toInt(), int(v[kArt].toInt()),
                             v[kBeginn].toDateTime(), std::move(ende), v[kTe].toDecimal(), v[kSatz].toDecimal(), v[kSpesen].toDecimal()});
    });

    struct Lohnart {
        bool zuschlag = false, zusatz = false;
        QString bez;
    };
    // Used twice: first with empty entries to collect each wage type id once, then for the wage
    // types read from the table.
    std::map<qint64, Lohnart> loehne;
    QVariantList ids, lohnIds;
    std::set<qint64> gesehen;
    for (const Buchung& b : buchungen) {
        if (gesehen.insert(b.person).second)
            ids << b.person;
        if (b.lohnart > 0 && loehne.emplace(b.lohnart, Lohnart{}).second)
            lohnIds << b.lohnart;
    }
    // The collecting entries must go. Otherwise a wage type that is no longer live would be found
    // below as an empty one instead of not at all.
    loehne.clear();
    const std::map<qint64, Person> personen = personenLesen(ids);
    if (!lohnIds.isEmpty()) {
        db::Cursor& c = s_.select(kArbeit,
                                  db::sqlText(u"SELECT {}, {}, {}, {} FROM {} WHERE {} IN (", L::loh_nid, L::loh_lzuschlag, L::loh_lzusatz,
                                              L::loh_cbez, L::kTable, L::loh_nid) +
                                      db::placeholders(lohnIds.size()) + QStringLiteral(") AND ") + live(),
                                  lohnIds);
        for (bool ok = c.first(); ok; ok = c.next())
            loehne[c.value(n(L::loh_nid)).toInt()] = {c.value(n(L::loh_lzuschlag)).toBool(), c.value(n(L::loh_lzusatz)).toBool(),
                                                      c.value(n(L::loh_cbez)).toString().trimmed()};
    }

    // A booking of a person that is gone is not costed.
    zeilen.reserve(buchungen.size());
    // The date is taken from `ende` before that value is moved into the row; swapping those steps
    // would read an emptied value.
    for (Buchung& b : buchungen) {
        const auto per = personen.find(b.person);
        if (per == personen.end())
            continue;
        nk::Zeitzeile& z = personenzeile(zeilen, b.person, per->second);
        z.istNid = b.ist;
        z.istNart = b.art;
        z.datum = b.ende.date();
        z.beginn = std::move(b.beginn);
        z.ende = std::move(b.ende);
        z.istzeit = b.zeit;
        z.stundensatz = stundensatz(b.person, z.datum, b.satz, per->second.kalk, per->second.stlohn);
        // Rounded for each booking: 1.25 hours at 33.33 make 41.6625, stored as 41.66.
        z.lohn = runden(mul(z.istzeit, z.stundensatz), 2);
        z.istspesen = b.spesen;
        // The booking's cost type comes first; 0 means none, and the person's is used.
        z.perNgrpid = b.grp != 0 ? b.grp : per->second.grp;
        if (const auto l = loehne.find(b.lohnart); l != loehne.end()) {
            z.lzuschlag = l->second.zuschlag;
            z.lzusatz = l->second.zusatz;
            z.lohCbez = l->second.bez;
        }
    }
}

// Appends a row holding the person's part; times, rate and amounts are left to the caller. The
// reference is valid only until the vector has to grow, so both callers finish the row before
// asking for the next.
nk::Zeitzeile& Projektrechnung::personenzeile(std::vector<nk::Zeitzeile>& zeilen, qint64 person, const Person& pe) {
    nk::Zeitzeile& z = zeilen.emplace_back();
    z.perNid = person;
    z.name = pe.name;
    z.vorname = pe.vorname;
    z.werker = pe.werker;
    z.persnr = pe.persnr;
    z.faktor = hundert();  // the wage type's factor is not applied here
    return z;
}

// SQLite's rows of the sums' statement summed here: per row the values as the driver hands
// them, a group's numbers converted once as the typed read converts them.
void Projektrechnung::zeilensummen(const QString& sql, const QVariantList& p, const std::vector<db::FieldMeta>& felder, bool proTag,
                                   std::vector<Gruppe>& gruppen) {
    // The positions must match the select list built in buchungssummenLesen(). `kTag` exists only
    // when counting per day.
    enum Spalte { kPer, kGrp, kSatz, kTe, kNegativ, kAnzahl, kSpesen, kErster, kErste, kTag };
    // What is gathered per group in raw form and converted once at the end: the binary sum of the
    // expenses and the earliest begin as bytes. `gruppe` is the index in `gruppen`, which stays
    // right when that vector grows.
    struct Roh {
        std::size_t gruppe = 0;
        double spesen = 0;
        QByteArray erster;
    };
    // The raw numbers serve as key, so comparing them costs no conversion per row. A missing rate
    // or time reads as 0 here and joins the group with 0.
    std::map<std::tuple<qint64, qint64, double, double, bool, QDate>, Roh> roh;
    QSqlQuery& q = db_.execCached(sql, p, db::Database::Fetch::Drained);
    // No field types are needed, because the values are taken raw and converted by hand for the
    // first row of a group.
    const std::vector<db::FieldMeta> keine;
    db::ResultRows rows(q, keine);
    while (rows.next()) {
        const QVariant satz = rows.value(kSatz), te = rows.value(kTe);
        const qint64 person = rows.value(kPer).toLongLong(), grp = rows.value(kGrp).toLongLong(), nid = rows.value(kErste).toLongLong();
        const bool negativ = rows.value(kNegativ).toInt() != 0;
        const QDate tag = proTag ? db::fromStorage(felder[kTag], rows.value(kTag)).toDate() : QDate();
        const char* text = nullptr;
        int bytes = 0;
        // This only views the driver's bytes, without a copy. It must not be kept past the current
        // row, which is why the lines below copy the bytes when they store them.
        const QByteArray erster = rows.utf8Text(kErster, text, bytes) ? QByteArray::fromRawData(text, bytes) : rows.value(kErster).toString().toUtf8();
        // The entry is created only if the key is new; `neu` then tells the branch below to open a
        // group.
        const auto [it, neu] = roh.try_emplace({person, grp, satz.toDouble(), te.toDouble(), negativ, tag});
        Roh& r = it->second;
        if (neu) {
            r.gruppe = gruppen.size();
            gruppen.push_back({person, grp, nid, db::fromStorage(felder[kSatz], satz).toDecimal(), db::fromStorage(felder[kTe], te).toDecimal(),
                               Decimal(0), Decimal(0), negativ, tag, QString()});
            // Built from pointer and length to force a real copy; a plain assignment would go on
            // pointing at the driver's memory.
            r.erster = QByteArray(erster.constData(), erster.size());
        } else if (erster < r.erster || (erster == r.erster && nid < gruppen[r.gruppe].erste)) {
            // An earlier begin, or the same begin with a smaller id, becomes the group's first
            // booking. Text and id change together, since the later sort uses both.
            r.erster = QByteArray(erster.constData(), erster.size());
            gruppen[r.gruppe].erste = nid;
        }
        Gruppe& g = gruppen[r.gruppe];
        g.anzahl = add(g.anzahl, Decimal(1));
        r.spesen += rows.value(kSpesen).toDouble();
    }
    const QSqlError fehler = rows.error();
    rows.finish();
    if (fehler.isValid())
        throw db::DbError(db::DbErrorKind::Other, fehler.databaseText().isEmpty() ? fehler.text() : fehler.databaseText(),
                          fehler.nativeErrorCode(), sql);
    // Runs after the last row, so that each sum and begin is converted once per group and not once
    // per booking.
    for (const auto& [schluessel, r] : roh) {
        Gruppe& g = gruppen[r.gruppe];
        g.spesen = runden(db::fromStorage(felder[kSpesen], QVariant(r.spesen)).toDecimal(), 2);  // binary sum: back to cents
        g.erster = QString::fromUtf8(r.erster);
    }
}

// The sums without the bookings: the bookings are counted per person, cost type, own rate,
// hours and sign of kind, so that each booking's wage is still rounded by itself. A person's
// dated wage applies per day: the bookings without own rate of persons with wage periods are
// counted per day as well. PostgreSQL groups on the server (20,000 bookings come back as a
// few hundred rows); SQLite's sorter costs more than reading the rows, so it hands the rows,
// which are summed here the same way.
void Projektrechnung::buchungssummenLesen(std::vector<nk::Zeitzeile>& zeilen) {
    if (belege_.empty() || !von_.isValid() || !bis_.isValid())
        return;
    const db::Catalog* k = s_.catalog();
    const db::FieldMeta ganzzahl{QString(), db::FieldType::Integer, 10, 0, {}, {}};
    const db::FieldMeta text{QString(), db::FieldType::Character, 0, 0, {}, {}};
    const bool server = db_.engine() == db::Engine::PostgreSQL;
    using Schluessel = std::tuple<qint64, qint64, Decimal, Decimal, bool, QDate>;
    // `tageVon`: only the bookings without own rate of these persons, per day.
    auto lesen = [&](const QVariantList& tageVon, std::vector<Gruppe>& gruppen) {
        // Parameters must be added in the order of their placeholders: records or position, then
        // the two days, then the persons. The upper limit is the day after `bis_` with a
        // less-than, so the whole last day is included whatever the time of day.
        QVariantList p;
        // An empty list means the first reading, over every booking of the filter.
        const bool proTag = !tageVon.isEmpty();
        // The day of the stored date-time: a cast on PostgreSQL, the first ten characters of the
        // text on SQLite.
        const QString tag = server ? db::sqlText(u"CAST(i.{} AS DATE)", I::ist_ddatum) : db::sqlText(u"substr(i.{}, 1, 10)", I::ist_ddatum);
        QString sql = db::sqlText(u"SELECT i.{}, i.{}, i.{}, i.{}, CASE WHEN i.{} < 0 THEN 1 ELSE 0 END, ", I::ist_nperid, I::ist_ngrpid,
                                  I::ist_nsatz, I::ist_nte, I::ist_nart) +
                      (server ? db::sqlText(u"COUNT(*), SUM(i.{}), CAST(MIN(i.{}) AS TEXT), MIN(i.{})", I::ist_nspesen, I::ist_tbeginn,
                                            I::ist_nid)
                              : db::sqlText(u"1, i.{}, i.{}, i.{}", I::ist_nspesen, I::ist_tbeginn, I::ist_nid)) +
                      (proTag ? QStringLiteral(", ") + tag : QString()) + db::sqlText(u" FROM {} i WHERE ", I::kTable) +
                      buchungsfilter(p) + db::sqlText(u" AND i.{} >= ? AND i.{} < ?", I::ist_ddatum, I::ist_ddatum);
        // Day strings compare alike with a stored date-time on either engine.
        p << von_.toString(Qt::ISODate) << bis_.addDays(1).toString(Qt::ISODate);
        // The rate condition mirrors the groups that are removed before the second reading; if the
        // two differed, bookings would be lost or counted twice.
        if (proTag) {
            sql += db::sqlText(u" AND COALESCE(i.{}, 0) = 0 AND i.{} IN (", I::ist_nsatz, I::ist_nperid) + db::placeholders(tageVon.size()) +
                   QLatin1Char(')');
            p << tageVon;
        }
        // Numbers refer to the select list: 1 to 5 are person, cost type, rate, hours and sign of
        // kind, 10 is the day. Inserting a column means adjusting them, the field list and both
        // position enums.
        if (server)
            sql += proTag ? QStringLiteral(" GROUP BY 1, 2, 3, 4, 5, 10") : QStringLiteral(" GROUP BY 1, 2, 3, 4, 5");
        // One entry per selected column, in the same order, because the values are typed by
        // position.
        std::vector<db::FieldMeta> felder{feldOder(k, I::ist_nperid, ganzzahl),
                                          feldOder(k, I::ist_ngrpid, ganzzahl),
                                          feldOder(k, I::ist_nsatz, {QString(), db::FieldType::Numeric, 10, 2, {}, {}}),
                                          feldOder(k, I::ist_nte, {QString(), db::FieldType::Numeric, 10, 4, {}, {}}),
                                          ganzzahl,
                                          ganzzahl,
                                          feldOder(k, I::ist_nspesen, {QString(), db::FieldType::Numeric, 10, 2, {}, {}}),
                                          text,
                                          ganzzahl};
        if (proTag)
            felder.push_back({QString(), db::FieldType::Date, 8, 0, {}, {}});
        enum Spalte { kPer, kGrp, kSatz, kTe, kNegativ, kAnzahl, kSpesen, kErster, kErste, kTag };
        // Without server grouping each row stands for one booking, with a literal 1 where the
        // count would be.
        if (!server) {
            zeilensummen(sql, p, felder, proTag, gruppen);
            return;
        }
        // Rows the server keeps apart can become equal once read in the fields' types; they are
        // merged here, so a combination appears once in `gruppen`.
        std::map<Schluessel, std::size_t> stelle;
        zeilenweise(db_, felder, sql, p, [&](const std::vector<db::Value>& v) {
            Gruppe g{v[kPer].toInt(), v[kGrp].toInt(), v[kErste].toInt(), v[kSatz].toDecimal(), v[kTe].toDecimal(),
                     Decimal(v[kAnzahl].toInt()), v[kSpesen].toDecimal(), v[kNegativ].toInt() != 0,
                     proTag ? v[kTag].toDate() : QDate(), v[kErster].toString()};
            const auto [it, neu] = stelle.try_emplace(Schluessel{g.person, g.grp, g.satz, g.zeit, g.negativ, g.tag}, gruppen.size());
            if (neu) {
                gruppen.push_back(std::move(g));
                return;
            }
            // The group has been met before: counts and expenses add up, and the earlier begin
            // wins, with the smaller id on a tie.
            Gruppe& h = gruppen[it->second];
            h.anzahl = add(h.anzahl, g.anzahl);
            h.spesen = add(h.spesen, g.spesen);
            if (g.erster < h.erster || (g.erster == h.erster && g.erste < h.erste)) {
                h.erster = std::move(g.erster);
                h.erste = g.erste;
            }
        });
        // SQLite sums the expenses in binary: back to the field's cents.
        for (Gruppe& g : gruppen)
            g.spesen = runden(g.spesen, 2);
    };
    std::vector<Gruppe> gruppen;
    lesen({}, gruppen);
    QVariantList ids;
    std::set<qint64> gesehen;
    for (const Gruppe& g : gruppen)
        if (gesehen.insert(g.person).second)
            ids << g.person;
    const std::map<qint64, Person> personen = personenLesen(ids);
    // Persons with at least one wage period. Their rate may change within the run's period, so
    // their bookings cannot share one group across days.
    QVariantList datiert;
    for (const QVariant& id : ids)
        if (const auto z = lohnzeitraeume_.find(id.toLongLong()); z != lohnzeitraeume_.end() && !z->second.empty())
            datiert << id;
    if (!datiert.isEmpty()) {
        // Removes exactly what the next call reads again by day; groups with an own rate stay, as
        // no dated wage touches them. Ten bookings of 8 hours on ten days first come as one group
        // counted ten times, then as ten groups counted once.
        std::erase_if(gruppen, [&](const Gruppe& g) { return g.satz.isZero() && datiert.contains(g.person); });
        lesen(datiert, gruppen);
    }
    // In the order of each group's first booking, as the bookings' list would meet them.
    std::stable_sort(gruppen.begin(), gruppen.end(), [](const Gruppe& a, const Gruppe& b) {
        return a.erster != b.erster ? a.erster < b.erster : a.erste < b.erste;
    });
    zeilen.reserve(gruppen.size());
    for (const Gruppe& g : gruppen) {
        const auto per = personen.find(g.person);
        if (per == personen.end())
            continue;  // a person that is gone is not costed
        nk::Zeitzeile& z = personenzeile(zeilen, g.person, per->second);
        z.istNid = g.erste;
        // Only the sign of the kind is known here. That is enough for rechnen(), which keeps
        // negative kinds out of the totals.
        z.istNart = g.negativ ? -1 : 0;
        // Stays invalid for groups not counted per day; those have an own rate or a person without
        // wage periods, so the day does not affect the rate.
        z.datum = g.tag;
        z.istzeit = mul(g.zeit, g.anzahl);
        z.stundensatz = stundensatz(g.person, g.tag, g.satz, per->second.kalk, per->second.stlohn);
        // Rounds one booking's wage and then multiplies. Four bookings of 0.25 hours at 33.33 give
        // 8.33 each and 33.32 together, as the single rows would; rounding at the end would give
        // 33.33.
        z.lohn = mul(runden(mul(g.zeit, z.stundensatz), 2), g.anzahl);
        z.istspesen = g.spesen;
        z.perNgrpid = g.grp != 0 ? g.grp : per->second.grp;
    }
}

// Builds the target side from the articles attached to the positions. It needs the units loaded,
// and it gives nothing when no record or no position counts.
std::vector<Solllinie> Projektrechnung::solllinien() {
    std::vector<Solllinie> r;
    if (belege_.empty())
        return r;
    // The positions counted: neither alternatives nor cancelled, of the newest revision among them.
    QVariantList p = belegIds();
    QString positionen = db::sqlText(u"d.{} IN (", D::adt_naufid) + db::placeholders(p.size()) +
                         db::sqlText(u") AND d.{} = %1 AND d.{} = %1 AND ", D::adt_laktiv, D::adt_lstorno).arg(db_.falseLiteral()) +
                         live("d");
    // The position narrows the record condition here; it does not replace it. The same text and
    // parameters serve both statements below.
    if (a_.nadtid > 0) {
        positionen += db::sqlText(u" AND d.{} = ?", D::adt_nid);
        p << a_.nadtid;
    }
    // One maximum over the positions of all records together. If the highest is 2, positions of
    // revision 1 contribute nothing, also those of a sub-project.
    const QVariant hoechste = db_.scalar(db::sqlText(u"SELECT MAX(d.{}) FROM {} d WHERE ", D::adt_nrev, D::kTable) + positionen, p);
    if (hoechste.isNull())
        return r;
    // Added last because the revision condition comes after the position conditions in the joined
    // statement.
    p << hoechste.toLongLong();
    // Each attached article's bill counts with its position's quantity, line by line; one
    // statement joins them, read row by row.
    const QString sql = db::sqlText(u"SELECT d.{}, s.{}, s.{}, s.{}, s.{}, s.{}, s.{}, s.{}, s.{} FROM {} d JOIN {} a ON a.{} = d.{} AND ",
                                    D::adt_nmenge, S::stu_nmenge, S::stu_npreis, S::stu_nkalk1, S::stu_nkalk4, S::stu_ngew,
                                    S::stu_nbeschichtung, S::stu_neinid, S::stu_ngrpid, D::kTable, Ar::kTable, Ar::art_nadtid, D::adt_nid) +
                        live("a") + db::sqlText(u" JOIN {} s ON s.{} = a.{} AND ", S::kTable, S::stu_nartid, Ar::art_nid) + live("s") +
                        QStringLiteral(" WHERE ") + positionen + db::sqlText(u" AND d.{} = ? ORDER BY s.{}, a.{}", D::adt_nrev, S::stu_nid, Ar::art_nid);
    enum Spalte { kMenge, kStueckmenge, kPreis, kKalk1, kKalk4, kGew, kBeschichtung, kEinheit, kGrp };
    zeilenweise(db_, s_.catalog(), sql, p, [&](const std::vector<db::Value>& v) {
        // A bill line whose unit is not among the live ones gives no target at all.
        const auto einheit = einheiten_.find(v[kEinheit].toInt());
        if (einheit == einheiten_.end())
            return;
        // Each step is rounded per piece before the position's quantity comes in. Position
        // quantity 10, line quantity 2, price 3.00, `stu_nkalk1` 1.2, `stu_nkalk4` 5, weight 0.5
        // and coating 4 give a price part of 6.00, a material price of 7.56 and a coating of 4.00.
        // The line then has quantity 20, `wert` 75.60 + 40.00 = 115.60 and `wertNetto` 60.00 +
        // 40.00 = 100.00.
        const Decimal menge = v[kMenge].toDecimal();
        const Decimal stueckmenge = v[kStueckmenge].toDecimal();
        const Decimal preisteil = runden(mul(stueckmenge, v[kPreis].toDecimal()), 2);
        const Decimal materialpreis = runden(mul(mul(preisteil, v[kKalk1].toDecimal()), prozentFaktor(v[kKalk4].toDecimal())), 2);
        const Decimal beschichtung = runden(mul(mul(v[kGew].toDecimal(), v[kBeschichtung].toDecimal()), stueckmenge), 2);
        const Decimal teil = runden(mul(menge, beschichtung), 2);
        r.push_back({einheit->second == kStundenEinheit, v[kGrp].toInt(), mul(menge, stueckmenge),
                     add(runden(mul(menge, materialpreis), 2), teil), add(runden(mul(menge, preisteil), 2), teil)});
    });
    return r;
}

// Reads the actual costs of the position, or else of the costed records, in id order. That order
// matters, because the first line with an article sets the part type of its group in rechnen().
std::vector<Kostenlinie> Projektrechnung::kostenlinien() {
    std::vector<Kostenlinie> r;
    if (belege_.empty())
        return r;
    QString wo;
    QVariantList p;
    if (a_.nadtid > 0) {
        wo = db::sqlText(u"m.{} = ?", M::maf_nadtid);
        p << a_.nadtid;
    } else {
        p = belegIds();
        wo = db::sqlText(u"m.{} IN (", M::maf_naufid) + db::placeholders(p.size()) + QLatin1Char(')');
    }
    // Manual target values are no costs; a negative purchase position is an invoice check's
    // interim state.
    p << kSollwerte;
    // The left join keeps lines without an article. The live condition for the article stands in
    // the join, so a deleted article empties the part type but does not remove the cost line.
    const QString sql = db::sqlText(u"SELECT m.{}, m.{}, m.{}, m.{}, m.{}, m.{}, m.{}, a.{} FROM {} m LEFT JOIN {} a ON a.{} = m.{} AND ",
                                    M::maf_naufid, M::maf_nartid, M::maf_nmenge, M::maf_npreisf, M::maf_nkalk3, M::maf_neinid, M::maf_ngrpid,
                                    Ar::art_cteilart, M::kTable, Ar::kTable, Ar::art_nid, M::maf_nartid) +
                        live("a") + QStringLiteral(" WHERE ") + live("m") + QStringLiteral(" AND ") + wo +
                        db::sqlText(u" AND m.{} <> ? AND m.{} >= 0 ORDER BY m.{}", M::maf_nergid, M::maf_nbdtid, M::maf_nid);
    db::Cursor& c = s_.select(kArbeit, sql, p);
    for (bool ok = c.first(); ok; ok = c.next()) {
        qint64 einheit = c.value(n(M::maf_neinid)).toInt();
        if (einheit == 0)
            einheit = stueck_;
        // A unit id that is set but not live excludes the line; only a missing unit is replaced.
        const auto e = einheiten_.find(einheit);
        if (e == einheiten_.end())
            continue;
        Kostenlinie k;
        k.beleg = c.value(n(M::maf_naufid)).toInt();
        k.grp = c.value(n(M::maf_ngrpid)).toInt();
        k.stunden = e->second == kStundenEinheit;
        k.menge = c.value(n(M::maf_nmenge)).toDecimal();
        // Kept unrounded so that both amounts are rounded once. Quantity 3 at 11.50 gives 34.50;
        // with `maf_nkalk3` at 15 the net amount is 34.50 / 1.15 = 30.00.
        const Decimal brutto = mul(k.menge, c.value(n(M::maf_npreisf)).toDecimal());
        k.betrag = runden(brutto, 2);
        k.netto = runden(div(brutto, prozentFaktor(c.value(n(M::maf_nkalk3)).toDecimal())), 2);
        k.mitArtikel = c.value(n(M::maf_nartid)).toInt() != 0;
        k.teilart = c.value(n(Ar::art_cteilart)).toString().trimmed();
        r.push_back(std::move(k));
    }
    return r;
}

// Finds the row by cost type id or appends one, so the list is in the order in which cost types
// are first met. An unknown id keeps a row of its own under the blank name. The reference must not
// be used after another call, which may move the rows.
nk::Kostenartzeile& Projektrechnung::zeileDerKostenart(std::vector<nk::Kostenartzeile>& liste, qint64 grp) {
    for (nk::Kostenartzeile& z : liste)
        if (z.perNgrpid == grp)
            return z;
    nk::Kostenartzeile z;
    const auto k = kostenarten_.find(grp);
    z.kostenart = k != kostenarten_.end() ? k->second.name : ohneKostenart();
    z.perNgrpid = grp;
    liste.push_back(std::move(z));
    return liste.back();
}

// Steers the run and alone writes the result. Bookings, cost lines and target lines go into the
// same list, and the differences are formed last, when the actual values are complete.
void Projektrechnung::rechnen(nk::NachkalkErgebnis& e) {
    nk::Summen& s = e.summen;
    von_ = a_.dvon;
    bis_ = a_.dbis;
    // Applies only if both dates are missing: from 1900 until ten days after today, which takes in
    // bookings dated slightly ahead.
    if (!von_.isValid() && !bis_.isValid()) {
        von_ = QDate(1900, 1, 1);
        bis_ = QDate::currentDate().addDays(10);
    }
    // The setting may have a decimal comma: "32,50" becomes 32.50. Text that is not a number
    // counts as 0.
    const QString kalk = frame::getglobsetting(QStringLiteral("kalklohn"), QStringLiteral("0")).trimmed().replace(u',', u'.');
    kalklohn_ = runden(Decimal::parse(kalk).value_or(Decimal(0)), 2);

    std::vector<nk::Zeitzeile> zeilen;
    std::vector<nk::Kostenartzeile> liste;
    std::vector<nk::Sollgruppe> sollgruppen;
    if (!belegeLesen()) {
        s_.close(kArbeit);
        return;  // no such project: the caller's totals stay
    }
    e.dvon = von_;
    e.dbis = bis_;
    kostenartenLesen();
    einheitenLesen();
    // Both ways fill the same kind of row, so the steps below need not know which one ran.
    if (a_.lsummen)
        buchungssummenLesen(zeilen);
    else
        buchungenLesen(zeilen);

    // Booked times and their list per cost type.
    Decimal istzeit, istlohn, spesen;
    // Negative kinds enter the list per cost type but not the totals, so the list may add up to
    // more than the totals.
    for (const nk::Zeitzeile& z : zeilen) {
        nk::Kostenartzeile& k = zeileDerKostenart(liste, z.perNgrpid);
        k.stunden = add(k.stunden, z.istzeit);
        k.lohn = add(k.lohn, z.lohn);
        if (z.istNart < 0)
            continue;  // only kinds 0 to 3 count in the totals
        istzeit = add(istzeit, z.istzeit);
        // Multiplied again without rounding, and only the sum is rounded. Three bookings of 0.25
        // hours at 33.33 show 24.99 in the list, but 25.00 in the total.
        istlohn = add(istlohn, mul(z.istzeit, z.stundensatz));
        spesen = add(spesen, z.istspesen);
    }
    s.nistzeit = runden(istzeit, 2);
    s.nistlohn = runden(istlohn, 2);
    // Holds the booked expenses so far; cost lines of kind 3 are added further down.
    s.nistspesen = spesen;

    const std::vector<Solllinie> soll = solllinien();
    const std::vector<Kostenlinie> kosten = kostenlinien();

    // Target material.
    Decimal mat, matNetto;
    // Hours lines are left out here and counted with the target hours below.
    for (const Solllinie& l : soll)
        if (!l.stunden) {
            mat = add(mat, l.wert);
            matNetto = add(matNetto, l.wertNetto);
        }
    s.nmat = runden(mat, 2);
    s.nsollmat = s.nmat;
    s.nsollmat_netto = runden(matNetto, 2);

    // Actual material by the record's surcharge and the cost type.
    struct Gruppe {
        // The surcharge is a percentage and part of the key: records with equal surcharges share a
        // group, records with different ones do not.
        Decimal matauf;
        qint64 grp = 0;
        Decimal betrag, netto;
        QString teilart;
        bool teilartGesetzt = false;
    };
    std::vector<Gruppe> gruppen;
    for (const Kostenlinie& k : kosten) {
        if (k.stunden)
            continue;
        const auto b = belege_.find(k.beleg);
        // A line chosen by its position may name a record that is not costed; the record with the
        // lowest id then supplies the surcharge. The map cannot be empty here, since
        // kostenlinien() returns no lines in that case.
        const Decimal matauf = b != belege_.end() ? b->second : belege_.begin()->second;
        auto g = std::find_if(gruppen.begin(), gruppen.end(), [&](const Gruppe& x) { return x.grp == k.grp && x.matauf == matauf; });
        if (g == gruppen.end())
            g = gruppen.insert(gruppen.end(), Gruppe{matauf, k.grp, {}, {}, {}, false});
        g->betrag = add(g->betrag, k.betrag);
        g->netto = add(g->netto, k.netto);
        // The first line with an article decides for the whole group, even if its part type is
        // empty.
        if (!g->teilartGesetzt && k.mitArtikel) {
            g->teilart = k.teilart;
            g->teilartGesetzt = true;
        }
    }
    // The loop adds to these fields, so old values from the caller must go. The expenses are not
    // reset, because they already hold the booked ones.
    s.nistmat = s.nistmat_netto = s.nistmat_elektro = s.nistmat_mech = Decimal(0);
    for (const Gruppe& g : gruppen) {
        // The surcharge is rounded once per group: 200.00 with 5 percent gives 200.00 + 10.00 =
        // 210.00.
        const Decimal wert = add(g.betrag, runden(div(mul(g.matauf, g.betrag), hundert()), 2));
        const auto k = kostenarten_.find(g.grp);
        const int art = k != kostenarten_.end() ? k->second.art : 0;
        // Left out of the totals only; the lines still appear in the list per cost type.
        if (art == 1)
            continue;
        if (art == 3) {
            s.nistspesen = add(s.nistspesen, wert);
            continue;
        }
        s.nistmat = add(s.nistmat, wert);
        // The net sum carries neither the line's percentage nor the record's surcharge.
        s.nistmat_netto = add(s.nistmat_netto, g.netto);
        // The part type splits the material in two, regardless of case. Both parts together make
        // up `nistmat`; groups without an article fall to the second.
        if (g.teilart.startsWith(QStringLiteral("EK"), Qt::CaseInsensitive))
            s.nistmat_elektro = add(s.nistmat_elektro, wert);
        else
            s.nistmat_mech = add(s.nistmat_mech, wert);
    }

    // Cost lines and target lines into the list per cost type; hours of the cost lines.
    Decimal sonstigeZeit, sonstigerLohn;
    // The list takes the amounts without the record's surcharge and includes the kinds the
    // material totals passed over.
    for (const Kostenlinie& k : kosten) {
        nk::Kostenartzeile& z = zeileDerKostenart(liste, k.grp);
        z.lohn = add(z.lohn, k.betrag);
        if (k.stunden) {
            z.stunden = add(z.stunden, k.menge);
            sonstigeZeit = add(sonstigeZeit, k.menge);
            sonstigerLohn = add(sonstigerLohn, k.betrag);
        }
    }
    for (const Solllinie& l : soll) {
        nk::Kostenartzeile& z = zeileDerKostenart(liste, l.grp);
        z.solllohn = add(z.solllohn, l.wert);
    }
    s.nistlohn = add(s.nistlohn, sonstigerLohn);
    // Must stand before the other hours are added, so that it keeps the booked hours alone.
    s.nistzeit_fertigung = s.nistzeit;
    s.nistzeit_sonstiges = sonstigeZeit;
    s.nistzeit = add(s.nistzeit, sonstigeZeit);

    // Target hours per cost type. Rows are matched by the cost type itself: two cost types of
    // one name stay apart, and hours lines without an existing cost type meet the bookings
    // without one.
    Decimal sollzeit, solllohn;
    for (const Solllinie& l : soll) {
        if (!l.stunden)
            continue;
        sollzeit = add(sollzeit, l.menge);
        solllohn = add(solllohn, l.wert);
        // Unknown cost types are gathered under 0, the id that bookings without a cost type also
        // use.
        const qint64 grp = kostenarten_.contains(l.grp) ? l.grp : 0;
        auto g = std::find_if(sollgruppen.begin(), sollgruppen.end(), [grp](const nk::Sollgruppe& x) { return x.grpNid == grp; });
        if (g == sollgruppen.end())
            g = sollgruppen.insert(sollgruppen.end(), nk::Sollgruppe{grp != 0 ? kostenarten_[grp].name : ohneKostenart(), {}, {}, grp});
        g->sollzeit = add(g->sollzeit, l.menge);
        g->solllohn = add(g->solllohn, l.wert);
    }
    // Runs after bookings and cost lines are in the list, because the differences need the
    // finished actual values. Cost types without target hours get no difference here.
    for (const nk::Sollgruppe& g : sollgruppen) {
        nk::Kostenartzeile& z = zeileDerKostenart(liste, g.grpNid);
        z.sollstunden = g.sollzeit;
        // Target minus actual: 40 hours planned and 35 used give 5, and a negative value means the
        // target was exceeded.
        z.diff = sub(g.sollzeit, z.stunden);
        // Assigned, not added: the loop over the target lines has already put the value of these
        // hours into the row, and adding would count it twice.
        z.solllohn = g.solllohn;
        z.difflohn = sub(g.solllohn, z.lohn);
    }
    s.nsollzeit = runden(sollzeit, 2);
    s.nsolllohn = runden(solllohn, 2);
    // Comes after the wages of the cost lines were added. Expenses are not part of this sum.
    s.nkostgesamt = add(s.nistmat, s.nistlohn);

    // Moved out at the very end, as the steps above still read and change these lists.
    e.curplanung = std::move(zeilen);
    e.curplanung2 = std::move(liste);
    e.cursollgrp = std::move(sollgruppen);
    s_.close(kArbeit);
}

}  // namespace

// Makes a new calculation for each call, so no lookup or wage carries over. If the project is not
// found, `ergebnis` stays as the caller passed it.
void projektNachkalk(db::DataSession& session, const nk::NachkalkAufruf& aufruf, nk::NachkalkErgebnis& ergebnis) {
    Projektrechnung(session, aufruf).rechnen(ergebnis);
}

}  // namespace mivo::production::costing
