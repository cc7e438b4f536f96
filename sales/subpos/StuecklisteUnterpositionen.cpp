/*
 * Turns the parts list of an article into sub-positions of an order's main position. A run
 * explodes the list into memory and refuses circular ones. It then walks the list level by level,
 * and a line either becomes a position with its own calculation or is merged into the calculation
 * of the position above it. Outside production runs, positions not broken down further are priced
 * on the way. The walk shares the cursors, the exploded rows and the row of the position made
 * last, so vorbereiten() has to run before ebene(). Writing and the stock update at the end happen
 * inside one transaction.
 */
#include "sales/subpos/StuecklisteUnterpositionen.h"

#include "articles/ArtikelKopieDienste.h"
#include "articles/KalkRefresh.h"
#include "articles/Rechnen.h"
#include "articles/Zuschlag.h"
#include "frame/core/GlobalSettings.h"
#include "frame/data/RecordAccess.h"
#include "frame/dialogs/MessageService.h"
#include "frame/errors/UserError.h"
#include "frame/procs/BomCopy.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/SqlText.h"
#include "stock/Auftragsbestand.h"
#include "schema/Fields.h"

#include <QHash>
#include <QSet>
#include <QSqlQuery>

#include <algorithm>
#include <map>
#include <optional>
#include <stdexcept>

namespace mivo::sales {

namespace F = mivo::fields;
namespace A = F::artikel;
namespace S = F::stueckliste;
namespace L = F::sollzeit;
namespace P = F::auftragdetail;
using namespace articles::rechnen;

namespace {

QString n(const char* field) { return QString::fromUtf8(field); }

// The component article of a line, as the sub-positions read it.
struct Komponente {
    // False marks an article that was looked up and not found. Such an entry stays in the map so
    // the query is not repeated, and komponente() answers null for it.
    bool da = false;
    QString cteil, ckbez, cname, nnr, cdatei, mbild;
    bool lprodstu = false, lstk = false, llager = false, lbestell = false, lfremd = false;
    int nfert = 0;
    Decimal nmbest, nprodbedarf, nprod, nbestand, npmenge;
    qint64 nliefer = 0;
};

// One row of `curValues`: an exploded line (or a level's production row).
struct Zeile {
    // stuNid is the line's own id, parent the line above it (0 at the top) and mainparent the top
    // line of its branch. The same line can turn up in several branches, so stuNid alone does not
    // identify a row.
    qint64 parent = 0, mainparent = 0, stuNid = 0, uartid = 0, grpid = 0, neinid2 = 0;
    QString cpos, cartbez, cwerks, cteil, mbem, manhang;
    Decimal menge, breit, hoch, dick, du, kalk1, preis;
    // Null when the line names no article or the article was not found, so it has to be tested
    // before use. It points into komponenten_ of the run and must not outlive it.
    const Komponente* komp = nullptr;
    QString artNnr;  // of a production row: the number of what is made
    // Such lines take their price from the line itself and their calculation from the laser
    // service; they are not copied into a calculation of their own by kopiereZeile().
    bool laser() const { return komp && (komp->nfert == 3 || komp->nfert == 5); }
};

// Swallows the display call, so the roll-up in preis() can run without a form on screen.
class StillePreisSeite : public articles::KalkSeite {
public:
    void anzeigen(const articles::KalkErgebnis&) override {}
};

// Thrown by pruefeKreise() with the number of the article that closes the circle, and caught in
// stuecklisteAlsUnterpositionen(), which shows it to the user.
struct Kreis {
    QString artikel;
};

bool beginntMit(const QString& text, const char* literal) { return text.trimmed().startsWith(QString::fromUtf8(literal)); }

// Splits at all three kinds of line end. CRLF has to be replaced first, otherwise it would count
// as two breaks: "a\r\nb\rc" gives a, b and c. Empty text gives one empty entry, which anhaengen()
// skips.
QStringList eintraege(const QString& text) {
    QString t = text;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return t.split(QLatin1Char('\n'));
}

// One run for one main position. The object holds the state that the recursion in ebene() shares,
// so it serves a single order and is thrown away afterwards.
class Lauf {
public:
    Lauf(db::DataSession& s, const UnterpositionenAuftrag& a) : s_(s), db_(s.database()), auftrag_(a) {}
    // Runs on the error path as well. The isOpen test is needed because a run can stop before all
    // aliases are open; the last two cursors are the ones read after explodeBom().
    ~Lauf() {
        for (const QString& alias : {kPos, kZus, kArt, kStu, kSol, kKal, kMain, QStringLiteral("curStckl"),
                                     QStringLiteral("curSollzeit")})
            if (s_.isOpen(alias))
                s_.close(alias);
    }

    bool vorbereiten();
    void ebene(qint64 nstuid, const QString& cnumber, qint64 pnartid2, qint64 nstuid2, bool lcreateposition,
               const Decimal& nparentfactor, qint64 nmainparentstuid, bool lparentstorage);
    const std::vector<qint64>& basisartikel() const { return basisartikel_; }
    const Decimal& hauptmenge() const { return hauptmenge_; }

private:
    // Row 0 of kPos is the main position, which haupt() reads, and new positions are added to the
    // same cursor. kMain is a short-lived alias for source records; whoever opens it closes it
    // again before the next use.
    static inline const QString kPos = QStringLiteral("unterpos_auftragdetail");
    static inline const QString kZus = QStringLiteral("unterpos_adtzusatz");
    static inline const QString kArt = QStringLiteral("unterpos_artikel");
    static inline const QString kStu = QStringLiteral("unterpos_stueckliste");
    static inline const QString kSol = QStringLiteral("unterpos_sollzeit");
    static inline const QString kKal = QStringLiteral("unterpos_kalkpara");
    static inline const QString kMain = QStringLiteral("unterpos_quelle");

