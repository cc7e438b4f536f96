// The start mode "logisync" of the built program: the article sync runs on the tenant before the
// login and writes its protocol when it stops, the start then goes on as usual. No cost type
// "Profile" stops it; an export another process holds open is not moved.
#include "tests/app/Installation.h"

#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "platform/os/ByteRangeLock.h"
#include "schema/Fields.h"

#include <gtest/gtest.h>

namespace {

using namespace mivo;
using namespace mivo::test;

struct Fall {
    const char* name;
    const char* kostenart;  // empty: none
    const char* grund;
};

TEST(LogisyncMode, TheSyncStopsWithItsProtocolAndTheStartGoesOn) {
    const Fall faelle[] = {
        {"without a Profile cost type", "", "Keine Kostenart Profile gefunden"},
        {"export in use", "Alu-Profile", "Datenbank kann nicht umbenannt werden, wird noch verwendet"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        Installation at;
        ASSERT_TRUE(at.setUp());
        ASSERT_EQ(at.run({QStringLiteral("--neuer-mandant"), at.programFolder().path()}).code, 0);
        if (*f.kostenart) {
            namespace G = fields::stugrp;
            auto db = db::Database::open(db::ConnectionInfo::sqlite(at.tenant().filePath(QStringLiteral("mivo.db"))));
            db->exec(db::sqlText(u"INSERT INTO {} ({}, {}) VALUES (?, ?)", G::kTable, G::grp_nid, G::grp_cbez),
                     {db->nextId(QString::fromLatin1(G::kTable), QString::fromLatin1(G::grp_nid)), QString::fromUtf8(f.kostenart)});
        }
        const QString mdb = at.programFolder().filePath(QStringLiteral("articles.mdb"));
        ASSERT_TRUE(writeFile(mdb, QByteArray("\0\1\0\0Standard Jet DB\0", 20)));
        // A workstation reading the export holds it open.
        os::ByteRangeLockFile leser;
        ASSERT_TRUE(leser.open(mdb));
        ASSERT_TRUE(leser.tryLock(0, 1, false));

        const Outcome run = at.run({QStringLiteral("logisync")});
        EXPECT_TRUE(run.finished);
        EXPECT_EQ(run.code, 0) << run.errors.toStdString();
        const QDir protokolle(at.programFolder().filePath(QStringLiteral("Logisync")));
        const QStringList dateien = protokolle.entryList({QStringLiteral("Protokoll_*.txt")}, QDir::Files);
        ASSERT_EQ(dateien.size(), 1) << run.errors.toStdString();
        QFile p(protokolle.filePath(dateien.front()));
        ASSERT_TRUE(p.open(QIODevice::ReadOnly));
        EXPECT_EQ(p.readAll(), QByteArray(f.grund) + "\r\r\nAbbruch\r\r\n");
        EXPECT_TRUE(QFileInfo::exists(mdb)) << "the export stays where it was";
        EXPECT_FALSE(QFileInfo::exists(at.programFolder().filePath(QStringLiteral("articles.old"))));
    }
}

}  // namespace
