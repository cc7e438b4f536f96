/*
 * Runs the costing of whole cases on a test database and compares the returned list, the export
 * columns and the dialog's behaviour with figures worked out by hand. The fixture's builders write
 * cases, orders, bookings and invoices and hand back keys that later calls link to; a Laufwahl
 * then describes the run, and results are read by column name. A case must be created before its
 * orders, which look it up by number. The dialog tests put a form over the same data, call its
 * button handlers directly and check messages, the stored wage basis and PDF text.
 */
#include "production/costing/Nachkalklauf.h"
#include "production/costing/forms/NachkalklaufForm.h"
#include "tests/platform/report/ReportTestSupport.h"
#include "tests/production/costing/KostenTenant.h"
#include "tests/support/Bildschirmfoto.h"
#include "ui/base/BaseButton.h"
#include "ui/base/BaseCheckBox.h"
#include "ui/base/BaseLabel.h"
#include "ui/base/BaseOptGrp.h"
#include "ui/base/BaseTextBox.h"
#include "ui/base/entryparts/LookupRegistry.h"

#include <QFile>

namespace mivo::test {
namespace {

namespace pc = mivo::production::costing;
using pc::Laufmodus;

// Cases (1111) with their orders (11), invoices (13) made from the orders and payments; a
// work step booked on the orders so that the costing has hours to report.
class Nachkalklauf : public KostenTenant {
protected:
    // The base fixture must run first, because the next line already dereferences its `db`.
    void SetUp() override {
        KostenTenant::SetUp();
        createSchemaTables(*db, {"zahlungen", "buchungen"});
        schrittId = schritt("Montage", 60);
        person = werker("Huber", 40);
    }

    qint64 kunde(const char* match) { return insert("adresse", "adr_nid", {{t("adr_cmatch"), t(match)}}); }
    // The four fields are set after `mehr` arrives, so a caller's own number, entry date, customer
    // or value is overwritten; use `mehr` for other columns. The entry date lies inside the period
    // of maerz().
    qint64 fall(const char* nr, qint64 adr = 0, QVariantMap mehr = {}) {
        mehr[t("auf_cfaufnr")] = t(nr);
        mehr[t("auf_deing")] = QDate(2026, 3, 2);
        mehr[t("auf_nadrid")] = adr;
        mehr[t("auf_nwert")] = 1000;
        return beleg(1111, mehr);
    }
    // An order of the case with one position of quantity 1, booked for 2 hours.
    struct Order {
        qint64 nid, adt;
    };
    // Ties the order to its case both by number (auf_cvorgang) and by key (auf_ndach), so fall()
    // must have run for that number. A second call for the same case makes a second, independent
    // order with the same "-A" number. The booking of 10 March lies before the end date of
    // maerz().
    Order auftrag(const char* fallnr) {
        const qint64 vorgang = scalar("SELECT auf_nid FROM auftrag WHERE auf_nstatus = 1111 AND auf_cfaufnr = ?", {t(fallnr)}).toLongLong();
        const qint64 a = beleg(11, {{t("auf_cvorgang"), t(fallnr)}, {t("auf_cfaufnr"), t(fallnr) + t("-A")}, {t("auf_ndach"), vorgang}});
        const qint64 p = position(a, "1", 1, {{t("adt_nvk"), 500}});
        buchung(person, schrittId, a, p, QDate(2026, 3, 10), 2);
        return {a, p};
    }
    // An invoice of the whole order on `datum`.
    qint64 rechnung(const Order& o, const QDate& datum) {
        // The invoice points at the order and its position at the ordered position. Its quantity
        // of 1 equals the ordered quantity, so nothing of the order is left to invoice.
        const qint64 r = beleg(13, {{t("auf_ndach"), o.nid}, {t("auf_deing"), datum}});
        position(r, "1", 1, {{t("adt_nadtid2"), o.adt}, {t("adt_nvk"), 500}});
        return r;
    }

