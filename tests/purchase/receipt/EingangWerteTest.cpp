// Every value OK of the goods receipt stores, case by case: the position's figures, each partial
// delivery's fields, the supplier's price row, the links' delivered shares, the sales
// position's marks and the article's ordered quantity.
#include "frame/core/GlobalSettings.h"
#include "frame/dialogs/ScriptedMessageService.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"
#include "tests/purchase/receipt/ReceiptFixture.h"

#include <QSqlQuery>

#include <functional>

namespace mivo::test {
namespace {

namespace F = mivo::fields;
namespace B = F::bestelldetails;
namespace T = F::teillieferungen;
namespace L = F::auftragbestell;
namespace P = F::auftragdetail;
namespace R = F::artlief;
using db::Value;
using namespace purchase::receipt;

// What the save may write of a position and of a partial delivery.
const std::vector<const char*> kPositionsfelder{B::bdt_nmenge,  B::bdt_nurmenge, B::bdt_luntermeng, B::bdt_nmenge2, B::bdt_nmenge3,
                                                B::bdt_clsnr,   B::bdt_dldate2,  B::bdt_nlplid,     B::bdt_nperid2, B::bdt_ccharge,
                                                B::bdt_ngew,    B::bdt_lman,     B::bdt_npreiso,    B::bdt_npreis,  B::bdt_lerledigt2};
// The order here is the order of the text in each case's `teile` lists. Adding or moving a field
// means changing every expected list in step, since the comparison is of joined strings and not of
// names.
const std::vector<const char*> kTeilfelder{T::tei_nmenge, T::tei_nmenge3, T::tei_clsnr,   T::tei_ddatum,    T::tei_ccharge,
                                           T::tei_nlplid, T::tei_nperid,  T::tei_crgnr,   T::tei_lgeprueft};

// Turns stored rows into short readable texts and holds the helpers that read, locate and clear
// them. Both tests below run several cases against one database within a single test, so the
// fixture's state is shared between cases and has to be cleared by hand.
class EingangWerteTest : public ReceiptFixture {
public:
    // The base set-up comes first because `f_` and `db()` are used right after it. The day is
    // taken from the database server, not the local clock, as the expected "heute" stands for the
    // server's date.
    void SetUp() override {
        ReceiptFixture::SetUp();
        zweit_ = f_->place(QStringLiteral("Halle 2"));
        db::DataSession s(db());
        heute_ = s.serverTime().date();
    }

