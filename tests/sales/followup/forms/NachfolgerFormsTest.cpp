#include "tests/sales/followup/StundenTenant.h"

#include "sales/followup/forms/StundenForm.h"
#include "sales/followup/forms/Uauftrag2Form.h"
#include "sales/followup/forms/UauftragForm.h"
#include "ui/base/BaseButton.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDateEdit>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableWidget>

namespace mivo::test {
namespace {

using sales::followup::forms::StundenForm;
using sales::followup::forms::Uauftrag2Form;
using sales::followup::forms::UauftragForm;

// A screenshot of the form when the variable names a file.
void bild(QWidget& form, const char* variable, QSize groesse) {
    const QByteArray datei = qgetenv(variable);
    if (datei.isEmpty())
        return;
    form.resize(groesse);
    form.show();
    QApplication::processEvents();
    form.grab().save(QString::fromLocal8Bit(datei));
    form.hide();
}

// An offer worth 1,000.00 with two orders made from it (600.00 and 550.00) and a delivery note.
class NachfolgerForms : public StundenTenant {
protected:
    void SetUp() override {
        StundenTenant::SetUp();
        angebot = beleg(10, "AN-1", {{s("auf_nwertv"), s("1000.00")}});
        a1 = beleg(11, "A-1", {{s("auf_ndach"), angebot}, {s("auf_dldate"), s("2026-05-15")}});
        p1 = position(a1, "001", "6", {{s("adt_nvk"), s("100.00")}});
        a2 = beleg(11, "A-2", {{s("auf_ndach"), angebot}, {s("auf_deing"), s("2026-03-04")}});
        position(a2, "001", "5", {{s("adt_nvk"), s("110.00")}});
        ls = beleg(14, "LS-1", {{s("auf_ndach"), a1}, {s("auf_deing"), s("2026-03-09")}});
        l1 = position(ls, "001", "6", {{s("adt_nadtid2"), p1}});
    }

public:
    qint64 angebot = 0, a1 = 0, a2 = 0, p1 = 0, ls = 0, l1 = 0;
};

TEST_P(NachfolgerForms, PickerShowsTheSuccessorsAndAnswersByButton) {
    const int belege = rows("auftrag"), positionen = rows("auftragdetail");
    {
        UauftragForm form(*db, angebot, 11);
        ASSERT_TRUE(form.zeigen());
        ASSERT_EQ(form.grid->rowCount(), 2);
        EXPECT_EQ(form.grid->horizontalHeaderItem(5)->text(), s("Wert"));
        EXPECT_EQ(form.grid->item(0, 1)->text(), s("A-1"));
        EXPECT_EQ(form.grid->item(0, 3)->text(), s("KUNDE"));
        EXPECT_EQ(form.grid->item(0, 4)->text(), s("15.05.2026"));
        EXPECT_EQ(form.grid->item(1, 4)->text(), QString());  // no delivery date
        EXPECT_EQ(form.grid->item(1, 5)->text(), s("550,00"));
        EXPECT_EQ(form.gesamtwert->text(), s("1.000,00"));
        EXPECT_EQ(form.summe->text(), s("1.150,00"));
        EXPECT_EQ(form.restwert->text(), s("-150,00"));
        bild(form, "MIVO_UAUFTRAG_SHOT", {760, 300});
        // The chosen successor is only answered: nothing is added to it.
        form.grid->selectRow(1);
        form.ok->click();
        EXPECT_EQ(form.nauftrag(), a2);
    }
    struct Fall {
        const char* name;
        std::function<void(UauftragForm&)> tun;
        qint64 NachfolgerForms::*antwort;
        qint64 fest;
    };
    const Fall faelle[] = {
        {"double click", [](UauftragForm& f) { emit f.grid->cellDoubleClicked(0, 2); }, &NachfolgerForms::a1, 0},
        {"Neu", [](UauftragForm& f) { f.neu->click(); }, nullptr, 0},
        {"Abbrechen", [](UauftragForm& f) { f.abbrechen->click(); }, nullptr, -1},
        {"close box", [](UauftragForm& f) { f.show(); f.close(); }, nullptr, -1},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        UauftragForm form(*db, angebot, 11);
        f.tun(form);
        EXPECT_EQ(form.nauftrag(), f.antwort ? this->*f.antwort : f.fest);
    }
    EXPECT_EQ(rows("auftrag"), belege);
    EXPECT_EQ(rows("auftragdetail"), positionen);
    // Nothing of the kind: no screen, a new document.
    EXPECT_EQ(UauftragForm::waehlen(*db, angebot, 13), 0);
}

TEST_P(NachfolgerForms, DocumentsOfAPositionOpenTheChoice) {
    std::vector<qint64> belegeOffen, positionenOffen;
    sales::followup::forms::VorgaengeZiele ziele{[&](qint64 auf) { belegeOffen.push_back(auf); },
                                                 [&](qint64 adt, qint64) { positionenOffen.push_back(adt); }};
    Uauftrag2Form form(*db, p1, 11, ziele);
    ASSERT_EQ(form.grid->rowCount(), 2);
    EXPECT_EQ(form.grid->item(0, 1)->text(), s("LS-1"));  // newest first
    EXPECT_TRUE(form.grid->isColumnHidden(3));
    bild(form, "MIVO_UAUFTRAG2_SHOT", {520, 260});
    emit form.grid->cellDoubleClicked(0, 0);
    EXPECT_EQ(positionenOffen, std::vector<qint64>{l1});
    EXPECT_NE(form.result(), int(QDialog::Accepted));  // the list stays open

    form.neu->click();
    EXPECT_EQ(messages.shown().back().text, s("noch nicht möglich"));
    const int positionen = rows("auftragdetail");
    form.loeschen->click();
    EXPECT_EQ(messages.shown().back().text, s("noch nicht möglich"));
    EXPECT_EQ(rows("auftragdetail"), positionen);

    form.grid->selectRow(1);
    form.vorgang->click();
    EXPECT_EQ(form.nauftrag(), a1);
    EXPECT_EQ(belegeOffen, std::vector<qint64>{a1});

    // From the delivery note: its order; with every kind also the order's other delivery note.
    const qint64 ls2 = beleg(14, "LS-2", {{s("auf_ndach"), a1}, {s("auf_deing"), s("2026-03-12")}});
    position(ls2, "001", "1", {{s("adt_nadtid2"), p1}});
    Uauftrag2Form lieferschein(*db, l1, 14, ziele);
    EXPECT_EQ(lieferschein.grid->rowCount(), 2);
    lieferschein.alle->setChecked(true);
    ASSERT_EQ(lieferschein.grid->rowCount(), 3);
    EXPECT_EQ(lieferschein.grid->item(0, 1)->text(), s("LS-2"));

    // No link: the message, answer 0 and the position's own document.
    const qint64 allein = position(a2, "002", "1");
    Uauftrag2Form ohne(*db, allein, 11, ziele);
    EXPECT_EQ(messages.shown().back().text, s("Keine Vorgänge gefunden"));
    EXPECT_EQ(messages.shown().back().title, s("Keine Vorgänge"));
    EXPECT_EQ(ohne.nauftrag(), 0);
    ASSERT_EQ(ohne.grid->rowCount(), 1);
    EXPECT_EQ(ohne.grid->item(0, 1)->text(), s("A-2"));
    ohne.abbrechen->click();
    EXPECT_EQ(ohne.nauftrag(), -1);
}

TEST_P(NachfolgerForms, HoursFormMakesTheInvoiceOrStaysOpen) {
    buchung(21, 0, "2026-03-02T08:00:00", "8");
    buchung(21, 5, "2026-03-03T22:00:00", "2");
    StundenForm form(*db, auftrag);
    ASSERT_TRUE(form.gefunden());
    EXPECT_EQ(form.von->date(), QDate(2026, 3, 1));
    EXPECT_EQ(form.bis->date(), QDate::currentDate());
    EXPECT_TRUE(form.wochenweise->isChecked());
    bild(form, "MIVO_STUNDEN_SHOT", {300, 230});

    form.von->setDate(QDate(2026, 3, 10));
    form.bis->setDate(QDate(2026, 3, 1));
    EXPECT_FALSE(form.okClick());
    EXPECT_EQ(messages.shown().back().text, s("Das Datum „von“ liegt nach dem Datum „bis“."));
    EXPECT_EQ(rows("poszuordnung2"), 0);

    form.von->setDate(QDate(2026, 3, 1));
    form.bis->setDate(QDate(2026, 3, 31));
    form.tageweise->setChecked(true);
    ASSERT_TRUE(form.okClick());
    EXPECT_GT(form.ergebnis().nauftrag, 0);
    EXPECT_EQ(form.ergebnis().positionen, 2);
    EXPECT_FALSE(form.labort());

    StundenForm abbruch(*db, auftrag);
    abbruch.abbrechen->click();
    EXPECT_TRUE(abbruch.labort());
    EXPECT_FALSE(StundenForm(*db, 999999).gefunden());
}

INSTANTIATE_TEST_SUITE_P(Engines, NachfolgerForms, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
}  // namespace mivo::test
