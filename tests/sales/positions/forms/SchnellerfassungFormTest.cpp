#include "tests/sales/positions/editor/PositionTenant.h"
#include "tests/support/Tippen.h"

#include "platform/db/Cursor.h"
#include "sales/positions/Preisblock.h"
#include "sales/positions/editor/PositionDienste.h"
#include "sales/positions/forms/SchnellerfassungForm.h"
#include "ui/base/BaseButton.h"
#include "ui/base/BaseGrid.h"
#include "ui/base/BaseLabel.h"
#include "ui/base/BaseTextBox.h"
#include "ui/base/entryparts/LookupRegistry.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QStyledItemDelegate>

namespace mivo::test {
namespace {

namespace forms = sales::forms;

class SchnellerfassungFormTest : public PositionTenant {
protected:
    void SetUp() override {
        PositionTenant::SetUp();
        createSchemaTables(*db, {"uiconfig", "columnsort"});
        ui::setLookupTypeSource([](int code) -> std::optional<ui::LookupTypeRow> {
            if (code != 62)
                return std::nullopt;
            ui::LookupTypeRow row;
            row.nstatus = code;
            row.key = QStringLiteral("R62");
            row.table = s("artikel");
            row.idField = s("art_nid");
            return row;
        });
        sales::PositionDienste d;
        d.posPruefen = [](db::DataSession&, qint64, qint64, int, bool) {};
        sales::setPositionDienste(d);
        auf = dokument(11, {{s("auf_cfaufnr"), s("A-100")}});
        const char* const zeilen[][5] = {{"001", "Zahnrad Z40", "12.50", "4", "ZR-40"},
                                         {"002", "Welle 20 mm, gehärtet", "48.00", "2", "WE-20"},
                                         {"003", "Montage vor Ort (intern)", "0", "1", ""}};
        for (const auto& z : zeilen)
            position(auf, z[2], z[3],
                     {{s("adt_npos"), s(z[0])}, {s("adt_cprodukt"), s(z[1])}, {s("adt_mpos"), s(z[1])}, {s("adt_nvko"), s(z[2])},
                      {s("adt_cartnr"), s(z[4])},
                      {s("adt_nvpe"), 1}, {s("adt_neinid"), stueck}, {s("adt_lintpos"), QString::fromUtf8(z[0]) == u"003"}});
    }
    void TearDown() override {
        ui::setLookupTypeSource({});
        sales::setPositionDienste({});
        PositionTenant::TearDown();
    }

public:
    std::unique_ptr<forms::SchnellerfassungForm> form() {
        ui::FormSetup setup;
        setup.database = db.get();
        auto f = std::make_unique<forms::SchnellerfassungForm>(setup, *db, auf, 0);
        EXPECT_TRUE(f->geoeffnet());
        return f;
    }
    int sichtbareZeilen(forms::SchnellerfassungForm& f) {
        int n = 0;
        for (int r = 0; r < f.grid->proxy()->rowCount(); ++r)
            n += f.grid->isRowHidden(r) ? 0 : 1;
        return n;
    }
    qint64 auf = 0;
};

TEST_P(SchnellerfassungFormTest, GridDetailAreaFilterAndNewPosition) {
    auto f = form();
    EXPECT_EQ(f->windowTitle(), s("A-100 MEYER"));
    ASSERT_EQ(f->grid->proxy()->columnCount(), 9);
    EXPECT_EQ(f->grid->proxy()->headerData(0, Qt::Horizontal).toString(), s("PositionsNr"));
    EXPECT_EQ(f->grid->proxy()->headerData(1, Qt::Horizontal).toString(), s("ArtNnr"));
    EXPECT_EQ(f->grid->proxy()->headerData(8, Qt::Horizontal).toString(), s("VKPreis"));
    EXPECT_EQ(sichtbareZeilen(*f), 3);
    EXPECT_FALSE(f->referenzLabel->isVisibleTo(f.get())) << "an order has no delivery-note reference";

    f->filterListe->setCurrentIndex(1);
    emit f->filterListe->activated(1);
    EXPECT_EQ(sichtbareZeilen(*f), 1);
    EXPECT_EQ(f->feld("adt_npos")->text().trimmed(), s("003"));
    f->filterListe->setCurrentIndex(0);
    emit f->filterListe->activated(0);
    EXPECT_EQ(sichtbareZeilen(*f), 3);

    f->neuePos->click();
    EXPECT_EQ(sichtbareZeilen(*f), 4);
    EXPECT_EQ(f->feld("adt_npos")->text().trimmed(), s("004"));
    EXPECT_EQ(f->feld("adt_nmenge")->value().toDouble(), 1.0);

    const QString ordner = qEnvironmentVariable("MIVO_SCHNELL_SHOT");
    if (!ordner.isEmpty()) {
        f->show();
        QApplication::processEvents();
        f->grab().save(ordner);
    }
    ASSERT_TRUE(f->okClick());
    EXPECT_EQ(count(s("SELECT COUNT(*) FROM auftragdetail WHERE adt_naufid = ? AND adt_npos = '004'"), {auf}), 1);
}

// A discount typed beyond 100 % stops OK with the position named; the form stays open and a
// discount in range then saves.
TEST_P(SchnellerfassungFormTest, OkRefusesATypedDiscountBeyondAHundredPercent) {
    auto f = form();
    ASSERT_EQ(f->feld("adt_npos")->text().trimmed(), s("001"));
    tippen(f->feld("adt_nrab"), s("150"));
    f->okButton()->click();
    ASSERT_FALSE(messages.shown().empty());
    EXPECT_EQ(messages.shown().back().text, s("Position 001: Der Rabatt muss zwischen 0 und 100 % liegen."));
    EXPECT_TRUE(f->isVisible()) << "the form stays open";
    EXPECT_EQ(count(s("SELECT COUNT(*) FROM auftragdetail WHERE adt_naufid = ? AND adt_npos = '001' AND adt_nrab = 0 AND adt_nvk = 12.5"),
                    {auf}),
              1)
        << "nothing is written";
    tippen(f->feld("adt_nrab"), s("20"));
    f->okButton()->click();
    EXPECT_EQ(count(s("SELECT COUNT(*) FROM auftragdetail WHERE adt_naufid = ? AND adt_npos = '001' AND adt_nrab = 20 AND adt_nvk = 10"),
                    {auf}),
              1);
}

TEST_P(SchnellerfassungFormTest, PricesFollowTheUsersRights) {
    struct Fall {
        bool darfNichtSehen, darfNichtAendern;
        bool stern, schreibgeschuetzt;
    };
    for (const Fall& fall : {Fall{false, false, false, false}, Fall{false, true, false, true}, Fall{true, false, true, true}}) {
        frame::appContext().user.ldarfnichtpreis = fall.darfNichtSehen;
        frame::appContext().user.ldarfnichtvkaendern = fall.darfNichtAendern;
        auto f = form();
        for (const int spalte : {6, 8}) {
            const QModelIndex i = f->grid->proxy()->index(0, spalte);
            auto* delegate = qobject_cast<QStyledItemDelegate*>(f->grid->itemDelegateForIndex(i));
            ASSERT_TRUE(delegate);
            const QString gezeigt = delegate->displayText(i.data(), QLocale());
            EXPECT_EQ(gezeigt == s("*"), fall.stern) << "column " << spalte << ": " << gezeigt.toStdString();
        }
        for (const char* feld : {"adt_nvko", "adt_nrab", "adt_ntz", "adt_nvk"}) {
            EXPECT_EQ(f->feld(feld)->priceHidden(), fall.stern) << feld;
            EXPECT_EQ(f->feld(feld)->isReadOnly(), fall.schreibgeschuetzt || s(feld) == u"adt_nvk") << feld;
        }
        EXPECT_FALSE(f->feld("adt_nmenge")->isReadOnly());
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, SchnellerfassungFormTest, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
