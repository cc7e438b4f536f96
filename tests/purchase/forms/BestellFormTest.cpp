// The purchase document form: its opening by kind (number, texts, prices, links), its pages,
// a document opened as from the navigator, edited, saved and opened again, the record lock of
// two workstations and the double click on the empty tree.
#include "frame/core/AppContext.h"
#include "frame/core/GlobalSettings.h"
#include "frame/data/NumberRanges.h"
#include "frame/dialogs/ScriptedMessageService.h"
#include "frame/locks/RecordLocks.h"
#include "frame/locks/Sperren.h"
#include "frame/rights/Rights.h"
#include "frame/nav/EntryForms.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/RecordLockService.h"
#include "platform/db/SqlText.h"
#include "masters/MailElement.h"
#include "purchase/BestellJournal.h"
#include "purchase/BestellOeffnen.h"
#include "purchase/forms/BestellForm.h"
#include "purchase/Kopfsummen.h"
#include "purchase/forms/BestellStatusPanel.h"
#include "stock/Registration.h"
#include "purchase/forms/Registration.h"
#include "purchase/positions/PositionOeffnen.h"
#include "tests/purchase/PurchaseTenant.h"
#include "tests/stock/StockFixture.h"
#include "tests/support/Bildschirmfoto.h"
#include "tests/support/SchemaTables.h"
#include "tests/support/Tippen.h"
#include "ui/base/BaseButton.h"
#include "ui/base/BaseCheckBox.h"
#include "ui/base/BaseComboText.h"
#include "ui/base/BaseEdit.h"
#include "ui/base/BaseGrid.h"
#include "ui/base/BasePageFrame.h"
#include "ui/base/BaseTextBox.h"
#include "ui/base/Rollbereich.h"
#include "ui/base/entryparts/LookupRegistry.h"

#include "schema/Fields.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QToolButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <array>
#include <map>

using namespace mivo;
using db::Value;
using test::dec;
namespace F = mivo::fields;
namespace S = F::bestell;
namespace B = F::bestelldetails;

namespace {

// Decodes UTF-8, so field names, captions and messages with umlauts or the euro sign match the
// text of widgets and cursors.
QString n(const char* name) { return QString::fromUtf8(name); }

// Takes the place of the lock dialog: it returns a preset answer without opening a window and
// counts how often it was asked. Unless a test changes it, the answer is to open read-only.
class SperrAntworten : public frame::SperreDialogRunner {
public:
    int run(const frame::SperreContext&) override {
        ++gefragt;
        return antwort;
    }
    int antwort = frame::SperreReadOnly;
    int gefragt = 0;
};

// Runs once per database engine. Tests that open a form set the navigator state with vomKnoten()
// first and then call form(), because the form gets its type code and folder key from there.
class BestellFormTest : public ::testing::TestWithParam<db::Engine> {
protected:
    void SetUp() override {
        tenant_ = &test::PurchaseTenant::forEngine(GetParam());
        // Static, because gtest builds a new fixture for each test: the extra tables are created
        // once per engine and process, with slot 0 for SQLite and slot 1 for the other engine.
        static bool angelegt[2] = {false, false};
        bool& fertig = angelegt[GetParam() == db::Engine::SQLite ? 0 : 1];
        if (!fertig) {
            test::createSchemaTables(db(), {"notizen", "felder", "uiconfig", "columnsort", "berechtigungen", "versandart", "lieferbedingungen"});
            fertig = true;
        }
        f_ = std::make_unique<test::StockFixture>(db());
        purchase::forms::registerPurchaseFormServices();
        namespace N = F::nummern;
        // New documents draw their numbers from these ranges. Number 1 under the mask "B-####"
        // reads "B-0001"; price requests count separately under "PAN".
        for (const auto& [key, maske] : {std::pair{"BES", "B-####"}, std::pair{"PAN", "P-####"}})
            f_->insert(N::kTable, {{N::num_ckey, Value(key)}, {N::num_cmaske, Value(maske)}, {N::num_nvon, Value(1)},
                                   {N::num_nbis, Value(9999)}, {N::num_ntyp, Value(1)}});
        frame::appContext().user.nuserlogin = 1;
        frame::appContext().tenant.database = &db();
        // The lookup types of the header's boxes, as the navigator registry ships them.
        ui::setLookupTypeSource([](int code) -> std::optional<ui::LookupTypeRow> {
            // The third text is a filter on the table. Projects share "auftrag" with sales orders,
            // so code 777 is narrowed to auf_nstatus = 777; the other codes have no filter.
            static const std::map<int, std::array<const char*, 3>> typen = {{1, {"adresse", "adr_nid", ""}},
                                                                           {6, {"umsatzsteuer", "ums_nid", ""}},
                                                                           {3001, {"konten", "kon_nid", ""}},
                                                                           {7, {"lagerplatz", "lpl_nid", ""}},
                                                                           {8, {"person", "per_nid", ""}},
                                                                           {25, {"kostst", "kos_nid", ""}},
                                                                           {96, {"lieferbedingungen", "lbd_nid", ""}},
                                                                           {97, {"versandart", "vsd_nid", ""}},
                                                                           {992, {"bestell", "bes_nid", ""}},
                                                                           {777, {"auftrag", "auf_nid", "auf_nstatus = 777"}}};
            const auto it = typen.find(code);
            if (it == typen.end())
                return std::nullopt;
            ui::LookupTypeRow row;
            row.nstatus = code;
            row.key = QStringLiteral("R%1").arg(code);
            row.table = n(it->second[0]);
            row.idField = n(it->second[1]);
            row.filter = n(it->second[2]);
            return row;
        });
    }
    // Resets the process-wide state that SetUp and the tests touch. The setting "baumeinkauf" is
    // emptied so that the tree mode of one test does not reach the next, and "position2" is
    // removed because its handlers refer to variables of a finished test.
    void TearDown() override {
        ui::setLookupTypeSource({});
        frame::appContext().tenant.database = nullptr;
        frame::appContext().nav.akt_ntyp = 0;
        frame::appContext().nav.akt_ckey.clear();
        frame::saveglobsetting(QStringLiteral("baumeinkauf"), QString());
        nav::unregisterEntryForm(QStringLiteral("position2"));
    }
    db::Database& db() { return tenant_->db(); }
    // Sets what a click on a navigator node leaves behind. It has to run before form(), and again
    // before a form of another kind.
    void vomKnoten(int typ, const char* key) {
        frame::appContext().nav.akt_ntyp = typ;
        frame::appContext().nav.akt_ckey = n(key);
    }
    // The surroundings for calling bestellOeffnen() without a form. Type and key are passed
    // explicitly instead of through the navigator state, and the date is fixed, so the result does
    // not depend on the day of the run.
    purchase::BestellUmgebung umgebung(int typ, const char* key) { return {typ, n(key), 0, 1, QDate(2026, 3, 2)}; }
    // Without locks and dialog the form opens with no record locking at all. The setup stores both
    // as plain pointers, so a caller that passes them must keep them alive longer than the form.
    std::unique_ptr<purchase::forms::BestellForm> form(const purchase::BestellAufruf& a, frame::RecordLocks* locks = nullptr,
                                                       frame::SperreDialogRunner* dialog = nullptr) {
        ui::FormSetup setup;
        setup.database = &db();
        setup.locks = locks;
        setup.lockDialog = dialog;
        auto f = std::make_unique<purchase::forms::BestellForm>(setup, a);
        f->resize(1200, 800);
        return f;
    }
    QString draw(const char* key) {
        frame::NeueNummer a;
        a.ckey = n(key);
        a.lentguelt = true;
        return frame::neue_nummer(db(), a);
    }
    test::PurchaseTenant* tenant_ = nullptr;
    std::unique_ptr<test::StockFixture> f_;
};

}  // namespace

