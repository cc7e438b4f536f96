#include "tests/sales/documents/forms/FormTenant.h"

#include "frame/core/LocalSettings.h"
#include "frame/rights/Rights.h"
#include "sales/documents/forms/BelegKopfseite.h"
#include "sales/documents/forms/BelegSeitenrahmen.h"
#include "sales/documents/forms/ProjektMonitor.h"
#include "sales/documents/forms/ProjektmonitorSchalter.h"
#include "ui/base/BaseCheckBox.h"
#include "navigator/services/StartForm.h"

#include <QApplication>
#include <QLabel>
#include <QToolButton>
#include <QTreeWidget>

namespace mivo::test {
namespace {

namespace forms = sales::forms;

// An order made from an offer (one position linked to the offer's), with the monitor
// registered as the document components register it.
class ProjektMonitorFormTest : public FormTenant {
protected:
    void SetUp() override {
        FormTenant::SetUp();
        forms::registerBelegPanel(s("projectscreen"), [](forms::BelegSeitenKontext& k, QWidget* parent) -> forms::BelegSeite* {
            return new forms::ProjektMonitor(k, parent);
        });
        angebot = belegMitZusatz(10, {{s("auf_cfaufnr"), s("AN-1")}});
        const qint64 a1 = position(angebot, "10", "2", {{s("adt_npos"), s("1")}, {s("adt_cprodukt"), s("Gestell")}});
        position(angebot, "5", "2", {{s("adt_npos"), s("1.1")}, {s("adt_cprodukt"), s("Rahmen verschweißt")}});
        auftrag = belegMitZusatz(11, {{s("auf_cfaufnr"), s("AU-1")}, {s("auf_ndach"), angebot}});
        position(auftrag, "10", "2", {{s("adt_npos"), s("1")}, {s("adt_cprodukt"), s("Gestell")}, {s("adt_nadtid1"), a1}});
    }
    void TearDown() override {
        forms::registerBelegPanel(s("projectscreen"), {});
        nav::unregisterEntryForm(s("auftrag"));
        FormTenant::TearDown();
    }

public:
    std::unique_ptr<forms::AuftragForm> zeigen(sales::SalesDocument& doc) {
        ui::FormSetup setup;
        setup.database = db.get();
        auto f = std::make_unique<forms::AuftragForm>(setup, doc);
        f->show();
        QApplication::processEvents();
        return f;
    }
    static ui::BaseCheckBox* toggle(forms::AuftragForm& f) { return f.kopfseite()->haken(s("checkBoxProject")); }
    static forms::ProjektMonitor* monitor(forms::AuftragForm& f) {
        return qobject_cast<forms::ProjektMonitor*>(f.projektmonitor()->panel());
    }
    static QStringList texte(QTreeWidgetItem* item) {
        QStringList out;
        for (int i = 0; i < item->childCount(); ++i)
            out << item->child(i)->text(0);
        return out;
    }
    void schliessen(forms::AuftragForm& f) {
        messages.answerMessage(frame::ResultYes);
        f.abbrechenClick();
    }

