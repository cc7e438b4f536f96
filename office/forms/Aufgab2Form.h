#pragma once

#include "ui/base/StandardForm.h"

namespace mivo::ui {
class BaseEdit;
class BaseTextBox;
}  // namespace mivo::ui

namespace mivo::office::forms {

// `aufgab2(nid, ntyp, nadrid)` "Tätigkeiten": one line of an address's job description (kinds
// 901 and 902) in the caller's session. OK leaves the line in that session's buffer, so the
// address form's own OK stores it with its other edits (and its Cancel drops it); Cancel takes
// back this line only.
class Aufgab2Form : public ui::StandardForm {
    Q_OBJECT
public:
    Aufgab2Form(const ui::FormSetup& setup, qint64 nid, int typ, qint64 nadrid, QWidget* parent = nullptr);
    bool geoeffnet() const { return geoeffnet_; }
    const QString& alias() const { return alias_; }
    qint64 id() const { return id_; }

    ui::BaseTextBox* taetigkeit = nullptr;
    ui::BaseEdit* beschreibung = nullptr;
    void okClick();
    void abbrechenClick();

protected:
    void escapeConfirmed() override { abbrechenClick(); }

private:
    QString alias_;
    qint64 id_ = 0;
    bool geoeffnet_ = false;
};

}  // namespace mivo::office::forms