// The opening as a table of the callers' patterns.
TEST_P(BestellFormTest, TheOpeningFollowsTheCallersPatternAndTheKind) {
    namespace A = F::auftrag;
    namespace T = F::texte;
    namespace W = F::waehrung;
    const qint64 auftrag = f_->insert(A::kTable, {{A::auf_nstatus, Value(11)}, {A::auf_cfaufnr, Value("A-100")}});
    // Text blocks of every kind, marked for every document kind.
    const int arten[] = {1, 2, 8, 10, 11, 12, 13, 14, 15};
    // One block per text kind, marked for the four document kinds. The text carries its kind's
    // number, so a block landing in the wrong header field shows in the comparison.
    for (int art : arten)
        f_->insert(T::kTable, {{T::txt_ntyp, Value(art)}, {T::txt_mtxt, Value(QStringLiteral("Text %1").arg(art))},
                               {T::txt_lbes, Value(true)}, {T::txt_lpa, Value(true)}, {T::txt_lrs, Value(true)}, {T::txt_lbsl, Value(true)}});
    // Takes the first number of the price requests, so the second case has to move on to "P-0002".
    f_->insert(S::kTable, {{S::bes_nstatus, Value(1)}, {S::bes_nextid, Value("P-0001")}});
    // A price request holding an order's number. The new order must still get "B-0001", since a
    // number counts as taken only within its own kind.
    f_->insert(S::kTable, {{S::bes_nstatus, Value(1)}, {S::bes_nextid, Value("B-0001")}});  // another kind
    const qint64 wae = f_->insert(W::kTable, {{W::wae_nfaktor, Value(dec("1.5"))}});
    // An existing order in a currency with factor 1.5, with two texts edited by hand. Refilling
    // the texts must overwrite both.
    const qint64 alt = f_->insert(S::kTable, {{S::bes_nstatus, Value(0)}, {S::bes_nextid, Value("B-0900")}, {S::bes_nwaeid, Value(wae)},
                                              {S::bes_mvort, Value("von Hand")}, {S::bes_msonst2, Value("von Hand")}});
    // Has home prices only, so opening fills in the foreign ones: 8 x 1.5 = 12, 10 x 1.5 = 15 and
    // 9 x 1.5 = 13.5.
    const qint64 ohne = f_->insert(B::kTable, {{B::bdt_nbesid, Value(alt)}, {B::bdt_npreis, Value(dec("8"))}, {B::bdt_npreis2, Value(dec("10"))},
                                               {B::bdt_npreiso, Value(dec("9"))}});
    // Already has a foreign list price of 7. It must stay, although 10 x 1.5 would give 15.
    const qint64 mit = f_->insert(B::kTable, {{B::bdt_nbesid, Value(alt)}, {B::bdt_npreis2, Value(dec("10"))}, {B::bdt_npreis2w, Value(dec("7"))}});

    struct Fall {
        const char* name;
        purchase::BestellAufruf aufruf;
        int typ;
        const char* key;
        std::function<void(db::DataSession&, const purchase::BestellStand&)> pruefen;
    };
    // Reads the nine text fields in the order of the text kinds in `arten`: the fifth field,
    // bes_mgrusst, must hold the block of kind 11, "Text 11".
    const auto texte = [](db::Cursor& c) {
        QStringList t;
        for (const char* f : {S::bes_mvort, S::bes_mendt, S::bes_mpreist, S::bes_mpreisb, S::bes_mgrusst, S::bes_mglobal, S::bes_mbautxt,
                              S::bes_msonst1, S::bes_msonst2})
            t << c.value(n(f)).toString();
        return t;
    };
    const QStringList erwartet{"Text 1", "Text 2", "Text 8", "Text 10", "Text 11", "Text 12", "Text 13", "Text 14", "Text 15"};
    const std::vector<Fall> faelle = {
        {"new order for a sales order", {0, 5, 0, 0, auftrag}, 12, "BES",
         [&](db::DataSession& s, const purchase::BestellStand& st) {
             db::Cursor& c = *s.cursor(n(S::kTable));
             // The sales order's number is shown at once while its id stays 0 in the unsaved
             // document.
             EXPECT_EQ(c.value(n(S::bes_naufid)).toInt(), 0) << "linked on the first save";
             EXPECT_EQ(c.value(n(S::bes_caufnr)).toString().trimmed(), QStringLiteral("A-100"));
             EXPECT_EQ(c.value(n(S::bes_nextid)).toString().trimmed(), QStringLiteral("B-0001")) << "a price request's number does not count";
             EXPECT_EQ(texte(c), erwartet);
             EXPECT_EQ(st.caption, QStringLiteral("Bestellung"));
             EXPECT_FALSE(st.abbrechenGesperrt);
         }},
        {"price request whose number is taken", {}, 19, "PAN",
         [&](db::DataSession& s, const purchase::BestellStand& st) {
             EXPECT_EQ(s.cursor(n(S::kTable))->value(n(S::bes_nextid)).toString().trimmed(), QStringLiteral("P-0002"));
             EXPECT_EQ(draw("PAN"), QStringLiteral("P-0003")) << "the taken number was consumed, the shown one not";
             EXPECT_EQ(st.nstatus, 1);
         }},
        {"contract work has no texts", {}, 3012, "BES",
         [&](db::DataSession& s, const purchase::BestellStand& st) {
             EXPECT_EQ(st.nstatus, 3);
             // Nine empty strings, one per text field: no block is filled in, although the blocks
             // exist and the other kinds get them.
             EXPECT_EQ(texte(*s.cursor(n(S::kTable))), QStringList(9));
         }},
        {"existing with texts refilled and foreign prices", {alt, -1, 0, 0, 0, true}, 12, "BES",
         [&](db::DataSession& s, const purchase::BestellStand& st) {
             db::Cursor& c = *s.cursor(n(S::kTable));
             EXPECT_EQ(texte(c), erwartet) << "also the texts edited by hand";
             EXPECT_TRUE(st.abbrechenGesperrt);
             EXPECT_EQ(c.value(n(S::bes_nfaktor)).toDecimal(), dec("1.5"));
             db::Cursor& p = *s.cursor(n(purchase::kPositionen));
             // value() reads the current row, so the cursor is moved to each position before its
             // prices are compared.
             ASSERT_TRUE(p.locateById(ohne));
             EXPECT_EQ(p.value(n(B::bdt_npreisw)).toDecimal(), dec("12"));
             EXPECT_EQ(p.value(n(B::bdt_npreis2w)).toDecimal(), dec("15"));
             EXPECT_EQ(p.value(n(B::bdt_npreisow)).toDecimal(), dec("13.5"));
             ASSERT_TRUE(p.locateById(mit));
             EXPECT_EQ(p.value(n(B::bdt_npreis2w)).toDecimal(), dec("7")) << "a foreign list price stays";
         }},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        // Each case gets its own session and message service. Nothing is saved, so buffered
        // changes of one case cannot show up in the next, and a message is reported under the case
        // that caused it.
        db::DataSession session(db());
        frame::ScriptedMessageService m;
        const std::optional<purchase::BestellStand> st = purchase::bestellOeffnen(session, fall.aufruf, umgebung(fall.typ, fall.key));
        ASSERT_TRUE(st);
        fall.pruefen(session, *st);
        EXPECT_TRUE(m.shownTexts().isEmpty()) << m.shownTexts().join(u'|').toStdString();
    }

    // Documents that are gone: the number of a deleted one, else the id; nothing opens.
    const qint64 weg = f_->insert(S::kTable, {{S::bes_nextid, Value("B-0777")}});
    // The row is flagged as deleted, not removed, so its number can still be told. The literal for
    // true comes from the database object because the engines write it differently.
    db().exec(db::sqlText(u"UPDATE {} SET \"row_deleted\" = %1 WHERE {} = ?", S::kTable, S::bes_nid).arg(db().trueLiteral()), {weg});
    // The flagged row is reported by its number "B-0777"; for an id that was never stored only the
    // id can be named. In both cases the result is empty.
    for (const auto& [id, text] : {std::pair{weg, QStringLiteral("B-0777 wurde zwischenzeitlich gelöscht")},
                                   std::pair{qint64(987654), QStringLiteral("987654 nicht gefunden")}}) {
        db::DataSession session(db());
        frame::ScriptedMessageService m;
        EXPECT_FALSE(purchase::bestellOeffnen(session, {id}, umgebung(12, "BES")));
        EXPECT_EQ(m.shownTexts(), QStringList{text});
    }
}

// An order and a price request opened as from their navigator nodes, edited, saved with OK and
// opened again; the pages follow the kind.
TEST_P(BestellFormTest, AnOrderAndAPriceRequestAreOpenedEditedSavedAndReopened) {
    namespace A = F::adresse;
    // The free-shipping limit of 500 shows up in the form's label as "500,00 €".
    const qint64 lieferant = f_->insert(A::kTable, {{A::adr_cname, Value("Stahlhandel Nord")}, {A::adr_nversandfrei, Value(dec("500"))}});
    struct Fall {
        const char* name;
        int typ;
        const char* key;
        const char* caption;
        bool rechnungen;
        const char* shot;
    };
    const Fall faelle[] = {{"order", 12, "BES", "Bestellung", true, "bestellung.png"},
                           {"price request", 19, "PAN", "Preisanfrage", false, "preisanfrage.png"}};
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        vomKnoten(fall.typ, fall.key);
        qint64 id = 0;
        QString nummer;
        {
            // Id 0 asks for a new document; the third value is the supplier it is made for. The
            // form lives in its own block, so it is gone before the document is opened again and
            // the second form has to read from the database.
            auto f = form({0, 0, lieferant});
            ASSERT_TRUE(f->geoeffnet());
            EXPECT_TRUE(f->windowTitle().endsWith(QString::fromUtf8(fall.caption)));
            // seite() gives a negative index for a page the form does not have; a price request
            // has no invoices page.
            EXPECT_EQ(f->seite(QStringLiteral("Rechnungen/Gutschriften")) >= 0, fall.rechnungen);
            EXPECT_EQ(f->seite(QStringLiteral("Daten")), 0);
            EXPECT_EQ(f->versandkostenfrei()->text(), QStringLiteral("Versandkostenfrei ab einem Bestellwert von 500,00 €"));
            auto* betreff = f->findChild<ui::BaseTextBox*>(n(S::bes_cbetreff));
            ASSERT_TRUE(betreff);
            test::tippen(betreff, QStringLiteral("Bleche für Halle 3"));
            db::Cursor& c = *f->session().cursor(n(S::kTable));
            // Typed text reaches the cursor's buffer before anything is saved.
            EXPECT_EQ(c.value(n(S::bes_cbetreff)).toString().trimmed(), QStringLiteral("Bleche für Halle 3"));
            c.setValue(n(S::bes_dldate), QDate(2026, 4, 1));
            ASSERT_TRUE(f->findChild<ui::BaseEdit*>(n(S::bes_mvermerk)));
            c.setValue(n(S::bes_mvermerk), QStringLiteral("Nur mit Zeugnis 3.1\nAnlieferung Tor 2"));
            // Pictures are taken only when the environment variable names a folder; a normal run
            // never shows the form here.
            if (const QString ordner = qEnvironmentVariable("MIVO_BESTELL_SHOTS"); !ordner.isEmpty()) {
                f->show();
                test::bildschirmfoto(QDir(ordner).filePath(QString::fromUtf8(fall.shot)));
            }
            frame::ScriptedMessageService m;
            // A Yes stands ready in case saving asks a question. If saving fails, the texts shown
            // appear in the failure message.
            m.answerMessage(frame::ResultYes);
            ASSERT_TRUE(f->okClick()) << m.shownTexts().join(u'|').toStdString();
            // Read after okClick() and inside the block: a new document has its id only once
            // stored, and the cursor goes away with the form.
            id = c.id();
            nummer = f_->value(S::kTable, id, S::bes_nextid).toString().trimmed();
        }
        // The type code opens the kind and the kind is what gets stored: 12 gives status 0, 19
        // gives status 1.
        EXPECT_EQ(f_->value(S::kTable, id, S::bes_nstatus).toInt(), fall.typ == 12 ? 0 : 1);
        EXPECT_FALSE(nummer.isEmpty());
        auto g = form({id});
        ASSERT_TRUE(g->geoeffnet());
        EXPECT_EQ(g->findChild<ui::BaseTextBox*>(n(S::bes_cbetreff))->text().trimmed(), QStringLiteral("Bleche für Halle 3"));
        EXPECT_EQ(g->findChild<ui::BaseEdit*>(n(S::bes_mvermerk))->toPlainText(), QStringLiteral("Nur mit Zeugnis 3.1\nAnlieferung Tor 2"));
        // A stored document puts its number before the caption, for example "B-0001 Bestellung".
        EXPECT_EQ(g->windowTitle(), nummer + QLatin1Char(' ') + QString::fromUtf8(fall.caption));
    }
}

