// The stock forms offscreen over the small stock: the entry form opened new and existing,
// typed into and stored, bad input refused; the stock page inside an article form's frame with
// its totals and a deletion; the movements page with its filter and a deletion.
#include "frame/core/AppContext.h"
#include "frame/core/GlobalSettings.h"
#include "frame/dialogs/MessageService.h"
#include "frame/locks/RecordLocks.h"
#include "platform/db/RecordLockService.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"
#include "articles/ArtikelSpeichern.h"
#include "stock/levels/forms/ArtlagerForm.h"
#include "stock/levels/forms/Eingabe.h"
#include "stock/levels/forms/LagerbestandSeite.h"
#include "stock/levels/forms/LagerbewegungenSeite.h"
#include "tests/stock/levels/LevelsFixture.h"
#include "tests/support/Bildschirmfoto.h"
#include "ui/base/BaseTextBox.h"
#include "ui/base/StandardForm2.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>

using namespace mivo;
using namespace mivo::test;
using db::Value;
namespace F = mivo::fields;
namespace A = F::artlager;
namespace L = F::lagerbewegungen;
namespace R = F::artikel;
using stock::levels::forms::ArtlagerForm;
using stock::levels::forms::zahlText;

namespace {

QString s(const char* t) { return QString::fromUtf8(t); }

// The article form's frame around one page: the article and its extension row as cursors.
class Gastform : public ui::StandardForm2 {
public:
    Gastform(const ui::FormSetup& setup, qint64 nid) : StandardForm2(setup) {
        autosperr = false;
        offen = openMainRecord(s("artikel"), s("art_nid"), nid, s("nicht gefunden"));
        auto& z = session().openTable(s("artzusatz"), s("artzusatz"), db::OpenSpec::byKey(s("arz_nartid"), nid));
        if (z.rowCount() == 0) {
            z.appendWithDefaults();
            z.setValue(s("arz_nartid"), nid);
        }
        kontext.artnid = nid;
        resize(1200, 500);
    }
    void zeigen(articles::ArtikelSeite* seite) {
        contentLayout()->addWidget(seite);
        offen = init();
        seite->aktivieren(true);
        show();
    }
    articles::ArtikelFormStand stand;
    articles::ArtikelSeitenKontext kontext{*this, stand};
    bool offen = false;
};

class FormsTest : public LevelsTest {
protected:
    void SetUp() override {
        LevelsTest::SetUp();
        frame::AppContext& c = app.context();
        c.tenant.database = &db();
        c.user.nuserlogin = 7;
        c.paths.cmivoglobini = ordner.filePath(s("mivoglob.ini"));
        c.paths.cdefpath = ordner.path();
    }
    ui::FormSetup setup() {
        ui::FormSetup st;
        st.database = &db();
        return st;
    }
    frame::ScopedAppContext app;
    QTemporaryDir ordner;
};

}  // namespace

TEST_P(FormsTest, ANewEntryOpensWithTheProposalsAndStoresOnOk) {
    frame::saveglobsetting(s("lagerzuschlag"), s("10"));
    const qint64 art = artikel(s("Platte"), false,
                               {{R::art_nbreit, Value::numeric(dec("1000"), 2)}, {R::art_nhoch, Value::numeric(dec("2000"), 2)}});
    db().exec(db::sqlText(u"DELETE FROM {} WHERE {} = ?", F::lagerplatz::kTable, F::lagerplatz::lpl_nid), {halle2});
    ArtlagerForm form(db(), 0, art);
    ASSERT_TRUE(form.gueltig());
    EXPECT_EQ(form.lagerplatz->currentText(), s("Halle 1"));
    EXPECT_EQ(form.breite->text(), zahlText(dec("1000"), 2));
    EXPECT_EQ(form.laenge->text(), zahlText(dec("2000"), 2));
    EXPECT_EQ(form.zuschlag->text(), zahlText(dec("10"), 2));
    EXPECT_EQ(form.ek->text(), zahlText(dec("2.50"), 2));
    EXPECT_EQ(form.bestandEinheit->text(), s("Stück"));
    form.bestand->setText(s("3"));
    ASSERT_TRUE(form.speichern());
    ASSERT_EQ(form.eintrag().id > 0, true);
    EXPECT_EQ(f->stock(form.eintrag().id), dec("3"));
    EXPECT_EQ(gespeicherterBestand(art), dec("3"));
    EXPECT_EQ(bewegungen(), 1);
}

