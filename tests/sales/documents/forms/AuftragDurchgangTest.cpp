#include "tests/sales/documents/forms/FormTenant.h"

#include "frame/core/AppEvents.h"
#include "sales/documents/forms/BelegKopfseite.h"
#include "sales/documents/forms/BelegSeitenrahmen.h"
#include "sales/documents/forms/PositionsBaumAnsicht.h"
#include "sales/documents/forms/PositionsBaumModell.h"
#include "ui/base/BaseButton.h"
#include "ui/base/BaseCheckBox.h"
#include "ui/base/BaseTextBox.h"

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>

namespace mivo::test {
namespace {

namespace forms = sales::forms;

// The form over the real opening, activation, tree and OK: what a user sees from opening a
// stored document to closing and opening it again.
class AuftragDurchgangTest : public FormTenant {
public:
    std::unique_ptr<forms::AuftragForm> oeffnen(qint64 auf) {
        sales::BelegAufruf aufruf;
        aufruf.nid = auf;
        ui::FormSetup setup;
        setup.database = db.get();
        auto f = std::make_unique<forms::AuftragForm>(setup, *db, aufruf);
        f->resize(1180, 820);
        return f;
    }
    // Rows of the tree model at each depth (1 = top level).
    static void tiefen(const QAbstractItemModel& m, const QModelIndex& eltern, int tiefe, std::map<int, int>& zaehler) {
        for (int r = 0; r < m.rowCount(eltern); ++r) {
            ++zaehler[tiefe];
            tiefen(m, m.index(r, 0, eltern), tiefe + 1, zaehler);
        }
    }
    static std::map<int, int> tiefen(forms::AuftragForm& f) {
        std::map<int, int> z;
        forms::PositionsBaumModell& m = f.kopfseite()->baum()->modell();
        tiefen(m, {}, 1, z);
        return z;
    }
    qint64 gruppe(qint64 auf, const char* nummer, const char* name, qint64 eltern, int sort) {
        return insert("posgruppen", "pog_nid",
                      {{s("pog_naufid"), auf}, {s("pog_cpos"), s(nummer)}, {s("pog_cgrp"), s(name)}, {s("pog_npogid"), eltern},
                       {s("pog_nsort"), sort}});
    }
    qint64 pos(qint64 auf, const char* nummer, const char* text, const char* vk, const char* menge, qint64 gruppe = 0) {
        return position(auf, vk, menge,
                        {{s("adt_npos"), s(nummer)}, {s("adt_cprodukt"), s(text)}, {s("adt_neinid"), stueck}, {s("adt_npogid"), gruppe}});
    }
};

// An order with groups three levels deep is opened, edited, closed with OK and opened again:
// the tree shows every level both times and the edit is stored.
TEST_P(AuftragDurchgangTest, OrderWithThreeGroupLevelsIsEditedSavedAndReopened) {
    const QDate heute = QDate::currentDate();
    const qint64 auf = dokument(11, {{s("auf_cfaufnr"), s("AU-4711")},
                                     {s("auf_deing"), heute},
                                     {s("auf_dadatum"), heute.addDays(14)},
                                     {s("auf_dldate"), heute.addDays(21)}});
    pos(auf, "001", "Montage vor Ort", "120.00", "8");
    pos(auf, "001.001", "Anfahrt", "45.00", "2");
    pos(auf, "001.001.001", "Kilometer", "0.50", "60");
    pos(auf, "002", "Planung", "95.00", "4");
    const qint64 stahl = gruppe(auf, "01", "Stahlbau", 0, 1);
    const qint64 treppe = gruppe(auf, "01.01", "Treppe", stahl, 2);
    const qint64 gelaender = gruppe(auf, "01.01.01", "Geländer", treppe, 3);
    pos(auf, "001", "Handlauf Edelstahl", "85.00", "12", gelaender);
    pos(auf, "002", "Pfosten", "32.50", "10", gelaender);
    pos(auf, "001", "Wangentreppe", "2400.00", "1", treppe);
    pos(auf, "001", "Podest", "780.00", "2", stahl);

    auto f = oeffnen(auf);
    ASSERT_TRUE(f->geoeffnet()) << messages.shownTexts().join(u'\n').toStdString();
    f->show();
    f->aktivieren();
    EXPECT_TRUE(f->windowTitle().startsWith(s("AU-4711"))) << f->windowTitle().toStdString();
    EXPECT_TRUE(f->seitenrahmen()->seiten().contains(s("Quoten")));
    const std::map<int, int> vorher = tiefen(*f);
    EXPECT_EQ(vorher.size(), 4u) << "three group levels and the positions inside the deepest";
    f->kopfseite()->baum()->expandAll();

    if (const QString ordner = qEnvironmentVariable("MIVO_AUFTRAG_SHOTS"); !ordner.isEmpty()) {
        QDir().mkpath(ordner);
        f->move(0, 0);
        f->raise();
        f->activateWindow();
        for (int i = 0; i < 20; ++i)
            QApplication::processEvents();
        const QString datei = QDir(ordner).filePath(s("auftrag.png"));
        if (QProcess::execute(s("import"), {s("-window"), s("root"), datei}) != 0)
            f->grab().save(datei);
    }

    forms::BelegKopfseite* k = f->kopfseite();
    EXPECT_EQ(k->summe(s("Summe"))->text(), s("6.765,00")) << "the totals are shown at the activation";
    ui::BaseTextBox* sparte = k->feld(s("auf_csparte"));
    sparte->setText(s("4"));
    ASSERT_TRUE(sparte->confirm());
    f->okButton()->click();
    EXPECT_FALSE(f->isVisible()) << messages.shownTexts().join(u'\n').toStdString();
    EXPECT_EQ(field("auftrag", "auf_csparte", "auf_nid", auf).toString().trimmed(), s("4"));

    auto wieder = oeffnen(auf);
    ASSERT_TRUE(wieder->geoeffnet());
    wieder->show();
    wieder->aktivieren();
    EXPECT_EQ(wieder->kopfseite()->feld(s("auf_csparte"))->text().trimmed(), s("4"));
    EXPECT_EQ(tiefen(*wieder), vorher);
    EXPECT_TRUE(wieder->abbrechenClick());
}

// A position stored in its own window shows in the open document at once, with its totals and gross;
// news of another document change nothing.
TEST_P(AuftragDurchgangTest, APositionStoredElsewhereShowsAtOnce) {
    const qint64 auf = dokument(11, {{s("auf_cfaufnr"), s("AU-4712")}, {s("auf_deing"), QDate::currentDate()}});
    pos(auf, "001", "Montage vor Ort", "120.00", "8");
    auto f = oeffnen(auf);
    ASSERT_TRUE(f->geoeffnet()) << messages.shownTexts().join(u'\n').toStdString();
    f->show();
    f->aktivieren();
    forms::BelegKopfseite* k = f->kopfseite();
    EXPECT_EQ(k->summe(s("Summe"))->text(), s("960,00"));
    pos(auf, "002", "Planung", "95.00", "4");
    emit frame::appEvents().documentChanged(auf + 1000);
    EXPECT_EQ(k->baum()->modell().rowCount(), 1);
    emit frame::appEvents().documentChanged(auf);
    EXPECT_EQ(k->baum()->modell().rowCount(), 2);
    EXPECT_EQ(k->summe(s("Summe"))->text(), s("1.340,00"));
    auto* brutto = f->findChild<QLineEdit*>(s("brutto"));
    ASSERT_NE(brutto, nullptr);
    EXPECT_EQ(brutto->text(), s("1.594,60")) << "the gross follows the new sum at 19 %";
    EXPECT_TRUE(f->abbrechenClick());
}

// OK refused by its checks keeps the form open with the edit and stores nothing.
TEST_P(AuftragDurchgangTest, RefusedOkKeepsTheFormOpenAndStoresNothing) {
    struct Fall {
        const char* name;
        int art;
        QVariantMap werte;
        const char* meldung;
        const char* einstellung = nullptr;  // global setting switched to "1" first
    };
    const std::vector<Fall> faelle = {
        {"ohne UST-Satz", 11, {{s("auf_nust"), 0}, {s("auf_dadatum"), QDate::currentDate()}}, "Bitte geben Sie einen UST-Satz an.\nDie Umsatzsteuersätze stehen im Navigator unter Verwaltung › Umsatzsteuer."},
        {"Angebot ohne Abgabefrist", 10, {}, "Bitte geben Sie eine Abgabefrist ein", "Abgabefrist"},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        if (fall.einstellung) {
            ASSERT_TRUE(frame::saveglobsetting(s(fall.einstellung), s("1")));
        }
        const qint64 auf = dokument(fall.art, fall.werte);
        auto f = oeffnen(auf);
        ASSERT_TRUE(f->geoeffnet());
        f->show();
        f->aktivieren();
        if (fall.art == 11)  // the opening gives a document without a rate the current one
            f->doc().auftrag().setValue(s("auf_nust"), db::Value(qint64(0)));
        ui::BaseTextBox* sparte = f->kopfseite()->feld(s("auf_csparte"));
        sparte->setText(s("9"));
        ASSERT_TRUE(sparte->confirm());
        f->okButton()->click();
        EXPECT_TRUE(f->isVisible());
        EXPECT_TRUE(messages.shownTexts().contains(s(fall.meldung))) << messages.shownTexts().join(u'|').toStdString();
        EXPECT_EQ(f->kopfseite()->feld(s("auf_csparte"))->text().trimmed(), s("9")) << "the edit stays";
        EXPECT_TRUE(field("auftrag", "auf_csparte", "auf_nid", auf).toString().trimmed().isEmpty()) << "nothing stored";
        messages.answerMessage(frame::ResultYes);
        EXPECT_TRUE(f->abbrechenClick());
    }
}

// A locked document opens with every control read-only once the form is activated; Cancel
// still leaves it.
TEST_P(AuftragDurchgangTest, LockedDocumentTurnsReadOnlyAtActivation) {
    const qint64 auf = dokument(13, {{s("auf_lsperre"), true}, {s("auf_nrgtyp"), 1}});
    auto f = oeffnen(auf);
    ASSERT_TRUE(f->geoeffnet());
    f->show();
    f->aktivieren();
    forms::BelegKopfseite* k = f->kopfseite();
    EXPECT_TRUE(k->feld(s("auf_cfaufnr"))->isReadOnly());
    EXPECT_FALSE(k->haken(s("auf_lber"))->isEnabled());
    EXPECT_FALSE(f->okButton()->isEnabled());
    EXPECT_TRUE(f->nachfolgerKnopf()->isEnabled()) << "an invoice's successor stays usable";
    EXPECT_EQ(k->haken(s("auf_lber"))->text(), s("komplett bezahlt"));
    EXPECT_TRUE(f->seitenrahmen()->zeigen(s("Versand")));
    EXPECT_TRUE(f->abbrechenClick());
}

// The opening's arguments reach the form: -2 opens on the texts page; a new offer from the
// call shows its kind's labels.
TEST_P(AuftragDurchgangTest, OpeningArgumentsDecideKindAndFirstPage) {
    const qint64 auf = dokument(10);
    sales::BelegAufruf aufruf;
    aufruf.nid = auf;
    aufruf.nart = -2;
    ui::FormSetup setup;
    setup.database = db.get();
    forms::AuftragForm f(setup, *db, aufruf);
    ASSERT_TRUE(f.geoeffnet());
    EXPECT_EQ(f.seitenrahmen()->tabText(f.seitenrahmen()->currentIndex()), s("Texte"));
    EXPECT_EQ(f.kopfseite()->beschriftung(s("auf_deing"))->text(), s("Angebotsdatum"));
    EXPECT_EQ(f.doc().nbefore, 9);
}

// A new document of each kind opened, activated and cancelled leaves no row behind: no empty
// document without a number in the list, no dependant row.
TEST_P(AuftragDurchgangTest, CancelledNewDocumentLeavesNoRow) {
    const qint64 kunde = insert("adresse", "adr_nid", {{s("adr_cname"), s("Kunde")}});
    struct Fall {
        const char* name;
        int art;
        qint64 adrid;
    };
    const Fall faelle[] = {{"Auftrag", 11, 0}, {"Auftrag mit Kunde", 11, kunde}, {"Angebot", 10, kunde}, {"Rechnung", 13, kunde}};
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        const int vorher = count(s("SELECT COUNT(*) FROM \"auftrag\""));
        const int zusatz = count(s("SELECT COUNT(*) FROM \"auftragzusatz\""));
        sales::BelegAufruf aufruf;
        aufruf.nart = fall.art;
        aufruf.nadrid = fall.adrid;
        ui::FormSetup setup;
        setup.database = db.get();
        forms::AuftragForm f(setup, *db, aufruf);
        ASSERT_TRUE(f.geoeffnet()) << messages.shownTexts().join(u'|').toStdString();
        f.show();
        f.aktivieren();
        messages.answerMessage(frame::ResultYes);
        EXPECT_TRUE(f.abbrechenClick());
        EXPECT_EQ(count(s("SELECT COUNT(*) FROM \"auftrag\"")), vorher) << messages.shownTexts().join(u'|').toStdString();
        EXPECT_EQ(count(s("SELECT COUNT(*) FROM \"auftragzusatz\"")), zusatz);
    }
}

// OK writes in the document's own transaction; the navigator's list is still asked for at once,
// and a new document is announced with its id so the list can stand on it.
TEST_P(AuftragDurchgangTest, OkAsksTheNavigatorForItsListAtOnce) {
    const qint64 kunde = insert("adresse", "adr_nid", {{s("adr_cname"), s("Kunde")}});
    const qint64 vorhanden = dokument(11, {{s("auf_cfaufnr"), s("AU-4713")}, {s("auf_deing"), QDate::currentDate()}});
    struct Fall {
        const char* name;
        qint64 nid;
        bool neu;
    };
    const Fall faelle[] = {{"bestehender Auftrag", vorhanden, false}, {"neues Angebot", 0, true}};
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        sales::BelegAufruf aufruf;
        aufruf.nid = fall.nid;
        aufruf.nart = 10;
        aufruf.nadrid = kunde;
        ui::FormSetup setup;
        setup.database = db.get();
        forms::AuftragForm f(setup, *db, aufruf);
        ASSERT_TRUE(f.geoeffnet()) << messages.shownTexts().join(u'|').toStdString();
        f.show();
        f.aktivieren();
        int gefragt = 0;
        std::vector<qint64> neue;
        QObject hoerer;
        QObject::connect(&frame::appEvents(), &frame::AppEvents::listRefreshRequested, &hoerer, [&] { ++gefragt; });
        QObject::connect(&frame::appEvents(), &frame::AppEvents::newEntrySaved, &hoerer, [&](qint64 id) { neue.push_back(id); });
        EXPECT_TRUE(f.okClick()) << messages.shownTexts().join(u'|').toStdString();
        EXPECT_EQ(gefragt, 1);
        if (fall.neu) {
            ASSERT_EQ(neue.size(), 1u);
            EXPECT_EQ(neue.front(), count(s("SELECT MAX(\"auf_nid\") FROM \"auftrag\"")));
        } else {
            EXPECT_TRUE(neue.empty());
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, AuftragDurchgangTest, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
