/*
 * Builds the parts list of order positions or of a single article as flat rows and prints it.
 * stueckliste runs a Lauf, which selects the positions, finds the top lines of each one's
 * calculation, converts their quantities, puts the sub-lines below them and finally removes
 * duplicates, adds master data and sorts. Stamm answers the master data lookups, mostly from
 * caches that live as long as the run. stuecklisteDrucken then has the user choose cost types,
 * turns the remaining rows into report rows and, after the report, updates the bound quantities of
 * the components.
 */
#include "purchase/bomlists/Druckliste.h"

#include "articles/bom/Aufloesung.h"
#include "frame/core/AppEvents.h"
#include "frame/core/GlobalSettings.h"
#include "frame/core/LocalSettings.h"
#include "frame/dialogs/MessageService.h"
#include "output/PrintContext.h"
#include "output/ReportRun.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/LiveRows.h"
#include "platform/db/Row.h"
#include "platform/db/SqlText.h"
#include "purchase/orderbom/Zeilenrechnung.h"
#include "schema/Fields.h"
#include "stock/Auftragsbestand.h"
#include "stock/StockSettings.h"

#include <QHash>
#include <QSqlQuery>
#include <algorithm>
#include <unordered_set>

namespace mivo::purchase::bomlists {

namespace D = mivo::fields::auftragdetail;
namespace A = mivo::fields::auftrag;
namespace Ad = mivo::fields::adresse;
namespace Art = mivo::fields::artikel;
namespace E = mivo::fields::mengeneinheit;
namespace G = mivo::fields::stugrp;
namespace S = mivo::fields::stueckliste;
namespace Kz = mivo::fields::katzuordnung;
namespace Kat = mivo::fields::kategorien;
using db::Decimal;

namespace {

QString n(const char* name) { return QString::fromUtf8(name); }
// Integers and doubles are converted directly, other types by way of their text. What does not
// convert becomes zero, so the calculations below need no null checks.
Decimal dez(const QVariant& v) {
    switch (v.typeId()) {
    case QMetaType::LongLong:
    case QMetaType::Int: return Decimal(v.toLongLong());
    case QMetaType::Double: return Decimal::fromDouble(v.toDouble()).value_or(Decimal());
    default: return Decimal::parse(v.toString().trimmed()).value_or(Decimal());
    }
}
const Decimal kTausend(1000);

// Division by zero gives zero, so a source position without a quantity yields sub-positions with
// quantity zero.
Decimal geteilt(const Decimal& a, const Decimal& b) {
    if (b.isZero())
        return Decimal();
    return Decimal::div(a, b).value_or(Decimal());
}

// A listed position with its order's and customer's columns.
struct Position {
    // artikel2 serves as calculation article when no article is bound to the position itself, and
    // it is the article of the substitute lines.
    qint64 id = 0, naufid = 0, artikel2 = 0, einid = 0;
    QString npos, mpos, cprodukt, ckonr, czgnr, cartnr, faufnr, kunde;
    Decimal menge, breite, hoch;
    QDate dldate;
};

// The values are fetched by column name, so the order here is free, but a field read in
// positionenLesen must be listed.
const char* const kPositionsfelder[] = {D::adt_nid,   D::adt_naufid, D::adt_nartid2, D::adt_neinid, D::adt_npos,   D::adt_mpos,
                                        D::adt_cprodukt, D::adt_ckonr, D::adt_czgnr, D::adt_cartnr, D::adt_nmenge, D::adt_nbreit,
                                        D::adt_nhoch, D::adt_dldate};

// Ends in an open WHERE, so the caller's text must start with a condition and name position
// columns with the alias p. The LEFT JOINs keep positions whose order or customer is not found.
QString positionsSelect() {
    QStringList felder;
    for (const char* f : kPositionsfelder)
        felder << db::sqlText(u"p.{}", f);
    return QStringLiteral("SELECT ") + felder.join(QStringLiteral(", ")) +
           db::sqlText(u", a.{}, a.{}, ad.{} FROM {} p LEFT JOIN {} a ON a.{} = p.{} LEFT JOIN {} ad ON ad.{} = a.{} WHERE ", A::auf_cfaufnr,
                       A::auf_ckonr, Ad::adr_cmatch, D::kTable, A::kTable, A::auf_nid, D::adt_naufid, Ad::kTable, Ad::adr_nid,
                       A::auf_nadrid);
}

std::vector<Position> positionenLesen(db::Database& db, const QString& where, const QVariantList& werte) {
    std::vector<Position> out;
    QSqlQuery q = db.exec(positionsSelect() + where, werte);
    const db::Row row(q);
    while (q.next()) {
        Position p;
        p.id = row.id(D::adt_nid);
        p.naufid = row.id(D::adt_naufid);
        p.artikel2 = row.id(D::adt_nartid2);
        p.einid = row.id(D::adt_neinid);
        p.npos = row.text(D::adt_npos);
        p.mpos = row.text(D::adt_mpos);
        p.cprodukt = row.text(D::adt_cprodukt);
        p.ckonr = row.text(D::adt_ckonr);
        p.czgnr = row.text(D::adt_czgnr);
        p.cartnr = row.text(D::adt_cartnr);
        p.menge = dez(row.value(D::adt_nmenge));
        p.breite = dez(row.value(D::adt_nbreit));
        p.hoch = dez(row.value(D::adt_nhoch));
        p.dldate = row.value(D::adt_dldate).toDate();
        p.faufnr = row.text(A::auf_cfaufnr);
        // A position without a ckonr of its own takes the one of its order.
        if (p.ckonr.trimmed().isEmpty())
            p.ckonr = row.text(A::auf_ckonr);
        p.kunde = row.text(Ad::adr_cmatch);
        out.push_back(std::move(p));
    }
    return out;
}

// Reads of the masters the rows name, each once per run.
class Stamm {
public:
    explicit Stamm(db::Database& db) : db_(db) {}

