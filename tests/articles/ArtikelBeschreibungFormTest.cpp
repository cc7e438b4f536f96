/*
 * Drives the article description page and the translation dialog as a user would, by typing,
 * clicking and changing tabs, then checks widgets, shown messages and database rows. The fixture
 * builds a small article database with two languages, and a host form opens the article and its
 * extension record as cursors, which the page edits. Input stays in those cursors until okClick
 * stores it, so the tests look at the cursor before saving and query the tables after it. Messages
 * pile up in one shared list, which is why many checks note its size first and look at the tail.
 * Answers to questions are queued before the action that asks them.
 */
#include "ArticleTenant.h"

#include "articles/ArtikelSpeichern.h"
#include "articles/forms/ArtikelBeschreibung.h"
#include "articles/forms/ArtikelBeschreibungSeiten.h"
#include "articles/forms/Gewichtsdialog.h"
#include "articles/forms/Translate.h"
#include "platform/db/Cursor.h"
#include "ui/base/BaseButton.h"
#include "ui/base/BaseCheckBox.h"
#include "ui/base/BaseComboArtikel.h"
#include "ui/base/BaseEdit.h"
#include "ui/base/BaseGrid.h"
#include "ui/base/BaseTextBox.h"
#include "ui/base/CursorTableModel.h"
#include "tests/support/Tippen.h"

#include <QDir>
#include <QLabel>
#include <QPixmap>
#include <QTabBar>
#include <QTableView>
#include <QVBoxLayout>

using namespace mivo;

