// The frame of the receivables list dialogs: the proposed period and its switch, the to-date a
// from-date sets, the checks of period and customer, and "Abbrechen".
#include "tests/sales/receivables/forms/ListenFormTenant.h"

#include "sales/receivables/forms/Listendialog.h"
#include "ui/base/BaseButton.h"
#include "ui/base/BaseCheckBox.h"
#include "ui/base/BaseComboText.h"
#include "ui/base/BaseTextBox.h"
#include "tests/support/Tippen.h"

using namespace mivo;

namespace mivo::test {
namespace {

// The frame with a run that only counts the checked OK clicks.
class Probedialog : public sales::forms::Listendialog {
public:
    using Listendialog::Listendialog;
    int laeufe = 0;

protected:
    void okClick() override {
        if (eingabenPruefen())
            ++laeufe;
    }
};

class ListendialogTest : public ListenFormTenant {};

TEST_P(ListendialogTest, ProposesThePeriodDisabledUntilFilteringByDate) {
    const struct {
        QDate heute;
        const char* von;
        const char* bis;
    } faelle[] = {{QDate(2026, 1, 15), "01.12.2025", "31.12.2025"},
                  {QDate(2026, 1, 30), "01.01.2026", "31.01.2026"},
                  {QDate(2026, 2, 26), "01.02.2026", "28.02.2026"}};
    for (const auto& f : faelle) {
        Probedialog d(setup("listendialog"), s("Druck Liste"), f.heute);
        EXPECT_EQ(d.von->text().trimmed(), s(f.von));
        EXPECT_EQ(d.bis->text().trimmed(), s(f.bis));
    }
    Probedialog d(setup("listendialog"), s("Druck Liste"), QDate(2026, 1, 15));
    d.show();
    EXPECT_EQ(d.windowTitle(), s("Druck Liste"));
    EXPECT_FALSE(d.von->isEnabled());
    EXPECT_FALSE(d.bis->isEnabled());
    EXPECT_FALSE(d.zeitraum().has_value()) << "no period without the tick";
    d.nachDatum->click();
    EXPECT_TRUE(d.von->isEnabled());
    EXPECT_TRUE(d.bis->isEnabled());
    ASSERT_TRUE(d.zeitraum().has_value());
    EXPECT_EQ(d.zeitraum()->von, QDate(2025, 12, 1));
    d.nachDatum->click();
    EXPECT_FALSE(d.von->isEnabled());
    EXPECT_FALSE(d.zeitraum().has_value());
}

TEST_P(ListendialogTest, AFromDateSetsTheMonthsEndAndAnEndBeforeTheStartIsRefused) {
    Probedialog d(setup("listendialog"), s("Druck Liste"), QDate(2026, 1, 15));
    d.show();
    d.nachDatum->click();
    eingeben(d.von, s("10.03.2026"));
    EXPECT_EQ(d.bis->text().trimmed(), s("31.03.2026"));
    eingeben(d.bis, s("20.03.2026"));
    EXPECT_EQ(d.von->text().trimmed(), s("10.03.2026")) << "the to-date leaves the from-date";
    d.ok->click();
    EXPECT_EQ(d.laeufe, 1);
    ASSERT_EQ(d.zeitraum()->bis, QDate(2026, 3, 20));

    eingeben(d.bis, s("09.03.2026"));
    d.ok->click();
    EXPECT_EQ(d.laeufe, 1) << "nothing runs";
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_TRUE(messages.shown().back().text.contains(s("„bis“ liegt vor"))) << messages.shown().back().text.toStdString();

    d.nachDatum->click();  // without the date filter the boxes do not count
    d.ok->click();
    EXPECT_EQ(d.laeufe, 2);
}

TEST_P(ListendialogTest, ACustomerDeletedMeanwhileIsRefusedAndCancelClosesWithoutAQuestion) {
    const qint64 adler = insert("adresse", "adr_nid", {{s("adr_cmatch"), s("Adler")}, {s("adr_cdeb"), s("10010")}});
    Probedialog d(setup("listendialog"), s("Druck Liste"), QDate(2026, 1, 15));
    d.show();
    d.kunde->setValue(adler);
    EXPECT_EQ(d.kundeId(), adler);
    d.ok->click();
    EXPECT_EQ(d.laeufe, 1);
    db->exec(s("UPDATE adresse SET row_deleted = ? WHERE adr_nid = ?"), {true, adler});
    d.ok->click();
    EXPECT_EQ(d.laeufe, 1);
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_TRUE(messages.shown().back().text.contains(s("nicht mehr vorhanden")));

    d.abbrechen->click();
    EXPECT_EQ(d.result(), int(QDialog::Rejected));
    EXPECT_EQ(messages.shown().size(), 1u) << "no question on cancel";
}

// The message about a partner deleted meanwhile names it as the dialog's box does: a supplier
// list speaks of the supplier.
TEST_P(ListendialogTest, ADeletedPartnerIsNamedAsTheBoxIsCaptioned) {
    const struct {
        const char* caption;
        const char* message;
    } cases[] = {
        {"Kunde", "Der gewählte Kunde ist nicht mehr vorhanden. Bitte wählen Sie den Kunden neu."},
        {"Lieferant", "Der gewählte Lieferant ist nicht mehr vorhanden. Bitte wählen Sie den Lieferanten neu."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caption);
        const qint64 adler = insert("adresse", "adr_nid", {{s("adr_cmatch"), s("Adler")}, {s("adr_cdeb"), s("10010")}});
        // Any address (no folder kind), so that the typed name is found without filings.
        Probedialog d(setup("listendialog"), s("Druck Liste"), QDate(2026, 1, 15), nullptr, {s(c.caption), 0});
        d.show();
        tippen(d.kunde->textBox(), s("Adler"));
        ASSERT_EQ(d.kundeId(), adler);
        db->exec(s("UPDATE adresse SET row_deleted = ? WHERE adr_nid = ?"), {true, adler});
        const std::size_t vorher = messages.shown().size();
        d.ok->click();
        EXPECT_EQ(d.laeufe, 0);
        ASSERT_EQ(messages.shown().size(), vorher + 1);
        EXPECT_EQ(messages.shown().back().text, s(c.message));
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, ListendialogTest, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
