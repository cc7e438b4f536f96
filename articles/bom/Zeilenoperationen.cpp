/*
 * Adds, copies and deletes lines of a bill of material in the page's line buffer and in the
 * database behind it. A new line gets its price factors from settings, the overhead rate passed in
 * and its cost type, and its sort number either from the line it is put before or from the end of
 * the bill. For deletion, loeschlisteAufbauen fills the cursor `curloeschen`, angekreuzt reads the
 * ticks back from it as ids, and zeilenLoeschen takes such ids. Copying and deleting each run in
 * one transaction and turn a failed step into an exception, so the work ends before the commit.
 * The functions move the buffer's current row, so callers must not rely on the position they had
 * before.
 */
#include "articles/bom/Zeilenoperationen.h"

#include "articles/ArtikelArt.h"
#include "articles/ArtikelKopie.h"
#include "articles/Rechnen.h"
#include "articles/Unterstueckliste.h"
#include "articles/bom/Sortieren.h"
#include "articles/bom/ZeilenDienste.h"
#include "articles/bom/Zeilenfelder.h"
#include "articles/bom/Zeilenliste.h"
#include "articles/bom/Zeilenregeln.h"
#include "frame/core/AppContext.h"
#include "frame/core/AppEvents.h"
#include "frame/core/GlobalSettings.h"
#include "frame/core/LocalSettings.h"
#include "frame/core/NichtVerfuegbarImStatus.h"
#include "frame/data/RecordAccess.h"
#include "frame/data/SaveRoutine.h"
#include "frame/dialogs/MessageService.h"
#include "frame/errors/UserError.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"

#include <QSet>
#include <QSqlQuery>

namespace mivo::articles::bom {

namespace stu = mivo::fields::stueckliste;
namespace sol = mivo::fields::sollzeit;
namespace grp = mivo::fields::stugrp;
namespace stb = mivo::fields::stbeschichtungen;
using namespace rechnen;

namespace {

// The schema's field and table names are plain char constants; cursors and the save routine want
// them as QString.
QString n(const char* name) { return QString::fromUtf8(name); }
const QString kLoeschTitel = QStringLiteral("Löschen");
struct ZeileFehlt {};  // a ticked line is gone: the deletion rolls back whole

// Text that is no number counts as zero, so the callers treat a mistyped setting like a written 0.
Decimal settingZahl(const QString& text) { return zahlAusEingabe(text.trimmed()).value_or(Decimal()); }

// The rate stored with a cost type. Zero means "no rate of its own": for ids of 0 or below, for a
// missing or deleted cost type and for a value that does not parse.
Decimal grpSatz(db::Database& db, qint64 grpid) {
    if (grpid <= 0)
        return {};
    // The braces take the schema names and the id is bound as a parameter; only the spelling of
    // "false" is put in afterwards, as it depends on the database.
    const QVariant v = db.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND \"row_deleted\" = %1", grp::grp_nsatz,
                                             grp::kTable, grp::grp_nid)
                                     .arg(db.falseLiteral()),
                                 {grpid});
    return v.isValid() ? Decimal::parse(v.toString()).value_or(Decimal()) : Decimal();
}

// Turns a failed commit result into an exception, so that it leaves the transaction block before
// its commit. The conflict text stands in when the result carries no error text.
void werfenBei(const db::CommitResult& r) {
    if (!r.ok)
        throw db::DbError(r.errorKind, r.error.isEmpty() ? r.conflictText() : r.error);
}

// The highest sort number of the owner's top-level lines in the buffer (changes included).
qint64 hoechsteSortierung(const db::Cursor& l, qint64 owner) {
    const int eigner = l.fieldIndex(n(stu::stu_nartid)), ober = l.fieldIndex(n(stu::stu_nstuid2)),
              sort = l.fieldIndex(n(stu::stu_nsort));
    // Starting at 0 gives the first line of an empty bill the number 1, because the caller adds
    // one.
    qint64 hoechste = 0;
    for (int r = 0; r < l.rowCount(); ++r)
        if (!l.rowAt(r).deleted && l.value(r, eigner).toInt() == owner && l.value(r, ober).toInt() <= 0)
            hoechste = std::max(hoechste, qint64(l.value(r, sort).toInt()));
    return hoechste;
}

