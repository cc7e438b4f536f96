// The receipt list: its rows as built from positions and partial deliveries, and what editing a
// row does to the rows of its position.
#include "frame/core/LocalSettings.h"
#include "frame/dialogs/ScriptedMessageService.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"
#include "tests/purchase/receipt/ReceiptFixture.h"

#include <functional>

namespace mivo::test {
namespace {

namespace F = mivo::fields;
namespace B = F::bestelldetails;
using db::Value;
using namespace purchase::receipt;

class WareneingangTest : public ReceiptFixture {};

struct Fall {
    const char* name;
    // Writes the position(s) of the document and returns the position looked at.
    std::function<qint64(WareneingangTest&, qint64 besid)> anlegen;
    std::function<void(WareneingangTest&, EingangListe&, qint64 bdtid)> pruefen;
};

std::vector<int> zeilenDer(const EingangListe& l, qint64 bdtid) {
    std::vector<int> out;
    for (std::size_t i = 0; i < l.zeilen().size(); ++i)
        if (l.zeilen()[i].bdtid == bdtid)
            out.push_back(int(i));
    return out;
}

TEST_P(WareneingangTest, RowsAndEditsOfTheList) {
    const Fall faelle[] = {
        {"never delivered: red row; ticking fills, unticking clears",
         [](WareneingangTest& t, qint64 b) { return t.position(b, "001", "10"); },
         [](WareneingangTest&, EingangListe& l, qint64 p) {
             ASSERT_EQ(zeilenDer(l, p).size(), 1u);
             EingangZeile& z = l.zeilen()[0];
             EXPECT_TRUE(z.rot());
             EXPECT_FALSE(z.teil());
             EXPECT_FALSE(z.komplett);
             EXPECT_EQ(z.liefermenge, dec("0"));
             EXPECT_EQ(z.offen, dec("10"));
             l.komplettGeklickt(0, true);
             EXPECT_EQ(z.liefermenge, dec("10"));
             EXPECT_EQ(z.lieferdatum, QDate(2026, 12, 20));
             EXPECT_EQ(z.angenommen, QStringLiteral("Prüfer"));
             EXPECT_EQ(z.lieferschein, QStringLiteral("LS-77")) << "the header's delivery note";
             l.komplettGeklickt(0, false);
             EXPECT_EQ(z.liefermenge, dec("0"));
             EXPECT_FALSE(z.lieferdatum.isValid());
             EXPECT_TRUE(z.angenommen.isEmpty());
             EXPECT_TRUE(z.lieferschein.isEmpty());
         }},
        {"12 on 10: open -2 and complete; unticked back to 10",
         [](WareneingangTest& t, qint64 b) { return t.position(b, "001", "10"); },
         [](WareneingangTest&, EingangListe& l, qint64) {
             l.mengeGeaendert(0, dec("12"));
             EXPECT_EQ(l.zeilen()[0].offen, dec("-2"));
             EXPECT_TRUE(l.zeilen()[0].komplett);
             l.komplettGeklickt(0, false);
             EXPECT_EQ(l.zeilen()[0].liefermenge, dec("0"));
             EXPECT_EQ(l.zeilen()[0].offen, dec("10"));
         }},
        {"a stored 4 of 10: a Teil. row and a new row of 6 that select-all fills",
         [](WareneingangTest& t, qint64 b) {
             const qint64 p = t.position(b, "001", "10", {{B::bdt_nmenge2, Value::numeric(dec("4"), 3)}});
             t.teil(p, "4");
             return p;
         },
         [](WareneingangTest&, EingangListe& l, qint64 p) {
             const std::vector<int> r = zeilenDer(l, p);
             ASSERT_EQ(r.size(), 2u);
             const EingangZeile& alt = l.zeilen()[std::size_t(r[0])];
             EXPECT_TRUE(alt.lieferZeile());
             EXPECT_TRUE(alt.teil()) << "italic, Teil. in place of the check box";
             EXPECT_EQ(alt.liefermenge, dec("4"));
             const EingangZeile& neu = l.zeilen()[std::size_t(r[1])];
             EXPECT_EQ(neu.teiid, std::optional<qint64>(0));
             EXPECT_EQ(neu.liefermenge, dec("0"));
             EXPECT_EQ(neu.offen, dec("6"));
             l.allesAuswaehlen();
             EXPECT_EQ(l.zeilen()[std::size_t(r[0])].liefermenge, dec("4")) << "the earlier delivery keeps its value";
             EXPECT_EQ(l.zeilen()[std::size_t(r[1])].liefermenge, dec("6"));
         }},
        {"10 with 2 claimed: shown 8, new row with 2 open",
         [](WareneingangTest& t, qint64 b) {
             const qint64 p = t.position(b, "001", "10", {{B::bdt_nmenge2, Value::numeric(dec("10"), 3)}, {B::bdt_nmenge3, Value::numeric(dec("2"), 3)}});
             t.teil(p, "10", "2");
             return p;
         },
         [](WareneingangTest&, EingangListe& l, qint64 p) {
             const std::vector<int> r = zeilenDer(l, p);
             ASSERT_EQ(r.size(), 2u);
             EXPECT_EQ(l.zeilen()[std::size_t(r[0])].liefermenge, dec("8"));
             EXPECT_TRUE(l.zeilen()[std::size_t(r[0])].teil());
             EXPECT_EQ(l.zeilen()[std::size_t(r[1])].offen, dec("2"));
         }},
        {"4 delivered before partial deliveries: a takeover row and a new row",
         [](WareneingangTest& t, qint64 b) {
             return t.position(b, "001", "10", {{B::bdt_nmenge2, Value::numeric(dec("4"), 3)}, {B::bdt_clsnr, Value("LS-0")}});
         },
         [](WareneingangTest&, EingangListe& l, qint64 p) {
             const std::vector<int> r = zeilenDer(l, p);
             ASSERT_EQ(r.size(), 2u);
             const EingangZeile& ueb = l.zeilen()[std::size_t(r[0])];
             EXPECT_TRUE(ueb.uebernahme);
             EXPECT_EQ(ueb.teiid, std::optional<qint64>(0));
             EXPECT_EQ(ueb.liefermenge, dec("4"));
             EXPECT_EQ(ueb.lieferschein, QStringLiteral("LS-0"));
             EXPECT_FALSE(l.zeilen()[std::size_t(r[1])].uebernahme);
             EXPECT_EQ(l.zeilen()[std::size_t(r[1])].liefermenge, dec("0"));
             EXPECT_TRUE(l.zeilen()[std::size_t(r[1])].lieferschein.isEmpty());
         }},
        {"3 packs of 12: 36 pieces",
         [](WareneingangTest& t, qint64 b) {
             return t.position(b, "001", "40", {{B::bdt_neinid, Value(t.einheit(4, "Stück"))}, {B::bdt_nvpemenge2, Value::numeric(dec("12"), 2)}});
         },
         [](WareneingangTest&, EingangListe& l, qint64) {
             l.vpeGeaendert(0, dec("3"));
             EXPECT_EQ(l.zeilen()[0].liefermenge, dec("36"));
         }},
        {"3 packs of 12 priced by kg: 3",
         [](WareneingangTest& t, qint64 b) {
             return t.position(b, "001", "40", {{B::bdt_neinid, Value(t.einheit(3, "kg"))}, {B::bdt_nvpemenge2, Value::numeric(dec("12"), 2)}});
         },
         [](WareneingangTest&, EingangListe& l, qint64) {
             l.vpeGeaendert(0, dec("3"));
             EXPECT_EQ(l.zeilen()[0].liefermenge, dec("3"));
         }},
        {"30 m for 5 pieces: single length 6000 mm and a new dimension text, stored at once",
         [](WareneingangTest& t, qint64 b) {
             return t.position(b, "001", "5", {{B::bdt_neinid, Value(t.einheit(1, "m"))}, {B::bdt_nhoch, Value::numeric(dec("5000"), 2)},
                                               {B::bdt_cabmess, Value("alt")}});
         },
         [](WareneingangTest& t, EingangListe& l, qint64 p) {
             l.mengeGeaendert(0, dec("5"));
             EXPECT_EQ(l.zeilen()[0].gesamtlaenge, dec("25")) << "recomputed from the stored length";
             EXPECT_TRUE(l.laengeGeaendert(0, dec("30")));
             EXPECT_EQ(t.f_->value(B::kTable, p, B::bdt_nhoch).toDecimal(), dec("6000"));
             const QString text = t.f_->value(B::kTable, p, B::bdt_cabmess).toString();
             EXPECT_NE(text.trimmed(), QStringLiteral("alt"));
             EXPECT_TRUE(text.contains(QStringLiteral("6.000 mm"))) << text.toStdString();
             EXPECT_EQ(l.zeilen()[0].abmessungen, text.trimmed());
             EXPECT_TRUE(l.zeilen()[0].laengeGeaendert);
         }},
        {"a total weight with nothing delivered or ordered gives a unit weight of 0",
         [](WareneingangTest& t, qint64 b) { return t.position(b, "001", "0"); },
         [](WareneingangTest&, EingangListe& l, qint64) {
             l.gewichtGeaendert(0, dec("12"));
             EXPECT_EQ(l.zeilen()[0].einzelgewicht, dec("0"));
         }},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        frame::ScriptedMessageService messages;
        const qint64 besid = beleg();
        const qint64 p = fall.anlegen(*this, besid);
        auto liste = oeffnen(besid);
        fall.pruefen(*this, *liste, p);
        EXPECT_TRUE(messages.problems().isEmpty()) << messages.problems().join(u'\n').toStdString();
        db().exec(db::sqlText(u"DELETE FROM {}", B::kTable));
        db().exec(db::sqlText(u"DELETE FROM {}", F::teillieferungen::kTable));
    }
}

// Without a delivery note in the row or the header the user is asked for one, unless the
// workstation switched the prompt off; a cancelled prompt leaves the row without one.
TEST_P(WareneingangTest, TheDeliveryNotePrompt) {
    const qint64 besid = beleg();
    position(besid, "001", "10");
    {
        frame::ScriptedMessageService messages;
        messages.answerInput(QStringLiteral("LS-9"));
        auto liste = oeffnen(besid);
        liste->kopf.lsnr.clear();
        liste->kopf.charge = QStringLiteral("CH-1");
        liste->mengeGeaendert(0, dec("3"));
        EXPECT_EQ(messages.shownTexts(), QStringList{QStringLiteral("Bitte tragen Sie eine Lieferschein-Nr. ein !")});
        EXPECT_EQ(liste->zeilen()[0].lieferschein, QStringLiteral("LS-9"));
        EXPECT_EQ(liste->zeilen()[0].charge, QStringLiteral("CH-1"));
    }
    {
        frame::ScriptedMessageService messages;
        auto liste = oeffnen(besid);
        liste->kopf.lsnr.clear();
        liste->ohneLieferscheinWarnung = true;
        liste->mengeGeaendert(0, dec("3"));
        EXPECT_TRUE(messages.shownTexts().isEmpty());
        EXPECT_TRUE(liste->zeilen()[0].lieferschein.isEmpty());
    }
}

// The header place: rows without quantity take it; "Gelieferte ausblenden" keeps only those; a
// stale `Default_Lagerort` leaves the header empty even with a standard place.
TEST_P(WareneingangTest, PlacesAndHiddenDeliveries) {
    const qint64 besid = beleg();
    const qint64 offen = position(besid, "001", "10", {{B::bdt_nlplid, Value(qint64(0))}});
    const qint64 voll = position(besid, "002", "5", {{B::bdt_nmenge2, Value::numeric(dec("5"), 3)}, {B::bdt_nlplid, Value(qint64(0))}});
    auto liste = oeffnen(besid);
    ASSERT_EQ(liste->zeilen().size(), 2u);
    EXPECT_EQ(liste->zeilen()[0].lplid, place_);
    EXPECT_EQ(liste->zeilen()[0].lagerort, QStringLiteral("Hauptlager"));
    EXPECT_EQ(liste->zeilen()[0].perid, kUser) << "the receiver of a new delivery is the user";
    EXPECT_EQ(liste->zeilen()[1].lplid, 0) << "a delivered row keeps its own (none)";
    EXPECT_TRUE(liste->zeilen()[1].fett());
    const qint64 zweiter = f_->place(QStringLiteral("Halle 2"));
    liste->kopfLagerortGeaendert(zweiter);
    EXPECT_EQ(liste->zeilen()[0].lagerort, QStringLiteral("Halle 2"));
    EXPECT_FALSE(liste->lagerortGewaehlt(0, 999999)) << "a place that does not exist is ignored";
    EXPECT_EQ(liste->zeilen()[0].lplid, zweiter);
    auto nurOffene = oeffnen(besid, true);
    ASSERT_EQ(nurOffene->zeilen().size(), 1u);
    EXPECT_EQ(nurOffene->zeilen()[0].bdtid, offen);
    (void)voll;

    frame::savesetting(QStringLiteral("Default_Lagerort"), QStringLiteral("999999"));
    EingangKopf kopf;
    kopfLagerort(db(), kopf);
    EXPECT_EQ(kopf.lplid, 0);
    frame::savesetting(QStringLiteral("Default_Lagerort"), QStringLiteral("0"));
    kopfLagerort(db(), kopf);
    EXPECT_EQ(kopf.lplid, place_) << "0 names the standard place";
}

TEST_P(WareneingangTest, QuantitiesTypedIntoACell) {
    EXPECT_EQ(mengeLesen(QStringLiteral("1.234,5")), std::optional<db::Decimal>(dec("1234.5")));
    EXPECT_EQ(mengeLesen(QStringLiteral("7.5")), std::optional<db::Decimal>(dec("7.5")));
    EXPECT_EQ(mengeLesen(QStringLiteral("")), std::optional<db::Decimal>(dec("0")));
    EXPECT_FALSE(mengeLesen(QStringLiteral("zehn")).has_value());
}

INSTANTIATE_TEST_SUITE_P(Engines, WareneingangTest, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
