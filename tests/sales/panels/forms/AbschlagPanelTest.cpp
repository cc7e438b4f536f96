// The down-payment part of the page "Konditionen": the six slots with their reminder buttons
// and marks, the sum of down-payment invoices, the retention page and the order's guarantees,
// all inside the conditions page of the document form.
#include "tests/sales/documents/forms/FormTenant.h"

#include "frame/core/GlobalSettings.h"
#include "frame/dialogs/MessageService.h"
#include "sales/documents/editor/BelegformDienste.h"
#include "sales/documents/forms/BelegSeitenrahmen.h"
#include "sales/panels/Einbehalt.h"
#include "sales/panels/forms/AbschlagPanel.h"
#include "sales/panels/forms/EinbehaltForm.h"
#include "sales/panels/forms/KonditionenPanel.h"
#include "ui/base/BaseEdit.h"
#include "ui/base/BaseTextBox.h"
#include "navigator/services/StartForm.h"

#include <QAbstractButton>
#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>

namespace mivo::test {
namespace {

namespace forms = sales::forms;

// Drives the down-payment panel inside a real document form, from the rows in the database to what
// the widgets show and back. Each test inserts its rows, opens the document, builds and shows the
// form, and then fetches the panel through zeigen(). Visibility checks need the shown form, and
// settings or the read-only mark are set before the form is built. Guarantees are not opened for
// real: SetUp registers a recorder that puts the call's arguments into formAufrufe. TearDown takes
// these registrations back, since they live outside the fixture.
class AbschlagPanelTest : public FormTenant {
protected:
    // The additional tables are created before any test shows the page. Without
    // konditionenRegistrieren() the page would have no KonditionenPanel for zeigen() to find.
    void SetUp() override {
        FormTenant::SetUp();
        createSchemaTables(*db, {"skonto", "skontolng", "versandart", "lieferbedingungen", "kostst", "lagerplatz", "auferinner"});
        forms::konditionenRegistrieren();
        // The lambda captures this, so it must not stay registered once the test object is gone.
        nav::registerEntryForm(s("bürgschaft"), [this](const nav::EntryFormCall& call) {
            formAufrufe.push_back(call.args);
            return true;
        });
    }
    // Runs before the base is torn down. The guarantee recorder holds the fixture, and the
    // retention callback of RetentionPage holds local variables by reference, so neither may
    // remain callable after its test.
    void TearDown() override {
        forms::registerBelegPanel(s("konditionen"), {});
        forms::setEinbehaltFormular({});
        nav::unregisterEntryForm(s("bürgschaft"));
        FormTenant::TearDown();
    }

public:
    // Returns null when the page cannot be shown, has no content or holds no KonditionenPanel, so
    // callers assert before using the result. Calling it again after leaving the page counts as a
    // new showing and refreshes the marks.
    forms::AbschlagPanel* zeigen(forms::AuftragForm& f) {
        if (!f.seitenrahmen()->zeigen(s("Konditionen")))
            return nullptr;
        QApplication::processEvents();
        forms::BelegSeite* inhalt = f.seitenrahmen()->inhalt(s("Konditionen"));
        auto* k = inhalt ? inhalt->findChild<forms::KonditionenPanel*>() : nullptr;
        return k ? k->abschlaege() : nullptr;
    }
    // The button keeps its picture's file name in a property, so a mark can be compared as text
    // without looking at pixels. Slots count from 1 to 6.
    QString bild(forms::AbschlagPanel& p, int slot) { return p.erinnerungsKnopf(slot)->property("picture").toString(); }
    // The kind is 190 plus the slot: 191 is the first slot, 193 the third. Task columns share the
    // prefix auf_ with the document's, so auf_nid is the task's own key here and auf_naufid points
    // to the document.
    qint64 aufgabe(qint64 auf, int art, bool erinnern) {
        return insert("aufgaben", "auf_nid", {{s("auf_naufid"), auf}, {s("auf_ntyp"), art}, {s("auf_lnotify"), erinnern}});
    }
    // A retention is a position of the document marked by adt_labzugpos, with its rate in
    // adt_nparam1 and its purpose in adt_cprodukt.
    qint64 einbehalt(qint64 auf, const char* satz, const char* zweck) {
        return position(auf, "0", "1", {{s("adt_labzugpos"), true}, {s("adt_nparam1"), s(satz)}, {s("adt_cprodukt"), s(zweck)}});
    }
    // A cell without an item gives an empty string, so the list has one entry per row and a gap
    // shows up in the comparison.
    static QStringList spalte(QTableWidget* t, int c) {
        QStringList l;
        for (int r = 0; r < t->rowCount(); ++r)
            l << (t->item(r, c) ? t->item(r, c)->text() : QString());
        return l;
    }
    std::vector<QVariantList> formAufrufe;
};

// Six slots with their captions and buttons; the marks follow the tasks with the reminder on,
// a new reminder shows only at the next showing of the page; a percentage that is no number
// is refused and the buffer keeps its value.
TEST_P(AbschlagPanelTest, SlotsRemindersAndBadInput) {
    const qint64 auf = belegMitZusatz(sales::belegart::kAuftrag, {{s("auf_nab1"), s("30")}, {s("auf_dab2"), QDate(2027, 4, 1)}});
    // The reminder of slot 1 is off and that of slot 3 is on, so only slot 3 may carry the check
    // mark: a task alone is not enough.
    aufgabe(auf, 191, false);
    aufgabe(auf, 193, true);
    auto doc = geoeffnet(auf);
    auto f = form(*doc);
    ASSERT_TRUE(f->geoeffnet());
    f->show();
    forms::AbschlagPanel* p = zeigen(*f);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->seiten()->tabText(0), s("Abschläge"));
    EXPECT_EQ(p->seiten()->tabText(1), s("Einbehalte"));
    QStringList texte;
    for (QLabel* l : p->findChildren<QLabel*>())
        texte << l->text();
    // Labels are compared exactly, so the blank at the end of "Abschläge " belongs to the caption.
    // The tab of nearly the same name is no QLabel and cannot satisfy this check.
    for (const char* c : {"1. Abschlag", "6. Abschlag", "Abschläge ", "Termin", "berechnet", "geleistete Abschlagszahlungen"})
        EXPECT_TRUE(texte.contains(s(c))) << c;
    for (int i = 1; i <= 6; ++i) {
        EXPECT_EQ(p->erinnerungsKnopf(i)->objectName(), s("basebutton%1").arg(i));
        EXPECT_EQ(p->erinnerungsKnopf(i)->toolTip(), s("Erinnerung anlegen"));
        EXPECT_EQ(p->erinnerungsKnopf(i)->focusPolicy(), Qt::NoFocus);
        EXPECT_EQ(bild(*p, i), i == 3 ? s("symbole\\checkkalender16x16.bmp") : s("symbole\\kalender16x16.bmp")) << i;
    }
    EXPECT_FALSE(p->summe()->isVisible()) << "orders show no invoice sum";

