/*
 * Drives the address form end to end on a scratch tenant database, once per database engine named
 * at the bottom. A typical test inserts rows, opens the form on an address, visits pages, leaves
 * through okClick or cancelClick and then reads the tables back with SQL. The form works on the
 * fixture's database, record locks and lock dialog, and scripted replies in messages have to be
 * queued before the call that raises the question. Pages are reached through form->seiten(), which
 * builds a page's content on its first visit, so a page pointer is fetched after zeigen. Sealing
 * of FTP passwords has a plain test of its own that needs no database.
 */
#include "frame/core/AppEvents.h"
#include "AdresseFormFixture.h"
#include "MastersTenant.h"

#include "frame/locks/RecordLocks.h"
#include "frame/locks/Sperren.h"
#include "masters/FtpPasswort.h"
#include "masters/Lieferanschriften.h"
#include "masters/forms/AdrAnschriften.h"
#include "masters/forms/AdrFtp.h"
#include "masters/forms/AdrKleineSeiten.h"
#include "masters/forms/AdrKonditionen.h"
#include "masters/forms/AdrReklamationen.h"
#include "masters/forms/AdrZusatzfelder.h"
#include "masters/forms/AdressSeitenrahmen.h"
#include "masters/forms/AdresseForm.h"
#include "masters/forms/WichtigeHinweise.h"
#include "platform/db/Cursor.h"
#include "platform/db/RecordLockService.h"
#include "ui/base/BaseCheckBox.h"
#include "ui/base/BaseEdit.h"
#include "ui/base/BaseGrid.h"
#include "ui/base/BaseTextBox.h"
#include "ui/base/BaseTreeView.h"
#include "ui/base/CursorTableModel.h"

#include "ui/base/BaseButton.h"
#include "tests/support/Tippen.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QTableWidget>
#include <QTreeWidget>
#include <QLabel>
#include <QLineEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <deque>
#include <optional>

using namespace mivo;
using masters::AdrSeite;

namespace {

// Replaces the dialog shown when a record is locked elsewhere: the replies come from a queue the
// test fills beforehand, so no window waits for a user.
class LockAnswers : public frame::SperreDialogRunner {
public:
    int run(const frame::SperreContext&) override {
        // With nothing queued the reply is giving up, so an unexpected lock conflict leaves the
        // form unopened and shows up at the test's geoeffnet() check instead of blocking the run.
        if (answers.empty())
            return frame::SperreGiveUp;
        // Replies are used up from the front, one per question. After the queue {SperreReadOnly} a
        // first conflict opens read-only and a second one falls back to giving up.
        const int a = answers.front();
        answers.pop_front();
        return a;
    }
    std::deque<int> answers;
};

// The address form on a tenant with the tables its pages use and the process's record locks.
class AddressFormTest : public test::MastersTenant {
protected:
    // The base class goes first because db, scratch and folder are used right below it.
    void SetUp() override {
        MastersTenant::SetUp();
        frame::appContext().paths.cdatapath = folder.path();  // global settings of this tenant
        test::createSchemaTables(*db, test::adresseFormTabellen());
        // RecordLocks is built from the database and this service, so the service has to exist
        // before it. TearDown releases the two in the opposite order.
        lockService = db::RecordLockService::open(scratch->info());
        locks = std::make_unique<frame::RecordLocks>(*db, *lockService);
        firm = address({{QStringLiteral("adr_cmatch"), QStringLiteral("MUELLER")},
                        {QStringLiteral("adr_cstrasse"), QStringLiteral("Hauptstr. 1")},
                        {QStringLiteral("adr_cplz"), QStringLiteral("12345")},
                        {QStringLiteral("adr_cort"), QStringLiteral("Berlin")},
                        {QStringLiteral("adr_ckdnr"), QStringLiteral("10001")}});
        // Pointing adr_nadrid at the firm is what makes this row a contact, so the firm has to be
        // inserted first to have an id.
        contact = address({{QStringLiteral("adr_cmatch"), QStringLiteral("MEIER")},
                           {QStringLiteral("adr_cname"), QStringLiteral("Meier")},
                           {QStringLiteral("adr_nadrid"), firm}});
    }
    // Takes down in reverse: locks refers to lockService, and both rest on the tenant that the
    // base class removes last. Forms hold raw pointers to these objects too, which is why tests
    // keep their forms in local variables that are gone by now.
    void TearDown() override {
        locks.reset();
        lockService.reset();
        MastersTenant::TearDown();
    }
    // The returned setup carries plain pointers to fixture members and owns nothing, so a form
    // made from it must not outlive the fixture's TearDown.
    ui::FormSetup setup() {
        ui::FormSetup s;
        s.database = db.get();
        s.formName = QStringLiteral("adresse");
        s.typeCode = 1;
        s.locks = locks.get();
        s.lockDialog = &lockDialog;
        return s;
    }
    // Neither shows the form nor checks that it opened. Callers test geoeffnet() themselves,
    // because a refused form is an expected result in the locking test, and call show() where
    // visibility matters.
    std::unique_ptr<masters::AdresseForm> open(masters::AdresseAufruf aufruf) {
        auto f = std::make_unique<masters::AdresseForm>(setup(), aufruf);
        return f;
    }
    // Opens by id alone and leaves the other call parameters at their defaults; employees and new
    // branches need the overload above.
    std::unique_ptr<masters::AdresseForm> open(qint64 id) {
        masters::AdresseAufruf a;
        a.nadrid = id;
        return open(a);
    }
    // Used in failure messages. tabText returns a copy, so stripping the '&' of the keyboard
    // shortcuts leaves the real tabs as they are.
    static QStringList captions(const QTabWidget& tabs) {
        QStringList out;
        for (int i = 0; i < tabs.count(); ++i)
            out << tabs.tabText(i).remove(QLatin1Char('&'));
        return out;
    }
    // adr is the address the note belongs to and adr2 a second address that shows it as well, as
    // when a contact's note also appears at the firm. A doc other than 0 ties the note to a
    // document. The user code is fixed to ABC, which the expected window titles rely on.
    qint64 note(qint64 adr, qint64 adr2, bool important, const QString& text, const QDate& date, qint64 doc = 0) {
        return insert(QStringLiteral("notizen"), QStringLiteral("not_nid"),
                      {{QStringLiteral("not_nadrid"), adr}, {QStringLiteral("not_nadrid2"), adr2},
                       {QStringLiteral("not_wichtig"), important}, {QStringLiteral("not_text"), text},
                       {QStringLiteral("not_datum"), date}, {QStringLiteral("not_cuserkz"), QStringLiteral("ABC")},
                       {QStringLiteral("not_naufid"), doc}});
    }
    // An employee's address: the person form creates it and points its person row at it.
    qint64 employeeAddress(const QString& match) {
        // Returns the address id, which is what the form is opened with; the id of the person row
        // is not needed by the tests.
        const qint64 adr = address({{QStringLiteral("adr_cmatch"), match}, {QStringLiteral("adr_lpersonal"), true}});
        insert(QStringLiteral("person"), QStringLiteral("per_nid"), {{QStringLiteral("per_nadrid"), adr}});
        return adr;
    }
    // Key and caption are derived from the kind, so kind 2 gives K2 and "Ordner 2". Calling it
    // twice for one kind within a test would create two folders with the same key.
    qint64 typeFolder(int kind) {
        return insert(QStringLiteral("kategorien"), QStringLiteral("kat_nid"),
                      {{QStringLiteral("kat_ckey"), QStringLiteral("K%1").arg(kind)}, {QStringLiteral("kat_ntyp"), 1},
                       {QStringLiteral("kat_nart"), kind}, {QStringLiteral("kat_ctext"), QStringLiteral("Ordner %1").arg(kind)}});
    }
    // Links an address to a folder. The akt_nstatus of 1 goes with the kat_ntyp of 1 that
    // typeFolder writes; the custom field test uses 20 in both places instead.
    void file(qint64 adr, qint64 folder) {
        insert(QStringLiteral("katzuordnung"), QStringLiteral("akt_nid"),
               {{QStringLiteral("akt_nzuord"), adr}, {QStringLiteral("akt_nkatid"), folder}, {QStringLiteral("akt_nstatus"), 1}});
    }
    // Pictures are a by-product: if the directory can't be created the call does nothing, and a
    // failed save doesn't fail the test.
    static void shot(QWidget& w, const QString& name) {
        if (QDir().mkpath(QStringLiteral("/tmp/shots/adrform")))
            w.grab().save(QStringLiteral("/tmp/shots/adrform/") + name + QStringLiteral(".png"));
    }
    // Joins the messages shown so far, oldest first. It serves as failure text, and a check for
    // the latest message can use endsWith on it.
    QString said() const { return messages.shownTexts().join(QStringLiteral(" | ")); }