TEST_P(FormsTest, BadInputKeepsTheFormOpenAndStoresNothing) {
    const qint64 art = artikel(s("Winkel"));
    const qint64 p = f->parcel(art, halle1, "4");
    struct Fall {
        const char* name;
        std::function<void(ArtlagerForm&)> tippen;
        const char* meldung;
    };
    const Fall faelle[] = {
        {"Text als Menge", [](ArtlagerForm& x) { x.bestand->setText(s("viele")); }, "Bitte geben Sie im Feld \"Aktueller Bestand\" eine Zahl ein."},
        {"Datum falsch", [](ArtlagerForm& x) { x.datum->setText(s("31.02.2025")); }, "Bitte geben Sie ein gültiges Datum ein (TT.MM.JJJJ)."},
        {"kein Lagerort", [](ArtlagerForm& x) { x.lagerplatz->setCurrentIndex(0); }, "Bitte wählen Sie einen Lagerort"},
    };
    for (const Fall& c : faelle) {
        SCOPED_TRACE(c.name);
        ArtlagerForm form(db(), p, art);
        form.bestand->setText(s("9"));
        c.tippen(form);
        messages.answerMessage(frame::ResultOk);
        EXPECT_FALSE(form.speichern());
        EXPECT_EQ(messages.shown().back().text, s(c.meldung));
        EXPECT_EQ(f->stock(p), dec("4"));
        EXPECT_EQ(bewegungen(), 0);
    }
    ArtlagerForm weg(db(), p + 1000, art);
    EXPECT_FALSE(weg.gueltig());
}

TEST_P(FormsTest, EditingAnEntryAndItsButtons) {
    const qint64 art = artikel(s("Stange"), true);
    const qint64 p = f->parcel(art, halle1, "4", {}, {},
                               {{A::ala_nh, Value::numeric(dec("6000"), 2)}, {A::ala_nek, Value::numeric(dec("1.00"), 2)}});
    ArtlagerForm form(db(), p, art);
    EXPECT_EQ(form.ekBeschriftung->text(), s("EK-Preis per m"));
    EXPECT_EQ(form.wertBeschriftung->text(), s("Wert pro Stück"));
    form.stammdatenKnopf->click();
    EXPECT_EQ(form.ek->text(), zahlText(dec("2.50"), 2));
    EXPECT_EQ(form.wert->text(), zahlText(dec("15.00"), 2));
    form.abestand->setText(s("10"));
    messages.answerMessage(frame::ResultOk);
    form.berechnenKnopf->click();
    EXPECT_EQ(messages.shown().back().title, s("Kein Datum"));
    form.adatum->setText(s("01.03.2025"));
    form.berechnenKnopf->click();
    EXPECT_EQ(form.bestand->text(), zahlText(dec("10"), 3));
    form.ok->click();
    EXPECT_EQ(form.result(), int(QDialog::Accepted));
    EXPECT_EQ(f->stock(p), dec("10"));
    EXPECT_EQ(f->value(A::kTable, p, A::ala_nep).toDecimal(), dec("15"));
    EXPECT_EQ(bewegungen(), 1);

    // Reopened, the stored values show.
    ArtlagerForm wieder(db(), p, art);
    EXPECT_EQ(wieder.bestand->text(), zahlText(dec("10"), 3));
    EXPECT_EQ(wieder.adatum->text(), s("01.03.2025"));
}

// The entry's record lock: a second workstation can neither take it nor open the entry.
TEST_P(FormsTest, AnEntryOpenOnOneWorkstationIsLockedForTheOther) {
    const qint64 art = artikel(s("Blech"));
    const qint64 p = f->parcel(art, halle1, "4");
    auto dienstA = db::RecordLockService::open(tenant->scratch().info());
    auto dienstB = db::RecordLockService::open(tenant->scratch().info());
    auto dbA = tenant->scratch().connect();
    auto dbB = tenant->scratch().connect();
    frame::RecordLocks a(*dbA, *dienstA), b(*dbB, *dienstB);
    struct Zurueck {
        ~Zurueck() { frame::setProcessRecordLocks(nullptr); }
    } zurueck;
    frame::setProcessRecordLocks(&a);
    {
        ArtlagerForm offen(db(), p, art);
        ASSERT_TRUE(offen.gueltig());
        EXPECT_EQ(b.claim(s("artlager"), p, 8, QDateTime::currentDateTime()).status, frame::RecordLocks::Status::HeldElsewhere);
        frame::setProcessRecordLocks(&b);
        messages.answerMessage(frame::ResultOk);
        ArtlagerForm zweite(db(), p, art);
        EXPECT_FALSE(zweite.gueltig());
        EXPECT_EQ(messages.shown().back().title, s("Gesperrt"));
        frame::setProcessRecordLocks(&a);
    }
    EXPECT_EQ(b.claim(s("artlager"), p, 8, QDateTime::currentDateTime()).status, frame::RecordLocks::Status::Held)
        << "released when the form closed";
    b.release(s("artlager"), p);
}

