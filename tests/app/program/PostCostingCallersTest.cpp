// The post-costing routine as the program registers it, reached the way its callers reach it:
// the page "Nachkalkulation" of a sales document opened through the navigator's form opener,
// the position form's page "Nachkalk.", and the navigator's batch that stores the post-costing
// of the marked orders while another workstation edits one of them.
#include "app/LookupServices.h"
#include "frame/dialogs/ScriptedMessageService.h"
#include "frame/nav/EntryForms.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/StoredValues.h"
#include "sales/documents/forms/AuftragForm.h"
#include "sales/documents/forms/BelegSeitenrahmen.h"
#include "sales/positions/editor/PositionEdit.h"
#include "sales/positions/forms/PositionSeite.h"
#include "sales/postcosting/forms/NachkalkPanel.h"
#include "tests/app/program/ProgramTenant.h"
#include "tests/support/SchemaTables.h"
#include "time/Zeittext.h"
#include "ui/base/BaseTextBox.h"
#include "navigator/entries/Nachkalk.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QTableWidget>

namespace mivo::test {
namespace {

QString s(const char* t) { return QString::fromUtf8(t); }
// Dereferences the parse result, so the text must be a valid number. Decimals compare exactly,
// without the rounding of a double.
db::Decimal dz(const char* t) { return *db::Decimal::parse(s(t)); }

// The opener reports only success, so the form is searched among the top-level windows. Hidden
// forms are passed over; without a visible one the result is null.
sales::forms::AuftragForm* offenesFormular() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* f = qobject_cast<sales::forms::AuftragForm*>(w); f && f->isVisible())
            return f;
    return nullptr;
}

// All tests share one order worth 500 with one position and two time entries at an hourly rate of
// 40: 6 hours on the position and 4 on the order alone. The whole document therefore costs 10
// hours and 400, the position 6 hours and 240, and each way into the routine must arrive at these
// figures.
class PostCostingCallers : public ProgramTenant {
protected:
    void SetUp() override {
        ProgramTenant::SetUp();
        // QFile::copy does not create folders, so the target folder has to exist first.
        QDir(home.path()).mkpath(s("menu"));
        QFile::copy(s(MIVO_SOURCE_DIR "/menu/menubaum.csv"), home.filePath(s("menu/menubaum.csv")));
        app::registerLookupServices(*db, s(MIVO_SOURCE_DIR "/menu/menubaum.csv"), nullptr);
        insertKeyedRow(*db, s("umsatzsteuer"), s("ums_nid"),
                       {{s("ums_nsatz"), 19}, {s("ums_nart"), 1}, {s("ums_nguel"), QDate(2000, 1, 1)}, {s("ums_cbez"), s("19 %")}});
        const qint64 kunde = insertKeyedRow(*db, s("adresse"), s("adr_nid"), {{s("adr_cmatch"), s("MEYER")}, {s("adr_ckdnr"), s("10001")}});
        const qint64 arb = insertKeyedRow(*db, s("arbeitsschritte"), s("arb_nid"), {{s("arb_cbez"), s("Schweißen")}, {s("arb_nstdsatz"), 40}});
        const qint64 per = insertKeyedRow(*db, s("person"), s("per_nid"), {{s("per_cname"), s("Huber")}, {s("per_cnachname"), s("Huber")}});
        auf = insertKeyedRow(*db, s("auftrag"), s("auf_nid"),
                             {{s("auf_nstatus"), 11}, {s("auf_nadrid"), kunde}, {s("auf_nust"), 1}, {s("auf_nnkstatus"), 2},
                              {s("auf_nwert"), 500}, {s("auf_cbetreff"), s("Gehäuse")}, {s("auf_cfaufnr"), s("A-0001")}});
        pos = insertKeyedRow(*db, s("auftragdetail"), s("adt_nid"),
                             {{s("adt_naufid"), auf}, {s("adt_npos"), s("1")}, {s("adt_nmenge"), 1}, {s("adt_nvk"), 300}});
        const QDate tag(2026, 3, 2);
        // Position id 0 books the entry on the order without a position. Both entries run from
        // 7:00 to 15:00, yet the expected 6 and 4 hours come from ist_nte, not from the difference
        // of the two times.
        for (const auto& [adt, stunden] : {std::pair{pos, 6.0}, std::pair{qint64(0), 4.0}})
            insertKeyedRow(*db, s("istzeit"), s("ist_nid"),
                           {{s("ist_nperid"), per}, {s("ist_narbid"), arb}, {s("ist_naufid"), auf}, {s("ist_nadtid"), adt}, {s("ist_nart"), 2},
                            {s("ist_nte"), stunden}, {s("ist_tbeginn"), time::stempel(QDateTime(tag, QTime(7, 0)))},
                            {s("ist_ddatum"), time::stempel(QDateTime(tag, QTime(15, 0)))}});
    }
    void TearDown() override {
        // Deleting a form can take other top-level windows with it. A QPointer turns null when its
        // widget dies, so the second loop does not touch a deleted one.
        QList<QPointer<QWidget>> fenster;
        for (QWidget* w : QApplication::topLevelWidgets())
            fenster << w;
        for (const QPointer<QWidget>& w : fenster)
            if (w && qobject_cast<sales::forms::AuftragForm*>(w.data()))
                delete w.data();
        // Comes last, so the forms are gone before the base class clears up what they work on.
        ProgramTenant::TearDown();
    }
    static db::Decimal zahl(sales::postcosting::forms::NachkalkPanel& p, const char* box) { return p.box(s(box))->value().toDecimal(); }
    // The column name is put into the text because SQL cannot bind names; the id is bound as a
    // value.
    QVariant feld(const char* f) { return db->scalar(s("SELECT %1 FROM auftrag WHERE auf_nid = ?").arg(s(f)), {auf}); }