    // "field=value" for each field of the row, as a reader compares them: numbers without
    // trailing zeros, marks as ja/nein, dates as the user reads them ("heute" for the server's
    // day), places and the receiver by name.
    QStringList werte(const char* table, qint64 id, const std::vector<const char*>& felder) {
        // The row is read back by its key through a fresh session, so the texts show what is in
        // the database and not what the list object still holds in memory.
        const QString t = QString::fromLatin1(table);
        db::DataSession s(db());
        db::Cursor& c = s.openTable(t, QStringLiteral("werte"), db::OpenSpec::byKey(s.tableMeta(t).keyField, id));
        QStringList out;
        // A missing row yields the single entry "fehlt", which then shows up in the failed
        // comparison instead of the fields being read from an empty cursor.
        if (!c.first())
            return {QStringLiteral("fehlt")};
        for (const char* f : felder)
            out << QString::fromLatin1(f) + u'=' + text(QByteArray(f), c.value(QString::fromLatin1(f)));
        return out;
    }
    // The field name is looked at before the type: places and receivers are stored as plain
    // integers, and the type switch alone would print their ids. Ids differ between runs and could
    // not stand in an expected text.
    QString text(const QByteArray& feld, const Value& v) const {
        // An id that is neither of the two known places is printed as a number, so a position
        // without a place reads "bdt_nlplid=0".
        if (feld.endsWith("nlplid"))
            return v.toInt() == place_ ? QStringLiteral("Hauptlager") : v.toInt() == zweit_ ? QStringLiteral("Halle 2") : QString::number(v.toInt());
        // `contains` and not `endsWith`, because the position's field carries a trailing digit
        // (bdt_nperid2) while the delivery's does not (tei_nperid).
        if (feld.contains("nperid"))
            return v.toInt() == kUser ? QStringLiteral("Prüfer") : QString::number(v.toInt());
        switch (v.type()) {
        case db::FieldType::Logical: return v.toBool() ? QStringLiteral("ja") : QStringLiteral("nein");
        case db::FieldType::Date: {
            const QDate d = v.toDate();
            // An empty date reads "-". The comparison with the server's day comes before the
            // formatting, so that day is never printed in digits.
            return !d.isValid() ? QStringLiteral("-") : d == heute_ ? QStringLiteral("heute") : d.toString(QStringLiteral("dd.MM.yyyy"));
        }
        case db::FieldType::Numeric:
        case db::FieldType::Currency:
        case db::FieldType::Double:
        // Normalizing drops the column's scale: a price stored as 3.50 and a quantity stored as
        // 10.000 read "3.5" and "10", whatever number of decimals the field has.
        case db::FieldType::Integer: return v.toDecimal().normalized().toString();
        default: return v.toString().trimmed();
        }
    }
    // Collects the keys of the rows under one parent in key order, which is what lets the callers
    // compare by position. Rows flagged as deleted are left out, so a delivery that was cleared
    // counts as gone even if its row still exists.
    std::vector<qint64> ids(const char* table, const char* key, const char* parent, qint64 id) {
        std::vector<qint64> out;
        // Table and column names cannot be bound as parameters and are therefore put into the
        // text, while the id is bound. The literal for false comes from the connection, as the
        // test runs on more than one engine.
        QSqlQuery q = db().exec(
            db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND \"row_deleted\" = %1 ORDER BY {}", key, table, parent, key).arg(db().falseLiteral()),
            {id});
        while (q.next())
            out.push_back(q.value(0).toLongLong());
        return out;
    }
    // The values outside the position and its deliveries: the article's ordered quantity, the
    // supplier's price row, each link's delivered share and the marks of the sales position it serves.
    QStringList weitere(qint64 bdtid) {
        // The result is one flat list: the article first, then four entries per price row, then
        // four per link. An extra or missing price row or link therefore shifts the text and fails
        // the comparison without a separate count.
        QStringList out = werte(F::artikel::kTable, article_, {F::artikel::art_nbestellt});
        // Price rows are found by supplier alone, not by article, so a row left over from an
        // earlier case would appear here. `leeren` deletes them for that reason.
        const std::vector<qint64> preise = ids(R::kTable, R::arl_nid, R::arl_nadrid, supplier_);
        if (preise.empty())
            out << QStringLiteral("kein Lieferantenpreis");
        for (qint64 r : preise)
            out << werte(R::kTable, r, {R::arl_npreis, R::arl_npreis2, R::arl_npreis3, R::arl_dpreis});
        for (qint64 l : ids(L::kTable, L::aub_nid, L::aub_nbdtid, bdtid)) {
            out << werte(L::kTable, l, {L::aub_nmenge, L::aub_nmenge2});
            // The sales position is reached through the link's own aub_nadtid, not through the one
            // the purchase position names, so a link to another sales position is shown with that
            // one's marks.
            out << werte(P::kTable, f_->value(L::kTable, l, L::aub_nadtid).toInt(), {P::adt_lbestellt, P::adt_lkomplett});
        }
        return out;
    }
    // Takes back what one case stored so that the next starts from an article with no stock and
    // nothing ordered. The updates and deletes have no condition and hit the whole tables; units,
    // places, order headers and sales positions stay.
    void leeren() {
        for (const char* table : {B::kTable, T::kTable, L::kTable, R::kTable, F::lagerbewegungen::kTable, F::artlager::kTable})
            db().exec(db::sqlText(u"DELETE FROM {}", table));
        db().exec(db::sqlText(u"UPDATE {} SET {} = 0, {} = 0", F::artikel::kTable, F::artikel::art_nbestand, F::artikel::art_nbestellt));
    }
    // Finds the row index to edit, since the id alone does not tell where the list shows a
    // position. With `lieferung` set it is the first delivery row of the position, otherwise the
    // row `neueZeile` gives for new quantities. -1 means the position has no row of the wanted
    // kind.
    int zeile(const EingangListe& l, qint64 bdtid, bool lieferung) {
        for (std::size_t i = 0; i < l.zeilen().size(); ++i)
            if (l.zeilen()[i].bdtid == bdtid && l.zeilen()[i].lieferZeile() == lieferung)
                return lieferung ? int(i) : neueZeile(l, bdtid);
        return -1;
    }