// Names the fields zeileKopieren leaves out beside its own exclusion list. A memo field added to
// the table has to be entered here too, or its content will be copied along.
bool istMemo(const QString& feld) {
    static const QSet<QString> memos = {n(stu::stu_mbem),     n(stu::stu_martbez),  n(stu::stu_mtext),
                                        n(stu::stu_manhang),  n(stu::stu_manfragen), n(stu::stu_mmenge),
                                        n(stu::stu_mformel1), n(stu::stu_mformel2), n(stu::stu_mformel3)};
    return memos.contains(feld);
}

// Marks the rows matching `passt` deleted in the buffer; returns their row numbers.
std::vector<int> imPufferLoeschen(db::Cursor& c, const std::function<bool(int row)>& passt) {
    // Rows already deleted are passed over, so a later recall brings back only what this call
    // marked and not an earlier deletion by the user.
    std::vector<int> zeilen;
    for (int r = 0; r < c.rowCount(); ++r)
        if (!c.rowAt(r).deleted && passt(r)) {
            // markDeleted works on the current row, hence the move first; the cursor stays on the
            // last row marked.
            c.go(r);
            c.markDeleted();
            zeilen.push_back(r);
        }
    return zeilen;
}

// The counterpart of imPufferLoeschen for a deletion that failed: it recalls rows by the numbers
// returned there. A null cursor is accepted because the time cursor need not be open.
void zurueckholen(db::Cursor* c, const std::vector<int>& zeilen) {
    if (!c)
        return;
    for (int r : zeilen) {
        c->go(r);
        c->recall();
    }
}

}  // namespace

// Gathers the settings once, so that neueZeileFaktoren can work them out without reading any
// itself. The empty default for `kalk1` and `kalk2` marks a setting never written and is told
// apart there from a written 0; the two global settings default to "0", which changes nothing.
NeueZeileEinstellungen NeueZeileEinstellungen::lesen() {
    NeueZeileEinstellungen e;
    e.login = frame::appContext().user.cuserlogin;
    e.kalk1 = frame::getsetting(QStringLiteral("kalk1"), QString()).toString();
    e.kalk2 = frame::getsetting(QStringLiteral("kalk2"), QString()).toString();
    e.defkalk4 = frame::getglobsetting(QStringLiteral("defkalk4"), QStringLiteral("0"));
    e.kalk_1 = frame::getglobsetting(QStringLiteral("kalk_1"), QStringLiteral("0"));
    return e;
}

// The first factor is settled in steps, each overriding the one before: setting or start value,
// global surcharge, overhead rate `ngk`, and last the switch `kalk_1`. With `kalk1` empty,
// `defkalk4` "0" and `ngk` 0 most logins get 1.25; with `ngk` 10 it becomes zuschlagFaktor(10);
// with `kalk_1` "1" it is 1 whatever came before.
NeueFaktoren neueZeileFaktoren(const NeueZeileEinstellungen& e, const Decimal& ngk, bool zuschlaege) {
    const bool eins = e.login.contains(QLatin1String("kmunt"), Qt::CaseInsensitive) ||
                      e.login.contains(QLatin1String("hlarso"), Qt::CaseInsensitive);
    NeueFaktoren f;
    // A setting never written gives the start value as its default text would.
    f.kalk1 = e.kalk1.trimmed().isEmpty() ? (eins ? Decimal(1) : *Decimal::parse(u"1.25")) : settingZahl(e.kalk1);
    // A written 0 stays 0 here, unlike in the first factor, where the next step replaces zero by
    // 1.
    f.kalk2 = e.kalk2.trimmed().isEmpty() ? *Decimal::parse(u"1.5") : settingZahl(e.kalk2);
    if (f.kalk1.isZero())
        f.kalk1 = Decimal(1);
    if (zuschlaege) {
        // Both rates count only when above zero. The overhead rate is tested second, so it wins
        // when both are set.
        if (const Decimal d = settingZahl(e.defkalk4); d > Decimal())
            f.kalk1 = zuschlagFaktor(d);
        if (ngk > Decimal())
            f.kalk1 = zuschlagFaktor(ngk);
    }
    if (e.kalk_1.trimmed() == QLatin1String("1"))
        f.kalk1 = Decimal(1);
    return f;
}