    qint64 angebot = 0, auftrag = 0;
};

TEST_P(ProjektMonitorFormTest, ToggleWidensTheFormByThePanelAndKeepsTheRestInPlace) {
    auto doc = geoeffnet(auftrag);
    auto f = zeigen(*doc);
    ASSERT_TRUE(f->geoeffnet());
    EXPECT_EQ(f->projektmonitor()->panel(), nullptr);
    const int breite = f->width();
    const QRect rahmen = f->seitenrahmen()->geometry();
    const int zusatz = forms::ProjektMonitor::kBreite + 1;

    for (int runde = 0; runde < 2; ++runde) {
        SCOPED_TRACE(runde);
        toggle(*f)->click();
        QApplication::processEvents();
        EXPECT_EQ(frame::getsetting(s("Projektmonitor")).toString(), s("1"));
        ASSERT_NE(monitor(*f), nullptr);
        EXPECT_TRUE(monitor(*f)->isVisible());
        EXPECT_EQ(f->width(), breite + zusatz);
        EXPECT_EQ(f->minimumWidth(), 992 + zusatz);
        EXPECT_EQ(f->seitenrahmen()->geometry(), rahmen);
        EXPECT_GE(monitor(*f)->geometry().left(), rahmen.right());

        toggle(*f)->click();
        QApplication::processEvents();
        EXPECT_EQ(frame::getsetting(s("Projektmonitor")).toString(), s("0"));
        EXPECT_FALSE(monitor(*f)->isVisible());
        EXPECT_EQ(f->width(), breite);
        EXPECT_EQ(f->minimumWidth(), 992);
        EXPECT_EQ(f->seitenrahmen()->geometry(), rahmen);

        // A document added to the project after the first showing waits for "Aktualisieren".
        if (runde == 0)
            position(belegMitZusatz(13, {{s("auf_cfaufnr"), s("RE-1")}}), "10", "2",
                     {{s("adt_npos"), s("1")}, {s("adt_nadtid3"), db->scalar(s("SELECT MAX(\"adt_nid\") FROM \"auftragdetail\""))}});
    }
    toggle(*f)->click();
    QTreeWidget* baum = monitor(*f)->baum();
    EXPECT_EQ(texte(baum->topLevelItem(4)), QStringList{});
    monitor(*f)->knopf(s("Aktualisieren"))->click();
    EXPECT_EQ(texte(baum->topLevelItem(4)), QStringList{s("RE-1")});
    schliessen(*f);
}

TEST_P(ProjektMonitorFormTest, SettingOnShowsThePanelAtOpening) {
    frame::savesetting(s("Projektmonitor"), s("0"));
    auto ohne = geoeffnet(auftrag);
    auto f0 = zeigen(*ohne);
    const int breite = f0->width();
    schliessen(*f0);

    frame::savesetting(s("Projektmonitor"), s("1"));
    auto doc = geoeffnet(auftrag);
    auto f = zeigen(*doc);
    EXPECT_TRUE(toggle(*f)->isChecked());
    ASSERT_NE(monitor(*f), nullptr);
    EXPECT_TRUE(monitor(*f)->isVisible());
    EXPECT_EQ(f->width(), breite + forms::ProjektMonitor::kBreite + 1);
    EXPECT_EQ(monitor(*f)->naufid, auftrag);
    schliessen(*f);
}

TEST_P(ProjektMonitorFormTest, WithoutTheMonitorTheToggleSaysItIsNotAvailable) {
    forms::registerBelegPanel(s("projectscreen"), {});
    auto doc = geoeffnet(auftrag);
    auto f = zeigen(*doc);
    const int breite = f->width();
    const qsizetype vorher = messages.shownTexts().size();
    toggle(*f)->click();
    EXPECT_EQ(messages.shownTexts().mid(vorher), QStringList{s("Projektmonitor nicht verfügbar")});
    EXPECT_EQ(f->projektmonitor()->panel(), nullptr);
    EXPECT_EQ(f->width(), breite);
    schliessen(*f);
}

TEST_P(ProjektMonitorFormTest, TreeFoldsUnfoldsAndOpensOnDoubleClick) {
    std::vector<std::pair<qint64, bool>> geoeffnet_;
    nav::registerEntryForm(s("auftrag"), [&](const nav::EntryFormCall& c) {
        geoeffnet_.emplace_back(c.args.value(0).toLongLong(), c.readOnly);
        return true;
    });
    // Right 24 without right 2 on the registry's offer key: the offer opens read-only.
    insert("berechtigungen", "ber_nid", {{s("ber_cobjkey"), s("K10")}, {s("ber_nuser"), kUser}, {s("ber_nrecht"), 2}});
    frame::invalidateRights();

    frame::savesetting(s("Projektmonitor"), s("1"));
    auto doc = geoeffnet(auftrag);
    auto f = zeigen(*doc);
    forms::ProjektMonitor* m = monitor(*f);
    ASSERT_NE(m, nullptr);
    QTreeWidget* baum = m->baum();
    EXPECT_TRUE(baum->isHeaderHidden());
    ASSERT_EQ(baum->topLevelItemCount(), 7);
    QTreeWidgetItem* angebote = baum->topLevelItem(1);
    QTreeWidgetItem* an1 = angebote->child(0);
    ASSERT_NE(an1, nullptr);
    EXPECT_EQ(an1->text(0), s("AN-1"));
    EXPECT_EQ(texte(an1), (QStringList{s("1 Gestell")}));
    EXPECT_EQ(texte(an1->child(0)), (QStringList{s("1.1 Rahmen verschweißt")}));
    EXPECT_TRUE(angebote->isExpanded());
    EXPECT_FALSE(an1->isExpanded());
    // The own document in navy, the others in the tree's colour.
    QTreeWidgetItem* au1 = baum->topLevelItem(2)->child(0);
    EXPECT_EQ(au1->foreground(0).color(), QColor(0, 0, 128));
    EXPECT_NE(an1->foreground(0).color(), QColor(0, 0, 128));

    m->knopf(s("Alles reduzieren"))->click();
    EXPECT_FALSE(angebote->isExpanded());
    EXPECT_EQ(baum->currentItem(), baum->topLevelItem(0));
    m->knopf(s("Alles expandieren"))->click();
    EXPECT_TRUE(an1->isExpanded());
    EXPECT_TRUE(an1->child(0)->isExpanded() || an1->child(0)->childCount() > 0);

    // A kind node neither opens nor folds; a document node opens, then folds.
    emit baum->itemDoubleClicked(angebote, 0);
    EXPECT_TRUE(angebote->isExpanded());
    EXPECT_TRUE(geoeffnet_.empty());
    emit baum->itemDoubleClicked(an1, 0);
    EXPECT_EQ(geoeffnet_, (std::vector<std::pair<qint64, bool>>{{angebot, true}}));
    EXPECT_FALSE(an1->isExpanded());
    schliessen(*f);
}

// A picture of the form with the monitor when MIVO_MONITOR_SHOT names a file (under Xvfb).
TEST_P(ProjektMonitorFormTest, MonitorScreenshot) {
    const QString datei = qEnvironmentVariable("MIVO_MONITOR_SHOT");
    if (datei.isEmpty() || GetParam() != db::Engine::SQLite)
        GTEST_SKIP() << "no screenshot asked";
    const qint64 rechnung = belegMitZusatz(13, {{s("auf_cfaufnr"), s("RE-2026-0042")}, {s("auf_nrev"), 1}});
    position(rechnung, "10", "2", {{s("adt_npos"), s("1")}, {s("adt_cprodukt"), s("Gestell")}, {s("adt_nadtid3"),
             db->scalar(s("SELECT \"adt_nid\" FROM \"auftragdetail\" WHERE \"adt_naufid\" = ?"), {auftrag})}});
    const qint64 na = belegMitZusatz(10, {{s("auf_cfaufnr"), s("AN-2")}, {s("auf_ndach"), auftrag}});
    db->exec(s("UPDATE \"auftragzusatz\" SET \"afz_nna\" = 1 WHERE \"afz_naufid\" = ?"), {na});
    position(na, "10", "1", {{s("adt_npos"), s("1")}, {s("adt_cprodukt"), s("Zusatzblech gekantet")}});
    frame::savesetting(s("Projektmonitor"), s("1"));
    auto doc = geoeffnet(auftrag);
    auto f = zeigen(*doc);
    f->move(0, 0);
    monitor(*f)->knopf(s("Alles expandieren"))->click();
    bildschirmfoto(datei);
    schliessen(*f);
}

INSTANTIATE_TEST_SUITE_P(Engines, ProjektMonitorFormTest, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
