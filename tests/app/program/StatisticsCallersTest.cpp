// The turnover statistics as the program registers them: the receivables lists reach the
// turnover query, and the menu's "Umsätze berechnen ..." and "Umsatzliste ..." open their dialogs.
#include "tests/sales/documents/forms/FormTenant.h"

#include "app/ProgramRegistration.h"
#include "exchange/forms/UmsatzMonateForms.h"
#include "exchange/forms/UmsatzlisteForm.h"
#include "frame/nav/EntryForms.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "sales/receivables/Umsatzabfrage.h"

#include <QApplication>
#include <QFile>
#include <QTimer>

namespace mivo::test {
namespace {

// Checks that registering the program connects the turnover query and two statistics dialogs to
// their callers. Registration runs once for the suite, while the tables are completed before each
// test. One test runs the query in its own data session and looks for the cursor it leaves there;
// the other compares menu rows as text and opens each dialog by its form name.
class StatisticsCallers : public FormTenant {
protected:
    static void SetUpTestSuite() { app::registerProgram(); }
    void SetUp() override {
        FormTenant::SetUp();
        // Only tables the base fixture has not created are collected, so none is created a second
        // time.
        QStringList fehlen;
        for (const char* t : {"umsaetze", "werk", "auftragquoten", "eingangsrg", "kategorien", "katzuordnung", "person", "mengeneinheit", "artikel"})
            if (!db->tableExists(QString::fromUtf8(t)))
                fehlen << QString::fromUtf8(t);
        if (!fehlen.isEmpty())
            createSchemaTables(*db, fehlen);
    }
};

TEST_P(StatisticsCallers, TheReceivablesListsReachTheTurnoverQuery) {
    ASSERT_TRUE(sales::umsatz::verfuegbar());
    db::DataSession session(*db);
    sales::umsatz::Anfrage a;
    a.von = QDate(2024, 1, 1);
    a.bis = QDate(2024, 1, 31);
    EXPECT_TRUE(sales::umsatz::umsaetze(session, a).has_value());
    // The result stays in the caller's session under this cursor name, so the session must outlive
    // the check.
    EXPECT_NE(session.cursor(s("currechnung")), nullptr);
    EXPECT_FALSE(messages.shownTexts().join(u'\n').contains(s("nicht verfügbar")));
}

TEST_P(StatisticsCallers, MenuEntriesOpenTheirDialogs) {
    QFile menu(s(MIVO_SOURCE_DIR "/menu/tb_menu.csv"));
    ASSERT_TRUE(menu.open(QIODevice::ReadOnly));
    const QString zeilen = QString::fromUtf8(menu.readAll());
    struct Fall {
        const char* zeile;
        const char* form;
        const char* titel;
    };
    for (const Fall& f : {Fall{";Umsätze berechnen ...;auswertungen;;DO FORM umsaetze;", "umsaetze", "Berechnung Umsätze"},
                          Fall{";Umsatzliste ...;auswertungen;;DO FORM umsatzliste;", "umsatzliste", "Druck Umsatzliste"}}) {
        EXPECT_TRUE(zeilen.contains(s(f.zeile))) << f.zeile;
        QString gesehen;
        // Queued before the form is opened, because a modal dialog holds up the call below until
        // it closes. The timer fires inside the dialog's own event loop, notes the title and
        // rejects it. With no dialog on screen the title stays empty and the comparison below
        // fails.
        QTimer::singleShot(0, [&] {
            if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                gesehen = d->windowTitle();
                d->reject();
            }
        });
        EXPECT_TRUE(nav::openEntryForm({s(f.form), {}}));
        EXPECT_EQ(gesehen, s(f.titel));
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, StatisticsCallers, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
