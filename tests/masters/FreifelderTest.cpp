/*
 * Tests the bulk editing of the nine free fields of addresses, first through the service functions
 * and then through the form. A run loads a working copy from the marked addresses, ticks fields,
 * enters them into a data session and commits; the checks then read the tables directly. Besides
 * the values they follow the difference flags kept on each address, which tell whether a firm and
 * its contacts disagree in a field. Scripted message answers decide whether related addresses are
 * changed too, so an answer has to be queued before the step that asks.
 */
#include "FolderFieldsTenant.h"

#include "masters/Freifelder.h"
#include "masters/forms/FreifelderForm.h"
#include "platform/db/Cursor.h"
#include "ui/base/BaseCheckBox.h"
#include "ui/base/BaseCombo.h"
#include "ui/base/BaseTextBox.h"

#include <QDir>

using namespace mivo;
using masters::FreifeldWerte;

namespace {

// Firm A with its contacts A1 and A2; firms B, C and D, without contacts.
class Freifelder : public test::FolderFieldsTenant {
protected:
    void SetUp() override {
        FolderFieldsTenant::SetUp();
        // Firm A comes before its contacts, because its drawn key is what they store in
        // adr_nadrid; 0 there marks a firm.
        a = address(QStringLiteral("A"), 0);
        a1 = address(QStringLiteral("A1"), a);
        a2 = address(QStringLiteral("A2"), a);
        b = address(QStringLiteral("B"), 0);
        c = address(QStringLiteral("C"), 0);
        d = address(QStringLiteral("D"), 0);
    }
    qint64 address(const QString& name, qint64 main) {
        return insert(QStringLiteral("adresse"), QStringLiteral("adr_nid"),
                      {{QStringLiteral("adr_cname"), name}, {QStringLiteral("adr_nadrid"), main}});
    }
    // Free fields of an address: values by field number.
    void fields(qint64 adr, const std::map<int, QString>& values) {
        QVariantMap row{{QStringLiteral("kdz_nadrid"), adr}};
        for (const auto& [n, v] : values)
            row.insert(masters::freifeldName(n), v);
        insert(QStringLiteral("kdzusatz"), QStringLiteral("kdz_nid"), row);
    }
    // Gives an empty text for a missing row as well as for an empty field; use rows() to tell the
    // two apart. Trimming keeps blank padding out of the comparison.
    QString stored(qint64 adr, int n) {
        return scalar(QStringLiteral("SELECT %1 FROM kdzusatz WHERE kdz_nadrid = ?").arg(masters::freifeldName(n)), {adr})
            .toString()
            .trimmed();
    }
    int rows(qint64 adr) { return count(QStringLiteral("SELECT COUNT(*) FROM kdzusatz WHERE kdz_nadrid = ?"), {adr}); }
    // Returns one character per free field, the first for field 1. With only adr_ldiff2 set the
    // result is "010000000".
    QString flags(qint64 adr) {
        QString out;
        for (int n = 1; n <= masters::kFreifelder; ++n)
            out += scalar(QStringLiteral("SELECT %1 FROM adresse WHERE adr_nid = ?").arg(masters::differenzName(n)), {adr}).toBool()
                       ? QLatin1Char('1')
                       : QLatin1Char('0');
        return out;
    }
    // The hooks run under kUser, the same login the context carries.
    std::unique_ptr<db::DataSession> session() {
        auto s = std::make_unique<db::DataSession>(*db);
        frame::attachStandardHooks(*s, kUser);
        return s;
    }
    // One run of the bulk editor's OK, committed as the form's save does.
    masters::FreifelderErgebnis run(const QVector<qint64>& marked, const std::map<int, QString>& ticked,
                                    frame::MessageResult answer) {
        auto s = session();
        masters::FreifelderLauf lauf;
        lauf.adressen = marked;
        lauf.werte = masters::freifelderArbeitskopie(*s, marked);
        for (const auto& [n, v] : ticked) {
            // Field numbers start at 1 and the arrays at 0, so field 3 is element 2.
            lauf.uebernehmen[std::size_t(n - 1)] = true;
            if (!v.isNull())
                lauf.werte[std::size_t(n - 1)] = v;
        }
        // Queued before freifelderEintragen, which is where the question about related addresses
        // is answered.
        messages.answerMessage(answer);
        const masters::FreifelderErgebnis e = masters::freifelderEintragen(*s, lauf);
        // The checks read through the database rather than the session, so the changes have to be
        // committed before run() returns.
        const db::CommitResult r = s->commitAll();
        EXPECT_TRUE(r) << r.error.toStdString();
        return e;
    }
    qint64 a = 0, a1 = 0, a2 = 0, b = 0, c = 0, d = 0;
};

// Three outcomes have to stay apart: an empty text when rows exist but the field is empty in all
// of them, the diverse mark when they disagree, and the dash when no marked address has a row.
TEST_P(Freifelder, TheWorkingCopyShowsCommonValuesDifferencesAndMissingRows) {
    // Field 2 differs from firm B only by blanks and counts as equal. Field 4 is filled here and
    // left out for B, which counts as a difference, not as a missing value to skip.
    fields(a, {{1, QStringLiteral("Nord")}, {2, QStringLiteral(" rot ")}, {3, QStringLiteral("x")}, {4, QStringLiteral("voll")}});
    fields(b, {{1, QStringLiteral("Nord")}, {2, QStringLiteral("rot")}, {3, QStringLiteral("y")}});
    struct Case {
        const char* name;
        QVector<qint64> marked;
        FreifeldWerte expected;
    };
    const QString dash = masters::kFreifeldLeer;
    const QString diverse = masters::kFreifeldDivers;
    const std::vector<Case> cases = {
        {"equal values, blanks ignored; a later empty value next to a filled one", {a, b},
         {QStringLiteral("Nord"), QStringLiteral("rot"), diverse, diverse, QString(), QString(), QString(), QString(), QString()}},
        {"an address without a row contributes nothing", {c, a},
         {QStringLiteral("Nord"), QStringLiteral("rot"), QStringLiteral("x"), QStringLiteral("voll"), QString(), QString(), QString(),
          QString(), QString()}},
        {"no address with a row", {c, d}, {dash, dash, dash, dash, dash, dash, dash, dash, dash}},
    };
    auto s = session();
    for (const Case& k : cases) {
        // Names the case in each failure, since all cases share the same expectation line.
        SCOPED_TRACE(k.name);
        const FreifeldWerte w = masters::freifelderArbeitskopie(*s, k.marked);
        for (int n = 0; n < masters::kFreifelder; ++n)
            EXPECT_EQ(w[std::size_t(n)], k.expected[std::size_t(n)]) << "field " << n + 1;
    }
}

TEST_P(Freifelder, ATickedFieldStillShowingDiverseOrDashWritesNothing) {
    fields(b, {{3, QStringLiteral("x")}});
    fields(d, {{3, QStringLiteral("y")}});
    // Field 3 shows "<diverse>", field 5 "-" typed back in; field 1 gets a real value.
    const auto e = run({b, d, c}, {{3, QString()}, {5, masters::kFreifeldLeer}, {1, QStringLiteral("neu")}}, frame::ResultNo);
    EXPECT_TRUE(e.ausgefuehrt);
    EXPECT_EQ(stored(b, 3), QStringLiteral("x"));
    EXPECT_EQ(stored(d, 3), QStringLiteral("y"));
    EXPECT_EQ(stored(b, 5), QString());
    for (qint64 adr : {b, d, c})
        EXPECT_EQ(stored(adr, 1), QStringLiteral("neu"));
    // Firm C had no row before. The real value in field 1 is what creates it, and the address then
    // counts as changed like the others.
    EXPECT_EQ(rows(c), 1) << "the missing row was made with the value";
    EXPECT_EQ(e.geaendert, (QSet<qint64>{b, d, c}));
}

TEST_P(Freifelder, AMarkedContactCarriesItsValuesToItsFirmAndTheOtherContacts) {
    fields(a, {{1, QStringLiteral("alt")}, {2, QStringLiteral("gleich")}});
    fields(a1, {{1, QStringLiteral("alt")}, {2, QStringLiteral("gleich")}});
    // Field 2 differs in this contact from the start, while field 1 has no value here; only field
    // 1 is ticked below.
    fields(a2, {{2, QStringLiteral("anders")}});
    // Only the contact is marked. Yes extends the run upwards to firm A and sideways to A2, so
    // three addresses change.
    const auto e = run({a1}, {{1, QStringLiteral("neu")}}, frame::ResultYes);
    for (qint64 adr : {a, a1, a2})
        EXPECT_EQ(stored(adr, 1), QStringLiteral("neu"));
    EXPECT_EQ(stored(a2, 2), QStringLiteral("anders")) << "an unticked field stays";
    EXPECT_EQ(e.geaendert, (QSet<qint64>{a, a1, a2}));
    // After the run field 1 is "neu" in all three, and field 2 is "gleich" twice and "anders"
    // once. The flag is kept on each member of the group, also on those whose own value did not
    // change in field 2.
    for (qint64 adr : {a, a1, a2})
        EXPECT_EQ(flags(adr), QStringLiteral("010000000")) << "the group still differs in field 2";
    // A firm outside the group keeps its flags untouched.
    EXPECT_EQ(flags(b), QStringLiteral("000000000"));
}

TEST_P(Freifelder, AnsweringNoKeepsTheGroupsValuesButStillRewritesItsFlags) {
    fields(a, {{1, QStringLiteral("alt")}, {4, QStringLiteral("z")}});
    fields(a1, {{1, QStringLiteral("alt")}, {4, QStringLiteral("z")}});
    // Puts an outdated flag on field 4, where A and A1 both hold "z". The run has to clear it
    // although field 4 is not ticked, which shows that the flags are worked out for all fields.
    db->exec(QStringLiteral("UPDATE adresse SET adr_ldiff4 = ? WHERE adr_nid IN (?, ?, ?)"), {true, a, a1, a2});
    const auto e = run({a}, {{1, QStringLiteral("neu")}}, frame::ResultNo);
    EXPECT_EQ(stored(a, 1), QStringLiteral("neu"));
    EXPECT_EQ(stored(a1, 1), QStringLiteral("alt"));
    EXPECT_EQ(rows(a2), 0) << "No makes no rows for related addresses";
    EXPECT_EQ(e.geaendert, (QSet<qint64>{a}));
    // Field 1 is now "neu" against "alt". A2 has no row and does not count as differing, otherwise
    // field 4 would keep its flag.
    for (qint64 adr : {a, a1, a2})
        EXPECT_EQ(flags(adr), QStringLiteral("100000000")) << "field 1 differs now; field 4 is equal again";

    // A firm without contacts has nothing to differ from.
    db->exec(QStringLiteral("UPDATE adresse SET adr_ldiff2 = ? WHERE adr_nid = ?"), {true, b});
    run({b}, {{2, QStringLiteral("x")}}, frame::ResultNo);
    EXPECT_EQ(flags(b), QStringLiteral("000000000"));
}

TEST_P(Freifelder, NoTickedFieldIsToldAndWritesNothing) {
    fields(b, {{1, QStringLiteral("x")}});
    auto s = session();
    masters::FreifelderLauf lauf;
    lauf.adressen = {b, c};
    lauf.werte = masters::freifelderArbeitskopie(*s, lauf.adressen);
    // The value is changed without its tick. A tick is what selects a field, so this text must not
    // reach the table.
    lauf.werte[0] = QStringLiteral("neu");
    const auto e = masters::freifelderEintragen(*s, lauf);
    EXPECT_FALSE(e.ausgefuehrt);
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown().front().text, QStringLiteral("Sie haben keine Felder ausgewählt"));
    EXPECT_FALSE(s->hasPendingChanges());
}