    // Declared before locks, so that even without TearDown the members would be destroyed in the
    // right order, locks first.
    std::unique_ptr<db::RecordLockService> lockService;
    std::unique_ptr<frame::RecordLocks> locks;
    LockAnswers lockDialog;
    qint64 firm = 0, contact = 0;
};

// Compares page count, missing pages and tab order for the three kinds of address, first without
// and then with a flex field definition in the database.
TEST_P(AddressFormTest, EachKindShowsItsPagesAndOneFewerWithoutFlexFields) {
    const qint64 employee = employeeAddress(QStringLiteral("PERSONAL"));
    struct Case {
        const char* name;
        qint64 id;
        bool lpersonal;
        int pages;  // with flex fields
        std::vector<AdrSeite> absent;
    };
    // The totals agree with the lists of absent pages: a firm lacks one page and has 17, a contact
    // lacks four and has 14, an employee lacks five and has 13.
    const std::vector<Case> cases = {
        {"firm", firm, false, 17, {AdrSeite::Stellenbeschreibung}},
        {"contact", contact, false, 14,
         {AdrSeite::Konditionen, AdrSeite::Dokumente, AdrSeite::Reklamationen, AdrSeite::Stellenbeschreibung}},
        {"employee", employee, true, 13,
         {AdrSeite::Reklamationen, AdrSeite::Werbematerial, AdrSeite::Frachtkosten, AdrSeite::Historie,
          AdrSeite::Konditionen}},
    };
    // The order matters: the zfelder row inserted in the second pass stays in the database, so the
    // pass without flex fields has to run first.
    for (bool flex : {false, true}) {
        // A single row without any values is enough to make the flex page appear.
        if (flex)
            insert(QStringLiteral("zfelder"), QStringLiteral("zfe_nid"), {});
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (flex ? " with flex fields" : " without flex fields"));
            masters::AdresseAufruf a;
            a.nadrid = c.id;
            a.lpersonal = c.lpersonal;
            auto form = open(a);
            ASSERT_TRUE(form->geoeffnet()) << said().toStdString();
            masters::AdressSeitenrahmen& frame = *form->seiten();
            // The table holds the totals with the flex page, so one is taken off in the first
            // pass: a contact is expected with 13 pages there and with 14 in the second.
            EXPECT_EQ(frame.count(), c.pages - (flex ? 0 : 1)) << captions(frame).join(QLatin1Char(',')).toStdString();
            EXPECT_EQ(frame.vorhanden(AdrSeite::FlexZusatz), flex);
            for (AdrSeite s : c.absent)
                EXPECT_FALSE(frame.vorhanden(s)) << masters::adrSeitenTitel(s).toStdString();
            EXPECT_TRUE(frame.vorhanden(AdrSeite::Notizen));
            // isHidden reports an explicit hide even though this form is not shown; isVisible
            // would be false for the field on any form that is not on screen.
            EXPECT_EQ(form->kundenNr->isHidden(), c.id == contact) << "a contact has no customer number";
            // The remaining pages keep their order.
            int last = -1;
            // Walks the pages in enum order and requires rising tab indexes. Missing pages answer
            // with a negative index and are skipped; last starts at -1 so that index 0 passes.
            for (int i = 1; i <= masters::kAdrSeiten; ++i) {
                const int at = frame.indexVon(AdrSeite(i));
                if (at >= 0) {
                    EXPECT_GT(at, last);
                    last = at;
                }
            }
            ASSERT_TRUE(form->cancelClick());
        }
    }
}

// Compares the content pointer across visits to show that a page is kept, and uses the frame's
// counters to tell building from refreshing.
TEST_P(AddressFormTest, APageIsBuiltOnItsFirstVisitAndOnlyRefreshedLater) {
    auto form = open(firm);
    ASSERT_TRUE(form->geoeffnet());
    form->show();
    masters::AdressSeitenrahmen& frame = *form->seiten();
    // Starts at 2 because page 1, the address itself, is in front from the beginning.
    for (int i = 2; i <= masters::kAdrSeiten; ++i)
        EXPECT_EQ(frame.inhalt(AdrSeite(i)), nullptr) << "nothing is built before it is reached: " << i;
    frame.zeigen(AdrSeite::Konditionen);
    QWidget* built = frame.inhalt(AdrSeite::Konditionen);
    ASSERT_NE(built, nullptr);
    frame.zeigen(AdrSeite::Adressdaten);
    frame.zeigen(AdrSeite::Konditionen);
    frame.zeigen(AdrSeite::Ftp);
    frame.zeigen(AdrSeite::Konditionen);
    EXPECT_EQ(frame.inhalt(AdrSeite::Konditionen), built);
    EXPECT_EQ(frame.aufbauten(AdrSeite::Konditionen), 1);
    // The three visits to Konditionen give one build and three refreshes, so the visit that builds
    // the page counts as a refresh too.
    EXPECT_EQ(frame.auffrischungen(AdrSeite::Konditionen), 3);
    EXPECT_EQ(frame.aufbauten(AdrSeite::Ftp), 1);
    EXPECT_EQ(frame.inhalt(AdrSeite::Zusatztext), nullptr);
    // Every page has its own content now; none falls back to the "nicht verfügbar" text.
    for (int i = 2; i <= masters::kAdrSeiten; ++i) {
        // Pages this firm doesn't have, such as the job description or the flex page without a
        // zfelder row, have no tab to visit.
        if (frame.indexVon(AdrSeite(i)) < 0)
            continue;
        frame.zeigen(AdrSeite(i));
        ASSERT_NE(frame.inhalt(AdrSeite(i)), nullptr) << i;
        EXPECT_EQ(frame.inhalt(AdrSeite(i))->findChild<QLabel*>(QStringLiteral("nichtverfuegbar")), nullptr) << i;
    }
    EXPECT_TRUE(form->cancelClick()) << said().toStdString();
}

// Goes from no qualifying note over one to three, reopening the form each time, because the kind
// of window is decided when the form opens.
TEST_P(AddressFormTest, TheImportantNotesWindowShowsOneNoteEditableAndSeveralTogetherReadOnly) {
    const QDate d(2026, 2, 3);
    // Three notes that must not open the window: one not marked important, one tied to document 99
    // and one whose text is nothing but blanks. They stay in the table for the rest of the test
    // and must not be counted later either.
    note(firm, 0, false, QStringLiteral("unwichtig"), d);
    note(firm, 0, true, QStringLiteral("zum Beleg"), d, 99);
    note(firm, 0, true, QStringLiteral("   "), d);
    {
        // The inner block destroys this form before the next one is opened on the same address.
        auto form = open(firm);
        ASSERT_TRUE(form->geoeffnet());
        EXPECT_EQ(form->subform(), nullptr) << "no important note, no window";
        ASSERT_TRUE(form->cancelClick());
    }
    const qint64 only = note(firm, 0, true, QStringLiteral("Nur Vorkasse"), d);
    {
        auto form = open(firm);
        ASSERT_TRUE(form->geoeffnet());
        form->show();
        auto* w = qobject_cast<masters::WichtigeHinweise*>(form->subform());
        ASSERT_NE(w, nullptr);
        // The title is put together from the note's own date and user code: 2026-02-03 and ABC
        // give "03.02.2026 ABC".
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Wichtiger Hinweis vom 03.02.2026 ABC"));
        EXPECT_TRUE(w->isVisible());
        EXPECT_FALSE(w->text->isReadOnly());
        EXPECT_EQ(w->text->toPlainText(), QStringLiteral("Nur Vorkasse"));
        test::tippen(w->text, QStringLiteral("Nur Vorkasse, seit März"));
        // Pages that need the room close it; the form's save keeps the edit.
        form->seiten()->zeigen(AdrSeite::Anschriften);
        // Visiting the page has closed the window, so w must not be used from here on. The edit
        // has to survive until okClick although its window is already gone.
        EXPECT_EQ(form->subform(), nullptr);
        ASSERT_TRUE(form->okClick()) << said().toStdString();
    }
    EXPECT_EQ(scalar(QStringLiteral("SELECT not_text FROM notizen WHERE not_nid = ?"), {only}).toString(),
              QStringLiteral("Nur Vorkasse, seit März"));
    // Belongs to the contact but names the firm as second address, and so counts among the firm's
    // notes. With the edited one of 3 February and the one of 2 February this makes three.
    note(contact, firm, true, QStringLiteral("vom Ansprechpartner"), d.addDays(1));
    note(firm, 0, true, QStringLiteral("dritter"), d.addDays(-1));
    auto form = open(firm);
    ASSERT_TRUE(form->geoeffnet());
    auto* w = qobject_cast<masters::WichtigeHinweise*>(form->subform());
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Wichtige Hinweise (3)"));
    EXPECT_TRUE(w->text->isReadOnly());
    const QString all = w->text->toPlainText();
    // indexOf gives -1 for a text that is missing, which would also count as smaller. The contains
    // check below makes sure that the contact's note is really there.
    EXPECT_LT(all.indexOf(QStringLiteral("vom Ansprechpartner")), all.indexOf(QStringLiteral("seit März")))
        << "newest first";
    // Pins the layout of one entry: a line with date and user code, the note's text, then a rule
    // of 49 hyphens.
    EXPECT_TRUE(all.contains(QStringLiteral("04.02.2026 ABC\nvom Ansprechpartner\n") + QString(49, QLatin1Char('-'))));
    EXPECT_FALSE(all.contains(QStringLiteral("zum Beleg")));
    ASSERT_TRUE(form->cancelClick());
}

