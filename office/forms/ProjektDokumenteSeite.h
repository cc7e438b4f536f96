#pragma once

#include "office/forms/ProjektSeite.h"

namespace mivo::sales::outside::forms {
class Ordneransicht;
}

namespace mivo::office::forms {

// The page "Dokumente" (tab 8): the project's folder in a details view where documents are
// opened, renamed and moved; the way up, copying a file in and scanning. Each showing saves the
// project first, so that a new one has its number and its folder.
class ProjektDokumenteSeite : public ProjektSeite {
    Q_OBJECT
public:
    ProjektDokumenteSeite(projects::Projekt& projekt, QWidget* parent);
    void aktivieren() override;

    sales::outside::forms::Ordneransicht* ordner() const { return ordner_; }

private:
    sales::outside::forms::Ordneransicht* ordner_ = nullptr;
};

}  // namespace mivo::office::forms