namespace {

// The directory is created first because QPixmap::save does not create missing folders. No test
// reads the pictures back, so they do not decide whether a test passes.
void speichereBild(QWidget& w, const QString& name) {
    QDir().mkpath(QStringLiteral("/tmp/shots/artdesc"));
    w.grab().save(QStringLiteral("/tmp/shots/artdesc/%1.png").arg(name));
}

// A small article form around the page: the article and its extension record as cursors.
class Gastform : public ui::StandardForm2 {
public:
    // Builds the form in the order the page depends on: main record, extension record, page, then
    // init. The stand is taken by reference and handed on to the page, so the caller declares it
    // before the form and it is destroyed after it.
    Gastform(const ui::FormSetup& setup, qint64 nid, articles::ArtikelFormStand& stand) : StandardForm2(setup) {
        autosperr = false;
        offen = openMainRecord(QStringLiteral("artikel"), QStringLiteral("art_nid"), nid, QStringLiteral("nicht gefunden"));
        // Leaving here keeps seite null, so a test must assert offen before it touches the page.
        if (!offen)
            return;
        session().openTable(QStringLiteral("artzusatz"), QStringLiteral("artzusatz"),
                            db::OpenSpec::byKey(QStringLiteral("arz_nartid"), session().cursor(QStringLiteral("artikel"))->id()));
        // An article without an extension record gets one appended in the cursor and linked by the
        // article's id, so the page finds a current row there in either case. The row is not
        // written here; it is a pending change of the session.
        if (session().cursor(QStringLiteral("artzusatz"))->rowCount() == 0) {
            auto& z = *session().cursor(QStringLiteral("artzusatz"));
            z.appendWithDefaults();
            z.setValue(QStringLiteral("arz_nartid"), session().cursor(QStringLiteral("artikel"))->id());
        }
        // The form is passed as Qt parent as well, so it deletes the page together with itself.
        seite = new articles::ArtikelBeschreibung(*this, stand, this);
        // Grants whatever right the page asks for, so a disabled control in these tests comes from
        // the state of the article and not from missing permissions.
        seite->setRechte([](const QString&, int) { return true; });
        contentLayout()->addWidget(seite);
        resize(1000, 760);
        // Overwrites the earlier result: from here on, offen means that both the record was opened
        // and init succeeded.
        offen = init();
    }
    // False until the constructor body has run far enough, so a form that failed to open reads as
    // closed.
    bool offen = false;
    articles::ArtikelBeschreibung* seite = nullptr;
};

class ArtikelBeschreibungForm : public test::ArticleTenant {
protected:
    void SetUp() override {
        ArticleTenant::SetUp();
        test::createSchemaTables(*db, {"stueckliste", "stueckliste2", "auftrag", "artikellng", "sprachen", "artzusatz",
                                       "artikel_logikal"});
        // Clears the languages first so that the two inserted below are the whole list. Their
        // order matters: the first one stands for the article's own texts, and later checks rely
        // on exactly two language tabs.
        db->exec(QStringLiteral("DELETE FROM sprachen"));
        for (const char* name : {"Deutsch", "Englisch"})
            insert(QStringLiteral("sprachen"), QStringLiteral("spr_nid"),
                   {{QStringLiteral("spr_clang"), QString::fromUtf8(name)}});
    }
    // Hands out a plain pointer to the fixture's database, so a form built from it must be gone
    // before the fixture is torn down.
    ui::FormSetup setup(const QString& name = QStringLiteral("artikel")) {
        ui::FormSetup s;
        s.database = db.get();
        s.formName = name;
        s.typeCode = 2;
        return s;
    }
    // The fixed values are inserted after the caller's map and replace equal keys, so number,
    // short text, kind and weight mode cannot be overridden through mehr. The short text follows
    // from the number: "X" becomes "Teil X", which the later checks expect.
    qint64 artikel(const QString& nr, int art, QVariantMap mehr = {}) {
        mehr.insert(QStringLiteral("art_nnr"), nr);
        mehr.insert(QStringLiteral("art_ckbez"), QStringLiteral("Teil ") + nr);
        mehr.insert(QStringLiteral("art_nfert"), art);
        mehr.insert(QStringLiteral("art_ngewart"), 1);
        return insert(QStringLiteral("artikel"), QStringLiteral("art_nid"), mehr);
    }
    // Puts komponente into the bill of material of besitzer with quantity 1. Calling it twice with
    // the same pair gives two lines, which the where-used test needs.
    void zeile(qint64 besitzer, qint64 komponente, const QString& pos) {
        insert(QStringLiteral("stueckliste"), QStringLiteral("stu_nid"),
               {{QStringLiteral("stu_nartid"), besitzer}, {QStringLiteral("stu_nuartid"), komponente},
                {QStringLiteral("stu_cpos"), pos}, {QStringLiteral("stu_nmenge"), 1}});
    }
};

TEST_P(ArtikelBeschreibungForm, MaterialPageChecksEntriesAndKeepsThemInTheBuffer) {
    artikel(QStringLiteral("DUP"), 0);
    artikel(QStringLiteral("ALT"), 0, {{QStringLiteral("art_lerledigt"), true}});
    artikel(QStringLiteral("REV"), 0, {{QStringLiteral("art_crev"), QStringLiteral("B")}});
    articles::ArtikelFormStand stand;
    // Id 0 opens an article that is not stored yet. The stand starts out fresh too, so the checks
    // below show what typing a number changes in it.
    Gastform form(setup(), 0, stand);
    ASSERT_TRUE(form.offen);
    form.show();
    auto& s = *form.seite;

    test::tippen(s.nummer, QStringLiteral("M-1"));
    EXPECT_EQ(stand.nid, -1) << "a typed number is the user's";
    EXPECT_TRUE(stand.nummerGetippt);
    EXPECT_FALSE(s.nummer->hasFocus()) << "accepted: the focus moves on";

    // Duplicates are allowed by default: a live holder of number and revision is only told.
    const struct {
        const char* nr;
        bool warnung;
    } nummern[] = {{"dup", true}, {"ALT", false}, {"REV", false}, {"M-1", false}};
    // The form's article has no revision and is not retired. "dup" meets the stored "DUP", so case
    // is ignored; "ALT" is held by a retired article and "REV" by one with revision B, so neither
    // counts as a duplicate. "M-1" is the number typed a moment ago and exists nowhere in the
    // table.
    for (const auto& f : nummern) {
        const qsizetype vorher = messages.shownTexts().size();
        test::tippen(s.nummer, QString::fromUtf8(f.nr));
        EXPECT_FALSE(s.nummer->hasFocus()) << f.nr;
        EXPECT_EQ(messages.shownTexts().mid(vorher).contains(QStringLiteral("Nr./Revision ist bereits vorhanden")),
                  f.warnung)
            << f.nr;
    }

    const struct {
        const char* ean;
        bool meldung;
    } eans[] = {{"4006381333931", false}, {"400638133393A", true}, {"", false}};
    const auto neue = [&](qsizetype seit) { return messages.shownTexts().mid(seit); };
    // The weighted digits before the last place of 4006381333931 add up to 89, and the check digit
    // 1 makes 90, a multiple of ten. With "A" in the last place the sum stays 89 and the message
    // appears. The empty entry passes.
    for (const auto& f : eans) {
        const qsizetype vorher = messages.shownTexts().size();
        test::tippen(s.ean, QString::fromUtf8(f.ean));
        EXPECT_EQ(neue(vorher).contains(QStringLiteral("Fehlerhafte EAN")), f.meldung) << f.ean;
    }
    qsizetype vorher = messages.shownTexts().size();
    test::tippen(s.ean, QStringLiteral("400638133393A"));
    ASSERT_TRUE(test::fokussieren(s.ean));
    // Leaves the field a second time without changing it. The first leave came with the typing
    // above, hence the expected count of two.
    QTest::keyClick(s.ean, Qt::Key_Tab);
    EXPECT_EQ(neue(vorher).count(QStringLiteral("Fehlerhafte EAN")), 2) << "told on every leave, changed or not";
    EXPECT_EQ(form.session().cursor(QStringLiteral("artikel"))->value(QStringLiteral("art_cean")).toString().trimmed(),
              QStringLiteral("400638133393A"))
        << "the value stays";

    test::tippen(s.kurzbez, QStringLiteral("  Blech 2 mm "));
    EXPECT_EQ(s.langbez->toPlainText(), QStringLiteral("Blech 2 mm")) << "short text into the empty long text";
    test::tippen(s.kurzbez, QStringLiteral("Blech 3 mm"));
    EXPECT_EQ(s.langbez->toPlainText(), QStringLiteral("Blech 2 mm")) << "a long text is never overwritten";

    EXPECT_TRUE(s.gewicht->isEnabled()) << "no bill of material: weights are free";
    EXPECT_FALSE(s.gewichtManuell->isEnabled());
    EXPECT_FALSE(s.ersatz->isEnabled()) << "replacement only while retired";
    EXPECT_TRUE(s.uebersetzenKnopf->isVisibleTo(&form));

    vorher = messages.shownTexts().size();
    // Must run before a dialog is registered below, since it checks the answer given when there is
    // none.
    s.gewichtBerechnen();
    EXPECT_TRUE(neue(vorher).contains(QStringLiteral("Gewichtsberechnung nicht verfügbar")));

    // The weight dialog of its subsystem: its weight, and on Yes its dimensions, go into the article.
    articles::registriereGewichtsdialog([](qint64, const articles::GewichtsWerte& w) {
        articles::GewichtsAntwort a;
        a.gewicht = *articles::Decimal::parse(u"12.5");
        a.werte = w;
        a.werte.hoch = articles::Decimal(2000);
        a.werte.werkstoff = QStringLiteral("S235");
        return std::optional<articles::GewichtsAntwort>(a);
    });
    // Queued before the call because the question comes up inside gewichtBerechnen.
    messages.answerMessage(frame::ResultYes);
    s.gewichtBerechnen();
    articles::registriereGewichtsdialog({});
    auto* art = form.session().cursor(QStringLiteral("artikel"));
    EXPECT_EQ(art->value(QStringLiteral("art_ngew")).toDecimal().shortest(), QStringLiteral("12.5"));
    EXPECT_EQ(art->value(QStringLiteral("art_nhoch")).toDecimal().shortest(), QStringLiteral("2000"));
    EXPECT_EQ(art->value(QStringLiteral("art_cwerks")).toString().trimmed(), QStringLiteral("S235"));

    // A picture in a mapped folder is stored as the share every workstation reaches.
    QPixmap punkt(40, 20);
    punkt.fill(Qt::darkCyan);
    ASSERT_TRUE(punkt.save(folder.filePath(QStringLiteral("teil.png"))));
    // The rule has to exist before the picture is set: bildSetzen uses it to turn the path in the
    // temporary folder into O:\teil.png, and showing the picture needs the way back.
    s.pfade.addRule(QStringLiteral("O:"), folder.path());
    s.bildSetzen(folder.filePath(QStringLiteral("teil.png")));
    EXPECT_EQ(art->value(QStringLiteral("art_mbild")).toString(), QStringLiteral("O:\\teil.png"));
    EXPECT_FALSE(s.bild->pixmap().isNull()) << "shown through the same mapping";

    auto& seiten = *s.seiten;
    ASSERT_EQ(seiten.count(), 11);
    ASSERT_EQ(seiten.currentIndex(), seiten.seite(QStringLiteral("Details")));
    auto* fehlt = seiten.widget(0)->findChild<QLabel*>(QStringLiteral("nichtVerfuegbar"));
    ASSERT_NE(fehlt, nullptr);
    EXPECT_EQ(fehlt->text(), QStringLiteral("Details nicht verfügbar"));
    seiten.setCurrentIndex(seiten.seite(QStringLiteral("Zusatztext")));
    seiten.setCurrentIndex(seiten.seite(QStringLiteral("Details")));
    EXPECT_EQ(seiten.widget(0)->findChildren<QLabel*>(QStringLiteral("nichtVerfuegbar")).size(), 1) << "built once";

    // 6000 mm by 250 mm is 1,500,000 square millimetres, or 1.5 square metres, which the Logikal
    // page shows with four decimals and a comma.
    art->setValue(QStringLiteral("art_nbhoch"), 6000);
    art->setValue(QStringLiteral("art_nabwlng"), 250);
    seiten.setCurrentIndex(seiten.seite(QStringLiteral("Logikal")));
    EXPECT_EQ(seiten.beschichtung->text(), QStringLiteral("1,5000"));
    seiten.setCurrentIndex(seiten.seite(QStringLiteral("EK-Preise")));
    EXPECT_EQ(seiten.einheit->text(), QStringLiteral("per Stück"));
    // This article has no bill of material, so the hint that the purchase price comes from one
    // stays hidden. The assembly test below checks the opposite case.
    EXPECT_FALSE(seiten.ekHinweis->isVisibleTo(&form));
    seiten.setCurrentIndex(0);
    speichereBild(form, QStringLiteral("beschreibung-material"));

    // Read before saving, so the queries below do not depend on the cursor after okClick.
    const qint64 id = art->id();
    ASSERT_TRUE(form.okClick()) << messages.shownTexts().join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(scalar(QStringLiteral("SELECT art_cname FROM artikel WHERE art_nid = ?"), {id}).toString().trimmed(),
              QStringLiteral("Blech 2 mm"));
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT art_nbhoch FROM artikel WHERE art_nid = ?"), {id}).toDouble(), 6000);
}

// The picture buttons tell what they could not do: "X" and "O" without a picture, "O" with a
// picture whose file is gone; "X" on a picture removes it.
TEST_P(ArtikelBeschreibungForm, PictureButtonsSayWhatTheyCouldNotDo) {
    // The path lies in the test folder, but no file is ever created there, which gives both a
    // stored picture path and a missing file.
    const QString fehlt = folder.filePath(QStringLiteral("weg.png"));
    struct Fall {
        const char* name;
        QString bild;
        // A pointer to member lets the table name the button while the page does not exist yet; it
        // is resolved against the page of the form opened for that case.
        ui::BaseButton* articles::ArtikelBeschreibung::*knopf;
        QString meldung;
        QString bildDanach;
    };
    const QString keinBild = QStringLiteral("Zu diesem Artikel ist kein Bild hinterlegt.");
    const Fall faelle[] = {
        {"X ohne Bild", {}, &articles::ArtikelBeschreibung::bildEntfernen, keinBild, {}},
        {"O ohne Bild", {}, &articles::ArtikelBeschreibung::bildOeffnen, keinBild, {}},
        {"O mit fehlender Datei", fehlt, &articles::ArtikelBeschreibung::bildOeffnen,
         QStringLiteral("Die Bilddatei %1 wurde nicht gefunden.").arg(QDir::toNativeSeparators(fehlt)), fehlt},
        {"X mit Bild", fehlt, &articles::ArtikelBeschreibung::bildEntfernen, {}, {}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // The first eight characters of the case names, such as "O ohne B" and "O mit fe", differ,
        // so every case gets its own article number.
        const qint64 id = artikel(QString::fromUtf8(f.name).left(8), 0, {{QStringLiteral("art_mbild"), f.bild}});
        articles::ArtikelFormStand stand;
        Gastform form(setup(), id, stand);
        ASSERT_TRUE(form.offen);
        form.show();
        const qsizetype vorher = messages.shownTexts().size();
        (form.seite->*f.knopf)->click();
        const QStringList gezeigt = messages.shownTexts().mid(vorher);
        // Compares the complete list of new messages, so an additional message or question would
        // fail as well. Removing a stored picture is expected to happen silently even though its
        // file is missing.
        EXPECT_EQ(gezeigt, f.meldung.isEmpty() ? QStringList{} : QStringList{f.meldung});
        EXPECT_EQ(form.session().cursor(QStringLiteral("artikel"))->value(QStringLiteral("art_mbild")).toString().trimmed(), f.bildDanach);
    }
}

TEST_P(ArtikelBeschreibungForm, AssemblyReplacementWhereUsedAndLanguageTexts) {
    // X is a retired assembly: being retired opens the replacement box, and its line with C makes
    // the weights depend on the bill of material. B uses X twice and O uses it once.
    const qint64 x = artikel(QStringLiteral("X"), 2, {{QStringLiteral("art_lerledigt"), true}});
    zeile(x, artikel(QStringLiteral("C"), 0), QStringLiteral("1"));
    const qint64 r = artikel(QStringLiteral("R"), 0);
    const qint64 b = artikel(QStringLiteral("B"), 2);
    const qint64 oben = artikel(QStringLiteral("O"), 2);
    zeile(b, x, QStringLiteral("1"));
    zeile(b, x, QStringLiteral("2"));
    zeile(oben, x, QStringLiteral("1"));
    zeile(r, oben, QStringLiteral("1"));  // R holds O: replacing X in O would put R below itself
    // Makes X the replacement of B, so the page of X must name "Teil B" as the article it stands
    // in for.
    db->exec(QStringLiteral("UPDATE artikel SET art_nersatz = ? WHERE art_nid = ?"), {x, b});

    articles::ArtikelFormStand stand;
    stand.nid = x;
    Gastform form(setup(), x, stand);
    ASSERT_TRUE(form.offen);
    form.show();
    auto& s = *form.seite;
    EXPECT_EQ(s.ersatzFuer->text(), QStringLiteral("Teil B"));
    EXPECT_TRUE(s.ersatz->isEnabled());
    EXPECT_FALSE(s.gewicht->isEnabled()) << "an assembly weighs by its bill of material";
    EXPECT_TRUE(s.gewichtManuell->isEnabled());
    s.gewichtManuell->click();
    EXPECT_TRUE(s.gewicht->isEnabled() && s.dinGewicht->isEnabled());
    // The second click takes the manual flag back, so the rest of the test and the save run with
    // the original state.
    s.gewichtManuell->click();

    auto& seiten = *s.seiten;
    seiten.setCurrentIndex(seiten.seite(QStringLiteral("Stücklisten")));
    // Fetches the cursor by name on each call, so the count reflects the list as it is after a tab
    // change, a click or a replacement.
    const auto zeilen = [&] { return form.session().cursor(QStringLiteral("curSt"))->rowCount(); };
    EXPECT_EQ(zeilen(), 2) << "B and O once each";
    seiten.details->click();
    EXPECT_EQ(zeilen(), 3) << "B twice with details";
    seiten.details->click();

    s.ersatzVerlassen();
    EXPECT_TRUE(messages.shownTexts().isEmpty()) << "an unchanged box asks nothing";
    messages.answerMessage(frame::ResultYes);
    // Sets the box in code, which is why the leave handler is called directly afterwards. It shows
    // two texts: the question, answered by the queued Yes, and the report of the bill of material
    // that was skipped.
    s.ersatz->setSelectedID(r);
    s.ersatzVerlassen();
    const QStringList gezeigt = messages.shownTexts();
    ASSERT_EQ(gezeigt.size(), 2) << gezeigt.join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(gezeigt[0], QStringLiteral("Möchten Sie diesen Artikel in allen Stücklisten ersetzen?"));
    EXPECT_TRUE(gezeigt[1].contains(QStringLiteral("O Teil O"))) << gezeigt[1].toStdString();
    // These counts are taken before okClick, so the replacement in the bills of material is
    // already in the database and does not wait for the form to be saved. Both lines of B now hold
    // R, while the one of O still holds X.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM stueckliste WHERE stu_nartid = ? AND stu_nuartid = ?"), {b, r}).toInt(), 2);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM stueckliste WHERE stu_nartid = ? AND stu_nuartid = ?"), {oben, x}).toInt(), 1);
    seiten.setCurrentIndex(seiten.seite(QStringLiteral("EK-Preise")));
    EXPECT_EQ(seiten.ekHinweis->text(), QStringLiteral("EK-Preis ergibt sich aus der Stückliste"));
    EXPECT_FALSE(seiten.ekPreis->isEnabled());
    seiten.setCurrentIndex(seiten.seite(QStringLiteral("Stücklisten")));
    EXPECT_EQ(zeilen(), 1) << "only O still uses X";

    // The second language tab edits the article's English texts.
    ASSERT_EQ(s.sprachen->count(), 2);
    // The same short text box serves both languages. Choosing tab 1 points it at the English text,
    // and going back to tab 0 must show the article's own text unchanged, after which one save
    // stores both.
    s.spracheWaehlen(1);
    test::tippen(s.kurzbez, QStringLiteral("Sheet"));
    ASSERT_FALSE(s.kurzbez->hasFocus()) << "accepted: the focus moves on";
    s.spracheWaehlen(0);
    EXPECT_EQ(s.kurzbez->text().trimmed(), QStringLiteral("Teil X"));
    speichereBild(form, QStringLiteral("beschreibung-baugruppe"));
    ASSERT_TRUE(form.okClick()) << messages.shownTexts().join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(scalar(QStringLiteral("SELECT ars_ckbez FROM artikellng WHERE ars_nartid = ?"), {x}).toString().trimmed(),
              QStringLiteral("Sheet"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT art_ckbez FROM artikel WHERE art_nid = ?"), {x}).toString().trimmed(),
              QStringLiteral("Teil X"));
}

TEST_P(ArtikelBeschreibungForm, TranslateWritesOneRowPerArticleAndLanguage) {
    // Gives three languages. The first is left out because it stands for the article's own texts,
    // so two articles with two remaining languages each make the four rows expected below.
    insert(QStringLiteral("sprachen"), QStringLiteral("spr_nid"), {{QStringLiteral("spr_clang"), QStringLiteral("Italienisch")}});
    const qint64 a = artikel(QStringLiteral("T1"), 0), b = artikel(QStringLiteral("T2"), 1);
    {
        articles::Translate form(setup(QStringLiteral("translate")), {a, b});
        ASSERT_TRUE(form.geoeffnet());
        form.show();
        ASSERT_EQ(form.liste->model()->rowCount(), 4);
        EXPECT_EQ(form.liste->model()->index(0, 0).data().toString(), QStringLiteral("T1 Teil T1"));
        EXPECT_EQ(form.liste->model()->index(0, 1).data().toString(), QStringLiteral("Englisch"));
        EXPECT_FALSE(form.liste->model()->flags(form.liste->model()->index(0, 0)) & Qt::ItemIsEditable);
        for (int row = 0; row < 4; ++row)
            ASSERT_TRUE(form.liste->model()->setData(form.liste->model()->index(row, 2), QStringLiteral("Text %1").arg(row),
                                                     Qt::EditRole));
        speichereBild(form, QStringLiteral("translate"));
        ASSERT_TRUE(form.okClick()) << messages.shownTexts().join(QStringLiteral(" | ")).toStdString();
    }
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM artikellng")).toInt(), 4);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM artikellng WHERE ars_nartid = ?"), {b}).toInt(), 2);

    const qsizetype vorher = messages.shownTexts().size();
    // With no articles the form reports the reason itself and stays closed, so callers have to ask
    // geoeffnet before showing it.
    articles::Translate leer(setup(QStringLiteral("translate")), {});
    EXPECT_FALSE(leer.geoeffnet());
    EXPECT_EQ(messages.shownTexts().mid(vorher), QStringList{QStringLiteral("Es sind keine Artikel ausgewählt.")});
}

// Runs each parameterised test of this fixture once for every entry of test::engines(), with the
// engine in the test name.
INSTANTIATE_TEST_SUITE_P(Engines, ArtikelBeschreibungForm, ::testing::ValuesIn(test::engines()),
                         test::EngineParamName());

}  // namespace