// Covers two markings: the colour of the tab, which depends on whether there are notes, and the
// background of each row, which depends on whose note it is.
TEST_P(AddressFormTest, TheNotesTabStandsOutWithNotesAndAContactsNoteHasItsOwnColour) {
    {
        auto form = open(contact);
        ASSERT_TRUE(form->geoeffnet());
        // The fixture inserts no notes, so the contact starts with a plain tab in the ordinary
        // dark blue.
        EXPECT_FALSE(form->seiten()->notizenHervorgehoben());
        EXPECT_EQ(form->seiten()->tabBar()->tabTextColor(form->seiten()->indexVon(AdrSeite::Notizen)), QColor(0, 0, 128));
        ASSERT_TRUE(form->cancelClick());
    }
    // Stored under the contact with the firm as second address, so the firm's list has to show it
    // next to its own note.
    note(contact, firm, false, QStringLiteral("Rückruf"), QDate(2026, 1, 5));
    note(firm, 0, false, QStringLiteral("eigene"), QDate(2026, 1, 6));
    auto form = open(firm);
    ASSERT_TRUE(form->geoeffnet());
    form->show();
    EXPECT_TRUE(form->seiten()->notizenHervorgehoben());
    EXPECT_EQ(form->seiten()->tabBar()->tabTextColor(form->seiten()->indexVon(AdrSeite::Notizen)), QColor(128, 0, 0));
    // The suite runs once per engine and the file name is the same each time, so a single engine
    // takes the picture.
    if (GetParam() == db::Engine::SQLite)
        shot(*form, QStringLiteral("firma-notizen-reiter"));
    form->seiten()->zeigen(AdrSeite::Notizen);
    auto* page = static_cast<masters::AdrNotizen*>(form->seiten()->inhalt(AdrSeite::Notizen));
    ASSERT_NE(page, nullptr);
    ui::CursorTableModel* m = page->grid1->cursorModel();
    ASSERT_EQ(m->rowCount(), 2);
    QStringList colours;
    // Rows are told apart by their text in column 3 and not by position, so the check doesn't
    // depend on the sort order. The background is read from column 0.
    for (int r = 0; r < 2; ++r) {
        const QString text = m->data(m->index(r, 3), Qt::DisplayRole).toString();
        const QColor bg = m->data(m->index(r, 0), Qt::BackgroundRole).value<QColor>();
        EXPECT_EQ(bg, text == QStringLiteral("Rückruf") ? masters::AdrNotizen::kVonAnsprechpartner : masters::AdrNotizen::kEigene)
            << text.toStdString();
    }
    ASSERT_TRUE(form->cancelClick());
}

// An address without bank data gets one row in the buffer as soon as the conditions page is
// visited. The first half shows that cancelling drops it, the second that existing accounts are
// shown and saved without an extra row.
TEST_P(AddressFormTest, ConditionsGetAFirstBankRowThatCancelDiscardsAndOneTabPerAccount) {
    messages.answerMessage(frame::ResultYes);  // "Möchten Sie wirklich 'Abbrechen' ?"
    {
        auto form = open(firm);
        ASSERT_TRUE(form->geoeffnet());
        form->show();
        form->seiten()->zeigen(AdrSeite::Konditionen);
        auto* page = static_cast<masters::AdrKonditionen*>(form->seiten()->inhalt(AdrSeite::Konditionen));
        ASSERT_NE(page, nullptr);
        ASSERT_EQ(page->pageframe1->count(), 1);
        EXPECT_EQ(page->pageframe1->tabText(0), QStringLiteral("Konto 1"));
        form->seiten()->zeigen(AdrSeite::Adressdaten);
        form->seiten()->zeigen(AdrSeite::Konditionen);
        // Returning to the page refreshes it; the row added on the first visit has to be found
        // again instead of being added once more.
        EXPECT_EQ(page->pageframe1->count(), 1) << "the first row is added once";
        ASSERT_TRUE(form->cancelClick()) << said().toStdString();
    }
    // No row reached the table, so the added one lived in the form's buffer until the cancel threw
    // it away.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM bankvbg")), 0);

    // Accounts are numbered by ban_ntyp, and tabs count from 0, so type 2 is expected on tab index
    // 1 as "Konto 2".
    for (int typ : {1, 2})
        insert(QStringLiteral("bankvbg"), QStringLiteral("ban_nid"),
               {{QStringLiteral("ban_nadrid"), firm}, {QStringLiteral("ban_ntyp"), typ},
                {QStringLiteral("ban_cbank"), QStringLiteral("Bank %1").arg(typ)}});
    auto form = open(firm);
    ASSERT_TRUE(form->geoeffnet());
    form->show();
    form->seiten()->zeigen(AdrSeite::Konditionen);
    auto* page = static_cast<masters::AdrKonditionen*>(form->seiten()->inhalt(AdrSeite::Konditionen));
    ASSERT_EQ(page->pageframe1->count(), 2);
    EXPECT_EQ(page->pageframe1->tabText(1), QStringLiteral("Konto 2"));
    // Input fields carry the name of their column. Searching below the second tab's widget keeps
    // the first account's field of the same name out of reach.
    auto* iban = page->pageframe1->widget(1)->findChild<QLineEdit*>(QStringLiteral("ban_ciban"));
    ASSERT_NE(iban, nullptr);
    test::tippen(iban, QStringLiteral("DE02120300000000202051"));
    if (GetParam() == db::Engine::SQLite)
        shot(*form, QStringLiteral("firma-konditionen"));
    ASSERT_TRUE(form->okClick()) << said().toStdString();
    // Reads the row of type 2, which shows that the typed value went to the account of the tab it
    // was entered on. Trimming removes blanks a fixed-width column may add.
    EXPECT_EQ(scalar(QStringLiteral("SELECT ban_ciban FROM bankvbg WHERE ban_nadrid = ? AND ban_ntyp = 2"), {firm})
                  .toString().trimmed(),
              QStringLiteral("DE02120300000000202051"));
    // Still the two inserted rows: with accounts present the visit adds none.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM bankvbg")), 2);
}

