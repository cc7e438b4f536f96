// Purchase and burn documents made from a sales order: what is offered, the quantities, the
// links back, filing and numbering, the notice mail, and that a failed save leaves nothing.
#include "frame/core/AppContext.h"
#include "frame/core/GlobalSettings.h"
#include "frame/dialogs/MessageService.h"
#include "frame/dialogs/ScriptedMessageService.h"
#include "frame/nav/EntryForms.h"
#include "platform/db/CommitPipeline.h"
#include "platform/db/DataSession.h"
#include "platform/db/SqlText.h"
#include "purchase/fromsales/Belegablage.h"
#include "purchase/fromsales/Bestell3Lauf.h"
#include "purchase/fromsales/Bestell3Liste.h"
#include "purchase/fromsales/Einkaufswahl.h"
#include "schema/Fields.h"
#include "tests/purchase/PurchaseTenant.h"
#include "tests/stock/StockFixture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

using namespace mivo;
using db::Value;
using test::dec;
namespace F = mivo::fields;
namespace A = F::auftrag;
namespace P = F::auftragdetail;
namespace S = F::bestell;
namespace D = F::bestelldetails;
namespace L = F::stueckliste;
namespace R = F::artikel;
namespace N = F::nummern;
namespace K = F::kategorien;
namespace Z = F::katzuordnung;
using purchase::fromsales::Bestell3Aufruf;
using purchase::fromsales::bestell3Erstellen;

