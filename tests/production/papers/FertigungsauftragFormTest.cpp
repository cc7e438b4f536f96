// The production-order form and its picker offscreen, on both engines: a new production order's
// defaults, the total of quantity and further positions at OK, typed links, refused numbers, the
// print's refusal without a position, and the picker's answers.
#include "frame/core/GlobalSettings.h"
#include "frame/nav/Subsystems.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "production/papers/forms/FertigungsauftragAuswahlForm.h"
#include "production/papers/forms/FertigungsauftragForm.h"
#include "tests/production/papers/PapiereTenant.h"
#include "tests/support/SchemaTables.h"
#include "tests/support/Tippen.h"
#include "ui/base/BaseButton.h"
#include "ui/base/BaseCheckBox.h"
#include "ui/base/BaseTextBox.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <functional>

namespace mivo {
namespace {

using test::PapiereTest;
namespace pf = production::papers::forms;

// Runs the form and its picker against the tenant database of PapiereTest. Other parts of the
// program are replaced by handlers registered under their subsystem names, so a test decides what
// the position picker answers and sees what the print receives.
class FertigungsauftragFormTest : public PapiereTest {
protected:
    // An empty setting means that no transfer is set up, which lets a production order's number
    // contain letters. The test that needs the transfer sets it itself.
    void SetUp() override {
        PapiereTest::SetUp();
        frame::saveglobsetting(s("velmorawws"), QString());
    }
    ui::FormSetup setup() {
        ui::FormSetup f;
        f.database = &db();
        return f;
    }
    // Replaces the handlers with empty ones before the base cleans up. They stay registered beyond
    // a test otherwise, and the one for the print refers to a local variable of its test.
    void TearDown() override {
        for (const char* name : {"hauptfrm", "ausdruck"})
            nav::registerSubsystem(s(name), {});
        PapiereTest::TearDown();
    }
    // The position picker answers with `adtnid`.
    void waehltPosition(qint64 adtnid) {
        nav::registerSubsystem(s("hauptfrm"), [adtnid](const QVariantMap& args, QVariantMap& antwort) {
            EXPECT_EQ(args.value(s("typ")).toInt(), 11);
            antwort.insert(s("npos"), adtnid);
            return true;
        });
    }
    // Sends a real mouse event to the widget, unlike click(), which triggers the button directly.
    static void klicken(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton); }
    // Trimmed, so that blanks padding a stored text do not matter in the comparison.
    QString text(const char* sql, const QVariantList& p) { return db().scalar(s(sql), p).toString().trimmed(); }
    double zahl(const char* sql, const QVariantList& p) { return db().scalar(s(sql), p).toDouble(); }
};

TEST_P(FertigungsauftragFormTest, ANewOrderHoldsItsDefaultsAndTheTotalAtOk) {
    const qint64 auf = auftrag("123");
    const qint64 p = position(auf, "1", 3), w1 = position(auf, "2", 2), w2 = position(auf, "3", 4);
    {
        // Key 0 opens a new production order; the last argument is the position it starts from.
        pf::FertigungsauftragForm f(setup(), 0, 0, p);
        ASSERT_TRUE(f.geoeffnet());
        EXPECT_EQ(f.windowTitle(), s("Fertigungsauftrag"));
        f.positionUebernehmen(p);
        f.bez->setText(s("Tor"));
        // setText() does not count as an entry by the user in Qt, so confirm() has to follow for
        // the box to pass its text on.
        f.bez->confirm();
        f.okButton()->click();
        // The key is read after the OK, once the new order has been stored.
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
    // The link shows order number and position number, not the stored key.
    EXPECT_EQ(f.verknuepfung->text(), s("123/1"));
    f.weitereHinzufuegen(w1);
    f.weitereHinzufuegen(w2);
    ASSERT_EQ(f.weitere->rowCount(), 2);
    // Column 0 holds the quantity, column 1 the order number and column 2 the position number.
    EXPECT_EQ(f.weitere->item(1, 2)->text(), s("3"));
    // Raises the second further position from 4 to 5. The total must use the grid's quantity, not
    // that of the position it came from.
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
        // The cases run one after another on the same form, each starting from the link the one
        // before left. An unknown order is refused and keeps the old link. An order number without
        // a position is told as invalid but accepted: it clears the link, as an empty text does
        // silently, and the quantity falls back to 1.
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
        // Takes the texts shown since the case began, so that a case without a message must add
        // none.
        const QStringList neu = meldungen->shownTexts().mid(vorher);
        EXPECT_EQ(neu, c.meldung ? QStringList{s(c.meldung)} : QStringList{});
        // Reads the form's own session, since nothing has been stored before the OK.
        db::Cursor& zeile = *f.session().cursor(s("fertauftrag"));
        EXPECT_EQ(zeile.value(s("far_nadtid")).toInt(), c.adt);
        EXPECT_EQ(zeile.value(s("far_nmenge")).toDecimal().toDouble(), c.menge);
    }
    // A number another production order holds; letters only while the transfer is set up.
    f.nummer->setText(s("4711"));
    f.nummer->confirm();
    EXPECT_FALSE(f.nummerVerlassen());
    EXPECT_EQ(meldungen->shownTexts().last(), s("Nummer ist bereits vorhanden"));
    // The OK repeats the check made on leaving the box, so a number in use cannot be stored by
    // going straight to the button. The table still holds 4712.
    f.okButton()->click();
    EXPECT_EQ(meldungen->shownTexts().last(), s("Nummer ist bereits vorhanden"));
    EXPECT_EQ(text("SELECT far_nextid FROM fertauftrag WHERE far_nid = ?", {id}), s("4712"));
    f.nummer->setText(s("12A"));
    f.nummer->confirm();
    // Letters are accepted here because the transfer setting is empty.
    EXPECT_TRUE(f.nummerVerlassen());
    // Without a position the print is refused.
    f.drucken();
    EXPECT_EQ(meldungen->shownTexts().last(), s("Bitte ordnen Sie eine Auftragsposition zu"));

    // The setting is changed before the second form is built, and the same text that passed above
    // is now refused.
    frame::saveglobsetting(s("velmorawws"), s("DSN=velmora"));
    pf::FertigungsauftragForm g(setup(), id);
    ASSERT_TRUE(g.geoeffnet());
    // isVisibleTo() tells whether the control would show with its form. The form is not shown
    // here, so isVisible() would be false in either case.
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
    // The -1 is the folder. It takes away the way to cancel, so the form can be left by OK alone.
    pf::FertigungsauftragForm f(setup(), id, -1);
    ASSERT_TRUE(f.geoeffnet());
    EXPECT_FALSE(f.cancelButton()->isEnabled());
    db::Cursor& c = *f.session().cursor(s("fertauftrag"));
    // The first click sets the mark and fills in both user and date, as neither was there before.
    f.frei->click();
    EXPECT_TRUE(c.value(s("far_lfrei")).toBool());
    EXPECT_EQ(c.value(s("far_nbearb2")).toInt(), ich);
    EXPECT_EQ(c.value(s("far_dfrei")).toDate(), QDate::currentDate());
    f.infert->click();
    EXPECT_EQ(c.value(s("far_nbearb3")).toInt(), ich);
    EXPECT_EQ(c.value(s("far_dinfert")).toDate(), frueher);  // a date, once filled, stays
    // Sets the user back to 0 so that the next check proves the click wrote it and does not just
    // find the value of the first click.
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
    // No production order refers to this line yet, so there is nothing to choose from. The picker
    // must not open, as nobody would answer it here.
    EXPECT_EQ(pf::ufauftrag(db(), zeile), 0);  // none: 0 without showing
    const qint64 a = insert("fertauftrag", "far_nid", {{s("far_nextid"), s("1")}, {s("far_nstuid"), zeile}, {s("far_cbez"), s("Rahmen")}});
    const qint64 b = insert("fertauftrag", "far_nid", {{s("far_nextid"), s("2")}, {s("far_nstuid"), zeile}});
    // The picker answers with the chosen order's key, with 0 for a new order, and with -1 when it
    // is cancelled or closed. Callers must therefore tell 0 and -1 apart.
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
        // A new picker for each case, so that no answer is left over from the one before.
        pf::FertigungsauftragAuswahlForm p(db(), zeile);
        ASSERT_EQ(p.zeilen->rowCount(), 2);
        EXPECT_EQ(p.zeilen->item(0, 1)->text(), s("Rahmen"));
        f.tun(p);
        EXPECT_EQ(p.antwort(), f.antwort);
    }
}

