#include "app/PlaceholderWindow.h"

#include "frame/core/AppContext.h"

#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

namespace mivo::app {

PlaceholderWindow::PlaceholderWindow() {
    setWindowTitle(QStringLiteral("mivo"));
    auto* layout = new QVBoxLayout(this);
    auto* label = new QLabel(QStringLiteral("Angemeldet: %1").arg(frame::appContext().user.cusername), this);
    label->setAlignment(Qt::AlignCenter);
    QFont font = label->font();
    font.setPointSize(font.pointSize() * 2);
    label->setFont(font);
    layout->addWidget(label);
    const auto& paths = frame::appContext().paths;
    auto* details = new QLabel(QStringLiteral("Datenordner: %1\nBeenden mit einer beliebigen Taste.")
                                   .arg(QDir::toNativeSeparators(paths.cdatapath)),
                               this);
    details->setAlignment(Qt::AlignCenter);
    layout->addWidget(details);
    resize(520, 240);
}

void PlaceholderWindow::keyPressEvent(QKeyEvent* event) {
    event->accept();
    close();
}

}  // namespace mivo::app
