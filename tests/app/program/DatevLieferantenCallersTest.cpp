// The supplier side of the DATEV hand-over as the program registers it: "Fibu-Übergabe" with
// `fibu` 1 opens `datev3` over the incoming invoices of the lists -71/-72 and `datev4` over the
// supplier payments of the lists -1065/-1165; OK writes the booking file and stamps what it
// handed over, the cancellation lists clear the stamps again.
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
#include <QTest>
#include <QTimer>

namespace mivo::test {
namespace {

// Takes supplier invoices and supplier payments through booking and cancellation in one
// table-driven test. The fixture inserts two invoices and one payment for each, and `hauptliste`
// shows one of the two sets with its first row ticked. For each case a queued callback fills in
// and confirms the modal dialog while `openEntryForm` waits, then the test checks the form, the
// file and the stamps. The database rows are shared by the four cases, so each cancellation works
// on the stamp left by the case before it.
QString s(const char* t) { return QString::fromUtf8(t); }

exchange::forms::DatevForm* offenerDialog() { return offen<exchange::forms::DatevForm>(); }

class DatevLieferantenCallers : public ProgramTenant {
protected:
    // Supplier, tax rate and account come first because the invoices refer to their keys, and the
    // payments in turn need the invoice ids. `rechnungen` and `zahlungen` keep insertion order, so
    // `front()` is the ticked row and `back()` the unticked one throughout.
    void SetUp() override {
        ProgramTenant::SetUp();
        lieferant = insertKeyedRow(*db, s("adresse"), s("adr_nid"), {{s("adr_cmatch"), s("Glaserei Holt")}, {s("adr_ckred"), s("70001")}});
        const qint64 ust = insertKeyedRow(*db, s("umsatzsteuer"), s("ums_nid"), {{s("ums_nsatz"), 19}});
        const qint64 konto = insertKeyedRow(*db, s("konten"), s("kon_nid"), {{s("kon_nart"), 3}, {s("kon_ckonto"), s("3400")}});
        for (const char* nr : {"ER 1", "ER 2"})
            rechnungen.push_back(insertKeyedRow(*db, s("eingangsrg"), s("erg_nid"),
                                                {{s("erg_nart"), 0}, {s("erg_crgnr"), s(nr)}, {s("erg_nadrid"), lieferant}, {s("erg_nust"), ust},
                                                 {s("erg_nkonid"), konto}, {s("erg_nrgnetto"), s("100")}, {s("erg_nmwst"), s("19")},
                                                 {s("erg_nrgbrutto"), s("119")}, {s("erg_ddatum"), QDate(2024, 4, 2)}}));
        for (const qint64 erg : rechnungen)
            zahlungen.push_back(insertKeyedRow(*db, s("buchungen"), s("buc_nid"),
                                               {{s("buc_nergid"), erg}, {s("buc_cart"), s("AZ")}, {s("buc_nbetragbrutto"), s("119")},
                                                {s("buc_ddatum"), QDate(2024, 5, 10)}, {s("buc_ckonto1"), s("70001")}, {s("buc_ckonto2"), s("1800")}}));
    }
    // Also covers a case that left the loop early through a failed ASSERT: the registered lambda
    // still points into `liste` then, so it is withdrawn before the session is destroyed, and the
    // database goes last.
    void TearDown() override {
        navigator::clearHauptliste(this);
        liste.reset();
        ProgramTenant::TearDown();
    }
    // The main list as the list builder makes it for the hand-over lists: two rows, the first ticked.
    void hauptliste(bool zahlung) {
        // Replaces the session of an earlier call and destroys its cursor, so a main list
        // registered over the old one must have been cleared by then.
        liste = std::make_unique<db::DataSession>(*db);
        using T = db::FieldType;
        std::vector<db::FieldMeta> felder{{s("auswahl"), T::Logical}, {s("interne_id"), T::Integer}, {s("interne_adrid"), T::Integer}};
        if (zahlung)
            felder.insert(felder.end(), {{s("buc_ddatum"), T::Date}, {s("lieferant"), T::Character, 30}, {s("buc_nbetragbrutto"), T::Numeric, 12, 2}});
        else
            felder.insert(felder.end(), {{s("erg_crgnr"), T::Character, 20}, {s("lieferant"), T::Character, 30}, {s("erg_ddatum"), T::Date},
                                         {s("kreditor"), T::Character, 10}, {s("erg_nrgbrutto"), T::Numeric, 12, 2}, {s("intern_buchart"), T::Integer}});
        db::Cursor& c = liste->createCursor(s("curerg"), felder);
        // A reference to the fixture's own vector, not a copy; comparing with `ids.front()` ticks
        // exactly the first row, as the ids are distinct keys.
        const std::vector<qint64>& ids = zahlung ? zahlungen : rechnungen;
        for (const qint64 id : ids) {
            c.append();
            c.setValue(s("auswahl"), db::Value(id == ids.front()));
            c.setValue(s("interne_id"), db::Value(id));
            c.setValue(s("interne_adrid"), db::Value(lieferant));
            c.setValue(s("lieferant"), db::Value(s("Glaserei Holt")));
            if (!zahlung) {
                c.setValue(s("intern_buchart"), db::Value(1));
                c.setValue(s("erg_ddatum"), db::Value(QDate(2024, 4, 2)));
            }
        }
        db::Cursor* zeiger = &c;
        navigator::setHauptliste(this, [zeiger] { return zeiger; });
    }
    // `sql` must select one stamp column with a single placeholder for the id. A null stamp gives
    // year 0 and so false, as does a date in year 1.
    bool gestempelt(const char* sql, qint64 id) { return db->scalar(s(sql), {id}).toDateTime().date().year() > 1; }

