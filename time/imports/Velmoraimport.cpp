/*
 * Copies working days, absences, clock times and work-step bookings from an outside time database
 * and an outside production database into the tenant. One entry point covers a period, the other
 * the bookings of a single order; both connect, read their main lists and then rebuild rows
 * through stores that find a row by a text key. Each booking pulls its person, production order,
 * day plan, week plan and target times along with it, and further outside queries run while it is
 * built. Changes collect in the session until one commit at the end, and a failed query or commit
 * reverts them together. Lookups by plain SQL see saved rows, so rows made during the run are
 * remembered in the caches of the run object.
 */
#include "time/imports/Velmoraimport.h"

#include "frame/dialogs/NichtVerfuegbar.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"
#include "time/Zeittext.h"
#include "time/imports/Herkunft.h"

#include <QHash>
#include <QSet>
#include <QSqlQuery>

#include <map>
#include <tuple>

namespace mivo::time::imports {

namespace A = mivo::fields::arbeitszeitist;
namespace I = mivo::fields::istzeit;
namespace T = mivo::fields::tagplan;
namespace P = mivo::fields::person;
namespace PL = mivo::fields::planung;
namespace F = mivo::fields::fertauftrag;
namespace S = mivo::fields::sollzeit;
namespace U = mivo::fields::auftrag;
namespace D = mivo::fields::auftragdetail;
namespace K = mivo::fields::kostst;

namespace {

QString n(const char* feld) { return QString::fromUtf8(feld); }
// Herkunft is opened under this name, so it is part of how rows of earlier runs are recognised.
const QString kQuelle = QStringLiteral("velmora");
// Start of the period while the booking table is still empty; later runs reach back 31 days.
const QDate kErsterLauf(2007, 1, 1);

// One row of the booking list both variants prepare.
struct Listenzeile {
    // Stays 0 for an order start; for results it is the sum over rows with the same key.
    double stunden = 0;
    qint64 persnr = 0;
    qint64 schritt = 0;
    QDate tag;
    QString fa;  // production-order number, empty when none
    // Equal for an order start. Either may be invalid here; buchen fills the gap before it builds
    // a key.
    QDateTime ende, start;
};

// Personnel data by personnel number. getpers compares name1 with the last name and name2 with the
// first name. A number that is not in the table yields the default with department 0.
struct Stamm {
    QString name1, name2;
    qint64 abteilung = 0;
};

// What the journal wrote into a working day, to tell a day changed here since.
QString tagesstand(const db::Cursor& t) {
    // The values are read back from the cursor, not taken from the journal, so the stored and the
    // current text went through the same conversion. Fields and their order are part of the stored
    // text: changing the list makes days imported earlier look as if a user had edited them.
    QStringList teile;
    for (const char* f : {A::azi_nperid, A::azi_ddatum, A::azi_cvon, A::azi_cbis, A::azi_npause, A::azi_nstd, A::azi_nstueber})
        teile << t.value(QString::fromUtf8(f)).toString().trimmed();
    return teile.join(u'|');
}

// Both ends count: 1001 and 2004 book steps, 1000 and 2005 do not. An unknown personnel number has
// department 0 and so is left out.
bool buchtSchritte(const Stamm& st) { return st.abteilung >= 1001 && st.abteilung <= 2004; }

// A missing or placeholder time (on or before 1 January 1900) becomes the day.
QDateTime oderTag(const QDateTime& t, const QDate& tag) {
    // The clock time of a placeholder is dropped too: 30 December 1899 07:45 with the day 5 March
    // 2024 becomes 5 March 2024 00:00.
    if (!t.isValid() || t.date() <= QDate(1900, 1, 1))
        return QDateTime(tag, QTime(0, 0));
    return t;
}

// Used inside row keys. The format stops at whole seconds, so moments that differ in milliseconds
// give the same key, and an invalid moment gives an empty text.
QString iso(const QDateTime& t) { return t.toString(Qt::ISODate); }
// Wildcards in the input are removed so that the appended one alone has an effect: "12%4_" becomes
// "124%".
QString like(const QString& anfang) {
    QString s = anfang;
    s.replace(u'%', QString()).replace(u'_', QString());
    return s + u'%';
}

// State of a single run. The caches are never cleared, so an object serves one import and is then
// dropped; the order is held by reference and has to outlive it.
class Lauf {
public:
    // The text in live_ begins with AND, so it can be appended only to a statement that already
    // has a WHERE clause. The false literal comes from the database because it differs between
    // drivers.
    Lauf(db::DataSession& s, const Velmoraauftrag& a, bool batch)
        : s_(s), db_(s.database()), a_(a), batch_(batch), herkunft_(s, kQuelle),
          live_(QStringLiteral(" AND \"row_deleted\" = ") + s.database().falseLiteral()) {}

    Importbericht batch();
    Importbericht auftrag(const QString& cauftrag);

private:
    bool verbinden();
    std::optional<Fremdzeilen> zeit(const QString& sql, const QVariantHash& w = {}) { return frage(*zeit_, sql, w); }
    std::optional<Fremdzeilen> produktion(const QString& sql, const QVariantHash& w = {}) { return frage(*prod_, sql, w); }
    // The error is put into the report here, so callers only have to stop when they get no value.
    // An empty result is a success and must not be treated like a failure.
    std::optional<Fremdzeilen> frage(Fremddatenbank& db, const QString& sql, const QVariantHash& w) {
        auto r = db.abfrage(sql, w);
        if (!r)
            bericht_.fehler(QStringLiteral("Die Abfrage in der Velmora-Datenbank ist fehlgeschlagen: %1").arg(db.fehler()));
        return r;
    }
    bool stammLesen();
    // The period run uses the date and ignores the order id; the single-order run does the
    // reverse.
    void vorraete(const QDate& ab, qint64 aufid);
    qint64 getpers(qint64 persnr);
    qint64 tagId(qint64 person, const QDate& tag);
    std::vector<Listenzeile> auftragsstarts(const Fremdzeilen& zeilen);
    std::vector<Listenzeile> ergebnisse(const Fremdzeilen& zeilen);
    bool zeitbuchen(const std::vector<Listenzeile>& liste, int art);
    bool buchen(const Listenzeile& z, int art);
    db::Cursor& fertigungsauftrag(const QString& nummer);
    std::pair<qint64, qint64> auftragUndPosition(const QString& nummer);
    // The plan may be null; planZeile has a meaning only when it is not.
    bool zielzeiten(qint64 farid, qint64 fatnr, qint64 schritt, db::Cursor* plan, int planZeile);
    Importbericht schreiben();