// Typed and clicked as the user does: the page's boxes, the hint, a typed link, the picked
// position and the further positions with a quantity typed into their grid reach the stored order.
TEST_P(FertigungsauftragFormTest, TypedAndPickedEntriesAreStored) {
    const qint64 auf = auftrag("123");
    const qint64 p1 = position(auf, "1", 3), p2 = position(auf, "2", 7), w1 = position(auf, "3", 2);
    // Neither an order nor a position is given, so everything stored at the end has come in
    // through the widgets.
    pf::FertigungsauftragForm f(setup(), 0);
    ASSERT_TRUE(f.geoeffnet());
    test::tippen(f.zgnr, s("Z-77"));
    test::tippen(f.bez, s("Tor"));
    test::tippen(f.verknuepfung, s("123/2"));
    // The link brings the quantity 7 of the position, shown with a decimal comma. The quantity
    // typed afterwards must win over it.
    EXPECT_EQ(f.menge->text(), s("7,00")) << "the position's quantity taken";
    test::tippen(f.menge, s("8"));
    auto* hinweis = f.findChild<QPlainTextEdit*>();
    ASSERT_TRUE(hinweis);
    test::tippen(hinweis, s("Kanten entgraten"));
    // The answer has to be registered before the click, since the button asks for the position at
    // once.
    waehltPosition(w1);
    // The further positions are on the last page, which must be in front before its buttons can be
    // clicked.
    f.seiten->setCurrentIndex(f.seiten->count() - 1);
    klicken(f.plus);
    ASSERT_EQ(f.weitere->rowCount(), 1);
    EXPECT_EQ(f.weitere->item(0, 1)->text(), s("123"));
    // The quantity cell overtyped: a key starts the edit, Return ends it.
    f.weitere->setCurrentCell(0, 0);
    ASSERT_TRUE(test::fokussieren(f.weitere));
    QTest::keyClicks(f.weitere, "5");
    // The key goes to the widget that has the focus, which is the cell's editor once typing has
    // begun, not the grid.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QApplication::processEvents();  // the grid takes the edit once the key is handled
    EXPECT_EQ(f.weitere->item(0, 0)->text(), s("5"));
    klicken(f.okButton());
    // Checked before the stored values, so that a script problem is reported with its own text.
    EXPECT_TRUE(meldungen->problems().isEmpty()) << meldungen->problems().join(u'\n').toStdString();
    const qint64 id = f.farnid();
    ASSERT_GT(id, 0);
    EXPECT_EQ(text("SELECT far_czgnr FROM fertauftrag WHERE far_nid = ?", {id}), s("Z-77"));
    EXPECT_EQ(text("SELECT far_cbez FROM fertauftrag WHERE far_nid = ?", {id}), s("Tor"));
    EXPECT_EQ(text("SELECT far_mbeschreibung FROM fertauftrag WHERE far_nid = ?", {id}), s("Kanten entgraten"));
    EXPECT_EQ(zahl("SELECT far_nadtid FROM fertauftrag WHERE far_nid = ?", {id}), double(p2));
    EXPECT_EQ(zahl("SELECT far_naufid FROM fertauftrag WHERE far_nid = ?", {id}), double(auf));
    EXPECT_EQ(zahl("SELECT far_nmenge FROM fertauftrag WHERE far_nid = ?", {id}), 8.0);
    EXPECT_EQ(zahl("SELECT far_ngmenge FROM fertauftrag WHERE far_nid = ?", {id}), 13.0) << "8 + 5";
    // The further position stores the 5 typed into the grid, not the 2 of the position itself.
    EXPECT_EQ(zahl("SELECT fa2_nmenge FROM fertauftrag2 WHERE fa2_nfarid = ?", {id}), 5.0);

    // The picker's position replaces the typed link; the further position removed by its button.
    pf::FertigungsauftragForm g(setup(), id);
    ASSERT_TRUE(g.geoeffnet());
    g.show();
    waehltPosition(p1);
    klicken(g.oeffnen);
    EXPECT_EQ(g.verknuepfung->text(), s("123/1"));
    g.seiten->setCurrentIndex(g.seiten->count() - 1);
    // The row is selected first, because the button removes the selected further position.
    g.weitere->selectRow(0);
    klicken(g.minus);
    EXPECT_EQ(g.weitere->rowCount(), 0);
    klicken(g.okButton());
    EXPECT_EQ(zahl("SELECT far_nadtid FROM fertauftrag WHERE far_nid = ?", {id}), double(p1));
    // The new position brings its own quantity of 3 in place of the typed 8, and with the further
    // position gone the total is the same 3.
    EXPECT_EQ(zahl("SELECT far_ngmenge FROM fertauftrag WHERE far_nid = ?", {id}), 3.0);
    EXPECT_EQ(anzahl("fertauftrag2", s("fa2_nfarid = ?"), {id}), 0);
}

