#pragma once

#include <QString>

#include <functional>
#include <initializer_list>

class QHBoxLayout;
class QWidget;

namespace mivo::ui {
class BaseButton;
}

namespace mivo::masters::settings::forms {

// The button row of both settings forms: "Export Sys." on the left, shown in development mode
// only, the given buttons on the right; none of them takes Enter.
QHBoxLayout* knopfleiste(ui::BaseButton* exportKnopf, std::initializer_list<ui::BaseButton*> rechts);

// "Export Sys.": both settings files into the file the user picks (`datei`: the picker, empty
// answer = cancelled); a failure is told.
void systemExportieren(QWidget* parent, const std::function<QString(QWidget*)>& datei);

}  // namespace mivo::masters::settings::forms
