#pragma once

#include <QDialog>
#include <QStringList>

class QListWidget;

namespace mivo::office::forms {

// `sortieren2`: the old headers of the field table in its order, reordered by dragging.
class Sortieren2Dialog : public QDialog {
    Q_OBJECT
public:
    explicit Sortieren2Dialog(const QStringList& koepfe, QWidget* parent = nullptr);
    QStringList reihenfolge() const;  // top first
    QListWidget* liste() const { return liste_; }

private:
    QListWidget* liste_;
};

}  // namespace mivo::office::forms