// A second workstation opening the document meets the lock and may open it read-only; a new
// document is registered in the lock table before the position editor opens on it.
TEST_P(BestellFormTest, TheSecondWorkstationMeetsTheLockAndCopyLocksBeforeTheEditor) {
    // Two lock services on one database stand for two workstations. The locks and the dialog are
    // declared before the forms that point to them, so they are destroyed after them.
    auto dienstA = db::RecordLockService::open(tenant_->scratch().info());
    auto dienstB = db::RecordLockService::open(tenant_->scratch().info());
    frame::RecordLocks a(db(), *dienstA), b(db(), *dienstB);
    SperrAntworten dialog;
    const qint64 id = f_->insert(S::kTable, {{S::bes_nstatus, Value(0)}, {S::bes_nextid, Value("B-0500")}});
    vomKnoten(12, "BES");
    auto erste = form({id}, &a, &dialog);
    ASSERT_TRUE(erste->geoeffnet());
    EXPECT_TRUE(erste->holdsLock());
    // The first form still holds the lock, so the dialog is asked once. Its read-only answer lets
    // the second form open, but without write access.
    auto zweite = form({id}, &b, &dialog);
    ASSERT_TRUE(zweite->geoeffnet());
    EXPECT_EQ(dialog.gefragt, 1);
    EXPECT_TRUE(zweite->lreadonly());
    // Both forms are closed before the next part, so no lock of the first document is held while
    // the new one is tested.
    zweite.reset();
    erste.reset();

    // A new document: "Kopieren" saves it and takes the lock before the editor opens.
    frame::RecordLocks::Status waehrendEditor = frame::RecordLocks::Status::Held;
    QVariantList editorArgs;
    nav::registerEntryForm(QStringLiteral("position2"), [&](const nav::EntryFormCall& call) {
        editorArgs = call.args;
        const qint64 besid = call.args.value(1).toLongLong();
        // The second workstation tries to claim the document from inside the editor call, the one
        // moment that shows whether the lock was already there. The status starts as Held, the
        // failing value, so an editor that never opens fails the test too.
        waehrendEditor = b.claim(n(S::kTable), besid, 99, QDateTime::currentDateTime()).status;
        return true;
    });
    auto neu = form({}, &a, &dialog);
    ASSERT_TRUE(neu->geoeffnet());
    EXPECT_FALSE(neu->holdsLock()) << "nothing stored yet";
    frame::ScriptedMessageService m;
    m.answerMessage(frame::ResultYes);  // no delivery date: go on
    neu->positionsbefehl(QStringLiteral("Kopieren"));
    ASSERT_EQ(editorArgs.size(), 3);
    // A position needs a stored document to belong to, so the id handed to the editor must already
    // be a real one.
    EXPECT_GT(editorArgs.value(1).toLongLong(), 0);
    EXPECT_TRUE(neu->holdsLock());
    EXPECT_NE(waehrendEditor, frame::RecordLocks::Status::Held) << "another workstation cannot take it";
}

// In tree mode: a document without positions shows "Keine Position"; its double click opens a
// new position; a sent document refuses renumbering.
TEST_P(BestellFormTest, TheEmptyTreeOffersANewPositionOnDoubleClick) {
    frame::saveglobsetting(QStringLiteral("baumeinkauf"), QStringLiteral("1"));
    const qint64 id = f_->insert(S::kTable, {{S::bes_nstatus, Value(0)}, {S::bes_nextid, Value("B-0600")}, {S::bes_dldate, Value(QDate(2026, 5, 1))}});
    vomKnoten(12, "BES");
    QVariantList editorArgs;
    qint64 neu = 0;
    // The editor stores a new position and hands its id back.
    nav::registerEntryForm(QStringLiteral("position2"), [&](const nav::EntryFormCall& call) {
        // Plays the editor: it stores a position itself and leaves the new id in nbdtid(), which
        // is how the form learns which row to make current.
        editorArgs = call.args;
        neu = f_->insert(B::kTable, {{B::bdt_nbesid, Value(id)}, {B::bdt_npos, Value("001")}});
        purchase::positions::nbdtid() = neu;
        return true;
    });
    auto f = form({id});
    ASSERT_TRUE(f->geoeffnet());
    // The form is never shown, so isVisible() would be false for every child. isVisibleTo() asks
    // whether the tree would appear once the form does.
    ASSERT_TRUE(f->positionsbaum()->isVisibleTo(f.get()));
    ASSERT_EQ(f->positionsbaum()->topLevelItemCount(), 1);
    QTreeWidgetItem* leer = f->positionsbaum()->topLevelItem(0);
    EXPECT_EQ(leer->text(0), QStringLiteral("Keine Position"));
    frame::ScriptedMessageService m;
    // Sends the signal directly, which needs no mouse position and no shown window.
    emit f->positionsbaum()->itemDoubleClicked(leer, 0);
    // The arguments are the position's id, the document and the position to copy from. The zeros
    // mean a new position without a template.
    EXPECT_EQ(editorArgs, (QVariantList{qint64(0), id, qint64(0)}));
    EXPECT_EQ(f->session().cursor(QString::fromLatin1(purchase::kPositionen))->id(), neu) << "the new position is current";
    EXPECT_TRUE(f->befehl(QStringLiteral("Neue Gruppe"))->isVisibleTo(f.get()));
}

// In tree mode an order shows its ungrouped position first, then the group's heading with its
// total over the positions indented below it, as the form's columns show them.
TEST_P(BestellFormTest, TheTreeShowsAGroupHeadingWithItsTotalOverItsPositions) {
    namespace G = F::posgruppen;
    namespace A = F::adresse;
    frame::saveglobsetting(QStringLiteral("baumeinkauf"), QStringLiteral("1"));
    const qint64 lieferant = f_->insert(A::kTable, {{A::adr_cmatch, Value("NORD")}, {A::adr_cname, Value("Stahlhandel Nord")}});
    const qint64 id = f_->insert(S::kTable, {{S::bes_nstatus, Value(0)}, {S::bes_nextid, Value("B-0800")}, {S::bes_nadrid, Value(lieferant)},
                                             {S::bes_cbetreff, Value("Rahmen Halle 3")}, {S::bes_dldate, Value(QDate(2026, 5, 4))}});
    const qint64 gruppe = f_->insert(G::kTable, {{G::pog_nbesid, Value(id)}, {G::pog_cpos, Value("1")}, {G::pog_cgrp, Value("Profile")},
                                                 {G::pog_nsort, Value(1)}});
    // Group 0 means ungrouped. The group's total is 2 x 10.50 + 3 x 1.10 = 21.00 + 3.30 = 24.30,
    // and the ungrouped position gives 1 x 1234.5. That one is inserted last, so its place at the
    // top cannot come from the order of storing.
    const struct {
        const char* pos;
        qint64 gruppe;
        const char* menge;
        const char* preis;
        const char* text;
    } positionen[] = {{"001", gruppe, "2", "10.50", "Rohr 40 x 40 x 3"}, {"002", gruppe, "3", "1.10", "Winkel 30 x 30"},
                      {"003", 0, "1", "1234.5", "Zuschnitt und Transport"}};
    for (const auto& p : positionen)
        f_->insert(B::kTable, {{B::bdt_nbesid, Value(id)}, {B::bdt_npos, Value(p.pos)}, {B::bdt_npogid, Value(p.gruppe)},
                               {B::bdt_nmenge, Value::numeric(dec(p.menge), 3)}, {B::bdt_npreis, Value::numeric(dec(p.preis), 2)},
                               {B::bdt_mpos, Value(p.text)}});
    // Gives position "001" a date and leaves "003" without one, so the tree has to show both a
    // formatted date and an empty cell.
    db().exec(db::sqlText(u"UPDATE {} SET {} = ? WHERE {} = ?", B::kTable, B::bdt_dldate, B::bdt_npos), {QDate(2026, 5, 20), QStringLiteral("001")});
    vomKnoten(12, "BES");
    auto f = form({id});
    ASSERT_TRUE(f->geoeffnet());
    QTreeWidget* baum = f->positionsbaum();
    ASSERT_EQ(baum->topLevelItemCount(), 2);
    QStringList kopf;
    // Columns are looked up by their caption, so the checks hold when the columns are arranged
    // differently.
    for (int i = 0; i < baum->columnCount(); ++i)
        kopf << baum->headerItem()->text(i);
    const int gp = int(kopf.indexOf(QStringLiteral("GP")));
    const int artikel = int(kopf.indexOf(QStringLiteral("Artikel")));
    ASSERT_GE(gp, 0);
    QTreeWidgetItem* ohne = baum->topLevelItem(0);
    EXPECT_EQ(ohne->text(gp), QStringLiteral("1.234,50"));
    EXPECT_EQ(ohne->text(int(kopf.indexOf(QStringLiteral("Termin")))), QString()) << "no date, no text";
    QTreeWidgetItem* kopfzeile = baum->topLevelItem(1);
    // A heading carries its group's id negated, which keeps it apart from a position that happens
    // to have the same id.
    EXPECT_EQ(kopfzeile->data(0, Qt::UserRole).toLongLong(), -gruppe);
    EXPECT_EQ(kopfzeile->text(artikel), QStringLiteral("Profile"));
    EXPECT_EQ(kopfzeile->text(gp), QStringLiteral("24,30"));
    EXPECT_TRUE(kopfzeile->font(0).bold());
    ASSERT_EQ(kopfzeile->childCount(), 2);
    EXPECT_EQ(kopfzeile->child(1)->text(artikel), QStringLiteral("Winkel 30 x 30"));
    EXPECT_EQ(kopfzeile->child(0)->text(int(kopf.indexOf(QStringLiteral("Termin")))), QStringLiteral("20.05.2026"));
    if (const QString ordner = qEnvironmentVariable("MIVO_BESTELL_SHOTS"); !ordner.isEmpty()) {
        f->show();
        test::bildschirmfoto(QDir(ordner).filePath(QStringLiteral("bestellbaum.png")));
    }
}

