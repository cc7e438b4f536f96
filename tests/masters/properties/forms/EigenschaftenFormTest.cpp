/*
 * Works EigenschaftenForm much as a user would: a test opens it on a Knoten, changes its widgets,
 * presses OK, and then counts rows or opens the form again to see what was kept. Which pages and
 * controls appear depends on the entry point and the type code. Questions and errors go to the
 * scripted message service, so a test queues its answer before okClick.
 */
#include "Bildschirmfoto.h"
#include "tests/masters/properties/PropertiesTenant.h"

#include "frame/core/GlobalSettings.h"
#include "masters/properties/Feldtabelle.h"
#include "masters/properties/forms/EigenschaftenForm.h"
#include "platform/db/Cursor.h"
#include "schema/Introspection.h"
#include "ui/base/BaseEdit.h"
#include "ui/base/BaseOptGrp.h"
#include "tests/support/Tippen.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

using namespace mivo;
using namespace mivo::masters::properties;
using test::s;

namespace {

class EigenschaftenFormTest : public test::PropertiesTenant {
protected:
    void SetUp() override {
        PropertiesTenant::SetUp();
        // ADMIN is stored ahead of anna so that the first id does not fall to her; the tests need
        // her as an ordinary holder of rights.
        insert("person", "per_nid", {{s("per_cname"), s("ADMIN")}});
        anna = insert("person", "per_nid", {{s("per_cname"), s("anna")}});
    }
    // The node gives id, key, text, type code, a flag and a table name. Ids that are not those of
    // folders choose the entry point: 0 opens a menu node by its key, -1 a generated folder and -2
    // a print definition.
    std::unique_ptr<forms::EigenschaftenForm> oeffnen(const forms::Knoten& k, forms::EigenschaftenForm::InhaberWahl wahl = {}) {
        ui::FormSetup f;
        f.database = db.get();
        f.formName = s("eigenschaften");
        auto form = std::make_unique<forms::EigenschaftenForm>(f, k, std::move(wahl));
        form->show();
        return form;
    }
    QStringList seiten(forms::EigenschaftenForm& f) {
        QStringList r;
        for (int i = 0; i < f.seiten->count(); ++i)
            r << f.seiten->tabText(i);
        return r;
    }
    int live(const char* tabelle, const QString& wo = {}) {
        // The condition wo is appended after AND without brackets. Conditions joined with AND are
        // fine, but an OR in it needs brackets of its own, or deleted rows would be counted too.
        return count(s("SELECT COUNT(*) FROM %1 WHERE row_deleted = %2%3").arg(s(tabelle), db->falseLiteral(), wo.isEmpty() ? QString() : s(" AND ") + wo));
    }
    // The row of right `recht` in the rights list.
    static QTableWidgetItem* haken(forms::EigenschaftenForm& f, int recht) {
        // The right's number is kept in the user data of column 1, so the row is found without
        // relying on the order of the list. Null means the type does not offer the right; a test
        // that uses the item directly counts on its being offered.
        for (int i = 0; i < f.rechteListe->rowCount(); ++i)
            if (f.rechteListe->item(i, 1)->data(Qt::UserRole).toInt() == recht)
                return f.rechteListe->item(i, 1);
        return nullptr;
    }
    qint64 anna = 0;
};

TEST_P(EigenschaftenFormTest, WhatEachEntryPointOpens) {
    auto druck = oeffnen({-2, s("dr_5"), {}, 0, false, {}});
    ASSERT_TRUE(druck->geoeffnet());
    // The caller passes type code 0 here; the form reports -2, which is also the code the
    // catalogue knows print definitions by.
    EXPECT_EQ(druck->typ(), -2);
    EXPECT_EQ(seiten(*druck), QStringList{s("Berechtigungen")});
    ASSERT_EQ(druck->rechteListe->rowCount(), 1) << "a print definition offers right 26 only";
    EXPECT_NE(haken(*druck, 26), nullptr);

    auto menue = oeffnen({0, s("AUF"), {}, 11, false, s("auftrag")});
    ASSERT_TRUE(menue->geoeffnet());
    EXPECT_EQ(seiten(*menue), (QStringList{s("Berechtigungen"), s("Nummernkreis"), s("Kugeln")}));
    // The node key stands named in the form's status line, not as a bare "AUF".
    const QLabel* schluessel = menue->findChild<QLabel*>(s("schluessel"));
    ASSERT_TRUE(schluessel);
    EXPECT_EQ(schluessel->text(), s("Schlüssel: AUF"));
    ASSERT_TRUE(menue->okClick());
    EXPECT_EQ(live("kategorie2"), 0) << "a menu node makes no defaults row";

    // Opening alone is enough to store the row, since both rounds end with cancel. The second
    // round has to find it by its key instead of adding another.
    for (int mal = 0; mal < 2; ++mal) {
        auto erzeugt = oeffnen({-1, s("PLAN_40_7"), s("Woche 7"), 40, false, {}});
        ASSERT_TRUE(erzeugt->geoeffnet());
        erzeugt->cancelClick();
    }
    EXPECT_EQ(live("kategorien", s("kat_cparent = 'auto' AND kat_ckey = 'PLAN_40_7'")), 1) << "opened twice, one auto row";

    // There is no folder with id 999. The form object is built all the same, so callers have to
    // ask geoeffnet before they use it.
    auto fehlt = std::make_unique<forms::EigenschaftenForm>(ui::FormSetup{db.get()}, forms::Knoten{999, s("999_"), {}, 1, false, {}});
    EXPECT_FALSE(fehlt->geoeffnet());
    EXPECT_TRUE(messages.shownTexts().contains(s("Kategorie nicht gefunden")));
}

TEST_P(EigenschaftenFormTest, RightsAreSavedAndPassedOnOnOk) {
    const qint64 id = ordner(s("20_"), s("AUF"), 11, s("Aufträge 2026"));
    ordner(s("21_"), s("20_"));
    ordner(s("22_"), s("21_"));
    // The function passed in takes the place of the picker for a user or group: hinzufuegen gets
    // anna from it without a dialog.
    auto form = oeffnen({id, s("20_"), {}, 11, true, s("auftrag")},
                        [this] { return std::optional<Inhaber>(Inhaber{Inhaber::Benutzer, anna, {}}); });
    ASSERT_TRUE(form->geoeffnet());
    EXPECT_EQ(form->inhaberListe->rowCount(), 1);
    EXPECT_EQ(form->rechteFuer->text(), s("Rechte für Jeder"));
    // Jeder is the only holder and already selected, so clearing the tick denies right 3 to
    // everybody. It has to happen before hinzufuegen brings anna into the list.
    haken(*form, 3)->setCheckState(Qt::Unchecked);
    form->hinzufuegen();
    ASSERT_EQ(form->inhaberListe->rowCount(), 2);
    EXPECT_EQ(form->inhaberListe->item(0, 0)->text(), s("anna"));
    form->seiten->setCurrentIndex(1);
    test::bildschirmfoto(*form, s("97_rechte"));
    messages.answerMessage(frame::ResultYes);  // pass on
    ASSERT_TRUE(form->okClick()) << messages.shownTexts().join(s(" | ")).toStdString();
    for (const char* k : {"20_", "21_", "22_"}) {
        // The folder and both levels below it carry the same pair of rows: the denial of right 3
        // for Jeder and anna's right-0 row.
        EXPECT_EQ(live("berechtigungen", s("ber_cobjkey = '%1' AND ber_nuserg = -1 AND ber_nrecht = 3").arg(s(k))), 1) << k;
        EXPECT_EQ(live("berechtigungen", s("ber_cobjkey = '%1' AND ber_nuser = %2 AND ber_nrecht = 0").arg(s(k)).arg(anna)), 1) << k;
    }
    EXPECT_EQ(live("kategorie2", s("ka2_nkatid = %1").arg(id)), 1) << "a folder gets its defaults row";
}

TEST_P(EigenschaftenFormTest, NumberRangeTicksAndBadRanges) {
    const qint64 id = ordner(s("30_"), s("AUF"), 11);
    {
        auto form = oeffnen({id, s("30_"), {}, 11, false, s("auftrag")});
        // Ticking the box fills in the defaults of a range, among them a mask of six digit places,
        // but stores nothing before OK.
        form->eigeneNummerierung(true);
        EXPECT_EQ(form->maske->text(), s("######"));
        form->eigeneNummerierung(false);
        ASSERT_TRUE(form->okClick());
        EXPECT_EQ(live("nummern"), 0) << "ticked and cleared before OK leaves no row";
    }
    auto form = oeffnen({id, s("30_"), {}, 11, false, s("auftrag")});
    // The page is looked up by its title because its place depends on which other pages the type
    // has.
    form->seiten->setCurrentIndex(int(seiten(*form).indexOf(s("Nummernkreis"))));
    form->eigeneNummerierung(true);
    // A range from 100 to 50 is refused. The form stays usable with what was typed, so changing
    // the upper limit to 500 is enough for the second OK to store it.
    test::tippen(form->von, s("100"));
    test::tippen(form->bis, s("50"));
    // Answers the message box in which the refusal is told.
    messages.answerMessage(frame::ResultOk);
    EXPECT_FALSE(form->okClick());
    EXPECT_TRUE(messages.shownTexts().join(s("|")).contains(s("liegt unter \"von\""))) << messages.shownTexts().join(s("|")).toStdString();
    EXPECT_EQ(live("nummern"), 0);
    test::tippen(form->bis, s("500"));
    ASSERT_TRUE(form->okClick());
    EXPECT_EQ(live("nummern", s("num_ckey = '30_' AND num_nvon = 100 AND num_nbis = 500")), 1);
}

TEST_P(EigenschaftenFormTest, ABadFilterIsNamedAndNothingSaved) {
    const qint64 id = ordner(s("40_"), s("AUF"), 11, s("Alt"));
    auto form = oeffnen({id, s("40_"), {}, 11, false, s("auftrag")});
    // The doubled equals sign makes the condition unreadable, and the message quotes the filter
    // just as it was typed.
    test::tippen(form->filter, s("auf_nstatus = = 11"));
    messages.answerMessage(frame::ResultOk);
    EXPECT_FALSE(form->okClick());
    EXPECT_TRUE(messages.shownTexts().join(s("|")).contains(s("Die Filterbedingung \"auf_nstatus = = 11\"")));
}

TEST_P(EigenschaftenFormTest, ArticleFolderDefaultsBuildTheFieldTable) {
    const qint64 id = ordner(s("60_"), s("S1_0"), 2, s("Bleche"));
    // The sub-folder shows whether the definitions are passed on: it has no fields of its own
    // before the save.
    const qint64 kind = ordner(s("61_"), s("60_"), 2);
    {
        auto form = oeffnen({id, s("60_"), {}, 2, true, s("artikel")});
        ASSERT_TRUE(seiten(*form).contains(s("Vorgaben")));
        form->seiten->setCurrentIndex(int(seiten(*form).indexOf(s("Vorgaben"))));
        // The arguments are name, type and short name; the short names become columns of the
        // folder's table.
        form->feldHinzufuegen(s("Werkstoff"), s("Text"), s("werkstoff"));
        form->feldHinzufuegen(s("Dicke"), s("Numerisch"), s("dicke"));
        // The Yes has to be queued before OK, because the question about passing on the defaults
        // comes during the save.
        messages.answerMessage(frame::ResultYes);  // pass the definitions on
        ASSERT_TRUE(form->okClick()) << messages.shownTexts().join(s(" | ")).toStdString();
    }
    EXPECT_TRUE(messages.shownTexts().join(s("|")).contains(s("Möchten Sie die Vorgaben an untergeordnete Objekte vererben?"))) << messages.shownTexts().join(s(" | ")).toStdString();
    // feldtabelle builds the table's name from the folder's id. Saving the definitions creates the
    // table, before any article has values in it.
    ASSERT_TRUE(schema::tableNames(*db).contains(feldtabelle(id))) << messages.shownTexts().join(s(" | ")).toStdString();
    EXPECT_EQ(live("afelder", s("afe_nkatid = %1").arg(kind)), 2) << "the sub-folder got copies";
    {
        auto form = oeffnen({id, s("60_"), {}, 2, false, s("artikel")});
        // This short name has an umlaut and a space in it and is not accepted as a column name.
        form->feldHinzufuegen(s("Höhe"), s("Numerisch"), s("hö he"));
        messages.answerMessage(frame::ResultOk);
        ASSERT_TRUE(form->okClick()) << "a bad short name is told; the save goes on";
    }
    EXPECT_TRUE(messages.shownTexts().join(s("|")).contains(s("Felder konnten in Datenbank nicht angelegt werden")));
    // Two row columns come on top of the three named here, so five means that the refused field
    // added no sixth.
    EXPECT_EQ(schema::tableColumns(*db, feldtabelle(id)).size(), 5u) << "nartid, werkstoff, dicke and the row columns";
}

TEST_P(EigenschaftenFormTest, BallsOfOrdersAndInvoicesAreKeptApart) {
    {
        auto auftraege = oeffnen({0, s("AUF"), {}, 11, false, s("auftrag")});
        // The form has six balls for a type code. The block ends before the next form is opened,
        // so what is seen later was read from the stored settings.
        ASSERT_EQ(auftraege->kugeln.size(), 6u);
        ASSERT_NE(auftraege->kugeln[0].position, nullptr) << "orders show balls on positions";
        auftraege->seiten->setCurrentIndex(int(seiten(*auftraege).indexOf(s("Kugeln"))));
        test::tippen(auftraege->kugeln[0].kurz, s("Eilt"));
        auftraege->kugeln[0].sichtbar->setChecked(true);
        ASSERT_TRUE(auftraege->okClick());
    }
    auto rechnungen = oeffnen({0, s("RE"), {}, 13, false, s("auftrag")});
    // Type 13 has to come up empty although the caption of the same ball was just saved for type
    // 11.
    EXPECT_EQ(rechnungen->kugeln[0].kurz->text(), QString()) << "invoices have captions of their own";
    auto wieder = oeffnen({0, s("AUF"), {}, 11, false, s("auftrag")});
    EXPECT_EQ(wieder->kugeln[0].kurz->text(), s("Eilt"));
    EXPECT_TRUE(wieder->kugeln[0].sichtbar->isChecked());
    // The setting's name holds the ball's number, counted from 1, and the type code, so kugeln[0]
    // is x1_11. A ball that was not ticked reads back as F.
    EXPECT_EQ(frame::getglobsetting(s("x1_11_sichtbar"), {}, s("Kugeln")), s("T"));
    EXPECT_EQ(frame::getglobsetting(s("x2_11_sichtbar"), {}, s("Kugeln")), s("F"));
}

// The folder kind by type code: the options offered and the one clicked stored on OK; a folder
// reached without its node ("Neuer Eintrag", type 0) offers the kinds of its own type; other
// types offer none.
TEST_P(EigenschaftenFormTest, TheFolderKindIsOfferedByTypeCodeAndStored) {
    // In each case the type of the stored folder and the type the caller passes are kept apart,
    // because only the second row lets them differ. Options are counted from 1, and 0 goes with
    // the type that offers none.
    const struct Fall {
        int typ;        // of the folder row
        int knotenTyp;  // passed by the caller
        QStringList arten;
        int gewaehlt;   // 1-based option clicked
    } faelle[] = {
        {1, 1, {s("Kunden"), s("Lieferanten"), s("Vertreter"), s("Zentrale"), s("Sonstige"), s("Interessenten")}, 2},
        {1, 0, {s("Kunden"), s("Lieferanten"), s("Vertreter"), s("Zentrale"), s("Sonstige"), s("Interessenten")}, 6},
        {8, 8, {s("Firma"), s("Abteilung"), s("Arbeitsgruppe"), s("Sonstige")}, 2},
        {40, 40, {s("ohne Aufteilung"), s("Aufteilung nach KW")}, 2},
        {41, 41, {s("ohne Aufteilung"), s("Aufteilung nach Tagen")}, 2},
        {4041, 4041, {s("ohne Aufteilung"), s("Aufteilung nach Tagen")}, 1},
        {11, 11, {}, 0},
    };
    int nr = 0;
    for (const Fall& f : faelle) {
        // Names the case in each failure message of this round, since the checks are the same
        // lines for all cases.
        SCOPED_TRACE(QStringLiteral("Typ %1 als %2").arg(f.typ).arg(f.knotenTyp).toStdString());
        // The keys run from 901_ to 907_, so that each round has a folder of its own.
        const QString key = QStringLiteral("%1_").arg(900 + ++nr);
        const qint64 id = ordner(key, s("X"), f.typ);
        auto form = oeffnen({id, key, {}, f.knotenTyp, false, {}});
        ASSERT_TRUE(form->geoeffnet());
        // Address folders say what their kind does to the documents' address boxes.
        EXPECT_EQ(form->hinweis != nullptr, f.typ == 1);
        if (form->hinweis) {
            EXPECT_TRUE(form->hinweis->toPlainText().contains(s("Analog gilt dies bei 'Lieferanten' für die Preisanfragen, Bestellungen")));
        }
        if (f.arten.isEmpty()) {
            EXPECT_EQ(form->art, nullptr);
            // Without options there is nothing to click or to store, so the case ends here.
            continue;
        }
        ASSERT_NE(form->art, nullptr);
        const QList<QRadioButton*> optionen = form->art->findChildren<QRadioButton*>();
        QStringList texte;
        for (QRadioButton* o : optionen)
            texte << o->text();
        // Compares texts and order together; the order matters because an option's place is the
        // number stored for it.
        EXPECT_EQ(texte, f.arten);
        // Turns the 1-based choice into a list index. QList::value gives null when there are too
        // few options, which the next check reports instead of a crash.
        QRadioButton* wahl = optionen.value(f.gewaehlt - 1);
        ASSERT_TRUE(wahl);
        // Clicks near the left edge at half height, where the round indicator is. The middle of
        // the widget can lie beyond the button's text when the widget is stretched, and a click
        // there would select nothing.
        QTest::mouseClick(wahl, Qt::LeftButton, {}, QPoint(6, wahl->height() / 2));
        ASSERT_TRUE(form->okClick()) << messages.shownTexts().join(s(" | ")).toStdString();
        // kat_nart holds the place of the option and not its text: Lieferanten is stored as 2 and
        // Interessenten as 6.
        EXPECT_EQ(scalar(s("SELECT kat_nart FROM kategorien WHERE kat_nid = ?"), {id}).toInt(), f.gewaehlt);
        // A second form is built from the stored row, so the tick checked below cannot come from
        // the widget that was clicked.
        auto wieder = oeffnen({id, key, {}, f.knotenTyp, false, {}});
        ASSERT_NE(wieder->art, nullptr);
        EXPECT_TRUE(wieder->art->findChildren<QRadioButton*>().value(f.gewaehlt - 1)->isChecked()) << "the stored kind is shown again";
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, EigenschaftenFormTest, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
