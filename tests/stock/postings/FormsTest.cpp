// The hand-posting forms offscreen over the small stock: what the manual posting shows on
// opening, what taking a parcel and typing a number do, a run from its buttons; the transfer
// and the production report from their "Buchen".
#include "frame/core/AppContext.h"
#include "frame/dialogs/MessageService.h"
#include "platform/db/SqlText.h"
#include "platform/db/StoredValues.h"
#include "schema/Fields.h"
#include "schema/NewTenant.h"
#include "schema/Registry.h"
#include "stock/postings/forms/BestandsbuchungForm.h"
#include "stock/postings/forms/ProduktionForm.h"
#include "stock/postings/forms/UmbuchungForm.h"
#include "tests/stock/postings/PostingsFixture.h"
#include "tests/support/Bildschirmfoto.h"
#include "tests/support/SchemaTables.h"
#include "tests/support/TestDatabases.h"
#include "tests/support/Tippen.h"
#include "ui/base/BaseButton.h"
#include "ui/base/BaseComboText.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QLocale>
#include <QSqlQuery>
#include <QTableWidget>
#include <QTest>

using namespace mivo;
using namespace mivo::test;
using db::Value;
namespace F = mivo::fields;
namespace A = F::artlager;
namespace O = F::auftrag;
namespace D = F::auftragdetail;
using stock::postings::forms::BestandsbuchungForm;

