// The command column of the purchase document form offscreen: what each kind offers, the print
// and mail type codes, the follow-up take-over by name, the goods receipt's state and right,
// the release mark's journal and the supplied-material dialogs.
#include "frame/core/AppContext.h"
#include "frame/core/GlobalSettings.h"
#include "frame/dialogs/ScriptedMessageService.h"
#include "frame/nav/EntryForms.h"
#include "frame/rights/Rights.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/SqlText.h"
#include "purchase/BestellOeffnen.h"
#include "purchase/Uebernahmeergebnis.h"
#include "purchase/commands/forms/BeistellDialoge.h"
#include "purchase/commands/forms/BestellBefehle.h"
#include "purchase/commands/forms/Registration.h"
#include "purchase/forms/BestellForm.h"
#include "purchase/forms/Registration.h"
#include "schema/Fields.h"
#include "tests/purchase/PurchaseTenant.h"
#include "tests/stock/StockFixture.h"
#include "tests/support/Bildschirmfoto.h"
#include "tests/support/SchemaTables.h"
#include "ui/base/BaseButton.h"
#include "ui/base/BaseCheckBox.h"
#include "ui/base/entryparts/LookupRegistry.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QTableWidget>
#include <QTimer>

#include <gtest/gtest.h>

#include <array>
#include <map>

using namespace mivo;
using db::Value;
using test::dec;
using purchase::commands::Befehl;
namespace F = mivo::fields;
namespace S = F::bestell;
namespace B = F::bestelldetails;