    const Komponente* komponente(qint64 artnid);
    bool hatKinder(qint64 line) const {
        return line != 0 && std::any_of(values_.begin(), values_.end(), [line](const Zeile& z) { return z.parent == line; });
    }
    bool hatZeiten(qint64 line) const;
    void pruefeKreise() const;
    int neuePosition(const Zeile& row, const QString& nummer, const Decimal& menge, const Decimal& prodmenge);
    qint64 neueKalkulation(qint64 adtid, const QString& text);
    const std::vector<std::vector<std::pair<int, db::Value>>>& quellFaktoren();
    void kopiereZeiten(qint64 kalk, qint64 line, qint64 nstuid, qint64 mainparent, qint64 neueZeile);
    qint64 kopiereZeile(qint64 kalk, qint64 line, qint64 nstuid2);
    void anhaengen(const Zeile& row);
    // vko is the price before the surcharge, vk the price with it, tz the surcharge in percent and
    // gew the weight. A calculated price has no separate surcharge, so there vk equals vko and tz
    // keeps its default.
    struct Preis {
        Decimal vk, vko, tz, gew;
    };
    Preis preis(const Zeile& row, qint64 kalk, const Decimal& laserGewicht);
    // Dereferences without a test, so the alias must be open: vorbereiten() has to have run, and a
    // kMain reference ends with its close.
    db::Cursor& c(const QString& alias) const { return *s_.cursor(alias); }
    // A failed or conflicting save becomes an exception, so the run cannot reach the final commit
    // of the transaction with half its records stored.
    void commit(const QString& alias) {
        const db::CommitResult r = s_.commit(c(alias));
        if (!r.ok)
            throw db::DbError(r.errorKind, r.error.isEmpty() ? r.conflictText() : r.error);
    }
    // Changes the buffered row only; the value reaches the database with the next commit(kPos).
    void setze(int row, const char* field, const db::Value& v) { c(kPos).setValue(row, c(kPos).fieldIndex(n(field)), v); }
    db::Value haupt(const char* field) const { return c(kPos).value(0, c(kPos).fieldIndex(n(field))); }

    db::DataSession& s_;
    db::Database& db_;
    // A copy, because vorbereiten() may replace nartid by another source article.
    UnterpositionenAuftrag auftrag_;
    std::vector<Zeile> values_;
    // Id, parent and factor of each exploded line, from which calculateAddition() works out the
    // compounded surcharge of a line.
    std::vector<articles::ZuschlagGlied> glieder_;
    std::map<qint64, Komponente> komponenten_;  // node-based: the rows keep pointers into it
    QHash<qint64, QString> kostenarten_;
    qint64 stueckeinheit_ = 0;
    Decimal hauptmenge_;
    qint64 hauptkalk_ = 0;  // the main position's calculation article
    int aktuell_ = 0;       // row of kPos of the position made last (0: the main position)
    bool zeitenKopiert_ = false;  // the set times of the current line are taken
    // Switches read once in vorbereiten(). The first changes how quantities are worked out and
    // which stock parts are broken down, the second merges childless lines in production runs, the
    // third also copies set times that are empty.
    bool aenderungenProduktion_ = false, unterpos_ = false, alleZeiten_ = false;
    std::vector<qint64> basisartikel_;
    std::optional<std::vector<std::vector<std::pair<int, db::Value>>>> quellFaktoren_;  // of kalkpara, by field of kKal
};

// Reads an article once per run and answers from the map afterwards. Null stands for id 0 and for
// an article that is missing or deleted, so a pointer that is not null carries filled data.
const Komponente* Lauf::komponente(qint64 artnid) {
    if (artnid == 0)
        return nullptr;
    if (const auto it = komponenten_.find(artnid); it != komponenten_.end())
        return it->second.da ? &it->second : nullptr;
    Komponente k;
    db::Cursor& a = s_.select(QStringLiteral("unterpos_komponente"),
                              db::sqlText(u"SELECT {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {} FROM {} "
                                          u"WHERE {} = ? AND row_deleted = %1",
                                          A::art_cteil, A::art_ckbez, A::art_cname, A::art_nnr, A::art_cdatei, A::art_mbild,
                                          A::art_lprodstu, A::art_lstk, A::art_llager, A::art_lbestell, A::art_lfremd,
                                          A::art_nfert, A::art_nmbest, A::art_nprodbedarf, A::art_nprod, A::art_nbestand,
                                          A::art_npmenge, A::kTable, A::art_nid)
                                  .arg(db_.falseLiteral()),
                              {artnid});
    if (a.first() && !a.eof()) {
        k.da = true;
        k.cteil = a.value(n(A::art_cteil)).toString().trimmed();
        // The short text is cut to 50 characters and the long one in the next line to 200;
        // positions and calculations get these shortened texts.
        k.ckbez = a.value(n(A::art_ckbez)).toString().trimmed().left(50);
        k.cname = a.value(n(A::art_cname)).toString().trimmed().left(200);
        k.nnr = a.value(n(A::art_nnr)).toString().trimmed();
        k.cdatei = a.value(n(A::art_cdatei)).toString();
        k.mbild = a.value(n(A::art_mbild)).toString();
        k.lprodstu = a.value(n(A::art_lprodstu)).toBool();
        k.lstk = a.value(n(A::art_lstk)).toBool();
        k.llager = a.value(n(A::art_llager)).toBool();
        k.lbestell = a.value(n(A::art_lbestell)).toBool();
        k.lfremd = a.value(n(A::art_lfremd)).toBool();
        k.nfert = int(a.value(n(A::art_nfert)).toInt());
        k.nmbest = a.value(n(A::art_nmbest)).toDecimal();
        k.nprodbedarf = a.value(n(A::art_nprodbedarf)).toDecimal();
        k.nprod = a.value(n(A::art_nprod)).toDecimal();
        k.nbestand = a.value(n(A::art_nbestand)).toDecimal();
        k.npmenge = a.value(n(A::art_npmenge)).toDecimal();
        // Among several flagged supplier rows the one with the lowest arl_nid wins, so repeated
        // runs pick the same supplier.
        k.nliefer = db_.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND {} = %2 AND row_deleted = %1 ORDER BY {}",
                                           F::artlief::arl_nadrid, F::artlief::kTable, F::artlief::arl_nartid,
                                           F::artlief::arl_lkz, F::artlief::arl_nid)
                                   .arg(db_.falseLiteral(), db_.trueLiteral()),
                               {artnid})
                        .toLongLong();
    }
    s_.close(QStringLiteral("unterpos_komponente"));
    const auto it = komponenten_.emplace(artnid, std::move(k)).first;
    return it->second.da ? &it->second : nullptr;
}

