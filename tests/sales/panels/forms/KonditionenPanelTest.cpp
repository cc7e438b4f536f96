/*
 * Drives the conditions page through the real document form, once per database engine: rows are
 * inserted, the document is opened and put into a form, the page is fetched from its page frame
 * and the boxes are typed into as a user would. Results are read in two places, the document's
 * buffer through doc and the stored rows through amount() and field(), which tells a change
 * waiting for OK from one already written. Answers to message boxes are queued before the step
 * that raises them. The page registration and the lookup picker outlive a single test, so both are
 * taken back after use.
 */
#include "tests/sales/documents/forms/FormTenant.h"

#include "frame/dialogs/MessageService.h"
#include "sales/documents/forms/BelegSeitenrahmen.h"
#include "sales/panels/forms/KonditionenPanel.h"
#include "schema/Fields.h"
#include "tests/support/Tippen.h"
#include "ui/base/BaseButton.h"
#include "ui/base/BaseCheckBox.h"
#include "ui/base/BaseComboText.h"
#include "ui/base/BaseTextBox.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QThread>
#include <QToolButton>

namespace mivo::test {
namespace {

namespace forms = sales::forms;
namespace A = fields::auftrag;
using sales::panels::Rabattfeld;

// The document form with the conditions page registered and the lookup types it shows.
class KonditionenPanelTest : public FormTenant {
protected:
    // The base comes first because the table creation below already dereferences db.
    void SetUp() override {
        FormTenant::SetUp();
        createSchemaTables(*db, {"skonto", "skontolng", "versandart", "lieferbedingungen", "kostst", "lagerplatz"});
        // Stands in for the application's table of lookup types. Code 85, for instance, yields key
        // "R85", table "skonto" and id field "sko_nid"; a code not in the map yields nullopt.
        ui::setLookupTypeSource([](int code) -> std::optional<ui::LookupTypeRow> {
            static const std::map<int, std::pair<const char*, const char*>> typen = {
                {1, {"adresse", "adr_nid"}},       {85, {"skonto", "sko_nid"}},      {92, {"waehrung", "wae_nid"}},
                {93, {"sprachen", "spr_nid"}},     {97, {"versandart", "vsd_nid"}},  {96, {"lieferbedingungen", "lbd_nid"}},
                {98, {"preisgrp", "pgp_nid"}},     {25, {"kostst", "kos_nid"}},      {7, {"lagerplatz", "lpl_nid"}},
                {1236, {"prioritäten", "pri_nid"}},
            };
            const auto it = typen.find(code);
            if (it == typen.end())
                return std::nullopt;
            ui::LookupTypeRow row;
            row.nstatus = code;
            row.key = QStringLiteral("R%1").arg(code);
            row.table = s(it->second.first);
            row.idField = s(it->second.second);
            return row;
        });
        forms::konditionenRegistrieren();
    }
    void TearDown() override {
        // An empty builder overwrites the entry, so that the next test in this process starts
        // without this page.
        forms::registerBelegPanel(s("konditionen"), {});
        FormTenant::TearDown();
    }

public:
    // Brings the page to the front and returns its panel. The result is null when the frame cannot
    // show the page, when it has no content, or when no panel lies beneath that content; callers
    // assert on it before going on. findChild searches at any depth, so the panel need not be a
    // direct child.
    forms::KonditionenPanel* seite(forms::AuftragForm& f) {
        if (!f.seitenrahmen()->zeigen(s("Konditionen")))
            return nullptr;
        // Lets events queued by the page change run before the content is looked up.
        QApplication::processEvents();
        forms::BelegSeite* inhalt = f.seitenrahmen()->inhalt(s("Konditionen"));
        return inhalt ? inhalt->findChild<forms::KonditionenPanel*>() : nullptr;
    }
    // Adds a position whose list price adt_nvko and the price handed to position() are the same
    // vko, so a later difference can only come from re-pricing. Since insert() replaces an
    // existing key, the three fields set here win over the same fields in v; other entries, such
    // as adt_lfixpreis, pass through.
    qint64 preisPosition(qint64 auf, const char* nummer, const char* vko, QVariantMap v = {}) {
        v.insert(s("adt_npos"), s(nummer));
        v.insert(s("adt_nvko"), s(vko));
        v.insert(s("adt_nvpe"), 1);
        return position(auf, vko, "1", std::move(v));
    }
    void verlassen(forms::KonditionenPanel& p, Rabattfeld feld, const char* text) { tippen(p.rabattBox(feld), s(text)); }
    // At the control holding the focus: types `text` over what it shows ("" empties it,
    // nullptr types nothing), then leaves it with Tab.
    static void tippenUndWeiter(const char* text) {
        // Real key events to whichever widget has the focus, so the tab order itself is under
        // test. Without a focus widget nothing is sent, which is why the caller checks the focus
        // before each step.
        QWidget* w = QApplication::focusWidget();
        if (!w)
            return;
        if (text) {
            // Ctrl+A selects the old content, so the first key typed replaces it instead of adding
            // to it.
            QTest::keyClick(w, Qt::Key_A, Qt::ControlModifier);
            // An empty string would send no key at all and leave the selected text standing, hence
            // the Delete in the other branch.
            if (*text)
                QTest::keyClicks(w, s(text));
            else
                QTest::keyClick(w, Qt::Key_Delete);
        }
        QTest::keyClick(w, Qt::Key_Tab);
    }
};

// The page is built on its first showing, enabled exactly while the document may be changed
// (also when that changes between showings), and offers "Überwiesen" on orders only.
TEST_P(KonditionenPanelTest, PlacedEnabledAndByKind) {
    for (const int art : {sales::belegart::kAuftrag, sales::belegart::kAngebot}) {
        SCOPED_TRACE(art);
        auto doc = geoeffnet(belegMitZusatz(art));
        auto f = form(*doc);
        ASSERT_TRUE(f->geoeffnet());
        f->show();
        forms::KonditionenPanel* p = seite(*f);
        ASSERT_NE(p, nullptr);
        EXPECT_TRUE(p->isEnabled());
        // Compares with the kind instead of expecting true, so one line covers both rounds:
        // visible for kAuftrag, hidden for kAngebot.
        EXPECT_EQ(p->haken(s("afz_lüberwiesen"))->isVisible(), art == sales::belegart::kAuftrag);
        for (const char* caption : {"Skonto", "SkontoTage", "Nettotage", "Rabatt (in Positionen einrechnen)", "Rabatt (separat ausweisen)",
                                    "Währung", "Faktor", "Preisgruppe", "Sprache", "Versandart", "Tracking-Nr.", "Lieferbedingungen",
                                    "Kostenstelle (eigen)", "Lagerort (Positionen)", "Lagerort (Stückliste)", "Gewährl.einbehalt"}) {
            bool gefunden = false;
            for (QLabel* l : p->findChildren<QLabel*>())
                gefunden = gefunden || l->text() == s(caption);
            EXPECT_TRUE(gefunden) << caption;
        }
        EXPECT_EQ(p->trackingKnopf()->toolTip(), s("Sendung verfolgen"));
        // Buttons and check boxes stay out of the tab order.
        EXPECT_EQ(p->zielpreisKnopf(Rabattfeld::InPositionen)->focusPolicy(), Qt::NoFocus);
        EXPECT_EQ(p->haken(s("auf_lsicher"))->focusPolicy(), Qt::NoFocus);

        // The flag is changed while the page is up. Going to "Daten" and back gives the page a new
        // showing, and the enabled state is checked after that.
        doc->lreadonly = true;
        f->seitenrahmen()->zeigen(s("Daten"));
        EXPECT_EQ(seite(*f), p);  // never built a second time
        EXPECT_FALSE(p->isEnabled());
        // The way back is checked too: a page that could only be switched off would pass the first
        // half.
        doc->lreadonly = false;
        f->seitenrahmen()->zeigen(s("Daten"));
        // Called for its side effect of showing the page; p still points to the same panel.
        seite(*f);
        EXPECT_TRUE(p->isEnabled());
        f->abbrechenClick();
    }
}

// The discount box re-prices the positions only when its value changed; the form's OK saves
// them with the document, its cancel leaves them as they were.
TEST_P(KonditionenPanelTest, DiscountBoxWorksThroughTheBuffer) {
    // Both rounds share one stored document, and the order of the loop matters: the cancelled
    // round leaves discount 0 and price 200.00 behind for the round with OK. Turned round, the
    // second round would start at 10 % and 180.00, and typing "0" would no longer be an unchanged
    // value.
    const qint64 auf = belegMitZusatz(sales::belegart::kAuftrag);
    const qint64 pos = preisPosition(auf, "001", "200");
    // The fixed price keeps this position out of the re-pricing and makes it the source of the one
    // message expected below.
    preisPosition(auf, "002", "50", {{s("adt_lfixpreis"), true}});
    for (const bool speichern : {false, true}) {
        SCOPED_TRACE(speichern ? "OK" : "Abbrechen");
        auto doc = geoeffnet(auf);
        auto f = form(*doc);
        ASSERT_TRUE(f->geoeffnet());
        f->show();
        forms::KonditionenPanel* p = seite(*f);
        ASSERT_NE(p, nullptr);
        const size_t vorher = messages.shown().size();
        verlassen(*p, Rabattfeld::InPositionen, "0");
        EXPECT_EQ(messages.shown().size(), vorher) << "unchanged: no re-pricing, no message";
        // Queued before the box is left, since the message comes up while the value is being taken
        // over.
        messages.answerMessage(frame::ResultOk);
        verlassen(*p, Rabattfeld::InPositionen, "10");
        // Exactly one message more: position 001 is re-priced silently, only the fixed 002 is
        // reported.
        ASSERT_EQ(messages.shown().size(), vorher + 1) << messages.shownTexts().join(u'|').toStdString() << " / "
                                                       << doc->auftrag().value(s("auf_nrab")).toString().toStdString();
        EXPECT_EQ(messages.shown().back().text, s("Position 002: Preis ist fix und wird nicht angepasst!!"));
        // Read from the database, not from the buffer, where the new price is already waiting.
        EXPECT_EQ(amount("auftragdetail", "adt_nvk", "adt_nid", pos), s("200.00")) << "nothing committed by the page";
        if (speichern) {
            ASSERT_TRUE(f->saveall());
            // 200 less 10 % gives 180.00; the discount itself is stored in the header by the same
            // save.
            EXPECT_EQ(amount("auftragdetail", "adt_nvk", "adt_nid", pos), s("180.00"));
            EXPECT_EQ(amount("auftrag", "auf_nrab", "auf_nid", auf), s("10.00"));
        } else {
            // Gives Yes to the question raised when a changed document is cancelled.
            messages.answerMessage(frame::ResultYes);
            f->abbrechenClick();
            EXPECT_EQ(amount("auftragdetail", "adt_nvk", "adt_nid", pos), s("200.00"));
        }
    }
}

// The tracking button follows number and shipping method; picking a payment term moves the link.
TEST_P(KonditionenPanelTest, TrackingButtonAndTermPicker) {
    // The document begins with a shipping method that has a web address but with no tracking
    // number, so the button starts disabled and typing the number alone must enable it.
    const qint64 paket = insert("versandart", "vsd_nid", {{s("vsd_cbez"), s("Paket")}, {s("vsd_mweb"), s("paket.example/<<trackno>>")}});
    const qint64 alt = insert("skonto", "sko_nid", {{s("sko_cbez"), s("alt")}, {s("sko_ntag"), 10}});
    const qint64 neu = insert("skonto", "sko_nid", {{s("sko_cbez"), s("neu")}, {s("sko_nsko1"), s("2")}, {s("sko_ntag1"), 8}, {s("sko_ntag"), 30}});
    auto doc = geoeffnet(belegMitZusatz(sales::belegart::kAuftrag, {{s("auf_nvsdid"), paket}, {s("auf_nskonid"), alt}}));
    auto f = form(*doc);
    ASSERT_TRUE(f->geoeffnet());
    f->show();
    forms::KonditionenPanel* p = seite(*f);
    ASSERT_NE(p, nullptr);
    EXPECT_FALSE(p->trackingKnopf()->isEnabled());
    ui::BaseTextBox* nr = p->feld(s("auf_ctrack"));
    tippen(nr, s("1Z4711"));
    EXPECT_TRUE(p->trackingKnopf()->isEnabled());

    // The lambda captures neu by reference and must not outlive this test, so the picker is
    // removed right after the click that needs it.
    ui::setLookupPicker([&](const ui::LookupPickRequest& r) -> std::optional<ui::LookupPick> {
        // 85 is the code that SetUp maps to the table "skonto".
        EXPECT_EQ(r.ntype, 85);
        return ui::LookupPick{neu, 0};
    });
    p->zielauswahlKnopf()->click();
    ui::setLookupPicker({});
    EXPECT_EQ(doc->auftrag().value(s("auf_nskonid")).toInt(), neu);
    // The 30 net days come from sko_ntag of the term picked, which shows that its days are copied
    // along with the link; the old term had 10.
    EXPECT_EQ(p->feld(s("auf_nnetto"))->text().trimmed(), s("30"));
    f->abbrechenClick();
}

// The terms typed on the page and saved with the form's OK: passing or emptying the payment-term
// lookup keeps them; a term chosen in it replaces them with its own tiers, days and text.
TEST_P(KonditionenPanelTest, TypedTermsStayUnlessATermIsChosen) {
    const qint64 alt = insert("skonto", "sko_nid",
                              {{s("sko_cbez"), s("14 Tage 3 %")}, {s("sko_nsko1"), s("3")}, {s("sko_ntag1"), 14}, {s("sko_ntag"), 21},
                               {s("sko_mbem"), s("Zahlbar in 14 Tagen mit 3 % Skonto.")}});
    const qint64 neu = insert("skonto", "sko_nid",
                              {{s("sko_cbez"), s("8 Tage 3 %, 21 Tage netto")}, {s("sko_nsko1"), s("3")}, {s("sko_ntag1"), 8},
                               {s("sko_nsko2"), s("1")}, {s("sko_ntag2"), 14}, {s("sko_ntag"), 21},
                               {s("sko_mbem"), s("Zahlbar in 8 Tagen mit 3 % Skonto oder innerhalb 21 Tagen netto.")}});
    // One row of results in the form the database helpers return it: amounts and days as text with
    // two decimals, so ten days read "10.00". A link of 0 means that no payment term is attached.
    struct Werte {
        QString sko, tag, sko2, tag2, netto, text;
        qint64 link = 0;
        bool operator==(const Werte&) const = default;
    };
    // What must be stored when no term is chosen. The second tier stays 0.00 because its two boxes
    // are only passed through, and the link is 0 both for a lookup passed and for one emptied.
    const Werte getippt{s("2.00"), s("10.00"), s("0.00"), s("0.00"), s("30.00"), s("Wie vereinbart."), 0};
    struct Fall {
        const char* name;
        qint64 vorher;         // the document's term before
        const char* auswahl;   // typed into the lookup: nullptr passes it, "" empties it
        Werte erwartet;
    };
    // In the third case "8 Tage" is only the beginning of a name; it fits neu but not alt, which
    // starts with "14 Tage". The typed 2 %, 10 and 30 days must then give way to 3 % in 8 days, 1
    // % in 14 and 21 net.
    const std::vector<Fall> faelle = {
        {"empty lookup passed", 0, nullptr, getippt},
        {"linked term emptied", alt, "", getippt},
        {"term chosen by its name", 0, "8 Tage",
         {s("3.00"), s("8.00"), s("1.00"), s("14.00"), s("21.00"), s("Zahlbar in 8 Tagen mit 3 % Skonto oder innerhalb 21 Tagen netto."), neu}},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        QVariantMap vorher{{s(A::auf_nskonid), fall.vorher}, {s(A::auf_mzahltxt), s("Wie vereinbart.")}};
        // A linked document also carries the term's own 3 %, 14 and 21 days, as if it had been
        // chosen earlier. These get overtyped, so emptying the lookup must not bring them back.
        if (fall.vorher == alt) {
            vorher.insert(s(A::auf_nsko), s("3"));
            vorher.insert(s(A::auf_nsktag), 14);
            vorher.insert(s(A::auf_nnetto), 21);
        }
        const qint64 auf = belegMitZusatz(sales::belegart::kAuftrag, vorher);
        auto doc = geoeffnet(auf);
        auto f = form(*doc);
        ASSERT_TRUE(f->geoeffnet());
        f->show();
        forms::KonditionenPanel* p = seite(*f);
        ASSERT_NE(p, nullptr);
        // QApplication::focusWidget() is null unless one of the application's windows is active,
        // and every step below depends on it.
        QApplication::setActiveWindow(f.get());
        p->feld(s(A::auf_nsko))->setFocus();
        QApplication::processEvents();
        ui::BaseComboText* ziel = p->auswahl(s(A::auf_nskonid));
        // Tab order of the terms: Skonto, SkontoTage, Skonto2, SkontoTage2, Nettotage, Zahlungsziel.
        const std::vector<std::pair<QWidget*, const char*>> schritte = {
            {p->feld(s(A::auf_nsko)), "2"},      {p->feld(s(A::auf_nsktag)), "10"}, {p->feld(s(A::auf_nsko2)), nullptr},
            {p->feld(s(A::auf_nsktag2)), nullptr}, {p->feld(s(A::auf_nnetto)), "30"}, {ziel->textBox(), fall.auswahl},
        };
        // ASSERT rather than EXPECT: once the focus is in another box, all further text would land
        // in the wrong fields.
        for (const auto& [box, text] : schritte) {
            ASSERT_EQ(QApplication::focusWidget(), box) << (box ? box->objectName().toStdString() : std::string());
            tippenUndWeiter(text);
        }
        EXPECT_NE(QApplication::focusWidget(), ziel->textBox()) << "the lookup let the focus go";
        f->okButton()->click();
        // A refused save would leave the form open, so the messages shown are printed as the
        // likely reason.
        EXPECT_FALSE(f->isVisible()) << messages.shownTexts().join(u'|').toStdString();
        const auto betrag = [&](const char* feld) { return amount("auftrag", feld, "auf_nid", auf); };
        // Filled by position, in the member order of Werte. Six of the seven members are strings,
        // so two swapped lines would still compile and compare the wrong fields.
        const Werte gespeichert{betrag(A::auf_nsko),
                                betrag(A::auf_nsktag),
                                betrag(A::auf_nsko2),
                                betrag(A::auf_nsktag2),
                                betrag(A::auf_nnetto),
                                field("auftrag", A::auf_mzahltxt, "auf_nid", auf).toString().trimmed(),
                                field("auftrag", A::auf_nskonid, "auf_nid", auf).toLongLong()};
        EXPECT_EQ(gespeichert, fall.erwartet) << gespeichert.sko.toStdString() << " " << gespeichert.tag.toStdString() << " "
                                              << gespeichert.netto.toStdString() << " '" << gespeichert.text.toStdString() << "' "
                                              << gespeichert.link << " | " << messages.shownTexts().join(u'|').toStdString();
    }
}

// A picture of the page (MIVO_PANEL_SHOT names the file; under Xvfb).
TEST_P(KonditionenPanelTest, Screenshot) {
    const QString datei = qEnvironmentVariable("MIVO_PANEL_SHOT");
    // Limited to one engine, otherwise each engine's run would write the same file again.
    if (datei.isEmpty() || GetParam() != db::Engine::SQLite)
        GTEST_SKIP() << "no screenshot asked";
    const qint64 paket = insert("versandart", "vsd_nid", {{s("vsd_cbez"), s("Paketdienst")}, {s("vsd_mweb"), s("paket.example/<<trackno>>")}});
    const qint64 sko = insert("skonto", "sko_nid", {{s("sko_cbez"), s("14 Tage 2 %, 30 Tage netto")}});
    auto doc = geoeffnet(belegMitZusatz(sales::belegart::kAuftrag,
                                        {{s("auf_nvsdid"), paket}, {s("auf_nskonid"), sko}, {s("auf_nsko"), s("2")}, {s("auf_nsktag"), 14},
                                         {s("auf_nnetto"), 30}, {s("auf_ctrack"), s("1Z999AA10123456784")}, {s("auf_nrab"), s("5")},
                                         {s("auf_mzahltxt"), s("Zahlbar innerhalb 14 Tagen mit 2 % Skonto, 30 Tage netto.")},
                                         {s("auf_cgewein"), s("5 % für 2 Jahre")}, {s("auf_nfaktor"), s("1")}}));
    auto f = form(*doc);
    // Moved to the corner because the picture is taken of the whole screen.
    f->move(0, 0);
    f->show();
    forms::KonditionenPanel* p = seite(*f);
    ASSERT_NE(p, nullptr);
    QElapsedTimer uhr;
    uhr.start();
    // Keeps handling events for a second and a half so that the window can lay out and paint;
    // sleeping alone would block both.
    while (uhr.elapsed() < 1500) {
        QApplication::processEvents();
        QThread::msleep(20);
    }
    // Nothing on the page is cut.
    for (QLabel* l : p->findChildren<QLabel*>()) {
        // Hidden labels are left out, as their width need not come from a finished layout.
        if (l->isVisible() && !l->text().isEmpty()) {
            EXPECT_GE(l->width(), l->minimumSizeHint().width()) << l->text().toStdString();
        }
    }
    for (QAbstractButton* b : p->findChildren<QAbstractButton*>()) {
        if (b->isVisible() && !b->text().isEmpty()) {
            // Compares with the bare text width, so icon buttons without text are skipped above.
            EXPECT_GE(b->width(), b->fontMetrics().horizontalAdvance(b->text())) << b->text().toStdString();
        }
    }
    // Blocks until the external program has ended; the form may be closed only afterwards, or it
    // would be missing from the picture.
    QProcess::execute(s("import"), {s("-window"), s("root"), datei});
    f->abbrechenClick();
}

// Runs every TEST_P above once for each engine that engines() returns; GetParam() tells which one
// it is.
INSTANTIATE_TEST_SUITE_P(Engines, KonditionenPanelTest, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
