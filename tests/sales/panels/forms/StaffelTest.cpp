// The tier quantities of an inquiry or offer beside "Staffelpreise" on the first page, over the
// real opening of the form: the default tiers, tiers already given, hiding, and orders.
#include "tests/sales/documents/forms/FormTenant.h"

#include "sales/documents/forms/BelegWerte.h"
#include "ui/base/BaseCheckBox.h"
#include "ui/base/BaseTextBox.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QThread>

namespace mivo::test {
namespace {

class StaffelTest : public FormTenant {
public:
    std::unique_ptr<sales::forms::AuftragForm> oeffnen(qint64 auf) {
        sales::BelegAufruf aufruf;
        aufruf.nid = auf;
        ui::FormSetup setup;
        setup.database = db.get();
        auto f = std::make_unique<sales::forms::AuftragForm>(setup, *db, aufruf);
        f->resize(1180, 820);
        return f;
    }
    static QString mengen(db::Cursor& c) {
        QStringList m;
        for (int i = 1; i <= 9; ++i)
            m << c.value(s("auf_nmenge%1").arg(i)).toDecimal().shortest();
        return m.join(u',');
    }
    QString gespeichert(qint64 id) {
        QStringList m;
        for (int i = 1; i <= 9; ++i)
            m << QString::number(field("auftrag", s("auf_nmenge%1").arg(i).toUtf8().constData(), "auf_nid", id).toDouble());
        return m.join(u',');
    }
};

TEST_P(StaffelTest, TickingScalePricesShowsTheTiersAndKeepsThoseGiven) {
    struct Fall {
        const char* name;
        QVariantMap werte;
        const char* danach;
    };
    const Fall faelle[] = {
        {"a new offer gets the default tiers", {}, "1,2,3,4,5,10,15,20,25"},
        {"tier 1 of 7 keeps all nine", {{s("auf_nmenge1"), 7}, {s("auf_nmenge2"), 70}, {s("auf_nmenge9"), 700}}, "7,70,0,0,0,0,0,0,700"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const qint64 id = belegMitZusatz(sales::belegart::kAngebot, f.werte);
        auto form = oeffnen(id);
        ASSERT_TRUE(form->geoeffnet());
        form->show();
        QApplication::processEvents();  // the activation after showing
        sales::forms::BelegWerte* w = form->werte();
        ASSERT_TRUE(w->staffelpreise->isVisible());
        EXPECT_FALSE(w->staffelBlock->isVisible());
        w->staffelpreise->click();
        EXPECT_TRUE(w->staffelBlock->isVisible());
        // The window is activated again (another window closed): the tiers set stay.
        form->aktivieren();
        db::Cursor& a = form->doc().auftrag();
        EXPECT_TRUE(a.value(s("auf_lstaffel")).toBool());
        EXPECT_EQ(mengen(a), s(f.danach));
        QStringList boxen;
        for (ui::BaseTextBox* b : w->staffeln)
            boxen << b->text().trimmed();
        EXPECT_FALSE(boxen.contains(QString())) << boxen.join(u'|').toStdString();

        // Clearing the switch hides the tiers at once; the quantities stay and are stored.
        w->staffelpreise->click();
        EXPECT_FALSE(w->staffelBlock->isVisible());
        EXPECT_EQ(mengen(a), s(f.danach));
        EXPECT_TRUE(form->okClick());
        EXPECT_EQ(gespeichert(id), s(f.danach));
        EXPECT_FALSE(field("auftrag", "auf_lstaffel", "auf_nid", id).toBool());
    }
}

// Only inquiries and offers are priced by tiers: an order opened with the flag set loses it and
// shows neither the switch nor the tiers.
TEST_P(StaffelTest, AnOrderShowsNoTiers) {
    const qint64 id = belegMitZusatz(sales::belegart::kAuftrag, {{s("auf_lstaffel"), true}, {s("auf_nmenge1"), 5}});
    auto form = oeffnen(id);
    ASSERT_TRUE(form->geoeffnet());
    form->show();
    QApplication::processEvents();
    EXPECT_FALSE(form->doc().auftrag().value(s("auf_lstaffel")).toBool());
    EXPECT_FALSE(form->werte()->staffelpreise->isVisible());
    EXPECT_FALSE(form->werte()->staffelBlock->isVisible());
    messages.answerMessage(frame::ResultYes);
    form->abbrechenClick();
}

// A picture of the first page with the tiers shown when MIVO_PANEL_SHOT_STAFFEL names a file
// (under Xvfb).
TEST_P(StaffelTest, TiersScreenshot) {
    const QString datei = qEnvironmentVariable("MIVO_PANEL_SHOT_STAFFEL");
    if (datei.isEmpty() || GetParam() != db::Engine::SQLite)
        GTEST_SKIP() << "no screenshot asked";
    auto form = oeffnen(belegMitZusatz(sales::belegart::kAngebot, {{s("auf_cbetreff"), s("Halle 3")}}));
    ASSERT_TRUE(form->geoeffnet());
    form->move(0, 0);
    form->show();
    QApplication::processEvents();
    form->werte()->staffelpreise->click();
    bildschirmfoto(datei);
    messages.answerMessage(frame::ResultYes);
    form->abbrechenClick();
}

INSTANTIATE_TEST_SUITE_P(Engines, StaffelTest, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
