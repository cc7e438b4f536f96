/*
 * Drives the position form's head, several of its side pages and the characteristics dialog the
 * way a user would, then checks the editor's buffers and, after a save, the stored rows. A test
 * first builds a position with `geoeffnet`, which leaves its keys in `auf` and `adt`, and then,
 * except for the dialog, puts a form on that editor with `form`. Edits stay in the editor's
 * session until `saveall`, so checks on `edit` see buffered values while `field` and `count` see
 * the database. Page factories, the colour picker and the position services are registered
 * globally and are taken back in `TearDown`.
 */
#include "tests/sales/positions/editor/PositionTenant.h"

#include "platform/db/Cursor.h"
#include "platform/db/StoredValues.h"
#include "sales/positions/PositionsSatz.h"
#include "sales/positions/editor/Motoren.h"
#include "sales/positions/editor/PositionDienste.h"
#include "sales/positions/editor/PositionsSeiten.h"
#include "sales/positions/forms/MerkmaleDialog.h"
#include "sales/positions/forms/OberflaechenSeite.h"
#include "sales/positions/forms/PositionForm.h"
#include "sales/positions/forms/PositionHauptseite.h"
#include "sales/positions/forms/PositionKopfleiste.h"
#include "sales/positions/forms/PositionSeitenrahmen.h"
#include "sales/positions/forms/PositionsdatenSeiten.h"
#include "sales/positions/forms/ReklamationSeite.h"
#include "sales/positions/forms/SeitenInhalte.h"
#include "ui/base/BildFeld.h"
#include "sales/positions/forms/ZeugnisSeite.h"
#include "ui/base/BaseCheckBox.h"
#include "ui/base/BaseCombo.h"
#include "ui/base/BaseEdit.h"
#include "ui/base/BaseTextBox.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>

