/*
 * Drives the article form from opening to saving or cancelling, on a scratch tenant database, and
 * checks the outcome in the form, in the tables and in a second opening. The fixture prepares
 * tables, settings, record locks and a counting page container; its helpers insert an article,
 * open the form on it and enter a remark. Most tests insert, open, show pages by caption, press OK
 * or Cancel, then read the columns back. The page registry, the price calculator and the
 * application context are shared beyond a single form, so what a test registers there has to be
 * taken out again. Dialog answers must be queued before the call that asks for them.
 */
#include "frame/core/AppContext.h"
#include "frame/core/AppEvents.h"
#include "ArticleTenant.h"

#include "articles/forms/ArtikelBeschreibung.h"
#include "articles/forms/ArtikelBeschreibungSeiten.h"
#include "articles/forms/ArtikelForm.h"
#include "ArtikelFormSetup.h"
#include "articles/forms/ArtikelOrdnerSeite.h"
#include "articles/forms/ArtikelSeiten.h"
#include "articles/forms/ArtikelSeitenrahmen.h"
#include "articles/forms/BundeslandSeite.h"
#include "articles/forms/DetailSeitenRegistrierung.h"
#include "articles/forms/Gewichtsdialog.h"
#include "articles/forms/ParameterSeite.h"
#include "articles/forms/ZubehoerSeite.h"
#include "articles/forms/LagerSeite.h"
#include "articles/forms/VertriebstextSeite.h"
#include "ui/base/BaseEditRtf2.h"
#include "frame/core/GlobalSettings.h"
#include "frame/locks/RecordLocks.h"
#include "frame/locks/Sperren.h"
#include "frame/procs/ArticlePrices.h"
#include "platform/db/Cursor.h"
#include "platform/db/RecordLockService.h"
#include "ui/base/BaseButton.h"
#include "ui/base/BaseCheckBox.h"
#include "ui/base/BaseEdit.h"
#include "ui/base/BaseTextBox.h"
#include "ui/base/KatTreeView.h"

#include <QApplication>
#include <QDir>
#include <QScreen>
#include <QFile>
#include <QLabel>
#include <QLayout>
#include <QTabBar>
#include <QTableWidget>
#include <QTreeWidget>
#include <algorithm>
#include <deque>
#include <tuple>
#include <vector>

namespace mivo {
namespace {

using articles::ArtikelAufruf;
using articles::ArtikelForm;
using articles::ArtikelSeitenrahmen;

// Decodes as UTF-8, so captions and messages with umlauts compare equal to the form's own texts.
QString s(const char* t) { return QString::fromUtf8(t); }

// The lock dialog's answers, "Abbrechen" when none is left.
class Sperrdialog : public frame::SperreDialogRunner {
public:
    int run(const frame::SperreContext&) override {
        // Counted before the queue is looked at, so a question answered by the fallback is counted
        // too.
        ++gefragt;
        if (antworten.empty())
            return frame::SperreGiveUp;
        const int a = antworten.front();
        antworten.pop_front();
        return a;
    }
    std::deque<int> antworten;
    int gefragt = 0;
};

// A container of a later subsystem as the page registry hands it over: counts its builds and
// activations.
struct Zaehler {
    int gebaut = 0;
    int aktiviert = 0;
    // Counts the activations flagged as the first one. One build shown twice gives gebaut 1,
    // aktiviert 2, erste 1.
    int erste = 0;
};
class ZaehlContainer : public articles::ArtikelSeite {
public:
    // Keeps a reference to the counters, not a copy: the counts can still be read after the form
    // has destroyed the container, and the counters must outlive it.
    ZaehlContainer(Zaehler& z, QWidget* parent) : ArtikelSeite(parent), z_(z) { ++z_.gebaut; }
    void aktivieren(bool erstes) override {
        ++z_.aktiviert;
        z_.erste += erstes ? 1 : 0;
    }

private:
    Zaehler& z_;
};

// Runs against a tenant database of its own and holds what an opened form points to: the locks,
// the lock dialog and the counters. Forms are locals of the tests, so they are gone before
// TearDown releases these.
class ArtikelFormTest : public test::ArticleTenant {
protected:
    void SetUp() override {
        // The base comes first, because the database, the application context and the scratch
        // folder used below are its members.
        ArticleTenant::SetUp();
        test::createSchemaTables(*db, {"stueckliste", "sollzeit", "artzusatz", "kategorie2", "auftrag", "auftragdetail",
                                       "adtzusatz", "artpreis", "artlager", "lagerplatz", "artikel_vpe", "stugrp",
                                       "ntabelle", "artikellng", "postexte", "kalkpara", "artikel_aufgaben", "sprachen",
                                       "uiconfig", "masartikel"});
        // The settings paths lead into the scratch folder, so the tests work on their own ini file
        // and not on one of the machine.
        context->context().paths.cmivoglobini = folder.filePath(s("mivoglob.ini"));
        context->context().paths.cdefpath = folder.path();
        // Creates the ini file empty, so the path set above names an existing file without any
        // entries.
        QFile ini(folder.filePath(s("mivoglob.ini")));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.close();
        // A calculator that does nothing replaces the real one, so no prices are worked out while
        // these tests save articles.
        frame::setArticlePriceCalculator([](db::DataSession&, qint64, bool) {});
        // The service has to exist before the locks, which are constructed on a reference to it.
        lockService = db::RecordLockService::open(scratch->info());
        locks = std::make_unique<frame::RecordLocks>(*db, *lockService);
        // The factory captures the fixture to reach its counters. It must therefore be
        // unregistered in TearDown, or the registry would keep a pointer to a destroyed fixture.
        articles::registerArtikelSeite(s("stueckliste"), [this](articles::ArtikelSeitenKontext&, QWidget* parent) {
            return new ZaehlContainer(stueckliste, parent);
        });
    }
    // Undoes SetUp backwards: first the registrations, then the locks, then the service they refer
    // to, and last the base with the database.
    void TearDown() override {
        articles::registerArtikelSeite(s("stueckliste"), {});
        frame::setArticlePriceCalculator({});
        locks.reset();
        lockService.reset();
        ArticleTenant::TearDown();
    }

