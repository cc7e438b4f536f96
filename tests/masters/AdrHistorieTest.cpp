/*
 * Checks the history, activities and position lists of the address form, and the opening of
 * documents and articles from them. Records are inserted directly into the tables, the form is
 * opened and the page shown, and the lists are then read from the cursors behind the grids. Other
 * entry forms are replaced by callbacks registered with the navigator, which record the arguments
 * they were called with. These registrations and the application context outlive a single test, so
 * TearDown has to undo them.
 */
#include "AdresseFormFixture.h"

#include "masters/AdressHistorie.h"
#include "masters/forms/AdrAktivitaeten.h"
#include "masters/forms/AdrHistorie.h"
#include "masters/forms/AdrVorgang.h"
#include "masters/forms/AdressSeitenrahmen.h"
#include "ui/base/BaseGrid.h"
#include "ui/base/CursorTableModel.h"
#include "ui/base/FieldText.h"
#include "navigator/services/StartForm.h"

#include <QCheckBox>
#include <QDateTime>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

using namespace mivo;
using masters::AdrSeite;

namespace {

// Dates are set relative to the current year, because the history opens on that year and fixed
// dates would drop out of view.
class AdrHistorieTest : public test::AdresseFormFixture {
protected:
    // The registered callbacks hold references to local variables of the test that set them. Left
    // in place, they would write to variables that no longer exist when a later test opens a
    // document. The plant is set back to 0 for the same reason of not leaking state, and the base
    // class comes last.
    void TearDown() override {
        nav::unregisterEntryForm(QStringLiteral("auftrag"));
        nav::unregisterEntryForm(QStringLiteral("artikel"));
        frame::appContext().nav.akt_nwerid = 0;
        AdresseFormFixture::TearDown();
    }
    // Inserts one sales document; art is its kind, such as 11 for the orders and 13 for the
    // invoices below. The creation date, not another date on the document, decides its year. The
    // fixed values are put in after mehr and would replace the same keys there.
    qint64 beleg(qint64 adr, int art, const QString& nr, const QDateTime& erstellt, double wert = 100, QVariantMap mehr = {}) {
        mehr.insert(QStringLiteral("auf_nadrid"), adr);
        mehr.insert(QStringLiteral("auf_nstatus"), art);
        mehr.insert(QStringLiteral("auf_cfaufnr"), nr);
        mehr.insert(QStringLiteral("auf_derst"), erstellt);
        mehr.insert(QStringLiteral("auf_nwertv"), wert);
        return insert(QStringLiteral("auftrag"), QStringLiteral("auf_nid"), mehr);
    }
    // Tasks live in aufgaben but share the column prefix auf_ with documents in auftrag, so ids of
    // the two must not be mixed up. Type 1 is an ordinary task.
    qint64 aufgabe(qint64 adr, const QDate& datum, const QString& betreff, const QString& zeit, int typ = 1) {
        return insert(QStringLiteral("aufgaben"), QStringLiteral("auf_nid"),
                      {{QStringLiteral("auf_nadrid"), adr}, {QStringLiteral("auf_ddate"), datum},
                       {QStringLiteral("auf_cbetreff"), betreff}, {QStringLiteral("auf_ctime"), zeit},
                       {QStringLiteral("auf_ntyp"), typ}});
    }
    // Shows the page before fetching it. The first visit also picks the sales or the purchase
    // side, so data that influences this must be stored before the form opens.
    masters::AdrHistorie* historie(masters::AdresseForm& f) {
        f.seiten()->zeigen(AdrSeite::Historie);
        return qobject_cast<masters::AdrHistorie*>(f.seiten()->inhalt(AdrSeite::Historie));
    }
    // The numbers a document tab lists, in its order.
    static QStringList liste(masters::HistorieSeite& s, int index, const char* feld = "auf_cfaufnr") {
        // The tab is brought to the front first, so the list is read in the state a user would see
        // after choosing it.
        s.basepageframe1->setCurrentIndex(index);
        QStringList out;
        ui::BaseGrid* g = s.liste(index);
        // A tab without a grid returns a marker text instead of an empty list, so it cannot pass
        // for a list that has no documents.
        if (!g)
            return {QStringLiteral("<no list>")};
        // Reading the cursor behind the grid gives the rows in the order of the list, so a
        // comparison checks the sorting as well.
        const db::Cursor* c = g->cursorModel()->cursor();
        for (int r = 0; r < c->rowCount(); ++r)
            out << c->value(r, c->fieldIndex(QString::fromLatin1(feld))).toString().trimmed();
        return out;
    }
    // Reads a single cell without switching tabs. The tab must have a list and the row must exist,
    // so the tests call liste on it first.
    static db::Value wertIn(masters::HistorieSeite& s, int index, int zeile, const char* feld) {
        const db::Cursor* c = s.liste(index)->cursorModel()->cursor();
        return c->value(zeile, c->fieldIndex(QString::fromLatin1(feld)));
    }
    // Read once when the fixture is built, so the records and the expectations of a test use the
    // same year.
    const int jahr = QDate::currentDate().year();
};

TEST_P(AdrHistorieTest, SalesDocumentsAreListedByKindUnderTheYearTheyWereCreatedIn) {
    // A rate of 7 differs from the 19 used when a document names no VAT row, so the two gross
    // amounts show which rate was applied.
    const qint64 ust = insert(QStringLiteral("umsatzsteuer"), QStringLiteral("ums_nid"), {{QStringLiteral("ums_nsatz"), 7}});
    // Created in December but with auf_deing in January of the next year: the one document that
    // tells which of the two dates the year filter uses.
    beleg(firm, 11, QStringLiteral("A-DEZ"), QDateTime(QDate(jahr - 1, 12, 20), QTime(9, 0)), 100,
          {{QStringLiteral("auf_deing"), QDate(jahr, 1, 5)}});
    beleg(firm, 11, QStringLiteral("A-MAERZ"), QDateTime(QDate(jahr, 3, 1), QTime(9, 0)));
    beleg(firm, 11, QStringLiteral("A-OHNE"), QDateTime(QDate(jahr, 3, 2), QTime(9, 0)), 100,
          {{QStringLiteral("auf_lohne"), true}});
    const qint64 storniert = beleg(firm, 13, QStringLiteral("R-STORNO"), QDateTime(QDate(jahr, 2, 1), QTime(9, 0)), 100,
                                   {{QStringLiteral("auf_lstorno"), true}, {QStringLiteral("auf_nust"), ust}});
    beleg(firm, 13, QStringLiteral("R-OHNE-UST"), QDateTime(QDate(jahr, 1, 1), QTime(9, 0)), 100);
    // Belongs to the contact, not to the company. It must stay out of the company's lists, also
    // when every year is shown.
    beleg(contact, 11, QStringLiteral("A-KONTAKT"), QDateTime(QDate(jahr, 3, 1), QTime(9, 0)));
    // Two part payments for one invoice: 30.5 on the 3rd and 12 on the 9th. They should come out
    // as one sum and the later date, without doubling the invoice line.
    for (const auto& [betrag, tag] : std::vector<std::pair<double, int>>{{30.5, 3}, {12, 9}})
        insert(QStringLiteral("zahlungen"), QStringLiteral("zah_nid"),
               {{QStringLiteral("zah_naufid"), storniert}, {QStringLiteral("zah_nbetrag"), betrag},
                {QStringLiteral("zah_ddatum"), QDate(jahr, 2, tag)}});

    auto form = open(firm);
    masters::AdrHistorie* h = historie(*form);
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->innen->currentIndex(), 0) << "no creditor number: the sales side";
    masters::HistorieSeite& v = *h->Historie1;
    EXPECT_EQ(v.basepageframe1->currentIndex(), 0) << "the overview first";
    EXPECT_EQ(v.text1->text(), QString::number(jahr));