    struct Artikel {
        // False when no live article has the id; the other fields then keep their defaults.
        bool da = false;
        QString nnr, ckbez, cname, cdin, cwerks, cteil;
        qint64 grpid = 0, einid = 0, einid2 = 0, adrid = 0;
        Decimal breite, hoch, dick, gew;
    };
    // The reference points into the hash and holds until a later call inserts another article.
    // Copy the value if it has to survive further artikel() calls.
    const Artikel& artikel(qint64 id) {
        auto it = artikel_.find(id);
        if (it != artikel_.end())
            return *it;
        Artikel a;
        // Ids of zero or less are not queried. They are cached as absent like unknown ids, so a
        // repeated miss costs no second read.
        if (id > 0) {
            QSqlQuery q = db_.exec(db::sqlText(u"SELECT {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {} FROM {} WHERE {} = ? AND ",
                                               Art::art_nnr, Art::art_ckbez, Art::art_cname, Art::art_cdin, Art::art_cwerks,
                                               Art::art_cteil, Art::art_ngrpid, Art::art_neinid, Art::art_neinid2, Art::art_nadrid,
                                               Art::art_nbreit, Art::art_nhoch, Art::art_ndick, Art::art_ngew, Art::kTable, Art::art_nid) +
                                       db::liveRows(db_),
                                   {id});
            if (q.next()) {
                const db::Row row(q);
                a.da = true;
                a.nnr = row.text(Art::art_nnr).trimmed();
                a.ckbez = row.text(Art::art_ckbez);
                a.cname = row.text(Art::art_cname);
                a.cdin = row.text(Art::art_cdin);
                a.cwerks = row.text(Art::art_cwerks);
                a.cteil = row.text(Art::art_cteil);
                a.grpid = row.id(Art::art_ngrpid);
                a.einid = row.id(Art::art_neinid);
                a.einid2 = row.id(Art::art_neinid2);
                a.adrid = row.id(Art::art_nadrid);
                a.breite = dez(row.value(Art::art_nbreit));
                a.hoch = dez(row.value(Art::art_nhoch));
                a.dick = dez(row.value(Art::art_ndick));
                a.gew = dez(row.value(Art::art_ngew));
            }
        }
        return *artikel_.insert(id, a);
    }
    struct Einheit {
        QString bez;
        // Also the value for a missing unit, an unknown id and a stored type of zero or less.
        // umrechnen converts only below a position of type 4, so a position without a unit takes
        // part in the conversion.
        int typ = 4;
    };
    // The first call loads the whole table.
    Einheit einheit(qint64 id) {
        if (einheiten_.isEmpty()) {
            QSqlQuery q = db_.exec(db::sqlText(u"SELECT {}, {}, {} FROM {} WHERE ", E::ein_nid, E::ein_cbez, E::ein_ntyp, E::kTable) +
                                   db::liveRows(db_));
            const db::Row row(q);
            while (q.next()) {
                const int typ = row.value(E::ein_ntyp).toInt();
                einheiten_.insert(row.id(E::ein_nid), {row.text(E::ein_cbez).trimmed(), typ > 0 ? typ : 4});
            }
            // Entry 0 answers for "no unit" and also keeps the hash from staying empty, which is
            // the test for "not loaded yet". Without it an empty table would be read again on each
            // call.
            einheiten_.insert(0, {QString(), 4});
        }
        return einheiten_.value(id, Einheit{});
    }
    // Loaded in one go like the units. An unknown id gives an empty text, which abschliessen
    // replaces.
    QString kostenart(qint64 id) {
        if (gruppen_.isEmpty()) {
            QSqlQuery q = db_.exec(db::sqlText(u"SELECT {}, {} FROM {} WHERE ", G::grp_nid, G::grp_cbez, G::kTable) + db::liveRows(db_));
            const db::Row row(q);
            while (q.next())
                gruppen_.insert(row.id(G::grp_nid), row.text(G::grp_cbez).trimmed());
            // As with the units, this entry marks the table as loaded even when it has no rows.
            gruppen_.insert(0, QString());
        }
        return gruppen_.value(id);
    }
    // Takes the category text of the article's first assignment, by id, that has status 2. An
    // article without one is remembered with an empty text.
    QString ordner(qint64 artikel) {
        auto it = ordner_.find(artikel);
        if (it != ordner_.end())
            return *it;
        QString text;
        if (artikel > 0)
            text = db_.scalar(db::sqlText(u"SELECT k.{} FROM {} z JOIN {} k ON k.{} = z.{} WHERE z.{} = ? AND z.{} = 2 AND ", Kat::kat_ctext,
                                          Kz::kTable, Kat::kTable, Kat::kat_nid, Kz::akt_nkatid, Kz::akt_nzuord, Kz::akt_nstatus) +
                                  db::liveRows(db_, "z") + db::sqlText(u" ORDER BY z.{}", Kz::akt_nid),
                              {artikel})
                       .toString();
        return *ordner_.insert(artikel, text);
    }
    // Not cached, because only article mode asks and it does so once; for positions the name comes
    // with the join.
    QString kunde(qint64 adrid) {
        if (adrid <= 0)
            return {};
        return db_.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", Ad::adr_cmatch, Ad::kTable, Ad::adr_nid), {adrid}).toString();
    }
    // Whether the article has lines of its own / whether a line has sub-lines.
    bool hatStueckliste(qint64 artikel) {
        // Cached, since the same article can turn up in many branches of one explosion.
        auto it = hatListe_.find(artikel);
        if (it != hatListe_.end())
            return *it;
        const bool ja = db_.scalar(db::sqlText(u"SELECT COUNT(*) FROM {} WHERE {} = ? AND ", S::kTable, S::stu_nartid) + db::liveRows(db_),
                                   {artikel})
                            .toInt() > 0;
        return *hatListe_.insert(artikel, ja);
    }
    // The sub-lines of the line `stuid` that have sub-lines of their own: one read for all of them.
    QSet<qint64> unterBaugruppen(qint64 stuid) {
        // p is a sub-line of stuid and c a line below p, so the parents named by c are the
        // assemblies. If 11 and 12 lie below 10 and 13 lies below 12, the result for 10 is {12}.
        QSet<qint64> out;
        db_.read(db::sqlText(u"SELECT DISTINCT c.{} FROM {} c JOIN {} p ON p.{} = c.{} WHERE p.{} = ? AND ", S::stu_nstuid2, S::kTable, S::kTable,
                             S::stu_nid, S::stu_nstuid2, S::stu_nstuid2) +
                     db::liveRows(db_, "c") + QStringLiteral(" AND ") + db::liveRows(db_, "p"),
                 {stuid}, [&](QSqlQuery& q) {
                     while (q.next())
                         out.insert(q.value(0).toLongLong());
                 });
        return out;
    }

private:
    db::Database& db_;
    QHash<qint64, Artikel> artikel_;
    QHash<qint64, Einheit> einheiten_;
    QHash<qint64, QString> gruppen_, ordner_;
    QHash<qint64, bool> hatListe_;
};

// The order is binding: zeilenfelder addresses these fields by number from 0 to 19. A new field
// belongs at the end, or the numbers there have to move with it.
const char* const kZeilenfelder[] = {S::stu_nid,    S::stu_nstuid2, S::stu_nuartid, S::stu_neinid, S::stu_neinid2, S::stu_ngrpid,
                                     S::stu_cpos,   S::stu_cteil,   S::stu_cartbez, S::stu_martbez, S::stu_cdin,   S::stu_cwerks,
                                     S::stu_nmenge, S::stu_nbreit,  S::stu_nhoch,   S::stu_ndick,  S::stu_ndu,     S::stu_ndu2,
                                     S::stu_ngew,   S::stu_npreis};

// A line's own fields from a row (query or cursor), `wert(i)` the value of kZeilenfelder[i].
template <class Lesen>
void zeilenfelder(Druckzeile& z, Lesen&& wert) {
    z.stu_nid = wert(0).toLongLong();
    z.stu_nstuid2 = wert(1).toLongLong();
    z.stu_nuartid = wert(2).toLongLong();
    z.stu_neinid = wert(3).toLongLong();
    z.stu_neinid2 = wert(4).toLongLong();
    z.stu_ngrpid = wert(5).toLongLong();
    z.stu_cpos = wert(6).toString();
    z.stu_cteil = wert(7).toString();
    z.stu_cartbez = wert(8).toString();
    z.stu_martbez = wert(9).toString();
    z.stu_cdin = wert(10).toString();
    z.stu_cwerks = wert(11).toString();
    z.stu_nmenge = dez(wert(12));
    z.stu_nbreit = dez(wert(13));
    z.stu_nhoch = dez(wert(14));
    z.stu_ndick = dez(wert(15));
    z.stu_ndu = dez(wert(16));
    z.stu_ndu2 = dez(wert(17));
    z.stu_ngew = dez(wert(18));
    z.stu_npreis = dez(wert(19));
}

// The condition comes last in the statement, so callers can append an ORDER BY to it.
QString zeilenSelect(const QString& where) {
    QStringList felder;
    for (const char* f : kZeilenfelder)
        felder << db::sqlText(u"{}", f);
    return QStringLiteral("SELECT ") + felder.join(QStringLiteral(", ")) + db::sqlText(u" FROM {} WHERE ", S::kTable) + where;
}

std::vector<Druckzeile> zeilenLesen(db::Database& db, const QString& where, const QVariantList& werte) {
    std::vector<Druckzeile> out;
    db.read(zeilenSelect(where), werte, [&](QSqlQuery& q) {
        // The places looked up before the first row: a run reads the lines of every position.
        const db::Row row(q);
        std::vector<int> spalten;
        for (const char* f : kZeilenfelder)
            spalten.push_back(row.column(f));
        while (q.next()) {
            Druckzeile z;
            zeilenfelder(z, [&](int i) { return q.value(spalten[std::size_t(i)]); });
            out.push_back(std::move(z));
        }
    });
    return out;
}

// A top line has no parent, stored either as NULL or as a value of zero or less. Lines come in
// their sort order, with the id deciding between equal ones.
std::vector<Druckzeile> oberzeilen(db::Database& db, qint64 artikel) {
    return zeilenLesen(db,
                       db::sqlText(u"{} = ? AND ({} <= 0 OR {} IS NULL) AND ", S::stu_nartid, S::stu_nstuid2, S::stu_nstuid2) + db::liveRows(db) +
                           db::sqlText(u" ORDER BY {}, {}", S::stu_nsort, S::stu_nid),
                       {artikel});
}

// The stored sub-lines of a calculation's top line, each with its structured position: the
// prefix before the line's own position unless that already begins with it ("10.2" below "10").
std::vector<Druckzeile> unterzeilen(db::Database& db, qint64 stuid, const QString& praefix) {
    std::vector<Druckzeile> out =
        zeilenLesen(db, db::sqlText(u"{} = ? AND ", S::stu_nstuid2) + db::liveRows(db) + db::sqlText(u" ORDER BY {}, {}", S::stu_nsort, S::stu_nid),
                    {stuid});
    const QString p = praefix.trimmed();
    for (Druckzeile& z : out) {
        const QString pos = z.stu_cpos.trimmed();
        // The dot is part of the test, so below "10" the position "2" becomes "10.2" and "10.2"
        // stays, while "100" becomes "10.100". The result is cut to 100 characters.
        z.struktpos = (p.isEmpty() || pos.startsWith(p + QLatin1Char('.')) ? pos : p + QLatin1Char('.') + pos).left(100);
    }
    return out;
}

// A line standing for an article (substitute line, the article mode's own row).
Druckzeile artikelzeile(const Stamm::Artikel& a, qint64 artid, qint64 id, const QString& cpos, const QString& cteil, const Decimal& menge) {
    // Group and units come from the article, position text, part text and quantity from the
    // caller. Names and numbers of the article are filled in later by abschliessen through
    // stu_nuartid.
    Druckzeile z;
    z.stu_nid = id;
    z.stu_cpos = cpos;
    z.stu_cteil = cteil;
    z.stu_nmenge = menge;
    z.stu_nuartid = artid;
    z.stu_ngrpid = a.grpid;
    z.stu_neinid = a.einid;
    z.stu_neinid2 = a.einid2;
    return z;
}

class Lauf {
public:
    Lauf(db::DataSession& s, const Druckaufruf& a) : s_(s), db_(s.database()), a_(a), stamm_(db_) {}

