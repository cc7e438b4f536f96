#pragma once

#include "masters/settings/forms/SyseinstSeiten.h"

#include <functional>
#include <vector>

class QLineEdit;
class QToolButton;

namespace mivo::masters::settings::forms {

// "Verzeichnisse": fifteen folders and files of the filing and of the exchanges with outside
// programs, each with a "..." button; a cancelled choice keeps the box's value.
class VerzeichnisSeite : public SyseinstSeite {
    Q_OBJECT
public:
    explicit VerzeichnisSeite(QWidget* parent = nullptr);
    void laden() override;
    QString schreiben() override;

    QLineEdit* box(const QString& key) const;
    QToolButton* knopf(const QString& key) const;

    // The folder choice and the spreadsheet file choice at a start path; empty = cancelled.
    std::function<QString(QWidget*, const QString&)> ordnerWahl;
    std::function<QString(QWidget*, const QString&)> dateiWahl;

private:
    void waehlen(std::size_t i);
    std::vector<QLineEdit*> boxen_;
    std::vector<QToolButton*> knoepfe_;
};

}  // namespace mivo::masters::settings::forms