    db::DataSession& s_;
    db::Database& db_;
    const Velmoraauftrag& a_;
    bool batch_;
    Herkunft herkunft_;
    QString live_;
    Importbericht bericht_;
    // Set by verbinden. The two query helpers dereference them unchecked, so no query may run
    // before verbinden has succeeded.
    std::unique_ptr<Fremddatenbank> zeit_, prod_;
    // Must be filled before the lists are filtered, since an empty table would make buchtSchritte
    // refuse each person.
    QHash<qint64, Stamm> stamm_;
    // Created by vorraete, which therefore has to run before any booking or day lookup.
    std::unique_ptr<Vorrat> tage_, buchungen_, plaene_;
    // Opened without rows and used for appending new persons.
    db::Cursor* personen_ = nullptr;
    // Plain pointers to cursors opened through the session; this class does not delete them.
    QHash<QString, db::Cursor*> fertigung_;  // by far_nextid
    QHash<QString, db::Cursor*> wochen_;     // by week, year, group and position
    QHash<qint64, qint64> personDer_;
    bool personenGelesen_ = false;
    // An entry of 0 means the day was looked for and has no working day.
    QHash<QPair<qint64, QDate>, qint64> tagIds_;
    QHash<QString, qint64> auftragVon_;
    // Outside rows by order number, so that many bookings on one order cost one query.
    QHash<QString, std::optional<Fremdzeilen>> fertigungsauftraege_;
    // Production orders whose target times were already rewritten in this run.
    QSet<qint64> zielzeitenGesetzt_;
    // How often a booking key has come up so far; buchen turns repeats into a suffix.
    QHash<QString, int> schluesselImLauf_;
    // Caches 0 as well, for a type without a cost centre.
    QHash<int, qint64> kostenstelleDerArt_;
};

bool Lauf::verbinden() {
    if (!a_.verbindung) {
        bericht_.fehler(frame::nichtVerfuegbarText(
            "verbindung", QStringLiteral("Verbindung fehlgeschlagen: Die Anbindung fremder Datenbanken ist nicht verfügbar.")));
        return false;
    }
    // The factory is called twice, which gives each database its own connection.
    zeit_ = a_.verbindung();
    prod_ = a_.verbindung();
    // Stops at the first database that cannot be reached and names it in the report.
    for (const auto& [db, text, name] : {std::tuple{zeit_.get(), &a_.zeitdatenbank, "Zeitdatenbank"},
                                         std::tuple{prod_.get(), &a_.produktionsdatenbank, "Produktionsdatenbank"}})
        if (!db->verbinden(*text)) {
            bericht_.fehler(QStringLiteral("Verbindung fehlgeschlagen (%1): %2").arg(QString::fromUtf8(name), db->fehler()));
            return false;
        }
    return true;
}

bool Lauf::stammLesen() {
    const auto r = zeit(QStringLiteral("SELECT pers_nr AS persnr, pers_name1, pers_name2, pers_abteilung FROM personalstamm"));  // outside names
    if (!r)
        return false;
    // A personnel number that comes twice keeps the later row, because insert replaces the earlier
    // value.
    for (const Fremdzeile& z : *r)
        stamm_.insert(fremdText(z.value(QStringLiteral("persnr"))).toLongLong(),
                      {fremdText(z.value(QStringLiteral("pers_name1"))), fremdText(z.value(QStringLiteral("pers_name2"))),
                       fremdText(z.value(QStringLiteral("pers_abteilung"))).toLongLong()});
    return true;
}

// Chooses the existing rows the stores work on, and with that the reach of the deletion that
// follows. The period run takes rows from the first day on, the single-order run takes the
// bookings and day plans of that order.
void Lauf::vorraete(const QDate& ab, qint64 aufid) {
    db::OpenSpec tage, buchungen, plaene;
    if (batch_) {
        tage.where = db::sqlText(u"{} >= ?", A::azi_ddatum);
        tage.params = {ab};
        buchungen.where = db::sqlText(u"{} >= ?", I::ist_ddatum);
        // Bookings are bound with a stamp, whereas working days and day plans are compared with
        // the plain date.
        buchungen.params = {stempel(ab)};
        plaene.where = db::sqlText(u"{} >= ?", T::tag_dfert);
        plaene.params = {ab};
    } else {
        // A single-order run writes no working days, but the store must still exist because tagId
        // asks it about deleted rows.
        tage = db::OpenSpec::none();
        buchungen.where = db::sqlText(u"{} = ?", I::ist_naufid);
        buchungen.params = {aufid};
        plaene.where = db::sqlText(u"{} = ?", T::tag_naufid);
        plaene.params = {aufid};
    }
    tage_ = std::make_unique<Vorrat>(s_, herkunft_, n(A::kTable), QStringLiteral("velmora_tage"), tage);
    buchungen_ = std::make_unique<Vorrat>(s_, herkunft_, n(I::kTable), QStringLiteral("velmora_istzeit"), buchungen);
    plaene_ = std::make_unique<Vorrat>(s_, herkunft_, n(T::kTable), QStringLiteral("velmora_tagplan"), plaene);
    personen_ = &s_.openTable(n(P::kTable), QStringLiteral("velmora_person"), db::OpenSpec::none());
}

// Turns a personnel number into a person id in three steps: a person who already has the number,
// then one with the same name, then a new person. Each outcome is cached, so a second booking of a
// new person does not create the person again.
qint64 Lauf::getpers(qint64 persnr) {
    if (!personenGelesen_) {
        personenGelesen_ = true;
        QSqlQuery q = db_.exec(db::sqlText(u"SELECT {}, {} FROM {} WHERE 1 = 1", P::per_nid, P::per_cnummer, P::kTable) + live_ +
                               db::sqlText(u" ORDER BY {}", P::per_nid));
        while (q.next()) {
            bool ok = false;
            // The stored number is text and is compared by value, so " 0042" answers to 42. Text
            // that is not a number is skipped, and of two persons with the same number the lower
            // id wins.
            const qint64 nr = q.value(1).toString().trimmed().toLongLong(&ok);
            if (ok && !personDer_.contains(nr))
                personDer_.insert(nr, q.value(0).toLongLong());
        }
    }
    if (const auto it = personDer_.find(persnr); it != personDer_.end())
        return *it;
    const Stamm st = stamm_.value(persnr);
    // The person of the same first and last name takes the number.
    const QVariant gleich = db_.scalar(db::sqlText(u"SELECT {} FROM {} WHERE TRIM({}) = ? AND TRIM({}) = ?", P::per_nid, P::kTable,
                                                   P::per_cvorname, P::per_cnachname) +
                                           live_ + db::sqlText(u" ORDER BY {}", P::per_nid),
                                       {st.name2, st.name1});
    // Without the check for a last name, a personnel number missing from the outside table could
    // be given to a person whose name fields are blank.
    if (gleich.isValid() && !st.name1.isEmpty()) {
        const qint64 id = gleich.toLongLong();
        // The id in the cursor name keeps cursors of different persons apart. The number replaces
        // whatever the person carried before.
        db::Cursor& c = s_.openTable(n(P::kTable), QStringLiteral("velmora_person_") + QString::number(id), db::OpenSpec::byKey(n(P::per_nid), id));
        c.setValue(n(P::per_cnummer), QString::number(persnr));
        personDer_.insert(persnr, id);
        return id;
    }
    // The new row is the current one after the append, so the values below land in it.
    const qint64 id = personen_->appendWithDefaults();
    personen_->setValue(n(P::per_cnummer), QString::number(persnr));
    personen_->setValue(n(P::per_cname), st.name1 + QStringLiteral(", ") + st.name2);
    personen_->setValue(n(P::per_cvorname), st.name2);
    personen_->setValue(n(P::per_cnachname), st.name1);
    personDer_.insert(persnr, id);
    bericht_.meldungen << QStringLiteral("Personal-Nr. %1 (%2, %3) wurde als Person angelegt.").arg(persnr).arg(st.name1, st.name2);
    return id;
}

// Finds the working day for a person and date, or 0 when there is none or the date is invalid. The
// query sees saved rows; days made in this run are found because the journal loop puts them into
// the cache first.
qint64 Lauf::tagId(qint64 person, const QDate& tag) {
    if (!tag.isValid())
        return 0;
    if (const auto it = tagIds_.find({person, tag}); it != tagIds_.end())
        return *it;
    QSqlQuery q = db_.exec(db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND {} = ?", A::azi_nid, A::kTable, A::azi_nperid, A::azi_ddatum) + live_ +
                               db::sqlText(u" ORDER BY {}", A::azi_nid),
                           {person, tag});
    qint64 id = 0;
    // Rows deleted in this run are still in the database until the commit, so the store is asked
    // and such rows are passed over. Otherwise a booking could point at a day that is about to
    // vanish.
    while (q.next() && id == 0)
        if (!tage_->weg(q.value(0).toLongLong()))
            id = q.value(0).toLongLong();
    tagIds_.insert({person, tag}, id);
    return id;
}

// Builds the list of started steps: persons of the booking departments, with an order number, each
// key once. Hours stay 0, because a start has no duration yet.
std::vector<Listenzeile> Lauf::auftragsstarts(const Fremdzeilen& zeilen) {
    std::vector<Listenzeile> out;
    QSet<QString> gesehen;
    for (const Fremdzeile& z : zeilen) {
        const qint64 persnr = fremdText(z.value(QStringLiteral("z_pers_nr"))).toLongLong();
        QString fa = fremdText(z.value(QStringLiteral("z_anr")));
        // The outside table also writes 0 for no order; both forms are dropped by the test below.
        if (fa == u'0')
            fa.clear();
        if (!buchtSchritte(stamm_.value(persnr)) || fa.isEmpty())
            continue;
        Listenzeile l;
        l.persnr = persnr;
        l.schritt = fremdText(z.value(QStringLiteral("z_tnr"))).toLongLong();
        l.tag = fremdDatum(z.value(QStringLiteral("z_zdatum")));
        l.fa = fa;
        // There is just one moment, so the booking begins and ends at it.
        l.start = l.ende = fremdZeitpunkt(z.value(QStringLiteral("z_zeit")));
        // The last three texts go into one arg call, which fills them in together; a percent sign
        // inside an order number is then not taken for a place marker.
        const QString schluessel = QStringLiteral("%1|%2|%3|%4|%5").arg(persnr).arg(l.schritt).arg(l.tag.toString(Qt::ISODate), fa, iso(l.start));
        if (gesehen.contains(schluessel))
            continue;
        gesehen.insert(schluessel);
        out.push_back(l);
    }
    // Within a day the stable sort keeps the order of the query, which is by time.
    std::stable_sort(out.begin(), out.end(), [](const Listenzeile& x, const Listenzeile& y) { return x.tag < y.tag; });
    return out;
}

// Builds the list of finished steps and merges rows that agree in person, step, day, order and
// both times. Unlike the starts, rows without an order number stay in the list.
std::vector<Listenzeile> Lauf::ergebnisse(const Fremdzeilen& zeilen) {
    std::vector<Listenzeile> out;
    QHash<QString, std::size_t> gruppe;
    for (const Fremdzeile& z : zeilen) {
        const qint64 persnr = fremdText(z.value(QStringLiteral("erg_pers_nr"))).toLongLong();
        if (!buchtSchritte(stamm_.value(persnr)))
            continue;
        Listenzeile l;
        l.persnr = persnr;
        l.schritt = fremdText(z.value(QStringLiteral("taetaetnr"))).toLongLong();
        l.tag = fremdDatum(z.value(QStringLiteral("erg_datum")));
        l.fa = fremdText(z.value(QStringLiteral("erg_a_nr")));
        l.ende = fremdZeitpunkt(z.value(QStringLiteral("erg_ende")));
        l.start = fremdZeitpunkt(z.value(QStringLiteral("erg_start")));
        l.stunden = z.value(QStringLiteral("erg_zeit")).toDouble();
        const QString schluessel =
            QStringLiteral("%1|%2|%3|%4|%5|%6").arg(persnr).arg(l.schritt).arg(l.tag.toString(Qt::ISODate), l.fa, iso(l.ende), iso(l.start));
        // Two rows of 1.25 and 0.50 hours on one key become a single row of 1.75. The map holds an
        // index, not a pointer, because push_back may move the rows.
        if (const auto it = gruppe.find(schluessel); it != gruppe.end()) {
            out[*it].stunden += l.stunden;
            continue;
        }
        gruppe.insert(schluessel, out.size());
        out.push_back(l);
    }
    // Must come after the merging, since sorting makes the stored indexes wrong.
    std::stable_sort(out.begin(), out.end(), [](const Listenzeile& x, const Listenzeile& y) { return x.tag < y.tag; });
    return out;
}

// Gives the cursor of a production order, placed on its first row, and appends the order when the
// number is not found. The row therefore exists with an id before a booking refers to it.
db::Cursor& Lauf::fertigungsauftrag(const QString& nummer) {
    if (const auto it = fertigung_.find(nummer); it != fertigung_.end()) {
        (*it)->first();
        return **it;
    }
    db::OpenSpec spec;
    spec.where = db::sqlText(u"TRIM({}) = ?", F::far_nextid);
    spec.params = {nummer};
    spec.order = n(F::far_nid);
    // The map only grows and the entry is added afterwards, so its size gives a cursor name not
    // used before.
    db::Cursor& c = s_.openTable(n(F::kTable), QStringLiteral("velmora_fa_%1").arg(fertigung_.size()), spec);
    if (!c.first()) {
        c.appendWithDefaults();
        c.setValue(n(F::far_nextid), nummer);
    }
    fertigung_.insert(nummer, &c);
    return c;
}

// Derives order and position from the production-order number: "12345002" looks for an order like
// "12345%" and for a position whose number begins with "002". Without an order both results are 0.
std::pair<qint64, qint64> Lauf::auftragUndPosition(const QString& nummer) {
    const QString fuenf = nummer.left(5);
    qint64 aufid = 0;
    if (const auto it = auftragVon_.find(fuenf); it != auftragVon_.end()) {
        aufid = *it;
    } else {
        aufid = db_.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} LIKE ?", U::auf_nid, U::kTable, U::auf_cfaufnr) + live_ +
                               db::sqlText(u" ORDER BY {}", U::auf_nid),
                           {like(fuenf)})
                    .toLongLong();
        // A 0 is remembered too, so an unknown prefix is searched once per run.
        auftragVon_.insert(fuenf, aufid);
    }
    if (aufid == 0)
        return {0, 0};
    const QString drei = nummer.right(3);
    QSqlQuery q = db_.exec(db::sqlText(u"SELECT {}, {} FROM {} WHERE {} = ?", D::adt_nid, D::adt_npos, D::kTable, D::adt_naufid) + live_ +
                               db::sqlText(u" ORDER BY {}", D::adt_nid),
                           {aufid});
    qint64 erste = 0, passend = 0;
    while (q.next()) {
        // The first position is the fallback when none matches the last three characters. An order
        // without positions gives 0.
        if (erste == 0)
            erste = q.value(0).toLongLong();
        if (passend == 0 && q.value(1).toString().trimmed().startsWith(drei))
            passend = q.value(0).toLongLong();
    }
    return {aufid, passend ? passend : erste};
}