    std::optional<std::vector<Druckzeile>> laufen() {
        // nid and nid2 together choose the source. With nid2 = -1, nid is an article; otherwise
        // nid > 0 is one position, nid = 0 the whole order nid2, and nid = -1 the positions listed
        // in auswahl. Other values select nothing.
        if (a_.nid2 == -1)
            return artikelmodus();
        std::vector<Position> positionen;
        const QString live = db::liveRows(db_, "p");
        if (a_.nid > 0) {
            positionen = positionenLesen(db_, db::sqlText(u"p.{} = ? AND ", D::adt_nid) + live, {a_.nid});
        } else if (a_.nid == 0) {
            // Set for a whole order only, and it is what makes ersatzzeilen look for
            // sub-positions.
            auftrag_ = a_.nid2;
            // Positions with a dot in their number are left out because they are sub-positions;
            // ersatzzeilen brings them in below their source where needed. A cancelled mark of
            // NULL counts as not cancelled.
            positionen = positionenLesen(db_,
                                         db::sqlText(u"p.{} = ? AND (p.{} = %1 OR p.{} IS NULL) AND p.{} NOT LIKE '%.%' AND ", D::adt_naufid,
                                                     D::adt_lstorno, D::adt_lstorno, D::adt_npos)
                                                 .arg(db_.falseLiteral()) +
                                             live + db::sqlText(u" ORDER BY p.{}", D::adt_npos),
                                         {a_.nid2});
        } else if (a_.nid == -1 && !a_.auswahl.empty()) {
            QVariantList ids;
            for (const qint64 id : a_.auswahl)
                ids << id;
            // The IN query returns rows in no promised order, so the loops below put them back
            // into the order of the selection. Ids without a live position drop out.
            std::vector<Position> alle = positionenLesen(
                db_, db::sqlText(u"p.{} IN (", D::adt_nid) + db::placeholders(ids.size()) + QStringLiteral(") AND ") + live, ids);
            for (const qint64 id : a_.auswahl)
                for (const Position& p : alle)
                    if (p.id == id)
                        positionen.push_back(p);
        }
        // No position at all is reported as nullopt, which stuecklisteDrucken treats as nothing to
        // do and not as a failure.
        if (positionen.empty())
            return std::nullopt;
        // Has to run before the loop, because position() looks the calculation articles up in the
        // map filled here.
        kalkulationenLesen(positionen);
        std::vector<Druckzeile> bericht;
        int nr = 0;
        for (const Position& p : positionen) {
            frame::setStatusText(QStringLiteral("Stückliste %1/%2").arg(++nr).arg(positionen.size()));
            std::vector<Druckzeile> zeilen = position(p, positionen);
            bericht.insert(bericht.end(), std::make_move_iterator(zeilen.begin()), std::make_move_iterator(zeilen.end()));
        }
        return abschliessen(std::move(bericht));
    }

private:
    // The calculation articles bound to the positions (the first by id), in reads of 500.
    void kalkulationenLesen(const std::vector<Position>& positionen) {
        // The batches keep the number of bound values per statement limited: 1200 positions are
        // read as 500, 500 and 200.
        for (std::size_t i = 0; i < positionen.size(); i += 500) {
            QVariantList ids;
            for (std::size_t k = i; k < std::min(positionen.size(), i + 500); ++k)
                ids << positionen[k].id;
            QSqlQuery q = db_.exec(db::sqlText(u"SELECT {}, {} FROM {} WHERE {} IN (", Art::art_nadtid, Art::art_nid, Art::kTable, Art::art_nadtid) +
                                       db::placeholders(ids.size()) + QStringLiteral(") AND ") + db::liveRows(db_) +
                                       db::sqlText(u" ORDER BY {}", Art::art_nid),
                                   ids);
            const db::Row row(q);
            // Rows arrive in ascending article id and an entry already present is kept, so the
            // lowest id wins.
            while (q.next())
                if (const qint64 adtid = row.id(Art::art_nadtid); !kalkulationen_.contains(adtid))
                    kalkulationen_.insert(adtid, row.id(Art::art_nid));
        }
    }

