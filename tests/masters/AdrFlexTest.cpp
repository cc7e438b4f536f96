/*
 * Checks how the flex rows of an address (zpositionen) and their field values (zwerte) are
 * numbered, shown, edited and saved, and how the save turns them into the states adr_nm1s to
 * adr_nm3s. A test first defines its fields in zfelder, since the form has to find them when it
 * opens, and adds rows and values directly in the tables. Edits on the page land in a working copy
 * held by the form's session and reach zwerte through okClick, so stored values are read back
 * after that call. The page object exists only after its page has been shown, which one test uses
 * to prove that the save works without it.
 */
#include "AdresseFormFixture.h"

#include "masters/Flexfelder.h"
#include "masters/forms/AdrFlexZusatz.h"
#include "masters/forms/AdressSeitenrahmen.h"
#include "ui/base/BaseCheckBox.h"
#include "ui/base/BaseCombo.h"
#include "ui/base/BaseComboText.h"
#include "ui/base/BaseTextBox.h"
#include "ui/base/entryparts/LookupRegistry.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>

using namespace mivo;
using masters::AdrSeite;
using masters::flexKopie;
using masters::flexSpalte;

namespace {

// The helpers write table rows directly instead of going through the form, so a test can set up
// states the page itself might not produce, such as a row with no value for a field.
class AdrFlexTest : public test::AdresseFormFixture {
protected:
    // Defines one flex field and returns its id, which the other helpers and the page use as the
    // key. The class in zfe_nidstatus decides how an empty value counts towards the state; spalte
    // is the page column.
    qint64 feld(const QString& name, const QString& art, int klasse, bool autoNr = false, int spalte = 1,
                QVariantMap mehr = {}) {
        // Inserting a map into a QMap replaces keys that are already there, so the named
        // parameters win over the same key in mehr.
        mehr.insert({{QStringLiteral("zfe_cname"), name}, {QStringLiteral("zfe_ctyp"), art},
                     {QStringLiteral("zfe_nidstatus"), klasse}, {QStringLiteral("zfe_lauto"), autoNr},
                     {QStringLiteral("zfe_nspalte"), spalte}, {QStringLiteral("zfe_norder"), ++reihenfolge}});
        return insert(QStringLiteral("zfelder"), QStringLiteral("zfe_nid"), std::move(mehr));
    }
    // Adds an empty flex row. Rows without values are legal here; the first test depends on a
    // missing value not being counted.
    qint64 zeile(qint64 adr) {
        return insert(QStringLiteral("zpositionen"), QStringLiteral("zpo_nid"), {{QStringLiteral("zpo_nadrid"), adr}});
    }
    // Stores a value as text whatever the field's type, because zwe_cwert holds numbers, dates,
    // marks and reference ids alike. The quantity zwe_nmenge is not set, so a test that needs one
    // inserts its own row.
    void wert(qint64 f, qint64 z, qint64 adr, const QString& text) {
        insert(QStringLiteral("zwerte"), QStringLiteral("zwe_nid"),
               {{QStringLiteral("zwe_nzfeid"), f}, {QStringLiteral("zwe_nzpoid"), z}, {QStringLiteral("zwe_nadrid"), adr},
                {QStringLiteral("zwe_cwert"), text}});
    }
    // Reads the database, not the working copy, so it shows an edit only after okClick. Trimming
    // lets padded column text compare equal to the plain expected string.
    QString gespeichert(qint64 f, qint64 z) {
        return scalar(QStringLiteral("SELECT zwe_cwert FROM zwerte WHERE zwe_nzfeid = ? AND zwe_nzpoid = ?"), {f, z})
            .toString()
            .trimmed();
    }
    // k is put into the column name, so it must be 1, 2 or 3: k = 2 reads adr_nm2s. A bound
    // parameter could not stand for a column.
    int status(qint64 adr, int k) {
        return scalar(QStringLiteral("SELECT adr_nm%1s FROM adresse WHERE adr_nid = ?").arg(k), {adr}).toInt();
    }
    // The page has to be shown before inhalt is asked for it; until then inhalt gives null. The
    // result is also null if the page is of another type, so callers check it first.
    masters::AdrFlexZusatz* seite(masters::AdresseForm& f) {
        f.seiten()->zeigen(AdrSeite::FlexZusatz);
        return qobject_cast<masters::AdrFlexZusatz*>(f.seiten()->inhalt(AdrSeite::FlexZusatz));
    }
    // Controls are found by the field id as decimal text. The cast gives null for a field shown by
    // something other than a text box, such as a choice, a mark or a reference.
    static ui::BaseTextBox* box(masters::AdrFlexZusatz& s, qint64 f) {
        return dynamic_cast<ui::BaseTextBox*>(s.feld(QString::number(f)));
    }
    // GoogleTest builds a new fixture object for each test, so the order starts at 1 again: the
    // first field gets 1, the second 2.
    int reihenfolge = 0;
};

// The completion state of a flex row as the save derives it, also when the page was never
// opened: class 2 missing gives 0, else class 3 missing gives 1, else 2.
TEST_P(AdrFlexTest, TheSaveDerivesTheCompletionStateFromTheStoredValues) {
    const qint64 pflicht = feld(QStringLiteral("Pflicht"), QStringLiteral("Text"), 2);
    const qint64 zahl = feld(QStringLiteral("Zahl"), QStringLiteral("Numerisch"), 3);
    const qint64 datum = feld(QStringLiteral("Termin"), QStringLiteral("Datum"), 3);
    const qint64 frei = feld(QStringLiteral("Frei"), QStringLiteral("Text"), 1);
    const qint64 geprueft = feld(QStringLiteral("Geprüft"), QStringLiteral("Logisch"), 2);
    // A reference needs a lookup code in zfe_ntabid. The field sits in page column 2, which has no
    // bearing on the state.
    const qint64 teil = feld(QStringLiteral("Teil"), QStringLiteral("Tabelle"), 3, false, 2, {{QStringLiteral("zfe_ntabid"), 62}});
    struct Case {
        const char* name;
        std::map<qint64, QString> werte;  // a field left out has no value row
        int status;
    };
    // The six fields stay defined for all cases; just the values differ. Take the second case:
    // Pflicht is class 2 and holds a blank, so the state is 0 although both class 3 values are
    // filled. In the third, Pflicht is filled but Zahl is empty, so class 3 gives 1. Geprüft and
    // Teil have no value row in the earlier cases and therefore do not lower the state there.
    const std::vector<Case> cases = {
        {"all filled", {{pflicht, "x"}, {zahl, "3"}, {datum, "01.02.2026"}, {frei, "y"}}, 2},
        {"class 2 empty beats filled class 3", {{pflicht, " "}, {zahl, "3"}, {datum, "01.02.2026"}}, 0},
        {"class 3 empty", {{pflicht, "x"}, {zahl, ""}, {datum, "01.02.2026"}}, 1},
        {"class 1 never counts", {{pflicht, "x"}, {zahl, "3"}, {datum, "01.02.2026"}, {frei, ""}}, 2},
        {"an untouched number is filled", {{pflicht, "x"}, {zahl, "0"}, {datum, "01.02.2026"}}, 2},
        {"the blank date text is not filled", {{pflicht, "x"}, {zahl, "3"}, {datum, masters::kLeeresDatum}}, 1},
        {"a missing value row does not count", {{pflicht, "x"}}, 2},
        {"an unticked mark is an entry", {{pflicht, "x"}, {geprueft, "0"}, {teil, "8"}}, 2},
        {"a mark without text is missing", {{pflicht, "x"}, {geprueft, ""}, {teil, "8"}}, 0},
        {"a reference to no entry is an entry", {{pflicht, "x"}, {geprueft, "1"}, {teil, "0"}}, 2},
        {"a reference without text is missing", {{pflicht, "x"}, {geprueft, "1"}, {teil, ""}}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh address per case keeps the rows of earlier cases out of the result. The case
        // name, cut to 20 characters, becomes its match code.
        const qint64 adr = address({{QStringLiteral("adr_cmatch"), QString::fromLatin1(c.name).left(20)}});
        const qint64 z = zeile(adr);
        for (const auto& [f, text] : c.werte)
            wert(f, z, adr, text);
        auto form = open(adr);
        ASSERT_TRUE(form->geoeffnet()) << said().toStdString();
        // Nothing was edited, yet the save must still work out the state from what is stored.
        ASSERT_TRUE(form->okClick()) << said().toStdString();
        // Proves that the page was never built, so the state cannot have come from its controls.
        EXPECT_EQ(form->seiten()->inhalt(AdrSeite::FlexZusatz), nullptr);
        EXPECT_EQ(status(adr, 1), c.status);
    }
}

// The one field is class 2, so a derived state can be 0 or 2 but never 1. That makes the starting
// value 1 a marker: finding it afterwards means the save left that column untouched.
TEST_P(AdrFlexTest, OnlyTheFirstThreeRowsByIdGetAStateAndFewerRowsLeaveTheRestAlone) {
    const qint64 pflicht = feld(QStringLiteral("Pflicht"), QStringLiteral("Text"), 2);
    struct Case {
        const char* name;
        std::vector<QString> zeilen;  // values of the rows in id order
        std::array<int, 3> status;    // the stored states start as 1
    };
    // With two rows the values "" and "x" give 0 and 2, and the third column keeps its 1. With
    // four rows the last one is empty, but there is no fourth column to take its 0.
    const std::vector<Case> cases = {
        {"four rows", {"x", "", "x", ""}, {2, 0, 2}},
        {"two rows", {"", "x"}, {0, 2, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const qint64 adr = address({{QStringLiteral("adr_cmatch"), QString::fromLatin1(c.name)},
                                    {QStringLiteral("adr_nm1s"), 1}, {QStringLiteral("adr_nm2s"), 1},
                                    {QStringLiteral("adr_nm3s"), 1}});
        // The rows are created one after the other, so their ids rise in the order of the list,
        // and that is the order in which the states are assigned.
        for (const QString& text : c.zeilen)
            wert(pflicht, zeile(adr), adr, text);
        auto form = open(adr);
        ASSERT_TRUE(form->okClick()) << said().toStdString();
        // k counts the columns from 1 while the array counts from 0, hence the offset.
        for (int k = 1; k <= 3; ++k)
            EXPECT_EQ(status(adr, k), c.status[std::size_t(k - 1)]) << k;
    }
}

// Covers one row from its creation on the first visit through browsing and saving to reopening.
// The steps build on each other, so their order matters.
TEST_P(AdrFlexTest, ThePageNumbersTheFirstRowBrowsesWithEditsKeptAndStoresCutChoices) {
    const qint64 nummer = feld(QStringLiteral("Motor-Nr."), QStringLiteral("Numerisch"), 1, true);
    const qint64 farbe = feld(QStringLiteral("Farbe"), QStringLiteral("Auswahl"), 2, false, 2);
    const qint64 notiz = feld(QStringLiteral("Notiz"), QStringLiteral("Text"), 1);
    const qint64 termin = feld(QStringLiteral("Termin"), QStringLiteral("Datum"), 3, false, 2);
    // Ten characters longer than the 50 that the save keeps of a choice, so the cut shows.
    const QString lang = QString(60, QLatin1Char('R'));
    // The choice list is tied to its field by the negated field id, and its entries are separated
    // by carriage returns. Two lines plus the empty entry give the three entries expected in the
    // combo box below.
    insert(QStringLiteral("kdzusatz2"), QStringLiteral("kd2_nid"),
           {{QStringLiteral("kd2_nfeld"), -farbe}, {QStringLiteral("kd2_lfeld"), true},
            {QStringLiteral("kd2_mauswahl"), QStringLiteral("Blau\r") + lang}});
    const qint64 andere = address({{QStringLiteral("adr_cmatch"), QStringLiteral("ANDERE")}});
    // Puts 41 at another address, so the first number given out must be 42. If numbers were
    // counted per address, it would be 1.
    wert(nummer, zeile(andere), andere, QStringLiteral("41"));

    // Declared outside the block because the ids are needed after the form is gone, when the
    // stored values are read.
    qint64 erste = 0, zweite = 0;
    {
        auto form = open(firm);
        masters::AdrFlexZusatz* s = seite(*form);
        ASSERT_NE(s, nullptr);
        // No flex row yet: the first visit adds one, numbered past every address's highest.
        erste = s->gezeigt();
        ASSERT_GT(erste, 0);
        // text1 shows how many rows there are and text2 the position of the shown one; with a
        // single row both read 1.
        EXPECT_EQ(s->text1->text(), QStringLiteral("1"));
        EXPECT_EQ(s->text2->text(), QStringLiteral("1"));
        EXPECT_EQ(box(*s, nummer)->value().toInt(), 42);
        auto* auswahl = dynamic_cast<ui::BaseCombo*>(s->feld(QString::number(farbe)));
        ASSERT_NE(auswahl, nullptr);
        EXPECT_EQ(auswahl->count(), 3) << "an empty entry, then the list's lines";
        box(*s, notiz)->setValue(db::Value(QStringLiteral("erste Zeile")));
        // Writes past the combo box into the row's working copy, so the full 60 characters are
        // there at save time and the cut can only come from saving.
        form->session().cursor(flexKopie(erste))->setValue(flexSpalte(farbe), db::Value(lang));
        shot(*form, QStringLiteral("flex-zusatz"));

        // A second row takes the next number after the first row's working copy.
        s->command6->click();
        zweite = s->gezeigt();
        EXPECT_NE(zweite, erste);
        EXPECT_EQ(s->text1->text(), QStringLiteral("2"));
        EXPECT_EQ(s->text2->text(), QStringLiteral("2"));
        EXPECT_EQ(box(*s, nummer)->value().toInt(), 43);
        box(*s, notiz)->setValue(db::Value(QStringLiteral("zweite Zeile")));

        // One move between rows and what the page must show after it: the row, its note and the
        // text of the position field.
        struct Schritt {
            const char* name;
            std::function<void()> tun;
            qint64 zeile;
            QString notiz;
            QString zaehler;
        };
        // Each step starts where the one before ended. Steps -1 and 1 find the notes typed
        // earlier. Code 10 reads the second row afresh, and as its note was never saved, the field
        // turns empty. Code 6 goes to the first row with its note kept, but text2 shows the total
        // 2 instead of position 1.
        const std::vector<Schritt> schritte = {
            {"back (-1) keeps the edit", [&] { s->zurueck->click(); }, erste, QStringLiteral("erste Zeile"), "1"},
            {"forward (1) keeps the edit", [&] { s->vor->click(); }, zweite, QStringLiteral("zweite Zeile"), "2"},
            {"jump (10) reloads the stored value", [&] { s->zwerteanzeigen(zweite, 10, 2); }, zweite, QString(), "2"},
            {"code 6 keeps, shows the total", [&] { s->zwerteanzeigen(erste, 6); }, erste, QStringLiteral("erste Zeile"), "2"},
        };
        for (const Schritt& schritt : schritte) {
            SCOPED_TRACE(schritt.name);
            schritt.tun();
            EXPECT_EQ(s->gezeigt(), schritt.zeile);
            EXPECT_EQ(box(*s, notiz)->value().toString().trimmed(), schritt.notiz);
            EXPECT_EQ(s->text2->text(), schritt.zaehler);
        }
        ASSERT_TRUE(form->okClick()) << said().toStdString();
    }
    EXPECT_EQ(gespeichert(nummer, erste), QStringLiteral("42"));
    EXPECT_EQ(gespeichert(notiz, erste), QStringLiteral("erste Zeile"));
    // Of the 60 letters the first 50 are stored.
    EXPECT_EQ(gespeichert(farbe, erste), lang.left(50));
    // The date was never touched, yet it gets a value row holding the blank date text. That is why
    // it counts as missing below, whereas a missing value row would not.
    EXPECT_EQ(gespeichert(termin, erste), masters::kLeeresDatum.trimmed());
    // Row 1: choice filled, the date blank (class 3); row 2: the choice empty (class 2).
    EXPECT_EQ(status(firm, 1), 1);
    EXPECT_EQ(status(firm, 2), 0);
    // Two rows times four fields: untouched fields get a value row too.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM zwerte WHERE zwe_nadrid = ?"), {firm}), 8);

    // Reopened, the page shows the stored row and adds none.
    auto again = open(firm);
    masters::AdrFlexZusatz* s = seite(*again);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->gezeigt(), erste);
    // The total is 2, while the page starts on the first row and not on the one shown last.
    EXPECT_EQ(s->text1->text(), QStringLiteral("2"));
    EXPECT_EQ(box(*s, nummer)->value().toInt(), 42);
    EXPECT_EQ(box(*s, notiz)->value().toString().trimmed(), QStringLiteral("erste Zeile"));
    // No answer is prepared for a question, because this visit changed nothing.
    ASSERT_TRUE(again->cancelClick());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM zpositionen WHERE zpo_nadrid = ?"), {firm}), 2);
}

// "Logisch" and "Tabelle": shown from the stored values, edited in the working copy (kept while
// browsing), stored as "0"/"1" and as the entry's id with its quantity, and counted for the state.
TEST_P(AdrFlexTest, MarksAndReferencesShowEditStoreAndCountForTheState) {
    // Maps lookup codes to tables and is set before the form opens: 1 leads to addresses, 62 and
    // 66 to articles. Other codes give nothing, so a reference field with one of them would have
    // no table to read from.
    ui::setLookupTypeSource([](int code) -> std::optional<ui::LookupTypeRow> {
        if (code == 1)
            return ui::LookupTypeRow{1, QStringLiteral("S2_0"), QStringLiteral("adresse"), QStringLiteral("adr_nid")};
        if (code == 62 || code == 66)
            return ui::LookupTypeRow{code, QStringLiteral("S2_0"), QStringLiteral("artikel"), QStringLiteral("art_nid")};
        return std::nullopt;
    });
    const qint64 schraube = insert(QStringLiteral("artikel"), QStringLiteral("art_nid"), {{QStringLiteral("art_ckbez"), QStringLiteral("SCHRAUBE")}});
    const qint64 mutter = insert(QStringLiteral("artikel"), QStringLiteral("art_nid"), {{QStringLiteral("art_ckbez"), QStringLiteral("MUTTER")}});
    const qint64 geprueft = feld(QStringLiteral("Geprüft"), QStringLiteral("Logisch"), 2);
    const qint64 teil = feld(QStringLiteral("Teil"), QStringLiteral("Tabelle"), 3, false, 2, {{QStringLiteral("zfe_ntabid"), 62}});
    const qint64 kunde = feld(QStringLiteral("Kunde"), QStringLiteral("Tabelle"), 1, false, 1, {{QStringLiteral("zfe_ntabid"), 1}});
    // Uses a code of its own and the flag zfe_lfremd, which together stand for an outside article.
    // The field gets no value row, so it also shows what the save writes for a reference nobody
    // set.
    const qint64 fremd = feld(QStringLiteral("Fremdteil"), QStringLiteral("Tabelle"), 1, false, 2,
                              {{QStringLiteral("zfe_ntabid"), 66}, {QStringLiteral("zfe_lfremd"), true}});
    const qint64 z = zeile(firm);
    wert(geprueft, z, firm, QStringLiteral("1"));
    // Inserted directly because wert cannot set the quantity of 5.
    insert(QStringLiteral("zwerte"), QStringLiteral("zwe_nid"),
           {{QStringLiteral("zwe_nzfeid"), teil}, {QStringLiteral("zwe_nzpoid"), z}, {QStringLiteral("zwe_nadrid"), firm},
            {QStringLiteral("zwe_cwert"), QString::number(schraube)}, {QStringLiteral("zwe_nmenge"), 5}});
    wert(kunde, z, firm, QString::number(contact));

    auto form = open(firm);
    masters::AdrFlexZusatz* s = seite(*form);
    ASSERT_NE(s, nullptr);
    ASSERT_EQ(s->gezeigt(), z);
    auto* mark = dynamic_cast<ui::BaseCheckBox*>(s->feld(QString::number(geprueft)));
    auto* teilBox = dynamic_cast<ui::BaseComboText*>(s->feld(QString::number(teil)));
    auto* kundeBox = dynamic_cast<ui::BaseComboText*>(s->feld(QString::number(kunde)));
    // The quantity box of a reference is registered under the field id followed by "b".
    auto* menge = dynamic_cast<ui::BaseTextBox*>(s->feld(QString::number(teil) + QStringLiteral("b")));
    // The checks below use these pointers without asking again, so a missing control has to end
    // the test here.
    ASSERT_TRUE(mark && teilBox && kundeBox && menge);
    struct Sicht {
        const char* name;
        bool angehakt;
        qint64 teil;
        QString teilText;
        int menge;
    };
    // Compares the controls and not the working copy, so it also shows whether the page is
    // refreshed after moving to another row.
    auto pruefen = [&](const Sicht& v) {
        SCOPED_TRACE(v.name);
        EXPECT_EQ(mark->isChecked(), v.angehakt);
        EXPECT_EQ(teilBox->value(), v.teil);
        EXPECT_EQ(teilBox->displayValue().trimmed(), v.teilText);
        EXPECT_EQ(menge->value().toInt(), v.menge);
    };
    pruefen({"stored", true, schraube, QStringLiteral("SCHRAUBE"), 5});
    EXPECT_EQ(kundeBox->displayValue().trimmed(), QStringLiteral("MEIER"));
    // A quantity only for own articles: not for addresses, not for outside articles.
    const std::vector<std::pair<qint64, bool>> mengen = {{teil, true}, {kunde, false}, {fremd, false}};
    // The quantity box exists for these three fields and is merely hidden. isVisibleTo asks
    // whether it would show if the page did, so the answer does not depend on the window being on
    // screen.
    for (const auto& [f, sichtbar] : mengen)
        EXPECT_EQ(dynamic_cast<QWidget*>(s->feld(QString::number(f) + QStringLiteral("b")))->isVisibleTo(s), sichtbar) << f;

    // The stored mark is "1", so one click unticks it.
    mark->click();
    teilBox->setValue(mutter);
    menge->setValue(db::Value(7));
    // The edits must be in the working copy before any save or move. The second argument of
    // flexSpalte selects the quantity column instead of the value column.
    db::Cursor& kopie = *form->session().cursor(flexKopie(z));
    EXPECT_EQ(kopie.value(flexSpalte(geprueft)).toInt(), 0);
    EXPECT_EQ(kopie.value(flexSpalte(teil)).toInt(), mutter);
    EXPECT_EQ(kopie.value(flexSpalte(teil, true)).toInt(), 7);
    shot(*form, QStringLiteral("flex-zusatz-auswahl"));
    // Leaving the row and coming back is what shows that the edits are held per row. The new row
    // starts unticked, without reference or quantity.
    s->command6->click();
    pruefen({"a new row", false, 0, QString(), 0});
    s->zurueck->click();
    pruefen({"back: the edits kept", false, mutter, QStringLiteral("MUTTER"), 7});
    ASSERT_TRUE(form->okClick()) << said().toStdString();

    EXPECT_EQ(gespeichert(geprueft, z), QStringLiteral("0"));
    EXPECT_EQ(gespeichert(teil, z), QString::number(mutter));
    EXPECT_EQ(scalar(QStringLiteral("SELECT zwe_nmenge FROM zwerte WHERE zwe_nzfeid = ? AND zwe_nzpoid = ?"), {teil, z}).toInt(), 7);
    EXPECT_EQ(gespeichert(kunde, z), QString::number(contact));
    // Never set, yet stored as "0", the text for a reference to no entry.
    EXPECT_EQ(gespeichert(fremd, z), QStringLiteral("0"));
    // The unticked mark and the reference are entries: row 1 complete; row 2 holds "0" too.
    EXPECT_EQ(status(firm, 1), 2);
    EXPECT_EQ(status(firm, 2), 2);
}

// Two workstations number the first row of two addresses alike; the later save takes the next
// free number and says so.
TEST_P(AdrFlexTest, AnAutoNumberTakenMeanwhileMovesToTheNextFreeOneWithANote) {
    const qint64 nummer = feld(QStringLiteral("Motor-Nr."), QStringLiteral("Numerisch"), 1, true);
    auto form = open(firm);
    masters::AdrFlexZusatz* s = seite(*form);
    ASSERT_NE(s, nullptr);
    const qint64 z = s->gezeigt();
    // No number is stored anywhere, so counting starts at 1.
    EXPECT_EQ(box(*s, nummer)->value().toInt(), 1);
    // Rows added in this form count too: no two new rows share a number.
    std::vector<qint64> neue;
    for (int i = 0; i < 2; ++i) {
        s->command6->click();
        neue.push_back(s->gezeigt());
        EXPECT_EQ(box(*s, nummer)->value().toInt(), 2 + i);
    }
    // Must come after the page has taken 1. Stored earlier, this value would simply make the page
    // begin at 2, and there would be no clash at save time.
    const qint64 andere = address({{QStringLiteral("adr_cmatch"), QStringLiteral("ANDERE")}});
    wert(nummer, zeile(andere), andere, QStringLiteral("1"));
    ASSERT_TRUE(form->okClick()) << said().toStdString();
    // The clash is on 1. The next numbers 2 and 3 belong to the form's own new rows, so the first
    // free one is 4, and those two rows keep theirs.
    EXPECT_EQ(gespeichert(nummer, z), QStringLiteral("4"));
    EXPECT_EQ(gespeichert(nummer, neue[0]), QStringLiteral("2"));
    EXPECT_EQ(gespeichert(nummer, neue[1]), QStringLiteral("3"));
    // The user has already seen the old number, so the message must name the field, the lost
    // number and the one stored instead.
    EXPECT_TRUE(said().contains(QStringLiteral("Die Nummer 1 im Feld „Motor-Nr.“ wurde inzwischen vergeben; "
                                               "gespeichert wurde die Nummer 4.")))
        << said().toStdString();
}

TEST_P(AdrFlexTest, TheFieldAreaScrollsByAFifthOfTheWheelWithinItsRange) {
    // The 80 fields alternate between columns 1 and 2, which makes forty lines in each, more than
    // a form 500 pixels high can show.
    for (int i = 0; i < 80; ++i)
        feld(QStringLiteral("Feld %1").arg(i), QStringLiteral("Text"), 1, false, 1 + i % 2);
    auto form = open(firm);
    form->resize(900, 500);
    masters::AdrFlexZusatz* s = seite(*form);
    ASSERT_NE(s, nullptr);
    // Lets the pending resize and layout events run, since the scroll range is read right after.
    QCoreApplication::processEvents();
    ASSERT_TRUE(s->scrollbar1->isVisibleTo(s)) << "forty lines do not fit";
    const int ende = s->scrollbar1->maximum();
    // A shorter range would stop the first step early and hide its true size.
    ASSERT_GT(ende, 24);
    // A wheel notch is 120, a fifth of it 24, and a negative value scrolls down. The two huge
    // turns of 24000 after it must stop at 0 and at the maximum.
    s->mausrad(-120);
    EXPECT_EQ(s->scrollbar1->value(), 24);
    s->mausrad(120 * 1000);
    EXPECT_EQ(s->scrollbar1->value(), 0);
    s->mausrad(-120 * 1000);
    EXPECT_EQ(s->scrollbar1->value(), ende);
    shot(*form, QStringLiteral("flex-zusatz-rollbar"));
    messages.answerMessage(frame::ResultYes);  // "Abbrechen" with the new row pending
    ASSERT_TRUE(form->cancelClick());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM zpositionen")), 0) << "cancel drops the new row";
}

// Runs the tests above once for each database engine, so an expected value must not depend on how
// one engine pads, sorts or types its results.
INSTANTIATE_TEST_SUITE_P(Engines, AdrFlexTest, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
