/*
 * Drives the position-group dialog through its own controls and checks what ends up in the table
 * "posgruppen". The fixture adds user folders to the tenant and opens the dialog for a group and
 * an order; the tests type, tick and click, then read the stored row back with gruppenFeld.
 * Answers to message boxes are queued in "messages" before the click that asks, since okClick and
 * cancelClick run to their end before they return. The suite repeats for each engine from
 * engines().
 */
#include "tests/sales/documents/editor/GruppenTenant.h"

#include "platform/db/Cursor.h"
#include "sales/documents/forms/PosgrpForm.h"
#include "ui/base/BaseCombo.h"
#include "ui/base/BaseEdit.h"
#include "ui/base/BaseLabel.h"
#include "ui/base/BaseOptGrp.h"
#include "ui/base/BaseTextBox.h"
#include "ui/base/KatTreeView.h"

#include <QApplication>
#include <QEventLoop>
#include <QRadioButton>
#include <QTimer>
#include <QTreeWidgetItem>

namespace mivo::test {
namespace {

using sales::forms::PosgrpForm;

class PosgrpFormTest : public GruppenTenant {
protected:
    void SetUp() override {
        // The base set-up comes first: the next lines already work on its db.
        GruppenTenant::SetUp();
        createSchemaTables(*db, {"uiconfig"});
        verwaltung = benutzerordner("Verwaltung");
        technik = benutzerordner("Technik");
        // "Montage" is a child of "Technik", so the tree lists it before "Verwaltung", although it
        // is created last. The new-group test depends on that difference.
        montage = benutzerordner("Montage", technik);
    }

public:
    // Returns the dialog even when it refused to open, in which case it is never shown; callers
    // check geoeffnet() before touching a control. The setup holds a bare pointer to the fixture's
    // database, so the dialog has to be destroyed before the fixture is, which a local variable in
    // the test body ensures.
    std::unique_ptr<PosgrpForm> form(const sales::PosgrpAufruf& aufruf) {
        ui::FormSetup setup;
        setup.database = db.get();
        setup.formName = s("posgrp");
        auto f = std::make_unique<PosgrpForm>(setup, *db, aufruf, [](const QString&, int) { return true; });
        if (f->geoeffnet())
            f->show();
        return f;
    }
    // setText alone only changes the display; confirm() stands for leaving the box. The ASSERT
    // ends just this helper on failure, and the calling test runs on.
    static void eingeben(ui::BaseTextBox* box, const QString& text) {
        box->setText(text);
        ASSERT_TRUE(box->confirm());
    }
    // findChildren goes through all levels and also returns hidden labels, so a hit proves that a
    // caption exists, not that it can be seen.
    static QStringList beschriftungen(QWidget& w) {
        QStringList out;
        for (const ui::BaseLabel* l : w.findChildren<ui::BaseLabel*>())
            out << l->text();
        return out;
    }
    static QStringList optionen(ui::BaseOptGrp* g) {
        QStringList out;
        for (const QRadioButton* b : g->findChildren<QRadioButton*>())
            out << b->text();
        return out;
    }
    static QStringList eintraege(ui::BaseCombo* c) {
        QStringList out;
        for (int i = 0; i < c->count(); ++i)
            out << c->itemText(i).trimmed();
        return out;
    }
    // Nodes are keyed by folder id plus an underscore, so folder 12 is "12_"; angehakteOrdner()
    // hands back keys of the same form.
    static void ankreuzen(PosgrpForm& f, qint64 ordner, bool an = true) {
        QTreeWidgetItem* item = f.ordner->node(QString::number(ordner) + QLatin1Char('_'));
        ASSERT_TRUE(item);
        item->setCheckState(0, an ? Qt::Checked : Qt::Unchecked);
    }
    // With MIVO_POSGRP_OFFEN = seconds the dialog stays on the screen that long (screenshots).
    static void offenHalten(QWidget& w) {
        // An unset or non-numeric variable reads as 0, so a normal run returns here at once.
        const int sekunden = qEnvironmentVariableIntValue("MIVO_POSGRP_OFFEN");
        if (sekunden <= 0)
            return;
        w.raise();
        w.activateWindow();
        // A nested event loop keeps the dialog painted and usable while the test waits; a plain
        // sleep would freeze it. The timer takes milliseconds: 3 seconds become 3000.
        QEventLoop loop;
        QTimer::singleShot(sekunden * 1000, &loop, &QEventLoop::quit);
        loop.exec();
    }

