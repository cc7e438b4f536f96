/*
 * Drives the dialog for picking positions from other documents through its own widgets, without a
 * user. The fixture adds source documents and a target invoice to the take-over tenant and
 * replaces the copy step by a stub that records what it was given. The tests then tick, type,
 * search and switch kinds in the grid, and check what is shown, what reaches the stub and which
 * settings remain.
 */
#include "tests/sales/followup/TakeOverTenant.h"

#include "sales/followup/forms/AlleposForm.h"
#include "ui/base/BaseButton.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QTableWidget>

namespace mivo::test {
namespace {

using sales::followup::AlleposAufruf;
using sales::followup::GewaehltePosition;
using sales::followup::KopierErgebnis;
using sales::followup::KopierOptionen;
using sales::followup::forms::AlleposForm;

// An order with an assembly 002 (002.1, 002.1.1), a released delivery note of revision 1, an
// order of another customer, and an invoice as the target.
class AlleposFormular : public TakeOverTenant {
protected:
    // The base SetUp has to come first, since it creates the tables, the customer and the VAT rate
    // that the documents here refer to.
    void SetUp() override {
        TakeOverTenant::SetUp();
        const qint64 kunde2 = insert("adresse", "adr_nid", {{s("adr_cmatch"), s("ANDERER")}});
        auftrag = beleg(11, "A-1", {{s("auf_deing"), s("2026-02-11")}});
        position(auftrag, "001", "1", {{s("adt_cprodukt"), s("Welle 40 mm, gehärtet und geschliffen")}, {s("adt_cartnr"), s("W-40")},
                                       {s("adt_ckonr"), s("Halle 2")}, {s("adt_czgnr"), s("Z-4711")}, {s("adt_dldate"), s("2026-04-02")}});
        position(auftrag, "002", "2", {{s("adt_cprodukt"), s("Baugruppe Antrieb")}, {s("adt_nvk"), s("250.00")}});
        position(auftrag, "002.1", "1", {{s("adt_cprodukt"), s("Motor")}});
        position(auftrag, "002.1.1", "4", {{s("adt_cprodukt"), s("Schraube M8")}, {s("adt_nvk"), s("0.15")}});
        // Being released and having a revision above zero, this note provides both colours that
        // the grid test looks for.
        const qint64 ls = beleg(14, "LS-7", {{s("auf_lfrei"), true}, {s("auf_nrev"), 1}});
        position(ls, "001", "3", {{s("adt_cprodukt"), s("Lieferung Welle")}});
        const qint64 fremd = beleg(11, "A-8", {{s("auf_nadrid"), kunde2}});
        position(fremd, "001", "6", {{s("adt_cprodukt"), s("Flansch")}});
        ziel = beleg(13, "RE-1");
        aufruf.adresse = kunde;
        aufruf.ziel = ziel;
        // Saved before any form is built, because a new form takes its initial document kind from
        // this setting.
        frame::savesetting(s("posoption"), s("3"));
    }

public:
    std::unique_ptr<AlleposForm> formular() {
        // The stub captures the fixture, so gelingt is read at each call and a test can change it
        // while the form is open. Rows are recorded before the result is set, so kopiert also
        // counts failed attempts.
        auto kopie = [this](db::Database&, qint64, const std::vector<GewaehltePosition>& zeilen, const KopierOptionen&) {
            kopiert.push_back(zeilen);
            KopierErgebnis e;
            e.ok = gelingt;
            return e;
        };
        return std::make_unique<AlleposForm>(ui::FormSetup{}, *db, aufruf, kopie);
    }
    // Reads one column in the order shown, so hidden or filtered rows are absent from the result.
    QStringList spalte(const AlleposForm& f, int c) {
        QStringList out;
        for (int r = 0; r < f.grid->rowCount(); ++r)
            out << f.grid->item(r, c)->text();
        return out;
    }
    // Setting the item text raises the same change signal as typing into the cell. The row is the
    // one currently shown, not a fixed position.
    void tippen(AlleposForm& f, int row, const char* text) { f.grid->item(row, AlleposForm::kMenge)->setText(s(text)); }

