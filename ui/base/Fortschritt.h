#pragma once

#include <QWidget>

class QLabel;
class QProgressBar;

namespace mivo::ui {

// Progress window "Fortschritt". It shows itself only for more than ten steps (short runs
// do not flash a window); `visible` shows it regardless. Values are ignored while hidden.
// Dropping the object closes it.
class Fortschritt : public QWidget {
    Q_OBJECT
public:
    explicit Fortschritt(QWidget* parent = nullptr);

    static constexpr int kShowAbove = 10;

    void setCaption(const QString& text);   // main line, "Bitte warten" until set
    void setCaption2(const QString& text);  // second line
    void setMin(int min);
    void setMax(int max);
    void setValue(int value);
    void setVisibleForced(bool visible);    // `visible`
    int value() const;
    int max() const;
    QString caption() const;

private:
    QLabel* caption_;
    QLabel* caption2_;
    QProgressBar* bar_;
};

}  // namespace mivo::ui
