/*
 * Checks how the catalogue of material forms is built from a CSV text, from a folder with the
 * delivered CSV, and from a folder that also holds a DBF table of its own. Loading does not fail
 * by exception here: the tests read one overall error text, a list of passed-over rows, and
 * formula errors kept on the single form. The folder helper supplies the delivered CSV, a test
 * then writes the DBF beside it, and loading must come last, since the catalogue is filled in that
 * one call.
 */
#include "articles/MaterialForm.h"

#include "frame/dialogs/ScriptedMessageService.h"
#include "tests/platform/dbf/DbfFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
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
        // An empty formula text is allowed and leaves the compiled formula null without an error,
        // so null alone does not mean broken; the error text tells the two apart.
        EXPECT_EQ(f.formel.isNull(), f.cformel.isEmpty());
        EXPECT_FALSE(f.abmess.isNull());
        // The compiled dimension text must not refer to names with the stu_ prefix, in whatever
        // case they are written.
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
    // An id of 0, as used for "no form", and an unknown id both give a null pointer, so callers
    // have to check before they use the result.
    EXPECT_EQ(k.find(0), nullptr);
    EXPECT_EQ(k.find(99), nullptr);
}

TEST(MaterialForm, BadTablesAndRows) {
    // A missing file or a missing column: one message, no forms.
    QTemporaryDir leer;
    const auto fehlt = articles::MaterialFormKatalog::laden(leer.path());
    EXPECT_TRUE(fehlt.formen().empty());
    EXPECT_TRUE(fehlt.fehler().contains(QStringLiteral("materialform.csv"))) << fehlt.fehler().toStdString();
    // The header stops after mf_cform, which makes mf_cformel the first column to be missed and
    // the one the message has to name.
    const auto spalte = articles::MaterialFormKatalog::ausText(QStringLiteral("mf_nid;mf_cform\n1;Blech\n"), QStringLiteral("x"));
    EXPECT_TRUE(spalte.formen().empty());
    EXPECT_TRUE(spalte.fehler().contains(QStringLiteral("mf_cformel"))) << spalte.fehler().toStdString();

    // Rows without a new number are passed over and named; a formula that does not parse stays
    // with its error, so that the calculator reports it.
    const auto zeilen = articles::MaterialFormKatalog::ausText(
        kKopf + QStringLiteral("x;Ohne Nummer;;;;0;0;0;0;0\n1;Blech;;;;1;0;0;0;1\n1;Doppelt;;;;0;0;0;0;0\n"
                               "2;Kaputt;nhoch * (;'a' +;;0;0;0;0;0\n"),
        QStringLiteral("test"));
    // Of the four rows, "x" has no number and the second 1 is a duplicate. Forms 1 and 2 remain,
    // two rows are passed over, and the overall error stays empty because the table itself was
    // readable.
    EXPECT_TRUE(zeilen.fehler().isEmpty());
    ASSERT_EQ(zeilen.formen().size(), 2u);
    EXPECT_EQ(zeilen.uebergangen().size(), 2);
    EXPECT_TRUE(zeilen.uebergangen().front().startsWith(QStringLiteral("test, Zeile 2"))) << zeilen.uebergangen().front().toStdString();
    const articles::MaterialForm* kaputt = zeilen.find(2);
    ASSERT_TRUE(kaputt);
    // Both expressions of row 2 are cut short, "nhoch * (" and "'a' +". Each has its own error
    // text, and the row still counts as a form that can be found.
    EXPECT_TRUE(kaputt->formel.isNull());
    EXPECT_TRUE(kaputt->formelFehler.startsWith(QStringLiteral("Fehler in Formel"))) << kaputt->formelFehler.toStdString();
    EXPECT_FALSE(kaputt->abmessFehler.isEmpty());
}

// A folder of shipped tables as an installation has it: the delivered forms, and maybe a table
// of the old engine of its own.
class Installation {
public:
    Installation() {
        QFile::copy(QStringLiteral(MIVO_SHIPPED_TABLES "/materialform.csv"), dir_.filePath(QStringLiteral("materialform.csv")));
    }
    QString path() const { return dir_.path(); }
    // Gives the place of the DBF table and creates nothing; until a test writes that file, the
    // folder holds just the delivered CSV.
    QString dbf() const { return dir_.filePath(QStringLiteral("materialform.dbf")); }

private:
    QTemporaryDir dir_;
};

// The values of a record are given in this column order, so a change here has to be carried into
// the rows of the test below.
const std::vector<test::DbfField> kDbfFelder = {
    {"MF_NID", 'N', 5},      {"MF_CFORM", 'C', 30},   {"MF_CFORMEL", 'C', 80}, {"MF_CABMESS", 'C', 80},
    {"MF_CSYMBOL", 'C', 20}, {"MF_LBREIT", 'L', 1},   {"MF_LTIEF", 'L', 1},    {"MF_LDU", 'L', 1},
    {"MF_LDU2", 'L', 1},     {"MF_LDICK", 'L', 1}};