    AlleposAufruf aufruf;
    qint64 auftrag = 0, ziel = 0;
    bool gelingt = false;
    std::vector<std::vector<GewaehltePosition>> kopiert;
};

// A screenshot of the form when the variable names a file.
void bild(QWidget& form, const char* variable, QSize groesse) {
    // An unset variable gives an empty array, and normal test runs leave here without showing
    // anything.
    const QByteArray datei = qgetenv(variable);
    if (datei.isEmpty())
        return;
    form.resize(groesse);
    form.show();
    // Lets pending layout and paint events run, so the picture shows the form at its new size.
    QApplication::processEvents();
    form.grab().save(QString::fromLocal8Bit(datei));
    form.hide();
}

TEST_P(AlleposFormular, ShowsTheOpenPositionsAndScalesTicksAndSearchesInTheGrid) {
    auto f = formular();
    EXPECT_EQ(f->windowTitle(), s("Positionen übernehmen"));
    EXPECT_TRUE(f->optionen->button(3)->isChecked());
    EXPECT_TRUE(f->grid->isColumnHidden(AlleposForm::kKunde));
    // The form is not shown in this test, so isVisible() would be false for every widget;
    // isVisibleTo tells whether the box would appear together with the form.
    EXPECT_FALSE(f->nurFreigegeben->isVisibleTo(f.get()));
    EXPECT_EQ(spalte(*f, AlleposForm::kPos), (QStringList{s("001"), s("002"), s("002.1"), s("002.1.1")}));
    // The comma is the decimal separator: 1,000 means one with three decimals.
    EXPECT_EQ(spalte(*f, AlleposForm::kMenge), (QStringList{s("1,000"), s("2,000"), s("1,000"), s("4,000")}));
    EXPECT_EQ(f->grid->item(0, AlleposForm::kDatum)->text(), s("11.02.2026"));
    EXPECT_EQ(f->grid->item(0, AlleposForm::kLiefertermin)->text(), s("02.04.2026"));
    EXPECT_EQ(f->grid->item(1, AlleposForm::kVk)->text(), s("250,00"));
    EXPECT_FALSE(f->grid->item(0, AlleposForm::kRestmenge)->flags() & Qt::ItemIsEditable);
    EXPECT_TRUE(f->grid->item(0, AlleposForm::kMenge)->flags() & Qt::ItemIsEditable);

    // 002 from 2 to 4 doubles its sub-positions; a text that is no number is refused.
    tippen(*f, 1, "4");
    // Going from 2 to 4 is a factor of 2, applied at every depth below 002: 1 becomes 2 and 4
    // becomes 8. Position 001 is not below it and keeps its quantity.
    EXPECT_EQ(spalte(*f, AlleposForm::kMenge), (QStringList{s("1,000"), s("4,000"), s("2,000"), s("8,000")}));
    tippen(*f, 0, "zwei");
    EXPECT_EQ(messages.shown().back().text, s("Bitte geben Sie eine gültige Menge ein."));
    // The refused text must not stay in the cell; the former quantity returns.
    EXPECT_EQ(f->grid->item(0, AlleposForm::kMenge)->text(), s("1,000"));
    tippen(*f, 0, "1,5");
    EXPECT_EQ(f->liste().gezeigt(0).menge.toString(3), s("1.500"));

    // The tick header inverts the shown rows; the search hides rows and keeps their ticks.
    f->grid->item(0, AlleposForm::kAuswahl)->setCheckState(Qt::Checked);
    // With 001 alone ticked, a click on the header unticks it and ticks the other three.
    emit f->grid->horizontalHeader()->sectionClicked(AlleposForm::kAuswahl);
    EXPECT_EQ(f->grid->item(0, AlleposForm::kAuswahl)->checkState(), Qt::Unchecked);
    EXPECT_EQ(f->grid->item(3, AlleposForm::kAuswahl)->checkState(), Qt::Checked);
    f->suche->setText(s("schraube"));
    ASSERT_EQ(f->grid->rowCount(), 1);
    // While the search is active, row 0 is 002.1.1, so this removes the tick of the screw and not
    // that of 001.
    f->grid->item(0, AlleposForm::kAuswahl)->setCheckState(Qt::Unchecked);
    f->suche->setText(s("gehärtet"));
    EXPECT_EQ(spalte(*f, AlleposForm::kPos), QStringList{s("001")});
    f->suche->clear();
    QStringList ticks;
    for (int r = 0; r < f->grid->rowCount(); ++r)
        ticks << (f->grid->item(r, AlleposForm::kAuswahl)->checkState() == Qt::Checked ? s("x") : s("-"));
    // 001 lost its tick through the header and 002.1.1 through the filtered grid, while the two
    // between kept theirs although the search had hidden them.
    EXPECT_EQ(ticks, (QStringList{s("-"), s("x"), s("x"), s("-")}));
    bild(*f, "MIVO_ALLEPOS_SHOT", {1400, 560});
}

TEST_P(AlleposFormular, KindOptionAndBoxesRebuildWithTheirColumnLayouts) {
    auto f = formular();
    // Needed because isVisible() below is true only for widgets whose parents are shown as well.
    f->show();
    f->optionen->button(6)->click();
    EXPECT_TRUE(f->nurFreigegeben->isVisible());
    // Button 6 lists delivery notes, and the fixture has a single one with one position.
    ASSERT_EQ(f->grid->rowCount(), 1);
    EXPECT_EQ(f->grid->item(0, AlleposForm::kNr)->text(), s("LS-7"));
    EXPECT_EQ(f->grid->item(0, AlleposForm::kArt)->text(), s("Lieferschein"));
    EXPECT_EQ(f->grid->item(0, AlleposForm::kRev)->foreground().color(), QColor(Qt::red));
    EXPECT_EQ(f->grid->item(0, AlleposForm::kNr)->foreground().color(), QColor(0, 128, 0));  // released
    f->optionen->button(3)->click();
    EXPECT_FALSE(f->nurFreigegeben->isVisible());

    // Every customer: the column "Kunde" in a layout of its own.
    f->grid->setColumnWidth(AlleposForm::kText, 333);
    f->alleKunden->setChecked(true);
    EXPECT_FALSE(f->grid->isColumnHidden(AlleposForm::kKunde));
    EXPECT_EQ(spalte(*f, AlleposForm::kKunde).first(), s("ANDERER"));
    // The layout with the customer column gets another width, so each switch below shows which
    // layout was restored: 333 without the column, 150 with it.
    f->grid->setColumnWidth(AlleposForm::kText, 150);
    f->alleKunden->setChecked(false);
    EXPECT_EQ(f->grid->columnWidth(AlleposForm::kText), 333);
    f->alleKunden->setChecked(true);
    EXPECT_EQ(f->grid->columnWidth(AlleposForm::kText), 150);

    f->unterpos->setChecked(true);
    // The box is saved as soon as it is toggled, before the form closes.
    EXPECT_EQ(frame::getsetting(s("ausblenden_unterpos")).toString(), s("1"));
    f->posnummern->setChecked(true);
    EXPECT_FALSE(f->posstruktur->isEnabled());
    f->hide();
}

TEST_P(AlleposFormular, OkClosesOnlyWhenTheCopySucceededAndEveryCloseKeepsTheKind) {
    {
        auto f = formular();
        // Without a tick the form reports it and does not call the copy step at all.
        f->okButton()->click();
        EXPECT_EQ(messages.shown().back().text, s("Sie haben keine Auswahl getroffen"));
        EXPECT_TRUE(kopiert.empty());
        f->grid->item(1, AlleposForm::kAuswahl)->setCheckState(Qt::Checked);
        tippen(*f, 1, "3");
        f->okButton()->click();
        ASSERT_EQ(kopiert.size(), 1u);
        // The copy failed, so the form stays open with its ticks and quantities, and the next
        // click can send the same row again.
        EXPECT_NE(f->result(), int(QDialog::Accepted));
        gelingt = true;
        f->okButton()->click();
        EXPECT_EQ(f->result(), int(QDialog::Accepted));
        ASSERT_EQ(kopiert.size(), 2u);
        // Ticking 002 sends that row alone; its sub-positions are not ticked along with it.
        ASSERT_EQ(kopiert[1].size(), 1u);
        EXPECT_EQ(kopiert[1][0].menge.toString(3), s("3.000"));
        EXPECT_EQ(kopiert[1][0].beleg, auftrag);
    }
    {
        auto f = formular();
        f->optionen->button(6)->click();
        f->cancelButton()->click();
        // Cancelling also saves the chosen kind, here 6 instead of the 3 from SetUp.
        EXPECT_EQ(frame::getsetting(s("posoption")).toString(), s("6"));
    }
    // Still the two attempts from the first form: cancelling copies nothing.
    EXPECT_EQ(kopiert.size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(Engines, AlleposFormular, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
}  // namespace mivo::test
