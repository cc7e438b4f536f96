/*
 * Opens real article forms on a test database and checks what their command buttons, timer and
 * last pages do, once per database engine. The fixture builds the tables, inserts the rows a case
 * needs and swaps the editors the form would open for recorders, so a test reads the outcome from
 * geoeffnet, argumente, the shown messages and the stored rows. A typical case inserts an article,
 * opens it through oeffnen(), runs one command or page action and then cancels or confirms the
 * form. Answers to questions have to be queued in messages before the call that asks them. The
 * hooks are process-wide and their lambdas point into the running test, so TearDown() clears them
 * before the fixture goes away.
 */
#include "ArticleTenant.h"

#include "articles/ArtikelDienste.h"
#include "articles/forms/ArtikelBefehle.h"
#include "articles/forms/ArtikelForm.h"
#include "ArtikelFormSetup.h"
#include "articles/forms/ArtikelSeiten.h"
#include "articles/forms/ArtikelSeitenrahmen.h"
#include "articles/forms/MessmittelSeite.h"
#include "articles/forms/UmsatzSeite.h"
#include "articles/forms/VpeSeite.h"
#include "frame/core/AppEvents.h"
#include "frame/core/GlobalSettings.h"
#include "frame/locks/RecordLocks.h"
#include "frame/locks/Sperren.h"
#include "frame/procs/ArticlePrices.h"
#include "platform/db/Cursor.h"
#include "platform/db/RecordLockService.h"
#include "platform/report/Engine.h"
#include "platform/report/Layout.h"
#include "ui/base/BaseGrid.h"
#include "ui/base/BaseTextBox.h"
#include "ui/base/entryparts/LookupRegistry.h"
#include "navigator/services/StartForm.h"
#include "frame/nav/Subsystems.h"

#include <QBarSeries>
#include <QChart>
#include <QChartView>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>

namespace mivo {
namespace {

using articles::ArtikelAufruf;
using articles::ArtikelForm;

// The literals here hold umlauts and are matched against captions, messages and table names, so
// they are decoded explicitly as UTF-8.
QString s(const char* t) { return QString::fromUtf8(t); }

// Gives up on every lock conflict at once, so a test can't hang in a dialog that waits for a user.
class KeinSperrdialog : public frame::SperreDialogRunner {
public:
    int run(const frame::SperreContext&) override { return frame::SperreGiveUp; }
};

// The article form with its command buttons and last pages; the forms of later subsystems
// are recorded instead of opened.
class ArtikelBefehleTest : public test::ArticleTenant {
protected:
    // The base class comes first because db, scratch, context and folder are used from the next
    // line on. The tables, paths and hooks all have to be in place before a test constructs its
    // first form.
    void SetUp() override {
        ArticleTenant::SetUp();
        // A form or page that reads a further table needs that table added here.
        test::createSchemaTables(*db, {"stueckliste", "sollzeit", "artzusatz", "kategorie2", "auftrag", "auftragdetail",
                                       "adtzusatz", "artpreis", "artlager", "lagerplatz", "artikel_vpe", "verpackungseinheiten",
                                       "stugrp", "ntabelle", "artikellng", "postexte", "kalkpara", "artikel_aufgaben",
                                       "aufgaben", "sprachen", "uiconfig", "masartikel", "adresse", "seriennr", "bestell",
                                       "berechtigungen", "oberfläche", "artschneid", "merkmale", "zwerte", "zpositionen"});
        // Both settings paths point into the fixture's own folder, so a run does not depend on
        // settings of the machine it runs on.
        context->context().paths.cmivoglobini = folder.filePath(s("mivoglob.ini"));
        context->context().paths.cdefpath = folder.path();
        // Creates the settings file empty: it exists when the form looks for it but sets no value.
        // ASSERT ends SetUp here if the file can't be written.
        QFile ini(folder.filePath(s("mivoglob.ini")));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.close();
        // Price calculation is replaced by a routine that does nothing, so saving an article
        // changes no prices behind a test's back.
        frame::setArticlePriceCalculator([](db::DataSession&, qint64, bool) {});
        // The lock service is opened from the same connection data as the scratch database.
        // RecordLocks works on a reference to it, so the service has to be created first and
        // released last.
        lockService = db::RecordLockService::open(scratch->info());
        locks = std::make_unique<frame::RecordLocks>(*db, *lockService);
        // These names must match the list in TearDown(): a name registered here but not removed
        // there would leave a handler holding a dead fixture pointer.
        for (const char* f : {"auftrag", "bestell", "einkauf", "position4", "kalkulation", "fertigung4", "aufgab"}) {
            const QString name = s(f);
            // Stands in for an editor: it notes the name and the arguments and reports success. A
            // second call under the same name overwrites the arguments, while geoeffnet grows
            // until a test clears it.
            nav::registerEntryForm(name, [this, name](const nav::EntryFormCall& call) {
                geoeffnet << name;
                argumente[name] = call.args;
                return true;
            });
        }
    }
    // Runs even after a failed ASSERT in the test body, which is why the hooks are cleared here
    // and not at the end of each test. Several tests register lambdas that capture their locals by
    // reference.
    void TearDown() override {
        for (const char* f : {"auftrag", "bestell", "einkauf", "position4", "kalkulation", "fertigung4", "aufgab"})
            nav::unregisterEntryForm(s(f));
        // An empty function takes the hook out again; the same holds for the subsystem, the print
        // dialog and the price calculator below.
        ui::setLookupPicker({});
        nav::registerSubsystem(s("ordner"), {});
        articles::registerDruckdialog({});
        articles::artikelDienste() = {};
        frame::setArticlePriceCalculator({});
        // Reverse order of creation: the locks refer to the service, and both go before the base
        // class takes down the database.
        locks.reset();
        lockService.reset();
        ArticleTenant::TearDown();
    }