// Does two things with one outside query: it rewrites the target times of the production order,
// once per run, and sets the target minutes of this booking's day plan, each time. False means the
// query failed and leads the caller to revert the run.
bool Lauf::zielzeiten(qint64 farid, qint64 fatnr, qint64 schritt, db::Cursor* plan, int planZeile) {
    const auto linien = produktion(QStringLiteral("SELECT l.talmenge, l.tallohnkosten, t.taetaetnr FROM tbltätigkeitliste l JOIN tbltaetigkeit t "
                                                  "ON t.taenr = l.taltaetigkeitnr WHERE l.talfertauftragnr = ?fatnr"),
                                   {{QStringLiteral("fatnr"), fatnr}});
    if (!linien) {
        bericht_.meldungen << QStringLiteral("sql abfrage fehlgeschlagen");
        return false;
    }
    if (!zielzeitenGesetzt_.contains(farid)) {
        zielzeitenGesetzt_.insert(farid);
        db::OpenSpec spec;
        spec.where = db::sqlText(u"{} = ?", S::sol_nfarid);
        spec.params = {farid};
        spec.order = n(S::sol_nid);
        // Has to be open before the table is, so that deleted rows are loaded as well and can be
        // used again.
        db::DataSession::ShowDeletedScope mitGeloeschten(s_);
        db::Cursor& soll = s_.openTable(n(S::kTable), QStringLiteral("velmora_soll_") + QString::number(farid), spec);
        int r = 0;
        // Rows are matched by position, not by step. With five rows here and three outside, the
        // first three are overwritten and two are deleted; with two here, the third is appended.
        for (const Fremdzeile& l : *linien) {
            if (r < soll.rowCount()) {
                soll.go(r);
                if (soll.isDeleted())
                    soll.recall();
            } else {
                soll.appendWithDefaults();
            }
            ++r;
            soll.setValue(n(S::sol_narbid), fremdText(l.value(QStringLiteral("taetaetnr"))).toLongLong());
            // Hours become minutes: 0.75 is stored as 45.00.
            soll.setValue(n(S::sol_nte), db::Value::numeric(runden2(l.value(QStringLiteral("talmenge")).toDouble() * 60), 2));
            soll.setValue(n(S::sol_nmenge), db::Value::numeric(1, 2));
            soll.setValue(n(S::sol_nstdsatz), db::Value::numeric(l.value(QStringLiteral("tallohnkosten")).toDouble(), 2));
            soll.setValue(n(S::sol_nfarid), farid);
            soll.setValue(n(S::sol_nartid), 0);
        }
        // Continues where the loop above ended, so it touches the surplus rows alone.
        for (; r < soll.rowCount(); ++r) {
            soll.go(r);
            if (!soll.isDeleted())
                soll.markDeleted();
        }
    }
    // A null plan means the booking joined a planner's plan, whose target times are left alone. If
    // several outside lines have the same step, the last one stands.
    if (plan)
        for (const Fremdzeile& l : *linien)
            if (fremdText(l.value(QStringLiteral("taetaetnr"))).toLongLong() == schritt) {
                // The cursor is shared by the import's day plans, so the row is selected again
                // before it is written.
                plan->go(planZeile);
                const auto minuten = db::Value::numeric(runden2(l.value(QStringLiteral("talmenge")).toDouble() * 60), 2);
                plan->setValue(n(T::tag_nsoll), minuten);
                plan->setValue(n(T::tag_nsoll2), minuten);
            }
    return true;
}