// Opened as the program opens it, the data page's position list takes the page's free height.
// On a screen of 1366×768 the header leaves it none: scrolled down to it, the list fills the
// page with rows instead of a strip of three. On a large screen the page stands unscrolled with
// its rows.
TEST_P(BestellFormTest, ThePositionListTakesTheFreeHeightOfItsPage) {
    const qint64 id = f_->insert(S::kTable, {{S::bes_nstatus, Value(0)}, {S::bes_nextid, Value("B-0810")}});
    // Thirty positions, "001" to "030", are more than the list can show at once, so the rows
    // counted below are limited by its height and not by the data.
    for (int i = 1; i <= 30; ++i)
        f_->insert(B::kTable, {{B::bdt_nbesid, Value(id)}, {B::bdt_npos, Value(QStringLiteral("%1").arg(i, 3, 10, QLatin1Char('0')))},
                               {B::bdt_nmenge, Value::numeric(dec("1"), 3)}, {B::bdt_mpos, Value(QStringLiteral("Position %1").arg(i))}});
    vomKnoten(12, "BES");
    // `zeilen` is the least number of fully visible rows, `rollt` whether the page itself has to
    // scroll. The small screen must reach 8 rows after scrolling, the large one 6 without.
    const struct {
        QRect frei;
        int zeilen;
        bool rollt;
    } faelle[] = {{QRect(0, 0, 1366, 768), 8, true}, {QRect(0, 0, 1920, 1200), 6, false}};
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.frei.width());
        ui::FormSetup setup;
        setup.database = &db();
        auto f = std::make_unique<purchase::forms::BestellForm>(setup, purchase::BestellAufruf{id});
        ASSERT_TRUE(f->geoeffnet());
        f->show();
        auto* holder = f->findChild<ui::Rollbereich*>(QStringLiteral("formInhalt"));
        ASSERT_NE(holder, nullptr);
        // Fits the window to the rectangle of the case instead of the real screen, so the result
        // does not depend on the machine.
        holder->fensterEinpassen(*f, fall.frei);
        // Lets the pending layout work finish; sizes read before it could still be those of the
        // old window.
        QApplication::processEvents();
        auto* seite = f->findChild<ui::Rollbereich*>(QStringLiteral("scrDaten"));
        ASSERT_NE(seite, nullptr);
        ui::BaseGrid* liste = f->positionsliste();
        ASSERT_TRUE(liste->isVisibleTo(f.get()));
        EXPECT_EQ(seite->verticalScrollBar()->maximum() > 0, fall.rollt);
        // Scrolled down to the list as a user scrolls the page.
        seite->verticalScrollBar()->setValue(seite->verticalScrollBar()->maximum());
        QApplication::processEvents();
        int zeilen = 0;
        for (int r = 0; r < liste->model()->rowCount(); ++r) {
            const QRect zeile = liste->visualRect(liste->model()->index(r, 0));
            // The list lies inside a page that scrolls as well. A row counts only if it is whole
            // in the list's own view and, converted to the page's coordinates, whole in the page's
            // view too.
            const QRect imSeitenblick(liste->viewport()->mapTo(seite->viewport(), zeile.topLeft()), zeile.size());
            zeilen += liste->viewport()->rect().contains(zeile) && seite->viewport()->rect().contains(imSeitenblick);
        }
        EXPECT_GE(zeilen, fall.zeilen) << "the list is " << liste->height() << " high in a page view of " << seite->viewport()->height();
        // Closes the shown window before the next screen size is tried.
        EXPECT_TRUE(f->cancelClick());
    }
}

// The family list of a price request: its successors, their successors, then its predecessor;
// a double click opens the row's document. An order does without the list.
TEST_P(BestellFormTest, TheFamilyListShowsSuccessorsThenThePredecessor) {
    const qint64 vorgaenger = f_->insert(S::kTable, {{S::bes_nstatus, Value(11)}, {S::bes_nextid, Value("M-1")}});
    const qint64 id = f_->insert(S::kTable, {{S::bes_nstatus, Value(1)}, {S::bes_nextid, Value("P-5")}, {S::bes_ndach, Value(vorgaenger)}});
    // bes_ndach names the document a row was made from. That gives the chain M-1, P-5, B-5, B-6,
    // with B-7 as a second child of M-1.
    const qint64 kind = f_->insert(S::kTable, {{S::bes_nstatus, Value(0)}, {S::bes_nextid, Value("B-5")}, {S::bes_ndach, Value(id)},
                                               {S::bes_dbdate, Value(QDate(2026, 3, 9))}});
    f_->insert(S::kTable, {{S::bes_nstatus, Value(0)}, {S::bes_nextid, Value("B-6")}, {S::bes_ndach, Value(kind)}});
    f_->insert(S::kTable, {{S::bes_nstatus, Value(0)}, {S::bes_nextid, Value("B-7")}, {S::bes_ndach, Value(vorgaenger)}});  // a sibling
    QVariantList geoeffnet;
    nav::registerEntryForm(QStringLiteral("bestell"), [&](const nav::EntryFormCall& call) {
        geoeffnet = call.args;
        return true;
    });
    // P-5 lists B-5, then B-5's own successor B-6, then M-1. The sibling B-7 must not appear. The
    // order B-5 has relatives too, yet it shows no list.
    const struct {
        int typ;
        const char* key;
        qint64 besid;
        QStringList nummern;
    } faelle[] = {{19, "PAN", id, {QStringLiteral("B-5"), QStringLiteral("B-6"), QStringLiteral("M-1")}}, {12, "BES", kind, {}}};
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.typ);
        vomKnoten(fall.typ, fall.key);
        auto f = form({fall.besid});
        ASSERT_TRUE(f->geoeffnet());
        QTableWidget* liste = f->familienliste();
        // The order may have no list at all or a hidden one; both pass.
        EXPECT_EQ(liste && liste->isVisibleTo(f.get()), !fall.nummern.isEmpty());
        if (fall.nummern.isEmpty() || !liste)
            continue;
        QStringList nummern;
        for (int i = 0; i < liste->rowCount(); ++i)
            nummern << liste->item(i, 0)->text();
        EXPECT_EQ(nummern, fall.nummern);
        EXPECT_EQ(liste->item(0, 1)->text(), QStringLiteral("09.03.2026"));
        emit liste->cellDoubleClicked(0, 0);
        // Row 0 is B-5, so the double click must hand over that document's id and nothing else.
        EXPECT_EQ(geoeffnet, QVariantList{kind});
    }
    nav::unregisterEntryForm(QStringLiteral("bestell"));
}