    // Works through one position in a fixed order: find the top lines, give them the position's
    // columns, convert their quantities, then explode. The sub-lines copy columns and multiply
    // quantities from the finished top line, so exploding has to come last.
    std::vector<Druckzeile> position(const Position& p, const std::vector<Position>& lauf) {
        const int typ = stamm_.einheit(p.einid).typ;
        // value() gives 0 for a position without a bound article, and the position's own article
        // then takes its place.
        qint64 kalk = kalkulationen_.value(p.id);
        if (kalk <= 0)
            kalk = p.artikel2;
        std::vector<Druckzeile> oben = kalk > 0 ? oberzeilen(db_, kalk) : std::vector<Druckzeile>{};
        for (Druckzeile& z : oben)
            z.kalkid = kalk;
        // Substitute lines are for a position whose calculation has no top lines but which names
        // an article.
        if (oben.empty() && p.artikel2 > 0)
            oben = ersatzzeilen(p, lauf);
        for (Druckzeile& z : oben)
            positionsspalten(z, p);
        umrechnen(oben, typ, p.breite, p.hoch);
        return aufloesen(std::move(oben), false);
    }

    // Stands in for a missing calculation by making the articles themselves into lines. With
    // alleQuellen_ each position of the run contributes a line, otherwise p alone. Such lines
    // carry kalkid -1 instead of a calculation article.
    std::vector<Druckzeile> ersatzzeilen(const Position& p, const std::vector<Position>& lauf) {
        std::vector<Druckzeile> out;
        const bool alle = alleQuellen_;
        std::vector<const Position*> quellen;
        if (alle)
            for (const Position& q : lauf)
                quellen.push_back(&q);
        else
            quellen.push_back(&p);
        for (const Position* q : quellen) {
            if (q->artikel2 <= 0)
                continue;
            // Quantity 1 means one article per piece of the position. Line id 0 keeps aufloesen
            // from looking for stored sub-lines.
            Druckzeile z = artikelzeile(stamm_.artikel(q->artikel2), q->artikel2, 0, q->npos, p.czgnr, Decimal(1));
            z.kalkid = -1;
            out.push_back(std::move(z));
        }
        if (auftrag_ > 0) {
            // The sub-positions of the source, all depths, in position order.
            const Position& quelle = *quellen.front();
            // The dot before the percent sign limits the match to real sub-positions: for source
            // "10" it finds "10.1" and "10.1.2" but not "100".
            const std::vector<Position> unter = positionenLesen(
                db_,
                db::sqlText(u"p.{} = ? AND (p.{} = %1 OR p.{} IS NULL) AND p.{} LIKE ? AND ", D::adt_naufid, D::adt_lstorno, D::adt_lstorno,
                            D::adt_npos)
                        .arg(db_.falseLiteral()) +
                    db::liveRows(db_, "p") + db::sqlText(u" ORDER BY p.{}", D::adt_npos),
                {auftrag_, quelle.npos.trimmed() + QStringLiteral(".%")});
            // Counts down from -1, so the made-up ids differ from each other and from the 0 above.
            // The line id is part of the key by which abschliessen drops duplicates.
            qint64 id = 0;
            for (const Position& u : unter) {
                if (u.artikel2 <= 0)
                    continue;
                // The quantity is per piece of the source: 6 of the sub-position for 4 of the
                // source gives 1.5.
                Druckzeile z = artikelzeile(stamm_.artikel(u.artikel2), u.artikel2, --id, u.npos, u.czgnr, geteilt(u.menge, quelle.menge));
                z.kalkid = -1;
                out.push_back(std::move(z));
            }
        }
        // Positions compare as text, so "10.10" comes before "10.2".
        std::stable_sort(out.begin(), out.end(), [](const Druckzeile& x, const Druckzeile& y) { return x.stu_cpos < y.stu_cpos; });
        return out;
    }

