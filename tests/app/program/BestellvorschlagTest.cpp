// The order proposal as the program registers it, under "Änderungen Produktion": what makes up
// an article's proposed quantity, overtyped in the dialog and handed back to the purchase run;
// deleting proposals takes the open positions out of the order stock.
#include "frame/core/AppContext.h"
#include "frame/core/GlobalSettings.h"
#include "frame/dialogs/MessageService.h"
#include "frame/dialogs/ScriptedMessageService.h"
#include "frame/nav/Subsystems.h"
#include "platform/db/Database.h"
#include "platform/db/Decimal.h"
#include "platform/db/SqlText.h"
#include "purchase/forms/BestellvorschlagForm.h"
#include "schema/Fields.h"
#include "stock/Auftragsbestand.h"
#include "stock/StockSettings.h"
#include "tests/app/program/ProgramTenant.h"
#include "tests/support/OffeneFenster.h"
#include "tests/support/SchemaTables.h"
#include "tests/support/TestDatabases.h"
#include "tests/support/Tippen.h"
#include "ui/base/BaseButton.h"

#include <QLineEdit>
#include <QTableWidget>
#include <gtest/gtest.h>

namespace mivo::test {
namespace {

namespace F = mivo::fields;
using purchase::forms::BestellvorschlagForm;

QString s(const char* t) { return QString::fromUtf8(t); }

// Compares quantities by value and not by their text, so trailing zeros do not matter. A value
// that cannot be read becomes the default Decimal, the same value the last test expects for the
// emptied order stock.
db::Decimal dezimal(const QVariant& v) { return db::Decimal::parse(v.toString()).value_or(db::Decimal()); }

class Bestellvorschlag : public ProgramTenant {
protected:
    void SetUp() override {
        ProgramTenant::SetUp();
        // The setting is switched on before any test body runs; `TearDown` sets it back to "0" so
        // that later tests do not inherit it.
        frame::savetestsetting(s("Änderungen Produktion"), s("1"));
        // The article must exist before the positions, since `position` writes its id into each of
        // them.
        artikel = insertKeyedRow(*db, s(F::artikel::kTable), s(F::artikel::art_nid),
                                 {{s(F::artikel::art_nnr), s("BL-2")}, {s(F::artikel::art_ckbez), s("Blech 2 mm")},
                                  {s(F::artikel::art_llager), true}, {s(F::artikel::art_lbestell), true}});
        // Open quantities are ordered less delivered: 10 - 4 = 6 for the first position and 3 - 0
        // = 3 for the second.
        pos1 = position("AU-1", "1", 10, 4);
        pos2 = position("AU-2", "3", 3, 0);
        // One piece of the second position is already on order.
        namespace D = F::bestelldetails;
        const qint64 bes = insertKeyedRow(*db, s(F::bestell::kTable), s(F::bestell::bes_nid), {{s(F::bestell::bes_nstatus), 0}});
        const qint64 bdt = insertKeyedRow(*db, s(D::kTable), s(D::bdt_nid),
                                          {{s(D::bdt_nbesid), bes}, {s(D::bdt_nartid), artikel}, {s(D::bdt_nmenge), 1}});
        namespace AB = F::auftragbestell;
        // This link record ties the ordered piece to the second position, which lowers its share
        // of the proposal from 3 to 2.
        insertKeyedRow(*db, s(AB::kTable), s(AB::aub_nid),
                       {{s(AB::aub_nbdtid), bdt}, {s(AB::aub_nbesid), bes}, {s(AB::aub_nadtid), pos2}, {s(AB::aub_nmenge), 1}});
    }
    void TearDown() override {
        // Dialogs left open by a failed test are closed while the tenant still exists.
        alleSchliessen<BestellvorschlagForm>();
        frame::savetestsetting(s("Änderungen Produktion"), s("0"));
        ProgramTenant::TearDown();
    }
    // Creates an order of its own with status 11 and one position for the article, and returns the
    // position's id, which the tests use to recognise the rows.
    qint64 position(const char* nummer, const char* pos, int menge, int geliefert) {
        namespace O = F::auftrag;
        namespace D = F::auftragdetail;
        const qint64 auf = insertKeyedRow(*db, s(O::kTable), s(O::auf_nid), {{s(O::auf_nstatus), 11}, {s(O::auf_cfaufnr), s(nummer)}});
        return insertKeyedRow(*db, s(D::kTable), s(D::adt_nid),
                              {{s(D::adt_naufid), auf}, {s(D::adt_npos), s(pos)}, {s(D::adt_nartid), artikel},
                               {s(D::adt_nmenge), menge}, {s(D::adt_ngeliefert), geliefert}});
    }
    // The form in which the purchase run passes its lines: a list of maps with article and
    // quantity, here a single one. The quantity is text.
    QVariantMap args(const char* menge) const {
        return {{s("zeilen"), QVariantList{QVariantMap{{s("artikel"), artikel}, {s("menge"), s(menge)}}}}};
    }
    // A missing cell reads as empty text, so a wrong table fails the comparison instead of
    // crashing the test.
    QString zelle(BestellvorschlagForm& f, int r, int c) const { return f.tabelle->item(r, c) ? f.tabelle->item(r, c)->text().trimmed() : QString(); }