// The window of important notes: on an order the supplier's notes marked for purchase orders
// and the document's own, on a price request only its own; the page "Texte" closes it.
TEST_P(BestellFormTest, TheWindowOfImportantNotesFollowsTheKind) {
    namespace A = F::adresse;
    namespace N = F::notizen;
    const qint64 lieferant = f_->insert(A::kTable, {{A::adr_cmatch, Value("NORD")}});
    const qint64 bestellung = f_->insert(S::kTable, {{S::bes_nstatus, Value(0)}, {S::bes_nadrid, Value(lieferant)}});
    const qint64 anfrage = f_->insert(S::kTable, {{S::bes_nstatus, Value(1)}, {S::bes_nadrid, Value(lieferant)}});
    // For the order two notes qualify: the supplier's note that is both important and marked for
    // orders, and the order's own important one, which needs no such mark. For the price request
    // its own note is left; the supplier's are ignored, and the one made of blanks is not counted.
    const struct {
        qint64 adresse, besid;
        bool wichtig, bestellungen;
        const char* text;
    } notizen[] = {{lieferant, 0, true, true, "Nur gegen Vorkasse"},   {lieferant, 0, true, false, "Nur im Verkauf"},
                   {lieferant, 0, false, true, "Nicht wichtig"},       {0, bestellung, true, false, "Termin telefonisch bestätigen"},
                   {0, anfrage, true, false, "Angebot bis Freitag"},  {0, anfrage, true, false, "  "}};
    for (const auto& x : notizen)
        f_->insert(N::kTable, {{N::not_nadrid, Value(x.adresse)}, {N::not_nbesid, Value(x.besid)}, {N::not_wichtig, Value(x.wichtig)},
                               {N::not_lbest, Value(x.bestellungen)}, {N::not_text, Value(x.text)}, {N::not_cuserkz, Value("AB")},
                               {N::not_datum, Value(QDate(2026, 2, 3))}});
    const struct {
        int typ;
        const char* key;
        qint64 besid;
        const char* caption;
        QStringList texte;
    } faelle[] = {{12, "BES", bestellung, "Wichtige Hinweise (2)", {"Nur gegen Vorkasse", "Termin telefonisch bestätigen"}},
                  {19, "PAN", anfrage, "Wichtige Hinweise (1)", {"Angebot bis Freitag"}}};
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.typ);
        vomKnoten(fall.typ, fall.key);
        auto f = form({fall.besid});
        ASSERT_TRUE(f->geoeffnet());
        QWidget* fenster = f->hinweise();
        ASSERT_TRUE(fenster);
        EXPECT_EQ(fenster->windowTitle(), QString::fromUtf8(fall.caption));
        const QString text = fenster->findChild<QPlainTextEdit*>()->toPlainText();
        QStringList gezeigt;
        // The window puts a line with date and initials to each note and separates notes with
        // dashes. Dropping these and the blank lines leaves the note texts in their order.
        for (const QString& zeile : text.split(u'\n'))
            if (!zeile.isEmpty() && !zeile.startsWith(u'-') && !zeile.startsWith(QStringLiteral("03.02.2026 AB")))
                gezeigt << zeile;
        EXPECT_EQ(gezeigt, fall.texte);
        EXPECT_TRUE(text.startsWith(QStringLiteral("03.02.2026 AB\n")));
        f->seiten()->setCurrentIndex(f->seite(QStringLiteral("Texte")));
        // hinweise() returns null while the window is closed.
        EXPECT_FALSE(f->hinweise()) << "the page closes it";
        // A click on the surface of the page "Daten" opens it again.
        f->seiten()->setCurrentIndex(0);
        QWidget* daten = f->seiten()->widget(0)->findChild<QWidget*>(QStringLiteral("Page1"));  // inside its scrolled holder
        ASSERT_TRUE(daten);
        // A hand-made press near the corner, sent straight to the page, since no real pointer
        // takes part in the test.
        QMouseEvent klick(QEvent::MouseButtonPress, QPointF(2, 2), daten->mapToGlobal(QPointF(2, 2)), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(daten, &klick);
        ASSERT_TRUE(f->hinweise());
        EXPECT_EQ(f->hinweise()->windowTitle(), QString::fromUtf8(fall.caption));
    }
}

// Bad input in the lookups of the page "Daten": a blocked supplier is told on opening and
// refused in the box, an unknown one is cleared without taking anything over, a project number
// without project is "Nicht gefunden" and keeps its text, and whichever of VAT rate and expense
// account was changed last is cleared when their kinds differ.
TEST_P(BestellFormTest, TheHeaderLookupsRefuseBlockedSuppliersUnknownProjectsAndMismatchingKinds) {
    namespace A = F::adresse;
    namespace U = F::umsatzsteuer;
    namespace K = F::konten;
    namespace AU = F::auftrag;
    namespace KA = F::kategorien;
    namespace Z = F::katzuordnung;
    const qint64 gesperrt = f_->insert(A::kTable, {{A::adr_cmatch, Value("SPERR")}, {A::adr_lsperre2, Value(true)},
                                                   {A::adr_msperre, Value("zahlt nicht")}});
    const qint64 zweiter = f_->insert(A::kTable, {{A::adr_cmatch, Value("GESPERRT")}, {A::adr_lsperre2, Value(true)},
                                                  {A::adr_msperre, Value("Insolvenz")}});
    const qint64 kreditoren = f_->insert(KA::kTable, {{KA::kat_nart, Value(2)}});
    for (qint64 adresse : {gesperrt, zweiter})
        f_->insert(Z::kTable, {{Z::akt_nstatus, Value(1)}, {Z::akt_nkatid, Value(kreditoren)}, {Z::akt_nzuord, Value(adresse)}});
    // Rates and accounts each have a kind: "19 %" and account 3400 are kind 1, "Ausland" and
    // account 3425 kind 2. Mixing the two kinds produces the mismatch.
    const qint64 ust = f_->insert(U::kTable, {{U::ums_nart, Value(1)}, {U::ums_cbez, Value("19 %")}});
    f_->insert(U::kTable, {{U::ums_nart, Value(2)}, {U::ums_cbez, Value("Ausland")}});
    const qint64 passend = f_->insert(K::kTable, {{K::kon_nust, Value(1)}, {K::kon_ckonto, Value("3400")}});
    f_->insert(K::kTable, {{K::kon_nust, Value(2)}, {K::kon_ckonto, Value("3425")}});
    const qint64 projekt = f_->insert(AU::kTable, {{AU::auf_nstatus, Value(777)}, {AU::auf_cfaufnr, Value("PR-7")}});
    // In the same table as the project but with another status, so the project lookup's filter
    // must keep it out: typing "A-7" finds nothing.
    f_->insert(AU::kTable, {{AU::auf_nstatus, Value(11)}, {AU::auf_cfaufnr, Value("A-7")}});  // an order, no project
    namespace V = F::versandart;
    namespace KS = F::kostst;
    const qint64 spedition = f_->insert(V::kTable, {{V::vsd_cbez, Value("Spedition")}});
    f_->insert(KS::kTable, {{KS::kos_nr, Value("4711")}, {KS::kos_cbez, Value("Montage")}});
    const qint64 anfrage = f_->insert(S::kTable, {{S::bes_nstatus, Value(1)}, {S::bes_nextid, Value("P-0044")}});
    // The order already carries a blocked supplier. Opening it gives a warning, while choosing a
    // blocked one anew is refused.
    const qint64 id = f_->insert(S::kTable, {{S::bes_nstatus, Value(0)}, {S::bes_nadrid, Value(gesperrt)}, {S::bes_nust, Value(ust)},
                                             {S::bes_mans, Value("Alt")}});
    vomKnoten(12, "BES");
    std::unique_ptr<purchase::forms::BestellForm> f;
    {
        // The service lives only for the opening, so the warning shown there does not mix with the
        // messages of the cases below.
        frame::ScriptedMessageService m;
        f = form({id});
        ASSERT_TRUE(f->geoeffnet()) << "the form still opens";
        EXPECT_EQ(m.shownTexts(), QStringList{QStringLiteral("Lieferant ist gesperrt\nzahlt nicht")});
    }
    db::Cursor& c = *f->session().cursor(n(S::kTable));
    // `danach` lists the fields and the values they must hold after the entry, written as text
    // because the cursor's values are compared as trimmed strings.
    struct Fall {
        const char* name;
        const char* feld;
        const char* eingabe;
        const char* meldung;  // empty: none
        std::vector<std::pair<const char*, QString>> danach;
    };
    const QString gesperrtId = QString::number(gesperrt);
    // The cases share one form and build on each other, so their order matters. Account 3400 has
    // to be chosen before "Ausland" can clash with it, and that clash sets the rate to 0 while the
    // account stays.
    const Fall faelle[] = {
        {"blocked supplier refused", S::bes_nadrid, "GESPERRT", "Lieferant ist gesperrt\rInsolvenz", {{S::bes_nadrid, gesperrtId}}},
        {"unknown supplier cleared", S::bes_nadrid, "Niemand", "ungültige Eingabe", {{S::bes_nadrid, "0"}, {S::bes_mans, "Alt"}}},
        {"project number without project", S::bes_caufnr, "A-7", "Nicht gefunden", {{S::bes_naufid, "0"}, {S::bes_caufnr, "A-7"}}},
        {"project found", S::bes_caufnr, "PR-7", "", {{S::bes_naufid, QString::number(projekt)}, {S::bes_caufnr, "PR-7"}}},
        {"matching account", S::bes_nkonid, "3400", "", {{S::bes_nkonid, QString::number(passend)}}},
        {"VAT rate of another kind", S::bes_nust, "Ausland", "Die Steuerart des Kontos passt nicht zu der angegebenen Umsatzsteuer",
         {{S::bes_nust, "0"}, {S::bes_nkonid, QString::number(passend)}}},
        {"account of another kind", S::bes_nkonid, "3425", "Die Steuerart des Kontos passt nicht zu der angegebenen Umsatzsteuer",
         {{S::bes_nkonid, "0"}}},
        {"predecessor of any kind by its number", S::bes_ndach, "P-0044", "", {{S::bes_ndach, QString::number(anfrage)}, {S::bes_nid, QString::number(id)}}},
        {"shipping method", S::bes_nvsdid, "Spedition", "", {{S::bes_nvsdid, QString::number(spedition)}}},
        {"cost centre stored by its number", S::bes_ckostst, "4711", "", {{S::bes_ckostst, "4711"}}},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        // The earlier clash left the rate at 0, which gives the account nothing to disagree with.
        // The rate of kind 1 is put back through the cursor, and auffrischen() brings the boxes up
        // to date before 3425 is typed.
        if (std::string(fall.name) == "account of another kind") {
            c.setValue(n(S::bes_nust), ust);  // the rate again, the account changed last
            f->auffrischen();
        }
        auto* box = f->findChild<ui::BaseComboText*>(n(fall.feld));
        ASSERT_TRUE(box);
        ASSERT_TRUE(test::fokussieren(box->textBox()));
        frame::ScriptedMessageService m;
        test::tippen(box->textBox(), QString::fromUtf8(fall.eingabe));
        // An empty expected text means that no message at all may appear, not a message without
        // words.
        EXPECT_EQ(m.shownTexts(), *fall.meldung ? QStringList{QString::fromUtf8(fall.meldung)} : QStringList{})
            << m.shownTexts().join(u'|').toStdString();
        for (const auto& [feld, wert] : fall.danach)
            EXPECT_EQ(c.value(n(feld)).toString().trimmed(), wert) << feld;
    }
}

