// The carry-over forms: a person's year, the month of all persons with "Bereits vorhanden",
// also when another workstation stored the month first.
#include "tests/time/forms/ZeitFormTenant.h"

#include "time/forms/UebertragForms.h"
#include "time/forms/UebertragTabelle.h"
#include "ui/base/BaseButton.h"
#include "ui/base/BaseLabel.h"

#include <QDateEdit>
#include <QTableView>

using namespace mivo;

namespace mivo::test {
namespace {

using namespace time::forms;

class UebertragForm : public ZeitFormTenant {
protected:
    qint64 uebertrag(qint64 p, int jahr, int monat, double ueber) {
        return insert("zeitübertrag", "ztu_nid",
                      {{t("ztu_nperid"), p}, {t("ztu_njahr"), jahr}, {t("ztu_nmonat"), monat}, {t("ztu_nueber"), ueber}});
    }
    // The captions the view's model gives its columns, read to see which accounts have a column.
    static QStringList spalten(const QTableView* v) {
        QStringList c;
        for (int i = 0; i < v->model()->columnCount(); ++i)
            c << v->model()->headerData(i, Qt::Horizontal, Qt::DisplayRole).toString();
        return c;
    }
};

TEST_P(UebertragForm, APersonsYearWithTheAccountCaptionsOfTheWageTypes) {
    const qint64 p = insert("person", "per_nid", {{t("per_cname"), t("Huber")}});
    // One month of 2023 and two of 2024, so paging back by a year changes the row count from 2 to
    // 1.
    uebertrag(p, 2023, 12, 4);
    uebertrag(p, 2024, 1, 5);
    uebertrag(p, 2024, 2, 6);
    {
        // This form lives in a block of its own: the wage types are inserted after it is gone, and
        // a second form then has to show their captions.
        ZeituebertragForm f(setup("zeitübertrag"), p);
        ASSERT_TRUE(f.geoeffnet());
        EXPECT_EQ(f.name->text(), t("Huber"));
        EXPECT_FALSE(spalten(f.tabelle).contains(t("Überstunden-Konto")));  // no wage type of account 1
        EXPECT_FALSE(spalten(f.tabelle).contains(t("Zuschlagskonto")));
        f.jahrZeigen(2024);
        EXPECT_EQ(f.modell->rowCount(), 2);
        f.zurueck->click();
        EXPECT_EQ(f.jahr(), 2023);
        EXPECT_EQ(f.modell->rowCount(), 1);
    }
    // Two wage types on account 2, told apart by loh_labziehen, give two columns with their short
    // names as captions.
    insert("lohnart", "loh_nid", {{t("loh_cbez"), t("Gleitzeit")}, {t("loh_ckbez"), t("GLZ")}, {t("loh_nkonto"), 2}});
    insert("lohnart", "loh_nid",
           {{t("loh_cbez"), t("Auszahlung")}, {t("loh_ckbez"), t("GLZ aus")}, {t("loh_nkonto"), 2}, {t("loh_labziehen"), true}});
    ZeituebertragForm f(setup("zeitübertrag"), p);
    const QStringList c = spalten(f.tabelle);
    EXPECT_TRUE(c.contains(t("GLZ")));
    EXPECT_TRUE(c.contains(t("GLZ aus")));
    f.jahrZeigen(2024);
    f.neu();
    ASSERT_EQ(f.modell->rowCount(), 3);
    // The place of the amount column hangs on the wage types, so it is looked up by caption; the
    // month stands first.
    const int monat = 0, ueber = int(c.indexOf(t("GLZ")));
    EXPECT_TRUE(f.modell->setData(f.modell->index(2, monat), t("3"), Qt::EditRole));
    // Numbers are typed with a decimal comma: 7,25 is stored as 7.25. The refused text after it
    // leaves this value in place, as the query at the end shows.
    EXPECT_TRUE(f.modell->setData(f.modell->index(2, ueber), t("7,25"), Qt::EditRole));
    messages.answerMessage(frame::ResultOk);
    EXPECT_FALSE(f.modell->setData(f.modell->index(2, ueber), t("sieben"), Qt::EditRole));  // no number: refused
    ASSERT_TRUE(f.okClick());
    EXPECT_EQ(scalar(t("SELECT ztu_nueber FROM \"zeitübertrag\" WHERE ztu_nperid = ? AND ztu_njahr = 2024 AND ztu_nmonat = 3"), {p})
                  .toDouble(),
              7.25);
}

TEST_P(UebertragForm, TwoWorkstationsAddingOnePersonsMonthStoreOneRecord) {
    const qint64 p = insert("person", "per_nid", {{t("per_cname"), t("Huber")}, {t("per_cnachname"), t("Huber")}, {t("per_cvorname"), t("Anna")}});
    auto zweiter = connect();
    Zeituebertrag2Form a(setup("zeitübertrag2"));
    // The second form differs from the first in its connection alone, which makes it the other
    // workstation.
    ui::FormSetup andere = setup("zeitübertrag2");
    andere.database = zweiter.get();
    Zeituebertrag2Form b(andere);
    // Both forms add the month before either saves, so each buffer holds a new row that the
    // database does not have yet.
    for (Zeituebertrag2Form* f : {&a, &b}) {
        ASSERT_TRUE(f->geoeffnet());
        f->monatZeigen(QDate(2024, 6, 1));
        // Answers the choice of a person in code, without a window.
        f->personenwahl = [p](const frame::UserauswahlRequest&) {
            frame::UserauswahlAnswer x;
            x.nuser = int(p);
            x.labort = false;
            return std::optional<frame::UserauswahlAnswer>(x);
        };
        f->neu();
        EXPECT_EQ(f->modell->rowCount(), 1);
    }
    EXPECT_EQ(a.modell->index(0, 0).data().toString(), t("Huber"));
    EXPECT_EQ(a.modell->index(0, 1).data().toString(), t("Anna"));
    messages.answerMessage(frame::ResultOk);
    a.neu();  // the month is in the buffer already
    EXPECT_EQ(messages.shownTexts().last(), t("Bereits vorhanden"));
    EXPECT_EQ(a.modell->rowCount(), 1);
    ASSERT_TRUE(a.okClick());
    messages.answerMessage(frame::ResultOk);
    // The row was new when b took it up; the clash shows at saving, which is refused with the
    // message known from the buffer check and leaves one record.
    EXPECT_FALSE(b.okClick());
    EXPECT_EQ(messages.shownTexts().last(), t("Bereits vorhanden"));
    EXPECT_EQ(scalar(t("SELECT COUNT(*) FROM \"zeitübertrag\" WHERE ztu_nperid = ?"), {p}).toInt(), 1);

    // A fresh form finds the month that a stored and starts with one row.
    Zeituebertrag2Form c(setup("zeitübertrag2"));
    c.monatZeigen(QDate(2024, 6, 1));
    EXPECT_EQ(c.modell->rowCount(), 1);
    c.personenwahl = [](const frame::UserauswahlRequest&) { return std::optional<frame::UserauswahlAnswer>(); };
    c.neu();  // no person chosen: nothing added
    EXPECT_EQ(c.modell->rowCount(), 1);
}

INSTANTIATE_TEST_SUITE_P(Engines, UebertragForm, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
}  // namespace mivo::test
