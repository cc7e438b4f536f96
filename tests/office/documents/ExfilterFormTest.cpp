// The export filter dialog and the outside view settings as the user works them, offscreen:
// what is shown for the list, filters kept only by saving or exporting, "Abbrechen" dropping
// them; the view's query made once and edited after, writing statements refused, the program
// folder restored by OK. On both engines.
#include "tests/office/documents/ExportTenant.h"
#include "tests/office/Bildschirmfoto.h"

#include "office/documents/Exportfilter.h"
#include "office/forms/ExfilterDialog.h"
#include "office/forms/ExternForm.h"
#include "office/forms/Sortieren2Dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTableWidget>
#include <QToolButton>

namespace mivo {
namespace {

using test::s;
namespace od = office::documents;
namespace of = office::forms;
using T = db::FieldType;

// Every column is built with the same length of 20, whatever its type; the tests vary only name
// and type.
db::FieldMeta spalte(const char* name, T typ) { return {s(name), typ, 20, 0, {}, {}}; }

// The dialogs never wait for a user here: each test puts a function in place of a prompt
// (nameFragen, sortierenFragen, verbindungZeigen, abfrageZeigen), then calls the slot a button
// would trigger and checks widgets, tables and the written workbook. A hook must be set before the
// call that uses it.
class ExfilterForm : public test::ExportTenant {
public:
    // Both rows are marked, since the export leaves out unmarked ones. The cursor comes from the
    // session, so callers hold the session in a local for as long as a dialog works on the
    // reference.
    db::Cursor& kunden(db::DataSession& session) {
        db::Cursor& c = session.createCursor(s("curerg"), {spalte("auswahl", T::Logical), spalte("interne_id", T::Integer),
                                                           spalte("kurzname", T::Character), spalte("ort", T::Character)});
        c.appendAsRead({db::Value(true), db::Value(1), db::Value(s("ACME")), db::Value(s("Ulm"))});
        c.appendAsRead({db::Value(true), db::Value(2), db::Value(s("Beta")), db::Value(s("Hof"))});
        return c;
    }
    // Rows flagged as deleted don't count, so this gives the filters still in force, not the rows
    // of the table.
    int filterZahl() { return count(s("SELECT COUNT(*) FROM \"exfilter\" WHERE \"row_deleted\" = ?"), {false}); }
    // Gives one "old>new" text per row in the table's current order, so both renaming and sorting
    // show up. Column 0 holds the check mark, 1 the name in the list, 2 the header for the export.
    static QStringList koepfe(const of::ExfilterDialog& d) {
        QStringList out;
        for (int r = 0; r < d.felder()->rowCount(); ++r)
            out << d.felder()->item(r, 1)->text() + u'>' + d.felder()->item(r, 2)->text();
        return out;
    }
};

TEST_P(ExfilterForm, ShowsWhatTheListOffersAndCancelDropsFilterChanges) {
    auto session = this->session();
    db::Cursor& erg = kunden(*session);
    {
        of::ExfilterDialog d(*db, 1, erg, nullptr);
        // No details: no kinds; an address list offers its flex fields.
        EXPECT_TRUE(d.art(od::Exportart::Hauptliste)->isHidden() || d.art(od::Exportart::Hauptliste)->parentWidget()->isHidden());
        EXPECT_FALSE(d.zusatz()->isHidden());
        // Four columns go in and two are offered: the logical mark and the internal id are left
        // out.
        EXPECT_EQ(koepfe(d), (QStringList{s("Kurzname>Kurzname"), s("Ort>Ort")}));
        EXPECT_FALSE(d.loeschenKnopf()->isEnabled());  // no filter yet
        d.nameFragen = [] { return s("Nur Orte"); };
        d.neuerFilter();
        EXPECT_EQ(d.filter()->currentText(), s("Nur Orte"));
        EXPECT_TRUE(d.loeschenKnopf()->isEnabled());
        d.reject();
    }
    EXPECT_EQ(filterZahl(), 0);

    // Saved: the new header and the unmarked column come back on the next opening.
    {
        of::ExfilterDialog d(*db, 1, erg, nullptr);
        d.nameFragen = [] { return s("Nur Orte"); };
        d.neuerFilter();
        d.felder()->item(0, 0)->setCheckState(Qt::Unchecked);
        d.felder()->item(1, 2)->setText(s("Wohnort"));
        // Saving comes before reject(), which drops only what is still in the buffer; the count
        // below is therefore 1, not 0.
        d.filterSpeichern();
        d.reject();
    }
    EXPECT_EQ(filterZahl(), 1);
    // A fresh dialog has nothing but the stored rows to read, and it preselects the kept filter.
    of::ExfilterDialog d(*db, 1, erg, nullptr);
    EXPECT_EQ(d.filter()->currentText(), s("Nur Orte"));
    EXPECT_EQ(koepfe(d), (QStringList{s("Kurzname>Kurzname"), s("Ort>Wohnort")}));
    EXPECT_EQ(d.felder()->item(0, 0)->checkState(), Qt::Unchecked);

    // "Sortieren" turns the order round; "Exportieren" writes the marked column under its new header.
    d.sortierenFragen = [](const QStringList& k) { return QStringList{k[1], k[0]}; };
    d.sortieren();
    EXPECT_EQ(koepfe(d), (QStringList{s("Ort>Wohnort"), s("Kurzname>Kurzname")}));
    // The folder exists, so the path is taken as it is; a missing folder would bring up the save
    // dialog, whose empty default answer cancels the export.
    d.datei()->setText(datei("orte.xlsx"));
    ASSERT_TRUE(d.exportieren()) << gezeigt().toStdString();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    const test::Blattinhalt b = test::openpyxlLesen(datei("orte.xlsx"));
    EXPECT_EQ(b["A1"], (test::Zelle{s("str"), s("Wohnort")}));
    // Row 1 is the header, so Ulm stands in A2 and Hof, the second customer, in A3.
    EXPECT_EQ(b["A3"], (test::Zelle{s("str"), s("Hof")}));
    // Kurzname is still second in the field table but unmarked, so it gets no column, not even an
    // empty one.
    EXPECT_EQ(b["B1"], test::Zelle{});
}

TEST_P(ExfilterForm, DetailsOfferTheirKindsAndBlocksOnlyForPurchasePositions) {
    auto session = this->session();
    db::Cursor& erg = kunden(*session);
    db::Cursor& adt = session->createCursor(s("curadt"), {spalte("adt_cbez", T::Character), spalte("adt_nmenge", T::Integer)});
    adt.appendAsRead({db::Value(s("Blech")), db::Value(2)});
    of::ExfilterDialog d(*db, 9, erg, &adt);
    EXPECT_FALSE(d.art(od::Exportart::Details)->isHidden());
    EXPECT_TRUE(d.art(od::Exportart::HauptlisteMitDetails)->isHidden());
    EXPECT_TRUE(d.zusatz()->isHidden());
    // Choosing the kind swaps the field table from the main list's columns to those of the details
    // cursor.
    d.artWaehlen(od::Exportart::Details);
    // A field's caption stands for its name where the container has one ("Bezeichnung").
    EXPECT_EQ(koepfe(d), (QStringList{s("Bezeichnung>Bezeichnung"), s("Adt_nmenge>Adt_nmenge")}));
}

TEST_P(ExfilterForm, Bildschirmfoto) {
    // One engine is enough: the picture names carry no engine, so a second run would use the same
    // names.
    if (!test::bildschirmfotosAn() || GetParam() != db::Engine::SQLite)
        GTEST_SKIP() << "MIVO_SHOT_DIR not set";
    auto session = this->session();
    db::Cursor& erg = kunden(*session);
    db::Cursor& adt = session->createCursor(s("curadt"), {spalte("bdt_nbesid", T::Integer), spalte("bdt_cbez", T::Character)});
    of::ExfilterDialog d(*db, 12, erg, &adt);
    d.nameFragen = [] { return s("Bestellungen kurz"); };
    d.neuerFilter();
    d.felder()->item(1, 2)->setText(s("Ort der Lieferung"));
    EXPECT_TRUE(test::bildschirmfoto(d, s("exfilter")));
    of::ExternForm f(*db, s("ANSICHT_ALTKUNDEN"), 1);
    EXPECT_TRUE(test::bildschirmfoto(f, s("extern")));
}

TEST(Sortieren2, ListsTheHeadersInTheirOrder) {
    of::Sortieren2Dialog d({s("A"), s("B"), s("C")});
    // takeItem() hands the item to the caller and insertItem() gives it back to the list, as a
    // move by the user would: A, B, C becomes C, A, B.
    QListWidgetItem* c = d.liste()->takeItem(2);
    d.liste()->insertItem(0, c);
    EXPECT_EQ(d.reihenfolge(), (QStringList{s("C"), s("A"), s("B")}));
}

TEST_P(ExfilterForm, ExternMakesTheViewOnceRefusesWritingAndRestoresTheProgramFolder) {
    of::ExternForm f(*db, s("ANSICHT_ALT"), 1);
    EXPECT_EQ(f.cview(), s("ANSICHT_ALT"));
    f.ansicht()->setText(s("alt"));
    // The prefix is added only where it is lacking, and case is kept: "alt" gives "ANSICHT_alt",
    // while "ANSICHT_ALT" stays as typed.
    EXPECT_EQ(f.cview(), s("ANSICHT_alt"));
    f.ansicht()->setText(s("ANSICHT_ALT"));

    // The connection, its password masked and stored protected.
    f.verbindungZeigen = [](of::DatenverbindungDialog& d) {
        EXPECT_EQ(d.passwort()->echoMode(), QLineEdit::Password);
        d.name()->setText(s("Altbestand"));
        d.datenquelle()->setText(s("DSN=alt"));
        d.benutzer()->setText(s("leser"));
        d.passwort()->setText(s("geheim-1"));
        d.accept();
    };
    f.datenverbindung();
    EXPECT_EQ(count(s("SELECT COUNT(*) FROM \"external_connections\"")), 1);
    EXPECT_FALSE(scalar(s("SELECT \"ecn_mpasswort\" FROM \"external_connections\"")).toString().contains(s("geheim-1")));

    int aufrufe = 0;
    // One hook serves both calls and tells them apart by the counter, which it holds by reference.
    f.abfrageZeigen = [&](of::SqlAbfrageDialog& d) {
        ++aufrufe;
        if (aufrufe == 1) {
            EXPECT_EQ(d.verbindung()->currentText(), s("Altbestand"));
            d.sql()->setPlainText(s("SELECT kname FROM kunden"));
        } else if (aufrufe == 2) {
            EXPECT_EQ(d.sql()->toPlainText(), s("SELECT kname FROM kunden"));  // the same view again
            d.sql()->setPlainText(s("UPDATE kunden SET kname = 'x'"));
        }
        d.accept();
    };
    f.sqlAbfrage();
    f.sqlAbfrage();
    EXPECT_TRUE(gezeigt().contains(s("keine reine Leseabfrage"))) << gezeigt().toStdString();
    EXPECT_EQ(count(s("SELECT COUNT(*) FROM \"external_views\"")), 1);
    // The refused UPDATE has not replaced the query accepted in the first call.
    EXPECT_EQ(od::ansicht(*db, s("ANSICHT_ALT"))->sql, s("SELECT kname FROM kunden"));

    // The close box does nothing; OK makes the program folder the working folder again.
    f.show();
    // The form must be shown first, or isVisible() would be false whatever reject() does.
    f.reject();
    EXPECT_TRUE(f.isVisible());
    QTemporaryDir anderswo;
    ASSERT_TRUE(QDir::setCurrent(anderswo.path()));
    f.accept();
    // Canonical paths are compared because a temporary folder may be reached through a symbolic
    // link.
    EXPECT_EQ(QDir::current().canonicalPath(), QDir(folder.path()).canonicalPath());
    EXPECT_FALSE(f.isVisible());
}

// Each TEST_P above runs once per engine; Sortieren2 is a plain TEST, as it needs no database.
INSTANTIATE_TEST_SUITE_P(Engines, ExfilterForm, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
}  // namespace mivo