    // Works on a copy of the current services and replaces one entry, so the others keep working.
    // The replacement accepts the proposed time and subject at once, and no dialog waits for
    // input.
    sales::BelegformDienste d = sales::belegformDienste();
    d.wiedervorlage = [](sales::SalesDocument&, const sales::Wiedervorlage& w) -> std::optional<sales::Wiedervorlage> {
        return sales::Wiedervorlage{true, w.zeit, w.betreff};
    };
    sales::setBelegformDienste(d);
    p->erinnerungsKnopf(2)->click();
    // The first click has already made a task for slot 2, so the second click asks a question.
    // After No another task is added, which gives the count of 2 below.
    messages.answerMessage(frame::ResultNo);
    p->erinnerungsKnopf(2)->click();
    // The tasks are in the table although the document has not been saved, dated with auf_dab2 of
    // slot 2.
    EXPECT_EQ(count(s("SELECT COUNT(*) FROM \"aufgaben\" WHERE \"auf_ntyp\" = 192 AND \"auf_ddate\" = ?"), {QDate(2027, 4, 1)}), 2);
    EXPECT_EQ(bild(*p, 2), s("symbole\\kalender16x16.bmp")) << "marked only at the next showing";
    // Leaving the page and coming back is what reads the marks again. The panel must be the same
    // object afterwards, so the refresh does not come from building a new one.
    f->seitenrahmen()->zeigen(s("Daten"));
    ASSERT_EQ(zeigen(*f), p);
    EXPECT_EQ(bild(*p, 2), s("symbole\\checkkalender16x16.bmp"));

