// The test certificates offered after a delivery note's print, as the program registers the
// list: the proposal is shown ticked, the user changes the ticks by keyboard and confirms or
// cancels with the list's own buttons.
#include "sales/print/Druckmail.h"
#include "sales/print/Nachdruckdienste.h"
#include "platform/db/DataSession.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"
#include "tests/app/program/ProgramTenant.h"
#include "tests/support/FormFinden.h"

#include <QApplication>
#include <QDialog>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace mivo::test {
namespace {

namespace F = mivo::fields;

QString s(const char* t) { return QString::fromUtf8(t); }

class CertificateChoiceCallers : public ProgramTenant {
protected:
    // A row of `table` with the given values; its key.
    qint64 zeile(const char* table, const char* key, const std::vector<std::pair<const char*, QVariant>>& werte) {
        const qint64 id = db->nextId(s(table), s(key));
        QStringList spalten{db::Database::quote(s(key))}, platz{s("?")};
        QVariantList werteListe{id};
        for (const auto& [feld, wert] : werte) {
            spalten << db::Database::quote(s(feld));
            platz << s("?");
            werteListe << wert;
        }
        db->exec(s("INSERT INTO %1 (%2) VALUES (%3)").arg(db::Database::quote(s(table)), spalten.join(s(", ")), platz.join(s(", "))),
                 werteListe);
        return id;
    }
};

// What the user does in the list, and the ticks the caller gets back.
struct Fall {
    const char* name;
    const char* knopf;           // the button pressed at the end
    bool bestaetigt;             // what the list answers
    std::vector<bool> danach;    // the certificates' ticks afterwards
};

TEST_P(CertificateChoiceCallers, TheDeliveryNotesCertificatesAreTickedAndChosen) {
    // A delivery note delivering an order position bought by a purchase position with its
    // certificate, and a certificate of another purchase.
    const qint64 ls = zeile(F::auftrag::kTable, F::auftrag::auf_nid, {{F::auftrag::auf_nstatus, 14}});
    const qint64 auftragspos = 9001;
    zeile(F::auftragdetail::kTable, F::auftragdetail::adt_nid,
          {{F::auftragdetail::adt_naufid, ls}, {F::auftragdetail::adt_nadtid2, auftragspos}});
    const qint64 bdt = zeile(F::bestelldetails::kTable, F::bestelldetails::bdt_nid, {{F::bestelldetails::bdt_nadtid, auftragspos}});
    zeile(F::zeugnis::kTable, F::zeugnis::zeu_nid,
          {{F::zeugnis::zeu_cnr, s("Z-1")}, {F::zeugnis::zeu_cart, s("3.1")}, {F::zeugnis::zeu_nbdtid, bdt},
           {F::zeugnis::zeu_mdatei, s("/zeugnisse/z1.pdf\r\n")}});
    zeile(F::zeugnis::kTable, F::zeugnis::zeu_nid,
          {{F::zeugnis::zeu_cnr, s("Z-2")}, {F::zeugnis::zeu_cart, s("2.2")}, {F::zeugnis::zeu_nbdtid, 77},
           {F::zeugnis::zeu_mdatei, s("/zeugnisse/z2.pdf")}});
    ASSERT_TRUE(sales::print::nachdruckdienste().ergebnis);

    for (const Fall& f : {Fall{"first unticked, second ticked, OK", "OK", true, {false, true}},
                          Fall{"the same, then cancelled", "Abbrechen", false, {true, false}}}) {
        SCOPED_TRACE(f.name);
        db::DataSession session(*db);
        std::vector<sales::print::Zeugnisdatei> liste = sales::print::auswahlzeugnis(session, ls);
        ASSERT_EQ(liste.size(), 2u);
        QString titel;
        QStringList gezeigt;
        std::vector<bool> angeboten;
        QTimer::singleShot(0, [&] {
            auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!d)
                return;
            titel = d->windowTitle();
            auto* tabelle = d->findChild<QTableWidget*>();
            if (!tabelle)
                return;
            for (int r = 0; r < tabelle->rowCount(); ++r) {
                angeboten.push_back(tabelle->item(r, 0)->checkState() == Qt::Checked);
                gezeigt << tabelle->item(r, 1)->text() + s(" ") + tabelle->item(r, 2)->text() + s(" ") + tabelle->item(r, 3)->text();
            }
            tabelle->setFocus(Qt::TabFocusReason);
            QTest::keyClick(tabelle, Qt::Key_Home, Qt::ControlModifier);
            QTest::keyClick(tabelle, Qt::Key_Space);
            QTest::keyClick(tabelle, Qt::Key_Down);
            QTest::keyClick(tabelle, Qt::Key_Space);
            test::knopf(d, s(f.knopf))->click();
        });
        EXPECT_EQ(sales::print::nachdruckdienste().ergebnis(s("Auswahl Prüfzeugnisse"), liste), f.bestaetigt);
        EXPECT_EQ(titel, s("Auswahl Prüfzeugnisse"));
        EXPECT_EQ(angeboten, (std::vector<bool>{true, false})) << "the proposal is not shown";
        EXPECT_EQ(gezeigt, (QStringList{s("Z-1 3.1 /zeugnisse/z1.pdf"), s("Z-2 2.2 /zeugnisse/z2.pdf")}));
        std::vector<bool> danach;
        for (const auto& z : liste)
            danach.push_back(z.auswahl);
        EXPECT_EQ(danach, f.danach);
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, CertificateChoiceCallers, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
