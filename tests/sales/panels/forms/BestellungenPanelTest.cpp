// The page "Bestellungen" of the sales document form: its views and controls over the purchase
// documents of an order, the settings it keeps, the columns the user hides, the price right and
// a read-only document.
#include "tests/sales/documents/forms/FormTenant.h"
#include "tests/sales/panels/BestellverknuepfungenTenant.h"

#include "frame/core/LocalSettings.h"
#include "sales/documents/forms/BelegSeitenrahmen.h"
#include "sales/panels/BestellverknuepfungenBefehle.h"
#include "sales/panels/forms/BestellungenPanel.h"
#include "sales/positions/editor/PositionEdit.h"
#include "ui/base/BaseButton.h"
#include "ui/base/BaseCheckBox.h"
#include "ui/base/BaseGrid.h"
#include "ui/base/BaseOptGrp.h"
#include "ui/base/BaseTextBox.h"
#include "ui/base/Binder.h"

#include <QAbstractButton>
#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QRadioButton>

namespace mivo::test {
namespace {

using sales::panels::forms::BestellungenPanel;
using sales::panels::forms::BestellungenSeite;

class BestellungenPanelTest : public BestellverknuepfungenTenantAuf<FormTenant> {
protected:
    void SetUp() override {
        BestellverknuepfungenTenantAuf<FormTenant>::SetUp();
        sales::forms::registerBelegPanel(s("bestellungen"), [](sales::forms::BelegSeitenKontext& k, QWidget* parent) -> sales::forms::BelegSeite* {
            return new BestellungenSeite(k, parent);
        });
        sales::panels::setBestellDienste({});
        szenario();
        insert("auftragzusatz", "afz_nid", {{s("afz_naufid"), auf}});
    }
    void TearDown() override {
        sales::forms::registerBelegPanel(s("bestellungen"), {});
        sales::panels::setBestellDienste({});
        BestellverknuepfungenTenantAuf<FormTenant>::TearDown();
    }

public:
    BestellungenPanel* panel(sales::forms::AuftragForm& f) {
        if (!f.seitenrahmen()->zeigen(s("Bestellungen")))
            return nullptr;
        QApplication::processEvents();
        auto* page = f.seitenrahmen()->inhalt(s("Bestellungen"));
        return page ? page->findChild<BestellungenPanel*>() : nullptr;
    }
    static QStringList koepfe(const BestellungenPanel& p) {
        QStringList out;
        const QAbstractItemModel* m = p.grid->model();
        for (int i = 0; i < m->columnCount(); ++i)
            if (!p.grid->isColumnHidden(i))
                out << m->headerData(i, Qt::Horizontal, Qt::DisplayRole).toString();
        return out;
    }
    static int spalte(const BestellungenPanel& p, const char* caption) {
        const QAbstractItemModel* m = p.grid->model();
        for (int i = 0; i < m->columnCount(); ++i)
            if (m->headerData(i, Qt::Horizontal, Qt::DisplayRole).toString() == s(caption))
                return i;
        return -1;
    }
    static QRadioButton* option(ui::BaseOptGrp* g, int i) { return g->findChildren<QRadioButton*>().at(i - 1); }
};

const QStringList kDetailKoepfe = {
    QStringLiteral("Nr"), QStringLiteral("HA"), QStringLiteral("NA"), QStringLiteral("GS"), QStringLiteral("FR"), QStringLiteral("Pos"),
    QStringLiteral("Lieferant"), QStringLiteral("Bestelldatum"), QStringLiteral("Terminart"), QStringLiteral("Liefertermin"),
    QStringLiteral("Geliefert_am"), QStringLiteral("Bestellmenge"), QStringLiteral("Liefermenge"), QStringLiteral("Berechnet"),
    QStringLiteral("Bezeichnung"), QStringLiteral("Abmessungen"), QStringLiteral("Bestellnr"), QStringLiteral("Einzelpreis"),
    QStringLiteral("Gesamtpreis"), QStringLiteral("Offen"), QStringLiteral("offen (Rechnung)"), QStringLiteral("Zeugnisnr"),
    QStringLiteral("Zeugnisart"), QStringLiteral("Bemerkungen"), QStringLiteral("ID")};
const QStringList kBelegKoepfe = {QStringLiteral("Vs"), QStringLiteral("We"), QStringLiteral("Nr"), QStringLiteral("Lieferant"),
                                  QStringLiteral("Bestelldatum"), QStringLiteral("Betreff"), QStringLiteral("Terminart"),
                                  QStringLiteral("Liefertermin"), QStringLiteral("Bestellt"), QStringLiteral("Wareneingang"),
                                  QStringLiteral("Berechnet")};

// The page opens on the details view of the whole order with its sums; the check box switches
// views and is kept per workstation; the kind option rebuilds and renames the open choice; the
// search box filters the grid; a position's view leaves out what serves the whole document.
TEST_P(BestellungenPanelTest, ViewsKindsSearchAndSettings) {
    auto doc = geoeffnet(auf);
    auto f = form(*doc);
    ASSERT_TRUE(f->geoeffnet());
    f->show();
    BestellungenPanel* p = panel(*f);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->naufid(), auf);
    EXPECT_TRUE(p->details->isChecked()) << "default of \"Details anzeigen\"";
    EXPECT_TRUE(p->oeffnen->isVisible());
    EXPECT_EQ(koepfe(*p), kDetailKoepfe);
    EXPECT_EQ(p->grid->model()->rowCount(), 10);
    EXPECT_EQ(p->summe->text(), s("125.00"));
    EXPECT_EQ(p->offenLieferung->text(), s("48.00"));
    EXPECT_EQ(p->offenRechnung->text(), s("69.00"));
    EXPECT_TRUE(option(p->arten, 1)->isChecked());
    EXPECT_EQ(option(p->oeffnen, 2)->text(), s("Bestellung öffnen"));
    QStringList labels;
    for (QLabel* l : p->findChildren<QLabel*>())
        labels << l->text();
    for (const char* t : {"Vs = Bestellung versandt", "We = Wareneingang", "Suchen", "Summe Bestellungen:", "offen (Lieferung)", "offen (Rechnung)"})
        EXPECT_TRUE(labels.contains(s(t))) << t;