namespace {

// Decodes UTF-8, so table names, field names and captions with umlauts such as "Rücksendung"
// compare equal to the text a widget or a cursor returns.
QString n(const char* name) { return QString::fromUtf8(name); }

// Runs once per database engine. Much of what a form sees here is process-wide (user, navigator
// state, entry forms, settings, hooks), so SetUp installs it and TearDown takes most of it back;
// whatever else a test changes, it restores itself.
class BefehlsspalteTest : public ::testing::TestWithParam<db::Engine> {
protected:
    void SetUp() override {
        tenant_ = &test::PurchaseTenant::forEngine(GetParam());
        // gtest builds a new fixture object for each test, so the flags are static: the extra
        // tables are created once per engine and process. Slot 0 is SQLite, slot 1 the other
        // engine.
        static bool angelegt[2] = {false, false};
        bool& fertig = angelegt[GetParam() == db::Engine::SQLite ? 0 : 1];
        if (!fertig) {
            test::createSchemaTables(db(), {"notizen", "felder", "uiconfig", "columnsort", "berechtigungen", "versandart", "lieferbedingungen"});
            fertig = true;
        }
        f_ = std::make_unique<test::StockFixture>(db());
        purchase::forms::registerPurchaseFormServices();
        purchase::commands::forms::registerPurchaseCommandForms();
        frame::appContext().user.nuserlogin = 1;
        frame::appContext().tenant.database = &db();
        // Turns a lookup's numeric type code into its table and id column: code 7 becomes key
        // "R7", table "lagerplatz", id field "lpl_nid". A code missing from the map yields no row
        // instead of a default.
        ui::setLookupTypeSource([](int code) -> std::optional<ui::LookupTypeRow> {
            static const std::map<int, std::array<const char*, 2>> typen = {
                {1, {"adresse", "adr_nid"}},    {6, {"umsatzsteuer", "ums_nid"}}, {3001, {"konten", "kon_nid"}},
                {7, {"lagerplatz", "lpl_nid"}}, {8, {"person", "per_nid"}},       {25, {"kostst", "kos_nid"}},
                {96, {"lieferbedingungen", "lbd_nid"}}, {97, {"versandart", "vsd_nid"}}, {992, {"bestell", "bes_nid"}},
                {777, {"auftrag", "auf_nid"}}};
            const auto it = typen.find(code);
            if (it == typen.end())
                return std::nullopt;
            ui::LookupTypeRow row;
            row.nstatus = code;
            row.key = QStringLiteral("R%1").arg(code);
            row.table = n(it->second[0]);
            row.idField = n(it->second[1]);
            return row;
        });
        // The print dialog records what it was handed.
        purchase::commands::forms::setDruckdialog([this](db::DataSession& session, const sales::print::DruckAufruf& a) {
            gedruckt_.push_back(a);
            // The row count is taken while the print call runs, from the session the command hands
            // over. A missing "curerg" cursor counts as 0, so the expected 1 also proves that the
            // cursor exists.
            db::Cursor* erg = session.cursor(QStringLiteral("curerg"));
            ergZeilen_ = erg ? erg->rowCount() : 0;
        });
    }
    // Undoes what would reach the next test through globals. The release threshold goes back to
    // "0" because the journal test sets it to 500. The entry form "bestell" is not handled here;
    // the tests that register it remove it themselves.
    void TearDown() override {
        ui::setLookupTypeSource({});
        purchase::forms::setBefehlsspalte({});
        frame::appContext().tenant.database = nullptr;
        frame::appContext().nav.akt_ntyp = 0;
        frame::appContext().nav.akt_ckey.clear();
        frame::saveglobsetting(QStringLiteral("Bestellwert für Freigabe"), QStringLiteral("0"));
        nav::unregisterEntryForm(QStringLiteral("posueber2"));
    }
    db::Database& db() { return tenant_->db(); }
    // The type code and folder key do not travel in the call but through the navigator state, so
    // they are set before the form is constructed. The setup gets a database and no lock objects;
    // record locks play no part in these tests.
    std::unique_ptr<purchase::forms::BestellForm> form(qint64 besid, int typ, const char* key = "BES") {
        frame::appContext().nav.akt_ntyp = typ;
        frame::appContext().nav.akt_ckey = n(key);
        ui::FormSetup setup;
        setup.database = &db();
        purchase::BestellAufruf a;
        a.nid = besid;
        auto f = std::make_unique<purchase::forms::BestellForm>(setup, a);
        f->resize(1300, 800);
        return f;
    }
    // Finds the command column among the form's children, or null when the form was built without
    // one.
    static purchase::commands::forms::BestellBefehle* spalte(purchase::forms::BestellForm& f) {
        return f.findChild<purchase::commands::forms::BestellBefehle*>();
    }
    // Inserts a document of the given kind with one position "001" of quantity 2, since the
    // follow-up commands refuse a document without positions. Extra header fields come in through
    // `more`. The number follows the kind, so two calls with kind 0 both store "N-0".
    qint64 beleg(int kind, stock::FieldValues more = {}) {
        stock::FieldValues v{{S::bes_nstatus, Value(kind)}, {S::bes_nextid, Value(QStringLiteral("N-%1").arg(kind))}};
        v.insert(v.end(), more.begin(), more.end());
        const qint64 id = f_->insert(S::kTable, v);
        f_->insert(B::kTable, {{B::bdt_nbesid, Value(id)}, {B::bdt_npos, Value("001")}, {B::bdt_nmenge, Value::numeric(dec("2"), 3)}});
        return id;
    }
    test::PurchaseTenant* tenant_ = nullptr;
    std::unique_ptr<test::StockFixture> f_;
    std::vector<sales::print::DruckAufruf> gedruckt_;
    int ergZeilen_ = 0;
};

}  // namespace

// "Drucken" hands the kind's type code, "Email" its mail code with output 3 or "Nicht verfügbar".
TEST_P(BefehlsspalteTest, PrintAndMailByKind) {
    // An empty mail code means the kind has no mail form: "Email" must then show "Nicht verfügbar"
    // and leave the print recorder alone.
    const struct {
        int kind, typ;
        std::optional<int> mail;
    } faelle[] = {{4, 4012, std::nullopt}, {0, 12, 12}, {11, 119, std::nullopt}};
    for (const auto& r : faelle) {
        SCOPED_TRACE(r.kind);
        const qint64 id = beleg(r.kind);
        auto f = form(id, r.typ);
        ASSERT_TRUE(f->geoeffnet());
        auto* s = spalte(*f);
        ASSERT_TRUE(s);
        // Created anew for each case, so a count of one message belongs to this kind and not to an
        // earlier one.
        frame::ScriptedMessageService messages;
        gedruckt_.clear();
        s->ausfuehren(Befehl::Drucken);
        ASSERT_EQ(gedruckt_.size(), 1u);
        EXPECT_EQ(gedruckt_[0].typ, r.typ);
        EXPECT_EQ(gedruckt_[0].nid, id);
        EXPECT_EQ(ergZeilen_, 1);
        EXPECT_EQ(frame::appContext().nav.akt_ntyp, r.typ) << "the type code the form was opened with is back";
        s->ausfuehren(Befehl::Email);
        // Mail goes through the same recorder as print. For kind 0 the mail call is therefore the
        // second entry, while for kinds 4 and 11 the list stays at the one print call.
        if (r.mail) {
            ASSERT_EQ(gedruckt_.size(), 2u);
            EXPECT_EQ(gedruckt_[1].typ, *r.mail);
            EXPECT_EQ(gedruckt_[1].nprtype, 3);
        } else {
            EXPECT_EQ(gedruckt_.size(), 1u);
            EXPECT_EQ(messages.shownTexts().filter(QStringLiteral("Nicht verfügbar")).size(), 1);
        }
    }
}

