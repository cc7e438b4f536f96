#include "tests/sales/followup/TakeOverTenant.h"

#include "sales/followup/forms/PosueberForm.h"
#include "tests/support/Tippen.h"
#include "ui/base/BaseButton.h"
#include "frame/text/FieldCaption.h"
#include "schema/FieldCaptions.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QScreen>
#include <QScrollBar>
#include <QTableWidget>

namespace mivo::test {
namespace {

using sales::followup::Aufruf;
using sales::followup::forms::PosueberForm;

class PosueberFormTest : public TakeOverTenant {
protected:
    // An order with an ungrouped position, a group of two and a stock article short of stock.
    qint64 auftrag() {
        const qint64 a = beleg(11, "A-800");
        const qint64 lager = insert("artikel", "art_nid", {{s("art_llager"), true}, {s("art_nbestand"), 1}});
        position(a, "001", "10", {{s("adt_cprodukt"), s("Träger HEB 200")}, {s("adt_nvk"), s("200.00")}});
        const qint64 g = insert("posgruppen", "pog_nid", {{s("pog_naufid"), a}, {s("pog_cgrp"), s("Montage Halle")}, {s("pog_cpos"), s("1")}});
        position(a, "002", "4", {{s("adt_npogid"), g}, {s("adt_cprodukt"), s("Stütze")}});
        position(a, "003", "2", {{s("adt_npogid"), g}, {s("adt_cprodukt"), s("Riegel")}, {s("adt_nartid2"), lager}});
        return a;
    }
    Aufruf aufruf(qint64 quelle, int ziel) {
        Aufruf a;
        a.nid = quelle;
        a.nstatus = ziel;
        return a;
    }
};

TEST_P(PosueberFormTest, GridGroupRowsAndProgressColumn) {
    frame::saveglobsetting(s("lagerbuchenrechnung"), s("1"));
    PosueberForm form({}, *db, aufruf(auftrag(), 13));
    ASSERT_TRUE(form.zeigen());
    QTableWidget* g = form.grid;
    ASSERT_EQ(g->rowCount(), 4);
    EXPECT_EQ(g->item(1, 4)->text(), s("Montage Halle"));
    EXPECT_TRUE(g->item(1, 4)->font().bold());
    EXPECT_EQ(g->item(3, 0)->text(), s("⚠"));  // the stock article short of stock
    EXPECT_TRUE(g->isColumnHidden(11));
    EXPECT_TRUE(form.rechnungsart->isVisibleTo(&form));

    // The down-payment kind shows the progress column; a progress value is taken per row.
    form.rechnungsart->setCurrentIndex(2);
    EXPECT_FALSE(g->isColumnHidden(11));
    EXPECT_TRUE(form.leistungsstand->isVisibleTo(&form));
    tippen(form.leistungsstand, s("40"));
    EXPECT_EQ(g->item(0, 11)->text(), s("40,00 %"));

    // Unticking the group row unticks its positions.
    g->item(1, 1)->setCheckState(Qt::Unchecked);
    EXPECT_EQ(g->item(2, 1)->checkState(), Qt::Unchecked);
    EXPECT_EQ(g->item(0, 1)->checkState(), Qt::Checked);

    // A quantity that is no number is refused and the cell shows the list's value again.
    g->item(0, 10)->setText(s("zehn"));
    EXPECT_EQ(messages.shown().back().text, s("Bitte geben Sie eine gültige Menge ein (eine Zahl nicht unter 0)."));
    EXPECT_EQ(g->item(0, 10)->text(), s("10,000"));
    if (const QByteArray datei = qgetenv("MIVO_SHOT_POSUEBER"); !datei.isEmpty()) {
        form.resize(1400, 620);
        form.show();
        QApplication::processEvents();
        form.grab().save(QString::fromLocal8Bit(datei));
    }
}

// The grid's own columns are headed in German, the position columns by their fields' captions.
TEST_P(PosueberFormTest, GridHeadersAreGerman) {
    schema::installFieldCaptions();
    PosueberForm form({}, *db, aufruf(auftrag(), 13));
    ASSERT_TRUE(form.zeigen());
    QStringList koepfe;
    for (int c = 0; c < form.grid->columnCount(); ++c)
        koepfe << form.grid->horizontalHeaderItem(c)->text();
    EXPECT_EQ(koepfe.mid(1, 7), (QStringList{s("Auswahl"), s("Position"), s("Pos. lt. LV"), s("Text"), s("Bestell-Nr."),
                                             s("Zeichnung-Nr."), s("Datum")}));
    frame::setFieldCaptionProvider(nullptr);
}

// Opened as the user gets it, the dialog stays within the screen; every shown column is at
// least as wide as its caption needs, what the window cannot show scrolls sideways, and rows
// are one text line high. The down-payment kind shows the progress columns as well.
TEST_P(PosueberFormTest, GridFitsTheScreenWithReadableCaptionsAndOneLineRows) {
    frame::saveglobsetting(s("akontovorschlagen"), s("1"));
    for (const int rechnungsart : {0, 2}) {
        SCOPED_TRACE(rechnungsart);
        PosueberForm form({}, *db, aufruf(auftrag(), 13));
        ASSERT_TRUE(form.zeigen());
        form.rechnungsart->setCurrentIndex(rechnungsart);
        form.show();
        QApplication::processEvents();
        const QRect bildschirm = form.screen()->availableGeometry();
        EXPECT_LE(form.frameGeometry().width(), bildschirm.width());
        EXPECT_LE(form.frameGeometry().height(), bildschirm.height());
        QTableWidget* g = form.grid;
        QHeaderView* kopf = g->horizontalHeader();
        int breite = 0;  // all shown columns together
        for (int c = 1; c < g->columnCount(); ++c) {
            if (g->isColumnHidden(c))
                continue;
            SCOPED_TRACE(g->horizontalHeaderItem(c)->text().toStdString());
            EXPECT_GE(kopf->sectionSize(c), kopf->sectionSizeHint(c));
            breite += kopf->sectionSize(c);
        }
        EXPECT_EQ(g->isColumnHidden(12), rechnungsart == 0);
        // Scrolled to the right end, the last shown column ends within the grid.
        g->horizontalScrollBar()->setValue(g->horizontalScrollBar()->maximum());
        int letzte = g->columnCount() - 1;
        while (g->isColumnHidden(letzte))
            --letzte;
        EXPECT_LE(g->columnViewportPosition(letzte) + g->columnWidth(letzte), g->viewport()->width()) << "the last column is out of reach";
        EXPECT_GT(breite, 0);
        if (const QByteArray datei = qgetenv("MIVO_SHOT_POSUEBER_KLEIN"); !datei.isEmpty())
            form.grab().save(QString::fromLocal8Bit(datei).arg(rechnungsart));
        const int zeile = g->fontMetrics().height();
        for (int r = 0; r < g->rowCount(); ++r)
            EXPECT_LE(g->rowHeight(r), zeile + 8) << "row " << r;
    }
}

// A quantity typed into the grid reads with a decimal comma or point alike; dots before a
// comma group thousands.
TEST_P(PosueberFormTest, TypedQuantityReadsCommaAndPointDecimals) {
    PosueberForm form({}, *db, aufruf(auftrag(), 13));
    ASSERT_TRUE(form.zeigen());
    QTableWidget* g = form.grid;
    const std::pair<const char*, const char*> faelle[] = {
        {"1.5", "1,500"}, {"2,5", "2,500"}, {"1.250,5", "1250,500"}, {"1.000.000", "1000000,000"}, {"7", "7,000"}};
    for (const auto& [getippt, gezeigt] : faelle) {
        SCOPED_TRACE(getippt);
        g->item(0, 10)->setText(s(getippt));
        EXPECT_EQ(g->item(0, 10)->text(), s(gezeigt));
    }
    EXPECT_TRUE(messages.shown().empty());
}

TEST_P(PosueberFormTest, OkStoresTheTargetAndClosesCancelDoesNot) {
    const qint64 a = auftrag();
    {
        PosueberForm form({}, *db, aufruf(a, 14));
        ASSERT_TRUE(form.zeigen());
        EXPECT_TRUE(form.okClick());
        ASSERT_TRUE(form.ergebnis().ok);
        EXPECT_EQ(positionen(form.ergebnis().nauftrag).size(), 3u);
    }
    const int belege = rows("auftrag");
    PosueberForm abbrechen({}, *db, aufruf(a, 14));
    EXPECT_TRUE(abbrechen.cancelClick());
    EXPECT_EQ(rows("auftrag"), belege);
}

INSTANTIATE_TEST_SUITE_P(Engines, PosueberFormTest, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
}  // namespace mivo::test
