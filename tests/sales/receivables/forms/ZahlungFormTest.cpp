#include "tests/sales/receivables/ZahlungTenant.h"

#include "frame/dialogs/MessageButtons.h"
#include "frame/locks/RecordLocks.h"
#include "frame/locks/Sperren.h"
#include "platform/db/RecordLockService.h"
#include "sales/receivables/Zahlungskonten.h"
#include "sales/receivables/forms/ZahlungForm.h"
#include "ui/base/BaseComboText.h"
#include "ui/base/BaseTextBox.h"
#include "ui/base/BaseButton.h"
#include "tests/support/Tippen.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <deque>

namespace mivo {
namespace {

using test::s;

class Sperrdialog : public frame::SperreDialogRunner {
public:
    int run(const frame::SperreContext&) override { return antwort; }
    int antwort = frame::SperreGiveUp;
};

struct Platz {
    std::unique_ptr<db::Database> db;
    std::unique_ptr<db::RecordLockService> dienst;
    std::unique_ptr<frame::RecordLocks> sperren;
    Sperrdialog dialog;
};

class ZahlungFormular : public test::ZahlungTenant {
protected:
    void SetUp() override {
        ZahlungTenant::SetUp();
        test::createSchemaTables(*db, {"formsize", "columnsort", "uiconfig"});
    }
    std::unique_ptr<Platz> platz() {
        auto p = std::make_unique<Platz>();
        p->db = connect();
        p->dienst = db::RecordLockService::open(scratch->info());
        p->sperren = std::make_unique<frame::RecordLocks>(*p->db, *p->dienst);
        return p;
    }
    ui::FormSetup setup(Platz& p) {
        ui::FormSetup s;
        s.database = p.db.get();
        s.formName = QStringLiteral("zahlungen");
        s.locks = p.sperren.get();
        s.lockDialog = &p.dialog;
        return s;
    }
};

TEST_P(ZahlungFormular, OpenedFromAnInvoiceListsItAloneWithTheDefaults) {
    beleg(13, "RE-2", "500");
    auto p = platz();
    sales::ZahlungForm f(setup(*p), 0, 0, kunde, rechnung);
    ASSERT_TRUE(f.geoeffnet());
    EXPECT_EQ(f.windowTitle(), s("Eingabe Zahlungen"));
    EXPECT_EQ(f.datum->value().toDate(), QDate::currentDate());
    ASSERT_EQ(f.zuordnung().zeilen.size(), 1u);
    EXPECT_EQ(f.zuordnung().zeilen[0].aufNid, rechnung);
    EXPECT_FALSE(f.zuordnung().zeilen[0].zuordnen);
    EXPECT_FALSE(f.alle->isHidden());
    EXPECT_EQ(f.kontoBank->text().trimmed(), s("1200"));
    EXPECT_EQ(f.kontoSkonto->text().trimmed(), s("8736"));
    EXPECT_EQ(f.kontoDebitor->text().trimmed(), s("10001"));
    // Without a registered archive view there is no "Anzeigen".
    EXPECT_TRUE(f.anzeigen->isHidden());
    f.alleRechnungen();
    EXPECT_EQ(f.zuordnung().zeilen.size(), 2u);
    EXPECT_TRUE(f.alle->isHidden());
}

// The allocation list heads its columns in words, never by the names the rows carry.
TEST_P(ZahlungFormular, TheAllocationListIsHeadedInWords) {
    auto p = platz();
    sales::ZahlungForm f(setup(*p), 0, 0, kunde, rechnung);
    ASSERT_TRUE(f.geoeffnet());
    QStringList koepfe;
    for (int c = 0; c < f.liste->columnCount(); ++c)
        koepfe << f.liste->horizontalHeaderItem(c)->text();
    ASSERT_EQ(koepfe.size(), 22);
    EXPECT_EQ(koepfe.mid(0, 20).join(u'|'),
              s("Zuordnen|Nr|Art|Datum|Kunde|Betreff|Brutto|Bereits gezahlt|Gewährter Skonto|Fälliger Betrag|Skonto1|Skonto1 bis|"
                "Betrag mit Skonto1|Skonto2|Skonto2 bis|Betrag mit Skonto2|Fällig|Betrag brutto|Betrag Skonto|Abschlagszahlungen"));
    EXPECT_EQ(koepfe.last(), s("Sonstiger Abzug"));
    for (const QString& k : koepfe)
        EXPECT_FALSE(k.contains(u'_')) << k.toStdString();
}

TEST_P(ZahlungFormular, TickingGrantingAndOkBookThePayment) {
    auto p = platz();
    sales::ZahlungForm f(setup(*p), 0, 0, kunde, rechnung);
    ASSERT_TRUE(f.geoeffnet());
    test::tippen(f.datum, s("05.03.2026"));
    ASSERT_FALSE(f.datum->hasFocus()) << "a refused entry keeps the focus";
    test::tippen(f.betrag, s("1166,20"));
    ASSERT_FALSE(f.betrag->hasFocus()) << "a refused entry keeps the focus";
    f.liste->item(0, 0)->setCheckState(Qt::Checked);
    EXPECT_TRUE(f.zuordnung().zeilen[0].zuordnen);
    EXPECT_EQ(f.differenz->text(), s("-23,80"));
    EXPECT_TRUE(f.differenz->styleSheet().contains(s("255, 0, 0")));
    ASSERT_TRUE(f.gewaehren->isEnabled());
    f.gewaehren->click();
    EXPECT_EQ(f.differenz->text(), s("0,00"));
    EXPECT_EQ(f.skonto->text(), s("23,80"));
    messages.answerMessage(frame::ResultOk);  // paid
    EXPECT_TRUE(f.okClick());
    EXPECT_EQ(buchungen(rechnung), (QStringList{s("ZA 980.00/1166.20"), s("SK 20.00/23.80")}));
    EXPECT_TRUE(bezahlt(rechnung));
    const qint64 zah = db->scalar(s("SELECT MAX(\"zah_nid\") FROM \"zahlungen\"")).toLongLong();
    EXPECT_EQ(field("zahlungen", "zah_naufid", "zah_nid", zah).toLongLong(), rechnung);
    EXPECT_EQ(amount("zahlungen", "zah_nbetrag", "zah_nid", zah), s("1166.20"));
}

// A part payment typed in and booked with OK: the difference is told in German under the
// program's title, and the question whether to write the rest off is preset to No, so that a
// plain Return leaves the invoice open with the part booked.
TEST_P(ZahlungFormular, APartPaymentKeepsTheInvoiceOpenOnTheQuestionsPreset) {
    auto p = platz();
    sales::ZahlungForm f(setup(*p), 0, 0, kunde, rechnung);
    ASSERT_TRUE(f.geoeffnet());
    test::tippen(f.betrag, s("642,47"));
    ASSERT_TRUE(test::fokussieren(f.liste));
    QTest::keyClick(f.liste, Qt::Key_Home);
    QTest::keyClick(f.liste, Qt::Key_Space);
    ASSERT_TRUE(f.zuordnung().zeilen[0].zuordnen);
    messages.answerMessage(frame::ResultOk);  // the difference; the question is left to its preset
    const std::size_t vorher = messages.shown().size();
    f.okButton()->click();

    const frame::ShownDialog* differenz = nullptr;
    const frame::ShownDialog* frage = nullptr;
    for (std::size_t i = vorher; i < messages.shown().size(); ++i) {
        const frame::ShownDialog& d = messages.shown()[i];
        if (d.text.contains(s("Differenz von")))
            differenz = &d;
        if (d.title == u"Auf bezahlt setzen")
            frage = &d;
    }
    ASSERT_TRUE(differenz) << messages.shownTexts().join(u'|').toStdString();
    EXPECT_EQ(differenz->text, s("Es liegt eine negative Differenz von -547,53 Euro vor, prüfen!"));
    EXPECT_EQ(differenz->title, s("mivo"));
    ASSERT_TRUE(frage);
    EXPECT_TRUE(frage->text.endsWith(s("Sollen die Rechnungen trotzdem auf bezahlt gesetzt werden?")));
    EXPECT_EQ(frame::messageButtons(frage->type), (QList<int>{frame::ResultYes, frame::ResultNo}));
    EXPECT_EQ(frame::defaultMessageButton(frage->type), frame::ResultNo);

    EXPECT_FALSE(bezahlt(rechnung));
    EXPECT_EQ(buchungen(rechnung), QStringList{s("ZA 539.89/642.47")});
    EXPECT_EQ(amount("auftrag", "auf_nrestwert2", "auf_nid", rechnung), s("547.53"));
}

TEST_P(ZahlungFormular, BadInputIsRefusedAndNothingIsBooked) {
    const qint64 zah = zahlung("100.00", QDate(2026, 3, 20));
    auto p = platz();
    sales::ZahlungForm f(setup(*p), zah, 0, 0, 0);
    ASSERT_TRUE(f.geoeffnet());
    const std::size_t vorher = messages.shown().size();
    // A refused entry keeps the focus, so each is put right before the next box is reached;
    // while one stands, OK books nothing.
    const struct {
        ui::BaseTextBox* box;
        const char *falsch, *richtig;
    } faelle[] = {{f.betrag, "zehn Euro", "100,00"}, {f.datum, "31.02.2026", "20.03.2026"}};
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.falsch);
        test::tippen(fall.box, s(fall.falsch));
        EXPECT_TRUE(fall.box->hasFocus()) << "refused";
        EXPECT_FALSE(f.okClick());
        EXPECT_TRUE(buchungen(rechnung).isEmpty());
        test::tippen(fall.box, s(fall.richtig));
        EXPECT_FALSE(fall.box->hasFocus());
    }
    EXPECT_GE(messages.shown().size(), vorher + 2);
    // A picker answer that is no text changes nothing.
    ASSERT_EQ(f.zuordnung().zeilen.size(), 1u);
    f.auswahlUebernehmen(QVariant());
    EXPECT_EQ(f.zuordnung().zeilen.size(), 1u);
    // A discount that is no amount is refused and the row keeps its own.
    f.ankreuzen(0, true);
    test::tippen(f.skonto, s("viel"));
    EXPECT_EQ(messages.shownTexts().back(), s("Bitte geben Sie einen gültigen Betrag ein."));
    EXPECT_EQ(f.zuordnung().zeilen[0].betragskonto.toString(2), s("0.00"));
}