// Tells whether a parent line has work of its own, which decides if ebene() adds a production row
// for it. A row with only a buffer time does not count here, although kopiereZeiten() would copy
// it.
bool Lauf::hatZeiten(qint64 line) const {
    const db::Cursor& t = c(QStringLiteral("curSollzeit"));
    const int stu = t.fieldIndex(n(L::sol_nstuid)), te = t.fieldIndex(n(L::sol_nte)), tr = t.fieldIndex(n(L::sol_ntr));
    for (int r = 0; r < t.rowCount(); ++r)
        if (t.value(r, stu).toInt() == line && (!t.value(r, te).toDecimal().isZero() || !t.value(r, tr).toDecimal().isZero()))
            return true;
    return false;
}

// A line that hangs, through its parents, under itself or under its own article would make the
// run endless: refused before anything is written.
void Lauf::pruefeKreise() const {
    // A line that occurs in several branches is entered once, with its first row.
    QHash<qint64, const Zeile*> byId;
    for (const Zeile& z : values_)
        if (!byId.contains(z.stuNid))
            byId.insert(z.stuNid, &z);
    for (const Zeile& z : values_) {
        QSet<qint64> lines, articles{auftrag_.nartid};
        for (const Zeile* p = &z; p;) {
            if (lines.contains(p->stuNid) || (p->uartid != 0 && articles.contains(p->uartid)))
                throw Kreis{p->komp ? p->komp->nnr : QString::number(p->uartid)};
            lines.insert(p->stuNid);
            if (p != &z && p->uartid != 0)
                articles.insert(p->uartid);
            // Parent 0 or a parent that is not among the rows ends the climb. The test for
            // repeated lines above is what stops a circle of parents from looping here.
            p = p->parent > 0 ? byId.value(p->parent, nullptr) : nullptr;
        }
        // The line's own component must not be one of the articles above it.
        if (z.uartid != 0 && z.uartid == auftrag_.nartid)
            throw Kreis{z.komp ? z.komp->nnr : QString::number(z.uartid)};
    }
}

// Loads settings, main position and the exploded list, and must come before ebene(). Trouble
// leaves as an exception, not as a false result. It writes no records, so a refused list leaves no
// trace.
bool Lauf::vorbereiten() {
    namespace E = F::mengeneinheit;
    // The unit for lines that name none themselves; the lowest id wins when several units have
    // this type.
    stueckeinheit_ = db_.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = 4 AND row_deleted = %1 ORDER BY {}", E::ein_nid,
                                            E::kTable, E::ein_ntyp, E::ein_nid)
                                    .arg(db_.falseLiteral()))
                         .toLongLong();
    QSqlQuery g = db_.exec(db::sqlText(u"SELECT {}, {} FROM {} WHERE row_deleted = %1", F::stugrp::grp_nid,
                                       F::stugrp::grp_cbez, F::stugrp::kTable)
                               .arg(db_.falseLiteral()));
    while (g.next())
        kostenarten_.insert(g.value(0).toLongLong(), g.value(1).toString().trimmed());
    aenderungenProduktion_ = frame::gettestsetting(QStringLiteral("Änderungen Produktion")).trimmed() == u"1";
    alleZeiten_ = frame::gettestsetting(QStringLiteral("sollzeiten")).trimmed() == u"1";
    unterpos_ = frame::getglobsetting(QStringLiteral("unterpos"), QStringLiteral("0")).trimmed() == u"1";

    s_.openTable(n(P::kTable), kPos, db::OpenSpec::byKey(n(P::adt_nid), auftrag_.hauptposition));
    if (!c(kPos).first() || c(kPos).eof())
        throw db::DbError(db::DbErrorKind::Other, QStringLiteral("%1-Nicht gefunden").arg(auftrag_.hauptposition));
    // Both are taken before the walk, because ebene() can later put a new calculation into the
    // main position's adt_nartid.
    hauptmenge_ = haupt(P::adt_nmenge).toDecimal();
    hauptkalk_ = haupt(P::adt_nartid).toInt();
    // These cursors only take new records. Source records come through kMain or the exploded
    // cursors, so the two are not mixed up.
    for (const auto& [alias, table] : std::initializer_list<std::pair<QString, const char*>>{
             {kZus, F::adtzusatz::kTable}, {kArt, A::kTable}, {kStu, S::kTable}, {kSol, L::kTable}, {kKal, F::kalkpara::kTable}})
        s_.openTable(n(table), alias, db::OpenSpec::none());

    // With the setting on, a source that is itself a calculation (nfert 4, the value
    // neueKalkulation() writes) gives way to the article in adt_nartid2 of the main position, if
    // there is one.
    qint64 quelle = auftrag_.nartid;
    if (frame::getglobsetting(QStringLiteral("Unterpositionen immer aus Artikelstamm"), QStringLiteral("0")).trimmed() == u"1" &&
        komponente(quelle) && komponente(quelle)->nfert == 4 && haupt(P::adt_nartid2).toInt() != 0)
        quelle = haupt(P::adt_nartid2).toInt();
    // Stored back because pruefeKreise() and quellFaktoren() must work with the same article whose
    // list is exploded.
    auftrag_.nartid = quelle;
    if (!frame::explodeBom(s_, quelle))
        throw articles::DienstFehlt(QStringLiteral("rekursion"));
    // The lines are copied into values_ and curStckl is not read again, while curSollzeit is read
    // throughout the walk and has to stay open until the run ends.
    const db::Cursor& st = c(QStringLiteral("curStckl"));
    const auto f = [&st](const char* name) { return st.fieldIndex(n(name)); };
    const int parent = st.fieldIndex(QStringLiteral("parent")), mainparent = st.fieldIndex(QStringLiteral("mainparent"));
    for (int r = 0; r < st.rowCount(); ++r) {
        Zeile z;
        z.stuNid = st.value(r, f(S::stu_nid)).toInt();
        z.parent = parent < 0 ? 0 : st.value(r, parent).toInt();
        // Without a mainparent column each line counts as its own branch, which still passes the
        // filter in ebene().
        z.mainparent = mainparent < 0 ? z.stuNid : st.value(r, mainparent).toInt();
        z.uartid = st.value(r, f(S::stu_nuartid)).toInt();
        z.grpid = st.value(r, f(S::stu_ngrpid)).toInt();
        z.neinid2 = st.value(r, f(S::stu_neinid2)).toInt();
        z.cpos = st.value(r, f(S::stu_cpos)).toString().trimmed();
        z.cartbez = st.value(r, f(S::stu_cartbez)).toString().trimmed();
        z.cwerks = st.value(r, f(S::stu_cwerks)).toString().trimmed();
        z.cteil = st.value(r, f(S::stu_cteil)).toString().trimmed();
        z.mbem = st.value(r, f(S::stu_mbem)).toString();
        z.manhang = st.value(r, f(S::stu_manhang)).toString();
        z.menge = st.value(r, f(S::stu_nmenge)).toDecimal();
        z.breit = st.value(r, f(S::stu_nbreit)).toDecimal();
        z.hoch = st.value(r, f(S::stu_nhoch)).toDecimal();
        z.dick = st.value(r, f(S::stu_ndick)).toDecimal();
        z.du = st.value(r, f(S::stu_ndu)).toDecimal();
        z.kalk1 = st.value(r, f(S::stu_nkalk1)).toDecimal();
        z.preis = st.value(r, f(S::stu_npreis)).toDecimal();
        z.komp = komponente(z.uartid);
        // Must come before the move in the next line, which hands the row over to values_.
        glieder_.push_back({z.stuNid, z.parent, z.kalk1});
        values_.push_back(std::move(z));
    }
    pruefeKreise();
    return true;
}

