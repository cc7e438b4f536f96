/*
 * Copies an article onto a new or an existing one, together with its bill of material, set times,
 * laser data and further dependent rows. copy_artikel builds a Kopierlauf, which works in a
 * session of its own inside one transaction; copy_sollzeit uses the same class for set times
 * alone. Rows are copied first while pairs of old and new ids are collected, and references
 * between the rows are re-pointed from those pairs afterwards. Depending on article kind and
 * settings, bill-of-material lines become document positions instead of lines. The caller's own
 * session receives its new positions and id mappings from the run after the commit, in
 * aufruferSeite.
 */
#include "articles/ArtikelKopie.h"

#include "articles/ArtikelKopieDienste.h"
#include "articles/ArtikelStamm.h"
#include "articles/Tourenplanung.h"
#include "frame/core/AppContext.h"
#include "frame/core/GlobalSettings.h"
#include "frame/core/LocalSettings.h"
#include "frame/data/HistorySwitches.h"
#include "frame/data/StandardHooks.h"
#include "frame/procs/BomCopy.h"
#include "frame/dialogs/MessageService.h"
#include "frame/errors/ErrorHandler.h"
#include "frame/errors/UserError.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Row.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"

#include <QHash>
#include <QSqlQuery>
#include <QSet>
#include <algorithm>
#include <optional>
#include <vector>

namespace mivo::articles {

namespace F = mivo::fields;
namespace art = mivo::fields::artikel;
namespace stu = mivo::fields::stueckliste;
namespace sol = mivo::fields::sollzeit;
namespace adt = mivo::fields::auftragdetail;
namespace mar = mivo::fields::masartikel;

namespace {

QString n(const char* name) { return QString::fromUtf8(name); }

const QString kRoutine = QStringLiteral("copy_artikel");
const QString kFrage = QStringLiteral("Es ist bereits eine Kalkulation vorhanden !\nSoll diese gelöscht werden ?");
const QString kFrageTitel = QStringLiteral("bisherige Kalkulation löschen");

// An error of the routine itself, reported through the error handler.
struct Programmfehler {
    QString text;
};

// ArtLaserKalkulation belongs to both groups, so a laser calculation passes either test.
bool laserArt(int a) { return a == ArtLaserKalkulation || a == ArtLaserteil; }
bool kalkArt(int a) { return a == ArtLaserKalkulation || a == ArtKalkulation; }

// Fields a copy never takes: keys, system columns and the stamps the commit writes.
bool systemFeld(const QString& name) {
    // These are endings, not whole names, because each table puts its own prefix before them; an
    // ending added here is left out of the copies of all tables.
    static const QStringList endungen = {QStringLiteral("_derst"), QStringLiteral("_nerstuser"), QStringLiteral("_dlaen"),
                                         QStringLiteral("_dlaen2"), QStringLiteral("_nuser")};
    if (name == u"row_version" || name == u"row_deleted" || name == u"pk")
        return true;
    for (const QString& e : endungen)
        if (name.endsWith(e))
            return true;
    return false;
}

// Field pairs from a read cursor into a table cursor of the same table, without the key, the
// system fields and the named ones.
class Uebertrag {
public:
    // Pairs the columns once by name so that copying a row needs no further lookup. A field
    // present in just one of the two cursors is passed over, which allows a source with a
    // different layout. The exclusions are lower-cased but the cursor's names are not, so the
    // cursor must deliver lower-case names.
    Uebertrag(const db::Cursor& von, const db::Cursor& nach, std::initializer_list<const char*> ohne) {
        QSet<QString> aus;
        for (const char* o : ohne)
            aus.insert(n(o).toLower());
        // The key is left out because the target row has its own; a cursor without a table has no
        // key to name.
        if (nach.table())
            aus.insert(nach.table()->keyField.toLower());
        for (int i = 0; i < nach.fieldCount(); ++i) {
            const QString name = nach.fields()[std::size_t(i)].name;
            if (aus.contains(name) || systemFeld(name))
                continue;
            if (const int j = von.fieldIndex(name); j >= 0)
                paare_.emplace_back(j, i);
        }
    }
    // Writes into the current row of the target, so that row must be appended or selected
    // beforehand. Both cursors need the column layout the pairs were built from.
    void kopiere(const db::Cursor& von, int zeile, db::Cursor& nach) const {
        const int ziel = nach.position();
        for (const auto& [j, i] : paare_)
            nach.setValue(ziel, i, von.value(zeile, j));
    }

private:
    std::vector<std::pair<int, int>> paare_;
};

// Empty mapping cursors in the session, replacing those of an earlier run.
void leereZuordnungen(db::DataSession& session) {
    auto feld = [](const char* name) {
        db::FieldMeta f;
        f.name = QString::fromLatin1(name);
        f.type = db::FieldType::Integer;
        return f;
    };
    session.createCursor(kOldIds, {feld("new"), feld("old")});
    session.createCursor(kOldIdsSt, {feld("new"), feld("old"), feld("cur_nadtid")});
}

// Either `neu` names the copied line and `position` is 0, or the line became a document position
// and `neu` is 0. One `alt` may occur several times, since an exploded component can be copied
// under more than one top line.
struct StZuordnung {
    qint64 neu = 0, alt = 0, position = 0;
};

// A line made into a position of the main position's document.
struct FlachePosition {
    qint64 zeile = 0;      // the source line
    qint64 verweis = 0;    // its stu_nstuid
    // Position field and value; held back here because the caller's buffer is filled after the
    // commit.
    std::vector<std::pair<QString, db::Value>> werte;
};

// The document position the calculation is bound to. Without a binding, or when the position is
// not found, `gefunden` stays false and the ids stay 0.
struct Hauptposition {
    bool gefunden = false;
    QString nummer;
    db::Value menge;
    qint64 beleg = 0;
    qint64 basisartikel = 0;
    std::vector<std::pair<const char*, db::Value>> masse;  // line field <- position value
};

// One object serves one run: the collected pairs and caches are not emptied, and the cursor
// pointers lead into a session that lives only as long as the running method.
class Kopierlauf {
public:
    Kopierlauf(db::DataSession& aufrufer, const KopieAufruf& a, const KopieEinstellungen& e)
        : aufrufer_(aufrufer), db_(aufrufer.database()), a_(a), e_(e) {}