// Leaving the number or the link box checks what was typed; a refusal is told and keeps the focus.
TEST_P(FertigungsauftragFormTest, TypedNumbersAndLinksAreCheckedOnLeaving) {
    position(auftrag("123"), "1", 3);
    insert("fertauftrag", "far_nid", {{s("far_nextid"), s("4711")}});
    const qint64 id = insert("fertauftrag", "far_nid", {{s("far_nextid"), s("4712")}});
    struct Fall {
        bool nummer;  // else the link box
        const char* text;
        const char* meldung;
    } faelle[] = {
        {true, "4711", "Nummer ist bereits vorhanden"},
        {true, "4713", nullptr},
        {false, "999/1", "Auftrag/Pos nicht gefunden"},
        {false, "123/1", nullptr},
    };
    // Each case opens the form anew. No case presses OK, so the stored number stays 4712 and the
    // cases do not affect each other.
    for (const Fall& c : faelle) {
        SCOPED_TRACE(c.text);
        pf::FertigungsauftragForm f(setup(), id);
        ASSERT_TRUE(f.geoeffnet());
        // The cast brings the two boxes to their common base type, which the conditional
        // expression needs.
        QLineEdit* box = c.nummer ? static_cast<QLineEdit*>(f.nummer) : f.verknuepfung;
        const int vorher = int(meldungen->shownTexts().size());
        test::tippen(box, s(c.text));
        EXPECT_EQ(meldungen->shownTexts().mid(vorher), c.meldung ? QStringList{s(c.meldung)} : QStringList{});
        // The focus stays in the box exactly when a message was shown; an accepted entry lets it
        // move on.
        EXPECT_EQ(box->hasFocus(), c.meldung != nullptr);
    }
}

