// The costing roll-up of the article form on its buffered rows, with the real line recalculation
// (counted) and fixture routines for the rest.
#include "tests/articles/ArticleTenant.h"

#include "articles/KalkRefresh.h"
#include "articles/bom/MatKalkulieren.h"
#include "articles/Rechnen.h"
#include "frame/data/RecordAccess.h"
#include "platform/db/Cursor.h"

#include <QFile>

namespace mivo::test {
namespace {

using articles::Decimal;
using namespace articles::rechnen;

// Labour as the costing subsystem would give it, from the buffered set times: per set time the
// unit time and the set-up at its rate, the list grouped per production stage.
articles::ZeitErgebnis fixtureZeit(db::DataSession& s, const articles::ZeitKalkAufruf& a) {
    articles::ZeitErgebnis e;
    const db::Cursor& t = *s.cursor(a.sollzeitAlias);
    for (int r = 0; r < t.rowCount(); ++r) {
        if (!t.isVisible(r) || t.value(r, t.fieldIndex("sol_nartid")).toInt() != a.artnid)
            continue;
        const Decimal te = t.value(r, t.fieldIndex("sol_nte")).toDecimal(), tr = t.value(r, t.fieldIndex("sol_ntr")).toDecimal(),
                      satz = t.value(r, t.fieldIndex("sol_nstdsatz")).toDecimal(),
                      anzahl = t.value(r, t.fieldIndex("sol_nmenge")).toDecimal();
        const articles::LohnZeit z{anzahl, runden(div(mul(te, satz), zahl(60)), 2), runden(div(mul(tr, satz), zahl(60)), 2), {}};
        e.lohnzeit.push_back(z);
        e.lohn = add(e.lohn, add(mul(z.anzahl, z.elohn1), z.elohn2));
        e.sumZeitTe = add(e.sumZeitTe, mul(anzahl, te));
        e.sumZeitTr = add(e.sumZeitTr, tr);
        const qint64 stufe = t.value(r, t.fieldIndex("sol_nferid")).toInt();
        e.liste.push_back({QStringLiteral("Stufe %1").arg(stufe), te, tr, satz, {}, {}, stufe});
    }
    return e;
}

struct Aufrufe {
    int mat = 0;
};

articles::KalkDienste fixtureDienste(Aufrufe& aufrufe, Decimal formelpreis = Decimal(20)) {
    articles::KalkDienste d;
    // The real recalculation, counted.
    d.matKalkulieren = [&aufrufe](db::DataSession& s, const articles::MatKalkAufruf& a) {
        ++aufrufe.mat;
        articles::bom::matKalkulieren(s, a);
    };
    d.zeitKalkulieren = fixtureZeit;
    d.kalkzuschlaege = [](db::DataSession&, qint64, const Decimal& betrag) {
        articles::KalkZuschlaege z;
        z.betrag = runden(mul(betrag, *Decimal::parse(u"1.1")), 2);
        z.p[0] = sub(z.betrag, betrag);
        return z;
    };
    d.kalkulieren = [formelpreis](db::DataSession&, const articles::KalkulierenAufruf&) { return formelpreis; };
    return d;
}

class Seite : public articles::KalkSeite {
public:
    void anzeigen(const articles::KalkErgebnis&) override { ++gezeigt; }
    int gezeigt = 0;
};

class KalkRefresh : public ArticleTenant {
protected:
    void SetUp() override {
        ArticleTenant::SetUp();
        createSchemaTables(*db, {"stueckliste", "sollzeit", "stugrp", "bestell", "kalkpara", "adresse"});
        articles::setKalkDienste(fixtureDienste(aufrufe));
    }
    void TearDown() override {
        articles::setKalkDienste({});
        ArticleTenant::TearDown();
    }
    qint64 artikel(QVariantMap v) { return insert("artikel", "art_nid", std::move(v)); }
    qint64 zeile(qint64 art, QVariantMap v) {
        v.insert("stu_nartid", art);
        return insert("stueckliste", "stu_nid", std::move(v));
    }
    qint64 zeit(qint64 art, QVariantMap v) {
        v.insert("sol_nartid", art);
        return insert("sollzeit", "sol_nid", std::move(v));
    }
    // The article form's buffers of one article.
    std::unique_ptr<db::DataSession> oeffnen(qint64 art) {
        auto s = session();
        frame::use_table(*s, "artikel", "artikel", "art_nid", art);
        frame::use_table(*s, "stueckliste", "stueckliste", "stu_nartid", art);
        frame::use_table(*s, "sollzeit", "sollzeit", "sol_nartid", art);
        return s;
    }
    static Decimal d(const char* text) { return dec(text); }
    qint64 versionen() {
        return scalar("SELECT (SELECT SUM(row_version) FROM artikel) + (SELECT SUM(row_version) FROM stueckliste) + "
                      "(SELECT SUM(row_version) FROM sollzeit)")
            .toLongLong();
    }
    void globaleEinstellungen(const QByteArray& zeilen) {
        const QString ini = folder.filePath(QStringLiteral("mivoglob.ini"));
        context->context().paths.cmivoglobini = ini;
        QFile f(ini);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[Systemeinstellungen]\r\n" + zeilen);
    }