// The contact box links the contact whose list entry it holds; a name typed before the list was
// ever opened links nothing, and a new supplier's contacts are read again.
TEST_P(BestellFormTest, TheContactListLinksTheChosenContact) {
    namespace A = F::adresse;
    const qint64 lieferant = f_->insert(A::kTable, {{A::adr_cmatch, Value("NORD")}});
    // Contacts are rows of the same address table that point to their supplier through adr_nadrid.
    // The blanks around "Frau" must disappear in the list entry.
    f_->insert(A::kTable, {{A::adr_nadrid, Value(lieferant)}, {A::adr_canrede, Value(" Frau ")}, {A::adr_cvname, Value("Eva")},
                           {A::adr_cname, Value("Berg")}});
    const qint64 ohneAnrede = f_->insert(A::kTable, {{A::adr_nadrid, Value(lieferant)}, {A::adr_cname, Value("Kunz")}});
    const qint64 id = f_->insert(S::kTable, {{S::bes_nstatus, Value(0)}, {S::bes_nadrid, Value(lieferant)}});
    vomKnoten(12, "BES");
    auto f = form({id});
    ASSERT_TRUE(f->geoeffnet());
    db::Cursor& c = *f->session().cursor(n(S::kTable));
    auto* box = f->findChild<ui::BaseTextBox*>(n(S::bes_cansprech));
    auto* liste = f->findChild<QToolButton*>(QStringLiteral("cboAnsprech"));
    ASSERT_TRUE(box && liste);

    // "Kunz" does exist as a contact, so the link staying at 0 shows that typing a name does not
    // search the database.
    test::tippen(box, QStringLiteral("Kunz"));
    EXPECT_EQ(c.value(n(S::bes_cansprech)).toString().trimmed(), QStringLiteral("Kunz"));
    EXPECT_EQ(c.value(n(S::bes_nadrid3)).toInt(), 0) << "the list was never opened";

    // The entries are there after this signal; sending it directly fills the menu without opening
    // a popup that would wait for a choice.
    emit liste->menu()->aboutToShow();
    QStringList eintraege;
    for (QAction* a : liste->menu()->actions())
        eintraege << a->text();
    // Missing parts leave no gaps: with salutation and first name it is "Frau Eva Berg", without
    // them just "Kunz".
    EXPECT_EQ(eintraege, (QStringList{QStringLiteral("Frau Eva Berg"), QStringLiteral("Kunz")}));
    // Choosing the entry sets the link as well as the name, unlike the typing above.
    liste->menu()->actions().at(1)->trigger();
    EXPECT_EQ(c.value(n(S::bes_nadrid3)).toInt(), ohneAnrede);
    EXPECT_EQ(c.value(n(S::bes_cansprech)).toString().trimmed(), QStringLiteral("Kunz"));
}

// The desired delivery date typed anew is journaled with the typed date and offered to the
// positions once; typing the same date again asks nothing.
TEST_P(BestellFormTest, ATypedDeliveryDateIsJournaledAndOfferedToThePositionsOnlyWhenChanged) {
    namespace J = F::journal;
    const qint64 id = f_->insert(S::kTable, {{S::bes_nstatus, Value(0)}, {S::bes_nextid, Value("B-0950")}, {S::bes_dldate, Value(QDate(2026, 5, 1))}});
    const qint64 pos = f_->insert(B::kTable, {{B::bdt_nbesid, Value(id)}, {B::bdt_npos, Value("001")}});
    vomKnoten(12, "BES");
    auto f = form({id});
    ASSERT_TRUE(f->geoeffnet());
    auto* termin = f->findChild<ui::BaseTextBox*>(n(S::bes_dldate));
    ASSERT_TRUE(termin);
    const QString frage = QStringLiteral("Diesen Termin in alle Positionen eintragen ?");
    const QString journal = db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND {} = ?", J::jou_mbem, J::kTable, J::jou_naufid, J::jou_nstatus);
    // The document's id and the journal's status for delivery dates, used for the entry's text and
    // again for the count.
    const QVariantList schluessel{id, int(purchase::kJournalLiefertermin)};
    frame::ScriptedMessageService m;
    // Answers the question whether the positions should take the date over, so position "001"
    // moves from no date to 15.05.2030.
    m.answerMessage(frame::ResultYes);
    test::tippen(termin, QStringLiteral("15.05.2030"));
    EXPECT_EQ(m.shownTexts().count(frage), 1);
    EXPECT_EQ(db().scalar(journal, schluessel).toString().trimmed(), QStringLiteral("15.05.2030")) << "the typed date, not the one before";
    db::Cursor& p = *f->session().cursor(n(purchase::kPositionen));
    ASSERT_TRUE(p.locateById(pos));
    EXPECT_EQ(p.value(n(B::bdt_dldate)).toDate(), QDate(2030, 5, 15));
    // The box is typed into again, but the value equals the stored one. Both the question and the
    // journal entry must stay at one.
    test::tippen(termin, QStringLiteral("15.05.2030"));
    EXPECT_EQ(m.shownTexts().count(frage), 1) << "the same date again: no question";
    EXPECT_EQ(db().scalar(db::sqlText(u"SELECT COUNT(*) FROM {} WHERE {} = ? AND {} = ?", J::kTable, J::jou_naufid, J::jou_nstatus),
                          schluessel)
                  .toInt(),
              1);
}

// The release mark needs right 42 on the folder key, on every kind.
TEST_P(BestellFormTest, TheReleaseMarkNeedsRight42OnTheFolderKey) {
    namespace R = F::berechtigungen;
    const int benutzer = 2;  // user 1 passes every check
    // A row here withdraws a right: user 2 loses right 42 on "PAN" and keeps it on "BES", which
    // has no row.
    f_->insert(R::kTable, {{R::ber_cobjkey, Value("PAN")}, {R::ber_nuser, Value(benutzer)}, {R::ber_nrecht, Value(42)}});
    // Drops the rights looked up so far, so that the row just inserted counts.
    frame::invalidateRights();
    frame::appContext().user.nuserlogin = benutzer;
    // Two type codes per folder key, so the outcome can be seen to follow the key and not the kind
    // of document.
    const struct {
        int typ;
        const char* key;
        bool frei;
    } faelle[] = {{12, "BES", true}, {3012, "BES", true}, {19, "PAN", false}, {119, "PAN", false}};
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.typ);
        vomKnoten(fall.typ, fall.key);
        auto f = form({});
        ASSERT_TRUE(f->geoeffnet());
        auto* freigabe = f->findChild<ui::BaseCheckBox*>(n(S::bes_lfrei));
        ASSERT_TRUE(freigabe);
        EXPECT_EQ(freigabe->isEnabled(), fall.frei);
    }
    // TearDown does not reset the user, so the test does, together with the rights looked up for
    // user 2.
    frame::appContext().user.nuserlogin = 1;
    frame::invalidateRights();
}

// "Kopieren" stores the document, recomputes the copied article's ordered quantity and opens
// the editor on a copy; the delivery period's text button serves only a memo field and opens
// the text dialog on it.
TEST_P(BestellFormTest, CopyRecomputesTheOrderedQuantityAndTheDeliveryPeriodOpensItsText) {
    namespace AR = F::artikel;
    // The ordered quantity starts at a wrong 99. The one open position orders 4, so a 4 can only
    // come from a recomputation.
    const qint64 artikel = f_->article(QStringLiteral("Rohr"), 1, {{AR::art_nbestellt, Value::numeric(dec("99"), 3)}});
    const qint64 id = f_->insert(S::kTable, {{S::bes_nstatus, Value(0)}, {S::bes_nextid, Value("B-0700")}, {S::bes_dldate, Value(QDate(2026, 5, 1))}});
    const qint64 quelle = f_->insert(B::kTable, {{B::bdt_nbesid, Value(id)}, {B::bdt_nartid, Value(artikel)}, {B::bdt_npos, Value("001")},
                                                 {B::bdt_nmenge, Value::numeric(dec("4"), 3)}});
    vomKnoten(12, "BES");
    QVariantList editorArgs;
    db::Decimal bestelltImEditor;
    nav::registerEntryForm(QStringLiteral("position2"), [&](const nav::EntryFormCall& call) {
        editorArgs = call.args;
        // Read inside the editor call, so the value shows what the database held at the moment the
        // editor opened.
        bestelltImEditor = f_->value(AR::kTable, artikel, AR::art_nbestellt).toDecimal();
        return true;
    });
    QVariantList textArgs;
    nav::registerEntryForm(QStringLiteral("text"), [&](const nav::EntryFormCall& call) {
        textArgs = call.args;
        return true;
    });
    auto f = form({id});
    ASSERT_TRUE(f->geoeffnet());
    // Changed in the buffer only. That the new subject is found in the database afterwards shows
    // that "Kopieren" stored the document.
    f->session().cursor(n(S::kTable))->setValue(n(S::bes_cbetreff), QStringLiteral("geändert"));
    db::Cursor& p = *f->session().cursor(n(purchase::kPositionen));
    // "Kopieren" works on the current position, so the source row is made current first. Its id
    // comes back as the editor's third argument.
    ASSERT_TRUE(p.locateById(quelle));
    frame::ScriptedMessageService m;
    f->positionsbefehl(QStringLiteral("Kopieren"));
    EXPECT_EQ(editorArgs, (QVariantList{qint64(0), id, quelle}));
    EXPECT_EQ(bestelltImEditor, dec("4")) << "recomputed before the editor opens";
    EXPECT_EQ(f_->value(S::kTable, id, S::bes_cbetreff).toString().trimmed(), QStringLiteral("geändert")) << "stored first";
    EXPECT_TRUE(m.shownTexts().isEmpty()) << m.shownTexts().join(u'|').toStdString();

    auto* lieferfrist = f->findChild<ui::BaseButton*>(QStringLiteral("cmdLieferfrist"));
    ASSERT_TRUE(lieferfrist);
    EXPECT_FALSE(lieferfrist->isVisibleTo(f.get())) << "the delivery period is a text of 30 characters here";
    // The button is hidden here, so its signal is sent directly to check which field it would
    // open: table and field name in one text.
    emit lieferfrist->clicked();
    EXPECT_EQ(textArgs, QVariantList{QStringLiteral("bestell.bes_cliefer")});
    nav::unregisterEntryForm(QStringLiteral("text"));
}

