#pragma once

#include "ui/base/StandardForm.h"

#include <optional>

namespace mivo::ui {
class BaseAnhang;
}

namespace mivo::office::forms {

// "Anhänge": edits a list of attached files (full paths, one per line) in a working list of
// its own and hands the edited list back. Files added are copied into `folder` when one is
// given. It never saves anything: "OK" only hands the list back, even in the caller's session.
class AnhaengeDialog : public ui::StandardForm {
    Q_OBJECT
public:
    AnhaengeDialog(const ui::FormSetup& setup, const QString& liste = {}, const QString& folder = {}, QWidget* parent = nullptr);

    bool labort() const { return labort_; }
    QString liste() const;  // the working list's files
    ui::BaseAnhang* anhang() const { return anhang_; }

    void ok();
    void abbrechen();

protected:
    void escapeConfirmed() override { abbrechen(); }
    void closeBoxRequested() override { abbrechen(); }

private:
    ui::BaseAnhang* anhang_;
    bool labort_ = true;
};

// Opens the dialog modally; the edited list, nullopt after "Abbrechen".
std::optional<QString> anhaenge(const QString& liste = {}, const QString& folder = {}, db::DataSession* callerSession = nullptr,
                                QWidget* parent = nullptr);

}  // namespace mivo::office::forms