    ui::FormSetup setup() { return test::artikelFormSetup(*db, locks.get(), &sperrdialog); }
    // Grants every right asked for, so missing rights play no part in which pages these tests
    // find.
    static ui::RightsCheck alle() {
        return [](const QString&, int) { return true; };
    }
    // Opens an existing article. The form is returned even when opening failed and is shown only
    // when it succeeded, so the caller has to check geoeffnet() before using the pages.
    std::unique_ptr<ArtikelForm> oeffnen(qint64 id) {
        ArtikelAufruf aufruf;
        aufruf.nid = id;
        auto form = std::make_unique<ArtikelForm>(setup(), aufruf, false, alle());
        if (form->geoeffnet()) {
            form->resize(1007, 652);
            form->show();
        }
        return form;
    }
    // Inserts an article and returns its id. Extra columns come in by value; the kind, number and
    // name set here win over the same keys in v. Number "M-1" gives the name "Artikel M-1".
    qint64 artikel(int art, const QString& nummer, QVariantMap v = {}) {
        v.insert(s("art_nfert"), art);
        v.insert(s("art_nnr"), nummer);
        v.insert(s("art_ckbez"), s("Artikel ") + nummer);
        return insert(s("artikel"), s("art_nid"), v);
    }
    // Stores one setting; without a section it is a plain one. A failed assertion leaves just this
    // helper, while the calling test is marked failed and runs on.
    void einstellen(const QString& key, const QString& value, const QString& section = {}) {
        ASSERT_TRUE(frame::saveglobsetting(key, value, section));
    }
    // Enters a remark as the page would take it: the text is set and confirmed, which brings it
    // into the form's article cursor, then the tab mark is brought up to date. A failed assertion
    // ends the helper, not the calling test.
    static void bemerken(ArtikelForm& form, const QString& text) {
        ASSERT_TRUE(form.seiten->zeigen(s("Bemerkungen")));
        auto* b = form.seiten->inhalt<articles::BemerkungenSeite>(s("Bemerkungen"));
        ASSERT_NE(b, nullptr);
        b->bemerkung->setPlainText(text);
        b->bemerkung->confirm();
        form.seiten->bemerkungMarkieren();
    }
    // The texts shown since the given count of dialogs.
    QStringList texteSeit(std::size_t von) const {
        // The shown messages pile up over the whole test, so a case in a loop notes the count
        // beforehand and reads from there. If nothing was added, the list is empty.
        QStringList t;
        for (std::size_t i = von; i < messages.shown().size(); ++i)
            t << messages.shown()[i].text;
        return t;
    }
    // The column name is put into the SQL text because a name cannot be bound; the id is bound.
    // Trimming drops padding blanks, and NULL, empty and blank columns all come back as an empty
    // string.
    QString feld(const char* f, qint64 id) {
        return scalar(s("SELECT %1 FROM artikel WHERE art_nid = ?").arg(s(f)), {id}).toString().trimmed();
    }
    // Returns an empty string also when the page has no content to read, so show the page first if
    // an empty remark is to mean something.
    static QString bemerkung(ArtikelForm& form) {
        auto* b = form.seiten->inhalt<articles::BemerkungenSeite>(s("Bemerkungen"));
        return b ? b->bemerkung->toPlainText() : QString();
    }
    static bool roteBemerkung(ArtikelForm& form) {
        return form.seiten->bemerkungRot();
    }