    // Sets the flags explicitly: all cases instead of ticked ones, whole cases instead of
    // positions. Tests change single fields of the returned copy.
    pc::Laufwahl maerz(Laufmodus modus) {
        pc::Laufwahl w;
        w.modus = modus;
        w.datumFilter = true;
        w.von = QDate(2026, 3, 1);
        w.bis = QDate(2026, 3, 31);
        w.nurAusgewaehlte = false;
        w.proPosition = false;
        return w;
    }
    // Opens a new session for each run, so a run sees what is stored and not the state of an
    // earlier session.
    report::Rows lauf(const pc::Laufwahl& w) {
        auto s = session();
        return pc::nachkalklauf(*s, w, heute);
    }
    // A missing column fails the test and yields an empty value, which avoids indexing the row
    // with -1. The row number is not checked, so make sure of the row count first.
    static expr::Value wert(const report::Rows& r, int zeile, const char* spalte) {
        const qsizetype c = r.columns().indexOf(t(spalte));
        EXPECT_GE(c, 0) << spalte;
        return c < 0 ? expr::Value() : r.row(zeile)[std::size_t(c)];
    }
    // Gives the display texts in row order, so a comparison checks sorting and row count as well
    // as values. Padding blanks are trimmed.
    static QStringList spalte(const report::Rows& r, const char* name) {
        QStringList l;
        for (int i = 0; i < r.count(); ++i)
            l << wert(r, i, name).toDisplay().trimmed();
        return l;
    }