TEST_P(FormsTest, StockPageListsTotalsAndDeletes) {
    const qint64 art = artikel(s("Rohr"), true);
    f->parcel(art, halle1, "2", {}, {}, {{A::ala_nh, Value::numeric(dec("6000"), 2)}});
    const qint64 drei = f->parcel(art, halle2, "3", {}, {}, {{A::ala_nh, Value::numeric(dec("4000"), 2)}});
    f->parcel(art, halle2, "0", {}, {}, {{A::ala_nh, Value::numeric(dec("6000"), 2)}});
    Gastform g(setup(), art);
    ASSERT_TRUE(g.offen);
    auto* seite = new stock::levels::forms::LagerbestandSeite(g.kontext, &g);
    std::vector<qint64> geoeffnet;
    seite->eintragOeffnen = [&](qint64 id, qint64) { geoeffnet.push_back(id); };
    g.zeigen(seite);
    ASSERT_EQ(seite->liste->rowCount(), 3);
    EXPECT_EQ(stock::levels::forms::zahlLesen(seite->felder.value(s("art_nbestand"))->text()), dec("5"));
    EXPECT_EQ(seite->meter->text(), zahlText(dec("24"), 3));
    EXPECT_TRUE(seite->meter->isVisible());
    EXPECT_FALSE(seite->kilo->isVisible());
    EXPECT_EQ(seite->bestandBeschriftung->text(), s("Aktueller Bestand (Stück)"));
    EXPECT_EQ(seite->verfuegbar->text(), zahlText(dec("5"), 3));

    seite->nullAusblenden->click();
    EXPECT_EQ(seite->liste->rowCount(), 2);
    EXPECT_EQ(seite->meter->text(), zahlText(dec("24"), 3));

    seite->liste->setCurrentCell(1, 0);
    seite->aendern->click();
    ASSERT_EQ(geoeffnet.size(), 1u);
    const qint64 gewaehlt = geoeffnet.back();
    EXPECT_EQ(gewaehlt, drei) << "Halle 2 after Halle 1";

    messages.answerMessage(frame::ResultYes);
    seite->weg->click();
    EXPECT_EQ(seite->liste->rowCount(), 1);
    EXPECT_EQ(stock::levels::forms::zahlLesen(seite->felder.value(s("art_nbestand"))->text()), dec("2"));
    EXPECT_EQ(bewegungen(db::sqlText(u"{} = ?", L::lag_cvorgang), {s("Gelöscht")}), 1);
    EXPECT_EQ(gespeicherterBestand(art), dec("2"));
    // The form's buffer took the stored total: its save finds no conflict.
    EXPECT_TRUE(g.saveall());
}

// The stock total names the article's stock unit; an article without one names none.
TEST_P(FormsTest, StockTotalCaptionWithoutAUnitHasNoBrackets) {
    const qint64 art = f->article(s("Blech"));
    Gastform g(setup(), art);
    ASSERT_TRUE(g.offen);
    auto* seite = new stock::levels::forms::LagerbestandSeite(g.kontext, &g);
    g.zeigen(seite);
    EXPECT_EQ(seite->bestandBeschriftung->text(), s("Aktueller Bestand"));
}

TEST_P(FormsTest, HidingEntriesChangesWhatIsShownNotTheStoredStock) {
    const qint64 art = artikel(s("Profil"), true);
    f->parcel(art, halle1, "2", {}, {}, {{A::ala_nh, Value::numeric(dec("6000"), 2)}});
    f->parcel(art, halle2, "3");  // no length: hidden with the zero stocks
    Gastform g(setup(), art);
    auto* seite = new stock::levels::forms::LagerbestandSeite(g.kontext, &g);
    g.zeigen(seite);
    seite->nullAusblenden->click();
    EXPECT_EQ(seite->liste->rowCount(), 1);
    EXPECT_EQ(seite->meter->text(), zahlText(dec("12"), 3));
    ASSERT_TRUE(g.saveall());
    EXPECT_EQ(gespeicherterBestand(art), dec("5"));
    invariantenPruefen(art);
}