    // schritt changes the filter, then the tab reiter is read and compared with belege.
    struct Case {
        const char* name;
        std::function<void()> schritt;
        int reiter;
        QStringList belege;
    };
    // The filter carries over from case to case. command3 goes back to last year, alle then lifts
    // the year limit, and in the last case alle brings it back and command4 moves forward from
    // last year to this one. The newest document comes first, as A-MAERZ before A-DEZ shows.
    const std::vector<Case> cases = {
        {"this year: a marked 'kein Auftrag' is not listed", [] {}, 3, {QStringLiteral("A-MAERZ")}},
        {"the year before: the December order dated January", [&] { v.command3->click(); }, 3, {QStringLiteral("A-DEZ")}},
        {"every year", [&] { v.alle->click(); }, 3, {QStringLiteral("A-MAERZ"), QStringLiteral("A-DEZ")}},
        {"invoices, the cancelled one included", [&] { v.alle->click(); v.command4->click(); }, 5,
         {QStringLiteral("R-STORNO"), QStringLiteral("R-OHNE-UST")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.schritt();
        EXPECT_EQ(liste(v, c.reiter), c.belege);
    }
    v.alle->click();
    // While every year is listed the year has no effect, so the year field and both arrows must be
    // off. Joining them with "or" under EXPECT_FALSE fails if even one is still on.
    EXPECT_FALSE(v.text1->isEnabled() || v.command3->isEnabled() || v.command4->isEnabled()) << "every year listed";
    // Returns to the single year, so the cells read below come from the same two invoices as in
    // the last case.
    v.alle->click();
    EXPECT_TRUE(v.text1->isEnabled() && v.command3->isEnabled() && v.command4->isEnabled());
    // The net value of 100 with the 7 % of its VAT row gives 107; the invoice without a VAT row
    // gives 119.
    EXPECT_EQ(wertIn(v, 5, 0, "nbrutto").toDouble(), 107.0);
    EXPECT_EQ(wertIn(v, 5, 1, "nbrutto").toDouble(), 119.0) << "no VAT row: 19 %";
    // 30.5 + 12 = 42.5.
    EXPECT_EQ(wertIn(v, 5, 0, "nzahlbetrag").toDouble(), 42.5);
    EXPECT_EQ(wertIn(v, 5, 1, "nzahlbetrag").toDouble(), 0.0) << "no payment";
    // The later of the two payment dates, the 9th.
    EXPECT_EQ(wertIn(v, 5, 0, "zahldatum").toDate(), QDate(jahr, 2, 9));
    shot(*form, QStringLiteral("historie-vertrieb"));

    // A double-click opens the document in its form: not there yet, then registered.
    const ui::BaseGrid* g = v.liste(5);
    // openauftrag works on the current row, so the first invoice, R-STORNO, has to be selected
    // first.
    const_cast<ui::BaseGrid*>(g)->setCurrentIndex(g->model()->index(0, 0));
    // No form is registered for documents yet, so the call must end in a message.
    h->openauftrag();
    EXPECT_TRUE(said().contains(QStringLiteral("nicht verfügbar"))) << said().toStdString();
    QVariantList geoeffnet;
    // Returning true reports the document as opened; the arguments are kept for the comparison.
    nav::registerEntryForm(QStringLiteral("auftrag"), [&](const nav::EntryFormCall& c) {
        geoeffnet = c.args;
        return true;
    });
    h->openauftrag();
    // The arguments are the document's id, 0, its kind 13 and the address.
    EXPECT_EQ(geoeffnet, (QVariantList{int(storniert), 0, 13, firm}));
    // The document was opened from tab index 5, which is remembered as 6.
    EXPECT_EQ(h->nlastpage, 6);
    ASSERT_TRUE(form->cancelClick());
}

TEST_P(AdrHistorieTest, ACreditorOpensOnPurchasesOnceAndContractWorkIsNeverListed) {
    // A creditor number makes the history open on the purchase side; without one it opens on
    // sales, as the test before shows. It has to be stored before the form reads the address.
    db->exec(QStringLiteral("UPDATE adresse SET adr_ckred = 'K1' WHERE adr_nid = ?"), {firm});
    // Three kinds of purchase document with the same date, so the kind alone decides where they
    // appear: 0 on tab 2, 1 on tab 1, and 3 nowhere.
    for (const auto& [art, nr] : std::vector<std::pair<int, const char*>>{{0, "B-1"}, {3, "LOHN"}, {1, "P-1"}})
        insert(QStringLiteral("bestell"), QStringLiteral("bes_nid"),
               {{QStringLiteral("bes_nadrid"), firm}, {QStringLiteral("bes_nstatus"), art},
                {QStringLiteral("bes_nextid"), QString::fromLatin1(nr)},
                {QStringLiteral("bes_derst"), QDateTime(QDate(jahr, 4, 1), QTime(8, 0))}});
    // Incoming invoices come from a table of their own with other columns, so they are checked
    // through erg_ddatum and not through bes_nextid.
    insert(QStringLiteral("eingangsrg"), QStringLiteral("erg_nid"),
           {{QStringLiteral("erg_nadrid"), firm}, {QStringLiteral("erg_ddatum"), QDate(jahr, 5, 1)}});

    auto form = open(firm);
    masters::AdrHistorie* h = historie(*form);
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->innen->currentIndex(), 1);
    EXPECT_TRUE(h->lvaluepageactive);
    masters::HistorieSeite& e = *h->adresse_einkauf1;
    EXPECT_EQ(liste(e, 2, "bes_nextid"), QStringList{QStringLiteral("B-1")});
    EXPECT_EQ(liste(e, 1, "bes_nextid"), QStringList{QStringLiteral("P-1")});
    EXPECT_EQ(liste(e, masters::kEingangsReiter, "erg_ddatum").size(), 1);
    // The cursor over the whole purchase history is checked too. The tabs alone could not tell
    // whether LOHN was left out or merely has no tab.
    const db::Cursor* alle = form->session().cursor(QStringLiteral("curEinkaufAll"));
    ASSERT_NE(alle, nullptr);
    EXPECT_EQ(alle->rowCount(), 2) << "kind 3 is not part of the purchase history";
    shot(*form, QStringLiteral("historie-einkauf"));

    // Once switched to sales, later visits stay there.
    h->innen->setCurrentIndex(0);
    form->seiten()->zeigen(AdrSeite::Adressdaten);
    form->seiten()->zeigen(AdrSeite::Historie);
    EXPECT_EQ(h->innen->currentIndex(), 0);
    ASSERT_TRUE(form->cancelClick());
}

TEST_P(AdrHistorieTest, ActivitiesShowOneLinePerDateAndSubjectKeepContactsTasksAndSaveDoneMarks) {
    // A day in the middle of the month, so the visit three days earlier falls in the same month
    // and year.
    const QDate heute(jahr, 6, 10);
    aufgabe(firm, heute, QStringLiteral("Anruf"), QStringLiteral("09:00"));
    // Same date and subject as the call above, so the two become one line, which takes its time
    // and id from this later entry.
    const qint64 spaeter = aufgabe(firm, heute, QStringLiteral("Anruf"), QStringLiteral("11:30"));
    // Assigned to the contact only, yet it must appear among the company's activities.
    const qint64 besuch = aufgabe(contact, heute.addDays(-3), QStringLiteral("Besuch"), QStringLiteral("08:00"));
    // Type 901 marks a job description, which is no activity and must not be listed, although its
    // address and date match.
    aufgabe(firm, heute, QStringLiteral("Stelle"), QString(), 901);

    {
        auto form = open(firm);
        form->seiten()->zeigen(AdrSeite::Aktivitaeten);
        auto* a = qobject_cast<masters::AdrAktivitaeten*>(form->seiten()->inhalt(AdrSeite::Aktivitaeten));
        ASSERT_NE(a, nullptr);
        // The cursor belongs to the form's session, so it may be used just until the form is
        // closed at the end of this block.
        const db::Cursor* c = form->session().cursor(QStringLiteral("curaufgaben"));
        ASSERT_NE(c, nullptr);
        ASSERT_EQ(c->rowCount(), 2) << "one line for both calls, none for the job description";
        auto feld = [&](int r, const char* f) { return c->value(r, c->fieldIndex(QString::fromLatin1(f))); };
        // The later date comes first: the calls of the 10th, then the visit of the 7th.
        EXPECT_EQ(feld(0, "text").toString().trimmed(), QStringLiteral("Anruf"));
        EXPECT_EQ(feld(0, "uhrzeit").toString().trimmed(), QStringLiteral("11:30"));
        // The merged line carries the id of the 11:30 call.
        EXPECT_EQ(feld(0, "nr").toInt(), spaeter);
        EXPECT_EQ(feld(1, "text").toString().trimmed(), QStringLiteral("Besuch"));
        shot(*form, QStringLiteral("aktivitaeten"));
        // Ticked, then left without saving: the mark stays unsaved, the contact's task stays attached.
        a->basegrid1->model()->setData(a->basegrid1->model()->index(1, 4), Qt::Checked, Qt::CheckStateRole);
        // The unsaved mark makes the form ask on cancel, so the answer must be ready before the
        // call.
        messages.answerMessage(frame::ResultYes);
        ASSERT_TRUE(form->cancelClick());
    }
    // Showing the page links the contact's task to the company through auf_nadrid2, and this
    // survives the cancel. The done mark is ordinary form data and is dropped.
    EXPECT_EQ(scalar(QStringLiteral("SELECT auf_nadrid2 FROM aufgaben WHERE auf_nid = ?"), {besuch}).toLongLong(), firm);
    EXPECT_FALSE(scalar(QStringLiteral("SELECT auf_lerledigt FROM aufgaben WHERE auf_nid = ?"), {besuch}).toBool());

    // A second form starts from the database, so the mark has to be set again before okClick can
    // store it.
    auto form = open(firm);
    form->seiten()->zeigen(AdrSeite::Aktivitaeten);
    auto* a = qobject_cast<masters::AdrAktivitaeten*>(form->seiten()->inhalt(AdrSeite::Aktivitaeten));
    ASSERT_NE(a, nullptr);
    a->basegrid1->model()->setData(a->basegrid1->model()->index(1, 4), Qt::Checked, Qt::CheckStateRole);
    ASSERT_TRUE(form->okClick()) << said().toStdString();
    EXPECT_TRUE(scalar(QStringLiteral("SELECT auf_lerledigt FROM aufgaben WHERE auf_nid = ?"), {besuch}).toBool());
}

TEST_P(AdrHistorieTest, ANewDocumentTakesThePlantsOnlyFolderOrThePickersAndStopsWithoutFolderOrRight) {
    // neu_vorgang changes the current folder key for the time of the opening. This recognisable
    // value shows whether it is put back afterwards.
    frame::appContext().nav.akt_ckey = QStringLiteral("VORHER");
    // Must equal kat_ctext of the folders created below, which carry the same text.
    frame::appContext().nav.akt_ckategorie = QStringLiteral("Angebote Nord");
    QVariantList geoeffnet;
    QString keyBeimOeffnen;
    nav::registerEntryForm(QStringLiteral("auftrag"), [&](const nav::EntryFormCall& c) {
        geoeffnet = c.args;
        // The key has to be caught while the form is being opened, because it is already restored
        // when neu_vorgang returns.
        keyBeimOeffnen = frame::appContext().nav.akt_ckey;
        return true;
    });
    // Creates a folder of type 10, the same number that is passed to neu_vorgang as the kind of
    // document.
    auto ordner = [&](const QString& key, qint64 werk) {
        return insert(QStringLiteral("kategorien"), QStringLiteral("kat_nid"),
                      {{QStringLiteral("kat_ckey"), key}, {QStringLiteral("kat_ntyp"), 10}, {QStringLiteral("kat_nwerid"), werk},
                       {QStringLiteral("kat_ctext"), QStringLiteral("Angebote Nord")}});
    };
    // One folder belongs to plant 1 and the other to plant 0, so plant 1 has exactly one match and
    // needs no question.
    ordner(QStringLiteral("W1"), 1);
    const qint64 gewaehlt = ordner(QStringLiteral("GEWAEHLT"), 0);
    int gefragt = 0;
    // Builds a picker that gives a fixed answer and counts how often it is asked. The answer is
    // captured by value because the returned function outlives this call; the counter is shared by
    // reference.
    auto picker = [&](const QString& antwort) {
        return [&gefragt, antwort](int) {
            ++gefragt;
            return antwort;
        };
    };
    const auto ja = [](const QString&, int) { return true; };
    const auto nein = [](const QString&, int) { return false; };
    // fragen is the number of times the picker is asked, args what the document form receives and
    // meldung the text shown. Empty args mean that no form opens.
    struct Case {
        const char* name;
        qint64 werk;
        QString antwort;
        bool darf;
        bool ergebnis;
        int fragen;
        QVariantList args;
        QString meldung;
    };
    // For plant 1 the folder argument stays 0 and W1 is handed over through the current key alone.
    // Without a plant the picker is asked, and its key GEWAEHLT is turned into the folder's id as
    // the second argument. The last case still asks once, so the folder is chosen before the right
    // is checked.
    const std::vector<Case> cases = {
        {"the plant's only folder, no question", 1, QString(), true, true, 0, {0, 0, 10, firm, 0}, QString()},
        {"no plant: the picker's folder", 0, QStringLiteral("GEWAEHLT"), true, true, 1, {0, gewaehlt, 10, firm, 0}, QString()},
        {"no folder chosen", 0, QString(), true, false, 1, {}, QStringLiteral("Sie haben keine Kategorie gewählt")},
        {"no right", 0, QStringLiteral("GEWAEHLT"), false, false, 1, {},
         QStringLiteral("Sie haben für diesen Vorgang keine Berechtigung")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared for each case; otherwise the arguments of an earlier opening would remain when a
        // later case opens nothing.
        geoeffnet.clear();
        gefragt = 0;
        // Messages pile up over the cases, so those of the current case are the ones after this
        // count.
        const std::size_t vorher = messages.shown().size();
        frame::appContext().nav.akt_nwerid = c.werk;
        const bool ok = masters::neu_vorgang(*db, firm, 10, picker(c.antwort), c.darf ? masters::VorgangRechte(ja)
                                                                                      : masters::VorgangRechte(nein));
        EXPECT_EQ(ok, c.ergebnis);
        EXPECT_EQ(gefragt, c.fragen);
        EXPECT_EQ(geoeffnet, c.args);
        // When nothing opens, the variable still holds the key of an earlier case and says nothing
        // about this one.
        if (c.ergebnis) {
            EXPECT_EQ(keyBeimOeffnen, c.werk ? QStringLiteral("W1") : QStringLiteral("GEWAEHLT"));
        }
        QStringList neu;
        for (std::size_t i = vorher; i < messages.shown().size(); ++i)
            neu << messages.shown()[i].text;
        EXPECT_EQ(neu.join(QLatin1Char('|')), c.meldung);
        // The old key must be back in all four cases, also when no folder was chosen or the right
        // is missing.
        EXPECT_EQ(frame::appContext().nav.akt_ckey, QStringLiteral("VORHER"));
    }
}

// Calls posanzeigen without a form, on a session of its own, and checks both the shown text and
// the raw values.
TEST_P(AdrHistorieTest, PositionsOfADocumentShowTheSevenColumnsWithRoundedPrices) {
    const qint64 artikel = insert(QStringLiteral("artikel"), QStringLiteral("art_nid"),
                                  {{QStringLiteral("art_nnr"), 4711}, {QStringLiteral("art_ckbez"), QStringLiteral("Welle")}});
    const qint64 auftrag = beleg(firm, 11, QStringLiteral("A-1"), QDateTime(QDate(jahr, 1, 2), QTime(8, 0)));
    // The price 2.5 times 3 gives 7.5, and the missing delivery date must appear as empty text.
    insert(QStringLiteral("auftragdetail"), QStringLiteral("adt_nid"),
           {{QStringLiteral("adt_naufid"), auftrag}, {QStringLiteral("adt_nartid2"), artikel},
            {QStringLiteral("adt_nvk"), 2.5}, {QStringLiteral("adt_nmenge"), 3}});
    insert(QStringLiteral("auftragdetail"), QStringLiteral("adt_nid"),
           {{QStringLiteral("adt_naufid"), auftrag}, {QStringLiteral("adt_nartid2"), artikel}, {QStringLiteral("adt_nvk"), 4},
            {QStringLiteral("adt_nmenge"), 1}, {QStringLiteral("adt_dldate"), QDate(jahr, 3, 15)}});
    // The local variable has the same name as the fixture's method, so the call needs this. The
    // session must stay alive while the cursor reference below is in use.
    auto session = this->session();
    const db::Cursor& pos = masters::posanzeigen(*session, auftrag);
    ASSERT_EQ(pos.rowCount(), 2);
    // As the grid shows them: prices with two places, a delivery date as a date, none blank.
    const auto gezeigt = [&](int zeile, const char* spalte) {
        // Formats with the metadata of the column, as decimal places and date style depend on the
        // field and not on the value: 2.5 becomes "2,50".
        const int f = pos.fieldIndex(QString::fromLatin1(spalte));
        return ui::formatFieldValue(pos.fields()[std::size_t(f)], pos.value(zeile, f)).trimmed();
    };
    const QString datum = QDate(jahr, 3, 15).toString(QStringLiteral("dd.MM.yyyy"));
    const std::vector<std::tuple<int, const char*, QString>> anzeigen = {
        {0, "verkaufspreis", QStringLiteral("2,50")}, {0, "gesamtpreis", QStringLiteral("7,50")}, {0, "lieferdatum", QString()},
        {1, "verkaufspreis", QStringLiteral("4,00")}, {1, "lieferdatum", datum}};
    for (const auto& [zeile, spalte, text] : anzeigen)
        EXPECT_EQ(gezeigt(zeile, spalte), text) << zeile << " " << spalte;
    QStringList spalten;
    // Checks names and order together, since a grid that takes its columns from the cursor depends
    // on both.
    for (const db::FieldMeta& f : pos.fields())
        spalten << f.name;
    EXPECT_EQ(spalten, (QStringList{"artikelnr", "kurzbezeichnung", "langname", "verkaufspreis", "menge", "gesamtpreis",
                                    "lieferdatum"}));
    EXPECT_EQ(pos.value(0, pos.fieldIndex(QStringLiteral("gesamtpreis"))).toDouble(), 7.5);
    EXPECT_EQ(pos.value(0, pos.fieldIndex(QStringLiteral("artikelnr"))).toInt(), 4711);
    EXPECT_EQ(masters::posanzeigen(*session, 0).rowCount(), 0) << "document 0 has no positions";
}

TEST_P(AdrHistorieTest, ADoubleClickOnAPositionOpensItsArticleAndATextPositionNothing) {
    const qint64 welle = insert(QStringLiteral("artikel"), QStringLiteral("art_nid"),
                                {{QStringLiteral("art_nnr"), 4711}, {QStringLiteral("art_ckbez"), QStringLiteral("Welle")}});
    const qint64 blech = insert(QStringLiteral("artikel"), QStringLiteral("art_nid"),
                                {{QStringLiteral("art_nnr"), 815}, {QStringLiteral("art_ckbez"), QStringLiteral("Blech")}});
    const qint64 auftrag = beleg(firm, 11, QStringLiteral("A-1"), QDateTime(QDate(jahr, 1, 2), QTime(8, 0)));
    // Inserted in this order, so the ids put the text line between the two article lines.
    for (const qint64 artikel : {welle, qint64(0), blech})
        insert(QStringLiteral("auftragdetail"), QStringLiteral("adt_nid"),
               {{QStringLiteral("adt_naufid"), auftrag}, {QStringLiteral("adt_nartid2"), artikel}, {QStringLiteral("adt_nmenge"), 1}});
    // A purchase document keeps its positions in bestelldetails, with the article in bdt_nartid
    // instead of adt_nartid2, so the purchase side needs its own check.
    const qint64 bestellung = insert(QStringLiteral("bestell"), QStringLiteral("bes_nid"),
                                     {{QStringLiteral("bes_nadrid"), firm}, {QStringLiteral("bes_nstatus"), 0}});
    insert(QStringLiteral("bestelldetails"), QStringLiteral("bdt_nid"),
           {{QStringLiteral("bdt_nbesid"), bestellung}, {QStringLiteral("bdt_nartid"), blech}});

    auto form = open(firm);
    masters::AdrHistorie* h = historie(*form);
    ASSERT_NE(h, nullptr);
    // There is no current position yet, so the call must report false and open nothing.
    EXPECT_FALSE(h->openartikel()) << "no positions shown yet";
    QVariantList geoeffnet;
    int oeffnungen = 0;
    // Emits the grid's own signal, so the connection from grid to page is tested along with the
    // opening. Both pages have their own grid1.
    const auto doppelklick = [&](masters::HistorieSeite& s, int zeile) {
        ui::BaseGrid* g = s.grid1;
        emit g->doubleClicked(g->model()->index(zeile, 0));
    };
    h->posanzeigen(auftrag);
    ASSERT_EQ(h->Historie1->grid1->model()->rowCount(), 3);
    h->Historie1->basepageframe1->setCurrentIndex(3);  // the orders listed above the positions
    h->posanzeigen(auftrag);
    shot(*form, QStringLiteral("historie-vertrieb-positionen"));
    // As with documents, an article form that is not registered leads to a message.
    doppelklick(*h->Historie1, 0);
    EXPECT_TRUE(said().contains(QStringLiteral("nicht verfügbar"))) << "no article form yet: " << said().toStdString();
    // Counting the calls shows a double opening, which the recorded arguments alone would not
    // reveal.
    nav::registerEntryForm(QStringLiteral("artikel"), [&](const nav::EntryFormCall& c) {
        geoeffnet = c.args;
        ++oeffnungen;
        return true;
    });
    struct Case {
        const char* name;
        std::function<void()> vorher;
        bool einkauf;
        int zeile;
        QVariantList args;  // empty: nothing opens
    };
    // The first three cases use the three sales positions already shown. In order of their ids
    // these are Welle, the text line with article 0, and Blech. The fourth fills the purchase
    // grid, and the fifth empties the sales grid, so it has to come last.
    const std::vector<Case> cases = {
        {"a sales position's article", [] {}, false, 0, {welle}},
        {"a text position opens nothing", [] {}, false, 1, {}},
        {"the row below it", [] {}, false, 2, {blech}},
        {"a supplier position's article", [&] { h->posanzeigeneinkauf(bestellung); }, true, 0, {blech}},
        {"a document without positions", [&] { h->posanzeigen(0); }, false, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        geoeffnet.clear();
        oeffnungen = 0;
        // Fills or empties the grid before the double-click; the first three cases leave it as it
        // is.
        c.vorher();
        masters::HistorieSeite& s = c.einkauf ? *h->adresse_einkauf1 : *h->Historie1;
        doppelklick(s, c.zeile);
        EXPECT_EQ(geoeffnet, c.args);
        EXPECT_EQ(oeffnungen, c.args.isEmpty() ? 0 : 1);
    }
    ASSERT_TRUE(form->cancelClick());
}

// The history queries run against each engine in turn, so sums, sorting and date handling must
// come out the same on all of them.
INSTANTIATE_TEST_SUITE_P(Engines, AdrHistorieTest, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
