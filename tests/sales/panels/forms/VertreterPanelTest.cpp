// The page "Vertreter": the document's five slots shown and edited in the form's buffer, and
// each slot offering only the representatives' addresses.
#include "tests/sales/documents/forms/FormTenant.h"

#include "sales/documents/forms/BelegSeitenrahmen.h"
#include "sales/panels/forms/VertreterPanel.h"
#include "tests/support/Tippen.h"
#include "ui/base/BaseComboText.h"
#include "ui/base/BaseTextBox.h"

#include <QApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QThread>

namespace mivo::test {
namespace {

using sales::panels::forms::VertreterPanel;

class VertreterPanelTest : public FormTenant {
protected:
    void SetUp() override {
        FormTenant::SetUp();
        sales::forms::registerBelegPanel(s("vertreter"), [](sales::forms::BelegSeitenKontext& k, QWidget* parent) -> sales::forms::BelegSeite* {
            return new VertreterPanel(k, parent);
        });
        const qint64 vertreterOrdner = insert("kategorien", "kat_nid", {{s("kat_nart"), 3}, {s("kat_ctext"), s("Vertreter")}});
        const qint64 kundenOrdner = insert("kategorien", "kat_nid", {{s("kat_nart"), 1}, {s("kat_ctext"), s("Kunden")}});
        const qint64 offen = insert("kategorien", "kat_nid", {{s("kat_nart"), 2}, {s("kat_lsichtbar"), true}});
        nord = abgelegt("NORD", vertreterOrdner);
        sued = abgelegt("SUED", vertreterOrdner);
        partner = abgelegt("PARTNER", offen);
        nurKunde = abgelegt("NURKUNDE", kundenOrdner);
    }
    void TearDown() override {
        sales::forms::registerBelegPanel(s("vertreter"), {});
        FormTenant::TearDown();
    }

public:
    qint64 abgelegt(const char* match, qint64 ordner) {
        const qint64 id = adresse(match);
        insert("katzuordnung", "akt_nid", {{s("akt_nkatid"), ordner}, {s("akt_nzuord"), id}, {s("akt_nstatus"), 1}});
        return id;
    }
    VertreterPanel* panel(sales::forms::AuftragForm& f) {
        if (!f.seitenrahmen()->zeigen(s("Vertreter")))
            return nullptr;
        auto* page = f.seitenrahmen()->inhalt(s("Vertreter"));
        return page ? page->findChild<VertreterPanel*>() : nullptr;
    }
    qint64 nord = 0, sued = 0, partner = 0, nurKunde = 0;
};

TEST_P(VertreterPanelTest, SlotsShowTheDocumentsRepresentativesAndEditItsBuffer) {
    const QDateTime bezahlt(QDate(2026, 3, 31), QTime(14, 30));
    const qint64 id = belegMitZusatz(13, {{s("auf_nvtrid1"), nord}, {s("auf_nprv1"), s("5")}, {s("auf_nvtrid2"), sued},
                                          {s("auf_nprv2"), s("2.5")}, {s("auf_tprv2"), bezahlt}});
    auto doc = geoeffnet(id);
    auto f = form(*doc);
    ASSERT_TRUE(f->geoeffnet());
    f->show();
    VertreterPanel* p = panel(*f);
    ASSERT_TRUE(p);
    QStringList texte;
    for (QLabel* l : p->findChildren<QLabel*>())
        texte << l->text();
    for (const char* t : {"Provision", "gezahlt am", "Hauptvertreter", "Verteter 2", "Verteter 5", "%"})
        EXPECT_TRUE(texte.contains(s(t))) << t;
    const auto& z = p->zeilen();
    EXPECT_EQ(z[0].vertreter->textBox()->text().trimmed(), s("NORD"));
    EXPECT_EQ(z[1].vertreter->textBox()->text().trimmed(), s("SUED"));
    EXPECT_TRUE(z[0].gezahlt->text().trimmed().isEmpty());
    EXPECT_FALSE(z[1].gezahlt->text().trimmed().isEmpty());
    EXPECT_TRUE(z[2].vertreter->textBox()->text().trimmed().isEmpty());

    // A third representative with commission; the second slot's settled date cleared makes
    // its commission due again once stored.
    // Each entry is taken on leaving: a refused one keeps the focus.
    tippen(z[2].vertreter->textBox(), s("PARTNER"));
    EXPECT_FALSE(z[2].vertreter->textBox()->hasFocus());
    tippen(z[2].provision, s("1,5"));
    EXPECT_FALSE(z[2].provision->hasFocus());
    tippen(z[1].gezahlt, QString());
    EXPECT_FALSE(z[1].gezahlt->hasFocus());
    db::Cursor& a = doc->auftrag();
    EXPECT_EQ(a.value(s("auf_nvtrid3")).toInt(), partner);
    EXPECT_EQ(a.value(s("auf_nprv3")).toDecimal().toString(2), s("1.50"));
    EXPECT_TRUE(a.value(s("auf_tprv2")).isEmpty());
    EXPECT_EQ(field("auftrag", "auf_nvtrid3", "auf_nid", id).toLongLong(), 0) << "buffered";
    EXPECT_TRUE(f->okClick());
    EXPECT_EQ(field("auftrag", "auf_nvtrid3", "auf_nid", id).toLongLong(), partner);
    const QDateTime gespeichert = field("auftrag", "auf_tprv2", "auf_nid", id).toDateTime();
    EXPECT_TRUE(!gespeichert.isValid() || gespeichert.date().year() == 1) << "stored as the empty date-time";
}

// A slot offers addresses in representatives' folders and in folders every lookup sees, not one
// filed only among the customers.
TEST_P(VertreterPanelTest, ASlotRefusesAnAddressThatIsNoRepresentative) {
    auto doc = geoeffnet(belegMitZusatz(11));
    auto f = form(*doc);
    ASSERT_TRUE(f->geoeffnet());
    f->show();
    VertreterPanel* p = panel(*f);
    ASSERT_TRUE(p);
    ui::BaseComboText* box = p->zeilen()[0].vertreter;
    const std::size_t vorher = messages.shown().size();
    tippen(box->textBox(), s("NURKUNDE"));
    ASSERT_EQ(messages.shown().size(), vorher + 1);
    EXPECT_EQ(messages.shown().back().text, s("ungültige Eingabe"));
    EXPECT_EQ(doc->auftrag().value(s("auf_nvtrid1")).toInt(), 0);
    for (const auto& [match, id] : {std::pair{"SUED", sued}, std::pair{"PARTNER", partner}}) {
        tippen(box->textBox(), s(match));
        EXPECT_FALSE(box->textBox()->hasFocus()) << match;
        EXPECT_EQ(doc->auftrag().value(s("auf_nvtrid1")).toInt(), id);
    }
    messages.answerMessage(frame::ResultYes);
    f->abbrechenClick();
}

TEST_P(VertreterPanelTest, AReadOnlyDocumentEditsNoSlot) {
    auto doc = geoeffnet(belegMitZusatz(11, {{s("auf_nvtrid1"), nord}}));
    doc->lreadonly = true;
    auto f = form(*doc);
    ASSERT_TRUE(f->geoeffnet());
    f->show();
    VertreterPanel* p = panel(*f);
    ASSERT_TRUE(p);
    for (const auto& z : p->zeilen()) {
        EXPECT_TRUE(z.provision->isReadOnly());
        EXPECT_TRUE(z.gezahlt->isReadOnly());
        EXPECT_TRUE(z.vertreter->textBox()->isReadOnly());
    }
}

// A picture of the page when MIVO_PANEL_SHOT_VERTRETER names a file (under Xvfb).
TEST_P(VertreterPanelTest, RepresentativesPageScreenshot) {
    const QString datei = qEnvironmentVariable("MIVO_PANEL_SHOT_VERTRETER");
    if (datei.isEmpty() || GetParam() != db::Engine::SQLite)
        GTEST_SKIP() << "no screenshot asked";
    auto doc = geoeffnet(belegMitZusatz(13, {{s("auf_nvtrid1"), nord}, {s("auf_nprv1"), s("5")}, {s("auf_nvtrid2"), sued},
                                             {s("auf_nprv2"), s("2.5")},
                                             {s("auf_tprv2"), QDateTime(QDate(2026, 3, 31), QTime(14, 30))}}));
    auto f = form(*doc);
    f->move(0, 0);
    f->show();
    ASSERT_TRUE(panel(*f));
    bildschirmfoto(datei);
    messages.answerMessage(frame::ResultYes);
    f->abbrechenClick();
}

INSTANTIATE_TEST_SUITE_P(Engines, VertreterPanelTest, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
