// Test entry point: a QApplication (offscreen) so that widget and SQL tests share one setup.
#include <QApplication>
#include <QEvent>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// A form a test typed into stands shown with a focused box when the test ends and destroys it.
// Its window's hiding then takes the focus from the box after the form's own parts are gone;
// the program closes its windows before deleting them, so nothing of the form may run then.
class FocusOfDestroyedForms : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::FocusOut)
            return false;
        auto* w = qobject_cast<QWidget*>(watched);
        if (!w)
            return false;
        const QWidget* window = w->window();
        return window->isHidden() && window->testAttribute(Qt::WA_WState_Visible);  // being hidden right now
    }
};

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen"
                                                                     : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    FocusOfDestroyedForms focus;
    app.installEventFilter(&focus);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