// The follow-ups open the take-over by name with their arguments; a material inquiry's
// "Materialanforderung" asks for a material request; without positions nothing opens.
TEST_P(BefehlsspalteTest, FollowUpsOpenTheTakeOverByName) {
    QVariantList aufgerufen;
    nav::registerEntryForm(QStringLiteral("posueber2"), [&](const nav::EntryFormCall& call) {
        aufgerufen = call.args;
        // Reports the take-over as cancelled, so the command stops once its arguments are recorded
        // and does not go on to open a document.
        purchase::uebernahmeergebnis().labort = true;
        return true;
    });
    const struct {
        int kind, typ;
        Befehl befehl;
        const char* caption;
        QVariantList args;  // after the source id
    } faelle[] = {{11, 119, Befehl::Bestellung, "Materialanforderung", {112, 10}},
                  {1, 19, Befehl::Bestellung, "Bestellung", {12, 19}},
                  {0, 12, Befehl::Ruecksendung, "Rücksendung", {2012}},
                  {0, 12, Befehl::Preisanfrage, "Preisanfrage", {19, 19}},
                  {1, 19, Befehl::Abrufbestellung, "Abrufbestellung", {5012, 19}}};
    for (const auto& r : faelle) {
        SCOPED_TRACE(r.caption);
        const qint64 id = beleg(r.kind);
        auto f = form(id, r.typ, r.kind == 0 ? "BES" : "PAN");
        ASSERT_TRUE(f->geoeffnet());
        auto* k = spalte(*f)->knopf(r.befehl);
        ASSERT_TRUE(k);
        EXPECT_EQ(k->text(), n(r.caption));
        EXPECT_FALSE(k->isHidden());
        frame::ScriptedMessageService messages;
        aufgerufen.clear();
        // Clicks the button itself instead of calling ausfuehren(), so the wiring from button to
        // command is covered too.
        k->click();
        // The source document's id comes first, then the arguments of the table: the material
        // inquiry's row expects {id, 112, 10}, the return's row {id, 2012}.
        QVariantList erwartet{id};
        erwartet += r.args;
        EXPECT_EQ(aufgerufen, erwartet);
    }
    // A take-over that made a document: it opens with the folder value -1 under its folder key.
    QVariantList geoeffnet;
    nav::registerEntryForm(QStringLiteral("bestell"), [&](const nav::EntryFormCall& call) {
        geoeffnet = call.args;
        return true;
    });
    nav::registerEntryForm(QStringLiteral("posueber2"), [&](const nav::EntryFormCall&) {
        // Pretends that document 4711 was made in folder "RUECK". No such row has to exist,
        // because the "bestell" entry form above merely records its arguments.
        purchase::uebernahmeergebnis() = {4711, QStringLiteral("RUECK"), false};
        return true;
    });
    {
        auto g = form(beleg(0), 12);
        frame::ScriptedMessageService messages;
        spalte(*g)->ausfuehren(Befehl::Ruecksendung);
        EXPECT_EQ(geoeffnet, (QVariantList{4711, -1}));
        EXPECT_EQ(frame::appContext().nav.akt_ckey, QStringLiteral("RUECK"));
    }
    nav::unregisterEntryForm(QStringLiteral("bestell"));

    // Inserted directly, because beleg() would add a position.
    const qint64 leer = f_->insert(S::kTable, {{S::bes_nstatus, Value(0)}, {S::bes_nextid, Value("N-leer")}});
    auto f = form(leer, 12);
    frame::ScriptedMessageService messages;
    aufgerufen.clear();
    spalte(*f)->ausfuehren(Befehl::Ruecksendung);
    EXPECT_TRUE(aufgerufen.isEmpty());
    EXPECT_EQ(messages.shownTexts().filter(QStringLiteral("Keine Positionen")).size(), 1);
}

