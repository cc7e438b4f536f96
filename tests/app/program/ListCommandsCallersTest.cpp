// The purchase and production commands of the main list as the program registers them, on a
// new tenant: the members' rules, a merged order reopened in its form with the sums of its
// sources, and production orders from the stock list and from the scrap list.
#include "frame/core/AppContext.h"
#include "frame/core/GlobalSettings.h"
#include "frame/dialogs/ScriptedMessageService.h"
#include "frame/nav/EntryForms.h"
#include "platform/db/DataSession.h"
#include "platform/db/StoredValues.h"
#include "production/listcommands/Produktionsauftrag.h"
#include "purchase/forms/BestellForm.h"
#include "purchase/fromlist/Zusammenfassen.h"
#include "sales/documents/forms/AuftragForm.h"
#include "tests/app/program/ProgramTenant.h"
#include "tests/support/SchemaTables.h"
#include "ui/base/BaseGrid.h"
#include "navigator/ToolbarMembers.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <gtest/gtest.h>

namespace mivo::test {
namespace {

QString s(const char* t) { return QString::fromUtf8(t); }

class ListCommandsCallers : public ProgramTenant {
protected:
    void SetUp() override {
        ProgramTenant::SetUp();
        // The document form reads the shipped print definitions once per process, from the
        // program folder of the first caller.
        QDir(home.path()).mkpath(s("menu"));
        QFile::copy(s(MIVO_SOURCE_DIR "/menu/ausdrucke.csv"), home.filePath(s("menu/ausdrucke.csv")));
    }
    // Removes the purchase and sales forms a test left open before the tenant goes. The QPointer
    // list covers the case that deleting one window destroys another one still in the list.
    void TearDown() override {
        QList<QPointer<QWidget>> fenster;
        for (QWidget* w : QApplication::topLevelWidgets())
            fenster << w;
        for (const QPointer<QWidget>& w : fenster)
            if (w && (qobject_cast<purchase::forms::BestellForm*>(w.data()) || qobject_cast<sales::forms::AuftragForm*>(w.data())))
                delete w.data();
        ProgramTenant::TearDown();
    }
    // Inserts one row and returns its key, which the tests use to link further rows to it.
    qint64 zeile(const char* table, const char* key, const QVariantMap& v) { return insertKeyedRow(*db, s(table), s(key), v); }
    // Reads a single value: the first column of the query's first row.
    QVariant wert(const char* sql, const QVariantList& params = {}) { return db->scalar(s(sql), params); }
};

TEST_P(ListCommandsCallers, MembersFollowTheirRules) {
    // Looks a toolbar member up by name and returns null for an unknown one. The pointer is used
    // after the loop has ended, so it relies on memberCommands() handing out a lasting list.
    const auto member = [](const char* name) -> const navigator::MemberCommand* {
        for (const navigator::MemberCommand& m : navigator::memberCommands())
            if (m.name == s(name))
                return &m;
        return nullptr;
    };
    for (const char* typeSwitch : {"bestellen", "raffen", "raffen2"}) {
        const navigator::MemberCommand* m = member(typeSwitch);
        ASSERT_NE(m, nullptr) << typeSwitch;
        // These three must carry no rule of their own but still have a click handler.
        EXPECT_FALSE(m->rule) << typeSwitch << ": shown by the per-type switch";
        EXPECT_TRUE(m->click) << typeSwitch;
    }
    // Each case gives a member, a list type, the one right granted on the node, and whether the
    // button should show. "zusammenfassen" on type 12 shows with right 34 and stays away without
    // it, while types 13 and 14 refuse it even with the right.
    const struct {
        const char* member;
        int typ;
        int recht;  // the right granted on the node's key; 0 none
        bool sichtbar;
    } faelle[] = {{"anfrage", -3001, 0, true},       {"anfrage", 40, 0, true},         {"anfrage", 12, 0, false},
                  {"zusammenfassen", 12, 34, true},  {"zusammenfassen", 1214, 34, true}, {"zusammenfassen", 12, 0, false},
                  {"zusammenfassen", 13, 34, false}, {"zusammenfassen", 14, 34, false},  {"Basebutton25", -3001, 0, true},
                  {"Basebutton25", -3002, 0, true},  {"Basebutton25", -1299, 0, true},  {"Basebutton25", 2, 0, false}};
    for (const auto& f : faelle) {
        SCOPED_TRACE(std::string(f.member) + " " + std::to_string(f.typ));
        const navigator::MemberCommand* m = member(f.member);
        ASSERT_NE(m, nullptr);
        ASSERT_TRUE(m->rule);
        navigator::ToolbarContext c;
        c.akt_typ = f.typ;
        // The general right is refused throughout, so a button can only show through the node's
        // right or without any right.
        c.right = [](int) { return false; };
        // Only the right named in the case is granted. With recht 0, a question for right 34 is
        // answered with false.
        c.nodeRight = [&f](int r) { return r == f.recht; };
        EXPECT_EQ(m->rule(c), f.sichtbar);
    }
    EXPECT_TRUE(member("Basebutton25")->lAlwaysEnabled);
    // Type 14 was refused in the table above even with right 34. With this setting at "1" the same
    // type shows the button, so the setting must be saved before the rule is asked.
    frame::savetestsetting(s("zusammenfassenFuerLieferscheine"), s("1"));
    navigator::ToolbarContext lieferscheine;
    lieferscheine.akt_typ = 14;
    // The context sets nothing but the list type, so no right is granted here.
    EXPECT_TRUE(member("zusammenfassen")->rule(lieferscheine));
}

// Two orders of one supplier merged and the new one opened in the purchase form: its total is
// the sum of the sources'.
TEST_P(ListCommandsCallers, AMergedOrderReopenedShowsTheSums) {
    const qint64 lieferant = zeile("adresse", "adr_nid", {{s("adr_cmatch"), s("STAHL")}});
    QVariantList belege;
    // Two orders with one position each: 10 at 12.50 makes 125.00, and 4 at 30 makes 120.00.
    // Supplier, position number and text are the same, so the positions differ only in quantity
    // and price.
    for (const auto& [nummer, menge, preis] : {std::tuple{"5001", "10", "12.50"}, std::tuple{"5002", "4", "30"}}) {
        const qint64 b = zeile("bestell", "bes_nid", {{s("bes_nstatus"), 0}, {s("bes_nadrid"), lieferant}, {s("bes_nextid"), s(nummer)}});
        zeile("bestelldetails", "bdt_nid",
              {{s("bdt_nbesid"), b}, {s("bdt_npos"), s("001")}, {s("bdt_nmenge"), s(menge)}, {s("bdt_npreis"), s(preis)},
               {s("bdt_mpos"), s("Rohr")}});
        belege << b;
    }
    frame::ScriptedMessageService m;
    db::DataSession session(*db);
    const auto e = purchase::fromlist::zusammenfassen(session, {belege[0].toLongLong(), belege[1].toLongLong()}, nullptr);
    // A key of 0 means that no merged order came about; the messages shown then say why.
    ASSERT_NE(e.neu, 0) << m.shownTexts().join(u'|').toStdString();
    ASSERT_TRUE(nav::openEntryForm({s("bestell"), {e.neu}}));
    // openEntryForm does not hand the form back, so it is looked up among the visible windows.
    purchase::forms::BestellForm* form = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* f = qobject_cast<purchase::forms::BestellForm*>(w); f && f->isVisible())
            form = f;
    ASSERT_NE(form, nullptr);
    // The field shows the German form with a decimal comma, hence "245,00".
    EXPECT_EQ(form->bestelltWert()->text(), s("245,00")) << "125.00 + 120.00";
    EXPECT_EQ(form->positionsliste()->model()->rowCount(), 2) << "two prices: two positions";
}

// From the stock list: one position per article with a production quantity; from the scrap
// list: the scrapped position copied for the scrapped quantity, the scrap record done.
TEST_P(ListCommandsCallers, ProductionOrdersFromTheStockAndScrapLists) {
    // The tenant's own company, marked by adr_leigen. The production order must be addressed to
    // it, which is checked below through auf_nadrid.
    const qint64 firma = zeile("adresse", "adr_nid", {{s("adr_cmatch"), s("EIGEN")}, {s("adr_leigen"), true}});
    zeile("anschrift", "ans_nid", {{s("ans_nadrid"), firma}, {s("ans_nstans"), 0}, {s("ans_mans"), s("Eigen GmbH\rWerkstr. 1")}});
    // The number range and the folder below share the key PROD1. The mask PR-#### starting at 1
    // gives PR-0001 and PR-0002 for the two orders of this test.
    zeile("nummern", "num_nid", {{s("num_ckey"), s("PROD1")}, {s("num_cmaske"), s("PR-####")}, {s("num_nvon"), 1}, {s("num_nbis"), 9999},
                                 {s("num_ntyp"), 1}});
    // The folder the new order must be filed in; its key is compared with akt_nkatid further down.
    const qint64 ordner = zeile("kategorien", "kat_nid", {{s("kat_ntyp"), 2011}, {s("kat_ctext"), s("Produktion")}, {s("kat_ckey"), s("PROD1")}});
    std::vector<qint64> artikel;
    for (const char* name : {"Gehäuse", "Deckel", "Boden"})
        artikel.push_back(zeile("artikel", "art_nid", {{s("art_cname"), s(name)}, {s("art_ckbez"), s(name)}}));
    // A marker value: creating the order must leave the navigator's current key as it was, which
    // is checked after the first order.
    frame::appContext().nav.akt_ckey = s("VORHER");
    frame::ScriptedMessageService m;
    db::DataSession session(*db);
    // Three rows as the list would pass them, with quantities as text. The second has quantity 0
    // and must give no position, so three rows lead to two positions.
    const std::vector<QVariantMap> lager{{{s("interne_id"), artikel[0]}, {s("produktionsmenge"), s("5")}},
                                         {{s("interne_id"), artikel[1]}, {s("produktionsmenge"), s("0")}},
                                         {{s("interne_id"), artikel[2]}, {s("produktionsmenge"), s("2")}}};
    const qint64 auf = production::listcommands::produktionsauftrag(session, -3001, lager);
    // 0 stands for no order; the collected messages are then printed with the failure.
    ASSERT_NE(auf, 0) << m.shownTexts().join(u'|').toStdString();
    EXPECT_EQ(wert("SELECT auf_nstatus FROM auftrag WHERE auf_nid = ?", {auf}).toInt(), 11);
    EXPECT_TRUE(db::storedBool(wert("SELECT auf_lprod FROM auftrag WHERE auf_nid = ?", {auf})));
    EXPECT_EQ(wert("SELECT auf_cfaufnr FROM auftrag WHERE auf_nid = ?", {auf}).toString().trimmed(), s("PR-0001"));
    EXPECT_EQ(wert("SELECT auf_nadrid FROM auftrag WHERE auf_nid = ?", {auf}).toLongLong(), firma);
    EXPECT_EQ(wert("SELECT COUNT(*) FROM katzuordnung WHERE akt_nzuord = ? AND akt_nkatid = ?", {auf, ordner}).toInt(), 1);
    // Deleted rows stay in the table with a mark, so the counts have to leave them out. The
    // literal for false comes from the database object because the engines write it differently.
    const QString live = s(" AND row_deleted = ") + db->falseLiteral();
    EXPECT_EQ(wert(("SELECT COUNT(*) FROM auftragdetail WHERE adt_naufid = ?" + live.toStdString()).c_str(), {auf}).toInt(), 2);
    // Normalizing drops trailing zeros, so a stored 2.0000 also compares equal to "2".
    EXPECT_EQ(db::storedDecimal(wert(("SELECT adt_nmenge FROM auftragdetail WHERE adt_naufid = ? AND adt_nartid = ?" + live.toStdString()).c_str(),
                                     {auf, artikel[2]}))
                  .normalized()
                  .toString(),
              s("2"));
    EXPECT_EQ(frame::appContext().nav.akt_ckey, s("VORHER"));

    // The first article's position in the new order, made for a quantity of 5, serves as the
    // source of the scrap record.
    const qint64 quelle = wert(("SELECT adt_nid FROM auftragdetail WHERE adt_naufid = ? AND adt_nartid = ?" + live.toStdString()).c_str(),
                               {auf, artikel[0]})
                              .toLongLong();
    // Three of the five pieces are recorded as scrap. The list row below carries the keys of this
    // record, of its position and of the article.
    const qint64 schrott = zeile("ausschuss", "aus_nid", {{s("aus_nadtid"), quelle}, {s("aus_nmenge"), 3}});
    const std::vector<QVariantMap> ausschuss{
        {{s("interne_id"), schrott}, {s("interne_adtid"), quelle}, {s("interne_artid"), artikel[0]}, {s("ausschuss"), s("3")}}};
    // The same function with the scrap list's type, -1299, and a row holding a scrap quantity
    // instead of a production quantity.
    const qint64 zweiter = production::listcommands::produktionsauftrag(session, -1299, ausschuss);
    ASSERT_NE(zweiter, 0) << m.shownTexts().join(u'|').toStdString();
    EXPECT_EQ(wert("SELECT auf_cfaufnr FROM auftrag WHERE auf_nid = ?", {zweiter}).toString().trimmed(), s("PR-0002"));
    // The copied position must carry the scrapped 3, not the 5 of its source.
    EXPECT_EQ(db::storedDecimal(wert(("SELECT adt_nmenge FROM auftragdetail WHERE adt_naufid = ?" + live.toStdString()).c_str(), {zweiter}))
                  .normalized()
                  .toString(),
              s("3"));
    // The scrap record must be marked done once the order exists; storedBool reads the flag the
    // same way on each engine.
    EXPECT_TRUE(db::storedBool(wert("SELECT aus_lerledigt FROM ausschuss WHERE aus_nid = ?", {schrott})));
}

INSTANTIATE_TEST_SUITE_P(Engines, ListCommandsCallers, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
