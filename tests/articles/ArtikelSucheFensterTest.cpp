/*
 * Drives the article search window through its widgets and public methods on each engine: as a
 * picker, with saved settings and denied rights, and with its commands. A test inserts articles,
 * builds the window with fenster(), searches, and reads the count label and the list model.
 * Rights, navigator key, lookup types, services and entry forms are global state, which the
 * fixture sets up or resets around each test. Where a message is expected, its answer is queued
 * before the step that raises it.
 */
#include "ArticleTenant.h"

#include "articles/forms/ArtikelSucheDienste.h"
#include "articles/forms/ArtikelSucheFenster.h"
#include "articles/forms/ArtikelSucheModell.h"
#include "frame/rights/Rights.h"
#include "tests/support/Tippen.h"
#include "ui/base/BaseComboText.h"
#include "ui/base/entryparts/LookupRegistry.h"
#include "navigator/services/StartForm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

using namespace mivo;
using articles::ArtikelSucheFenster;

namespace {

QString s(const char* t) { return QString::fromUtf8(t); }

class ArtikelSucheForm : public test::ArticleTenant {
protected:
    void SetUp() override {
        ArticleTenant::SetUp();
        test::createSchemaTables(*db, {"artzusatz", "masartikel", "adresse", "berechtigungen"});
        // Rights are cached, so those read by an earlier test must be dropped once the tables are
        // new.
        frame::invalidateRights();
        // The same key under which verbiete() later stores its denials.
        frame::appContext().nav.akt_ckey = s("S1_0");
        // The registry rows of the customer and material boxes.
        ui::setLookupTypeSource([](int typ) -> std::optional<ui::LookupTypeRow> {
            if (typ == 1)
                return ui::LookupTypeRow{1, s("S2_0"), s("adresse"), s("adr_nid")};
            if (typ == 2)
                return ui::LookupTypeRow{2, s("S1_1"), s("artikel"), s("art_nid")};
            return std::nullopt;
        });
    }
    // Services and entry form handlers set by a test capture its local variables by reference, so
    // they must not outlive it. The window's globals are reset before the base class takes down
    // its own part.
    void TearDown() override {
        articles::setArtikelSucheDienste({});
        ui::setLookupTypeSource({});
        nav::unregisterEntryForm(s("artikel"));
        frame::invalidateRights();
        ArticleTenant::TearDown();
    }
    // more is a copy, and number and short text overwrite entries of the same name in it.
    qint64 artikel(const char* nr, const char* kurz, QVariantMap more = {}) {
        more.insert(s("art_nnr"), s(nr));
        more.insert(s("art_ckbez"), s(kurz));
        return insert(s("artikel"), s("art_nid"), more);
    }
    // A row in berechtigungen takes the right away rather than granting it. The cache has to be
    // dropped after the insert, otherwise the window would go on with the old rights.
    void verbiete(const char* key, int recht) {
        insert(s("berechtigungen"), s("ber_nid"), {{s("ber_cobjkey"), s(key)}, {s("ber_nuser"), kUser}, {s("ber_nrecht"), recht}});
        frame::invalidateRights();
    }
    // auswahl true opens the window as a picker, false as the normal search. The 62 comes back as
    // the typ argument when an article is copied.
    std::unique_ptr<ArtikelSucheFenster> fenster(bool auswahl) {
        ui::FormSetup setup;
        setup.database = db.get();
        return std::make_unique<ArtikelSucheFenster>(setup, ArtikelSucheFenster::Aufruf{true, auswahl, 62, 0});
    }
    // Texts of one column from top to bottom, so a comparison checks the sort order along with the
    // content.
    QStringList spalte(const ArtikelSucheFenster& f, int column) {
        QStringList out;
        for (int r = 0; r < f.modell()->rowCount(); ++r)
            out << f.modell()->index(r, column).data().toString();
        return out;
    }
};

// Numbers are matched from their start by default, so "10" finds 10, 100 and 10-A but not A10.
// With innerhalbBox checked it is matched anywhere, and A10 makes it four.
TEST_P(ArtikelSucheForm, PickerHandsBackTheChoiceOrKeepsThePreset) {
    const qint64 zehn = artikel("10", "Achse");
    artikel("100", "Bolzen", {{s("art_lerledigt"), true}, {s("art_lkalkok"), true}});
    artikel("10-A", "Achse", {{s("art_mbild"), s("x.png")}});
    artikel("A10", "Deckel");
    {
        auto f = fenster(true);
        // A preset that differs from both 0 and an article id, so that any write to nauswahl on
        // closing would show.
        f->nauswahl = -1;
        // Child widgets report isVisible() as false until their window is shown, so the checks
        // below depend on this call.
        f->show();
        EXPECT_FALSE(f->grid()->isVisible());
        EXPECT_FALSE(f->kopierenButton()->isVisible());
        EXPECT_TRUE(f->erweitertButton()->isVisible());
        f->nummerBox()->setText(s("10"));
        f->search();
        EXPECT_EQ(f->lblRecordCount()->text(), s("3 Datensätze"));
        EXPECT_TRUE(f->grid()->isVisible());
        EXPECT_TRUE(f->kopierenButton()->isVisible());
        // Equal short texts: the one with a drawing first.
        EXPECT_EQ(spalte(*f, 3), (QStringList{s("10-A"), s("10"), s("100")}));
        // The retired article is struck through, its costing marker differs from the others.
        const QModelIndex bolzen = f->modell()->index(2, 3);
        EXPECT_TRUE(bolzen.data(Qt::FontRole).value<QFont>().strikeOut());
        EXPECT_FALSE(f->modell()->index(0, 3).data(Qt::FontRole).value<QFont>().strikeOut());
        EXPECT_TRUE(f->modell()->index(0, 1).data(Qt::DecorationRole).isValid());   // drawing stored
        // Row 1 is article 10, inserted without art_mbild.
        EXPECT_FALSE(f->modell()->index(1, 1).data(Qt::DecorationRole).isValid());
        EXPECT_EQ(f->modell()->headerData(0, Qt::Horizontal, Qt::ToolTipRole).toString(), s("Kalkulation fertig"));
        // The picture is a by-product: if the directory cannot be made it is skipped, and the
        // result of save() does not affect the test. The engine name keeps the runs from
        // overwriting each other.
        if (QDir().mkpath(s("/tmp/shots/artsearch")))
            f->grab().save(s("/tmp/shots/artsearch/artsuch-%1.png").arg(QString::fromStdString(test::engineName(GetParam()))));
        // Closed without a choice: the preset stays.
        f->close();
        EXPECT_EQ(f->nauswahl, -1);
    }
    {
        auto f = fenster(true);
        f->nauswahl = 0;
        f->innerhalbBox()->setChecked(true);
        f->nummerBox()->setText(s("10"));
        f->search();
        EXPECT_EQ(f->lblRecordCount()->text(), s("4 Datensätze"));
        f->auswaehlen(1);  // behind 10-A, which has a drawing
        EXPECT_EQ(f->nauswahl, zehn);
        // Choosing a row also ends the dialog as accepted, which is how a caller can tell it from
        // a plain close.
        EXPECT_EQ(f->result(), int(QDialog::Accepted));
    }
}

// "Material:" offers the sheet materials (kind 0) with cutting data; an assembly with cutting
// data and a material without are not taken.
TEST_P(ArtikelSucheForm, TheMaterialBoxTakesASheetMaterialWithCuttingData) {
    // Tables only this test needs, so the common set-up does not create them.
    test::createSchemaTables(*db, {"artschneid", "martikel"});
    const qint64 blech = artikel("M-1", "Blech S235");
    artikel("M-2", "Blech ohne Satz");
    const qint64 baugruppe = artikel("BG-1", "Blechgruppe", {{s("art_nfert"), 2}});
    const qint64 satz = insert(s("martikel"), s("ma2_nid"), {{s("ma2_cbez"), s("Laser 3 mm")}});
    // The sheet and the assembly share one cutting record; M-2 gets none. Each refused article
    // thus breaks exactly one condition: the assembly its kind, M-2 the cutting data.
    for (qint64 a : {blech, baugruppe})
        insert(s("artschneid"), s("asc_nid"), {{s("asc_nartid"), a}, {s("asc_nma2id"), satz}});
    auto f = fenster(false);
    f->show();
    auto* material = f->findChild<ui::BaseComboText*>(s("Material"));
    // Stops here if no child has that object name, as the pointer is used right below.
    ASSERT_NE(material, nullptr);
    struct Fall {
        const char* getippt;
        qint64 erwartet;  // 0: "ungültige Eingabe"
    };
    // Each text is the start of just one short text: M-1, the assembly, then M-2. A refusal
    // therefore comes from the rule and not from an ambiguous entry.
    for (const Fall& c : {Fall{"Blech S", blech}, Fall{"Blechgr", 0}, Fall{"Blech o", 0}}) {
        SCOPED_TRACE(c.getippt);
        // Queued before typing, because the message about a refused entry comes up while the box
        // is being left.
        messages.answerMessage(frame::ResultOk);
        ASSERT_TRUE(test::fokussieren(material->textBox()));
        // Selects what the previous case left in the box, so that the new text replaces it instead
        // of being appended.
        QTest::keyClick(material->textBox(), Qt::Key_A, Qt::ControlModifier);
        test::tasten(material->textBox(), s(c.getippt));
        // Leaving the box is what makes it look up the typed text; the events are then processed
        // so that value() is final.
        QTest::keyClick(material->textBox(), Qt::Key_Tab);
        QApplication::processEvents();
        EXPECT_EQ(material->value(), c.erwartet);
    }
}

TEST_P(ArtikelSucheForm, SettingsFieldListAndRights) {
    artikel("1", "Welle", {{s("art_nvk"), 5}});
    // Settings have to be stored before the window is built. The field name is saved in capitals
    // on purpose of the check below, which expects the lower case entry to be selected.
    frame::savesetting(s("artsuchFeld"), s("ART_NVK"));
    frame::savesetting(s("Nicht verwendbare ausblenden"), s("1"), s("artsuch"));
    auto f = fenster(false);
    EXPECT_EQ(f->feldBox()->currentData().toString(), s("art_nvk"));
    EXPECT_TRUE(f->kriterien().nichtVerwendbareAusblenden);
    EXPECT_FALSE(f->erweitertButton()->isVisible());
    // The article's art_nvk is 5, so 5,001 must find nothing; cutting the entry down to its whole
    // part would wrongly find it.
    f->wertBox()->setText(s("5,001"));
    f->search();
    EXPECT_EQ(f->lblRecordCount()->text(), s("0 Datensätze"));
    f->wertBox()->setText(s("5"));
    f->search();
    EXPECT_EQ(f->lblRecordCount()->text(), s("1 Datensatz"));
    // A user who may not see sales prices gets no price column.
    EXPECT_EQ(f->modell()->headerData(f->modell()->columnCount() - 1, Qt::Horizontal, Qt::DisplayRole).toString(), s("VKPreis"));
    // The flag is set while the window is open and must take effect with the next search, which
    // puts the columns together again.
    frame::appContext().user.ldarfnichtpreis = true;
    f->search();
    EXPECT_NE(f->modell()->headerData(f->modell()->columnCount() - 1, Qt::Horizontal, Qt::DisplayRole).toString(), s("VKPreis"));
    f->felderLeeren();
    // Clearing empties field and value altogether; it does not go back to the field from the saved
    // setting.
    EXPECT_EQ(f->kriterien().wert, QString());
    EXPECT_EQ(f->kriterien().feld, QString());

    // Without right 12 the search refuses and the list stays as it was.
    verbiete("S1_0", 12);
    messages.answerMessage(frame::ResultOk);
    f->search();
    // Exactly one message in the whole test also means that none of the earlier searches raised
    // one.
    ASSERT_EQ(messages.shown().size(), 1u) << messages.shownTexts().join(s(" | ")).toStdString();
    EXPECT_EQ(messages.shownTexts().value(0), s("Sie haben keine Berechtigung für diesen Vorgang"));
    EXPECT_EQ(f->lblRecordCount()->text(), s("1 Datensatz"));
}

TEST_P(ArtikelSucheForm, CommandsGoThroughTheNavigatorAndSearchAgain) {
    const qint64 welle = artikel("1", "Welle", {{s("art_nfert"), 1}});
    // Collects the calls to the entry form instead of opening one, so that arguments and read-only
    // state can be checked.
    QList<nav::EntryFormCall> geoeffnet;
    nav::registerEntryForm(s("artikel"), [&](const nav::EntryFormCall& c) {
        geoeffnet << c;
        return true;
    });
    QStringList befehle;
    articles::ArtikelSucheDienste d;
    d.kopieren = [&](qint64 id, int typ, bool revision) {
        // The comparison is written as 1 or 0, so "kopieren 1 62 0" means the right article, typ
        // 62, no revision.
        befehle << s("kopieren %1 %2 %3").arg(id == welle).arg(typ).arg(revision);
        // A real second row: the count only rises to 2 if the window searches again after the
        // command.
        artikel("2", "Welle Kopie");
        return true;
    };
    // Reports success but deletes nothing, so the article is still in row 0 when it is opened
    // later.
    d.loeschen = [&](qint64 id) {
        befehle << s("loeschen %1").arg(id == welle);
        return true;
    };
    d.ordnerWaehlen = [&](bool neu, QWidget*) -> std::optional<articles::GewaehlterOrdner> {
        befehle << s("ordner %1").arg(neu);
        return articles::GewaehlterOrdner{88, s("S1_5"), s("Baugruppen"), 63};
    };
    articles::setArtikelSucheDienste(d);
    auto f = fenster(false);
    f->search();
    f->grid()->selectRow(0);
    f->kopieren(false);
    EXPECT_EQ(f->lblRecordCount()->text(), s("2 Datensätze"));
    // No row is selected again here, so the selection has to survive the search after the first
    // copy for this call to reach the same article.
    f->kopieren(true);
    f->loeschen();
    f->neu();
    EXPECT_EQ(frame::appContext().nav.akt_ckey, s("S1_0"));  // restored after the command
    EXPECT_EQ(befehle, (QStringList{s("kopieren 1 62 0"), s("kopieren 1 62 1"), s("loeschen 1"), s("ordner 1")}));
    // Neu opens a new assembly in the chosen folder; a double click opens the article.
    f->auswaehlen(0);
    ASSERT_EQ(geoeffnet.size(), 2);
    // Article id 0 stands for a new one, 88 is the folder returned by ordnerWaehlen, and 2 is the
    // kind of an assembly.
    EXPECT_EQ(geoeffnet[0].args, (QVariantList{0, 88, 2}));
    EXPECT_EQ(geoeffnet[1].args.value(0).toLongLong(), welle);
    EXPECT_FALSE(geoeffnet[1].readOnly);
    EXPECT_EQ(frame::appContext().nav.akt_ckey, s("S1_3"));  // a product's key

    // Without right 2 the article opens read only; without right 24 not at all.
    verbiete("S1_0", 2);
    // The navigator key has moved on to S1_3, yet the right denied under S1_0 still has to apply
    // to this window.
    f->auswaehlen(0);
    ASSERT_EQ(geoeffnet.size(), 3);
    EXPECT_TRUE(geoeffnet[2].readOnly);
    verbiete("S1_0", 24);
    messages.answerMessage(frame::ResultOk);
    f->auswaehlen(0);
    // The count stays at 3: the refusal comes before the entry form is called, not as a read-only
    // opening.
    EXPECT_EQ(geoeffnet.size(), 3);

    // A missing navigator routine is told and changes nothing.
    articles::setArtikelSucheDienste({});
    messages.answerMessage(frame::ResultOk);
    f->loeschen();
    EXPECT_TRUE(messages.shownTexts().last().contains(s("nicht verfügbar")));
}

// Runs every test above once per engine, with the engine as part of the test name.
INSTANTIATE_TEST_SUITE_P(Engines, ArtikelSucheForm, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