    qint64 ausfuehren();
    int nurSollzeiten(qint64 ziel, qint64 von, qint64 nstuid, bool nurEigene);

private:
    // Begins with AND, so it must follow an existing condition. A query over several tables has to
    // pass the alias whose rows are to be tested.
    QString lebend(const char* alias = nullptr) const {
        return (alias ? QStringLiteral(" AND %1.").arg(n(alias)) : QStringLiteral(" AND ")) +
               db::Database::quote(QStringLiteral("row_deleted")) + QStringLiteral(" = ") + db_.falseLiteral();
    }
    // Counts live rows only: a record marked as deleted is treated as absent.
    bool gibt(const char* table, const char* field, qint64 wert) {
        return db_.scalar(db::sqlText(u"SELECT 1 FROM {} WHERE {} = ?", table, field) + lebend() + QStringLiteral(" LIMIT 1"),
                          {wert})
            .isValid();
    }
    // `where` is joined to the live-row test by AND, so a condition containing OR has to bring its
    // own brackets, as the one in sollzeiten does. The fixed order makes rows get appended in a
    // repeatable sequence.
    db::Cursor& lesen(db::DataSession& s, const QString& alias, const char* table, const QString& where,
                      const QVariantList& params, const char* order) {
        return s.select(alias, db::sqlText(u"SELECT * FROM {} WHERE ", table) + where + lebend() +
                                   db::sqlText(u" ORDER BY {}", order),
                        params);
    }
    // Writes one cursor or, without one, the whole session. A failure becomes an exception, so the
    // run leaves before tx.commit() and no later step works on half-written data. Conflicts are
    // reported by their own text, other failures by the error text.
    void festschreiben(db::DataSession& s, db::Cursor* c = nullptr) {
        db::CommitOptions o;
        o.changedReally = true;
        const db::CommitResult r = c ? s.commit(*c, db::CommitScope::AllRows, o) : s.commitAll(o);
        if (!r.ok)
            throw db::DbError(r.errorKind, r.conflicts.empty() ? r.error : r.conflictText());
    }

    // One live row in any of the three tables is enough. The laser data has no separate owner
    // field: its key is the article's id.
    bool hatKalkulation(qint64 artikel) {
        return gibt(sol::kTable, sol::sol_nartid, artikel) || gibt(stu::kTable, stu::stu_nartid, artikel) ||
               gibt(mar::kTable, mar::mar_nid, artikel);
    }
    void kalkulationLoeschen(db::DataSession& s, qint64 artikel) {
        s.deleteWhere(n(sol::kTable), db::sqlText(u"{} = ?", sol::sol_nartid), {artikel});
        s.deleteWhere(n(stu::kTable), db::sqlText(u"{} = ?", stu::stu_nartid), {artikel});
        s.deleteWhere(n(mar::kTable), db::sqlText(u"{} = ?", mar::mar_nid), {artikel});
    }
    Hauptposition hauptposition();
    bool produktionsauftrag();
    int tourenstatus(qint64 artikel);
    qint64 produktionsartikel(qint64 artikel);

    void sollzeiten(db::DataSession& s, qint64 von, qint64 nstuid, bool nurEigene);
    void einheitenRegel(db::Cursor& zeile);
    qint64 neueZeile(db::DataSession& s, const db::Cursor& von, int r, const Uebertrag& u);
    void stueckliste(db::DataSession& s, const Hauptposition& haupt);
    bool laserDuplikat(db::DataSession& s, db::Cursor& zeile);
    const db::Cursor* aufloesung(db::DataSession& s, qint64 komponente);
    void flach(db::DataSession& s, db::Cursor& top, const std::vector<int>& zeilen, const Hauptposition& haupt);
    void hierarchisch(db::DataSession& s, const Hauptposition& haupt);
    void stuecklisteVerknuepfen();
    void sollzeitenVerknuepfen();
    void laserdaten(db::DataSession& s);
    QHash<qint64, qint64> zeilenKopieren(db::DataSession& s, const char* table, const char* owner, const char* order,
                                         const std::function<void(db::Cursor&)>& setzen = {});
    void aufruferSeite(const Hauptposition& haupt);
    void zuordnungenAnlegen();

    db::DataSession& aufrufer_;
    db::Database& db_;
    // A private copy, because ausfuehren changes `lartikel` and `nsubtype` in it and later steps
    // read the changed values.
    KopieAufruf a_;
    KopieEinstellungen e_;
    qint64 quelle_ = 0, ziel_ = 0;
    int quellArt_ = 0, zielArt_ = 0;
    // `zielNeu_`: the target row was created by this run. `produktion_`: the bound position
    // belongs to a production order. `positionen_`: the source's structure is meant for document
    // positions; without a bound position the lines are still copied as lines.
    bool zielNeu_ = false, produktion_ = false, positionen_ = false;
    QString bezKunde_;
    // Both cursors belong to the run's session, not to this object.
    db::Cursor* stckcopy_ = nullptr;
    db::Cursor* sollcopy_ = nullptr;
    QHash<qint64, int> stckZeile_;  // new line -> its row in stckcopy
    std::vector<std::pair<qint64, qint64>> oldids_;  // new, old
    std::vector<StZuordnung> oldidsSt_;
    std::vector<FlachePosition> flach_;
    QHash<qint64, std::pair<qint64, qint64>> einheiten_;  // component -> art_neinid, art_neinid2
    QHash<qint64, const db::Cursor*> aufloesungen_;       // component -> its exploded lines (null: none)
};

Hauptposition Kopierlauf::hauptposition() {
    Hauptposition h;
    if (a_.nadtid == 0)
        return h;
    const std::pair<const char*, const char*> masse[] = {
        {stu::stu_nbreit, adt::adt_nbreit}, {stu::stu_nhoch, adt::adt_nhoch}, {stu::stu_ntief, adt::adt_ntief},
        {stu::stu_ndick, adt::adt_ndick},   {stu::stu_ndu, adt::adt_ndu},     {stu::stu_ndu2, adt::adt_ndu2},
        {stu::stu_ngew, adt::adt_ngew}};
    // Shared by both ways of finding the position, so buffer and database deliver the same set of
    // values.
    auto aus = [&](const db::Cursor& c, int r) {
        h.gefunden = true;
        h.nummer = c.value(r, c.fieldIndex(n(adt::adt_npos))).toString().trimmed();
        h.menge = c.value(r, c.fieldIndex(n(adt::adt_nmenge)));
        h.beleg = c.value(r, c.fieldIndex(n(adt::adt_naufid))).toInt();
        h.basisartikel = c.value(r, c.fieldIndex(n(adt::adt_nartid2))).toInt();
        for (const auto& [z, p] : masse)
            h.masse.emplace_back(z, c.value(r, c.fieldIndex(n(p))));
    };
    // The caller's buffer first: a number assigned but not saved yet counts.
    if (const db::Cursor* c = aufrufer_.cursor(n(adt::kTable)); c && c->hasField(n(adt::adt_nid))) {
        const int id = c->fieldIndex(n(adt::adt_nid));
        for (int r = 0; r < c->rowCount(); ++r)
            if (c->value(r, id).toInt() == a_.nadtid && !c->rowAt(r).deleted) {
                aus(*c, r);
                return h;
            }
    }
    // A session of its own keeps this read cursor out of the caller's session.
    db::DataSession lese(db_);
    db::Cursor& c = lesen(lese, QStringLiteral("hauptpos"), adt::kTable, db::sqlText(u"{} = ?", adt::adt_nid),
                          {a_.nadtid}, adt::adt_nid);
    if (c.rowCount() > 0)
        aus(c, 0);
    return h;
}

// True only with the switch on. The query asks the database, so a position that exists merely in
// the caller's buffer finds no row and counts as no production order.
bool Kopierlauf::produktionsauftrag() {
    if (!e_.unterposSchalter || a_.nadtid == 0)
        return false;
    namespace auf = mivo::fields::auftrag;
    return db_.scalar(db::sqlText(u"SELECT a.{} FROM {} a JOIN {} p ON p.{} = a.{} WHERE p.{} = ?", auf::auf_lprod,
                                  auf::kTable, adt::kTable, adt::adt_naufid, auf::auf_nid, adt::adt_nid) +
                          lebend("a"),
                      {a_.nadtid})
        .toBool();
}

// The side row with the lowest id decides; an article without one counts as TourFreierArtikel.
int Kopierlauf::tourenstatus(qint64 artikel) {
    namespace arz = mivo::fields::artzusatz;
    const QVariant v = db_.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", arz::arz_nemissionstatus, arz::kTable,
                                              arz::arz_nartid) +
                                      lebend() + db::sqlText(u" ORDER BY {} LIMIT 1", arz::arz_nid),
                                  {artikel});
    return v.isValid() ? v.toInt() : TourFreierArtikel;
}