// The fixed price as a buyer takes it back: the box ticked with the mouse, the amount typed and
// left with Tab, the box unticked; the totals leave the fixed price out at once and OK stores the
// document without it, the other positions at their prices of 0.
TEST_P(BestellFormTest, AFixedPriceTypedAndUntickedLeavesOnlyTheFreight) {
    // Freight of 9 stays in the total throughout: with the positions it is 2 x 10 + 1 x 5 + 9 =
    // 34.
    const qint64 id = f_->insert(S::kTable, {{S::bes_nstatus, Value(0)}, {S::bes_nextid, Value("B-0900")}, {S::bes_dldate, Value(QDate(2026, 5, 1))},
                                             {S::bes_nfracht, Value::numeric(dec("9"), 2)}});
    std::vector<qint64> positionen;
    for (const auto& [nr, menge, preis] : {std::tuple{"001", "2", "10"}, std::tuple{"002", "1", "5"}})
        positionen.push_back(f_->insert(B::kTable, {{B::bdt_nbesid, Value(id)}, {B::bdt_npos, Value(nr)}, {B::bdt_nmenge, Value::numeric(dec(menge), 3)},
                                                    {B::bdt_npreis, Value::numeric(dec(preis), 2)}, {B::bdt_npreiso, Value::numeric(dec(preis), 2)}}));
    // Counts the stored rows that carry the fixed price's position number. It asks the database
    // and not the form's buffer, so it shows when a change is really written.
    const auto festpreise = [&] {
        return f_->count(B::kTable, QStringLiteral("bdt_nbesid = ? AND bdt_npos = ?"), {id, QString(purchase::kFestpreisNummer)});
    };
    // Clicks the middle of the check mark with the mouse. QTest aims at the widget's centre by
    // default, which in a wide box can lie beside the mark and its caption.
    const auto klicken = [](QCheckBox* box) {
        QStyleOptionButton o;
        o.initFrom(box);
        QTest::mouseClick(box, Qt::LeftButton, {}, box->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &o, box).center());
        QApplication::processEvents();
    };
    vomKnoten(12, "BES");
    auto f = form({id});
    ASSERT_TRUE(f->geoeffnet());
    auto* haken = f->findChild<QCheckBox*>(QStringLiteral("chkFestpreis"));
    auto* betrag = f->findChild<ui::BaseTextBox*>(QStringLiteral("txtFestpreis"));
    auto* gesamt = f->findChild<QLabel*>(QStringLiteral("lblGesamt"));
    ASSERT_TRUE(haken && betrag && gesamt);
    // The input focus starts on another field, so that ticking the box and typing the amount move
    // it as they would for a user.
    ASSERT_TRUE(test::fokussieren(f->findChild<ui::BaseTextBox*>(n(S::bes_cbetreff))));
    EXPECT_EQ(gesamt->text(), QStringLiteral("34,00"));
    EXPECT_FALSE(betrag->isEnabled());

    klicken(haken);
    EXPECT_TRUE(haken->isChecked());
    EXPECT_TRUE(betrag->isEnabled());
    // Ticking sets the prices of the other positions to 0, and the fixed price itself is still 0.
    // Only the freight is left.
    EXPECT_EQ(gesamt->text(), QStringLiteral("9,00"));
    // The fixed price's position is already in the database, before the document is saved.
    EXPECT_EQ(festpreise(), 1);
    test::tippen(betrag, QStringLiteral("468"));
    // 468 fixed price plus 9 freight.
    EXPECT_EQ(gesamt->text(), QStringLiteral("477,00"));
    EXPECT_EQ(betrag->text(), QStringLiteral("468,00"));

    // Unticking deletes the position in the buffer. The total drops to the freight at once, while
    // the stored row stays until OK.
    klicken(haken);
    EXPECT_FALSE(haken->isChecked()) << "the box is not ticked again from the buffered position";
    EXPECT_FALSE(betrag->isEnabled());
    EXPECT_EQ(gesamt->text(), QStringLiteral("9,00"));
    EXPECT_EQ(betrag->text(), QStringLiteral("0,00"));
    EXPECT_EQ(festpreise(), 1) << "deleted with the document's save";

    frame::ScriptedMessageService m;
    QTest::mouseClick(f->okButton(), Qt::LeftButton);
    EXPECT_TRUE(m.shownTexts().isEmpty()) << m.shownTexts().join(u'|').toStdString();
    EXPECT_EQ(festpreise(), 0);
    // Ticking had set the prices 10 and 5 to 0, and unticking does not bring them back.
    for (const qint64 pos : positionen)
        EXPECT_EQ(f_->value(B::kTable, pos, B::bdt_npreis).toDecimal(), dec("0")) << "the prices are not restored";
    // A fresh form reads the stored state: no fixed price, and the freight as the whole total.
    auto g = form({id});
    ASSERT_TRUE(g->geoeffnet());
    EXPECT_FALSE(g->findChild<QCheckBox*>(QStringLiteral("chkFestpreis"))->isChecked());
    EXPECT_EQ(g->findChild<QLabel*>(QStringLiteral("lblGesamt"))->text(), QStringLiteral("9,00"));
}

// Runs the suite once per engine. It also covers the TEST_P blocks further down, because gtest
// combines tests and parameters when the program starts, not at this point.
INSTANTIATE_TEST_SUITE_P(Engines, BestellFormTest, ::testing::ValuesIn(test::engines()), test::EngineParamName());

// The status panel of an order: the sent box stamps sender and date, the cancel box is offered
// to the positions, and the completion mark posts the stock once and resets on unticking.
TEST_P(BestellFormTest, TheStatusPanelStampsAndTheCompletionMarkPostsTheStock) {
    // Ticking the completion mark books goods into stock, so this test registers the stock
    // services besides the purchase ones of SetUp.
    stock::registerStockServices();
    const qint64 platz = f_->place(QStringLiteral("Hauptlager"), true);
    const qint64 artikel = f_->article(QStringLiteral("Blech 2 mm"));
    const qint64 id = f_->insert(S::kTable, {{S::bes_nstatus, Value(0)}, {S::bes_nextid, Value("B-0800")}, {S::bes_dldate, Value(QDate(2026, 5, 1))}});
    const qint64 pos = f_->insert(B::kTable, {{B::bdt_nbesid, Value(id)}, {B::bdt_nartid, Value(artikel)}, {B::bdt_nlplid, Value(platz)},
                                              {B::bdt_npos, Value("001")}, {B::bdt_nmenge, Value::numeric(dec("3"), 3)}});
    vomKnoten(12, "BES");
    // A user other than the usual 1, so the stamps checked below must come from the person logged
    // in. The next SetUp sets user 1 again.
    frame::appContext().user.nuserlogin = 7;
    auto f = form({id});
    ASSERT_TRUE(f->geoeffnet());
    purchase::forms::BestellStatusPanel* panel = f->statusPanel();
    ASSERT_TRUE(panel);
    db::Cursor& c = *f->session().cursor(n(S::kTable));
    db::Cursor& p = *f->session().cursor(n(purchase::kPositionen));
    // Gives the check box of a field, or null if the panel has none for it or the field's widget
    // is something else.
    const auto marke = [&](const char* feld) { return qobject_cast<QCheckBox*>(panel->feld(feld)); };
    ASSERT_TRUE(marke(S::bes_lbestellt));
    EXPECT_EQ(marke(S::bes_lbestellt)->text(), QStringLiteral("Best. versandt am"));
    EXPECT_EQ(marke(S::bes_lerledigt)->text(), QStringLiteral("vollständig"));

    marke(S::bes_lbestellt)->click();
    // The stamp is in the cursor right after the click: the mark, user 7 as sender and today's
    // date, with nothing saved yet.
    EXPECT_TRUE(c.value(n(S::bes_lbestellt)).toBool());
    EXPECT_EQ(c.value(n(S::bes_nbearb2)).toInt(), 7);
    EXPECT_EQ(c.value(n(S::bes_dbdate)).toDate(), QDate::currentDate());

    {
        frame::ScriptedMessageService m;
        // The Yes passes the cancel mark on to the position. Clicking the box again takes the mark
        // off the position as well.
        m.answerMessage(frame::ResultYes);
        marke(S::bes_lohne)->click();
        EXPECT_EQ(m.shownTexts(), QStringList{QStringLiteral("In Positionen übernehmen ?")});
        ASSERT_TRUE(p.locateById(pos));
        EXPECT_TRUE(p.value(n(B::bdt_lstorno)).toBool());
        marke(S::bes_lohne)->click();
        EXPECT_FALSE(p.value(n(B::bdt_lstorno)).toBool());
    }

    // Two rounds of ticking and unticking. Stock must go 0, 3, 0, 3, 0; a reversal that left
    // something behind would show as 6 or as a rest.
    for (int mal = 0; mal < 2; ++mal) {
        SCOPED_TRACE(mal);
        frame::ScriptedMessageService m;
        // Answers the text input that comes with the completion, here with a delivery note number.
        m.answerInput(QStringLiteral("LS-1"));
        marke(S::bes_lerledigt)->click();
        EXPECT_TRUE(marke(S::bes_lerledigt)->isChecked());
        EXPECT_TRUE(c.value(n(S::bes_lerledigt)).toBool());
        EXPECT_EQ(c.value(n(S::bes_nbearb3)).toInt(), 7);
        // Checked in the database although the document was not saved: the completion writes the
        // delivered quantity of 3 and the stock by itself.
        EXPECT_EQ(f_->value(B::kTable, pos, B::bdt_nmenge2).toDecimal(), dec("3"));
        EXPECT_EQ(f_->value(F::artikel::kTable, artikel, F::artikel::art_nbestand).toDecimal(), dec("3")) << "posted once, however often ticked";
        // The form's own position rows must show the delivered quantity too, not just the
        // database.
        ASSERT_TRUE(p.locateById(pos));
        EXPECT_EQ(p.value(n(B::bdt_nmenge2)).toDecimal(), dec("3")) << "the list shows the quantities";
        // Unticking needs a Yes before the delivery is reversed.
        m.answerMessage(frame::ResultYes);
        marke(S::bes_lerledigt)->click();
        EXPECT_FALSE(c.value(n(S::bes_lerledigt)).toBool());
        EXPECT_EQ(f_->value(B::kTable, pos, B::bdt_nmenge2).toDecimal(), dec("0"));
        EXPECT_EQ(f_->value(F::artikel::kTable, artikel, F::artikel::art_nbestand).toDecimal(), dec("0")) << "reversed with the delivery";
    }
}

