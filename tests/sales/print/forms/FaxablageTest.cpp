// A held fax in the outbox folder waits under its own name until it is released.
#include "sales/print/forms/Faxablage.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace mivo::test {
namespace {

QString t(const char* text) { return QString::fromUtf8(text); }

TEST(Faxablage, HeldUntilReleased) {
    QTemporaryDir ordner;
    const QString seite = QDir(ordner.path()).filePath(t("seite.png"));
    QImage bild(850, 1100, QImage::Format_RGB32);
    bild.fill(Qt::white);
    bild.setDotsPerMeterX(3937);
    bild.setDotsPerMeterY(3937);
    ASSERT_TRUE(bild.save(seite));
    const QString ausgang = QDir(ordner.path()).filePath(t("ausgang"));
    ASSERT_TRUE(QDir().mkpath(ausgang));
    sales::print::Faxablage ablage(ausgang);
    ASSERT_TRUE(ablage.canHold());

    QString id, fehler;
    ASSERT_TRUE(ablage.submitJob(seite, t("0511 123456"), t("Kunde"), t("Fax"), true, id, fehler)) << fehler.toStdString();
    EXPECT_EQ(QDir(ausgang).entryList({t("*.held")}), QStringList{id + t(".held")});
    EXPECT_TRUE(QDir(ausgang).entryList({t("*.job")}).isEmpty());  // a collector does not see it yet

    ASSERT_TRUE(ablage.release(id, fehler)) << fehler.toStdString();
    EXPECT_EQ(QDir(ausgang).entryList({t("*.job")}), QStringList{id + t(".job")});
    EXPECT_TRUE(QDir(ausgang).entryList({t("*.held")}).isEmpty());

    const struct {
        const char* id;
    } faelle[] = {{""}, {"../ausgang/x"}, {"nicht_da"}};
    for (const auto& f : faelle) {
        EXPECT_FALSE(ablage.release(t(f.id), fehler)) << f.id;
        EXPECT_TRUE(fehler.contains(t("wartet nicht im Faxausgang"))) << fehler.toStdString();
    }
    // Released at once: the job file is there right away.
    ASSERT_TRUE(ablage.submitJob(seite, t("0511 123456"), t("Kunde"), t("Fax"), false, id, fehler)) << fehler.toStdString();
    EXPECT_EQ(QDir(ausgang).entryList({t("*.job")}).size(), 2);
}

}  // namespace
}  // namespace mivo::test
