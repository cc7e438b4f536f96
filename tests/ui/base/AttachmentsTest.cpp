#include "ui/base/entryparts/Attachments.h"
#include "ui/base/entryparts/CustomFields.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace mivo::test {
namespace {

using ui::Attachments;

void touch(const QString& path) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("x");
}

TEST(AttachmentsTest, CopiesIntoTheEntryFolderUnderUniqueNamesAndKeepsMissingFilesMarked) {
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("ablage/4711"));
    QDir().mkpath(dir.filePath(QStringLiteral("a")));
    QDir().mkpath(dir.filePath(QStringLiteral("b")));
    touch(dir.filePath(QStringLiteral("a/plan.pdf")));
    touch(dir.filePath(QStringLiteral("b/plan.pdf")));
    const QString gone = dir.filePath(QStringLiteral("netz/fehlt.dwg"));

    Attachments list(folder);
    list.setText(gone + QStringLiteral("\r\n\r\n"));
    ASSERT_EQ(list.entries().size(), 1u);
    EXPECT_FALSE(list.entries()[0].present);
    EXPECT_EQ(Attachments::displayName(list.entries()[0]), QStringLiteral("fehlt.dwg (nicht erreichbar)"));

    EXPECT_EQ(list.add(dir.filePath(QStringLiteral("a/plan.pdf"))), QDir(folder).filePath(QStringLiteral("plan.pdf")));
    EXPECT_EQ(list.add(dir.filePath(QStringLiteral("b/plan.pdf"))), QDir(folder).filePath(QStringLiteral("plan (2).pdf")));
    QString error;
    EXPECT_TRUE(list.add(dir.filePath(QStringLiteral("a/nichtda.pdf")), &error).isEmpty());
    EXPECT_FALSE(error.isEmpty());
    // The missing file stays first, unchanged, after a rescan and a save.
    list.rescan();
    EXPECT_EQ(list.text(), QStringList({gone, QDir(folder).filePath(QStringLiteral("plan.pdf")),
                                        QDir(folder).filePath(QStringLiteral("plan (2).pdf"))})
                               .join(QStringLiteral("\r\n")));
    EXPECT_FALSE(list.rename(0, QStringLiteral("neu.dwg"), &error));  // cannot be seen now: kept as it is
    EXPECT_EQ(list.entries()[0].path, gone);
}

TEST(AttachmentsTest, NamesFromOutsideNeverLeaveTheFolder) {
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("ablage"));
    touch(dir.filePath(QStringLiteral("plan.pdf")));
    Attachments list(folder);
    ASSERT_FALSE(list.add(dir.filePath(QStringLiteral("plan.pdf"))).isEmpty());
    for (const char* name : {"../plan.pdf", "..", ".", "unter/plan.pdf", "..\\plan.pdf", "C:plan.pdf", "/tmp/plan.pdf",
                             "", " plan.pdf"}) {
        SCOPED_TRACE(name);
        QString error;
        EXPECT_FALSE(list.rename(0, QString::fromLatin1(name), &error));
        EXPECT_FALSE(error.isEmpty());
    }
    EXPECT_TRUE(list.rename(0, QStringLiteral("Plan Rev B.pdf")));
    EXPECT_EQ(list.entries()[0].path, QDir(folder).filePath(QStringLiteral("Plan Rev B.pdf")));
    EXPECT_TRUE(QFile::exists(list.entries()[0].path));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("plan.pdf")}) << "the original stays";
    EXPECT_TRUE(list.remove(0));
    EXPECT_TRUE(QFile::exists(QDir(folder).filePath(QStringLiteral("Plan Rev B.pdf")))) << "removing only unlists";
}

TEST(CustomFieldTypingTest, TextsGiveTheirTypedCopies) {
    struct Case {
        const char* text;
        double number;
        QDate date;
        bool logical;
    };
    const Case cases[] = {
        {"2,5", 2.5, {}, true},
        {"1.234,75", 1234.75, {}, true},
        {"12.5", 12.5, {}, true},
        {"-3 Stück", -3, {}, true},
        {"24.12.2024", 24.12, QDate(2024, 12, 24), true},
        {"F", 0, {}, false},
        {".F.", 0, {}, false},
        {"falsch", 0, {}, false},
        {".T.", 0, {}, true},
        {"", 0, {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const ui::TypedValue v = ui::typedCopies(QString::fromUtf8(c.text));
        EXPECT_DOUBLE_EQ(v.number, c.number);
        EXPECT_EQ(v.date, c.date);
        EXPECT_EQ(v.logical, c.logical);
    }
}

}  // namespace
}  // namespace mivo::test
