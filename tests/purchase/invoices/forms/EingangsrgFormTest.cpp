// The incoming invoice form offscreen: an invoice and a credit note entered from their nodes,
// checked, saved and opened again; the check tasks only after a successful save; "buchen"
// saves first and hands the payment routine its arguments; the archive buttons follow the
// bridge; bad input keeps the edits.
#include "tests/purchase/invoices/InvoiceTenant.h"

#include "frame/core/AppContext.h"
#include "frame/core/LocalSettings.h"
#include "frame/dialogs/MessageService.h"
#include "frame/dialogs/ScriptedMessageService.h"
#include "frame/nav/Subsystems.h"
#include "platform/db/Cursor.h"
#include "purchase/invoices/Rechnungsdienste.h"
#include "purchase/invoices/forms/EingangsrgForm.h"
#include "purchase/invoices/forms/GutschriftenDialog.h"
#include "tests/support/Bildschirmfoto.h"
#include "tests/support/Tippen.h"
#include "ui/base/BaseComboText.h"
#include "ui/base/BaseTextBox.h"
#include "ui/base/entryparts/LookupRegistry.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <array>
#include <map>

namespace mivo::test {
namespace {

using purchase::invoices::EingangsrgForm;
using purchase::invoices::Rechnungsdienste;
using purchase::invoices::Zahlungsauftrag;

class EingangsrgFormTest : public InvoiceTest {
protected:
    void SetUp() override {
        InvoiceTest::SetUp();
        // Tells the lookup boxes which table and id field belong to a type code. Code 1, for
        // instance, gives key R1, table adresse and id field adr_nid. A code not in the map yields
        // nullopt, so a lookup added to the form needs its entry here.
        ui::setLookupTypeSource([](int code) -> std::optional<ui::LookupTypeRow> {
            static const std::map<int, std::array<const char*, 3>> typen = {
                {1, {"adresse", "adr_nid", ""}},   {6, {"umsatzsteuer", "ums_nid", ""}}, {3001, {"konten", "kon_nid", ""}},
                {8, {"person", "per_nid", ""}},    {25, {"kostst", "kos_nid", ""}},      {992, {"bestell", "bes_nid", ""}},
                {1111, {"auftrag", "auf_nid", ""}}, {99, {"stugrp", "grp_nid", ""}}};
            const auto it = typen.find(code);
            if (it == typen.end())
                return std::nullopt;
            ui::LookupTypeRow row;
            row.nstatus = code;
            row.key = QStringLiteral("R%1").arg(code);
            row.table = QString::fromLatin1(it->second[0]);
            row.idField = QString::fromLatin1(it->second[1]);
            row.filter = QString::fromLatin1(it->second[2]);
            return row;
        });
        // Local settings live in one file for the whole run, and the check task test switches this
        // one on; every test therefore starts with it off.
        frame::savesetting(s("autoauferg"), s("0"));
    }
    void TearDown() override {
        // The services and handlers set by the tests refer to locals of the test bodies, so they
        // are replaced by empty ones before the base class lets go of the database.
        purchase::invoices::setRechnungsdienste({});
        nav::registerSubsystem(s("wvl"), {});
        ui::setLookupTypeSource({});
        InvoiceTest::TearDown();
    }
    // An id of 0 starts a new invoice. A form that could not open its record is returned all the
    // same, just not shown, so a caller has to look at geoeffnet when that can happen.
    std::unique_ptr<EingangsrgForm> form(qint64 id) {
        ui::FormSetup setup;
        setup.database = &db();
        setup.formName = s("eingangsrg");
        setup.typeCode = 32;
        auto f = std::make_unique<EingangsrgForm>(setup, id, 0, [](const QString&, int) { return true; });
        if (f->geoeffnet())
            f->show();
        return f;
    }
    // Types the entry and leaves the box with Tab; false when the box refuses it and keeps the focus.
    static bool tippen(ui::BaseTextBox* box, const QString& text) {
        // The qualification is needed: an unqualified call would find this very method and recurse
        // without end.
        test::tippen(box, text);
        return !box->hasFocus();
    }
    // Reads the form's row, not the text in the box, so it tells whether an entry has reached the
    // data.
    QVariant feld(EingangsrgForm& f, const char* name) { return f.rechnung().rg().value(s(name)).toVariant(); }
};

TEST_P(EingangsrgFormTest, AnInvoiceAndACreditNoteEnteredFromTheirNodesAreCheckedSavedAndReopened) {
    // The creditor number typed below is looked up in this field to find the supplier.
    const qint64 lief = lieferant("Stahl AG", {{s("adr_ckred"), s("70001")}});
    struct Fall {
        int knoten;
        const char* titel;
        int art;
        const char* label;
        const char* nummer;
    };
    for (const Fall& fall : {Fall{32, "Eingangsrechnung", 0, "Rechnung", "A-17"},
                            Fall{1032, "Eingangsgutschrift", 1, "Gutschrift", "G-18"}}) {
        SCOPED_TRACE(fall.titel);
        // Set before the form is created: form() passes the type code 32 in both cases, so the
        // node is what tells an invoice from a credit note.
        frame::appContext().nav.akt_ntyp = fall.knoten;
        frame::ScriptedMessageService m;
        // Kept outside the block, since the first form is destroyed there and the second one opens
        // the record by this id.
        qint64 id = 0;
        {
            auto f = form(0);
            ASSERT_TRUE(f->geoeffnet());
            // The key is handed out at opening, before anything is saved.
            id = f->rechnungsId();
            EXPECT_EQ(f->windowTitle(), s(fall.titel));
            EXPECT_EQ(f->artLabel->text(), s(fall.label));
            EXPECT_EQ(f->seiten->tabText(0), s("Rechnungsdaten"));
            EXPECT_EQ(f->seiten->tabText(1), s("Dokumente"));
            EXPECT_EQ(f->gutschrift->isVisibleTo(f.get()), fall.art == 0) << "the set-off choice only on an invoice";
            test::tippen(f->kreditor, s("70001"));
            EXPECT_EQ(feld(*f, "erg_nadrid").toLongLong(), lief);
            ASSERT_TRUE(tippen(f->boxen.value(s("erg_crgnr")), s(fall.nummer)));
            // In the current year: a date of an earlier year asks first whether it is meant.
            const QDate rechnungsdatum(QDate::currentDate().year(), 3, 2);
            ASSERT_TRUE(tippen(f->boxen.value(s("erg_ddatum")), rechnungsdatum.toString(s("dd.MM.yyyy"))));
            ASSERT_TRUE(tippen(f->boxen.value(s("erg_nrgnetto2")), s("1000,00")));
            // 1000.00 net plus 19 % tax is 1190.00, computed as soon as the net amount is entered.
            EXPECT_EQ(feld(*f, "erg_nrgbrutto").toDouble(), 1190.0);
            EXPECT_EQ(feld(*f, "erg_dbdatum").toDate(), rechnungsdatum) << "the booking date follows the invoice date";
            f->pruefung1->click();
            EXPECT_EQ(f->pruefer1->text(), s("pruefer"));
            EXPECT_TRUE(f->pruefung1->toolTip().startsWith(s("Haken gesetzt von pruefer am ")));
            f->seiten->setCurrentWidget(f->dokumente);
            ASSERT_NE(f->anhaenge, nullptr) << "the attachments control on the page's first showing";
            ASSERT_TRUE(f->okClick());
        }
        // Counted in the database: one row under the id the form had from the start, with the kind
        // of its node.
        EXPECT_EQ(anzahl("eingangsrg", s("erg_nid = ? AND erg_nart = ?"), {id, fall.art}), 1);
        auto wieder = form(id);
        ASSERT_TRUE(wieder->geoeffnet());
        EXPECT_EQ(wieder->windowTitle(), s(fall.titel));
        EXPECT_EQ(feld(*wieder, "erg_crgnr").toString().trimmed(), s(fall.nummer));
        // The purpose line was never typed; it is made from the number, "Rg-Nr.A-17" for the
        // invoice and "Rg-Nr.G-18" for the credit note.
        EXPECT_EQ(feld(*wieder, "erg_cverwend1").toString().trimmed(), s("Rg-Nr.") + s(fall.nummer));
        EXPECT_EQ(feld(*wieder, "erg_nmwst").toDouble(), 190.0);
        EXPECT_TRUE(wieder->pruefung1->isChecked());
        EXPECT_EQ(feld(*wieder, "erg_nperidp1").toLongLong(), ich);
        EXPECT_EQ(wieder->kreditor->text(), s("70001"));
        EXPECT_TRUE(wieder->cancelClick());
        // Covers the whole round, from the first form to the reopened one, as m was created before
        // both.
        EXPECT_TRUE(m.problems().isEmpty()) << m.problems().join(QLatin1Char('\n')).toStdString();
    }
    frame::ScriptedMessageService m;
    // The form lives only for this expression; its message stays in m and is compared next.
    EXPECT_FALSE(form(987654)->geoeffnet());
    EXPECT_EQ(m.shownTexts(), QStringList{s("nicht gefunden")});
}

// The automatic check tasks go out only after the save went through, not at a refused OK.
TEST_P(EingangsrgFormTest, CheckTasksAreMadeOnlyAfterASuccessfulSave) {
    const qint64 einkauf = person("einkauf"), sachbearbeiter = person("sachbearbeiter");
    // The booking date is left out, which is what gets the first OK refused. The two persons are
    // those the tasks should go to.
    const qint64 rg = rechnung(lieferant("Stahl AG"), "R-1", {{s("erg_nperid3"), einkauf}, {s("erg_nperid2"), sachbearbeiter},
                                                              {s("erg_ddatum2"), QDate(2026, 3, 4)}});
    QList<qint64> fuer;
    // Called once per task, so the checks inside hold for both. The date in the title comes from
    // Wednesday 4 March 2026: without discount days the deadline is two working days earlier,
    // Monday 2 March.
    nav::registerSubsystem(s("wvl"), [&](const QVariantMap& args, QVariantMap&) {
        fuer << args.value(s("perid")).toLongLong();
        EXPECT_TRUE(args.value(s("lcheck")).toBool());
        EXPECT_TRUE(args.value(s("lcheck2")).toBool());
        EXPECT_EQ(args.value(s("titel")).toString(), s("Eingangsrechnung bitte prüfen bis 02.03.2026"));
        return true;
    });
    auto f = form(rg);
    f->autoAufgaben->click();
    // The click alone stores the setting, without waiting for the form to be saved.
    EXPECT_EQ(frame::getsetting(s("autoauferg"), s("0")).toString(), s("1"));
    {
        frame::ScriptedMessageService m;
        EXPECT_FALSE(f->okClick());
        EXPECT_EQ(m.shownTexts(), QStringList{s("Bitte geben Sie ein Buchungsdatum ein")});
        // A second refusal in a row must not create tasks either, which the check after the block
        // confirms.
        EXPECT_FALSE(f->okClick());
    }
    EXPECT_TRUE(fuer.isEmpty()) << "a refused OK makes no tasks";
    // Supplies the missing booking date, so the next OK goes through.
    ASSERT_TRUE(tippen(f->boxen.value(s("erg_dbdatum")), s("04.03.2026")));
    frame::ScriptedMessageService m;
    ASSERT_TRUE(f->okClick());
    // erg_nperid2 comes before erg_nperid3, whatever the order in which the persons were inserted.
    EXPECT_EQ(fuer, (QList<qint64>{sachbearbeiter, einkauf})) << "check 2's person first";
    frame::savesetting(s("autoauferg"), s("0"));
}

TEST_P(EingangsrgFormTest, BuchenSavesFirstThenHandsThePaymentRoutineItsArguments) {
    struct Fall {
        int zeile;
        const char *skonto, *einbehalt, *betrag;
    };
    for (const Fall& fall : std::vector<Fall>{{1, "2", "0", "0"}, {2, "1", "0", "0"}, {0, "0", "0", "0"}, {3, "0", "0", "1190"}}) {
        SCOPED_TRACE(fall.zeile);
        const qint64 rg = rechnung(lieferant("Stahl AG"), "R-1", {{s("erg_nskonto1"), 2}, {s("erg_nskonto2"), 1}, {s("erg_nrgbrutto"), 1190},
                                                                  {s("erg_dbdatum"), QDate(2026, 3, 1)}});
        std::optional<Zahlungsauftrag> erhalten;
        QString gespeichert;
        Rechnungsdienste dienste;
        // Reads the remark from the database at the moment of the call. Had the form not saved
        // first, the text set below would still be only in its session and gespeichert would stay
        // empty.
        dienste.zahlungBuchen = [&](db::DataSession&, const Zahlungsauftrag& a) {
            erhalten = a;
            gespeichert = wert("eingangsrg", "erg_nid", rg, "erg_mbem").toString();
            return true;
        };
        purchase::invoices::setRechnungsdienste(dienste);
        auto f = form(rg);
        f->rechnung().rg().setValue(s("erg_mbem"), s("vor dem Buchen"));
        f->btnBuchen[fall.zeile]->click();
        // The click runs the handler before it returns, so an empty optional here means that the
        // routine was not called; the lines below dereference it.
        ASSERT_TRUE(erhalten);
        EXPECT_EQ(gespeichert, s("vor dem Buchen")) << "the form's edits are saved before the routine runs";
        EXPECT_EQ(erhalten->nergid, rg);
        EXPECT_EQ(erhalten->datum, QDate::currentDate());
        EXPECT_EQ(erhalten->skonto, d(fall.skonto));
        EXPECT_EQ(erhalten->einbehalt, d(fall.einbehalt));
        EXPECT_EQ(erhalten->zbetrag, d(fall.betrag));
        EXPECT_EQ(erhalten->nuebid, 0);
        EXPECT_TRUE(f->cancelClick());
    }
    // A new invoice is stored by the button and stays in the form, read again.
    {
        std::optional<Zahlungsauftrag> erhalten;
        Rechnungsdienste dienste;
        dienste.zahlungBuchen = [&](db::DataSession&, const Zahlungsauftrag& a) {
            erhalten = a;
            return true;
        };
        purchase::invoices::setRechnungsdienste(dienste);
        auto f = form(0);
        // Noted before the click, to show that saving and reading again keep the same key.
        const qint64 neu = f->rechnungsId();
        f->rechnung().rg().setValue(s("erg_crgnr"), s("N-1"));
        f->btnBuchen[0]->click();
        ASSERT_TRUE(erhalten);
        EXPECT_EQ(erhalten->nergid, neu);
        // The routine got an id that already exists in the table, so its bookings have an invoice
        // to refer to.
        EXPECT_EQ(wert("eingangsrg", "erg_nid", neu, "erg_crgnr").toString().trimmed(), s("N-1"));
        EXPECT_EQ(f->rechnungsId(), neu);
        EXPECT_EQ(feld(*f, "erg_crgnr").toString().trimmed(), s("N-1"));
        EXPECT_TRUE(f->cancelClick());
    }
    // Without the routine the buttons say so and book nothing.
    purchase::invoices::setRechnungsdienste({});
    const qint64 rg = rechnung(lieferant("Stahl AG"), "R-2", {{s("erg_nrgbrutto"), 100}});
    auto f = form(rg);
    frame::ScriptedMessageService m;
    f->btnBuchen[0]->click();
    // Both buttons are tried before the comparison, as each has a text of its own.
    f->btnZahlungen->click();
    EXPECT_EQ(m.shownTexts(), (QStringList{s("Die Zahlungsbuchung ist nicht verfügbar."), s("Die Liste der Teilzahlungen ist nicht verfügbar.")}));
    EXPECT_EQ(anzahl("buchungen"), 0);
}

TEST_P(EingangsrgFormTest, TheArchiveButtonsFollowTheBridge) {
    // The two fields decide which document buttons can be used: no archive id for the invoice
    // itself, but a statement reference for the account statement.
    const qint64 rg = rechnung(lieferant("Stahl AG"), "R-1", {{s("erg_neloid"), 0}, {s("erg_ckauszug"), s("KA-3")}});
    struct Fall {
        const char* name;
        std::optional<purchase::invoices::Archivzustand> zustand;
        bool scannen, bruecke;
    };
    // The first flag, the folder, is enough for scanning; the other three buttons need the second
    // one. Without the service all four stay hidden.
    for (const Fall& fall : std::vector<Fall>{{"no bridge service", std::nullopt, false, false},
                                              {"folder set, program missing", purchase::invoices::Archivzustand{true, false}, true, false},
                                              {"bridge ready", purchase::invoices::Archivzustand{true, true}, true, true}}) {
        SCOPED_TRACE(fall.name);
        Rechnungsdienste dienste;
        // The state is copied into the lambda, so the service does not depend on the loop's
        // variable.
        if (fall.zustand)
            dienste.archivzustand = [z = *fall.zustand] { return z; };
        purchase::invoices::setRechnungsdienste(dienste);
        auto f = form(rg);
        EXPECT_EQ(f->btnScannen->isVisibleTo(f.get()), fall.scannen);
        EXPECT_EQ(f->btnVerschlagworten->isVisibleTo(f.get()), fall.bruecke);
        EXPECT_EQ(f->btnAnzeigen->isVisibleTo(f.get()), fall.bruecke);
        EXPECT_EQ(f->btnAuszugAnzeigen->isVisibleTo(f.get()), fall.bruecke);
        // Enabling does not depend on the bridge: these two results are the same in all three
        // cases, even where the buttons are hidden.
        EXPECT_FALSE(f->btnAnzeigen->isEnabled()) << "no archive id yet";
        EXPECT_TRUE(f->btnAuszugAnzeigen->isEnabled());
        EXPECT_TRUE(f->cancelClick());
    }
}

TEST_P(EingangsrgFormTest, BadInputIsToldAndTheEditsStay) {
    const qint64 rg = rechnung(lieferant("Stahl AG"), "R-1", {{s("erg_dbdatum"), QDate(2026, 3, 1)}});
    auto f = form(rg);
    // Each keystroke recomputes the other boxes; the box typed in keeps its text.
    ui::BaseTextBox* summe = f->boxen.value(s("erg_nrgnetto2"));
    ASSERT_TRUE(test::fokussieren(summe));
    // Selects the present content, so that the typed digits replace it instead of being added to
    // it.
    QTest::keyClick(summe, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(summe, s("1000"));
    EXPECT_EQ(summe->text(), s("1000"));
    // Checked before the box is left: gross and tax already follow the keystrokes, while the box
    // itself still shows 1000 as typed and is not reformatted under the cursor.
    EXPECT_EQ(feld(*f, "erg_nrgbrutto").toDouble(), 1190.0);
    EXPECT_EQ(f->boxen.value(s("erg_nmwst"))->value().toDecimal(), d("190"));
    QTest::keyClick(summe, Qt::Key_Tab);
    // Lets pending events run, so that the focus change is complete when it is checked.
    QApplication::processEvents();
    ASSERT_FALSE(summe->hasFocus()) << "accepted: the focus moves on";
    {
        frame::ScriptedMessageService m;
        EXPECT_FALSE(tippen(f->boxen.value(s("erg_nfracht")), s("zehn")));
        EXPECT_EQ(m.shownTexts(), QStringList{s("Bitte geben Sie eine gültige Zahl ein.")});
        EXPECT_EQ(f->boxen.value(s("erg_nfracht"))->text(), s("zehn")) << "the typed text stays for correction";
        // Corrected to nothing, the box lets the focus go: no freight.
        EXPECT_TRUE(tippen(f->boxen.value(s("erg_nfracht")), QString()));
        // Still the one message from before; the empty entry raised none.
        EXPECT_EQ(m.shownTexts().size(), 1);
    }
    {
        frame::ScriptedMessageService m;
        // Whether the box lets go is not checked here, only the message and, after the block, that
        // the data is unchanged: the discount stays 0 and net and gross keep their values.
        tippen(f->boxen.value(s("erg_nrab")), s("100"));
        EXPECT_EQ(m.shownTexts(), QStringList{s("Rabatt muss unter 100 % liegen")});
    }
    EXPECT_EQ(feld(*f, "erg_nrab").toDouble(), 0.0);
    EXPECT_EQ(feld(*f, "erg_nrgnetto2").toDouble(), 1000.0);
    EXPECT_EQ(feld(*f, "erg_nrgbrutto").toDouble(), 1190.0);
    ASSERT_TRUE(tippen(f->boxen.value(s("erg_nfracht")), s("10")));
    frame::ScriptedMessageService m;
    ASSERT_TRUE(f->okClick());
    // The freight is taxed too: 1000 + 10 = 1010, and with 19 % that is 1201.90. The refused
    // entries left no trace in the saved amount.
    EXPECT_EQ(wert("eingangsrg", "erg_nid", rg, "erg_nrgbrutto").toDouble(), 1201.9);
}

TEST_P(EingangsrgFormTest, TheFurtherCreditNotesDialogTicksTheSuppliersRecords) {
    const qint64 lief = lieferant("Stahl AG");
    // G-1 will be chosen in the form's own list and G-2 in the dialog, so that both ways are used
    // together.
    const qint64 g1 = rechnung(lief, "G-1", {{s("erg_nart"), 1}, {s("erg_nrgbrutto"), 119}});
    const qint64 g2 = rechnung(lief, "G-2", {{s("erg_nart"), 1}, {s("erg_nrgbrutto"), 50}});
    const qint64 rg = rechnung(lief, "R-1", {{s("erg_nrgbrutto"), 1190}, {s("erg_dbdatum"), QDate(2026, 3, 1)}});
    auto f = form(rg);
    f->gutschrift->setCurrentIndex(f->gutschrift->findData(g1));
    // QComboBox emits activated only for a choice made by the user, not for setCurrentIndex, so
    // the test emits it to make the form react.
    emit f->gutschrift->activated(f->gutschrift->currentIndex());
    // Has to be queued before the click: the button opens the dialog modally and returns only when
    // it is closed. The timer fires inside the dialog's event loop, ticks G-2 and accepts; started
    // afterwards, it would never get its turn.
    QTimer::singleShot(0, [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<purchase::invoices::GutschriftenDialog*>(w); d && d->isVisible()) {
                d->ankreuzen(g2, true);
                d->accept();
            }
    });
    f->btnWeitere->click();
    EXPECT_EQ(wert("eingangsrg", "erg_nid", g2, "erg_nergid2").toLongLong(), rg);
    // 119 chosen in the list plus 50 ticked in the dialog. The label further down shows the rest,
    // 1190 - 169 = 1021.
    EXPECT_EQ(feld(*f, "erg_ngutschrift").toDouble(), 169.0);
    EXPECT_EQ(feld(*f, "erg_cverwend4").toString().trimmed(), s("./.GS G-1,G-2"));
    EXPECT_EQ(f->offen->text(), QLocale().toString(1021.0, 'f', 2));
    // Pictures of both pages are taken only when the environment variable names a path; a normal
    // run skips this and checks the same things.
    if (const QString datei = qEnvironmentVariable("MIVO_EINGANGSRG_FOTO"); !datei.isEmpty()) {
        f->resize(1500, 980);
        bildschirmfoto(datei + s("-rechnungsdaten.png"));
        f->seiten->setCurrentWidget(f->dokumente);
        bildschirmfoto(datei + s("-dokumente.png"));
    }
    frame::ScriptedMessageService m;
    m.answerMessage(frame::ResultOk);
    ASSERT_TRUE(f->okClick());
    // Only the notice appears. The question whether to set the invoice itself to paid is not
    // asked, as 1021 is still open.
    EXPECT_EQ(m.shownTexts(), QStringList{s("Gutschrift wird als bezahlt gekennzeichnet")});
}

// An activation shows the payments booked elsewhere meanwhile, also the first one after the
// opening: only when nothing was written since the opening showed the row, it finds nothing new.
TEST_P(EingangsrgFormTest, AnActivationShowsThePaymentsBookedMeanwhile) {
    const qint64 rg = rechnung(lieferant("Stahl AG"), "R-3", {{s("erg_nrgbrutto"), 119}});
    auto f = form(rg);
    ASSERT_TRUE(f->geoeffnet());
    EXPECT_EQ(f->gezahlt->text(), QLocale().toString(0.0, 'f', 2));
    // Written straight to the database, past the form's session, the way a booking made elsewhere
    // would arrive.
    buchung(rg, "AZ", "42.02", "50.00");
    // Focusing a box of the form activates its window, and the activation is what makes the form
    // read the payments again.
    ASSERT_TRUE(test::fokussieren(f->kreditor));
    EXPECT_EQ(f->gezahlt->text(), QLocale().toString(50.0, 'f', 2)) << "the first activation";
    // 119 - 50 = 69.
    EXPECT_EQ(f->offen->text(), QLocale().toString(69.0, 'f', 2));
    // A second window takes the activation away from the form; otherwise focusing the box again
    // would not be a new activation.
    QWidget anderes;
    ASSERT_TRUE(test::fokussieren(&anderes));
    buchung(rg, "AZ", "8.40", "10.00");
    ASSERT_TRUE(test::fokussieren(f->kreditor));
    EXPECT_EQ(f->gezahlt->text(), QLocale().toString(60.0, 'f', 2)) << "a later activation";
    frame::ScriptedMessageService m;
    EXPECT_TRUE(f->cancelClick());
}

// Runs every test of the suite once per engine; GetParam in the base SetUp picks the tenant that
// goes with it.
INSTANTIATE_TEST_SUITE_P(Engines, EingangsrgFormTest, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