// Makes and stores one sub-position and its adtzusatz record. The result is the row in kPos, not
// the id. The calculation, price and files are still missing; ebene() fills them in afterwards.
int Lauf::neuePosition(const Zeile& row, const QString& nummer, const Decimal& menge, const Decimal& prodmenge) {
    db::Cursor& pos = c(kPos);
    const Komponente* k = row.komp;
    const QVariant naufid = haupt(P::adt_naufid).toInt();
    const db::Value dldate = haupt(P::adt_dldate), nadtid2 = haupt(P::adt_nadtid2);
    frame::neuer_datensatz(s_, kPos, n(P::adt_nid));
    const int r = pos.position();
    setze(r, P::adt_naufid, db::Value(naufid.toLongLong()));
    setze(r, P::adt_nmenge, db::Value::numeric(menge, 3));
    setze(r, P::adt_nprodmenge, db::Value::numeric(prodmenge, 3));
    setze(r, P::adt_npos, db::Value(nummer));
    // The line's own text wins over the component's short text; a production row has no component
    // and brings its text along. The drawing number below follows the same order.
    setze(r, P::adt_cprodukt, db::Value(!row.cartbez.isEmpty() ? row.cartbez : k ? k->ckbez : QString()));
    setze(r, P::adt_mpos, db::Value::memo(k ? k->cname : QString()));
    // The component goes into adt_nartid2. adt_nartid is left for the calculation, which does not
    // exist yet at this point.
    setze(r, P::adt_nartid2, db::Value(row.uartid));
    setze(r, P::adt_cartnr, db::Value(k ? k->nnr : row.artNnr));
    setze(r, P::adt_cmaterial, db::Value(row.cwerks));
    setze(r, P::adt_nbreit, db::Value::numeric(row.breit, 3));
    setze(r, P::adt_nhoch, db::Value::numeric(row.hoch, 3));
    setze(r, P::adt_ndick, db::Value::numeric(row.dick, 3));
    setze(r, P::adt_ndu, db::Value::numeric(row.du, 1));
    setze(r, P::adt_czgnr, db::Value(!row.cteil.isEmpty() ? row.cteil : k ? k->cteil : QString()));
    setze(r, P::adt_neinid, db::Value(row.neinid2 != 0 ? row.neinid2 : stueckeinheit_));
    setze(r, P::adt_lintpos, db::Value(true));
    setze(r, P::adt_nadrid, db::Value(k ? k->nliefer : 0));
    setze(r, P::adt_mtext2, db::Value::memo(kostenarten_.value(row.grpid)));
    setze(r, P::adt_dldate, dldate);
    setze(r, P::adt_lprodstu, db::Value(k && k->lprodstu));
    setze(r, P::adt_nadtid2, nadtid2);
    setze(r, P::adt_mbem, db::Value::memo(row.mbem));
    // Stored now because the adtzusatz record and the calculations made next refer to this
    // position by its id.
    commit(kPos);
    const qint64 id = pos.value(r, pos.fieldIndex(n(P::adt_nid))).toInt();
    namespace Z = F::adtzusatz;
    frame::neuer_datensatz(s_, kZus, n(Z::adz_nid));
    c(kZus).setValue(n(Z::adz_nadtid), db::Value(id));
    // Ties the position to its parts-list line. For a production row this is the line being made,
    // or 0 for the main article.
    c(kZus).setValue(n(Z::adz_nstuid), db::Value(row.stuNid));
    commit(kZus);
    return r;
}

// Makes an empty calculation article with the source's costing factors and returns its id; lines
// and times are added by the caller. An adtid of 0 means it is made without a position of its own.
qint64 Lauf::neueKalkulation(qint64 adtid, const QString& text) {
    db::Cursor& art = c(kArt);
    const qint64 id = frame::neuer_datensatz(s_, kArt, n(A::art_nid));
    art.setValue(n(A::art_nfert), db::Value(qint64(4)));
    art.setValue(n(A::art_nadtid), db::Value(adtid));
    art.setValue(n(A::art_ckbez), db::Value(text));
    commit(kArt);
    // The source's costing factors go with every calculation made from it.
    db::Cursor& ziel = c(kKal);
    for (const std::vector<std::pair<int, db::Value>>& zeile : quellFaktoren()) {
        frame::neuer_datensatz(s_, kKal, n(F::kalkpara::kal_nid));
        for (const auto& [f, wert] : zeile)
            ziel.setValue(ziel.position(), f, wert);
        // Has to follow the loop: the copied fields include the source's kal_nartid, which would
        // otherwise leave the factor attached to the source article.
        ziel.setValue(n(F::kalkpara::kal_nartid), db::Value(id));
    }
    commit(kKal);
    return id;
}

