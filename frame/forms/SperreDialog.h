#pragma once

#include "frame/locks/Sperren.h"

#include <QDialog>

class QLabel;
class QPushButton;
class QTimer;

namespace mivo::frame {

// The lock dialog `sperre`: open read-only, wait until free (a poll at once, then every
// interval), override with the administrator password, or give up.
class SperreDialog : public QDialog {
    Q_OBJECT
public:
    explicit SperreDialog(const SperreContext& context, int pollIntervalMs = 5000, QWidget* parent = nullptr);
    int result_() const { return answer_; }

private:
    void readOnly();
    void waitOrStop();
    void poll();
    void override_();
    void giveUp();
    void finish(int answer);

    SperreContext context_;
    int answer_ = SperreGiveUp;
    bool waiting_ = false;
    bool finished_ = false;
    QLabel* label_ = nullptr;
    QPushButton* readOnly_ = nullptr;
    QPushButton* wait_ = nullptr;
    QPushButton* override__ = nullptr;
    QTimer* timer_ = nullptr;
};

// The widget runner for sperren().
class WidgetSperreRunner : public SperreDialogRunner {
public:
    explicit WidgetSperreRunner(int pollIntervalMs = 5000) : interval_(pollIntervalMs) {}
    int run(const SperreContext& context) override;

private:
    int interval_;
};

}  // namespace mivo::frame
