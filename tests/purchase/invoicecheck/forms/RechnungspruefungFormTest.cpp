// The check's window: a credit-note check's captions and columns, a cell typed with a number
// or with text, the row mode box's setting, the header VAT given to every row, a header date typed.
#include "tests/purchase/invoicecheck/PruefFixture.h"

#include "frame/core/AppContext.h"
#include "frame/core/LocalSettings.h"
#include "purchase/invoicecheck/forms/RechnungspruefungForm.h"
#include "schema/Fields.h"
#include "tests/support/Nachschlagetypen.h"
#include "tests/support/Tippen.h"
#include "ui/base/BaseComboText.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTemporaryDir>

namespace mivo::test {
namespace {

namespace F = mivo::fields;
using db::Value;
using purchase::invoicecheck::forms::RechnungspruefungForm;

class RechnungspruefungFormTest : public PruefFixture {
protected:
    void SetUp() override {
        PruefFixture::SetUp();
        settings_ = frame::LocalSettings::open(QDir(folder_.path()).filePath(QStringLiteral("settings.db")));
        frame::appContext().services.localSettings = settings_.get();
        if (frame::appContext().paths.capplication.isEmpty())
            frame::appContext().paths.capplication = QStringLiteral("mivo");
        frame::appContext().nav.akt_ckategorie = s("Eingang");
    }
    void TearDown() override {
        frame::appContext().services.localSettings = nullptr;
        frame::appContext().nav.akt_ckategorie.clear();
        PruefFixture::TearDown();
    }
    std::unique_ptr<RechnungspruefungForm> form(const QList<qint64>& belege) {
        ui::FormSetup setup;
        setup.database = &db();
        setup.formName = s("rechnungspruefung");
        setup.typeCode = 12;
        auto f = std::make_unique<RechnungspruefungForm>(setup, belege);
        if (f->geoeffnet())
            f->show();
        return f;
    }
    Nachschlagetypen typen_;
    QTemporaryDir folder_;
    std::unique_ptr<frame::LocalSettings> settings_;
};

TEST_P(RechnungspruefungFormTest, CreditNoteCheckOfOneReturn) {
    const qint64 rueck = beleg(20, {{F::bestell::bes_nstatus, Value(qint64(2))}});
    position(rueck, "001", "3", "3", "0", "0", "8");
    auto f = form({rueck});
    ASSERT_TRUE(f->geoeffnet()) << messages->shownTexts().join(u'|').toStdString();
    EXPECT_EQ(f->windowTitle(), s("Rechnungsprüfung"));
    EXPECT_EQ(f->nummerLabel->text(), s("Gutschrift-Nr."));
    EXPECT_EQ(f->datumLabel->text(), s("Gu.-Datum"));
    EXPECT_EQ(f->pruefung().kopf().art, 1);
    EXPECT_TRUE(f->grid->isColumnHidden(RechnungspruefungForm::kRabatt2)) << "one document";
    EXPECT_EQ(f->grid->horizontalHeaderItem(RechnungspruefungForm::kTeillieferungen)->text(), s("Teillief."));
}

TEST_P(RechnungspruefungFormTest, CellsHeaderVatAndRowModeBox) {
    const qint64 b = beleg(21);
    position(b, "001", "10", "10");
    position(b, "002", "5", "5", "0", "0", "4", {{F::bestelldetails::bdt_nust, Value(sieben_)}});
    auto f = form({b});
    ASSERT_TRUE(f->geoeffnet());
    f->grid->item(0, RechnungspruefungForm::kGeprueft)->setCheckState(Qt::Checked);
    f->grid->item(0, RechnungspruefungForm::kMenge)->setText(s("zehn"));
    EXPECT_TRUE(messages->shownTexts().contains(s("„zehn“ ist keine Zahl.")));
    EXPECT_EQ(f->grid->item(0, RechnungspruefungForm::kMenge)->text(), s("10,000")) << "the row as before";
    f->grid->item(0, RechnungspruefungForm::kMenge)->setText(s("7,5"));
    EXPECT_EQ(f->grid->item(0, RechnungspruefungForm::kGesamtpreis)->text(), s("75,00"));
    EXPECT_EQ(f->netto->text(), s("75,00"));
    // The header VAT goes to every row, also one with a VAT of its own.
    tippen(f->ust->textBox(), s("7 %"));
    EXPECT_EQ(f->pruefung().kopf().nust, sieben_);
    EXPECT_EQ(f->grid->item(0, RechnungspruefungForm::kMwst)->text(), s("7"));
    EXPECT_EQ(f->mwst->text(), s("5,25"));
    ASSERT_TRUE(f->jeAuftrag->isChecked()) << "default: one row per link";
    f->jeAuftrag->click();
    EXPECT_FALSE(f->jeAuftrag->isChecked());
    EXPECT_TRUE(messages->shownTexts().contains(s("Die Einstellung wird erst wirksam, wenn das Formular neu gestartet wird!")));
    EXPECT_EQ(frame::getsetting(s("Auftragbestell brücksichtigen"), s("1"), s("Rechnungspruefung")).toString(), s("0"));
}

// The header's cost assignment is picked through its lookups by typing; "Speichern" stores it
// with the interim invoice row: cost centre and cost unit by id and number. The accounts bring
// their cost type, so the cost type is picked last.
TEST_P(RechnungspruefungFormTest, TheCostAssignmentIsPickedThroughItsLookupsAndStored) {
    namespace E = F::eingangsrg;
    const qint64 kostenstelle = f_->insert(F::kostst::kTable, {{F::kostst::kos_nr, Value("4711")}, {F::kostst::kos_cbez, Value("Halle 3")}});
    const qint64 auftrag = f_->insert(F::auftrag::kTable, {{F::auftrag::auf_nstatus, Value(qint64(11))}, {F::auftrag::auf_cfaufnr, Value("A-815")}});
    const qint64 material = f_->insert(F::stugrp::kTable, {{F::stugrp::grp_cbez, Value("Materialkosten")}});
    const qint64 aufwand = konto("5400", 1);
    const qint64 fremd = konto("5900", 1);
    const qint64 b = beleg(23);
    position(b, "001", "10", "10");
    auto f = form({b});
    ASSERT_TRUE(f->geoeffnet());
    for (ui::BaseComboText* box : {f->ust, f->konto, f->differenzKonto, f->kostenstelle, f->kostentraeger, f->kostenart})
        EXPECT_TRUE(box->isEnabled() && box->textBox()->isEnabled()) << box->objectName().toStdString();
    struct Fall {
        ui::BaseComboText* box;
        const char* eingabe;
        const char* angezeigt;
    };
    for (const Fall& fall : {Fall{f->kostenstelle, "4711", "4711"}, Fall{f->kostentraeger, "A-815", "A-815"},
                             Fall{f->konto, "5400", "5400"}, Fall{f->differenzKonto, "5900", "5900"},
                             Fall{f->kostenart, "Materialk", "Materialkosten"}}) {
        SCOPED_TRACE(fall.eingabe);
        tippen(fall.box->textBox(), s(fall.eingabe));
        EXPECT_EQ(fall.box->displayValue(), s(fall.angezeigt));
    }
    const purchase::invoicecheck::Rechnungskopf& k = f->pruefung().kopf();
    EXPECT_EQ(k.nkosid, kostenstelle);
    EXPECT_EQ(k.ckostst, s("4711"));
    EXPECT_EQ(k.naufid, auftrag);
    EXPECT_EQ(k.ckosttr, s("A-815"));
    EXPECT_EQ(k.nkonid, aufwand);
    EXPECT_EQ(k.ngrpid, material);
    EXPECT_EQ(f->pruefung().differenzKonto, fremd);
    f->grid->item(0, RechnungspruefungForm::kGeprueft)->setCheckState(Qt::Checked);
    f->speichern->click();
    ASSERT_EQ(anzahl(E::kTable, s("\"erg_nart\" = -10")), 1) << messages->shownTexts().join(u'|').toStdString();
    const qint64 erg = db().scalar(s("SELECT \"erg_nid\" FROM \"eingangsrg\" WHERE \"erg_nart\" = -10")).toLongLong();
    EXPECT_EQ(wert(E::kTable, erg, E::erg_nkosid).toInt(), kostenstelle);
    EXPECT_EQ(wert(E::kTable, erg, E::erg_ckostst).toString().trimmed(), s("4711"));
    EXPECT_EQ(std::abs(wert(E::kTable, erg, E::erg_naufid).toInt()), auftrag);
    EXPECT_EQ(wert(E::kTable, erg, E::erg_ckosttr).toString().trimmed(), s("A-815"));
    EXPECT_EQ(wert(E::kTable, erg, E::erg_nkonid).toInt(), aufwand);
    EXPECT_EQ(wert(E::kTable, erg, E::erg_ngrpid).toInt(), material);
}

// The header on a 1366×768 screen: beside its two buttons every lookup's text shows the whole
// number or name picked (numbers as wide as their fields), the dates stay whole, and the window
// opens and can shrink within the screen.
TEST_P(RechnungspruefungFormTest, TheHeaderShowsWholeEntriesWithinTheScreen) {
    namespace U = F::umsatzsteuer;
    f_->insert(U::kTable, {{U::ums_nsatz, Value::numeric(dec("19"), 2)}, {U::ums_nart, Value(qint64(1))}, {U::ums_cbez, Value("Umsatzsteuer 19 %")}});
    f_->insert(F::kostst::kTable, {{F::kostst::kos_nr, Value("9999999999")}, {F::kostst::kos_cbez, Value("Halle 3")}});
    f_->insert(F::auftrag::kTable, {{F::auftrag::auf_nstatus, Value(qint64(11))}, {F::auftrag::auf_cfaufnr, Value("A-2026-12345")}});
    f_->insert(F::stugrp::kTable, {{F::stugrp::grp_cbez, Value("Materialkosten Stahl")}});
    konto("9999999999", 1);
    const qint64 b = beleg(24);
    position(b, "001", "10", "10");
    auto f = form({b});
    ASSERT_TRUE(f->geoeffnet());
    const auto ganz = [](const QLineEdit* e) {
        // The frame and the text margins of a line box take 4 points on each side.
        return e->fontMetrics().horizontalAdvance(e->text()) + 8 <= e->width();
    };
    const struct {
        ui::BaseComboText* box;
        const char* eingabe;
    } faelle[] = {{f->ust, "Umsatzsteuer 19 %"}, {f->konto, "9999999999"}, {f->differenzKonto, "9999999999"},
                  {f->kostenstelle, "9999999999"}, {f->kostentraeger, "A-2026-12345"}, {f->kostenart, "Materialkosten Stahl"}};
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.box->objectName().toStdString());
        tippen(fall.box->textBox(), s(fall.eingabe));
        EXPECT_EQ(fall.box->displayValue(), s(fall.eingabe));
        EXPECT_TRUE(ganz(fall.box->textBox())) << fall.box->textBox()->width() << " points";
    }
    for (QLineEdit* d : {f->datum, f->eingang, f->buchung, f->faellig, f->ueberweisen}) {
        SCOPED_TRACE(d->objectName().toStdString());
        tippen(d, s("28.12.2026"));
        EXPECT_TRUE(ganz(d)) << d->width() << " points";
    }
    const QSize bildschirm(1366, 768);
    EXPECT_TRUE(bildschirm.expandedTo(f->frameGeometry().size()) == bildschirm) << f->width() << "×" << f->height();
    EXPECT_TRUE(bildschirm.expandedTo(f->minimumSizeHint()) == bildschirm) << f->minimumSizeHint().width() << "×" << f->minimumSizeHint().height();
}