    // Declared before the locks, so that member destruction, which runs in reverse, also ends the
    // locks before their service.
    std::unique_ptr<db::RecordLockService> lockService;
    std::unique_ptr<frame::RecordLocks> locks;
    Sperrdialog sperrdialog;
    Zaehler stueckliste;
};

// Each kind opens on the pages its opening leaves, takes an edit, saves and shows it again.
TEST_P(ArtikelFormTest, EachKindOpensEditsSavesAndReopens) {
    // One case for each kind: art is the value of art_nfert, nummer the article number, which also
    // makes the expected remark unique.
    struct Fall {
        const char* name;
        int art;
        const char* nummer;
    };
    const Fall faelle[] = {{"material", 0, "M-100"}, {"assembly", 2, "B-200"}, {"calculation", 4, "K-300"},
                           {"laserpart", 5, "L-400"}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // The cases share one fixture, so the counters start again at zero; otherwise the build
        // count of the calculation would include earlier cases.
        stueckliste = {};
        const qint64 id = artikel(f.art, s(f.nummer));
        {
            // The inner block ends this form before the table is read and the article is opened a
            // second time.
            auto form = oeffnen(id);
            ASSERT_TRUE(form->geoeffnet()) << messages.shownTexts().join(s(" | ")).toStdString();
            const articles::ArtikelOeffnung& o = form->oeffnung();
            // An index of -1 means the caption is no page of the frame. This also holds for
            // removed captions that name inner pages.
            for (const QString& weg : o.entfernteSeiten)
                EXPECT_EQ(form->seiten->index(weg), -1) << weg.toStdString();
            // The removed captions name inner pages of the description page as well.
            const auto hauptseiten = std::count_if(o.entfernteSeiten.begin(), o.entfernteSeiten.end(),
                                                   [](const QString& c) { return ArtikelSeitenrahmen::alleSeiten().contains(c); });
            // Only removed main pages lower the count: with two main captions and one inner
            // caption removed, two pages are missing, not three.
            EXPECT_EQ(form->seiten->count(), ArtikelSeitenrahmen::alleSeiten().size() - hauptseiten);
            // The page buttons stand in rows of eight by the design's order; a removed page leaves its gap.
            const QStringList alle = ArtikelSeitenrahmen::alleSeiten();
            for (const QString& c : form->seiten->seiten()) {
                // The row follows from the position in the full list, not among the pages left:
                // position 9 belongs to row 9 / 8 = 1, the second, even if earlier pages were
                // removed.
                QLayoutItem* reihe = form->seiten->kopf()->layout()->itemAt(int(alle.indexOf(c) / 8));
                ASSERT_NE(reihe, nullptr) << c.toStdString();
                EXPECT_GE(reihe->layout()->indexOf(form->seiten->knopf(c)), 0) << c.toStdString();
            }
            // An opening may name no start page; then nothing is expected about the current tab.
            if (!o.startSeite.isEmpty()) {
                EXPECT_EQ(form->seiten->tabText(form->seiten->currentIndex()), o.startSeite);
            }
            if (f.art == 4) {
                // No page has been shown by the test so far, so this build comes from the opening
                // itself.
                EXPECT_EQ(stueckliste.gebaut, 1) << "a calculation has its bill of material from the start";
            }
            // Inner pages of the description the opening removed stay hidden there.
            ASSERT_TRUE(o.entfernteSeiten.contains(s("Erlöskonten"))) << "without Fibu 3";
            // Showing fails for a page that was removed, and the else branch then makes sure that
            // the removal is the reason.
            if (form->seiten->zeigen(s("Beschreibung"))) {
                auto* innen = form->seiten->findChild<articles::ArtikelBeschreibungSeiten*>();
                ASSERT_NE(innen, nullptr);
                // The list mixes main and inner captions. A negative index marks a caption the
                // description page does not have, which is skipped.
                for (const QString& weg : o.entfernteSeiten)
                    if (const int i = innen->seite(weg); i >= 0) {
                        EXPECT_FALSE(innen->isTabVisible(i)) << weg.toStdString();
                    }
                // The counter-check: a page the opening keeps is visible, so the loop above does
                // not pass merely because all inner pages are hidden.
                EXPECT_TRUE(innen->isTabVisible(innen->seite(s("Zusatztext"))));
            } else {
                EXPECT_TRUE(o.entfernteSeiten.contains(s("Beschreibung")));
            }
            EXPECT_FALSE(roteBemerkung(*form)) << "no remark yet";
            bemerken(*form, s("Bemerkung zu ") + s(f.nummer));
            EXPECT_TRUE(roteBemerkung(*form));
            // The flag lives in the application context and could still be set from earlier work,
            // so it is cleared before the save that must leave it alone.
            frame::appContext().refresh.lneuereintrag = false;
            int gefragt = 0;
            // The receiver object bounds the connection. It is declared after the counter and so
            // destroyed before it, which keeps the lambda from running on a counter that no longer
            // exists.
            QObject hoerer;
            QObject::connect(&frame::appEvents(), &frame::AppEvents::listRefreshRequested, &hoerer, [&] { ++gefragt; });
            EXPECT_TRUE(form->okClick()) << messages.shownTexts().join(s(" | ")).toStdString();
            EXPECT_EQ(gefragt, 1) << "the navigator's list is asked for at once";
            EXPECT_FALSE(frame::appContext().refresh.lneuereintrag) << "an edited article is no new entry";
            EXPECT_FALSE(form->isVisible());
            // After a successful save the form reports the article's id here; a refused save
            // leaves it 0.
            EXPECT_EQ(form->neuArtikel, id);
        }
        EXPECT_EQ(feld("art_mbem", id), s("Bemerkung zu ") + s(f.nummer));
        auto wieder = oeffnen(id);
        ASSERT_TRUE(wieder->geoeffnet());
        // Must be checked before the remarks page is shown, since showing it could set the mark as
        // well.
        EXPECT_TRUE(roteBemerkung(*wieder)) << "the remark marks its tab before the page is visited";
        ASSERT_TRUE(wieder->seiten->zeigen(s("Bemerkungen")));
        EXPECT_EQ(bemerkung(*wieder), s("Bemerkung zu ") + s(f.nummer));
        // Pictures are taken with one engine, because the file name does not carry the engine and
        // further runs would overwrite it. The result of saving is not checked, so a missing
        // folder does not fail the test.
        if (GetParam() == db::Engine::SQLite) {
            wieder->grab().save(s("/tmp/shots/artform/%1.png").arg(s(f.name)));
            if (wieder->seiten->zeigen(s("Beschreibung")))
                wieder->grab().save(s("/tmp/shots/artform/%1-beschreibung.png").arg(s(f.name)));
        }
        wieder->cancelClick();
    }
}

// The form is never smaller than its pages need: the description's long text and the buttons
// beside it keep their heights even when the form is made smaller; it stays on the screen.
TEST_P(ArtikelFormTest, TheDescriptionKeepsItsTextBoxAndButtonsWhole) {
    const struct {
        const char* name;
        int art;
    } faelle[] = {{"material", 0}, {"product", 1}};
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        // The number comes from the kind, "G-0" and "G-1", so the two articles do not clash.
        auto form = oeffnen(artikel(f.art, s("G-%1").arg(f.art)));
        ASSERT_TRUE(form->geoeffnet());
        ASSERT_TRUE(form->seiten->zeigen(s("Beschreibung")));
        // Lets pending layout work finish; heights read before that could be those of an
        // unfinished layout.
        QApplication::processEvents();
        auto* b = form->seiten->findChild<articles::ArtikelBeschreibung*>();
        ASSERT_NE(b, nullptr);
        EXPECT_GE(b->langbez->height(), b->langbez->minimumHeight());
        for (ui::BaseButton* k : {b->textBearbeiten, b->uebersetzenKnopf})
            EXPECT_GE(k->height(), k->minimumSizeHint().height()) << k->text().toStdString();
        EXPECT_LE(b->langbez->geometry().bottom(), b->nichtMehrVerwenden->geometry().top()) << "the check box below stays clear";
        // Shown low on the screen, the form moves up so its OK row stays visible, never above the top.
        const QRect frei = form->screen()->availableGeometry();
        // The form is hidden and placed 300 pixels below the top of the usable screen area, so
        // that showing it again has to correct the position.
        form->hide();
        form->move(frei.left(), frei.top() + 300);
        form->show();
        QApplication::processEvents();
        const QRect rahmen = form->frameGeometry();
        EXPECT_GE(rahmen.top(), frei.top());
        // Two outcomes are right: the bottom edge fits, or the form stands at the very top because
        // it is too tall. With 600 pixels available and a frame of 700 the bottom cannot fit, so
        // the top must equal the screen's top.
        EXPECT_TRUE(rahmen.bottom() <= frei.bottom() || rahmen.top() == frei.top())
            << rahmen.top() << ".." << rahmen.bottom() << " on " << frei.top() << ".." << frei.bottom();
        form->cancelClick();
    }
}

// A page builds its content on the first activation only; later ones refresh it. A page whose
// container is not registered says so and builds nothing else.
TEST_P(ArtikelFormTest, PagesAreBuiltOnceAndThenRefreshed) {
    const qint64 id = artikel(0, s("M-1"));
    auto form = oeffnen(id);
    ASSERT_TRUE(form->geoeffnet());
    ArtikelSeitenrahmen& r = *form->seiten;
    // Unlike a calculation, a material does not get its bill of material with the opening.
    EXPECT_EQ(stueckliste.gebaut, 0) << "nothing before the page is shown";
    ASSERT_TRUE(r.zeigen(s("Kategorien")));
    // The tree's address is remembered; finding the same address at the end shows that the page
    // kept its widget.
    ui::KatTreeView* baum = r.inhalt<articles::KategorienSeite>(s("Kategorien"))->baum;
    // Each round leaves and re-enters both pages. The bill of material is thus activated twice,
    // first with the first-time flag and then without, while the categories page is shown three
    // times in all.
    for (int runde = 0; runde < 2; ++runde) {
        ASSERT_TRUE(r.zeigen(s("Stückliste")));
        ASSERT_TRUE(r.zeigen(s("Kategorien")));
    }
    EXPECT_EQ(stueckliste.gebaut, 1);
    EXPECT_EQ(stueckliste.aktiviert, 2);
    EXPECT_EQ(stueckliste.erste, 1);
    EXPECT_EQ(r.aufgebaut(s("Kategorien")), 1);
    EXPECT_EQ(r.inhalt<articles::KategorienSeite>(s("Kategorien"))->baum, baum) << "the tree is not rebuilt";

    // This fixture registers no container for these captions, so the page shows its caption with
    // the suffix, for example "Parameter nicht verfügbar".
    for (const char* seite : {"Lieferanten", "Parameter", "Zubehör"}) {
        SCOPED_TRACE(seite);
        ASSERT_TRUE(r.zeigen(s(seite)));
        auto* c = r.inhalt<articles::ContainerSeite>(s(seite));
        ASSERT_NE(c, nullptr);
        ASSERT_NE(c->fehlt(), nullptr);
        EXPECT_EQ(c->fehlt()->text(), s(seite) + s(" nicht verfügbar"));
    }
    // Covers all visits above: neither a missing container nor a refresh may raise a dialog.
    EXPECT_TRUE(messages.shown().empty()) << messages.shownTexts().join(s(" | ")).toStdString();
    form->cancelButton()->click();
    EXPECT_FALSE(form->isVisible()) << "visiting pages changed nothing, so Cancel asks nothing";
    EXPECT_TRUE(form->labort);
}

// The costing page's first activation gives an article without costing parameters one row with
// the surcharge defaults; the section "Vorkalkulation" wins over the plain settings.
TEST_P(ArtikelFormTest, CostingPageCreatesOneParameterRowWithTheDefaults) {
    // Parameter 1 has a plain value of 12,5 and one of 15 in the section, so 15 must reach
    // kal_npara1. Parameter 2 has just the plain value 3, which must be used as it is.
    einstellen(s("Aufschlag1"), s("Gemeinkosten"));
    einstellen(s("NAufschlag1"), s("12,5"));
    einstellen(s("NAufschlag2"), s("3"));
    einstellen(s("Aufschlagswert1"), s("15"), s("Vorkalkulation"));
    einstellen(s("Aufschlagsbezeichnung4"), s("Risiko"), s("Vorkalkulation"));
    const qint64 id = artikel(0, s("M-2"));
    {
        auto form = oeffnen(id);
        ASSERT_TRUE(form->geoeffnet());
        ASSERT_TRUE(form->seiten->zeigen(s("Kalkulation")));
        // Leaving and coming back activates the costing page a second time, which must not add a
        // second row; the count below would then be 2.
        ASSERT_TRUE(form->seiten->zeigen(s("Bemerkungen")));
        ASSERT_TRUE(form->seiten->zeigen(s("Kalkulation")));
        ASSERT_TRUE(form->okClick()) << messages.shownTexts().join(s(" | ")).toStdString();
    }
    const QVariantList p{id};
    EXPECT_EQ(scalar(s("SELECT COUNT(*) FROM kalkpara WHERE kal_nartid = ?"), p).toInt(), 1);
    EXPECT_EQ(scalar(s("SELECT kal_cpara1 FROM kalkpara WHERE kal_nartid = ?"), p).toString().trimmed(), s("Gemeinkosten"));
    EXPECT_DOUBLE_EQ(scalar(s("SELECT kal_npara1 FROM kalkpara WHERE kal_nartid = ?"), p).toDouble(), 15.0);
    EXPECT_DOUBLE_EQ(scalar(s("SELECT kal_npara2 FROM kalkpara WHERE kal_nartid = ?"), p).toDouble(), 3.0);
    EXPECT_EQ(scalar(s("SELECT kal_cpara4 FROM kalkpara WHERE kal_nartid = ?"), p).toString().trimmed(), s("Risiko"));
    auto wieder = oeffnen(id);
    ASSERT_TRUE(wieder->seiten->zeigen(s("Kalkulation")));
    // Had the page inserted or rewritten a row on this opening, the session would have something
    // to save.
    EXPECT_FALSE(wieder->session().hasPendingChanges()) << "an existing row is kept";
}

// The sales text: the first language is the article's own rich text with its HTML and plain
// copies in the extension row; another language gets its own row of the article, saved with OK.
TEST_P(ArtikelFormTest, SalesTextIsKeptPerLanguage) {
    // Clears the languages the tenant came with, so the two inserted here are the only tabs and
    // German is the first.
    db->exec(s("DELETE FROM sprachen"));
    insert(s("sprachen"), s("spr_nid"), {{s("spr_csprache"), s("DEU")}, {s("spr_clang"), s("Deutsch")}});
    // The id is kept because the translated text is looked up by article and language.
    const qint64 englisch =
        insert(s("sprachen"), s("spr_nid"), {{s("spr_csprache"), s("ENG")}, {s("spr_clang"), s("Englisch")}});
    const qint64 id = artikel(0, s("M-4"));
    {
        auto form = oeffnen(id);
        ASSERT_TRUE(form->geoeffnet());
        ASSERT_TRUE(form->seiten->zeigen(s("Vertriebstext")));
        auto* seite = form->seiten->inhalt<articles::VertriebstextSeite>(s("Vertriebstext"));
        ASSERT_NE(seite, nullptr);
        ASSERT_EQ(seite->sprachen->count(), 2);
        ASSERT_NE(seite->editor(0), nullptr);
        seite->editor(0)->edit->setPlainText(s("Verzinktes Blech"));
        // The second editor is asked for after its tab has been selected, and the edit in the
        // first tab has to survive the change.
        seite->sprachen->setCurrentIndex(1);
        ASSERT_NE(seite->editor(1), nullptr);
        seite->editor(1)->edit->setPlainText(s("Galvanised sheet"));
        ASSERT_TRUE(form->okClick()) << messages.shownTexts().join(s(" | ")).toStdString();
    }
    // The editor was given plain text; the article's own column must nevertheless hold rich text,
    // recognised by its opening.
    EXPECT_TRUE(feld("art_mtextrtf", id).startsWith(s("{\\rtf"))) << feld("art_mtextrtf", id).toStdString();
    EXPECT_EQ(scalar(s("SELECT arz_mposrtfohne FROM artzusatz WHERE arz_nartid = ?"), {id}).toString(),
              s("Verzinktes Blech"));
    EXPECT_TRUE(scalar(s("SELECT arz_mtexthtml FROM artzusatz WHERE arz_nartid = ?"), {id}).toString().contains(s("Verzinktes Blech")));
    EXPECT_TRUE(scalar(s("SELECT ars_mbezrtf FROM artikellng WHERE ars_nartid = ? AND ars_nsprid = ?"), {id, englisch})
                    .toString()
                    .contains(s("Galvanised sheet")));
    // A single row: the German text belongs to the article and its extension row and must not
    // appear here as a second language row.
    EXPECT_EQ(scalar(s("SELECT COUNT(*) FROM artikellng WHERE ars_nartid = ?"), {id}).toInt(), 1);

    auto wieder = oeffnen(id);
    ASSERT_TRUE(wieder->seiten->zeigen(s("Vertriebstext")));
    auto* seite = wieder->seiten->inhalt<articles::VertriebstextSeite>(s("Vertriebstext"));
    EXPECT_EQ(seite->editor(0)->edit->toPlainText(), s("Verzinktes Blech"));
    seite->sprachen->setCurrentIndex(1);
    EXPECT_EQ(seite->editor(1)->edit->toPlainText(), s("Galvanised sheet"));
    EXPECT_FALSE(wieder->session().hasPendingChanges()) << "the stored language row is found again";
}

// Needs neither form nor database. Forbidden characters are dropped without a replacement, so
// "A/12:3" becomes "A123"; blanks at the ends go too, while inner blanks, hyphens and dots stay.
// An empty number gives an empty name.
TEST(ArtikelOrdnerName, DropsTheCharactersAFolderNameMustNotHold) {
    const std::pair<const char*, const char*> faelle[] = {
        {"A/12:3", "A123"},
        {"  X!\"§$%&/()=?*\\+'#;:Y  ", "XY"},
        {"Blech 2-4.5", "Blech 2-4.5"},
        {"", ""},
    };
    for (const auto& [nummer, name] : faelle)
        EXPECT_EQ(articles::artikelOrdnerName(s(nummer)), s(name)) << nummer;
}

// The article folder: created below "artikelordner" from the number, stored with the article
// and listed; the messages of a missing number and a folder that cannot be made; a stored
// folder that cannot be reached is said on the page.
TEST_P(ArtikelFormTest, ArticleFolderIsMadeFromTheNumberOrTheReasonIsShown) {
    const QString basis = folder.filePath(s("ordner"));
    // An ordinary file is put where the base folder is expected; no folder can be created below a
    // file, which makes the failure the same on any platform.
    QFile datei(folder.filePath(s("keinordner")));
    ASSERT_TRUE(datei.open(QIODevice::WriteOnly));
    datei.close();
    // An empty meldung expects that no dialog appears, an empty hinweis that the text on the page
    // is not checked.
    struct Fall {
        const char* name;
        const char* nummer;
        QString einstellung;
        QString gespeichert;  // art_cordner stored before
        QString erwartet;     // art_cordner afterwards
        QString meldung;
        QString hinweis;
    };
    // This path is never created, so the stored folder is missing when the page looks for it.
    const QString unerreichbar = folder.filePath(s("weg/nirgends"));
    // The cases separate a dialog from a hint on the page: a missing number and a failed creation
    // raise a message, an unreachable stored folder is named on the page, and an empty setting
    // stays silent and stores nothing.
    const Fall faelle[] = {
        {"made from the number", "A/12:3", basis, {}, basis + s("/A123"), {}, {}},
        {"no number", "", basis, {}, {}, s("Ohne Artikelnummer kann kein Ordner angelegt werden!"), {}},
        {"no setting", "B-1", {}, {}, {}, {}, {}},
        {"cannot be made", "C-1", folder.filePath(s("keinordner")), {}, {},
         s("Das Verzeichnis \"%1\" konnte nicht angelegt werden!\nBitte prüfen Sie den Artikelordner in den "
           "Systemeinstellungen!")
             .arg(QDir::toNativeSeparators(folder.filePath(s("keinordner/C-1")))),
         {}},
        {"unreachable", "D-1", basis, unerreichbar, unerreichbar, {},
         s("Der Ordner \"%1\" ist nicht erreichbar.").arg(QDir::toNativeSeparators(unerreichbar))},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // Messages of earlier cases stay in the list, so the comparison starts from this count.
        const std::size_t vorher = messages.shown().size();
        einstellen(s("artikelordner"), f.einstellung);
        const qint64 id = artikel(0, s(f.nummer), {{s("art_cordner"), f.gespeichert}});
        auto form = oeffnen(id);
        ASSERT_TRUE(form->geoeffnet());
        ASSERT_TRUE(form->seiten->zeigen(s("Artikel-Ordner")));
        auto* seite = form->seiten->inhalt<articles::ArtikelOrdnerSeite>(s("Artikel-Ordner"));
        ASSERT_NE(seite, nullptr);
        if (f.meldung.isEmpty())
            EXPECT_TRUE(texteSeit(vorher).isEmpty()) << texteSeit(vorher).join(s(" | ")).toStdString();
        else
            EXPECT_EQ(texteSeit(vorher), QStringList{f.meldung});
        EXPECT_EQ(seite->ordner->text().trimmed(), f.erwartet);
        if (!f.hinweis.isEmpty()) {
            EXPECT_EQ(seite->hinweis->text(), f.hinweis);
        }
        // True for the folder made from the number alone. The unreachable case also expects a
        // stored path but has a hint, and its folder does not exist.
        if (!f.erwartet.isEmpty() && f.hinweis.isEmpty()) {
            EXPECT_TRUE(QDir(f.erwartet).exists());
            // The file appears after the page has been shown, so it can be listed only if
            // returning to the page reads the folder again.
            QFile(f.erwartet + s("/zeichnung.pdf")).open(QIODevice::WriteOnly);
            ASSERT_TRUE(form->seiten->zeigen(s("Bemerkungen")));
            ASSERT_TRUE(form->seiten->zeigen(s("Artikel-Ordner")));
            ASSERT_EQ(seite->dateien->topLevelItemCount(), 1);
            EXPECT_EQ(seite->dateien->topLevelItem(0)->text(0), s("zeichnung.pdf"));
        }
        ASSERT_TRUE(form->okClick()) << messages.shownTexts().join(s(" | ")).toStdString();
        // OK must succeed in each case, and a folder that was not made leaves the column empty,
        // while the unreachable path is kept unchanged.
        EXPECT_EQ(feld("art_cordner", id), f.erwartet);
    }
}

// Another workstation edits the article: on request it opens read-only, pages built later
// included, and saves nothing.
TEST_P(ArtikelFormTest, AnArticleInEditElsewhereOpensReadOnlyOnRequest) {
    const qint64 id = artikel(0, s("M-3"), {{s("art_mbem"), s("alt")}});
    // A second lock service on the same database plays the other workstation, so the claim comes
    // from outside the form's own locks.
    auto lockService2 = db::RecordLockService::open(scratch->info());
    frame::RecordLocks andere(*db, *lockService2);
    ASSERT_EQ(andere.claim(s("artikel"), id, 99, QDateTime::currentDateTime()).status, frame::RecordLocks::Status::Held);

    // With the answer to give up, the form must not open. The temporary form is destroyed at the
    // end of the statement below, before the second attempt.
    sperrdialog.antworten = {frame::SperreGiveUp};
    EXPECT_FALSE(oeffnen(id)->geoeffnet()) << "given up: not opened";

    sperrdialog.antworten = {frame::SperreReadOnly};
    auto form = oeffnen(id);
    ASSERT_TRUE(form->geoeffnet());
    // One question for each of the two openings; a form that asked twice would use up the queue
    // and fall back to giving up.
    EXPECT_EQ(sperrdialog.gefragt, 2);
    EXPECT_TRUE(form->lreadonly());
    EXPECT_TRUE(form->lsperre());
    EXPECT_FALSE(form->okButton()->isEnabled());
    ASSERT_TRUE(form->seiten->zeigen(s("Bemerkungen")));
    EXPECT_TRUE(form->seiten->inhalt<articles::BemerkungenSeite>(s("Bemerkungen"))->bemerkung->isReadOnly());
    EXPECT_FALSE(form->okClick());
    // This page is built after the form was opened read-only, so it has to learn of the state
    // through the flag in the application context.
    ASSERT_TRUE(form->seiten->zeigen(s("Stückliste")));
    EXPECT_TRUE(frame::appContext().nav.lreadonly) << "the bill of material is built read-only";
    ASSERT_TRUE(form->cancelClick());
    EXPECT_FALSE(frame::appContext().nav.lreadonly) << "the next form does not inherit the flag";
    // Cancel must not release a lock the form never got: the other side still holds its claim.
    EXPECT_TRUE(andere.holds(s("artikel"), id));
    EXPECT_EQ(feld("art_mbem", id), s("alt"));
}

// OK whose save is refused keeps the form open with its edits: a duplicate number the user does
// not want, and an article deleted meanwhile (OK must not close as if it had saved).
TEST_P(ArtikelFormTest, ARefusedSaveKeepsTheFormOpenWithItsEdits) {
    // Exactly one of the two flags is set in each case and selects how the save gets refused.
    struct Fall {
        const char* name;
        bool doppelt;
        bool geloescht;
    };
    for (const Fall& f : {Fall{"duplicate number refused", true, false}, Fall{"deleted meanwhile", false, true}}) {
        SCOPED_TRACE(f.name);
        const std::size_t vorher = messages.shown().size();
        // The first eight characters give "duplicat" and "deleted ", so the two cases use
        // different numbers and do not disturb each other.
        const QString nummer = s(f.name).left(8);
        const qint64 id = artikel(0, nummer);
        if (f.doppelt)
            artikel(1, nummer);
        auto form = oeffnen(id);
        ASSERT_TRUE(form->geoeffnet());
        bemerken(*form, s("ungespeichert"));
        // The row is deleted by SQL past the open form, which therefore still holds the article in
        // its buffer when OK is pressed.
        if (f.geloescht)
            db->exec(s("DELETE FROM artikel WHERE art_nid = ?"), {id});
        // Queued before OK, because the question about the duplicate number is asked during that
        // call.
        if (f.doppelt)
            messages.answerMessage(frame::ResultNo);
        EXPECT_FALSE(form->okClick());
        EXPECT_TRUE(form->isVisible());
        EXPECT_FALSE(texteSeit(vorher).isEmpty()) << "the reason is told";
        EXPECT_EQ(bemerkung(*form), s("ungespeichert"));
        // Looks into the buffer as well as the text box: the edit must remain pending, so that a
        // later OK can still store it.
        EXPECT_EQ(form->session().cursor(s("artikel"))->value(s("art_mbem")).toString(), s("ungespeichert"));
        EXPECT_EQ(form->neuArtikel, 0);
        if (!f.geloescht) {
            EXPECT_EQ(feld("art_mbem", id), QString());
        }
        // After the refused duplicate the form must still hold its lock, as editing goes on. For
        // the deleted article either state is accepted.
        EXPECT_TRUE(form->holdsLock() || f.geloescht);
    }
}

// The stock containers as the stock subsystem registers them: each activation lists the rows
// of its table that belong to the article the form hands over.
struct Lagerliste {
    int gebaut = 0;
    int erste = 0;
    // This list and the next grow together: the same index in both belongs to the same activation.
    std::vector<qint64> artikel;  // the article of each activation
    std::vector<int> zeilen;      // the rows listed at each activation
};
class LagerContainer : public articles::ArtikelSeite {
public:
    // The context is kept by reference and read at each activation, so the container sees the
    // article id valid at that moment. The context, the database and the list must outlive the
    // container.
    LagerContainer(articles::ArtikelSeitenKontext& k, db::Database& d, const char* sql, Lagerliste& l, QWidget* parent)
        : ArtikelSeite(parent), kontext_(k), db_(d), sql_(QString::fromUtf8(sql)), l_(l) {
        ++l_.gebaut;
    }
    void aktivieren(bool erstes) override {
        l_.erste += erstes ? 1 : 0;
        l_.artikel.push_back(kontext_.artnid);
        // The statement has a single placeholder, which takes the article id; the count is what a
        // list for this article would show.
        l_.zeilen.push_back(db_.scalar(sql_, {kontext_.artnid}).toInt());
    }

private:
    articles::ArtikelSeitenKontext& kontext_;
    db::Database& db_;
    QString sql_;
    Lagerliste& l_;
};

// The page "Lager" exists for a laser part only; its two inner pages build their stock container
// on the first activation, hand it the laser part's id, and reload it on every later one.
TEST_P(ArtikelFormTest, StockPageOfALaserPartShowsThatArticlesLotsAndMovements) {
    // Declared ahead of the forms, whose containers write into them, so they are destroyed later
    // than the forms.
    Lagerliste bestand, bewegungen;
    struct Container {
        const char* klasse;
        const char* sql;
        Lagerliste& liste;
    };
    const Container container[] = {
        {"lagerbestand", "SELECT COUNT(*) FROM artlager WHERE ala_nartid = ?", bestand},
        {"lagerbewegungen", "SELECT COUNT(*) FROM lagerbewegungen WHERE lag_nartid = ?", bewegungen},
    };
    // The fixture's own table list lacks this one, and the query of the movements container needs
    // it.
    test::createSchemaTables(*db, {"lagerbewegungen"});
    // The factory captures a reference to the array element, so the array must live for as long as
    // the registration does.
    for (const Container& c : container)
        articles::registerArtikelSeite(s(c.klasse), [this, &c](articles::ArtikelSeitenKontext& k, QWidget* parent) {
            return new LagerContainer(k, *db, c.sql, c.liste, parent);
        });
    // Unregisters in a destructor, so it also happens when an assertion leaves the test early.
    // Being declared after the array, it runs before the elements the factories refer to are gone.
    struct Abmelden {
        ~Abmelden() {
            articles::registerArtikelSeite(s("lagerbestand"), {});
            articles::registerArtikelSeite(s("lagerbewegungen"), {});
        }
    } abmelden;

    const qint64 laser = artikel(5, s("L-1"));
    const qint64 anderer = artikel(5, s("L-2"));
    const qint64 material = artikel(0, s("M-9"));
    // The amounts differ on purpose: the laser part has 2 lots and 3 movements, the other part 1
    // of each. A query that ignored the article would count 3 and 4.
    for (const auto& [art, lose, bewegt] : {std::tuple{laser, 2, 3}, std::tuple{anderer, 1, 1}}) {
        for (int i = 0; i < lose; ++i)
            insert(s("artlager"), s("ala_nid"), {{s("ala_nartid"), art}, {s("ala_nbestand"), 10 + i}});
        for (int i = 0; i < bewegt; ++i)
            insert(s("lagerbewegungen"), s("lag_nid"), {{s("lag_nartid"), art}, {s("lag_nmenge"), 1 + i}});
    }

    {
        auto form = oeffnen(material);
        ASSERT_TRUE(form->geoeffnet());
        EXPECT_EQ(form->seiten->index(s("Lager")), -1) << "only a laser part has the stock page";
    }
    auto form = oeffnen(laser);
    ASSERT_TRUE(form->geoeffnet()) << messages.shownTexts().join(s(" | ")).toStdString();
    ASSERT_NE(form->seiten->index(s("Lager")), -1);
    ASSERT_TRUE(form->seiten->zeigen(s("Lager")));
    auto* lager = form->seiten->inhalt<articles::LagerSeite>(s("Lager"));
    ASSERT_NE(lager, nullptr);
    ASSERT_EQ(lager->seiten->count(), 2);
    EXPECT_EQ(lager->seiten->tabText(0), s("Lagerbestände"));
    EXPECT_EQ(lager->seiten->tabText(1), s("Lagerbewegungen"));
    EXPECT_EQ(bestand.gebaut, 1);
    EXPECT_EQ(bewegungen.gebaut, 0) << "movements wait for their page";

    // Activates the movements for the first time. Leaving and reopening the page activates them
    // again, and going back to the first tab activates the lots a second time.
    lager->seiten->setCurrentIndex(1);
    ASSERT_TRUE(form->seiten->zeigen(s("Bemerkungen")));
    ASSERT_TRUE(form->seiten->zeigen(s("Lager")));  // opens again on the movements
    lager->seiten->setCurrentIndex(0);

    struct Erwartet {
        const char* name;
        const Lagerliste& liste;
        std::size_t aktivierungen;
        int zeilen;
    };
    // Two activations each: the lots at the first showing and at the final tab change, the
    // movements at their tab change and at the reopening.
    for (const Erwartet& e : {Erwartet{"lots", bestand, 2, 2}, Erwartet{"movements", bewegungen, 2, 3}}) {
        SCOPED_TRACE(e.name);
        EXPECT_EQ(e.liste.gebaut, 1) << "built once";
        EXPECT_EQ(e.liste.erste, 1);
        ASSERT_EQ(e.liste.artikel.size(), e.aktivierungen) << "reloaded on every activation";
        for (std::size_t i = 0; i < e.liste.artikel.size(); ++i) {
            EXPECT_EQ(e.liste.artikel[i], laser);
            EXPECT_EQ(e.liste.zeilen[i], e.zeilen) << "the other laser part's rows are not listed";
        }
    }
    EXPECT_TRUE(messages.shown().empty()) << messages.shownTexts().join(s(" | ")).toStdString();
    EXPECT_TRUE(form->cancelClick());

    // A new laser part hands over the id it is made with, which names no stock yet.
    ArtikelAufruf neu;
    // No id is set, just the kind, so the form makes a new laser part instead of opening one.
    neu.nsubtype = 5;
    auto neuesTeil = std::make_unique<ArtikelForm>(setup(), neu, false, alle());
    ASSERT_TRUE(neuesTeil->geoeffnet()) << messages.shownTexts().join(s(" | ")).toStdString();
    neuesTeil->show();
    ASSERT_TRUE(neuesTeil->seiten->zeigen(s("Lager")));
    // The id is there before anything has been saved, and the container must receive this one and
    // not the id of the laser part opened before.
    const qint64 neueId = neuesTeil->oeffnung().artnid;
    EXPECT_NE(neueId, 0);
    EXPECT_NE(neueId, laser);
    // The last entry belongs to the activation just made, since the lists also hold those of the
    // earlier form.
    EXPECT_EQ(bestand.artikel.back(), neueId);
    EXPECT_EQ(bestand.zeilen.back(), 0);
    EXPECT_TRUE(neuesTeil->cancelClick());
}

// Without the stock subsystem the inner pages say that their list is not available.
TEST_P(ArtikelFormTest, StockPageWithoutStockContainersSaysSo) {
    auto form = oeffnen(artikel(5, s("L-3")));
    ASSERT_TRUE(form->geoeffnet());
    ASSERT_TRUE(form->seiten->zeigen(s("Lager")));
    auto* lager = form->seiten->inhalt<articles::LagerSeite>(s("Lager"));
    ASSERT_NE(lager, nullptr);
    // The movements page is built when it is first shown, so it has to be selected before both
    // pages can be checked.
    lager->seiten->setCurrentIndex(1);
    for (articles::ContainerSeite* c : {lager->bestand(), lager->bewegungen()}) {
        ASSERT_NE(c, nullptr);
        ASSERT_NE(c->fehlt(), nullptr);
        EXPECT_EQ(c->container(), nullptr);
    }
    EXPECT_EQ(lager->bestand()->fehlt()->text(), s("Lagerbestände nicht verfügbar"));
    EXPECT_EQ(lager->bewegungen()->fehlt()->text(), s("Lagerbewegungen nicht verfügbar"));
    EXPECT_TRUE(form->cancelClick());
}

// The detail pages as the program registers them: every page edited goes into the form's buffer,
// OK stores it and a reopened form shows it; Cancel of a new article leaves no page row.
TEST_P(ArtikelFormTest, DetailPagesAreSavedWithTheFormAndDroppedWithItsCancel) {
    test::createSchemaTables(*db, {"merkmale", "zubehörartikel", "artikelbilder", "bundesland", "bundesland_artikel",
                                   "werkstoff", "umsatzsteuer", "artikelerlöskonten", "kdzusatz2", "material"});
    // Existing rows are removed so that the ids 1 to 3 are free and the tree holds exactly these
    // three states.
    db->exec(s("DELETE FROM bundesland"));
    for (int i = 1; i <= 3; ++i)
        db->exec(s("INSERT INTO bundesland (bun_nid, bun_cland) VALUES (?, ?)"), {i, s("Land %1").arg(i)});
    // From here on the captions that showed a placeholder in other tests get their real pages. The
    // registry keeps them beyond the form, which is why they are taken out at the end.
    articles::registerArtikelDetailSeiten();
    const qint64 zubehoer = artikel(0, s("Z-1"));
    const qint64 id = artikel(0, s("D-1"));
    {
        auto form = oeffnen(id);
        ASSERT_TRUE(form->geoeffnet()) << messages.shownTexts().join(s(" | ")).toStdString();
        ASSERT_TRUE(form->seiten->zeigen(s("Parameter")));
        auto* p = form->seiten->findChild<articles::ParameterSeite*>();
        ASSERT_NE(p, nullptr) << "the registered page, not the placeholder";
        p->hinzufuegen();
        ASSERT_TRUE(form->seiten->zeigen(s("Zubehör")));
        auto* z = form->seiten->findChild<articles::ZubehoerSeite*>();
        ASSERT_NE(z, nullptr);
        z->hinzufuegen();
        // Sets the accessory in the cursor directly and then reports the choice to the page,
        // without going through a selection dialog. The cursor's name is spelled without the
        // umlaut that the table has.
        form->session().cursor(s("zubehoerartikel"))->setValue(s("zub_nartid2"), zubehoer);
        z->zubehoerGewaehlt();
        ASSERT_TRUE(form->seiten->zeigen(s("Beschreibung")));
        auto* innen = form->seiten->findChild<articles::ArtikelBeschreibungSeiten*>();
        ASSERT_NE(innen, nullptr);
        innen->setCurrentIndex(innen->seite(s("Bundesland")));
        auto* land = innen->findChild<articles::BundeslandSeite*>();
        ASSERT_NE(land, nullptr);
        // Items count from zero, so item 2 is the third state, and id 3 is expected in the table
        // after saving.
        land->baum->topLevelItem(2)->setCheckState(0, Qt::Checked);
        innen->setCurrentIndex(innen->seite(s("Abmessungen")));
        // Written into the form's article cursor while the dimensions page is open; showing the
        // page must not put an old value back before OK saves.
        form->session().cursor(s("artikel"))->setValue(s("art_nbreit"), 1250);
        EXPECT_TRUE(form->okClick()) << messages.shownTexts().join(s(" | ")).toStdString();
    }
    EXPECT_EQ(scalar(s("SELECT COUNT(*) FROM merkmale WHERE mer_nartid = ?"), {id}).toInt(), 1);
    // The table name is quoted because of its umlaut.
    EXPECT_EQ(scalar(s("SELECT zub_nartid2 FROM \"zubehörartikel\" WHERE zub_nartid = ?"), {id}).toLongLong(), zubehoer);
    EXPECT_EQ(scalar(s("SELECT bua_nbunid FROM bundesland_artikel WHERE bua_nartid = ?"), {id}).toInt(), 3);
    EXPECT_DOUBLE_EQ(scalar(s("SELECT art_nbreit FROM artikel WHERE art_nid = ?"), {id}).toDouble(), 1250);
    {
        auto wieder = oeffnen(id);
        ASSERT_TRUE(wieder->geoeffnet());
        ASSERT_TRUE(wieder->seiten->zeigen(s("Parameter")));
        auto* p = wieder->seiten->findChild<articles::ParameterSeite*>();
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->baum->topLevelItemCount(), 1);
        ASSERT_TRUE(wieder->seiten->zeigen(s("Zubehör")));
        auto* z = wieder->seiten->findChild<articles::ZubehoerSeite*>();
        ASSERT_EQ(z->liste->rowCount(), 1);
        // The row shows the accessory's article number, although the table stores its id.
        EXPECT_EQ(z->liste->item(0, 0)->text(), s("Z-1"));
        wieder->cancelClick();
    }