// A price request's family: one button per request of its number, by supplier name (the
// address block's first line for a supplier without address row); a click shows that request
// with its own positions; a request gone meanwhile is told and the form stays.
TEST_P(BestellFormTest, TheSupplierButtonsSwitchBetweenTheRequestsOfOneNumber) {
    namespace A = F::adresse;
    // CRAMER is inserted before ADLER, so the buttons' order by name differs from the order of
    // storing.
    const qint64 cramer = f_->insert(A::kTable, {{A::adr_cmatch, Value("CRAMER")}});
    const qint64 adler = f_->insert(A::kTable, {{A::adr_cmatch, Value("ADLER")}});
    // Requests that belong together share the number "P-0300" and status 1 and differ in their
    // supplier.
    const auto anfrage = [&](qint64 lieferant, const char* mans) {
        return f_->insert(S::kTable, {{S::bes_nstatus, Value(1)}, {S::bes_nextid, Value("P-0300")}, {S::bes_nadrid, Value(lieferant)},
                                      {S::bes_mans, Value(mans)}});
    };
    const qint64 erste = anfrage(cramer, "");
    const qint64 zweite = anfrage(adler, "");
    // No address row exists for this supplier id, so the button takes "Zett GmbH", the first line
    // of the address block.
    const qint64 dritte = anfrage(987650, "Zett GmbH\nWeg 1");
    // Has the same number but is an order, so it must not get a button.
    f_->insert(S::kTable, {{S::bes_nstatus, Value(0)}, {S::bes_nextid, Value("P-0300")}, {S::bes_nadrid, Value(adler)}});  // an order
    f_->insert(B::kTable, {{B::bdt_nbesid, Value(zweite)}, {B::bdt_npos, Value("001")}, {B::bdt_mpos, Value("Rohr 40x40")}});
    vomKnoten(19, "PAN");
    auto f = form({erste});
    ASSERT_TRUE(f->geoeffnet());
    ASSERT_TRUE(f->lieferantenKnoepfe()->isVisibleTo(f.get()));
    QStringList captions;
    for (QPushButton* b : f->lieferantenKnoepfe()->findChildren<QPushButton*>())
        captions << b->text();
    EXPECT_EQ(captions, (QStringList{"ADLER", "CRAMER", "Zett GmbH"}));
    EXPECT_GE(f->width(), 1132);

    db::Cursor& c = *f->session().cursor(n(S::kTable));
    // The index counts the buttons, not the rows as stored: 0 is ADLER, the second request
    // inserted. The form's cursors stay the same objects and now show that request's header and
    // positions.
    ASSERT_TRUE(f->anfrageWechseln(0));
    EXPECT_EQ(c.id(), zweite);
    db::Cursor& p = *f->session().cursor(n(purchase::kPositionen));
    ASSERT_EQ(p.rowCount(), 1);
    EXPECT_EQ(p.value(n(B::bdt_mpos)).toString().trimmed(), QStringLiteral("Rohr 40x40"));
    EXPECT_EQ(f->findChild<ui::BaseTextBox*>(n(S::bes_nextid))->text().trimmed(), QStringLiteral("P-0300"));
    EXPECT_FALSE(f->seiten()->isTabEnabled(f->seite(QStringLiteral("Notizen")))) << "no notes of another request";

    // The third request disappears while the form is open and its button is still there.
    db().exec(db::sqlText(u"UPDATE {} SET \"row_deleted\" = %1 WHERE {} = ?", S::kTable, S::bes_nid).arg(db().trueLiteral()), {dritte});
    frame::ScriptedMessageService m;
    EXPECT_FALSE(f->anfrageWechseln(2));
    EXPECT_EQ(m.shownTexts(), QStringList{QStringLiteral("nicht mehr vorhanden!")});
    // A failed switch leaves the form on the request it showed before.
    EXPECT_EQ(c.id(), zweite);

    // An order shows no buttons.
    vomKnoten(12, "BES");
    const qint64 bestellung = f_->insert(S::kTable, {{S::bes_nstatus, Value(0)}, {S::bes_nextid, Value("B-0300")}});
    auto g = form({bestellung});
    EXPECT_FALSE(g->lieferantenKnoepfe()->isVisibleTo(g.get()));
}

// Under the ledger link "Fibu" 3 the invoices page shows the voucher number after the kind.
TEST_P(BestellFormTest, TheInvoicesPageShowsTheVoucherNumberUnderFibu3) {
    namespace E = F::eingangsrg;
    const qint64 id = f_->insert(S::kTable, {{S::bes_nstatus, Value(0)}, {S::bes_nextid, Value("B-0310")}});
    f_->insert(E::kTable, {{E::erg_nbesid, Value(id)}, {E::erg_crgnr, Value("R-9")}, {E::erg_cbelegnr, Value("BL-77")},
                           {E::erg_ddatum, Value(QDate(2026, 3, 1))}});
    vomKnoten(12, "BES");
    // The column is there under both settings with its caption and value; the setting only decides
    // whether it is hidden.
    for (const char* fibu : {"0", "3"}) {
        SCOPED_TRACE(fibu);
        frame::saveglobsetting(QStringLiteral("Fibu"), QString::fromUtf8(fibu));
        auto f = form({id});
        auto* grid = f->findChild<QTableWidget*>(QStringLiteral("grdRechnungen"));
        ASSERT_TRUE(grid);
        ASSERT_EQ(grid->rowCount(), 1);
        EXPECT_EQ(grid->horizontalHeaderItem(1)->text(), QStringLiteral("Belegnummer"));
        EXPECT_EQ(grid->item(0, 1)->text(), QStringLiteral("BL-77"));
        EXPECT_EQ(grid->isColumnHidden(1), QByteArray(fibu) != "3");
    }
    // TearDown does not know this setting, so it is emptied here.
    frame::saveglobsetting(QStringLiteral("Fibu"), QString());
}

namespace {
// The least a mail item can be: no text and no attachments. anhaenge() returns a reference to the
// member, so the object has to outlive whoever reads the list.
class LeereMail : public masters::MailElement {
public:
    const std::vector<std::unique_ptr<masters::MailAnhang>>& anhaenge() const override { return liste; }
    QString text() const override { return {}; }
    std::vector<std::unique_ptr<masters::MailAnhang>> liste;
};
}  // namespace

// Opened for a mail item the form is the run's only task: closing it ends the run, once.
TEST_P(BestellFormTest, ClosingTheFormInMailModeEndsTheRun) {
    // The form gets a folder of its own for the run, which Qt deletes with this object; the path
    // is therefore cleared again at the end.
    QTemporaryDir ordner;
    frame::appContext().paths.cdefpath = ordner.path();
    const qint64 id = f_->insert(S::kTable, {{S::bes_nstatus, Value(0)}, {S::bes_nextid, Value("B-0320")}});
    vomKnoten(12, "BES");
    LeereMail mail;
    for (const bool mitMail : {true, false}) {
        SCOPED_TRACE(mitMail);
        ui::FormSetup setup;
        setup.database = &db();
        // A null mail pointer is the ordinary opening and serves as the counter-check: closing
        // that form must not end the run.
        auto f = std::make_unique<purchase::forms::BestellForm>(setup, purchase::BestellAufruf{id}, mitMail ? &mail : nullptr);
        ASSERT_TRUE(f->geoeffnet());
        int beendet = 0;
        QObject::connect(f.get(), &purchase::forms::BestellForm::laufBeendet, [&] { ++beendet; });
        EXPECT_TRUE(f->cancelClick());
        // The form is destroyed before the count is checked, so a second signal sent from its
        // destruction would be noticed.
        f.reset();
        EXPECT_EQ(beendet, mitMail ? 1 : 0);
    }
    frame::appContext().paths.cdefpath.clear();
}
