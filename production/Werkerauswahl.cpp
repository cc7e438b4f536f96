/*
 * Lists the people who can be chosen and writes each tick to the place the current mode calls for.
 * modus() derives the mode from the ids that are set; auflisten builds knoten_ from kandidaten and
 * angehakt, and ankreuzen changes a node and passes it to the setter of the mode. The list must be
 * built first, since ankreuzen finds only keys in knoten_. Day plan, folder and membership edits
 * stay buffered in session cursors for a later commit, while wocheSetzen stores at once in its own
 * transaction.
 */
#include "production/Werkerauswahl.h"

#include "frame/core/AppContext.h"
#include "frame/dialogs/MessageService.h"
#include "frame/procs/Kalenderwoche.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "production/Fertigungsgruppe.h"
#include "schema/Fields.h"
#include "time/Abwesenheit.h"
#include "time/Modellabfrage.h"

#include <QHash>
#include <QSet>
#include <QSqlQuery>
#include <algorithm>
#include <cmath>

namespace mivo::production {

namespace per = fields::person;
namespace pet = fields::persontaetig;
namespace kpm = fields::kapaman;
namespace tag = fields::tagplan;
namespace arb = fields::arbeitsschritte;
namespace kat = fields::kategorien;
namespace akt = fields::katzuordnung;
namespace adr = fields::adresse;
namespace bun = fields::bundesland;
namespace bup = fields::bundesland_person;

namespace {

QString n(const char* name) { return QString::fromUtf8(name); }
constexpr int kTypPerson = 8;
constexpr int kTypPlanungsfiling = 40;
// The index here is the worker's place on the plan. Changing kHoechstensWerker needs matching
// slots here and matching columns in the day plan query of auflisten.
const char* const kSlots[kHoechstensWerker] = {tag::tag_nperid1, tag::tag_nperid2, tag::tag_nperid3, tag::tag_nperid4};

// Fixed aliases let later calls find the cursors again, together with the ticks buffered in them.
const QString kFilings = QStringLiteral("werker_filings");
const QString kMitglieder = QStringLiteral("werker_mitglieder");
const QString kPersonen = QStringLiteral("werker_personen");

// Returns the first column of each row in query order; duplicates are kept.
std::vector<qint64> ids(db::Database& db, const QString& sql, const QVariantList& params) {
    std::vector<qint64> r;
    db.read(sql, params, [&](QSqlQuery& q) {
        while (q.next())
            r.push_back(q.value(0).toLongLong());
        return 0;
    });
    return r;
}

// The condition for rows not deleted. In a join the prefix names the table with its dot: "z."
// gives z."row_deleted". Callers append it to SQL that ends in AND.
QString live(db::Database& db, const QString& prefix = {}) {
    return QStringLiteral("%1\"row_deleted\" = %2").arg(prefix, db.falseLiteral());
}

// Rounds to two decimals: 53.333 becomes 53.33.
double runden2(double v) { return std::round(v * 100.0) / 100.0; }

}  // namespace

Werkerauswahl::Werkerauswahl(db::DataSession& session) : session_(session) {}

db::Database& Werkerauswahl::db() { return session_.database(); }

// Takes the date set by the caller, then that of the day plan, then today. It only looks at a day
// plan cursor that is already open and does not open one itself.
QDate Werkerauswahl::datum() const {
    if (dfert.isValid())
        return dfert;
    // A day plan opened by its id is listed for its own date.
    if (const db::Cursor* c = session_.cursor(tagplanAlias); c && !c->eof() && c->value(n(tag::tag_dfert)).toDate().isValid())
        return c->value(n(tag::tag_dfert)).toDate();
    return QDate::currentDate();
}

// The order of the tests decides when several ids are set. The week must be tested before the
// plain capacity group, as both have kgrid: group 3 with week 12 and a year is Woche, group 3 with
// week 0 is Kapazitaetsgruppe.
Werkermodus Werkerauswahl::modus() const {
    if (tagid > 0 || (arbid > 0 && dfert.isValid()))
        return Werkermodus::Tagesplan;
    if (fgrid > 0)
        return Werkermodus::Fertigungsgruppe;
    if (kgrid > 0 && nkw > 0 && njahr > 0)
        return Werkermodus::Woche;
    if (kgrid > 0)
        return Werkermodus::Kapazitaetsgruppe;
    return Werkermodus::Anzeige;
}

// The node text is surname, comma, first name. The search must match the beginning of either part,
// regardless of case; a hit in the middle does not count, and an empty search matches everyone.
bool Werkerauswahl::passt(const Werkerknoten& k, const QString& suche) {
    const QString s = suche.trimmed();
    if (s.isEmpty())
        return true;
    for (const QString& teil : k.text.split(QLatin1Char(',')))
        if (teil.trimmed().startsWith(s, Qt::CaseInsensitive))
            return true;
    return false;
}

// A cursor already open under the alias is preferred, so the form's unsaved plan is used. Without
// one, the plan is opened by tagid. Callers must expect null when there is no current row or no
// id.
db::Cursor* Werkerauswahl::tagplan() {
    if (db::Cursor* c = session_.cursor(tagplanAlias))
        return c->eof() ? nullptr : c;
    if (tagid <= 0)
        return nullptr;
    db::Cursor& c = session_.openTable(n(tag::kTable), tagplanAlias, db::OpenSpec::byKey(n(tag::tag_nid), tagid));
    return c.locateById(tagid) ? &c : nullptr;
}

// The first bound parameter tells which folder the open cursor belongs to, so the order of
// spec.params matters. A cursor with pending changes is not closed, as that would lose buffered
// ticks.
db::Cursor& Werkerauswahl::filings(qint64 ordner) {
    db::Cursor* c = session_.cursor(kFilings);
    if (c && c->openSpec().params.value(0).toLongLong() == ordner)
        return *c;
    if (c && !c->hasPendingChanges())
        session_.close(kFilings);
    if (session_.isOpen(kFilings))
        return *session_.cursor(kFilings);
    db::OpenSpec spec;
    spec.where = db::sqlText(u"{} = ? AND {} = ?", akt::akt_nkatid, akt::akt_nstatus);
    spec.params = {ordner, kTypPlanungsfiling};
    return session_.openTable(n(akt::kTable), kFilings, spec);
}

// The rows are chosen by kgrid when the cursor is opened; later calls return the same cursor with
// its buffered ticks.
db::Cursor& Werkerauswahl::mitglieder() {
    if (db::Cursor* c = session_.cursor(kMitglieder))
        return *c;
    db::OpenSpec spec;
    spec.where = db::sqlText(u"{} = ?", pet::pet_ntatid);
    spec.params = {kgrid};
    return session_.openTable(n(pet::kTable), kMitglieder, spec);
}

// Opened without a condition, so that kapazitaetSetzen can locate whichever person is ticked.
db::Cursor& Werkerauswahl::personen() {
    if (db::Cursor* c = session_.cursor(kPersonen))
        return *c;
    return session_.openTable(n(per::kTable), kPersonen);
}

// Goes to the database, not to a cursor, to notice a person deleted elsewhere since the list was
// built.
bool Werkerauswahl::personDa(qint64 person) {
    return db().scalar(db::sqlText(u"SELECT COUNT(*) FROM {} WHERE {} = ? AND ", per::kTable, per::per_nid) + live(db()), {person})
               .toInt() > 0;
}

// Starts from the members of the step's capacity group, or from the general pool when there are
// none. The list is then narrowed by the federal state of the address, and finally the people
// already on the day plan are added back.
std::vector<qint64> Werkerauswahl::kandidaten() {
    db::Database& d = db();
    const QString aktiv = db::sqlText(u"{} = %1", per::per_lerledigt).arg(d.falseLiteral()) + QStringLiteral(" AND ") + live(d);
    std::vector<qint64> r;
    qint64 schritt = arbid;
    // A day plan opened by its id alone supplies the step from its own record.
    if (schritt <= 0 && modus() == Werkermodus::Tagesplan)
        if (db::Cursor* c = tagplan())
            schritt = c->value(n(tag::tag_narbid)).toInt();
    qint64 gruppe = 0;
    if (schritt > 0)
        gruppe = d.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", arb::arb_nkgrid, arb::kTable, arb::arb_nid), {schritt}).toLongLong();
    // Only checks whether the group has members at all. If it has some but none is active, the
    // list stays empty here and does not fall back to the general pool.
    const std::vector<qint64> stamm =
        gruppe > 0 ? ids(d, db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND ", pet::pet_nperid, pet::kTable, pet::pet_ntatid) + live(d),
                         {gruppe})
                   : std::vector<qint64>();
    if (!stamm.empty()) {
        r = ids(d,
                db::sqlText(u"SELECT {} FROM {} WHERE {} IN (SELECT {} FROM {} WHERE {} = ? AND ", per::per_nid, per::kTable, per::per_nid,
                            pet::pet_nperid, pet::kTable, pet::pet_ntatid) +
                    live(d) + db::sqlText(u") AND {} IN (0, 2, 3) AND ", per::per_nart) + aktiv,
                {gruppe});
    } else {
        // The brackets around the OR terms are needed, or the conditions joined with AND would
        // bind to the last term only. Machines and vehicles are admitted by their flags, whatever
        // their per_nart.
        QString sql = db::sqlText(u"SELECT {} FROM {} WHERE ({} IN (0, 2, 3) OR {} = %1 OR {} = %1) AND ", per::per_nid, per::kTable,
                                  per::per_nart, per::per_lmaschine, per::per_lfahrzeug)
                          .arg(d.trueLiteral()) +
                      aktiv;
        QVariantList params;
        const frame::AppContext& ctx = frame::appContext();
        // The plant chosen in the navigation goes before the user's own plant.
        const qint64 werk = ctx.nav.akt_nwerid != 0 ? ctx.nav.akt_nwerid : ctx.user.nuserwerk;
        // The plant filter applies only if the plant has at least one person folder. Otherwise
        // nobody could be filed there and the filter would empty the list.
        if (werk > 0 && d.scalar(db::sqlText(u"SELECT COUNT(*) FROM {} WHERE {} = ? AND {} = ? AND ", kat::kTable, kat::kat_ntyp,
                                             kat::kat_nwerid) +
                                     live(d),
                                 {kTypPerson, werk})
                                .toInt() > 0) {
            sql += db::sqlText(u" AND {} IN (SELECT z.{} FROM {} z JOIN {} k ON k.{} = z.{} WHERE z.{} = ? AND k.{} = ? AND k.{} = ? AND ",
                               per::per_nid, akt::akt_nzuord, akt::kTable, kat::kTable, kat::kat_nid, akt::akt_nkatid, akt::akt_nstatus,
                               kat::kat_ntyp, kat::kat_nwerid) +
                   live(d, QStringLiteral("z.")) + QStringLiteral(" AND ") + live(d, QStringLiteral("k.")) + QStringLiteral(")");
            // The order follows the question marks: type of the filing, type of the folder, plant.
            params = {kTypPerson, kTypPerson, werk};
        }
        r = ids(d, sql, params);
    }
    // The state is looked up by name, ignoring case. An address with no state, or one not in the
    // table, leaves the list unfiltered; a known state to which nobody is assigned empties it.
    if (nadrid > 0) {
        const QVariant land = d.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", adr::adr_cbland, adr::kTable, adr::adr_nid), {nadrid});
        const QString landName = land.toString().trimmed();
        const QVariant bundesland =
            landName.isEmpty()
                ? QVariant()
                : d.scalar(db::sqlText(u"SELECT {} FROM {} WHERE LOWER({}) = LOWER(?)", bun::bun_nid, bun::kTable, bun::bun_cland), {landName});
        if (bundesland.isValid() && !bundesland.isNull()) {
            const std::vector<qint64> imLand =
                ids(d, db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND ", bup::bup_nperid, bup::kTable, bup::bup_nbunid) + live(d),
                    {bundesland.toLongLong()});
            const QSet<qint64> erlaubt(imLand.begin(), imLand.end());
            std::erase_if(r, [&](qint64 p) { return !erlaubt.contains(p); });
        }
    }
    // Workers on the plan stay listed even if a filter removed them. tagesplanSetzen rebuilds the
    // slots from the ticked nodes, so someone missing from the list would drop off the plan at the
    // next tick.
    if (modus() == Werkermodus::Tagesplan)
        if (db::Cursor* c = tagplan())
            for (const char* slot : kSlots)
                if (const qint64 p = c->value(n(slot)).toInt(); p > 0 && std::find(r.begin(), r.end(), p) == r.end())
                    r.push_back(p);
    return r;
}

// Where a cursor backs the mode, the ticks are read from it, so unsaved changes count. The result
// may hold a person twice; auflisten turns it into a set.
std::vector<qint64> Werkerauswahl::angehakt() {
    db::Database& d = db();
    std::vector<qint64> r;
    switch (modus()) {
    case Werkermodus::Tagesplan:
        if (db::Cursor* c = tagplan())
            for (const char* slot : kSlots)
                if (const qint64 p = c->value(n(slot)).toInt(); p > 0)
                    r.push_back(p);
        break;
    case Werkermodus::Fertigungsgruppe: {
        // Joins the older link in the person's record with the filings in the planning folder, as
        // a member may be recorded in either place.
        r = ids(d, db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND ", per::per_nid, per::kTable, per::per_nfgrid) + live(d), {fgrid});
        if (const qint64 ordner = planungsordner(d, fgrid); ordner > 0) {
            db::Cursor& f = filings(ordner);
            for (int i = 0; i < f.rowCount(); ++i)
                if (f.isVisible(i))
                    r.push_back(f.value(i, f.fieldIndex(n(akt::akt_nzuord))).toInt());
        }
        break;
    }
    case Werkermodus::Kapazitaetsgruppe: {
        db::Cursor& m = mitglieder();
        for (int i = 0; i < m.rowCount(); ++i)
            if (m.isVisible(i))
                r.push_back(m.value(i, m.fieldIndex(n(pet::pet_nperid))).toInt());
        break;
    }
    case Werkermodus::Woche:
        r = ids(d,
                db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND {} = ? AND {} = ? AND ", kpm::kpm_nperid, kpm::kTable, kpm::kpm_nkgrid,
                            kpm::kpm_nkw, kpm::kpm_njahr) +
                    live(d),
                {kgrid, nkw, njahr});
        // A week without rows of its own shows the standing members of the group as ticked. As
        // soon as it has one row, only the rows of that week count.
        if (r.empty())
            r = ids(d, db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND ", pet::pet_nperid, pet::kTable, pet::pet_ntatid) + live(d), {kgrid});
        break;
    case Werkermodus::Anzeige:
        break;
    }
    return r;
}

// Collects candidates, ticks, names and planned people first and then builds one node per person.
// The list is rebuilt completely each time, so iterators and references into knoten_ do not
// survive a call.
void Werkerauswahl::auflisten() {
    db::Database& d = db();
    std::vector<qint64> personenIds = kandidaten();
    const std::vector<qint64> haken = angehakt();
    const QSet<qint64> gehakt(haken.begin(), haken.end());
    knoten_.clear();
    // Stops here because the query below would otherwise have an empty IN list.
    if (personenIds.empty())
        return;
    QVariantList params;
    for (qint64 p : personenIds)
        params << p;
    struct Name {
        QString nach, vor;
    };
    QHash<qint64, Name> namen;
    d.read(db::sqlText(u"SELECT {}, {}, {} FROM {} WHERE {} IN (%1)", per::per_nid, per::per_cnachname, per::per_cvorname, per::kTable,
                       per::per_nid)
               .arg(db::placeholders(params.size())),
           params, [&](QSqlQuery& q) {
               while (q.next())
                   namen.insert(q.value(0).toLongLong(), {q.value(1).toString().trimmed(), q.value(2).toString().trimmed()});
               return 0;
           });
    // Who stands on a day plan of the date.
    QSet<qint64> eingeplant;
    // kandidaten has run by now and has opened the day plan if the mode uses one, so datum() can
    // find the plan's date.
    const QDate tagDatum = datum();
    d.read(db::sqlText(u"SELECT {}, {}, {}, {} FROM {} WHERE {} = ? AND ", tag::tag_nperid1, tag::tag_nperid2, tag::tag_nperid3,
                       tag::tag_nperid4, tag::kTable, tag::tag_dfert) +
               live(d),
           {tagDatum}, [&](QSqlQuery& q) {
               while (q.next())
                   for (int i = 0; i < kHoechstensWerker; ++i)
                       if (const qint64 p = q.value(i).toLongLong(); p > 0)
                           eingeplant.insert(p);
               return 0;
           });
    time::Urlaubsabfrage urlaub(d);
    urlaub.vorrat(QList<qint64>(personenIds.begin(), personenIds.end()), tagDatum, tagDatum);
    for (qint64 p : personenIds) {
        // Someone without a row in the person table has no name to show and is left out.
        if (!namen.contains(p))
            continue;
        Werkerknoten k;
        k.person = p;
        k.key = QStringLiteral("_%1").arg(p);
        k.text = namen[p].nach + QStringLiteral(",") + namen[p].vor;
        k.haken = gehakt.contains(p);
        const time::Tageszustand z = urlaub.tag(p, tagDatum);
        // Holiday goes before sickness, and both go before being planned. A value of 1 or more is
        // a whole day, anything between 0 and 1 a half: 0.5 holiday gives UrlaubHalb even if the
        // person is also on a plan.
        if (z.urlaubstag > 0)
            k.bild = z.urlaubstag >= 1 ? Werkerbild::UrlaubGanz : Werkerbild::UrlaubHalb;
        else if (z.kranktag > 0)
            k.bild = z.kranktag >= 1 ? Werkerbild::KrankGanz : Werkerbild::KrankHalb;
        else if (eingeplant.contains(p))
            k.bild = Werkerbild::Eingeplant;
        knoten_.push_back(std::move(k));
    }
    // Ticked people come first, then surname and first name without regard to case. Every node has
    // an entry in `namen`, so the lookups insert nothing and both references stay valid.
    std::stable_sort(knoten_.begin(), knoten_.end(), [&](const Werkerknoten& a, const Werkerknoten& b) {
        if (a.haken != b.haken)
            return a.haken;
        const Name& na = namen[a.person];
        const Name& nb = namen[b.person];
        if (const int c = na.nach.compare(nb.nach, Qt::CaseInsensitive); c != 0)
            return c < 0;
        return na.vor.compare(nb.vor, Qt::CaseInsensitive) < 0;
    });
}

// Returns false for an unknown key or when the setter did not carry out the tick as asked. With
// `speichern` off only the node changes.
bool Werkerauswahl::ankreuzen(const QString& key, bool haken) {
    auto it = std::find_if(knoten_.begin(), knoten_.end(), [&](const Werkerknoten& k) { return k.key == key; });
    if (it == knoten_.end())
        return false;
    // The node is changed before the setter runs, because tagesplanSetzen reads the ticks from
    // knoten_.
    it->haken = haken;
    if (!speichern)
        return true;
    // Copied out because a setter may call auflisten, which rebuilds knoten_ and makes `it`
    // invalid.
    const qint64 person = it->person;
    switch (modus()) {
    case Werkermodus::Tagesplan:
        return tagesplanSetzen();
    case Werkermodus::Fertigungsgruppe:
        return gruppeSetzen(person, haken);
    case Werkermodus::Kapazitaetsgruppe:
        return kapazitaetSetzen(person, haken);
    case Werkermodus::Woche:
        return wocheSetzen(person, haken);
    case Werkermodus::Anzeige:
        return true;
    }
    return true;
}

// The person's hours for the weekday less the hours absent, in minutes: 8 hours with 3 absent give
// 300. Absence is capped at the working hours, so the result does not fall below 0.
double Werkerauswahl::kapazitaetMinuten(qint64 person, const QDate& tag) {
    time::Modellabfrage modelle(db());
    const double stunden = modelle.wotag(tag, {}, person).zeile().stunden;
    time::Urlaubsabfrage urlaub(db());
    const time::Tageszustand z = urlaub.tag(person, tag, stunden);
    const double abwesend = z.utype3 != 0 ? std::min(z.fehlstunden, stunden) : 0.0;
    return std::max(0.0, stunden - abwesend) * 60.0;
}

// Rebuilds all slots of the plan from the ticked nodes and does not just change the one person.
// The planned time per worker is then worked out again, since it depends on how many there are.
bool Werkerauswahl::tagesplanSetzen() {
    db::Cursor* c = tagplan();
    if (!c)
        return false;
    bool vollstaendig = true;
    std::vector<qint64> werker;
    for (Werkerknoten& k : knoten_) {
        if (!k.haken)
            continue;
        // Ticks beyond the limit are taken back in the list, with one message however many there
        // are. The workers up to the limit are still written, though the result is false.
        if (int(werker.size()) == kHoechstensWerker) {
            if (vollstaendig)
                frame::basemsgbox(n(kZuVieleWerker), frame::IconExclamation);
            vollstaendig = false;
            k.haken = false;
            continue;
        }
        werker.push_back(k.person);
    }
    // Fills the slots from the front without gaps and sets the rest to 0. Comparing first keeps an
    // unchanged plan free of pending changes.
    for (int i = 0; i < kHoechstensWerker; ++i) {
        const qint64 p = i < int(werker.size()) ? werker[std::size_t(i)] : 0;
        if (c->value(n(kSlots[i])).toInt() != p)
            c->setValue(n(kSlots[i]), db::Value(p));
    }
    if (!werker.empty()) {
        const qint64 solid = c->value(n(tag::tag_nsolid)).toInt();
        // The time already given to other plans of the same target record; the plan itself is
        // excluded by its id. Without a target record there is nothing to subtract.
        const double andere =
            solid > 0 ? db().scalar(db::sqlText(u"SELECT COALESCE(SUM({}), 0) FROM {} WHERE {} = ? AND {} <> ? AND ", tag::tag_nsoll2,
                                                tag::kTable, tag::tag_nsolid, tag::tag_nid) +
                                        live(db()),
                                    {solid, c->id()})
                            .toDouble()
                      : 0.0;
        // What is left of the target is shared equally: 480 minutes less 120 on other plans gives
        // 180 for each of two workers. If the first worker has only 150 minutes that day, 150 is
        // stored. Without workers this block is skipped and tag_nsoll2 stays as it was.
        double jeWerker = std::max(0.0, (c->value(n(tag::tag_nsoll)).toDouble() - andere) / double(werker.size()));
        const QDate plantag = c->value(n(tag::tag_dfert)).toDate();
        jeWerker = std::min(jeWerker, kapazitaetMinuten(werker.front(), plantag.isValid() ? plantag : datum()));
        c->setValue(n(tag::tag_nsoll2), db::Value::numeric(runden2(jeWerker), 2));
    }
    return vollstaendig;
}

// Records group membership as a filing in the group's planning folder. If there is no such folder,
// the list is rebuilt so that the tick just set disappears again.
bool Werkerauswahl::gruppeSetzen(qint64 person, bool haken) {
    const qint64 ordner = planungsordner(db(), fgrid);
    if (ordner <= 0) {
        frame::basemsgbox(n(kKeinPlanungsordner), frame::IconExclamation);
        auflisten();
        return false;
    }
    // The old single link goes: membership stands in the planning folder from now on.
    session_.updateWhere(n(per::kTable), {{n(per::per_nfgrid), 0}}, db::sqlText(u"{} = ? AND {} = ?", per::per_nid, per::per_nfgrid),
                         {person, fgrid});
    db::Cursor& f = filings(ordner);
    const int fPerson = f.fieldIndex(n(akt::akt_nzuord));
    bool da = false;
    for (int i = 0; i < f.rowCount(); ++i) {
        if (!f.isVisible(i) || f.value(i, fPerson).toInt() != person)
            continue;
        // When ticking, the first filing found is kept and further ones are deleted; when
        // unticking, `da` stays false and all of them go. A person filed twice thus ends up with
        // one or none.
        if (haken && !da) {
            da = true;
            continue;
        }
        f.go(i);
        f.markDeleted();
    }
    // A new filing is needed only if the loop found none. It carries the folder, person and type
    // that filings() selects by, so it belongs to the same set when loaded again.
    if (haken && !da) {
        f.append();
        f.setValue(n(akt::akt_nkatid), db::Value(ordner));
        f.setValue(n(akt::akt_nzuord), db::Value(person));
        f.setValue(n(akt::akt_nstatus), db::Value(kTypPlanungsfiling));
    }
    return true;
}

// Keeps two records together: the group in the person's own row and the membership row. The person
// must exist in the database and in the cursor before either is changed; otherwise the list is
// rebuilt.
bool Werkerauswahl::kapazitaetSetzen(qint64 person, bool haken) {
    if (!personDa(person)) {
        auflisten();
        return false;
    }
    db::Cursor& p = personen();
    if (!p.locateById(person)) {
        auflisten();
        return false;
    }
    p.setValue(n(per::per_nkgrid), db::Value(haken ? kgrid : qint64(0)));
    db::Cursor& m = mitglieder();
    const int fPerson = m.fieldIndex(n(pet::pet_nperid));
    bool da = false;
    for (int i = 0; i < m.rowCount(); ++i) {
        if (!m.isVisible(i) || m.value(i, fPerson).toInt() != person)
            continue;
        // One membership row is enough for a tick, so the search ends there. An untick goes
        // through all rows and deletes each one of this person.
        if (haken) {
            da = true;
            break;
        }
        m.go(i);
        m.markDeleted();
    }
    if (haken && !da) {
        m.append();
        m.setValue(n(pet::pet_nperid), db::Value(person));
        m.setValue(n(pet::pet_ntatid), db::Value(kgrid));
    }
    return true;
}

// Both checks come before the transaction, so a refused tick writes nothing and only rebuilds the
// list.
bool Werkerauswahl::wocheSetzen(qint64 person, bool haken) {
    if (!frame::wochenMontag(nkw, njahr).isValid()) {
        frame::basemsgbox(QStringLiteral("ungültige KW"), frame::IconExclamation);
        auflisten();
        return false;
    }
    if (!personDa(person)) {
        auflisten();
        return false;
    }
    db::Database& d = db();
    db::Transaction tx(d, db::Database::TxMode::Immediate);
    // Two workstations ticking the same person wait for each other: one assignment per week.
    d.holdRow(n(per::kTable), n(per::per_nid), person);
    // Shared by the queries below. Its parameters come first in each list, in the order person,
    // week, year.
    const QString dieserWoche = db::sqlText(u"{} = ? AND {} = ? AND {} = ?", kpm::kpm_nperid, kpm::kpm_nkw, kpm::kpm_njahr);
    if (haken) {
        // The search does not look at the capacity group. A person planned in group 2 for the week
        // and now ticked in group 3 has that row changed to 3 and gets no second one.
        const std::vector<qint64> zeilen =
            ids(d, db::sqlText(u"SELECT {} FROM {} WHERE ", kpm::kpm_nid, kpm::kTable) + dieserWoche + QStringLiteral(" AND ") + live(d) +
                       db::sqlText(u" ORDER BY {}", kpm::kpm_nid),
                {person, nkw, njahr});
        const QVariantMap werte = {{n(kpm::kpm_nkgrid), kgrid}, {n(kpm::kpm_nkw), nkw}, {n(kpm::kpm_njahr), njahr}, {n(kpm::kpm_nperid), person}};
        if (zeilen.empty()) {
            session_.insertRow(n(kpm::kTable), werte);
        } else {
            session_.updateWhere(n(kpm::kTable), werte, db::sqlText(u"{} = ?", kpm::kpm_nid), {zeilen.front()});
            // One assignment per person and week: stray further rows go.
            session_.deleteWhere(n(kpm::kTable), dieserWoche + db::sqlText(u" AND {} <> ?", kpm::kpm_nid),
                                 {person, nkw, njahr, zeilen.front()});
        }
    } else {
        // The group is part of the condition here, so an untick leaves the person's assignment to
        // another group for that week alone.
        session_.deleteWhere(n(kpm::kTable), dieserWoche + db::sqlText(u" AND {} = ?", kpm::kpm_nkgrid), {person, nkw, njahr, kgrid});
    }
    tx.commit();
    return true;
}

}  // namespace mivo::production
