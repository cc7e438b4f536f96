// The down-payment schedule dialog and the open down-payments dialog.
#include "tests/sales/receivables/forms/ListenFormTenant.h"

#include "sales/receivables/forms/AbschlaegeForm.h"
#include "sales/receivables/forms/OffeneAbschlaegeForm.h"
#include "tests/output/RecordingServices.h"
#include "ui/base/BaseCheckBox.h"
#include "ui/base/BaseComboText.h"
#include "ui/base/BaseLabel.h"

using namespace mivo;

namespace mivo::test {
namespace {

using sales::forms::AbschlaegeForm;
using sales::forms::OffeneAbschlaegeForm;

class AbschlaegeFormTest : public ListenFormTenant {
protected:
    QVariant feld(const QString& f, qint64 id) { return scalar(s("SELECT %1 FROM auftrag WHERE auf_nid = ?").arg(f), {id}); }
};

TEST_P(AbschlaegeFormTest, TheSixSlotsAreEditedOnTheDocumentAndSavedByOk) {
    const qint64 id = auftrag("  A-100 ", kunde("Adler"), "1000.00", {{2, "30", QDate(2026, 3, 1)}});
    {
        AbschlaegeForm f(setup("abschlaege"), id);
        ASSERT_TRUE(f.geoeffnet());
        f.show();
        EXPECT_EQ(f.kopf->text(), s("Auftrag A-100"));
        QStringList texte;
        for (const ui::BaseLabel* l : f.findChildren<ui::BaseLabel*>())
            texte << l->text();
        for (const char* t : {"Abschläge ", "Termin", "berechnet", "1. Abschlag", "6. Abschlag"})
            EXPECT_TRUE(texte.contains(s(t))) << t;
        EXPECT_EQ(texte.count(s("%")), 6);
        EXPECT_EQ(f.prozent[1]->text().trimmed(), s("30,00"));
        EXPECT_EQ(f.termin[1]->text().trimmed(), s("01.03.2026"));
        for (const ui::BaseCheckBox* b : f.berechnet)
            EXPECT_FALSE(b->focusPolicy() & Qt::TabFocus) << "the tab key skips the ticks";

        eingeben(f.prozent[0], s("20"));
        eingeben(f.termin[0], s("15.02.2026"));
        f.berechnet[0]->click();
        eingeben(f.prozent[5], s("50"));
        ASSERT_TRUE(f.okClick()) << messages.shownTexts().join(u'|').toStdString();
    }
    EXPECT_EQ(feld(s("auf_nab1"), id).toDouble(), 20.0);
    EXPECT_EQ(feld(s("auf_dab1"), id).toDate(), QDate(2026, 2, 15));
    EXPECT_TRUE(feld(s("auf_lab1"), id).toBool());
    EXPECT_EQ(feld(s("auf_nab6"), id).toDouble(), 50.0) << "the dialog checks no sum";
    EXPECT_EQ(feld(s("auf_nab2"), id).toDouble(), 30.0);

    AbschlaegeForm abbruch(setup("abschlaege"), id);
    ASSERT_TRUE(abbruch.geoeffnet());
    abbruch.show();
    eingeben(abbruch.prozent[0], s("99"));
    messages.answerMessage(frame::ResultYes);
    ASSERT_TRUE(abbruch.cancelClick());
    EXPECT_EQ(feld(s("auf_nab1"), id).toDouble(), 20.0) << "Cancel reverts";
}

TEST_P(AbschlaegeFormTest, AnUnknownDocumentIsNotOpened) {
    for (const qint64 id : {qint64(4711), qint64(0)}) {
        const std::size_t vorher = messages.shown().size();
        AbschlaegeForm f(setup("abschlaege"), id);
        EXPECT_FALSE(f.geoeffnet());
        ASSERT_EQ(messages.shown().size(), vorher + 1);
        EXPECT_EQ(messages.shown().back().text, s("Nicht gefunden"));
        EXPECT_EQ(messages.shown().back().type & 0xF0, frame::IconStop);
    }
    EXPECT_EQ(count(s("SELECT COUNT(*) FROM auftrag")), 0) << "id 0 makes no document";
}

TEST_P(AbschlaegeFormTest, TheListDialogStartsAtTheKeyDateAndPrintsTheChosenCustomersSlots) {
    const qint64 adler = kunde("Adler");
    insert("adresse", "adr_nid", {{s("adr_cmatch"), s("Berg")}, {s("adr_cdeb"), s("10020")}});
    auftrag("A-1", adler, "1000.00", {{1, "30", QDate(2026, 1, 10)}});
    auftrag("A-2", kunde("Berg GmbH"), "1000.00", {{1, "30", QDate(2026, 1, 10)}});
    RecordingOutputs outputs;

    OffeneAbschlaegeForm ohneTitel(setup("offeneabschlaege"), 11, s("  "), std::nullopt, QDate(2026, 3, 29));
    EXPECT_EQ(ohneTitel.ueberschrift->text(), s("Druck Offene Abschlagsrechnungen"));
    EXPECT_EQ(ohneTitel.bis->text().trimmed(), s("31.03.2026"));

    OffeneAbschlaegeForm f(setup("offeneabschlaege"), 11, s("Abschläge prüfen"), std::nullopt, QDate(2026, 3, 28));
    f.show();
    EXPECT_EQ(f.ueberschrift->text(), s("Abschläge prüfen"));
    EXPECT_EQ(f.bis->text().trimmed(), s("28.02.2026"));
    f.kunde->setValue(adler);
    f.okClick();
    EXPECT_TRUE(messages.shown().empty()) << messages.shownTexts().join(u'|').toStdString();
    EXPECT_EQ(f.result(), int(QDialog::Accepted)) << "OK closes the dialog";
    ASSERT_EQ(outputs.previews.size(), 1u);
    EXPECT_TRUE(outputs.previews.front().contains(s("\"A-1\"")));
    EXPECT_FALSE(outputs.previews.front().contains(s("\"A-2\""))) << "another customer's order";

    // The print run's output values take the list elsewhere: here the printer.
    output::ReportArgs drucker;
    drucker.nformat = 6;
    outputs.printed.clear();
    OffeneAbschlaegeForm gedruckt(setup("offeneabschlaege"), 11, {}, drucker, QDate(2026, 3, 28));
    gedruckt.okClick();
    EXPECT_EQ(outputs.previews.size(), 1u);
    ASSERT_EQ(outputs.printed.size(), 1u);
    EXPECT_TRUE(outputs.printed.front().contains(s("\"A-2\"")));

    // An emptied key date is asked for, nothing printed.
    OffeneAbschlaegeForm leer(setup("offeneabschlaege"), 11, {}, std::nullopt, QDate(2026, 3, 28));
    leer.bis->setText({});
    leer.okClick();
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown().back().text, s("Bitte geben Sie das Datum ein, bis zu dem die Abschläge fällig sind."));
    EXPECT_EQ(outputs.previews.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Engines, AbschlaegeFormTest, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
