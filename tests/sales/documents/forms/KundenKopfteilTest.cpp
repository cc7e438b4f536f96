#include "tests/sales/documents/forms/FormTenant.h"

#include "frame/dialogs/MessageService.h"
#include "sales/documents/editor/Kundenwerte.h"
#include "sales/documents/editor/Lieferanschrift.h"
#include "sales/documents/forms/BelegKopfseite.h"
#include "sales/documents/forms/KundenKopfteil.h"
#include "sales/documents/forms/PositionsBaumAnsicht.h"
#include "ui/base/BaseButton.h"
#include "platform/db/ListCursor.h"
#include "ui/base/BaseComboText.h"
#include "ui/base/BaseEdit.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QElapsedTimer>
#include <QThread>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProcess>
#include <QToolButton>

namespace mivo::test {
namespace {

namespace forms = sales::forms;

class KundenKopfteilTest : public FormTenant {
protected:
    void SetUp() override {
        FormTenant::SetUp();
        createSchemaTables(*db, {"skonto", "skontolng", "isoland", "anrede"});
        db->exec(s("UPDATE \"adresse\" SET \"adr_cname\" = ?, \"adr_cstrasse\" = ?, \"adr_cplz\" = ?, \"adr_cort\" = ? WHERE "
                   "\"adr_nid\" = ?"),
                 {s("Meyer Metallbau GmbH"), s("Hafenstraße 4"), s("24103"), s("Kiel"), kunde});
        insert("anschrift", "ans_nid",
               {{s("ans_nadrid"), kunde}, {s("ans_nstans"), 0}, {s("ans_mans"), s("Meyer Metallbau GmbH\nHafenstraße 4\n24103 Kiel")}});
        lager = adresse("LAGER SÜD", {{s("adr_cname"), s("Meyer Lager Süd")}, {s("adr_cstrasse"), s("Ringweg 12")},
                                      {s("adr_cplz"), s("89073")}, {s("adr_cort"), s("Ulm")}});
        ap = kontakt(kunde, "Frau", "Petra", "Lang");
        sales::BelegformDienste d;
        sales::kundenwerteEintragen(d);
        d.shownotes = [](sales::SalesDocument& doc) { forms::hinweiseZeigen(doc); };
        sales::setBelegformDienste(d);
    }

public:
    // An order of the customer on its form, the customer's delivery addresses read.
    std::unique_ptr<forms::AuftragForm> auftragForm(sales::SalesDocument& doc) {
        sales::lieferadressenLesen(doc);
        return form(doc);
    }
    qint64 lager = 0;
    qint64 ap = 0;
};

// The chooser and its plus button show exactly while the customer has delivery addresses;
// the plus and search buttons stay usable in a read-only form, the new-customer button not.
TEST_P(KundenKopfteilTest, ChooserFollowsTheCustomersDeliveryAddresses) {
    for (const bool mitZuordnung : {false, true}) {
        for (const bool lesend : {false, true}) {
            SCOPED_TRACE(testing::Message() << "assigned " << mitZuordnung << ", read-only " << lesend);
            if (mitZuordnung && count(s("SELECT COUNT(*) FROM \"lieferans\"")) == 0)
                insert("lieferans", "lia_nid", {{s("lia_nadrid"), kunde}, {s("lia_nliefid"), lager}});
            auto doc = geoeffnet(belegMitZusatz(sales::belegart::kAuftrag));
            doc->lreadonly = lesend;
            auto f = auftragForm(*doc);
            ASSERT_TRUE(f->geoeffnet());
            f->show();
            forms::KundenKopfteil* k = f->kopfseite()->kundenteil();
            EXPECT_EQ(k->lieferadresse()->isVisible(), mitZuordnung);
            EXPECT_EQ(k->lieferadresseNeu()->isVisible(), mitZuordnung);
            EXPECT_TRUE(k->lieferadresseSuchen()->isVisible());
            EXPECT_TRUE(k->lieferadresseSuchen()->isEnabled());
            if (mitZuordnung) {
                EXPECT_TRUE(k->lieferadresseNeu()->isEnabled());
                // Only the assigned addresses are offered, not even the customer itself.
                ASSERT_NE(k->lieferadresse()->search(), nullptr);
                EXPECT_TRUE(k->lieferadresse()->search()->find(lager).has_value());
                EXPECT_FALSE(k->lieferadresse()->search()->find(kunde).has_value());
            }
            EXPECT_EQ(k->neuerKunde()->isEnabled(), !lesend);
            EXPECT_EQ(k->ansprech()->isReadOnly(), lesend);
            EXPECT_EQ(k->bestellnummer()->isReadOnly(), lesend);
            f->abbrechenClick();
        }
    }
}

// A pick from the commercial contact list writes the text, links the contact and asks about
// its address; the delivery chooser writes the chosen address's block into the box.
TEST_P(KundenKopfteilTest, ContactPickAndDeliveryChoiceWriteTheDocument) {
    insert("lieferans", "lia_nid", {{s("lia_nadrid"), kunde}, {s("lia_nliefid"), lager}});
    auto doc = geoeffnet(belegMitZusatz(sales::belegart::kAuftrag));
    auto f = auftragForm(*doc);
    f->show();
    forms::KundenKopfteil* k = f->kopfseite()->kundenteil();
    k->ansprechListe()->menu()->aboutToShow();
    const QList<QAction*> eintraege = k->ansprechListe()->menu()->actions();
    ASSERT_EQ(eintraege.size(), 1);
    EXPECT_EQ(eintraege[0]->text(), s("Frau Petra Lang"));
    messages.answerMessage(frame::ResultNo);
    eintraege[0]->trigger();
    EXPECT_EQ(doc->auftrag().value(s("auf_cansprech")).toString().trimmed(), s("Frau Petra Lang"));
    EXPECT_EQ(doc->auftrag().value(s("auf_nadrid3")).toInt(), ap);
    ASSERT_FALSE(messages.shown().empty());
    EXPECT_EQ(messages.shown().back().text, s("Möchten Sie die Anschrift des Ansprechpartners verwenden?"));

    EXPECT_TRUE(sales::lieferanschriftGewaehlt(*doc, lager));
    f->binder().refresh();
    EXPECT_TRUE(k->lieferanschrift()->toPlainText().contains(s("Ulm")));
    f->abbrechenClick();
}

// The customer box takes the customer number as typed and offers it beside the name; the
// internal id is never what the user types or reads.
TEST_P(KundenKopfteilTest, TheCustomerBoxTakesAndOffersTheCustomerNumber) {
    auto doc = geoeffnet(belegMitZusatz(sales::belegart::kAuftrag));
    auto f = auftragForm(*doc);
    f->show();
    ui::BaseComboText* box = f->kopfseite()->kunde();
    const qint64 anderer = adresse("ANDERER", {{s("adr_ckdnr"), s("10002")}});
    struct Fall { const char* getippt; qint64 erwartet; };
    for (const Fall& c : {Fall{"10002", anderer}, Fall{"10001", kunde}, Fall{"ander", anderer}}) {
        SCOPED_TRACE(c.getippt);
        box->textBox()->setText(s(c.getippt));
        EXPECT_TRUE(box->LostFocus());
        EXPECT_EQ(box->value(), c.erwartet);
        EXPECT_EQ(doc->auftrag().value(s("auf_nadrid")).toInt(), c.erwartet);
    }
    EXPECT_TRUE(messages.shown().empty() || messages.shown().back().text != s("ungültige Eingabe"));
    ASSERT_NE(box->search(), nullptr);
    const auto rows = box->search()->typeAhead(s("MEY"));
    ASSERT_EQ(rows->rowCount(), 1);
    EXPECT_EQ(rows->value(0, rows->columnIndex(box->config().numberField)).displayText().trimmed(), s("10001"));
    f->abbrechenClick();
}

// The important notes show in a window of their own, counted in its caption, kept as the
// form's sub-window; nothing to show: no window.
TEST_P(KundenKopfteilTest, NotesWindowCountsTheNotes) {
    for (const char* t : {"Nur gegen Vorkasse", "Ansprechpartner im Urlaub"})
        insert("notizen", "not_nid",
               {{s("not_nadrid"), kunde}, {s("not_text"), s(t)}, {s("not_wichtig"), true}, {s("not_lauf"), true}});
    auto doc = geoeffnet(belegMitZusatz(sales::belegart::kAuftrag));
    auto f = auftragForm(*doc);
    f->show();
    forms::hinweiseZeigen(*doc);
    QWidget* fenster = f->subform();
    ASSERT_NE(fenster, nullptr);
    EXPECT_EQ(fenster->windowTitle(), s("Wichtige Hinweise (2)"));
    EXPECT_EQ(fenster->height(), 150);
    auto* text = fenster->findChild<QPlainTextEdit*>();
    ASSERT_NE(text, nullptr);
    EXPECT_TRUE(text->isReadOnly());
    EXPECT_TRUE(text->toPlainText().contains(s("Nur gegen Vorkasse")));

    auto angebot = geoeffnet(belegMitZusatz(sales::belegart::kAngebot));
    auto g = auftragForm(*angebot);
    g->show();
    forms::hinweiseZeigen(*angebot);
    EXPECT_EQ(g->subform(), nullptr);
    g->abbrechenClick();
    f->abbrechenClick();
}

// The header page with a customer, its contact, its postal block and the delivery-address
// chooser (a picture when MIVO_KUNDEN_SHOT names a file; under Xvfb).
// At the form's least size nothing on the page "Daten" is squeezed below what it needs: the
// parts scroll instead, never sideways, and the tree keeps rows to work in.
TEST_P(KundenKopfteilTest, HeaderPageFitsTheLeastWindowSize) {
    insert("lieferans", "lia_nid", {{s("lia_nadrid"), kunde}, {s("lia_nliefid"), lager}});
    auto doc = geoeffnet(belegMitZusatz(sales::belegart::kAuftrag));
    auto f = auftragForm(*doc);
    ASSERT_TRUE(f->geoeffnet());
    f->show();
    f->resize(f->minimumSize());
    QApplication::processEvents();
    forms::BelegKopfseite* seite = f->kopfseite();
    QScrollArea* rolle = seite->rollbereich();
    EXPECT_EQ(rolle->horizontalScrollBar()->maximum(), 0) << "content " << rolle->widget()->minimumSizeHint().width()
                                                         << " in " << rolle->viewport()->width();
    QWidget* inhalt = rolle->widget();
    const QRect innen = inhalt->rect();
    for (QWidget* w : inhalt->findChildren<QWidget*>()) {
        if (!w->isVisible() || w->isWindow() || qobject_cast<QAbstractScrollArea*>(w->parentWidget()))
            continue;
        const QString wo = w->objectName() + u' ' + QString::fromLatin1(w->metaObject()->className());
        SCOPED_TRACE(wo.toStdString());
        const QRect lage(w->mapTo(inhalt, QPoint(0, 0)), w->size());
        EXPECT_TRUE(innen.contains(lage)) << "cut at the page's edge";
        if (auto* b = qobject_cast<QAbstractButton*>(w)) {
            EXPECT_GE(b->height(), b->minimumSizeHint().height());
            EXPECT_GE(b->width(), b->fontMetrics().horizontalAdvance(b->text()));
        } else if (auto* l = qobject_cast<QLabel*>(w); l && !l->text().isEmpty() && !l->wordWrap()) {
            EXPECT_GE(l->width(), l->minimumSizeHint().width()) << l->text().toStdString();
        }
    }
    forms::PositionsBaumAnsicht* baum = seite->baum();
    EXPECT_GE(baum->height(), 6 * baum->fontMetrics().height());
    f->abbrechenClick();
}

TEST_P(KundenKopfteilTest, HeaderPageScreenshot) {
    const QString datei = qEnvironmentVariable("MIVO_KUNDEN_SHOT");
    if (datei.isEmpty())
        GTEST_SKIP() << "no screenshot asked";
    insert("lieferans", "lia_nid", {{s("lia_nadrid"), kunde}, {s("lia_nliefid"), lager}});
    auto doc = geoeffnet(belegMitZusatz(sales::belegart::kAuftrag,
                                        {{s("auf_cansprech"), s("Frau Petra Lang")}, {s("auf_nadrid3"), ap},
                                         {s("auf_ckonr"), s("BE-2026-117")}}));
    sales::anschrift(*doc);
    auto f = auftragForm(*doc);
    f->move(0, 0);
    f->show();
    // MIVO_KUNDEN_SHOT_MIN=1: the window at its least size.
    if (qEnvironmentVariableIntValue("MIVO_KUNDEN_SHOT_MIN") == 1)
        f->resize(f->minimumSize());
    forms::KundenKopfteil* k = f->kopfseite()->kundenteil();
    k->lieferadresse()->setValue(lager);
    sales::lieferanschriftGewaehlt(*doc, lager);
    f->binder().refresh();
    // The window is painted before the root window is taken.
    QElapsedTimer uhr;
    uhr.start();
    while (uhr.elapsed() < 1500) {
        QApplication::processEvents();
        QThread::msleep(20);
    }
    QProcess::execute(s("import"), {s("-window"), s("root"), datei});
    f->abbrechenClick();
}

INSTANTIATE_TEST_SUITE_P(Engines, KundenKopfteilTest, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