// Returns the id of the new line, or 0 when the buffer is not open or the write fails. `vorZeile`
// 0 appends; otherwise the new line takes the sort number of that line, which moves down with the
// lines after it. With 3, 4, 5 and an insertion before 4, the new line gets 4 and the others
// become 3, 5, 6.
qint64 neueZeile(db::DataSession& session, const NeueZeileAufruf& a, const NeueZeileEinstellungen& einstellungen,
                 const Seitenpuffer& puffer) {
    db::Cursor* l = session.cursor(puffer.stueckliste);
    if (!l)
        return 0;
    const int sort = l->fieldIndex(n(stu::stu_nsort));
    // Zero stands for "no place found yet" and leads to appending further down, also when the
    // chosen line is not in the line cursor.
    qint64 s = 0;
    if (a.vorZeile != 0) {
        // The rows of the line cursor from the chosen one on move up by one; other cost types stay.
        if (const db::Cursor* liste = session.cursor(kCurStueckliste)) {
            // The display order comes from the line cursor while the numbers are changed in the
            // buffer, so each line is looked up there by its id.
            const int idFeld = liste->fieldIndex(n(stu::stu_nid));
            int ab = -1;
            for (int r = 0; r < liste->rowCount() && ab < 0; ++r)
                if (!liste->rowAt(r).deleted && liste->value(r, idFeld).toInt() == a.vorZeile)
                    ab = r;
            if (ab >= 0) {
                // The number has to be read before the loop below raises it, since that loop
                // starts with the chosen line itself.
                if (l->locateById(a.vorZeile))
                    s = l->value(n(stu::stu_nsort)).toInt();
                for (int r = ab; r < liste->rowCount(); ++r)
                    if (!liste->rowAt(r).deleted && l->locateById(liste->value(r, idFeld).toInt()))
                        l->setValue(l->position(), sort, db::Value(qint64(l->value(n(stu::stu_nsort)).toInt() + 1)));
            }
        }
    }
    // The shifting leaves the buffer on a changed row; it is written before the new record takes
    // over as the current row.
    if (l->position() >= 0 && !l->eof() && l->rowHasChanges(l->position()))
        frame::mivo_tblupdate(session, puffer.stueckliste);

    const qint64 id = frame::neuer_datensatz(session, puffer.stueckliste, n(stu::stu_nid), false, n(stu::kTable));
    // "Gesamt" (−1) is a view over all cost types and not one of them, so a line added there is
    // stored with cost type 0.
    const qint64 grpid = a.grpid < 0 ? 0 : a.grpid;
    const NeueFaktoren f = neueZeileFaktoren(einstellungen, a.ngk);
    if (s == 0)
        s = hoechsteSortierung(*l, a.owner) + 1;
    // From here on the values go by field name into the current row, which is the new record;
    // nothing in between may move the buffer.
    l->setValue(n(stu::stu_nartid), db::Value(a.owner));
    l->setValue(n(stu::stu_nmenge), db::Value::numeric(Decimal(1), 3));
    l->setValue(n(stu::stu_ngrpid), db::Value(grpid));
    l->setValue(n(stu::stu_nkalk1), db::Value::numeric(f.kalk1, 4));
    l->setValue(n(stu::stu_nkalk2), db::Value::numeric(f.kalk2, 4));
    l->setValue(n(stu::stu_nsort), db::Value(s));
    l->setValue(n(stu::stu_cpos), db::Value(positionsText(int(s))));
    // The cost type's own rate has the last word on the first factor, even over the switch that
    // forces it to 1.
    if (const Decimal satz = grpSatz(session.database(), grpid); !satz.isZero())
        l->setValue(n(stu::stu_nkalk1), db::Value::numeric(zuschlagFaktor(satz), 4));
    const bool ok = frame::mivo_tblupdate(session, puffer.stueckliste);
    // The buffer is put on the new line whether or not the write succeeded; only the return value
    // tells the two apart.
    l->locateById(id);
    return ok ? id : 0;
}

