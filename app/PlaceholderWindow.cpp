/*
 * Builds a window with two centred lines, the user's name and the data folder, from the
 * application context. Both texts are read once in the constructor, so the context must be filled
 * before the window is created.
 */
#include "app/PlaceholderWindow.h"

#include "frame/core/AppContext.h"

#include <QDir>
#include <QLabel>
#include <QVBoxLayout>

namespace mivo::app {

PlaceholderWindow::PlaceholderWindow() {
    setWindowTitle(QStringLiteral("mivo"));
    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    const frame::AppContext& ctx = frame::appContext();
    auto* label = new QLabel(QStringLiteral("Angemeldet: %1").arg(ctx.user.cusername), central);
    label->setAlignment(Qt::AlignCenter);
    // font() gives no write access to the label's own font, so a copy is enlarged and set back; 9
    // points become 18.
    QFont font = label->font();
    font.setPointSize(font.pointSize() * 2);
    label->setFont(font);
    layout->addWidget(label);
    auto* details = new QLabel(
        QStringLiteral("Datenordner: %1").arg(QDir::toNativeSeparators(ctx.paths.cdatapath)), central);
    details->setAlignment(Qt::AlignCenter);
    layout->addWidget(details);
    setCentralWidget(central);
    resize(640, 300);
}

}  // namespace mivo::app
