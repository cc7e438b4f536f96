// The DATEV hand-over as the program registers it: the toolbar's "Fibu-Übergabe" with `fibu` 1
// on the list of invoices for accounting opens `datev` over the main list's rows, and its OK
// writes the DATEV-format files and stamps the ticked invoice; on the payment list `datev2`.
#include "exchange/forms/DatevForm.h"
#include "frame/core/AppContext.h"
#include "frame/dialogs/ScriptedMessageService.h"
#include "frame/nav/EntryForms.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "tests/app/program/ProgramTenant.h"
#include "tests/support/OffeneFenster.h"
#include "tests/support/SchemaTables.h"
#include "navigator/services/EntryToolbar.h"
#include "navigator/services/Hauptliste.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>

namespace mivo::test {
namespace {

// Builds a main list in memory, asks `fibuTransfer` which form belongs to the current list type,
// and opens that form modally through `openEntryForm`. Since that call returns only after the
// dialog is closed, a callback queued beforehand on the event loop operates the dialog and stores
// what it saw in locals, which the test asserts afterwards. The invoice test goes on to the
// exported file and the database stamps; the payment test only looks at the dialog and cancels it.
QString s(const char* t) { return QString::fromUtf8(t); }

exchange::forms::DatevForm* offenerDialog() { return offen<exchange::forms::DatevForm>(); }

class DatevCallers : public ProgramTenant {
protected:
    // The order matters: the registered main list is a lambda holding a raw pointer to a cursor in
    // `liste`, so it is withdrawn before the session dies, and the session, built on `*db`, goes
    // before the base class tears down.
    void TearDown() override {
        navigator::clearHauptliste(this);
        liste.reset();
        ProgramTenant::TearDown();
    }
    // The main list as the navigator shows it: two rows, the first ticked.
    void hauptliste(bool zahlungen, qint64 a, qint64 b, qint64 adr) {
        liste = std::make_unique<db::DataSession>(*db);
        using T = db::FieldType;
        std::vector<db::FieldMeta> felder{{s("auswahl"), T::Logical}, {s("interne_id"), T::Integer}, {s("interne_adrid"), T::Integer},
                                          {s("kunde"), T::Character, 30}};
        // The two kinds of list differ in their columns. Payment rows get only the shared columns
        // filled, so date and amount stay unset; invoice rows also get number, posting kind and
        // date.
        if (zahlungen)
            felder.insert(felder.end(), {{s("zah_ddatum"), T::Date}, {s("zah_nbetrag"), T::Numeric, 12, 2}});
        else
            felder.insert(felder.end(), {{s("nr"), T::Character, 20}, {s("rechnungssumme"), T::Numeric, 12, 2}, {s("datum"), T::Date},
                                         {s("auf_dbudat"), T::Date}, {s("debitornr"), T::Character, 10}, {s("intern_buchart"), T::Integer}});
        db::Cursor& c = liste->createCursor(s("curerg"), felder);
        for (const qint64 id : {a, b}) {
            c.append();
            // Only the row of `a` is ticked, so `b` serves as the counter-check that unticked rows
            // are left alone. Passing the same id twice would tick both.
            c.setValue(s("auswahl"), db::Value(id == a));
            c.setValue(s("interne_id"), db::Value(id));
            c.setValue(s("interne_adrid"), db::Value(adr));
            c.setValue(s("kunde"), db::Value(s("Becker")));
            if (!zahlungen) {
                c.setValue(s("nr"), db::Value(s("R-%1").arg(id)));
                c.setValue(s("intern_buchart"), db::Value(1));
                c.setValue(s("datum"), db::Value(QDate(2024, 3, 5)));
            }
        }
        // The pointer is captured by value because the lambda outlives this function; capturing
        // the local reference's surroundings would not. It stays valid as long as `liste` holds
        // this session.
        db::Cursor* zeiger = &c;
        navigator::setHauptliste(this, [zeiger] { return zeiger; });
    }
    std::unique_ptr<db::DataSession> liste;
};

TEST_P(DatevCallers, FibuTransferOpensTheHandOverWhoseOkStampsTheTickedInvoice) {
    frame::ScriptedMessageService messages;
    const qint64 kunde = insertKeyedRow(*db, s("adresse"), s("adr_nid"), {{s("adr_cmatch"), s("Becker")}, {s("adr_cdeb"), s("10000")}});
    const qint64 ust = insertKeyedRow(*db, s("umsatzsteuer"), s("ums_nid"), {{s("ums_nsatz"), 19}, {s("ums_cerlkto"), s("8400")}});
    // Inserts an order row with status 13 for the customer and tax rate above and returns its key.
    // Both invoices are alike except for the number, so a difference in their stamps can only come
    // from the tick.
    const auto rechnung = [&](const char* nr) {
        return insertKeyedRow(*db, s("auftrag"), s("auf_nid"),
                              {{s("auf_nstatus"), 13}, {s("auf_cfaufnr"), s(nr)}, {s("auf_nadrid"), kunde}, {s("auf_nust"), ust},
                               {s("auf_nwert"), s("100")}, {s("auf_dbudat"), QDate(2024, 3, 6)}});
    };
    const qint64 a = rechnung("R1"), b = rechnung("R2");
    hauptliste(false, a, b, kunde);
    const navigator::FibuTransfer t = navigator::fibuTransfer(1, -68);
    ASSERT_EQ(t.form, s("datev"));
    const QString austausch = home.filePath(s("austausch"));
    // Stays -1 if the callback never reached a dialog, which no row count can be mistaken for.
    int zeilen = -1;
    // Tries again every 20 ms until the dialog exists. The function captures itself by reference
    // to requeue itself, so it has to live until `openEntryForm` has returned.
    std::function<void()> imDialog = [&] {
        exchange::forms::DatevForm* f = offenerDialog();
        if (!f) {
            QTimer::singleShot(20, imDialog);
            return;
        }
        zeilen = f->raster->rowCount();
        f->verzeichnis->setText(austausch);
        // Both answers are queued before the click, in the order the questions come, because the
        // questions are asked while the click is still being handled. The test does not create the
        // folder itself, hence the first one.
        messages.answerMessage(frame::ResultYes);  // create the folder
        messages.answerMessage(frame::ResultNo);   // no mail
        f->ok->click();
        // If the dialog is still open after the click, it is cancelled; otherwise `openEntryForm`
        // would never return and the test would hang instead of failing.
        if (f->isVisible())
            f->abbrechen->click();
    };
    // The current list type is global state; it is set to the same -68 that was given to
    // `fibuTransfer` before the form opens.
    frame::appContext().nav.akt_ntyp = -68;
    QTimer::singleShot(0, imDialog);
    ASSERT_TRUE(nav::openEntryForm({t.form, t.args, true, false}));
    EXPECT_EQ(zeilen, 2) << "the ticked invoice and the sum row";
    EXPECT_TRUE(QFile::exists(QDir(austausch).filePath(s("EXTF_Buchungsstapel.csv")))) << messages.shownTexts().join(u'|').toStdString();
    // An empty stamp reads back as an invalid date with year 0, and a placeholder date in year 1
    // counts as empty too. A stamp therefore counts as set only from year 2 on.
    EXPECT_GT(db->scalar(s("SELECT auf_tgebucht FROM auftrag WHERE auf_nid = ?"), {a}).toDateTime().date().year(), 1);
    EXPECT_LE(db->scalar(s("SELECT auf_tgebucht FROM auftrag WHERE auf_nid = ?"), {b}).toDateTime().date().year(), 1);
    for (const QString& text : messages.shownTexts())
        EXPECT_FALSE(text.contains(s("nicht verfügbar"))) << text.toStdString();
}

TEST_P(DatevCallers, ThePaymentListOpensThePaymentHandOver) {
    frame::ScriptedMessageService messages;
    const qint64 kunde = insertKeyedRow(*db, s("adresse"), s("adr_nid"), {{s("adr_cmatch"), s("Becker")}});
    // 11 and 12 are plain numbers for the list rows; this test inserts no payments under them,
    // which is enough because the dialog is cancelled.
    hauptliste(true, 11, 12, kunde);
    const navigator::FibuTransfer t = navigator::fibuTransfer(1, -165);
    ASSERT_EQ(t.form, s("datev2"));
    QString titel;
    int zeilen = -1;
    std::function<void()> imDialog = [&] {
        exchange::forms::DatevForm* f = offenerDialog();
        if (!f) {
            QTimer::singleShot(20, imDialog);
            return;
        }
        titel = f->objectName();
        zeilen = f->raster->rowCount();
        f->abbrechen->click();
    };
    QTimer::singleShot(0, imDialog);
    ASSERT_TRUE(nav::openEntryForm({t.form, t.args, true, false}));
    EXPECT_EQ(titel, s("datev2"));
    // One ticked payment gives one row: unlike the invoice grid with its 2, there is no sum row
    // here.
    EXPECT_EQ(zeilen, 1);
}

INSTANTIATE_TEST_SUITE_P(Engines, DatevCallers, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