// Copies one line to the end of the bill, together with what lies beneath its component, and
// returns the new id. On failure it returns 0, and the buffer goes back to the source line.
qint64 zeileKopieren(db::DataSession& session, qint64 owner, qint64 stuid, const Seitenpuffer& puffer) {
    db::Cursor* l = session.cursor(puffer.stueckliste);
    if (!l || !l->locateById(stuid))
        return 0;
    db::Database& db = session.database();
    // Pending edits are written first, because the highest sort number is read from the database
    // and would otherwise miss them. The line is looked up again, as its position is not relied on
    // after the write.
    if (!frame::mivo_tblupdate(session, puffer.stueckliste) || !l->locateById(stuid))
        return 0;
    // An owner without top-level lines gives NULL, which reads as 0, so the copy gets number 1.
    const qint64 s =
        db.scalar(db::sqlText(u"SELECT MAX({}) FROM {} WHERE {} = ? AND {} <= 0 AND \"row_deleted\" = %1", stu::stu_nsort,
                              stu::kTable, stu::stu_nartid, stu::stu_nstuid2)
                      .arg(db.falseLiteral()),
                  {owner})
            .toLongLong() +
        1;
    // The values are taken out before the new record is created, which makes another row current.
    const int quelle = l->position();
    std::vector<db::Value> werte;
    for (int f = 0; f < l->fieldCount(); ++f)
        werte.push_back(l->value(quelle, f));

    // The copy needs its own id, sort number and position text, and does not take over the
    // source's `stu_nbdtid` or `stu_lerledigt`. All other fields except memos are copied, the
    // parent line `stu_nstuid2` included.
    const QSet<QString> ohne = {n(stu::stu_nid), n(stu::stu_nbdtid), n(stu::stu_lerledigt), n(stu::stu_nsort), n(stu::stu_cpos)};
    const qint64 id = frame::neuer_datensatz(session, puffer.stueckliste, n(stu::stu_nid), false, n(stu::kTable));
    const int ziel = l->position();
    for (int f = 0; f < l->fieldCount(); ++f) {
        const QString& name = l->fields()[std::size_t(f)].name;
        if (ohne.contains(name) || istMemo(name))
            continue;
        l->setValue(ziel, f, werte[std::size_t(f)]);
    }
    l->setValue(n(stu::stu_nsort), db::Value(s));
    l->setValue(n(stu::stu_cpos), db::Value(positionsText(int(s))));
    const qint64 komponente = l->value(n(stu::stu_nuartid)).toInt();
    const Decimal menge = l->value(n(stu::stu_nmenge)).toDecimal();

    // The copy, the component's bill beneath it and a laser component's own copy stand or fall together.
    try {
        db::Transaction tx(db);
        // The copy is committed before its sub-lines are built, because unterstckl hangs them
        // under the new id.
        werfenBei(session.commit(*l, db::CommitScope::CurrentRow));
        if (komponente != 0 && !unterstckl(session, komponente, menge, id, owner))
            throw db::DbError(db::DbErrorKind::Other, QStringLiteral("Die Stückliste des Artikels wurde nicht übernommen."));
        const int art = komponente != 0 ? artikelArt(session, komponente) : 0;
        // For these two kinds the line must not share the component with its source: the article
        // is copied as well and the new line is pointed at that copy, which takes a second commit.
        if (art == kArtLaserkalkulation || art == kArtLaserteil) {
            KopieAufruf k;
            k.ncopy = komponente;
            const qint64 neu = copy_artikel(session, k);
            if (neu == 0)
                throw db::DbError(db::DbErrorKind::Other, QStringLiteral("Das Laserteil wurde nicht kopiert."));
            // copy_artikel works on the same session, so the line is found again by id before the
            // new component is entered.
            if (!l->locateById(id))
                throw db::DbError(db::DbErrorKind::Other, QStringLiteral("Fehler - Stückliste nicht gefunden"));
            l->setValue(n(stu::stu_nuartid), db::Value(neu));
            werfenBei(session.commit(*l));
        }
        tx.commit();
    } catch (...) {
        // The transaction undoes the database side only; the new row in the buffer has to be
        // reverted separately.
        if (l->locateById(id))
            l->revert(db::CommitScope::CurrentRow);
        frame::reportError(QStringLiteral("Die Zeile wurde nicht kopiert."), std::current_exception(),
                           QStringLiteral("stueckliste"), QStringLiteral("Kopieren"));
        l->locateById(stuid);
        return 0;
    }
    l->locateById(id);
    return id;
}

