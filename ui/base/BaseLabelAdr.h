#pragma once

#include <QLabel>
#include <functional>

namespace mivo::ui {

// A letter of the address index: a click looks up the addresses under its caption.
class BaseLabelAdr : public QLabel {
    Q_OBJECT
public:
    // lookup: true when there are addresses for the caption (and it went to them).
    BaseLabelAdr(const QString& caption, std::function<bool(const QString&)> lookup, QWidget* parent = nullptr);
    // The click: "Keine Daten für das Zeichen <caption>" (title "Adresse") when nothing matches.
    bool activate();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    std::function<bool(const QString&)> lookup_;
};

}  // namespace mivo::ui
