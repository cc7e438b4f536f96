// Merging supplier documents: sums, dates, numbers and attachments of the new document, every
// reference moved to it, the refusals (two suppliers, a record open elsewhere) and that a failed
// write changes nothing.
#include "purchase/fromlist/Zusammenfassen.h"
#include "tests/purchase/fromlist/FromListFixture.h"

#include "frame/locks/RecordLocks.h"
#include "platform/db/Cursor.h"
#include "platform/db/RecordLockService.h"
#include "platform/db/SqlText.h"
#include "platform/db/StoredValues.h"
#include "purchase/Kopfsummen.h"

#include <QDateTime>
#include <QSqlQuery>

namespace mivo::test {
namespace {

namespace F = mivo::fields;
namespace B = F::bestell;
namespace D = F::bestelldetails;
namespace AB = F::auftragbestell;
using db::Value;
using purchase::fromlist::zusammenfassen;

const QString kNbsp = QString(QChar(0x00A0));

class Zusammenfassen : public FromListFixture {
protected:
    void SetUp() override {
        FromListFixture::SetUp();
        namespace A = F::adresse;
        stahl = f->insert(A::kTable, {{A::adr_cmatch, u8("STAHL")}});
        rohr = f->insert(A::kTable, {{A::adr_cmatch, u8("ROHR")}});
        for (qint64* a : {&art1, &art2, &art3})
            *a = f->insert(F::artikel::kTable, {{F::artikel::art_cname, u8("Artikel")}});
        b1 = beleg("B-0010", stahl, "a.pdf\rb.pdf");
        b2 = beleg("B-0011", stahl, "B.PDF\rc.pdf");
        p11 = position(b1, "001", art1, "Blech 2mm", "5", "10", QDate(2027, 3, 10), "1", "0");
        p12 = position(b1, kNbsp + u8("1"), art2, "Rohr", "1", "4");
        p21 = position(b2, "001", art1, "Blech 2mm", "3", "10", QDate(2027, 3, 5), "2", "1");
        p22 = position(b2, "002", art1, "", "1", "12");
        p23 = position(b2, "003", art3, "Winkel", "2", "2");
    }
    qint64 beleg(const char* nummer, qint64 lieferant, const char* anhang = "") {
        return f->insert(B::kTable, {{B::bes_nextid, u8(nummer)}, {B::bes_nadrid, lieferant}, {B::bes_nstatus, 0},
                                     {B::bes_manhang, Value::memo(u8(anhang))}, {B::bes_mbem, Value::memo(u8("Bemerkung"))}});
    }
    qint64 position(qint64 besid, const QString& npos, qint64 art, const char* text, const char* menge, const char* preis, QDate datum = {},
                    const char* geliefert = "0", const char* berechnet = "0") {
        return f->insert(D::kTable, {{D::bdt_nbesid, besid},
                                     {D::bdt_npos, npos},
                                     {D::bdt_nartid, art},
                                     {D::bdt_mpos, Value::memo(u8(text))},
                                     {D::bdt_nmenge, dec(menge)},
                                     {D::bdt_nmenge2, dec(geliefert)},
                                     {D::bdt_nueber, dec(berechnet)},
                                     {D::bdt_npreis, Value::numeric(dec(preis), 2)},
                                     {D::bdt_dldate, datum}});
    }
    purchase::fromlist::ZusammenfassenErgebnis lauf(const std::vector<qint64>& belege, frame::RecordLocks* sperren = nullptr) {
        db::DataSession s(db());
        if (hook)
            s.pipeline().add(hook.get());
        auto e = zusammenfassen(s, belege, sperren);
        if (hook)
            s.pipeline().remove(hook.get());
        return e;
    }
    // What a refused or failed merge must leave as it was.
    QString stand() {
        QStringList out;
        for (const char* t : {B::kTable, D::kTable, AB::kTable, F::katzuordnung::kTable})
            out << QString::number(anzahl(t, u8("row_deleted = ") + db().falseLiteral()));
        for (qint64 p : {p11, p21, p22})
            out << wert(D::kTable, p, D::bdt_nbesid).toString() << wert(D::kTable, p, D::bdt_nmenge).toString();
        return out.join(u',');
    }
    db::Decimal summe(qint64 besid) {
        db::DataSession s(db());
        db::OpenSpec spec;
        spec.where = u8("bdt_nbesid = ?");
        spec.params = {besid};
        return purchase::kopfsummen(s.openTable(u8(D::kTable), u8("pos"), spec), besid, {}, {}).bestellt;
    }
    qint64 neuePosition(qint64 neu, const QString& npos) {
        return ids(D::kTable, D::bdt_nid, u8("bdt_nbesid = ? AND bdt_npos = ?"), {neu, npos}).at(0);
    }
    QString text() const { return messages->shownTexts().join(u'|'); }