    // The box is found by its object name, which is the column it edits.
    auto* prozent = p->findChild<ui::BaseTextBox*>(s("auf_nab1"));
    ASSERT_NE(prozent, nullptr);
    prozent->setText(s("dreißig"));
    EXPECT_FALSE(prozent->confirm());
    EXPECT_EQ(messages.shownTexts().back(), s("Bitte geben Sie eine gültige Zahl ein."));
    EXPECT_EQ(doc->auftrag().value(s("auf_nab1")).toDecimal(), db::Decimal(30));
    prozent->setText(s("40"));
    EXPECT_TRUE(prozent->confirm());
    EXPECT_EQ(doc->auftrag().value(s("auf_nab1")).toDecimal(), db::Decimal(40));
    EXPECT_EQ(amount("auftrag", "auf_nab1", "auf_nid", auf), s("30.00")) << "kept in the buffer until OK";
    // The buffer now holds 40 against 30 in the table, so cancelling asks first; the answer has to
    // be queued before the click.
    messages.answerMessage(frame::ResultYes);
    f->abbrechenClick();
}

// The invoice sum by kind and setting; the text's caption by "ar_kumuliert"; a read-only
// document leaves the whole part disabled.
TEST_P(AbschlagPanelTest, SumCaptionAndReadOnly) {
    struct Fall {
        int art;
        const char* nichtAbziehen;
        const char* kumuliert;
        bool summe;
        bool beschriftung;
    };
    // The sum needs both the kind and the setting: 13 shows it with "0" and hides it with "1",
    // while 51 hides it even with "0". The caption depends on "ar_kumuliert" alone, which is why
    // it stays visible for 51.
    for (const Fall& fall : {Fall{13, "0", "0", true, true}, Fall{13, "1", "1", false, false}, Fall{51, "0", "0", false, true}}) {
        SCOPED_TRACE(testing::Message() << fall.art << fall.nichtAbziehen << fall.kumuliert);
        frame::saveglobsetting(s("Abschlagsrechnungen nicht von Schlussrechnung abziehen"), s(fall.nichtAbziehen));
        frame::saveglobsetting(s("ar_kumuliert"), s(fall.kumuliert));
        auto doc = geoeffnet(belegMitZusatz(fall.art, {{s("auf_nabsrg"), s("1234.5")}}));
        auto f = form(*doc);
        ASSERT_TRUE(f->geoeffnet());
        f->show();
        forms::AbschlagPanel* p = zeigen(*f);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->summe()->isVisible(), fall.summe);
        EXPECT_EQ(p->summeBeschriftung()->isVisible(), fall.summe);
        EXPECT_EQ(p->textBeschriftung()->isVisible(), fall.beschriftung);
        // Only the caption goes away; the text box itself stays in all three cases.
        EXPECT_TRUE(p->text()->isVisible());
        f->abbrechenClick();
    }
    auto doc = geoeffnet(belegMitZusatz(sales::belegart::kAuftrag));
    // Has to be set before the form is built, so that the panel finds it when it decides which
    // buttons are enabled.
    doc->lreadonly = true;
    auto f = form(*doc);
    ASSERT_TRUE(f->geoeffnet());
    f->show();
    forms::AbschlagPanel* p = zeigen(*f);
    ASSERT_NE(p, nullptr);
    EXPECT_FALSE(p->erinnerungsKnopf(1)->isEnabled());
    EXPECT_FALSE(p->einbehaltNeu()->isEnabled());
    f->abbrechenClick();
}