// Writes one booking and what hangs on it: person, production order, day plan and week plan first,
// because the booking stores their ids, then the outside details of the order. It returns false
// only when an outside query fails.
bool Lauf::buchen(const Listenzeile& z, int art) {
    const qint64 person = getpers(z.persnr);
    const qint64 schritt = z.schritt;
    const QDate tag = z.tag;
    const qint64 tag_id = tagId(person, tag);
    // The key below uses the filled-in start, so rows without a start on the same day and step
    // share a key.
    QDateTime ende = oderTag(z.ende, tag), start = oderTag(z.start, tag);
    qint64 aufid = 0, adtid = 0, farid = 0;
    if (!z.fa.isEmpty()) {
        db::Cursor& fa = fertigungsauftrag(z.fa);
        farid = fa.id();
        adtid = fa.value(n(F::far_nadtid)).toInt();
        aufid = fa.value(n(F::far_naufid)).toInt();
        // In a period run step 999 sets far_dfertig each time, but far_dinfert only while that is
        // still empty.
        if (batch_ && schritt == 999) {
            fa.setValue(n(F::far_dfertig), start.date());
            if (fa.value(n(F::far_dinfert)).isEmpty())
                fa.setValue(n(F::far_dinfert), start.date());
        }
        // A production order that already has both links keeps them; if either is missing, both
        // are looked up and stored.
        if (aufid == 0 || adtid == 0) {
            std::tie(aufid, adtid) = auftragUndPosition(z.fa);
            fa.setValue(n(F::far_naufid), aufid);
            fa.setValue(n(F::far_nadtid), adtid);
        }
    }
    // The booking: the same person, step, start and production order keep one row, so a
    // started step becomes the finished one.
    // Two rows of one run on the same key (a missing start taken as the day) stay two bookings.
    QString buchungsschluessel = QStringLiteral("schritt|%1|%2|%3|%4").arg(z.persnr).arg(schritt).arg(iso(start), z.fa);
    // The first use of a key leaves it plain, the second adds "|1", the third "|2". The suffix
    // follows the order of the list, which is why the lists are sorted in a stable way.
    if (const int schon = schluesselImLauf_[buchungsschluessel]++; schon > 0)
        buchungsschluessel += QStringLiteral("|%1").arg(schon);
    db::Cursor& b = buchungen_->zeile(buchungsschluessel);
    // The cursor is shared by all bookings of the run, so the row is noted to find it again below.
    const int buchung = b.position();

    // The day plan, when order or position is known: the planner's own plan is joined as it
    // stands; the import's own is restored or made.
    qint64 planId = 0;
    // Stays null when a planner's plan is joined, which tells zielzeiten not to touch it.
    db::Cursor* plan = nullptr;
    int planZeile = -1;
    if (aufid != 0 || adtid != 0) {
        const QVariant geplant = db_.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND {} = ? AND {} = ? AND {} = ? AND {} = ?", T::tag_nid,
                                                        T::kTable, T::tag_nperid1, T::tag_narbid, T::tag_nfarid, T::tag_dfert, T::tag_naufid) +
                                                live_ + db::sqlText(u" ORDER BY {}", T::tag_nid),
                                            {person, schritt, farid, tag, aufid});
        // A saved plan that came from this import is not used by its id directly: it goes through
        // the store, since it may have been deleted at the start of the run and has to be
        // restored.
        if (geplant.isValid() && !herkunft_.stammtVonHier(n(T::kTable), geplant.toLongLong())) {
            planId = geplant.toLongLong();
        } else {
            bool neu = false;
            plan = &plaene_->zeile(QStringLiteral("plan|%1|%2|%3|%4|%5").arg(person).arg(schritt).arg(farid).arg(tag.toString(Qt::ISODate)).arg(aufid),
                                   &neu);
            planZeile = plan->position();
            planId = plan->id();
            // Only a new plan gets these values; one that was restored keeps what it holds.
            if (neu) {
                plan->setValue(n(T::tag_nperid1), person);
                plan->setValue(n(T::tag_narbid), schritt);
                plan->setValue(n(T::tag_nfarid), farid);
                plan->setValue(n(T::tag_dfert), tag);
                plan->setValue(n(T::tag_naufid), aufid);
                plan->setValue(n(T::tag_nadtid), adtid);
                plan->setValue(n(T::tag_tist), db::Value::numeric(runden2(z.stunden), 2));
                ++bericht_.tagesplaene;
            }
            // The week plan of the day plan's ISO week.
            const QDate fert = plan->value(n(T::tag_dfert)).toDate();
            // The week is the ISO week; the year beside it is the date's calendar year.
            const int woche = fert.weekNumber();
            // 1 January 2027, for example, is filed as week 53 of 2027.
            const int jahr = fert.year();
            const qint64 gruppe = plan->value(n(T::tag_nfgrid)).toInt();
            // The plan's own position wins over the one found above, and the booking takes it over
            // as well.
            adtid = plan->value(n(T::tag_nadtid)).toInt();
            const double menge = plan->value(n(T::tag_nmenge)).toDouble();
            const QString wochenschluessel = QStringLiteral("%1|%2|%3|%4").arg(woche).arg(jahr).arg(gruppe).arg(adtid);
            // Gives null for a key not seen yet, which leads to the lookup.
            db::Cursor* w = wochen_.value(wochenschluessel);
            if (!w) {
                db::OpenSpec ws;
                ws.where = db::sqlText(u"{} = ? AND {} = ? AND {} = ? AND {} = ?", PL::pla_nkw, PL::pla_njahr, PL::pla_nfgrid, PL::pla_nadtid);
                ws.params = {woche, jahr, gruppe, adtid};
                ws.order = n(PL::pla_nid);
                // Deleted week plans are loaded too, so one of them is recalled below instead of a
                // second row being made for the same week.
                db::DataSession::ShowDeletedScope mitGeloeschten(s_);
                w = &s_.openTable(n(PL::kTable), QStringLiteral("velmora_woche_%1").arg(wochen_.size()), ws);
                if (!w->first()) {
                    w->appendWithDefaults();
                    w->setValue(n(PL::pla_nkw), woche);
                    w->setValue(n(PL::pla_njahr), jahr);
                    w->setValue(n(PL::pla_nfgrid), gruppe);
                    w->setValue(n(PL::pla_nadtid), adtid);
                }
                wochen_.insert(wochenschluessel, w);
            }
            // Row 0 is the lowest id, or the row just appended.
            w->go(0);
            if (w->isDeleted())
                w->recall();
            // The quantity is replaced, not added up.
            w->setValue(n(PL::pla_nmenge), db::Value::numeric(menge, 3));
            const qint64 wocheId = w->id();
            // The link is set last because it needs the id of the week plan.
            plan->go(planZeile);
            plan->setValue(n(T::tag_nplaid), wocheId);
        }
    }

    db::Cursor& bu = *&b;
    // From here the fields are written for new and restored rows alike, so a restored booking
    // takes over the current outside values.
    bu.go(buchung);
    bu.setValue(n(I::ist_nadtid), adtid);
    bu.setValue(n(I::ist_nart), art);
    bu.setValue(n(I::ist_ddatum), ende);
    bu.setValue(n(I::ist_tbeginn), start);
    bu.setValue(n(I::ist_nperid), person);
    bu.setValue(n(I::ist_nwerid), 0);
    bu.setValue(n(I::ist_narbid), schritt);
    // 0 when the person has no working day on that date.
    bu.setValue(n(I::ist_naziid), tag_id);
    bu.setValue(n(I::ist_naufid), aufid);
    bu.setValue(n(I::ist_ntagid), planId);
    bu.setValue(n(I::ist_nte), db::Value::numeric(z.stunden, 4));
    bu.setValue(n(I::ist_nfarid), farid);
    ++bericht_.buchungen;

    // The production order's rows outside: description, quantity, target times.
    if (z.fa.isEmpty())
        return true;
    // The outside rows are fetched at the first booking of an order number and reused for later
    // ones.
    auto it = fertigungsauftraege_.find(z.fa);
    if (it == fertigungsauftraege_.end())
        it = fertigungsauftraege_.insert(
            z.fa, produktion(QStringLiteral("SELECT f.fatnr, f.fatauftragnr, f.fatbezeichnung, f.fatmenge FROM tblfertauftrag f JOIN tbldocprojektnr p "
                                            "ON p.prjnr = f.fatprojektnr WHERE f.fatauftragnr = ?nr"),
                             {{QStringLiteral("nr"), z.fa}}));
    if (!*it)
        return false;
    // When the production database has no such order, the loop does nothing and the booking stands
    // as written.
    for (const Fremdzeile& f : **it) {
        const QVariant menge = f.value(QStringLiteral("fatmenge"));
        // The order is known but not the position: the lowest position id with exactly this
        // quantity is taken for the production order.
        if (aufid != 0 && adtid == 0) {
            const QVariant pos = db_.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND {} = ?", D::adt_nid, D::kTable, D::adt_naufid, D::adt_nmenge) +
                                                live_ + db::sqlText(u" ORDER BY {}", D::adt_nid),
                                            {aufid, menge.toDouble()});
            if (pos.isValid())
                adtid = pos.toLongLong();
        }
        const QString nummer = fremdText(f.value(QStringLiteral("fatauftragnr")));
        db::Cursor& fa = fertigungsauftrag(nummer);
        fa.setValue(n(F::far_mbeschreibung), db::Value::memo(fremdText(f.value(QStringLiteral("fatbezeichnung")))));
        // A missing quantity counts as 1.
        fa.setValue(n(F::far_nmenge), db::Value::numeric(menge.isNull() ? 1.0 : menge.toDouble(), 2));
        fa.setValue(n(F::far_nextid), nummer);
        fa.setValue(n(F::far_nadtid), adtid);
        fa.setValue(n(F::far_naufid), aufid);
        const qint64 fertid = fa.id();
        // The production order is looked up by the number the outside row gives, so the booking is
        // pointed at that row's id.
        bu.go(buchung);
        bu.setValue(n(I::ist_nfarid), fertid);
        if (!zielzeiten(fertid, fremdText(f.value(QStringLiteral("fatnr"))).toLongLong(), schritt, plan, planZeile))
            return false;
    }
    return true;
}