    // The documents view: the check box's value is kept, the open choice hidden, the sums stay.
    p->details->click();
    EXPECT_EQ(frame::getsetting(s("Details anzeigen"), s("1"), s("Auftrag")).toString(), s("0"));
    EXPECT_FALSE(p->oeffnen->isVisible());
    EXPECT_EQ(koepfe(*p), kBelegKoepfe);
    EXPECT_EQ(p->grid->model()->rowCount(), 7);
    EXPECT_EQ(p->summe->text(), s("125.00"));

    // Another kind: only what is open of it, and the open choice speaks of material requests.
    option(p->arten, 2)->click();
    EXPECT_EQ(p->grid->model()->rowCount(), 1);
    EXPECT_EQ(option(p->oeffnen, 2)->text(), s("Materialanforderung öffnen"));
    option(p->arten, 1)->click();
    EXPECT_EQ(option(p->oeffnen, 2)->text(), s("Bestellung öffnen"));

    // Searching filters while typing; a rebuild drops the filter and the text.
    p->suchen->setText(s("lagerhaus"));
    EXPECT_EQ(p->grid->model()->rowCount(), 2);
    p->suchen->setText(QString());
    EXPECT_EQ(p->grid->model()->rowCount(), 7);
    p->suchen->setText(s("B-00"));
    p->aktualisieren->click();
    EXPECT_EQ(p->grid->model()->rowCount(), 7);
    EXPECT_TRUE(p->suchen->text().isEmpty());

    // The open choice is kept per workstation.
    p->details->click();
    option(p->oeffnen, 2)->click();
    EXPECT_EQ(frame::getsetting(s("Bestellung öffnen"), s("1"), s("Auftrag")).toString(), s("2"));

    // The position's view.
    p->refreshview(auf, p1);
    EXPECT_EQ(p->grid->model()->rowCount(), 5);
    p->refreshview();
    EXPECT_EQ(p->nposid(), p1) << "an empty id keeps the ids shown last";
    f->abbrechenClick();

