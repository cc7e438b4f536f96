// The period dialogs on screen: the dunning's call, the post-costing's, `zeitraum2`.
#include "tests/masters/catalogues/CatalogueTenant.h"
#include "tests/masters/catalogues/forms/Bildschirmfoto.h"

#include "masters/catalogues/forms/ZeitraumForm.h"
#include "ui/base/BaseButton.h"
#include "ui/base/BaseCheckBox.h"
#include "ui/base/BaseLabel.h"
#include "ui/base/BaseOptGrp.h"
#include "ui/base/BaseTextBox.h"

#include <QComboBox>

namespace mivo {
namespace {

namespace mc = masters::catalogues;
using test::s;

class ZeitraumForm : public test::CatalogueTenant {
protected:
    void SetUp() override {
        CatalogueTenant::SetUp();
        mc::ZeitraumForm::setDruckerquellen([] { return QStringList{s("Etiketten"), s("Büro"), s("Lager")}; },
                                            [] { return s("Büro"); });
    }
    void TearDown() override {
        mc::ZeitraumForm::setDruckerquellen([] { return QStringList(); }, [] { return QString(); });
        CatalogueTenant::TearDown();
    }

public:
    ui::FormSetup setup(const char* name) {
        ui::FormSetup f;
        f.database = db.get();
        f.formName = s(name);
        return f;
    }
    static mc::Zeitraumaufruf mahnlauf() {
        mc::Zeitraumaufruf a;
        a.ctext1 = s("Direkt zum Drucker");
        a.lOneDate = true;
        a.cCaption = s("Zahlungen berücksichtigt bis");
        a.ldrucker = true;
        a.lcaption = true;
        return a;
    }
};

TEST_P(ZeitraumForm, TheDunningCall) {
    mc::Zeitraumwerte w;
    mc::ZeitraumForm form(setup("zeitraum"), mahnlauf(), w);
    form.show();
    test::bildschirmfoto(form, s("98_zeitraum_mahnung"));
    EXPECT_EQ(form.windowTitle(), s("Zahlungen berücksichtigt bis"));
    EXPECT_EQ(form.datumLabel->text(), s("Datum"));
    EXPECT_TRUE(form.von->isVisible());
    EXPECT_FALSE(form.bis->isVisible());
    EXPECT_EQ(form.von->text().trimmed(), QDate::currentDate().addDays(-1).toString(s("dd.MM.yyyy")));
    EXPECT_TRUE(form.check[0]->isVisible());
    EXPECT_EQ(form.check[0]->text(), s("Direkt zum Drucker"));
    EXPECT_FALSE(form.check[1]->isVisible());
    EXPECT_TRUE(form.mehrere->isVisible());
    EXPECT_TRUE(form.mehrere->isChecked());
    EXPECT_TRUE(form.drucker->isVisible());
    EXPECT_EQ(form.druckerLabel->text(), s("Drucker : "));
    EXPECT_EQ(form.drucker->currentText(), s("Büro"));
    EXPECT_EQ(w.cDrucker, s("Büro"));
    EXPECT_FALSE(form.sortierung->isVisible() || form.auswahl->isVisible());

    form.drucker->setCurrentIndex(2);
    form.check[0]->setChecked(true);
    form.mehrere->setChecked(false);
    form.von->setText(s("30.04.2026"));
    form.okClick();
    EXPECT_FALSE(w.labort);
    EXPECT_EQ(w.dvon, QDate(2026, 4, 30));
    EXPECT_TRUE(w.l1);
    EXPECT_EQ(w.nMehrereAusdrucke, 0);
    EXPECT_EQ(w.cDrucker, s("Lager"));
}

TEST_P(ZeitraumForm, CancelAfterAPrinterChangeKeepsIt) {
    mc::Zeitraumwerte w;
    w.dvon = QDate(2026, 1, 1);
    mc::ZeitraumForm form(setup("zeitraum"), mahnlauf(), w);
    form.show();
    form.drucker->setCurrentIndex(0);
    form.von->setText(s("02.02.2026"));
    form.abbrechen->click();
    EXPECT_TRUE(w.labort);
    EXPECT_EQ(w.cDrucker, s("Etiketten"));
    EXPECT_EQ(w.dvon, QDate(2026, 1, 1)) << "nothing else written";
}

TEST_P(ZeitraumForm, PostCostingKeepsItsSortAndLeavesTheDunningsChoice) {
    frame::savesetting(s("Ausdruck"), s("0"));
    mc::Zeitraumaufruf a;
    a.ctext1 = s("Material anzeigen");
    a.ctext2 = s("Summen pro Arbeitsschritt anzeigen");
    a.lnachkalk = true;
    a.ctext3 = s("Details anzeigen");
    a.ctext4 = s("Übersicht drucken");
    a.lauswahl = true;
    mc::Zeitraumwerte w;
    w.l3 = true;
    {
        mc::ZeitraumForm form(setup("zeitraum"), a, w);
        form.show();
        for (ui::BaseCheckBox* c : form.check)
            EXPECT_TRUE(c->isVisible());
        EXPECT_TRUE(form.check[2]->isChecked());
        EXPECT_FALSE(form.mehrere->isVisible() || form.drucker->isVisible());
        EXPECT_EQ(form.windowTitle(), s("Zeitraum"));
        form.sortierung->setValue(2);
        form.auswahl->setValue(2);
        form.okClick();
    }
    EXPECT_EQ(w.nOrder, 2);
    EXPECT_FALSE(w.lauswahl) << "\"Alle\"";
    EXPECT_EQ(frame::getsetting(s("Ausdruck"), s("x")).toString(), s("0"));
    mc::Zeitraumwerte wieder;
    mc::ZeitraumForm form(setup("zeitraum"), a, wieder);
    EXPECT_EQ(form.sortierung->value(), 2);
    EXPECT_EQ(form.auswahl->value(), 1) << "reopens on \"Nach Auswahl\"";
}

TEST_P(ZeitraumForm, Zeitraum2ReturnsTodayTwiceAndCancelSetsLabort) {
    mc::Zeitraum2werte w;
    w.dvon = QDate(2020, 1, 1);
    {
        mc::Zeitraum2Form form(setup("zeitraum2"), w);
        form.show();
        EXPECT_EQ(form.windowTitle(), s("Zeitraum"));
        form.okClick();
    }
    EXPECT_EQ(w.dvon, QDate::currentDate());
    EXPECT_EQ(w.dbis, QDate::currentDate());
    EXPECT_FALSE(w.labort);
    mc::Zeitraum2Form form(setup("zeitraum2"), w);
    form.abbrechen->click();
    EXPECT_TRUE(w.labort);
}

INSTANTIATE_TEST_SUITE_P(Engines, ZeitraumForm, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
}  // namespace mivo