// Fills `curloeschen` with the lines shown at the moment, one row each, for ticking. Line
// `markiert` is ticked beforehand and made current; with no such line the first row is. `fett`
// widens the position column and adds the field `lFett`, set in every row.
void loeschlisteAufbauen(db::DataSession& session, qint64 markiert, bool fett) {
    using db::FieldMeta;
    using db::FieldType;
    // The field list depends on `fett`, so the cursor is built anew each time; ticks from an
    // earlier call are gone.
    session.close(QStringLiteral("curloeschen"));
    std::vector<FieldMeta> felder{
        FieldMeta{QStringLiteral("auswahl"), FieldType::Logical}, FieldMeta{QStringLiteral("pos"), FieldType::Character, fett ? 100 : 20},
        FieldMeta{QStringLiteral("nr"), FieldType::Character, 30}, FieldMeta{QStringLiteral("bezeichnung"), FieldType::Character, 80},
        FieldMeta{QStringLiteral("Menge"), FieldType::Numeric, 12, 3}, FieldMeta{QStringLiteral("Preis"), FieldType::Numeric, 14, 4},
        FieldMeta{QStringLiteral("länge"), FieldType::Numeric, 10, 2}, FieldMeta{QStringLiteral("breite"), FieldType::Numeric, 10, 2},
        FieldMeta{n(stu::stu_nid), FieldType::Integer}};
    if (fett)
        felder.push_back(FieldMeta{QStringLiteral("lFett"), FieldType::Logical});
    // Created before the line cursor is looked up, so the caller finds an empty `curloeschen` even
    // when there are no lines to show.
    db::Cursor& c = session.createCursor(QStringLiteral("curloeschen"), felder);
    const db::Cursor* liste = session.cursor(kCurStueckliste);
    if (!liste)
        return;
    int aktuell = -1;
    for (int r = 0; r < liste->rowCount(); ++r) {
        if (liste->rowAt(r).deleted)
            continue;
        const auto v = [&](const char* feld) { return liste->value(r, liste->fieldIndex(QString::fromUtf8(feld))); };
        c.append();
        const qint64 id = v(stu::stu_nid).toInt();
        c.setValue(QStringLiteral("auswahl"), db::Value(id == markiert));
        c.setValue(QStringLiteral("pos"), v("pos"));
        c.setValue(QStringLiteral("nr"), v("nr"));
        c.setValue(QStringLiteral("bezeichnung"), v("bezeichnung"));
        c.setValue(QStringLiteral("Menge"), v("menge"));
        c.setValue(QStringLiteral("Preis"), v("preis"));
        c.setValue(QStringLiteral("länge"), v("länge"));
        c.setValue(QStringLiteral("breite"), v("breite"));
        c.setValue(n(stu::stu_nid), db::Value(id));
        if (fett)
            c.setValue(QStringLiteral("lFett"), db::Value(true));
        // Only the position is remembered here, since appending further rows moves the cursor on.
        if (id == markiert)
            aktuell = c.position();
    }
    if (aktuell >= 0)
        c.go(aktuell);
    else
        c.first();
}

