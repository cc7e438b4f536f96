/*
 * Checks how pictures referenced in an HTML mail are gathered into one folder and how the
 * references are rewritten to point there. The import is given a recording fetcher, so the tests
 * compare the sources asked for, their order and the resulting text without any network. The last
 * part calls the real fetcher directly.
 */
#include "office/mail/HtmlBilder.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace mivo::test {
namespace {

QString s(const char* t) { return QString::fromUtf8(t); }

// The fetcher is recorded, not run: what the import asks for and what it writes back.
struct Aufrufe {
    QStringList quellen;
    QStringList fehlschlagen;
    // The returned function captures this, so the recorder has to outlive the import call. A
    // request is noted before the outcome is decided, so failed sources appear in quellen too.
    office::mail::BildHolen holen() {
        return [this](const QString& quelle, const QString&) {
            quellen << quelle;
            return !fehlschlagen.contains(quelle);
        };
    }
};

// The second row shows the order by kind: c.jpg stands before d.png in the text but is fetched
// after it, because img sources are handled before url() references. In the first row "a.png" must
// not be replaced inside "xa.png", nor in the plain paragraph text.
TEST(HtmlBilder, WholeReferencesAreReplacedInTheirKindsOrder) {
    QTemporaryDir heimat, ziel;
    const QString bilder = ziel.filePath(s("emailbilder/7"));
    const struct {
        const char* name;
        const char* html;
        const char* erwartet;  // %1: the picture folder
        QStringList geholt;    // %1: the home folder
    } faelle[] = {
        {"a reference inside a longer one stays", "<img src=\"a.png\"><img src=\"xa.png\"><p>a.png</p>",
         "<img src=\"%1/a.png\"><img src=\"%1/xa.png\"><p>a.png</p>", {s("a.png"), s("xa.png")}},
        {"kinds in order, case ignored", "<BODY BACKGROUND=\"http://x/b.gif\"><p style=\"background:url(\"http://x/c.jpg\")\"><IMG SRC=\"http://x/d.png\">",
         "<BODY BACKGROUND=\"%1/b.gif\"><p style=\"background:url(\"%1/c.jpg\")\"><IMG SRC=\"%1/d.png\">",
         {s("http://x/b.gif"), s("http://x/d.png"), s("http://x/c.jpg")}},
        {"unquoted url", "<td style=\"background:url(http://x/e.png)\">", "<td style=\"background:url(%1/e.png)\">", {s("http://x/e.png")}},
        {"one picture twice is fetched once", "<img src=\"http://x/f.png\"><img src=\"http://x/f.png\">", "<img src=\"%1/f.png\"><img src=\"%1/f.png\">",
         {s("http://x/f.png")}},
    };
    for (const auto& fall : faelle) {
        // A new recorder for each row, since quellen is compared as a whole list.
        Aufrufe a;
        // Nothing lies in the home folder: the references are fetched as written.
        const auto r = office::mail::htmlBilderEinlesen(s(fall.html), heimat.path(), bilder, a.holen());
        EXPECT_EQ(r.text, s(fall.erwartet).arg(bilder)) << fall.name;
        EXPECT_EQ(a.quellen, fall.geholt) << fall.name;
        EXPECT_TRUE(r.fehlend.isEmpty()) << fall.name;
    }
}

TEST(HtmlBilder, HomeFolderFirstPicturesInPlaceStayAndMissingOnesAreListed) {
    QTemporaryDir heimat, ziel;
    const QString bilder = ziel.filePath(s("emailbilder/7"));
    QDir().mkpath(heimat.filePath(s("img")));
    QFile f(heimat.filePath(s("img/logo.png")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The file stays empty: being there is enough for the home folder to win over the reference as
    // written.
    f.close();
    Aufrufe a;
    a.fehlschlagen << s("weg.png");
    const QString html = s("<img src=\"img/logo.png\"><img src=\"%1/schon.png\"><img src=\"weg.png\">").arg(bilder);
    const auto r = office::mail::htmlBilderEinlesen(html, heimat.path(), bilder, a.holen());
    // logo.png is asked for by its full home path and weg.png as written. schon.png is missing
    // from the list because its reference already points into the picture folder.
    EXPECT_EQ(a.quellen, QStringList{heimat.filePath(s("img/logo.png"))} << s("weg.png"));
    // The reference to weg.png is rewritten although the fetch failed; only the list of missing
    // pictures tells the difference.
    EXPECT_EQ(r.text, s("<img src=\"%1/logo.png\"><img src=\"%1/schon.png\"><img src=\"%1/weg.png\">").arg(bilder));
    EXPECT_EQ(r.fehlend, QStringList{s("weg.png")});
    EXPECT_EQ(office::mail::fehlendeBilderHinweis(r.fehlend), s("Ein Bild konnte nicht geholt werden: weg.png"));

    // The real fetcher: a file is copied, a missing one and an unreachable address are not had.
    const QString kopie = ziel.filePath(s("kopie.png"));
    EXPECT_TRUE(office::mail::bildHolen(f.fileName(), kopie));
    EXPECT_TRUE(QFile::exists(kopie));
    EXPECT_FALSE(office::mail::bildHolen(heimat.filePath(s("nicht.png")), kopie + s("2")));
    EXPECT_FALSE(office::mail::bildHolen(s("http://127.0.0.1:1/bild.png"), kopie + s("3")));
}

}  // namespace
}  // namespace mivo::test