// The retention page lists the document's retentions when it is shown; new, edit, double click
// and delete go to the retention form with (position, document) and rebuild the list.
TEST_P(AbschlagPanelTest, RetentionPage) {
    const qint64 auf = belegMitZusatz(sales::belegart::kRechnung);
    // Both retentions are inserted before the document is opened, so its positions contain them
    // from the start.
    const qint64 fuenf = einbehalt(auf, "5", "Gewährleistung");
    const qint64 zwei = einbehalt(auf, "2.5", "Sicherheit");
    auto doc = geoeffnet(auf);
    std::vector<std::pair<qint64, qint64>> aufrufe;
    // Takes the place of the retention form: it notes the call, then stores rate 7 and purpose
    // "neu" through the same headless class. An id of 0 makes a new retention. It works on the
    // document's own session, so the change reaches the buffer of the open document.
    forms::setEinbehaltFormular([&](sales::SalesDocument& d, qint64 adt, qint64 aufid) {
        aufrufe.emplace_back(adt, aufid);
        sales::panels::Einbehalt e(*db, d.session());
        if (!e.oeffnen(adt, aufid))
            return false;
        e.werte().setValue(s("adt_nparam1"), db::Value(db::Decimal(7)));
        e.werte().setValue(s("adt_cprodukt"), db::Value(s("neu")));
        return e.ok();
    });
    auto f = form(*doc);
    ASSERT_TRUE(f->geoeffnet());
    f->show();
    forms::AbschlagPanel* p = zeigen(*f);
    ASSERT_NE(p, nullptr);
    QTableWidget* liste = p->einbehaltListe();
    EXPECT_EQ(liste->rowCount(), 0) << "built when its page is shown";
    // Switching to the second tab builds the list; until then it has no rows even though two
    // retentions exist.
    p->seiten()->setCurrentIndex(1);
    EXPECT_EQ(liste->horizontalHeaderItem(0)->text(), s("Satz"));
    EXPECT_EQ(liste->horizontalHeaderItem(1)->text(), s("Zweck"));
    EXPECT_EQ(liste->selectionBehavior(), QAbstractItemView::SelectRows);
    // Rates appear with a decimal comma and without trailing zeros, so 2.5 becomes "2,5". Rows
    // follow the order of insertion, and the row numbers used below depend on that.
    EXPECT_EQ(spalte(liste, 0), (QStringList{s("5"), s("2,5")}));
    EXPECT_EQ(spalte(liste, 1), (QStringList{s("Gewährleistung"), s("Sicherheit")}));
    for (const auto& [knopf, tip] : {std::pair{p->einbehaltNeu(), "Neuer Einbehalt"}, std::pair{p->einbehaltBearbeiten(), "Einbehalt bearbeiten"},
                                     std::pair{p->einbehaltLoeschen(), "Einbehalt löschen"}})
        EXPECT_EQ(knopf->toolTip(), s(tip));

    p->einbehaltNeu()->click();
    ASSERT_EQ(aufrufe.size(), 1u);
    EXPECT_EQ(aufrufe.back(), (std::pair<qint64, qint64>{0, auf}));
    EXPECT_EQ(liste->rowCount(), 3);

    // Row 1 is still the 2.5 % retention, because the new one was added after the two old ones.
    liste->selectRow(1);
    p->einbehaltBearbeiten()->click();
    EXPECT_EQ(aufrufe.back(), (std::pair<qint64, qint64>{zwei, auf}));
    EXPECT_EQ(amount("auftragdetail", "adt_nparam1", "adt_nid", zwei), s("7.00"));
    // The row alone decides: a double click in the purpose column of row 0 opens the 5 %
    // retention.
    emit liste->cellDoubleClicked(0, 1);
    EXPECT_EQ(aufrufe.back(), (std::pair<qint64, qint64>{fuenf, auf}));

    liste->selectRow(0);
    p->einbehaltLoeschen()->click();
    // Deleting only marks the position in row_deleted. The row stays in the table, but the list
    // leaves it out and goes from three to two.
    EXPECT_EQ(count(s("SELECT COUNT(*) FROM \"auftragdetail\" WHERE \"adt_nid\" = ? AND \"row_deleted\" = ?"), {fuenf, true}), 1);
    EXPECT_EQ(liste->rowCount(), 2);
    messages.answerMessage(frame::ResultYes);
    f->abbrechenClick();
}