// Gives 0 when the article has no side row, which hierarchisch takes as "no production article".
qint64 Kopierlauf::produktionsartikel(qint64 artikel) {
    namespace arz = mivo::fields::artzusatz;
    return db_.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", arz::arz_nartidprod, arz::kTable, arz::arz_nartid) +
                          lebend() + db::sqlText(u" ORDER BY {} LIMIT 1", arz::arz_nid),
                      {artikel})
        .toLongLong();
}

// copy_sollzeit: the set times of `von` as new rows of the target.
void Kopierlauf::sollzeiten(db::DataSession& s, qint64 von, qint64 nstuid, bool nurEigene) {
    // Three selections: for a given line, rows whose sol_nstuid2 is 0 or negative; otherwise, with
    // `nurEigene`, rows without a line reference; otherwise all rows of the article.
    QString where = db::sqlText(u"{} = ?", sol::sol_nartid);
    if (nstuid != 0)
        where += db::sqlText(u" AND {} <= 0", sol::sol_nstuid2);
    else if (nurEigene)
        where += db::sqlText(u" AND {} = 0", sol::sol_nstuid);
    // For an article other than the source, rows with all three times at 0 are dropped unless the
    // setting keeps them. A row with 0, 0 and a buffer of 5 is still copied. In a run for set
    // times alone `von` is the source, so this filter does not apply.
    if (von != quelle_ && !e_.alleSollzeiten)
        where += db::sqlText(u" AND ({} <> 0 OR {} <> 0 OR {} <> 0)", sol::sol_nte, sol::sol_ntr, sol::sol_npuffer);
    db::Cursor& q = lesen(s, QStringLiteral("solquelle"), sol::kTable, where, {von}, sol::sol_nid);
    if (q.rowCount() == 0)
        return;
    const Uebertrag u(q, *sollcopy_, {sol::sol_nartid});
    const int idFeld = q.fieldIndex(n(sol::sol_nid));
    for (int r = 0; r < q.rowCount(); ++r) {
        sollcopy_->appendRow(false, true);
        u.kopiere(q, r, *sollcopy_);
        sollcopy_->setValue(n(sol::sol_nartid), ziel_);
        // A row without a line reference is bound to `nstuid`; an existing reference is kept for
        // sollzeitenVerknuepfen to translate. With `nstuid` 900, a row holding 0 gets 900 and a
        // row holding 40 keeps 40 for now.
        if (sollcopy_->value(n(sol::sol_nstuid)).toInt() == 0)
            sollcopy_->setValue(n(sol::sol_nstuid), nstuid);
        if (sollcopy_->value(n(sol::sol_nstuid2)).toInt() == 0)
            sollcopy_->setValue(n(sol::sol_nstuid2), nstuid);
        // Any set value is replaced by the target's id; 0 stays 0.
        if (sollcopy_->value(n(sol::sol_nlasid)).toInt() != 0)
            sollcopy_->setValue(n(sol::sol_nlasid), ziel_);
        oldids_.emplace_back(sollcopy_->id(), q.value(r, idFeld).toInt());
    }
}

// A line without units takes those of its component.
void Kopierlauf::einheitenRegel(db::Cursor& zeile) {
    // Both units must be empty. A line with just one of them set keeps its own pair, so units of
    // line and component are not mixed.
    const qint64 komponente = zeile.value(n(stu::stu_nuartid)).toInt();
    if (komponente == 0 || zeile.value(n(stu::stu_neinid)).toInt() != 0 || zeile.value(n(stu::stu_neinid2)).toInt() != 0)
        return;
    auto it = einheiten_.find(komponente);
    if (it == einheiten_.end()) {
        QSqlQuery q = db_.exec(db::sqlText(u"SELECT {}, {} FROM {} WHERE {} = ?", art::art_neinid, art::art_neinid2,
                                           art::kTable, art::art_nid),
                               {komponente});
        const db::Row row(q);
        std::pair<qint64, qint64> e{0, 0};
        if (q.next())
            e = {row.id(art::art_neinid), row.id(art::art_neinid2)};
        // A component that was not found is remembered with 0 and 0, so further lines using it do
        // not ask again.
        it = einheiten_.insert(komponente, e);
    }
    zeile.setValue(n(stu::stu_neinid), it->first);
    zeile.setValue(n(stu::stu_neinid2), it->second);
}

// Appends one line to the target, records its row and its old id, and returns the new id. Callers
// rely on the new line being the current row of stckcopy_ afterwards, because they set further
// fields on it.
qint64 Kopierlauf::neueZeile(db::DataSession& s, const db::Cursor& von, int r, const Uebertrag& u) {
    stckcopy_->appendRow(false, true);
    u.kopiere(von, r, *stckcopy_);
    stckcopy_->setValue(n(stu::stu_nartid), ziel_);
    einheitenRegel(*stckcopy_);
    const qint64 neu = stckcopy_->id();
    stckZeile_.insert(neu, stckcopy_->position());
    oldidsSt_.push_back({neu, von.value(r, von.fieldIndex(n(stu::stu_nid))).toInt(), 0});
    const qint64 komponente = stckcopy_->value(n(stu::stu_nuartid)).toInt();
    // Turning an ordinary article into a calculation also draws in the set times of each line's
    // component, bound to the new line. A source that is already a calculation is left out here;
    // its set times come with the article itself.
    if (zielArt_ == ArtKalkulation && quellArt_ != ArtKalkulation && komponente != 0) {
        sollzeiten(s, komponente, neu, false);
        // Puts the cursor back on the new line for the caller, whatever happened while the set
        // times were copied.
        stckcopy_->go(stckZeile_.value(neu));
    }
    return neu;
}

