// The transfer form's run: both halves of a line in one transaction, the article's stock
// unchanged; a line that cannot be moved leaves no one-sided move and keeps no other line back.
#include "platform/db/SqlText.h"
#include "schema/Fields.h"
#include "stock/postings/Umbuchung.h"
#include "tests/stock/postings/PostingsFixture.h"

#include <functional>

using namespace mivo;
using namespace mivo::test;
namespace F = mivo::fields;
namespace L = F::lagerbewegungen;
using stock::postings::Umbuchung;

namespace {

// setup normally has just the lines to fill in, since the test has already set the places and the
// date; it may also add parcels the case needs.
struct Fall {
    const char* name;
    std::function<void(Lager&, Umbuchung&)> setup;
    std::function<void(Lager&, const stock::postings::Buchungslauf&)> check;
};

// Ids of the two parcels of the article "Schraube": p1 in Halle 1 with 10, p2 in Halle 2 with 0.
// They are filled in anew for each case.
struct Bestaende {
    qint64 p1 = 0, p2 = 0;
};

// The list is built before any parcel exists, so the checks capture b by reference and read the
// ids when they run. b must therefore outlive the returned list.
std::vector<Fall> faelle(Bestaende& b) {
    return {
        {"4 from Halle 1 to Halle 2: issue and receipt \"Umbuchung\", the stock unchanged",
         [&b](Lager& x, Umbuchung& u) { u.zeilen = {{x.schraube, dec("4")}}; (void)b; },
         [&b](Lager& x, const stock::postings::Buchungslauf& r) {
             EXPECT_TRUE(r.ok()) << r.fehler.join(u'\n').toStdString();
             // Counts transfer lines, not movement rows: the one line writes two rows, as the last
             // check of this case shows.
             EXPECT_EQ(r.gebucht, 1);
             EXPECT_EQ(x.f.stock(b.p1), dec("6"));
             // The receipt goes into the parcel that already exists at the target, 0 + 4 = 4.
             EXPECT_EQ(x.f.stock(b.p2), dec("4"));
             EXPECT_EQ(x.bestand(x.schraube), dec("10"));
             EXPECT_EQ(x.bewegungen(db::sqlText(u"TRIM({}) = ?", L::lag_nlnr), {QStringLiteral("Umbuchung")}), 2);
         }},
        {"a negative quantity moves back from the target place",
         [](Lager& x, Umbuchung& u) { u.zeilen = {{x.schraube, dec("-3")}}; },
         [&b](Lager& x, const stock::postings::Buchungslauf& r) {
             EXPECT_TRUE(r.ok());
             // The sign carries through both halves: 10 - (-3) = 13 at the source and 0 + (-3) =
             // -3 at the target. The target may go below zero; the line is not refused for lack of
             // stock.
             EXPECT_EQ(x.f.stock(b.p1), dec("13"));
             EXPECT_EQ(x.f.stock(b.p2), dec("-3"));
             EXPECT_EQ(x.bestand(x.schraube), dec("10"));
         }},
        {"of three lines the middle one without article: the other two move, the middle one leaves two error rows",
         [](Lager& x, Umbuchung& u) {
             x.f.parcel(x.profil, x.halle1, "5");
             // The fourth line has no article either, but its quantity is 0, so it is skipped
             // without an error. The missing article of the second line counts because a quantity
             // of 1 was entered.
             u.zeilen = {{x.schraube, dec("2")}, {0, dec("1")}, {x.profil, dec("3")}, {0, dec("0")}};
         },
         [&b](Lager& x, const stock::postings::Buchungslauf& r) {
             EXPECT_EQ(r.fehler, (QStringList{QStringLiteral("Zeile 2, Abgang: kein Artikel eingegeben"),
                                              QStringLiteral("Zeile 2, Zugang: kein Artikel eingegeben")}));
             EXPECT_EQ(r.gebucht, 2);
             EXPECT_EQ(x.f.stock(b.p1), dec("8"));
             EXPECT_EQ(x.f.stock(b.p2), dec("2"));
             EXPECT_EQ(x.bestand(x.schraube), dec("10"));
             EXPECT_EQ(x.bestand(x.profil), dec("5"));
             const std::vector<qint64> profil = x.f.parcelsOf(x.profil);
             // The article had a parcel in Halle 1 only, so moving 3 of the 5 opens a second one
             // in Halle 2: 5 - 3 = 2 stay in the first. The size is asserted because both entries
             // are indexed next.
             ASSERT_EQ(profil.size(), 2u);
             EXPECT_EQ(x.f.stock(profil[0]), dec("2"));
             EXPECT_EQ(x.f.stock(profil[1]), dec("3"));
             // One condition serves the four counts below, which differ in article, place and
             // sign: the issue is a negative row at the source, the receipt a positive one at the
             // target.
             const QString umbuchung = db::sqlText(u"TRIM({}) = ? AND {} = ? AND {} = ? AND {} = ?", L::lag_nlnr, L::lag_nartid,
                                                   L::lag_nplatz, L::lag_nmenge);
             EXPECT_EQ(x.bewegungen(umbuchung, {QStringLiteral("Umbuchung"), x.schraube, x.halle1, -2}), 1);
             EXPECT_EQ(x.bewegungen(umbuchung, {QStringLiteral("Umbuchung"), x.schraube, x.halle2, 2}), 1);
             EXPECT_EQ(x.bewegungen(umbuchung, {QStringLiteral("Umbuchung"), x.profil, x.halle1, -3}), 1);
             EXPECT_EQ(x.bewegungen(umbuchung, {QStringLiteral("Umbuchung"), x.profil, x.halle2, 3}), 1);
             // The error rows carry article, place and quantity 0, so they record the refusal
             // without touching any stock.
             EXPECT_EQ(x.bewegungen(db::sqlText(u"TRIM({}) = ? AND TRIM({}) = ? AND {} = 0 AND {} = 0 AND {} = 0",
                                                L::lag_cerror, L::lag_nlnr, L::lag_nartid, L::lag_nplatz, L::lag_nmenge),
                                    {QStringLiteral("kein Artikel eingegeben"), QStringLiteral("Umbuchung")}),
                       2);
             // Two moved lines with two rows each, plus the two error rows: 2 x 2 + 2 = 6. The
             // skipped line adds none.
             EXPECT_EQ(x.bewegungen(), 6);
         }},
        {"lines of quantity 0 are skipped, with or without article",
         [](Lager& x, Umbuchung& u) { u.zeilen = {{x.schraube, dec("0")}, {x.profil, dec("0")}}; },
         [](Lager& x, const stock::postings::Buchungslauf& r) {
             EXPECT_TRUE(r.ok());
             EXPECT_EQ(r.gebucht, 0);
             EXPECT_EQ(x.bewegungen(), 0);
         }},
        {"an article not kept on stock is refused in both halves; the lines around it move",
         [](Lager& x, Umbuchung& u) {
             x.f.parcel(x.profil, x.halle1, "5");
             u.zeilen = {{x.profil, dec("1")}, {x.dienst, dec("2")}, {x.schraube, dec("1")}};
         },
         [&b](Lager& x, const stock::postings::Buchungslauf& r) {
             // Both halves are named although the issue alone would already rule out the move, so
             // the user sees two messages for one line.
             EXPECT_EQ(r.fehler, (QStringList{QStringLiteral("Zeile 2, Abgang: Kein Lagerteil"),
                                              QStringLiteral("Zeile 2, Zugang: Kein Lagerteil")}));
             EXPECT_EQ(r.gebucht, 2);
             EXPECT_EQ(x.bestand(x.profil), dec("5"));
             EXPECT_EQ(x.f.stock(b.p1), dec("9"));
             // Unlike a missing article, this refusal leaves no row under the article. The total
             // of 4 below is the two moved lines with two rows each, so there is no error row
             // either.
             EXPECT_EQ(x.bewegungen(db::sqlText(u"{} = ?", L::lag_nartid), {x.dienst}), 0);
             EXPECT_EQ(x.bewegungen(), 4);
         }},
    };
}

}  // namespace

