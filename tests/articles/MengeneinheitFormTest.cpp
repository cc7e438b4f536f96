/*
 * Drives the unit form through its widgets and checks what reaches the mengeneinheit table, once
 * per engine that test::engines() lists. The fixture supplies a folder, a language and the lookup
 * types; the form tests type, click and press OK, then read the saved row back with SQL. Answers
 * to message boxes are queued before the click that raises them. The last test leaves the form
 * aside and checks which unit standardEinheit picks.
 */
#include "ArticleTenant.h"

#include "articles/Mengeneinheiten.h"
#include "articles/forms/Mengeneinheit.h"
#include "platform/db/Cursor.h"
#include "ui/base/BaseComboText.h"
#include "ui/base/BaseOptGrp.h"
#include "ui/base/BaseTextBox.h"
#include "ui/base/KatTreeView.h"
#include "ui/base/entryparts/LookupRegistry.h"

#include <QDir>
#include <QRadioButton>

using namespace mivo;

namespace {

class MengeneinheitForm : public test::ArticleTenant {
protected:
    void SetUp() override {
        // Has to come first: the next line already dereferences db.
        ArticleTenant::SetUp();
        test::createSchemaTables(*db, {"sprachen"});
        // Knows codes 29 and 93; any other code yields nullopt. 29 has to agree with typeCode in
        // setup() and with kat_ntyp of the folder inserted below.
        ui::setLookupTypeSource([](int code) -> std::optional<ui::LookupTypeRow> {
            if (code == 29)
                return ui::LookupTypeRow{29, QStringLiteral("MEH"), QStringLiteral("mengeneinheit"),
                                         QStringLiteral("ein_nid"), {}, QStringLiteral("mengeneinheit")};
            if (code == 93)
                return ui::LookupTypeRow{93, QStringLiteral("SPR"), QStringLiteral("sprachen"), QStringLiteral("spr_nid")};
            return std::nullopt;
        });
        ordner = insert(QStringLiteral("kategorien"), QStringLiteral("kat_nid"),
                        {{QStringLiteral("kat_ckey"), QStringLiteral("ME1")},
                         {QStringLiteral("kat_cparent"), QStringLiteral("MEH")},
                         {QStringLiteral("kat_ctext"), QStringLiteral("Standard")},
                         {QStringLiteral("kat_ntyp"), 29}});
        englisch = insert(QStringLiteral("sprachen"), QStringLiteral("spr_nid"),
                          {{QStringLiteral("spr_csprache"), QStringLiteral("ENG")},
                           {QStringLiteral("spr_clang"), QStringLiteral("Englisch")}});
    }
    void TearDown() override {
        // The source is set through a free function, not on the fixture, so without this reset it
        // would stay in force after the test.
        ui::setLookupTypeSource({});
        ArticleTenant::TearDown();
    }
    ui::FormSetup setup() {
        ui::FormSetup s;
        // A raw pointer: the fixture keeps ownership, so a form must be gone before db is
        // released.
        s.database = db.get();
        s.formName = QStringLiteral("mengeneinheit");
        s.typeCode = 29;
        return s;
    }
    static ui::RightsCheck alle() {
        return [](const QString&, int) { return true; };
    }
    // Sets the text and then confirms it, which the box must accept. ASSERT_TRUE leaves just this
    // helper on failure; the calling test carries on.
    static void eingeben(ui::BaseTextBox* box, const QString& text) {
        box->setText(text);
        ASSERT_TRUE(box->confirm());
    }
    // Kinds count from 1 and the button list from 0, so kind 4 clicks at(3). This relies on
    // findChildren returning the buttons in kind order, which the check of value() confirms. Kind
    // 0 means no choice and can't be passed.
    static void waehlen(ui::BaseOptGrp* gruppe, int art) {
        gruppe->findChildren<QRadioButton*>().at(art - 1)->click();
        ASSERT_EQ(gruppe->value(), art);
    }
    // The column name is spliced into the text because SQL can't bind identifiers; the id is
    // bound.
    QVariant stored(const char* field, qint64 id) {
        return scalar(QStringLiteral("SELECT %1 FROM mengeneinheit WHERE ein_nid = ?").arg(QString::fromUtf8(field)), {id});
    }
    // Takes pictures in the SQLite run alone, so runs on other engines don't overwrite the same
    // file names.
    void grab(QWidget& w, const QString& name) {
        if (GetParam() != db::Engine::SQLite)
            return;
        QDir().mkpath(QStringLiteral("/tmp/shots/art-a"));
        w.grab().save(QStringLiteral("/tmp/shots/art-a/%1.png").arg(name));
    }
    qint64 ordner = 0;
    qint64 englisch = 0;
};

TEST_P(MengeneinheitForm, ANewUnitIsSavedReopenedAndItsKindChangedOnlyWhenConfirmed) {
    qint64 id = 0;
    {
        articles::Mengeneinheit form(setup(), 0, ordner, alle());
        ASSERT_TRUE(form.geoeffnet());
        form.show();
        // A new unit has its id as soon as the form is open, so the id can be noted here and used
        // after the form is gone.
        id = form.session().cursor(QStringLiteral("mengeneinheit"))->id();
        EXPECT_EQ(form.nummer->text().trimmed(), QString::number(id));
        EXPECT_EQ(form.vpe->text().trimmed(), QStringLiteral("1")) << "a new unit starts with packing unit 1";
        EXPECT_EQ(form.preisart->value(), 0) << "and no kind";
        eingeben(form.bezeichnung, QStringLiteral("Stück"));
        eingeben(form.unece, QStringLiteral("H87"));
        waehlen(form.preisart, articles::EinheitStueck);
        grab(form, QStringLiteral("mengeneinheit-neu"));
        ASSERT_TRUE(form.okClick()) << messages.shownTexts().join(QStringLiteral(" | ")).toStdString();
    }
    EXPECT_TRUE(messages.shown().empty()) << "choosing the first kind asks nothing";
    EXPECT_EQ(stored("ein_cbez", id).toString().trimmed(), QStringLiteral("Stück"));
    EXPECT_EQ(stored("ein_ntyp", id).toInt(), 4);
    EXPECT_EQ(stored("ein_nvpe", id).toInt(), 1);
    EXPECT_EQ(stored("ein_cunece", id).toString().trimmed(), QStringLiteral("H87"));
    // The folder passed to the constructor must lead to exactly one assignment row for the new
    // unit.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM katzuordnung WHERE akt_nzuord = ? AND akt_nkatid = ?"),
                     {id, ordner})
                  .toInt(),
              1);

    // Reopened, the kind changed and refused: every other change is saved with the old kind.
    struct Fall {
        const char* name;
        int antwort;
        int artDanach;
    } faelle[] = {{"No keeps the stored kind", frame::ResultNo, 4}, {"Yes saves the new kind", frame::ResultYes, 5}};
    // Raised before each use, giving 11 and then 12. A fresh value per run shows that the packing
    // unit is saved even when the change of kind is refused.
    int vpe = 10;
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // Messages pile up across both runs, so the count is compared with its value before this
        // form.
        const std::size_t vorher = messages.shown().size();
        articles::Mengeneinheit form(setup(), id, 0, alle());
        ASSERT_TRUE(form.geoeffnet());
        form.show();
        EXPECT_EQ(form.bezeichnung->text().trimmed(), QStringLiteral("Stück"));
        // Both runs expect kind 4 at the start, so the No case must precede the Yes case, which
        // leaves 5 behind.
        EXPECT_EQ(form.preisart->value(), 4);
        eingeben(form.vpe, QString::number(++vpe));
        waehlen(form.preisart, articles::EinheitStunden);
        // Queued ahead of okClick(), which raises the question while it runs.
        messages.answerMessage(f.antwort);
        ASSERT_TRUE(form.okClick());
        // Fatal on purpose: back() below needs at least one entry.
        ASSERT_EQ(messages.shown().size(), vorher + 1);
        const frame::ShownDialog& frage = messages.shown().back();
        EXPECT_EQ(frage.text, QStringLiteral("Bitte ändern Sie die Preisart der Einheit nur nach Rücksprache mit "
                                             "Tessavorn !!!\nÄnderung speichern ?"));
        EXPECT_EQ(frage.title, QStringLiteral("Änderung der Preisart"));
        EXPECT_EQ(frage.type, frame::ButtonsYesNo | frame::IconQuestion);
        EXPECT_EQ(stored("ein_ntyp", id).toInt(), f.artDanach);
        EXPECT_EQ(stored("ein_nvpe", id).toInt(), vpe);
    }
}

