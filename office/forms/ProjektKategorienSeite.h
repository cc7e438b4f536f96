#pragma once

#include "office/forms/ProjektSeite.h"

namespace mivo::ui {
class KatTreeView;
}

namespace mivo::office::forms {

// The page "Kategorien": the folder tree of projects with the project's folders ticked; the
// filings stay in the form's buffer until OK. The tree needs the form it stands in: made in the
// form, the page builds it at once and files a new project into the form's folder; otherwise
// at the first start or activation.
class ProjektKategorienSeite : public ProjektSeite {
    Q_OBJECT
public:
    ProjektKategorienSeite(projects::Projekt& projekt, QWidget* parent);

    // While the form opens: the tree built, a new project filed into `nkat` when above 0.
    void starten(qint64 nkat);
    // Builds the tree again when it is still empty.
    void aktivieren() override;
    ui::KatTreeView* baum() const { return baum_; }

private:
    bool anlegen();

    ui::KatTreeView* baum_ = nullptr;
};

}  // namespace mivo::office::forms
