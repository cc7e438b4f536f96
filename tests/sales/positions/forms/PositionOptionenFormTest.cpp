#include "tests/sales/positions/editor/PositionTenant.h"

#include "frame/core/GlobalSettings.h"
#include "platform/db/Cursor.h"
#include "sales/positions/PositionsSatz.h"
#include "sales/positions/editor/PositionsSeiten.h"
#include "sales/positions/forms/ArbeitsschritteSeite.h"
#include "sales/positions/forms/KleinePositionsdialoge.h"
#include "sales/positions/forms/PositionForm.h"
#include "sales/positions/forms/PositionHauptseite.h"
#include "sales/positions/forms/PositionOptionenLeiste.h"
#include "sales/positions/forms/PositionSeitenrahmen.h"
#include "sales/positions/forms/SeitenInhalte.h"
#include "ui/base/BaseCheckBox.h"
#include "ui/base/BaseEdit.h"
#include "ui/base/BaseGrid.h"
#include "ui/base/BaseLabel.h"
#include "ui/base/BaseTextBox.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QTableWidget>
#include <QPushButton>
#include <QTreeWidget>

namespace mivo::test {
namespace {

namespace forms = sales::forms;

// An order (or another kind) with one position, its work steps A to D, shown in the form.
class PositionOptionenForm : public PositionTenant {
protected:
    void SetUp() override {
        PositionTenant::SetUp();
        createSchemaTables(*db, {"felder", "arbeitsschritte", "uiconfig", "columnsort"});
        for (const auto& [name, sort, immer] : {std::tuple{"Sägen", 10, false}, {"Entgraten", 20, true}, {"Schweißen", 30, false},
                                                {"Lackieren", 40, false}})
            schritte << insert("arbeitsschritte", "arb_nid", {{s("arb_ckbez"), s(name)}, {s("arb_nsort"), sort}, {s("arb_limmer"), immer}});
    }

public:
    std::unique_ptr<sales::PositionEdit> geoeffnet(int art) {
        auf = dokument(art, {{s("auf_cfaufnr"), s("A-100")}});
        adt = position(auf, "12.50", "4", {{s("adt_npos"), s("001")}, {s("adt_cprodukt"), s("Zahnrad Z40")}, {s("adt_neinid"), stueck},
                                           {s("adt_mpos"), s("Zahnrad Z40\ngehärtet")}, {s("adt_czgnr"), s("Z-4711")}});
        const qint64 kalk = artikel("K", {{s("art_nadtid"), adt}, {s("art_nfert"), 4}});
        for (int i : {0, 2})
            insert("sollzeit", "sol_nid", {{s("sol_nartid"), kalk}, {s("sol_narbid"), schritte[i]}});
        auto edit = std::make_unique<sales::PositionEdit>(*db);
        frame::attachStandardHooks(edit->session(), kUser);
        db::DataSession& ss = edit->session();
        ss.openTable(s("auftragdetail"), s(sales::PositionEdit::kPosition), db::OpenSpec::byKey(s("adt_nid"), adt)).first();
        sales::seitensatz(ss, s(sales::PositionEdit::kZusatz), adt);
        ss.openTable(s("auftrag"), s(sales::PositionEdit::kBeleg), db::OpenSpec::byKey(s("auf_nid"), auf)).first();
        edit->nid = edit->nadtid = adt;
        edit->naufid = auf;
        edit->belegArt = art;
        edit->ansicht.caption = s("A-100 MEYER     ID %1").arg(adt);
        sales::SeitenLage lage;
        lage.belegArt = art;
        lage.nummer = s("001");
        edit->ansicht.entfernteSeiten = sales::entfernteSeiten(lage);
        return edit;
    }
    std::unique_ptr<forms::PositionForm> form(sales::PositionEdit& edit) {
        ui::FormSetup setup;
        setup.database = db.get();
        auto f = std::make_unique<forms::PositionForm>(setup, edit);
        f->resize(1100, 750);
        f->show();
        return f;
    }
    // Saves a screenshot when MIVO_POSFORM_SHOTS names a folder.
    static void aufnahme(QWidget& w, const char* name) {
        const QString ordner = qEnvironmentVariable("MIVO_POSFORM_SHOTS");
        if (ordner.isEmpty())
            return;
        QDir().mkpath(ordner);
        QApplication::processEvents();
        w.grab().save(QDir(ordner).filePath(s(name)));
    }

