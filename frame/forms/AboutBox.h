#pragma once

#include <QString>

class QWidget;

namespace mivo::frame {

// Aboutbox: the toolkit's about dialog with the program name and version, shown modally.
void Aboutbox(const QString& name, const QString& version, QWidget* parent = nullptr);

// The dialog's text.
QString aboutText(const QString& name, const QString& version);

}  // namespace mivo::frame