    std::unique_ptr<db::DataSession> liste;
    qint64 lieferant = 0;
    std::vector<qint64> rechnungen, zahlungen;
};

// One hand-over through the toolbar's choice: the folder typed, OK pressed.
struct Fall {
    // Shown in the trace of a failure only. Two cases share a name, so the form in the message
    // tells them apart.
    const char* name;
    // The negative list type: it picks the form, becomes the current type in the navigation state
    // and, with its sign dropped, names the folder.
    int liste;
    const char* form;
    // Selects the payment columns and ids, and with them the expected column position, the row
    // count and whether a mail question is answered.
    bool zahlung;
    const char* stempel;  // the stamp of the ticked row
    // True for the booking lists, false for the cancellation lists, which have to take an existing
    // stamp away.
    bool gestempeltDanach;
};

TEST_P(DatevLieferantenCallers, FibuTransferOpensTheSupplierHandOverWhoseOkStampsTheTickedRow) {
    // The order carries meaning. -71 stamps the first invoice and -72 finds that stamp and clears
    // it; -1065 and -1165 do the same with the first payment. Run alone or first, a cancellation
    // case would find no stamp, and its expected false would prove nothing.
    const std::vector<Fall> faelle{
        {"incoming invoices", -71, "datev3", false, "SELECT erg_tgebucht FROM eingangsrg WHERE erg_nid = ?", true},
        {"their cancellation", -72, "datev3", false, "SELECT erg_tgebucht FROM eingangsrg WHERE erg_nid = ?", false},
        {"supplier payments", -1065, "datev4", true, "SELECT buc_tgebucht FROM buchungen WHERE buc_nid = ?", true},
        {"their cancellation", -1165, "datev4", true, "SELECT buc_tgebucht FROM buchungen WHERE buc_nid = ?", false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // A new service per case, so that neither unused answers nor texts already shown carry
        // over into the next one.
        frame::ScriptedMessageService messages;
        hauptliste(f.zahlung);
        const navigator::FibuTransfer t = navigator::fibuTransfer(1, f.liste);
        ASSERT_EQ(t.form, s(f.form));
        // For -71 this gives "austausch71". The file has the same name in all four cases, so a
        // shared folder would let the file of an earlier case satisfy the existence check.
        const QString austausch = home.filePath(s("austausch%1").arg(-f.liste));
        // With the folder in place no answer for creating it is queued, unlike in the
        // customer-side test.
        QDir().mkpath(austausch);
        QString name, titel;
        int zeilen = -1;
        std::function<void()> imDialog = [&] {
            exchange::forms::DatevForm* d = offenerDialog();
            if (!d) {
                QTimer::singleShot(20, imDialog);
                return;
            }
            name = d->objectName();
            // The supplier heading sits in column 2 of the payment grid and column 1 of the
            // invoice grid.
            titel = d->raster->horizontalHeaderItem(f.zahlung ? 2 : 1)->text();
            zeilen = d->raster->rowCount();
            // Selecting everything first makes the typed path replace a preset one rather than
            // extend it; the Tab then leaves the field as a user would before confirming.
            d->verzeichnis->selectAll();
            QTest::keyClicks(d->verzeichnis, austausch);
            QTest::keyClick(d->verzeichnis, Qt::Key_Tab);
            if (!f.zahlung)
                messages.answerMessage(frame::ResultNo);  // no mail
            d->ok->click();
            // Closes a dialog that stayed open, so that a refused hand-over shows up as failed
            // expectations and not as a hang.
            if (d->isVisible())
                d->abbrechen->click();
        };
        frame::appContext().nav.akt_ntyp = f.liste;
        QTimer::singleShot(0, imDialog);
        ASSERT_TRUE(nav::openEntryForm({t.form, t.args, true, false}));
        EXPECT_EQ(name, s(f.form));
        EXPECT_EQ(titel, s("Lieferant"));
        EXPECT_EQ(zeilen, f.zahlung ? 1 : 2) << "the ticked row (and the sum row)";
        EXPECT_TRUE(QFile::exists(QDir(austausch).filePath(s("EXTF_Buchungsstapel.csv")))) << messages.shownTexts().join(u'|').toStdString();
        const std::vector<qint64>& ids = f.zahlung ? zahlungen : rechnungen;
        EXPECT_EQ(gestempelt(f.stempel, ids.front()), f.gestempeltDanach) << messages.shownTexts().join(u'|').toStdString();
        EXPECT_FALSE(gestempelt(f.stempel, ids.back())) << "the unticked row";
        for (const QString& text : messages.shownTexts())
            EXPECT_FALSE(text.contains(s("nicht verfügbar"))) << text.toStdString();
        // Must happen before the next `hauptliste` call, which destroys the session the registered
        // lambda points into.
        navigator::clearHauptliste(this);
        liste.reset();
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, DatevLieferantenCallers, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