// The run writes factors of its new calculations only: the source's are read once.
const std::vector<std::vector<std::pair<int, db::Value>>>& Lauf::quellFaktoren() {
    // The optional tells "not read yet" from "read, but the source has no factors", so an empty
    // result is not queried again.
    if (quellFaktoren_)
        return *quellFaktoren_;
    s_.openTable(n(F::kalkpara::kTable), kMain, db::OpenSpec::byKey(n(F::kalkpara::kal_nartid), auftrag_.nartid));
    const db::Cursor& quelle = c(kMain);
    const db::Cursor& ziel = c(kKal);
    std::vector<std::vector<std::pair<int, db::Value>>> zeilen;
    for (int r = 0; r < quelle.rowCount(); ++r) {
        std::vector<std::pair<int, db::Value>> zeile;
        for (int f = 0; f < quelle.fieldCount(); ++f) {
            const QString name = quelle.fields()[std::size_t(f)].name;
            const int zf = ziel.fieldIndex(name);
            // Left out are the key, which the new record already has, the row_ columns and fields
            // the target cursor does not know. Field positions are resolved here, so the copying
            // later works by index.
            if (name == n(F::kalkpara::kal_nid) || zf < 0 || name.startsWith(QLatin1String("row_")))
                continue;
            zeile.emplace_back(zf, quelle.value(r, f));
        }
        zeilen.push_back(std::move(zeile));
    }
    s_.close(kMain);
    return quellFaktoren_.emplace(std::move(zeilen));
}

// Copies the stored line into the calculation, hung under `nstuid2`, with quantity 1 and the
// line's compounded sales factor; 0 when the line is not stored.
qint64 Lauf::kopiereZeile(qint64 kalk, qint64 line, qint64 nstuid2) {
    // ebene() passes 0 for a production row, which has no stored line of its own.
    if (line == 0)
        return 0;
    s_.openTable(n(S::kTable), kMain, db::OpenSpec::byKey(n(S::stu_nid), line));
    const db::Cursor& quelle = c(kMain);
    if (!quelle.rowCount()) {
        s_.close(kMain);
        return 0;
    }
    db::Cursor& ziel = c(kStu);
    const qint64 id = frame::neuer_datensatz(s_, kStu, n(S::stu_nid));
    // These fields keep the values of the fresh record. The article link and the quantity are set
    // below, since the copy belongs to a new calculation that covers a single piece.
    static const QStringList skip = {n(S::stu_nid), n(S::stu_nartid), n(S::stu_nbdtid), n(S::stu_lerledigt), n(S::stu_nmenge)};
    for (int f = 0; f < quelle.fieldCount(); ++f) {
        const QString name = quelle.fields()[std::size_t(f)].name;
        if (skip.contains(name) || name.startsWith(QLatin1String("row_")) || !ziel.hasField(name))
            continue;
        ziel.setValue(name, quelle.value(0, f));
    }
    // Both values are read before kMain closes, because quelle refers to that cursor.
    const qint64 uartid = quelle.value(0, quelle.fieldIndex(n(S::stu_nuartid))).toInt();
    const Decimal preis = quelle.value(0, quelle.fieldIndex(n(S::stu_npreis))).toDecimal();
    s_.close(kMain);
    ziel.setValue(n(S::stu_nartid), db::Value(kalk));
    ziel.setValue(n(S::stu_nstuid2), db::Value(nstuid2));
    ziel.setValue(n(S::stu_nmenge), db::Value::numeric(zahl(1), 3));
    if (const Komponente* k = komponente(uartid))
        ziel.setValue(n(S::stu_cartbez), db::Value(k->ckbez));
    // calculateAddition() gives a surcharge while the field holds a factor, hence the added 1: a
    // surcharge of 0.25 is stored as 1.2500.
    ziel.setValue(n(S::stu_nkalk1), db::Value::numeric(add(articles::calculateAddition(glieder_, line, preis), zahl(1)), 4));
    commit(kStu);
    return id;
}

// The exploded set times of `line` in this branch go to the calculation, each once per piece.
void Lauf::kopiereZeiten(qint64 kalk, qint64 line, qint64 nstuid, qint64 mainparent, qint64 neueZeile) {
    const db::Cursor& t = c(QStringLiteral("curSollzeit"));
    db::Cursor& ziel = c(kSol);
    const int stu = t.fieldIndex(n(L::sol_nstuid)), par = t.fieldIndex(QStringLiteral("parent")),
              main = t.fieldIndex(QStringLiteral("mainparent"));
    static const QStringList skip = {n(L::sol_nid), n(L::sol_nartid), n(L::sol_nstuid), n(L::sol_nstuid2),
                                     n(L::sol_derst), n(L::sol_dlaen)};
    bool any = false;
    for (int r = 0; r < t.rowCount(); ++r) {
        // A line used in several branches has its times in curSollzeit once per branch. Parent and
        // mainparent pick those of this branch; 0, also used when the column is missing, matches
        // any branch.
        const qint64 p = par < 0 ? 0 : t.value(r, par).toInt(), m = main < 0 ? 0 : t.value(r, main).toInt();
        if (t.value(r, stu).toInt() != line || (p != 0 && p != line && p != nstuid) ||
            (m != 0 && m != line && m != mainparent))
            continue;
        const bool leer = t.value(r, t.fieldIndex(n(L::sol_nte))).toDecimal().isZero() &&
                          t.value(r, t.fieldIndex(n(L::sol_ntr))).toDecimal().isZero() &&
                          t.value(r, t.fieldIndex(n(L::sol_npuffer))).toInt() == 0;
        // A time without te, tr and buffer is dropped unless the setting asks for all of them.
        if (leer && !alleZeiten_)
            continue;
        frame::neuer_datensatz(s_, kSol, n(L::sol_nid));
        for (int f = 0; f < t.fieldCount(); ++f) {
            const QString name = t.fields()[std::size_t(f)].name;
            if (skip.contains(name) || name.startsWith(QLatin1String("row_")) || !ziel.hasField(name))
                continue;
            ziel.setValue(name, t.value(r, f));
        }
        ziel.setValue(n(L::sol_nartid), db::Value(kalk));
        // 0 attaches the time to the calculation as a whole instead of to one of its lines.
        ziel.setValue(n(L::sol_nstuid), db::Value(neueZeile));
        ziel.setValue(n(L::sol_nmenge), db::Value::numeric(zahl(1), 2));
        any = true;
    }
    if (any)
        commit(kSol);
}