// Orders and invoices list the order's guarantees with an open button per row; "Neue
// Bürgschaft" makes one for the document; other kinds hide list and button.
TEST_P(AbschlagPanelTest, GuaranteeList) {
    const qint64 auftrag = belegMitZusatz(sales::belegart::kAuftrag);
    // auf_ndach ties the invoice to its order. The guarantee below names only the order, so the
    // invoice can list it only by way of this link.
    const qint64 rechnung = belegMitZusatz(sales::belegart::kRechnung, {{s("auf_ndach"), auftrag}});
    const qint64 g = insert("bürgschaft", "brg_nid",
                            {{s("brg_naufid2"), auftrag}, {s("brg_nstatus"), 3}, {s("brg_cbelegnr"), s("BG-1")},
                             {s("brg_ngprozent"), s("5")}, {s("brg_nsprozent"), s("10")}});
    struct Fall {
        qint64 beleg;
        bool sichtbar;
        int zeilen;
    };
    // Kind 13 is created without an order: list and button are visible but there are no rows. An
    // offer hides both.
    for (const Fall& fall : {Fall{auftrag, true, 1}, Fall{rechnung, true, 1}, Fall{belegMitZusatz(13), true, 0},
                             Fall{belegMitZusatz(sales::belegart::kAngebot), false, 0}}) {
        SCOPED_TRACE(fall.beleg);
        // Cleared for each case, so the size of 1 after the open button counts this case's call
        // alone.
        formAufrufe.clear();
        auto doc = geoeffnet(fall.beleg);
        auto f = form(*doc);
        ASSERT_TRUE(f->geoeffnet());
        f->show();
        forms::AbschlagPanel* p = zeigen(*f);
        ASSERT_NE(p, nullptr);
        QTableWidget* liste = p->buergschaftListe();
        EXPECT_EQ(liste->isVisible(), fall.sichtbar);
        EXPECT_EQ(p->neueBuergschaft()->isVisible(), fall.sichtbar);
        EXPECT_EQ(p->neueBuergschaft()->toolTip(), s("Neue Bürgschaft"));
        // An ASSERT, because the cells of row 0 are read right after it without a null check.
        ASSERT_EQ(liste->rowCount(), fall.zeilen);
        if (fall.zeilen) {
            QStringList kopf;
            for (int c = 0; c < liste->columnCount(); ++c)
                kopf << liste->horizontalHeaderItem(c)->text();
            EXPECT_EQ(kopf, (QStringList{s("Bürgschaft"), s("BelegNr"), s("Einbehalt"), s("Sicher. einbe."), s("Öffnen")}));
            // The name comes from brg_nstatus, 3 in the inserted row; the same 3 returns as the
            // last argument of the open call.
            EXPECT_EQ(liste->item(0, 0)->text(), s("Vertragserfüllung"));
            EXPECT_EQ(liste->item(0, 1)->text(), s("BG-1"));
            EXPECT_EQ(liste->item(0, 2)->text(), s("5%"));
            EXPECT_EQ(liste->item(0, 3)->text(), s("10%"));
            // The last column holds a button widget rather than a text item, so it is reached
            // through cellWidget and the cast gives null for anything else.
            auto* oeffnen = qobject_cast<QToolButton*>(liste->cellWidget(0, 4));
            ASSERT_NE(oeffnen, nullptr);
            oeffnen->click();
            ASSERT_EQ(formAufrufe.size(), 1u);
            // Opening passes the guarantee's id first, then two zeros in place of documents, then
            // its kind.
            EXPECT_EQ(formAufrufe.back(), (QVariantList{g, 0, 0, 3}));
        }
        if (fall.sichtbar) {
            p->neueBuergschaft()->click();
            // A new guarantee has id 0 and names the document in third place. For the invoice this
            // is the invoice's own id, not that of its order.
            EXPECT_EQ(formAufrufe.back(), (QVariantList{0, 0, fall.beleg}));
        }
        f->abbrechenClick();
    }
}