    // Fixed date handed to the runs and forms in place of the current day. It is not in the last
    // three days of April, so the dialog proposes the whole of March 2026.
    const QDate heute{2026, 4, 20};
    qint64 schrittId = 0, person = 0;
};

// Only cases with work not settled at the end date are listed, whatever the mode; the orders'
// "Rechnung erstellt" is brought up to date first (it is stored unset here).
TEST_P(Nachkalklauf, ListsOnlyCasesWithWorkNotSettledAtTheEndDateInEveryMode) {
    const qint64 adler = kunde("Adler");
    fall("V-1", adler);
    rechnung(auftrag("V-1"), QDate(2026, 3, 20));  // settled by 31 March
    fall("V-2", adler);
    rechnung(auftrag("V-2"), QDate(2026, 4, 10));  // invoiced only after it
    fall("V-3", adler);                             // nothing made from it
    fall("V-4", adler);
    auftrag("V-4");
    auftrag("V-4");  // two unsettled orders
    // A cancelled case stays out although its order is as unsettled as those of V-4.
    fall("V-5", adler, {{t("auf_lstorno"), true}});
    auftrag("V-5");

    for (Laufmodus m : {Laufmodus::basis, Laufmodus::sollIst, Laufmodus::teilfertig}) {
        const report::Rows r = lauf(maerz(m));
        EXPECT_EQ(spalte(r, "auf_cfaufnr"), (QStringList{t("V-2"), t("V-4")})) << int(m);
    }
    pc::Laufwahl stichtag = maerz(Laufmodus::teilfertig);
    stichtag.stichtag = true;
    stichtag.von = QDate(2026, 3, 15);  // after the cases' entry: the key date filters no case
    EXPECT_EQ(spalte(lauf(stichtag), "auf_cfaufnr"), (QStringList{t("V-2"), t("V-4")}));
    // V-2's order is flagged too, although its invoice is dated after the end date and the case is
    // still listed. The stored flag alone therefore cannot decide what a run lists.
    EXPECT_EQ(anzahl("SELECT COUNT(*) FROM auftrag WHERE auf_nstatus = 11 AND auf_lreg = ?", {true}), 2)
        << "the invoiced orders were refreshed";
    const report::Rows proKunde = lauf(maerz(Laufmodus::proKunde));
    ASSERT_EQ(proKunde.count(), 1);
    EXPECT_EQ(wert(proKunde, 0, "nistzeit").asDecimal(), dz("6")) << "V-2 with 2 hours and V-4 with 2 × 2";
}

// The ticked rows of the list: only those that are cases; none ticked, nothing listed.
TEST_P(Nachkalklauf, TakesTheTickedCasesOnlyAndCostsEachRow) {
    const qint64 v1 = fall("V-1");
    auftrag("V-1");
    const qint64 v2 = fall("V-2");
    auftrag("V-2");
    const qint64 order = beleg(11, {{t("auf_cvorgang"), t("V-9")}});
    pc::Laufwahl w = maerz(Laufmodus::basis);
    w.nurAusgewaehlte = true;
    w.auswahl = {v2, order};
    const report::Rows r = lauf(w);
    EXPECT_EQ(spalte(r, "auf_cfaufnr"), QStringList{t("V-2")});
    EXPECT_EQ(wert(r, 0, "nistzeit").asDecimal(), dz("2"));
    w.auswahl.clear();
    EXPECT_EQ(lauf(w).count(), 0);
    w.auswahl = {v1};
    // The customer filter applies on top of the ticks: V-1 was created with customer key 0, so it
    // drops out although it is ticked.
    w.kunde = kunde("Berg");
    EXPECT_EQ(lauf(w).count(), 0) << "another customer's case";
}

// Per position: one row per position of the case document with its own value; the wage basis
// text in `lohnart`.
TEST_P(Nachkalklauf, PerPositionOneRowPerPositionOfTheCase) {
    // The 10 in auf_nrab2 takes ten percent off the position values: 2 × 100 = 200 becomes 180,
    // and 3 × 10.05 = 30.15 becomes 27.135, listed as 27.14. A position priced 0 still gets its
    // row.
    const qint64 v = fall("V-1", 0, {{t("auf_nrab2"), 10}, {t("auf_nnkstatus"), 2}});
    position(v, "1", 2, {{t("adt_nvk"), 100}, {t("adt_mpos"), t("Tor")}});
    position(v, "2", 3, {{t("adt_nvk"), 10.05}});
    position(v, "3", 1, {{t("adt_nvk"), 0}});
    // The order gives the case unsettled work, without which it would not be listed. The order's
    // own position adds no row; the three rows come from the case document.
    auftrag("V-1");
    pc::Laufwahl w = maerz(Laufmodus::basis);
    w.proPosition = true;
    const report::Rows r = lauf(w);
    EXPECT_EQ(spalte(r, "adt_npos"), (QStringList{t("1"), t("2"), t("3")}));
    EXPECT_EQ(spalte(r, "auf_nwert"), (QStringList{t("180"), t("27.14"), t("0")})) << "quantity × price less the separate discount";
    EXPECT_EQ(wert(r, 0, "auf_cbetreff").asText(), t("Tor"));
    EXPECT_EQ(spalte(r, "lohnart"), (QStringList{t("Verrechnugssatz"), t("Verrechnugssatz"), t("Verrechnugssatz")}));
    EXPECT_NE(wert(r, 0, "adt_nid").asNumber(), 0);
}

// Invoiced and paid up to the end date: invoices and credit notes of the case's project number
// (no down-payment invoices), payments of kind "ZA" on documents of the case.
TEST_P(Nachkalklauf, PartialInvoicesAndPaymentsUpToTheEndDate) {
    fall("V-1");
    const Order o = auftrag("V-1");
    // The project number is stored with blanks around it, so the amounts are found only if the
    // comparison ignores them. Each amount is quantity × price less 10 percent, and kind 51 counts
    // negative: 90 − 9 = 81.
    auto rg = [&](int kind, const QDate& budat, int typ, double menge, double preis) {
        const qint64 r = beleg(kind, {{t("auf_cprojnr"), t(" V-1 ")}, {t("auf_dbudat"), budat}, {t("auf_nrgtyp"), typ}, {t("auf_nrab2"), 10}});
        position(r, "1", menge, {{t("adt_nvk"), preis}});
    };
    rg(13, QDate(2026, 3, 5), 1, 2, 50);     // 90
    rg(51, QDate(2026, 3, 6), 0, 1, 10);     // -9
    rg(13, QDate(2026, 3, 7), 3, 1, 1000);   // down payment: left out
    rg(13, QDate(2026, 4, 7), 1, 1, 1000);   // after the end date
    // The payment hangs on the order, not on the case itself, and must still be found for the
    // case.
    const qint64 zah = insert("zahlungen", "zah_nid", {{t("zah_naufid"), o.nid}});
    // This local name hides the fixture's buchung() for the rest of the test. Of the three entries
    // just the first counts: the second is dated after 31 March and the third is of another kind,
    // which leaves 50.
    auto buchung = [&](const char* art, const QDate& datum, double betrag) {
        insert("buchungen", "buc_nid", {{t("buc_nzahid"), zah}, {t("buc_cart"), t(art)}, {t("buc_ddatum"), datum}, {t("buc_nbetragnetto"), betrag}});
    };
    buchung("ZA", QDate(2026, 3, 8), 50);
    buchung("ZA", QDate(2026, 4, 8), 20);
    buchung("SK", QDate(2026, 3, 8), 5);
    const report::Rows r = lauf(maerz(Laufmodus::teilfertig));
    ASSERT_EQ(r.count(), 1);
    EXPECT_EQ(wert(r, 0, "teilrechnung").asDecimal(), dz("81"));
    EXPECT_EQ(wert(r, 0, "teilzahlung").asDecimal(), dz("50"));
}

// Mode 3: one row per customer, sorted by short name, with the customer's turnover in the
// invoice period.
TEST_P(Nachkalklauf, PerCustomerOneRowWithTheTurnoverOfTheInvoicePeriod) {
    // Zeder is inserted before Adler, so the expected order can only come from sorting and not
    // from the keys.
    const qint64 zeder = kunde("Zeder"), adler = kunde("Adler");
    for (const char* nr : {"V-1", "V-2"}) {
        fall(nr, zeder);
        auftrag(nr);
    }
    fall("V-3", adler);
    auftrag("V-3");
    // Turnover for February is 300 − 50 = 250: the credit note is subtracted, the cancelled 70 is
    // skipped and the 900 of March lies outside. These documents name the customer but no order,
    // so they do not settle the cases.
    beleg(13, {{t("auf_nadrid"), zeder}, {t("auf_deing"), QDate(2026, 2, 10)}, {t("auf_nwert"), 300}});
    beleg(51, {{t("auf_nadrid"), zeder}, {t("auf_deing"), QDate(2026, 2, 11)}, {t("auf_nwert"), 50}});
    beleg(13, {{t("auf_nadrid"), zeder}, {t("auf_deing"), QDate(2026, 2, 12)}, {t("auf_nwert"), 70}, {t("auf_lstorno"), true}});
    beleg(13, {{t("auf_nadrid"), zeder}, {t("auf_deing"), QDate(2026, 3, 12)}, {t("auf_nwert"), 900}});
    pc::Laufwahl w = maerz(Laufmodus::proKunde);
    w.proPosition = true;  // ignored: whole cases only
    w.rechnungFilter = true;
    // The invoice period is independent of the run's own dates: turnover is taken from February
    // while the hours come from bookings in March.
    w.rechnungVon = QDate(2026, 2, 1);
    w.rechnungBis = QDate(2026, 2, 28);
    const report::Rows r = lauf(w);
    EXPECT_EQ(spalte(r, "adr_cmatch"), (QStringList{t("Adler"), t("Zeder")}));
    // A customer without invoices in the period shows 0 and keeps the row.
    EXPECT_EQ(spalte(r, "auf_nwert"), (QStringList{t("0"), t("250")}));
    EXPECT_EQ(wert(r, 1, "nistzeit").asDecimal(), dz("4"));
    EXPECT_LT(r.columns().indexOf(t("auf_cfaufnr")), 0) << "no case columns";
}

// Needs no database. A start of 1 January 1900 is left out of the text, which then begins with a
// blank. A period from the first to the last day of one month becomes the month's name, so 29
// February 2028 has to be known as a month end; 1 to 30 March is one day short and prints both
// dates.
TEST(NachkalklaufTexte, PeriodTextDefaultPeriodAndDeviation) {
    struct {
        QDate von, bis;
        const char* text;
    } const texte[] = {
        {{1900, 1, 1}, {2026, 4, 20}, " bis 20.04.2026"},
        {{2026, 3, 1}, {2026, 3, 31}, "März 2026"},
        {{2028, 2, 1}, {2028, 2, 29}, "Februar 2028"},
        {{2026, 3, 1}, {2026, 3, 30}, "01.03.2026 - 30.03.2026"},
        {{2026, 3, 5}, {2026, 4, 30}, "05.03.2026 - 30.04.2026"},
    };
    for (const auto& f : texte)
        EXPECT_EQ(pc::periodentext(f.von, f.bis), t(f.text));

    // Before the last three days the proposal is the whole previous month. In March those days are
    // the 29th, 30th and 31st, so the 29th is the earliest that gives the current month.
    EXPECT_EQ(pc::vorgabezeitraum(QDate(2026, 3, 15)), std::make_pair(QDate(2026, 2, 1), QDate(2026, 2, 28)));
    EXPECT_EQ(pc::vorgabezeitraum(QDate(2026, 3, 29)), std::make_pair(QDate(2026, 3, 1), QDate(2026, 3, 31)))
        << "in the last three days of a month, that month";

    // The deviation is a percentage of the second argument: (110 − 100) / 100 gives 10.
    EXPECT_EQ(pc::kostProz(dz("110"), dz("100")), dz("10"));
    EXPECT_EQ(pc::kostProz(dz("110"), dz("0")), dz("0")) << "nothing targeted: no division by zero";

    pc::Laufwahl w;
    EXPECT_TRUE(pc::zeitraumGueltig(w)) << "without a date filter";
    w.datumFilter = true;
    w.von = QDate(2026, 3, 2);
    w.bis = QDate(2026, 3, 1);
    EXPECT_FALSE(pc::zeitraumGueltig(w));
    // A missing end date is as invalid as one before the start.
    w.bis = QDate();
    EXPECT_FALSE(pc::zeitraumGueltig(w));
    // The reset switches the date filter off again, so the failure below shows that a key date is
    // checked without it. `von` holds the key date here, and 2 April is after 31 March.
    w = {};
    w.modus = Laufmodus::teilfertig;
    w.stichtag = true;  // a key date after the hidden end date
    w.von = QDate(2026, 4, 2);
    w.bis = QDate(2026, 3, 31);
    EXPECT_FALSE(pc::zeitraumGueltig(w));
}

// The export columns: mode 1's time comparison; with the down-payment switch each case's last
// row carries the invoices made on that case.
TEST_P(Nachkalklauf, ExportColumnsAndDownPaymentsPerCase) {
    const qint64 v1 = fall("V-1"), v2 = fall("V-2");
    // These invoices point at the case directly, not at one of its orders.
    beleg(13, {{t("auf_ndach"), v1}, {t("auf_nwert"), 100}});
    beleg(13, {{t("auf_ndach"), v1}, {t("auf_nwert"), 20}});
    beleg(13, {{t("auf_ndach"), v2}, {t("auf_nwert"), 7}});
    report::Rows curauf(t("curauf"), {t("auf_cfaufnr"), t("auf_nid"), t("nsollzeit"), t("nistzeit"), t("auf_nnkstatus")});
    // Rows of one case stand together, which gives "the last row of a case" its meaning.
    curauf.addRow({t("V-1"), v1, dz("10"), dz("7.5"), 2});
    curauf.addRow({t("V-1"), v1, dz("1"), dz("0"), 2});
    curauf.addRow({t("V-2"), v2, dz("0"), dz("1"), 1});
    auto s = session();
    pc::Laufwahl w;
    w.modus = Laufmodus::sollIst;
    w.proPosition = false;
    // The down-payment switch is on here too, yet mode 1 exports no column for it.
    const report::Rows soll = pc::exportliste(*s, curauf, w, true);
    EXPECT_EQ(soll.columns(), (QStringList{t("auftrag"), t("kunde"), t("bezeichnung"), t("Auftragswert"), t("Fertigstellungsgrad"),
                                           t("sollzeit"), t("istzeit"), t("differenz")}));
    // Target less booked hours: 10 − 7.5 = 2.5, 1 − 0 = 1 and 0 − 1 = −1.
    EXPECT_EQ(spalte(soll, "differenz"), (QStringList{t("2.5"), t("1"), t("-1")})) << "positive when fewer hours were booked";

    w.modus = Laufmodus::basis;
    w.proPosition = true;
    const report::Rows basis = pc::exportliste(*s, curauf, w, true);
    // Costing per position puts two columns in front of the order value, which moves from index 3
    // to index 5.
    EXPECT_EQ(basis.columns().mid(3, 3), (QStringList{t("posnr"), t("position"), t("Auftragswert")}));
    // V-1 has 100 + 20 = 120 on its second row and 0 on its first, so adding up the column counts
    // each invoice once.
    EXPECT_EQ(spalte(basis, "Abschlag_gestellt"), (QStringList{t("0"), t("120"), t("7")}));
    EXPECT_EQ(spalte(basis, "Lohnart"), (QStringList{t("2"), t("2"), t("1")}));
    // With the switch off the column stays and holds zeros.
    EXPECT_EQ(spalte(pc::exportliste(*s, curauf, w, false), "Abschlag_gestellt"), (QStringList{t("0"), t("0"), t("0")}));
}

// The dialog: captions by mode, the key-date mode, the period check, "Keine Daten", and mode 3's
// wage basis that stays in the cases after "Abbrechen"; the list printed to a PDF.
class NachkalklaufDialog : public Nachkalklauf {
protected:
    void SetUp() override {
        Nachkalklauf::SetUp();
        // The source is set through a free function and not on a form, so it must be in place
        // before a form is built. It knows just the address lookup; other codes get no type.
        ui::setLookupTypeSource([](int code) -> std::optional<ui::LookupTypeRow> {
            if (code == 1)
                return ui::LookupTypeRow{1, t("ADR"), t("adresse"), t("adr_nid"), {}, t("adresse")};
            return std::nullopt;
        });
    }
    // Takes the lookup source out again, as it would otherwise outlive the fixture and reach later
    // tests.
    void TearDown() override {
        ui::setLookupTypeSource({});
        Nachkalklauf::TearDown();
    }
    // The form gets a pointer to the fixture's `druck`, so it must not outlive the fixture.
    // Without `ausgabe` no output arguments are passed.
    std::unique_ptr<pc::forms::NachkalklaufForm> form(int modus, const QString& titel = {}, std::vector<qint64> auswahl = {},
                                                      std::optional<output::ReportArgs> ausgabe = std::nullopt) {
        druck.programFolder = t(MIVO_SOURCE_DIR);
        return std::make_unique<pc::forms::NachkalklaufForm>(ui::FormSetup{db.get(), nullptr, t("nachkalk")}, modus, titel, std::move(auswahl),
                                                             std::move(ausgabe), &druck, heute);
    }
    output::PrintContext druck;
};

TEST_P(NachkalklaufDialog, CaptionsAndControlsFollowTheMode) {
    auto basis = form(0);
    EXPECT_EQ(basis->ueberschrift->text(), t("Druck Nachkalkulation"));
    EXPECT_TRUE(basis->proPosition->isChecked()) << "nkpos defaults to 1";
    EXPECT_TRUE(basis->lohnart->isHidden());
    EXPECT_TRUE(basis->ohneBestellungen->isHidden());
    // The choice carries the proposed dates even while the date filter is off and the fields are
    // disabled.
    EXPECT_EQ(basis->wahl().von, QDate(2026, 3, 1));
    EXPECT_EQ(basis->wahl().bis, QDate(2026, 3, 31));
    EXPECT_FALSE(basis->von->isEnabled());

    auto soll = form(1, t("Zeitvergleich"));
    EXPECT_EQ(soll->ueberschrift->text(), t("Zeitvergleich"));
    EXPECT_FALSE(soll->proPosition->isChecked());

    auto kunde = form(3);
    EXPECT_TRUE(kunde->proPosition->isHidden());
    EXPECT_FALSE(kunde->lohnart->isHidden());
    EXPECT_FALSE(kunde->kostenVon->isHidden());
    EXPECT_EQ(kunde->lohnart->value(), 5);

    // A mode number outside the known ones falls back to mode 0.
    auto fremd = form(7);
    EXPECT_EQ(fremd->modus(), Laufmodus::basis);

    // The setting is stored before the form is built, because the captions and visible fields
    // checked below are already settled by then. The from-date becomes the key date and can be
    // edited without the filter tick, which is hidden.
    setting("Teilfertige Arbeiten nach erledigt", "1");
    auto stichtag = form(2);
    EXPECT_EQ(stichtag->zeitraumText->text(), t("Stichtag"));
    EXPECT_TRUE(stichtag->bis->isHidden());
    EXPECT_TRUE(stichtag->nachDatum->isHidden());
    EXPECT_TRUE(stichtag->von->isEnabled());
    EXPECT_FALSE(stichtag->ohneBestellungen->isHidden());
    const pc::Laufwahl w = stichtag->wahl();
    EXPECT_TRUE(w.stichtag);
    EXPECT_EQ(w.bis, QDate(2026, 3, 31)) << "the hidden to-date stays the end date";
}

TEST_P(NachkalklaufDialog, InvalidPeriodAndEmptyResultKeepTheDialogOpen) {
    auto f = form(0);
    f->nachDatum->setChecked(true);
    f->von->setValue(db::Value(QDate(2026, 4, 2)));
    f->von->confirm();
    f->bis->setValue(db::Value(QDate(2026, 4, 1)));
    f->bis->confirm();
    f->okClick();
    // With the filter off the reversed dates no longer matter, so the second click passes the
    // period check and ends at the empty selection.
    f->nachDatum->setChecked(false);
    f->okClick();  // nothing ticked: empty
    EXPECT_EQ(messages.shownTexts(), (QStringList{t("Bitte geben Sie einen gültigen Zeitraum ein!"), t("Keine Daten")}));
    EXPECT_FALSE(f->labort());
}

TEST_P(NachkalklaufDialog, PerCustomerWageBasisStaysAfterCancelAndTheListIsPrinted) {
    const qint64 adler = kunde("Adler");
    const qint64 v1 = fall("V-1", adler), v2 = fall("V-2", adler), v3 = fall("V-3", adler, {{t("auf_nnkstatus"), 1}});
    auftrag("V-1");
    auftrag("V-2");
    rechnung(auftrag("V-3"), QDate(2026, 3, 3));  // settled: not listed, not changed
    output::ReportArgs pdf;
    pdf.nformat = 1;
    pdf.noutput = 4;
    pdf.coutfile = folder.filePath(t("kunde.pdf"));
    auto f = form(3, {}, {v1, v2, v3}, pdf);
    // The chosen basis is written to the listed cases on OK. V-1 and V-2 go to 2, while V-3 keeps
    // its 1 because its order was fully invoiced on 3 March.
    f->lohnart->setValue(2);
    f->okClick();
    ASSERT_TRUE(QFile::exists(pdf.coutfile)) << messages.shownTexts().join(u'\n').toStdString();
    const QString text = pdfText(pdf.coutfile).simplified();
    // No date filter is ticked, so the period has an open start and ends at the fixed current
    // date.
    for (const char* teil : {"Nachkalkulation pro Kunde", "Adler", "bis 20.04.2026"})
        EXPECT_TRUE(text.contains(t(teil))) << teil << "\n" << text.toStdString();
    f->abbrechenClick();
    EXPECT_TRUE(f->labort());
    EXPECT_EQ(anzahl("SELECT COUNT(*) FROM auftrag WHERE auf_nstatus = 1111 AND auf_nnkstatus = 2"), 2);
    EXPECT_EQ(scalar("SELECT auf_nnkstatus FROM auftrag WHERE auf_nid = ?", {v3}).toInt(), 1);
}

// Each mode prints its own report over the run's list, with its title and period text.
TEST_P(NachkalklaufDialog, EveryModePrintsItsReport) {
    const qint64 v = fall("V-7", kunde("Adler"));
    position(v, "1", 1, {{t("adt_nvk"), 100}});
    auftrag("V-7");
    for (int modus : {0, 1, 2}) {
        SCOPED_TRACE(modus);
        output::ReportArgs pdf;
        pdf.nformat = 1;
        pdf.noutput = 4;
        // One file per mode, so a PDF from an earlier pass cannot satisfy the check for existence.
        pdf.coutfile = folder.filePath(QStringLiteral("modus%1.pdf").arg(modus));
        auto f = form(modus, {}, {v}, pdf);
        f->nachDatum->setChecked(true);  // March, the proposed month
        f->okClick();
        ASSERT_TRUE(QFile::exists(pdf.coutfile)) << messages.shownTexts().join(u'\n').toStdString();
        const QString text = pdfText(pdf.coutfile).simplified();
        for (const QString& teil : {pc::lauftitel(pc::laufmodus(modus)), t("V-7"), t("Adler"), t("März 2026")})
            EXPECT_TRUE(text.contains(teil)) << teil.toStdString() << "\n" << text.toStdString();
        EXPECT_FALSE(f->labort()) << "the dialog stays open for another run";
    }
}

TEST_P(NachkalklaufDialog, ExportWithoutTheSpreadsheetServiceSaysSoAndWritesNothing) {
    const qint64 v = fall("V-1");
    auftrag("V-1");
    auto f = form(3, {}, {v});
    f->lohnart->setValue(1);
    int gefragt = 0;
    // Stands in for the file dialog: the first call acts as a cancelled choice, the second names a
    // file.
    f->dateiwahl = [&] {
        ++gefragt;
        return gefragt == 1 ? QString() : folder.filePath(t("nachkalk.xls"));
    };
    f->excelClick();  // no file chosen: nothing
    EXPECT_TRUE(messages.shown().empty());
    f->excelClick();
    EXPECT_EQ(messages.shownTexts(), QStringList{t("Der Excel-Export ist nicht verfügbar.")});
    // The basis 1 chosen above was not stored: a failed export leaves the case as it was.
    EXPECT_EQ(scalar("SELECT auf_nnkstatus FROM auftrag WHERE auf_nid = ?", {v}).toInt(), 0);
    EXPECT_FALSE(QFile::exists(folder.filePath(t("nachkalk.xls"))));
}

// A picture of the dialog in mode 3 (MIVO_SHOT_NACHKALKLAUF names the file; under Xvfb).
TEST_P(NachkalklaufDialog, Screenshot) {
    const QString datei = qEnvironmentVariable("MIVO_SHOT_NACHKALKLAUF");
    // Restricted to one engine, as each engine's run would write to the same file name.
    if (datei.isEmpty() || GetParam() != db::Engine::SQLite)
        GTEST_SKIP() << "no screenshot asked";
    auto f = form(3);
    f->move(0, 0);
    f->show();
    bildschirmfoto(datei);
}

// GoogleTest treats the derived fixture as a suite of its own, so each of the two needs an
// instantiation for its tests to run.
INSTANTIATE_TEST_SUITE_P(Engines, Nachkalklauf, ::testing::ValuesIn(engines()), EngineParamName());
INSTANTIATE_TEST_SUITE_P(Engines, NachkalklaufDialog, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