// Stops at the first failure. Bookings made before it are still in the session, so the caller has
// to revert.
bool Lauf::zeitbuchen(const std::vector<Listenzeile>& liste, int art) {
    for (const Listenzeile& z : liste)
        if (!buchen(z, art))
            return false;
    return true;
}

// The one place that commits. When the commit fails the session is reverted and the counters are
// cleared, so that the report does not claim rows that were not saved; the message gives the
// conflicts if there are any, otherwise the error.
Importbericht Lauf::schreiben() {
    if (a_.vorDemSchreiben)
        a_.vorDemSchreiben();
    const db::CommitResult r = s_.commitAll();
    if (!r.ok) {
        s_.revertAll();
        bericht_.tage = bericht_.buchungen = bericht_.tagesplaene = 0;
        return bericht_.fehler(QStringLiteral("Der Velmora-Import wurde nicht gespeichert, es wurde nichts geändert: %1")
                                   .arg(r.conflicts.empty() ? r.error : r.conflictText()));
    }
    return bericht_;
}

// The period run. Working days come from the journal, then come and go of today, then the steps;
// this order matters because later bookings look up the day ids the journal loop has stored.
Importbericht Lauf::batch() {
    if (!verbinden())
        return bericht_;
    // Deleted bookings are counted too, so the long first period applies only while the table has
    // no row at all.
    const bool leer = db_.scalar(db::sqlText(u"SELECT COUNT(*) FROM {}", I::kTable)).toLongLong() == 0;
    const QDate heute = a_.jetzt.date();
    // With rows present, a run on 31 March 2024 starts at 29 February 2024.
    const QDate ab = leer ? kErsterLauf : heute.addDays(-31);
    // Moments are bound as date-times, days as dates, so that every driver compares like with like.
    const QVariantHash wAb = {{QStringLiteral("ab"), QDateTime(ab, QTime(0, 0))}};
    const QVariantHash wAbTag = {{QStringLiteral("ab"), ab}};
    const QVariantHash wMitternacht = {{QStringLiteral("heute"), QDateTime(heute, QTime(0, 0))}};
    const QVariantHash wHeute = {{QStringLiteral("heute"), heute}};

    // Everything outside is read first.
    const auto journal = zeit(QStringLiteral("SELECT id, tj_pers_nr, tj_datum, tj_von, tj_bis, tj_kappung, tj_ist, tj_diff, tj_abw, tj_berechnet "
                                             "FROM tagesjournal WHERE tj_datum >= ?ab ORDER BY id"),
                              wAb);
    // Returning here or after the next queries needs no revert, because nothing has been changed
    // yet.
    if (!journal)
        return bericht_;
    // Only from midnight today on; come and go of earlier days are taken from the journal.
    const auto kommenGehen = zeit(QStringLiteral("SELECT z.id, z.z_zeit, z.z_zdatum, z.z_pers_nr, z.z_status FROM zeitbuchungen z JOIN personalstamm p "
                                                 "ON p.pers_nr = z.z_pers_nr WHERE z.z_zeit >= ?heute ORDER BY z.id"),  // outside names
                                  wMitternacht);
    if (!kommenGehen || !stammLesen())
        return bericht_;
    // Started steps are read for today alone, whereas finished ones below are read for the whole
    // period.
    const auto starts = zeit(QStringLiteral("SELECT id, z_zeit, z_zdatum, z_pers_nr, z_anr, z_tnr FROM zeitbuchungen "
                                            "WHERE z_zdatum = ?heute AND z_tnr > 0 ORDER BY z_zeit"),
                             wHeute);
    if (!starts)
        return bericht_;
    const auto erg = produktion(QStringLiteral("SELECT e.ergnr, e.erg_pers_nr, e.erg_datum, e.erg_a_nr, e.erg_zeit, e.erg_start, e.erg_ende, t.taetaetnr "
                                               "FROM tblPZEErgebnisdaten e JOIN tbltaetigkeit t ON t.taenr = e.erg_t_nr "
                                               "WHERE e.erg_datum >= ?ab ORDER BY e.ergnr"),
                                wAbTag);
    if (!erg)
        return bericht_;

    // The import's own rows of the period go first; the rebuild restores those that come again.
    vorraete(ab, 0);
    // The deletions must come before the first call of zeile, or rows just rebuilt would be
    // deleted again.
    tage_->eigeneLoeschen();
    buchungen_->eigeneLoeschen();
    plaene_->eigeneLoeschen();

    // The day journal: the day record under its own key, the journal id kept as its source.
    for (const Fremdzeile& j : *journal) {
        const QString jid = fremdText(j.value(QStringLiteral("id")));
        const qint64 persnr = fremdText(j.value(QStringLiteral("tj_pers_nr"))).toLongLong();
        const qint64 person = getpers(persnr);
        const QDate tag = fremdDatum(j.value(QStringLiteral("tj_datum")));
        const QDateTime tjVon = fremdZeitpunkt(j.value(QStringLiteral("tj_von"))), tjBis = fremdZeitpunkt(j.value(QStringLiteral("tj_bis")));
        const double ist = j.value(QStringLiteral("tj_ist")).toDouble();
        bool neu = false;
        const QString tagSchluessel = QStringLiteral("journal|") + jid;
        // Read before the day is written, since standSetzen further down replaces it.
        const QString zuletzt = herkunft_.stand(n(A::kTable), tagSchluessel);
        db::Cursor& t = tage_->zeile(tagSchluessel, &neu);
        if (neu)
            ++bericht_.tage;
        // All three must hold to keep a day: it existed, an earlier state is known, and the
        // present values differ from it. Without a stored state the journal overwrites the day.
        if (!neu && !zuletzt.isEmpty() && tagesstand(t) != zuletzt) {
            // Changed here since the last import (the day form): the day stays as it is.
            bericht_.meldungen << QStringLiteral("Personal-Nr. %1, %2: Der Arbeitstag wurde seit dem letzten Import geändert und bleibt "
                                                 "unverändert; die Buchungen des Tages werden übernommen.")
                                      .arg(persnr)
                                      .arg(tag.toString(QStringLiteral("dd.MM.yyyy")));
        } else {
            t.setValue(n(A::azi_ddatum), tag);
            // A missing time clears the field, so no old time remains in a restored day.
            t.setValue(n(A::azi_cvon), tjVon.isValid() ? tjVon.time().toString(QStringLiteral("hh:mm")) : QString());
            t.setValue(n(A::azi_cbis), tjBis.isValid() ? tjBis.time().toString(QStringLiteral("hh:mm")) : QString());
            t.setValue(n(A::azi_npause), db::Value::numeric(j.value(QStringLiteral("tj_kappung")).toDouble(), 2));
            t.setValue(n(A::azi_nperid), person);
            t.setValue(n(A::azi_nstd), db::Value::numeric(ist, 2));
            t.setValue(n(A::azi_nstueber), db::Value::numeric(j.value(QStringLiteral("tj_diff")).toDouble(), 2));
            // Taken after the last value is set, otherwise the next run would see a difference no
            // user made.
            herkunft_.standSetzen(n(A::kTable), tagSchluessel, tagesstand(t));
        }
        const qint64 tag_id = t.id();
        // Makes the day known to tagId, whose query cannot see a row that is not saved yet.
        tagIds_.insert({person, tag}, tag_id);

        const QString code = fremdText(j.value(QStringLiteral("tj_abw")));
        const QDate berechnet = fremdDatum(j.value(QStringLiteral("tj_berechnet")));
        if (code.isEmpty()) {
            // Come and go are booked once the journal was calculated after the day itself: 4 March
            // calculated on 5 March gives bookings, calculated on 4 March it does not.
            if (berechnet.isValid() && berechnet > tag)
                for (const auto& [zeitpunkt, art, name] : {std::tuple{tjVon, 7, "kommt"}, std::tuple{tjBis, 8, "geht"}}) {
                    if (!zeitpunkt.isValid())
                        continue;
                    // The journal id and the word for the direction form the key, so the next run
                    // finds the same two bookings.
                    db::Cursor& b = buchungen_->zeile(QStringLiteral("journal|%1|%2").arg(jid, QString::fromUtf8(name)));
                    b.setValue(n(I::ist_ddatum), QDateTime(tag, zeitpunkt.time()));
                    b.setValue(n(I::ist_nart), art);
                    b.setValue(n(I::ist_nperid), person);
                    ++bericht_.buchungen;
                }
            continue;
        }
        const auto [art, kosart] = abwesenheitsart(code);
        // An unknown code makes no booking; the working day above has been handled all the same.
        if (art == 0)
            continue;
        qint64 kosid = 0;
        // Type 0 means the absence has no cost centre, and the id stays 0.
        if (kosart != 0) {
            if (!kostenstelleDerArt_.contains(kosart))
                kostenstelleDerArt_.insert(kosart, db_.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", K::kos_nid, K::kTable, K::kos_ntyp) + live_ +
                                                                  db::sqlText(u" ORDER BY {}", K::kos_nid),
                                                              {kosart})
                                                       .toLongLong());
            kosid = kostenstelleDerArt_.value(kosart);
        }
        db::Cursor& b = buchungen_->zeile(QStringLiteral("journal|%1|abwesend").arg(jid));
        b.setValue(n(I::ist_ddatum), fremdZeitpunkt(j.value(QStringLiteral("tj_datum"))));
        b.setValue(n(I::ist_nkosid), kosid);
        b.setValue(n(I::ist_nart), art);
        b.setValue(n(I::ist_nperid), person);
        b.setValue(n(I::ist_nte), db::Value::numeric(ist, 4));
        b.setValue(n(I::ist_naziid), tag_id);
        ++bericht_.buchungen;
    }

    // Today's come and go at the terminals.
    for (const Fremdzeile& z : *kommenGehen) {
        // -1 becomes booking type 7 and -2 type 8; other states are not clock times for this
        // import.
        const int status = fremdText(z.value(QStringLiteral("z_status"))).toInt();
        if (status != -1 && status != -2)
            continue;
        const qint64 person = getpers(fremdText(z.value(QStringLiteral("z_pers_nr"))).toLongLong());
        const QDateTime zeitpunkt = fremdZeitpunkt(z.value(QStringLiteral("z_zeit")));
        QDate tag = fremdDatum(z.value(QStringLiteral("z_zdatum")));
        // Without a day of its own the stamp counts for the date of its moment.
        if (!tag.isValid())
            tag = zeitpunkt.date();
        db::Cursor& b = buchungen_->zeile(QStringLiteral("terminal|") + fremdText(z.value(QStringLiteral("id"))));
        b.setValue(n(I::ist_nart), status == -1 ? 7 : 8);
        b.setValue(n(I::ist_ddatum), zeitpunkt);
        b.setValue(n(I::ist_nperid), person);
        b.setValue(n(I::ist_naziid), tagId(person, tag));
        b.setValue(n(I::ist_tbeginn), zeitpunkt);
        ++bericht_.buchungen;
    }

    // Starts are booked before results, and results are not tried when the starts failed. The
    // revert also takes back new persons, week plans and the days written above.
    if (!zeitbuchen(auftragsstarts(*starts), 1) || !zeitbuchen(ergebnisse(*erg), 2)) {
        s_.revertAll();
        bericht_.tage = bericht_.buchungen = bericht_.tagesplaene = 0;
        bericht_.exitCode = 1;
        return bericht_;
    }
    // The production connection is needed until the last booking is built, so both are closed here
    // and not after the first reading.
    zeit_->trennen();
    prod_->trennen();
    Importbericht b = schreiben();
    if (b.ok())
        b.meldungen << QStringLiteral("Velmora-Import ab %1: %2 Arbeitstage neu, %3 Buchungen, %4 Tagespläne neu.")
                           .arg(ab.toString(QStringLiteral("dd.MM.yyyy")))
                           .arg(b.tage)
                           .arg(b.buchungen)
                           .arg(b.tagesplaene);
    return b;
}

