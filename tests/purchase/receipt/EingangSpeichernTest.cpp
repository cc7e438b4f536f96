// OK of the goods receipt: partial deliveries, position totals, the link spread and the stock
// postings that replace a position's earlier ones; refusals listed, bad input refused.
#include "frame/core/AppContext.h"
#include "frame/dialogs/ScriptedMessageService.h"
#include "masters/ArchivBruecke.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/SqlText.h"
#include "purchase/PositionSpeichern.h"
#include "sales/documents/Vorkasse.h"
#include "schema/Fields.h"
#include "purchase/receipt/Lieferscheinarchiv.h"
#include "tests/purchase/receipt/ReceiptFixture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <functional>

namespace mivo::test {
namespace {

namespace F = mivo::fields;
namespace B = F::bestelldetails;
namespace T = F::teillieferungen;
namespace L = F::auftragbestell;
using db::Decimal;
using db::Value;
using namespace purchase::receipt;
using Buchungen = std::vector<std::tuple<Decimal, qint64, qint64>>;

class EingangSpeichernTest : public ReceiptFixture {
public:
    Decimal summe(const Buchungen& b) {
        Decimal s;
        for (const auto& [m, t, a] : b)
            s = *Decimal::add(s, m);
        return s;
    }
    // A position of 10 with a stored partial delivery, posted by the position editor.
    qint64 gebuchteLieferung(qint64 besid, const char* menge) {
        const qint64 p = position(besid, "001", "10", {{B::bdt_nmenge2, Value::numeric(dec(menge), 3)}});
        teil(p, menge);
        db::DataSession session(db());
        session.openTable(QString::fromUtf8(B::kTable), QString::fromUtf8(B::kTable), db::OpenSpec::byKey(QString::fromUtf8(B::bdt_nid), p)).first();
        stock::StockContext ctx = stockContext(db());
        EXPECT_TRUE(purchase::positionSpeichern(session, ctx));
        return p;
    }
    std::vector<qint64> teile(qint64 bdtid) {
        std::vector<qint64> out;
        QSqlQuery q = db().exec(db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND \"row_deleted\" = %1 ORDER BY {}", T::tei_nid, T::kTable,
                                            T::tei_nbdtid, T::tei_nid)
                                    .arg(db().falseLiteral()),
                                {bdtid});
        while (q.next())
            out.push_back(q.value(0).toLongLong());
        return out;
    }
};

struct Fall {
    const char* name;
    std::function<void(EingangSpeichernTest&)> run;
};

TEST_P(EingangSpeichernTest, WhatOkWritesAndPosts) {
    using X = EingangSpeichernTest;
    const Fall faelle[] = {
        {"a new 6 beside a stored 4: a delivery of 6, totals 10 and diverse, 6 posted with its id",
         [](X& t) {
             const qint64 b = t.beleg();
             const qint64 p = t.position(b, "001", "10");
             ASSERT_TRUE(t.empfangen(b, p, "4").gespeichert);
             ASSERT_TRUE(t.empfangen(b, p, "6").gespeichert);
             const std::vector<qint64> ids = t.teile(p);
             ASSERT_EQ(ids.size(), 2u);
             EXPECT_EQ(t.f_->value(T::kTable, ids[1], T::tei_nmenge).toDecimal(), dec("6"));
             EXPECT_EQ(t.f_->value(B::kTable, p, B::bdt_nmenge2).toDecimal(), dec("10"));
             EXPECT_EQ(t.f_->value(B::kTable, p, B::bdt_clsnr).toString().trimmed(), QStringLiteral("diverse"));
             EXPECT_EQ(t.f_->value(T::kTable, ids[1], T::tei_ddatum).toDate(), QDate(2026, 12, 20)) << "the header date";
             EXPECT_EQ(t.f_->value(B::kTable, p, B::bdt_dldate2).toDate(),
                       std::max(QDate(2026, 12, 20), t.f_->value(T::kTable, ids[0], T::tei_ddatum).toDate()))
                 << "the later one";
             const Buchungen live = t.buchungen(p);
             EXPECT_NE(std::find(live.begin(), live.end(), std::make_tuple(dec("6"), ids[1], qint64(0))), live.end());
             EXPECT_EQ(t.summe(live), dec("10"));
         }},
        {"a stored 10 with 2 claimed saved unchanged is not posted again",
         [](X& t) {
             const qint64 b = t.beleg();
             const qint64 p = t.position(b, "001", "10", {{B::bdt_nmenge2, Value::numeric(dec("10"), 3)}, {B::bdt_nmenge3, Value::numeric(dec("2"), 3)}});
             const qint64 tei = t.teil(p, "10", "2");
             auto liste = t.oeffnen(b);
             ASSERT_TRUE(t.speichern(b, *liste).gespeichert);
             EXPECT_EQ(t.f_->value(T::kTable, tei, T::tei_nmenge).toDecimal(), dec("10"));
             EXPECT_EQ(t.f_->value(T::kTable, tei, T::tei_nmenge3).toDecimal(), dec("2"));
             EXPECT_TRUE(t.buchungen(p).empty());
         }},
        {"a stored 4 changed to 5 posts 5 and reverses the 4 the position editor posted",
         [](X& t) {
             const qint64 b = t.beleg();
             const qint64 p = t.gebuchteLieferung(b, "4");
             auto liste = t.oeffnen(b);
             ASSERT_TRUE(liste->zeilen()[0].lieferZeile());
             liste->mengeGeaendert(0, dec("5"));
             ASSERT_TRUE(t.speichern(b, *liste).gespeichert);
             const std::vector<qint64> ids = t.teile(p);
             ASSERT_EQ(ids.size(), 1u);
             EXPECT_EQ(t.f_->value(T::kTable, ids[0], T::tei_nmenge).toDecimal(), dec("5"));
             EXPECT_EQ(t.buchungen(p), (Buchungen{{dec("5"), ids[0], 0}}));
             EXPECT_EQ(t.bestand(), dec("5"));
         }},
        {"links of 5 and 5 receiving 6: 5 and 1 delivered and posted to them",
         [](X& t) {
             const qint64 b = t.beleg();
             const qint64 p = t.position(b, "001", "10");
             const qint64 a1 = t.f_->orderPosition(t.article_), a2 = t.f_->orderPosition(t.article_);
             const qint64 l1 = t.link(p, a1, "5"), l2 = t.link(p, a2, "5");
             ASSERT_TRUE(t.empfangen(b, p, "6").gespeichert);
             EXPECT_EQ(t.f_->value(L::kTable, l1, L::aub_nmenge2).toDecimal(), dec("5"));
             EXPECT_EQ(t.f_->value(L::kTable, l2, L::aub_nmenge2).toDecimal(), dec("1"));
             EXPECT_EQ(t.buchungen(p), (Buchungen{{dec("5"), 0, a1}, {dec("1"), 0, a2}})) << "a first delivery stays on the position";
         }},
        {"10 against one link of 6: 6 to the sales position and 4 without",
         [](X& t) {
             const qint64 b = t.beleg();
             const qint64 p = t.position(b, "001", "10");
             const qint64 a = t.f_->orderPosition(t.article_);
             t.link(p, a, "6");
             ASSERT_TRUE(t.empfangen(b, p, "10").gespeichert);
             EXPECT_EQ(t.buchungen(p), (Buchungen{{dec("6"), 0, a}, {dec("4"), 0, 0}}));
             EXPECT_EQ(t.bestand(), dec("10"));
         }},
        {"a cleared delivery is deleted and its posting reversed",
         [](X& t) {
             const qint64 b = t.beleg();
             const qint64 p = t.gebuchteLieferung(b, "4");
             ASSERT_EQ(t.summe(t.buchungen(p)), dec("4"));
             auto liste = t.oeffnen(b);
             liste->mengeGeaendert(0, dec("0"));
             ASSERT_TRUE(t.speichern(b, *liste).gespeichert);
             EXPECT_TRUE(t.teile(p).empty());
             EXPECT_TRUE(t.buchungen(p).empty());
             EXPECT_EQ(t.bestand(), dec("0"));
         }},
        {"a direct delivery writes the delivery and posts nothing",
         [](X& t) {
             const qint64 b = t.beleg(0, true);
             const qint64 p = t.position(b, "001", "10");
             ASSERT_TRUE(t.empfangen(b, p, "10").gespeichert);
             EXPECT_EQ(t.f_->value(B::kTable, p, B::bdt_nmenge2).toDecimal(), dec("10"));
             EXPECT_TRUE(t.buchungen(p).empty());
         }},
        {"keine Lagerbuchungen: deliveries written, links and stock untouched",
         [](X& t) {
             const qint64 b = t.beleg();
             const qint64 p = t.position(b, "001", "10");
             const qint64 l = t.link(p, t.f_->orderPosition(t.article_), "5");
             auto liste = t.oeffnen(b);
             liste->mengeGeaendert(0, dec("10"));
             SpeicherOptionen o;
             o.keineLagerbuchungen = true;
             ASSERT_TRUE(t.speichern(b, *liste, o).gespeichert);
             EXPECT_EQ(t.f_->value(B::kTable, p, B::bdt_nmenge2).toDecimal(), dec("10"));
             EXPECT_EQ(t.f_->value(L::kTable, l, L::aub_nmenge2).toDecimal(), dec("0"));
             EXPECT_TRUE(t.buchungen(p).empty());
             EXPECT_TRUE(t.f_->value(B::kTable, p, B::bdt_lerledigt2).toBool()) << "the re-checks still run";
         }},
        {"a supplier standing for own stock: the receipt is an issue",
         [](X& t) {
             const qint64 b = t.beleg(0, false, true);
             const qint64 p = t.position(b, "001", "4");
             ASSERT_TRUE(t.empfangen(b, p, "4").gespeichert);
             const Buchungen live = t.buchungen(p);
             ASSERT_EQ(live.size(), 1u);
             EXPECT_EQ(std::get<0>(live[0]), dec("-4"));
         }},
        {"short quantity 7 of 10 accepted: ordered 7, the 10 kept",
         [](X& t) {
             const qint64 b = t.beleg();
             const qint64 p = t.position(b, "001", "10");
             auto liste = t.oeffnen(b);
             liste->mengeGeaendert(0, dec("7"));
             liste->untermengenGeklickt(0, true);
             ASSERT_TRUE(t.speichern(b, *liste).gespeichert);
             EXPECT_EQ(t.f_->value(B::kTable, p, B::bdt_nmenge).toDecimal(), dec("7"));
             EXPECT_EQ(t.f_->value(B::kTable, p, B::bdt_nurmenge).toDecimal(), dec("10"));
             EXPECT_TRUE(t.f_->value(B::kTable, p, B::bdt_luntermeng).toBool());
         }},
        {"a takeover row becomes the first delivery with the earlier figures",
         [](X& t) {
             const qint64 b = t.beleg();
             const qint64 p = t.position(b, "001", "10", {{B::bdt_nmenge2, Value::numeric(dec("4"), 3)}, {B::bdt_crgnr, Value("RG-1")}});
             ASSERT_TRUE(t.empfangen(b, p, "6").gespeichert);
             const std::vector<qint64> ids = t.teile(p);
             ASSERT_EQ(ids.size(), 2u);
             EXPECT_EQ(t.f_->value(T::kTable, ids[0], T::tei_nmenge).toDecimal(), dec("4"));
             EXPECT_EQ(t.f_->value(T::kTable, ids[0], T::tei_crgnr).toString().trimmed(), QStringLiteral("RG-1"));
             EXPECT_EQ(t.f_->value(B::kTable, p, B::bdt_nmenge2).toDecimal(), dec("10"));
         }},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        frame::ScriptedMessageService messages;
        const qint64 vorher = f_->count(F::lagerbewegungen::kTable);
        fall.run(*this);
        (void)vorher;
        invariantenPruefen();
        EXPECT_TRUE(messages.problems().isEmpty()) << messages.problems().join(u'\n').toStdString();
        for (const char* table : {B::kTable, T::kTable, L::kTable, F::lagerbewegungen::kTable, F::artlager::kTable})
            db().exec(db::sqlText(u"DELETE FROM {}", table));
        db().exec(db::sqlText(u"UPDATE {} SET {} = 0", F::artikel::kTable, F::artikel::art_nbestand));
    }
}

// A receipt, the position saved in its editor, another receipt: stock stays the usable
// delivered quantity, whichever writer posted last.
TEST_P(EingangSpeichernTest, ReceiptEditorAndReceiptAgreeOnTheStock) {
    frame::ScriptedMessageService messages;
    const qint64 b = beleg();
    const qint64 p = position(b, "001", "20");
    const qint64 a = f_->orderPosition(article_);
    link(p, a, "5");
    ASSERT_TRUE(empfangen(b, p, "4").gespeichert);
    {
        db::DataSession session(db());
        session.openTable(QString::fromUtf8(B::kTable), QString::fromUtf8(B::kTable), db::OpenSpec::byKey(QString::fromUtf8(B::bdt_nid), p)).first();
        stock::StockContext ctx = stockContext(db());
        ASSERT_TRUE(purchase::positionSpeichern(session, ctx));
    }
    EXPECT_EQ(summe(buchungen(p)), dec("4"));
    ASSERT_TRUE(empfangen(b, p, "6").gespeichert);
    EXPECT_EQ(summe(buchungen(p)), dec("10"));
    EXPECT_EQ(bestand(), dec("10"));
    invariantenPruefen();
    for (const auto& [m, tei, adt] : buchungen(p))
        EXPECT_NE(tei, 0) << "every posting names its partial delivery";
}

// A sales position of an order to be paid in advance: its posting is refused and listed, the
// delivery stays recorded.
TEST_P(EingangSpeichernTest, APrepaymentLockedOrderIsNamedAmongRefusedPostings) {
    frame::ScriptedMessageService messages;
    const qint64 b = beleg();
    const qint64 p = position(b, "001", "10");
    const qint64 frei = position(b, "002", "3");
    qint64 order = 0;
    const qint64 term = f_->insert(F::skonto::kTable, {{F::skonto::sko_lvorkasse, Value(true)}});
    const qint64 a = f_->orderPosition(article_, {{F::auftrag::auf_cfaufnr, Value("AU-9")}, {F::auftrag::auf_nskonid, Value(term)}}, {}, &order);
    f_->insert(F::auftragzusatz::kTable, {{F::auftragzusatz::afz_naufid, Value(order)}, {F::auftragzusatz::afz_nvbezahlt, Value(sales::kVorkasseOffen)}});
    link(p, a, "10");
    auto liste = oeffnen(b);
    liste->mengeGeaendert(0, dec("10"));
    liste->mengeGeaendert(1, dec("3"));
    const SpeicherErgebnis r = speichern(b, *liste);
    ASSERT_TRUE(r.gespeichert);
    EXPECT_EQ(r.abgelehnt, QStringList{QStringLiteral("Pos. 001: Der Auftrag \"AU-9\" muss erst bezahlt werden!")});
    EXPECT_TRUE(abgelehntText(r.abgelehnt).contains(QStringLiteral("AU-9")));
    EXPECT_EQ(f_->value(B::kTable, p, B::bdt_nmenge2).toDecimal(), dec("10")) << "the delivery stays recorded";
    EXPECT_TRUE(buchungen(p).empty());
    EXPECT_EQ(summe(buchungen(frei)), dec("3")) << "the other position is posted";
    invariantenPruefen();
}

// Bad input: nothing is written and the user reads why.
TEST_P(EingangSpeichernTest, BadInputIsRefusedBeforeAnythingIsWritten) {
    const qint64 b = beleg();
    const qint64 p = position(b, "001", "10");
    struct Eingabe {
        const char* name;
        std::function<void(EingangListe&)> edit;
        QString text;
    } const faelle[] = {
        {"a negative quantity", [](EingangListe& l) { l.zeilen()[0].liefermenge = dec("-5"); }, kNegativeMenge},
        {"an unknown place",
         [](EingangListe& l) {
             l.mengeGeaendert(0, dec("5"));
             l.zeilen()[0].lplid = 999999;
         },
         QStringLiteral("Pos. 001: Der Lagerort ist nicht vorhanden.")},
    };
    for (const Eingabe& e : faelle) {
        SCOPED_TRACE(e.name);
        frame::ScriptedMessageService messages;
        auto liste = oeffnen(b);
        e.edit(*liste);
        const SpeicherErgebnis r = speichern(b, *liste);
        EXPECT_FALSE(r.gespeichert);
        EXPECT_EQ(messages.shownTexts(), QStringList{e.text});
        EXPECT_TRUE(teile(p).empty());
        EXPECT_TRUE(f_->value(B::kTable, p, B::bdt_nmenge2).toDecimal().isZero());
        EXPECT_TRUE(buchungen(p).empty());
    }
    // A position without article: the delivery is recorded, the posting named as not made.
    frame::ScriptedMessageService messages;
    const qint64 frei = position(b, "002", "2", {{B::bdt_nartid, Value(qint64(0))}});
    auto liste = oeffnen(b);
    liste->mengeGeaendert(1, dec("2"));
    const SpeicherErgebnis r = speichern(b, *liste);
    ASSERT_TRUE(r.gespeichert);
    EXPECT_EQ(r.abgelehnt, QStringList{QStringLiteral("Pos. 002: kein Artikel eingegeben")});
    EXPECT_EQ(f_->value(B::kTable, frei, B::bdt_nmenge2).toDecimal(), dec("2"));
}

// "Nein" to the store-place question leaves everything as it was, the short quantity included.
TEST_P(EingangSpeichernTest, NoToTheStorePlaceQuestionWritesNothing) {
    const qint64 b = beleg();
    const qint64 p = position(b, "001", "10");
    frame::ScriptedMessageService messages;
    messages.answerMessage(frame::ResultNo);
    auto liste = oeffnen(b);
    liste->mengeGeaendert(0, dec("7"));
    liste->zeilen()[0].lplid = 0;
    liste->untermengenGeklickt(0, true);
    const SpeicherErgebnis r = speichern(b, *liste);
    EXPECT_TRUE(r.abgebrochen);
    EXPECT_EQ(messages.shownTexts(), QStringList{QStringLiteral("Bei einer Position wurde kein Lagerplatz hinterlegt!\r\rMöchten Sie trotzdem fortfahren?")});
    EXPECT_EQ(f_->value(B::kTable, p, B::bdt_nmenge).toDecimal(), dec("10"));
    EXPECT_TRUE(teile(p).empty());
}

// The archive bridge answers through its return file; the copy is named after "K=", the date
// and time and ".ecd", and goes into the document's attachment list with OK.
class AntwortBruecke : public masters::ArchivBruecke {
public:
    QString antwort;
    QStringList felder;
    bool starten(const QStringList& argumente, QString*) override {
        felder = argumente.value(0).split(masters::kSatzTrenner);
        const QString datei = felder.value(14).mid(QStringLiteral("RETURNTO:").size());
        QFile f(datei);
        if (f.open(QIODevice::WriteOnly))
            f.write(antwort.toLatin1());
        return true;
    }
    QString ordner() const override { return QDir::tempPath(); }
};

TEST_P(EingangSpeichernTest, TheDeliveryNoteIsTaggedInTheArchive) {
    const QDateTime jetzt(QDate(2026, 12, 20), QTime(9, 30, 5));
    EXPECT_EQ(lieferscheinKopieName(QStringLiteral("X\r\nK=LS:77/a\r\nY"), jetzt), std::optional<QString>(QStringLiteral("LS77a20261220093005.ecd")));
    EXPECT_EQ(lieferscheinKopieName(QStringLiteral("ohne Namen"), jetzt), std::optional<QString>(QStringLiteral("20261220093005.ecd")));
    EXPECT_FALSE(lieferscheinKopieName(QStringLiteral("abbruch"), jetzt).has_value());

    const qint64 b = beleg();
    db().exec(db::sqlText(u"UPDATE {} SET {} = ?, {} = ? WHERE {} = ?", F::bestell::kTable, F::bestell::bes_cbetreff, F::bestell::bes_cabnr,
                          F::bestell::bes_nid),
              {QStringLiteral(" Bleche "), QStringLiteral("AB-5"), b});
    AntwortBruecke bruecke;
    bruecke.antwort = QStringLiteral("K=Lieferschein 77\r\n");
    masters::setArchivBruecke(&bruecke);
    QTemporaryDir anhaenge;
    frame::ScriptedMessageService messages;
    messages.answerMessage(frame::ResultYes);
    LieferscheinArchivierung a;
    a.besid = b;
    a.anhangOrdner = anhaenge.path();
    a.runden = 2;
    const std::optional<QString> liste = lieferscheinVerschlagworten(db(), a, QStringLiteral("LS-77"), QDate(2026, 12, 20), QString());
    masters::setArchivBruecke(nullptr);
    ASSERT_EQ(bruecke.felder.size(), 20);
    EXPECT_EQ(bruecke.felder[0], QStringLiteral("NoQuickscan"));
    EXPECT_EQ(bruecke.felder[4], QStringLiteral("STAHL"));
    EXPECT_EQ(bruecke.felder[5], QStringLiteral("LS-77"));
    EXPECT_EQ(bruecke.felder[6], QStringLiteral("20.12.2026"));
    EXPECT_EQ(bruecke.felder[7], QStringLiteral("AB-5"));
    EXPECT_EQ(bruecke.felder[8], QStringLiteral("70001"));
    EXPECT_EQ(bruecke.felder[10], QStringLiteral("Bleche"));
    EXPECT_EQ(bruecke.felder[11], QStringLiteral("L%1").arg(supplier_));
    EXPECT_TRUE(bruecke.felder[19].isEmpty());
    ASSERT_TRUE(liste.has_value());
    EXPECT_TRUE(liste->contains(QStringLiteral("Lieferschein 77"))) << liste->toStdString();
    EXPECT_TRUE(liste->trimmed().endsWith(QStringLiteral(".ecd")));
    EXPECT_EQ(QDir(anhaenge.path()).entryList(QDir::Files).size(), 1);

    // OK writes the list into the document.
    const qint64 p = position(b, "001", "1");
    auto eingang = oeffnen(b);
    eingang->mengeGeaendert(0, dec("1"));
    SpeicherOptionen o;
    o.anhang = *liste;
    ASSERT_TRUE(speichern(b, *eingang, o).gespeichert);
    EXPECT_EQ(f_->value(F::bestell::kTable, b, F::bestell::bes_manhang).toString(), *liste);
    (void)p;
}

INSTANTIATE_TEST_SUITE_P(Engines, EingangSpeichernTest, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
