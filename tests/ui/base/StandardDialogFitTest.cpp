// Qt's file dialog as the program opens it: wide enough, and its kind and date columns as wide
// as their texts, so that "Verzeichnis" and a date are not cut.

#include "ui/base/StandardDialogFit.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeView>

#include <gtest/gtest.h>

namespace mivo::ui {
namespace {

TEST(StandardDialogFit, TheFileDialogShowsItsKindAndDateColumnsWhole) {
    static bool installiert = false;
    if (!installiert) {
        fitStandardDialogs(*qApp);
        installiert = true;
    }
    QTemporaryDir ordner;
    ASSERT_TRUE(ordner.isValid());
    for (const char* name : {"Anschreiben", "Dokumente", "Serienbriefe"})
        ASSERT_TRUE(QDir(ordner.path()).mkdir(QString::fromLatin1(name)));

    QFileDialog dialog(nullptr, QStringLiteral("Speichern unter"), ordner.path());
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.resize(400, 300);  // as small as Qt opens it without a stored state
    dialog.show();
    auto* liste = dialog.findChild<QTreeView*>();
    ASSERT_NE(liste, nullptr);
    auto* modell = qobject_cast<QFileSystemModel*>(liste->model());
    ASSERT_NE(modell, nullptr);
    const QModelIndex wurzel = liste->rootIndex();
    ASSERT_TRUE(QTest::qWaitFor([&] { return modell->rowCount(wurzel) == 3; }, 5000));
    for (int runde = 0; runde < 5; ++runde)
        QApplication::processEvents();

    const QRect frei = dialog.screen()->availableGeometry();
    EXPECT_GE(dialog.width(), std::min(900, frei.width()));
    EXPECT_GE(dialog.height(), std::min(560, frei.height()));
    const QFontMetrics fm(liste->font());
    for (int spalte = 1; spalte < modell->columnCount(wurzel); ++spalte) {
        int breiteste = 0;
        for (int zeile = 0; zeile < modell->rowCount(wurzel); ++zeile)
            breiteste = std::max(breiteste, fm.horizontalAdvance(modell->index(zeile, spalte, wurzel).data().toString()));
        EXPECT_GE(liste->header()->sectionSize(spalte), breiteste)
            << modell->headerData(spalte, Qt::Horizontal).toString().toStdString();
    }
    dialog.hide();
}

}  // namespace
}  // namespace mivo::ui
