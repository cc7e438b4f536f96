/*
 * Creates many positions of one document in a single pass, in a session of its own that runs the
 * commit steps of the document's session. The caller may first make master articles, then adds
 * positions with `anlegen`, fills them with `uebernehmen` and writes them with `speichern`.
 * `uebernehmen` reads the article data in blocks ahead of time and stores new masters and
 * calculation articles before it fills the positions one by one. The positions and records are
 * tied together by row numbers in shared cursors, so code that moves a cursor has to go back to
 * the row. Database errors are thrown as `DbError`, while a refused step returns false.
 */
#include "sales/positions/editor/Positionsstapel.h"

#include "articles/ArtikelKopie.h"
#include "articles/ArtikelStamm.h"
#include "articles/Tourenplanung.h"
#include "frame/core/AppContext.h"
#include "frame/data/HistorySwitches.h"
#include "frame/data/StandardHooks.h"
#include "frame/dialogs/MessageService.h"
#include "platform/db/CommitPipeline.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/LiveRows.h"
#include "platform/db/SqlText.h"
#include "sales/positions/editor/ArtikelUebernahme.h"
#include "sales/positions/editor/Kalkulationsartikel.h"
#include "sales/positions/editor/PositionOeffnen.h"
#include "sales/positions/editor/PositionSpeichern.h"
#include "schema/Fields.h"

#include <QHash>

#include <algorithm>
#include <optional>
#include <set>
#include <utility>
#include <vector>

namespace mivo::sales {

namespace F = mivo::fields;
namespace A = F::artikel;
namespace P = F::auftragdetail;
namespace Z = F::adtzusatz;
namespace AU = F::auftrag;

namespace {

QString n(const char* f) { return QString::fromUtf8(f); }

// Keys per read: the IN list of one statement.
constexpr std::size_t kBlock = 500;

// What the batch knows of one master article.
struct Stamm {
    // Each of these is a cursor with a row number, not a copy of the values. The cursors belong to
    // the batch's session and must stay open as long as these entries are used.
    Artikelzeile artikel, zusatz, sprache, laser;
    qint64 spracheinheit = 0;
    qint64 lieferant = 0;
    QString flaeche, laserFlaeche;
    std::vector<Zusatzfeldvorlage> zusatzfelder;
    // Starts as true and is cleared while reading ahead as soon as something beyond the row is
    // found. It decides between the batch's own calculation article and the full article copy.
    bool nurZeile = true;  // the article copy takes nothing of it but its row
};

// Ties one position of the batch to its records. The members other than `artikel` are buffer rows,
// not keys, and hold as long as the batch just appends to those cursors.
struct Zeile {
    int position = -1;     // its row in the positions' buffer
    int zusatz = -1;       // the row of its side record
    qint64 artikel = 0;
    int kalkulation = -1;  // the row of the calculation article made by the batch, -1 without one
};

// Fields the article copy leaves out: the key, the system columns, the stamps the commit
// writes, the stock and the binding of the article.
bool kopierbar(const QString& name, const QString& schluessel) {
    // Built once, since the check runs for each field of each copied article. The binding
    // `art_nadtid` is left out because the new article gets its own position.
    static const QStringList ohne = {n(A::art_nadtid), n(A::art_nbestand), n(A::art_naufbest), QStringLiteral("row_version"),
                                     QStringLiteral("row_deleted"), QStringLiteral("pk")};
    // Compared as endings, so the stamps are recognised behind any table prefix. "_dlaen" does not
    // cover a name ending in "_dlaen2", which is why both are listed.
    static const QStringList stempel = {QStringLiteral("_derst"), QStringLiteral("_nerstuser"), QStringLiteral("_dlaen"),
                                        QStringLiteral("_dlaen2"), QStringLiteral("_nuser")};
    if (name == schluessel || ohne.contains(name))
        return false;
    return std::none_of(stempel.begin(), stempel.end(), [&](const QString& e) { return name.endsWith(e); });
}

bool laserArt(int art) { return art == articles::ArtLaserKalkulation || art == articles::ArtLaserteil; }

// Commits all rows of one cursor and turns a failed commit into an exception, so callers need no
// check after each write. When rows were in conflict, the conflict text replaces the plain error
// text.
void schreiben(db::DataSession& session, db::Cursor& c, const db::CommitOptions& optionen = {}) {
    const db::CommitResult r = session.commit(c, db::CommitScope::AllRows, optionen);
    if (!r)
        throw db::DbError(r.errorKind, r.conflicts.empty() ? r.error : r.conflictText());
}

}  // namespace

// The state behind the batch. The order of the members matters: both scopes are declared after the
// session they refer to, so they are destroyed before it.
struct Positionsstapel::Daten {
    db::Database& db;
    std::unique_ptr<db::DataSession> session;
    std::optional<frame::HistorySwitchScope> ruhig;
    std::optional<db::DataSession::ServerTimeScope> zeit;
    db::Cursor* beleg = nullptr;
    db::Cursor* positionen = nullptr;
    db::Cursor* zusatz = nullptr;
    db::Cursor* stammartikel = nullptr;  // the masters the batch makes
    db::Cursor* kalkartikel = nullptr;   // the calculation articles it makes
    std::vector<Zeile> zeilen;
    QHash<qint64, Stamm> staemme;
    // Counts the block reads; the number becomes part of each read's alias, so a later read does
    // not take the cursor that earlier entries still point to.
    int lesungen = 0;
    // The settings are read once when the batch is made, so all its positions are treated alike
    // even if a setting changes meanwhile.
    const Uebernahmeeinstellungen uebernahme = Uebernahmeeinstellungen::lesen();
    const articles::KopieEinstellungen kopie = articles::KopieEinstellungen::lesen();