namespace {

QString s(const char* text) { return QString::fromUtf8(text); }

// The navigator registry of the program folder, with the four purchase kinds' keys.
const char* const kRegister =
    "key;parent;text;icon;pos;nstatus;status2;formular;form2;table;katfield;csystem;filter;feld2;key2;private;weitere\n"
    "EINKAUF;;Einkauf;einkauf;30;0;;;;;;1111;;;;;\n"
    "BE;EINKAUF;Bestellungen;;10;12;;bestell;;bestell;bes_nid;1111;;;;;\n"
    "PA;EINKAUF;Preisanfragen;;20;19;;bestell;;bestell;bes_nid;1111;;;;;\n"
    "MA;EINKAUF;Materialanforderungen;;30;112;;bestell;;bestell;bes_nid;1111;;;;;\n"
    "MN;EINKAUF;Materialanfragen;;40;119;;bestell;;bestell;bes_nid;1111;;;;;\n";

// Fails the commit of the n-th new purchase position, as a refused write would.
class FailingPositions : public db::CommitHook {
public:
    explicit FailingPositions(int nth) : nth_(nth) {}
    void beforeWrite(db::RowChange& c, db::CommitContext&) override {
        if (c.kind == db::RowChangeKind::Inserted && c.table->name == s(D::kTable) && ++seen_ == nth_)
            throw db::DbError(db::DbErrorKind::Constraint, QStringLiteral("Position abgelehnt"));
    }

private:
    int nth_;
    int seen_ = 0;
};

class Bestell3Test : public ::testing::TestWithParam<db::Engine> {
protected:
    void SetUp() override {
        qputenv("MIVO_SHIPPED_DATA_DIR", MIVO_SHIPPED_TABLES);
        tenant_ = &test::PurchaseTenant::forEngine(GetParam());
        f_ = std::make_unique<test::StockFixture>(tenant_->db());
        QDir(program_.path()).mkpath(QStringLiteral("menu"));
        QFile datei(QDir(program_.path()).filePath(QStringLiteral("menu/menubaum.csv")));
        ASSERT_TRUE(datei.open(QIODevice::WriteOnly));
        datei.write(kRegister);
        datei.close();
        frame::AppContext& ctx = frame::appContext();
        gemerkt_ = ctx.nav;
        cdefpath_ = ctx.paths.cdefpath;
        ctx.paths.cdefpath = program_.path();
        ctx.nav.akt_nwerid = 0;
        ctx.nav.akt_ckategorie.clear();
        for (const auto& [key, maske] : {std::pair{"BE", "B-####"}, std::pair{"PA", "P-####"}, std::pair{"MA", "MA-####"},
                                         std::pair{"MN", "MN-####"}, std::pair{"NORD", "N-####"}})
            f_->insert(N::kTable, {{N::num_ckey, s(key)}, {N::num_cmaske, s(maske)}, {N::num_nvon, 1}, {N::num_nbis, 9999}, {N::num_ntyp, 1}});
        lieferant_ = f_->insert(F::adresse::kTable, {{F::adresse::adr_cmatch, s("Stahl GmbH")}});
        auftrag_ = f_->insert(A::kTable, {{A::auf_nstatus, 11}, {A::auf_cfaufnr, s("4711")}, {A::auf_nbearb, 3}});
        position_ = f_->insert(P::kTable, {{P::adt_naufid, auftrag_}, {P::adt_npos, s("001")}, {P::adt_nmenge, dec("5")}});
        kalk_ = f_->insert(R::kTable, {{R::art_cname, s("Kalkulation")}, {R::art_nadtid, position_}});
        blech_ = f_->insert(R::kTable, {{R::art_cname, s("Blech S235")}, {R::art_cwerks, s("S235")}});
        frame::saveglobsetting(QStringLiteral("bestellungen"), QString(), QStringLiteral("Benachrichtigungen"));
        nav::registerEntryForm(QStringLiteral("email1"), [this](const nav::EntryFormCall& c) {
            mails_.push_back(c.args);
            return true;
        });
    }
    void TearDown() override {
        nav::unregisterEntryForm(QStringLiteral("email1"));
        frame::appContext().nav = gemerkt_;
        frame::appContext().paths.cdefpath = cdefpath_;
    }
    // A line of the calculation article marked for purchase, in state 0.
    qint64 zeile(const stock::FieldValues& mehr = {}) {
        stock::FieldValues v{{L::stu_nartid, kalk_}, {L::stu_nuartid, blech_}, {L::stu_lbeskz, true}, {L::stu_nbmenge, dec("2")},
                             {L::stu_nadrid, lieferant_}};
        v.insert(v.end(), mehr.begin(), mehr.end());
        return f_->insert(L::kTable, v);
    }
    // With `artid` the run has no sales document: the article's own bill of material.
    purchase::fromsales::Bestell3Ergebnis lauf(int nart, std::initializer_list<int> antworten, qint64 adtid = 0, qint64 artid = 0) {
        frame::ScriptedMessageService m;
        for (int a : antworten)
            m.answerMessage(a);
        db::DataSession session(tenant_->db());
        if (hook_)
            session.pipeline().add(hook_.get());
        auto e = bestell3Erstellen(session, Bestell3Aufruf{artid ? 0 : auftrag_, nart, adtid, artid});
        shown_ = m.shownTexts();
        if (hook_)
            session.pipeline().remove(hook_.get());
        return e;
    }
    Value wert(const char* table, qint64 id, const char* field) { return f_->value(table, id, field); }
    int zahl(const char* table, const QString& where = QStringLiteral("1 = 1"), const QVariantList& p = {}) {
        return f_->count(table, where, p);
    }
    QString wo(const char* field) { return db::sqlText(u"{} = ?", field); }

    test::PurchaseTenant* tenant_ = nullptr;
    std::unique_ptr<test::StockFixture> f_;
    QTemporaryDir program_;
    frame::NavContext gemerkt_;
    QString cdefpath_;
    qint64 lieferant_ = 0, auftrag_ = 0, position_ = 0, kalk_ = 0, blech_ = 0;
    std::vector<QVariantList> mails_;
    QStringList shown_;
    std::unique_ptr<db::CommitHook> hook_;
};

constexpr int kJa = frame::ResultYes;
constexpr int kNein = frame::ResultNo;

}  // namespace