// Gives the line a laser part of its own: article row and laser data are duplicated and the line
// is pointed at the duplicate. Returns false and leaves the line alone when the component has no
// live laser data or is not a laser kind. Nothing is cached, so a part used on two lines is
// duplicated twice.
bool Kopierlauf::laserDuplikat(db::DataSession& s, db::Cursor& zeile) {
    const qint64 komponente = zeile.value(n(stu::stu_nuartid)).toInt();
    if (komponente == 0 || !gibt(mar::kTable, mar::mar_nid, komponente))
        return false;
    db::Cursor& k = lesen(s, QStringLiteral("laserquelle"), art::kTable, db::sqlText(u"{} = ?", art::art_nid),
                          {komponente}, art::art_nid);
    if (k.rowCount() == 0 || !laserArt(int(k.value(0, k.fieldIndex(n(art::art_nfert))).toInt())))
        return false;
    db::Cursor& neu = s.openTable(n(art::kTable), QStringLiteral("laserneu"), db::OpenSpec::none());
    neu.appendWithDefaults(true);
    // The duplicate starts without the original's position binding and stock figures.
    Uebertrag(k, neu, {art::art_nadtid, art::art_nbestand, art::art_naufbest}).kopiere(k, 0, neu);
    // By default the duplicate becomes a laser calculation; with the setting on it keeps the kind
    // copied from the component.
    if (!e_.laserteileNeu)
        neu.setValue(n(art::art_nfert), int(ArtLaserKalkulation));
    const qint64 id = neu.id();
    // The article is written first because the laser row that follows uses its id as key.
    festschreiben(s, &neu);
    db::Cursor& m = lesen(s, QStringLiteral("masquelle"), mar::kTable, db::sqlText(u"{} = ?", mar::mar_nid), {komponente},
                          mar::mar_nid);
    db::Cursor& mneu = s.openTable(n(mar::kTable), QStringLiteral("masneu"), db::OpenSpec::none());
    mneu.appendRow(false, false);
    Uebertrag(m, mneu, {}).kopiere(m, 0, mneu);
    // The transfer leaves out the key, so it is set by hand to tie the laser data to the
    // duplicate.
    mneu.setValue(n(mar::mar_nid), id);
    festschreiben(s, &mneu);
    zeile.setValue(n(stu::stu_nuartid), id);
    return true;
}

// The exploded lines of a component, once per run: a component used on many lines is read once.
const db::Cursor* Kopierlauf::aufloesung(db::DataSession& s, qint64 komponente) {
    if (komponente == 0)
        return nullptr;
    // A stored null is a valid answer too: it means the component has nothing to explode.
    if (const auto it = aufloesungen_.constFind(komponente); it != aufloesungen_.cend())
        return *it;
    const db::Cursor* ergebnis = nullptr;
    // Only a component with lines of its own has a structure to explode.
    if (gibt(stu::kTable, stu::stu_nartid, komponente)) {
        // Failure ends the whole copy rather than producing a bill of material without its lower
        // levels.
        if (!frame::explodeBom(s, komponente))
            throw DienstNichtVerfuegbar(QStringLiteral("Stücklistenauflösung"));
        if (const db::Cursor* teile = s.cursor(QStringLiteral("curStckl")); teile && teile->rowCount() > 0) {
            // The result is read from the same cursor name after each explosion, so it is copied
            // under a name containing the component's id. The pointer to that copy is kept while
            // more cursors are created, which requires the session to leave existing cursors in
            // place.
            db::Cursor& kopie = s.createCursor(QStringLiteral("aufloesung_%1").arg(komponente), teile->fields());
            for (int r = 0; r < teile->rowCount(); ++r) {
                kopie.append();
                for (int f = 0; f < teile->fieldCount(); ++f)
                    kopie.setValue(kopie.position(), f, teile->value(r, f));
            }
            ergebnis = &kopie;
        }
    }
    aufloesungen_.insert(komponente, ergebnis);
    return ergebnis;
}

// Copies the source's lines in two tiers. Top lines are those with stu_nstuid2 at 0 or below; the
// exploded parts of a component are placed beneath the new top line. In position mode with a bound
// position no line is written here.
void Kopierlauf::stueckliste(db::DataSession& s, const Hauptposition& haupt) {
    db::Cursor& top = lesen(s, QStringLiteral("stuquelle"), stu::kTable,
                            db::sqlText(u"{} = ? AND {} <= 0", stu::stu_nartid, stu::stu_nstuid2), {quelle_}, stu::stu_nid);
    // A source without lines gives a bound calculation one line of the position's base article.
    if (top.rowCount() == 0) {
        // The base article must differ from the source; otherwise the calculation would list the
        // very article it was copied from. Laser kinds get no such line.
        if (a_.nadtid != 0 && !laserArt(zielArt_) && haupt.basisartikel != 0 && haupt.basisartikel != quelle_) {
            QSqlQuery q = db_.exec(db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", art::art_nek, art::kTable, art::art_nid) +
                                       lebend(),
                                   {haupt.basisartikel});
            // A deleted base article gives no row, and the calculation then stays without lines.
            if (q.next()) {
                stckcopy_->appendRow(true, true);
                stckcopy_->setValue(n(stu::stu_nartid), ziel_);
                stckcopy_->setValue(n(stu::stu_nuartid), haupt.basisartikel);
                stckcopy_->setValue(n(stu::stu_nmenge), db::Value(db::Decimal(1)));
                stckcopy_->setValue(n(stu::stu_nkalk1), db::Value(db::Decimal(1)));
                // The line takes its measures from the position, not from the base article.
                for (const auto& [feld, wert] : haupt.masse)
                    stckcopy_->setValue(n(feld), wert);
                stckcopy_->setValue(n(stu::stu_nek), db::Value(*db::Decimal::parse(q.value(0).toString())));
                festschreiben(s, stckcopy_);
            }
        }
        return;
    }
    // A secondary tour article ends here without lines. The filter below is used only for a main
    // tour article with a bound position; in other cases every top line is taken.
    const int status = tourenstatus(quelle_);
    if (status == TourNebenartikel)
        return;
    std::optional<TourenFilter> filter;
    if (status == TourHauptartikel && a_.nadtid != 0)
        filter.emplace(db_, a_.nadtid);
    const int komponenteFeld = top.fieldIndex(n(stu::stu_nuartid));
    std::vector<int> zeilen;
    for (int r = 0; r < top.rowCount(); ++r)
        if (!filter || filter->nimmt(top.value(r, komponenteFeld).toInt()))
            zeilen.push_back(r);

    // With both switches off the lines become flat positions now. With either on, nothing is done
    // here and hierarchisch takes over afterwards.
    if (positionen_ && a_.nadtid != 0) {
        if (!e_.unterposSchalter && !e_.unterposArbeitsplatz)
            flach(s, top, zeilen, haupt);
        return;
    }
    // The three named fields are not carried over; the owner is set to the target in neueZeile.
    const Uebertrag u(top, *stckcopy_, {stu::stu_nartid, stu::stu_nbdtid, stu::stu_lerledigt});
    std::vector<qint64> neueTop;
    for (const int r : zeilen) {
        const qint64 neu = neueZeile(s, top, r, u);
        if (const db::Cursor* teile = aufloesung(s, top.value(r, komponenteFeld).toInt())) {
            // The exploded lines come from a cursor with its own column order, so they need their
            // own pairing; that of the top lines would address wrong columns.
            const Uebertrag ut(*teile, *stckcopy_, {stu::stu_nartid, stu::stu_nbdtid, stu::stu_lerledigt});
            for (int t = 0; t < teile->rowCount(); ++t) {
                neueZeile(s, *teile, t, ut);
                // Each exploded part points straight at the new top line, whatever level it came
                // from. This works because neueZeile leaves the new part as current row.
                stckcopy_->setValue(n(stu::stu_nstuid2), neu);
            }
        }
        // Only top lines receive laser duplicates. The cursor must go back first, since the
        // exploded parts appended in between have moved it.
        if (!positionen_ && (a_.nsubtype == ArtLaserKalkulation || a_.nsubtype == ArtKalkulation)) {
            stckcopy_->go(stckZeile_.value(neu));
            laserDuplikat(s, *stckcopy_);
        }
        neueTop.push_back(neu);
    }
    festschreiben(s, stckcopy_);
    // Every copied top line is looked up again once written.
    QSet<qint64> da;
    // Asks in blocks to keep the number of bound parameters per statement limited: 1200 lines are
    // looked up as 500, 500 and 200.
    for (std::size_t i = 0; i < neueTop.size(); i += 500) {
        QVariantList ids;
        for (std::size_t j = i; j < std::min(neueTop.size(), i + 500); ++j)
            ids << neueTop[j];
        QSqlQuery q = db_.exec(db::sqlText(u"SELECT {} FROM {} WHERE {} IN (", stu::stu_nid, stu::kTable, stu::stu_nid) +
                                   db::placeholders(ids.size()) + QLatin1Char(')') + lebend(),
                               ids);
        while (q.next())
            da.insert(q.value(0).toLongLong());
    }
    // A single missing line raises an error before the commit, so the copy is given up as a whole.
    for (const qint64 id : neueTop)
        if (!da.contains(id))
            throw Programmfehler{QStringLiteral("%1-Nicht gefunden").arg(id)};
}