namespace {

// Adds an application context to the posting tests, because the forms also work with state outside
// their constructor arguments, such as the refresh flag checked further down.
class FormsTest : public PostingsTest {
protected:
    void SetUp() override {
        PostingsTest::SetUp();
        frame::AppContext& c = app.context();
        // The context only points to the database. A test that points it at another one has to put
        // this one back before the other is destroyed.
        c.tenant.database = &db();
        c.user.nuserlogin = 7;
    }
    frame::ScopedAppContext app;
};

// Formats with the default locale, so the expected texts follow the machine the tests run on: 7
// with three places is "7,000" in German and "7.000" in the C locale.
QString zahl(double d, int stellen) { return QLocale().toString(d, 'f', stellen); }

// "Menge" overtyped key by key and left with Tab.
void mengeTippen(BestandsbuchungForm& f, const char* menge) {
    // A failed ASSERT leaves only this helper; the calling test goes on and then fails at its own
    // checks.
    ASSERT_TRUE(fokussieren(f.menge));
    // Selects the old content first, so that the typed digits replace it instead of being inserted
    // into it.
    QTest::keyClick(f.menge, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(f.menge, QString::fromLatin1(menge));
    QTest::keyClick(f.menge, Qt::Key_Tab);
}

// Returns the id of the position, which is what the form takes. The form shows it as order number
// and position, so "AU-7" and "2" read "AU-7/2".
qint64 position(Lager& x, const char* nummer, const char* pos) {
    const qint64 auf = x.f.insert(O::kTable, {{O::auf_nstatus, Value(11)}, {O::auf_cfaufnr, Value(nummer)}});
    return x.f.insert(D::kTable, {{D::adt_naufid, Value(auf)}, {D::adt_npos, Value(pos)}});
}

}  // namespace

TEST_P(FormsTest, ManualPostingOpensEmptyWithoutArticle) {
    Lager x(db());
    // 0 stands for no article and no position.
    BestandsbuchungForm f(db(), 0, 0);
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Lagerbuchungen"));
    EXPECT_EQ(f.posten->rowCount(), 0);
    EXPECT_EQ(f.gesamtbestand->text(), zahl(0, 3));
    EXPECT_TRUE(f.position->text().isEmpty());
    EXPECT_EQ(f.datum->date(), QDate::currentDate());
    EXPECT_EQ(f.menge->value(), 0.0);
}

TEST_P(FormsTest, ManualPostingOpensOnTheArticlesFirstParcelAndThePosition) {
    Lager x(db());
    // The parcel in "Halle 2" is created first on purpose: if the list followed the order of
    // insertion, it would come out on top and the check for "Halle 1" would fail.
    x.f.parcel(x.profil, x.halle2, "3", {}, QStringLiteral("C9"), {{A::ala_nh, Value::numeric(dec("2500"), 2)}});
    x.f.parcel(x.profil, x.halle1, "4", {}, QStringLiteral("C1"), {{A::ala_nh, Value::numeric(dec("6000"), 2)}});
    const qint64 pos = position(x, "AU-7", "2");
    BestandsbuchungForm f(db(), x.profil, pos);
    ASSERT_EQ(f.posten->rowCount(), 2);
    EXPECT_EQ(f.posten->item(0, 0)->text(), QStringLiteral("Halle 1")) << "by place name";
    // From here on the fields must show the first listed parcel, C1 with 6000, and not the one
    // created first, C9 with 2500.
    EXPECT_EQ(f.lagerort->displayValue(), QStringLiteral("Halle 1"));
    EXPECT_EQ(f.charge->text(), QStringLiteral("C1"));
    EXPECT_EQ(f.laenge->value(), 6000.0);
    EXPECT_TRUE(f.laenge->isEnabled()) << "the article asks for its length";
    EXPECT_FALSE(f.breite->isEnabled());
    // The total covers both parcels, 3 + 4, and not just the one taken into the fields.
    EXPECT_EQ(f.gesamtbestand->text(), zahl(7, 3));
    EXPECT_EQ(f.position->text(), QStringLiteral("AU-7/2"));
    EXPECT_EQ(f.nadtid(), pos);
    EXPECT_EQ(f.nummer->text(), QStringLiteral("Profil"));
}

TEST_P(FormsTest, ManualPostingModesShowTheirControls) {
    Lager x(db());
    BestandsbuchungForm f(db(), 0, 0);
    // isVisible is false for every child of a window that is not shown, so without this the checks
    // for visible controls could not succeed.
    f.show();
    struct Fall {
        int option;
        bool zielort, zielposition;
    };
    // Mode 1 comes after 3 and 4, so it has to hide controls that were really showing before.
    // Starting with it would only prove that they are hidden at the beginning.
    for (const Fall& c : {Fall{3, true, false}, Fall{4, false, true}, Fall{1, false, false}, Fall{2, false, false}}) {
        SCOPED_TRACE(c.option);
        f.modus->button(c.option)->click();
        // The button ids in the group are the numeric values of the posting modes; changing one
        // without the other breaks this.
        EXPECT_EQ(int(f.art()), c.option);
        EXPECT_EQ(f.lagerort2->isVisible(), c.zielort);
        EXPECT_EQ(f.von->isVisible(), c.zielort);
        EXPECT_EQ(f.position2->isVisible(), c.zielposition);
        EXPECT_EQ(f.position2Oeffnen->isVisible(), c.zielposition);
    }
}

TEST_P(FormsTest, ManualPostingTakesTheArticleByNumberOrId) {
    Lager x(db());
    x.f.parcel(x.schraube, x.halle1, "5");
    BestandsbuchungForm f(db(), 0, 0);
    f.show();
    f.nummer->setText(QStringLiteral("sch"));
    // setText clears the modified flag and does not count as user input, so the test sets the flag
    // and calls the handlers itself. The tests below that use tippen go through real key events
    // instead.
    f.nummer->setModified(true);
    f.nummerGetippt(f.nummer->text());
    ASSERT_TRUE(f.treffer->isVisible());
    EXPECT_EQ(f.treffer->item(0, 0)->text(), QStringLiteral("Schraube"));
    // "sch" fits only the screw, so leaving the field takes it without a choice from the list,
    // fills the parcels and closes the list.
    f.nummerVerlassen();
    EXPECT_EQ(f.artikel(), x.schraube);
    EXPECT_EQ(f.posten->rowCount(), 1);
    EXPECT_FALSE(f.treffer->isVisible());

    // "ID" followed by the key addresses the article directly, whatever its number is.
    f.nummer->setText(QStringLiteral("ID%1").arg(x.profil));
    f.nummer->setModified(true);
    f.nummerGetippt(f.nummer->text());
    EXPECT_FALSE(f.treffer->isVisible()) << "an id takes no list";
    f.nummerVerlassen();
    EXPECT_EQ(f.artikel(), x.profil);
    EXPECT_EQ(f.artikelBox->value(), x.profil);

    f.nummer->setText(QStringLiteral("gibt es nicht"));
    f.nummer->setModified(true);
    f.nummerGetippt(f.nummer->text());
    f.nummerVerlassen();
    // The profile was selected before. Text without a match has to clear it, or a posting would go
    // to an article that the field no longer names.
    EXPECT_EQ(f.artikel(), 0) << "nothing matched: no article";
    EXPECT_EQ(f.posten->rowCount(), 0);
}

// Typed as the user types: a beginning of a number with one hit is taken on Tab, although Tab
// goes into the list of hits, and "ins Lager" books the typed quantity on the article at once.
TEST_P(FormsTest, ATypedBeginningWithOneHitIsTakenOnTabAndBooked) {
    Lager x(db());
    const qint64 p1 = x.f.parcel(x.schraube, x.halle1, "5");
    BestandsbuchungForm f(db(), 0, 0);
    tippen(f.nummer, QStringLiteral("schr"));
    EXPECT_FALSE(f.treffer->isVisible());
    EXPECT_EQ(f.artikel(), x.schraube);
    EXPECT_EQ(f.artikelBox->value(), x.schraube);
    EXPECT_EQ(f.nummer->text(), QStringLiteral("Schraube"));
    EXPECT_EQ(f.lagerort->displayValue(), QStringLiteral("Halle 1")) << "its parcel taken";

    // Switched after the article was taken, which must not lose the article or its parcel.
    f.modus->button(2)->click();
    mengeTippen(f, "3");
    // The message appears while the click is still being handled, so its answer has to be queued
    // beforehand.
    messages.answerMessage(frame::ResultOk);
    f.cmdBuchen->click();
    EXPECT_EQ(messages.shown().back().text, QStringLiteral("gebucht"));
    // The receipt goes to the parcel that was taken with the article: 5 + 3 = 8.
    EXPECT_EQ(x.f.stock(p1), dec("8"));
    x.invariantenPruefen();
}

// Of several hits none is taken by Tab: the user chooses in the list.
TEST_P(FormsTest, ATypedBeginningWithSeveralHitsWaitsForTheChoice) {
    Lager x(db());
    // With this article "schr" has two hits. "Schrank" sorts before "Schraube", so the screw is in
    // row 1, and clicking that row shows that the clicked one is taken and not simply the first.
    x.f.article(QStringLiteral("Schrank"));
    BestandsbuchungForm f(db(), 0, 0);
    tippen(f.nummer, QStringLiteral("schr"));
    ASSERT_TRUE(f.treffer->isVisible());
    EXPECT_EQ(f.treffer->rowCount(), 2);
    EXPECT_EQ(f.artikel(), 0);
    // A double click is a click and its second press, as the mouse sends them.
    const QPoint zeile = f.treffer->visualItemRect(f.treffer->item(1, 0)).center();
    QTest::mouseClick(f.treffer->viewport(), Qt::LeftButton, {}, zeile);
    QTest::mouseDClick(f.treffer->viewport(), Qt::LeftButton, {}, zeile);
    EXPECT_EQ(f.artikel(), x.schraube);
}

// A new tenant comes with its stock place: "ins Lager" finds it by the typed beginning of its
// name, and the receipt lies there.
TEST_P(FormsTest, ANewTenantReceivesIntoTheStockPlaceItComesWith) {
    // Declared before the connection and therefore destroyed after it, so the scratch database is
    // no longer in use when it goes.
    ScratchDatabase leer(GetParam());
    auto neu = leer.connect();
    schema::createTenantSchema(*neu);
    neu->setCatalog(&schema::Registry::instance());
    // The form gets the database as an argument, but the context must name the same one, or the
    // two would work on different tenants.
    app.context().tenant.database = neu.get();
    namespace R = F::artikel;
    const qint64 welle = insertKeyedRow(*neu, QString::fromLatin1(R::kTable), QString::fromLatin1(R::art_nid),
                                        {{QString::fromLatin1(R::art_nnr), QStringLiteral("A-00001")},
                                         {QString::fromLatin1(R::art_ckbez), QStringLiteral("Welle")},
                                         {QString::fromLatin1(R::art_llager), true}});
    {
        // The block ends the form's life before the queries below and before the context changes
        // back.
        BestandsbuchungForm f(*neu, 0, 0);
        f.modus->button(2)->click();
        // Typed in lower case although the number is "A-00001": the search ignores case.
        tippen(f.nummer, QStringLiteral("a-0"));
        // Without the article the rest of the input would only lead to a refusal, so the test
        // stops here.
        ASSERT_EQ(f.artikel(), welle);
        tippen(f.lagerort->textBox(), QStringLiteral("haupt"));
        EXPECT_EQ(f.lagerort->displayValue(), QStringLiteral("Hauptlager"));
        mengeTippen(f, "5");
        messages.answerMessage(frame::ResultOk);
        f.cmdBuchen->click();
        EXPECT_EQ(messages.shown().back().text, QStringLiteral("gebucht"));
    }
    namespace P = F::lagerplatz;
    // The literal for false differs between the engines, so it is appended from the connection
    // instead of being written into the text. Deleted rows are left out, so the row count below
    // means live parcels.
    QSqlQuery q = neu->exec(db::sqlText(u"SELECT {}, {}, {} FROM {} WHERE {} = ? AND \"row_deleted\" = ", A::ala_nlagid, A::ala_nbestand,
                                        A::ala_nartid, A::kTable, A::ala_nartid) +
                                neu->falseLiteral(),
                            {welle});
    ASSERT_TRUE(q.next());
    const qint64 platz = q.value(0).toLongLong();
    EXPECT_EQ(q.value(1).toDouble(), 5.0);
    EXPECT_FALSE(q.next()) << "one parcel";
    // Looks the place up by the id stored in the parcel, which proves where the goods lie and not
    // just what the form displayed.
    EXPECT_EQ(neu->scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", P::lpl_cbez, P::kTable, P::lpl_nid), {platz}).toString().trimmed(),
              QStringLiteral("Hauptlager"));
    EXPECT_TRUE(db::storedBool(neu->scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", P::lpl_lstd, P::kTable, P::lpl_nid), {platz})))
        << "the default place of postings";
    // neu is destroyed at the end of this test, and the context would be left with a dangling
    // pointer.
    app.context().tenant.database = &db();
}

TEST_P(FormsTest, ManualPostingBookedFromTheFormKeepsItsFields) {
    Lager x(db());
    const qint64 p1 = x.f.parcel(x.schraube, x.halle1, "10");
    BestandsbuchungForm f(db(), x.schraube, 0);
    f.show();
    f.modus->button(1)->click();
    // Set directly, since this test is about what the form does after booking and not about
    // typing.
    f.menge->setValue(4);
    messages.answerMessage(frame::ResultOk);
    f.cmdBuchen->click();
    EXPECT_EQ(messages.shown().back().text, QStringLiteral("gebucht"));
    EXPECT_EQ(x.f.stock(p1), dec("6"));
    // 10 - 4 = 6, shown without reopening the form.
    EXPECT_EQ(f.gesamtbestand->text(), zahl(6, 3)) << "list and total rebuilt";
    EXPECT_EQ(f.menge->value(), 4.0) << "ready to repeat";
    EXPECT_TRUE(f.isVisible());

    // A refused transfer keeps "Buchen u. Schließen" from closing.
    f.modus->button(3)->click();
    // The quantity of 4 is still in its field from the first run, so the unknown target place is
    // the only thing wrong with this transfer.
    f.lagerort2->setDisplayValue(QStringLiteral("Halle 9"));
    messages.answerMessage(frame::ResultOk);
    f.cmdBuchenSchliessen->click();
    EXPECT_EQ(messages.shown().back().text, QStringLiteral("Lagerort nicht gefunden"));
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(x.f.stock(p1), dec("6"));
    x.invariantenPruefen();
}

TEST_P(FormsTest, TransferAndProductionReportBookFromTheirForms) {
    Lager x(db());
    const qint64 p1 = x.f.parcel(x.schraube, x.halle1, "10");
    {
        // Three lines typed, the middle one without article: the other two move, the middle
        // one is named, and the form closes so that nothing is moved twice.
        // The lines' article boxes offer products, assemblies and laser parts.
        db().exec(db::sqlText(u"UPDATE {} SET {} = 1 WHERE {} = ?", F::artikel::kTable, F::artikel::art_nfert, F::artikel::art_nid),
                  {x.schraube});
        stock::postings::forms::UmbuchungForm u(db());
        EXPECT_EQ(u.windowTitle(), QStringLiteral("Umbuchungen"));
        EXPECT_EQ(u.zeilen.artikel.size(), 12u);
        tippen(u.vonLagerort->textBox(), QStringLiteral("Halle 1"));
        tippen(u.nachLagerort->textBox(), QStringLiteral("Halle 2"));
        // The typed names must have been resolved to ids; otherwise the lines would be refused for
        // their places and the test would say nothing about the missing article.
        ASSERT_EQ(u.vonLagerort->value(), x.halle1);
        ASSERT_EQ(u.nachLagerort->value(), x.halle2);
        // Types a quantity into a line, counted from 0, and leaves it with Tab so that the box
        // takes the text over as its value.
        const auto menge = [&u](int zeile, const char* text) {
            QDoubleSpinBox* box = u.zeilen.mengen[std::size_t(zeile)];
            ueberschreiben(box, QString::fromLatin1(text));
            QTest::keyClick(box, Qt::Key_Tab);
        };
        tippen(u.zeilen.artikel[0]->textBox(), QStringLiteral("Schraube"));
        menge(0, "2");
        menge(1, "1");
        tippen(u.zeilen.artikel[2]->textBox(), QStringLiteral("Schraube"));
        menge(2, "3");
        ASSERT_EQ(u.zeilen.artikel[0]->value(), x.schraube);
        ASSERT_EQ(u.zeilen.artikel[1]->value(), 0);
        // Cleared first, so that finding it set at the end shows that this run asked for the
        // refresh.
        frame::appContext().refresh.laktualisieren = false;
        messages.answerMessage(frame::ResultOk);
        // Found by its object name, which therefore must not be changed in the form alone.
        u.findChild<QAbstractButton*>(QStringLiteral("cmdOk"))->click();
        EXPECT_EQ(messages.shown().back().title, QStringLiteral("Umbuchung"));
        // Index 1 is reported as "Zeile 2" because the user counts from 1. Issue and receipt are
        // separate postings, so the one missing article is named twice.
        EXPECT_EQ(messages.shown().back().detail,
                  QStringLiteral("Zeile 2, Abgang: kein Artikel eingegeben\nZeile 2, Zugang: kein Artikel eingegeben"));
        // The lines with 2 and 3 moved, so 5 of the 10 are left here while the article's total
        // does not change.
        EXPECT_EQ(x.f.stock(p1), dec("5"));
        EXPECT_EQ(x.bestand(x.schraube), dec("10"));
        // The refused line is not dropped silently: each half leaves a movement row that carries
        // the error text.
        EXPECT_EQ(x.bewegungen(db::sqlText(u"TRIM({}) = ?", F::lagerbewegungen::lag_cerror),
                               {QStringLiteral("kein Artikel eingegeben")}),
                  2);
        // A partly refused run still closes as accepted, unlike the manual posting, which stays
        // open on a refusal.
        EXPECT_EQ(u.result(), QDialog::Accepted);
        EXPECT_TRUE(frame::appContext().refresh.laktualisieren);
    }
    {
        stock::postings::forms::ProduktionForm p(db());
        EXPECT_EQ(p.windowTitle(), QStringLiteral("Produktionsmeldungen"));
        EXPECT_EQ(p.zeilen.artikel.size(), 15u);
        p.lagerort->setValue(x.halle2);
        p.zeilen.artikel[0]->setValue(x.profil);
        p.zeilen.mengen[0]->setValue(3);
        p.buchen();
        // The profile had no stock, so the 3 reported as produced are all there is.
        EXPECT_EQ(x.bestand(x.profil), dec("3"));
    }
    {
        // A refused component is named after the run; what went through stays.
        x.f.insert(F::stueckliste::kTable, {{F::stueckliste::stu_nartid, Value(x.schraube)},
                                            {F::stueckliste::stu_nuartid, Value(x.dienst)},
                                            {F::stueckliste::stu_nmenge, Value::numeric(dec("1"), 3)}});
        stock::postings::forms::ProduktionForm p(db());
        p.lagerort->setValue(x.halle1);
        // The parts list makes the service article, which is not a stock article, a component of
        // the screw. Index 2 appears in the message as "Zeile 3".
        p.zeilen.artikel[2]->setValue(x.schraube);
        p.zeilen.mengen[2]->setValue(1);
        messages.answerMessage(frame::ResultOk);
        p.buchen();
        EXPECT_EQ(messages.shown().back().title, QStringLiteral("Produktionsmeldung"));
        EXPECT_EQ(messages.shown().back().detail, QStringLiteral("Zeile 3, Montage: Kein Lagerteil"));
        // The 5 left by the transfer plus the 1 produced: the receipt of the product stands
        // although its component was refused.
        EXPECT_EQ(x.f.stock(p1), dec("6"));
    }
    x.invariantenPruefen();
}

// Typed as the user types and posted by the form's own "Buchen": the typed date reaches every
// movement; "Abbrechen" closes without posting.
TEST_P(FormsTest, LineFormsPostWhatIsTypedOrNothingOnCancel) {
    Lager x(db());
    x.f.parcel(x.schraube, x.halle1, "10");
    db().exec(db::sqlText(u"UPDATE {} SET {} = 1 WHERE {} = ?", F::artikel::kTable, F::artikel::art_nfert, F::artikel::art_nid), {x.schraube});
    const QDate tag(2026, 2, 3);
    // The cases share one stock and run in this order, so bestand is the running total: the
    // transfers leave 10, the report adds 2, and the cancelled report must leave those 12 alone.
    struct Fall {
        const char* was;
        bool umbuchung;
        const char* knopf;
        int bewegungen;       // on the typed date
        const char* bestand;  // of the article afterwards
    } faelle[] = {
        {"transfer", true, "cmdOk", 2, "10"},
        {"transfer cancelled", true, "cmdAbbrechen", 0, "10"},
        {"production report", false, "cmdOk", 1, "12"},
        {"production report cancelled", false, "cmdAbbrechen", 0, "12"},
    };
    // The count by date includes the earlier cases and goes 2, 2, 3, 3. Comparing it with the
    // count before gives what each case added: 2, 0, 1, 0.
    int vorher = 0;
    for (const Fall& c : faelle) {
        SCOPED_TRACE(c.was);
        // Owns the dialog of one round. datum and zeilen point into it and are valid only until
        // the round ends.
        std::unique_ptr<QDialog> form;
        QDateEdit* datum = nullptr;
        stock::postings::forms::ArtikelZeilen* zeilen = nullptr;
        if (c.umbuchung) {
            auto* u = new stock::postings::forms::UmbuchungForm(db());
            form.reset(u);
            tippen(u->vonLagerort->textBox(), QStringLiteral("Halle 1"));
            tippen(u->nachLagerort->textBox(), QStringLiteral("Halle 2"));
            datum = u->datum;
            zeilen = &u->zeilen;
        } else {
            auto* p = new stock::postings::forms::ProduktionForm(db());
            form.reset(p);
            tippen(p->lagerort->textBox(), QStringLiteral("Halle 1"));
            datum = p->datum;
            zeilen = &p->zeilen;
        }
        ASSERT_TRUE(fokussieren(datum));
        // Digits only: the date field moves on from day to month to year by itself. This depends
        // on its display format having that order with a four-digit year, which the ASSERT below
        // confirms.
        QTest::keyClicks(datum, "03022026");
        QTest::keyClick(datum, Qt::Key_Tab);
        ASSERT_EQ(datum->date(), tag);
        tippen(zeilen->artikel[0]->textBox(), QStringLiteral("Schraube"));
        ueberschreiben(zeilen->mengen[0], QStringLiteral("2"));
        // Leaving the box makes the typed text its value before the button is pressed.
        QTest::keyClick(zeilen->mengen[0], Qt::Key_Tab);
        QTest::mouseClick(form->findChild<QAbstractButton*>(QString::fromLatin1(c.knopf)), Qt::LeftButton);
        // A case that expects movements must end accepted, a cancelled one rejected.
        EXPECT_EQ(form->result(), c.bewegungen > 0 ? QDialog::Accepted : QDialog::Rejected);
        const int jetzt = x.bewegungen(db::sqlText(u"{} = ?", F::lagerbewegungen::lag_dldate), {tag});
        EXPECT_EQ(jetzt - vorher, c.bewegungen);
        vorher = jetzt;
        // Two movements leave the total at 10 because a transfer's issue and receipt cancel out;
        // the single receipt of the report raises it to 12.
        EXPECT_EQ(x.bestand(x.schraube), dec(c.bestand));
    }
    EXPECT_TRUE(messages.problems().isEmpty()) << messages.problems().join(u'\n').toStdString();
    x.invariantenPruefen();
}

// The picture of the manual posting for the review (MIVO_SHOT_BESTANDSBUCHUNG names the file;
// under Xvfb).
TEST_P(FormsTest, Screenshot) {
    const QString datei = qEnvironmentVariable("MIVO_SHOT_BESTANDSBUCHUNG");
    // Limited to one engine, since each further one would write its picture to the same file.
    if (datei.isEmpty() || GetParam() != db::Engine::SQLite)
        GTEST_SKIP() << "no screenshot asked";
    Lager x(db());
    x.f.parcel(x.profil, x.halle1, "4", {}, QStringLiteral("C1"), {{A::ala_nh, Value::numeric(dec("6000"), 2)}});
    x.f.parcel(x.profil, x.halle2, "3", {}, QStringLiteral("C9"), {{A::ala_nh, Value::numeric(dec("2500"), 2)}});
    BestandsbuchungForm f(db(), x.profil, position(x, "AU-7", "2"));
    // Mode 3, so that the controls for the target place are in the picture too.
    f.modus->button(3)->click();
    f.move(0, 0);
    f.show();
    bildschirmfoto(datei);
}

// Runs every FormsTest case once for each engine that engines() returns, with the engine in the
// test's name. Without it the TEST_P bodies would be compiled but not run.
INSTANTIATE_TEST_SUITE_P(Engines, FormsTest, ::testing::ValuesIn(engines()), EngineParamName());