// "Wareneingang" is off on a done order and for a user without right 32 on the folder key.
TEST_P(BefehlsspalteTest, GoodsReceiptNeedsAnOpenOrderAndRight32) {
    namespace R = F::berechtigungen;
    const int benutzer = 2;  // user 1 passes every check
    // A row in this table takes the right away: user 2 loses right 32 on "SPERR" and keeps it on
    // "BES", where no row exists.
    f_->insert(R::kTable, {{R::ber_cobjkey, Value("SPERR")}, {R::ber_nuser, Value(benutzer)}, {R::ber_nrecht, Value(32)}});
    // Called after the insert and before the first form, so that the rights are looked up with the
    // new row in place.
    frame::invalidateRights();
    frame::appContext().user.nuserlogin = benutzer;
    const struct {
        const char* name;
        bool erledigt;
        const char* key;
        bool aktiv;
    } faelle[] = {{"open order", false, "BES", true}, {"done order", true, "BES", false}, {"no right 32", false, "SPERR", false}};
    for (const auto& r : faelle) {
        SCOPED_TRACE(r.name);
        // User 2 has the right on "BES", so in the done case the mark bes_lerledigt alone switches
        // the button off.
        auto f = form(beleg(0, {{S::bes_lerledigt, Value(r.erledigt)}}), 12, r.key);
        ASSERT_TRUE(f->geoeffnet());
        auto* k = spalte(*f)->knopf(Befehl::Wareneingang);
        EXPECT_FALSE(k->isHidden());
        EXPECT_EQ(k->isEnabled(), r.aktiv);
        if (const QString ordner = qEnvironmentVariable("MIVO_BESTELL_SHOTS"); !ordner.isEmpty() && r.aktiv) {
            f->show();
            test::bildschirmfoto(QDir(ordner).filePath(QStringLiteral("befehle_bestellung.png")));
        }
    }
    // TearDown leaves the user alone, so the test puts user 1 back and drops the rights looked up
    // for user 2.
    frame::appContext().user.nuserlogin = 1;
    frame::invalidateRights();
}

// Clicking the release mark writes its journal entry with the value and stores the value.
TEST_P(BefehlsspalteTest, TheReleaseMarkJournalsItsValue) {
    namespace J = F::journal;
    namespace W = F::waehrung;
    frame::saveglobsetting(QStringLiteral("Bestellwert für Freigabe"), QStringLiteral("500"));
    const qint64 chf = f_->insert(W::kTable, {{W::wae_ckbez, Value("CHF")}});
    const qint64 id = f_->insert(S::kTable, {{S::bes_nstatus, Value(0)}, {S::bes_nextid, Value("N-frei")}, {S::bes_nwaeid, Value(chf)}});
    // The document's value is 1 x 1234.5 = 1234.5, above the threshold of 500 set at the start.
    f_->insert(B::kTable, {{B::bdt_nbesid, Value(id)}, {B::bdt_nmenge, Value::numeric(dec("1"), 3)}, {B::bdt_npreis, Value::numeric(dec("1234.5"), 2)}});
    auto f = form(id, 12);
    ASSERT_TRUE(f->geoeffnet());
    auto* frei = f->findChild<ui::BaseCheckBox*>(n(S::bes_lfrei));
    ASSERT_TRUE(frei && frei->isEnabled());
    frame::ScriptedMessageService messages;
    frei->click();
    // The click puts the value into the form's buffer first; the stored row is checked after
    // saveall().
    EXPECT_EQ(f->session().cursor(n(S::kTable))->value(n(S::bes_nfreiwert)).toDecimal(), dec("1234.5"));
    ASSERT_TRUE(f->saveall());
    EXPECT_EQ(f_->value(S::kTable, id, S::bes_nfreiwert).toDecimal(), dec("1234.5"));
    // The journal keeps the purchase document's id in jou_naufid, and status 121 picks the release
    // entries.
    EXPECT_EQ(db().scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND {} = 121", J::jou_mbem, J::kTable, J::jou_naufid, J::jou_nstatus), {id})
                  .toString()
                  .trimmed(),
              QStringLiteral("Freigegeben für 1.234,50CHF"));
    // Entering the box shows the history.
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(frei, &enter);
    EXPECT_TRUE(frei->toolTip().contains(QStringLiteral("Freigegeben für 1.234,50CHF")));
}