// A line of order quantity 2 under a position of 5: the purchase position orders 10, the burn
// position sends 2; each links back to the line.
TEST_P(Bestell3Test, QuantitiesOfPurchaseAndBurnPositions) {
    struct Fall {
        int nart;
        int zustand;
        const char* tabelle;
        const char* menge;
        const char* verweis;
    };
    for (const Fall& fall : {Fall{0, 0, D::kTable, D::bdt_nmenge, L::stu_nbdtid}, Fall{666, 4, P::kTable, P::adt_nmenge, L::stu_nadtid2}}) {
        SCOPED_TRACE(fall.nart);
        const qint64 l = zeile({{L::stu_nbeskz, fall.zustand}, {L::stu_cartbez, s("Zuschnitt")}, {L::stu_cteil, s("Z-7")}});
        const auto e = lauf(fall.nart, {kJa});
        ASSERT_TRUE(e.gefunden);
        ASSERT_EQ(e.neu.size(), 1u);
        const qint64 pos = wert(L::kTable, l, fall.verweis).toInt();
        ASSERT_NE(pos, 0);
        EXPECT_EQ(wert(fall.tabelle, pos, fall.menge).toDecimal(), dec(fall.nart == 0 ? "10" : "2"));
    }
    // The purchase position carries the line and its position; the burn document is B4711.
    const qint64 bdt = f_->count(D::kTable) == 1 ? tenant_->db().scalar(db::sqlText(u"SELECT {} FROM {}", D::bdt_nid, D::kTable)).toLongLong() : 0;
    EXPECT_EQ(wert(D::kTable, bdt, D::bdt_nadtid).toInt(), position_);
    EXPECT_EQ(wert(D::kTable, bdt, D::bdt_mpos).toString(), s("Blech S235\r\nZuschnitt\r\nZeichnung-Nr.:Z-7\r\n"));
    EXPECT_EQ(wert(D::kTable, bdt, D::bdt_cwerks).toString().trimmed(), s("S235")) << "the component's grade when the line has none";
    EXPECT_EQ(wert(D::kTable, bdt, D::bdt_npos).toString().trimmed(), s("001"));
    const qint64 brenn = tenant_->db().scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} <> ?", P::adt_nid, P::kTable, P::adt_naufid), {auftrag_}).toLongLong();
    EXPECT_EQ(wert(P::kTable, brenn, P::adt_mpos).toString(), s("Blech S235\r\nZuschnitt"));
    EXPECT_EQ(wert(P::kTable, brenn, P::adt_cprodukt).toString().trimmed(), s("Blech S235"));
    EXPECT_EQ(zahl(A::kTable, wo(A::auf_cfaufnr), {s("B4711")}), 1);
}

// A linked line is not offered again while its position lives; once the position is deleted the
// next run clears the link and offers it again. A price request appends to the line's list.
TEST_P(Bestell3Test, LinkedLineIsOfferedAgainOnlyAfterItsPositionIsGone) {
    const qint64 l = zeile();
    ASSERT_EQ(lauf(1, {kJa}).neu.size(), 1u);
    const qint64 erste = wert(L::kTable, l, L::stu_nbdtid).toInt();
    EXPECT_TRUE(lauf(1, {kJa}).neu.empty());
    EXPECT_TRUE(shown_.isEmpty()) << shown_.join(u'|').toStdString();
    tenant_->db().exec(db::sqlText(u"UPDATE {} SET \"row_deleted\" = ", D::kTable) + tenant_->db().trueLiteral() +
                           db::sqlText(u" WHERE {} = ?", D::bdt_nid),
                       {erste});
    ASSERT_EQ(lauf(1, {kJa}).neu.size(), 1u);
    const qint64 zweite = wert(L::kTable, l, L::stu_nbdtid).toInt();
    EXPECT_NE(zweite, erste);
    EXPECT_EQ(wert(L::kTable, l, L::stu_manfragen).toString(), QStringLiteral("%1\\%2").arg(erste).arg(zweite));
    // A material inquiry leaves the list alone.
    const qint64 l2 = zeile();
    ASSERT_EQ(lauf(11, {kJa}).neu.size(), 1u);
    EXPECT_EQ(wert(L::kTable, l2, L::stu_manfragen).toString(), QString());
}

// Lines of state 1 are never offered; state 0 for every kind; another kind's state not at all.
TEST_P(Bestell3Test, LinesAreOfferedByTheirPurchaseState) {
    struct Fall {
        int zustand;
        int nart;
        bool angeboten;
    };
    for (const Fall& fall : {Fall{1, 0, false}, Fall{0, 10, true}, Fall{3, 0, true}, Fall{2, 0, false}, Fall{2, 11, true},
                             Fall{4, 665, false}, Fall{5, 665, true}}) {
        SCOPED_TRACE(testing::Message() << fall.zustand << " -> " << fall.nart);
        tenant_->db().exec(db::sqlText(u"DELETE FROM {}", L::kTable));
        zeile({{L::stu_nbeskz, fall.zustand}});
        EXPECT_EQ(lauf(fall.nart, {kJa}).neu.size(), fall.angeboten ? 1u : 0u);
    }
}

