// The Sage KHK imports, the incoming hand-over and the account assignment as the program
// registers them: `erg_buchen_khk` over the main list's marked incoming invoices (the toolbar's
// "Fibu-Übergabe" with `fibu` 2), `khkkundenimport` with the file the address list's "Import"
// hands over (a DBF file told that its import is not there), `kontierung` with the id the
// incoming invoice form's "Kontierung" passes.
#include "exchange/forms/KhkEingangForm.h"
#include "exchange/forms/KhkImportForm.h"
#include "exchange/forms/KontierungForm.h"
#include "frame/core/AppContext.h"
#include "frame/dialogs/ScriptedMessageService.h"
#include "frame/nav/EntryForms.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "tests/app/program/ProgramTenant.h"
#include "tests/support/SchemaTables.h"
#include "navigator/services/EntryToolbar.h"
#include "navigator/services/Hauptliste.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>

namespace mivo::test {
namespace {

// Decodes as UTF-8 for the umlauts in the message texts compared below.
QString s(const char* t) { return QString::fromUtf8(t); }

// Runs `pruefen` on the modal form once it is shown.
template <class Form>
void khkBeimOeffnen(const std::function<void(Form&)>& pruefen, bool& gesehen) {
    // The timer waits for the first event loop, which is that of the modal form opened next. The
    // callback has to close the form itself, since the opening call returns only after that. A
    // form of another type is left alone and `gesehen` is not set.
    QTimer::singleShot(0, [pruefen, &gesehen] {
        if (auto* f = qobject_cast<Form*>(QApplication::activeModalWidget())) {
            gesehen = true;
            pruefen(*f);
        }
    });
}

class KhkImportCallers : public ProgramTenant {
public:
    // Creates an invoice "R-1" over 1000 net with everything a hand-over shows: the supplier, the
    // tax rate of 19 % and an account. Its id is returned. The tests compare their forms with
    // these figures, so a change here changes the expected texts.
    qint64 eingangsrechnung() {
        const qint64 ust = insertKeyedRow(*db, s("umsatzsteuer"), s("ums_nid"), {{s("ums_nsatz"), 19}, {s("ums_ccode"), s("V19")}});
        const qint64 lieferant = insertKeyedRow(*db, s("adresse"), s("adr_nid"), {{s("adr_cmatch"), s("Stahlhandel")}, {s("adr_ckred"), s("70001")}});
        const qint64 konto = insertKeyedRow(*db, s("konten"), s("kon_nid"), {{s("kon_ckonto"), s("3400")}});
        return insertKeyedRow(*db, s("eingangsrg"), s("erg_nid"), {{s("erg_crgnr"), s("R-1")}, {s("erg_nadrid"), lieferant}, {s("erg_nust"), ust},
                                                                   {s("erg_nkonid"), konto}, {s("erg_nrgnetto"), s("1000")}});
    }
};

TEST_P(KhkImportCallers, FibuTransferOpensTheIncomingHandOverOverTheMarkedInvoices) {
    frame::ScriptedMessageService messages;
    ASSERT_EQ(navigator::fibuTransfer(2, -72).form, s("erg_buchen_khk"));
    bool gesehen = false;
    // Armed although no form should open: if one did, it would be cancelled and `gesehen` would
    // report it.
    khkBeimOeffnen<exchange::forms::KhkEingangForm>([](auto& f) { f.abbrechen->click(); }, gesehen);
    EXPECT_FALSE(nav::openEntryForm({s("erg_buchen_khk"), {}, true, false}));
    // Lets the unused timer run out now, before the second one is armed for the form that does
    // open.
    QApplication::processEvents();
    EXPECT_FALSE(gesehen);
    ASSERT_FALSE(messages.shown().empty());
    EXPECT_EQ(messages.shown().back().text, s("Keine zu buchenden Vorgänge gefunden"));
    EXPECT_EQ(messages.shown().back().title, s("Buchen"));

    const qint64 erg = eingangsrechnung();
    db::DataSession liste(*db);
    db::Cursor& c = liste.createCursor(s("curerg"), {{s("auswahl"), db::FieldType::Logical}, {s("interne_id"), db::FieldType::Integer}});
    // One marked row is enough, and it carries the invoice's real id, by which the form finds the
    // document.
    c.append();
    c.setValue(s("auswahl"), db::Value(true));
    c.setValue(s("interne_id"), db::Value(erg));
    navigator::setHauptliste(&liste, [&c] { return &c; });
    // The list type is set in the shared context before the form opens. Under -72 the invoice is
    // expected as a cancellation: its 1000 net appears as "-1.000,00" and the last column reads
    // "Storno".
    frame::appContext().nav.akt_ntyp = -72;
    QStringList zeile;
    khkBeimOeffnen<exchange::forms::KhkEingangForm>(
        [&zeile](auto& f) {
            // The texts are copied cell by cell before the cancel, because the table's items
            // belong to the form.
            for (int i = 0; i < f.raster->columnCount(); ++i)
                zeile << f.raster->item(0, i)->text();
            f.abbrechen->click();
        },
        gesehen);
    EXPECT_TRUE(nav::openEntryForm({s("erg_buchen_khk"), {}, true, false}));
    navigator::clearHauptliste(&liste);
    EXPECT_TRUE(gesehen);
    // Comparing the whole row at once also checks the number and order of the columns.
    EXPECT_EQ(zeile, (QStringList{s("R-1"), s("Stahlhandel"), s("-1.000,00"), s("19,00"), s("0,00"), s("0,00"), s("Ja"), s("Storno")}))
        << "a cancellation run";
}

// Nobody clicks anything here: the form starts with the file it is given, imports it and closes,
// otherwise the call would not return.
TEST_P(KhkImportCallers, TheAddressListsImportRunsWithItsFileAndClosesItself) {
    frame::ScriptedMessageService messages;
    // As the address list's "Import" hands it over: the file, the folder shown, its type and key.
    EXPECT_TRUE(nav::openEntryForm(
        {s("khkkundenimport"), {s(MIVO_SOURCE_DIR "/tests/exchange/accounting/khk/adressen.csv"), 77, 1, s("ADR")}, true, false}));
    QApplication::processEvents();
    // The test inserts no address of its own, so the five rows are expected from the file.
    EXPECT_EQ(db->scalar(s("SELECT COUNT(*) FROM \"adresse\"")).toInt(), 5);
    // 77 and 1 are the folder and type handed over in the call above, so this shows that each
    // address was filed with just these values.
    EXPECT_EQ(db->scalar(s("SELECT COUNT(*) FROM \"katzuordnung\" WHERE \"akt_nkatid\" = 77 AND \"akt_nstatus\" = 1")).toInt(), 5)
        << "filed into the folder shown";
    // The import leaves this flag set in the shared context, apart from what it wrote to the
    // tables.
    EXPECT_TRUE(frame::appContext().refresh.labfrageneu);
    // A successful import is silent. This also lets the next check compare the complete list of
    // messages with the single one for the DBF file.
    EXPECT_TRUE(messages.shown().empty()) << messages.shownTexts().join(u'\n').toStdString();

    // The test never creates this file, so the message cannot depend on its content. The list
    // comparison also makes sure that nothing else was told.
    nav::openEntryForm({s("khkkundenimport"), {home.filePath(s("kunden.dbf"))}, true, false});
    QApplication::processEvents();
    EXPECT_EQ(messages.shownTexts(), QStringList{s("DBF-Import nicht verfügbar")});
}

TEST_P(KhkImportCallers, TheIncomingInvoiceButtonOpensTheAccountAssignment) {
    frame::ScriptedMessageService messages;
    // On the new tenant this is the only invoice, which is why `erg + 100` further down is sure to
    // name none.
    const qint64 erg = eingangsrechnung();
    bool gesehen = false;
    QString betrag;
    // The amount is read while the dialog is open and compared only after it closed: 1000 net,
    // shown in German form as "1.000,00".
    khkBeimOeffnen<exchange::forms::KontierungForm>(
        [&betrag](auto& f) {
            betrag = f.rechnungsbetrag->text();
            f.abbrechenButton->click();
        },
        gesehen);
    EXPECT_TRUE(nav::openEntryForm({s("kontierung"), {erg}, true}));
    EXPECT_TRUE(gesehen);
    EXPECT_EQ(betrag, s("1.000,00"));

    // The first opening left this true, so it has to be reset for the second to prove anything.
    gesehen = false;
    khkBeimOeffnen<exchange::forms::KontierungForm>([](auto& f) { f.abbrechenButton->click(); }, gesehen);
    EXPECT_FALSE(nav::openEntryForm({s("kontierung"), {erg + 100}, true}));
    // The refused opening ran no event loop, so the timer gets its turn here, while `gesehen`
    // still exists.
    QApplication::processEvents();
    EXPECT_FALSE(gesehen) << "a missing invoice opens nothing";
}

INSTANTIATE_TEST_SUITE_P(Engines, KhkImportCallers, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
