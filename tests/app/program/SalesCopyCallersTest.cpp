// "Kopieren" of the main window's bar on an order, as the program registers it on a new tenant:
// "Kalkulation kopieren" answered Yes takes the document's calculation values and, for each
// position, its calculation article with bill of material and set times and its calculation
// values onto the copy; answered No, nothing of the calculation goes along. The source keeps
// its own either way.
#include "app/MainWindow.h"
#include "platform/db/Database.h"
#include "platform/db/LiveRows.h"
#include "sales/documents/forms/AuftragForm.h"
#include "tests/app/program/AnswersByText.h"
#include "tests/app/program/ProgramTenant.h"
#include "tests/support/OffeneFenster.h"
#include "tests/support/SchemaTables.h"
#include "tests/navigator/ListWindowSteps.h"
#include "navigator/Hauptfrm.h"
#include "navigator/ListArea.h"

#include <QDate>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableView>
#include <gtest/gtest.h>

namespace mivo::test {
namespace {

QString s(const char* t) { return QString::fromUtf8(t); }

class SalesCopyCallers : public ProgramTenant {
protected:
    void SetUp() override {
        ProgramTenant::SetUp();
        context->context().paths.cdefpath = s(MIVO_SOURCE_DIR);
        context->context().paths.documentsRoot = home.path();
        kunde = insertKeyedRow(*db, s("adresse"), s("adr_nid"), {{s("adr_cmatch"), s("KUNDE")}, {s("adr_ckdnr"), s("10001")}});
        auftrag = insertKeyedRow(*db, s("auftrag"), s("auf_nid"),
                                 {{s("auf_nstatus"), 11}, {s("auf_cfaufnr"), s("AU-7")}, {s("auf_nadrid"), kunde}, {s("auf_cbetreff"), s("Halle")},
                                  {s("auf_deing"), QDate::currentDate()}});
        blech = insertKeyedRow(*db, s("artikel"), s("art_nid"), {{s("art_nnr"), s("BL-2")}, {s("art_ckbez"), s("Blech 2 mm")}, {s("art_nfert"), 0}});
        position = insertKeyedRow(*db, s("auftragdetail"), s("adt_nid"),
                                  {{s("adt_naufid"), auftrag}, {s("adt_npos"), s("001")}, {s("adt_nmenge"), 2}, {s("adt_cprodukt"), s("Gehäuse")}});
        kalkulation = insertKeyedRow(*db, s("artikel"), s("art_nid"),
                                     {{s("art_ckbez"), s("Gehäuse")}, {s("art_nfert"), 4}, {s("art_nadtid"), position}, {s("art_nadrid"), kunde}});
        db->exec(s("UPDATE auftragdetail SET adt_nartid = ? WHERE adt_nid = ?"), {kalkulation, position});
        insertKeyedRow(*db, s("stueckliste"), s("stu_nid"), {{s("stu_nartid"), kalkulation}, {s("stu_nuartid"), blech}, {s("stu_nmenge"), 3}});
        insertKeyedRow(*db, s("sollzeit"), s("sol_nid"), {{s("sol_nartid"), kalkulation}, {s("sol_nte"), 12}});
        const qint64 kap = insertKeyedRow(*db, s("kalk_positionen"), s("kap_nid"), {{s("kap_nartid"), auftrag}, {s("kap_nadtid"), position}});
        insertKeyedRow(*db, s("kalk_werte"), s("kaw_nid"),
                       {{s("kaw_nkapid"), kap}, {s("kaw_nartid"), auftrag}, {s("kaw_nkalid"), 1}, {s("kaw_cwert"), s("12,50")}});
        insertKeyedRow(*db, s("kalk_werte"), s("kaw_nid"),
                       {{s("kaw_nkapid"), 0}, {s("kaw_nartid"), auftrag}, {s("kaw_nkalid"), 2}, {s("kaw_cwert"), s("Kopf")}});
    }
    void TearDown() override {
        alleSchliessen<sales::forms::AuftragForm>();
        ProgramTenant::TearDown();
    }

    qint64 zahl(const QString& sql, const QVariantList& werte) { return db->scalar(sql + s(" AND ") + db::liveRows(*db), werte).toLongLong(); }
    QList<qint64> ids(const QString& sql, const QVariantList& werte) {
        QList<qint64> out;
        QSqlQuery q = db->exec(sql + s(" AND ") + db::liveRows(*db) + s(" ORDER BY 1"), werte);
        while (q.next())
            out << q.value(0).toLongLong();
        return out;
    }
    // The source's calculation as it stands: article, its lines and times, values.
    QString quellstand() {
        return QStringLiteral("%1 %2 %3 %4 %5")
            .arg(db->scalar(s("SELECT art_nadtid FROM artikel WHERE art_nid = ?"), {kalkulation}).toLongLong())
            .arg(zahl(s("SELECT COUNT(*) FROM stueckliste WHERE stu_nartid = ?"), {kalkulation}))
            .arg(zahl(s("SELECT COUNT(*) FROM sollzeit WHERE sol_nartid = ?"), {kalkulation}))
            .arg(zahl(s("SELECT COUNT(*) FROM kalk_positionen WHERE kap_nadtid = ?"), {position}))
            .arg(zahl(s("SELECT COUNT(*) FROM kalk_werte WHERE kaw_nartid = ?"), {auftrag}));
    }