// The single-order run: working days are not written, and steps of any date are taken as long as
// their order number fits. Bookings still link to working days that are already saved.
Importbericht Lauf::auftrag(const QString& cauftrag) {
    const QString nummer = cauftrag.trimmed();
    if (nummer.isEmpty())
        return bericht_.fehler(QStringLiteral("Kein Auftrag angegeben; es wurde nichts eingelesen."));
    if (!verbinden() || !stammLesen())
        return bericht_;
    const QString fuenf = nummer.left(5);
    // The cast lets LIKE work on a column that is not text, and LTRIM drops leading blanks. A
    // shorter number is padded to five characters, so "123" looks for "123" followed by two blanks
    // and does not take in "1234".
    const auto starts = zeit(QStringLiteral("SELECT id, z_zeit, z_zdatum, z_pers_nr, z_anr, z_tnr FROM zeitbuchungen "
                                            "WHERE LTRIM(CAST(z_anr AS VARCHAR(30))) LIKE ?muster AND z_tnr > 0 ORDER BY z_zeit"),
                             {{QStringLiteral("muster"), like(fuenf.leftJustified(5, u' '))}});
    if (!starts)
        return bericht_;
    const auto erg = produktion(QStringLiteral("SELECT e.ergnr, e.erg_pers_nr, e.erg_datum, e.erg_a_nr, e.erg_zeit, e.erg_start, e.erg_ende, t.taetaetnr "
                                               "FROM tblPZEErgebnisdaten e JOIN tbltaetigkeit t ON t.taenr = e.erg_t_nr "
                                               "WHERE CAST(e.erg_a_nr AS VARCHAR(30)) LIKE ?muster ORDER BY e.ergnr"),
                                {{QStringLiteral("muster"), like(fuenf)}});
    if (!erg)
        return bericht_;
    const qint64 aufid = db_.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} LIKE ?", U::auf_nid, U::kTable, U::auf_cfaufnr) + live_ +
                                        db::sqlText(u" ORDER BY {}", U::auf_nid),
                                    {like(fuenf)})
                             .toLongLong();
    vorraete({}, aufid);
    // An id of 0 is also what bookings without an order carry. Deleting in that case would remove
    // the import's rows that have nothing to do with this order.
    if (aufid != 0) {
        buchungen_->eigeneLoeschen();
        plaene_->eigeneLoeschen();
    }
    if (!zeitbuchen(auftragsstarts(*starts), 1) || !zeitbuchen(ergebnisse(*erg), 2)) {
        s_.revertAll();
        // The day counter needs no reset, as this run never raises it.
        bericht_.buchungen = bericht_.tagesplaene = 0;
        bericht_.exitCode = 1;
        return bericht_;
    }
    zeit_->trennen();
    prod_->trennen();
    return schreiben();
}

}  // namespace