    QList<qint64> schritte;
    qint64 auf = 0, adt = 0;
};

// The page lists the proposal; a tick and a typed number go into the buffer as the rules say.
TEST_P(PositionOptionenForm, WorkStepsPage) {
    auto edit = geoeffnet(11);
    auto f = form(*edit);
    forms::PositionSeitenrahmen& r = *f->seitenrahmen();
    ASSERT_TRUE(r.zeigen(s("Arbeitsschritte")));
    auto* seite = r.inhalt<forms::ArbeitsschritteSeite>(s("Arbeitsschritte"));
    ASSERT_TRUE(seite);
    QTreeWidget* t = seite->liste;
    const auto zeilen = [&] {
        QStringList out;
        for (int i = 0; i < t->topLevelItemCount(); ++i) {
            QTreeWidgetItem* k = t->topLevelItem(i);
            out << QStringLiteral("%1 %2%3").arg(k->text(0), k->text(1), k->checkState(2) == Qt::Checked ? s(" x") : QString());
        }
        return out;
    };
    EXPECT_EQ(zeilen(), (QStringList{s("1 Sägen x"), s("2 Entgraten x"), s("3 Schweißen x"), s("0 Lackieren")}));
    EXPECT_FALSE(seite->bemerkungLabel->isHidden());
    t->topLevelItem(3)->setCheckState(2, Qt::Checked);
    t->topLevelItem(1)->setText(0, s("B"));
    EXPECT_EQ(zeilen(), (QStringList{s("1 Sägen x"), s("0 Entgraten x"), s("3 Schweißen x"), s("4 Lackieren x")}));
    t->setCurrentItem(t->topLevelItem(2));
    EXPECT_TRUE(seite->bemerkung->isEnabled());
    aufnahme(*f, "arbeitsschritte.png");
    EXPECT_EQ(count(s("SELECT COUNT(*) FROM posschritte")), 0) << "stored with the save only";
}

// The options strip: "ohne Berechnung" on the last charged position marks the order in the
// buffer; "Lagerbewegung buchen" only in credit notes; the drawing search without number says so.
TEST_P(PositionOptionenForm, OptionsOfTheMainPage) {
    for (int art : {11, 51}) {
        SCOPED_TRACE(art);
        auto edit = geoeffnet(art);
        auto f = form(*edit);
        forms::PositionOptionenLeiste& l = *f->hauptseite()->optionenLeiste;
        EXPECT_EQ(!l.lagerbewegung->isHidden(), art == 51);
        if (art == 11) {
            aufnahme(*f, "position.png");
            l.ohneBerechnung->click();
            EXPECT_TRUE(edit->beleg().value(s("auf_lohne")).toBool());
        }
        l.zeichnung->clear();
        l.zeichnung->setFocus();
        l.zeichnungSuchen->click();
        EXPECT_EQ(messages.shownTexts().last(), s("Bitte geben Sie eine Zeichnungsnummer ein!"));
    }
}

// "Texte": rows added and deleted in the buffer, with the machine designation below.
TEST_P(PositionOptionenForm, HeadedTextsPage) {
    auto edit = geoeffnet(10);
    auto f = form(*edit);
    forms::PositionSeitenrahmen& r = *f->seitenrahmen();
    ASSERT_TRUE(r.zeigen(s("Texte")));
    auto* seite = r.inhalt<forms::TexteSeite>(s("Texte"));
    auto* hinzu = seite->findChild<QPushButton*>(s("cmdHinzufuegen"));
    auto* weg = seite->findChild<QPushButton*>(s("cmdLoeschen"));
    ASSERT_TRUE(hinzu && weg);
    weg->click();
    hinzu->click();
    hinzu->click();
    EXPECT_EQ(seite->grid->model()->rowCount(), 2);
    weg->click();
    EXPECT_EQ(seite->grid->model()->rowCount(), 1);
    EXPECT_TRUE(seite->findChild<QWidget*>(s("adt_mbezkunde")));
    aufnahme(*f, "texte.png");
    EXPECT_EQ(count(s("SELECT COUNT(*) FROM postexte")), 0);
    // The production note carries its text-block button.
    ASSERT_TRUE(r.zeigen(s("Hinweistext Fertigung")));
    EXPECT_TRUE(f->findChild<QPushButton*>(s("cmdHinweistext")));
    aufnahme(*f, "hinweistext.png");
}

// `position4` cancelled writes nothing; `weiterepos` hides rows without the text and writes the
// ticks into the caller's list on OK.
TEST_P(PositionOptionenForm, SmallDialogs) {
    const qint64 a = dokument(11);
    position(a, "1", "1", {{s("adt_npos"), s("07")}});
    {
        forms::Position4Dialog d(*db, {0, a, 0, 0});
        ASSERT_TRUE(d.geoeffnet());
        EXPECT_EQ(d.findChild<QLineEdit*>(s("adt_npos"))->text().trimmed(), s("08"));
        d.reject();
    }
    EXPECT_EQ(count(s("SELECT COUNT(*) FROM auftragdetail WHERE adt_naufid = ?"), {a}), 1);

    db::DataSession session(*db);
    db::Cursor& liste = session.createCursor(s("curplan2"), {{s("lmark"), db::FieldType::Logical},
                                                             {s("ctext"), db::FieldType::Character, 30},
                                                             {s("nid"), db::FieldType::Integer}});
    for (const char* t : {"Rohr ABC", "Blech"}) {
        liste.append();
        liste.setValue(s("ctext"), db::Value(s(t)));
    }
    forms::WeitereposDialog d(liste);
    EXPECT_EQ(d.tabelle->columnCount(), 2);  // the last column is not shown
    d.suchen->setText(s("abc"));
    EXPECT_FALSE(d.tabelle->isRowHidden(0));
    EXPECT_TRUE(d.tabelle->isRowHidden(1));
    d.tabelle->item(0, 0)->setCheckState(Qt::Checked);
    d.reject();  // the close box is refused
    d.accept();
    EXPECT_TRUE(liste.value(0, 0).toBool());
    EXPECT_FALSE(liste.value(1, 0).toBool());
}

INSTANTIATE_TEST_SUITE_P(Engines, PositionOptionenForm, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