// The attachments of a document's lines are merged: the same file in another case, or a name
// contained in an entry already listed, gives no second entry.
TEST_P(Bestell3Test, AttachmentsAreMergedWithoutCase) {
    zeile({{L::stu_manhang, Value::memo(s("C:\\a.pdf\r\n\r\n  C:\\b.pdf  "))}});
    zeile({{L::stu_manhang, Value::memo(s("c:\\A.PDF\r\nb.pdf\r\nD:\\c.dwg"))}});
    const auto e = lauf(0, {kJa});
    ASSERT_EQ(e.belege.size(), 1u);
    EXPECT_EQ(wert(S::kTable, e.belege[0], S::bes_manhang).toString(), s("C:\\a.pdf\r\nC:\\b.pdf\r\nD:\\c.dwg\r\n"));
}

// "Nein" to every question makes nothing and sends no mail; "Ja" makes one document per
// supplier and source, numbered from the registry key's range, and the notice lists them.
TEST_P(Bestell3Test, QuestionsDecideAndTheNoticeListsWhatWasMade) {
    frame::saveglobsetting(QStringLiteral("bestellungen"), QStringLiteral("einkauf@firma.example"), QStringLiteral("Benachrichtigungen"));
    tenant_->db().exec(db::sqlText(u"UPDATE {} SET {} = ", P::kTable, P::adt_ldirekt) + tenant_->db().trueLiteral() +
                           db::sqlText(u", {} = ?, {} = ? WHERE {} = ?", P::adt_nadrid, P::adt_nvk, P::adt_nid),
                       {lieferant_, QStringLiteral("12.50"), position_});
    // The supplier's shipping, terms and payment text go to its direct-purchase document only.
    const qint64 ziel = f_->insert(F::skonto::kTable, {{F::skonto::sko_mbem, Value::memo(s("30 Tage netto"))}});
    tenant_->db().exec(db::sqlText(u"UPDATE {} SET {} = 4, {} = 5, {} = ? WHERE {} = ?", F::adresse::kTable, F::adresse::adr_nvsdid,
                                   F::adresse::adr_nlbdid, F::adresse::adr_nskoid1, F::adresse::adr_nid),
                       {ziel, lieferant_});
    // A second direct position without calculation article and without supplier.
    const qint64 ohne = f_->insert(P::kTable, {{P::adt_naufid, auftrag_}, {P::adt_npos, s("002")}, {P::adt_ldirekt, true}, {P::adt_nmenge, dec("1")}});
    zeile();

    auto e = lauf(0, {kNein, kNein});
    EXPECT_TRUE(e.neu.empty());
    EXPECT_EQ(shown_.size(), 2);
    EXPECT_EQ(zahl(S::kTable), 0);
    EXPECT_TRUE(mails_.empty());
    EXPECT_EQ(shown_.value(0), s("Es sind für Positionen noch keine Bestellungen erfolgt.\r\nMöchten Sie die Bestellungen erstellen lassen ?"));

    e = lauf(0, {kJa, kJa});
    ASSERT_EQ(e.neu.size(), 3u);  // the supplier's and the one without, then the line's
    QStringList nummern;
    for (const auto& b : e.neu)
        nummern << b.nummer;
    EXPECT_EQ(nummern, (QStringList{s("B-0001"), s("B-0002"), s("B-0003")}));
    EXPECT_EQ(wert(S::kTable, e.belege[0], S::bes_nextid).toString().trimmed(), s("B-0001"));
    EXPECT_EQ(wert(S::kTable, e.belege[0], S::bes_nadrid).toInt(), lieferant_);
    EXPECT_EQ(wert(S::kTable, e.belege[1], S::bes_nadrid).toInt(), 0);
    EXPECT_EQ(wert(S::kTable, e.belege[0], S::bes_naufid).toInt(), auftrag_);
    EXPECT_EQ(wert(S::kTable, e.belege[2], S::bes_naufid).toInt(), 0);  // a BOM document names no sales document
    EXPECT_EQ(wert(S::kTable, e.belege[0], S::bes_nbearb).toInt(), 3);
    EXPECT_EQ(wert(S::kTable, e.belege[0], S::bes_nvsdid).toInt(), 4);
    EXPECT_EQ(wert(S::kTable, e.belege[0], S::bes_nlbdid).toInt(), 5);
    EXPECT_EQ(wert(S::kTable, e.belege[0], S::bes_mzahltxt).toString(), s("30 Tage netto"));
    EXPECT_EQ(wert(S::kTable, e.belege[2], S::bes_nvsdid).toInt(), 0);
    EXPECT_EQ(wert(S::kTable, e.belege[2], S::bes_nadrid).toInt(), lieferant_);
    const qint64 direkt = wert(P::kTable, position_, P::adt_nbdtid).toInt();
    EXPECT_EQ(wert(D::kTable, direkt, D::bdt_npreis).toDecimal(), dec("12.5"));
    EXPECT_EQ(wert(D::kTable, direkt, D::bdt_caufnr).toString().trimmed(), s("4711"));
    EXPECT_NE(wert(P::kTable, ohne, P::adt_nbdtid).toInt(), 0);
    ASSERT_EQ(mails_.size(), 1u);
    EXPECT_EQ(mails_[0].value(0).toString(), s("einkauf@firma.example"));
    EXPECT_EQ(mails_[0].value(1).toString(), s("Neue Bestellungen"));
    EXPECT_EQ(mails_[0].value(2).toString(), s("Neu sind:\r\nB-0001\r\nB-0002\r\nB-0003\r\n"));

    // The list shows the three, found through the sales document and through the links.
    const auto liste = purchase::fromsales::bestell3Liste(tenant_->db(), {auftrag_, 0, 0});
    ASSERT_EQ(liste.size(), 3u);
    EXPECT_EQ(liste[0].spalten, (QStringList{s("B-0001"), s("Stahl GmbH"), QDate::currentDate().toString(s("dd.MM.yyyy")), QString(),
                                             s("Nein"), s("Nein")}));
    // Limited to the position without calculation article: its own document and, through the
    // sales document, the other direct one.
    EXPECT_EQ(purchase::fromsales::bestell3Liste(tenant_->db(), {auftrag_, 0, ohne}).size(), 2u);
}

