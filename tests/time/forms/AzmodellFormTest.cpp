// The model editor: day rows and bands are edited, saved and shown again; bad band lines store
// nothing; a model others refer to loses its own reference; one standard model; "Zuordnen".
#include "tests/time/forms/ZeitFormTenant.h"

#include "platform/db/Cursor.h"
#include "time/Zeittext.h"
#include "time/forms/AzmodellForm.h"
#include "ui/base/BaseCheckBox.h"
#include "ui/base/BaseComboText.h"
#include "ui/base/BaseLabel.h"
#include "ui/base/BaseTextBox.h"
#include "ui/base/CursorTableModel.h"
#include "ui/base/entryparts/LookupRegistry.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableView>

using namespace mivo;

namespace mivo::test {
namespace {

using time::forms::AzmodellForm;

// Data is set up with the tenant's helpers and read back with SQL, so what the form shows and what
// the tables hold are checked apart from each other.
class AzmodellFormTest : public ZeitFormTenant {
protected:
    // An id of 0 starts a new model, any other id opens that row. Only a form that opened is
    // shown, so a caller checks geoeffnet() before it relies on the widgets.
    std::unique_ptr<AzmodellForm> form(qint64 id) {
        auto f = std::make_unique<AzmodellForm>(setup("azmodell_new", 22), id, 0, alleRechte());
        if (f->geoeffnet())
            f->show();
        return f;
    }
    // Counts the bands of one model for one day kind. Rows marked as deleted stay in the table, so
    // they are left out here; the false value is put in as the engine's own literal.
    int baender(qint64 modellId, int art) {
        return scalar(t("SELECT COUNT(*) FROM zuschlag WHERE zus_nazeid = ? AND zus_ntage = ? AND row_deleted = %1").arg(db->falseLiteral()),
                      {modellId, art})
            .toInt();
    }
    // Writes the texts straight into the boxes without confirm(), so it is the form's own check on
    // saving that has to find a bad value. Leaving out the last argument clears the box for the
    // starting hour.
    static void linie(AzmodellForm& f, int i, const char* von, const char* bis, const char* ab = "") {
        f.linien[std::size_t(i)].von->setText(t(von));
        f.linien[std::size_t(i)].bis->setText(t(bis));
        f.linien[std::size_t(i)].abStunde->setText(t(ab));
    }
};

TEST_P(AzmodellFormTest, ANewModelWithDayRowsAndBandsIsSavedAndShownAgain) {
    const qint64 nacht = insert("lohnart", "loh_nid", {{t("loh_cbez"), t("Nacht 25 %")}});
    qint64 id = 0;
    {
        auto f = form(0);
        ASSERT_TRUE(f->geoeffnet());
        // A new model has its id as soon as the form is open. It is kept here because the form is
        // gone at the end of the block, while the queries below still need it.
        id = f->id();
        EXPECT_EQ(f->seiten->tabText(0), t("Arbeitszeitmodell"));
        EXPECT_EQ(f->seiten->tabText(1), t("Zuschläge"));
        // The form starts on day kind 12, so the bands entered below are stored and counted under
        // 12.
        EXPECT_EQ(f->ntage(), 12);
        f->bezeichnung->setText(t("Nachtschicht"));
        ASSERT_TRUE(f->bezeichnung->confirm());
        f->zeileHinzufuegen();
        auto* m = f->tageModell;
        ASSERT_EQ(m->rowCount(), 1);
        EXPECT_TRUE(m->setData(m->index(0, 0), t("8"), Qt::EditRole));
        EXPECT_TRUE(m->setData(m->index(0, 1), t("22:00"), Qt::EditRole));
        EXPECT_TRUE(m->setData(m->index(0, 2), t("06:00"), Qt::EditRole));
        // Typed with a decimal comma; the query below expects the number 7.5 in the column.
        EXPECT_TRUE(m->setData(m->index(0, 3), t("7,5"), Qt::EditRole));
        EXPECT_TRUE(m->setData(m->index(0, 4), t("02:00-02:30"), Qt::EditRole));
        // In Qt setCurrentIndex() does not raise activated(), which stands for a user's choice, so
        // the test emits it by hand. The column counts from one: index 7 is stored as 8 and comes
        // back as index 7.
        f->schichtwechsel->setCurrentIndex(7);
        emit f->schichtwechsel->activated(7);
        f->zulagen->click();
        linie(*f, 0, "22:00", "06:00");
        // The wage type is found by the id kept as item data, so the test does not depend on its
        // place in the list.
        f->linien[0].lohnart->setCurrentIndex(f->linien[0].lohnart->findData(nacht));
        linie(*f, 1, "00:00", "00:00");  // all empty: nothing is stored
        linie(*f, 2, "00:00", "06:00", "2");
        ASSERT_TRUE(f->okClick());
    }
    EXPECT_EQ(scalar(t("SELECT aze_cbez FROM arbeitszeit WHERE aze_nid = ?"), {id}).toString().trimmed(), t("Nachtschicht"));
    EXPECT_EQ(scalar(t("SELECT aze_nschwechsel FROM arbeitszeit WHERE aze_nid = ?"), {id}).toInt(), 8);
    EXPECT_EQ(scalar(t("SELECT azd_nstunden FROM arbeitszeitdetails WHERE azd_nazeid = ?"), {id}).toDouble(), 7.5);
    // Three lines were filled, but the one from 00:00 to 00:00 without a starting hour counts as
    // empty, which leaves two bands.
    EXPECT_EQ(baender(id, 12), 2);
    // Band times are stored as hours times 100 plus minutes: 06:00 becomes 600 and 22:00 becomes
    // 2200. The band from midnight has 0 as its start and is still a real band, because its end
    // differs.
    EXPECT_EQ(scalar(t("SELECT zus_nbis FROM zuschlag WHERE zus_nazeid = ? AND zus_nvon = 0"), {id}).toInt(), 600);
    EXPECT_EQ(scalar(t("SELECT zus_nlohid FROM zuschlag WHERE zus_nazeid = ? AND zus_nvon = 2200"), {id}).toLongLong(), nacht);

    auto wieder = form(id);
    ASSERT_TRUE(wieder->geoeffnet());
    EXPECT_EQ(wieder->linien[0].von->text(), t("22:00"));
    // Lines are filled from the top when a model is loaded, so the band typed into the third line
    // comes back in the second. Its starting hour was typed as 2 and is shown with two decimals.
    EXPECT_EQ(wieder->linien[1].von->text(), t("00:00"));
    EXPECT_EQ(wieder->linien[1].bis->text(), t("06:00"));
    EXPECT_EQ(wieder->linien[1].abStunde->text(), t("2,00"));
    EXPECT_EQ(wieder->linien[0].lohnart->currentData().toLongLong(), nacht);
    EXPECT_EQ(wieder->schichtwechsel->currentIndex(), 7);
    EXPECT_TRUE(wieder->zulagen->isChecked());
    EXPECT_EQ(wieder->tageModell->rowCount(), 1);
    EXPECT_TRUE(messages.problems().isEmpty()) << messages.problems().join(QLatin1Char('\n')).toStdString();
}

// With the model look-up registered, as in the program, the look-up into the form's own table
// leaves the new model being edited where it is: the form opens and saves.
TEST_P(AzmodellFormTest, TheLookUpOfAnotherModelLeavesTheEditedModelInPlace) {
    // The source is set for the whole program, not for one form. It answers for code 22 only, the
    // type the form is set up with, and gives nothing for other codes.
    ui::setLookupTypeSource([](int code) -> std::optional<ui::LookupTypeRow> {
        if (code != 22)
            return std::nullopt;
        ui::LookupTypeRow row;
        row.nstatus = code;
        row.key = t("AZM");
        row.table = t("arbeitszeit");
        row.idField = t("aze_nid");
        return row;
    });
    // A second model gives the look-up another row of the same table to land on, so a moved record
    // position would show in the names checked at the end.
    const qint64 frueh = insert("arbeitszeit", "aze_nid", {{t("aze_cbez"), t("Frühschicht")}});
    qint64 id = 0;
    {
        auto f = form(0);
        ASSERT_TRUE(f->geoeffnet()) << messages.problems().join(QLatin1Char('\n')).toStdString();
        id = f->id();
        EXPECT_NE(id, frueh);
        f->bezeichnung->setText(t("Spätschicht"));
        ASSERT_TRUE(f->bezeichnung->confirm());
        ASSERT_TRUE(f->okClick());
    }
    // Takes the source away again, since it would otherwise outlive this test and act on the next
    // ones.
    ui::setLookupTypeSource({});
    // Both names are checked: the new model has to get the typed one, and the model that was there
    // before has to keep its own.
    EXPECT_EQ(scalar(t("SELECT aze_cbez FROM arbeitszeit WHERE aze_nid = ?"), {id}).toString().trimmed(), t("Spätschicht"));
    EXPECT_EQ(scalar(t("SELECT aze_cbez FROM arbeitszeit WHERE aze_nid = ?"), {frueh}).toString().trimmed(), t("Frühschicht"));
}

TEST_P(AzmodellFormTest, BadBandLinesStoreNothingAndCopyReplacesTheTargetKind) {
    const qint64 id = modell("Tag", {{8, "07:00", "16:00", 8}});
    auto f = form(id);
    ASSERT_TRUE(f->geoeffnet());
    // This line is valid by itself. That no band is stored after the refusals below shows that one
    // bad line holds back the good ones too.
    linie(*f, 0, "22:00", "06:00");
    f->linien[1].von->setInputMask(QString());  // pasted past the mask
    linie(*f, 1, "2a:00", "06:00");
    // The answer is put ready before the call, because the message is shown and answered while
    // aenderungSpeichern() is running.
    messages.answerMessage(frame::ResultOk);
    EXPECT_FALSE(f->aenderungSpeichern());
    EXPECT_EQ(baender(id, 12), 0);
    // Clears the bad time, so that the word in the starting hour is the only thing left to refuse.
    linie(*f, 1, "", "");
    f->linien[1].abStunde->setText(t("viel"));
    messages.answerMessage(frame::ResultOk);
    EXPECT_FALSE(f->aenderungSpeichern());
    EXPECT_EQ(baender(id, 12), 0);
    EXPECT_EQ(messages.shownTexts().size(), 2);

    f->linien[1].abStunde->clear();
    // Day kind 6 has no bands yet, so after the change the first line is blank while kind 12 keeps
    // its one band.
    f->tagesartWaehlen(6);  // stores the lines first
    EXPECT_EQ(baender(id, 12), 1);
    EXPECT_TRUE(time::leer(f->linien[0].von->text()));
    linie(*f, 0, "13:00", "22:00");
    // Going back stores 13:00 to 22:00 under kind 6 and loads the band of kind 12 again. Both
    // kinds now hold one band with different starts, which the copy below relies on.
    f->tagesartWaehlen(12);
    EXPECT_EQ(baender(id, 6), 1);
    EXPECT_EQ(f->linien[0].von->text(), t("22:00"));

    // Takes the place of the question for the target kind. It is handed the kind being shown, 12,
    // and answers with 6.
    f->zielArtWahl = [](int art) -> std::optional<int> {
        EXPECT_EQ(art, 12);
        return 6;
    };
    f->kopieren();
    // Still one band, so the copy replaced the old one and did not add to it. The start of 2200 in
    // the next check shows that it is the band of kind 12; the replaced one began at 1300.
    EXPECT_EQ(baender(id, 6), 1);
    EXPECT_EQ(scalar(t("SELECT zus_nvon FROM zuschlag WHERE zus_nazeid = ? AND zus_ntage = 6 AND row_deleted = %1").arg(db->falseLiteral()), {id})
                  .toInt(),
              2200);
    // No value means that no target was chosen, and the bands of kind 6 stay as they were.
    f->zielArtWahl = [](int) -> std::optional<int> { return std::nullopt; };
    f->kopieren();
    EXPECT_EQ(baender(id, 6), 1);
    // Onto itself: the same bands under new ids.
    const qint64 vorher = scalar(t("SELECT zus_nid FROM zuschlag WHERE zus_nazeid = ? AND zus_ntage = 12 AND row_deleted = %1").arg(db->falseLiteral()), {id}).toLongLong();
    // Source and target are the same kind here, so the bands must survive their own replacement:
    // the count stays at one and the line still shows 22:00, though the row has a new id.
    f->zielArtWahl = [](int art) -> std::optional<int> { return art; };
    f->kopieren();
    EXPECT_EQ(baender(id, 12), 1);
    EXPECT_NE(scalar(t("SELECT zus_nid FROM zuschlag WHERE zus_nazeid = ? AND zus_ntage = 12 AND row_deleted = %1").arg(db->falseLiteral()), {id}).toLongLong(),
              vorher);
    EXPECT_EQ(f->linien[0].von->text(), t("22:00"));
}

TEST_P(AzmodellFormTest, AReferencedModelLosesItsReferenceAndOneStandardStays) {
    const qint64 basis = modell("Basis", {});
    const qint64 ref = modell("Verweis", {});
    // The two models refer to each other: this one to the base model and, by the next statement,
    // the base model back to it. The base model is also the standard to begin with.
    db->exec(t("UPDATE arbeitszeit SET aze_nazeid = ?, aze_cvon = '06:00' WHERE aze_nid = ?"), {basis, ref});
    db->exec(t("UPDATE arbeitszeit SET aze_nazeid = ?, aze_lstandard = ? WHERE aze_nid = ?"), {ref, true, basis});
    {
        auto f = form(ref);
        ASSERT_TRUE(f->geoeffnet());
        // The base model refers to this one, so the form does not offer it a reference of its own.
        // Saving then sets the stored reference to 0.
        EXPECT_TRUE(f->verweis->isHidden());
        EXPECT_TRUE(f->gueltig->isHidden());
        f->standard->click();
        ASSERT_TRUE(f->okClick());
    }
    EXPECT_EQ(scalar(t("SELECT aze_nazeid FROM arbeitszeit WHERE aze_nid = ?"), {ref}).toInt(), 0);
    // Making this model the standard has to take the mark from the base model, so one marked row
    // remains in the whole table.
    EXPECT_EQ(scalar(t("SELECT COUNT(*) FROM arbeitszeit WHERE aze_lstandard = %1").arg(db->trueLiteral())).toInt(), 1);
    EXPECT_TRUE(scalar(t("SELECT aze_lstandard FROM arbeitszeit WHERE aze_nid = ?"), {ref}).toBool());
    // Saving cleared the reference to the base model. Nothing refers to it any more, so its form
    // shows the field that was hidden above.
    auto b = form(basis);
    EXPECT_FALSE(b->verweis->isHidden());

    messages.answerMessage(frame::ResultOk);
    // No model has this id. The message already comes from the constructor, which is why the
    // answer is put ready before it.
    auto fehlt = std::make_unique<AzmodellForm>(setup("azmodell_new", 22), ref + 1000, 0, alleRechte());
    EXPECT_FALSE(fehlt->geoeffnet());
    EXPECT_EQ(messages.shownTexts().last(), t("Arbeitszeit nicht gefunden"));
}

TEST_P(AzmodellFormTest, ZuordnenCountsThePersonsWhoseModelChanges) {
    const qint64 id = modell("Tag", {});
    // The first person has no model and the second already has this one. Both are chosen below,
    // but only the first one changes, so the message reports 1 and not 2.
    const qint64 a = person("Huber", 0);
    const qint64 b = person("Maier", id);
    auto f = form(id);
    f->personenWahl = [&]() -> std::optional<QList<qint64>> { return QList<qint64>{a, b}; };
    messages.answerMessage(frame::ResultOk);
    f->zuordnen();
    EXPECT_EQ(messages.shownTexts().last(), t("1 Änderungen durchgeführt"));
    // No value stands for a choice that was called off. This is reported as no changes, and the
    // assignment made before it stays pending until the form is saved.
    f->personenWahl = [&]() -> std::optional<QList<qint64>> { return std::nullopt; };
    messages.answerMessage(frame::ResultOk);
    f->zuordnen();
    EXPECT_EQ(messages.shownTexts().last(), t("Keine Änderungen durchgeführt"));
    EXPECT_EQ(scalar(t("SELECT per_nazeid FROM person WHERE per_nid = ?"), {a}).toLongLong(), 0);  // saved with the form
    ASSERT_TRUE(f->okClick());
    EXPECT_EQ(scalar(t("SELECT per_nazeid FROM person WHERE per_nid = ?"), {a}).toLongLong(), id);
}

TEST_P(AzmodellFormTest, ADayRowTimeThatIsNoTimeIsRefused) {
    const qint64 id = modell("Tag", {{8, "07:00", "16:00", 8}});
    auto f = form(id);
    QTableView* v = f->tage;
    const QModelIndex zelle = f->tageModell->index(0, 1);
    // The editor is made through the delegate directly, so the check in setModelData() can be
    // tested without typing into the table. Column 1 holds the start time.
    QWidget* editor = v->itemDelegate()->createEditor(v->viewport(), {}, zelle);
    auto* e = qobject_cast<QLineEdit*>(editor);
    ASSERT_NE(e, nullptr);
    // Without the mask the box takes any text, so that 25:00 reaches the check whole.
    e->setInputMask(QString());
    e->setText(t("25:00"));
    messages.answerMessage(frame::ResultOk);
    // The refused text is not written to the model: the cell keeps 07:00, and the message quotes
    // what was typed.
    v->itemDelegate()->setModelData(editor, f->tageModell, zelle);
    EXPECT_EQ(zelle.data(Qt::EditRole).toString().trimmed(), t("07:00"));
    EXPECT_EQ(messages.shownTexts().last(), t("Ungültige Zeit: „25:00“"));
    // The test created this editor itself and not through the view's own editing, so it has to
    // delete it too.
    delete editor;
}

TEST_P(AzmodellFormTest, DeletingADayRowNeedsTheYes) {
    const qint64 id = modell("Tag", {{8, "07:00", "16:00", 8}, {6, "07:00", "12:00", 5}});
    auto f = form(id);
    // zeileLoeschen() has no argument, so the row is made current first.
    f->tage->setCurrentIndex(f->tageModell->index(1, 0));
    messages.answerMessage(frame::ResultNo);
    f->zeileLoeschen();
    EXPECT_EQ(f->tageModell->rowCount(), 2);
    EXPECT_EQ(messages.shown().back().text, t("Wirklich löschen ?"));
    EXPECT_EQ(messages.shown().back().title, t("Löschen"));
    messages.answerMessage(frame::ResultYes);
    f->zeileLoeschen();
    EXPECT_EQ(f->tageModell->rowCount(), 1);
    ASSERT_TRUE(f->okClick());
    // The row count above is that of the form's list; this one checks the table after saving,
    // without rows marked as deleted.
    EXPECT_EQ(scalar(t("SELECT COUNT(*) FROM arbeitszeitdetails WHERE azd_nazeid = ? AND row_deleted = %1").arg(db->falseLiteral()), {id})
                  .toInt(),
              1);
}

// The TEST_P bodies run through this line, once for each engine that engines() returns.
INSTANTIATE_TEST_SUITE_P(Engines, AzmodellFormTest, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
}  // namespace mivo::test