// "Beistell-LS": the first time the position dialog makes a note, once one exists the list of
// notes opens instead.
TEST_P(BefehlsspalteTest, SuppliedMaterialNoteDialogs) {
    const qint64 id = beleg(0);
    auto f = form(id, 12);
    ASSERT_TRUE(f->geoeffnet());
    QStringList geoeffnet;
    bool neuenAnlegen = true;
    // Must be called before the command, which blocks in the modal dialog. The zero timer fires
    // inside that dialog's event loop, notes the dialog's object name and closes it. One call
    // answers one dialog.
    const auto antworten = [&] {
        QTimer::singleShot(0, [&] {
            auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!d)
                return;
            geoeffnet << d->objectName();
            if (neuenAnlegen)
                if (auto* b = qobject_cast<purchase::commands::forms::BeistellDialog*>(d)) {
                    if (b->anlegen())
                        d->accept();
                    return;
                }
            d->reject();
        });
    };
    frame::ScriptedMessageService messages;
    nav::registerEntryForm(QStringLiteral("bestell"), [](const nav::EntryFormCall&) { return true; });
    antworten();
    spalte(*f)->ausfuehren(Befehl::BeistellLs);
    ASSERT_EQ(geoeffnet, QStringList{QStringLiteral("posueber_beistell")});
    // A supplied-material note is itself a "bestell" row: status 6, with bes_ndach pointing at the
    // order it belongs to.
    EXPECT_EQ(f_->count(S::kTable, db::sqlText(u"{} = ? AND {} = 6", S::bes_ndach, S::bes_nstatus), {id}), 1);
    // A second form on the same order, which now has one note. Rejecting the list must leave the
    // count at one.
    auto g = form(id, 12);
    neuenAnlegen = false;
    antworten();
    spalte(*g)->ausfuehren(Befehl::BeistellLs);
    EXPECT_EQ(geoeffnet, (QStringList{QStringLiteral("posueber_beistell"), QStringLiteral("ubestell")}));
    EXPECT_EQ(f_->count(S::kTable, db::sqlText(u"{} = ? AND {} = 6", S::bes_ndach, S::bes_nstatus), {id}), 1);
    nav::unregisterEntryForm(QStringLiteral("bestell"));
}

// Bad quantities in the position dialog: a message, nothing made.
TEST_P(BefehlsspalteTest, SuppliedMaterialDialogRefusesBadQuantities) {
    const qint64 id = beleg(0);
    const int vorher = f_->count(S::kTable);
    const struct {
        const char* eingabe;
        const char* meldung;
    } faelle[] = {{"abc", "ist keine Zahl"}, {"-1", "darf nicht negativ sein"}, {"0", "Keine Positionen"}};
    for (const auto& r : faelle) {
        SCOPED_TRACE(r.eingabe);
        purchase::commands::forms::BeistellDialog d(id, {});
        ASSERT_EQ(d.tabelle()->rowCount(), 1);
        // Column 2 holds the quantity to supply. "0" is a valid number, but it leaves no position
        // to take over, hence its different message.
        d.tabelle()->item(0, 2)->setText(n(r.eingabe));
        frame::ScriptedMessageService messages;
        EXPECT_FALSE(d.anlegen());
        EXPECT_EQ(messages.shownTexts().filter(n(r.meldung)).size(), 1);
        EXPECT_EQ(f_->count(S::kTable), vorher);
    }
    purchase::commands::forms::BeistellDialog d(id, {});
    d.tabelle()->item(0, 2)->setText(QStringLiteral("1,5"));
    frame::ScriptedMessageService messages;
    ASSERT_TRUE(d.anlegen());
    // anlegen() hands back the new document's id through the shared take-over result, not as a
    // return value.
    const qint64 neu = purchase::uebernahmeergebnis().nbestell;
    ASSERT_NE(neu, 0);
    EXPECT_EQ(f_->value(S::kTable, neu, S::bes_ndach).toInt(), id);
}

// Runs the suite once per engine that test::engines() lists.
INSTANTIATE_TEST_SUITE_P(Engines, BefehlsspalteTest, ::testing::ValuesIn(test::engines()), test::EngineParamName());
