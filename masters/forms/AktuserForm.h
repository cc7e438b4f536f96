#pragma once

#include "ui/base/StandardForm.h"

#include <memory>

class QTableWidget;
class QTimer;

namespace mivo::db {
class RecordLockService;
}

namespace mivo::masters::forms {

// `aktuser` ("Anmeldeüberwachung"): who works with the program now, refreshed every 10 s; it
// only reads.
class AktuserForm : public ui::StandardForm {
    Q_OBJECT
public:
    static constexpr int kTyp = 0;
    // `locks`: a lock service of its own, to which every running instance's row (the own ones
    // included) is held elsewhere.
    AktuserForm(const ui::FormSetup& setup, std::unique_ptr<db::RecordLockService> locks, QWidget* parent = nullptr);
    ~AktuserForm() override;
    bool geoeffnet() const { return true; }
    void aktualisieren();

    QTableWidget* liste = nullptr;
    QTimer* takt = nullptr;

protected:
    // The list is refreshed only while it is seen: a hidden form queries nothing.
    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;

private:
    std::unique_ptr<db::RecordLockService> locks_;
};

}  // namespace mivo::masters::forms