TEST_P(MengeneinheitForm, ATranslationNamesItsUnitAndLanguage) {
    const qint64 stueck = unit(QStringLiteral("Stück"), 4);
    qint64 id = 0;
    {
        articles::Mengeneinheit form(setup(), 0, 0, alle());
        ASSERT_TRUE(form.geoeffnet());
        form.show();
        id = form.session().cursor(QStringLiteral("mengeneinheit"))->id();
        eingeben(form.bezeichnung, QStringLiteral("piece"));
        waehlen(form.preisart, articles::EinheitStueck);
        // The lookup reads the same table the form is editing. If choosing a unit moved the form's
        // cursor, OK would save into the wrong row; the id check below guards against that.
        form.uebersetzungFuer->setValue(stueck);
        form.sprache->setValue(englisch);
        EXPECT_EQ(form.session().cursor(QStringLiteral("mengeneinheit"))->id(), id) << "the edited unit stays current";
        ASSERT_TRUE(form.okClick()) << messages.shownTexts().join(QStringLiteral(" | ")).toStdString();
    }
    EXPECT_EQ(stored("ein_neinid", id).toLongLong(), stueck);
    EXPECT_EQ(stored("ein_nsprid", id).toLongLong(), englisch);

    // A second form on the saved id shows that the stored ids are resolved to readable names
    // again.
    articles::Mengeneinheit wieder(setup(), id, 0, alle());
    ASSERT_TRUE(wieder.geoeffnet());
    wieder.show();
    EXPECT_EQ(wieder.uebersetzungFuer->displayValue().trimmed(), QStringLiteral("Stück"));
    EXPECT_EQ(wieder.sprache->displayValue().trimmed(), QStringLiteral("Englisch"));
    grab(wieder, QStringLiteral("mengeneinheit-uebersetzung"));

    // The translated unit is found by original and language. An unknown language or language 0
    // falls back to the original's id, not to 0.
    EXPECT_EQ(articles::uebersetzteEinheit(*db, stueck, englisch), id);
    EXPECT_EQ(articles::uebersetzteEinheit(*db, stueck, englisch + 100), stueck) << "no translation: the unit itself";
    EXPECT_EQ(articles::uebersetzteEinheit(*db, stueck, 0), stueck);
}