    Daten(db::DataSession& dokument, qint64 aufid)
        : db(dokument.database()), session(std::make_unique<db::DataSession>(dokument.database(), dokument.catalog())) {
        // The rows go through the commit steps of the document's session, for its user, as if
        // written through it; the stamps and the history in any case.
        db::CommitPipeline& schritte = session->pipeline();
        // Steps already present in the new session are skipped, otherwise they would run twice at
        // each commit.
        for (db::CommitHook* schritt : dokument.pipeline().hooks())
            if (std::find(schritte.hooks().begin(), schritte.hooks().end(), schritt) == schritte.hooks().end())
                schritte.add(schritt);
        // A document session without a user (id 0) falls back to the logged-in one, so that the
        // stamps name somebody.
        frame::attachStandardHooks(*session, dokument.userId() != 0 ? dokument.userId() : frame::appContext().user.nuserlogin);
        // History is switched off for the whole life of the batch, and the server-time scope below
        // lasts just as long.
        ruhig.emplace(*session, frame::HistorySwitch::NoHistory);
        zeit.emplace(*session);
        // The document is loaded once and stays on this row; language, customer, kind and
        // production flag are later read from it without another query.
        beleg = &session->openTable(n(AU::kTable), n(PositionEdit::kBeleg), db::OpenSpec::byKey(n(AU::auf_nid), aufid));
        beleg->first();
        // The aliases of the editor: the article copy finds the position and adds its rows there.
        positionen = &session->openTable(n(P::kTable), n(PositionEdit::kPosition), db::OpenSpec::none());
        // Opened without rows, like the positions and both article cursors, so committing all rows
        // of such a cursor writes what was added during the batch and no older records.
        zusatz = &session->openTable(n(Z::kTable), n(PositionEdit::kZusatz), db::OpenSpec::none());
        stammartikel = &session->openTable(n(A::kTable), QStringLiteral("stapel_stammartikel"), db::OpenSpec::none());
        kalkartikel = &session->openTable(n(A::kTable), QStringLiteral("stapel_kalkulationsartikel"), db::OpenSpec::none());
    }

    int belegArt() const { return int(beleg->value(n(AU::auf_nstatus)).toInt()); }

