/*
 * Drives the choice controls as a user would and checks what each choice leaves behind. The combo
 * tests run once for each engine: they fill a control from a form's tables, choose a row by key
 * events or the activated signal, and look for the choice in the bound field of zahlungen and in
 * the position of the auftragdetail cursor. The letter bar tests need no database; a callback
 * stands in for the list, and the row count it returns steers what a click does.
 */
#include "SampleEntryForm.h"
#include "UiFixture.h"

#include "ui/base/BaseCombo.h"
#include "ui/base/BaseComboGrid.h"
#include "ui/base/BaseLabelAdr.h"

#include <QApplication>
#include <QKeyEvent>
#include <QStandardItemModel>
#include <QTableView>

namespace mivo::test {
namespace {

class ChoiceControlsTest : public UiTenant {
protected:
    // The events go straight to the widget, so it needs neither focus nor a visible window. With
    // key code 0 the handler has just the text to work with.
    void type(QWidget* w, const QString& text) {
        for (const QChar ch : text) {
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
            QApplication::sendEvent(w, &press);
        }
    }
    // row counts from zero in key order, so positionId(1) is the second smallest adt_nid. The
    // tests rely on the form listing the positions in the same order.
    qint64 positionId(int row) {
        return scalar(QStringLiteral("SELECT adt_nid FROM auftragdetail ORDER BY adt_nid LIMIT 1 OFFSET ?"), {row}).toLongLong();
    }
};

// The row source as text, as a configuration script sets it.
TEST_P(ChoiceControlsTest, TheRowSourceTextGivesTheRowsOfItsKind) {
    struct Case {
        const char* name;
        int kind;
        const char* source;
        int columnCount;
        QStringList firstRow;  // empty: refused
    };
    // The "fields" case sets ColumnCount to 1 and still expects two columns: each field named in
    // the source becomes one. For the alias case the count decides, and 2 takes the first two
    // fields of the table. Kinds 3 and 7 are refused.
    const Case cases[] = {
        {"value list", 1, "rot, grün ,blau", 1, {QStringLiteral("rot")}},
        {"fields", 6, "auftragdetail.adt_ctext, adt_nzahid", 1,
         {QStringLiteral("Position 1"), QString::number(headId)}},
        {"alias", 2, "auftragdetail", 2, {QString(), QString::number(headId)}},  // adt_nid, adt_nzahid
        {"statement", 3, "SELECT adt_ctext FROM auftragdetail", 1, {}},
        {"files", 7, "*.txt", 1, {}},
        {"unknown field", 6, "auftragdetail.adt_cnichtda", 1, {}},
        {"alias not open", 2, "nichtoffen", 1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SampleEntryForm form(setupFor(*ws1), headId);
        // Declared after the form and so destroyed before it; otherwise the parent form would
        // delete a combo that lives on the stack.
        ui::BaseCombo combo(&form);
        form.binder().bind(combo, QStringLiteral("zahlungen"), QStringLiteral("zah_ctext"));
        // Leaves an old row in the combo, so a successful Init has to replace it: row 0 must come
        // from the new source, not be "alt".
        combo.setRowSource({QStringLiteral("alt")});
        combo.RowSourceType = c.kind;
        combo.RowSource = QString::fromUtf8(c.source);
        combo.ColumnCount = c.columnCount;
        const std::size_t before = messages.shown().size();
        const bool ok = combo.Init();
        EXPECT_EQ(ok, !c.firstRow.isEmpty());
        if (!ok) {
            EXPECT_EQ(messages.shown().size(), before + 1);
            continue;
        }
        ASSERT_GT(combo.count(), 0);
        QStringList first = combo.rowColumns(0);
        if (c.kind == 2)
            first[0].clear();  // the key differs per engine run
        EXPECT_EQ(first, c.firstRow);
    }
    // Init again reads rows added meanwhile.
    SampleEntryForm form(setupFor(*ws1), headId);
    ui::BaseCombo combo(&form);
    form.binder().bind(combo, QStringLiteral("zahlungen"), QStringLiteral("zah_ctext"));
    combo.RowSourceType = 6;
    combo.RowSource = QStringLiteral("auftragdetail.adt_ctext");
    ASSERT_TRUE(combo.Init());
    EXPECT_EQ(combo.count(), 2);
    // The table now has three rows. The expected count of 3 also shows that Init replaces its
    // rows; appending would give 2 + 3 = 5.
    form.neuer_datensatz(QStringLiteral("auftragdetail"), QStringLiteral("adt_nid"));
    ASSERT_TRUE(combo.Init());
    EXPECT_EQ(combo.count(), 3);
}

// Type-ahead: letters search `matchfield`, a text beginning with a digit `numberfield`; the
// row found is chosen as by the user (bound value, current row of the source, changed).
TEST_P(ChoiceControlsTest, TypeAheadSearchesTheMatchOrTheNumberColumn) {
    struct Case {
        const char* typed;  // "#": the second row's key
        int chosenRow;      // -1: nothing chosen
    };
    // Keystrokes add up: "Position " fits both rows and the final "2" settles on row 1. That digit
    // does not switch columns, as the text began with a letter. "pos" finds row 0 regardless of
    // case, the first of two matches.
    const Case cases[] = {{"Position 2", 1}, {"pos", 0}, {"#", 1}, {"Q", -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        SampleEntryForm form(setupFor(*ws1), headId);
        ui::BaseCombo combo(&form);
        form.binder().bind(combo, QStringLiteral("zahlungen"), QStringLiteral("zah_nbetrag"));
        combo.RowSourceType = 6;
        combo.RowSource = QStringLiteral("auftragdetail.adt_ctext,adt_nid");
        // Columns count from one: 2 is adt_nid in the source above. The choice therefore stores
        // the key in zah_nbetrag, not the text the user sees, and typed digits are compared with
        // the key.
        combo.BoundColumn = 2;
        combo.numberfield = 2;
        combo.searchok = true;
        ASSERT_TRUE(combo.Init());
        combo.setCurrentIndex(-1);
        QString typed = QString::fromLatin1(c.typed);
        if (typed == QLatin1String("#"))
            typed = QString::number(positionId(1));
        type(&combo, typed);
        if (c.chosenRow < 0) {
            EXPECT_FALSE(combo.changed);
            continue;
        }
        EXPECT_EQ(combo.currentIndex(), c.chosenRow);
        EXPECT_TRUE(combo.changed);
        EXPECT_EQ(form.cursor(QStringLiteral("zahlungen")).value(QStringLiteral("zah_nbetrag")).toInt(), positionId(c.chosenRow));
        EXPECT_EQ(form.cursor(QStringLiteral("auftragdetail")).position(), c.chosenRow);
        EXPECT_TRUE(form.lchangedreally());
    }
}

TEST_P(ChoiceControlsTest, TheComboGridShowsEveryColumnAndChoosesLikeTheCombo) {
    SampleEntryForm form(setupFor(*ws1), headId);
    auto* combo = new ui::BaseComboGrid(&form);
    form.contentLayout()->addWidget(combo);
    form.binder().bind(*combo, QStringLiteral("zahlungen"), QStringLiteral("zah_ctext"));
    combo->setRowSource(form.session(), QStringLiteral("auftragdetail"),
                        QStringList{QStringLiteral("adt_ctext"), QStringLiteral("adt_nid")});
    combo->setColumnCaptions({QStringLiteral("Text"), QStringLiteral("Nr")});
    auto* model = qobject_cast<QStandardItemModel*>(combo->model());
    ASSERT_NE(model, nullptr);
    ASSERT_EQ(model->columnCount(), 2);
    ASSERT_EQ(model->rowCount(), 2);
    EXPECT_EQ(model->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Nr"));
    EXPECT_EQ(model->item(1, 0)->text(), QStringLiteral("Position 2"));
    EXPECT_EQ(model->item(1, 1)->text(), QString::number(positionId(1)));
    // Qt emits activated for a choice by the user but not for setCurrentIndex, so the test raises
    // the signal itself.
    emit combo->activated(1);
    EXPECT_EQ(form.cursor(QStringLiteral("zahlungen")).value(QStringLiteral("zah_ctext")).toString(), QStringLiteral("Position 2"));
    EXPECT_EQ(form.cursor(QStringLiteral("auftragdetail")).position(), 1);
    // Read again (a row more) the grid keeps its columns.
    form.neuer_datensatz(QStringLiteral("auftragdetail"), QStringLiteral("adt_nid"));
    // model was fetched before the new row, so the requery has to refill that same model for the
    // counts to be right.
    combo->requeryRows();
    EXPECT_EQ(model->rowCount(), 3);
    EXPECT_EQ(model->columnCount(), 2);
}

// The letter bar: a click chooses, marks and lists; an empty list says so and falls back to
// "Alle"; without a list only a forced click does anything.
TEST(LetterBar, AClickChoosesMarksAndFallsBackToAllOnAnEmptyList) {
    frame::ScopedAppContext context;
    frame::ScriptedMessageService messages;
    ui::BaseLabelAdrBar bar;
    ASSERT_EQ(bar.labels().size(), 31u);
    EXPECT_FALSE(bar.label(QStringLiteral("M"))->Click()) << "no list yet";
    EXPECT_TRUE(bar.cselectchar.isEmpty());

    QStringList built;  // cselectchar at each list build
    QSet<QString> empty{QStringLiteral("Q"), QStringLiteral("Ä")};
    // The bar has to set cselectchar before it calls this, since the callback reads the new choice
    // from it. empty is captured by reference, so the entry added near the end takes effect on the
    // later click.
    bar.gridrefresh = [&] {
        built << bar.cselectchar;
        return empty.contains(bar.cselectchar) ? 0 : 5;
    };
    struct Case {
        const char* caption;
        const char* choice;     // cselectchar afterwards
        const char* builds;     // the list builds it caused
        const char* message;    // null: none
    };
    // For "Q" the first build returns 0 rows, the message appears, and the bar builds again with
    // "1", the choice behind "Alle"; hence the builds "Q,1" and the final choice "1".
    const Case cases[] = {
        {"M", "M", "M", nullptr},
        {"123", "2", "2", nullptr},
        {"Alle", "1", "1", nullptr},
        {"Q", "1", "Q,1", "Keine Daten für das Zeichen Q"},
        {"Ä", "1", "Ä,1", "Keine Daten für das Zeichen Ä"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        built.clear();
        frame::appContext().refresh.labfrageneu = false;
        const std::size_t before = messages.shown().size();
        ASSERT_TRUE(bar.label(QString::fromUtf8(c.caption))->Click());
        EXPECT_EQ(bar.cselectchar, QString::fromUtf8(c.choice));
        EXPECT_EQ(built.join(QLatin1Char(',')), QString::fromUtf8(c.builds));
        EXPECT_TRUE(frame::appContext().refresh.labfrageneu);
        ASSERT_EQ(messages.shown().size(), before + (c.message ? 1 : 0));
        if (c.message) {
            EXPECT_EQ(messages.shown().back().text, QString::fromUtf8(c.message));
            EXPECT_EQ(messages.shown().back().title, QStringLiteral("Adresse"));
        }
        // Compares by choice(), not by caption, as "Alle" carries "1" and "123" carries "2". After
        // a fall-back the mark must sit on "Alle", not on the letter clicked.
        for (ui::BaseLabelAdr* l : bar.labels()) {
            const bool chosen = l->choice() == bar.cselectchar;
            EXPECT_EQ(l->font().bold(), chosen) << l->text().toStdString();
            EXPECT_EQ(l->font().pointSize(), 9);
            EXPECT_EQ(l->palette().color(QPalette::WindowText), chosen ? QColor(0, 0, 128) : QColor(192, 192, 192))
                << l->text().toStdString();
        }
    }
    // "Alle" itself without rows: said once, no endless fall-back.
    empty << QStringLiteral("1");
    built.clear();
    const std::size_t before = messages.shown().size();
    ASSERT_TRUE(bar.label(QStringLiteral("Alle"))->Click());
    EXPECT_EQ(built, QStringList{QStringLiteral("1")});
    EXPECT_EQ(messages.shown().size(), before + 1);
}

TEST(LetterBar, HoverMakesBoldAndLeavingKeepsOnlyTheChosenBold) {
    frame::ScopedAppContext context;
    ui::BaseLabelAdrBar bar;
    bar.gridrefresh = [] { return 1; };
    ui::BaseLabelAdr* b = bar.label(QStringLiteral("B"));
    ui::BaseLabelAdr* c = bar.label(QStringLiteral("C"));
    ASSERT_TRUE(b->Click());
    for (ui::BaseLabelAdr* l : {b, c}) {
        QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
        QApplication::sendEvent(l, &enter);
        EXPECT_TRUE(l->font().bold());
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(l, &leave);
        EXPECT_EQ(l->font().bold(), l == b);
    }
    bar.show();
    // 955 pixels in all: 31 labels of 30 take 930 and 25 are left over. The third label starts at
    // 2 * 30 = 60.
    bar.resize(25 + 31 * 30, 20);
    EXPECT_EQ(bar.labels()[2]->geometry(), QRect(60, 0, 30, 20)) << "A: third of 31 equal widths";
}

INSTANTIATE_TEST_SUITE_P(Engines, ChoiceControlsTest, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