    // Every form gets the fixture's locks and the dialog that gives up, so the fixture has to
    // outlive the forms opened with them.
    ui::FormSetup setup() { return test::artikelFormSetup(*db, locks.get(), &sperrdialog); }
    // The rights callback refuses just one thing: right 1 on a folder key listed in ohneRecht. It
    // reads the list when it is asked, so a test may change ohneRecht between forms.
    std::unique_ptr<ArtikelForm> oeffnen(ArtikelAufruf aufruf) {
        auto form = std::make_unique<ArtikelForm>(setup(), aufruf, false, [this](const QString& key, int recht) {
            return recht != 1 || !ohneRecht.contains(key);
        });
        // A form that refused to open is returned without being shown; the caller has to check
        // geoeffnet() before using it. The fixed size keeps the pictures comparable.
        if (form->geoeffnet()) {
            form->resize(1200, 780);
            form->show();
        }
        return form;
    }
    // Shortcut for an article opened by its id alone, with no position and no subtype set.
    std::unique_ptr<ArtikelForm> oeffnen(qint64 id) {
        ArtikelAufruf a;
        a.nid = id;
        return oeffnen(a);
    }
    // Inserts an article of kind art and returns its id. The three values set here replace entries
    // of the same name in v; number "K-T" gives the short text "Artikel K-T", which a later test
    // compares.
    qint64 artikel(int art, const QString& nummer, QVariantMap v = {}) {
        v.insert(s("art_nfert"), art);
        v.insert(s("art_nnr"), nummer);
        v.insert(s("art_ckbez"), s("Artikel ") + nummer);
        return insert(s("artikel"), s("art_nid"), v);
    }
    // Creates a packing unit with the given name and returns its id.
    qint64 vpeEinheit(const char* name) {
        return insert(s("verpackungseinheiten"), s("vpe_nid"), {{s("vpe_cbez"), s(name)}});
    }
    // Stores a packing-unit row directly in the table, past the form, as the state a case starts
    // from.
    qint64 vpeZeile(qint64 art, qint64 einheit, int menge) {
        return insert(s("artikel_vpe"), s("avp_nid"), {{s("avp_nartid"), art}, {s("avp_nvpeid"), einheit}, {s("avp_nmenge"), menge}});
    }
    // The stored packing units of an article as "unit:quantity", in key order.
    QStringList vpeGespeichert(qint64 art) {
        // Rows flagged row_deleted are left out, so a deletion that only sets the flag counts as
        // gone. The boolean literal comes from the database object because its spelling depends on
        // the engine.
        QSqlQuery q = db->exec(s("SELECT avp_nvpeid, avp_nmenge FROM artikel_vpe WHERE avp_nartid = ? AND row_deleted = ") +
                                   db->falseLiteral() + s(" ORDER BY avp_nid"),
                               {art});
        QStringList r;
        // shortest() drops trailing zeros, so a quantity stored as 5.000 still reads as 5 and
        // matches the expected text on each engine.
        while (q.next())
            r << QString::number(q.value(0).toLongLong()) + u':' + db::fromVariant(q.value(1)).toDecimal().shortest();
        return r;
    }
    // The texts shown since index von. Callers note messages.shown().size() before an action, so
    // messages from opening the form or from earlier cases don't count; with nothing new the list
    // is empty.
    QStringList texteSeit(std::size_t von) const {
        QStringList t;
        for (std::size_t i = von; i < messages.shown().size(); ++i)
            t << messages.shown()[i].text;
        return t;
    }
    // Saves a picture of the widget for a person to look at. If the folder can't be made the
    // picture is skipped, and no check depends on it.
    static void bild(QWidget& w, const char* datei) {
        const QString ordner = s("/tmp/shots/artpages");
        QCoreApplication::processEvents();  // pending layout changes first
        if (QDir().mkpath(ordner))
            w.grab().save(ordner + u'/' + s(datei));
    }
    // A position of a new document, for calculations bound to it.
    qint64 position(qint64 stammartikel) {
        // Each call creates a new order with a single position and returns the position's id.
        // Passing 0 as stammartikel gives a position that names no master article.
        const qint64 auf = insert(s("auftrag"), s("auf_nid"), {{s("auf_cfaufnr"), s("AB-1")}, {s("auf_nstatus"), 11}});
        return insert(s("auftragdetail"), s("adt_nid"),
                      {{s("adt_naufid"), auf}, {s("adt_npos"), s("01")}, {s("adt_nartid2"), stammartikel}, {s("adt_nmenge"), 1}});
    }