TEST_P(MengeneinheitForm, AMissingUnitIsNotOpened) {
    // This test creates no unit, so the id can't match a row.
    articles::Mengeneinheit form(setup(), 4711, 0, alle());
    EXPECT_FALSE(form.geoeffnet());
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown().front().text, QStringLiteral("Mengeneinheit nicht gefunden"));
    // The mask drops the button bits and leaves the icon part of the type.
    EXPECT_EQ(messages.shown().front().type & 0xF0, frame::IconStop);
}

TEST_P(MengeneinheitForm, TheDefaultUnitIsTheFirstUnitOfKindPiece) {
    EXPECT_EQ(articles::standardEinheit(*db), 0) << "no unit at all";
    // Kinds 3 and 5 must not serve as a substitute when no unit of kind 4 exists.
    unit(QStringLiteral("kg"), 3);
    unit(QStringLiteral("Std"), 5);
    EXPECT_EQ(articles::standardEinheit(*db), 0) << "no unit of kind piece: none";
    const qint64 erste = unit(QStringLiteral("Stk."), 4);
    const qint64 zweite = unit(QStringLiteral("Stück"), 4);
    EXPECT_EQ(articles::standardEinheit(*db), erste);
    // The row stays in the table and is merely flagged, so the lookup has to honour row_deleted
    // and move on to the next unit of kind 4.
    db->exec(QStringLiteral("UPDATE mengeneinheit SET row_deleted = ? WHERE ein_nid = ?"), {true, erste});
    EXPECT_EQ(articles::standardEinheit(*db), zweite) << "a deleted unit is no default";
}

INSTANTIATE_TEST_SUITE_P(Engines, MengeneinheitForm, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