// A document whose save fails leaves nothing of itself (no position, link, filing or number)
// and stops the run with a message; the documents made before it stay whole.
TEST_P(Bestell3Test, AFailedSaveLeavesNoHalfDocumentAndStops) {
    frame::appContext().nav.akt_nwerid = 3;
    frame::appContext().nav.akt_ckategorie = s("Nord");
    const qint64 ordner = f_->insert(K::kTable, {{K::kat_ckey, s("NORD")}, {K::kat_ntyp, 12}, {K::kat_nwerid, 3}, {K::kat_ctext, s("Nord")}});
    const qint64 zweiter = f_->insert(F::adresse::kTable, {{F::adresse::adr_cmatch, s("Rohr AG")}});
    zeile();
    const qint64 a = zeile({{L::stu_nadrid, zweiter}});
    const qint64 b = zeile({{L::stu_nadrid, zweiter}});
    hook_ = std::make_unique<FailingPositions>(3);  // the second position of the second supplier
    const auto e = lauf(0, {kJa, frame::ResultOk});
    EXPECT_TRUE(e.abgebrochen);
    ASSERT_EQ(e.neu.size(), 1u);
    EXPECT_EQ(e.neu[0].nummer, s("N-0001"));
    EXPECT_EQ(zahl(S::kTable), 1);
    EXPECT_EQ(zahl(D::kTable), 1);
    EXPECT_EQ(zahl(Z::kTable), 1);
    EXPECT_EQ(zahl(Z::kTable, wo(Z::akt_nkatid), {ordner}), 1);
    EXPECT_EQ(wert(L::kTable, a, L::stu_nbdtid).toInt(), 0);
    EXPECT_EQ(wert(L::kTable, b, L::stu_nbdtid).toInt(), 0);
    ASSERT_EQ(shown_.size(), 2) << shown_.join(u'|').toStdString();
    EXPECT_TRUE(shown_[1].contains(s("Position abgelehnt"))) << shown_[1].toStdString();
    // The number given back with the rolled-back document is drawn again by the next one.
    hook_.reset();
    const auto weiter = lauf(0, {kJa});
    ASSERT_EQ(weiter.neu.size(), 1u);
    EXPECT_EQ(weiter.neu[0].nummer, s("N-0002"));
    EXPECT_EQ(zahl(D::kTable), 3);
}

