#include "articles/MaterialForm.h"

#include "frame/dialogs/ScriptedMessageService.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace mivo;

namespace {

const QString kKopf = QStringLiteral("mf_nid;mf_cform;mf_cformel;mf_cabmess;mf_csymbol;mf_lbreit;mf_ltief;mf_ldu;mf_ldu2;mf_ldick\n");

TEST(MaterialForm, TheShippedFormsAreReadAndCompiled) {
    const auto k = articles::MaterialFormKatalog::laden(QStringLiteral(MIVO_SHIPPED_TABLES));
    ASSERT_TRUE(k.fehler().isEmpty()) << k.fehler().toStdString();
    EXPECT_TRUE(k.uebergangen().isEmpty()) << k.uebergangen().join(QStringLiteral(" | ")).toStdString();
    QStringList namen;
    for (const articles::MaterialForm& f : k.formen()) {
        SCOPED_TRACE(f.cform.toStdString());
        namen << f.cform;
        EXPECT_TRUE(f.formelFehler.isEmpty()) << f.formelFehler.toStdString();
        EXPECT_TRUE(f.abmessFehler.isEmpty()) << f.abmessFehler.toStdString();
        EXPECT_EQ(f.formel.isNull(), f.cformel.isEmpty());
        EXPECT_FALSE(f.abmess.isNull());
        for (const expr::NameRef& name : f.abmess.names())
            EXPECT_FALSE(name.name.startsWith(QLatin1String("stu_"), Qt::CaseInsensitive)) << name.name.toStdString();
    }
    EXPECT_EQ(namen, QStringList({QStringLiteral("Blech"), QStringLiteral("Rundstahl"), QStringLiteral("Rohr"),
                                  QStringLiteral("Flachstahl"), QStringLiteral("Vierkantstahl"),
                                  QStringLiteral("Vierkantrohr")}));
    const articles::MaterialForm* rohr = k.find(3);
    ASSERT_TRUE(rohr);
    EXPECT_TRUE(rohr->ldu && rohr->ldu2 && rohr->ldick && !rohr->lbreit && !rohr->ltief);
    EXPECT_EQ(rohr->csymbol, QStringLiteral("rohr"));
    EXPECT_EQ(k.find(0), nullptr);
    EXPECT_EQ(k.find(99), nullptr);
}

TEST(MaterialForm, BadTablesAndRows) {
    // A missing file or a missing column: one message, no forms.
    QTemporaryDir leer;
    const auto fehlt = articles::MaterialFormKatalog::laden(leer.path());
    EXPECT_TRUE(fehlt.formen().empty());
    EXPECT_TRUE(fehlt.fehler().contains(QStringLiteral("materialform.csv"))) << fehlt.fehler().toStdString();
    const auto spalte = articles::MaterialFormKatalog::ausText(QStringLiteral("mf_nid;mf_cform\n1;Blech\n"), QStringLiteral("x"));
    EXPECT_TRUE(spalte.formen().empty());
    EXPECT_TRUE(spalte.fehler().contains(QStringLiteral("mf_cformel"))) << spalte.fehler().toStdString();

    // Rows without a new number are passed over and named; a formula that does not parse stays
    // with its error, so that the calculator reports it.
    const auto zeilen = articles::MaterialFormKatalog::ausText(
        kKopf + QStringLiteral("x;Ohne Nummer;;;;0;0;0;0;0\n1;Blech;;;;1;0;0;0;1\n1;Doppelt;;;;0;0;0;0;0\n"
                               "2;Kaputt;nhoch * (;'a' +;;0;0;0;0;0\n"),
        QStringLiteral("test"));
    EXPECT_TRUE(zeilen.fehler().isEmpty());
    ASSERT_EQ(zeilen.formen().size(), 2u);
    EXPECT_EQ(zeilen.uebergangen().size(), 2);
    EXPECT_TRUE(zeilen.uebergangen().front().startsWith(QStringLiteral("test, Zeile 2"))) << zeilen.uebergangen().front().toStdString();
    const articles::MaterialForm* kaputt = zeilen.find(2);
    ASSERT_TRUE(kaputt);
    EXPECT_TRUE(kaputt->formel.isNull());
    EXPECT_TRUE(kaputt->formelFehler.startsWith(QStringLiteral("Fehler in Formel"))) << kaputt->formelFehler.toStdString();
    EXPECT_FALSE(kaputt->abmessFehler.isEmpty());
}

}  // namespace
