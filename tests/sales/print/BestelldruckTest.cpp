// A purchase order printed through the print run with purchasing registered as the program
// does: the run asks the release check and the minimum order value before anything is output.
#include "tests/sales/print/DruckTenant.h"

#include "frame/core/GlobalSettings.h"
#include "purchase/Registration.h"
#include "schema/Fields.h"

#include <QFileInfo>

namespace mivo::test {
namespace {

namespace S = mivo::fields::bestell;
namespace B = mivo::fields::bestelldetails;
namespace A = mivo::fields::adresse;

class Bestelldruck : public DruckTenant {
protected:
    void SetUp() override {
        DruckTenant::SetUp();
        createSchemaTables(*db, {"bestelldetails", "auftragbestell"});
        purchase::registerPurchaseServices();
        global[s("Freigabe")] = s("1");
        frame::saveglobsetting(s("Bestellwert für Freigabe"), s("500"));
    }
    // An order of one position at the value, from a supplier with a minimum order value of 200.
    qint64 bestellung(const char* nummer, const char* wert, bool freigegeben = false) {
        const qint64 lieferant = insert(A::kTable, A::adr_nid, {{s(A::adr_cname), s("Stahlhandel")}, {s(A::adr_nbestellwrt), s("200")}});
        const qint64 id = insert(S::kTable, S::bes_nid,
                                 {{s(S::bes_nstatus), 0}, {s(S::bes_nextid), s(nummer)}, {s(S::bes_nadrid), lieferant},
                                  {s(S::bes_lfrei), freigegeben}, {s(S::bes_nfreiwert), s(wert)}});
        insert(B::kTable, B::bdt_nid, {{s(B::bdt_nbesid), id}, {s(B::bdt_npos), s("001")}, {s(B::bdt_nmenge), 1}, {s(B::bdt_npreis), s(wert)}});
        return id;
    }
    bool alsPdf(qint64 besid, const QString& datei) {
        dialog = {};
        dialog.nstatus = 12;
        dialog.nid = besid;
        definition(s("REPORT FORM testbeleg FOR adt_naufid=m.nid TO PRINTER"));
        QString file = folder.filePath(datei);
        return drucken(1, &file, 0, 4);
    }
};

TEST_P(Bestelldruck, TheRunAsksReleaseAndMinimumOrderValue) {
    // 600 needs a release it does not have: refused before the minimum value is looked at.
    EXPECT_FALSE(alsPdf(bestellung("B-1", "600"), s("B1.pdf")));
    EXPECT_EQ(messages.shownTexts(), QStringList{s("Es ist noch keine Freigabe für Bestellung \"B-1\" erfolgt!")});
    EXPECT_FALSE(QFileInfo::exists(folder.filePath(s("B1.pdf"))));

    // 150 needs no release but stays below the supplier's minimum: the answer decides.
    for (const int answer : {frame::ResultNo, frame::ResultYes}) {
        SCOPED_TRACE(answer);
        const QString datei = answer == frame::ResultYes ? s("B3.pdf") : s("B2.pdf");
        const std::size_t vorher = messages.shown().size();
        messages.answerMessage(answer);
        EXPECT_EQ(alsPdf(bestellung(answer == frame::ResultYes ? "B-3" : "B-2", "150"), datei), answer == frame::ResultYes);
        ASSERT_GT(messages.shown().size(), vorher);
        EXPECT_TRUE(messages.shown()[vorher].text.startsWith(s("Der Mindestbestellwert des Lieferanten von 200,00 € wird um 50,00 €")))
            << messages.shown()[vorher].text.toStdString();
        EXPECT_EQ(QFileInfo::exists(folder.filePath(datei)), answer == frame::ResultYes);
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, Bestelldruck, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
