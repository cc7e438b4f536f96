#pragma once

#include <QLabel>
#include <QWidget>
#include <functional>
#include <vector>

namespace mivo::ui {

class BaseLabelAdrBar;

// A letter of the address index. Bold under the mouse; a click chooses its letter for the
// address list of the window.
class BaseLabelAdr : public QLabel {
    Q_OBJECT
public:
    BaseLabelAdr(const QString& caption, const QString& tag, BaseLabelAdrBar* bar);
    const QString& tag() const { return tag_; }
    // The choice the label stands for: "1" ("Alle") and "2" ("123") by their tag, a letter by
    // its caption.
    QString choice() const;

    // The click: only while the window has a list, or when forced. Chooses the letter, marks
    // the labels, has the list built anew; a list without rows says so and falls back to
    // "Alle". False when nothing was done.
    bool Click(bool lforce = false);

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void setBold(bool bold);
    QString tag_;
    BaseLabelAdrBar* bar_;
};

// The letter bar above the address list: "Alle", "123", A to Z, Ä, Ö, Ü side by side over
// the bar's width, in equal shares; a label whose text (in bold) needs more gets what it needs.
class BaseLabelAdrBar : public QWidget {
    Q_OBJECT
public:
    explicit BaseLabelAdrBar(QWidget* parent = nullptr);

    // The window's list: builds it anew for cselectchar and answers its number of rows, or -1
    // while the window has no list. Unset: no list.
    std::function<int()> gridrefresh;
    // The current choice: "1", "2" or the letter; empty before the first.
    QString cselectchar;

    const std::vector<BaseLabelAdr*>& labels() const { return labels_; }
    BaseLabelAdr* label(const QString& caption) const;
    BaseLabelAdr* lbl1() const { return labels_.front(); }  // "Alle"

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void layoutLabels();
    std::vector<BaseLabelAdr*> labels_;
};

}  // namespace mivo::ui