    // Declared before locks, so that members destroyed in reverse order also release the locks
    // first.
    std::unique_ptr<db::RecordLockService> lockService;
    std::unique_ptr<frame::RecordLocks> locks;
    KeinSperrdialog sperrdialog;
    // Names of the recorded editors in the order they were opened.
    QStringList geoeffnet;
    // Arguments of the last call for each editor name. Tests don't clear it, so check geoeffnet
    // first to know that the entry belongs to the current case.
    QHash<QString, QVariantList> argumente;
    QStringList ohneRecht;  // folder keys without the right to create
};

// Which buttons each kind shows.
TEST_P(ArtikelBefehleTest, ButtonsFollowTheKind) {
    // The master article that the bound position of the laser case refers to.
    const qint64 stamm = artikel(1, s("P-1"));
    struct Fall {
        const char* name;
        int art;
        int subtype;
        bool mitStamm;  // bound to a position that names a master article
        QStringList sichtbar;
    };
    // The captions a plain material article shows; the product case below expects these plus two
    // commands for taking over a costing.
    const QStringList material = {s("Etikettendruck"), s("Angebot"), s("Prod.Auftrag"), s("Auftrag"), s("Tab.Kalkulation"),
                                  s("Einkauf"), s("Drucken"), s("Fertigungsstand")};
    const Fall faelle[] = {
        {"material article", 0, 0, false, material},
        {"laser calculation bound to a position with a master article", 3, 3, true,
         {s("Etikettendruck"), s("Tab.Kalkulation"), s("Einkauf"), s("als neue Position speichern"),
          s("Kalkulation aus Artikelverwaltung übernehmen"), s("Kalkulation von vorh. Position übernehmen"),
          s("in Artikelverwaltung neu speichern"), s("in Artikelverwaltung aktualisieren")}},
        {"calculation whose position names no master article", 4, 4, false,
         {s("Etikettendruck"), s("Tab.Kalkulation"), s("Einkauf"), s("Kalkulation aus Artikelverwaltung übernehmen"),
          s("Kalkulation von vorh. Position übernehmen"), s("in Artikelverwaltung neu speichern")}},
        {"kind 99: order and production status, no print", 99, 0, false,
         {s("Etikettendruck"), s("Angebot"), s("Prod.Auftrag"), s("Auftrag"), s("Tab.Kalkulation"), s("Einkauf"),
          s("Fertigungsstand")}},
        {"product", 1, 1, false,
         material + QStringList{s("Kalkulation aus Artikelverwaltung übernehmen"), s("Kalkulation von vorh. Position übernehmen")}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        ArtikelAufruf a;
        // Kinds 3 and 4 are calculations and belong to a position, so the position id goes both
        // into the call and into the article's own row. The other kinds are opened unbound.
        if (f.art == 3 || f.art == 4) {
            a.nadtid = position(f.mitStamm ? stamm : 0);
            a.nsubtype = f.subtype;
            a.nid = artikel(f.art, s("K"), {{s("art_nadtid"), a.nadtid}});
        } else {
            a.nid = artikel(f.art, s("A-%1").arg(f.art));
            a.nsubtype = f.subtype;
        }
        auto form = oeffnen(a);
        ASSERT_TRUE(form->geoeffnet()) << messages.shownTexts().join(u'|').toStdString();
        QStringList erwartet = f.sichtbar;
        // The form shows them in its own order.
        QStringList ist = form->befehle->sichtbar();
        // Both lists are sorted because the case tables fix which buttons appear, not in what
        // sequence. Duplicates still count, so a button shown twice would fail.
        std::sort(erwartet.begin(), erwartet.end());
        std::sort(ist.begin(), ist.end());
        EXPECT_EQ(ist, erwartet);
        if (f.art == 0)
            bild(*form, "befehle-material.png");
        if (f.art == 3)
            bild(*form, "befehle-laserkalkulation.png");
        form->abbrechen();
    }
}

// The new-document action: a refused save, no folder, no right, a plant's one folder.
TEST_P(ArtikelBefehleTest, NewDocumentNeedsSaveFolderAndRight) {
    // Customer number stored in the article; it has to reach the order editor as its fourth
    // argument.
    const qint64 kunde = 42;
    struct Fall {
        const char* name;
        int art;
        QString ordnerSchluessel;  // the picker's answer; "-" = cancelled
        bool werk;                 // a plant with one folder of the current name
        bool recht;
        // The row is removed only after the form has opened, so the refusal comes from the save
        // and not from the opening.
        bool geloescht;            // the article was deleted meanwhile: the save is refused
        QString meldung;
        bool geoeffnet;
    };
    const Fall faelle[] = {
        {"order in the chosen folder", 11, s("K11"), false, true, false, {}, true},
        {"offer", 10, s("K10"), false, true, false, {}, true},
        {"production order: an order folder", 2011, s("K11"), false, true, false, {}, true},
        {"no folder chosen", 11, s(""), false, true, false, s("Sie haben keine Kategorie gewählt"), false},
        {"picker cancelled", 11, s("-"), false, true, false, {}, false},
        {"no right in the folder", 11, s("K11"), false, false, false, s("Sie haben für diesen Vorgang keine Berechtigung"), false},
        {"a plant's one folder of the current name, no picker", 11, s("-"), true, true, false, {}, true},
        {"refused save opens nothing", 11, s("K11"), false, true, true, s("Artikel nicht mehr vorhanden"), false},
    };
    // This folder has type 11, plant 3 and the text "Aufträge". It exists in every case, but
    // matches only where the navigator is set to plant 3 below; there the folder is found without
    // asking.
    const qint64 werkOrdner = insert(s("kategorien"), s("kat_nid"),
                                     {{s("kat_ckey"), s("W11")}, {s("kat_ntyp"), 11}, {s("kat_nwerid"), 3}, {s("kat_ctext"), s("Aufträge")}});
    ASSERT_GT(werkOrdner, 0);
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        geoeffnet.clear();
        int gefragt = 0;
        // Plays the folder picker and counts how often it is asked. It captures the loop's locals
        // by reference and is registered anew in each pass, so it always answers for the current
        // case.
        nav::registerSubsystem(s("ordner"), [&](const QVariantMap& args, QVariantMap& antwort) {
            ++gefragt;
            // A production order (2011) is filed among the orders, so the picker is asked for type
            // 11, while the editor is still called with 2011 further down.
            EXPECT_EQ(args.value(s("typ")).toInt(), f.art == 2011 ? 11 : f.art);
            // Cancelling and confirming without a folder are different answers: "-" sets labort
            // and passes silently, whereas an empty key with labort false leads to the message
            // that no category was chosen.
            antwort.insert(s("labort"), f.ordnerSchluessel == u"-");
            antwort.insert(s("ckey"), f.ordnerSchluessel == u"-" ? QString() : f.ordnerSchluessel);
            antwort.insert(s("nwohin"), 77);
            return true;
        });
        frame::NavContext& nav = frame::appContext().nav;
        // A marker value: the command may switch the current folder while it works, but has to put
        // this key back in every case, refused ones included.
        nav.akt_ckey = s("VORHER");
        nav.akt_nwerid = f.werk ? 3 : 0;
        nav.akt_ckategorie = s("Aufträge");
        // Withholds the create right for exactly the folder the picker returns; all other keys
        // stay permitted.
        ohneRecht = f.recht ? QStringList{} : QStringList{f.ordnerSchluessel};
        const qint64 id = artikel(0, s("N-%1").arg(f.art), {{s("art_nadrid"), kunde}});
        auto form = oeffnen(id);
        ASSERT_TRUE(form->geoeffnet()) << messages.shownTexts().join(u'|').toStdString();
        if (f.geloescht)
            db->exec(s("DELETE FROM artikel WHERE art_nid = ?"), {id});
        const std::size_t vorher = messages.shown().size();
        // The return value and the recorded call have to agree: true only when the order editor
        // was really opened.
        EXPECT_EQ(form->befehle->neuVorgang(f.art), f.geoeffnet);
        EXPECT_EQ(geoeffnet.contains(s("auftrag")), f.geoeffnet);
        if (f.geoeffnet) {
            // The second argument is the picker's nwohin, 77, or 0 when the plant's folder was
            // used and no picker ran. For the first case the list is 0, 77, 11, 42 and the
            // article's id.
            EXPECT_EQ(argumente[s("auftrag")], (QVariantList{0, f.werk ? 0 : 77, f.art, kunde, id}));
        }
        if (!f.meldung.isEmpty()) {
            EXPECT_TRUE(texteSeit(vorher).contains(f.meldung)) << texteSeit(vorher).join(u'|').toStdString();
        }
        // The condition covers both flags: with a plant folder or a deleted article the count is
        // 0, otherwise 1. For the deleted article this also shows that the save is tried before a
        // folder is asked for.
        EXPECT_EQ(gefragt, f.werk || f.geloescht ? 0 : 1);
        EXPECT_EQ(nav.akt_ckey, s("VORHER")) << "the navigator's folder is current again";
        if (!f.geloescht)
            form->abbrechen();
        else
            form->hide();
    }
}

// "als neue Position speichern" opens the position editor only after the calculation was saved.
TEST_P(ArtikelBefehleTest, NewPositionOnlyAfterASuccessfulSave) {
    // The successful pass runs first; geoeffnet is cleared in each pass, so the refused pass can't
    // see the editor opened before it.
    for (const bool scheitert : {false, true}) {
        SCOPED_TRACE(scheitert ? "save refused" : "saved");
        geoeffnet.clear();
        ArtikelAufruf a;
        a.nadtid = position(0);
        a.nsubtype = 3;
        a.nid = artikel(3, s("L"), {{s("art_nadtid"), a.nadtid}});
        auto form = oeffnen(a);
        ASSERT_TRUE(form->geoeffnet()) << messages.shownTexts().join(u'|').toStdString();
        // Flags the row as deleted after the form has loaded it, so the form still shows the
        // article while its save no longer finds it.
        if (scheitert)  // removed by someone else meanwhile
            db->exec(s("UPDATE artikel SET row_deleted = ") + db->trueLiteral() + s(" WHERE art_nid = ?"), {a.nid});
        form->befehle->alsNeuePosition();
        EXPECT_EQ(geoeffnet.contains(s("position4")), !scheitert);
        // After a successful save the form is no longer visible, because the position editor takes
        // over; after a refused one the user must get it back with the input still there.
        EXPECT_EQ(form->isVisible(), scheitert) << "a refused save brings the form back" << errorLogText().toStdString();
        if (!scheitert)
            EXPECT_EQ(argumente[s("position4")], (QVariantList{0, form->oeffnung().naufid, a.nid, a.nadtid}));
        else
            EXPECT_TRUE(messages.shownTexts().contains(s("Artikel nicht mehr vorhanden")));
    }
}

// Printing: the kind's type code, one selected row, akt_ntyp restored, the folder key kept.
TEST_P(ArtikelBefehleTest, PrintHandsTheKindsTypeCodeAndOneRow) {
    struct Fall {
        int art;
        int typ;
    };
    // Pairs of article kind and the type code the print dialog must receive, for instance kind 1
    // with code 62.
    for (const Fall f : {Fall{0, 2}, Fall{1, 62}, Fall{2, 63}, Fall{5, 64}}) {
        SCOPED_TRACE(f.art);
        // Filled by the dialog below. All start at 0, so a print command that never reached the
        // dialog fails the comparisons after it.
        int typ = 0;
        int zeilen = 0;
        qint64 id = 0;
        // Takes the place of the print dialog and checks the cursor while the call is running.
        articles::registerDruckdialog([&](int t, const QString& sortierung, db::Cursor& erg) {
            typ = t;
            EXPECT_TRUE(sortierung.isEmpty());
            zeilen = erg.rowCount();
            // The cursor has to be moved to its row before the values are read.
            erg.first();
            EXPECT_TRUE(erg.value(s("auswahl")).toBool());
            id = erg.value(s("interne_id")).toInt();
            EXPECT_EQ(erg.value(s("interne_aufid")).toInt(), 0);
            // During the call the navigator's type equals the code handed over; the check after
            // drucken() wants the earlier value back.
            EXPECT_EQ(frame::appContext().nav.akt_ntyp, f.typ);
        });
        // 5 is none of the four expected codes, so a type that was left unrestored shows up.
        frame::appContext().nav.akt_ntyp = 5;
        const qint64 art = artikel(f.art, s("D-%1").arg(f.art));
        auto form = oeffnen(art);
        ASSERT_TRUE(form->geoeffnet()) << messages.shownTexts().join(u'|').toStdString();
        // Sets the form's folder key. Unlike the type, this key is meant to stay current in the
        // navigator after printing.
        form->stand().ckey = s("S1_%1").arg(f.art);
        form->befehle->drucken();
        EXPECT_EQ(typ, f.typ);
        EXPECT_EQ(zeilen, 1);
        EXPECT_EQ(id, art);
        EXPECT_EQ(frame::appContext().nav.akt_ntyp, 5);
        EXPECT_EQ(frame::appContext().nav.akt_ckey, s("S1_%1").arg(f.art));
        form->abbrechen();
    }
    // With no dialog registered the same command has to end in a message instead of doing nothing.
    articles::registerDruckdialog({});
    const qint64 art = artikel(0, s("D-X"));
    auto form = oeffnen(art);
    form->befehle->drucken();
    EXPECT_TRUE(messages.shownTexts().contains(s("Der Druck ist nicht verfügbar.")));
}

// The label reads the edited article: a copy's own row, never the copy source; an article
// without extension record gives no label.
TEST_P(ArtikelBefehleTest, LabelRowsOfTheEditedArticle) {
    // The storage place hangs on the article's extension record (artzusatz), so the label can show
    // "Regal 4" only if the rows are joined through both tables.
    const qint64 platz = insert(s("lagerplatz"), s("lpl_nid"), {{s("lpl_cbez"), s("Regal 4")}});
    const qint64 quelle = artikel(0, s("Q-1"));
    insert(s("artzusatz"), s("arz_nid"), {{s("arz_nartid"), quelle}, {s("arz_nlagerid"), platz}});
    {
        // The block closes and destroys the first form before the next article is opened.
        auto form = oeffnen(quelle);
        const report::Rows zeilen = form->befehle->etikettZeilen();
        ASSERT_EQ(zeilen.count(), 1);
        // Columns are looked up by name, so their sequence in the rows doesn't matter. The id is
        // compared as text through its decimal value.
        EXPECT_EQ(zeilen.row(0)[std::size_t(zeilen.columns().indexOf(s("interne_id")))].asDecimal().shortest(), QString::number(quelle));
        EXPECT_EQ(zeilen.row(0)[std::size_t(zeilen.columns().indexOf(s("lpl_cbez")))].asText().trimmed(), s("Regal 4"));
        // The shipped label prints from these rows.
        QString fehler;
        // The path macro and the file name are joined as adjacent string literals at compile time,
        // so the macro has to expand to a quoted string. Reading the report file itself shows that
        // its fields fit the columns of etikettZeilen().
        const auto layout = report::readLayout(s(MIVO_SHIPPED_REPORTS "/artikeletiketten.report.json"), fehler);
        ASSERT_TRUE(layout) << fehler.toStdString();
        const auto doc = report::render(*layout, zeilen, {}, fehler);
        ASSERT_TRUE(doc) << fehler.toStdString();
        const QString text = doc->pageText(0).join(u'|');
        EXPECT_TRUE(text.contains(s("Q-1")) && text.contains(s("Regal 4"))) << text.toStdString();
        form->abbrechen();
    }
    // This article gets no extension record, which alone leaves it without a label row.
    const qint64 ohne = artikel(0, s("Q-2"));
    auto form = oeffnen(ohne);
    EXPECT_EQ(form->befehle->etikettZeilen().count(), 0);
    form->abbrechen();
    // A call with no id opens a new article. Nothing is stored yet, so there is no row to print
    // and the command has to cope with that.
    ArtikelAufruf neu;  // never saved
    auto neuForm = oeffnen(neu);
    ASSERT_TRUE(neuForm->geoeffnet());
    EXPECT_EQ(neuForm->befehle->etikettZeilen().count(), 0);
}

// "Einkauf" passes 0 for an article bound to a position; "Tab.Kalkulation" the negative id.
TEST_P(ArtikelBefehleTest, PurchasingAndCostingArguments) {
    // A calculation of kind 4, bound to a position both by the call and by its own row.
    ArtikelAufruf a;
    a.nadtid = position(0);
    a.nsubtype = 4;
    a.nid = artikel(4, s("K-E"), {{s("art_nadtid"), a.nadtid}});
    auto form = oeffnen(a);
    ASSERT_TRUE(form->geoeffnet());
    form->befehle->einkauf();
    // Order and position identify the calculation here, which is why the article argument is 0.
    EXPECT_EQ(argumente[s("einkauf")], (QVariantList{form->oeffnung().naufid, a.nadtid, 0}));
    form->befehle->tabKalkulation();
    // The sign is part of the argument: an article with id 12 is passed as -12, while the
    // production status below gets plain 12.
    EXPECT_EQ(argumente[s("kalkulation")], (QVariantList{-a.nid}));
    form->befehle->fertigungsstand();
    EXPECT_EQ(argumente[s("fertigung4")], (QVariantList{a.nid}));
}

// The roll-up timer: one run a second after the last arming change, none after a change
// that altered nothing.
TEST_P(ArtikelBefehleTest, TimerRunsTheRollUpOnce) {
    auto form = oeffnen(artikel(0, s("T-1")));
    int laeufe = 0;
    // Replaces the roll-up by a counter, so the test sees how often the timer fires without any
    // costing taking place.
    form->kalkrefresh = [&] { ++laeufe; };
    EXPECT_FALSE(form->timer1->isActive()) << "idle at opening";
    // The second call finds a run already pending; it must restart the wait and not add another
    // run.
    form->neuberechnungPlanen(true);
    form->neuberechnungPlanen(true);
    EXPECT_TRUE(form->timer1->isActive());
    EXPECT_EQ(form->timer1->interval(), 1000);
    QElapsedTimer t;
    t.start();
    // Waits at most 1.5 seconds for an interval of one second and leaves as soon as the first run
    // was counted. The events have to be processed here, since a timer does not fire without an
    // event loop.
    while (t.elapsed() < 1500 && laeufe == 0)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    // Gives a wrongly queued second run the chance to be counted before the comparison.
    QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_EQ(laeufe, 1) << "two changes, one roll-up";
    EXPECT_FALSE(form->timer1->isActive()) << "idle after its run";
    // After its run the timer is back at interval 0, the idle state, and not just stopped at 1000.
    EXPECT_EQ(form->timer1->interval(), 0);
    // A change that altered nothing cancels a pending run and arms nothing.
    form->neuberechnungPlanen(true);
    form->neuberechnungPlanen(false);
    EXPECT_FALSE(form->timer1->isActive());
    form->neuberechnungPlanen(false);
    EXPECT_FALSE(form->timer1->isActive());
    form->abbrechen();
}

// The packing-unit page edits the edited article's rows; the save writes them back once and
// refuses a row without its unit.
TEST_P(ArtikelBefehleTest, PackingUnitsOfTheEditedArticle) {
    const qint64 karton = vpeEinheit("Karton");
    const qint64 palette = vpeEinheit("Palette");
    // Each request is answered with the pallet, so a row added through the picker always carries
    // that unit and can be told apart from the stored carton row.
    ui::setLookupPicker([&](const ui::LookupPickRequest& r) -> std::optional<ui::LookupPick> {
        EXPECT_EQ(r.ntype, 229);
        return ui::LookupPick{palette, 0};
    });
    using Seite = articles::VpeSeite;
    // Writes to the cursor's current row, so the row meant has to be current: call it right after
    // adding one.
    const auto menge = [](ArtikelForm& f, int m) {
        f.session().cursor(s(Seite::kAlias))->setValue(s("menge"), m);
    };
    // The full way to add a row: create it, let vpeclick() fetch its unit from the picker, then
    // set the quantity. The refused case further down leaves out the middle step.
    const auto neueZeile = [&](ArtikelForm& f, Seite& p, int m) {
        p.hinzufuegen();
        f.vpeclick();
        menge(f, m);
    };
    struct Fall {
        const char* name;
        bool gespeichert;  // the article has a stored row Karton:5
        bool kopie;        // the form copies the article
        std::function<void(ArtikelForm&, Seite&)> aktion;
        bool ok;           // OK (else Cancel)
        bool gelingt;      // OK saves
        // Written as "unit:quantity" like the result of vpeGespeichert(). For a copy this list and
        // the next one differ, because two articles are involved.
        QStringList artikel;  // stored rows of the edited article afterwards
        QStringList quelle;   // of the stored article (copy source) afterwards
    };
    // With carton id 1 this reads "1:5"; the ids are known only at run time, so the texts are put
    // together here.
    const QString k5 = QString::number(karton) + s(":5");
    const QString p7 = QString::number(palette) + s(":7");
    const Fall faelle[] = {
        {"new article: rows added are stored with its id", false, false, [&](ArtikelForm& f, Seite& p) { neueZeile(f, p, 7); },
         true, true, {p7}, {}},
        {"stored row deleted, then Cancel keeps it", true, false, [](ArtikelForm&, Seite& p) { p.loeschen(); }, false, true,
         {k5}, {k5}},
        {"stored row deleted, then OK removes it", true, false, [](ArtikelForm&, Seite& p) { p.loeschen(); }, true, true, {}, {}},
        {"added and deleted before the save leaves no trace", true, false,
         [&](ArtikelForm& f, Seite& p) {
             // The added row has never been stored, so deleting it must neither reach the table
             // nor touch the carton row beside it.
             neueZeile(f, p, 7);
             p.loeschen();
         },
         true, true, {k5}, {k5}},
        {"saved twice: a command's save, then OK, stores the row once", true, false,
         [&](ArtikelForm& f, Seite& p) {
             // The first save stores the new row; the OK that follows has to recognise it as
             // stored, otherwise the pallet would appear twice.
             neueZeile(f, p, 7);
             EXPECT_TRUE(f.formSpeichern());
         },
         true, true, {k5, p7}, {k5, p7}},
        {"a row without its unit is refused with a message", true, false,
         [&](ArtikelForm& f, Seite& p) {
             // Adds a row and a quantity but picks no unit, so OK has to fail and leave the stored
             // rows as they were.
             p.hinzufuegen();
             menge(f, 3);
         },
         true, false, {k5}, {k5}},
        {"a position's copy edits its own rows, never the source's", true, true,
         [&](ArtikelForm& f, Seite& p) {
             // The source has Karton:5 stored, yet the copy starts empty. If its rows were loaded
             // here, editing the copy would change the source.
             EXPECT_EQ(f.session().cursor(s(Seite::kAlias))->rowCount(), 0) << "the source's rows are not the copy's";
             neueZeile(f, p, 7);
         },
         true, true, {p7}, {k5}},
    };
    int nummer = 0;
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // Stays 0 for the new article, which then opens without an id. The counter gives each
        // stored article a number of its own.
        const qint64 quelle = f.gespeichert || f.kopie ? artikel(0, s("V-%1").arg(++nummer)) : 0;
        if (f.gespeichert)
            vpeZeile(quelle, karton, 5);
        ArtikelAufruf a;
        a.nid = quelle;
        // A position's own copy: the form was called with the source's id.
        if (f.kopie)
            a.nadtid = position(0);
        auto form = oeffnen(a);
        ASSERT_TRUE(form->geoeffnet()) << messages.shownTexts().join(u'|').toStdString() << errorLogText().toStdString();
        // The page is brought up first and its content fetched afterwards; inhalt() is checked for
        // null before use.
        ASSERT_TRUE(form->seiten->zeigen(s("VPE")));
        auto* seite = form->seiten->inhalt<Seite>(s("VPE"));
        ASSERT_NE(seite, nullptr);
        if (f.gespeichert && !f.kopie) {
            EXPECT_EQ(seite->grid->model()->rowCount(), 1);
        }
        f.aktion(*form, *seite);
        const std::size_t vorher = messages.shown().size();
        if (f.ok) {
            EXPECT_EQ(form->okClick(), f.gelingt);
            // A refused OK has to name the packing unit in its message and leave the form open for
            // correction.
            if (!f.gelingt) {
                EXPECT_TRUE(texteSeit(vorher).join(u'|').contains(s("Verpackungseinheit"))) << texteSeit(vorher).join(u'|').toStdString();
                EXPECT_TRUE(form->isVisible());
            }
        } else {
            // The answer is queued ahead of the call, since a question would be asked inside
            // abbrechen().
            messages.answerMessage(frame::ResultYes);
            form->abbrechen();
        }
        // Read after the save or cancel: a new article has its id only then, and for a copy this
        // is the copy's id, not the one the form was called with.
        const qint64 bearbeitet = form->artnid();
        EXPECT_EQ(vpeGespeichert(bearbeitet), f.artikel);
        // Without a copy the stored article is the edited one, so the same list applies to both;
        // only a copy uses the separate list for its source.
        if (quelle != 0) {
            EXPECT_EQ(vpeGespeichert(quelle), f.kopie ? f.quelle : f.artikel);
        }
        // The refused form is still open and has to be closed before the next case.
        if (!f.gelingt)
            form->abbrechen();
    }
}

// The measuring-equipment page: the link to the calibration task, its questions and the
// tasks' routines.
TEST_P(ArtikelBefehleTest, CalibrationTaskLinks) {
    std::vector<qint64> messmittel;
    std::vector<std::pair<qint64, int>> termine;
    // Both services only note their calls. They write to this test's vectors, and TearDown()
    // removes them.
    articles::artikelDienste().messmittel = [&](qint64 a) { messmittel.push_back(a); };
    articles::artikelDienste().naechsterTermin = [&](qint64 a, int grenze) {
        termine.emplace_back(a, grenze);
        return QDate(2015, 6, 30);
    };
    struct Fall {
        const char* name;
        bool verknuepft;
        std::function<void(articles::MessmittelSeite&)> aktion;
        // An empty optional means that no message may appear at all, which is different from an
        // answer of No.
        std::optional<int> antwort;  // the question's answer; none: nothing is asked
        bool verknuepftDanach;       // the page still shows the link
        bool editor;                 // the task editor opened
        // The task's real id doesn't exist while this table is built, so 0 marks its place and is
        // replaced once the case has inserted its task.
        std::vector<qint64> messmittelFuer;  // 0 stands for the linked task
    };
    const Fall faelle[] = {
        {"new appointment answered No changes nothing", true, [](auto& p) { p.neuerTermin(); }, frame::ResultNo, true, false, {}},
        {"new appointment answered Yes removes the link and opens the editor", true, [](auto& p) { p.neuerTermin(); },
         frame::ResultYes, false, true, {0}},
        {"new appointment without a link asks nothing", false, [](auto& p) { p.neuerTermin(); }, std::nullopt, false, true, {}},
        {"removing the link of an article without one asks nothing", false, [](auto& p) { p.zuordnungLoeschen(); },
         std::nullopt, false, false, {}},
        {"removing the link answered Yes keeps the task", true, [](auto& p) { p.zuordnungLoeschen(); }, frame::ResultYes, false,
         false, {0}},
        {"opening without a link does nothing", false, [](auto& p) { p.terminOeffnen(); }, std::nullopt, false, false, {}},
        {"opening the linked task", true, [](auto& p) { p.terminOeffnen(); }, std::nullopt, true, true, {}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        geoeffnet.clear();
        messmittel.clear();
        const qint64 art = artikel(0, s("MM"));
        // A task is inserted in every case; only the row in artikel_aufgaben makes it the
        // article's calibration task.
        const qint64 aufgabe = insert(s("aufgaben"), s("auf_nid"), {{s("auf_cbetreff"), s("Kalibrieren")}});
        if (f.verknuepft)
            insert(s("artikel_aufgaben"), s("ara_nid"), {{s("ara_nartid"), art}, {s("ara_naufid"), aufgabe}});
        auto form = oeffnen(art);
        ASSERT_TRUE(form->seiten->zeigen(s("Messmittel")));
        auto* seite = form->seiten->inhalt<articles::MessmittelSeite>(s("Messmittel"));
        ASSERT_NE(seite, nullptr);
        EXPECT_EQ(seite->termin->text(), f.verknuepft ? s("Kalibrieren") : QString());
        const std::size_t vorher = messages.shown().size();
        // Queued only where a question is expected, so an answer can't be left over for the cancel
        // below.
        if (f.antwort)
            messages.answerMessage(*f.antwort);
        f.aktion(*seite);
        // Tests whether an answer is present, not its value, so a No counts as one question too.
        EXPECT_EQ(messages.shown().size() - vorher, f.antwort ? 1u : 0u);
        seite->aktivieren(false);
        EXPECT_EQ(seite->aufgabe() != 0, f.verknuepftDanach);
        EXPECT_EQ(geoeffnet.contains(s("aufgab")), f.editor);
        // True for the two new appointments but not for opening the linked task, since only a new
        // one is prefilled.
        if (f.editor && !f.verknuepftDanach) {
            // The tenth argument carries the prefilled values. If the list were shorter, value(9)
            // would give an invalid variant and an empty map, so the checks fail without reading
            // past the end.
            const QVariantMap daten = argumente[s("aufgab")].value(9).toMap();
            EXPECT_EQ(daten.value(s("cBetreff")).toString(), s("Termin für Kalibrierung"));
            EXPECT_EQ(daten.value(s("nArtID")).toLongLong(), art);
            EXPECT_TRUE(daten.value(s("lPrivat")).toBool());
        }
        std::vector<qint64> erwartet;
        for (qint64 a : f.messmittelFuer)
            erwartet.push_back(a == 0 ? aufgabe : a);
        // Compares the whole list, so a call too many fails as well as a missing one.
        EXPECT_EQ(messmittel, erwartet);
        // The link waits for the form: Cancel brings it back.
        messages.answerMessage(frame::ResultYes);
        form->abbrechen();
        // Counts the live links in the database after Cancel. A case that started with a link ends
        // with one, even where the page had already removed it.
        EXPECT_EQ(scalar(s("SELECT COUNT(*) FROM artikel_aufgaben WHERE ara_nartid = ? AND row_deleted = ") + db->falseLiteral(), {art})
                      .toInt(),
                  f.verknuepft ? 1 : 0);
    }
    // The next date without a link asks for task 0.
    auto form = oeffnen(artikel(0, s("MM2")));
    form->seiten->zeigen(s("Messmittel"));
    auto* seite = form->seiten->inhalt<articles::MessmittelSeite>(s("Messmittel"));
    seite->naechsterTermin();
    // The vector is never cleared in the loop above, so a size of 1 also shows that none of those
    // cases asked for a date.
    ASSERT_EQ(termine.size(), 1u);
    // Task 0 together with the limit the page passes; the service's fixed date then has to appear
    // in day.month.year form.
    EXPECT_EQ(termine[0], (std::pair<qint64, int>{0, 3000}));
    EXPECT_EQ(seite->naechster->text(), s("30.06.2015"));
}

// Without the tasks' routine the link still goes; the status line says once what was left out.
TEST_P(ArtikelBefehleTest, ARemovedCalibrationLinkWithoutTheTasksIsToldOnce) {
    // Leaves the service empty, so the page has no routine to call when a link is removed.
    articles::artikelDienste().messmittel = {};
    QStringList status;
    // The lambda writes to the local list and the sender outlives this test, so the connection is
    // cut again at the end.
    const auto verbindung = QObject::connect(&frame::appEvents(), &frame::AppEvents::statusTextChanged,
                                             [&status](const QString& text) { status << text; });
    // Clears the memory of sentences already told. Without this, an earlier test that showed the
    // same one would keep it from appearing here.
    frame::forgetStatusTextsTold();
    // Two articles lose their link in turn; the second removal has to stay silent in the status
    // line.
    for (const char* kurz : {"MM3", "MM4"}) {
        const qint64 art = artikel(0, s(kurz));
        const qint64 aufgabe = insert(s("aufgaben"), s("auf_nid"), {{s("auf_cbetreff"), s("Kalibrieren")}});
        insert(s("artikel_aufgaben"), s("ara_nid"), {{s("ara_nartid"), art}, {s("ara_naufid"), aufgabe}});
        auto form = oeffnen(art);
        ASSERT_TRUE(form->seiten->zeigen(s("Messmittel")));
        auto* seite = form->seiten->inhalt<articles::MessmittelSeite>(s("Messmittel"));
        const std::size_t vorher = messages.shown().size();
        messages.answerMessage(frame::ResultYes);
        seite->zuordnungLoeschen();
        // The missing routine must not open a message box; the one message is the question about
        // removing the link.
        EXPECT_EQ(messages.shown().size() - vorher, 1u) << "the question only";
        seite->aktivieren(false);
        EXPECT_EQ(seite->aufgabe(), 0);
        messages.answerMessage(frame::ResultYes);
        form->abbrechen();
    }
    QObject::disconnect(verbindung);
    // Counts the texts containing this sentence, so other status texts don't disturb the result.
    EXPECT_EQ(status.filter(s("Messmittel nicht verfügbar")).size(), 1);
}

// The turnover page in the form: lists, totals, price rights and the chart.
TEST_P(ArtikelBefehleTest, TurnoverPageShowsListsTotalsAndChart) {
    const qint64 kunde = insert(s("adresse"), s("adr_nid"), {{s("adr_cmatch"), s("Kunde A")}});
    for (const bool ohnePreis : {false, true}) {
        SCOPED_TRACE(ohnePreis ? "without price right" : "with price right");
        // The flag says the user may not see prices. It sits in the application context, outside
        // the form, and is set before the form opens.
        frame::appContext().user.ldarfnichtpreis = ohnePreis;
        // A new article in each pass, so the orders of the first pass don't add to the totals of
        // the second.
        const qint64 art = artikel(0, s("U"));
        const int jahr = QDate::currentDate().year();
        // Three orders in three months of the current year, each with its month as the quantity:
        // 2, 5 and 9 make the 16 expected in the statistics.
        for (int monat : {2, 5, 9}) {
            const qint64 auf = insert(s("auftrag"), s("auf_nid"),
                                      {{s("auf_cfaufnr"), s("AB-%1").arg(monat)}, {s("auf_nstatus"), 11}, {s("auf_nadrid"), kunde},
                                       {s("auf_dbudat"), QDate(jahr, monat, 3)}});
            const qint64 adt = insert(s("auftragdetail"), s("adt_nid"),
                                      {{s("adt_naufid"), auf}, {s("adt_nartid2"), art}, {s("adt_nmenge"), monat},
                                       {s("adt_nvk"), s("12.50")}});
            insert(s("adtzusatz"), s("adz_nid"), {{s("adz_nadtid"), adt}, {s("adz_nherkost"), s("7.00")}});
        }
        // Status 10 makes this an offer, where the orders above have 11. Its quantity of 2 shows
        // in the offer list and not in the statistics total.
        const qint64 angebot = insert(s("auftrag"), s("auf_nid"), {{s("auf_cfaufnr"), s("AN-1")}, {s("auf_nstatus"), 10}, {s("auf_nadrid"), kunde}});
        insert(s("auftragdetail"), s("adt_nid"), {{s("adt_naufid"), angebot}, {s("adt_nartid2"), art}, {s("adt_nmenge"), 2}, {s("adt_nvk"), s("5.00")}});
        auto form = oeffnen(art);
        ASSERT_TRUE(form->seiten->zeigen(s("Umsätze")));
        auto* seite = form->seiten->inhalt<articles::UmsatzSeite>(s("Umsätze"));
        ASSERT_NE(seite, nullptr);
        auto* angebote = seite->innen(articles::UmsatzListe::Angebot);
        EXPECT_EQ(angebote->grid->model()->rowCount(), 1);
        EXPECT_EQ(angebote->gesamtmenge->text(), s("2,000"));
        const QString wert = angebote->gesamtwert->text();
        // Without the right the value is masked: the text must not be empty and has to consist of
        // asterisks alone. With it, 2 times 5.00 gives 10,00. The quantity is shown in both
        // passes.
        if (ohnePreis)
            EXPECT_TRUE(!wert.isEmpty() && wert.count(u'*') == wert.size()) << wert.toStdString();
        else
            EXPECT_EQ(wert, s("10,00"));
        EXPECT_EQ(form->gridZusatzGrid(), angebote->grid) << "the list owns the grid add-on";
        // The statistics page has to be the current tab, because isVisible() is false for widgets
        // on a hidden one.
        seite->seiten->setCurrentWidget(seite->innen(articles::UmsatzListe::Statistik));
        auto* statistik = seite->innen(articles::UmsatzListe::Statistik);
        ASSERT_NE(statistik->grafik, nullptr);
        // The statistics start with the chart; chart and list share the place, so exactly one of
        // them is visible at a time.
        EXPECT_TRUE(statistik->grafik->isVisible());
        EXPECT_FALSE(statistik->grid->isVisible());
        // value(0) gives a null pointer when the chart has no series, and the cast passes null on,
        // so an empty chart ends in the ASSERT and not in a crash.
        auto* reihen = qobject_cast<QBarSeries*>(statistik->grafik->chart()->series().value(0));
        ASSERT_NE(reihen, nullptr);
        EXPECT_EQ(reihen->count(), 3);
        EXPECT_EQ(statistik->grafik->chart()->title(), s("Umsatzstatistik"));
        EXPECT_EQ(statistik->gesamtmenge->text(), s("16,00"));
        if (!ohnePreis)
            bild(*form, "umsatzstatistik-grafik.png");
        // Switches to the list through the button itself, as a user would.
        statistik->liste_ansicht->click();
        EXPECT_TRUE(statistik->grid->isVisible());
        EXPECT_FALSE(statistik->grafik->isVisible());
        EXPECT_EQ(statistik->grid->model()->rowCount(), 3);
        if (!ohnePreis)
            bild(*form, "umsatzstatistik-liste.png");
        form->abbrechen();
    }
    // Puts the price right back for tests that run later in the same process.
    frame::appContext().user.ldarfnichtpreis = false;
}

// Named texts are stored the moment they are added or deleted, whatever the form does after.
TEST_P(ArtikelBefehleTest, NamedTextsAreCommittedAtOnce) {
    const qint64 art = artikel(0, s("TX"));
    // Counts the article's live texts directly in the database, independent of what the page
    // shows.
    const auto anzahl = [&] {
        return scalar(s("SELECT COUNT(*) FROM postexte WHERE pot_nartid = ? AND row_deleted = ") + db->falseLiteral(), {art}).toInt();
    };
    {
        auto form = oeffnen(art);
        ASSERT_TRUE(form->seiten->zeigen(s("Texte")));
        auto* seite = form->seiten->inhalt<articles::TexteSeite>(s("Texte"));
        ASSERT_NE(seite, nullptr);
        // No save follows: the row has to be in the table as soon as this call returns.
        seite->hinzufuegen();
        EXPECT_EQ(anzahl(), 1);
        messages.answerMessage(frame::ResultYes);
        form->abbrechen();
        EXPECT_EQ(anzahl(), 1) << "an added text stays when the form is cancelled";
    }
    // A second form on the same article has to load the text from the database, which shows that
    // it outlived the cancelled form.
    auto form = oeffnen(art);
    ASSERT_TRUE(form->seiten->zeigen(s("Texte")));
    auto* seite = form->seiten->inhalt<articles::TexteSeite>(s("Texte"));
    EXPECT_EQ(seite->grid->model()->rowCount(), 1);
    const std::size_t vorher = messages.shown().size();
    // Deleting takes effect in the table and in the grid at once, without a question and without
    // OK.
    seite->loeschen();
    EXPECT_EQ(messages.shown().size(), vorher) << "deleted without asking";
    EXPECT_EQ(anzahl(), 0);
    EXPECT_EQ(seite->grid->model()->rowCount(), 0);
}

// Taking over another costing: a cancelled picker and a position without calculation leave
// the calculation as it was, with its own texts, kind and bound position.
TEST_P(ArtikelBefehleTest, TakingOverACostingKeepsTheArticlesOwnFields) {
    struct Fall {
        const char* name;
        bool vonPosition;
        bool abgebrochen;
        QString meldung;
    };
    const Fall faelle[] = {
        {"master article picker cancelled", false, true, {}},
        {"position picker cancelled", true, true, {}},
        {"a position without calculation", true, false, s("Position hat keine Kalkulation")},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // No article row refers to this position, so choosing it has to end in the message about
        // the missing calculation.
        const qint64 andere = position(0);  // a position nobody costed
        int typ = 0;
        ui::setLookupPicker([&](const ui::LookupPickRequest& r) -> std::optional<ui::LookupPick> {
            // Keeps the type of the list asked for. It starts at 0, so the check below also shows
            // that the picker was opened.
            typ = r.ntype;
            if (f.abgebrochen)
                return std::nullopt;
            return ui::LookupPick{1, andere};
        });
        ArtikelAufruf a;
        a.nadtid = position(0);
        a.nsubtype = 4;
        // Short text, part number, kind and position are the article's own fields; they are
        // compared one by one after the command.
        a.nid = artikel(4, s("K-T"), {{s("art_nadtid"), a.nadtid}, {s("art_cteil"), s("T-9")}});
        auto form = oeffnen(a);
        ASSERT_TRUE(form->geoeffnet()) << messages.shownTexts().join(u'|').toStdString();
        const std::size_t vorher = messages.shown().size();
        if (f.vonPosition)
            form->befehle->kalkulationVonPosition();
        else
            form->befehle->kalkulationAusArtikel();
        // Positions and articles are picked from different lists, so the type tells whether the
        // right command ran.
        EXPECT_EQ(typ, f.vonPosition ? 998 : 62);
        EXPECT_TRUE(form->isVisible());
        // Compares the complete list: a cancelled picker must show nothing, and the uncosted
        // position this one sentence and no other.
        EXPECT_EQ(texteSeit(vorher), f.meldung.isEmpty() ? QStringList{} : QStringList{f.meldung});
        db::Cursor* art = form->session().cursor(s("artikel"));
        // The command may have moved the cursor, so the article is looked up by id before its
        // fields are read.
        ASSERT_TRUE(art->locateById(a.nid));
        EXPECT_EQ(art->value(s("art_ckbez")).toString(), s("Artikel K-T"));
        EXPECT_EQ(art->value(s("art_cteil")).toString(), s("T-9"));
        EXPECT_EQ(art->value(s("art_nfert")).toInt(), 4);
        EXPECT_EQ(art->value(s("art_nadtid")).toInt(), a.nadtid);
        form->abbrechen();
    }
}

// Each missing routine keeps its own sentence, the rest are named by their German word.
TEST(ArtikelDienste, EveryMissingRoutineKeepsItsSentence) {
    // Needs neither database nor form, so it is a plain TEST without the fixture. The keys are
    // compared exactly as spelled, capitals included, and the sentences down to wording and full
    // stop.
    const struct {
        const char* funktion;
        const char* satz;
    } faelle[] = {
        {"mat_kalkulieren", "Die Materialkalkulation ist nicht verfügbar."},
        {"kalkulieren", "Die Formelkalkulation ist nicht verfügbar."},
        {"zeit_kalkulieren", "Die Zeitkalkulation ist nicht verfügbar."},
        {"bestellmenge_aktualisieren", "Die Bestellmenge kann ohne den Einkauf nicht aktualisiert werden."},
        {"vkpreis", "Die Ermittlung des Verkaufspreises ist nicht verfügbar."},
        {"pos_pruefen", "Die Prüfung der Positionen ist nicht verfügbar."},
        {"pos_kopieren", "Das Kopieren der Position ist nicht verfügbar."},
        {"kalkloeschen", "Das Löschen der Kalkulation ist nicht verfügbar."},
        {"staffelpreise", "Die Staffelpreise sind noch nicht verfügbar."},
        {"ordner", "Die Ordnerauswahl ist noch nicht verfügbar."},
        {"ausdruck", "Der Druck ist nicht verfügbar."},
        {"GetNextAppointment", "Die Terminsuche ist noch nicht verfügbar."},
        {"soldfert_berechnen", "Die Berechnung der gefertigten Menge ist noch nicht verfügbar."},
        {"artikel", "Das Artikelformular ist nicht verfügbar."},
        {"position", "Das Positionsformular ist nicht verfügbar."},
        {"NeuKalk", "Die Kalkulation der Staffelpreise ist nicht verfügbar."},
        {"Nachkalkulation", "Nachkalkulation nicht verfügbar"},
    };
    // The key is added to the output, since all comparisons share one line and a failure would not
    // show which entry it was.
    for (const auto& f : faelle)
        EXPECT_EQ(articles::nichtVerfuegbar(s(f.funktion)), s(f.satz)) << f.funktion;
}

// Runs each fixture test once for every engine that test::engines() returns and puts the engine
// into the test's name. This is why the SQL above takes its boolean literals from the database
// object.
INSTANTIATE_TEST_SUITE_P(Engines, ArtikelBefehleTest, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
}  // namespace mivo
