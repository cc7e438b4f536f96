#pragma once

#include <QDialog>
#include <QStringList>
#include <QVector>

class QCheckBox;

namespace mivo::frame {

// One check box per caption, ticked as the caller preset them; OK (default) or "Abbrechen".
class CheckboxenDialog : public QDialog {
    Q_OBJECT
public:
    CheckboxenDialog(const QString& titel, const QStringList& beschriftungen, const QVector<bool>& werte,
                     QWidget* parent = nullptr);
    QVector<bool> werte() const;
    const QVector<QCheckBox*>& boxen() const { return boxen_; }

private:
    QVector<QCheckBox*> boxen_;
};

// `checkboxen`: modal. The caller's values `werte` (l1, l2, ...) preset the boxes; a box without
// a preset starts unticked. OK writes the ticks back and clears `labort`; cancel leaves `werte`
// as they were and sets `labort`, so a stale answer of an earlier dialog never reads as OK.
void checkboxen(const QString& titel, const QStringList& beschriftungen, QVector<bool>& werte, bool& labort,
                QWidget* parent = nullptr);

}  // namespace mivo::frame
