// The colour legends of the main list as the toolbar's "Legende" opens them by name: the done
// line follows the tenant's "nichtstreichen", and "Schließen" closes the window.
#include "frame/core/GlobalSettings.h"
#include "frame/nav/EntryForms.h"
#include "tests/app/program/ProgramTenant.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>

namespace mivo {
namespace {

class ListLegendCallers : public test::ProgramTenant {};

// Finds a visible window by its object name, which equals the form name it was opened under. The
// result is null if there is none, or if the window is not a dialog.
QDialog* offen(const QString& name) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == name && w->isVisible())
            return qobject_cast<QDialog*>(w);
    return nullptr;
}

TEST_P(ListLegendCallers, DoneLineFollowsTheSettingAndTheWindowCloses) {
    // The first case has "nichtstreichen" at 0 and expects the top line struck out; the second has
    // it at 1 and expects no strike-out.
    const struct {
        const char* form;
        const char* nichtstreichen;
        const char* ersteZeile;
        bool gestrichen;
    } faelle[] = {
        {"legende", "0", "Ausgeschieden (Austrittsdatum überschritten)", true},
        {"legende2", "1", "Erledigt", false},
    };
    for (const auto& f : faelle) {
        const QString form = QString::fromUtf8(f.form);
        SCOPED_TRACE(f.form);
        // Saved before the window opens, so that the legend is built with the new value.
        ASSERT_TRUE(frame::saveglobsetting(QStringLiteral("nichtstreichen"), QString::fromUtf8(f.nichtstreichen)));
        ASSERT_TRUE(nav::openEntryForm({form, {}, false, false}));
        // Guarded, because closing the window may also delete it.
        QPointer<QDialog> dialog = offen(form);
        ASSERT_TRUE(dialog);
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Legende"));
        auto* zeile = dialog->findChild<QLabel*>(QStringLiteral("muster0"));
        ASSERT_NE(zeile, nullptr);
        EXPECT_EQ(zeile->text(), QString::fromUtf8(f.ersteZeile));
        EXPECT_EQ(zeile->font().strikeOut(), f.gestrichen);
        // A struck line stands on white; without the strike-out, the green background marks the
        // line instead.
        EXPECT_EQ(zeile->palette().color(QPalette::Window), f.gestrichen ? QColor(255, 255, 255) : QColor(151, 224, 133));
        auto* schliessen = dialog->findChild<QPushButton*>(QStringLiteral("schliessen"));
        ASSERT_NE(schliessen, nullptr);
        QTest::mouseClick(schliessen, Qt::LeftButton);
        // Both endings count as closed: the dialog has been deleted, or it still exists but is
        // hidden.
        EXPECT_TRUE(!dialog || !dialog->isVisible());
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, ListLegendCallers, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
}  // namespace mivo
