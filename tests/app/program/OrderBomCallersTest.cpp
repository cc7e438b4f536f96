// The order bill of material as the program registers it: "Fert.stückliste" of an order opens
// its stored bill of material, the position editor's "Fertigungsstückl." a new one for the
// position and "Auftragsstückl." the position's one; each opens modally, on the right order.
#include "tests/sales/documents/forms/FormTenant.h"
#include "tests/sales/positions/editor/EditorseitenTenant.h"

#include "app/ProgramRegistration.h"
#include "purchase/orderbom/forms/StuecklisteForm.h"
#include "sales/documents/editor/Einkaufsbefehle.h"
#include "sales/positions/editor/Editorbefehle.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTimer>

namespace mivo::test {
namespace {

using purchase::orderbom::StuecklisteForm;

const std::initializer_list<const char*> kStuecklistentabellen = {
    "stueckliste", "stueckliste2", "fertauftrag", "bestell", "bestelldetails", "auftragbestell", "stubestell", "sollzeit",
    "mengeneinheit", "texte", "person", "artikel", "arbeitsschritte"};

void tabellen(db::Database& db) {
    QStringList fehlen;
    for (const char* t : kStuecklistentabellen)
        if (!db.tableExists(QString::fromUtf8(t)))
            fehlen << QString::fromUtf8(t);
    if (!fehlen.isEmpty())
        createSchemaTables(db, fehlen);
}

// What the modal form showed: its header, order number and position; it is closed then.
struct Gesehen {
    bool offen = false;
    qint64 nid = -1, naufid = 0, position = 0;
    QString auftragsnummer;
};

Gesehen modalOeffnen(const std::function<bool()>& befehl) {
    Gesehen g;
    QTimer uhr;
    uhr.setInterval(20);
    QObject::connect(&uhr, &QTimer::timeout, [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* f = qobject_cast<StuecklisteForm*>(w); f && f->isVisible() && !g.offen) {
                g.offen = true;
                g.nid = f->stueckliste().nid();
                g.naufid = f->stueckliste().naufid();
                g.auftragsnummer = f->auftragBox->text();
                g.position = f->posListe->currentData().toLongLong();
                f->okClick();
            }
    });
    uhr.start();
    EXPECT_TRUE(befehl());
    return g;
}

class StuecklisteAusBeleg : public FormTenant {
protected:
    static void SetUpTestSuite() { app::registerProgram(); }
    void SetUp() override {
        FormTenant::SetUp();
        tabellen(*db);
    }
};

TEST_P(StuecklisteAusBeleg, TheOrdersCommandOpensItsStoredBillOfMaterial) {
    const qint64 auf = belegMitZusatz(11, {{s("auf_cfaufnr"), s("4711")}});
    const qint64 kopf = insert("stueckliste2", "st2_nid", {{s("st2_naufid"), auf}, {s("st2_cbez"), s("Rahmen")}});
    auto doc = geoeffnet(auf);
    messages.answerMessage(frame::ResultYes);  // "Es sind bereits 1 Fertigungsstücklisten vorhanden, anzeigen?"
    const Gesehen g = modalOeffnen([&] { return sales::fertigungsstueckliste(*doc, {}); });
    ASSERT_TRUE(g.offen);
    EXPECT_EQ(g.nid, kopf);
    EXPECT_EQ(g.naufid, auf);
    EXPECT_EQ(g.auftragsnummer, s("4711"));
}

INSTANTIATE_TEST_SUITE_P(Engines, StuecklisteAusBeleg, ::testing::ValuesIn(engines()), EngineParamName());

class StuecklisteAusPosition : public EditorseitenTenant {
protected:
    static void SetUpTestSuite() { app::registerProgram(); }
    void SetUp() override {
        EditorseitenTenant::SetUp();
        tabellen(*db);
    }
};

TEST_P(StuecklisteAusPosition, BothPositionCommandsOpenTheFormForThePosition) {
    const qint64 auf = dokument(11, {{s("auf_cfaufnr"), s("4712")}});
    const qint64 pos = position(auf, "1", "1", {{s("adt_npos"), s("001")}, {s("adt_cprodukt"), s("Träger")}});
    auto edit = oeffnen(pos);

    // No bill of material yet: "Fertigungsstückl." makes one for the position.
    const Gesehen neu = modalOeffnen([&] { return sales::fertigungsstuecklisteOeffnen(*edit); });
    ASSERT_TRUE(neu.offen);
    EXPECT_EQ(neu.naufid, auf);
    EXPECT_EQ(neu.position, pos);
    EXPECT_EQ(count(s("SELECT COUNT(*) FROM stueckliste2 WHERE st2_nadtid = ?"), {pos}), 1) << "stored by OK";

    // "Auftragsstückl." opens the position's one.
    const Gesehen wieder = modalOeffnen([&] { return sales::auftragsstuecklisteOeffnen(*edit); });
    ASSERT_TRUE(wieder.offen);
    EXPECT_EQ(wieder.nid, neu.nid);
    EXPECT_EQ(wieder.auftragsnummer, s("4712"));
}

INSTANTIATE_TEST_SUITE_P(Engines, StuecklisteAusPosition, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