// Filing: with the navigator's business unit and folder text naming exactly one folder of the
// type, the document is filed there and numbered from its range; else the registry key's.
TEST_P(Bestell3Test, FilingFollowsTheNavigatorsFolder) {
    struct Fall {
        qint64 werk;
        const char* text;
        int ordnerGleichenTexts;
        const char* nummer;
        int ablagen;
    };
    for (const Fall& fall : {Fall{3, "Nord", 1, "N-0001", 1}, Fall{0, "Nord", 1, "B-0001", 0}, Fall{3, "Süd", 1, "B-0001", 0},
                             Fall{3, "Nord", 2, "B-0001", 0}}) {
        SCOPED_TRACE(testing::Message() << fall.werk << fall.text << fall.ordnerGleichenTexts);
        for (const char* t : {N::kTable, K::kTable, Z::kTable, S::kTable})
            tenant_->db().exec(db::sqlText(u"DELETE FROM {}", t));
        for (const auto& [key, maske] : {std::pair{"BE", "B-####"}, std::pair{"NORD", "N-####"}})
            f_->insert(N::kTable, {{N::num_ckey, s(key)}, {N::num_cmaske, s(maske)}, {N::num_nvon, 1}, {N::num_nbis, 9999}, {N::num_ntyp, 1}});
        tenant_->db().exec(db::sqlText(u"DELETE FROM {}", F::ntabelle::kTable));
        for (int i = 0; i < fall.ordnerGleichenTexts; ++i)
            f_->insert(K::kTable, {{K::kat_ckey, s(i == 0 ? "NORD" : "NORD2")}, {K::kat_ntyp, 12}, {K::kat_nwerid, 3}, {K::kat_ctext, s("Nord")}});
        f_->insert(K::kTable, {{K::kat_ckey, s("ANDERS")}, {K::kat_ntyp, 19}, {K::kat_nwerid, 3}, {K::kat_ctext, s("Nord")}});
        frame::appContext().nav.akt_nwerid = fall.werk;
        frame::appContext().nav.akt_ckategorie = s(fall.text);
        db::DataSession session(tenant_->db());
        const qint64 bes = f_->insert(S::kTable, {{S::bes_nstatus, 0}});
        db::Transaction t(tenant_->db());
        EXPECT_EQ(purchase::fromsales::bestellungAblegen(session, 12, bes, QDate::currentDate()), s(fall.nummer));
        t.commit();
        EXPECT_EQ(wert(S::kTable, bes, S::bes_nextid).toString().trimmed(), s(fall.nummer));
        EXPECT_EQ(zahl(Z::kTable, wo(Z::akt_nzuord), {bes}), fall.ablagen);
    }
}