TEST_P(FormsTest, SimpleStockModeTypesTheTotalAndMakesThePlaceLager) {
    frame::saveglobsetting(s("einflager"), s("1"));
    db().exec(s("DELETE FROM lagerplatz"));
    const qint64 art = artikel(s("Einfach"));
    Gastform g(setup(), art);
    auto* seite = new stock::levels::forms::LagerbestandSeite(g.kontext, &g);
    g.zeigen(seite);
    EXPECT_TRUE(seite->einfacherModus());
    EXPECT_FALSE(seite->liste->isVisible());
    EXPECT_FALSE(seite->neu->isVisible());
    EXPECT_FALSE(seite->felder.value(s("art_nbestand"))->isReadOnly());
    EXPECT_EQ(db().scalar(s("SELECT lpl_cbez FROM lagerplatz")).toString().trimmed(), s("Lager"));
    seite->aktivieren(false);
    EXPECT_EQ(f->count(F::lagerplatz::kTable), 1) << "made once";
}

TEST_P(FormsTest, MovementsPageFiltersAndDeletesAfterConfirmation) {
    const qint64 art = artikel(s("Blech"));
    Gastform g(setup(), art);
    auto* seite = new stock::levels::forms::LagerbewegungenSeite(g.kontext, &g);
    bool bestaetigt = false;
    seite->bestaetigen = [&] { return bestaetigt; };
    g.zeigen(seite);
    EXPECT_TRUE(seite->keine->isVisible());
    EXPECT_FALSE(seite->liste->isVisible());

    for (const auto& [platz, menge] : {std::pair{halle1, "5"}, std::pair{halle2, "-2"}, std::pair{halle1, "1"}})
        f->insert(L::kTable, {{L::lag_nartid, Value(art)}, {L::lag_nplatz, Value(platz)}, {L::lag_nmenge, Value::numeric(dec(menge), 3)}});
    seite->aktivieren(false);
    EXPECT_FALSE(seite->keine->isVisible());
    ASSERT_EQ(seite->liste->rowCount(), 3);
    EXPECT_EQ(seite->lagerort->count(), 3);
    seite->lagerort->setCurrentIndex(2);
    seite->filtern(2);
    ASSERT_EQ(seite->liste->rowCount(), 1);
    EXPECT_EQ(seite->liste->item(0, 6)->text(), zahlText(dec("-2"), 3));
    seite->lagerort->setCurrentIndex(0);
    seite->filtern(0);
    EXPECT_EQ(seite->liste->rowCount(), 3);

    seite->weg->click();
    EXPECT_EQ(seite->liste->rowCount(), 3) << "not confirmed";
    bestaetigt = true;
    seite->weg->click();
    EXPECT_EQ(seite->liste->rowCount(), 2);
    seite->geloeschte->click();
    EXPECT_EQ(seite->liste->rowCount(), 3);
}

// Pictures for the review (MIVO_SHOT_LAGER names a folder; under Xvfb).
TEST_P(FormsTest, Screenshots) {
    const QString ziel = qEnvironmentVariable("MIVO_SHOT_LAGER");
    if (ziel.isEmpty() || GetParam() != db::Engine::SQLite)
        GTEST_SKIP() << "no screenshot asked";
    const qint64 art = artikel(s("Rohr 40x2"), true);
    const qint64 p = f->parcel(art, halle1, "2", QDate(2025, 3, 1), s("CH-17"), {{A::ala_nh, Value::numeric(dec("6000"), 2)}});
    f->parcel(art, halle2, "3", QDate(2025, 2, 1), {}, {{A::ala_nh, Value::numeric(dec("4000"), 2)}});
    ArtlagerForm form(db(), p, art);
    form.move(0, 0);
    form.show();
    bildschirmfoto(ziel + s("/artlager.png"));
    form.hide();
    {
        Gastform g(setup(), art);
        auto* seite = new stock::levels::forms::LagerbestandSeite(g.kontext, &g);
        g.move(0, 0);
        g.zeigen(seite);
        bildschirmfoto(ziel + s("/lagerbestand.png"));
    }
    stock::levels::Lagereintrag e = *stock::levels::eintragLesen(db(), p);
    e.bestand = dec("5");
    stock::levels::eintragSpeichern(ctx, e, dec("2"));
    Gastform g(setup(), art);
    auto* seite = new stock::levels::forms::LagerbewegungenSeite(g.kontext, &g);
    g.move(0, 0);
    g.zeigen(seite);
    bildschirmfoto(ziel + s("/lagerbewegungen.png"));
}

INSTANTIATE_TEST_SUITE_P(Engines, FormsTest, ::testing::ValuesIn(engines()), EngineParamName());
