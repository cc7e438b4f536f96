#include "ui/base/BaseCheckBox.h"
#include "ui/base/BaseLabel.h"
#include "ui/base/Binder.h"
#include "ui/base/ProgramStyle.h"
#include "ui/base/Vista.h"

#include <QApplication>
#include <QProxyStyle>
#include <QStyle>
#include <QStyleOption>
#include <QStyleFactory>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>

namespace mivo::test {
namespace {

// A read-only form disables what can be changed, never its labels.
TEST(PlainControlsTest, LabelsStayReadableInReadOnlyForms) {
    QWidget form;
    auto* label = new ui::BaseLabel(QStringLiteral("Kunde"), &form);
    auto* mainLabel = new ui::BaseLabel2(QStringLiteral("Mandant"), &form);
    auto* box = new ui::BaseCheckBox(QStringLiteral("gesperrt"), &form);
    for (bool readOnly : {true, false}) {
        ui::reinitReadOnly(&form, readOnly);
        EXPECT_TRUE(label->isEnabled());
        EXPECT_TRUE(mainLabel->isEnabled());
        EXPECT_EQ(box->isEnabled(), !readOnly);
    }
}

// A window of its own takes style, palette and font of the form it serves.
TEST(PlainControlsTest, VistaGivesAStandaloneWindowTheFormsLook) {
    std::unique_ptr<QStyle> style(QStyleFactory::create(QStringLiteral("Fusion")));
    ASSERT_TRUE(style);
    QWidget form;
    form.setStyle(style.get());
    QFont font(QStringLiteral("Sans"), 13);
    font.setBold(true);
    form.setFont(font);
    QPalette palette = form.palette();
    palette.setColor(QPalette::Window, QColor(10, 20, 30));
    form.setPalette(palette);

    QWidget popup;
    ui::vista(&popup, &form);
    EXPECT_EQ(popup.style(), style.get());
    EXPECT_EQ(popup.font(), form.font());
    EXPECT_EQ(popup.palette().color(QPalette::Window), QColor(10, 20, 30));
    ui::vista(nullptr, &form);
    ui::vista(&popup, nullptr);
    popup.setStyle(nullptr);
    form.setStyle(nullptr);
}

// The application's style keeps the standard icons it built (Qt's file dialog asks for them on
// every opening), stays of its kind, and is not wrapped twice.
TEST(PlainControlsTest, TheApplicationStyleKeepsItsStandardIcons) {
    const QString art = QApplication::style()->name();
    ui::installProgramStyle();
    QStyle* stil = QApplication::style();
    ui::installProgramStyle();
    EXPECT_EQ(QApplication::style(), stil);
    auto* proxy = qobject_cast<QProxyStyle*>(stil);
    ASSERT_NE(proxy, nullptr);
    EXPECT_EQ(proxy->baseStyle()->name(), art);
    for (QStyle::StandardPixmap bild : {QStyle::SP_DirIcon, QStyle::SP_FileDialogBack, QStyle::SP_ArrowBack}) {
        const QIcon erstes = stil->standardIcon(bild);
        ASSERT_FALSE(erstes.isNull()) << int(bild);
        EXPECT_EQ(stil->standardIcon(bild).cacheKey(), erstes.cacheKey()) << int(bild);
    }
    // Asked with an option (which may carry a direction or a state) the icon is built as before.
    QStyleOption option;
    EXPECT_FALSE(stil->standardIcon(QStyle::SP_DirIcon, &option).isNull());
    QApplication::setStyle(art);
}

}  // namespace
}  // namespace mivo::test