TEST_P(ZahlungFormular, TheSecondOpeningOfAPaymentIsReadOnly) {
    const qint64 zah = zahlung("100.00", QDate(2026, 3, 20));
    auto erster = platz();
    auto zweiter = platz();
    sales::ZahlungForm a(setup(*erster), zah, 0, 0, 0);
    ASSERT_TRUE(a.geoeffnet());
    EXPECT_FALSE(a.lreadonly());
    zweiter->dialog.antwort = frame::SperreReadOnly;
    sales::ZahlungForm b(setup(*zweiter), zah, 0, 0, 0);
    ASSERT_TRUE(b.geoeffnet());
    EXPECT_TRUE(b.lreadonly());
}

TEST_P(ZahlungFormular, OwnBankConnectionsAndTheirCodes) {
    const qint64 fuenf = insert("adresse", "adr_nid", {{s("adr_cmatch"), s("Eigen A")}, {s("adr_leigen"), true}});
    const qint64 sieben = insert("adresse", "adr_nid", {{s("adr_cmatch"), s("Eigen B")}, {s("adr_leigen"), true}});
    EXPECT_EQ(sales::eigeneBankverbindungen(*db).size(), 2u);  // one empty choice per own address
    EXPECT_EQ(sales::eigeneBankverbindungen(*db)[0].code, 1);
    insert("bankvbg", "ban_nid", {{s("ban_nadrid"), sieben}, {s("ban_ntyp"), 2}, {s("ban_ckonto"), s(" 4711 ")},
                                  {s("ban_nblz"), 37040044}, {s("ban_cbank"), s("Stadtbank")}});
    const std::vector<sales::Bankverbindung> b = sales::eigeneBankverbindungen(*db);
    ASSERT_EQ(b.size(), 1u);
    EXPECT_EQ(b[0].caption, s("Konto 1"));
    EXPECT_EQ(b[0].konto, s("0000004711"));
    EXPECT_EQ(b[0].blz, s("37040044"));
    EXPECT_EQ(b[0].code, sieben * 1000 + 2);
    struct Fall {
        qint64 gespeichert, erwartet;
    } const faelle[] = {{2, fuenf * 1000 + 2}, {0, fuenf * 1000 + 1}, {100, 100}, {7002, 7002}};
    for (const Fall& f : faelle)
        EXPECT_EQ(sales::kontoCode(*db, f.gespeichert), f.erwartet) << f.gespeichert;
    EXPECT_EQ(sales::bankkontoVorgabe(*db), s("1200"));
    insert("konten", "kon_nid", {{s("kon_ckonto"), s("1800")}, {s("kon_nart"), 1}});
    EXPECT_EQ(sales::bankkontoVorgabe(*db), s("1800"));
    EXPECT_EQ(sales::kontoauszugArgument(s(" KA 12 ")), s("Gotoeloid¶¶¶¶KA 12¶"));
}

INSTANTIATE_TEST_SUITE_P(Engines, ZahlungFormular, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
}  // namespace mivo
