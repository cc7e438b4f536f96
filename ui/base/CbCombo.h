#pragma once

#include <QComboBox>
#include <QStandardItemModel>

namespace mivo::ui {

// Choice box whose entries are ticked (several at once); the shown text lists the ticked ones.
class CbCombo : public QComboBox {
    Q_OBJECT
public:
    explicit CbCombo(QWidget* parent = nullptr);
    void addEntry(const QString& text, const QVariant& value = {}, bool checked = false);
    void setChecked(int index, bool checked);
    bool isChecked(int index) const;
    QVariantList checkedValues() const;
    QString checkedText() const;  // "a, b"
signals:
    void userChanged();

private:
    QStandardItemModel model_;
};

}  // namespace mivo::ui