    // Three lines in two cost types (one of them with two sales factors), a sub-line and a line
    // of another article that do not count, two set times and three purchase positions on two
    // purchase documents.
    qint64 dreiZeilen() {
        const qint64 a = insert("stugrp", "grp_nid", {{"grp_cbez", "A-Teile"}});
        const qint64 b = insert("stugrp", "grp_nid", {{"grp_cbez", "B-Teile"}});
        const qint64 doc1 = insert("bestell", "bes_nid", {{"bes_nfracht", 15}});
        const qint64 doc2 = insert("bestell", "bes_nid", {{"bes_nfracht", 7.5}});
        const qint64 p1 = insert("bestelldetails", "bdt_nid", {{"bdt_nbesid", doc1}});
        const qint64 p2 = insert("bestelldetails", "bdt_nid", {{"bdt_nbesid", doc1}});
        const qint64 p3 = insert("bestelldetails", "bdt_nid", {{"bdt_nbesid", doc2}});
        const qint64 x = artikel({{"art_ckbez", "Gestell"}, {"art_nmenge", 1}, {"art_nvk", 99}});
        const qint64 c1 = artikel({{"art_ckbez", "Blech"}});
        l1 = zeile(x, {{"stu_nuartid", c1}, {"stu_ngrpid", a}, {"stu_nmenge", 2}, {"stu_nek", 10}, {"stu_npreis", 10}, {"stu_nkalk4", 5},
                       {"stu_nkalk1", 1.25}, {"stu_nbfaktor", 1.5}, {"stu_nbeschichtung", 2}, {"stu_ngew", 1.2345}, {"stu_lgew", true},
                       {"stu_nkalk2", 3}, {"stu_nbdtid", p1}});
        l2 = zeile(x, {{"stu_ngrpid", a}, {"stu_nmenge", 1}, {"stu_nek", 40}, {"stu_npreis", 40}, {"stu_nkalk1", 1.1}, {"stu_ngew", 5},
                       {"stu_ngew2", 4.5}, {"stu_nbdtid", p2}});
        l3 = zeile(x, {{"stu_ngrpid", b}, {"stu_nmenge", 3}, {"stu_nek", 5}, {"stu_npreis", 5}, {"stu_nkalk1", 1.1}, {"stu_nbdtid", p3}});
        zeile(x, {{"stu_nstuid2", l1}, {"stu_ngrpid", a}, {"stu_nmenge", 100}, {"stu_nek", 100}, {"stu_npreis", 100}, {"stu_nkalk1", 1}});
        zeile(c1, {{"stu_nmenge", 7}, {"stu_npreis", 70}, {"stu_nkalk1", 1}});
        zeit(x, {{"sol_nte", 6}, {"sol_ntr", 30}, {"sol_nstdsatz", 60}, {"sol_nmenge", 2}, {"sol_nferid", 1}});
        zeit(x, {{"sol_nte", 12}, {"sol_ntr", 0}, {"sol_nstdsatz", 50}, {"sol_nmenge", 1}, {"sol_nferid", 2}});
        return x;
    }

