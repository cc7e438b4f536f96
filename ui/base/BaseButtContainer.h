#pragma once

#include <QIcon>
#include <QToolButton>
#include <QWidget>
#include <vector>

namespace mivo::ui {

// One entry of a group bar: text, image and the selected state.
class BaseButton2 : public QToolButton {
    Q_OBJECT
public:
    BaseButton2(const QString& text, const QIcon& image, QWidget* parent = nullptr);
    bool selected() const { return isChecked(); }
};

// Group bar: a column of BaseButton2 entries of which one is selected.
class BaseButtContainer : public QWidget {
    Q_OBJECT
public:
    explicit BaseButtContainer(QWidget* parent = nullptr);
    BaseButton2* addItem(const QString& text, const QIcon& image = {});
    int count() const { return int(items_.size()); }
    BaseButton2* item(int index) const { return index >= 0 && index < count() ? items_[std::size_t(index)] : nullptr; }
    int selecteditem() const { return selected_; }
    void setSelectedItem(int index);
signals:
    void itemclick(int index);

private:
    std::vector<BaseButton2*> items_;
    int selected_ = -1;
};

}  // namespace mivo::ui
