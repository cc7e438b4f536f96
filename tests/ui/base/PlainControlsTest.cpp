#include "ui/base/BaseCheckBox.h"
#include "ui/base/BaseLabel.h"
#include "ui/base/Binder.h"
#include "ui/base/Vista.h"

#include <QStyle>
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

}  // namespace
}  // namespace mivo::test