    // The live rows of `table` whose `field` is one of `ids`, and what `bedingung` adds.
    db::Cursor& lesen(const char* table, const char* field, const std::vector<qint64>& ids, const QString& order,
                      const QString& bedingung = {}, const QVariantList& werte = {}) {
        // The ids come first and the values of `bedingung` after them, in the order of the
        // placeholders. `ids` must not be empty, as the IN list would have no entry; the block
        // loops guarantee that.
        QVariantList alle(ids.begin(), ids.end());
        alle += werte;
        return session->select(QStringLiteral("stapel_lesen_%1").arg(++lesungen),
                               db::sqlText(u"SELECT * FROM {} WHERE {} IN (", table, field) + db::placeholders(qsizetype(ids.size())) +
                                   QLatin1Char(')') + bedingung + QStringLiteral(" AND ") + db::liveRows(db) +
                                   QStringLiteral(" ORDER BY ") + order,
                               alle);
    }
    // Each owner's first row of such a read.
    void erste(const db::Cursor& c, const char* owner, const std::function<void(Stamm&, int)>& nehmen) {
        // Which row is an owner's first depends on the ORDER BY of the read. Ordered by key, rows
        // 4 and 9 of the same article give row 4; later rows of that owner are passed over, as are
        // owners the batch does not know.
        const int o = c.fieldIndex(n(owner));
        std::set<qint64> gesehen;
        for (int r = 0; r < c.rowCount(); ++r) {
            const qint64 id = c.value(r, o).toInt();
            if (gesehen.insert(id).second && staemme.contains(id))
                nehmen(staemme[id], r);
        }
    }