// The supplier side needs a supplier folder and no customer folder. An address filed under both
// opens on the customer side, and so does one without folders or with a folder of another kind.
TEST_P(AddressFormTest, ConditionsOpenOnTheSupplierSideOnlyForAddressesFiledOnlyAsSuppliers) {
    const qint64 kunden = typeFolder(1), lieferanten = typeFolder(2), andere = typeFolder(5);
    struct Case {
        const char* name;
        std::vector<qint64> folders;
        bool supplier;
    };
    const std::vector<Case> cases = {
        {"none", {}, false},
        {"supplier", {lieferanten}, true},
        {"customer and supplier", {kunden, lieferanten}, false},
        {"other kind", {andere}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh address for each case, so that folders assigned in one case don't count in the
        // next.
        const qint64 adr = address({{QStringLiteral("adr_cmatch"), QString::fromLatin1(c.name)}});
        for (qint64 f : c.folders)
            file(adr, f);
        auto form = open(adr);
        ASSERT_TRUE(form->geoeffnet());
        EXPECT_EQ(masters::AdrKonditionen::lieferantenSeite(*form, adr), c.supplier);
    }
}

// Types a password through the page, checks the stored column and reopens the form to see the
// clear text come back behind a masked field.
TEST_P(AddressFormTest, TheFtpPasswordIsStoredSealedAndShownMasked) {
    {
        auto form = open(firm);
        ASSERT_TRUE(form->geoeffnet());
        form->show();
        form->seiten()->zeigen(AdrSeite::Ftp);
        auto* page = static_cast<masters::AdrFtp*>(form->seiten()->inhalt(AdrSeite::Ftp));
        ASSERT_NE(page, nullptr);
        test::tippen(page->passwort, QStringLiteral("Geheim-Wört 42"));
        ASSERT_TRUE(form->okClick()) << said().toStdString();
    }
    const QString stored = scalar(QStringLiteral("SELECT adr_cftppwd FROM adresse WHERE adr_nid = ?"), {firm}).toString();
    // Looks for a recognisable part of the password in the column, and then asks the module itself
    // whether the value carries its seal.
    EXPECT_FALSE(stored.contains(QStringLiteral("Geheim")));
    EXPECT_TRUE(masters::ftpPasswortVersiegelt(stored));
    // Saving after a visit to this page leaves exactly one settings row for the firm. The second
    // half relies on that row being there.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM zorder_settings WHERE zos_nadrid = ?"), {firm}), 1);

    auto form = open(firm);
    ASSERT_TRUE(form->geoeffnet());
    form->show();
    form->seiten()->zeigen(AdrSeite::Ftp);
    // Leaving and returning makes the page refresh, which must neither lose the opened password
    // nor drop the masking.
    form->seiten()->zeigen(AdrSeite::Adressdaten);
    form->seiten()->zeigen(AdrSeite::Ftp);
    auto* page = static_cast<masters::AdrFtp*>(form->seiten()->inhalt(AdrSeite::Ftp));
    EXPECT_EQ(page->passwort->echoMode(), QLineEdit::Password);
    EXPECT_EQ(page->passwort->text(), QStringLiteral("Geheim-Wört 42"));
    // displayText is what the field paints. In password mode it consists of mask characters, while
    // text() still returns the real value.
    EXPECT_NE(page->passwort->displayText(), page->passwort->text());
    EXPECT_FALSE(form->session().hasPendingChanges()) << "the settings row exists: nothing new to keep";
    ASSERT_TRUE(form->cancelClick());
}

// Works on the seal functions directly: a round trip, the length limit, a changed seal and a value
// that was never sealed.
TEST(FtpPasswordSeal, RoundTripsFitsTheFieldAndRefusesAlteredValues) {
    QTemporaryDir dir;
    // This test has no tenant fixture, so it sets up its own application context with a temporary
    // directory as its settings path.
    frame::ScopedAppContext context;
    context.context().paths.cdatapath = dir.path();  // the key's setting lives there
    const QString langes(60, QChar(0x00E4));  // "ä" twice as many bytes
    struct Case {
        QString clear, expected;
    };
    // The third case is cut before sealing: 60 times "ä" is 120 bytes in UTF-8, and 28 of them, 56
    // bytes, come back. The cut falls between whole characters, and the sealed text keeps to at
    // most 100 characters.
    for (const Case& c : std::vector<Case>{{QStringLiteral("kurz"), QStringLiteral("kurz")},
                                           {QString(), QString()},
                                           {langes, QString(28, QChar(0x00E4))}}) {
        const QString sealed = masters::ftpPasswortVersiegeln(c.clear);
        EXPECT_LE(sealed.size(), 100);
        EXPECT_EQ(masters::ftpPasswortOeffnen(sealed), c.expected);
        if (!c.clear.isEmpty()) {
            EXPECT_NE(masters::ftpPasswortVersiegeln(c.clear), sealed) << "each seal differs";
        }
    }
    QString sealed = masters::ftpPasswortVersiegeln(QStringLiteral("kurz"));
    // Swaps one character for a different one whatever the seal contains: an A becomes B, anything
    // else becomes A. A fixed replacement could hit the same character by chance and change
    // nothing.
    sealed[5] = sealed[5] == QLatin1Char('A') ? QLatin1Char('B') : QLatin1Char('A');
    EXPECT_EQ(masters::ftpPasswortOeffnen(sealed), QString());
    // Text without a seal is handed back unchanged, so passwords stored in the clear remain
    // readable.
    EXPECT_EQ(masters::ftpPasswortOeffnen(QStringLiteral("alt-klar")), QStringLiteral("alt-klar"));
}

// A second connection with its own lock service plays another workstation that is editing the
// firm. The form is then opened twice, once giving up and once read-only.
TEST_P(AddressFormTest, AnAddressInEditElsewhereOpensReadOnlyOnRequestPagesIncluded) {
    auto otherDb = scratch->connect();
    test::createSchemaTables(*otherDb, QStringList{});
    auto otherService = db::RecordLockService::open(scratch->info());
    frame::RecordLocks other(*otherDb, *otherService);
    // The claim has to succeed before the form is opened; otherwise the form would get the lock
    // itself and the rest would check nothing.
    ASSERT_EQ(other.claim(QStringLiteral("adresse"), firm, 99, QDateTime::currentDateTime()).status, frame::RecordLocks::Status::Held);
    {
        auto refused = open(firm);
        // No reply is queued yet, so the dialog answers with giving up.
        EXPECT_FALSE(refused->geoeffnet()) << "giving up opens nothing";
    }
    // One reply is enough, as one open raises one question.
    lockDialog.answers = {frame::SperreReadOnly};
    auto form = open(firm);
    ASSERT_TRUE(form->geoeffnet());
    form->show();
    EXPECT_TRUE(form->lreadonly());
    EXPECT_FALSE(form->okButton()->isEnabled());
    EXPECT_TRUE(form->kundenNr->isReadOnly());
    // This page is built after the form has become read-only, so the state must be passed on to
    // content created later and not just set once on opening.
    form->seiten()->zeigen(AdrSeite::Ftp);
    auto* page = static_cast<masters::AdrFtp*>(form->seiten()->inhalt(AdrSeite::Ftp));
    EXPECT_TRUE(page->passwort->isReadOnly()) << "a page built later is read-only too";
    form->seiten()->zeigen(AdrSeite::Konditionen);
    // okClick has to refuse in this state, even after visiting the conditions page, which adds a
    // bank row on an editable form.
    EXPECT_FALSE(form->okClick());
    EXPECT_TRUE(form->cancelClick());
    // The form that was opened read-only must not release a lock held by somebody else when it
    // closes.
    EXPECT_TRUE(other.holds(QStringLiteral("adresse"), firm));
}

// Runs the full cycle for six ways of calling the form: open, edit the header and one page, save,
// check what the navigator is told, then reopen and find the edits.
TEST_P(AddressFormTest, EveryKindOpensEditsSavesAndReopens) {
    const qint64 head = address({{QStringLiteral("adr_cmatch"), QStringLiteral("ZENTRALE")},
                                 {QStringLiteral("adr_cort"), QStringLiteral("Hamburg")}});
    // This row points at head through adr_nzentrale, and that reference is what makes head a head
    // office.
    address({{QStringLiteral("adr_cmatch"), QStringLiteral("FILIALE")}, {QStringLiteral("adr_nzentrale"), head}});
    const qint64 employee = employeeAddress(QStringLiteral("PERSONAL"));
    struct Case {
        const char* name;
        masters::AdresseAufruf call;
        int navType;
        const char* shot;  // empty: none
    };
    // An id of 0 asks for a new address; zentrale names the head office a new branch is to belong
    // to.
    auto call = [](qint64 id, qint64 parent, bool personal, qint64 zentrale) {
        masters::AdresseAufruf a;
        a.nadrid = id;
        a.nparent = parent;
        a.lpersonal = personal;
        a.nzentrale = zentrale;
        return a;
    };
    // "new firm" and "own firm" make the same call and differ solely in the navigator type, 1
    // against 1001.
    const std::vector<Case> cases = {
        {"new firm", call(0, 0, false, 0), 1, "firma"},
        {"contact", call(contact, 0, false, 0), 1, "ansprechpartner"},
        {"head office", call(head, 0, false, 0), 1, "zentrale"},
        {"new branch", call(0, 0, false, head), 1, ""},
        {"employee", call(employee, 0, true, 0), 1, ""},
        {"own firm", call(0, 0, false, 0), 1001, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set before opening, because the form takes its type from the navigator. akt_nid is
        // cleared so that the id found there after the save must come from this round.
        frame::appContext().nav.akt_ntyp = c.navType;
        frame::appContext().nav.akt_nid = 0;
        qint64 id = 0;
        {
            auto form = open(c.call);
            ASSERT_TRUE(form->geoeffnet()) << said().toStdString();
            // The personal flag takes precedence: the employee is opened with navigator type 1 and
            // still gets 501.
            EXPECT_EQ(form->stand().ntyp, c.call.lpersonal ? 501 : c.navType);
            form->show();
            // A new address already has its id while the form is open. It is kept here because the
            // form is gone by the time the table is read.
            id = form->stand().nadrid;
            db::Cursor& adr = *form->session().cursor(QStringLiteral("adresse"));
            adr.setValue(QStringLiteral("adr_cmatch"), db::Value(QStringLiteral("NEU-%1").arg(c.name)));
            adr.setValue(QStringLiteral("adr_cort"), db::Value(QStringLiteral("Köln")));
            form->titelSetzen();
            // The title joins match code, a middle part and the city. The middle part is empty for
            // these addresses, which leaves the two hyphens next to each other.
            EXPECT_EQ(form->windowTitle(), QStringLiteral("NEU-%1 -  -  Köln").arg(c.name));
            form->setAddressChanged(true);
            form->setAddressChanged(true);
            EXPECT_TRUE(form->windowTitle().endsWith(QStringLiteral("Köln *"))) << "one mark only";
            form->seiten()->zeigen(AdrSeite::Liefertermine);
            // The check box is found by its column name below the page's content, which exists
            // once the page has been visited.
            auto* monday = form->seiten()->inhalt(AdrSeite::Liefertermine)->findChild<ui::BaseCheckBox*>(QStringLiteral("adr_ltag1"));
            ASSERT_NE(monday, nullptr);
            monday->click();
            form->seiten()->zeigen(AdrSeite::Adressdaten);
            // Tests the first character of the name, so an empty string means no picture.
            if (*c.shot && GetParam() == db::Engine::SQLite)
                shot(*form, QString::fromLatin1(c.shot));
            // Cleared first, so that a true value after the save was set by this save and not left
            // over from the case before.
            frame::appContext().refresh.lneuereintrag = false;
            int asked = 0;
            // Serves as the context object of the connection. It is destroyed at the end of the
            // block, before asked, and that ends the connection, so the lambda can't touch a dead
            // counter and later rounds aren't counted here.
            QObject listener;
            QObject::connect(&frame::appEvents(), &frame::AppEvents::listRefreshRequested, &listener, [&] { ++asked; });
            ASSERT_TRUE(form->okClick()) << said().toStdString();
            EXPECT_EQ(asked, 1) << "the navigator is asked at once, not at its next activation";
            // True for the three calls with id 0: new firm, new branch and own firm. The edits of
            // existing addresses have to leave it false.
            EXPECT_EQ(frame::appContext().refresh.lneuereintrag, c.call.nadrid == 0) << "a new address becomes the list's row";
        }
        EXPECT_EQ(frame::appContext().nav.akt_nid, id);
        EXPECT_TRUE(frame::appContext().refresh.laktualisieren);
        EXPECT_EQ(scalar(QStringLiteral("SELECT adr_cmatch FROM adresse WHERE adr_nid = ?"), {id}).toString().trimmed(),
                  QStringLiteral("NEU-%1").arg(c.name));
        // Reopened by id alone, for the employee too, so the saved row is read without the special
        // parameters of the first call.
        auto again = open(id);
        ASSERT_TRUE(again->geoeffnet());
        again->show();
        EXPECT_TRUE(again->windowTitle().startsWith(QStringLiteral("NEU-%1").arg(c.name)));
        again->seiten()->zeigen(AdrSeite::Liefertermine);
        EXPECT_TRUE(again->seiten()->inhalt(AdrSeite::Liefertermine)
                        ->findChild<ui::BaseCheckBox*>(QStringLiteral("adr_ltag1"))->isChecked());
        ASSERT_TRUE(again->cancelClick());
    }
    // Puts the navigator type back, since the loop leaves it at 1001.
    frame::appContext().nav.akt_ntyp = 0;
}

// Tests the loading function on a session of its own, without the form: saved and unsaved rows,
// the search text and the current row after a reload.
TEST_P(AddressFormTest, DeliveryAddressesAreListedWithTheirBlocksAndFilteredBySearch) {
    salutation(QStringLiteral("Firma"), QStringLiteral("Sehr geehrte Damen und Herren"));
    const qint64 koeln = address({{QStringLiteral("adr_cmatch"), QStringLiteral("LAGER-WEST")},
                                  {QStringLiteral("adr_cname"), QStringLiteral("Lager West")},
                                  {QStringLiteral("adr_cort"), QStringLiteral("Köln")},
                                  {QStringLiteral("adr_cland"), QStringLiteral("DE")}});
    const qint64 wien = address({{QStringLiteral("adr_cmatch"), QStringLiteral("LAGER-OST")},
                                 {QStringLiteral("adr_cort"), QStringLiteral("Wien")},
                                 {QStringLiteral("adr_cland"), QStringLiteral("AT")}});
    insert(QStringLiteral("lieferans"), QStringLiteral("lia_nid"),
           {{QStringLiteral("lia_nadrid"), firm}, {QStringLiteral("lia_nliefid"), koeln}});
    // This link belongs to the contact, so Vienna must not reach the firm's list through it. It
    // gets there through the unsaved row added below.
    insert(QStringLiteral("lieferans"), QStringLiteral("lia_nid"),
           {{QStringLiteral("lia_nadrid"), contact}, {QStringLiteral("lia_nliefid"), wien}});
    auto s = session();
    db::Cursor& lia = s->openTable(QStringLiteral("lieferans"), QStringLiteral("lieferans"),
                                   db::OpenSpec::byKey(QStringLiteral("lia_nadrid"), firm));
    lia.appendWithDefaults();
    lia.setValue(QStringLiteral("lia_nadrid"), db::Value(firm));
    lia.setValue(QStringLiteral("lia_nliefid"), db::Value(wien));  // not saved yet: listed all the same
    struct Case {
        QString search;
        QStringList terms;
    };
    // The search ignores case and looks at several columns: "köln" finds the city, "at" the
    // country code of the Vienna row and "west" the match code. No search text lists both rows,
    // and "Paris" none.
    for (const Case& c : std::vector<Case>{{QString(), {QStringLiteral("LAGER-WEST"), QStringLiteral("LAGER-OST")}},
                                           {QStringLiteral("köln"), {QStringLiteral("LAGER-WEST")}},
                                           {QStringLiteral("at"), {QStringLiteral("LAGER-OST")}},
                                           {QStringLiteral("west"), {QStringLiteral("LAGER-WEST")}},
                                           {QStringLiteral("Paris"), {}}}) {
        SCOPED_TRACE(c.search.toStdString());
        ASSERT_EQ(masters::lieferanschriftenLaden(*s, firm, c.search), c.terms.size());
        // Fetched by name after each load instead of being kept from the previous round.
        db::Cursor& cur = *s->cursor(masters::kLieferAnsCursor);
        QStringList terms;
        for (int r = 0; r < cur.rowCount(); ++r)
            terms << cur.value(r, cur.fieldIndex(QStringLiteral("adresse"))).toString().trimmed();
        EXPECT_EQ(terms, c.terms);
    }
    ASSERT_EQ(masters::lieferanschriftenLaden(*s, firm), 2);
    db::Cursor& cur = *s->cursor(masters::kLieferAnsCursor);
    // Positions count from 0, so this is the second row, Vienna.
    ASSERT_TRUE(cur.go(1));
    masters::lieferanschriftenLaden(*s, firm);
    EXPECT_EQ(s->cursor(masters::kLieferAnsCursor)->position(), 1) << "the row stays after a reload";
    // The current row is still Vienna's, and its address text is filled in although the link was
    // only appended to the buffer.
    EXPECT_TRUE(s->cursor(masters::kLieferAnsCursor)->value(QStringLiteral("anschrift")).toString().contains(QStringLiteral("Wien")));
}

// Walks through the tabs of both kinds of address and saves, then counts the rows that pages add
// on their own, to show that repeated visits don't multiply them.
TEST_P(AddressFormTest, EveryPageOfAFirmAndAnEmployeeCanBeVisitedAndTheFormStillSaves) {
    // Brings the flex page into the walk as well.
    insert(QStringLiteral("zfelder"), QStringLiteral("zfe_nid"), {});
    note(firm, 0, true, QStringLiteral("Achtung"), QDate(2026, 3, 1));
    const qint64 staff = employeeAddress(QStringLiteral("PERSONAL"));
    note(staff, 0, true, QStringLiteral("Achtung"), QDate(2026, 3, 1));
    for (bool employee : {false, true}) {
        SCOPED_TRACE(employee ? "employee" : "firm");
        masters::AdresseAufruf a;
        a.nadrid = employee ? staff : firm;
        a.lpersonal = employee;
        auto form = open(a);
        ASSERT_TRUE(form->geoeffnet());
        form->show();
        masters::AdressSeitenrahmen& frame = *form->seiten();
        // The first round builds the pages, the second comes back to built ones, where a row added
        // on a visit could be added again by mistake.
        for (int round = 0; round < 2; ++round)
            for (int i = frame.count() - 1; i > 0; --i) {  // the first page is the address itself
                // Switches the tab itself instead of calling zeigen, so content has to appear
                // however a page is reached.
                frame.setCurrentIndex(i);
                EXPECT_NE(frame.widget(i)->findChild<masters::AdrSeitenInhalt*>(), nullptr)
                    << frame.tabText(i).toStdString();
            }
        // The window of important notes closed on the way and opens again on the first page.
        EXPECT_EQ(form->subform(), nullptr);
        // The loop ends on tab 1. The way back goes through a real click on the first tab, as a
        // user would do it.
        QTest::mouseClick(frame.tabBar(), Qt::LeftButton, {}, frame.tabBar()->tabRect(0).center());
        EXPECT_NE(form->subform(), nullptr);
        ASSERT_TRUE(form->okClick()) << said().toStdString();
    }
    // Two rounds and one save leave one row each: the first bank account, the settings row and the
    // address block. Unlike after a cancel, the bank row that was added on the visit is kept.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM bankvbg WHERE ban_nadrid = ? AND ban_ntyp = 1"), {firm}), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM zorder_settings WHERE zos_nadrid = ?"), {firm}), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM anschrift WHERE ans_nadrid = ? AND ans_nstans = 0"), {firm}), 1);
}

// Runs its steps on one open form, so each step starts from the city and the block the previous
// one left behind.
TEST_P(AddressFormTest, TheAddressesPageBuildsAMissingBlockAndAsksOnceAfterAnAddressChange) {
    salutation(QStringLiteral("Firma"), QStringLiteral("Sehr geehrte Damen und Herren"));
    auto form = open(firm);
    ASSERT_TRUE(form->geoeffnet());
    form->show();
    struct Step {
        const char* name;
        QString city;  // empty: unchanged
        bool changed;
        std::optional<int> answer;  // the question is expected when set
        QString blockHas, blockHasNot;
    };
    // The city stays at Potsdam from the second step on. Answering No keeps the Berlin block, the
    // third visit must not ask, and the fourth step merely raises the change flag again, so Yes
    // builds the block from the Potsdam already in the cursor.
    const std::vector<Step> steps = {
        {"empty block is built", {}, false, {}, QStringLiteral("Berlin"), {}},
        {"No keeps the block", QStringLiteral("Potsdam"), true, frame::ResultNo, QStringLiteral("Berlin"), QStringLiteral("Potsdam")},
        {"not asked again", {}, false, {}, QStringLiteral("Berlin"), QStringLiteral("Potsdam")},
        {"Yes builds it anew", {}, true, frame::ResultYes, QStringLiteral("Potsdam"), QStringLiteral("Berlin")},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        if (!step.city.isEmpty())
            form->session().cursor(QStringLiteral("adresse"))->setValue(QStringLiteral("adr_cort"), db::Value(step.city));
        if (step.changed)
            form->setAddressChanged(true);
        // A reply is queued just where the question is expected, so a leftover reply can't answer
        // a later question unnoticed.
        if (step.answer)
            messages.answerMessage(*step.answer);
        // Messages pile up over the steps, so the question counts as asked when the list has grown
        // and its last entry is this text. Without the size check the question of an earlier step
        // would be found again.
        const std::size_t before = messages.shown().size();
        form->seiten()->zeigen(AdrSeite::Anschriften);
        const bool asked = messages.shown().size() > before &&
                           messages.shown().back().text == masters::AdrAnschriften::kNeuFrage;
        EXPECT_EQ(asked, step.answer.has_value());
        // The change flag and the title's mark are gone after the visit whether the answer was Yes
        // or No, which is why the next visit stays quiet.
        EXPECT_FALSE(form->stand().address_changed);
        EXPECT_FALSE(form->windowTitle().endsWith(QLatin1Char('*')));
        db::Cursor& ans = *form->session().cursor(QStringLiteral("anschrift"));
        const QString block = ans.value(QStringLiteral("ans_mans")).toString();
        EXPECT_TRUE(block.contains(step.blockHas)) << block.toStdString();
        if (!step.blockHasNot.isEmpty()) {
            EXPECT_FALSE(block.contains(step.blockHasNot)) << block.toStdString();
        }
        form->seiten()->zeigen(AdrSeite::Adressdaten);
    }
    auto* page = static_cast<masters::AdrAnschriften*>(form->seiten()->inhalt(AdrSeite::Anschriften));
    EXPECT_EQ(page->anzahl->text(), QStringLiteral("Anzahl : 0"));
    // City and block are still unsaved, so this reply lets cancelClick discard them.
    messages.answerMessage(frame::ResultYes);
    ASSERT_TRUE(form->cancelClick());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM anschrift")), 0) << "the block was only buffered";
}


namespace {

void reviewShot(QWidget& w, const QString& name) {
    if (QDir().mkpath(QStringLiteral("/tmp/shots/adrrest")))
        w.grab().save(QStringLiteral("/tmp/shots/adrrest/") + name + QStringLiteral(".png"));
}

}  // namespace

// Takes five custom fields, one of each kind, from definition through editing to the typed columns
// in kdfelder, with folder filter, refused input and a second visit on the way.
TEST_P(AddressFormTest, CustomFieldsAreEditedInTheFormsListAndStoredTypedByOk) {
    // fel_ntype 20 marks a field of addresses. The kind decides the editor: 1 text, 2 number, 3
    // date, 4 check box, 5 choice from a list.
    auto feld = [&](const char* bez, int art) {
        return insert(QStringLiteral("felder"), QStringLiteral("fel_nid"),
                      {{QStringLiteral("fel_cbez"), QString::fromUtf8(bez)}, {QStringLiteral("fel_nart"), art},
                       {QStringLiteral("fel_ntype"), 20}});
    };
    const qint64 farbe = feld("Farbe", 1), ziel = feld("Umsatzziel", 2), gruendung = feld("Gründung", 3),
                 aktiv = feld("Aktiv", 4), region = feld("Region", 5);
    // A field of type 120 must stay off the page; the later check for five rows would find six
    // otherwise.
    insert(QStringLiteral("felder"), QStringLiteral("fel_nid"),
           {{QStringLiteral("fel_cbez"), QStringLiteral("Artikelfeld")}, {QStringLiteral("fel_nart"), 1},
            {QStringLiteral("fel_ntype"), 120}});
    // The options of a choice field are filed under its negated id, so field 5 would be looked up
    // as -5. Each line of kd2_mauswahl is one option, and kd2_lauswahl restricts the input to
    // them.
    insert(QStringLiteral("kdzusatz2"), QStringLiteral("kd2_nid"),
           {{QStringLiteral("kd2_nfeld"), -region}, {QStringLiteral("kd2_lfeld"), false},
            {QStringLiteral("kd2_mauswahl"), QStringLiteral("Nord\nSüd")}, {QStringLiteral("kd2_lauswahl"), true}});
    // Gives one field a stored value. The others must still be listed, with an empty value.
    insert(QStringLiteral("kdfelder"), QStringLiteral("kdf_nid"),
           {{QStringLiteral("kdf_nadrid"), firm}, {QStringLiteral("kdf_nfelid"), farbe},
            {QStringLiteral("kdf_cvalue"), QStringLiteral("Rot")}, {QStringLiteral("kdf_ntype"), 20}});
    auto ordner = [&](const char* key, const char* parent, const char* text) {
        return insert(QStringLiteral("kategorien"), QStringLiteral("kat_nid"),
                      {{QStringLiteral("kat_ckey"), QString::fromLatin1(key)}, {QStringLiteral("kat_cparent"), QString::fromLatin1(parent)},
                       {QStringLiteral("kat_ctext"), QString::fromLatin1(text)}, {QStringLiteral("kat_ntyp"), 20}});
    };
    const qint64 vertrieb = ordner("ZF1", "Z1", "Vertrieb");
    // Files the number field in the sales folder. Its akt_nstatus of 20 matches the folder's
    // kat_ntyp.
    insert(QStringLiteral("katzuordnung"), QStringLiteral("akt_nid"),
           {{QStringLiteral("akt_nzuord"), ziel}, {QStringLiteral("akt_nkatid"), vertrieb}, {QStringLiteral("akt_nstatus"), 20}});

    {
        auto form = open(firm);
        ASSERT_TRUE(form->geoeffnet()) << said().toStdString();
        form->show();
        masters::AdressSeitenrahmen& frame = *form->seiten();
        EXPECT_EQ(form->session().cursor(QStringLiteral("curfelder")), nullptr) << "nothing before the first visit";
        frame.zeigen(AdrSeite::Zusatzfelder);
        auto* page = dynamic_cast<masters::AdrZusatzfelder*>(frame.inhalt(AdrSeite::Zusatzfelder));
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(form->session().cursor(QStringLiteral("curkdfelder"))->rowCount(), 1);
        db::Cursor& felder = *form->session().cursor(QStringLiteral("curfelder"));
        ASSERT_EQ(felder.rowCount(), 5) << "only the address fields, one row each";
        for (int r = 0; r < felder.rowCount(); ++r) {
            const qint64 id = felder.value(r, felder.fieldIndex(QStringLiteral("fel_nid"))).toInt();
            const db::Value wert = felder.value(r, felder.fieldIndex(QStringLiteral("wert")));
            // Just the field with a stored row has a value, and just the filed one has a folder
            // id; the rest answer 0 there.
            EXPECT_EQ(wert.isNull(), id != farbe) << id;
            EXPECT_EQ(felder.value(r, felder.fieldIndex(QStringLiteral("akt_nkatid"))).toInt(), id == ziel ? vertrieb : 0);
        }
        EXPECT_EQ(page->grid1->horizontalHeaderItem(0)->text(), QStringLiteral("Feld"));
        EXPECT_EQ(page->grid1->horizontalHeaderItem(1)->text(), QStringLiteral("Wert"));
        // The cell kind follows the field's kind.
        auto* farbeBox = qobject_cast<QLineEdit*>(page->editorVon(farbe));
        auto* zielBox = qobject_cast<QLineEdit*>(page->editorVon(ziel));
        auto* datumBox = qobject_cast<QLineEdit*>(page->editorVon(gruendung));
        auto* aktivBox = qobject_cast<QCheckBox*>(page->editorVon(aktiv));
        auto* regionBox = qobject_cast<QComboBox*>(page->editorVon(region));
        // qobject_cast gives null for a widget of another class, so this one check covers the kind
        // of all five editors.
        ASSERT_TRUE(farbeBox && zielBox && datumBox && aktivBox && regionBox);
        EXPECT_EQ(farbeBox->text(), QStringLiteral("Rot"));
        EXPECT_NE(zielBox->validator(), nullptr) << "a numeric cell takes numbers only";
        EXPECT_FALSE(regionBox->isEditable()) << "the list restricts the values";

        // The folder tree: "Alle" over the folders; a folder lists only its own fields.
        ASSERT_EQ(page->OleTree->topLevelItemCount(), 1);
        QTreeWidgetItem* alle = page->OleTree->topLevelItem(0);
        EXPECT_EQ(alle->text(0), QStringLiteral("Alle"));
        ASSERT_EQ(alle->childCount(), 1);
        page->OleTree->setCurrentItem(alle->child(0));
        int sichtbar = 0;
        // The folder filter hides rows of the grid and doesn't remove them, so the visible ones
        // are counted instead of taking rowCount().
        for (int r = 0; r < page->grid1->rowCount(); ++r)
            sichtbar += page->grid1->isRowHidden(r) ? 0 : 1;
        EXPECT_EQ(sichtbar, 1);
        // Back to the top node, so that the fields outside the folder are shown again before they
        // are edited.
        page->OleTree->setCurrentItem(alle);

        test::tippen(farbeBox, QStringLiteral("Blau"));
        test::tippen(zielBox, QStringLiteral("1.234,5"));
        test::tippen(datumBox, QStringLiteral("03.04.2026"));
        aktivBox->setChecked(true);
        regionBox->setCurrentText(QStringLiteral("Süd"));
        // Bad input is refused with a message and changes nothing.
        const struct {
            qint64 feld;
            const char* text;
            const char* meldung;
        } falsch[] = {{region, "West", "Es dürfen nur Einträge aus der Auswahl verwendet werden!"},
                      {gruendung, "31.02.2026", "Bitte ein gültiges Datum im Format TT.MM.JJJJ eingeben."}};
        for (const auto& f : falsch) {
            SCOPED_TRACE(f.text);
            messages.answerMessage(frame::ResultOk);
            // Sets the value through the page, since the restricted list offers no "West" to
            // choose. The date has the right format, but February has no 31st day.
            EXPECT_FALSE(page->wertSetzen(f.feld, QString::fromUtf8(f.text)));
            EXPECT_TRUE(said().endsWith(QString::fromUtf8(f.meldung))) << said().toStdString();
        }
        EXPECT_EQ(regionBox->currentText(), QStringLiteral("Süd"));

        // Leaving and coming back keeps what was typed; the folders are read anew.
        ordner("ZF2", "Z1", "Einkauf");
        frame.zeigen(AdrSeite::Adressdaten);
        frame.zeigen(AdrSeite::Zusatzfelder);
        EXPECT_EQ(frame.aufbauten(AdrSeite::Zusatzfelder), 1);
        // The same cursor object as before: the field list is not loaded again, so unsaved input
        // survives, while the folder tree grows from one to two entries.
        EXPECT_EQ(form->session().cursor(QStringLiteral("curfelder")), &felder);
        EXPECT_EQ(farbeBox->text(), QStringLiteral("Blau"));
        EXPECT_EQ(page->OleTree->topLevelItem(0)->childCount(), 2);
        EXPECT_EQ(form->session().cursor(QStringLiteral("ckategor"))->rowCount(), 2);
        if (GetParam() == db::Engine::SQLite)
            reviewShot(*form, QStringLiteral("zusatzfelder"));
        ASSERT_TRUE(form->okClick()) << said().toStdString();
    }
    struct Gespeichert {
        qint64 feld;
        const char* text;
        double zahl;
        QDate datum;
        bool logisch;
    };
    // The numeric column is filled for each kind. "1.234,5" is read in German notation as 1234.5,
    // the date text yields its leading 3.04, and plain words give 0. A ticked box is stored as
    // ".T.", and the logical column is true in all five rows.
    const Gespeichert erwartet[] = {{farbe, "Blau", 0, {}, true},
                                    {ziel, "1.234,5", 1234.5, {}, true},
                                    {gruendung, "03.04.2026", 3.04, QDate(2026, 4, 3), true},
                                    {aktiv, ".T.", 0, {}, true},
                                    {region, "Süd", 0, {}, true}};
    for (const Gespeichert& e : erwartet) {
        SCOPED_TRACE(e.text);
        // "Farbe" had a row before the edit, so a count of one shows that it was updated and not
        // joined by a second row.
        ASSERT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM kdfelder WHERE kdf_nadrid = ? AND kdf_nfelid = ?"), {firm, e.feld}), 1);
        const QString w = QStringLiteral(" FROM kdfelder WHERE kdf_nadrid = ? AND kdf_nfelid = ?");
        EXPECT_EQ(scalar(QStringLiteral("SELECT kdf_cvalue") + w, {firm, e.feld}).toString().trimmed(), QString::fromUtf8(e.text));
        EXPECT_NEAR(scalar(QStringLiteral("SELECT kdf_nvalue") + w, {firm, e.feld}).toDouble(), e.zahl, 1e-9);
        // Entries without an expected date skip the date column.
        if (e.datum.isValid()) {
            EXPECT_EQ(scalar(QStringLiteral("SELECT kdf_dvalue") + w, {firm, e.feld}).toDate(), e.datum);
        }
        EXPECT_EQ(scalar(QStringLiteral("SELECT kdf_lvalue") + w, {firm, e.feld}).toBool(), e.logisch);
        EXPECT_EQ(scalar(QStringLiteral("SELECT kdf_ntype") + w, {firm, e.feld}).toInt(), 20);
    }
    auto again = open(firm);
    ASSERT_TRUE(again->geoeffnet());
    again->show();
    again->seiten()->zeigen(AdrSeite::Zusatzfelder);
    auto* page = dynamic_cast<masters::AdrZusatzfelder*>(again->seiten()->inhalt(AdrSeite::Zusatzfelder));
    ASSERT_NE(page, nullptr);
    // Reopening shows the text as it was typed, not a newly formatted number.
    EXPECT_EQ(qobject_cast<QLineEdit*>(page->editorVon(ziel))->text(), QStringLiteral("1.234,5"));
    EXPECT_TRUE(qobject_cast<QCheckBox*>(page->editorVon(aktiv))->isChecked());
    ASSERT_TRUE(again->cancelClick());
}

// Sets up one matching position for sales and one for purchases, surrounded by rows that each miss
// one condition, and compares both lists column by column.
TEST_P(AddressFormTest, ComplaintsListTheSalesAndPurchasePositionsWithAComplainedQuantity) {
    auto auftrag = [&](qint64 adr, int status, const char* nr) {
        return insert(QStringLiteral("auftrag"), QStringLiteral("auf_nid"),
                      {{QStringLiteral("auf_nadrid"), adr}, {QStringLiteral("auf_nstatus"), status},
                       {QStringLiteral("auf_cfaufnr"), QString::fromLatin1(nr)}});
    };
    // The last argument is the complained quantity; a position belongs in the list when it is
    // above 0.
    auto position = [&](qint64 auf, int pos, const QString& text, double menge, double reklamiert) {
        return insert(QStringLiteral("auftragdetail"), QStringLiteral("adt_nid"),
                      {{QStringLiteral("adt_naufid"), auf}, {QStringLiteral("adt_npos"), pos}, {QStringLiteral("adt_mpos"), text},
                       {QStringLiteral("adt_nmenge"), menge}, {QStringLiteral("adt_nmenge3"), reklamiert}});
    };
    auto bestellung = [&](qint64 adr, int status, const char* nr) {
        return insert(QStringLiteral("bestell"), QStringLiteral("bes_nid"),
                      {{QStringLiteral("bes_nadrid"), adr}, {QStringLiteral("bes_nstatus"), status},
                       {QStringLiteral("bes_nextid"), QString::fromLatin1(nr)}});
    };
    auto bestellpos = [&](qint64 bes, int pos, const QString& text, double menge, double reklamiert) {
        return insert(QStringLiteral("bestelldetails"), QStringLiteral("bdt_nid"),
                      {{QStringLiteral("bdt_nbesid"), bes}, {QStringLiteral("bdt_npos"), pos}, {QStringLiteral("bdt_mpos"), text},
                       {QStringLiteral("bdt_nmenge"), menge}, {QStringLiteral("bdt_nmenge3"), reklamiert}});
    };
    // Longer than the 50 characters the list shows: the expected text ends right after "40 mm,".
    // The second line appended below must not show either.
    const QString lang = QStringLiteral("Welle gehärtet und geschliffen, Durchmesser 40 mm, Länge 300 mm");
    const qint64 auf = auftrag(firm, 11, "A-100");
    const qint64 reklamiert = position(auf, 1, lang + QStringLiteral("\nzweite Zeile"), 10, 2);
    // Each of these three misses one condition: no complained quantity, status 10 instead of 11,
    // or an order of the contact instead of the firm.
    position(auf, 2, QStringLiteral("ohne Reklamation"), 5, 0);
    position(auftrag(firm, 10, "A-101"), 1, QStringLiteral("andere Belegart"), 5, 1);
    position(auftrag(contact, 11, "A-102"), 1, QStringLiteral("andere Adresse"), 5, 1);
    const qint64 bes = bestellung(firm, 0, "B-7");
    // Purchases are expected with status 0. The line break here is CR and LF, and the list must
    // cut before both, leaving "Blech".
    const qint64 breklamiert = bestellpos(bes, 3, QStringLiteral("Blech\r\n2 mm"), 4, 1);
    bestellpos(bestellung(firm, 1, "B-8"), 1, QStringLiteral("anderer Stand"), 4, 1);

    auto form = open(firm);
    ASSERT_TRUE(form->geoeffnet()) << said().toStdString();
    form->show();
    masters::AdressSeitenrahmen& frame = *form->seiten();
    frame.zeigen(AdrSeite::Reklamationen);
    auto* page = dynamic_cast<masters::AdrReklamationen*>(frame.inhalt(AdrSeite::Reklamationen));
    ASSERT_NE(page, nullptr);
    struct Liste {
        const char* alias;
        ui::BaseGrid* grid;
        const char* textSpalte;
        QString nr, text;
        int pos;
        double menge, rekl;
        qint64 id;
    };
    const Liste listen[] = {{"curreklam1", page->basegrid1, "Produkt", QStringLiteral("A-100"), lang.left(50), 1, 10, 2, reklamiert},
                            {"curreklam2", page->basegrid2, "Artikel", QStringLiteral("B-7"), QStringLiteral("Blech"), 3,
                             4, 1, breklamiert}};
    for (const Liste& l : listen) {
        SCOPED_TRACE(l.alias);
        const db::Cursor& c = *form->session().cursor(QString::fromLatin1(l.alias));
        ASSERT_EQ(c.rowCount(), 1);
        EXPECT_EQ(c.value(0, c.fieldIndex(QStringLiteral("nr"))).toString().trimmed(), l.nr);
        EXPECT_EQ(c.value(0, c.fieldIndex(QStringLiteral("pos"))).toInt(), l.pos);
        EXPECT_EQ(c.value(0, c.fieldIndex(QStringLiteral("text"))).toString(), l.text);
        EXPECT_DOUBLE_EQ(c.value(0, c.fieldIndex(QStringLiteral("bestellmenge"))).toDouble(), l.menge);
        EXPECT_DOUBLE_EQ(c.value(0, c.fieldIndex(QStringLiteral("reklamiert"))).toDouble(), l.rekl);
        // The id is read as the last column whatever its name. The grid has five columns and
        // doesn't show it.
        EXPECT_EQ(c.value(0, c.fieldCount() - 1).toInt(), l.id) << "the position id comes last";
        QStringList kopf;
        for (int i = 0; i < l.grid->model()->columnCount(); ++i)
            kopf << l.grid->model()->headerData(i, Qt::Horizontal).toString();
        EXPECT_EQ(kopf, (QStringList{QStringLiteral("Nr"), QStringLiteral("Pos"), QString::fromLatin1(l.textSpalte),
                                     QStringLiteral("Bestellmenge"), QStringLiteral("Reklamiert")}))
            << "the id stays hidden";
    }
    // Listed anew on each visit.
    position(auf, 3, QStringLiteral("später reklamiert"), 1, 1);
    frame.zeigen(AdrSeite::Adressdaten);
    frame.zeigen(AdrSeite::Reklamationen);
    // The position was inserted while the form was open, so the second row can only come from
    // reading the table again on this visit.
    EXPECT_EQ(form->session().cursor(QStringLiteral("curreklam1"))->rowCount(), 2);
    EXPECT_EQ(page->basegrid1->model()->rowCount(), 2);
    if (GetParam() == db::Engine::SQLite)
        reviewShot(*form, QStringLiteral("reklamationen"));
    ASSERT_TRUE(form->cancelClick());
}

// A firm lists its own dispatches and those of its contacts that name it as their main
// address; a contact lists its own only, the mail merge's rows without a main address too.
TEST_P(AddressFormTest, PromotionalMaterialListsTheAddressOwnRowsAndThoseNamingItAsMainAddress) {
    const qint64 other = address({{QStringLiteral("adr_cmatch"), QStringLiteral("SCHULZE")}});
    auto material = [&](const QString& name) {
        return insert(QStringLiteral("material"), QStringLiteral("mat_nid"), {{QStringLiteral("mat_cbez"), name}});
    };
    const qint64 prospekt = material(QStringLiteral("Prospekt"));
    const qint64 katalog = material(QStringLiteral("Katalog"));
    // haupt is the main address the row names, or 0 for none. Whether a firm sees a contact's
    // dispatch hangs on this column.
    auto versand = [&](qint64 adr, qint64 haupt, qint64 mat, int menge, const QDate& tag) {
        return insert(QStringLiteral("matzuordnung"), QStringLiteral("mzu_nid"),
                      {{QStringLiteral("mzu_nadrid"), adr}, {QStringLiteral("mzu_nadrid2"), haupt}, {QStringLiteral("mzu_nmatid"), mat},
                       {QStringLiteral("mzu_nmenge"), menge}, {QStringLiteral("mzu_ddatum"), tag}});
    };
    // Inserted out of date order on purpose of the check below: 1 February, 10 January, 5 March,
    // plus a row of an unrelated address that neither list may show.
    const qint64 eigen = versand(firm, 0, prospekt, 3, QDate(2026, 2, 1));
    const qint64 ansprech = versand(contact, firm, katalog, 1, QDate(2026, 1, 10));
    const qint64 serienbrief = versand(contact, 0, prospekt, 2, QDate(2026, 3, 5));
    versand(other, 0, katalog, 9, QDate(2026, 1, 1));

    struct Case {
        const char* name;
        qint64 id;
        std::vector<qint64> rows;  // by date
    };
    // By date the contact's row of 10 January comes before the firm's own of 1 February. The row
    // of 5 March names no main address and is therefore missing from the firm's list.
    const std::vector<Case> cases = {
        {"firm", firm, {ansprech, eigen}},
        {"contact", contact, {ansprech, serienbrief}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto form = open(c.id);
        ASSERT_TRUE(form->geoeffnet()) << said().toStdString();
        form->show();
        form->seiten()->zeigen(AdrSeite::Werbematerial);
        auto* page = dynamic_cast<masters::AdrWerbematerial*>(form->seiten()->inhalt(AdrSeite::Werbematerial));
        ASSERT_NE(page, nullptr);
        const db::Cursor& cur = *form->session().cursor(QStringLiteral("curmaterial"));
        std::vector<qint64> rows;
        for (int r = 0; r < cur.rowCount(); ++r)
            rows.push_back(cur.value(r, cur.fieldIndex(QStringLiteral("nr"))).toInt());
        EXPECT_EQ(rows, c.rows);
        ASSERT_EQ(page->basegrid1->model()->rowCount(), int(c.rows.size()));
        // The first row is the same in both cases, the catalogue sent on 10 January with quantity
        // 1, so these two checks need no values per case.
        EXPECT_EQ(cur.value(0, cur.fieldIndex(QStringLiteral("material"))).toString(), QStringLiteral("Katalog"));
        EXPECT_EQ(cur.value(0, cur.fieldIndex(QStringLiteral("menge"))).toInt(), 1);
        ASSERT_TRUE(form->cancelClick());
    }
}

// Repeats each TEST_P above for every engine that test::engines() returns; the seal test is a
// plain TEST and runs once.
INSTANTIATE_TEST_SUITE_P(Engines, AddressFormTest, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