    qint64 verwaltung = 0, technik = 0, montage = 0;
};

TEST_P(PosgrpFormTest, ANewGroupIsEnteredOnTheBoundControlsAndStoredByOk) {
    // Group id 0 asks for a new group; the tests of stored groups pass the id there.
    auto f = form({0, auftrag, 0, 0});
    ASSERT_TRUE(f->geoeffnet()) << messages.shownTexts().join(s(" | ")).toStdString();
    for (const char* text : {"Bezeichnung der Gruppe", "Position", "Position lt. LV", "Langtext", "Gruppe"})
        EXPECT_TRUE(beschriftungen(*f).contains(s(text))) << text;
    EXPECT_EQ(optionen(f->art), (QStringList{s("Kein"), s("Kaufmännisch"), s("Technisch")}));
    EXPECT_EQ(f->position->text().trimmed(), s("1"));
    EXPECT_EQ(f->art->value(), 1) << "a new group is of no kind";
    EXPECT_FALSE(f->eltern->isVisible()) << "the order has no saved group yet";
    EXPECT_FALSE(f->gruppeLabel->isVisible());
    EXPECT_TRUE(f->ordner->isVisible());

    eingeben(f->bezeichnung, s("Rohbau"));
    eingeben(f->positionLv, s("01.02"));
    eingeben(f->position, s("7"));
    f->langtext->setPlainText(s("Erste Zeile\nZweite Zeile"));
    ASSERT_TRUE(f->langtext->confirm());
    // The third button is "Technisch". The option group counts its values from 1, the stored
    // status from 0, so this choice is read back below as 2.
    f->art->findChildren<QRadioButton*>().at(2)->click();
    // Two folders are ticked but one column holds the result. "Verwaltung" is stored though
    // "Montage" was ticked later, so the last tick does not decide.
    ankreuzen(*f, verwaltung);
    ankreuzen(*f, montage);  // ticked last, but below "Technik", before "Verwaltung" in tree order
    ASSERT_TRUE(f->okClick()) << messages.shownTexts().join(s(" | ")).toStdString();
    // The new id is known only after OK has stored the row.
    const qint64 id = f->gruppe().id();
    EXPECT_EQ(gruppenFeld("pog_cgrp", id).toString(), s("Rohbau"));
    EXPECT_EQ(gruppenFeld("pog_cpos", id).toString(), s("01.02"));
    EXPECT_EQ(gruppenFeld("pog_nsort", id).toInt(), 7);
    EXPECT_EQ(gruppenFeld("pog_mtext", id).toString(), s("Erste Zeile\nZweite Zeile"));
    EXPECT_EQ(gruppenFeld("pog_nstatus", id).toInt(), 2);
    EXPECT_EQ(gruppenFeld("pog_nkat", id).toLongLong(), verwaltung);
    EXPECT_EQ(gruppenFeld("pog_naufid", id).toLongLong(), auftrag);
    EXPECT_EQ(count(s("SELECT COUNT(*) FROM \"katzuordnung\"")), 0) << "the ticks file nothing";
}

TEST_P(PosgrpFormTest, AnExistingGroupShowsItsValuesAndTheParentList) {
    // Three groups cover the cases for the parent list: an unrelated one, the edited group itself
    // and its child. Offering either of the last two as parent would allow a cycle.
    const qint64 oben = gruppe(auftrag, "Oben", 1, 0, 0, 0);
    const qint64 id = gruppe(auftrag, "Dach", 2, 2);
    const qint64 unter = gruppe(auftrag, "Unter Dach", 3, 0, id, 1);
    db->exec(s("UPDATE \"posgruppen\" SET \"pog_nkat\" = ?, \"pog_cpos\" = ?, \"pog_mtext\" = ? WHERE \"pog_nid\" = ?"),
             {technik, s("02.01"), s("Dachkonstruktion mit Wärmedämmung\nund Abdichtung"), id});
    auto f = form({id, auftrag, 0, 0});
    ASSERT_TRUE(f->geoeffnet());
    EXPECT_EQ(f->bezeichnung->text().trimmed(), s("Dach"));
    EXPECT_EQ(f->position->text().trimmed(), s("2"));
    EXPECT_EQ(f->art->value(), 3);
    ASSERT_TRUE(f->eltern->isVisible());
    EXPECT_EQ(eintraege(f->eltern), (QStringList{s("*ohne*"), s("Oben")})) << "neither the group itself nor its child";
    EXPECT_EQ(f->eltern->currentText().trimmed(), s("*ohne*"));
    EXPECT_EQ(f->angehakteOrdner(), QStringList{QString::number(technik) + QLatin1Char('_')});
    EXPECT_FALSE(f->session().hasPendingChanges()) << "opening changes nothing";
    offenHalten(*f);

    f->eltern->setCurrentIndex(1);
    // A combo box emits activated only for a choice by the user, not for setCurrentIndex, so the
    // signal is sent by hand.
    emit f->eltern->activated(1);
    ankreuzen(*f, technik, false);
    ASSERT_TRUE(f->okClick()) << messages.shownTexts().join(s(" | ")).toStdString();
    EXPECT_EQ(gruppenFeld("pog_npogid", id).toLongLong(), oben);
    // The parent is at level 0, so the moved group lands at level 1; removing the only tick stores
    // folder 0.
    EXPECT_EQ(gruppenFeld("pog_nlevel", id).toInt(), 1);
    EXPECT_EQ(gruppenFeld("pog_nkat", id).toInt(), 0);
    EXPECT_EQ(gruppenFeld("pog_npogid", unter).toLongLong(), id) << "the child stays where it was";
}

TEST_P(PosgrpFormTest, CancelAsksOnlyAfterAnEditAndTheUnknownGroupDoesNotOpen) {
    const qint64 id = gruppe(auftrag, "Dach", 2, 0);
    {
        auto f = form({id, auftrag, 0, 0});
        ASSERT_TRUE(f->geoeffnet());
        EXPECT_TRUE(f->cancelClick());
        EXPECT_TRUE(messages.shown().empty()) << "nothing changed: no question";
    }
    {
        auto f = form({id, auftrag, 0, 0});
        ASSERT_TRUE(f->geoeffnet());
        ankreuzen(*f, verwaltung);
        // "No" keeps the dialog open with its edit; the later "Yes" discards it, which is why the
        // stored folder is still 0 after the block.
        messages.answerMessage(frame::ResultNo);
        EXPECT_FALSE(f->cancelClick()) << "the tick is an edit";
        ASSERT_EQ(messages.shown().size(), 1u);
        messages.answerMessage(frame::ResultYes);
        EXPECT_TRUE(f->cancelClick());
    }
    EXPECT_EQ(gruppenFeld("pog_nkat", id).toInt(), 0);
    // No group has this id: the dialog reports it and stays closed, but the object exists and can
    // be asked.
    auto weg = form({4711, auftrag, 0, 0});
    EXPECT_FALSE(weg->geoeffnet());
    EXPECT_TRUE(messages.shown().back().text.contains(s("nicht gefunden")));
}

INSTANTIATE_TEST_SUITE_P(Engines, PosgrpFormTest, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