    QHash<qint64, qint64> spracheinheiten(qint64 sprache);
    void blockLesen(const std::vector<qint64>& block, qint64 sprache, const QHash<qint64, qint64>& einheiten);
    void mehrAlsDieZeile(const std::vector<qint64>& block);
    void vorlesen(const std::vector<qint64>& ids);
    void stammFlaechen();
    void kalkulationsartikelAnlegen(Zeile& z, const Stamm& st);
    bool positionUebernehmen(Zeile& z);
};

// The units named in the document's language, by the unit they stand for (the lowest id).
QHash<qint64, qint64> Positionsstapel::Daten::spracheinheiten(qint64 sprache) {
    namespace E = F::mengeneinheit;
    QHash<qint64, qint64> out;
    const db::Cursor& e = session->select(QStringLiteral("stapel_spracheinheiten"),
                                          db::sqlText(u"SELECT {}, {} FROM {} WHERE {} = ? AND ", E::ein_neinid, E::ein_nid, E::kTable,
                                                      E::ein_nsprid) +
                                              db::liveRows(db) + db::sqlText(u" ORDER BY {}", E::ein_nid),
                                          {sprache});
    // Walks backwards because `insert` replaces an earlier value: if rows 8 and 12 both stand for
    // unit 5, 12 is entered first and then 8, which remains.
    for (int r = e.rowCount() - 1; r >= 0; --r)
        out.insert(e.value(r, 0).toInt(), e.value(r, 1).toInt());
    return out;
}

// The article side of a block of stored masters: their rows, side records, marked suppliers,
// laser data, custom fields and texts in the document's language.
void Positionsstapel::Daten::blockLesen(const std::vector<qint64>& block, qint64 sprache, const QHash<qint64, qint64>& einheiten) {
    namespace R = F::artzusatz;
    namespace L = F::artlief;
    namespace K = F::kdfelder;
    namespace M = F::masartikel;
    // Must come before the texts at the end of this function, which look up the unit through the
    // article row entered here.
    const db::Cursor& artikel = lesen(A::kTable, A::art_nid, block, n(A::art_nid));
    erste(artikel, A::art_nid, [&](Stamm& st, int r) { st.artikel = {&artikel, r}; });
    const db::Cursor& zusatz = lesen(R::kTable, R::arz_nartid, block, db::sqlText(u"{}, {}", R::arz_nartid, R::arz_nid));
    erste(zusatz, R::arz_nartid, [&](Stamm& st, int r) { st.zusatz = {&zusatz, r}; });
    // Restricted to flagged price rows and ordered by key, so the flagged row with the lowest id
    // supplies the supplier, the same choice the editor makes when it fills an empty one.
    const db::Cursor& lieferanten =
        lesen(L::kTable, L::arl_nartid, block, n(L::arl_nid),
              QStringLiteral(" AND ") + db::Database::quote(n(L::arl_lkz)) + QStringLiteral(" = ") + db.trueLiteral());
    erste(lieferanten, L::arl_nartid,
          [&](Stamm& st, int r) { st.lieferant = lieferanten.value(r, lieferanten.fieldIndex(n(L::arl_nadrid))).toInt(); });
    // Laser data has no owner column here: its own key is matched against the article's key.
    const db::Cursor& laser = lesen(M::kTable, M::mar_nid, block, n(M::mar_nid));
    erste(laser, M::mar_nid, [&](Stamm& st, int r) { st.laser = {&laser, r}; });
    const db::Cursor& felder = lesen(K::kTable, K::kdf_nartid, block, n(K::kdf_nid));
    // Unlike the other reads, this takes all rows of an article, in key order. The values of a row
    // follow the order of `zusatzfeldSpalten`.
    for (int r = 0; r < felder.rowCount(); ++r) {
        Zusatzfeldvorlage v;
        for (const char* f : zusatzfeldSpalten())
            v.push_back(felder.value(r, felder.fieldIndex(n(f))));
        staemme[felder.value(r, felder.fieldIndex(n(K::kdf_nartid))).toInt()].zusatzfelder.push_back(std::move(v));
    }
    // A document without a language needs neither texts nor translated units, so both keep their
    // defaults.
    if (sprache == 0)
        return;
    namespace G = F::artikellng;
    const db::Cursor& texte = lesen(G::kTable, G::ars_nartid, block, db::sqlText(u"{}, {}", G::ars_nartid, G::ars_nid),
                                    db::sqlText(u" AND {} = ?", G::ars_nsprid), {sprache});
    erste(texte, G::ars_nartid, [&](Stamm& st, int r) {
        st.sprache = {&texte, r};
        // Translates the article's unit into the document's language. It stays 0 when the article
        // row is missing or its unit has no entry in that language, and it is set just for
        // articles that have a text there.
        st.spracheinheit = einheiten.value(st.artikel ? st.artikel[A::art_neinid2].toInt() : 0, 0);
    });
}

// Whether the article copy would take more of a master than its row: set times, bill of
// material, cutting data, characteristics, texts, costing factors, laser data, or its bill of
// material as sub-positions. Then the copy makes the calculation, as in the editor.
void Positionsstapel::Daten::mehrAlsDieZeile(const std::vector<qint64>& block) {
    const std::pair<const char*, const char*> abhaengige[] = {
        {F::sollzeit::kTable, F::sollzeit::sol_nartid},     {F::stueckliste::kTable, F::stueckliste::stu_nartid},
        {F::artschneid::kTable, F::artschneid::asc_nartid}, {F::merkmale::kTable, F::merkmale::mer_nartid},
        {F::postexte::kTable, F::postexte::pot_nartid},     {F::kalkpara::kTable, F::kalkpara::kal_nartid}};
    // One dependent row in any of these tables is enough; what it contains does not matter here.
    for (const auto& [table, owner] : abhaengige) {
        const db::Cursor& c = lesen(table, owner, block, n(owner));
        erste(c, owner, [](Stamm& st, int) { st.nurZeile = false; });
    }
}

// The article side of the batch's stored masters, a few reads per block of them.
void Positionsstapel::Daten::vorlesen(const std::vector<qint64>& ids) {
    const qint64 sprache = beleg->value(n(AU::auf_nsprid)).toInt();
    const QHash<qint64, qint64> einheiten = sprache != 0 && !ids.empty() ? spracheinheiten(sprache) : QHash<qint64, qint64>();
    // With 1200 ids this gives blocks of 500, 500 and 200. The `min` keeps the last block inside
    // the list, and an empty list reads nothing.
    for (std::size_t von = 0; von < ids.size(); von += kBlock) {
        const std::vector<qint64> block(ids.begin() + qsizetype(von), ids.begin() + qsizetype(std::min(ids.size(), von + kBlock)));
        blockLesen(block, sprache, einheiten);
        mehrAlsDieZeile(block);
    }
    const bool unterpositionen = kopie.unterposSchalter || kopie.unterposArbeitsplatz;
    const bool produktion = beleg->value(n(AU::auf_lprod)).toBool();
    // Goes over all masters, also those the batch made itself, which were not read ahead. They
    // have no side record and therefore count as `TourFreierArtikel`.
    for (Stamm& st : staemme) {
        const int tour = st.zusatz ? int(st.zusatz[F::artzusatz::arz_nemissionstatus].toInt()) : int(articles::TourFreierArtikel);
        // Laser data alone rules out the short way. Sub-positions do so when one of their two
        // switches is on and the document is for production, the article is a main article or it
        // has its bill-of-material flag set. With a switch on, a production document thus sends
        // all masters through the full copy.
        if (st.laser || (unterpositionen && (produktion || tour == articles::TourHauptartikel ||
                                             (st.artikel && st.artikel[A::art_lstk].toBool()))))
            st.nurZeile = false;
    }
}

// The surfaces of every master and of its laser data, read at once.
void Positionsstapel::Daten::stammFlaechen() {
    namespace O = F::oberflaeche;
    // Collected over all masters first, so a surface shared by many articles is read once.
    std::set<qint64> ids;
    for (const Stamm& st : std::as_const(staemme)) {
        if (st.artikel)
            ids.insert(st.artikel[A::art_nobfid].toInt());
        if (st.laser)
            ids.insert(st.laser[F::masartikel::mar_nobfid].toInt());
    }
    // Zero means no surface; looking it up later yields an empty name without a query.
    ids.erase(0);
    QHash<qint64, QString> namen;
    const std::vector<qint64> alle(ids.begin(), ids.end());
    for (std::size_t von = 0; von < alle.size(); von += kBlock) {
        const db::Cursor& c = lesen(O::kTable, O::obf_nid,
                                    std::vector<qint64>(alle.begin() + qsizetype(von), alle.begin() + qsizetype(std::min(alle.size(), von + kBlock))),
                                    n(O::obf_nid));
        for (int r = c.rowCount() - 1; r >= 0; --r)
            namen.insert(c.value(r, c.fieldIndex(n(O::obf_nid))).toInt(), c.value(r, c.fieldIndex(n(O::obf_cbez))).toString().trimmed());
    }
    for (Stamm& st : staemme) {
        if (st.artikel)
            st.flaeche = namen.value(st.artikel[A::art_nobfid].toInt());
        if (st.laser)
            st.laserFlaeche = namen.value(st.laser[F::masartikel::mar_nobfid].toInt());
    }
}

// The calculation article the article copy makes of a master with nothing but its row: the
// master's fields, of the calculation's kind, the document's customer's and bound to the position.
void Positionsstapel::Daten::kalkulationsartikelAnlegen(Zeile& z, const Stamm& st) {
    db::Cursor& c = *kalkartikel;
    const int art = kalkulationsartDesArtikels(st.artikel);
    c.appendWithDefaults(true);
    // Kept as a row number, because further calculation articles are appended to this cursor
    // before the position reads its own one.
    z.kalkulation = c.position();
    const QString schluessel = c.table()->keyField;
    // Fields are matched by name, since the two cursors need not list their columns in the same
    // order. What the master lacks or `kopierbar` refuses keeps the default of the new row,
    // including its fresh key.
    for (int i = 0; i < c.fieldCount(); ++i) {
        const QString& name = c.fields()[std::size_t(i)].name;
        if (const int j = st.artikel.cursor->fieldIndex(name); j >= 0 && kopierbar(name, schluessel))
            c.setValue(z.kalkulation, i, st.artikel.cursor->value(st.artikel.zeile, j));
    }
    // A laser calculation keeps the master's short text.
    QString kurz = st.artikel.text(A::art_ckbez);
    // "Blech" becomes "Blech - Kalk.", while an empty short text stays empty and does not become a
    // bare suffix.
    if (!kurz.isEmpty() && art == articles::ArtKalkulation)
        kurz += QStringLiteral(" - Kalk.");
    c.setValue(n(A::art_ckbez), kurz);
    // With `laserteileNeu` set, either laser kind is stored as `ArtLaserteil`; otherwise the kind
    // found above is used unchanged.
    c.setValue(n(A::art_nfert), kopie.laserteileNeu && laserArt(art) ? int(articles::ArtLaserteil) : art);
    // A document without a customer leaves the value taken over from the master.
    if (const qint64 kunde = beleg->value(n(AU::auf_nadrid)).toInt(); kunde != 0)
        c.setValue(n(A::art_nadrid), kunde);
    // Binds the article to the position by its key, which the position row already has in the
    // buffer although it is not yet stored.
    c.setValue(n(A::art_nadtid), positionen->value(z.position, positionen->fieldIndex(n(P::adt_nid))));
}

bool Positionsstapel::Daten::positionUebernehmen(Zeile& z) {
    db::Cursor& pos = *positionen;
    // The calls below work on the current row of `pos`, so it must be moved to this position
    // first; the previous round left it elsewhere.
    pos.go(z.position);
    const Stamm& st = staemme[z.artikel];
    // An entry without an article row comes from an id for which no live record was found. False
    // ends the whole take-over, not just this position.
    if (!st.artikel) {
        frame::basemsgbox(QStringLiteral("Artikel nicht gefunden"), frame::IconInformation, QStringLiteral("mivo"), 2);
        return false;
    }
    const qint64 adtid = pos.id();
    pos.setValue(n(P::adt_nartid2), z.artikel);
    artikelVormerken(pos, z.artikel, z.artikel, Decimal(1));
    Uebernahmedaten daten;
    // Both refer to the same row: in the batch the chosen article is the stored master itself.
    daten.artikel = daten.stamm = st.artikel;
    daten.stammZusatz = st.zusatz;
    daten.sprache = st.sprache;
    daten.spracheinheit = st.spracheinheit;
    daten.flaeche = st.flaeche;
    daten.lieferant = st.lieferant;
    daten.laser = st.laser;
    daten.laserFlaeche = st.laserFlaeche;
    // Supplies the calculation when `artikelEintragen` asks for it, either from the article
    // prepared in advance or through the full copy. It captures by reference and is meant to be
    // used within this function alone.
    const auto kalkulation = [&] {
        // The prepared article is already stored; its values are taken from the buffer by row
        // number, which saves reading it again for each position.
        if (z.kalkulation >= 0) {
            const db::Cursor& k = *kalkartikel;
            Kalkulationswerte w;
            w.id = k.value(z.kalkulation, k.fieldIndex(n(A::art_nid))).toInt();
            w.vk = k.value(z.kalkulation, k.fieldIndex(n(A::art_nvk))).toDecimal();
            w.material = k.value(z.kalkulation, k.fieldIndex(n(A::art_nmat))).toDecimal();
            kalkulationsartikelEintragen(*session, pos, w, true, uebernahme.ohneRevision);
            return;
        }
        // The longer way, for masters with more than their row. The copy is bound to this position
        // by `nadtid` and gets the document's customer.
        articles::KopieAufruf a;
        a.ncopy = z.artikel;
        a.nsubtype = kalkulationsartDesArtikels(st.artikel);
        a.nadrid = beleg->value(n(AU::auf_nadrid)).toInt();
        a.nadtid = adtid;
        // Told by the copy; the take-over goes on without a calculation.
        if (const qint64 kalk = articles::copy_artikel(*session, a, kopie); kalk != 0) {
            // The copy works in the same session and may move the positions' cursor, so the row is
            // set again before the calculation is entered.
            pos.go(z.position);
            kalkulationsartikelEintragen(*session, pos, kalkulationswerte(*session, kalk), true, uebernahme.ohneRevision);
        }
    };
    artikelEintragen({pos, *zusatz, z.zusatz, *beleg, belegArt(), Decimal(0), true, kalkulation}, daten, uebernahme);
    zusatzfelderKopieren(*session, st.zusatzfelder, adtid);
    // Set once more, because the take-over and the copied custom fields ran in the same session
    // and the save below uses the current row.
    pos.go(z.position);
    const bool keinRabatt = zusatz->value(z.zusatz, zusatz->fieldIndex(n(Z::adz_lkeinrabatt))).toBool();
    // The function passed along builds the article number on request: number "4711" with revision
    // "B" gives "4711-B", without a revision just "4711".
    return stapelpositionSpeichern(db, pos, keinRabatt, *beleg, [&st] {
        QString nummer = st.artikel.text(A::art_nnr);
        if (const QString rev = st.artikel.text(A::art_crev); !rev.isEmpty())
            nummer += QLatin1Char('-') + rev;
        return nummer;
    });
}

Positionsstapel::Positionsstapel(db::DataSession& dokument, qint64 aufid) : d_(std::make_unique<Daten>(dokument, aufid)) {}

Positionsstapel::~Positionsstapel() = default;

db::DataSession& Positionsstapel::session() { return *d_->session; }

// Adds a master article to the buffer and returns its key, which `anlegen` accepts at once. The
// row reaches the table in `uebernehmen`, so a batch that ends earlier does not store it.
qint64 Positionsstapel::artikelAnlegen(const QVariantMap& werte) {
    db::Cursor& c = *d_->stammartikel;
    const qint64 id = c.appendWithDefaults(true);
    // The keys of the map are field names; they are set after the defaults and so replace them.
    for (auto it = werte.begin(); it != werte.end(); ++it)
        c.setValue(it.key(), db::fromVariant(it.value()));
    Stamm st;
    st.artikel = {&c, c.position()};
    // Registering the article here keeps `uebernehmen` from looking for it in the table, where it
    // does not exist yet.
    d_->staemme.insert(id, st);
    return id;
}

// Adds one position and its side record to the buffers and notes their rows; article data is not
// read yet. It must run before `uebernehmen`, which handles the positions noted up to then.
bool Positionsstapel::anlegen(qint64 artid) {
    Daten& d = *d_;
    db::Cursor& pos = *d.positionen;
    pos.appendWithDefaults(true);
    pos.setValue(n(P::adt_naufid), d.beleg->id());
    PositionAufruf aufruf;
    aufruf.nid = pos.id();
    aufruf.naufid = d.beleg->id();
    aufruf.nartid = artid;
    aufruf.lclose = true;
    aufruf.limport = true;
    // The last argument is true while the batch has no position, thus for the first one. A refusal
    // returns before the side record is made and before the position is counted.
    if (stapelpositionOeffnen(*d.session, *d.beleg, pos, aufruf, d.zeilen.empty()) != PositionOeffnung::Offen)
        return false;
    Zeile z;
    z.position = pos.position();
    z.artikel = artid;
    d.zusatz->appendWithDefaults(true);
    // The side record is tied to the position by its key, as the position itself is not stored
    // yet.
    d.zusatz->setValue(n(Z::adz_nadtid), aufruf.nid);
    z.zusatz = d.zusatz->position();
    d.zeilen.push_back(z);
    return true;
}

int Positionsstapel::anzahl() const { return int(d_->zeilen.size()); }

// Runs the steps in a fixed order: read the masters, find their surfaces, prepare calculation
// articles, store the articles, then fill the positions. The positions themselves are written
// later by `speichern`.
bool Positionsstapel::uebernehmen() {
    Daten& d = *d_;
    std::vector<qint64> gespeichert;
    for (const Zeile& z : d.zeilen)
        if (!d.staemme.contains(z.artikel)) {
            // The empty entry marks the article as known, so articles 7, 7 and 9 put just 7 and 9
            // on the reading list. Masters made by the batch are already entered and are left out.
            d.staemme.insert(z.artikel, {});
            gespeichert.push_back(z.artikel);
        }
    std::sort(gespeichert.begin(), gespeichert.end());
    d.vorlesen(gespeichert);
    // Needs the article and laser rows of the step before, since the surface ids come from them.
    d.stammFlaechen();
    // Masters without a row or with more than their row are skipped here. Their `kalkulation`
    // stays -1, which later leads to the message or to the full copy.
    if (kalkulationsBeleg(d.belegArt()))
        for (Zeile& z : d.zeilen)
            if (const Stamm& st = d.staemme[z.artikel]; st.artikel && st.nurZeile)
                d.kalkulationsartikelAnlegen(z, st);
    // The masters and calculation articles are stored before the take-over: the recalculation of
    // each position reads its calculation article from the table.
    schreiben(*d.session, *d.stammartikel);
    {
        // Applies to this commit alone and ends with the block; its last argument depends on the
        // protocol setting of the article copy.
        frame::HistorySwitchScope protokoll(*d.session, frame::HistorySwitch::NoHistory, !d.kopie.protokoll);
        db::CommitOptions o;
        o.changedReally = true;
        schreiben(*d.session, *d.kalkartikel, o);
    }
    // The first position that fails ends the loop. The articles have been committed by then, and
    // later positions stay unfilled, so the caller must not go on to `speichern` after false.
    for (Zeile& z : d.zeilen)
        if (!d.positionUebernehmen(z))
            return false;
    return true;
}

// Takes the index within the batch, not the buffer row, and moves the shared cursor there. A
// reference from an earlier call is the same cursor and shows the new row afterwards. An index out
// of range throws from `at`.
db::Cursor& Positionsstapel::position(int i) {
    d_->positionen->go(d_->zeilen.at(std::size_t(i)).position);
    return *d_->positionen;
}

db::Cursor& Positionsstapel::zusatzfelder() {
    db::DataSession& s = *d_->session;
    const QString alias = QString::fromLatin1(kZusatzfelderAlias);
    // Opened empty on first use; later calls return the same cursor with the rows added meanwhile.
    return s.isOpen(alias) ? *s.cursor(alias) : s.openTable(n(F::kdfelder::kTable), alias, db::OpenSpec::none());
}

bool Positionsstapel::speichern() {
    Daten& d = *d_;
    // An empty batch succeeds without a commit and without the closing step, which needs a last
    // position.
    if (d.zeilen.empty())
        return true;
    // Positions are written before the custom fields that refer to them. A failure in either
    // commit throws and skips the closing step.
    schreiben(*d.session, *d.positionen);
    schreiben(*d.session, zusatzfelder());
    Stapelabschluss a{*d.session, *d.beleg};
    // The key of the position added last, found by the batch's order.
    a.letztePosition = position(anzahl() - 1).id();
    for (const Zeile& z : d.zeilen)
        a.artikel.push_back(z.artikel);
    // Sorted first, because `unique` removes just neighbouring duplicates: 9, 7, 9 becomes 7, 9,
    // so an article used by several positions is passed on once.
    std::sort(a.artikel.begin(), a.artikel.end());
    a.artikel.erase(std::unique(a.artikel.begin(), a.artikel.end()), a.artikel.end());
    // At this point the positions have already been committed; false reports that the closing step
    // refused, and the refresh of the list is then not requested.
    if (!stapelOk(a))
        return false;
    // The navigator's list rebuilds on its next activation, as after the editor's unattended save.
    frame::appContext().refresh.laktualisieren = true;
    return true;
}

}  // namespace mivo::sales