// The work steps of the order by position, deleted from the page after the question.
TEST_P(FertigungsauftragFormTest, WorkStepsListedAndDeletedAfterTheQuestion) {
    const qint64 id = insert("fertauftrag", "far_nid", {{s("far_nextid"), s("1")}});
    const qint64 saegen = schritt("Sägen"), bohren = schritt("Bohren");
    // Stored out of order; te and tr in minutes.
    const auto schrittZeit = [&](int pos, qint64 arbid, int menge, int te, int tr) {
        insert("sollzeit", "sol_nid", {{s("sol_nfarid"), id}, {s("sol_npos"), pos}, {s("sol_narbid"), arbid}, {s("sol_nmenge"), menge},
                                       {s("sol_nte"), te}, {s("sol_ntr"), tr}});
    };
    // Position 2 is stored before position 1, so the list has to sort by sol_npos to show Sägen
    // first.
    schrittZeit(2, bohren, 4, 30, 90);
    schrittZeit(1, saegen, 2, 15, 0);
    struct Fall {
        int antwort;
        const char* bleiben;
    } faelle[] = {{frame::ResultNo, "Sägen|Bohren"}, {frame::ResultYes, "Sägen"}};
    // The case answered with No must run first: it leaves both steps in the table for the next
    // form, while Yes deletes one for good.
    for (const Fall& c : faelle) {
        SCOPED_TRACE(c.antwort);
        pf::FertigungsauftragForm f(setup(), id);
        ASSERT_TRUE(f.geoeffnet());
        // Joins the names in column 1 row by row, which checks content and order in one
        // comparison.
        const auto schritte = [&f] {
            QStringList z;
            for (int r = 0; r < f.zeiten->rowCount(); ++r)
                z << f.zeiten->item(r, 1)->text();
            return z.join(u'|');
        };
        f.show();
        ASSERT_EQ(schritte(), s("Sägen|Bohren"));
        EXPECT_EQ(f.zeiten->item(1, 0)->text(), s("4,00"));
        // The page shows hours for the stored minutes: 30 become 0,50 and 90 become 1,50.
        EXPECT_EQ(f.zeiten->item(1, 2)->text(), s("0,50"));
        EXPECT_EQ(f.zeiten->item(1, 3)->text(), s("1,50"));
        f.zeiten->selectRow(1);
        // The answer is laid ready before the click, because the question comes up while the click
        // is still being handled.
        meldungen->answerMessage(c.antwort);
        klicken(f.loeschen);
        // value() gives an empty text when no message was shown, so a missing question fails the
        // check instead of reading outside the list.
        EXPECT_EQ(meldungen->shownTexts().value(meldungen->shownTexts().size() - 1), s("Wirklich löschen ?"));
        EXPECT_EQ(schritte(), s(c.bleiben));
        // The table must hold as many steps as the page still lists, two after No and one after
        // Yes, so the deletion is in the database and not just on the page.
        EXPECT_EQ(anzahl("sollzeit", s("sol_nfarid = ?"), {id}), int(s(c.bleiben).split(u'|').size()));
    }
}

