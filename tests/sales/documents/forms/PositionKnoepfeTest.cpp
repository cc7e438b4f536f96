/*
 * Checks the command buttons beside the position tree of a document form: which ones are there and
 * enabled for a document type, and what a click on "123" does to stored numbers, tree and totals.
 * Rows are inserted directly into the database, the form is opened on the document, and buttons
 * are looked up by caption. The tests that click call registerPositionBefehle before they build
 * the form.
 */
#include "tests/sales/documents/forms/FormTenant.h"

#include "sales/documents/forms/BelegKopfseite.h"
#include "sales/documents/forms/BelegWerte.h"
#include "sales/documents/forms/PositionBefehlKnoepfe.h"
#include "sales/documents/forms/PositionsBaumAnsicht.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>

namespace mivo::test {
namespace {

class PositionKnoepfeTest : public FormTenant {
public:
    // Reads the numbers from the table rather than from the tree, so the check covers what was
    // stored. They are ordered as text, which puts "002.001" right behind "002", and trimmed in
    // case the column pads its values.
    QStringList nummern(qint64 auf) {
        QStringList out;
        QSqlQuery q = db->exec(s("SELECT \"adt_npos\" FROM \"auftragdetail\" WHERE \"adt_naufid\" = ? ORDER BY \"adt_npos\""), {auf});
        while (q.next())
            out << q.value(0).toString().trimmed();
        return out;
    }
};

// The commands stand beside the tree with their tooltips; "123" clicked renumbers and the tree
// shows the stored numbers.
TEST_P(PositionKnoepfeTest, TheCommandsBesideTheTreeWork) {
    sales::forms::registerPositionBefehle();
    const qint64 auf = belegMitZusatz(11);
    // The numbers have gaps on purpose. Renumbering turns 002 into 001, 005 into 002 and 009 into
    // 003, and the sub-position 005.001 follows its parent to 002.001.
    for (const char* nr : {"002", "005", "005.001", "009"})
        position(auf, "10", "1", {{s("adt_npos"), s(nr)}, {s("adt_cprodukt"), s("Blechteil %1").arg(s(nr))}});
    auto doc = geoeffnet(auf);
    auto f = form(*doc);
    sales::forms::BelegKopfseite* k = f->kopfseite();
    const std::pair<const char*, const char*> erwartet[] = {
        {"Neue Position", "Neue Position anlegen"},
        {"123", "Positionen neu durchnummerieren"},
        {"Wiederherst.", "gelöschte Positionen wiederherstellen"},
        {"Import", "Import von Excell-Dateien"},
        {"Kopieren", "ausgewählte position kopieren"},
        {"Suchen", "Nach Position suchen"},
        {"Zeit schätzen", "Zeit schätzen"},
    };
    for (const auto& [name, tip] : erwartet) {
        ASSERT_TRUE(k->knopf(s(name))) << name;
        EXPECT_EQ(k->knopf(s(name))->toolTip(), s(tip));
        EXPECT_TRUE(k->knopf(s(name))->isEnabled()) << name;
    }
    // The form is not shown yet, so isVisible() would be false for every button; isVisibleTo asks
    // whether it would show together with the form.
    EXPECT_TRUE(k->knopf(s("Zeit schätzen"))->isVisibleTo(f.get())) << "orders only";
    k->baumAktualisieren();
    f->show();
    // A picture is written only when the variable names a folder; pending events are handled first
    // so that the grab sees the finished layout.
    const QString ordner = qEnvironmentVariable("MIVO_AUFTRAG_SHOTS");
    if (!ordner.isEmpty()) {
        QDir().mkpath(ordner);
        QApplication::processEvents();
        f->grab().save(QDir(ordner).filePath(s("poscmd.png")));
    }
    // click() returns only after the command has run, so the answer has to be queued beforehand.
    messages.answerMessage(frame::ResultYes);
    k->knopf(s("123"))->click();
    EXPECT_EQ(nummern(auf), (QStringList{"001", "002", "002.001", "003"}));
    EXPECT_EQ(k->baum()->model()->index(0, 0).data().toString().trimmed(), s("001"));
}

// A position stored by its own form and then a command beside the tree: the sum and its gross
// follow together (the gross stayed at the sum before the last position).
TEST_P(PositionKnoepfeTest, AfterACommandTheGrossFollowsTheSum) {
    sales::forms::registerPositionBefehle();
    const qint64 auf = belegMitZusatz(11);
    position(auf, "600", "1", {{s("adt_npos"), s("001")}, {s("adt_nvko"), s("600")}});
    auto doc = geoeffnet(auf);
    auto f = form(*doc);
    f->show();
    sales::forms::BelegWerte* w = f->werte();
    ASSERT_TRUE(w);
    w->zeigen();
    // 600 plus 19 percent tax is 714.
    EXPECT_EQ(w->brutto->text(), s("714,00"));
    // This row bypasses the open form, whose totals still rest on 600. After the command the sum
    // must be 600 + 400 = 1000 and the gross 1190; a gross still at 714,00 would mean that only
    // the sum was refreshed.
    position(auf, "400", "1", {{s("adt_npos"), s("002")}, {s("adt_nvko"), s("400")}});
    messages.answerMessage(frame::ResultYes);
    f->kopfseite()->knopf(s("123"))->click();
    EXPECT_EQ(f->kopfseite()->summe(s("Summe"))->text(), s("1.000,00"));
    EXPECT_EQ(w->brutto->text(), s("1.190,00"));
}

TEST_P(PositionKnoepfeTest, PackingListsGetNoNewPositions) {
    // Document type 1414 is the packing list: commands that add positions are disabled, while
    // renumbering stays available.
    auto doc = geoeffnet(belegMitZusatz(1414));
    auto f = form(*doc);
    for (const char* b : {"Neue Position", "Zwischenfügen", "Kopieren", "Neue Gruppe"})
        EXPECT_FALSE(f->kopfseite()->knopf(s(b))->isEnabled()) << b;
    EXPECT_TRUE(f->kopfseite()->knopf(s("123"))->isEnabled());
    EXPECT_FALSE(f->kopfseite()->knopf(s("aus Zeiterfassung"))->isVisibleTo(f.get()));
}

INSTANTIATE_TEST_SUITE_P(Engines, PositionKnoepfeTest, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