    void positionsspalten(Druckzeile& z, const Position& p) const {
        // A quantity given in the call replaces the position's in nmenge; adt_nmenge below still
        // shows the position's own.
        z.nmenge = a_.nmenge && !a_.nmenge->isZero() ? *a_.nmenge : p.menge;
        z.adt_npos = p.npos;
        z.adt_mpos = p.mpos;
        z.adt_cprodukt = p.cprodukt;
        z.adt_nmenge = p.menge;
        z.adt_dldate = p.dldate;
        z.adt_ckonr = p.ckonr;
        z.adt_czgnr = p.czgnr;
        z.adt_cartnr = p.cartnr;
        z.auf_cfaufnr = p.faufnr;
        z.adr_cmatch = p.kunde;
    }

    // Turns quantities of lines measured by length or area into totals using the size of the
    // position, nb being its width and nh its height. It changes top lines only; sub-lines feel it
    // through the multiplication in explodieren.
    void umrechnen(std::vector<Druckzeile>& oben, int typ, const Decimal& nb, const Decimal& nh) {
        // The unit type is needed in the printed rows even when nothing is converted, so it is set
        // before the early return.
        for (Druckzeile& z : oben)
            z.ein_ntyp = stamm_.einheit(z.stu_neinid2).typ;
        if (!umrechnen_ || typ != 4)
            return;
        const Decimal null;
        for (Druckzeile& z : oben) {
            if (z.ein_ntyp == 1 && nh > null) {
                // One dimension: quantity 2 at height 2500 becomes 2 * 2500 / 1000 = 5. The height
                // is then cleared, as the quantity already contains it.
                z.stu_nmenge = geteilt(orderbom::mal(z.stu_nmenge, nh), kTausend);
                z.stu_nhoch = Decimal();
            } else if (z.ein_ntyp == 2 && nh > null && nb > null) {
                // Two dimensions: quantity 2 at height 2000 and width 1500 becomes 4 after the
                // height and 6 after the width. Each size must be above zero, otherwise the line
                // stays as it was.
                z.stu_nmenge = geteilt(orderbom::mal(geteilt(orderbom::mal(z.stu_nmenge, nh), kTausend), nb), kTausend);
                z.stu_nbreit = Decimal();
                z.stu_nhoch = Decimal();
            }
        }
    }

    // Each top line followed by its exploded rows; assemblies marked.
    std::vector<Druckzeile> aufloesen(std::vector<Druckzeile> oben, bool artikelmodus) {
        std::vector<Druckzeile> out;
        for (Druckzeile& top : oben) {
            // A top line is its own parent, so it shares the nparent value with the sub-lines that
            // explodieren puts below it.
            top.nparent = top.stu_nid;
            // Line id 0 means two things. Outside article mode it is a substitute line with no
            // stored sub-lines to read; in article mode it is the article's own row, which is
            // exploded through its article.
            const bool laufen = !a_.lnorekursion && top.stu_nuartid > 0 && (artikelmodus || top.stu_nid != 0);
            std::vector<Druckzeile> unter;
            if (laufen)
                unter = explodieren(top, artikelmodus);
            // Marked before the copy into the result, and only when sub-lines were really found,
            // so a run without recursion marks no assemblies.
            top.baugruppe = !unter.empty();
            out.push_back(top);
            // One query covers all sub-lines of this top line. Article mode asks per article
            // instead, because its rows come from the recursion.
            const QSet<qint64> unterBaugruppen = !artikelmodus && !unter.empty() ? stamm_.unterBaugruppen(top.stu_nid) : QSet<qint64>();
            for (Druckzeile& u : unter) {
                u.baugruppe = u.stu_nuartid > 0 && (artikelmodus ? stamm_.hatStueckliste(u.stu_nuartid) : unterBaugruppen.contains(u.stu_nid));
                out.push_back(std::move(u));
            }
        }
        return out;
    }

