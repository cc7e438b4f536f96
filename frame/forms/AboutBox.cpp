/*
 * Shows the about dialog, with its text built separately.
 */
#include "frame/forms/AboutBox.h"

#include <QMessageBox>

namespace mivo::frame {

// An empty version shows as 0.0.0. Both placeholders are filled in one pass.
QString aboutText(const QString& name, const QString& version) {
    return QStringLiteral("%1\nVersion %2").arg(name, version.isEmpty() ? QStringLiteral("0.0.0") : version);
}

void Aboutbox(const QString& name, const QString& version, QWidget* parent) {
    QMessageBox::about(parent, QStringLiteral("Über %1").arg(name), aboutText(name, version));
}

}  // namespace mivo::frame