    // A new form starts from the settings.
    auto doc2 = geoeffnet(auf);
    auto f2 = form(*doc2);
    ASSERT_TRUE(f2->geoeffnet());
    f2->show();
    BestellungenPanel* p2 = panel(*f2);
    ASSERT_NE(p2, nullptr);
    EXPECT_TRUE(p2->details->isChecked());
    EXPECT_TRUE(option(p2->oeffnen, 2)->isChecked());
    f2->abbrechenClick();
}

// A column the user hides stays hidden through rebuilds of its view and comes back in a new
// panel; the other view keeps its own columns.
TEST_P(BestellungenPanelTest, HiddenColumnsLastForThePanelsLife) {
    auto doc = geoeffnet(auf);
    auto f = form(*doc);
    ASSERT_TRUE(f->geoeffnet());
    f->show();
    BestellungenPanel* p = panel(*f);
    ASSERT_NE(p, nullptr);
    p->grid->setColumnHidden(spalte(*p, "Pos"), true);
    option(p->arten, 3)->click();
    EXPECT_FALSE(koepfe(*p).contains(s("Pos")));
    p->details->click();
    EXPECT_EQ(koepfe(*p), kBelegKoepfe);
    p->details->click();
    EXPECT_FALSE(koepfe(*p).contains(s("Pos")));
    EXPECT_EQ(koepfe(*p).size(), kDetailKoepfe.size() - 1);
    f->abbrechenClick();

    auto doc2 = geoeffnet(auf);
    auto f2 = form(*doc2);
    ASSERT_TRUE(f2->geoeffnet());
    f2->show();
    BestellungenPanel* p2 = panel(*f2);
    ASSERT_NE(p2, nullptr);
    EXPECT_EQ(koepfe(*p2), kDetailKoepfe);
    f2->abbrechenClick();
}

// Without the purchase price right the sums show only "*"; on a read-only document every
// control stays usable and the grid stays read-only but opens rows.
TEST_P(BestellungenPanelTest, PriceRightAndReadOnlyDocument) {
    ctx().user.ldarfnichtekpreis = true;
    auto doc = geoeffnet(auf);
    auto f = form(*doc);
    ASSERT_TRUE(f->geoeffnet());
    f->show();
    BestellungenPanel* p = panel(*f);
    ASSERT_NE(p, nullptr);
    for (ui::BaseTextBox* box : {p->summe, p->offenLieferung, p->offenRechnung}) {
        EXPECT_FALSE(box->text().isEmpty());
        EXPECT_EQ(box->text(), QString(box->text().size(), u'*'));
    }
    ctx().user.ldarfnichtekpreis = false;

    // The host makes its controls read-only as for a locked document.
    ui::reinitReadOnly(f.get(), true);
    for (QWidget* w : std::initializer_list<QWidget*>{p->details, p->neu, p->hinzufuegen, p->exportieren, p->aktualisieren, p->grid})
        EXPECT_TRUE(w->isEnabled()) << w->objectName().toStdString();
    EXPECT_FALSE(p->suchen->isReadOnly());
    EXPECT_TRUE(option(p->arten, 2)->isEnabled());
    EXPECT_TRUE(p->grid->isReadOnly());
    // Opening a row still works: the documents view opens the purchase document.
    QStringList geoeffnet;
    sales::panels::BestellDienste d;
    d.bestell = [&](const QVariantList& args) { geoeffnet << args.value(0).toString(); };
    sales::panels::setBestellDienste(std::move(d));
    p->details->click();
    p->zeileOeffnen(0);
    EXPECT_EQ(geoeffnet, QStringList{QString::number(e13)});
    f->abbrechenClick();
}

// On the position form the page shows the edited position's purchase links: what serves the
// whole document only is left out.
TEST_P(BestellungenPanelTest, PositionFormShowsThePositionsLinks) {
    auto doc = geoeffnet(auf);
    auto f = form(*doc);
    ASSERT_TRUE(f->geoeffnet());
    sales::PositionEdit edit(*db);
    edit.session().openTable(s("auftrag"), s(sales::PositionEdit::kBeleg), db::OpenSpec::byKey(s("auf_nid"), auf)).first();
    edit.session().openTable(s("auftragdetail"), s(sales::PositionEdit::kPosition), db::OpenSpec::byKey(s("adt_nid"), p2)).first();
    sales::forms::PositionSeitenKontext kontext{*f, edit};
    sales::panels::forms::BestellungenPositionSeite seite(kontext);
    seite.aktivieren(true);
    BestellungenPanel* p = seite.panel();
    EXPECT_EQ(p->naufid(), auf);
    EXPECT_EQ(p->nposid(), p2);
    EXPECT_EQ(zeilen(edit.session()), (QStringList{s("B-004 001 D 3.000"), s("B-004 001 L 2.000"), s("B-003 001 L 4.000"), s("Gesamtsumme")}));
    p->details->click();
    EXPECT_EQ(zeilen(edit.session()), (QStringList{s("B-004"), s("B-003")}));
    f->abbrechenClick();
}

// A picture of the page (MIVO_PANEL_SHOT_BESTELLUNGEN names the file; under Xvfb).
TEST_P(BestellungenPanelTest, Screenshot) {
    const QString datei = qEnvironmentVariable("MIVO_PANEL_SHOT_BESTELLUNGEN");
    if (datei.isEmpty() || GetParam() != db::Engine::SQLite)
        GTEST_SKIP() << "no screenshot asked";
    auto doc = geoeffnet(auf);
    auto f = form(*doc);
    ASSERT_TRUE(f->geoeffnet());
    f->move(0, 0);
    f->show();
    BestellungenPanel* p = panel(*f);
    ASSERT_NE(p, nullptr);
    QApplication::processEvents();
    // Nothing on the page is cut.
    for (QLabel* l : p->findChildren<QLabel*>())
        if (l->isVisible() && !l->text().isEmpty()) {
            EXPECT_GE(l->width(), l->minimumSizeHint().width()) << l->text().toStdString();
        }
    for (QAbstractButton* b : p->findChildren<QAbstractButton*>())
        if (b->isVisible() && !b->text().isEmpty()) {
            EXPECT_GE(b->width(), b->fontMetrics().horizontalAdvance(b->text())) << b->text().toStdString();
        }
    bildschirmfoto(datei);
    f->abbrechenClick();
}

INSTANTIATE_TEST_SUITE_P(Engines, BestellungenPanelTest, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