TEST(MaterialForm, TheInstallationsOwnTableWinsOverTheDeliveredOne) {
    const Installation inst;
    // The leading flag marks a record as deleted. Four records go in: 7, a deleted 8, a second 7
    // and 9. The first 7 and the 9 become forms, the second 7 is reported, and the deleted one is
    // neither offered nor reported.
    ASSERT_TRUE(test::writeDbf(inst.dbf(), kDbfFelder,
                               {{false, {"7", "Sonderrohr", "nhoch * 0.001 * ndu", "'Rohr ' + ALLTRIM(TRANSFORM(stu_ndu, '#,###.#'))", "rohr", "F", "F",
                                         "T", "T", "T"}},
                                {true, {"8", "gelöscht", "", "", "", "F", "F", "F", "F", "F"}},
                                {false, {"7", "Doppelt", "", "", "", "F", "F", "F", "F", "F"}},
                                {false, {"9", "Gro\xDF" "blech", "", "", "", "T", "F", "F", "F", "T"}}}));
    const auto k = articles::MaterialFormKatalog::laden(inst.path());
    ASSERT_TRUE(k.fehler().isEmpty()) << k.fehler().toStdString();
    ASSERT_EQ(k.formen().size(), 2u);
    EXPECT_EQ(k.find(3), nullptr) << "the delivered forms are not mixed in";
    const articles::MaterialForm* rohr = k.find(7);
    ASSERT_TRUE(rohr);
    EXPECT_EQ(rohr->cform, QStringLiteral("Sonderrohr"));
    EXPECT_FALSE(rohr->formel.isNull()) << rohr->formelFehler.toStdString();
    EXPECT_FALSE(rohr->abmess.isNull()) << rohr->abmessFehler.toStdString();
    EXPECT_EQ(rohr->csymbol, QStringLiteral("rohr"));
    EXPECT_TRUE(!rohr->lbreit && !rohr->ltief && rohr->ldu && rohr->ldu2 && rohr->ldick);
    const articles::MaterialForm* blech = k.find(9);
    ASSERT_TRUE(blech);
    // The record holds the single byte DF, which has to be read as "ß". Its literal is split after
    // \xDF because the "b" that follows would otherwise be taken as another hex digit.
    EXPECT_EQ(blech->cform, QStringLiteral("Großblech"));
    EXPECT_TRUE(blech->lbreit && blech->ldick && !blech->ldu);
    // The duplicate is record 3 because the deleted record before it is counted too; numbering
    // that skipped deleted records would say 2.
    ASSERT_EQ(k.uebergangen().size(), 1);
    EXPECT_TRUE(k.uebergangen().front().contains(QStringLiteral("materialform.dbf, Satz 3")))
        << k.uebergangen().front().toStdString();
}

TEST(MaterialForm, AnOwnTableThatCannotBeReadOffersNoForms) {
    // Its ids are the installation's: the delivered forms in its place would compute other quantities.
    const struct {
        const char* name;
        // Puts the faulty table at the given path and returns false if that did not work, so a
        // failed set-up is not mistaken for the expected error.
        std::function<bool(const QString&)> write;
        const char* says;
    } faelle[] = {
        {"beschädigt",
         [](const QString& path) {
             QFile f(path);
             // CSV text under the name of a DBF file: it can be opened but has no table structure.
             return f.open(QIODevice::WriteOnly) && f.write("mf_nid;mf_cform\n1;Blech\n") > 0;
         },
         "keine Tabellendatei"},
        {"Spalte fehlt",
         [](const QString& path) {
             // A well-formed table whose columns end before mf_cabmess, so reading gets as far as
             // the column check.
             return test::writeDbf(path, {{"MF_NID", 'N', 5}, {"MF_CFORM", 'C', 30}, {"MF_CFORMEL", 'C', 80}},
                                   {{false, {"1", "Blech", ""}}});
         },
         "Spalte \"mf_cabmess\" fehlt"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        // A new folder for each case, so that no table of the case before is found.
        const Installation inst;
        ASSERT_TRUE(f.write(inst.dbf()));
        const auto k = articles::MaterialFormKatalog::laden(inst.path());
        EXPECT_TRUE(k.formen().empty());
        EXPECT_TRUE(k.fehler().contains(QDir::toNativeSeparators(inst.dbf()))) << k.fehler().toStdString();
        EXPECT_TRUE(k.fehler().contains(QString::fromUtf8(f.says))) << k.fehler().toStdString();
        EXPECT_TRUE(k.fehler().endsWith(QStringLiteral("Es stehen keine Materialformen zur Auswahl."))) << k.fehler().toStdString();
    }
}

}  // namespace