    // A new article's parameters go with its Cancel.
    ArtikelAufruf neu;
    neu.nsubtype = 0;
    auto form = std::make_unique<ArtikelForm>(setup(), neu, false, alle());
    ASSERT_TRUE(form->geoeffnet());
    form->show();
    ASSERT_TRUE(form->seiten->zeigen(s("Parameter")));
    auto* p = form->seiten->findChild<articles::ParameterSeite*>();
    ASSERT_NE(p, nullptr);
    p->hinzufuegen();
    // Selects the parameter just added, so the second one is added with a node selected and two
    // unsaved rows are waiting when the form is cancelled.
    p->knotenGeklickt(form->session().cursor(s("merkmale"))->id());
    p->hinzufuegen();
    // The unsaved parameters make Cancel ask first, so the answer has to be queued before it.
    messages.answerMessage(frame::ResultYes);
    form->cancelClick();
    // Excluding the article saved above leaves the rows of any other article, so the new article's
    // id need not be known.
    EXPECT_EQ(scalar(s("SELECT COUNT(*) FROM merkmale WHERE mer_nartid <> ?"), {id}).toInt(), 0);
    // An empty factory takes a page out of the registry. Other tests count on the placeholders for
    // these captions and would otherwise meet the real pages.
    for (const char* k : {"parameter", "zubehoer", "bilder", "Details", "Abmessungen", "Erlöskonten", "Bundesland"})
        articles::registerArtikelSeite(s(k), {});
    articles::registriereGewichtsdialog({});
}

// Runs each parameterised test once for every engine the test environment offers, with the
// engine's name in the test name.
INSTANTIATE_TEST_SUITE_P(Engines, ArtikelFormTest, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
}  // namespace mivo