// Every top line as a position of the main position's document, kept for the caller's buffer.
void Kopierlauf::flach(db::DataSession& s, db::Cursor& top, const std::vector<int>& zeilen, const Hauptposition& haupt) {
    const int komponenteFeld = top.fieldIndex(n(stu::stu_nuartid));
    for (const int r : zeilen) {
        auto wert = [&](const char* f) { return top.value(r, top.fieldIndex(n(f))); };
        const qint64 komponente = top.value(r, komponenteFeld).toInt();
        QString kbez, name, nummer;
        // Lines without a component, or with one that is not found, get the price 0 and empty
        // component texts.
        db::Value vk(db::Decimal(0));
        if (komponente != 0) {
            db::Cursor& k = lesen(s, QStringLiteral("flachkomp"), art::kTable, db::sqlText(u"{} = ?", art::art_nid),
                                  {komponente}, art::art_nid);
            if (k.rowCount() > 0) {
                kbez = k.value(0, k.fieldIndex(n(art::art_ckbez))).toString();
                name = k.value(0, k.fieldIndex(n(art::art_cname))).toString();
                nummer = k.value(0, k.fieldIndex(n(art::art_nnr))).toString();
                vk = k.value(0, k.fieldIndex(n(art::art_nvk)));
            }
        }
        // The line's own texts win; those of the component step in further down where they are
        // blank.
        const QString bez = wert(stu::stu_cartbez).toString().trimmed();
        const QString lang = wert(stu::stu_martbez).toString().trimmed();
        FlachePosition p;
        p.zeile = wert(stu::stu_nid).toInt();
        p.verweis = wert(stu::stu_nstuid).toInt();
        // Line quantities count per piece of the main position: 5 pieces with a line quantity of 2
        // give 10.
        const db::Decimal menge = *db::Decimal::mul(haupt.menge.toDecimal(), wert(stu::stu_nmenge).toDecimal());
        // The number is built from main position and line, so main position "3" and line "1" give
        // "3.1". Values are stored under their field names, and both price fields start from the
        // component's price.
        p.werte = {{n(adt::adt_nadtid), db::Value(a_.nadtid)},
                   {n(adt::adt_naufid), db::Value(haupt.beleg)},
                   {n(adt::adt_npos), db::Value(haupt.nummer + QLatin1Char('.') + wert(stu::stu_cpos).toString().trimmed())},
                   {n(adt::adt_cprodukt), db::Value(bez.isEmpty() ? kbez : bez)},
                   {n(adt::adt_mpos), db::Value::memo(lang.isEmpty() ? name : lang)},
                   {n(adt::adt_nmenge), db::Value(menge)},
                   {n(adt::adt_cmaterial), wert(stu::stu_cwerks)},
                   {n(adt::adt_nbreit), wert(stu::stu_nbreit)},
                   {n(adt::adt_nhoch), wert(stu::stu_nhoch)},
                   {n(adt::adt_ndick), wert(stu::stu_ndick)},
                   {n(adt::adt_ndu), wert(stu::stu_ndu)},
                   {n(adt::adt_czgnr), wert(stu::stu_cteil)},
                   {n(adt::adt_nartid2), db::Value(komponente)},
                   {n(adt::adt_lintpos), db::Value(true)},
                   {n(adt::adt_cartnr), db::Value(nummer)},
                   {n(adt::adt_nvko), vk},
                   {n(adt::adt_nvk), vk},
                   {n(adt::adt_nadrid), wert(stu::stu_nadrid)}};
        flach_.push_back(std::move(p));
    }
}

// Hands the structure to registered routines that create positions in the document. It applies
// only to a bound calculation in position mode, with one of the two switches on and sub-positions
// not ruled out by the caller.
void Kopierlauf::hierarchisch(db::DataSession& s, const Hauptposition& haupt) {
    if (!(e_.unterposSchalter || e_.unterposArbeitsplatz) || a_.nsubtype != ArtKalkulation || a_.lkeineunterpositionen ||
        !positionen_ || a_.nadtid == 0)
        return;
    // The routines below work through the caller's session, so what this run has prepared must be
    // in the database before they start.
    festschreiben(s);
    // With the setting on, a production article replaces the whole structure by a single position
    // for that article; 0 leads to the sub-positions instead.
    const qint64 prod = e_.aenderungenProduktion ? produktionsartikel(quelle_) : 0;
    if (prod != 0) {
        const PositionsEditor& editor = positionsEditor();
        // A missing routine stops the run by an exception, so no copy is committed without its
        // positions.
        if (!editor)
            throw DienstNichtVerfuegbar(QStringLiteral("Positionseditor"));
        // For main position "3" the new position is numbered "3.001". The editor returns its id,
        // which the update after it needs.
        const qint64 pos = editor(aufrufer_, {haupt.beleg, prod, haupt.menge.toDecimal(), haupt.nummer + QStringLiteral(".001")});
        s.updateWhere(n(adt::kTable), {{n(adt::adt_lintpos), true}}, db::sqlText(u"{} = ?", adt::adt_nid), {pos});
    } else {
        const StuecklisteAlsUnterpositionen& unterpos = stuecklisteAlsUnterpositionen();
        if (!unterpos)
            throw DienstNichtVerfuegbar(QStringLiteral("Stückliste als Unterpositionen"));
        UnterpositionenAufruf u;
        u.hauptNummer = haupt.nummer;
        u.hauptPosition = a_.nadtid;
        u.beleg = haupt.beleg;
        u.hauptMenge = haupt.menge.toDecimal();
        u.quelle = quelle_;
        u.produktion = produktion_;
        // Takes the article with the lowest id bound to this position. The target row is already
        // written, so it can itself be the result when it carries the binding and no older article
        // does.
        if (e_.unterposBestehend)
            u.bestehendeKalkulation =
                db_.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", art::art_nid, art::kTable, art::art_nadtid) +
                               lebend() + db::sqlText(u" ORDER BY {} LIMIT 1", art::art_nid),
                           {a_.nadtid})
                    .toLongLong();
        unterpos(aufrufer_, u);
    }
    // The structure now stands in the document, so a target created by this run keeps no
    // calculation rows. An existing target and production orders are left as they are.
    if (!produktion_ && zielNeu_)
        kalkulationLoeschen(s, ziel_);
}