// A header date typed short is taken as the program's date boxes take it; what is no date is
// told and the date before shows again.
TEST_P(RechnungspruefungFormTest, AHeaderDateTypedIsTakenOrTold) {
    const qint64 b = beleg(22);
    position(b, "001", "10", "10");
    auto f = form({b});
    ASSERT_TRUE(f->geoeffnet());
    tippen(f->datum, s("1.2.26"));
    EXPECT_EQ(f->pruefung().kopf().ddatum, QDate(2026, 2, 1));
    EXPECT_EQ(f->datum->text(), s("01.02.2026"));
    const std::size_t vorher = messages->shown().size();
    tippen(f->datum, s("7"));
    ASSERT_EQ(messages->shown().size(), vorher + 1);
    EXPECT_EQ(messages->shown().back().text, s("„7“ ist kein gültiges Datum."));
    EXPECT_EQ(f->pruefung().kopf().ddatum, QDate(2026, 2, 1));
    EXPECT_EQ(f->datum->text(), s("01.02.2026"));
}

// The header's boxes as the user types into them, one after the other: each amount recomputes
// the ones that follow from it, a discount of 100 % and what is no number are told and the
// box shows its value again; the cash discount, its days and the net days give their amount
// and dates; the invoice number gives the purpose line; the due dates follow the invoice
// date once the user picks it as their base, and the choice is kept for the next check.
TEST_P(RechnungspruefungFormTest, HeaderBoxesTypedRecomputeWhatFollows) {
    const qint64 b = beleg(25);
    position(b, "001", "10", "10");
    auto f = form({b});
    ASSERT_TRUE(f->geoeffnet());
    QTest::mouseClick(f->alles, Qt::LeftButton);
    ASSERT_EQ(f->netto2->text(), s("100,00"));
    const QDate heute = QDate::currentDate();
    const auto datum = [](const QDate& d) { return d.toString(QStringLiteral("dd.MM.yyyy")); };
    struct Schritt {
        const char* was;
        QLineEdit* box;
        const char* eingabe;
        std::vector<std::pair<QWidget*, QString>> danach;
        const char* meldung;
    };
    const auto text = [](QWidget* w) {
        if (auto* e = qobject_cast<QLineEdit*>(w))
            return e->text();
        return qobject_cast<QLabel*>(w)->text();
    };
    const Schritt schritte[] = {
        {"discount", f->rabatt, "10", {{f->netto, s("90,00")}, {f->mwst, s("17,10")}, {f->brutto, s("107,10")}}, nullptr},
        {"freight", f->fracht, "5", {{f->netto, s("95,00")}, {f->mwst, s("18,05")}, {f->brutto, s("113,05")}}, nullptr},
        {"difference", f->differenz, "1,5", {{f->netto, s("96,50")}, {f->mwst, s("18,34")}, {f->brutto, s("114,84")}}, nullptr},
        {"gross back to net and before discount", f->brutto, "119",
         {{f->netto, s("100,00")}, {f->mwst, s("19,00")}, {f->netto2, s("103,89")}}, nullptr},
        {"VAT", f->mwst, "20", {{f->netto, s("100,00")}, {f->brutto, s("120,00")}}, nullptr},
        {"net", f->netto, "50", {{f->mwst, s("9,50")}, {f->brutto, s("59,50")}}, nullptr},
        {"discount of 100 %", f->rabatt, "100", {{f->rabatt, s("10,00")}, {f->netto, s("50,00")}}, "Rabatt muss unter 100 % liegen"},
        {"no number", f->fracht, "x", {{f->fracht, s("5,00")}}, "„x“ ist keine Zahl."},
        {"cash discount", f->skonto1, "2", {{f->skontobetrag1, s("1,19")}}, nullptr},
        {"cash discount days", f->skontotage1, "14", {{f->skontoDatum1, datum(heute.addDays(14))}}, nullptr},
        {"net days", f->nettotage, "30", {{f->faellig, datum(heute.addDays(30))}}, nullptr},
        {"invoice date", f->datum, "1.2.26", {{f->skontoDatum1, datum(heute.addDays(14))}, {f->buchung, s("01.02.2026")}}, nullptr},
    };
    for (const Schritt& schritt : schritte) {
        SCOPED_TRACE(schritt.was);
        const std::size_t vorher = messages->shown().size();
        tippen(schritt.box, s(schritt.eingabe));
        for (const auto& [box, soll] : schritt.danach)
            EXPECT_EQ(text(box), soll) << box->objectName().toStdString();
        if (schritt.meldung) {
            ASSERT_EQ(messages->shown().size(), vorher + 1);
            EXPECT_EQ(messages->shown().back().text, s(schritt.meldung));
        } else {
            EXPECT_EQ(messages->shown().size(), vorher) << messages->shownTexts().join(u'|').toStdString();
        }
    }
    EXPECT_EQ(f->pruefung().kopf().cverwend3, s("./.2,00% Skonto"));
    tippen(f->nummer, s("RE-5"));
    EXPECT_EQ(f->pruefung().kopf().cverwend1, s("Rg-Nr.RE-5"));
    ASSERT_TRUE(f->nachEingang->isChecked());
    QTest::mouseClick(f->nachRechnung, Qt::LeftButton);
    EXPECT_EQ(f->pruefung().basis, 2);
    EXPECT_EQ(f->skontoDatum1->text(), s("15.02.2026"));
    EXPECT_EQ(f->faellig->text(), s("03.03.2026"));
    EXPECT_EQ(frame::getsetting(s("zahldatumBerechnenNach"), s("1"), s("rechnungsprf")).toString(), s("2"));
}

INSTANTIATE_TEST_SUITE_P(Engines, RechnungspruefungFormTest, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