// The pages: the folder page only where the type has folders; the print hands the order on.
TEST_P(FertigungsauftragFormTest, PagesAndThePrint) {
    const qint64 auf = auftrag("123");
    const qint64 p = position(auf, "1", 3);
    const qint64 id = insert("fertauftrag", "far_nid", {{s("far_nextid"), s("1")}, {s("far_nadtid"), p}});
    // Collects the tab titles from left to right, so that a missing page and a wrong order both
    // show.
    const auto seiten = [](const pf::FertigungsauftragForm& f) {
        QStringList t;
        for (int i = 0; i < f.seiten->count(); ++i)
            t << f.seiten->tabText(i);
        return t.join(u'|');
    };
    {
        pf::FertigungsauftragForm f(setup(), id);
        f.show();
        EXPECT_EQ(seiten(f), s("Daten|weitere Aufträge"));
        QVariantMap gedruckt;
        // The handler keeps what it was given in gedruckt, which it captures by reference; it must
        // not run after this block has ended.
        nav::registerSubsystem(s("ausdruck"), [&gedruckt](const QVariantMap& args, QVariantMap&) {
            gedruckt = args;
            return true;
        });
        klicken(f.druckKnopf);
        EXPECT_EQ(gedruckt.value(s("typ")).toInt(), pf::FertigungsauftragForm::kTyp);
        // The print receives a list of keys, here with the one open order.
        EXPECT_EQ(gedruckt.value(s("ids")).toList(), QVariantList{id});
    }
    // The folder tree reads the users' rights on its folders.
    if (!db().tableExists(s("berechtigungen")))
        test::createSchemaTables(db(), {"berechtigungen"});
    // One folder of the form's type is enough to bring up the folder page. It is stored after the
    // first form is gone, so that form is the case without folders.
    insert("kategorien", "kat_nid", {{s("kat_ntyp"), pf::FertigungsauftragForm::kTyp}, {s("kat_ckey"), s("K1")}, {s("kat_ctext"), s("Ordner")}});
    pf::FertigungsauftragForm f(setup(), id);
    EXPECT_EQ(seiten(f), s("Daten|Kategorien|weitere Aufträge"));
}

// Runs each test once per database engine, with the engine's name in the test's name.
INSTANTIATE_TEST_SUITE_P(Engines, FertigungsauftragFormTest, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
}  // namespace mivo