// Outside-work references of the copied lines point to the copies, or to the target itself.
void Kopierlauf::stuecklisteVerknuepfen() {
    QHash<qint64, qint64> ersteKopie;
    for (auto it = oldidsSt_.rbegin(); it != oldidsSt_.rend(); ++it)
        ersteKopie.insert(it->alt, it->neu);
    const int feld = stckcopy_->fieldIndex(n(stu::stu_nstuid));
    for (const StZuordnung& z : oldidsSt_) {
        const auto zeile = stckZeile_.constFind(z.neu);
        if (z.neu == 0 || z.position != 0 || zeile == stckZeile_.cend())
            continue;
        const qint64 verweis = stckcopy_->value(*zeile, feld).toInt();
        if (verweis == 0)
            continue;
        // A positive value names a line and is translated, or becomes 0 if that line was not
        // copied. A negative value stands for the article itself: whatever it held, it becomes
        // minus the target's id.
        stckcopy_->setValue(*zeile, feld, db::Value(verweis > 0 ? ersteKopie.value(verweis, 0) : -ziel_));
    }
}

// Translates the references the set times still hold to old rows. It must run after lines and set
// times have both been copied, since a reference may lead to a row appended later.
void Kopierlauf::sollzeitenVerknuepfen() {
    QHash<qint64, qint64> zeit, zeile;
    for (const auto& [neu, alt] : oldids_)
        zeit.insert(alt, neu);
    for (auto it = oldidsSt_.rbegin(); it != oldidsSt_.rend(); ++it)
        zeile.insert(it->alt, it->neu);
    const int solid = sollcopy_->fieldIndex(n(sol::sol_nsolid));
    const int stuid = sollcopy_->fieldIndex(n(sol::sol_nstuid));
    const int stuid2 = sollcopy_->fieldIndex(n(sol::sol_nstuid2));
    for (int r = 0; r < sollcopy_->rowCount(); ++r) {
        // Unlike the line references above, a value without a copy is left as it stands instead of
        // being cleared.
        if (const qint64 v = sollcopy_->value(r, solid).toInt(); v != 0 && zeit.contains(v))
            sollcopy_->setValue(r, solid, db::Value(zeit.value(v)));
        for (const int f : {stuid, stuid2})
            if (const qint64 v = sollcopy_->value(r, f).toInt(); v != 0 && zeile.contains(v))
                sollcopy_->setValue(r, f, db::Value(zeile.value(v)));
    }
}

// The laser row shares its key with the article, so at most one row is written, under the target's
// id. A source without laser data leaves the target untouched.
void Kopierlauf::laserdaten(db::DataSession& s) {
    db::Cursor& q = lesen(s, QStringLiteral("masquelle"), mar::kTable, db::sqlText(u"{} = ?", mar::mar_nid), {quelle_},
                          mar::mar_nid);
    if (q.rowCount() == 0)
        return;
    // A row of the target deleted before (by the question) is taken up again: the key is the article's.
    s.restoreWhere(n(mar::kTable), db::sqlText(u"{} = ?", mar::mar_nid), {ziel_});
    db::Cursor& m = s.openTable(n(mar::kTable), QStringLiteral("mascopy"), db::OpenSpec::byKey(n(mar::mar_nid), ziel_));
    // An existing or restored row is overwritten; only when there is none is a new one appended,
    // with its key set by hand.
    if (m.rowCount() == 0) {
        m.appendRow(false, false);
        m.setValue(n(mar::mar_nid), ziel_);
    } else {
        m.first();
    }
    Uebertrag(q, m, {}).kopiere(q, 0, m);
    // A copy without a position is dated today by the server's clock; a bound one keeps the date
    // taken over from the source.
    if (a_.nadtid == 0)
        m.setValue(n(mar::mar_ddatum), db::Value(s.serverTime().date()));
    festschreiben(s, &m);
}

// Copies the source's rows of one table to the target and returns old key to new key, for tables
// whose rows refer to each other. `setzen` runs on each new row after the owner is set and can
// therefore override copied values. Nothing is committed here; that is left to the caller.
QHash<qint64, qint64> Kopierlauf::zeilenKopieren(db::DataSession& s, const char* table, const char* owner,
                                                 const char* order, const std::function<void(db::Cursor&)>& setzen) {
    QHash<qint64, qint64> neu;
    db::Cursor& q = lesen(s, QStringLiteral("quelle_") + n(table), table, db::sqlText(u"{} = ?", owner), {quelle_}, order);
    if (q.rowCount() == 0)
        return neu;
    // The cursor stays open in the session under this name so that the caller can correct the rows
    // afterwards. It is not opened when the source has no rows.
    db::Cursor& c = s.openTable(n(table), QStringLiteral("kopie_") + n(table), db::OpenSpec::none());
    const Uebertrag u(q, c, {owner});
    const int key = q.fieldIndex(c.table()->keyField);
    for (int r = 0; r < q.rowCount(); ++r) {
        c.appendRow(false, true);
        u.kopiere(q, r, c);
        c.setValue(n(owner), ziel_);
        if (setzen)
            setzen(c);
        neu.insert(q.value(r, key).toInt(), c.id());
    }
    return neu;
}

void Kopierlauf::zuordnungenAnlegen() { leereZuordnungen(aufrufer_); }

