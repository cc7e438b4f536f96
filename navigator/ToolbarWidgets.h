#pragma once

#include "navigator/services/ToolbarModel.h"

#include <QWidget>
#include <vector>

class QAbstractButton;
class QButtonGroup;

namespace mivo::navigator {

// An option group of the main toolbar ("kalender", "planung"): one checkable button per value
// (from 1); the chosen one is dark red, the others dark blue, however the value changed.
class ToolbarOptionGroup : public QWidget {
    Q_OBJECT
public:
    ToolbarOptionGroup(const QStringList& captions, const QStringList& tips, QWidget* parent = nullptr);
    int value() const { return value_; }
    // Sets the value without telling `clicked`.
    void setValue(int value);
    QAbstractButton* option(int value) const;

signals:
    // The user chose `value` (also the one chosen already).
    void clicked(int value);

private:
    void paintOptions();
    QButtonGroup* group_ = nullptr;
    std::vector<QAbstractButton*> options_;
    int value_ = 0;
};

// The widget of a toolbar member: the option groups, the checkable "Papierkorb", else a button.
QWidget* makeToolbarWidget(const ToolbarMember& member, QWidget* parent);

}  // namespace mivo::navigator