// Maps an absence code to booking type and cost-centre type by its beginning: " UR1" is trimmed,
// begins with "UR" and gives 9 and 2. Case matters. An unknown or empty code gives 0 and 0, which
// the journal loop takes as no booking.
std::pair<int, int> abwesenheitsart(const QString& code) {
    static const std::vector<std::tuple<QString, int, int>> arten = {
        {QStringLiteral("UR"), 9, 2},  {QStringLiteral("ÜSTD"), 14, 3}, {QStringLiteral("KR"), 10, 4},
        {QStringLiteral("BI"), 11, 6}, {QStringLiteral("UZ"), 12, 7},   {QStringLiteral("DR"), 17, 0},
    };
    const QString c = code.trimmed();
    // No entry is the beginning of another, so their order is free; a new entry that overlaps an
    // existing one would have to stand before the shorter.
    for (const auto& [anfang, art, kos] : arten)
        if (c.startsWith(anfang))
            return {art, kos};
    return {0, 0};
}

// The flag true selects rows by date and lets step 999 set the dates of a production order.
Importbericht velmoraImport(db::DataSession& s, const Velmoraauftrag& a) {
    Lauf lauf(s, a, true);
    return lauf.batch();
}

// The flag false limits the stores to the rows of one order.
Importbericht velmoraAuftragImport(db::DataSession& s, const Velmoraauftrag& a, const QString& cauftrag) {
    Lauf lauf(s, a, false);
    return lauf.auftrag(cauftrag);
}

}  // namespace mivo::time::imports
