// The navigator registry as read from its file: kept while the file stands, read anew when it
// changes or goes.
#include "frame/nav/MenuBaum.h"

#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace mivo::nav {
namespace {

const char* const kKopf = "key;parent;text;icon;pos;nstatus;status2;formular;form2;table;katfield;csystem;filter\n";

void schreiben(const QString& datei, const QByteArray& zeilen, const QDateTime& stand) {
    QFile f(datei);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(QByteArray(kKopf) + zeilen);
    f.close();
    // Two writes within one tick of the file system's clock would look unchanged.
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.setFileTime(stand, QFileDevice::FileModificationTime));
}

TEST(MenuBaum, AChangedOrRemovedRegistryFileIsReadAnew) {
    QTemporaryDir ordner;
    const QString datei = ordner.filePath(QStringLiteral("menubaum.csv"));
    const QDateTime t0 = QDateTime::currentDateTime().addSecs(-60);
    schreiben(datei, "ADR;VERTRIEB;Adressen;;110;1;;adresse;;adresse;adr_nid;1111;\n", t0);
    ASSERT_EQ(readMenuBaum(datei).rows.size(), 1u);
    EXPECT_EQ(readMenuBaum(datei).rows.at(0).text, QStringLiteral("Adressen"));

    // Same size, other text, later time.
    schreiben(datei, "ADR;VERTRIEB;Kontakte;;110;1;;adresse;;adresse;adr_nid;1111;\n", t0.addSecs(10));
    ASSERT_EQ(readMenuBaum(datei).rows.size(), 1u);
    EXPECT_EQ(readMenuBaum(datei).rows.at(0).text, QStringLiteral("Kontakte"));

    schreiben(datei,
              "ADR;VERTRIEB;Kontakte;;110;1;;adresse;;adresse;adr_nid;1111;\n"
              "ART;ARTIKEL;Artikel;;310;2;;artikel;;artikel;art_nid;1111;\n",
              t0.addSecs(10));
    EXPECT_EQ(readMenuBaum(datei).rows.size(), 2u) << "a grown file is read anew at the same time";

    ASSERT_TRUE(QFile::remove(datei));
    const MenuBaumLoad weg = readMenuBaum(datei);
    EXPECT_TRUE(weg.rows.empty());
    ASSERT_EQ(weg.messages.size(), 1);
    EXPECT_TRUE(weg.messages.at(0).contains(QStringLiteral("kann nicht gelesen werden")));
}

}  // namespace
}  // namespace mivo::nav