// A picture of the page with slots, retentions and a guarantee (MIVO_PANEL_SHOT_ABSCHLAG; Xvfb).
TEST_P(AbschlagPanelTest, Screenshot) {
    const QString datei = qEnvironmentVariable("MIVO_PANEL_SHOT_ABSCHLAG");
    // Runs only when a file name is given, and on one engine, so that several engines do not write
    // the same file.
    if (datei.isEmpty() || GetParam() != db::Engine::SQLite)
        GTEST_SKIP() << "no screenshot asked";
    const qint64 auftrag = belegMitZusatz(sales::belegart::kAuftrag);
    const qint64 auf = belegMitZusatz(sales::belegart::kRechnung,
                                      {{s("auf_ndach"), auftrag}, {s("auf_nab1"), s("30")}, {s("auf_dab1"), QDate(2027, 3, 1)},
                                       {s("auf_lab1"), true}, {s("auf_nab2"), s("40")}, {s("auf_dab2"), QDate(2027, 6, 1)},
                                       {s("auf_nab3"), s("30")}, {s("auf_dab3"), QDate(2027, 9, 1)}, {s("auf_nabsrg"), s("12500")},
                                       {s("auf_mabszahl"), s("1. Abschlag vom 01.03.2027 über 12.500,00 € erhalten.")}});
    // Puts the check mark on slot 2, so the picture shows both kinds of button.
    aufgabe(auf, 192, true);
    einbehalt(auf, "5", "Gewährleistungseinbehalt 5 Jahre");
    insert("bürgschaft", "brg_nid",
           {{s("brg_naufid2"), auftrag}, {s("brg_nstatus"), 1}, {s("brg_cbelegnr"), s("BG-2027-01")}, {s("brg_ngprozent"), s("5")},
            {s("brg_nsprozent"), s("3")}});
    auto doc = geoeffnet(auf);
    auto f = form(*doc);
    f->move(0, 0);
    f->show();
    forms::AbschlagPanel* p = zeigen(*f);
    ASSERT_NE(p, nullptr);
    // Lets the layout settle first; the widths measured below would otherwise not be final.
    QApplication::processEvents();
    for (QLabel* l : p->findChildren<QLabel*>()) {
        if (l->isVisible() && !l->text().isEmpty()) {
            // A label narrower than its minimum hint would show its text cut off. Hidden and empty
            // labels are skipped because their size says nothing about the picture.
            EXPECT_GE(l->width(), l->minimumSizeHint().width()) << l->text().toStdString();
        }
    }
    bildschirmfoto(datei);
    p->seiten()->setCurrentIndex(1);
    // "seite.png" gives "seite-einbehalte.png" for the second tab. The name has to contain ".png",
    // or the second picture goes to the same file as the first.
    bildschirmfoto(QString(datei).replace(s(".png"), s("-einbehalte.png")));
    messages.answerMessage(frame::ResultYes);
    f->abbrechenClick();
}

// Runs every test of the fixture once per engine; the engine arrives as GetParam(), which
// Screenshot uses to choose SQLite.
INSTANTIATE_TEST_SUITE_P(Engines, AbschlagPanelTest, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