    qint64 stahl = 0, rohr = 0, art1 = 0, art2 = 0, art3 = 0, b1 = 0, b2 = 0, p11 = 0, p12 = 0, p21 = 0, p22 = 0, p23 = 0;
    std::unique_ptr<db::CommitHook> hook;
};

// Two documents and a third without positions: equal positions added up with the earlier date,
// a position of another price kept apart, every reference moved, the folders and attachments of
// all, renumbered with the non-breaking space kept, the sources deleted; reopened, the new
// document's totals are the sources'.
TEST_P(Zusammenfassen, SumsDatesLinksAndNumbers) {
    namespace P = F::auftragdetail;
    const qint64 leer = beleg("B-0012", stahl, "d.pdf");
    const qint64 abruf = position(beleg("B-0099", stahl), "001", art1, "Abruf", "1", "10");
    db().exec(u8("UPDATE bestelldetails SET bdt_nparent = ? WHERE bdt_nid = ?"), {p11, abruf});
    const qint64 s1 = f->insert(P::kTable, {{P::adt_nmenge, dec("3")}});
    const qint64 s2 = f->insert(P::kTable, {{P::adt_nmenge, dec("2")}});
    const qint64 s3 = f->insert(P::kTable, {{P::adt_nmenge, dec("3")}, {P::adt_nbdtid, p21}});
    f->insert(AB::kTable, {{AB::aub_nbdtid, p11}, {AB::aub_nbesid, b1}, {AB::aub_nadtid, s1}, {AB::aub_nmenge, dec("3")}});
    f->insert(AB::kTable, {{AB::aub_nbdtid, p11}, {AB::aub_nbesid, b1}, {AB::aub_nadtid, s2}, {AB::aub_nmenge, dec("2")}});
    f->insert(AB::kTable, {{AB::aub_nbdtid, p22}, {AB::aub_nbesid, b2}, {AB::aub_nstuid, 9}, {AB::aub_nmenge, dec("1")}});
    db().exec(u8("UPDATE bestelldetails SET bdt_nadtid = ? WHERE bdt_nid = ?"), {s3, p21});
    const qint64 zeile = f->insert(F::stueckliste::kTable, {{F::stueckliste::stu_nbdtid, p21}});
    const qint64 stb = f->insert(F::stubestell::kTable, {{F::stubestell::stb_nbdtid, p22}});
    const qint64 kosten = f->insert(F::materf::kTable, {{F::materf::maf_nbdtid, p23}, {F::materf::maf_nbesid, b2}});
    const qint64 teil = f->insert(F::teillieferungen::kTable, {{F::teillieferungen::tei_nbdtid, p11}});
    const qint64 zeugnis = f->insert(F::zeugnis::kTable, {{F::zeugnis::zeu_nbdtid, p12}});
    const qint64 notiz = f->insert(F::notizen::kTable, {{F::notizen::not_nbesid, b2}});
    namespace Z = F::katzuordnung;
    const qint64 k1 = ordner(12, "K1"), k2 = ordner(12, "K2");
    for (const auto& [kat, zu] : {std::pair{k1, b1}, std::pair{k1, b2}, std::pair{k2, b2}})
        f->insert(Z::kTable, {{Z::akt_nkatid, kat}, {Z::akt_nstatus, 12}, {Z::akt_nzuord, zu}});
    const db::Decimal vorher = db::Decimal::add(summe(b1), summe(b2)).value();

    const auto e = lauf({b2, leer, b1});
    ASSERT_NE(e.neu, 0) << text().toStdString();
    EXPECT_EQ(e.anzahl, 2);
    EXPECT_TRUE(text().contains(u8("2 Bestellungen zusammengefasst"))) << text().toStdString();
    const qint64 neu = e.neu;
    EXPECT_EQ(wert(B::kTable, neu, B::bes_nextid).toString().trimmed(), u8("B-0010")) << "the oldest document's data";
    EXPECT_EQ(wert(B::kTable, neu, B::bes_mbem).toString(), u8("Bemerkung"));
    EXPECT_EQ(wert(B::kTable, neu, B::bes_manhang).toString(), u8("B.PDF\rc.pdf\rd.pdf\ra.pdf\r")) << "b.pdf is there as B.PDF";
    EXPECT_EQ(anzahl(B::kTable, u8("bes_nid IN (?, ?) AND row_deleted = ") + db().falseLiteral(), {b1, b2}), 0);
    EXPECT_EQ(anzahl(B::kTable, u8("bes_nid = ? AND row_deleted = ") + db().falseLiteral(), {leer}), 1) << "no positions: left alone";

    const qint64 n1 = neuePosition(neu, u8("001")), n2 = neuePosition(neu, u8("002")), n3 = neuePosition(neu, kNbsp + u8("1")),
                 n4 = neuePosition(neu, u8("003"));
    EXPECT_EQ(anzahl(D::kTable, u8("bdt_nbesid = ? AND row_deleted = ") + db().falseLiteral(), {neu}), 4);
    EXPECT_EQ(wert(D::kTable, n1, D::bdt_nmenge).toDecimal(), dec("8"));
    EXPECT_EQ(wert(D::kTable, n1, D::bdt_nmenge2).toDecimal(), dec("3"));
    EXPECT_EQ(wert(D::kTable, n1, D::bdt_nueber).toDecimal(), dec("1"));
    EXPECT_EQ(wert(D::kTable, n1, D::bdt_dldate).toDate(), QDate(2027, 3, 5));
    EXPECT_EQ(wert(D::kTable, n2, D::bdt_npreis).toDecimal(), dec("12")) << "another price is another position";
    EXPECT_EQ(wert(D::kTable, n3, D::bdt_nartid).toInt(), art2);
    EXPECT_EQ(wert(D::kTable, n4, D::bdt_nartid).toInt(), art3);

    QSqlQuery links = db().exec(u8("SELECT aub_nadtid, aub_nmenge, aub_nbesid FROM auftragbestell WHERE aub_nbdtid = ? AND row_deleted = ") +
                                    db().falseLiteral() + u8(" ORDER BY aub_nadtid"),
                                {n1});
    QStringList l;
    while (links.next())
        l << QStringLiteral("%1:%2:%3").arg(links.value(0).toLongLong() == s1 ? 1 : links.value(0).toLongLong() == s2 ? 2 : 3)
                 .arg(db::storedDecimal(links.value(1)).normalized().toString())
                 .arg(links.value(2).toLongLong() == neu);
    EXPECT_EQ(l, (QStringList{u8("1:3:1"), u8("2:2:1"), u8("3:3:1")})) << "its own sales position became a link";
    EXPECT_EQ(anzahl(AB::kTable, u8("aub_nbdtid IN (?, ?, ?) AND row_deleted = ") + db().falseLiteral(), {p11, p21, p22}), 0);
    EXPECT_EQ(anzahl(AB::kTable, u8("aub_nbdtid = ? AND row_deleted = ") + db().falseLiteral(), {n2}), 0) << "no sales position: no link";

    EXPECT_EQ(wert(F::stueckliste::kTable, zeile, F::stueckliste::stu_nbdtid).toInt(), n1);
    EXPECT_EQ(wert(F::stubestell::kTable, stb, F::stubestell::stb_nbdtid).toInt(), n2);
    EXPECT_EQ(wert(F::materf::kTable, kosten, F::materf::maf_nbdtid).toInt(), n4);
    EXPECT_EQ(wert(F::materf::kTable, kosten, F::materf::maf_nbesid).toInt(), neu);
    EXPECT_EQ(wert(F::teillieferungen::kTable, teil, F::teillieferungen::tei_nbdtid).toInt(), n1);
    EXPECT_EQ(wert(F::zeugnis::kTable, zeugnis, F::zeugnis::zeu_nbdtid).toInt(), n3);
    EXPECT_EQ(wert(D::kTable, abruf, D::bdt_nparent).toInt(), n1);
    EXPECT_EQ(wert(P::kTable, s3, P::adt_nbdtid).toInt(), n1);
    EXPECT_EQ(wert(F::notizen::kTable, notiz, F::notizen::not_nbesid).toInt(), neu);
    EXPECT_EQ(anzahl(Z::kTable, u8("akt_nzuord = ? AND akt_nstatus = 12"), {neu}), 2) << "each folder once";

    EXPECT_EQ(summe(neu), vorher) << "the reopened document's totals";
    EXPECT_EQ(frame::appContext().nav.akt_nid, neu);
}

// Refused before anything changes: documents of two suppliers, a position or a document open
// on another workstation. Once the other workstation lets go the merge runs, and lets go of
// its own claims afterwards.
TEST_P(Zusammenfassen, RefusalsChangeNothing) {
    auto dienstA = db::RecordLockService::open(tenant->scratch().info());
    auto dienstB = db::RecordLockService::open(tenant->scratch().info());
    frame::RecordLocks platzA(db(), *dienstA), platzB(db(), *dienstB);
    const qint64 fremd = beleg("B-0020", rohr);
    position(fremd, "001", art1, "Blech 2mm", "1", "10");
    const QString vorher = stand();
    const QDateTime jetzt = QDateTime::currentDateTime();
    struct Fall {
        const char* name;
        std::vector<qint64> belege;
        const char* tabelle;
        qint64 gesperrt;
        const char* meldung;
    };
    const Fall faelle[] = {
        {"two suppliers", {b1, fremd}, nullptr, 0, "Sie können nur Bestellungen an denselben Lieferanten zusammenfassen"},
        {"position elsewhere", {b1, b2}, D::kTable, p21,
         "Die Position \"001\" von der Bestellung \"B-0011\" wird gerade bearbeitet und kann deshalb nicht zusammengefasst werden!"},
        {"document elsewhere", {b1, b2}, B::kTable, b2,
         "Die Bestellung \"B-0011\" wird gerade bearbeitet und kann deshalb nicht zusammengefasst werden!"},
        {"position in a form here", {b1, b2}, nullptr, p22,
         "Die Position \"002\" von der Bestellung \"B-0011\" wird gerade bearbeitet und kann deshalb nicht zusammengefasst werden!"},
    };
    for (const Fall& c : faelle) {
        messages = std::make_unique<frame::ScriptedMessageService>();
        if (c.tabelle)
            ASSERT_EQ(platzB.claim(u8(c.tabelle), c.gesperrt, 9, jetzt).status, frame::RecordLocks::Status::Held);
        else if (c.gesperrt) {  // the position's form open on this workstation holds it
            ASSERT_EQ(platzA.claim(u8(D::kTable), c.gesperrt, 9, jetzt).status, frame::RecordLocks::Status::Held);
        }
        EXPECT_EQ(lauf(c.belege, &platzA).neu, 0) << c.name;
        EXPECT_TRUE(text().contains(u8(c.meldung))) << c.name << ": " << text().toStdString();
        EXPECT_EQ(stand(), vorher) << c.name;
        if (c.tabelle)
            platzB.release(u8(c.tabelle), c.gesperrt);
        else if (c.gesperrt)
            platzA.release(u8(D::kTable), c.gesperrt);
    }
    messages = std::make_unique<frame::ScriptedMessageService>();
    const auto e = lauf({b1, b2}, &platzA);
    ASSERT_NE(e.neu, 0) << text().toStdString();
    EXPECT_EQ(platzB.claim(u8(B::kTable), b1, 9, jetzt).status, frame::RecordLocks::Status::Held) << "the merge let go of its claims";
}

// A write that fails halfway takes the whole merge back.
TEST_P(Zusammenfassen, FailedWriteChangesNothing) {
    f->insert(AB::kTable, {{AB::aub_nbdtid, p11}, {AB::aub_nbesid, b1}, {AB::aub_nadtid, 5}, {AB::aub_nmenge, dec("3")}});
    f->insert(AB::kTable, {{AB::aub_nbdtid, p23}, {AB::aub_nbesid, b2}, {AB::aub_nadtid, 6}, {AB::aub_nmenge, dec("2")}});
    const qint64 zeile = f->insert(F::stueckliste::kTable, {{F::stueckliste::stu_nbdtid, p21}});
    const QString vorher = stand();
    hook = std::make_unique<FailingInsert>(AB::kTable, 2);
    EXPECT_EQ(lauf({b1, b2}).neu, 0);
    EXPECT_TRUE(text().contains(u8("es wurde nichts geändert"))) << text().toStdString();
    EXPECT_EQ(stand(), vorher);
    EXPECT_EQ(wert(F::stueckliste::kTable, zeile, F::stueckliste::stu_nbdtid).toInt(), p21);
}

INSTANTIATE_TEST_SUITE_P(Engines, Zusammenfassen, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
