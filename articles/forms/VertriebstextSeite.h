#pragma once

#include "articles/forms/ArtikelSeite.h"

#include <map>

class QTabWidget;

namespace mivo::ui {
class BaseEditRtf2;
}

namespace mivo::articles {

// Page "Vertriebstext": the sales text as rich text, one tab per language of `sprachen`. The
// first language is the article's own text (`art_mtextrtf`, with its HTML and plain copies in
// `artzusatz`); every other language keeps its text in the article's `artikellng` row of that
// language, created when the tab is first shown.
class VertriebstextSeite : public ArtikelSeite {
    Q_OBJECT
public:
    VertriebstextSeite(ArtikelSeitenKontext& kontext, QWidget* parent = nullptr);

    void aktivieren(bool erstes) override;
    void auffrischen() override;

    QTabWidget* sprachen = nullptr;
    // The editor of a language tab, once that tab was shown.
    ui::BaseEditRtf2* editor(int tab) const;

private:
    void sprache(int tab);
    void kopienSchreiben();
    ArtikelSeitenKontext& kontext_;
    std::map<int, ui::BaseEditRtf2*> editoren_;
};

}  // namespace mivo::articles