// Pictures, files and the line's attachments join the current position's file list once each.
void Lauf::anhaengen(const Zeile& row) {
    QStringList neu;
    if (row.komp)
        neu << eintraege(row.komp->mbild) << eintraege(row.komp->cdatei);
    neu << eintraege(row.manhang);
    db::Cursor& pos = c(kPos);
    const int f = pos.fieldIndex(n(P::adt_mdatei));
    // aktuell_ can be a position further up when the line got none itself, so the files of merged
    // lines gather there. The change is only buffered; ebene() commits it after pricing.
    QString dateien = pos.value(aktuell_, f).toString();
    const QString vorher = dateien;
    for (const QString& e : neu) {
        const QString t = e.trimmed();
        if (t.isEmpty() || dateien.contains(t, Qt::CaseInsensitive))
            continue;
        // Entries are joined with a carriage return, one of the separators eintraege()
        // understands.
        dateien = dateien.isEmpty() ? t : dateien + QLatin1Char('\r') + t;
    }
    if (dateien != vorher)
        pos.setValue(aktuell_, f, db::Value::memo(dateien));
}

// Laser lines are priced from the line's price plus surcharge, others by rolling up their
// calculation. The second way also saves the refreshed calculation, so calling it is not free of
// side effects.
Lauf::Preis Lauf::preis(const Zeile& row, qint64 kalk, const Decimal& laserGewicht) {
    Preis p;
    if (row.laser()) {
        const Decimal basis = row.preis;
        const Decimal rate = articles::calculateAddition(glieder_, row.stuNid, basis, articles::kostenfaktoren(db_, hauptkalk_));
        p.vko = basis;
        p.vk = basis;
        if (!rate.isZero()) {
            // Example: a base of 80 and a rate of 0.15 give vk 92.00 and tz 15.00, while vko stays
            // 80.
            p.vk = runden(mul(basis, add(zahl(1), rate)), 2);
            p.tz = runden(mul(rate, zahl(100)), 2);
        }
        p.gew = laserGewicht;
        return p;
    }
    // The calculation priced by the roll-up, as the hidden article form would, and saved.
    const QString art = QStringLiteral("unterpos_kalk_artikel"), stu = QStringLiteral("unterpos_kalk_stueckliste"),
                  sol = QStringLiteral("unterpos_kalk_sollzeit");
    s_.openTable(n(A::kTable), art, db::OpenSpec::byKey(n(A::art_nid), kalk));
    s_.openTable(n(S::kTable), stu, db::OpenSpec::byKey(n(S::stu_nartid), kalk));
    s_.openTable(n(L::kTable), sol, db::OpenSpec::byKey(n(L::sol_nartid), kalk));
    // Closes the three aliases on every way out from here. Being declared before the calculation
    // object it is destroyed after it, so the cursors stay open as long as that object lives.
    struct Schliessen {
        db::DataSession& s;
        QStringList aliases;
        ~Schliessen() {
            for (const QString& a : aliases)
                s.close(a);
        }
    } schliessen{s_, {art, stu, sol}};
    if (!c(art).rowCount())
        return p;
    StillePreisSeite seite;
    articles::KostenKalkulation k(s_, kalk, articles::KalkPuffer{art, stu, sol});
    k.setSeite(&seite);
    // The calculation is made for the full quantity: main quantity 5 and line quantity 2 price it
    // for 10. A line without quantity is priced for 1.
    k.setMenge(row.menge.isZero() ? zahl(1) : mul(hauptmenge_, row.menge));
    if (!k.kalkrefresh())
        throw std::runtime_error("Die KostenKalkulation konnte nicht berechnet werden.");
    // The roll-up works in the cursors, so its results have to be committed before the aliases
    // close.
    for (const QString& alias : {art, stu, sol})
        commit(alias);
    p.vk = p.vko = k.ergebnis().kalkpreis;
    p.gew = c(art).value(0, c(art).fieldIndex(n(A::art_ngew2))).toDecimal();
    return p;
}