namespace mivo::test {
namespace {

namespace forms = sales::forms;

// The form on a stored position as the opening leaves it, with this area's pages registered.
class EditorseitenForm : public PositionTenant {
protected:
    void SetUp() override {
        PositionTenant::SetUp();
        // The base set-up has to run first, as it provides the `db` that these extra tables are
        // created in.
        createSchemaTables(*db, {"felder", "arbeitsschritte", "uiconfig", "columnsort", "merkmale", "stueckliste2", "zfelder", "zwerte"});
        forms::registerPositionsdatenSeiten();
    }
    void TearDown() override {
        // An empty factory removes the registration, so later tests in the same process don't
        // build these pages by accident.
        for (const char* k : {"zeugnis", "oberflaechen", "reklamation"})
            forms::registerPositionSeite(s(k), {});
        forms::PositionKopfleiste::setFarbwahl({});
        sales::setPositionDienste({});
        PositionTenant::TearDown();
    }

public:
    // Creates a new document and position on every call and overwrites `auf` and `adt`, so these
    // name the latest one only. `art` is the document kind and `nummer` the position number; both
    // also decide which pages are left out.
    std::unique_ptr<sales::PositionEdit> geoeffnet(int art, const char* nummer) {
        auf = dokument(art, {{s("auf_cfaufnr"), s("A-100")}});
        adt = position(auf, "12.50", "4", {{s("adt_npos"), s(nummer)}, {s("adt_cprodukt"), s("Zahnrad Z40")}, {s("adt_neinid"), stueck}});
        insert("adtzusatz", "adz_nid", {{s("adz_nadtid"), adt}});
        auto edit = std::make_unique<sales::PositionEdit>(*db);
        frame::attachStandardHooks(edit->session(), kUser);
        db::DataSession& ss = edit->session();
        // The three cursors are opened under the aliases the editor looks them up by, and
        // `first()` places them on their row; without it the form would have no current record to
        // show.
        ss.openTable(s("auftragdetail"), s(sales::PositionEdit::kPosition), db::OpenSpec::byKey(s("adt_nid"), adt)).first();
        sales::seitensatz(ss, s(sales::PositionEdit::kZusatz), adt);
        ss.openTable(s("auftrag"), s(sales::PositionEdit::kBeleg), db::OpenSpec::byKey(s("auf_nid"), auf)).first();
        edit->nid = edit->nadtid = adt;
        edit->naufid = auf;
        edit->belegArt = art;
        sales::SeitenLage lage;
        lage.belegArt = art;
        lage.nummer = s(nummer);
        edit->ansicht.caption = s("A-100 MEYER     ID %1").arg(adt);
        // The form doesn't work out the pages itself here: it takes the list of removed ones from
        // `ansicht`, so this must be filled before the form is constructed.
        edit->ansicht.entfernteSeiten = sales::entfernteSeiten(lage);
        return edit;
    }
    // The form works on `edit` throughout, so the editor must outlive it. The tests declare the
    // editor first, since locals are destroyed in reverse order.
    std::unique_ptr<forms::PositionForm> form(sales::PositionEdit& edit) {
        ui::FormSetup setup;
        setup.database = db.get();
        auto f = std::make_unique<forms::PositionForm>(setup, edit);
        f->resize(1500, 980);
        return f;
    }
    // Saves a screenshot when MIVO_POSFORM_SHOTS names a folder.
    static void aufnahme(QWidget& w, const char* name) {
        const QString ordner = qEnvironmentVariable("MIVO_POSFORM_SHOTS");
        if (ordner.isEmpty())
            return;
        QDir().mkpath(ordner);
        // Handles pending layout and paint events first, so the picture shows the finished page.
        QApplication::processEvents();
        w.grab().save(QDir(ordner).filePath(s(name)));
    }
    qint64 auf = 0;
    qint64 adt = 0;
};

// The head shows the production state per kind; "Fertigung abgeschlossen" cascades into the
// sub-positions; a cancelled colour choice keeps the colour, a chosen one is stored.
TEST_P(EditorseitenForm, HeadStateColoursAndCommandsPerKind) {
    // The document kind, followed by the expected visibility of two check boxes and two command
    // buttons in the head.
    struct Fall {
        int art;
        bool planok, kfert, einkauf, material;
    } faelle[] = {{11, true, true, true, true}, {666, true, false, false, false}, {10, false, false, true, false},
                  {13, false, false, false, false}};
    for (const Fall& fall : faelle) {
        auto edit = geoeffnet(fall.art, "001");
        auto f = form(*edit);
        // `isVisible()` is true only when the parents are shown too, so the form has to be shown
        // before the checks.
        f->show();
        forms::PositionKopfleiste& k = *f->hauptseite()->kopfleiste;
        EXPECT_EQ(k.haken(s("adt_lplanok"))->isVisible(), fall.planok) << fall.art;
        EXPECT_EQ(k.haken(s("adt_lkfert"))->isVisible(), fall.kfert) << fall.art;
        EXPECT_TRUE(k.haken(s("adt_linhalt"))->isVisible()) << fall.art;
        EXPECT_EQ(k.knopf(s("Einkauf"))->isVisible(), fall.einkauf) << fall.art;
        EXPECT_EQ(k.knopf(s("Material"))->isVisible(), fall.material) << fall.art;
        EXPECT_FALSE(k.knopf(s("Montagen"))->isVisible()) << fall.art;
        f->close();
    }

    auto edit = geoeffnet(11, "002");
    // The number prefix "002." makes this a sub-position of "002", the position being edited.
    const qint64 unter = position(auf, "1", "3", {{s("adt_npos"), s("002.001")}});
    auto f = form(*edit);
    f->show();
    forms::PositionKopfleiste& k = *f->hauptseite()->kopfleiste;
    // Both answers are queued before the click because the questions come up while it is handled.
    // They are used in this order, so swapping them would refuse the sub-position and break the
    // stored check at the end.
    messages.answerMessage(frame::ResultYes);  // the sub-position
    messages.answerMessage(frame::ResultNo);   // the document
    k.haken(s("adt_lplanok"))->click();
    EXPECT_TRUE(edit->position().value(s("adt_lplanok")).toBool());
    // Ticking the box also fills the finished amount with the position's whole quantity, the 4
    // that `geoeffnet` stored.
    EXPECT_EQ(edit->position().value(s("adt_ngefertigt")).toInt(), 4);
    std::optional<QColor> wahl;
    // The picker reads `wahl` by reference at each click: empty stands for a cancelled dialog, a
    // colour for a confirmed one.
    forms::PositionKopfleiste::setFarbwahl([&](const QColor&) { return wahl; });
    k.knopf(s("farbe_adt_ncolor"))->click();
    EXPECT_EQ(edit->position().value(s("adt_ncolor")).toInt(), 0);
    wahl = QColor(0, 0, 255);
    k.knopf(s("farbe_adt_ncolor"))->click();
    // The colour is stored with red in the lowest byte and blue in the third, so pure blue is 255
    // * 65536 = 16711680.
    EXPECT_EQ(edit->position().value(s("adt_ncolor")).toInt(), 255 * 65536);
    k.prodFl->click();
    EXPECT_TRUE(k.feld(s("adz_cprodtyp"))->isEnabled());
    aufnahme(*f, "pedat-position.png");
    ASSERT_TRUE(f->saveall());
    // The sub-position was changed in the buffers only, so its stored flag can be checked only
    // after the save.
    EXPECT_TRUE(db::storedBool(field("auftragdetail", "adt_lplanok", "adt_nid", unter)));
    EXPECT_EQ(field("adtzusatz", "adz_nprodtyp", "adz_nadtid", adt).toInt(), 2);
}

// Page "Zeugnis": a typed requirement text ticks "Prüfzeugnis erforderlich"; page
// "Oberflächenbehandlung" has its eight boxes; page "Termine" its ten dates.
TEST_P(EditorseitenForm, CertificateSurfaceAndDatePages) {
    insert("oberfläche", "obf_nid", {{s("obf_cbez"), s("verzinkt")}});
    auto edit = geoeffnet(11, "001");
    auto f = form(*edit);
    f->show();
    forms::PositionSeitenrahmen& r = *f->seitenrahmen();
    ASSERT_TRUE(r.zeigen(s("Zeugnis")));
    auto* container = r.inhalt<forms::ContainerSeite>(s("Zeugnis"));
    ASSERT_TRUE(container);
    auto* z = qobject_cast<forms::ZeugnisSeite*>(container->container());
    ASSERT_TRUE(z);
    z->text->setPlainText(s("Werkszeugnis 3.1"));
    // Setting the text from code doesn't count as user input, so the signal that typing would send
    // is emitted by hand.
    emit z->text->userChanged();
    EXPECT_TRUE(z->optionen[1]->isChecked());
    EXPECT_FALSE(z->optionen[0]->isChecked());
    aufnahme(*f, "pedat-zeugnis.png");

    ASSERT_TRUE(r.zeigen(s("Oberflächenbehandlung")));
    auto* o = qobject_cast<forms::OberflaechenSeite*>(r.inhalt<forms::ContainerSeite>(s("Oberflächenbehandlung"))->container());
    ASSERT_TRUE(o);
    EXPECT_EQ(o->boxen.size(), 8u);
    EXPECT_GE(o->boxen[0]->count(), 1);
    aufnahme(*f, "pedat-oberflaechen.png");

    ASSERT_TRUE(r.zeigen(s("Termine")));
    auto* t = r.inhalt<forms::TermineSeite>(s("Termine"));
    ASSERT_TRUE(t);
    EXPECT_EQ(t->terminfelder.size(), 10u);
    aufnahme(*f, "pedat-termine.png");
    ASSERT_TRUE(f->saveall());
    // The option at index 1 is stored as 2.
    EXPECT_EQ(field("adtzusatz", "adz_nzeugnis", "adz_nadtid", adt).toInt(), 2);
    EXPECT_EQ(count(s("SELECT COUNT(*) FROM \"journal\" WHERE \"jou_nstatus\" = 1234511")), 1);
}

// Page "8D-Report" of a complaint position: the team list follows the picker without doubles.
TEST_P(EditorseitenForm, ComplaintPageTeam) {
    for (const auto& [id, nach] : {std::pair{11, "Berg"}, std::pair{12, "Kurz"}})
        db->exec(s("INSERT INTO \"person\" (\"per_nid\", \"per_cnachname\", \"per_cvorname\") VALUES (?, ?, 'A')"), {id, s(nach)});
    sales::PositionDienste d;
    // The picker returns 11 twice, which covers doubles within one choice; the second click below
    // repeats the whole choice and covers doubles against members already listed.
    d.navigatorMehrfachWaehlen = [](int) { return std::optional<QVector<qint64>>(QVector<qint64>{11, 12, 11}); };
    sales::setPositionDienste(d);
    // The leading "R" in the number marks a complaint position, which is what keeps the page
    // "8D-Report".
    auto edit = geoeffnet(11, "R-1");
    auto f = form(*edit);
    f->show();
    forms::PositionSeitenrahmen& r = *f->seitenrahmen();
    ASSERT_TRUE(r.zeigen(s("8D-Report")));
    auto* seite = qobject_cast<forms::ReklamationSeite*>(r.inhalt<forms::ContainerSeite>(s("8D-Report"))->container());
    ASSERT_TRUE(seite);
    seite->hinzufuegen->click();
    EXPECT_EQ(seite->team->topLevelItemCount(), 2);
    seite->hinzufuegen->click();
    EXPECT_EQ(seite->team->topLevelItemCount(), 2);
    aufnahme(*f, "pedat-8d.png");
    ASSERT_TRUE(f->saveall());
    EXPECT_EQ(count(s("SELECT COUNT(*) FROM \"bearbeitungsteam\" WHERE \"bea_nadtid\" = ?"), {adt}), 2);
}

// The dialog `parameter`: the product follows either input; the first choice adds the option's
// sub-characteristics as rows; "Speichern" keeps the values in the editor's buffer.
TEST_P(EditorseitenForm, CharacteristicsDialog) {
    auto edit = geoeffnet(11, "001");
    const qint64 art = artikel("M-1");
    edit->position().setValue(s("adt_nartid"), art);
    // Inserts one characteristic of the article. `nr` is the number a formula refers to, so MG(1)
    // reads "Breite" and MG(2) reads "Höhe". The kinds used here are 1 for a typed value, 2 for a
    // formula, 4 for a choice and 5 for one of its options.
    const auto merkmal = [&](int kind, int sort, int nr, const char* bez, QVariantMap v = {}) {
        v.insert(s("mer_nartid"), art);
        v.insert(s("mer_nart"), kind);
        v.insert(s("mer_nsort"), sort);
        v.insert(s("mer_nnr"), nr);
        v.insert(s("mer_cbez"), s(bez));
        return insert("merkmale", "mer_nid", std::move(v));
    };
    const qint64 a = merkmal(1, 1, 1, "Breite");
    const qint64 b = merkmal(1, 2, 2, "Höhe");
    const qint64 c = merkmal(2, 3, 3, "Fläche", {{s("mer_mformel1"), s("MG(1) * MG(2)")}});
    const qint64 box = merkmal(4, 4, 4, "Farbe");
    const qint64 rot = merkmal(5, 5, 0, "rot", {{s("mer_nparent"), box}});
    // This row hangs below the option "rot", not below the choice itself, so it appears only once
    // "rot" has been chosen.
    merkmal(1, 6, 5, "Lackdicke", {{s("mer_nparent"), rot}});
    forms::MerkmaleDialog dlg(sales::Merkmalwerte::oeffnen(*edit, art));
    dlg.show();
    // The product is recomputed after each input, whichever factor changes: 4 with no height yet
    // gives 0, then 4 * 3 = 12, then 5 * 3 = 15.
    for (const auto& [id, text, erwartet] : {std::tuple{a, "4", "0"}, std::tuple{b, "3", "12"}, std::tuple{a, "5", "15"}}) {
        dlg.eingabe(id)->setText(s(text));
        // `setText` clears the modified mark, so it is set afterwards to make the value look typed
        // before the field is left.
        dlg.eingabe(id)->setModified(true);
        dlg.eingabeVerlassen(id);
        EXPECT_EQ(dlg.eingabe(c)->text(), s(erwartet)) << text;
    }
    EXPECT_TRUE(dlg.eingabe(c)->isReadOnly());
    dlg.optionGewaehlt(box, 0);
    QApplication::processEvents();
    // Four rows from the start (Breite, Höhe, Fläche, Farbe) plus "Lackdicke"; the option "rot" is
    // an entry of its choice and has no row of its own.
    EXPECT_EQ(dlg.werte().zeilen().size(), 5u);
    EXPECT_TRUE(dlg.eingabe(c));
    aufnahme(dlg, "pedat-parameter.png");
    EXPECT_TRUE(dlg.speichern());
    // Pending changes show that the dialog wrote to the editor's session and left storing to the
    // editor's own save.
    EXPECT_TRUE(edit->session().cursor(s("aufparam"))->hasPendingChanges());
}

// Page "Motor-ID" shows the chosen motor's status in its colour; page "Bild" empties the list.
TEST_P(EditorseitenForm, MotorStatusAndPictureDeletion) {
    db->exec(s("UPDATE \"adresse\" SET \"adr_nm1s\" = 2 WHERE \"adr_nid\" = ?"), {kunde});
    // The motor has to exist before `sales::motoren` reads the customer's list below.
    const qint64 motor = insert("zpositionen", "zpo_nid", {{s("zpo_nadrid"), kunde}});
    auto edit = geoeffnet(11, "001");
    // The field holds several paths, one per line, and a single click on the delete button must
    // clear them all.
    edit->position().setValue(s("adt_mdatei"), s("C:\\a.png\r\nC:\\b.pdf"));
    edit->ansicht.motoren = sales::motoren(*db, kunde);
    edit->motorSeiteAktiv = true;
    auto f = form(*edit);
    f->show();
    forms::PositionSeitenrahmen& r = *f->seitenrahmen();
    ASSERT_TRUE(r.zeigen(s("Motor-ID")));
    auto* m = r.inhalt<forms::MotorSeite>(s("Motor-ID"));
    ASSERT_TRUE(m);
    EXPECT_EQ(m->status->text(), s("Status: -"));
    // Index 0 is the entry without a motor, which gives the status "-"; index 1 is the motor
    // inserted above.
    m->motoren->setCurrentIndex(1);
    emit m->motoren->userChanged();
    EXPECT_EQ(m->status->text(), s("Status: Vollständige ID"));
    EXPECT_TRUE(m->status->styleSheet().contains(s("green")));
    aufnahme(*f, "pedat-motor.png");
    // Leaving the motor page puts the choice into the side record's buffer, from where `saveall`
    // stores it as `adz_nmotorid`.
    ASSERT_TRUE(r.zeigen(s("Bild")));
    auto* b = r.inhalt<forms::BildSeite>(s("Bild"));
    ASSERT_TRUE(b);
    b->feld->loeschen->click();
    EXPECT_TRUE(edit->position().value(s("adt_mdatei")).toString().isEmpty());
    ASSERT_TRUE(r.zeigen(s("Position")));
    ASSERT_TRUE(f->saveall());
    EXPECT_EQ(field("adtzusatz", "adz_nmotorid", "adz_nadtid", adt).toLongLong(), motor);
}

// Runs the tests above once for each database engine that `engines()` returns.
INSTANTIATE_TEST_SUITE_P(Engines, EditorseitenForm, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