    qint64 kunde = 0, auftrag = 0, blech = 0, position = 0, kalkulation = 0;
};

TEST_P(SalesCopyCallers, KopierenOnAnOrderTakesItsCalculationWhenAskedTo) {
    auto window = app::createMainWindow();
    auto* haupt = static_cast<navigator::Hauptfrm*>(window.get());
    window->resize(1580, 900);
    window->show();
    const QString vorher = quellstand();
    for (const bool mitKalkulation : {true, false}) {
        SCOPED_TRACE(mitKalkulation ? "Ja" : "Nein");
        AnswersByText messages;
        messages.answer(s("Wollen Sie wirklich"), frame::ResultYes);  // "... kopieren?"
        messages.answer(s("Kalkulation kopieren"), mitKalkulation ? frame::ResultYes : frame::ResultNo);
        const QList<qint64> davor = ids(s("SELECT auf_nid FROM auftrag WHERE auf_nstatus = 11"), {});

        test::clickNode(haupt->haupt(), s("Vertrieb"), s("AUF"));
        navigator::ListArea& area = navigator::ListArea::of(haupt->haupt());
        ASSERT_TRUE(area.rows());
        const int zeile = area.rows()->rowOf(auftrag);
        ASSERT_GE(zeile, 0) << "the order is listed";
        area.model()->setTicked({auftrag});
        haupt->haupt().listGrid()->setCurrentIndex(area.model()->index(zeile, 0));
        QPushButton* kopieren = haupt->toolbar().button(s("kopieren"));
        ASSERT_TRUE(kopieren && kopieren->isEnabled());
        kopieren->click();

        const QList<qint64> danach = ids(s("SELECT auf_nid FROM auftrag WHERE auf_nstatus = 11"), {});
        ASSERT_EQ(danach.size(), davor.size() + 1) << messages.textsFrom(0).toStdString();
        const qint64 kopie = danach.back();
        EXPECT_TRUE(messages.shownTexts().contains(s("Kalkulation kopieren"))) << messages.textsFrom(0).toStdString();
        for (const QString& t : messages.shownTexts()) {
            EXPECT_FALSE(t.contains(s("nicht verfügbar"))) << t.toStdString();
            EXPECT_FALSE(t.startsWith(s("Der Eintrag wurde nicht kopiert"))) << messages.textsFrom(0).toStdString();
        }
        const QList<qint64> positionen = ids(s("SELECT adt_nid FROM auftragdetail WHERE adt_naufid = ?"), {kopie});
        ASSERT_EQ(positionen.size(), 1);
        const qint64 neu = positionen.front();
        const QList<qint64> artikel = ids(s("SELECT art_nid FROM artikel WHERE art_nadtid = ?"), {neu});
        const QList<qint64> kapNeu = ids(s("SELECT kap_nid FROM kalk_positionen WHERE kap_nadtid = ?"), {neu});
        if (mitKalkulation) {
            ASSERT_EQ(artikel.size(), 1) << "the position's own calculation article";
            const qint64 k = artikel.front();
            EXPECT_NE(k, kalkulation);
            EXPECT_EQ(db->scalar(s("SELECT art_nfert FROM artikel WHERE art_nid = ?"), {k}).toInt(), 4);
            EXPECT_EQ(db->scalar(s("SELECT adt_nartid FROM auftragdetail WHERE adt_nid = ?"), {neu}).toLongLong(), k)
                << "the copied position is priced by its own calculation";
            EXPECT_EQ(ids(s("SELECT stu_nuartid FROM stueckliste WHERE stu_nartid = ?"), {k}), QList<qint64>{blech});
            EXPECT_EQ(zahl(s("SELECT COUNT(*) FROM sollzeit WHERE sol_nartid = ? AND sol_nte = 12"), {k}), 1);
            ASSERT_EQ(kapNeu.size(), 1);
            EXPECT_EQ(db->scalar(s("SELECT kap_nartid FROM kalk_positionen WHERE kap_nid = ?"), {kapNeu.front()}).toLongLong(), kopie);
            EXPECT_EQ(zahl(s("SELECT COUNT(*) FROM kalk_werte WHERE kaw_nkapid = ? AND kaw_nartid = ? AND kaw_nkalid = 1"), {kapNeu.front(), kopie}), 1);
            EXPECT_EQ(zahl(s("SELECT COUNT(*) FROM kalk_werte WHERE kaw_nkapid = 0 AND kaw_nartid = ? AND kaw_nkalid = 2"), {kopie}), 1)
                << "the document's own values";
        } else {
            EXPECT_TRUE(artikel.isEmpty());
            EXPECT_TRUE(kapNeu.isEmpty());
            EXPECT_EQ(zahl(s("SELECT COUNT(*) FROM kalk_werte WHERE kaw_nartid = ?"), {kopie}), 0);
        }
        EXPECT_EQ(quellstand(), vorher) << "the source keeps its calculation";
        alleSchliessen<sales::forms::AuftragForm>();
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, SalesCopyCallers, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
