// Dialling, the stamp list, the journal reason and the telephony settings as the program
// registers them, reached from their callers.
#include "frame/core/GlobalSettings.h"
#include "frame/core/LocalSettings.h"
#include "frame/dialogs/ScriptedMessageService.h"
#include "frame/nav/EntryForms.h"
#include "frame/nav/Subsystems.h"
#include "frame/procs/WebLinks.h"
#include "masters/AdresseKleinmethoden.h"
#include "office/forms/JournalDialog.h"
#include "office/forms/StempelDialoge.h"
#include "output/viewer/ViewerServices.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/SqlText.h"
#include "purchase/BestellJournal.h"
#include "purchase/forms/BestellForm.h"
#include "schema/Fields.h"
#include "sales/documents/BelegJournal.h"
#include "tests/app/program/ProgramTenant.h"
#include "tests/support/FormFinden.h"
#include "tests/support/OffeneFenster.h"
#include "tests/support/Tippen.h"
#include "ui/base/BaseTextBox.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTimer>
#include <QUuid>
#include <gtest/gtest.h>

namespace mivo::test {
namespace {

QString s(const char* t) { return QString::fromUtf8(t); }

// Runs `act` on the modal dialog of type T as soon as it is shown.
template <typename T, typename F>
void wennOffen(F act) {
    QTimer::singleShot(0, [act] {
        if (auto* d = qobject_cast<T*>(QApplication::activeModalWidget()))
            act(*d);
    });
}

class OfficeDocumentCallers : public ProgramTenant {};

TEST_P(OfficeDocumentCallers, DiallingFromTheNavigator) {
    QStringList geoeffnet;
    frame::setUrlOpener([&](const QUrl& url) {
        geoeffnet << url.toString();
        return true;
    });
    frame::savesetting(s("callto"), s("1"));
    frame::savesetting(s("vornummer"), s("0"));
    QVariantMap answer;
    EXPECT_TRUE(nav::runSubsystem(s("anrufen"), {{s("nummer"), s("0041 61 1234567")}, {s("name"), s("Becker")}}, answer));
    EXPECT_EQ(geoeffnet, QStringList{s("callto:0+41611234567")});
    frame::setUrlOpener({});
}

// The journal reason of a sales document and of an address: contact and reason go into the
// caller's new row, which the caller stores.
TEST_P(OfficeDocumentCallers, JournalReasonIntoTheCallersRow) {
    frame::saveglobsetting(s("Pflichteingabe Journal"), s("1"));
    const auto ausfuellen = [](office::forms::JournalDialog& d) {
        d.ansprechpartner()->setText(s("Frau Weiß"));
        d.begruendung()->setPlainText(s("Termin verschoben"));
        d.ok();
    };
    db::DataSession beleg(*db);
    wennOffen<office::forms::JournalDialog>(ausfuellen);
    sales::JournalEintrag e;
    e.naufid = 4711;
    e.nstatus = 2001;
    e.wert = s("01.02.2027");
    sales::journal(beleg, e, true);
    db::Cursor* j = beleg.cursor(s("journal"));
    ASSERT_TRUE(j);
    EXPECT_EQ(j->value(s("jou_cansprech")).toString().trimmed(), s("Frau Weiß"));
    ASSERT_TRUE(beleg.commitAll().ok);

    db::DataSession adresse(*db);
    masters::AdresseFormStand stand;
    stand.nadrid = 17;
    wennOffen<office::forms::JournalDialog>(ausfuellen);
    ASSERT_TRUE(masters::journal(adresse, stand, 3, s("Sperre")));
    EXPECT_EQ(db->scalar(s("SELECT COUNT(*) FROM journal WHERE jou_mtext = 'Termin verschoben'")).toInt(), 2);
    EXPECT_EQ(db->scalar(s("SELECT jou_cansprech FROM journal WHERE jou_nadrid = 17")).toString().trimmed(), s("Frau Weiß"));
}

// A changed delivery date of a purchase order, typed in the order form, asks contact and reason
// when the global setting wants them; a price request never asks.
TEST_P(OfficeDocumentCallers, PurchaseJournalReasonAfterTheTypedDeliveryDate) {
    namespace J = fields::journal;
    namespace S = fields::bestell;
    frame::ScriptedMessageService m;
    frame::saveglobsetting(s("Pflichteingabe JournalBestellung"), s("1"));
    struct Fall {
        const char* name;
        int typ;           // the list's type code the form opens from
        bool gefragt;      // the reason dialog opens
    };
    for (const Fall& f : {Fall{"order", 12, true}, Fall{"price request", 19, false}}) {
        SCOPED_TRACE(f.name);
        frame::appContext().nav.akt_ntyp = f.typ;
        ASSERT_TRUE(nav::openEntryForm({s("bestell"), {0, 0}, false, false})) << m.shownTexts().join(s(" | ")).toStdString();
        QPointer<purchase::forms::BestellForm> form = test::offen<purchase::forms::BestellForm>();
        ASSERT_TRUE(form);
        auto* termin = test::gebunden<ui::BaseTextBox>(form, QString::fromLatin1(S::bes_dldate));
        ASSERT_TRUE(termin);
        const bool gesehen = test::modalGesehen<office::forms::JournalDialog>(
            [termin] { test::tippen(termin, s("15.03.2027")); },
            [](office::forms::JournalDialog& d) {
                test::tippen(d.ansprechpartner(), s("Frau Weiß"));
                test::tippen(d.begruendung(), s("Werk verschiebt"));
                test::knopf(&d, s("OK"))->click();
            });
        EXPECT_EQ(gesehen, f.gefragt);
        const QVariant grund = db->scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND {} = ?", J::jou_cansprech, J::kTable,
                                                      J::jou_nstatus, J::jou_mbem),
                                          {int(purchase::kJournalLiefertermin), s("15.03.2027")});
        ASSERT_TRUE(grund.isValid()) << "the date change is not journaled";
        EXPECT_EQ(grund.toString().trimmed(), f.gefragt ? s("Frau Weiß") : QString());
        if (form)
            form->close();
        test::alleSchliessen<purchase::forms::BestellForm>();
        db->exec(db::sqlText(u"DELETE FROM {}", J::kTable));
    }
}

// "Stempel bearbeiten" of the picture viewer opens the user's stamp list.
TEST_P(OfficeDocumentCallers, ViewerOpensStampList) {
    ASSERT_TRUE(output::picViewServices().stempel1);
    QStringList gezeigt;
    wennOffen<office::forms::StempelListe>([&](office::forms::StempelListe& l) {
        gezeigt << l.windowTitle();
        l.ok();
        l.accept();
    });
    output::picViewServices().stempel1();
    EXPECT_EQ(gezeigt, QStringList{s("Stempel")});
}

// The menu's "Tapi-Einstellungen" without a device: told, not opened.
TEST_P(OfficeDocumentCallers, TapiSettingsFromTheMenuWithoutDevice) {
    frame::ScriptedMessageService m;
    frame::savesetting(s("telefon_socket"), s("mivo-test-nobody-") + QUuid::createUuid().toString(QUuid::Id128));
    EXPECT_FALSE(nav::openEntryForm({s("atapi"), {}, true, false}));
    EXPECT_EQ(m.shownTexts().back(), s("Kein Tapi Gerät vorhanden"));
}

INSTANTIATE_TEST_SUITE_P(Engines, OfficeDocumentCallers, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