TEST_P(Freifelder, TheBulkEditorIsOpenedEditedSavedAndReopened) {
    fields(b, {{2, QStringLiteral("rot")}, {3, QStringLiteral("x")}});
    fields(d, {{2, QStringLiteral("rot")}, {3, QStringLiteral("y")}});
    // Gives field 2 a selection list, one entry per line. With kd2_lfeld false the free text box
    // is hidden and only the list can be used.
    insert(QStringLiteral("kdzusatz2"), QStringLiteral("kd2_nid"),
           {{QStringLiteral("kd2_nfeld"), 2}, {QStringLiteral("kd2_mauswahl"), QStringLiteral("rot\nblau")},
            {QStringLiteral("kd2_lauswahl"), true}, {QStringLiteral("kd2_lfeld"), false}});
    {
        // An inner scope, so that the first form is destroyed before the tables are checked and a
        // second form opens on the saved state.
        masters::FreifelderForm form(setup(QStringLiteral("freifelder"), 1), {b, d});
        ASSERT_TRUE(form.geoeffnet());
        form.show();
        const auto& z = form.zeilen;
        EXPECT_EQ(z[0].caption->text().trimmed(), QStringLiteral("Freifeld1")) << "the caption row is made";
        EXPECT_EQ(z[1].wert->text().trimmed(), QStringLiteral("rot"));
        EXPECT_EQ(z[2].wert->text().trimmed(), masters::kFreifeldDivers);
        EXPECT_EQ(z[0].wert->text().trimmed(), QString());
        EXPECT_FALSE(z[1].wert->isVisible()) << "a restricted list leaves only the drop-down";
        EXPECT_TRUE(z[2].wert->isVisible());
        // Two entries from the table plus an empty one in front, so "blau" has index 2.
        ASSERT_EQ(z[1].liste->count(), 3);
        EXPECT_EQ(z[1].liste->itemText(0), QString());
        EXPECT_EQ(z[1].liste->itemText(2), QStringLiteral("blau"));
        z[1].liste->setCurrentIndex(2);
        // Qt sends activated only when a user picks an entry, not on setCurrentIndex, so the test
        // sends it itself.
        emit z[1].liste->activated(2);
        z[1].uebernehmen->setChecked(true);
        z[2].uebernehmen->setChecked(true);  // still "<diverse>"
        // The picture is taken on one engine only, as the others would overwrite the same file.
        if (GetParam() == db::Engine::SQLite) {
            QDir().mkpath(QStringLiteral("/tmp/shots/addr-b"));
            form.grab().save(QStringLiteral("/tmp/shots/addr-b/freifelder.png"));
        }
        z[0].caption->setText(QStringLiteral("Region"));
        ASSERT_TRUE(z[0].caption->confirm());
        messages.answerMessage(frame::ResultNo);
        ASSERT_TRUE(form.okClick()) << messages.shownTexts().join(QStringLiteral(" | ")).toStdString();
        // Both marked addresses are counted once each, even though two fields were ticked and
        // field 3 writes nothing.
        EXPECT_EQ(messages.shown().back().text, QStringLiteral("2 Adressen aktualisiert"));
        EXPECT_EQ(messages.shown().back().title, QStringLiteral("Ersetzen"));
    }
    EXPECT_EQ(stored(b, 2), QStringLiteral("blau"));
    EXPECT_EQ(stored(d, 2), QStringLiteral("blau"));
    EXPECT_EQ(stored(b, 3), QStringLiteral("x"));
    // Captions live in the same table as the values, in a row whose address key is -1.
    EXPECT_EQ(stored(-1, 1), QStringLiteral("Region"));
    EXPECT_TRUE(frame::appContext().refresh.laktualisieren && frame::appContext().refresh.labfrageneu);

    masters::FreifelderForm wieder(setup(QStringLiteral("freifelder"), 1), {b, d});
    ASSERT_TRUE(wieder.geoeffnet());
    wieder.show();
    EXPECT_EQ(wieder.zeilen[0].caption->text().trimmed(), QStringLiteral("Region"));
    EXPECT_EQ(wieder.zeilen[1].liste->currentText(), QStringLiteral("blau"));
    // Ticks a field and then leaves by cancel, so neither a value nor a second caption row may
    // appear.
    wieder.zeilen[0].uebernehmen->setChecked(true);
    wieder.abbrechenClick();
    EXPECT_EQ(rows(-1), 1);
    EXPECT_EQ(stored(b, 1), QString());
}

// The empty selection is refused at two levels: the form does not open, and the service function
// enters nothing even with a ticked field.
TEST_P(Freifelder, AnEmptySelectionIsToldAndWritesNothing) {
    masters::FreifelderForm form(setup(QStringLiteral("freifelder"), 1), {});
    EXPECT_FALSE(form.geoeffnet());
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown().front().text, QStringLiteral("Es sind keine Adressen markiert."));
    // Counts the whole table, so a caption row made too early under key -1 would show up here.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM kdzusatz")), 0) << "not even the caption row";

    auto s = session();
    masters::FreifelderLauf lauf;
    lauf.uebernehmen[0] = true;
    lauf.werte[0] = QStringLiteral("x");
    EXPECT_TRUE(masters::freifelderEintragen(*s, lauf).geaendert.isEmpty());
    EXPECT_FALSE(s->hasPendingChanges());
}

// Runs each test above once per available engine and puts the engine into the test name.
INSTANTIATE_TEST_SUITE_P(Engines, Freifelder, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
