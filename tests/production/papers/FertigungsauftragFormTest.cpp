// The production-order form and its picker offscreen, on both engines: a new production order's
// defaults, the total of quantity and further positions at OK, typed links, refused numbers, the
// print's refusal without a position, and the picker's answers.
#include "frame/core/GlobalSettings.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "production/papers/forms/FertigungsauftragAuswahlForm.h"
#include "production/papers/forms/FertigungsauftragForm.h"
#include "tests/production/papers/PapiereTenant.h"
#include "ui/base/BaseButton.h"
#include "ui/base/BaseCheckBox.h"
#include "ui/base/BaseTextBox.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <functional>

namespace mivo {
namespace {

using test::PapiereTest;
namespace pf = production::papers::forms;

class FertigungsauftragFormTest : public PapiereTest {
protected:
    void SetUp() override {
        PapiereTest::SetUp();
        frame::saveglobsetting(s("velmorawws"), QString());
    }
    ui::FormSetup setup() {
        ui::FormSetup f;
        f.database = &db();
        return f;
    }
    QString text(const char* sql, const QVariantList& p) { return db().scalar(s(sql), p).toString().trimmed(); }
    double zahl(const char* sql, const QVariantList& p) { return db().scalar(s(sql), p).toDouble(); }
};

TEST_P(FertigungsauftragFormTest, ANewOrderHoldsItsDefaultsAndTheTotalAtOk) {
    const qint64 auf = auftrag("123");
    const qint64 p = position(auf, "1", 3), w1 = position(auf, "2", 2), w2 = position(auf, "3", 4);
    {
        pf::FertigungsauftragForm f(setup(), 0, 0, p);
        ASSERT_TRUE(f.geoeffnet());
        EXPECT_EQ(f.windowTitle(), s("Fertigungsauftrag"));
        f.positionUebernehmen(p);
        f.bez->setText(s("Tor"));
        f.bez->confirm();
        f.okButton()->click();
        const qint64 id = f.farnid();
        EXPECT_EQ(zahl("SELECT far_nadtid FROM fertauftrag WHERE far_nid = ?", {id}), double(p));
        EXPECT_EQ(zahl("SELECT far_nbearb FROM fertauftrag WHERE far_nid = ?", {id}), double(ich));
        EXPECT_EQ(db().scalar(s("SELECT far_ddate FROM fertauftrag WHERE far_nid = ?"), {id}).toDate(), QDate::currentDate());
        // Without further positions the total is the quantity.
        EXPECT_EQ(zahl("SELECT far_ngmenge FROM fertauftrag WHERE far_nid = ?", {id}), 3.0);
    }
    const qint64 id = db().scalar(s("SELECT MAX(far_nid) FROM fertauftrag")).toLongLong();
    pf::FertigungsauftragForm f(setup(), id);
    ASSERT_TRUE(f.geoeffnet());
    EXPECT_EQ(f.verknuepfung->text(), s("123/1"));
    f.weitereHinzufuegen(w1);
    f.weitereHinzufuegen(w2);
    ASSERT_EQ(f.weitere->rowCount(), 2);
    EXPECT_EQ(f.weitere->item(1, 2)->text(), s("3"));
    f.weitere->item(1, 0)->setText(s("5"));  // "Menge" of the further position changed
    f.okButton()->click();
    EXPECT_EQ(zahl("SELECT far_ngmenge FROM fertauftrag WHERE far_nid = ?", {id}), 10.0);  // 3 + 2 + 5
    EXPECT_EQ(anzahl("fertauftrag2", s("fa2_nfarid = ?"), {id}), 2);
}

TEST_P(FertigungsauftragFormTest, TypedLinksAndRefusedNumbers) {
    const qint64 auf = auftrag("123");
    const qint64 p2 = position(auf, "2", 7);
    insert("fertauftrag", "far_nid", {{s("far_nextid"), s("4711")}});
    const qint64 id = insert("fertauftrag", "far_nid", {{s("far_nextid"), s("4712")}, {s("far_nmenge"), 9}});
    pf::FertigungsauftragForm f(setup(), id);
    ASSERT_TRUE(f.geoeffnet());
    struct Fall {
        const char* text;
        bool angenommen;
        const char* meldung;
        qint64 adt;
        double menge;
    } faelle[] = {
        {"123/2", true, nullptr, p2, 7},
        {"999/1", false, "Auftrag/Pos nicht gefunden", p2, 7},  // nothing changes
        {"123", true, "Eingabe ungültig", 0, 1},
        {"123/2", true, nullptr, p2, 7},
        {"", true, nullptr, 0, 1},
    };
    for (const Fall& c : faelle) {
        SCOPED_TRACE(c.text);
        const int vorher = int(meldungen->shownTexts().size());
        f.verknuepfung->setText(s(c.text));
        EXPECT_EQ(f.verknuepfungVerlassen(), c.angenommen);
        const QStringList neu = meldungen->shownTexts().mid(vorher);
        EXPECT_EQ(neu, c.meldung ? QStringList{s(c.meldung)} : QStringList{});
        db::Cursor& zeile = *f.session().cursor(s("fertauftrag"));
        EXPECT_EQ(zeile.value(s("far_nadtid")).toInt(), c.adt);
        EXPECT_EQ(zeile.value(s("far_nmenge")).toDecimal().toDouble(), c.menge);
    }
    // A number another production order holds; letters only while the transfer is set up.
    f.nummer->setText(s("4711"));
    f.nummer->confirm();
    EXPECT_FALSE(f.nummerVerlassen());
    EXPECT_EQ(meldungen->shownTexts().last(), s("Nummer ist bereits vorhanden"));
    f.okButton()->click();
    EXPECT_EQ(meldungen->shownTexts().last(), s("Nummer ist bereits vorhanden"));
    EXPECT_EQ(text("SELECT far_nextid FROM fertauftrag WHERE far_nid = ?", {id}), s("4712"));
    f.nummer->setText(s("12A"));
    f.nummer->confirm();
    EXPECT_TRUE(f.nummerVerlassen());
    // Without a position the print is refused.
    f.drucken();
    EXPECT_EQ(meldungen->shownTexts().last(), s("Bitte ordnen Sie eine Auftragsposition zu"));

    frame::saveglobsetting(s("velmorawws"), s("DSN=velmora"));
    pf::FertigungsauftragForm g(setup(), id);
    ASSERT_TRUE(g.geoeffnet());
    EXPECT_TRUE(g.transfer->isVisibleTo(&g));
    g.nummer->setText(s("12A"));
    g.nummer->confirm();
    EXPECT_FALSE(g.nummerVerlassen());
    EXPECT_EQ(meldungen->shownTexts().last(), s("Nur Ziffern zulässig"));
}

// A status click records the clicking user and, once, the date; a negative folder leaves only OK.
TEST_P(FertigungsauftragFormTest, StatusMarksRecordUserAndFirstDate) {
    const QDate frueher(2026, 1, 5);
    const qint64 id = insert("fertauftrag", "far_nid", {{s("far_nextid"), s("1")}, {s("far_dinfert"), frueher}});
    pf::FertigungsauftragForm f(setup(), id, -1);
    ASSERT_TRUE(f.geoeffnet());
    EXPECT_FALSE(f.cancelButton()->isEnabled());
    db::Cursor& c = *f.session().cursor(s("fertauftrag"));
    f.frei->click();
    EXPECT_TRUE(c.value(s("far_lfrei")).toBool());
    EXPECT_EQ(c.value(s("far_nbearb2")).toInt(), ich);
    EXPECT_EQ(c.value(s("far_dfrei")).toDate(), QDate::currentDate());
    f.infert->click();
    EXPECT_EQ(c.value(s("far_nbearb3")).toInt(), ich);
    EXPECT_EQ(c.value(s("far_dinfert")).toDate(), frueher);  // a date, once filled, stays
    c.setValue(s("far_nbearb2"), db::Value(qint64(0)));
    f.frei->click();  // clearing the mark records the user too
    EXPECT_FALSE(c.value(s("far_lfrei")).toBool());
    EXPECT_EQ(c.value(s("far_nbearb2")).toInt(), ich);
}

TEST_P(FertigungsauftragFormTest, UnknownOrderAndThePickersAnswers) {
    {
        pf::FertigungsauftragForm f(setup(), 987654);
        EXPECT_FALSE(f.geoeffnet());
        EXPECT_EQ(meldungen->shownTexts().last(), s("nicht gefunden"));
    }
    const qint64 zeile = insert("stueckliste", "stu_nid", {{s("stu_cpos"), s("10")}});
    EXPECT_EQ(pf::ufauftrag(db(), zeile), 0);  // none: 0 without showing
    const qint64 a = insert("fertauftrag", "far_nid", {{s("far_nextid"), s("1")}, {s("far_nstuid"), zeile}, {s("far_cbez"), s("Rahmen")}});
    const qint64 b = insert("fertauftrag", "far_nid", {{s("far_nextid"), s("2")}, {s("far_nstuid"), zeile}});
    struct Fall {
        const char* was;
        std::function<void(pf::FertigungsauftragAuswahlForm&)> tun;
        qint64 antwort;
    } faelle[] = {
        {"OK on the second row", [](pf::FertigungsauftragAuswahlForm& p) { p.zeilen->selectRow(1); p.ok->click(); }, b},
        {"double click", [](pf::FertigungsauftragAuswahlForm& p) { emit p.zeilen->cellDoubleClicked(0, 0); }, a},
        {"Neu", [](pf::FertigungsauftragAuswahlForm& p) { p.neu->click(); }, 0},
        {"Abbrechen", [](pf::FertigungsauftragAuswahlForm& p) { p.abbrechen->click(); }, -1},
        {"closed", [](pf::FertigungsauftragAuswahlForm& p) { p.show(); p.close(); }, -1},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        pf::FertigungsauftragAuswahlForm p(db(), zeile);
        ASSERT_EQ(p.zeilen->rowCount(), 2);
        EXPECT_EQ(p.zeilen->item(0, 1)->text(), s("Rahmen"));
        f.tun(p);
        EXPECT_EQ(p.antwort(), f.antwort);
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, FertigungsauftragFormTest, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
}  // namespace mivo