// The ids come in the order of the list. Without the cursor or without ticks the result is empty,
// which zeilenLoeschen takes as nothing to do.
std::vector<qint64> angekreuzt(db::DataSession& session) {
    std::vector<qint64> ids;
    const db::Cursor* c = session.cursor(QStringLiteral("curloeschen"));
    if (!c)
        return ids;
    const int aus = c->fieldIndex(QStringLiteral("auswahl")), id = c->fieldIndex(n(stu::stu_nid));
    for (int r = 0; r < c->rowCount(); ++r)
        if (!c->rowAt(r).deleted && c->value(r, aus).toBool())
            ids.push_back(c->value(r, id).toInt());
    return ids;
}

// Deletes the owner's lines that refer to `stuid` through `stu_nstuid`, and the coating records of
// that line. It opens no transaction and reports nothing: errors go up as exceptions, so it is for
// callers that hold a transaction and catch them.
void beschichtungLoeschen(db::DataSession& session, qint64 owner, qint64 stuid, const Seitenpuffer& puffer) {
    // An id of 0 would match every line of the owner whose `stu_nstuid` is 0.
    if (stuid <= 0)
        return;
    db::Database& db = session.database();
    if (db::Cursor* l = session.cursor(puffer.stueckliste)) {
        const int bezug = l->fieldIndex(n(stu::stu_nstuid)), eigner = l->fieldIndex(n(stu::stu_nartid));
        imPufferLoeschen(*l, [&](int r) { return l->value(r, bezug).toInt() == stuid && l->value(r, eigner).toInt() == owner; });
        werfenBei(session.commit(*l));
    }
    // The buffer need not hold all the lines concerned, so the same condition is applied to the
    // table as well.
    session.deleteWhere(n(stu::kTable), db::sqlText(u"{} = ? AND {} = ?", stu::stu_nstuid, stu::stu_nartid), {stuid, owner});
    if (db.tableExists(n(stb::kTable)))
        session.deleteWhere(n(stb::kTable), db::sqlText(u"{} = ?", stb::stb_nstuid), {stuid});
}