    // Gets the rows below one top line from one of two sources: in article mode from the recursion
    // over the article's parts list, otherwise from the direct stored sub-lines. Both deliver
    // struktpos and a quantity per unit of the top line, so the loop at the end treats them alike.
    std::vector<Druckzeile> explodieren(const Druckzeile& top, bool artikelmodus) {
        std::vector<Druckzeile> gelesen;
        if (artikelmodus) {
            articles::bom::RekursionAufruf r;
            r.artikel = top.stu_nuartid;
            // Exploded for one piece; the top line's quantity is multiplied in below and would
            // count twice if it were passed here.
            r.menge = Decimal(1);
            r.ohneZeiten = true;
            r.kreisMelden = false;
            articles::bom::rekursion(s_, r);
            // The recursion leaves its result in a session cursor, which is read row by row. If
            // the cursor is missing, the list stays empty.
            db::Cursor* c = s_.cursor(n(articles::bom::kCurStckl));
            std::vector<int> index;
            // A field the cursor does not have gets index -1 and is read as an empty value, which
            // becomes zero or an empty text.
            for (const char* f : kZeilenfelder)
                index.push_back(c ? c->fieldIndex(n(f)) : -1);
            for (int r = 0; c && r < c->rowCount(); ++r) {
                Druckzeile z;
                zeilenfelder(z, [&](int i) { return index[std::size_t(i)] < 0 ? QVariant() : QVariant(c->value(r, index[std::size_t(i)]).toString()); });
                z.struktpos = c->value(r, c->fieldIndex(QStringLiteral("struktpos"))).toString().trimmed();
                z.bestand = c->value(r, c->fieldIndex(QStringLiteral("bestand"))).toDecimal();
                gelesen.push_back(std::move(z));
            }
            // Closed only after the rows have been copied, since c refers to this cursor. The
            // session is then free of both work cursors before the next top line is exploded.
            s_.close(n(articles::bom::kCurStckl));
            s_.close(n(articles::bom::kCurSollzeit));
        } else {
            gelesen = unterzeilen(db_, top.stu_nid, top.stu_cpos);
        }
        std::vector<Druckzeile> out;
        out.reserve(gelesen.size());
        for (Druckzeile& z : gelesen) {
            // The fields of the line read, the position's columns of the top line.
            z.nparent = top.stu_nid;
            z.kalkid = top.kalkid;
            z.nmenge = top.nmenge;
            z.adt_npos = top.adt_npos;
            z.adt_mpos = top.adt_mpos;
            z.adt_cprodukt = top.adt_cprodukt;
            z.adt_ckonr = top.adt_ckonr;
            z.adt_czgnr = top.adt_czgnr;
            z.adt_cartnr = top.adt_cartnr;
            z.auf_cfaufnr = top.auf_cfaufnr;
            z.adr_cmatch = top.adr_cmatch;
            z.adt_nmenge = top.adt_nmenge;
            z.adt_dldate = top.adt_dldate;
            // From quantity per unit to quantity per piece of the position: 3 of the sub-line in a
            // top line of 2 gives 6. A converted top line passes its converted quantity on in the
            // same way.
            z.stu_nmenge = orderbom::mal(z.stu_nmenge, top.stu_nmenge);
            z.stu_cpos = z.struktpos;
            // Whatever depth a row came from, it now hangs directly below the top line; its depth
            // remains readable in the position text.
            z.stu_nstuid2 = top.stu_nid;
            // A stock figure comes only from the recursion; stored sub-lines print zero.
            if (!artikelmodus)
                z.bestand = Decimal();
            z.ein_ntyp = top.ein_ntyp;
            out.push_back(std::move(z));
        }
        return out;
    }

    // Prints an article without any order. One artificial top row stands for the article, and its
    // order and position columns are filled from the article's own data so that the report finds
    // the same columns as for a position.
    std::optional<std::vector<Druckzeile>> artikelmodus() {
        const Stamm::Artikel a = stamm_.artikel(a_.nid);
        // An empty list, not nullopt: stuecklisteDrucken then tells the user that there is no
        // data.
        if (!a.da)
            return std::vector<Druckzeile>{};
        Druckzeile z = artikelzeile(a, a_.nid, 0, QString(), a.cteil, Decimal(1));
        z.kalkid = a_.nid;
        z.stu_cdin = a.cdin;
        z.stu_cwerks = a.cwerks;
        z.stu_ndick = a.dick;
        z.stu_martbez = a.cname;
        // Without a quantity in the call the list is for one piece.
        z.nmenge = a_.nmenge && !a_.nmenge->isZero() ? *a_.nmenge : Decimal(1);
        z.adt_mpos = a.cname;
        z.adt_cprodukt = a.ckbez;
        z.adt_nmenge = Decimal(1);
        z.adt_czgnr = a.cteil;
        z.adt_cartnr = a.nnr;
        z.auf_cfaufnr = a.nnr;
        z.adr_cmatch = stamm_.kunde(a.adrid);
        std::vector<Druckzeile> oben{z};
        // There is no position here, so the article's second unit and its own width and height
        // take the place of the position's.
        umrechnen(oben, stamm_.einheit(a.einid2).typ, a.breite, a.hoch);
        return abschliessen(aufloesen(std::move(oben), true));
    }