    Aufrufe aufrufe;
    Seite seite;
    qint64 l1 = 0, l2 = 0, l3 = 0;
};

TEST_P(KalkRefresh, ThreeLinesTwoSetTimesAndFreightOfTwoDocumentsRollUp) {
    const qint64 x = dreiZeilen();
    auto s = oeffnen(x);
    articles::KostenKalkulation k(*s, x);
    k.setSeite(&seite);
    const auto preis = k.kalkrefresh();
    ASSERT_TRUE(preis);
    const articles::KalkErgebnis& e = k.ergebnis();
    EXPECT_EQ(e.ekSumme, d("76.00"));
    EXPECT_EQ(e.vkSumme, d("86.76"));  // 2 x r2(10.50 x 1.25) + 40 x 1.10 + 3 x 5 x 1.10
    EXPECT_EQ(e.beschichtSumme, d("6.00"));
    EXPECT_EQ(e.gewichtSumme, d("6.969"));  // finished weight 4.5 wins over 5
    EXPECT_EQ(e.gewpreisSumme, d("7.41"));
    EXPECT_EQ(e.lohnGewSumme, d("-79.35"));
    EXPECT_EQ(e.fracht, d("22.50")) << "document 1 counts once for its two lines";
    EXPECT_EQ(e.lohn, d("52.00"));
    EXPECT_EQ(e.summeStd, d("0.90"));
    EXPECT_EQ(e.herstellkosten, d("167.26"));
    EXPECT_EQ(e.gewichtskosten, d("13.41"));
    EXPECT_EQ(e.kalkpreis, d("183.99"));
    EXPECT_EQ(*preis, d("183.99")) << "lot size 1: the lot price is the calculated price";
    EXPECT_EQ(aufrufe.mat, 1);
    EXPECT_EQ(seite.gezeigt, 1);
    ASSERT_EQ(e.bericht.size(), 3u);
    EXPECT_EQ(e.bericht[0].artCkbez, QStringLiteral("Blech"));

    // Grouped by cost type and sales factor, in that order.
    struct Row {
        const char* name;
        const char* ek;
        const char* zuschlag;
    };
    const std::vector<Row> rows = {{"A-Teile", "40", "10"}, {"A-Teile", "21", "25"}, {"B-Teile", "15", "10"}};
    ASSERT_EQ(e.artgrp.size(), rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(e.artgrp[i].name, QString::fromUtf8(rows[i].name)) << i;
        EXPECT_EQ(e.artgrp[i].ekpreis, d(rows[i].ek)) << i;
        EXPECT_EQ(e.artgrp[i].zuschlag, d(rows[i].zuschlag)) << i;
    }

    // The detailed view: one row per line, named by the component without a line text.
    ASSERT_TRUE(k.kalkrefresh(true));
    ASSERT_EQ(k.ergebnis().artgrp.size(), 3u);
    EXPECT_EQ(k.ergebnis().artgrp[0].name, QStringLiteral("Blech"));
    EXPECT_FALSE(k.changefaktoren()) << "nothing is written back from the detailed view";
}

TEST_P(KalkRefresh, EditingOneFactorOfACostTypeChangesOnlyItsLinesInTheBuffer) {
    const qint64 x = dreiZeilen();
    auto s = oeffnen(x);
    articles::KostenKalkulation k(*s, x);
    k.setSeite(&seite);
    ASSERT_TRUE(k.kalkrefresh());
    const qint64 before = versionen();
    k.curartgrp()[0].zuschlag = d("12.5");  // A-Teile at 10 %
    EXPECT_TRUE(k.changefaktoren());
    EXPECT_TRUE(k.neuberechnungFaellig());
    const db::Cursor& lines = *s->cursor("stueckliste");
    const auto factor = [&](qint64 line) {
        for (int r = 0; r < lines.rowCount(); ++r)
            if (lines.value(r, lines.fieldIndex("stu_nid")).toInt() == line)
                return lines.value(r, lines.fieldIndex("stu_nkalk1")).toDecimal();
        return Decimal(-1);
    };
    EXPECT_EQ(factor(l2), d("1.125")) << "12.5 % is kept, not 1.13";
    EXPECT_EQ(factor(l1), d("1.25")) << "same cost type, other factor";
    EXPECT_EQ(factor(l3), d("1.1")) << "same factor, other cost type";
    EXPECT_EQ(versionen(), before) << "nothing committed";

    ASSERT_TRUE(k.neuberechnen());
    EXPECT_FALSE(k.neuberechnungFaellig());
    EXPECT_EQ(k.ergebnis().artgrp[0].zuschlag, d("12.50"));
    EXPECT_EQ(k.ergebnis().vkSumme, d("87.76"));  // 40 x 1.125 = 45.00 instead of 44.00

    // The rate of production stage 1 goes to its set times only.
    k.curlohntmp()[0].satz = d("120");
    EXPECT_TRUE(k.changelohn());
    ASSERT_TRUE(k.neuberechnen());
    EXPECT_EQ(k.ergebnis().lohn, d("94.00"));  // 2 x 12 + 60 + 10

    // The form's save keeps four decimals on the engine.
    ASSERT_TRUE(s->commitAll().ok);
    EXPECT_EQ(dec(scalar("SELECT stu_nkalk1 FROM stueckliste WHERE stu_nid = ?", {l2}).toString().toUtf8().constData()),
              d("1.125"));
}

TEST_P(KalkRefresh, TheRollUpReadsTheBufferAndCommitsNothing) {
    const qint64 x = dreiZeilen();
    db->exec("UPDATE artikel SET art_lvk = ? WHERE art_nid = ?", {true, x});
    auto s = oeffnen(x);
    s->cursor("stueckliste")->first();
    db::Cursor& lines = *s->cursor("stueckliste");
    for (int r = 0; r < lines.rowCount(); ++r)
        if (lines.value(r, lines.fieldIndex("stu_nid")).toInt() == l3)
            lines.setValue(r, lines.fieldIndex("stu_nek"), db::Value::numeric(6, 2));  // the unit price follows it
    const qint64 before = versionen();
    articles::KostenKalkulation k(*s, x);
    k.setSeite(&seite);
    ASSERT_TRUE(k.kalkrefresh());
    EXPECT_EQ(k.ergebnis().ekSumme, d("79.00")) << "the edited price of the buffer counts";
    EXPECT_EQ(k.neukalk(d("10")), k.neukalk(d("10")));
    EXPECT_EQ(versionen(), before);
    EXPECT_EQ(scalar("SELECT stu_npreis FROM stueckliste WHERE stu_nid = ?", {l3}).toDouble(), 5.0);
    db::Cursor& art = *s->cursor("artikel");
    EXPECT_EQ(art.value("art_nvk").toDecimal(), k.ergebnis().kalkpreis) << "art_lvk: the calculated price in the buffer";
    EXPECT_EQ(art.value("art_nmenge").toInt(), 1) << "the price for a quantity leaves the lot size";
    EXPECT_EQ(scalar("SELECT art_nvk FROM artikel WHERE art_nid = ?", {x}).toDouble(), 99.0);
}

TEST_P(KalkRefresh, LotSizeSpreadsTheSetUp) {
    const qint64 y = artikel({{"art_ckbez", "Welle"}, {"art_nmenge", 10}});
    zeit(y, {{"sol_nte", 2}, {"sol_ntr", 30}, {"sol_nstdsatz", 60}, {"sol_nmenge", 1}, {"sol_nferid", 1}});
    auto s = oeffnen(y);
    articles::KostenKalkulation k(*s, y);
    k.setSeite(&seite);
    const auto preis = k.kalkrefresh();
    ASSERT_TRUE(preis);
    EXPECT_TRUE(k.ergebnis().losPanel);
    EXPECT_EQ(k.ergebnis().losLohnStueck, d("5.00"));  // 2 + 30 / 10
    EXPECT_EQ(k.ergebnis().losLohnGesamt, d("50.00"));  // 2 x 10 + 30
    EXPECT_EQ(k.ergebnis().herstellkosten, d("32.00"));
    EXPECT_EQ(*preis, d("5.50"));

    // The same at a quantity asked for, while the article keeps lot size 10; 0 asks nothing.
    s->cursor("artikel")->setValue("art_nmenge", db::Value(qint64(1)));
    EXPECT_EQ(k.neukalk(d("10")), d("5.50"));
    EXPECT_EQ(s->cursor("artikel")->value("art_nmenge").toInt(), 1);
    ASSERT_TRUE(k.kalkrefresh());
    EXPECT_EQ(k.ergebnis().losLohnStueck, d("32.00")) << "lot size 1: the plain labour";
    const int mat = aufrufe.mat;
    EXPECT_EQ(k.neukalk(Decimal()), Decimal());
    EXPECT_EQ(aufrufe.mat, mat);
}

TEST_P(KalkRefresh, WithoutPageOrRoutinesNothingIsComputedOrWritten) {
    const qint64 y = artikel({{"art_ckbez", "Welle"}, {"art_lvk", true}, {"art_nvk", 12}, {"art_nfert", 4}, {"art_nadtid", 5},
                              {"art_nvpe", 2}});
    auto s = oeffnen(y);
    articles::KostenKalkulation k(*s, y);
    EXPECT_FALSE(k.kalkrefresh()) << "the costing page was never built";
    k.getoldkalk();
    EXPECT_EQ(k.kalkchanged, Decimal());
    EXPECT_TRUE(messages.shown().empty());

    k.setSeite(&seite);
    articles::setKalkDienste({});
    EXPECT_FALSE(k.kalkrefresh());
    EXPECT_EQ(messages.shownTexts(), QStringList{QStringLiteral("Die Materialkalkulation ist nicht verfügbar.")});
    EXPECT_FALSE(s->hasPendingChanges());

    // A position-bound calculation remembers its price per sales unit once.
    articles::setKalkDienste(fixtureDienste(aufrufe));
    zeit(y, {{"sol_nte", 60}, {"sol_nstdsatz", 20}, {"sol_nmenge", 1}});
    frame::sql_requery(*s, "sollzeit", y);
    k.getoldkalk();
    EXPECT_FALSE(k.ergebnis().losPanel);
    EXPECT_EQ(k.kalkchanged, d("11.00"));  // r2(20 x 1.1) / 2
    s->cursor("sollzeit")->setValue("sol_nstdsatz", db::Value::numeric(40, 2));
    k.getoldkalk();
    EXPECT_EQ(k.kalkchanged, d("11.00"));
}

TEST_P(KalkRefresh, SalesPriceFollowsFlagsAndSettings) {
    struct Case {
        const char* name;
        bool lvk, lvk2;
        const char* niemals;
        int answer;  // 0: no question expected
        const char* expected;
    };
    const std::vector<Case> cases = {
        {"from purchase price", false, true, "0", 0, "15.00"},
        {"from purchase price, never automatic", false, true, "1", 0, "12.00"},
        {"formula, never automatic", true, false, "1", 0, "12.00"},
        {"formula flag set", true, false, "0", 0, "20.00"},
        {"asked, no", false, false, "0", frame::ResultNo, "12.00"},
        {"asked, yes", false, false, "0", frame::ResultYes, "20.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        globaleEinstellungen(QByteArray("vkNiemalsAutomatisch=") + c.niemals + "\r\n");
        const qint64 a = artikel({{"art_nek", 10}, {"art_nvpe", 1}, {"art_nkalk", 50}, {"art_nvk", 12}, {"art_lvk", c.lvk},
                                  {"art_lvk2", c.lvk2}});
        auto s = oeffnen(a);
        articles::KostenKalkulation k(*s, a);
        const std::size_t shown = messages.shown().size();
        if (c.answer)
            messages.answerMessage(c.answer);
        k.vkpreis();
        EXPECT_EQ(s->cursor("artikel")->value("art_nvk").toDecimal(), d(c.expected));
        EXPECT_EQ(messages.shown().size() - shown, c.answer ? 1u : 0u);
        if (c.lvk && std::string(c.niemals) == "1") {
            // The roll-up itself still follows art_lvk.
            k.setSeite(&seite);
            ASSERT_TRUE(k.kalkrefresh());
            EXPECT_EQ(s->cursor("artikel")->value("art_nvk").toDecimal(), d("0.00"));
        }
    }
    EXPECT_TRUE(messages.problems().isEmpty()) << messages.problems().join("; ").toStdString();
}

INSTANTIATE_TEST_SUITE_P(Engines, KalkRefresh, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
}  // namespace mivo::test