// What the caller's session gets once the copy is committed.
void Kopierlauf::aufruferSeite(const Hauptposition& haupt) {
    // The position table is opened only if there are positions to add, so `pos` is set whenever
    // the loops over flach_ have something to do.
    db::Cursor* pos = aufrufer_.cursor(n(adt::kTable));
    if (!flach_.empty() && !pos)
        pos = &aufrufer_.openTable(n(adt::kTable), n(adt::kTable), db::OpenSpec::none());
    // The caller's current row is remembered and selected again below, since appending moves it.
    const int vorher = pos ? pos->position() : -1;
    QHash<qint64, qint64> positionDerZeile;
    for (FlachePosition& p : flach_) {
        pos->appendWithDefaults(true);
        for (const auto& [feld, wert] : p.werte)
            pos->setValue(feld, wert);
        // `neu` is 0 because no line was created; the new position's id takes its place in the
        // mapping.
        oldidsSt_.push_back({0, p.zeile, pos->id()});
        if (!positionDerZeile.contains(p.zeile))
            positionDerZeile.insert(p.zeile, pos->id());
    }
    // Outside-work references of lines made into positions go to the side rows of the positions.
    for (const FlachePosition& p : flach_) {
        if (p.verweis == 0)
            continue;
        namespace adz = mivo::fields::adtzusatz;
        db::Cursor& z = aufrufer_.isOpen(n(adz::kTable)) ? *aufrufer_.cursor(n(adz::kTable))
                                                         : aufrufer_.openTable(n(adz::kTable), n(adz::kTable), db::OpenSpec::none());
        z.appendWithDefaults(true);
        z.setValue(n(adz::adz_nadtid), positionDerZeile.value(p.zeile));
        // A positive reference becomes the position made from that line, or 0 if there is none; a
        // negative one becomes the main position.
        z.setValue(n(adz::adz_nadtid2), p.verweis > 0 ? positionDerZeile.value(p.verweis, 0) : a_.nadtid);
    }
    // Puts the source article's customer designation on the main position, provided that position
    // is in the caller's buffer. A run for set times passes an empty main position and skips this.
    if (pos && a_.nadtid != 0 && haupt.gefunden) {
        const int id = pos->fieldIndex(n(adt::adt_nid));
        for (int r = 0; r < pos->rowCount(); ++r)
            if (pos->value(r, id).toInt() == a_.nadtid)
                pos->setValue(r, pos->fieldIndex(n(adt::adt_mbezkunde)), db::Value::memo(bezKunde_));
    }
    if (pos && vorher >= 0)
        pos->go(vorher);
    // Pairs are appended to what the cursor already holds; a session without the mapping cursors
    // receives none.
    if (db::Cursor* c = aufrufer_.cursor(kOldIds))
        for (const auto& [neu, alt] : oldids_) {
            c->append();
            c->setValue(QStringLiteral("new"), neu);
            c->setValue(QStringLiteral("old"), alt);
        }
    if (db::Cursor* c = aufrufer_.cursor(kOldIdsSt))
        for (const StZuordnung& z : oldidsSt_) {
            c->append();
            c->setValue(QStringLiteral("new"), z.neu);
            c->setValue(QStringLiteral("old"), z.alt);
            c->setValue(QStringLiteral("cur_nadtid"), z.position);
        }
}

// Runs the whole copy and returns the target's id. The order matters: the article row comes first,
// then its dependent rows, then the references between them, then the commit and last the caller's
// buffers.
qint64 Kopierlauf::ausfuehren() {
    if (a_.ncopy == a_.nartikel)
        return a_.nartikel;
    if (a_.ncopy == 0)
        throw Programmfehler{QStringLiteral("ncopy darf nicht 0 sein")};
    quelle_ = a_.ncopy;
    if (!gibt(art::kTable, art::art_nid, quelle_))
        throw Programmfehler{QStringLiteral("Der zu kopierende Artikel %1 wurde nicht gefunden.").arg(quelle_)};
    // An id that has no live article counts as no target, and a new article with another id is
    // created.
    const bool zielDa = a_.nartikel != 0 && gibt(art::kTable, art::art_nid, a_.nartikel);
    // The one question comes before anything is written.
    bool kalkulationKopieren = true;
    // Answering no still copies the article row but leaves the existing calculation alone. Asking
    // here also means that no transaction is open while the dialog waits.
    if (zielDa && hatKalkulation(a_.nartikel))
        kalkulationKopieren = frame::basemsgbox(kFrage, frame::ButtonsYesNo | frame::IconQuestion, kFrageTitel) ==
                              frame::ResultYes;
    if (!a_.lkeineunterpositionen)
        zuordnungenAnlegen();

    db::Transaction tx(db_, db::Database::TxMode::Immediate);
    db::DataSession s(db_);
    frame::attachStandardHooks(s, frame::appContext().user.nuserlogin);
    // Declared after the session so that it is destroyed before it; history is written only when
    // the setting asks for it.
    std::optional<frame::HistorySwitchScope> ohneHistorie;
    if (!e_.protokoll)
        ohneHistorie.emplace(s, frame::HistorySwitch::NoHistory);
    db::DataSession::ServerTimeScope zeit(s);

    // Steps 7-8: the target row.
    db::Cursor& quelle = s.openTable(n(art::kTable), QStringLiteral("artquelle"), db::OpenSpec::byKey(n(art::art_nid), quelle_));
    quelle.first();
    quellArt_ = int(quelle.value(n(art::art_nfert)).toInt());
    bezKunde_ = quelle.value(n(art::art_mbezkunde)).toString();
    db::Cursor& ziel = s.openTable(n(art::kTable), QStringLiteral("artcopy"),
                                   zielDa ? db::OpenSpec::byKey(n(art::art_nid), a_.nartikel) : db::OpenSpec::none());
    if (zielDa) {
        ziel.first();
    } else {
        ziel.appendWithDefaults(true);
        // A new row has to be filled, so a request to leave the article fields alone is dropped.
        a_.lartikel = false;
        zielNeu_ = true;
        // Set before the transfer so that the choice of name suffix below already sees the
        // intended kind.
        if (a_.nsubtype != 0)
            ziel.setValue(n(art::art_nfert), a_.nsubtype);
    }
    ziel_ = ziel.id();
    if (!a_.lartikel) {
        const int zielVorher = int(ziel.value(n(art::art_nfert)).toInt());
        // "Deckel" becomes "Deckel - Kalk." when the target is a calculation, and "Deckel - Kopie"
        // when neither side is one. Otherwise the name is kept, and an empty name stays empty.
        QString kbez = quelle.value(n(art::art_ckbez)).toString().trimmed();
        if (!kbez.isEmpty()) {
            if (zielVorher == ArtKalkulation)
                kbez += QStringLiteral(" - Kalk.");
            else if (!kalkArt(zielVorher) && !kalkArt(quellArt_))
                kbez += QStringLiteral(" - Kopie");
        }
        Uebertrag(quelle, ziel, {art::art_nadtid, art::art_nbestand, art::art_naufbest}).kopiere(quelle, quelle.position(), ziel);
        ziel.setValue(n(art::art_ckbez), kbez);
        // The transfer has overwritten the kind, so it is set again here. Without a requested kind
        // the source's is adopted, and later steps test `nsubtype` in that form.
        if (a_.nsubtype != 0)
            ziel.setValue(n(art::art_nfert), a_.nsubtype);
        else
            a_.nsubtype = quellArt_;
        if (a_.nadrid != 0)
            ziel.setValue(n(art::art_nadrid), a_.nadrid);
        // Written even when it is 0, which releases an existing target from an earlier position.
        ziel.setValue(n(art::art_nadtid), a_.nadtid);
        if (e_.laserteileNeu && laserArt(int(ziel.value(n(art::art_nfert)).toInt())))
            ziel.setValue(n(art::art_nfert), int(ArtLaserteil));
    }
    // Read after all changes to the kind, because the copying of lines and set times depends on
    // the final value.
    zielArt_ = int(ziel.value(n(art::art_nfert)).toInt());
    festschreiben(s, &ziel);

    const Hauptposition haupt = hauptposition();
    if (kalkulationKopieren) {
        if (zielDa)
            kalkulationLoeschen(s, ziel_);
        produktion_ = produktionsauftrag();
        // Three independent reasons for position mode: a source marked with art_lstk that is no
        // calculation, a production order, or a main tour article.
        positionen_ = (quelle.value(n(art::art_lstk)).toBool() && !kalkArt(quellArt_)) || produktion_ ||
                      tourenstatus(quelle_) == TourHauptartikel;
        stckcopy_ = &s.openTable(n(stu::kTable), QStringLiteral("stckcopy"), db::OpenSpec::none());
        sollcopy_ = &s.openTable(n(sol::kTable), QStringLiteral("sollcopy"), db::OpenSpec::none());
        // A calculation in position mode outside production gets no set times from the source. For
        // a production order only those without a line reference are copied.
        if (!(positionen_ && a_.nsubtype == ArtKalkulation && !produktion_))
            sollzeiten(s, quelle_, 0, produktion_);
        stueckliste(s, haupt);
        hierarchisch(s, haupt);
        // When the caller rules out sub-positions, the outside-work references keep their copied
        // values.
        if (!a_.lkeineunterpositionen)
            stuecklisteVerknuepfen();
        sollzeitenVerknuepfen();
        festschreiben(s);
        laserdaten(s);
        zeilenKopieren(s, F::artschneid::kTable, F::artschneid::asc_nartid, F::artschneid::asc_nid);
        namespace mer = mivo::fields::merkmale;
        const QHash<qint64, qint64> merkmale = zeilenKopieren(s, mer::kTable, mer::mer_nartid, mer::mer_nid);
        if (db::Cursor* m = s.cursor(QStringLiteral("kopie_") + n(mer::kTable))) {
            // Parents are corrected after all rows exist, because a child may be copied before its
            // parent. A parent without a copy, such as 0, stays unchanged.
            const int parent = m->fieldIndex(n(mer::mer_nparent));
            for (int r = 0; r < m->rowCount(); ++r)
                if (const qint64 v = m->value(r, parent).toInt(); merkmale.contains(v))
                    m->setValue(r, parent, db::Value(merkmale.value(v)));
        }
        // The copied texts are bound to the new position, not to the one of the source.
        zeilenKopieren(s, F::postexte::kTable, F::postexte::pot_nartid, F::postexte::pot_nid,
                       [&](db::Cursor& c) { c.setValue(n(F::postexte::pot_nadtid), a_.nadtid); });
        zeilenKopieren(s, F::kalkpara::kTable, F::kalkpara::kal_nartid, F::kalkpara::kal_nid);
        festschreiben(s);
    }
    tx.commit();
    // Follows the commit so that a failed run leaves no new positions or mappings in the caller's
    // buffers.
    aufruferSeite(haupt);
    return ziel_;
}

