// The payments received list: which pairs of payment and document it lists, their sums and
// signs, the conditions, the order, the plant rule and the printed layout.
#include "tests/sales/receivables/SkontoTenant.h"

#include "output/PrintContext.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "sales/receivables/Zahlungseingang.h"
#include "tests/output/RecordingServices.h"
#include "tests/platform/report/ReportTestSupport.h"

#include <QTemporaryDir>

using namespace mivo;

namespace mivo::test {
namespace {

namespace Z = sales::zahlungseingang;

class Zahlungseingang : public SkontoTenant {
protected:
    void SetUp() override {
        SkontoTenant::SetUp();
        ust19 = insert("umsatzsteuer", "ums_nid", {{s("ums_nsatz"), s("19")}});
        adler = insert("adresse", "adr_nid", {{s("adr_cmatch"), s("Adler")}});
        berg = insert("adresse", "adr_nid", {{s("adr_cmatch"), s("Berg")}});
    }
    qint64 zahlung(const char* betrag, QDate datum, QVariantMap v = {}) {
        v.insert(s("zah_nbetrag"), s(betrag));
        v.insert(s("zah_ddatum"), datum);
        v.insert(s("zah_ctext"), s("Zahlung ") + s(betrag));
        return insert("zahlungen", "zah_nid", v);
    }
    // A document of the kind paid by the payment: net 1000 less down payments = `auf_nwertv`.
    qint64 beleg(int art, const char* nummer, qint64 adresse, qint64 zahlungId, const char* nettoV, QVariantMap v = {}) {
        v.insert(s("auf_nstatus"), art);
        v.insert(s("auf_cfaufnr"), s(nummer));
        v.insert(s("auf_nadrid"), adresse);
        v.insert(s("auf_nzahid"), zahlungId);
        v.insert(s("auf_nwertv"), s(nettoV));
        v.insert(s("auf_cbetreff"), s("Betreff ") + s(nummer));
        v.insert(s("auf_deing"), QDate(2026, 3, 2));
        if (!v.contains(s("auf_nust")))
            v.insert(s("auf_nust"), ust19);
        return insert("auftrag", "auf_nid", v);
    }
    void buchung(qint64 zahlungId, qint64 belegId, const char* netto, const char* brutto, const char* art = "") {
        insert("buchungen", "buc_nid",
               {{s("buc_nzahid"), zahlungId}, {s("buc_naufid"), belegId}, {s("buc_nbetragnetto"), s(netto)},
                {s("buc_nbetragbrutto"), s(brutto)}, {s("buc_cart"), s(art)}});
    }
    // Each row as "payment|document|customer|zaNetto|zamwst|zaBrutto|Netto|mwst|Brutto|sk1|skontobetrag".
    QStringList zeilen(const Z::Auswahl& auswahl, bool werte = true) {
        db::DataSession session(*db);
        Z::suchen(session, auswahl);
        const db::Cursor& c = *session.cursor(s("currechnung"));
        QStringList out;
        for (int r = 0; r < c.rowCount(); ++r) {
            QString z = c.value(r, c.fieldIndex(s("zah_ctext"))).toString() + u'|' + c.value(r, c.fieldIndex(s("nr"))).toString() +
                        u'|' + c.value(r, c.fieldIndex(s("kunde"))).toString();
            if (werte)
                for (const char* f : {"zanetto", "zamwst", "zabrutto", "netto", "mwst", "brutto", "sk1", "skontobetrag"})
                    z += u'|' + c.value(r, c.fieldIndex(s(f))).toDecimal().toString(2);
            out << z;
        }
        return out;
    }
    qint64 ust19 = 0;
    qint64 adler = 0;
    qint64 berg = 0;
};

TEST_P(Zahlungseingang, ListsEachPaymentWithTheDocumentsItsLinkNamesAndTheirBookedSums) {
    const qint64 z1 = zahlung("1190.00", QDate(2026, 3, 10));
    const qint64 z2 = zahlung("200.00", QDate(2026, 3, 12));
    const qint64 re = beleg(13, "R-1", adler, z1, "1000.00", {{s("auf_nsko"), s("2")}});
    buchung(z1, re, "980.39", "1166.66");
    buchung(z1, re, "20.00", "23.80", "SK");  // the cash discount taken
    // Linked to the second payment: not under the first one, although that booked on it.
    const qint64 andere = beleg(13, "R-2", berg, z2, "100.00");
    buchung(z1, andere, "50.00", "59.50");
    buchung(z2, andere, "80.00", "95.20");
    // A credit note paid back: every amount negative.
    const qint64 gs = beleg(51, "G-1", adler, z2, "50.00", {{s("auf_nsko"), s("3")}});
    buchung(z2, gs, "40.00", "47.60");
    // Linked without any booking: sums 0.
    beleg(13, "R-3", adler, z2, "10.00");
    // Never listed: no VAT row, no address, an order, deleted, another payment's booking only.
    beleg(13, "R-4", adler, z1, "10.00", {{s("auf_nust"), 0}});
    beleg(13, "R-5", 0, z1, "10.00");
    beleg(11, "A-1", adler, z1, "10.00");
    beleg(13, "R-6", adler, z1, "10.00", {{s("row_deleted"), true}});
    beleg(13, "R-7", adler, 0, "10.00");

    EXPECT_EQ(zeilen({}),
              (QStringList{s("Zahlung 1190.00|R-1|Adler|980.39|186.27|1166.66|1000.00|190.00|1190.00|1166.20|23.80"),
                           s("Zahlung 200.00|G-1|Adler|-40.00|-7.60|-47.60|-50.00|-9.50|-59.50|-57.72|0.00"),
                           s("Zahlung 200.00|R-3|Adler|0.00|0.00|0.00|10.00|1.90|11.90|11.90|0.00"),
                           s("Zahlung 200.00|R-2|Berg|80.00|15.20|95.20|100.00|19.00|119.00|119.00|0.00")}));
}

TEST_P(Zahlungseingang, ConditionsOrderAndDates) {
    const qint64 spaet = zahlung("300.00", QDate(2026, 4, 1), {{s("zah_lberecht"), true}});
    const qint64 frueh = zahlung("100.00", QDate(2026, 3, 1));
    const qint64 ende = zahlung("200.00", QDate(2026, 3, 31), {{s("zah_lberecht"), true}});
    beleg(13, "R-3", adler, spaet, "10");
    beleg(13, "R-2", berg, frueh, "10");
    beleg(13, "R-1", adler, frueh, "10");
    beleg(13, "R-9", berg, ende, "10");
    const sales::listen::Zeitraum maerz{QDate(2026, 3, 1), QDate(2026, 3, 31)};

    EXPECT_EQ(zeilen({}, false), (QStringList{s("Zahlung 100.00|R-1|Adler"), s("Zahlung 100.00|R-2|Berg"),
                                              s("Zahlung 200.00|R-9|Berg"), s("Zahlung 300.00|R-3|Adler")}))
        << "without a period every payment, by date, then customer";
    EXPECT_EQ(zeilen({maerz}, false), (QStringList{s("Zahlung 100.00|R-1|Adler"), s("Zahlung 100.00|R-2|Berg"),
                                                   s("Zahlung 200.00|R-9|Berg")}))
        << "both ends included";
    EXPECT_EQ(zeilen({maerz, berg}, false), (QStringList{s("Zahlung 100.00|R-2|Berg"), s("Zahlung 200.00|R-9|Berg")}));
    EXPECT_EQ(zeilen({std::nullopt, 0, true}, false),
              (QStringList{s("Zahlung 200.00|R-9|Berg"), s("Zahlung 300.00|R-3|Adler")}));

    db::DataSession session(*db);
    Z::suchen(session, {});
    const db::Cursor& c = *session.cursor(s("currechnung"));
    ASSERT_EQ(c.rowCount(), 4);
    EXPECT_FALSE(c.hasField(s("kat_nwerid"))) << "only with a plant";
    EXPECT_EQ(c.value(0, c.fieldIndex(s("datum"))).toDate(), QDate(2026, 3, 2));
}

TEST_P(Zahlungseingang, DueAndCashDiscountDates) {
    const qint64 z = zahlung("100.00", QDate(2026, 3, 10));
    beleg(13, "R-1", adler, z, "100.00",
          {{s("auf_nnetto"), 30}, {s("auf_nsktag"), 10}, {s("auf_nsktag2"), 14}, {s("auf_nsko"), s("2")}, {s("auf_nsko2"), s("1")}});
    db::DataSession session(*db);
    Z::suchen(session, {});
    const db::Cursor& c = *session.cursor(s("currechnung"));
    ASSERT_EQ(c.rowCount(), 1);
    EXPECT_EQ(c.value(0, c.fieldIndex(s("fällig"))).toDate(), QDate(2026, 4, 1));
    EXPECT_EQ(c.value(0, c.fieldIndex(s("skonto1_bis"))).toDate(), QDate(2026, 3, 12));
    EXPECT_EQ(c.value(0, c.fieldIndex(s("skonto2_bis"))).toDate(), QDate(2026, 3, 16));
    EXPECT_EQ(c.value(0, c.fieldIndex(s("skonto2"))).toDecimal().toString(2), s("1.00"));
}

TEST_P(Zahlungseingang, InAPlantOnlyPaymentsFiledThereOrderedByDateAndNumber) {
    const qint64 nord = insert("werk", "wer_nid", {{s("wer_ckbez"), s("Nord")}});
    const qint64 ordnerNord = ordner("Zahlungen Nord", 65, nord);
    const qint64 z1 = zahlung("100.00", QDate(2026, 3, 1));
    const qint64 z2 = zahlung("200.00", QDate(2026, 3, 1));
    const qint64 z3 = zahlung("300.00", QDate(2026, 3, 1));
    ablegen(z1, ordnerNord, 65);
    ablegen(z2, ordnerNord, 65);
    ablegen(z3, ordnerNord, 13);  // filed under another type
    beleg(13, "R-2", adler, z1, "10");
    beleg(13, "R-1", berg, z2, "10");
    beleg(13, "R-3", adler, z3, "10");
    db::DataSession session(*db);
    Z::suchen(session, {std::nullopt, 0, false, nord});
    const db::Cursor& c = *session.cursor(s("currechnung"));
    ASSERT_EQ(c.rowCount(), 2);
    EXPECT_EQ(c.value(0, c.fieldIndex(s("nr"))).toString(), s("R-1")) << "by date and document number";
    EXPECT_EQ(c.value(1, c.fieldIndex(s("nr"))).toString(), s("R-2"));
    EXPECT_EQ(c.value(0, c.fieldIndex(s("kat_nwerid"))).toInt(), nord);
}

TEST_P(Zahlungseingang, PrintsTheListAndAnEmptyOneWithoutAMessage) {
    const qint64 nord = insert("werk", "wer_nid", {{s("wer_ckbez"), s("Nord")}});
    const qint64 z = zahlung("1190.00", QDate(2026, 3, 10));
    ablegen(z, ordner("Zahlungen Nord", 65, nord), 65);
    const qint64 re = beleg(13, "R-100", adler, z, "1000.00");
    buchung(z, re, "1000.00", "1190.00");
    QTemporaryDir ordner;
    RecordingOutputs outputs;
    output::PrintContext context;
    context.programFolder = s(MIVO_SOURCE_ROOT);
    db::DataSession session(*db);
    output::ReportArgs pdf;
    pdf.nformat = 1;
    pdf.noutput = 4;
    pdf.coutfile = ordner.filePath(s("zahlungseingang.pdf"));
    Z::drucken(session, {sales::listen::Zeitraum{QDate(2026, 3, 1), QDate(2026, 3, 31)}, 0, false, nord}, context, pdf);
    EXPECT_TRUE(messages.shown().empty()) << messages.shownTexts().join(u'\n').toStdString();
    EXPECT_EQ(context.values.get(s("ctitel")).asText(), s("Zahlungsseingang"));
    EXPECT_EQ(context.values.get(s("cwerk")).asText(), s("Nord"));
    const QString text = pdfText(pdf.coutfile).simplified();
    for (const char* teil : {"Zahlungsseingang", "Zahlungen vom 01.03.2026 bis 31.03.2026, Werk Nord", "R-100", "Adler",
                             "10.03.2026", "1.190,00", "1.000,00", "190,00", "1 Beleg bezahlt"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(teil))) << teil << "\n" << text.toStdString();

    // No payment in the period: the empty list goes to the preview, no message.
    Z::drucken(session, {sales::listen::Zeitraum{QDate(2025, 1, 1), QDate(2025, 1, 31)}}, context, {});
    EXPECT_TRUE(messages.shown().empty());
    EXPECT_EQ(session.cursor(s("currechnung"))->rowCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Engines, Zahlungseingang, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