// Deletes the given lines, the owner's lines directly beneath them and the target times tied to
// either of their two references. False means that nothing was deleted in the database and the
// user has been told; an empty list counts as success.
bool zeilenLoeschen(db::DataSession& session, qint64 owner, const std::vector<qint64>& ids, bool fremdleistungen,
                    const Seitenpuffer& puffer) {
    db::Cursor* l = session.cursor(puffer.stueckliste);
    if (!l || ids.empty())
        return true;
    db::Database& db = session.database();
    db::Cursor* zeiten = session.cursor(n(sol::kTable));
    const bool mitZeiten = db.tableExists(n(sol::kTable));
    const int idFeld = l->fieldIndex(n(stu::stu_nid)), ober = l->fieldIndex(n(stu::stu_nstuid2)),
              eigner = l->fieldIndex(n(stu::stu_nartid));
    const QSet<qint64> weg(ids.begin(), ids.end());
    // Declared outside the try block so that the handler knows which rows to recall; they stay
    // empty when the failure comes before any marking.
    std::vector<int> zeilenMarken, zeitenMarken;
    bool fehlt = false;
    try {
        db::Transaction tx(db);
        // The ticked lines are held first: one deleted elsewhere meanwhile stops the whole deletion.
        db.holdRows(n(stu::kTable), n(stu::stu_nid), ids);
        for (qint64 id : ids)
            fehlt = fehlt || !db.scalar(db::sqlText(u"SELECT 1 FROM {} WHERE {} = ? AND \"row_deleted\" = %1", stu::kTable,
                                                    stu::stu_nid)
                                            .arg(db.falseLiteral()),
                                        {id})
                                  .isValid();
        if (fehlt)
            throw ZeileFehlt{};
        // The components of the sub-lines, whose order-bound quantities follow the deletion.
        QSet<qint64> komponenten;
        // Read before the deletion, as the query skips deleted rows and would find nothing
        // afterwards. The set keeps a component used in several sub-lines from being recalculated
        // more than once.
        for (qint64 id : ids) {
            QSqlQuery q = db.exec(db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND {} = ? AND \"row_deleted\" = %1",
                                              stu::stu_nuartid, stu::kTable, stu::stu_nstuid2, stu::stu_nartid)
                                      .arg(db.falseLiteral()),
                                  {id, owner});
            while (q.next())
                if (q.value(0).toLongLong() != 0)
                    komponenten.insert(q.value(0).toLongLong());
        }
        zeilenMarken = imPufferLoeschen(*l, [&](int r) {
            const qint64 id = l->value(r, idFeld).toInt(), o = l->value(r, ober).toInt();
            return weg.contains(id) || (o > 0 && weg.contains(o) && l->value(r, eigner).toInt() == owner);
        });
        werfenBei(session.commit(*l));
        // Repeats the deletion by condition in the table, for sub-lines not loaded into the
        // buffer. Sub-lines go before their parent line.
        for (qint64 id : ids) {
            session.deleteWhere(n(stu::kTable), db::sqlText(u"{} = ? AND {} = ?", stu::stu_nstuid2, stu::stu_nartid), {id, owner});
            session.deleteWhere(n(stu::kTable), db::sqlText(u"{} = ?", stu::stu_nid), {id});
        }
        // The cursor and the table are handled separately: an open time cursor has its rows marked
        // and committed, while the deletion by condition below also reaches times when no cursor
        // is open.
        if (zeiten) {
            const int za = zeiten->fieldIndex(n(sol::sol_nartid)), z1 = zeiten->fieldIndex(n(sol::sol_nstuid)),
                      z2 = zeiten->fieldIndex(n(sol::sol_nstuid2));
            zeitenMarken = imPufferLoeschen(*zeiten, [&](int r) {
                return zeiten->value(r, za).toInt() == owner &&
                       (weg.contains(zeiten->value(r, z1).toInt()) || weg.contains(zeiten->value(r, z2).toInt()));
            });
            werfenBei(session.commit(*zeiten));
        }
        if (mitZeiten)
            for (qint64 id : ids)
                session.deleteWhere(n(sol::kTable), db::sqlText(u"{} = ? AND ({} = ? OR {} = ?)", sol::sol_nartid, sol::sol_nstuid, sol::sol_nstuid2),
                                    {owner, id, id});
        if (fremdleistungen)
            for (qint64 id : ids)
                beschichtungLoeschen(session, owner, id, puffer);
        // Runs after the deletions but before the commit, so an exception from the recalculation
        // undoes the deletion too.
        if (!komponenten.isEmpty()) {
            if (zeilenDienste().auftragsbestand)
                for (qint64 k : komponenten)
                    zeilenDienste().auftragsbestand(session, k);
            else
                frame::nichtVerfuegbarImStatus("auftragsbestand", QStringLiteral("Der Auftragsbestand der Unterartikel ist noch nicht "
                                                                                 "verfügbar und wurde nicht neu berechnet."));
        }
        tx.commit();
    } catch (const ZeileFehlt&) {
        // Nothing was marked yet when this is thrown, so there is nothing to recall in the buffer.
        frame::basemsgbox(QStringLiteral("Bitte wählen Sie einen Datensatz zum Löschen aus"), frame::IconInformation, kLoeschTitel);
        return false;
    } catch (...) {
        // The rollback leaves the buffer's delete marks in place; without the recall the lines
        // would be missing from the page although the table still has them.
        zurueckholen(l, zeilenMarken);
        zurueckholen(zeiten, zeitenMarken);
        frame::reportError(QStringLiteral("Die Zeilen wurden nicht gelöscht."), std::current_exception(), QStringLiteral("stueckliste"),
                           kLoeschTitel);
        return false;
    }
    return true;
}

}  // namespace mivo::articles::bom