// Handles the lines below nstuid and calls itself for their children. lcreateposition says whether
// this level gets positions numbered below cnumber; if not, its lines go into calculation
// pnartid2, hung under line nstuid2. nparentfactor carries the quantity basis down,
// nmainparentstuid the branch, and lparentstorage whether a stock part lies above.
void Lauf::ebene(qint64 nstuid, const QString& cnumber, qint64 pnartid2, qint64 nstuid2, bool lcreateposition,
                 const Decimal& nparentfactor, qint64 nmainparentstuid, bool lparentstorage) {
    const bool produktion = auftrag_.produktion;
    std::vector<Zeile> level;
    // Rows of other branches are left out, so a subassembly used twice is not taken twice here. A
    // line that is its own mainparent passes in any case, which is how the top level finds its
    // rows with branch 0.
    for (const Zeile& z : values_)
        if (z.parent == nstuid && (z.mainparent == nmainparentstuid || z.stuNid == z.mainparent))
            level.push_back(z);
    // The order is textual, so "100" comes before "20"; lines with the same cpos keep the order of
    // the explosion.
    std::stable_sort(level.begin(), level.end(), [](const Zeile& a, const Zeile& b) { return a.cpos < b.cpos; });
    // Outside production runs the work of assembling this level becomes an extra row. It carries
    // the id of the parent line so that kopiereZeiten() finds that line's times, and being added
    // after the sort it comes last. The main article gets one even without times.
    if (!produktion && !level.empty() && (nstuid == 0 || hatZeiten(nstuid))) {
        Zeile f;
        f.cpos = QStringLiteral("000");
        f.menge = zahl(1);
        f.stuNid = nstuid;
        f.parent = nstuid;
        if (nstuid != 0) {
            const auto it = std::find_if(values_.begin(), values_.end(), [nstuid](const Zeile& z) { return z.stuNid == nstuid; });
            if (it != values_.end()) {
                f.cartbez = QStringLiteral("Fertigung für ") + (it->komp ? it->komp->ckbez : QString());
                f.artNnr = it->komp ? it->komp->nnr : QString();
                f.cwerks = it->cwerks;
                f.breit = it->breit, f.hoch = it->hoch, f.dick = it->dick, f.du = it->du;
                f.cteil = it->cteil;
            }
        } else {
            f.cartbez = QStringLiteral("Fertigung für ") + haupt(P::adt_cprodukt).toString().trimmed();
            f.artNnr = haupt(P::adt_cartnr).toString().trimmed();
            f.cwerks = haupt(P::adt_cmaterial).toString().trimmed();
            f.breit = haupt(P::adt_nbreit).toDecimal(), f.hoch = haupt(P::adt_nhoch).toDecimal();
            f.dick = haupt(P::adt_ndick).toDecimal(), f.du = haupt(P::adt_ndu).toDecimal();
            f.cteil = haupt(P::adt_czgnr).toString().trimmed();
        }
        level.push_back(std::move(f));
    }

    qint64 hangUnter = nstuid2;
    for (const Zeile& row : level) {
        const qint64 line = row.stuNid;
        // A line without its own position works in the calculation handed down; one with a
        // position starts a new one further below.
        qint64 kalk = pnartid2;
        const bool lager = lparentstorage || (row.komp && row.komp->llager);
        // At the top each line opens its own branch; deeper levels keep the one they came from.
        const qint64 zweig = nstuid == 0 ? line : nmainparentstuid;
        const bool produktionszeile = beginntMit(row.cpos, "000");
        bool unterpositionen = false;
        // Where positions are made, children get their own too in a production run or when the
        // component has lstk set. On a merged level the flag stays false, so everything below is
        // merged as well. hangUnter restarts because each position has its own calculation.
        if (lcreateposition) {
            unterpositionen = produktion || (row.komp && row.komp->lstk);
            hangUnter = 0;
        }
        const bool kinder = !produktionszeile && hatKinder(line);
        bool position = lcreateposition;
        // With the setting on, a childless line of a production run gets no position and goes into
        // the calculation of the level above.
        if (produktion && unterpos_ && !kinder) {
            position = unterpositionen = false;
            zeitenKopiert_ = false;
        }
        if (!kinder)
            unterpositionen = false;
        if (aenderungenProduktion_ && row.komp && row.komp->llager && row.komp->lbestell && row.komp->lfremd)
            unterpositionen = false;

        QString nummer;
        Decimal faktor = nparentfactor;
        Decimal laserGewicht;
        if (position) {
            kalk = 0;
            // Main position "5" and line "010" give "5.010", and a line "020" below that gives
            // "5.010.020".
            nummer = cnumber + QLatin1Char('.') + row.cpos.trimmed();
            Decimal menge = mul(hauptmenge_, row.menge), prodmenge;
            if (aenderungenProduktion_) {
                prodmenge = menge;
                if (lager) {
                    prodmenge = mul(nparentfactor, row.menge);
                    if (!unterpositionen || !row.komp || row.komp->lprodstu) {
                        menge = prodmenge;
                    } else {
                        const Komponente* k = row.komp;
                        // Example: prodmenge 20, nmbest 5, nprodbedarf 3, nprod 4 and nbestand 10
                        // give 14. With an npmenge of 25 the result is raised to 25, which is the
                        // lower limit.
                        menge = sub(sub(add(add(prodmenge, k->nmbest), k->nprodbedarf), k->nprod), k->nbestand);
                        if (menge < k->npmenge)
                            menge = k->npmenge;
                    }
                }
            }
            // The basis for the children. Main quantity 10 and line quantity 2 give 20, and 20 / 2
            // is 10 again; raised to 25 the children reckon with 12.5. Without a line quantity the
            // parent's factor stays, which also avoids dividing by zero.
            if (!row.menge.isZero())
                faktor = div(menge, row.menge);
            // From here on files, price and calculation go to this row, also for merged lines
            // below it.
            aktuell_ = neuePosition(row, nummer, menge, prodmenge);
            zeitenKopiert_ = false;
            const qint64 adtid = c(kPos).value(aktuell_, c(kPos).fieldIndex(n(P::adt_nid))).toInt();
            if (row.laser()) {
                const articles::LaserKalkulation l =
                    articles::dienst(articles::kalkDienste().laserKalkulation, "Laserkalkulation")(s_, row.uartid, adtid);
                kalk = l.kalkulation;
                laserGewicht = l.gewicht;
                setze(aktuell_, P::adt_nartid, db::Value(kalk));
                // When the service names a sheet, it is kept in adt_nartid3 and its short text
                // replaces the material taken from the line.
                if (l.blech != 0) {
                    setze(aktuell_, P::adt_nartid3, db::Value(l.blech));
                    if (const Komponente* b = komponente(l.blech))
                        setze(aktuell_, P::adt_cmaterial, db::Value(b->ckbez));
                }
            } else if (produktion) {
                kalk = neueKalkulation(adtid, row.cartbez.isEmpty() && row.komp ? row.komp->ckbez : row.cartbez);
                setze(aktuell_, P::adt_nartid, db::Value(kalk));
                // The times go straight onto the calculation, with no line between, and the flag
                // keeps the block below from copying them again.
                kopiereZeiten(kalk, line, nstuid, nmainparentstuid, 0);
                zeitenKopiert_ = true;
            }
        }

        qint64 kopie = 0;
        // Reached when the children get no positions: the line is gathered into one calculation.
        // Laser lines already have theirs from the service.
        if (!row.laser() && !unterpositionen) {
            if (kalk == 0) {
                kalk = neueKalkulation(position ? c(kPos).value(aktuell_, c(kPos).fieldIndex(n(P::adt_nid))).toInt() : 0,
                                       row.cartbez.isEmpty() && row.komp ? row.komp->ckbez : row.cartbez);
                setze(aktuell_, P::adt_nartid, db::Value(kalk));
            }
            // A line is copied when its times are not taken yet, or when it is merged into an
            // existing calculation. A production row passes 0, so only its times are taken and
            // kopie stays 0.
            if ((!produktionszeile && !beginntMit(row.cartbez, "Fertigung") && !zeitenKopiert_) ||
                (!position && pnartid2 != 0))
                kopie = kopiereZeile(kalk, produktionszeile ? 0 : line, hangUnter);
            if (!zeitenKopiert_)
                kopiereZeiten(kalk, line, nstuid, nmainparentstuid, kopie);
        }
        anhaengen(row);

        Preis p;
        // A position whose children get their own positions, and any position of a production run,
        // is written with an empty price. A merged non-laser line prices the shared calculation
        // again, so the position's price follows each line added.
        if (!unterpositionen && !produktion)
            p = preis(row, kalk, laserGewicht);
        setze(aktuell_, P::adt_nvk, db::Value::numeric(p.vk, 2));
        setze(aktuell_, P::adt_nvko, db::Value::numeric(p.vko, 2));
        setze(aktuell_, P::adt_ntz, db::Value::numeric(p.tz, 2));
        setze(aktuell_, P::adt_ngew, db::Value::numeric(p.gew, 3));
        commit(kPos);
        // Collected for the stock update after the walk; articles already listed and positions
        // without one are passed over.
        if (const qint64 basis = c(kPos).value(aktuell_, c(kPos).fieldIndex(n(P::adt_nartid2))).toInt();
            basis != 0 && std::find(basisartikel_.begin(), basisartikel_.end(), basis) == basisartikel_.end())
            basisartikel_.push_back(basis);

        // The position's own copied line becomes the anchor for what follows. Once it is set it is
        // handed down unchanged, so merged lines of deeper levels hang under this one line and not
        // under each other.
        if (!unterpositionen && hangUnter == 0)
            hangUnter = kopie;
        // The production row has to stay out: it carries the parent's id, so descending would
        // start this same level again without end. Components with lprodstu are not broken down
        // either.
        if (line != 0 && !produktionszeile && !beginntMit(row.cartbez, "Fertigung") && !(row.komp && row.komp->lprodstu))
            ebene(line, position ? nummer : QString(), kalk, hangUnter, unterpositionen, faktor, zweig, lager);
    }
}

}  // namespace