    frame::ScriptedMessageService messages;
    qint64 artikel = 0, pos1 = 0, pos2 = 0;
};

// Head 11: the first order's open 6, the second's 3 less the 1 on order, the rest 3 from stock.
// One row overtyped: the head shows the new sum, and the run receives the rows as accepted.
TEST_P(Bestellvorschlag, ShowsWhatMakesUpTheQuantityAndHandsBackTheTypedRows) {
    QVariantMap answer;
    bool lief = false;
    // The first function starts the run, which stays inside until the dialog closes. The second
    // works the open dialog meanwhile. The result tells whether the dialog was seen at all,
    // without which the checks in the second function would not have run.
    const bool gesehen = modalGesehen<BestellvorschlagForm>(
        [&] { lief = nav::runSubsystem(s("bestellvorschlag"), args("11"), answer); },
        [&](BestellvorschlagForm& f) {
            EXPECT_EQ(f.windowTitle(), s("Bestellvorschlag"));
            // An ASSERT in here leaves only this function and not the test, so the checks after
            // the dialog still run.
            ASSERT_EQ(f.tabelle->rowCount(), 4);
            // The three parts add up to the head: 6 + 2 + 3 = 11.
            const struct {
                const char *typ, *beleg, *menge;
            } erwartet[] = {{"Artikel", "", "11,000"}, {"Auftrag", "AU-1/1", "6,000"}, {"Auftrag", "AU-2/3", "2,000"},
                            {"Lager", "Mindestbestand", "3,000"}};
            for (int r = 0; r < 4; ++r) {
                SCOPED_TRACE(r);
                EXPECT_EQ(zelle(f, r, 1), s(erwartet[r].typ));
                EXPECT_EQ(zelle(f, r, 2), s(erwartet[r].beleg));
                // The head shows its quantity as a plain cell, while the rows below it have input
                // fields, so the text is read from different places.
                EXPECT_EQ(r == 0 ? zelle(f, r, 3) : f.mengenfeld(r)->text(), s(erwartet[r].menge));
            }
            EXPECT_EQ(f.mengenfeld(0), nullptr) << "the head is not typed";
            // Typing 4 over the first order's 6 must change the head at once: 4 + 2 + 3 = 9.
            tippen(f.mengenfeld(1), s("4"));
            EXPECT_EQ(zelle(f, 0, 3), s("9,000"));
            f.cmdOk->click();
        });
    ASSERT_TRUE(gesehen);
    EXPECT_TRUE(lief);
    EXPECT_TRUE(answer.value(s("ok")).toBool());
    const QVariantList werte = answer.value(s("curValues")).toList();
    ASSERT_EQ(werte.size(), 4);
    const struct {
        const char* typ;
        const char* menge;
        qint64 adtid;
    } erwartet[] = {{"Artikel", "9", 0}, {"Auftrag", "4", pos1}, {"Auftrag", "2", pos2}, {"Lager", "3", 0}};
    // The rows come back in the order of the table, the head first with the new sum. Head and
    // stock row belong to no order position, so their position id is 0.
    for (int r = 0; r < 4; ++r) {
        SCOPED_TRACE(r);
        const QVariantMap m = werte[r].toMap();
        EXPECT_EQ(m.value(s("cur_nartid")).toLongLong(), artikel);
        EXPECT_EQ(m.value(s("typ")).toString(), s(erwartet[r].typ));
        EXPECT_EQ(dezimal(m.value(s("menge"))), dezimal(s(erwartet[r].menge)));
        EXPECT_EQ(m.value(s("cur_nadtid")).toLongLong(), erwartet[r].adtid);
        // The order id must be set exactly where there is a position id. Its value is not
        // compared, because `position` does not return it.
        EXPECT_EQ(m.value(s("cur_naufid")).toLongLong() != 0, erwartet[r].adtid != 0);
    }
}

// A quantity that is no number or below 0 keeps the dialog open with a message; "Abbrechen"
// answers not to go on.
TEST_P(Bestellvorschlag, RefusesABadQuantityAndCancelStopsTheRun) {
    for (const char* falsch : {"viel", "-1"}) {
        SCOPED_TRACE(falsch);
        QVariantMap answer;
        // The answer for the message box of the refusal is laid down beforehand, one for each
        // pass, since the box opens during the click on OK.
        messages.answerMessage(frame::ResultOk);
        const bool gesehen = modalGesehen<BestellvorschlagForm>(
            [&] { nav::runSubsystem(s("bestellvorschlag"), args("11"), answer); },
            [&](BestellvorschlagForm& f) {
                tippen(f.mengenfeld(2), s(falsch));
                f.cmdOk->click();
                EXPECT_TRUE(f.isVisible());
                EXPECT_EQ(messages.shown().back().text, s("Bitte geben Sie eine Menge von mindestens 0 ein."));
                // The refused dialog is still open and the run waits for it, so it has to be
                // cancelled before the check on the answer can be reached.
                f.cmdAbbrechen->click();
            });
        ASSERT_TRUE(gesehen);
        // After cancelling, `ok` must be missing or false; the purchase run reads this to stop.
        EXPECT_FALSE(answer.value(s("ok")).toBool());
    }
}

// Deleting the proposal marks the counted open positions "Kein Bestellvorschlag" and recomputes
// the order stock; No to the question changes nothing.
TEST_P(Bestellvorschlag, DeletingTakesTheOpenPositionsOutOfTheOrderStock) {
    namespace Z = F::adtzusatz;
    // The statement ends with the database's own literal for true, because the engines do not
    // share one spelling. The position id is bound as the only parameter.
    const QString markiert = db::sqlText(u"SELECT COUNT(*) FROM {} WHERE {} = ? AND {} = ", Z::kTable, Z::adz_nadtid, Z::adz_lkeinvorschlag) +
                             db->trueLiteral();
    const QString aufbest = db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", F::artikel::art_naufbest, F::artikel::kTable, F::artikel::art_nid);
    // The stock is computed first so that there is something to take away: 6 + 3 = 9. The piece
    // already on order is not deducted here, unlike in the proposal, where the second position
    // counts only 2.
    stock::auftragsbestand(*db, 1, stock::readOpenOrderSettings(), artikel);
    ASSERT_EQ(dezimal(db->scalar(aufbest, {artikel})), dezimal(s("9"))) << "both open positions counted";
    QVariantMap answer;
    const QVariantMap ids{{s("ids"), QVariant::fromValue(QList<qint64>{artikel})}};
    messages.answerMessage(frame::ResultNo);
    // True although the user said No: the result says that the subsystem was run, not that
    // anything was deleted.
    EXPECT_TRUE(nav::runSubsystem(s("BestellvorschlagLöschen"), ids, answer));
    // The question counts the articles handed over, here 1, and not the two positions that will be
    // marked.
    EXPECT_EQ(messages.shown().back().text, s("Möchten Sie wirklich 1 Eintrag löschen"));
    EXPECT_EQ(db->scalar(markiert, {pos1}).toInt(), 0);

    // The first position already has its side record: it is updated, not doubled.
    insertKeyedRow(*db, s(Z::kTable), s(Z::adz_nid), {{s(Z::adz_nadtid), pos1}});
    // Cleared first, so that the last check proves that the deletion itself asked for the refresh.
    frame::appContext().refresh.laktualisieren = false;
    messages.answerMessage(frame::ResultYes);
    EXPECT_TRUE(nav::runSubsystem(s("BestellvorschlagLöschen"), ids, answer)) << messages.shownTexts().join(u'|').toStdString();
    // The first position had a side record before and the second had none, so both ways of setting
    // the mark are covered.
    EXPECT_EQ(db->scalar(markiert, {pos1}).toInt(), 1);
    EXPECT_EQ(db->scalar(markiert, {pos2}).toInt(), 1);
    // Counts the side records whatever their mark; a second one for the same position would show
    // here as 2.
    EXPECT_EQ(db->scalar(db::sqlText(u"SELECT COUNT(*) FROM {} WHERE {} = ?", Z::kTable, Z::adz_nadtid), {pos1}).toInt(), 1);
    // With both positions marked nothing is left to count, so the stored stock falls from 9 to 0.
    EXPECT_EQ(dezimal(db->scalar(aufbest, {artikel})), db::Decimal());
    EXPECT_TRUE(frame::appContext().refresh.laktualisieren);
}

INSTANTIATE_TEST_SUITE_P(Engines, Bestellvorschlag, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