// Burn numbers: the letter before the order number, then "-1", "-2" while taken; two
// workstations drawing one for the same order at once get different numbers.
TEST_P(Bestell3Test, BurnNumbersAreDrawnUnderALock) {
    db::Database& d = tenant_->db();
    EXPECT_EQ(purchase::fromsales::brennNummer(d, 666, s(" 4711 ")), s("B4711"));
    EXPECT_EQ(purchase::fromsales::brennNummer(d, 665, s("4711")), s("A4711"));
    f_->insert(A::kTable, {{A::auf_nstatus, 666}, {A::auf_cfaufnr, s("B4711")}});
    f_->insert(A::kTable, {{A::auf_nstatus, 666}, {A::auf_cfaufnr, s("B4711-1")}});
    EXPECT_EQ(purchase::fromsales::brennNummer(d, 666, s("4711")), s("B4711-2"));
    EXPECT_EQ(purchase::fromsales::brennNummer(d, 666, s("12345678901234567890")), s("B1234567890123456789"));
    tenant_->db().exec(db::sqlText(u"DELETE FROM {} WHERE {} <> ?", A::kTable, A::auf_nid), {auftrag_});

    // The first holds its number in an open transaction while the second asks.
    std::unique_ptr<db::Database> zweite;
    QString erste, andere;
    {
        db::Transaction t(d, db::Database::TxMode::Immediate);
        erste = purchase::fromsales::brennNummer(d, 666, s("4711"));
        f_->insert(A::kTable, {{A::auf_nstatus, 666}, {A::auf_cfaufnr, erste}});
        std::thread station([&] {
            auto own = tenant_->scratch().connect();
            db::Transaction t2(*own, db::Database::TxMode::Immediate);
            andere = purchase::fromsales::brennNummer(*own, 666, s("4711"));
            t2.commit();
        });
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        t.commit();
        station.join();
    }
    EXPECT_EQ(erste, s("B4711"));
    EXPECT_EQ(andere, s("B4711-1"));
}

// Opened for one position, only that position's lines are offered.
TEST_P(Bestell3Test, APositionIdLimitsTheRunToItsLines) {
    const qint64 eigene = zeile();
    const qint64 zweite = f_->insert(P::kTable, {{P::adt_naufid, auftrag_}, {P::adt_npos, s("002")}, {P::adt_nmenge, dec("1")}});
    const qint64 kalk2 = f_->insert(R::kTable, {{R::art_cname, s("Kalkulation 2")}, {R::art_nadtid, zweite}});
    const qint64 fremde = f_->insert(L::kTable, {{L::stu_nartid, kalk2}, {L::stu_lbeskz, true}, {L::stu_nbmenge, dec("1")}});
    const auto e = lauf(0, {kJa}, zweite);
    ASSERT_EQ(e.neu.size(), 1u);
    EXPECT_NE(wert(L::kTable, fremde, L::stu_nbdtid).toInt(), 0);
    EXPECT_EQ(wert(L::kTable, eigene, L::stu_nbdtid).toInt(), 0);
    EXPECT_EQ(wert(D::kTable, wert(L::kTable, fremde, L::stu_nbdtid).toInt(), D::bdt_nmenge).toDecimal(), dec("1"));
}

// A sales document that does not exist: "interner Fehler", nothing made.
TEST_P(Bestell3Test, UnknownSalesDocumentMakesNothing) {
    zeile();
    frame::ScriptedMessageService m;
    db::DataSession session(tenant_->db());
    const auto e = bestell3Erstellen(session, Bestell3Aufruf{auftrag_ + 1000, 0, 0});
    EXPECT_FALSE(e.gefunden);
    EXPECT_EQ(m.shownTexts(), QStringList{s("interner Fehler")});
    EXPECT_EQ(zahl(S::kTable), 0);
}