// Copies set times alone and returns how many rows were made. No question is asked and existing
// rows of the target are not removed, so a second call adds the rows again.
int Kopierlauf::nurSollzeiten(qint64 ziel, qint64 von, qint64 nstuid, bool nurEigene) {
    quelle_ = von;
    ziel_ = ziel;
    db::Transaction tx(db_, db::Database::TxMode::Immediate);
    db::DataSession s(db_);
    frame::attachStandardHooks(s, frame::appContext().user.nuserlogin);
    db::DataSession::ServerTimeScope zeit(s);
    sollcopy_ = &s.openTable(n(sol::kTable), QStringLiteral("sollcopy"), db::OpenSpec::none());
    sollzeiten(s, von, nstuid, nurEigene);
    festschreiben(s);
    tx.commit();
    // Mapping cursors that are already open are kept, so several calls collect their pairs in the
    // same cursors.
    if (!aufrufer_.isOpen(kOldIds))
        zuordnungenAnlegen();
    aufruferSeite({});
    return int(oldids_.size());
}

void melden(const Programmfehler& f) {
    frame::ErrorInfo info;
    info.routine = kRoutine;
    info.message = f.text;
    info.retryAllowed = false;
    frame::errhand(info);
}

}  // namespace

// A switch is on only for the exact text "1" after trimming; "true" or an empty value counts as
// off. The sub-position setting is read twice under one name, from the test settings and from the
// local settings, and fills two separate switches.
KopieEinstellungen KopieEinstellungen::lesen() {
    const auto global = [](const char* key) {
        return frame::getglobsetting(QString::fromUtf8(key), QStringLiteral("0")).trimmed() == u"1";
    };
    const auto schalter = [](const char* key) { return frame::gettestsetting(QString::fromUtf8(key)).trimmed() == u"1"; };
    KopieEinstellungen e;
    e.laserteileNeu = global("laserteile_neu");
    e.protokoll = global("protokoll_copy_artikel");
    e.unterposBestehend = global("unterpos");
    e.unterposSchalter = schalter("Stückliste als Unterpos. eintragen");
    e.alleSollzeiten = schalter("sollzeiten");
    e.aenderungenProduktion = schalter("Änderungen Produktion");
    e.unterposArbeitsplatz = frame::getsetting(QStringLiteral("Stückliste als Unterpos. eintragen"), QStringLiteral("0"))
                                 .toString()
                                 .trimmed() == u"1";
    return e;
}

// Returns the target's id, or 0 when the run failed and the error was shown. With
// `lkeineunterpositionen` nothing is shown: errors are thrown to the caller, who has to catch
// them.
qint64 copy_artikel(db::DataSession& aufrufer, const KopieAufruf& aufruf, const KopieEinstellungen& einstellungen) {
    Kopierlauf lauf(aufrufer, aufruf, einstellungen);
    try {
        return lauf.ausfuehren();
    } catch (const Programmfehler& f) {
        // Programmfehler is known in this file alone, so the caller gets a standard exception with
        // the same text.
        if (aufruf.lkeineunterpositionen)
            throw std::runtime_error(f.text.toStdString());
        melden(f);
    } catch (...) {
        if (aufruf.lkeineunterpositionen)
            throw;
        frame::reportError(QStringLiteral("Der Artikel wurde nicht kopiert."), std::current_exception(), kRoutine);
    }
    // The mapping cursors of a failed run stay empty: nothing of it was written.
    if (!aufruf.lkeineunterpositionen)
        leereZuordnungen(aufrufer);
    return 0;
}

// Copies set times from `nxartid` to `nxartikel`. The result is the number of rows, so 0 means
// nothing to copy, while -1 means the run failed and the error was reported.
int copy_sollzeit(db::DataSession& aufrufer, qint64 nxartikel, qint64 nxartid, qint64 nstuid, bool lonlyartid,
                  const KopieEinstellungen& einstellungen) {
    Kopierlauf lauf(aufrufer, {}, einstellungen);
    try {
        return lauf.nurSollzeiten(nxartikel, nxartid, nstuid, lonlyartid);
    } catch (...) {
        frame::reportError(QStringLiteral("Die Sollzeiten wurden nicht kopiert."), std::current_exception(),
                           QStringLiteral("copy_sollzeit"));
        return -1;
    }
}

}  // namespace mivo::articles