    qint64 auf = 0, pos = 0;
};

// The document's page shows the routine's hours and wages for the whole document and for the
// chosen position; nothing says that a routine is missing.
TEST_P(PostCostingCallers, DocumentPageShowsTheRoutinesFigures) {
    frame::ScriptedMessageService m;
    ASSERT_TRUE(nav::openEntryForm({s("auftrag"), {auf}, false}));
    sales::forms::AuftragForm* f = offenesFormular();
    ASSERT_NE(f, nullptr) << m.shownTexts().join(s(" | ")).toStdString();
    ASSERT_TRUE(f->seitenrahmen()->zeigen(s("Nachkalkulation")));
    // Lets queued events run before the page's content is looked up.
    QApplication::processEvents();
    auto* seite = f->seitenrahmen()->inhalt(s("Nachkalkulation"));
    ASSERT_NE(seite, nullptr);
    auto* p = seite->findChild<sales::postcosting::forms::NachkalkPanel*>();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(zahl(*p, "istzeit"), dz("10"));
    EXPECT_EQ(zahl(*p, "istlohn"), dz("400"));
    // Row 1 is the position. Selecting it brings the figures down from 10 hours and 400 to 6 hours
    // and 240, the 4 hours booked on the order alone dropping out.
    p->positionen->selectRow(1);
    EXPECT_EQ(zahl(*p, "istzeit"), dz("6"));
    EXPECT_EQ(zahl(*p, "istlohn"), dz("240"));
    for (const QString& t : m.shownTexts())
        EXPECT_FALSE(t.contains(s("nicht verfügbar"))) << t.toStdString();
    // The answer is laid ready before the cancel, so a question on closing does not block the
    // test.
    m.answerMessage(frame::ResultYes);
    f->abbrechenClick();
}

// The position form's page "Nachkalk." costs its one position.
TEST_P(PostCostingCallers, PositionPageCostsItsPosition) {
    frame::ScriptedMessageService m;
    ASSERT_TRUE(nav::openEntryForm({s("auftrag"), {auf}, false}));
    sales::forms::AuftragForm* f = offenesFormular();
    ASSERT_NE(f, nullptr);
    // The page is built without the position form around it: the test opens the two records itself
    // and takes the page from the registered builder. The document form is still needed, as the
    // page's context refers to it.
    sales::PositionEdit edit(*db);
    edit.session().openTable(s("auftrag"), s(sales::PositionEdit::kBeleg), db::OpenSpec::byKey(s("auf_nid"), auf)).first();
    edit.session().openTable(s("auftragdetail"), s(sales::PositionEdit::kPosition), db::OpenSpec::byKey(s("adt_nid"), pos)).first();
    sales::forms::PositionSeitenKontext kontext{*f, edit};
    const auto bauer = sales::forms::positionSeitenBauer(s("nachkalk2"));
    ASSERT_TRUE(bauer);
    // Built without a parent, so the test owns the page.
    std::unique_ptr<sales::forms::PositionSeite> seite(bauer(kontext, nullptr));
    seite->show();
    seite->aktivieren(true);
    auto* p = seite->findChild<sales::postcosting::forms::NachkalkPanel*>();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(zahl(*p, "istzeit"), dz("6"));
    EXPECT_EQ(zahl(*p, "istlohn"), dz("240"));
    // The page goes before the document form is cancelled, because its context refers to that
    // form.
    seite.reset();
    m.answerMessage(frame::ResultYes);
    f->abbrechenClick();
}

// The batch writes the five order fields while another workstation changes the order's subject:
// both are kept.
TEST_P(PostCostingCallers, BatchKeepsAnotherWorkstationsChange) {
    // A second connection plays the other workstation. It takes the catalogue from the first one.
    auto andere = scratch->connect();
    andere->setCatalog(db->catalog());
    db::DataSession platz(*andere);
    // The row is loaded before the batch runs, so this session still holds the old values of the
    // five cost fields. The new subject stays in its buffer until commitAll.
    db::Cursor& dort = platz.openTable(s("auftrag"), s("auftrag"), db::OpenSpec::byKey(s("auf_nid"), auf));
    dort.setValue(s("auf_cbetreff"), db::Value(s("Gehäuse, geändert")));
    frame::ScriptedMessageService m;
    ASSERT_TRUE(navigator::nachkalk(*db, {auf}, 1));
    // The batch has already changed the row by now. The commit has to succeed and write the
    // subject without putting the old cost values back.
    ASSERT_TRUE(platz.commitAll().ok);
    EXPECT_EQ(feld("auf_cbetreff").toString().trimmed(), s("Gehäuse, geändert"));
    EXPECT_EQ(db::storedDecimal(feld("auf_nistzeit")), dz("10"));
    EXPECT_EQ(db::storedDecimal(feld("auf_nherst")), dz("400"));
    // With a value of 500 and costs of 400 the margin is 100, which is 25 percent of the costs:
    // the two figures expected here and in the next line.
    EXPECT_EQ(db::storedDecimal(feld("auf_nkalk")), dz("25"));
    EXPECT_EQ(db::storedDecimal(feld("auf_nkalk2")), dz("100"));
    EXPECT_EQ(db::storedDecimal(feld("auf_nvwert")), db::Decimal(0));
    // The batch has to finish without showing a message.
    EXPECT_TRUE(m.shownTexts().isEmpty()) << m.shownTexts().join(s(" | ")).toStdString();
}

// Repeats the tests on each database engine, as the merging of two writers depends on the
// connection in use.
INSTANTIATE_TEST_SUITE_P(Engines, PostCostingCallers, ::testing::ValuesIn(mivo::test::engines()), mivo::test::EngineParamName());

}  // namespace
}  // namespace mivo::test
