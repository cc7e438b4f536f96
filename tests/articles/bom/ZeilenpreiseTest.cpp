// The line price roll-up, the price update from the article master, the take-over of saved
// prices, and two workstations over one line.
#include "tests/articles/bom/BomTenant.h"

#include "articles/bom/Zeilenpreise.h"
#include "frame/core/GlobalSettings.h"

namespace mivo::test {
namespace {

using articles::bom::AufrollArt;

// Each stage is rounded before the next uses it. In the first case 5 % of 10.00 is 0.50, a quarter
// of 10.50 is 2.625 and shows as 2.63, the sum is 13.13, and 3 x 13.13 = 39.39. Multiplying the
// unrounded 13.125 by 3 would give 39.38.
TEST(Aufrollung, OneComputationForGridAndTree) {
    struct Fall {
        const char* name;
        AufrollArt art;
        const char *P, *w, *f, *q, *verabs, *nek;
        const char *W, *G, *S, *T;
    };
    const AufrollArt drei{3, false};
    // The second value turns on the absolute waste: 0.5 x 12 = 6.00 is then used in place of 5 %
    // of 10.00. An absolute waste of 0 falls back to the percentage, which gives 0.50.
    const AufrollArt absolut{2, true};
    const Fall faelle[] = {
        {"grid", AufrollArt::gitter(), "10.00", "5", "1.25", "3", "0", "0", "0.50", "2.63", "13.13", "39.39"},
        {"tree with three decimals", drei, "10.00", "5", "1.25", "3", "0", "0", "0.500", "2.625", "13.13", "39.39"},
        {"absolute waste", absolut, "10.00", "5", "1", "1", "0.5", "12", "6.00", "0.00", "16.00", "16.00"},
        {"absolute waste 0 takes the percentage", absolut, "10.00", "5", "1", "1", "0", "12", "0.50", "0.00", "10.50", "10.50"},
        {"no line", AufrollArt::gitter(), "0", "0", "0", "0", "0", "0", "0.00", "0.00", "0.00", "0.00"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const auto a = articles::bom::aufrollen(dec(f.P), dec(f.w), dec(f.f), dec(f.q), f.art, dec(f.verabs), dec(f.nek));
        // The results are compared as text so that the number of decimals counts too: "0.50" and
        // "0.500" are the same number but different answers.
        EXPECT_EQ(a.W.toString(), f.W);
        EXPECT_EQ(a.G.toString(), f.G);
        EXPECT_EQ(a.S.toString(), f.S);
        EXPECT_EQ(a.T.toString(), f.T);
    }
}

// The fixture stores one bill with three kinds of line: l1 lags behind its article master, l2
// agrees with it, and frei has no article at all. The tests work on the page's buffers in s and
// look at the database separately through scalar().
class Zeilenpreise : public BomTenant {
protected:
    void SetUp() override {
        BomTenant::SetUp();
        stk = unit("Stk", 4);
        // The master price of 100 with its surcharge of 10 makes 110, while line l1 is stored with
        // 100. That gap is what the price update has to find.
        k1 = artikel("K-1", {{"art_nek", 100}, {"art_nekzu", 10}, {"art_cdatei", "zeichnung.pdf\r\nfoto.jpg"}});
        k2 = artikel("K-2", {{"art_nek", 20}, {"art_nekzu", 0}});
        // The owner already lists the drawing, in capitals. The take-over of saved prices has to
        // recognise it as the component's zeichnung.pdf.
        owner = artikel("P-1", {{"art_cdatei", "ZEICHNUNG.PDF"}});
        l1 = zeile(owner, k1, 3, "10", {{"stu_nek", 100}, {"stu_neinid", stk}, {"stu_neinid2", stk}, {"stu_nkalk1", 1.25},
                                        {"stu_nkalk4", 5}, {"stu_nsort", 1}});
        l2 = zeile(owner, k2, 1, "20", {{"stu_nek", 20}, {"stu_neinid", stk}, {"stu_neinid2", stk}, {"stu_nsort", 2}});
        frei = zeile(owner, 0, 1, "30", {{"stu_nek", 7}, {"stu_cartbez", "Montage"}, {"stu_nsort", 3}});
        s = session();
        // The page is opened last because its buffers are to hold the rows inserted above.
        seiteOeffnen(*s, owner);
    }
    db::Cursor& l() { return *s->cursor("stueckliste"); }
    db::Cursor& art() { return *s->cursor("artikel"); }
    // Reading a field moves the page to that line and leaves it there. A test that depends on the
    // current line has to locate it again afterwards.
    QString feld(qint64 id, const char* f) {
        l().locateById(id);
        return dtext(l().value(f));
    }
    std::unique_ptr<db::DataSession> s;
    qint64 stk = 0, k1 = 0, k2 = 0, owner = 0, l1 = 0, l2 = 0, frei = 0;
};

TEST_P(Zeilenpreise, TheCurrentLineIsRecalculatedAndRolledUp) {
    l().locateById(l1);
    l().setValue("stu_nek", db::Value::numeric(dec("10"), 2));
    // The line to recalculate is the one the cursor stands on; the owner only names the bill. With
    // the price set to 10, quantity 3, factor 1.25 and 5 % waste, the figures match the first grid
    // case.
    const auto r = articles::bom::zeileAufrollen(*s, owner);
    EXPECT_EQ(r.werte.P.toString(), "10.00");
    EXPECT_EQ(r.werte.W.toString(), "0.50");
    EXPECT_EQ(r.werte.G.toString(), "2.63");
    EXPECT_EQ(r.werte.S.toString(), "13.13");
    EXPECT_EQ(r.werte.T.toString(), "39.39");
    EXPECT_TRUE(r.preisGeaendert);
    EXPECT_EQ(l().id(), l1) << "the page stands on its line again";

    // The article without lines gets its own session, so its page does not replace the buffers of
    // s.
    auto leer = session();
    const qint64 ohne = artikel("P-2");
    seiteOeffnen(*leer, ohne);
    const auto z = articles::bom::zeileAufrollen(*leer, ohne);
    EXPECT_TRUE(z.werte.P.isZero() && z.werte.S.isZero() && z.werte.T.isZero()) << "an empty bill shows zeros";
}

TEST_P(Zeilenpreise, ThePriceUpdateTakesTheMasterPriceWithSurcharge) {
    // The answer has to be set before the call, because the question is asked inside it.
    messages.answerMessage(frame::ResultYes);
    // Only l1 counts. The price of l2 is already 20 with no surcharge, and the free-text line has
    // no master price to take.
    EXPECT_EQ(articles::bom::ekPreiseAktualisieren(*s, owner), 1);
    EXPECT_EQ(feld(l1, "stu_nek"), "110");
    // stu_npreis holds the price before waste and factor: it becomes 110 although the line carries
    // 5 % and 1.25.
    EXPECT_EQ(feld(l1, "stu_npreis"), "110") << "every line recalculated";
    EXPECT_EQ(feld(frei, "stu_nek"), "7") << "a free-text line keeps its price";
    // This has to stop the test when a message is missing, since the next checks index the list.
    ASSERT_GE(messages.shown().size(), 2u);
    EXPECT_EQ(messages.shown()[0].text, "Möchten Sie wirklich die EK-Preise aktualisieren?");
    EXPECT_EQ(messages.shown()[0].title, "EK-Preise aktualisieren");
    EXPECT_EQ(messages.shown()[1].text, "Es wurde ein Preis angepasst");
    EXPECT_EQ(messages.shown()[1].title, "EK-Preise");
    EXPECT_FALSE(art().value("art_dpdatum1").isEmpty()) << "stamped in the owner's buffer";

    // A second run finds every price as in the master: no stamp.
    art().setValue("art_dpdatum1", db::Value(QDateTime()));
    messages.answerMessage(frame::ResultYes);
    // Zero means that the user agreed and nothing differed. A refused question returns no value at
    // all, as checked further down.
    EXPECT_EQ(articles::bom::ekPreiseAktualisieren(*s, owner), 0);
    EXPECT_EQ(messages.shown().back().text, "Es wurde kein Preis angepasst !!");
    EXPECT_TRUE(art().value("art_dpdatum1").isEmpty());

    // Two moved prices, and No changes nothing.
    l().locateById(l1);
    l().setValue("stu_nek", db::Value::numeric(dec("1"), 2));
    l().locateById(l2);
    // Both lines now differ from the master, 1 against 110 and 1 against 20, so the run after Yes
    // has to count two and use the plural text.
    l().setValue("stu_nek", db::Value::numeric(dec("1"), 2));
    messages.answerMessage(frame::ResultNo);
    EXPECT_EQ(articles::bom::ekPreiseAktualisieren(*s, owner), std::nullopt);
    EXPECT_EQ(feld(l1, "stu_nek"), "1");
    messages.answerMessage(frame::ResultYes);
    EXPECT_EQ(articles::bom::ekPreiseAktualisieren(*s, owner), 2);
    EXPECT_EQ(messages.shown().back().text, "Es wurden 2 Preise angepasst");
    // The update changes the page's buffer only. Until the page commits, the table keeps the 100
    // it was set up with.
    EXPECT_EQ(scalar("SELECT stu_nek FROM stueckliste WHERE stu_nid = ?", {l1}).toDouble(), 100.0) << "committed by the page, not here";
}

TEST_P(Zeilenpreise, Preise2TakesWhatAnotherFormSaved) {
    // The sheet-part costing saved a new price and weight for line 1.
    db->exec("UPDATE stueckliste SET stu_nek = 55.5, stu_ngew = 2.25 WHERE stu_nid = ?", {l1});
    l().locateById(l1);
    bool aktualisieren = true;
    // The call copies the stored price and weight into the buffered line and clears the mark
    // passed by reference, so the mark has to be set again before each further call.
    articles::bom::preise2(*s, l1, aktualisieren);
    EXPECT_FALSE(aktualisieren);
    EXPECT_EQ(feld(l1, "stu_nek"), "55.5");
    EXPECT_EQ(feld(l1, "stu_ngew"), "2.25");
    const QString dateien = art().value("art_cdatei").toString();
    EXPECT_EQ(dateien.count("zeichnung.pdf", Qt::CaseInsensitive), 1) << "a name already listed is not added again";
    EXPECT_TRUE(dateien.contains("foto.jpg"));
    // The row was changed behind this session's back, yet the commit has to go through. A buffer
    // still holding the old 100 could not leave 55.5 in the table.
    ASSERT_TRUE(s->commit(l()).ok);
    EXPECT_DOUBLE_EQ(scalar("SELECT stu_nek FROM stueckliste WHERE stu_nid = ?", {l1}).toDouble(), 55.5)
        << "the page's commit keeps the saved price";

    // A manual weight stays; an unknown line only clears the mark.
    db->exec("UPDATE stueckliste SET stu_ngew = 9 WHERE stu_nid = ?", {l1});
    l().locateById(l1);
    // stu_lgew marks the weight as entered by hand, so the stored 9 is not taken and the buffer
    // stays at 2.25.
    l().setValue("stu_lgew", db::Value(true));
    aktualisieren = true;
    articles::bom::preise2(*s, l1, aktualisieren);
    EXPECT_EQ(feld(l1, "stu_ngew"), "2.25");
    aktualisieren = true;
    articles::bom::preise2(*s, 0, aktualisieren);
    EXPECT_FALSE(aktualisieren);
}

TEST_P(Zeilenpreise, APriceUpdateMeetsALineBufferedAtAnotherWorkstation) {
    // Workstation 2 holds the line in its buffer and edits its text.
    auto andere = session();
    // The second page has to be loaded before the price update, so that its buffer still holds the
    // old price of 100 when it saves.
    seiteOeffnen(*andere, owner);
    db::Cursor& fremd = *andere->cursor("stueckliste");
    fremd.locateById(l1);
    fremd.setValue("stu_cartbez", db::Value(QStringLiteral("Rahmen")));
    // Workstation 1 updates the prices and saves.
    messages.answerMessage(frame::ResultYes);
    ASSERT_EQ(articles::bom::ekPreiseAktualisieren(*s, owner), 1);
    ASSERT_TRUE(s->commit(l()).ok);
    // The other save merges: its text and the new price both stand.
    ASSERT_TRUE(andere->commit(fremd).ok);
    EXPECT_EQ(scalar("SELECT stu_cartbez FROM stueckliste WHERE stu_nid = ?", {l1}).toString().trimmed(), "Rahmen");
    EXPECT_DOUBLE_EQ(scalar("SELECT stu_nek FROM stueckliste WHERE stu_nid = ?", {l1}).toDouble(), 110.0);

    // Had it changed the price too, the save is refused naming the price.
    auto dritte = session();
    seiteOeffnen(*dritte, owner);
    db::Cursor& d = *dritte->cursor("stueckliste");
    d.locateById(l2);
    d.setValue("stu_nek", db::Value::numeric(dec("19"), 2));
    l().locateById(l2);
    // The master moves from 20 to 25, so the next update finds just l2; l1 already stands at 110.
    db->exec("UPDATE artikel SET art_nek = 25 WHERE art_nid = ?", {k2});
    messages.answerMessage(frame::ResultYes);
    ASSERT_EQ(articles::bom::ekPreiseAktualisieren(*s, owner), 1);
    ASSERT_TRUE(s->commit(l()).ok);
    // Both sides started from 20 and changed the same field, one to 19 and one to 25. Such a
    // change cannot be merged, so the first save stands.
    const db::CommitResult r = dritte->commit(d);
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.conflictText().contains("stu_nek")) << r.conflictText().toStdString();
    EXPECT_DOUBLE_EQ(scalar("SELECT stu_nek FROM stueckliste WHERE stu_nid = ?", {l2}).toDouble(), 25.0);
}

INSTANTIATE_TEST_SUITE_P(Engines, Zeilenpreise, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