    // Last step for both modes. It drops repeated rows, adds the texts from the master data and
    // sorts within each position. Running it after the explosion means that sub-lines get the same
    // treatment as top lines.
    std::vector<Druckzeile> abschliessen(std::vector<Druckzeile> zeilen) {
        // One row per (position, structured position, line id), in position then text order.
        struct Schluessel {
            QString npos, pos;
            qint64 id;
            bool operator==(const Schluessel&) const = default;
        };
        struct Hash {
            // Equal keys hash equally because the same three fields are compared and hashed. The
            // factor keeps equal texts in npos and pos from cancelling each other out in the XOR.
            std::size_t operator()(const Schluessel& k) const { return qHash(k.npos) ^ (qHash(k.pos) * 31) ^ std::size_t(k.id); }
        };
        std::unordered_set<Schluessel, Hash> gesehen;
        std::vector<Druckzeile> out;
        std::vector<QString> sortpos;
        out.reserve(zeilen.size());
        for (Druckzeile& z : zeilen) {
            QString pos = z.stu_cpos.trimmed();
            // The first occurrence wins. The key uses the trimmed position text, so rows that
            // differ only in outer blanks there count as the same.
            if (!gesehen.insert({z.adt_npos, pos, z.stu_nid}).second)
                continue;
            // The reference stays valid through the loop body, because the lookups that follow
            // fill other hashes and not the one for articles.
            const Stamm::Artikel& a = stamm_.artikel(z.stu_nuartid);
            // The article's current texts take precedence. A line without a live article prints
            // its own stored texts and leaves article number and short name empty.
            if (a.da) {
                z.art_nnr = a.nnr;
                z.art_ckbez = a.ckbez;
                z.art_cname = a.cname;
                z.art_cdin = a.cdin;
                z.art_cwerks = a.cwerks;
            } else {
                z.art_cname = z.stu_martbez;
                z.art_cdin = z.stu_cdin;
                z.art_cwerks = z.stu_cwerks;
            }
            // The line's own second unit goes first, then the article's; with neither the text is
            // empty.
            z.ein_cbez = stamm_.einheit(z.stu_neinid2 > 0 ? z.stu_neinid2 : a.einid2).bez;
            z.grp_cbez = stamm_.kostenart(z.stu_ngrpid);
            // A named group is needed because the user picks rows by this text, and a blank entry
            // could not be recognised in the choice.
            if (z.grp_cbez.isEmpty())
                z.grp_cbez = QStringLiteral("sonstiges");
            z.kat_ctext = stamm_.ordner(z.stu_nuartid);
            out.push_back(std::move(z));
            // sortpos grows in step with out, so one index serves both.
            sortpos.push_back(std::move(pos));
        }
        // Within a position the structured positions in text order; the positions keep theirs.
        std::vector<std::size_t> folge(out.size());
        // Indices are sorted in place of the wide rows, and each row is moved once at the end.
        for (std::size_t i = 0; i < folge.size(); ++i)
            folge[i] = i;
        // Each pass handles one run of neighbouring rows with the same adt_npos. Positions 20, 20,
        // 10 therefore stay in that order and only the two rows of 20 may change places.
        for (std::size_t anfang = 0; anfang < folge.size();) {
            std::size_t ende = anfang + 1;
            while (ende < folge.size() && out[ende].adt_npos == out[anfang].adt_npos)
                ++ende;
            // Text order again, so "10.10" precedes "10.2"; rows with equal text keep the order in
            // which they were produced.
            std::stable_sort(folge.begin() + qsizetype(anfang), folge.begin() + qsizetype(ende),
                             [&](std::size_t x, std::size_t y) { return sortpos[x] < sortpos[y]; });
            anfang = ende;
        }
        std::vector<Druckzeile> sortiert;
        sortiert.reserve(out.size());
        // Each index occurs exactly once in folge, so no row is moved from twice.
        for (const std::size_t i : folge)
            sortiert.push_back(std::move(out[i]));
        return sortiert;
    }