    qint64 zweit_ = 0;
    QDate heute_;
};

// One case: `anlegen` seeds the rows and returns the position's id, `eingeben` plays the user's
// input on the opened list, and the three lists hold the texts expected after saving. An empty
// `teile` demands that no partial delivery exists.
struct Fall {
    const char* name;
    std::function<qint64(EingangWerteTest&, qint64 beleg)> anlegen;  // the position
    std::function<void(EingangWerteTest&, EingangListe&, qint64 position)> eingeben;
    QStringList position;
    std::vector<QStringList> teile;  // in id order
    QStringList weitere;
};

// Decoded as UTF-8 because expected texts such as "Prüfer" contain umlauts.
QStringList zeilen(std::initializer_list<const char*> t) {
    QStringList out;
    for (const char* z : t)
        out << QString::fromUtf8(z);
    return out;
}
// Lists compared as one text, so that a failure shows the values.
std::string alle(const QStringList& l) { return l.join(QStringLiteral(", ")).toStdString(); }

// Each case seeds a position, opens the list, makes the input, saves, and then compares the
// position, its partial deliveries and the surrounding rows in full. Fields that should stay
// untouched are listed too, so an unwanted write fails as well as a missing one.
TEST_P(EingangWerteTest, EveryValueOkStores) {
    using X = EingangWerteTest;
    const Fall faelle[] = {
        {"ticked complete with the header's charge: the position takes the row's note, date, receiver, charge and place",
         [](X& t, qint64 b) { return t.position(b, "001", "10", {{B::bdt_npreis, Value::numeric(dec("3.5"), 2)}, {B::bdt_npreis2, Value::numeric(dec("3.5"), 2)}}); },
         [](X&, EingangListe& l, qint64) {
             // The charge is put into the header before the tick, and the saved position is
             // expected to carry it. The tick stands for the whole open quantity: 10 of 10 arrive
             // and the article's ordered quantity drops to 0.
             l.kopf.charge = QStringLiteral("CH-7");
             l.komplettGeklickt(0, true);
         },
         zeilen({"bdt_nmenge=10", "bdt_nurmenge=0", "bdt_luntermeng=nein", "bdt_nmenge2=10", "bdt_nmenge3=0", "bdt_clsnr=LS-77",
                 "bdt_dldate2=20.12.2026", "bdt_nlplid=Hauptlager", "bdt_nperid2=Prüfer", "bdt_ccharge=CH-7", "bdt_ngew=0", "bdt_lman=nein",
                 "bdt_npreiso=0", "bdt_npreis=3.5", "bdt_lerledigt2=ja"}),
         {},
         zeilen({"art_nbestellt=0", "arl_npreis=3.5", "arl_npreis2=3.5", "arl_npreis3=0", "arl_dpreis=heute"})},
        {"4 typed and the row moved to Halle 2: no date typed gives the server's day, the position moves to the row's place",
         [](X& t, qint64 b) { return t.position(b, "001", "10"); },
         [](X& t, EingangListe& l, qint64) {
             // 4 of 10 leave the position open and 6 still ordered (10 - 4). No price was seeded,
             // yet a supplier row dated today is expected, with zeros in it.
             l.mengeGeaendert(0, dec("4"));
             EXPECT_TRUE(l.lagerortGewaehlt(0, t.zweit_));
         },
         zeilen({"bdt_nmenge=10", "bdt_nurmenge=0", "bdt_luntermeng=nein", "bdt_nmenge2=4", "bdt_nmenge3=0", "bdt_clsnr=LS-77",
                 "bdt_dldate2=heute", "bdt_nlplid=Halle 2", "bdt_nperid2=Prüfer", "bdt_ccharge=", "bdt_ngew=0", "bdt_lman=nein",
                 "bdt_npreiso=0", "bdt_npreis=0", "bdt_lerledigt2=nein"}),
         {},
         zeilen({"art_nbestellt=6", "arl_npreis=0", "arl_npreis2=0", "arl_npreis3=0", "arl_dpreis=heute"})},
        {"a delivery recorded before partial deliveries and a new 5: the earlier figures become the first partial delivery",
         [](X& t, qint64 b) {
             // The earlier 4 stand only in the position itself, with no partial delivery row
             // behind them. After the save they form the first row with their own note, date,
             // charge, invoice number and check mark, and the new 5 form the second. The position
             // then holds the sums, 4 + 5 = 9 and 1 + 0 = 1, the note "diverse" and place 0, but
             // keeps its old charge.
             return t.position(b, "001", "10",
                               {{B::bdt_nmenge2, Value::numeric(dec("4"), 3)}, {B::bdt_nmenge3, Value::numeric(dec("1"), 3)},
                                {B::bdt_crgnr, Value("RG-1")}, {B::bdt_lgeprueft, Value(true)}, {B::bdt_clsnr, Value("LS-1")},
                                {B::bdt_dldate2, Value(QDate(2026, 12, 1))}, {B::bdt_ccharge, Value("ALT")},
                                {B::bdt_nperid2, Value(qint64(ReceiptFixture::kUser))}});
         },
         [](X& t, EingangListe& l, qint64 p) {
             l.kopf.charge = QStringLiteral("CH-7");
             l.mengeGeaendert(t.zeile(l, p, false), dec("5"));
         },
         zeilen({"bdt_nmenge=10", "bdt_nurmenge=0", "bdt_luntermeng=nein", "bdt_nmenge2=9", "bdt_nmenge3=1", "bdt_clsnr=diverse",
                 "bdt_dldate2=20.12.2026", "bdt_nlplid=0", "bdt_nperid2=Prüfer", "bdt_ccharge=ALT", "bdt_ngew=0", "bdt_lman=nein",
                 "bdt_npreiso=0", "bdt_npreis=0", "bdt_lerledigt2=nein"}),
         {zeilen({"tei_nmenge=4", "tei_nmenge3=1", "tei_clsnr=LS-1", "tei_ddatum=01.12.2026", "tei_ccharge=ALT", "tei_nlplid=Hauptlager",
                  "tei_nperid=Prüfer", "tei_crgnr=RG-1", "tei_lgeprueft=ja"}),
          zeilen({"tei_nmenge=5", "tei_nmenge3=0", "tei_clsnr=LS-77", "tei_ddatum=20.12.2026", "tei_ccharge=CH-7", "tei_nlplid=Hauptlager",
                  "tei_nperid=Prüfer", "tei_crgnr=", "tei_lgeprueft=nein"})},
         zeilen({"art_nbestellt=1", "arl_npreis=0", "arl_npreis2=0", "arl_npreis3=0", "arl_dpreis=heute"})},
        {"a stored partial delivery changed to 6 at Halle 2 with a charge: its row rewritten, the totals from both",
         [](X& t, qint64 b) {
             // The position's seeded totals have to match the deliveries added below: 4 + 3 = 7
             // and 1 + 0 = 1.
             const qint64 p = t.position(b, "001", "10", {{B::bdt_nmenge2, Value::numeric(dec("7"), 3)}, {B::bdt_nmenge3, Value::numeric(dec("1"), 3)}});
             t.teil(p, "4", "1");
             t.teil(p, "3");
             return p;
         },
         [](X& t, EingangListe& l, qint64 p) {
             const int z = t.zeile(l, p, true);
             // The typed quantity does not include the delivery's tei_nmenge3: 5 typed plus the 1
             // already there are stored as tei_nmenge=6. With the untouched 3 the position comes
             // to 9, leaving 1 ordered. The note turns to "diverse" although both deliveries say
             // LS-1.
             l.mengeGeaendert(z, dec("5"));
             EXPECT_TRUE(l.lagerortGewaehlt(z, t.zweit_));
             l.zeilen()[std::size_t(z)].charge = QStringLiteral("CH-9");
         },
         zeilen({"bdt_nmenge=10", "bdt_nurmenge=0", "bdt_luntermeng=nein", "bdt_nmenge2=9", "bdt_nmenge3=1", "bdt_clsnr=diverse",
                 "bdt_dldate2=01.12.2026", "bdt_nlplid=0", "bdt_nperid2=Prüfer", "bdt_ccharge=", "bdt_ngew=0", "bdt_lman=nein",
                 "bdt_npreiso=0", "bdt_npreis=0", "bdt_lerledigt2=nein"}),
         {zeilen({"tei_nmenge=6", "tei_nmenge3=1", "tei_clsnr=LS-1", "tei_ddatum=01.12.2026", "tei_ccharge=CH-9", "tei_nlplid=Halle 2",
                  "tei_nperid=0", "tei_crgnr=", "tei_lgeprueft=nein"}),
          zeilen({"tei_nmenge=3", "tei_nmenge3=0", "tei_clsnr=LS-1", "tei_ddatum=01.12.2026", "tei_ccharge=", "tei_nlplid=Hauptlager",
                  "tei_nperid=0", "tei_crgnr=", "tei_lgeprueft=nein"})},
         zeilen({"art_nbestellt=1", "arl_npreis=0", "arl_npreis2=0", "arl_npreis3=0", "arl_dpreis=heute"})},
        {"the last partial delivery cleared: nothing stays delivered",
         [](X& t, qint64 b) {
             // After the only delivery is set to 0 the position's quantity, date and receiver are
             // emptied and the place is the main one again, while the note "diverse" stays. All 10
             // count as ordered again, and no supplier price is written.
             const qint64 p = t.position(b, "001", "10", {{B::bdt_nmenge2, Value::numeric(dec("4"), 3)}, {B::bdt_clsnr, Value("diverse")}});
             t.teil(p, "4");
             return p;
         },
         [](X& t, EingangListe& l, qint64 p) { l.mengeGeaendert(t.zeile(l, p, true), dec("0")); },
         zeilen({"bdt_nmenge=10", "bdt_nurmenge=0", "bdt_luntermeng=nein", "bdt_nmenge2=0", "bdt_nmenge3=0", "bdt_clsnr=diverse",
                 "bdt_dldate2=-", "bdt_nlplid=Hauptlager", "bdt_nperid2=0", "bdt_ccharge=", "bdt_ngew=0", "bdt_lman=nein",
                 "bdt_npreiso=0", "bdt_npreis=0", "bdt_lerledigt2=nein"}),
         {},
         zeilen({"art_nbestellt=10", "kein Lieferantenpreis"})},
        {"7 of 10 accepted as short: the order shrinks to what came, the 10 kept",
         [](X& t, qint64 b) { return t.position(b, "001", "10"); },
         [](X&, EingangListe& l, qint64) {
             // The quantity is typed before the tick, which accepts it as final. bdt_nmenge goes
             // from 10 to 7, bdt_nurmenge keeps the 10, and the position is done, so 0 and not 3
             // remain ordered.
             l.mengeGeaendert(0, dec("7"));
             l.untermengenGeklickt(0, true);
         },
         zeilen({"bdt_nmenge=7", "bdt_nurmenge=10", "bdt_luntermeng=ja", "bdt_nmenge2=7", "bdt_nmenge3=0", "bdt_clsnr=LS-77",
                 "bdt_dldate2=heute", "bdt_nlplid=Hauptlager", "bdt_nperid2=Prüfer", "bdt_ccharge=", "bdt_ngew=0", "bdt_lman=nein",
                 "bdt_npreiso=0", "bdt_npreis=0", "bdt_lerledigt2=ja"}),
         {},
         zeilen({"art_nbestellt=0", "arl_npreis=0", "arl_npreis2=0", "arl_npreis3=0", "arl_dpreis=heute"})},
        {"a unit weight typed: kept as manual, the price recomputed and entered as the supplier's",
         [](X& t, qint64 b) {
             // Two different units and a seeded weight are needed for the weight to matter to the
             // price. The stored weight changes from 1.5 to 2.5 with the manual mark set, and the
             // position's new price of 2 also appears in the supplier's row.
             return t.position(b, "001", "10",
                               {{B::bdt_neinid, Value(t.einheit(4, "Stück"))}, {B::bdt_neinid2, Value(t.einheit(3, "kg"))},
                                {B::bdt_ngew, Value::numeric(dec("1.5"), 3)}, {B::bdt_npreis2, Value::numeric(dec("2"), 2)},
                                {B::bdt_npreis, Value::numeric(dec("3"), 2)}});
         },
         [](X&, EingangListe& l, qint64) {
             l.einzelgewichtGeaendert(0, dec("2.5"));
             l.mengeGeaendert(0, dec("10"));
         },
         zeilen({"bdt_nmenge=10", "bdt_nurmenge=0", "bdt_luntermeng=nein", "bdt_nmenge2=10", "bdt_nmenge3=0", "bdt_clsnr=LS-77",
                 "bdt_dldate2=heute", "bdt_nlplid=Hauptlager", "bdt_nperid2=Prüfer", "bdt_ccharge=", "bdt_ngew=2.5", "bdt_lman=ja",
                 "bdt_npreiso=2", "bdt_npreis=2", "bdt_lerledigt2=ja"}),
         {},
         zeilen({"art_nbestellt=0", "arl_npreis=2", "arl_npreis2=2", "arl_npreis3=0", "arl_dpreis=heute"})},
        {"links of 6 and 4 of a sent order receiving 8: the shares spread in key order, the sales position the position names marked ordered",
         [](X& t, qint64 b) {
             // The order is marked as sent directly in the table, before the list is opened.
             t.db().exec(db::sqlText(u"UPDATE {} SET {} = %1 WHERE {} = ?", F::bestell::kTable, F::bestell::bes_lbestellt, F::bestell::bes_nid)
                             .arg(t.db().trueLiteral()),
                         {b});
             const qint64 a = t.f_->orderPosition(t.article_);
             // The position names only the first sales position, while links lead to both. That
             // difference is what the marks test: the first ends with adt_lbestellt=ja, the
             // second, reached by a link alone, with nein.
             const qint64 p = t.position(b, "001", "10", {{B::bdt_nadtid, Value(a)}});
             t.link(p, a, "6");
             // Added second, so it has the later key and is served last: of the 8 received, 6 fill
             // the first link and the remaining 2 go to this one.
             t.link(p, t.f_->orderPosition(t.article_), "4");
             return p;
         },
         [](X&, EingangListe& l, qint64) { l.mengeGeaendert(0, dec("8")); },
         zeilen({"bdt_nmenge=10", "bdt_nurmenge=0", "bdt_luntermeng=nein", "bdt_nmenge2=8", "bdt_nmenge3=0", "bdt_clsnr=LS-77",
                 "bdt_dldate2=heute", "bdt_nlplid=Hauptlager", "bdt_nperid2=Prüfer", "bdt_ccharge=", "bdt_ngew=0", "bdt_lman=nein",
                 "bdt_npreiso=0", "bdt_npreis=0", "bdt_lerledigt2=nein"}),
         {},
         zeilen({"art_nbestellt=2", "arl_npreis=0", "arl_npreis2=0", "arl_npreis3=0", "arl_dpreis=heute", "aub_nmenge=6", "aub_nmenge2=6",
                 "adt_lbestellt=ja", "adt_lkomplett=nein", "aub_nmenge=4", "aub_nmenge2=2", "adt_lbestellt=nein", "adt_lkomplett=nein"})},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        frame::ScriptedMessageService messages;
        // Every case gets its own receipt, so rows of different cases never meet in one list.
        const qint64 b = beleg();
        const qint64 p = fall.anlegen(*this, b);
        // Opened only after the seeding, so that the list starts from the rows the case has
        // stored.
        auto liste = oeffnen(b);
        fall.eingeben(*this, *liste, p);
        // A failed save ends the test here, because the comparisons below would only report the
        // seeded values.
        ASSERT_TRUE(speichern(b, *liste).gespeichert);
        EXPECT_EQ(alle(werte(B::kTable, p, kPositionsfelder)), alle(fall.position));
        const std::vector<qint64> teile = ids(T::kTable, T::tei_nid, T::tei_nbdtid, p);
        // The counts must agree before the loop, which indexes the expected deliveries by the
        // number of stored ones.
        ASSERT_EQ(teile.size(), fall.teile.size());
        for (std::size_t i = 0; i < teile.size(); ++i)
            EXPECT_EQ(alle(werte(T::kTable, teile[i], kTeilfelder)), alle(fall.teile[i])) << "partial delivery " << i + 1;
        EXPECT_EQ(alle(weitere(p)), alle(fall.weitere));
        EXPECT_TRUE(messages.problems().isEmpty()) << messages.problems().join(u'\n').toStdString();
        // Has to run before the clearing, while the rows written by the case are still there to be
        // checked.
        invariantenPruefen();
        leeren();
    }
}

// With "PositionenDatumWareneingang" every row of a position without partial deliveries is
// written, one left at 0 too (its receiver becomes the list's user); without it only the rows
// received.
TEST_P(EingangWerteTest, PositionsDatedByTheReceiptTakeEveryRow) {
    // The two cases differ in a single expected value, the receiver of the untouched position:
    // "Prüfer" with the setting on, 0 with it off. Its note ALT and its date stay in both.
    const struct {
        const char* name;
        const char* schalter;
        const char* offen;  // the position left at 0 afterwards
    } faelle[] = {
        {"switched on", "1", "bdt_nmenge2=0, bdt_clsnr=ALT, bdt_dldate2=01.12.2026, bdt_nperid2=Prüfer"},
        {"switched off", "", "bdt_nmenge2=0, bdt_clsnr=ALT, bdt_dldate2=01.12.2026, bdt_nperid2=0"},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.name);
        // Set before the list is opened and left in place until the save is done, so both steps
        // see the same value.
        frame::savetestsetting(QStringLiteral("PositionenDatumWareneingang"), QString::fromLatin1(fall.schalter));
        frame::ScriptedMessageService messages;
        const qint64 b = beleg();
        const qint64 offen = position(b, "001", "10", {{B::bdt_clsnr, Value("ALT")}, {B::bdt_dldate2, Value(QDate(2026, 12, 1))}});
        const qint64 voll = position(b, "002", "5");
        auto liste = oeffnen(b);
        // Row 1 is the second position, "002", whose 5 arrive in full. Row 0 gets no input and is
        // the one whose writing depends on the setting.
        liste->mengeGeaendert(1, dec("5"));
        ASSERT_TRUE(speichern(b, *liste).gespeichert);
        // The empty value, the same as "switched off", is put back right after the save so that
        // the setting does not carry over into other tests.
        frame::savetestsetting(QStringLiteral("PositionenDatumWareneingang"), QString());
        EXPECT_EQ(alle(werte(B::kTable, offen, {B::bdt_nmenge2, B::bdt_clsnr, B::bdt_dldate2, B::bdt_nperid2})), fall.offen);
        EXPECT_EQ(alle(werte(B::kTable, voll, {B::bdt_nmenge2, B::bdt_clsnr, B::bdt_nperid2})),
                  "bdt_nmenge2=5, bdt_clsnr=LS-77, bdt_nperid2=Prüfer");
        // Checked with the setting on as well: writing the receiver into an untouched row must not
        // create a stock movement.
        EXPECT_TRUE(buchungen(offen).empty()) << "a row left at 0 posts nothing";
        leeren();
    }
}

// Runs both tests once per database engine, which is why the helpers take boolean literals and the
// date from the connection instead of fixing them.
INSTANTIATE_TEST_SUITE_P(Engines, EingangWerteTest, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
