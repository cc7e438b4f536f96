#include "frame/forms/LoadingWindow.h"

#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

namespace mivo::frame {

QWidget* formload(std::function<void()> openForm, QWidget* parent) {
    auto* window = new QWidget(parent, Qt::Tool | Qt::FramelessWindowHint);
    window->setObjectName(QStringLiteral("formload"));
    window->setAttribute(Qt::WA_DeleteOnClose);
    auto* label = new QLabel(QStringLiteral("wird geladen"), window);
    label->setObjectName(QStringLiteral("meldung"));
    label->setAlignment(Qt::AlignCenter);
    auto* layout = new QVBoxLayout(window);
    layout->addWidget(label);
    window->resize(220, 80);
    window->show();
    // The form opens from the event loop, so the window is painted before the form's own
    // (possibly long) loading starts.
    QTimer::singleShot(loadingWindowMs, window, [window, openForm = std::move(openForm)] {
        window->close();
        if (openForm)
            openForm();
    });
    return window;
}

}  // namespace mivo::frame