TEST_P(PostingsTest, TransferMovesEveryLineThatCanBeMoved) {
    Bestaende b;
    for (const Fall& c : faelle(b)) {
        SCOPED_TRACE(c.name);
        Lager x(StockTenant::forEngine(GetParam()).db());
        // These parcels have to exist before setup and check run, as the checks look up stock by
        // their ids. The second starts at 0 to give receipts in Halle 2 a parcel to land in.
        b.p1 = x.f.parcel(x.schraube, x.halle1, "10");
        b.p2 = x.f.parcel(x.schraube, x.halle2, "0");
        Umbuchung u;
        u.vonLagerort = x.halle1;
        u.nachLagerort = x.halle2;
        u.datum = QDate(2026, 5, 4);
        c.setup(x, u);
        c.check(x, stock::postings::umbuchen(ctx, u));
        x.invariantenPruefen();
    }
}

// The receiving half fails on the database: the issuing half it follows goes back with it.
TEST_P(PostingsTest, TransferWhoseReceiptCannotBeWrittenLeavesNoIssue) {
    Lager x(db());
    const qint64 p1 = x.f.parcel(x.schraube, x.halle1, "10");
    Umbuchung u;
    u.vonLagerort = x.halle1;
    u.nachLagerort = x.halle2;
    u.zeilen = {{x.schraube, dec("4")}};
    // The trigger covers the target place only. The issue in Halle 1 can thus be written first,
    // and the failure strikes when that half is already done, which is the situation that needs
    // the rollback.
    bewegungenScheiternAuf(db(), x.halle2);
    const auto r = stock::postings::umbuchen(ctx, u);
    // Ended before the first ASSERT, which would leave the test at once when it fails.
    scheiternBeenden(db());
    ASSERT_EQ(r.fehler.size(), 1);
    // Just the beginning is compared: it names the line and the failing half, while the rest comes
    // from the failed write and can be worded differently by each engine.
    EXPECT_TRUE(r.fehler.first().startsWith(QStringLiteral("Zeile 1, Zugang: "))) << r.fehler.first().toStdString();
    EXPECT_EQ(r.gebucht, 0);
    EXPECT_EQ(x.f.stock(p1), dec("10"));
    // Neither the issue nor an error row remains, in contrast to a line without article, which
    // leaves two. With the stock still at 10, the line has left no trace but its message.
    EXPECT_EQ(x.bewegungen(), 0);
    x.invariantenPruefen();
}