// True when the sub-positions are stored. Failures are shown to the user here and come back as
// false, not as exceptions; a missing source article gives false without a message.
bool stuecklisteAlsUnterpositionen(db::DataSession& session, const UnterpositionenAuftrag& auftrag) {
    if (auftrag.nartid == 0)
        return false;
    db::Database& db = session.database();
    try {
        db::Transaction tx(db);
        // Declared after the transaction, so on an error the cursors are closed before the
        // transaction ends.
        Lauf lauf(session, auftrag);
        lauf.vorbereiten();
        // Reads the current record, which is still the main position after vorbereiten(). It must
        // happen before ebene(), whose new records move the cursor.
        const QString nummer = [&] {
            return session.cursor(QStringLiteral("unterpos_auftragdetail"))
                ->value(n(P::adt_npos))
                .toString()
                .trimmed();
        }();
        // Starts at the top with the main quantity as factor. The calculation passed in receives
        // top lines that get no position; if it is 0, ebene() makes one when needed.
        lauf.ebene(0, nummer, auftrag.kalkulation, 0, true, lauf.hauptmenge(), 0, false);
        // The order stock of every article the new positions carry, once each.
        const stock::OpenOrderSettings settings = stock::readOpenOrderSettings();
        // Comes after the walk so that the new positions are in the tables, and before the commit
        // so that an error here stops them from being committed too.
        for (qint64 artnid : lauf.basisartikel())
            stock::auftragsbestand(db, session.userId(), settings, artnid);
        tx.commit();
        return true;
    } catch (const Kreis& k) {
        frame::basemsgbox(QStringLiteral("Die Stückliste enthält einen Kreis: Artikel %1 ist in sich selbst enthalten. "
                                         "Es wurden keine Unterpositionen angelegt.")
                              .arg(k.artikel),
                          frame::ButtonsOk | frame::IconStop);
    } catch (const articles::DienstFehlt& e) {
        frame::basemsgbox(e.text(), frame::ButtonsOk | frame::IconExclamation);
    } catch (...) {
        frame::reportError(QStringLiteral("Die Stückliste wurde nicht als Unterpositionen eingetragen."),
                           std::current_exception(), QStringLiteral("StücklisteAlsUnterpositionen"));
    }
    return false;
}

}  // namespace mivo::sales

namespace mivo::sales {

// Registers the routine with the article copy, which reaches it through this hook; it has to be
// called before the first copy that needs sub-positions.
void useForArticleCopy() {
    articles::setStuecklisteAlsUnterpositionen([](db::DataSession& session, const articles::UnterpositionenAufruf& aufruf) {
        UnterpositionenAuftrag auftrag;
        auftrag.hauptposition = aufruf.hauptPosition;
        auftrag.nartid = aufruf.quelle;
        auftrag.kalkulation = aufruf.bestehendeKalkulation;
        auftrag.produktion = aufruf.produktion;
        // The hook has no result to return, so a failed run is passed on as an exception and the
        // copy cannot carry on as if the positions existed.
        if (!stuecklisteAlsUnterpositionen(session, auftrag))
            throw std::runtime_error("Die Stückliste wurde nicht als Unterpositionen eingetragen.");
    });
}

}  // namespace mivo::sales