    db::DataSession& s_;
    // stamm_ is constructed from db_, so db_ has to stay declared before it.
    db::Database& db_;
    // Only a reference: the call's arguments must outlive the run, which holds in stueckliste.
    const Druckaufruf& a_;
    Stamm stamm_;
    // Stays 0 unless a whole order is listed.
    qint64 auftrag_ = 0;
    // Read once per run.
    const bool umrechnen_ = frame::getglobsetting(QStringLiteral("me_umrechnen"), QStringLiteral("0")).trimmed() == u"1";
    // Decides in ersatzzeilen whether one position or the whole run supplies the substitute lines.
    const bool alleQuellen_ = frame::gettestsetting(QStringLiteral("Änderungen an stueckliste")).trimmed() == u"1";
    QHash<qint64, qint64> kalkulationen_;  // position -> its calculation article
};

}  // namespace

// Gives nullopt when no position was selected, an empty list when there was a source but no lines,
// and otherwise the finished rows. Each call starts with fresh caches, so changes to master data
// show in the next run.
std::optional<std::vector<Druckzeile>> stueckliste(db::DataSession& session, const Druckaufruf& aufruf) {
    Lauf lauf(session, aufruf);
    return lauf.laufen();
}

// Column names and values are matched by place alone, so a new column must be added at the same
// place in both lists. nmenge and nmenge2 receive the same value.
report::Rows druckRows(const std::vector<Druckzeile>& zeilen) {
    static const QStringList spalten = {
        QStringLiteral("nparent"),   QStringLiteral("nmenge"),      QStringLiteral("nmenge2"),     QStringLiteral("kalkid"),
        n(D::adt_npos),  n(D::adt_mpos),    n(D::adt_cprodukt), n(D::adt_nmenge),
        n(D::adt_dldate), n(D::adt_ckonr),  n(D::adt_czgnr),   n(D::adt_cartnr),
        n(A::auf_cfaufnr), n(Ad::adr_cmatch), n(S::stu_nid),    n(S::stu_nstuid2),
        n(S::stu_nuartid), n(S::stu_cpos),  n(S::stu_cteil),   n(S::stu_cartbez),
        n(S::stu_nmenge), n(S::stu_nbreit), n(S::stu_nhoch),   n(S::stu_ndick),
        QStringLiteral("struktpos"), n(E::ein_ntyp),    QStringLiteral("baugruppe"),   n(Art::art_nnr),
        n(Art::art_ckbez), n(Art::art_cname),   n(Art::art_cdin),    n(Art::art_cwerks),
        n(E::ein_cbez),  n(G::grp_cbez),    n(Kat::kat_ctext),   QStringLiteral("bestand")};
    report::Rows rows(QStringLiteral("curstueck"), spalten);
    using V = expr::Value;
    const auto zahl = [](const Decimal& d) { return V(d); };
    for (const Druckzeile& z : zeilen)
        rows.addRow({V(qint64(z.nparent)), zahl(z.nmenge), zahl(z.nmenge), V(qint64(z.kalkid)), V(z.adt_npos),
                     V(z.adt_mpos), V(z.adt_cprodukt), zahl(z.adt_nmenge), V(z.adt_dldate), V(z.adt_ckonr), V(z.adt_czgnr), V(z.adt_cartnr),
                     V(z.auf_cfaufnr), V(z.adr_cmatch), V(qint64(z.stu_nid)), V(qint64(z.stu_nstuid2)),
                     V(qint64(z.stu_nuartid)), V(z.stu_cpos), V(z.stu_cteil), V(z.stu_cartbez), zahl(z.stu_nmenge),
                     zahl(z.stu_nbreit), zahl(z.stu_nhoch), zahl(z.stu_ndick), V(z.struktpos), V(qint64(z.ein_ntyp)),
                     V(z.baugruppe), V(z.art_nnr), V(z.art_ckbez), V(z.art_cname), V(z.art_cdin), V(z.art_cwerks), V(z.ein_cbez),
                     V(z.grp_cbez), V(z.kat_ctext), zahl(z.bestand)});
    return rows;
}

// The texts are trimmed just as wahlAnwenden trims them for its comparison, so what the picker
// returns from this list finds its rows again.
QStringList kostenarten(const std::vector<Druckzeile>& zeilen) {
    QStringList out;
    for (const Druckzeile& z : zeilen)
        if (!out.contains(z.grp_cbez.trimmed()))
            out << z.grp_cbez.trimmed();
    out.sort();
    return out;
}

// Filtering comes first because it needs the cost type that the unsorted variant clears
// afterwards.
void wahlAnwenden(std::vector<Druckzeile>& zeilen, const Kostenartwahl& wahl) {
    std::erase_if(zeilen, [&](const Druckzeile& z) { return !wahl.kostenarten.contains(z.grp_cbez.trimmed()); });
    // With sorting 2 the rows are grouped by cost type, and the stable sort keeps the list order
    // inside each group. Otherwise the text is emptied, so all rows fall into one and the same
    // group.
    if (wahl.sortierung == 2)
        std::stable_sort(zeilen.begin(), zeilen.end(), [](const Druckzeile& x, const Druckzeile& y) { return x.grp_cbez < y.grp_cbez; });
    else
        for (Druckzeile& z : zeilen)
            z.grp_cbez.clear();
}

// True means printed or nothing selected; false means there was no data, no picker, or the user
// cancelled the choice. Neither the report nor the stock update runs in the false cases.
bool stuecklisteDrucken(db::DataSession& session, const Druckaufruf& aufruf, const Kostenartpicker& picker, output::PrintContext& context,
                        const output::ReportArgs& args) {
    std::optional<std::vector<Druckzeile>> zeilen = stueckliste(session, aufruf);
    if (!zeilen)
        return true;
    if (zeilen->empty()) {
        frame::basemsgbox(QStringLiteral("keine Daten"), frame::IconExclamation);
        return false;
    }
    // A stored value other than 2 counts as 1, so the picker starts with one of the two known
    // sortings.
    const int vorher = frame::getsetting(QStringLiteral("stuecklsorta"), QStringLiteral("1")).toString().toInt() == 2 ? 2 : 1;
    const std::optional<Kostenartwahl> wahl = picker ? picker(kostenarten(*zeilen), vorher) : std::nullopt;
    if (!wahl)
        return false;
    // Stored before printing, so the choice is offered again next time.
    frame::savesetting(QStringLiteral("stuecklsorta"), QString::number(wahl->sortierung));
    wahlAnwenden(*zeilen, *wahl);
    const report::Rows rows = druckRows(*zeilen);
    output::ReportData data;
    // data keeps pointers to the rows and the database, so rows must live until prg_report has
    // returned.
    data.rows = &rows;
    data.database = &session.database();
    output::ReportArgs a = args;
    a.creport = QStringLiteral("reports\\stückliste");
    output::prg_report(context, data, a);
    // The printed components' bound quantities are brought up to date, each article once.
    frame::setStatusText(QStringLiteral("Auftragsbestände aktualisieren"));
    // The settings are read once and reused for each article.
    const stock::OpenOrderSettings einstellungen = stock::readOpenOrderSettings();
    QSet<qint64> artikel;
    // The list has been filtered by now, so components of cost types that were not chosen are not
    // updated. Lines without an article are skipped.
    for (const Druckzeile& z : *zeilen)
        if (z.stu_nuartid > 0 && !artikel.contains(z.stu_nuartid)) {
            artikel.insert(z.stu_nuartid);
            stock::auftragsbestand(session, einstellungen, z.stu_nuartid);
        }
    frame::setStatusText(QString());
    return true;
}

}  // namespace mivo::purchase::bomlists
