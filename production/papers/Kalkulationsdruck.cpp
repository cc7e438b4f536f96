/*
 * Turns a finished production list into its follow-up prints: job tickets, or a costing table with
 * surcharges. kalkulationsdruck picks the branch; the ticket branch regroups the time rows under
 * their material lines once per production order, while the costing branch opens assemblies, sums,
 * adds surcharges and sorts. Both work on copies, so the caller's list stays as built. The ticket
 * code finds time rows by their zero `pos`, which the costing table overwrites in its own copy, so
 * a costing table can't be used as input for tickets. A header-only list skips both branches and
 * is printed as it is.
 */
#include "production/papers/Kalkulationsdruck.h"

#include "articles/Rekursion.h"
#include "frame/dialogs/MessageService.h"
#include "output/ReportRun.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/LiveRows.h"
#include "platform/db/Row.h"
#include "platform/db/SqlText.h"
#include "platform/db/Value.h"
#include "production/papers/Fertigungslistenzeilen.h"
#include "schema/Fields.h"

#include <QHash>
#include <QSet>
#include <QSqlQuery>
#include <algorithm>
#include <array>

namespace mivo::production::papers {

namespace D = mivo::fields::auftragdetail;
namespace F = mivo::fields::fertauftrag;
namespace S = mivo::fields::stueckliste;
namespace Sol = mivo::fields::sollzeit;
namespace Z = mivo::fields::artzusatz;

namespace {

QString n(const char* s) { return QString::fromUtf8(s); }

// Gives 0 for a value that isn't a number or doesn't fit 64 bits. The callers treat 0 as "no id"
// or "no row number", so empty cells need no check of their own.
qint64 ganz(const expr::Value& v) { return v.isNumber() ? v.asDecimal().toInt64().value_or(0) : 0; }

// The columns a time row keeps when it takes its line's material columns. `typ` stays too:
// the layout tells time rows from material rows by it.
const QSet<QString>& eigeneZeitspalten() {
    // Any list column missing here is overwritten by the material row's value on a ticket, `pos`
    // included. A new column that belongs to the work step has to be added, or its value is lost
    // there.
    static const QSet<QString> s = {QStringLiteral("typ"),
                                    QStringLiteral("Arbeitsschritt"),
                                    n(mivo::fields::arbeitsschritte::arb_nsort),
                                    QStringLiteral("te"),
                                    QStringLiteral("tr"),
                                    QStringLiteral("satz"),
                                    QStringLiteral("satz_intern"),
                                    QStringLiteral("lohn"),
                                    QStringLiteral("lohn_intern"),
                                    QStringLiteral("anzahl"),
                                    n(Sol::sol_nid),
                                    n(Sol::sol_nferid),
                                    n(mivo::fields::fertigungsstufe::fer_nart),
                                    n(mivo::fields::arbeitsschritte::arb_nid)};
    return s;
}

// The trimmed numbers of the position's production orders, oldest first; one of 40 blanks
// without any.
QStringList auftragsnummern(db::Database& db, qint64 adtid) {
    // The result is never empty: the blank fallback makes the ticket loop run once for a position
    // without production orders, so its tickets are still made.
    QStringList out;
    if (adtid > 0) {
        QSqlQuery q = db.exec(db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND ", F::far_nextid, F::kTable, F::far_nadtid) + db::liveRows(db) +
                                  db::sqlText(u" ORDER BY {}", F::far_nid),
                              {adtid});
        while (q.next())
            out << q.value(0).toString().trimmed();
    }
    if (out.isEmpty())
        out << QString(40, QLatin1Char(' '));
    return out;
}

// Read through a cursor so the date comes typed on every engine.
expr::Value fertigstellung(db::DataSession& session, qint64 solid) {
    // An id of 0 or less, a missing row and a null date all end in the same empty date, so the
    // column keeps its kind on every ticket row.
    expr::Value out = expr::Value::emptyDate();
    if (solid <= 0)
        return out;
    const QString alias = QStringLiteral("curfertig");
    db::Cursor& c = session.select(alias, db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", Sol::sol_dfert, Sol::kTable, Sol::sol_nid), {solid});
    if (c.first() && !c.eof()) {
        const db::Value v = c.value(c.position(), 0);
        if (!v.isNull())
            out = expr::Value::fromDb(v);
    }
    // The alias is used again for the next ticket row, so the cursor is closed before returning;
    // the value has already been copied into `out`.
    session.close(alias);
    return out;
}

// Tells whether the article named by the list's `adt_nartid2` carries the no-picture flag. Without
// an article id or an article extension row the picture stays.
bool ohneBild(db::Database& db, const Fertigliste& liste) {
    const qint64 meister = ganz(liste.wert(0, n(D::adt_nartid2)));
    if (meister <= 0)
        return false;
    QSqlQuery q = db.exec(db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", Z::arz_lnopic, Z::kTable, Z::arz_nartid), {meister});
    return q.next() && db::fromVariant(q.value(0)).toBool();
}

}  // namespace

std::vector<Fertigliste> lohnscheine(db::DataSession& session, const Fertigliste& liste, qint64 adtid) {
    std::vector<Fertigliste> out;
    const int iPos = liste.spalte(QStringLiteral("pos")), iNid = liste.spalte(n(S::stu_nid)), iZeile = liste.spalte(n(Sol::sol_nstuid)),
              iSol = liste.spalte(n(Sol::sol_nid));
    // The four columns are used as plain indexes further down, so a list lacking one of them gives
    // no tickets at all.
    if (liste.art != Fertigliste::Art::Liste || iPos < 0 || iNid < 0 || iZeile < 0 || iSol < 0 || liste.zeilen.empty())
        return out;
    db::Database& db = session.database();
    const std::size_t breite = std::size_t(liste.spalten.size());
    // Marks by index the columns a time row keeps, worked out once instead of a name lookup per
    // cell. It covers the list's own columns only; the two added to the template lie beyond
    // `breite` and are filled separately.
    std::vector<char> eigen(breite, 0);
    for (std::size_t c = 0; c < breite; ++c)
        eigen[c] = eigeneZeitspalten().contains(liste.spalten[qsizetype(c)]);
    const auto wert = [](const std::vector<expr::Value>& z, int i) { return ganz(z[std::size_t(i)]); };
    const bool keinBild = ohneBild(db, liste);
    const int iDatei = int(liste.kopfspalten.indexOf(n(D::adt_mdatei)));

    // Each ticket starts as a copy of this row-less template and so inherits the list's header,
    // variables and layout. The two columns appended here must stay in the order in which `schein`
    // pushes their values, or the cells no longer match their names.
    Fertigliste vorlage = liste;
    vorlage.zeilen.clear();
    vorlage.spalten << n(F::far_nextid) << n(Sol::sol_dfert);
    // Builds one ticket from its time rows, each taking the material row's columns.
    const auto schein = [&](const std::vector<const std::vector<expr::Value>*>& zeiten, const std::vector<expr::Value>* material,
                            const QString& nummer, bool bildRegel) {
        Fertigliste t = vorlage;
        for (const std::vector<expr::Value>* z : zeiten) {
            // The row is copied because the same time rows are used again for the next production
            // order.
            std::vector<expr::Value> w = *z;
            if (material)
                for (std::size_t c = 0; c < breite; ++c)
                    if (!eigen[c])
                        w[c] = (*material)[c];
            w.push_back(expr::Value(nummer));
            // The id is read from the untouched time row `*z`, not from the merged copy.
            w.push_back(fertigstellung(session, wert(*z, iSol)));
            t.zeilen.push_back(std::move(w));
        }
        // Blanks the file name in the header of this one ticket only; `t` is a copy, so the
        // template keeps it for the others.
        if (bildRegel && keinBild && iDatei >= 0)
            t.kopf[std::size_t(iDatei)] = expr::Value(QString());
        // The order number goes out twice: as a column on each row and as a variable of the whole
        // ticket.
        t.variablen.emplace_back(QString::fromLatin1(kFertigungsauftragWert), expr::Value(nummer));
        out.push_back(std::move(t));
    };
    for (const QString& nummer : auftragsnummern(db, adtid)) {
        // Time rows without a number of their own, by the line they belong to (0: the article's).
        QHash<qint64, std::vector<const std::vector<expr::Value>*>> zeitenDerZeile;
        std::vector<qint64> reihenfolge;
        // The groups hold pointers into `liste.zeilen`. They stay valid because the list is const
        // here and every change is made on copies.
        for (const std::vector<expr::Value>& z : liste.zeilen)
            if (wert(z, iPos) == 0)
                zeitenDerZeile[wert(z, iZeile)].push_back(&z);
        // The numbered row with the smallest positive `stu_nid`. It lends its material columns to
        // the ticket of the article's own steps, which have no line of their own; if there is no
        // such row, those steps keep the columns they came with.
        const std::vector<expr::Value>* kleinste = nullptr;
        for (const std::vector<expr::Value>& z : liste.zeilen) {
            if (wert(z, iPos) == 0)
                continue;
            const qint64 nid = wert(z, iNid);
            if (nid > 0 && (!kleinste || nid < wert(*kleinste, iNid)))
                kleinste = &z;
            // Key 0 in the groups means the article itself, so a numbered row without a line id
            // must not look itself up, or it would print the article's steps as its own.
            if (nid == 0)
                continue;
            if (auto it = zeitenDerZeile.constFind(nid); it != zeitenDerZeile.cend())
                schein(*it, &z, nummer, true);
        }
        // The article's own steps come after all line tickets of the same production order, and
        // the picture rule isn't applied to them.
        if (auto it = zeitenDerZeile.constFind(0); it != zeitenDerZeile.cend())
            schein(*it, kleinste, nummer, false);
    }
    return out;
}

// All tickets are built before the first one is printed, so the database reads for them are over
// by then.
bool lohnscheineDrucken(db::DataSession& session, const Fertigliste& liste, const FertiglisteAufruf& aufruf, output::PrintContext& druck) {
    const int format = aufruf.drucken ? -2 : 0;
    // A position without bill of material and set times has no lines to ticket: its header
    // list stands in.
    if (liste.art == Fertigliste::Art::Kopf)
        return listeDrucken(liste, druck, format);
    for (const Fertigliste& t : lohnscheine(session, liste, aufruf.adtid))
        listeDrucken(t, druck, format);
    return true;
}

namespace {

// Empty (null) before any value; numbers by value, texts as they stand.
int vergleich(const expr::Value& a, const expr::Value& b) {
    if (a.isNull() || b.isNull())
        return a.isNull() == b.isNull() ? 0 : (a.isNull() ? -1 : 1);
    if (a.isNumber() && b.isNumber())
        return Decimal::compare(a.asDecimal(), b.asDecimal());
    if (a.isText() && b.isText())
        return QString::compare(a.asText(), b.asText());
    return a.isNumber() ? -1 : (b.isNumber() ? 1 : 0);
}

// The final keys: with times at the end those of the list (order 3 as the calculation print
// sorts it), else the row numbers first.
QStringList endschluessel(int sortierung, bool zeitenAmEnde) {
    const QString typ = QStringLiteral("typ"), pos = QStringLiteral("pos"), sort = n(S::stu_nsort), kat = QStringLiteral("kategorie"),
                  kbez = n(mivo::fields::artikel::art_ckbez), dick = n(S::stu_ndick), nid = n(S::stu_nid), stufe = QStringLiteral("stufe"),
                  solpos = n(Sol::sol_npos);
    if (zeitenAmEnde) {
        switch (sortierung) {
        case 1: return {typ, sort, pos};
        case 2: return {typ, kat, kbez, dick, sort, pos, nid, QStringLiteral("typ2"), stufe};
        case 3: return {typ, sort, pos, kat};
        default: return {solpos, typ, sort, pos};
        }
    }
    switch (sortierung) {
    case 1: return {pos, typ};
    case 2: return {kat, kbez, dick, sort, nid, pos, stufe, typ};
    case 3: return {pos, typ};
    default: return {solpos, typ, sort, pos};
    }
}

// Keys whose column the list doesn't have are dropped, so the key lists may name columns that
// occur only in some lists.
void sortieren(Fertigliste& t, const QStringList& schluessel) {
    std::vector<int> spalten;
    for (const QString& k : schluessel)
        if (const int i = t.spalte(k); i >= 0)
            spalten.push_back(i);
    // Stability matters: rows equal in all keys keep their order, which is what holds the lines of
    // an opened assembly in the order of their explosion.
    std::stable_sort(t.zeilen.begin(), t.zeilen.end(), [&](const std::vector<expr::Value>& a, const std::vector<expr::Value>& b) {
        for (const int i : spalten)
            if (const int c = vergleich(a[std::size_t(i)], b[std::size_t(i)]); c != 0)
                return c < 0;
        return false;
    });
}

Decimal zahl(const expr::Value& v) { return v.isNumber() ? v.asDecimal() : Decimal(); }

// Sort order 3: each material row whose component has a bill of material gives way to the
// component's lines over all levels, per one unit of the component.
void baugruppenOeffnen(db::DataSession& session, Fertigliste& t) {
    db::Database& db = session.database();
    namespace Art = mivo::fields::artikel;
    const auto spalte = [&](const QString& name) { return t.spalte(name); };
    const int iTyp = spalte(QStringLiteral("typ")), iUart = spalte(n(S::stu_nuartid)), iKat = spalte(QStringLiteral("kategorie")),
              iKbez = spalte(n(Art::art_ckbez)), iNr = spalte(QStringLiteral("artnr")), iSort = spalte(n(S::stu_nsort));
    const int iEk = spalte(QStringLiteral("ekpreis")), iVk = spalte(QStringLiteral("vkpreis")), iGew = spalte(QStringLiteral("gewicht")),
              iGp = spalte(QStringLiteral("gewpreis")), iBes = spalte(QStringLiteral("beschichtung")), iGes = spalte(QStringLiteral("gesamt")),
              iLk = spalte(QStringLiteral("lohnkosten"));
    if (iTyp < 0 || iUart < 0)
        return;
    const std::vector<std::vector<expr::Value>> vorher = t.zeilen;
    std::vector<std::vector<expr::Value>> nachher;
    const auto setzen = [](std::vector<expr::Value>& w, int i, const expr::Value& v) {
        if (i >= 0)
            w[std::size_t(i)] = v;
    };
    for (const std::vector<expr::Value>& zeile : vorher) {
        const qint64 komponente = ganz(zeile[std::size_t(iUart)]);
        // The cheap row count comes first, so the recursive explosion runs only for components
        // that have live lines of their own.
        const bool baugruppe =
            ganz(zeile[std::size_t(iTyp)]) == 1 && komponente > 0 &&
            db.scalar(db::sqlText(u"SELECT COUNT(*) FROM {} WHERE {} = ? AND ", S::kTable, S::stu_nartid) + db::liveRows(db), {komponente}).toInt() > 0;
        const db::Cursor* stckl = nullptr;
        // The explosion is read back from the session cursor `curStckl`. The pointer may be used
        // only until the close at the end of this pass.
        if (baugruppe && articles::rekursion(session, 0, komponente, Decimal(1)))
            stckl = session.cursor(QStringLiteral("curStckl"));
        if (!stckl || stckl->rowCount() == 0) {
            nachher.push_back(zeile);
            session.close(QStringLiteral("curStckl"));
            session.close(QStringLiteral("curSollzeit"));
            continue;
        }
        // The exploded lines' own columns: every line field the list has, and the level.
        std::vector<std::pair<int, int>> felder;
        for (int f = 0; f < stckl->fieldCount(); ++f) {
            const QString name = stckl->fields()[std::size_t(f)].name;
            if (name.startsWith(QStringLiteral("stu_")) || name == u"stufe")
                if (const int i = spalte(name); i >= 0)
                    felder.emplace_back(f, i);
        }
        const int fUart = stckl->fieldIndex(n(S::stu_nuartid)), fPreis = stckl->fieldIndex(n(S::stu_npreis)),
                  fMenge = stckl->fieldIndex(n(S::stu_nmenge)), fGew = stckl->fieldIndex(n(S::stu_ngew)),
                  fBes = stckl->fieldIndex(n(S::stu_nbeschichtung)), fK1 = stckl->fieldIndex(n(S::stu_nkalk1)),
                  fK2 = stckl->fieldIndex(n(S::stu_nkalk2));
        for (int r = 0; r < stckl->rowCount(); ++r) {
            // Starts from the assembly's row, so `pos`, `typ` and every column not set below are
            // inherited. The shared `pos` and `typ` keep the opened lines together at the
            // assembly's place when the table is sorted.
            std::vector<expr::Value> w = zeile;
            for (const auto& [f, i] : felder)
                w[std::size_t(i)] = expr::Value::fromDb(stckl->value(r, f));
            // The assembly's name becomes the category of its parts, so they can be grouped under
            // it.
            setzen(w, iKat, zeile[std::size_t(iKbez)]);
            QString kbez, nr;
            QSqlQuery q = db.exec(db::sqlText(u"SELECT {}, {} FROM {} WHERE {} = ?", Art::art_ckbez, Art::art_nnr, Art::kTable, Art::art_nid),
                                  {stckl->value(r, fUart).toInt()});
            const db::Row row(q);
            if (q.next()) {
                kbez = row.text(Art::art_ckbez);
                nr = row.text(Art::art_nnr);
            }
            // Set even when the article wasn't found: the texts are then empty, instead of the
            // part showing the assembly's name and number.
            setzen(w, iKbez, expr::Value(kbez));
            setzen(w, iNr, expr::Value(nr));
            // Puts back the assembly's sort number, which the field copy above may have replaced
            // with the part's own.
            setzen(w, iSort, zeile[std::size_t(iSort)]);
            const auto d = [&](int f) { return f < 0 ? Decimal() : stckl->value(r, f).toDecimal(); };
            // Each amount is rounded before the next one builds on it, so the printed figures add
            // up. For amount 2, price 3.50, factor 1.5, weight 4, coating 0.25 and second factor
            // 2: `ek` 7.00, `bes` 2.00, `gew` 8.00, `vk` 10.50, `gp` 16.00, which gives `gesamt`
            // 12.50 and `lohnkosten` 5.50.
            const Decimal menge = d(fMenge), ek = r2(mal(d(fPreis), menge)), bes = r2(mal(mal(d(fGew), d(fBes)), menge)),
                          gew = r2(mal(d(fGew), menge)), vk = r2(mal(ek, d(fK1))), gp = r2(mal(gew, d(fK2)));
            setzen(w, iEk, expr::Value(ek));
            setzen(w, iBes, expr::Value(bes));
            setzen(w, iGew, expr::Value(gew));
            setzen(w, iVk, expr::Value(vk));
            setzen(w, iGp, expr::Value(gp));
            setzen(w, iGes, expr::Value(plus(vk, bes)));
            setzen(w, iLk, expr::Value(plus(gp, -vk)));
            nachher.push_back(std::move(w));
        }
        session.close(QStringLiteral("curStckl"));
        session.close(QStringLiteral("curSollzeit"));
    }
    t.zeilen = std::move(nachher);
}

}  // namespace

// The order of steps matters: the assemblies are opened before the sum is taken, so the sum covers
// the rows that are printed, and the sort comes last because it relies on the replaced row
// numbers. A header-only list returns as a plain copy without sum variables.
std::optional<Fertigliste> kalkulationstabelle(db::DataSession& session, const Fertigliste& liste, qint64 artid) {
    Fertigliste t = liste;
    if (t.art != Fertigliste::Art::Liste)
        return t;
    if (const int iPos = t.spalte(QStringLiteral("pos")); iPos >= 0)
        for (std::vector<expr::Value>& z : t.zeilen)
            if (ganz(z[std::size_t(iPos)]) == 0)
                z[std::size_t(iPos)] = expr::Value(qint64(99999999));
    if (t.sortierung == 3)
        baugruppenOeffnen(session, t);

    // A missing column or a cell that isn't a number counts as zero, so material rows and time
    // rows can go through the same addition.
    Decimal summe;
    const int iGes = t.spalte(QStringLiteral("gesamt")), iLohn = t.spalte(QStringLiteral("lohn"));
    for (const std::vector<expr::Value>& z : t.zeilen)
        summe = plus(summe, plus(iGes < 0 ? Decimal() : zahl(z[std::size_t(iGes)]), iLohn < 0 ? Decimal() : zahl(z[std::size_t(iLohn)])));
    namespace K = mivo::fields::kalkpara;
    // These defaults stand when the article has no `kalkpara` row: three nameless surcharges of 0
    // %, so the layout still finds all its variables and `sum1` equals `sum_gesamt`.
    QString namen[3];
    Decimal saetze[3];
    int arten[3] = {1, 1, 1};
    if (artid > 0) {
        db::Database& db = session.database();
        QSqlQuery q = db.exec(db::sqlText(u"SELECT {}, {}, {}, {}, {}, {}, {}, {}, {} FROM {} WHERE {} = ? AND ", K::kal_cpara1, K::kal_cpara2,
                                          K::kal_cpara3, K::kal_npara1, K::kal_npara2, K::kal_npara3, K::kal_npar11, K::kal_npar12, K::kal_npar13,
                                          K::kTable, K::kal_nartid) +
                                  db::liveRows(db) + db::sqlText(u" ORDER BY {}", K::kal_nid),
                              {artid});
        // The three parameters' name, rate and kind.
        const std::array<const char*, 3> name{K::kal_cpara1, K::kal_cpara2, K::kal_cpara3};
        const std::array<const char*, 3> satz{K::kal_npara1, K::kal_npara2, K::kal_npara3};
        const std::array<const char*, 3> art{K::kal_npar11, K::kal_npar12, K::kal_npar13};
        const db::Row row(q);
        // Only the first live row by id is used; further rows of the same article are ignored.
        if (q.next())
            for (std::size_t i = 0; i < 3; ++i) {
                namen[i] = row.text(name[i]).trimmed();
                saetze[i] = db::fromVariant(row.value(satz[i])).toDecimal();
                // Any kind other than 2, an empty one included, counts as 1, the plain percentage.
                arten[i] = row.value(art[i]).toInt() == 2 ? 2 : 1;
            }
    }
    Decimal sum1 = summe;
    t.variablen.emplace_back(QStringLiteral("sum_gesamt"), expr::Value(summe));
    // The surcharges are chained: each is taken on the sum including the ones before it. On 200,
    // two plain surcharges of 10 % give 20.00 and then 22.00, not 20.00 twice.
    for (int i = 0; i < 3; ++i) {
        Decimal p;
        // Kind 2 is a percentage of the raised sum, not of the base. With 200 and 20 %, `rest` is
        // 0.8, 200 / 0.8 is 250 and `p` is 50.00, which is 20 % of 250; the plain kind would give
        // 40.00.
        if (arten[i] == 2) {
            const Decimal rest = durch(plus(Decimal(100), -saetze[i]), Decimal(100));
            // At 100 % `rest` is 0 and above that negative. The check has to come before the
            // division, since `durch` returns 0 for a zero divisor and would turn the surcharge
            // into minus the whole sum.
            if (rest.sign() <= 0) {
                frame::basemsgbox(QString::fromUtf8(kZuschlagUnter100), frame::IconStop);
                return std::nullopt;
            }
            p = plus(r2(durch(sum1, rest)), -sum1);
        } else {
            p = r2(durch(mal(sum1, saetze[i]), Decimal(100)));
        }
        sum1 = plus(sum1, p);
        const QString nr = QString::number(i + 1);
        t.variablen.emplace_back(QStringLiteral("cp") + nr, expr::Value(namen[i]));
        t.variablen.emplace_back(QStringLiteral("np") + nr, expr::Value(saetze[i]));
        t.variablen.emplace_back(QStringLiteral("p") + nr, expr::Value(p));
    }
    // Both names carry the same final sum.
    t.variablen.emplace_back(QStringLiteral("sum1"), expr::Value(sum1));
    t.variablen.emplace_back(QStringLiteral("sum_vk"), expr::Value(sum1));
    sortieren(t, endschluessel(t.sortierung, t.zeitenAmEnde));
    return t;
}

bool kalkulationDrucken(db::DataSession& session, const Fertigliste& liste, const FertiglisteAufruf& aufruf, output::PrintContext& druck) {
    const int format = aufruf.drucken ? -2 : 0;
    if (liste.art == Fertigliste::Art::Kopf)
        return listeDrucken(liste, druck, format);
    // An empty result means the user has already seen the message, so the print just ends with
    // false and nothing is printed.
    std::optional<Fertigliste> t = kalkulationstabelle(session, liste, aufruf.artid);
    if (!t)
        return false;
    // The layout is looked up for each print and only the table's copy gets the report name; the
    // list keeps its own.
    t->bericht = output::resolveLayout(druck, QStringLiteral("reports\\") + n(kKalkulationsbericht2)).isEmpty() ? n(kKalkulationsbericht)
                                                                                                                : n(kKalkulationsbericht2);
    return listeDrucken(*t, druck, format);
}

bool kalkulationsdruck(db::DataSession& session, const Fertigliste& liste, const FertiglisteAufruf& aufruf, output::PrintContext& druck) {
    if (aufruf.kalkulation)
        return kalkulationDrucken(session, liste, aufruf, druck);
    return lohnscheineDrucken(session, liste, aufruf, druck);
}

}  // namespace mivo::production::papers