// An article bound to no sales document buys its own lines marked for purchase: the quantity is
// the line's (no position multiplies it), the purchase position serves no sales position, the
// line links to it and the list shows the document; the order's calculation lines stay alone.
TEST_P(Bestell3Test, AnArticleWithoutASalesDocumentBuysItsOwnLines) {
    const qint64 artikel = f_->insert(R::kTable, {{R::art_cname, s("Gestell")}});
    const qint64 eigene = f_->insert(L::kTable, {{L::stu_nartid, artikel}, {L::stu_nuartid, blech_}, {L::stu_lbeskz, true},
                                                 {L::stu_nbmenge, dec("3")}, {L::stu_nadrid, lieferant_}});
    const qint64 nichtMarkiert = f_->insert(L::kTable, {{L::stu_nartid, artikel}, {L::stu_nuartid, blech_}, {L::stu_nbmenge, dec("1")}});
    const qint64 kalkulation = zeile();
    const auto e = lauf(1, {kJa}, 0, artikel);
    ASSERT_TRUE(e.gefunden);
    ASSERT_EQ(e.belege.size(), 1u);
    const qint64 bdt = wert(L::kTable, eigene, L::stu_nbdtid).toInt();
    ASSERT_NE(bdt, 0);
    EXPECT_EQ(wert(D::kTable, bdt, D::bdt_nbesid).toInt(), e.belege[0]);
    EXPECT_EQ(wert(D::kTable, bdt, D::bdt_nmenge).toDecimal(), dec("3"));
    EXPECT_EQ(wert(D::kTable, bdt, D::bdt_nadtid).toInt(), 0);
    EXPECT_EQ(wert(D::kTable, bdt, D::bdt_nstuid).toInt(), eigene);
    EXPECT_EQ(wert(S::kTable, e.belege[0], S::bes_nadrid).toInt(), lieferant_);
    EXPECT_EQ(wert(S::kTable, e.belege[0], S::bes_naufid).toInt(), 0);
    EXPECT_EQ(wert(L::kTable, nichtMarkiert, L::stu_nbdtid).toInt(), 0);
    EXPECT_EQ(wert(L::kTable, kalkulation, L::stu_nbdtid).toInt(), 0) << "the order's lines are not the article's";
    const std::vector<purchase::fromsales::Bestell3Zeile> liste =
        purchase::fromsales::bestell3Liste(tenant_->db(), Bestell3Aufruf{0, 1, 0, artikel});
    ASSERT_EQ(liste.size(), 1u);
    EXPECT_EQ(liste[0].beleg, e.belege[0]);
    // Its line is linked now: a second run offers nothing; an unknown article makes nothing.
    EXPECT_TRUE(lauf(1, {kJa}, 0, artikel).belege.empty());
    const auto unbekannt = lauf(1, {kJa}, 0, artikel + 1000);
    EXPECT_FALSE(unbekannt.gefunden);
    EXPECT_EQ(shown_, QStringList{s("interner Fehler")});
}

INSTANTIATE_TEST_SUITE_P(Engines, Bestell3Test, ::testing::ValuesIn(test::engines()), test::EngineParamName());

// The launcher's choices by the sales document's kind.
TEST(Einkaufswahl, ChoicesFollowTheSalesDocumentsKind) {
    struct Fall {
        int art;
        const char* knoepfe;
    };
    for (const Fall& fall : {Fall{11, "Preisanfragen,Bestellungen,Materialanfragen,Materialanforderungen,Brennanfrage,Brennauftrag"},
                             Fall{10, "Preisanfragen,Materialanfragen,Brennanfrage"}, Fall{9, "Preisanfragen,Materialanfragen,Brennanfrage"},
                             Fall{13, "Preisanfragen,Materialanfragen"}, Fall{14, "Preisanfragen,Materialanfragen"}}) {
        SCOPED_TRACE(fall.art);
        QStringList knoepfe, beschriftungen;
        for (const auto& w : purchase::fromsales::einkaufswahl(fall.art)) {
            if (w.sichtbar)
                knoepfe << w.knopf;
            if (w.beschriftungSichtbar)
                beschriftungen << w.knopf;
        }
        EXPECT_EQ(knoepfe.join(u','), s(fall.knoepfe));
        // The burn request's label shows although its button may not.
        EXPECT_TRUE(beschriftungen.contains(s("Brennanfrage")));
    }
    // An article's own bill of material: the four purchase kinds, with their labels.
    QStringList knoepfe, beschriftungen;
    for (const auto& w : purchase::fromsales::einkaufswahlArtikel()) {
        if (w.sichtbar)
            knoepfe << w.knopf;
        if (w.beschriftungSichtbar)
            beschriftungen << w.knopf;
    }
    EXPECT_EQ(knoepfe.join(u','), s("Preisanfragen,Bestellungen,Materialanfragen,Materialanforderungen"));
    EXPECT_EQ(beschriftungen, knoepfe);
}

TEST(Belegablage, NoticeListsEachNumberTrimmed) {
    EXPECT_EQ(purchase::fromsales::neuSindText({{s(" B-1 "), 0}, {s("B-2"), 0}}), s("Neu sind:\r\nB-1\r\nB-2\r\n"));
    // No document, no mail.
    EXPECT_FALSE(purchase::fromsales::neuSindMelden(s("Bestellungen"), {}));
}
